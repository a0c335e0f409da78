/*
 * Checks a bar of toggle buttons through real widgets and simulated mouse clicks: how the buttons
 * divide the bar's inside, which of them stay down, and which colours and captions they show.
 * Every test starts from one fixture, a 200 by 23 bar with three captioned buttons whose click
 * handler counts into Clicks. A test acts on the bar or a button and then reads both sides: the
 * buttons' own state through Button and Down, the bar's through ItemIndex, AllUp and Clicks. A
 * border of one pixel around the buttons enters into the expected places.
 */
#include "controls/widgets/ButtonBar.h"

#include "controls/widgets/tests/WidgetTestTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

class ButtonBarTest : public ::testing::Test
{
protected:
    TButtonBar Bar;
    int Clicks = 0;

    void SetUp() override
    {
        Bar.resize(200, 23);
        for (const char* caption : {"All", "Ewes", "Lambs"})
            Bar.Add()->SetCaption(QString::fromLatin1(caption));
        // The bar reports itself as the sender, not the button clicked, so a handler has to ask
        // the bar which button is down.
        Bar.SetOnClick([this](QObject* Sender) {
            EXPECT_EQ(Sender, &Bar);
            ++Clicks;
        });
        Bar.show();
    }

    TButtonBarItem* Button(int Index) { return Bar.Items(Index); }
    // With no position given, QTest clicks the middle of the button.
    void Click(int Index) { QTest::mouseClick(Button(Index), Qt::LeftButton); }
    // Gathered from the buttons themselves rather than from ItemIndex, so that a second button
    // wrongly left down would show up in the list.
    std::vector<int> Down()
    {
        std::vector<int> down;
        for (int i = 0; i < Bar.Count(); ++i) {
            if (Button(i)->Down())
                down.push_back(i);
        }
        return down;
    }
};

// The bar's 200 pixels less its border leave 198, so the three buttons are 66 wide with edges at
// 1, 67, 133 and 199. Each right edge is the next left edge: no gap and no overlap. The height is
// 23 - 2 = 21.
TEST_F(ButtonBarTest, ButtonsTileTheInside)
{
    const std::vector<std::pair<int, int>> edges{{1, 67}, {67, 133}, {133, 199}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Button(i)->x(), edges[i].first);
        EXPECT_EQ(Button(i)->x() + Button(i)->width(), edges[i].second);
        EXPECT_EQ(Button(i)->y(), 1);
        EXPECT_EQ(Button(i)->height(), 21);
    }
    // Now 99 pixels are left inside, 33 a button, and the last one ends at 1 + 3 * 33 = 100.
    Bar.resize(101, 23);
    EXPECT_EQ(Button(2)->x() + Button(2)->width(), 100) << "laid out again on a resize";
    Keep(Grab(Bar), QStringLiteral("button-bar"));
}

// Set in rows, the buttons fill each row in turn, in columns as wide as a
// full row's, the rows sharing the bar's height; a click still reaches
// the button.
TEST_F(ButtonBarTest, ButtonsTooManyForOneRowGoOnInTheNext)
{
    for (const char* caption : {"Hoggets", "Rams"})
        Bar.Add()->SetCaption(QString::fromLatin1(caption));
    Bar.resize(200, 46);
    // In one row, 198 / 5 = 39.6 is no whole width, so the edges are rounded and not the widths:
    // 40.6, 80.2, 119.8 and 159.4 become 41, 80, 120 and 159, and the widths alternate between 40
    // and 39. In two rows a full row holds three buttons of 66, each row gets 44 / 2 = 22 pixels,
    // and the last column of the second row stays empty.
    const struct
    {
        int Rows;
        std::vector<QRect> Places;
    } cases[] = {
        {1, {{1, 1, 40, 44}, {41, 1, 39, 44}, {80, 1, 40, 44}, {120, 1, 39, 44}, {159, 1, 40, 44}}},
        {2, {{1, 1, 66, 22}, {67, 1, 66, 22}, {133, 1, 66, 22}, {1, 23, 66, 22}, {67, 23, 66, 22}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rows);
        Bar.SetRowCount(c.Rows);
        for (int i = 0; i < Bar.Count(); ++i)
            EXPECT_EQ(Button(i)->geometry(), c.Places[static_cast<std::size_t>(i)]) << i;
    }
    // A count below one is raised to one, so the layout has a row to put the buttons in.
    Bar.SetRowCount(0);
    EXPECT_EQ(Bar.RowCount(), 1);
    Bar.SetRowCount(2);
    // The fifth button stands in the second row.
    Click(4);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Button(4)->Down());
}

