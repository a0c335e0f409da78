/*
 * Checks a scrolling list of headers, dividers and selectable items: its layout, its painting, and
 * how clicks, keys and code select items. Adding items only marks the layout stale; Rebuild or the
 * next paint gives them their places, so a test that reads Top or Bottom must have done one of
 * these first. Simulated input goes to the panel's Surface, the widget that holds the rows, and
 * its coordinates do not move with scrolling. Painting is checked on pixels of a grabbed image, or
 * through a paint device that records font sizes instead of drawing.
 */
#include "controls/widgets/MenuPanel.h"

#include "controls/widgets/tests/WidgetTestTools.h"

#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// A device that keeps each text drawn on it with the size in points of its
// font.
class TFontRecorder : public QPaintDevice
{
public:
    // The engine keeps a pointer back to this device and writes into its Points, so the two live
    // and go together.
    TFontRecorder() : FEngine(this) {}
    QPaintEngine* paintEngine() const override { return &FEngine; }

    // Keyed by the text as drawn, after any change of case by the panel. A text drawn twice keeps
    // the size of its last drawing.
    std::map<QString, double> Points;

protected:
    // QPainter and the fonts ask the device for its size and resolution. The width and height are
    // huge so that nothing runs out of room.
    int metric(PaintDeviceMetric Metric) const override
    {
        // An empty picture lends its resolution, so that a size in points means on this device
        // what it means on Qt's own recording device.
        static const QPicture reference;
        switch (Metric) {
        case PdmWidth:
        case PdmHeight:
        case PdmWidthMM:
        case PdmHeightMM:
            return INT_MAX / 1000;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return reference.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return reference.logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        // Qt wants this ratio as a whole number, multiplied by its own fixed scale; the scale
        // alone stands for a ratio of 1.
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from replacing operations by simpler ones that this
        // engine would have to take apart.
        explicit TEngine(TFontRecorder* Owner) : QPaintEngine(AllFeatures), FOwner(Owner) {}
        // QPainter gives up on a device whose engine returns false here, and no text would then
        // arrive.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        // No state needs to be followed, because each text item brings its font with it.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& Item) override
        {
            // pointSizeF gives -1 for a font set in pixels, so such a text would fail the
            // least-size checks.
            FOwner->Points[Item.text()] = Item.font().pointSizeF();
        }

    private:
        TFontRecorder* FOwner;
    };
    // Mutable because paintEngine is const but must hand out an engine that can be changed.
    mutable TEngine FEngine;
};

// Three panels, since the first row is a special case: a normal item first starts at 1, but a
// header or flush header first starts at -1.
TEST(MenuPanelLayout, HeightsFollowTheFontSize)
{
    TMenuPanel panel;
    panel.resize(150, 300);
    panel.Add(QStringLiteral("Properties"));
    panel.AddDivider(QString(), clWhite);
    panel.AddHeader(QStringLiteral("Events"), clBtnFace, clBtnText);
    panel.Add1(QStringLiteral("Flush"), isFlushHeader, -1);
    panel.Add(QStringLiteral("Numbers"));
    EXPECT_FALSE(panel.Intact()) << "adding only marks the layout stale";
    panel.Rebuild();
    // The heights follow from the kind of row: 17 for a normal item, 16 for the divider and the
    // flush header, 32 for a header that is not the first.
    const std::vector<std::pair<int, int>> rows{{1, 18}, {18, 34}, {34, 66}, {66, 82}, {82, 99}};
    ASSERT_EQ(panel.Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < panel.Count(); ++i) {
        EXPECT_EQ(panel.Items(i)->Top(), rows[i].first) << i;
        EXPECT_EQ(panel.Items(i)->Bottom(), rows[i].second) << i;
    }
    // The last row ends at 99 and one more pixel follows it. The surface takes this height and not
    // the panel's 300.
    EXPECT_EQ(panel.RequiredHeight(), 100);
    EXPECT_EQ(panel.Surface()->height(), 100);

    TMenuPanel headed;
    headed.AddHeader(QStringLiteral("Mob"), clBtnFace, clBtnText);
    headed.Add(QStringLiteral("Properties"));
    headed.Rebuild();
    EXPECT_EQ(headed.Items(0)->Top(), -1) << "the header's top line lies outside";
    EXPECT_EQ(headed.Items(0)->Height(), 26) << "a first header is lower";
    EXPECT_EQ(headed.Items(1)->Top(), 25);
    EXPECT_EQ(headed.Items(0)->YMid(), 8);

    TMenuPanel flush;
    flush.Add1(QStringLiteral("Flush"), isFlushHeader, -1);
    flush.Rebuild();
    EXPECT_EQ(flush.Items(0)->Top(), -1);
}

// Laying out on every Add would repeat the work 300 times over a growing list, even with the panel
// already shown.
TEST(MenuPanelLayout, LaysOutOnceBeforeThePaint)
{
    TMenuPanel panel;
    panel.resize(150, 200);
    panel.show();
    for (int i = 0; i < 300; ++i)
        panel.Add(QStringLiteral("Event %1").arg(i));
    EXPECT_FALSE(panel.Intact());
    EXPECT_EQ(panel.Items(299)->Top(), 0) << "no item is laid out while adding";
    Grab(panel);
    EXPECT_TRUE(panel.Intact());
    // The first item starts at 1 and each is 17 high, so the last starts at 1 + 5083 = 5084.
    EXPECT_EQ(panel.Items(299)->Top(), 1 + 299 * 17);
}

TEST(MenuPanelPaint, HeaderAndDividerCaptionsReadAtTheLeastSize)
{
    // The window's list at its own size, and a smaller one: the captions'
    // smaller sizes would fall below what reads.
    for (const int points : {8, 6}) {
        TMenuPanel panel;
        // A copy of the panel's font with just the size changed, so face, style and colour stay
        // the panel's.
        TControlFont font = panel.Font();
        font.Font.setPointSize(points);
        panel.SetFont(font);
        panel.resize(180, 200);
        panel.AddHeader(QStringLiteral("Mob"), clBtnFace, clBtnText);
        panel.Add(QStringLiteral("Properties"));
        panel.AddDivider(QStringLiteral("Intake"), clWhite);
        panel.Add(QStringLiteral("Demand"));
        panel.show();
        Grab(panel);
        // The panel is painted a second time, now onto the recorder, which needs no reading of
        // pixels.
        TFontRecorder recorder;
        panel.render(&recorder);
        // The divider's caption is drawn in capitals, so it is looked up in capitals, while the
        // header's keeps its case. These checks come first because operator[] would add a missing
        // text with size 0.
        ASSERT_TRUE(recorder.Points.contains(QStringLiteral("INTAKE"))) << points;
        ASSERT_TRUE(recorder.Points.contains(QStringLiteral("Mob"))) << points;
        EXPECT_GE(recorder.Points[QStringLiteral("INTAKE")], 6.0) << points;
        EXPECT_GE(recorder.Points[QStringLiteral("Mob")], 6.0) << points;
        // A normal item gets no least size: at 6 points it is drawn at 6.
        EXPECT_EQ(recorder.Points[QStringLiteral("Demand")], points);
    }
}

TEST(MenuPanel, ItemIndexOutOfRangeIsRefused)
{
    TMenuPanel panel;
    panel.Add(QStringLiteral("Only"));
    EXPECT_THROW(panel.Items(1), std::out_of_range);
    EXPECT_THROW(panel.Items(-1), std::out_of_range);
    panel.Clear();
    EXPECT_THROW(panel.Items(0), std::out_of_range);
    EXPECT_EQ(panel.LongestCaption(), QString());
}

// The longest caption is the widest one drawn, not the one with most letters: "WW" wins over "iii"
// and "Mob". Being there twice, it also shows that the search by name finds the first.
TEST(MenuPanel, LongestCaptionAndSelectByName)
{
    TMenuPanel panel;
    panel.Add(QStringLiteral("iii"));
    panel.Add(QStringLiteral("WW"));
    panel.Add(QStringLiteral("Mob"));
    panel.Add(QStringLiteral("WW"));
    EXPECT_EQ(panel.LongestCaption(), "WW");
    panel.SelectByName(QStringLiteral("mob"));
    EXPECT_FALSE(panel.AnySelected()) << "names are case-sensitive";
    panel.SelectByName(QStringLiteral("WW"));
    EXPECT_EQ(panel.FirstSelected(), panel.Items(1));
}

// A panel of normal items in a window beside an edit that can take the
// focus, with its events recorded in order.
class MenuPanelTest : public ::testing::Test
{
protected:
    QWidget Window;
    // The window owns both children as their parent and deletes them with itself.
    TMenuPanel* Panel = new TMenuPanel(&Window);
    QLineEdit* Other = new QLineEdit(&Window);
    std::vector<QString> Events;

