/*
 * Drives the nitrogen map through its commands, mouse and keys, and checks what reaches the
 * block's applications, the undo log, the list and the drawing. The fixture empties one block; a
 * test then adds its own applications or crops, opens the map and turns dates and hectares into
 * pixels through the axes of the painted plot. Items changed directly while the map is open need
 * AfterChange, and a repaint before their new rectangles are used. Undo messages are read only
 * after UndoLog.Ratify, which closes the step in progress.
 */
#include "PastureViewTesting.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/land/Paddock.h"
#include "views/pasture/FrameNitrogenMap.h"
#include "views/pasture/FrameNitrogenProperties.h"
#include "views/pasture/MapPanel.h"

#include <QCheckBox>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// The sample farm's block made 40 ha, without crops or nitrogen; July 2014
// to June 2015 shown and run.
class NitrogenMapTest : public TPastureViewTest
{
protected:
    // Tests rely on this block being 40 ha and empty: the expected positions, the item counts and
    // the lists' texts all follow from it.
    NitrogenMapTest()
    {
        Plan = Farm->Plans().Plans(0);
        Block = Plan->Blocks().Blocks(0);
        Block->Paddocks().SetArea(40);
        while (Block->Crops().Count() > 0)
            Block->Crops().DeleteItem(0);
        while (Block->Nitrogen().Count() > 0)
            Block->Nitrogen().DeleteItem(0);
        Block->Crops().Purge(std::numeric_limits<TDateTime>::max());
        Block->Nitrogen().Purge(std::numeric_limits<TDateTime>::max());
        // Comes after the emptying, so that the tests, which read the log's last message and its
        // count, do not start with the fixture's own changes still pending.
        UndoLog.Ratify();
        ForgetSteps();
    }

    // Days counts the first day too, so 30 days from 1 November end on the 30th. Pos is in
    // hectares from the top of the map.
    TNitrogen* AddNitrogen(const QString& Name, TDateTime From, int Days, float Pos, float Area)
    {
        TNitrogen* nitrogen = Block->Nitrogen().AddItem();
        nitrogen->SetName(Name);
        nitrogen->SetDate1(From);
        nitrogen->SetDays(Days);
        nitrogen->SetMapPos1(Pos);
        nitrogen->SetArea(Area);
        return nitrogen;
    }

    // Kale on 10 ha at the foot of the map from November to February.
    TCrop* AddKaleOnTenHectares()
    {
        TCrop* crop = Block->Crops().AddCrop(Farm->Feeds().FindByName(QStringLiteral("Kale")));
        crop->SetDate1(EncodeDate(2014, 11, 1));
        crop->SetDate2(EncodeDate(2015, 2, 28));
        crop->SetMapPos1(0);
        crop->SetArea(10);
        return crop;
    }

    // The repaint lays out the plot at once. Without it the axes would have no positions yet for
    // ScaleOf and XOf to read, and no drag could be aimed.
    std::unique_ptr<TFrameNitrogenMap> OpenMap()
    {
        auto map = Open<TFrameNitrogenMap>(Block);
        map->PlotPanel1()->repaint();
        return map;
    }

    // Rebuilt from the axes at each call, because their positions belong to the current layout.
    // The vertical axis gives its top row as the minimum position and its bottom row as the
    // maximum.
    static TMapScale ScaleOf(const TFrameNitrogenMap& Map)
    {
        const TPlotFrame& plot = Map.PlotPanel1()->Plot();
        return {plot.AxisBottom().MinPosition(), plot.AxisBottom().MaxPosition(),
                plot.AxisLeft().MinPosition(),   plot.AxisLeft().MaxPosition(),
                plot.AxisBottom().MaxValue(),    plot.AxisLeft().MaxValue()};
    }

    // The pixel column in the middle of the day.
    int XOf(const TFrameNitrogenMap& Map, TDateTime Day) const
    {
        // Half a day is added so that the column lies inside the day: pixel rounding at the day's
        // edge could otherwise give the day before.
        return ScaleOf(Map).X(Day - Farm->Cal()->Display().StartDate() + 0.5);
    }