// With AllowAllUp left off, a click on the down button cannot raise it; only a click on another
// button does, and ItemIndex then follows.
TEST_F(ButtonBarTest, SingleSelectWithoutAllUpKeepsTheDownButton)
{
    Click(0);
    EXPECT_EQ(Down(), std::vector<int>{0});
    Click(0);
    EXPECT_EQ(Down(), std::vector<int>{0}) << "stays down";
    EXPECT_EQ(Clicks, 2) << "but the bar still reports the click";
    Click(2);
    EXPECT_EQ(Down(), std::vector<int>{2});
    EXPECT_EQ(Bar.ItemIndex(), 2);
    Keep(Grab(Bar), QStringLiteral("button-bar-down"));
}

TEST_F(ButtonBarTest, ADoubleClickIsASecondClick)
{
    // Allowing all up presses the first button when none is down, so that button is raised by hand
    // to start the double click from an empty bar.
    Bar.SetAllowAllUp(true);
    Button(0)->SetDown(false);
    DoubleClick(Button(1));
    EXPECT_EQ(Clicks, 2);
    EXPECT_TRUE(Down().empty()) << "down and up again";
}

// Single selection can hold one button down, so leaving multiple selection has to settle which: of
// buttons 0 and 2 the lower index stays and the other is raised.
TEST_F(ButtonBarTest, SwitchingToSingleSelectKeepsTheFirstDownButton)
{
    Bar.SetMultiSelect(true);
    Button(0)->SetDown(true);
    Button(2)->SetDown(true);
    EXPECT_EQ(Bar.SelCount(), 2);
    Bar.SetMultiSelect(false);
    EXPECT_EQ(Down(), std::vector<int>{0});
}

// AllUp is true at first even though the option is off: the bar starts with no button down, and
// turning the option on is what presses the first. ItemIndex is -1 while none is down.
TEST_F(ButtonBarTest, AllowAllUp)
{
    EXPECT_TRUE(Bar.AllUp());
    Bar.SetAllowAllUp(true);
    EXPECT_EQ(Down(), std::vector<int>{0}) << "with none down the first is pressed";
    Click(0);
    EXPECT_TRUE(Bar.AllUp()) << "now the down button goes up";
    EXPECT_EQ(Bar.ItemIndex(), -1);
}

// The click count is kept apart from the toggling: a handler on the bar runs for a disabled button
// too and cannot take a call as proof that the selection changed.
TEST_F(ButtonBarTest, DisabledButtonsDoNotToggleButTheBarReports)
{
    Button(1)->SetEnabled(false);
    Click(1);
    EXPECT_TRUE(Down().empty());
    EXPECT_EQ(Clicks, 1);
}

// A button takes its down colour from the bar until it is given a different one of its own. The
// steps build on each other: button 1 gets an own colour while down, the bar's colour changes, and
// then the press moves to button 0.
TEST_F(ButtonBarTest, DownColours)
{
    Bar.SetDownColor(14737632);
    Click(1);
    EXPECT_EQ(Button(1)->FaceColor(), 14737632);
    EXPECT_FALSE(Button(1)->Raised());
    EXPECT_EQ(Grab(*Button(1)).pixel(3, 3), Rgb(14737632));

    Button(1)->SetDownColor(clSkyBlue);
    EXPECT_FALSE(Button(1)->ParentDownColor()) << "an own colour";
    EXPECT_EQ(Button(1)->FaceColor(), clSkyBlue) << "applied at once while down";

    // Button 1 has its own colour by now, so the bar's new one passes it by.
    Bar.SetDownColor(clWhite);
    EXPECT_EQ(Button(1)->FaceColor(), clSkyBlue);
    Click(0);
    EXPECT_EQ(Button(0)->FaceColor(), clWhite) << "pressed after the change";
    EXPECT_EQ(Button(1)->FaceColor(), clBtnFace) << "released to the bar's colour";
    EXPECT_TRUE(Button(1)->Raised());

    Button(0)->SetDownColor(clWhite);
    EXPECT_TRUE(Button(0)->ParentDownColor()) << "the bar's own colour keeps the link";
    // Linking again drops the button's own sky blue for the bar's present colour.
    Button(1)->SetParentDownColor(true);
    EXPECT_EQ(Button(1)->DownColor(), clWhite);
}