    // The rows get these indices, used as bare numbers in the tests: 0 header, 1 to 4 Properties,
    // Events, Numbers and Weights, 5 divider, 6 the disabled item, 7 to 12 More 0 to More 5.
    // Thirteen rows do not fit in 120 pixels, so the panel scrolls.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Panel);
        layout->addWidget(Other);
        Panel->setFixedSize(160, 120);
        Panel->SetColor(clWhite);
        Panel->AddHeader(QStringLiteral("Views"), clBtnFace, clBtnText);
        for (const char* caption : {"Properties", "Events", "Numbers", "Weights"})
            Panel->Add(QString::fromLatin1(caption));
        Panel->AddDivider(QString(), clWhite);
        Panel->Add(QStringLiteral("Disabled"))->SetEnabled(false);
        for (int i = 0; i < 6; ++i)
            Panel->Add(QStringLiteral("More %1").arg(i));
        Panel->SetOnSelect([this](TMenuPanelItem* Item) { Events.push_back("select " + Item->Caption()); });
        // The two events name different senders: a changed selection comes from the surface, a
        // released key from the panel itself.
        Panel->SetOnSelChanged([this](QObject* Sender) {
            EXPECT_EQ(Sender, Panel->Surface());
            Events.push_back(QStringLiteral("changed"));
        });
        Panel->SetOnCheck([this](TMenuPanelItem* Item) { Events.push_back("check " + Item->Caption()); });
        Panel->SetOnKeyUp([this](QObject* Sender, int& Key, Qt::KeyboardModifiers) {
            EXPECT_EQ(Sender, Panel);
            Events.push_back(QStringLiteral("key %1").arg(Key));
        });
        // Focus needs an active window, and the selection's colour depends on focus. A failure
        // here ends SetUp and keeps the test body from running.
        ASSERT_TRUE(ShowActive(Window));
        // Click needs the rows' places before anything has been painted.
        Panel->Rebuild();
    }