    // The middle is clear of the grips along the edges, so a press there starts a move and not a
    // stretch.
    static QPoint Middle(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

    // A press, moves with the left button held, and the release.
    static void Drag(TFrameNitrogenMap& Map, QPoint From, QPoint To, int Steps = 4)
    {
        // From must lie on a grip or inside an item as now drawn. The last move lands exactly on
        // To, since i / Steps is then 1, and the release comes at the same point.
        QWidget* panel = Map.PlotPanel1();
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, From);
        for (int i = 1; i <= Steps; ++i) {
            const QPoint at = From + (To - From) * i / Steps;
            // A move event has no button of its own, hence NoButton, and reports the held one in
            // the argument after it. Without LeftButton there the move would not look like part of
            // a drag.
            QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(panel, &move);
        }
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, To);
    }

    static QStringList TreeTexts(const TFrameNitrogenMap& Map)
    {
        QStringList texts;
        for (int i = 0; i < Map.TreeView1()->topLevelItemCount(); ++i)
            texts << Map.TreeView1()->topLevelItem(i)->text(0);
        return texts;
    }

    TPlan* Plan = nullptr;
    TBlock* Block = nullptr;
};

TEST_F(NitrogenMapTest, NewApplicationsStartInSeptemberInTheMiddleQuarterAndCopiesMoveOff)
{
    auto map = OpenMap();
    map->NewFert();
    TNitrogen* first = map->SelNitrogen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), QStringLiteral("Nitrogen"));
    // The defaults come from the block and the year: 61 days are September and October, and a
    // quarter of 40 ha is 10, centred at (40 - 10) / 2 = 15.
    EXPECT_EQ(first->Date1(), EncodeDate(2014, 9, 1));
    EXPECT_EQ(first->Days(), 61);
    EXPECT_FLOAT_EQ(first->MapPos1(), 15);
    EXPECT_FLOAT_EQ(first->MapPos2(), 25);
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("New Nitrogen"));
    EXPECT_NE(map->Editor(), nullptr);

    // A second one would lie on the first: it moves 10 days on and A/35 down.
    map->NewFert();
    TNitrogen* second = map->SelNitrogen();
    EXPECT_EQ(second->Name(), QStringLiteral("Nitrogen 2"));
    EXPECT_EQ(second->Date1(), EncodeDate(2014, 9, 11));
    EXPECT_NEAR(second->MapPos1(), 15 + 40.0 / 35, 1e-4);
    // The new applications show in the list only once the view has been brought up to date.
    AfterChange(*map);
    // The list shows month names in the user's language, so the expected text is built from the
    // same locale.
    const QString september = QLocale().monthName(9, QLocale::ShortFormat);
    EXPECT_EQ(TreeTexts(*map),
              (QStringList{"[" + september + " 14]   Nitrogen", "[" + september + " 14]   Nitrogen 2"}));

    map->SetSelNitrogen(first);
    first->SetName(QStringLiteral("Urea"));
    map->DuplicateFert();
    TNitrogen* copy = map->SelNitrogen();
    EXPECT_EQ(copy->Name(), QStringLiteral("Urea 2"));
    EXPECT_EQ(copy->Days(), 61);
    // The copy starts on its source at 1 September, moves to the 11th, where the second one
    // already lies, and so moves once more.
    EXPECT_EQ(copy->Date1(), EncodeDate(2014, 9, 21)) << "moved past both";
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Duplicate Urea"));

    map->DeleteFert();
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Delete Urea 2"));
    EXPECT_EQ(Block->Nitrogen().Count(), 2);
    // Deleting the selected application must leave another one selected, not nothing.
    EXPECT_NE(map->SelNitrogen(), nullptr);
    UndoLast();
    AfterChange(*map);
    EXPECT_EQ(Block->Nitrogen().Count(), 3);
}

TEST_F(NitrogenMapTest, ReleasingDeleteInTheListDeletesTheSelectedApplication)
{
    TNitrogen* urea = AddNitrogen(QStringLiteral("Urea"), EncodeDate(2014, 9, 1), 30, 0, 10);
    AddNitrogen(QStringLiteral("DAP"), EncodeDate(2014, 10, 1), 30, 0, 10);
    auto map = OpenMap();
    QTreeWidget* list = map->TreeView1();
    list->setFocus();
    // Opening the map has selected Urea, the earlier of the two, so one step down reaches DAP. The
    // map's selection has to follow the list's, as the delete acts on it.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_NE(map->SelNitrogen(), urea);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(Block->Nitrogen().Count(), 1);
    // Comparing the pointer shows that Urea itself is left, not merely that one of the two is.
    EXPECT_EQ(Block->Nitrogen().Nitrogen(0), urea);
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Delete DAP"));
}