// Out of range is treated in two ways: Items throws, while SetItemIndex ignores the value and
// keeps the selection. Hence -1 does not clear the selection, although ItemIndex returns -1 when
// none is down.
TEST_F(ButtonBarTest, IndicesOutsideTheButtonsAreRefused)
{
    EXPECT_THROW(Bar.Items(3), std::out_of_range);
    EXPECT_THROW(Bar.Items(-1), std::out_of_range);
    Bar.SetItemIndex(1);
    Bar.SetItemIndex(7);
    Bar.SetItemIndex(-1);
    EXPECT_EQ(Bar.ItemIndex(), 1);
    Bar.Clear();
    EXPECT_EQ(Bar.Count(), 0);
    EXPECT_EQ(Bar.ItemIndex(), -1);
}

TEST_F(ButtonBarTest, TwoCaptionsOneAboveTheOther)
{
    Button(0)->SetCaption(QString());
    Button(0)->SetCaption1(QStringLiteral("/Grazing"));
    Button(0)->SetCaption2(QStringLiteral("ha"));
    Bar.resize(200, 40);
    const auto labels = Button(0)->findChildren<QWidget*>();
    ASSERT_EQ(labels.size(), 2);
    // The bar's 40 pixels give a button of 38, so the middle is 19. QRect's bottom is the last row
    // inside, so the upper label ends on row 19 while the lower one starts on row 18: the two
    // share two rows.
    const int middle = Button(0)->height() / 2;
    EXPECT_EQ(labels[0]->geometry().bottom(), middle);
    EXPECT_EQ(labels[1]->y(), middle - 1);
    EXPECT_EQ(labels[0]->x(), 1);
    EXPECT_EQ(labels[0]->width(), Button(0)->width() - 2);
    QTest::mouseClick(Button(0), Qt::LeftButton, Qt::NoModifier, labels[0]->geometry().center());
    EXPECT_EQ(Down(), std::vector<int>{0}) << "a click on a caption is a click on the button";
    Keep(Grab(Bar), QStringLiteral("button-bar-captions"));
}

// A caption too long for its button shows both its ends about an ellipsis,
// so that buttons whose captions share their start still differ; one that
// fits shows whole.
TEST_F(ButtonBarTest, ALongCaptionIsCutInItsMiddle)
{
    // Of 360 pixels each button gets about 119, too few for the long captions at this height. They
    // differ in their last word alone, so cutting off their ends would make them look the same.
    Bar.resize(360, 23);
    Button(1)->SetCaption(QStringLiteral("Breeding Ewes - Lambs Store"));
    Button(2)->SetCaption(QStringLiteral("Breeding Ewes - Lambs Prime"));
    const QString shown = Button(1)->ShownCaption();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Br"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("re"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_NE(Button(2)->ShownCaption(), shown);
    EXPECT_LE(Button(1)->fontMetrics().horizontalAdvance(shown), Button(1)->width());
    EXPECT_EQ(Button(0)->ShownCaption(), "All");
    // Too narrow for more than a letter or two either side: drawn whole,
    // centred, its sides cut off.
    Bar.resize(90, 23);
    EXPECT_EQ(Button(1)->ShownCaption(), Button(1)->Caption());
}

// A button high enough for two lines breaks a caption too long for one
// between words, each line whole, rather than cutting it; the width of the
// wider of the two lines is what the caption needs.
TEST_F(ButtonBarTest, ALongCaptionInATallButtonGoesOnInASecondLine)
{
    const QString caption = QStringLiteral("Breeding Cows - Breed Replacements");
    Button(1)->SetCaption(caption);
    // Measured in the button's own font, since the widths compared below hold for that font only.
    const QFontMetrics metrics = Button(1)->fontMetrics();
    const int twoLines = CaptionWidthInTwoLines(caption, metrics);
    EXPECT_LT(twoLines, metrics.horizontalAdvance(caption));
    EXPECT_EQ(twoLines, std::max(metrics.horizontalAdvance(QStringLiteral("Breeding Cows -")),
                                 metrics.horizontalAdvance(QStringLiteral("Breed Replacements"))));
    // A button gets a third of the width less the border, at least twoLines + 7 pixels, which
    // leaves room for the margin of 4 checked below. In height it gets 2 * metrics.height() + 4,
    // enough for both lines.
    Bar.resize(3 * (twoLines + 8), 2 * metrics.height() + 6);
    // The line break stands in place of the space between two words, so joining the lines with a
    // space must give back the caption with nothing lost.
    const QStringList lines = Button(1)->ShownCaption().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), caption);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), Button(1)->width() - 4) << line.toStdString();
    // One line high, it is cut in its middle as before.
    Bar.resize(3 * (twoLines + 8), 23);
    EXPECT_TRUE(Button(1)->ShownCaption().contains(QChar(0x2026)));
}

} // namespace