    // The position is in the surface's coordinates, so the scroll position is left out and a row
    // scrolled out of view can be clicked as well.
    void Click(int Index, Qt::KeyboardModifiers Keys = Qt::NoModifier)
    {
        const TMenuPanelItem* item = Panel->Items(Index);
        const QPoint at(20, item->Top() + item->Height() / 2);
        QTest::mousePress(Panel->Surface(), Qt::LeftButton, Keys, at);
        QTest::mouseRelease(Panel->Surface(), Qt::LeftButton, Keys, at);
    }
    void Key(Qt::Key AKey) { QTest::keyClick(Panel->Surface(), AKey); }
    std::vector<int> Selected() const
    {
        std::vector<int> selected;
        for (int i = 0; i < Panel->Count(); ++i) {
            if (Panel->Items(i)->Selected())
                selected.push_back(i);
        }
        return selected;
    }
    // Unlike Click this reads an image of the panel, so the scroll position comes off and the row
    // must be in view. The point lies at x = 160 / 2 + 30 = 110, to the right of the short
    // captions, and two pixels below the row's top.
    QRgb PixelOf(int Index)
    {
        const QImage image = Grab(*Panel);
        return image.pixel(Panel->width() / 2 + 30, Panel->Items(Index)->Top() - Panel->ScrollPos() + 2);
    }
};

TEST_F(MenuPanelTest, SelectionColourFollowsTheFocus)
{
    Click(2);
    ASSERT_TRUE(Panel->Surface()->hasFocus());
    Keep(Grab(*Panel), QStringLiteral("menu-panel-focused"));
    EXPECT_EQ(PixelOf(2), Rgb(clHighlight));
    EXPECT_EQ(PixelOf(1), Rgb(clWhite));
    Other->setFocus();
    Keep(Grab(*Panel), QStringLiteral("menu-panel-unfocused"));
    // Without the focus the row stays selected but turns to a paler colour.
    EXPECT_EQ(PixelOf(2), qRgb(170, 182, 202));
}