TEST_F(NitrogenMapTest, StretchesKeepTheLastDayAndTheModelsLongestApplication)
{
    TNitrogen* fert = AddNitrogen("Urea", EncodeDate(2014, 10, 1), 60, 10, 10);
    const TDateTime last = fert->Date2();
    auto map = OpenMap();
    // Taken once for both drags: stretching the ends does not change the strip, so the row stays
    // inside it.
    const int y = Middle(map->NitrogenRect(*fert)).y();

    // The start 10 days earlier: 70 days ending on the same day.
    Drag(*map, {map->NitrogenRect(*fert).Left, y}, {XOf(*map, EncodeDate(2014, 9, 21)), y});
    EXPECT_EQ(fert->Date1(), EncodeDate(2014, 9, 21));
    EXPECT_EQ(fert->Days(), 70);
    EXPECT_EQ(fert->Date2(), last);

    // The end to 250 days from the start leaves the application as it was.
    Drag(*map, {map->NitrogenRect(*fert).Right - 1, y}, {XOf(*map, fert->Date1() + 249), y}, 1);
    EXPECT_EQ(fert->Days(), 70);
    EXPECT_EQ(fert->Date2(), last);

    // The start of a late application stretched 250 days before its end
    // moves the whole application there.
    TNitrogen* late = AddNitrogen("Late", EncodeDate(2015, 3, 1), 60, 25, 10);
    // Late was added while the map was open, so its rectangle has to be laid out before it can be
    // aimed at. Its strip, 25 to 35 ha, is clear of Urea's 10 to 20, so the press cannot catch the
    // wrong one.
    AfterChange(*map);
    map->PlotPanel1()->repaint();
    const int lateY = Middle(map->NitrogenRect(*late)).y();
    Drag(*map, {map->NitrogenRect(*late).Left, lateY}, {XOf(*map, late->Date2() - 249), lateY}, 1);
    // The last day is written out as 29 April because Date2 has moved with the item by now. The
    // start lands on 23 August 2014.
    EXPECT_EQ(late->Date1(), EncodeDate(2015, 4, 29) - 249);
    EXPECT_EQ(late->Days(), 60);
}

TEST_F(NitrogenMapTest, MovesSnapToNeighboursDatesAndThePastureLine)
{
    TNitrogen* moved = AddNitrogen("Moved", EncodeDate(2014, 10, 1), 30, 0, 5);
    AddNitrogen("Other", EncodeDate(2014, 12, 1), 30, 20, 5);
    auto map = OpenMap();
    // Whole days rarely come to whole pixels, so the distance is the difference of two rounded
    // columns. It may miss the wanted day by a little, which the snap makes up for.
    const auto dx = [&](int Days) {
        return XOf(*map, EncodeDate(2014, 10, 1) + Days) - XOf(*map, EncodeDate(2014, 10, 1));
    };

    // Within a day of ending the day before the other's start: it snaps
    // there.
    QPoint from = Middle(map->NitrogenRect(*moved));
    // The move of 31 days aims at 1 to 30 November, just where the end meets the other's start on
    // 1 December.
    Drag(*map, from, from + QPoint(dx(31), 0));
    EXPECT_EQ(moved->Date1(), EncodeDate(2014, 11, 1));
    EXPECT_EQ(moved->Date2(), EncodeDate(2014, 11, 30));
    EXPECT_EQ(moved->Days(), 30);

    // Within a day of the day after the other's last: it starts there.
    from = Middle(map->NitrogenRect(*moved));
    // From 1 November, 61 days lead to 1 January, one day too far. The other ends on 30 December,
    // so the start is drawn back to the 31st.
    Drag(*map, from, from + QPoint(dx(61), 0));
    EXPECT_EQ(moved->Date1(), EncodeDate(2014, 12, 31));

    // With crops on 10 ha from November to February the pasture grazed
    // there, 30 ha, is a snap of the strip too.
    AddKaleOnTenHectares();
    // August lies outside the kale's months, so the pasture line has to work as a snap whatever
    // the item's own dates are.
    moved->SetDate1(EncodeDate(2014, 8, 1));
    AfterChange(*map);
    map->PlotPanel1()->repaint();
    const TMapScale scale = ScaleOf(*map);
    from = Middle(map->NitrogenRect(*moved));
    // Y falls as hectares rise, so this difference is positive and moves the item down by 29.8 ha.
    // No application or crop has an edge at 30, so only the pasture line can pull it there.
    Drag(*map, from, from + QPoint(0, scale.Y(0) - scale.Y(29.8)));
    EXPECT_NEAR(moved->MapPos1(), 30, 1e-4);
}