// An item's picture keeps its own background when the item is selected: a
// picture in the selection's colour would vanish on it.
TEST_F(MenuPanelTest, ASelectedItemsPictureStaysOnItsOwnColour)
{
    QPixmap line(16, 16);
    line.fill(Qt::transparent);
    {
        QPainter painter(&line);
        // The line has the very colour of the selection, the case in which it would disappear. The
        // block ends the painter before the pixmap is copied into the list.
        painter.setPen(ColorToQColor(clHighlight));
        painter.drawLine(0, 15, 15, 0);
    }
    const QList<QPixmap> images{line};
    // The panel is handed a pointer to this local list, so the list must stay in place until the
    // pointer is taken back at the end of the test.
    Panel->SetImages(&images);
    Panel->Items(2)->SetImageIndex(0);
    Panel->Items(3)->SetImageIndex(0);
    Click(2);
    ASSERT_TRUE(Panel->Surface()->hasFocus());
    const QImage image = Grab(*Panel);
    // A point of the picture left transparent, beside its line.
    const auto besideTheLine = [this, &image](int Index) {
        // The picture starts two pixels in from the row's corner, and the point tested is its
        // pixel (2, 2). The line runs where x + y = 15, well away from it.
        return image.pixel(2 + 2, Panel->Items(Index)->Top() - Panel->ScrollPos() + 2 + 2);
    };
    EXPECT_EQ(besideTheLine(2), Rgb(clWhite)) << "selected";
    EXPECT_EQ(besideTheLine(3), Rgb(clWhite));
    EXPECT_EQ(PixelOf(2), Rgb(clHighlight)) << "the rest of the row shows the selection";
    // The list goes at the end of this test, before the fixture's panel does.
    Panel->SetImages(nullptr);
}

// Whether selecting an already selected item raises events depends on the shift state left by the
// last input: a click raises them, but after a key released without modifiers that state is empty,
// and a selection from code stays silent.
TEST_F(MenuPanelTest, ClickingTheSelectedItemAgainSelectsAgain)
{
    Click(1);
    Events.clear();
    Click(1);
    EXPECT_EQ(Events, (std::vector<QString>{"select Properties", "changed"}));
    Events.clear();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Panel->ShiftState().Empty());
    Panel->Items(1)->SetSelected(true);
    EXPECT_EQ(Events, std::vector<QString>{QStringLiteral("key %1").arg(Qt::Key_Escape)})
        << "from code after a plain key release nothing is raised";
}

TEST_F(MenuPanelTest, ClicksOnHeadersDividersAndDisabledItemsDoNothing)
{
    Click(0);
    Click(5);
    Click(6);
    EXPECT_TRUE(Events.empty());
    EXPECT_FALSE(Panel->AnySelected());
}

// Selecting is what toggles the box, so selecting the item again is not idle: click, click and
// code give on, off, on.
TEST_F(MenuPanelTest, CheckBoxItemToggleOnEverySelectionAndKeepTheirColour)
{
    TMenuPanelItem* item = Panel->Items(3);
    item->SetCheckBox(true);
    Click(3);
    EXPECT_TRUE(item->Checked());
    Click(3);
    EXPECT_FALSE(item->Checked());
    item->SetSelected(true);
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(Events.front(), "check Numbers");
    EXPECT_EQ(item->ColorBack(), clWhite) << "a selected check-box item keeps its background";
    EXPECT_EQ(PixelOf(3), Rgb(clWhite));
    Keep(Grab(*Panel), QStringLiteral("menu-panel-check-box"));
}

// Without an earlier click to start from, the range begins at the top of the list; the header at 0
// falls inside it but cannot be selected.
TEST_F(MenuPanelTest, ShiftClickBeforeAnyPlainClickSelectsBackToTheStart)
{
    Panel->SetMultiSelect(true);
    Click(3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Events.back(), "changed");
    // A plain click drops the old selection and becomes the start of the next range.
    Click(8);
    EXPECT_EQ(Selected(), std::vector<int>{8});
    // The range may run upward: from 8 back to 2, leaving out 5 and 6. Control then takes item 3
    // out and puts it back without touching the others.
    Click(2, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 7, 8}))
        << "the divider and the disabled item are not selected";
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 4, 7, 8}));
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 7, 8}));
}

TEST_F(MenuPanelTest, UpAndDownActOnRelease)
{
    Key(Qt::Key_Down);
    EXPECT_FALSE(Panel->AnySelected()) << "without a selection Down does nothing";
    Click(4);
    QTest::keyPress(Panel->Surface(), Qt::Key_Down);
    EXPECT_EQ(Selected(), std::vector<int>{4}) << "nothing on the press";
    QTest::keyRelease(Panel->Surface(), Qt::Key_Down);
    EXPECT_EQ(Selected(), std::vector<int>{7}) << "past the divider and the disabled item";
    Key(Qt::Key_Up);
    EXPECT_EQ(Selected(), std::vector<int>{4});
    Click(12);
    Events.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), std::vector<int>{12}) << "Down at the end does nothing";
    // No key event either: the panel keeps Down for itself even when there is nowhere to go,
    // whereas F5 below reaches the handler.
    EXPECT_TRUE(Events.empty());
    Key(Qt::Key_F5);
    EXPECT_EQ(Events, std::vector<QString>{QStringLiteral("key %1").arg(Qt::Key_F5)});
}