TEST_F(NitrogenMapTest, TheCropBandCoversTheCropsPeriodsAndIsLabelledWhereItFits)
{
    TCrop* crop = AddKaleOnTenHectares();
    auto map = OpenMap();
    const TMapScale scale = ScaleOf(*map);
    const std::vector<TBandStep> band = map->CropBand();
    ASSERT_FALSE(band.empty());
    const int november = XOf(*map, EncodeDate(2014, 11, 1));
    const int march = XOf(*map, EncodeDate(2015, 3, 1));
    for (const TBandStep& step : band) {
        // XOf gives the middle of a day while a step begins at its edge, hence the two pixels of
        // allowance.
        const bool cropped = step.X0 >= november - 2 && step.X1 <= march + 2;
        // The band hangs from the top of the map down to the pasture line: with 10 of 40 ha in
        // crop it reaches Y(30), and at Y(40) it has no height.
        EXPECT_EQ(step.Y, cropped ? scale.Y(30) : scale.Y(40)) << step.X0;
    }
    // The steps have to reach from one side of the plot to the other, including the months without
    // crops.
    EXPECT_EQ(band.front().X0, scale.Left);
    EXPECT_EQ(band.back().X1, scale.Right);
    const std::vector<QPoint> labels = map->CropBandLabels();
    // The kale's months may be several steps, but they touch and so get one label between them.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_GT(labels[0].x(), november);
    EXPECT_LT(labels[0].x(), march);
    EXPECT_GE(labels[0].y(), scale.Top);
    EXPECT_LT(labels[0].y(), scale.Y(30));

    // A sliver of crop is too thin for the label.
    crop->SetArea(0.2f);
    AfterChange(*map);
    EXPECT_TRUE(map->CropBandLabels().empty());
}