TEST_F(MenuPanelTest, TheSelectionScrollsIntoView)
{
    ASSERT_GT(Panel->RequiredHeight(), Panel->height());
    Panel->Items(12)->SetSelected(true);
    // The surface's parent shows a part of it, so its height is what can be seen at one time.
    const int visible = Panel->Surface()->parentWidget()->height();
    // The list scrolls just as far as needed: an item below the view ends at its bottom edge, one
    // above it starts at its top.
    EXPECT_EQ(Panel->ScrollPos(), Panel->Items(12)->Bottom() - visible);
    Panel->Items(1)->SetSelected(true);
    EXPECT_EQ(Panel->ScrollPos(), Panel->Items(1)->Top());
    EXPECT_LT(Panel->Items(1)->Right(), Panel->width()) << "items end at the scroll bar";
    // The number is 0xCAB6AA, red in the lowest byte: the 170, 182, 202 of an unfocused selection.
    // The colour depends on the focus because selecting from code need not set it.
    EXPECT_EQ(PixelOf(1), Rgb(Panel->Surface()->hasFocus() ? clHighlight : 13285034));
}

TEST_F(MenuPanelTest, ASelectHandlerMayRebuildTheList)
{
    Panel->SetOnSelect([this](TMenuPanelItem*) {
        // This runs while the click on item 2 is still being handled, so the panel must not go on
        // with the old item or its index once the handler returns: the new list has an item 0 and
        // no more.
        Panel->Clear();
        Panel->Add(QStringLiteral("Rebuilt"));
    });
    Click(2);
    EXPECT_EQ(Panel->Count(), 1);
    EXPECT_EQ(Panel->Items(0)->Caption(), "Rebuilt");
}

TEST(MenuPanelPaint, HeadersDividersAndFlushHeaders)
{
    TMenuPanel panel;
    panel.resize(150, 140);
    panel.SetColor(clWhite);
    panel.AddHeader(QStringLiteral("Mob"), clBtnFace, clBtnText);
    panel.Add(QStringLiteral("Properties"))->SetColor(clSkyBlue);
    panel.AddDivider(QString(), clWhite);
    panel.Add(QStringLiteral("Events"))->SetArrow(true);
    panel.AddDivider(QStringLiteral("Stock"), clWhite);
    panel.Add1(QStringLiteral("Flush"), isFlushHeader, -1);
    TMenuPanelItem* sub = panel.Add(QStringLiteral("Numbers"));
    sub->SetSubCaption(QStringLiteral("12"));
    panel.show();
    const QImage image = Grab(panel);
    Keep(image, QStringLiteral("menu-panel-styles"));

    const TMenuPanelItem* header = panel.Items(0);
    // The first header's band: from its top to three quarters down.
    const int b = header->Bottom() - header->Height() / 4;
    EXPECT_EQ(image.pixel(5, b), Rgb(clBtnShadow));
    EXPECT_EQ(image.pixel(5, b + 1), Rgb(clBtnHighlight));
    EXPECT_EQ(image.pixel(5, b + 2), Rgb(clSkyBlue)) << "below the band, the next item's colour";

    const TMenuPanelItem* divider = panel.Items(2);
    // A divider without a caption is a line two pixels high, dark above light, and y is its lower
    // row.
    const int y = divider->YMid() + 1;
    EXPECT_EQ(image.pixel(5, y - 1), Rgb(cl3DDkShadow));
    EXPECT_EQ(image.pixel(5, y), Rgb(cl3DLight));
    EXPECT_EQ(image.pixel(5, divider->Top()), Rgb(clSkyBlue))
        << "a bare divider takes its neighbours' colours";

    const TMenuPanelItem* events = panel.Items(3);
    // The arrow is tested half a row's height in from the right edge and halfway down, so the
    // point follows the row's size.
    const int c = events->Height() / 2;
    EXPECT_EQ(image.pixel(events->Right() - c, events->Top() + c), Rgb(clBlack)) << "the arrow";

    const TMenuPanelItem* flush = panel.Items(5);
    EXPECT_EQ(image.pixel(5, flush->Top()), Rgb(clBtnShadow));
    EXPECT_EQ(image.pixel(5, flush->Top() + 1), Rgb(clBtnHighlight));
    EXPECT_EQ(image.pixel(5, flush->Bottom() - 1), Rgb(clBtnShadow));
    EXPECT_EQ(image.pixel(5, flush->Top() + 4), Rgb(clBtnFace));
}

} // namespace