// Printing draws on far finer dots than the screen's: the band's label is
// measured on the printer's dots, else it is clipped to a sliver of itself.
TEST_F(NitrogenMapTest, ThePrintedCropBandCarriesItsWholeLabel)
{
    AddKaleOnTenHectares();
    auto map = OpenMap();
    ASSERT_EQ(map->CropBandLabels().size(), 1u);

    constexpr int Dpi = 600;
    QImage page(2400, 1500, QImage::Format_RGB32);
    // Qt takes the resolution in dots per metre, hence the division by 0.0254 metres in an inch.
    // The page is then 4 by 2.5 inches.
    page.setDotsPerMeterX(qRound(Dpi / 0.0254));
    page.setDotsPerMeterY(qRound(Dpi / 0.0254));
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the page's pixels are read.
        QPainter painter(&page);
        TReportCellDraw cell(nullptr);
        cell.SetCanvas(&painter);
        cell.SetRect(0, 0, page.width(), page.height());
        map->DrawMapData(cell);
    }
    // The letters are the only dark marks inside the band, whose hatching is
    // a light grey.
    const TPlotFrame& printed = map->Plot();
    // Read after DrawMapData, so that the axes hold the printed layout in page dots and not the
    // panel's in screen pixels.
    const TMapScale scale{printed.AxisBottom().MinPosition(), printed.AxisBottom().MaxPosition(),
                          printed.AxisLeft().MinPosition(),   printed.AxisLeft().MaxPosition(),
                          printed.AxisBottom().MaxValue(),    printed.AxisLeft().MaxValue()};
    const TDateTime start = Farm->Cal()->Display().StartDate();
    // Four dots are left off each side to keep the band's own border and the axis lines out of the
    // search for dark marks.
    const QRect band(QPoint(scale.X(EncodeDate(2014, 11, 1) - start) + 4, scale.Top + 4),
                     QPoint(scale.X(EncodeDate(2015, 3, 1) - start) - 4, scale.Y(30) - 4));
    ASSERT_GT(band.height(), 100);
    // The bounds start crossed over, so the first dark dot sets both. If none is found, right -
    // left stays negative and the check below fails.
    int left = band.right();
    int right = band.left();
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (qGray(page.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(RuveloPersist().PrintText());
    // Measured against the page, so the width is in its 600 dpi dots. The ink may fall somewhat
    // short of the full advance, hence three quarters of it.
    const int whole = QFontMetrics(font, &page).horizontalAdvance(QStringLiteral("Crop Area"));
    ASSERT_GT(whole, 100);
    EXPECT_GT(right - left, whole * 3 / 4)
        << "the label spans " << right - left << " of " << whole << " dots";
}

// "Cost Applies" is shown, never edited: its greyed caption stays readable
// on the editor's card below the map, and the handle above the list keeps
// its shade.
TEST_F(NitrogenMapTest, TheEditorsGreyedCaptionStandsOffTheCard)
{
    TNitrogen* spring = AddNitrogen("Spring", EncodeDate(2014, 10, 1), 60, 0, 10);
    auto map = OpenMap();
    map->SetSelNitrogen(spring);
    AfterChange(*map);
    ASSERT_NE(map->Editor(), nullptr);
    const auto* box = map->Editor()->findChild<QCheckBox*>(QStringLiteral("edtCostApplies"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->text(), QStringLiteral("Cost Applies"));
    // The colour comes from the card the caption really lies on, since the contrast depends on
    // both.
    const QColor face = map->Editor()->PanelFront()->palette().color(QPalette::Window);
    const QColor caption = box->palette().color(QPalette::Disabled, QPalette::WindowText);
    // qGray runs from 0 to 255, and the difference is taken without its sign, so light text on a
    // dark card would pass as well.
    EXPECT_GE(std::abs(qGray(face.rgb()) - qGray(caption.rgb())), 60)
        << caption.name().toStdString() << " on " << face.name().toStdString();

    const auto* splitter = map->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    ASSERT_NE(splitter, nullptr);
    // Qt numbers the handle by the widget after it and keeps handle 0 hidden, so 1 is the one
    // between the two parts.
    const QSplitterHandle* handle = splitter->handle(1);
    // Qt fills a widget's background from its palette only with this set; the colour checked next
    // would otherwise not show.
    EXPECT_TRUE(handle->autoFillBackground());
    EXPECT_EQ(handle->palette().color(QPalette::Window), handle->palette().color(QPalette::Dark));
}

TEST_F(NitrogenMapTest, ApplicationsWithoutRateOrAreaAreListedGreyAndOnlyTheListHasAMenu)
{
    TNitrogen* spring = AddNitrogen("Spring", EncodeDate(2014, 10, 1), 60, 0, 10);
    // Rate 0 and area 0 are tested apart, as either one alone must turn the entry grey.
    AddNitrogen("Autumn", EncodeDate(2015, 3, 1), 60, 0, 10)->SetRate(0);
    AddNitrogen("Empty", EncodeDate(2015, 4, 1), 60, 0, 0);
    auto map = OpenMap();
    EXPECT_EQ(TreeTexts(*map), (QStringList{"[Oct 14]   Spring", "[Mar 15]   Autumn", "[Apr 15]   Empty"}));
    const QColor grey = ColorToQColor(clGrayText);
    EXPECT_NE(map->TreeView1()->topLevelItem(0)->foreground(0).color(), grey);
    EXPECT_EQ(map->TreeView1()->topLevelItem(1)->foreground(0).color(), grey);
    EXPECT_EQ(map->TreeView1()->topLevelItem(2)->foreground(0).color(), grey);

    // A right-click on the map selects and opens nothing; on the list it
    // opens the menu.
    QWidget* panel = map->PlotPanel1();
    const QPoint at = Middle(map->NitrogenRect(*spring));
    // Cleared first, so that the selection found after the click can only come from the press.
    map->SetSelNitrogen(nullptr);
    QTest::mousePress(panel, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(panel, Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(map->SelNitrogen(), spring);
    EXPECT_FALSE(map->NitrogenMenu()->isVisible());
    // The signal is emitted directly, since a mouse event sent by QTest does not raise a context
    // menu request by itself. The menu must open without waiting for a choice, or the test would
    // stop here.
    emit map->TreeView1()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(map->NitrogenMenu()->isVisible());
    map->NitrogenMenu()->hide();
}

TEST_F(NitrogenMapTest, ADragHoldsTheModelTillTheReleaseOrTheMapLetsGo)
{
    TNitrogen* fert = AddNitrogen("Urea", EncodeDate(2014, 10, 1), 30, 10, 10);
    auto map = OpenMap();
    QWidget* panel = map->PlotPanel1();
    const QPoint at = Middle(map->NitrogenRect(*fert));

    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(fert->Suspended());
    // The chart's paint count is taken after the press, so that only the moves are measured. They
    // repaint the panel, but must not draw the whole chart anew each time.
    const int paints = map->PlotPanel1()->ChartPaints();
    for (int i = 1; i <= 5; ++i) {
        const QPoint to = at + QPoint(4 * i, 0);
        QMouseEvent move(QEvent::MouseMove, to, panel->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        panel->repaint();
    }
    EXPECT_EQ(map->PlotPanel1()->ChartPaints(), paints);
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, at + QPoint(20, 0));
    EXPECT_FALSE(fert->Suspended());
    EXPECT_GT(fert->Date1(), EncodeDate(2014, 10, 1));
    UndoLog.Ratify();
    // The drag as a whole is named as one edit, though five moves led up to it.
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Urea"));

    // A refresh, leaving the map, tidying the view up and the map going
    // each end a hold, once: a hold of someone else's stays.
    fert->SetSuspended(true);
    const std::function<void()> letGoes[] = {
        [&] { map->Refresh(); },
        [&] { panel->clearFocus(); },
        [&] { map->TidyUp(); },
    };
    for (const auto& letGo : letGoes) {
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, Middle(map->NitrogenRect(*fert)));
        ASSERT_EQ(map->Dragging(), cdTranslate);
        letGo();
        EXPECT_EQ(map->Dragging(), cdNone);
        // This release arrives after the drag has already ended. If it gave up a hold again, the
        // outer one would be lost and the next check would fail.
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, Middle(map->NitrogenRect(*fert)));
        EXPECT_TRUE(fert->Suspended());
    }
    fert->SetSuspended(false);
    // One release of the outer hold is enough, which shows that none of the three drags left a
    // hold behind.
    EXPECT_FALSE(fert->Suspended());
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, Middle(map->NitrogenRect(*fert)));
    EXPECT_TRUE(fert->Suspended());
    // The map goes in the middle of a drag and must let go of the application, which outlives it.
    // The panel goes with the map, so its pointer is not used after this.
    map.reset();
    EXPECT_FALSE(fert->Suspended());
}

TEST_F(NitrogenMapTest, ALockedPlansMapTakesNoDragsNorCommands)
{
    TNitrogen* fert = AddNitrogen("Urea", EncodeDate(2014, 10, 1), 30, 10, 10);
    Plan->SetLocked(true);
    auto map = OpenMap();
    map->SetLocked(true);
    map->Refresh();
    const QPoint at = Middle(map->NitrogenRect(*fert));
    // Far enough in both directions to change the date and the strip if the drag were taken.
    Drag(*map, at, at + QPoint(60, 40));
    EXPECT_EQ(fert->Date1(), EncodeDate(2014, 10, 1));
    EXPECT_EQ(fert->MapPos1(), 10);
    map->NewFert();
    // Selecting still works on a locked map. It gives the copy and delete commands a target, so
    // that they are refused for the lock and not for want of a selection.
    map->SetSelNitrogen(fert);
    map->DuplicateFert();
    map->DeleteFert();
    EXPECT_EQ(Block->Nitrogen().Count(), 1);
    UndoLog.Ratify();
    // A refused command must not leave an empty step behind for the user to undo.
    EXPECT_EQ(UndoLog.Count(), 0);
    // The editor is locked too, but for the name.
    ASSERT_NE(map->Editor(), nullptr);
    EXPECT_TRUE(map->Editor()->Locked());
}

} // namespace
