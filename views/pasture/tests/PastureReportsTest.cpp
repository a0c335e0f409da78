/*
 * Opens the pasture report views on a sample farm and checks what they show: cell texts, widths,
 * colours and spans, the series behind the plots, the export and the print queue. SetUp gives the
 * first plan known land, growth and opening cover; a test then changes the model as it needs,
 * opens a view with Open and reads it through CellOf, RowOf, WidthOf or PlotSeries. Once a view is
 * open, the tests that change the model directly call Refresh or select another object before
 * reading it again. Some tests leave the fixture's farm aside and load the sample farm file, and
 * one works out a balance from a period built by hand, with no view at all.
 */
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotLegend.h"
#include "controls/plot/PlotPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FrameAllocation.h"
#include "views/pasture/FrameCover.h"
#include "views/pasture/FrameLandUse.h"
#include "views/pasture/FrameMinCover.h"
#include "views/pasture/FramePastureRec.h"
#include "views/pasture/FrameQuality.h"
#include "views/pasture/FrameTargetCover.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QApplication>
#include <QSplitter>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

// Asks the band for one cell the way a drawing pass would, and returns the width that GetCell left
// in it. The tests use it to tell a hidden column, whose width is 0, from a shown one with a width
// such as 0.5 or 0.7.
double WidthOf(TFairReport& Report, int Group, TBandType Type, int Row, int Col)
{
    TReportCellDraw cell(&Report);
    cell.SetBandType(Type);
    cell.SetGroup(Group);
    cell.SetRow(Row);
    cell.SetCol(Col);
    // The width starts at 1, so a band that leaves it alone yields 1 and cannot be mistaken for a
    // hidden column.
    cell.SetColWidth(1);
    Report.BandOf(Group, Type)->GetCell(cell);
    return cell.ColWidth();
}

// Reads a cell's text back as a number, with a blank cell counting as 0 so that sums over a row
// still work. toFloat also gives 0 for text it cannot parse, so a wrongly formatted figure shows
// up as a failed sum and not as an error of its own.
float Number(const QString& Text)
{
    return Text.isEmpty() ? 0.0f : Text.toFloat();
}

// Fixture with round figures for the first block of the first plan, so that the reports have land,
// growth and cover to work on in each test.
class PastureReports : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        Plan = Farm->Plans().Plans(0);
        // The sample's block on 100 ha growing 30 kg a day from 1500 kg.
        TBlock* block = Plan->Blocks().Blocks(0);
        block->Paddocks().SetArea(100);
        // The growth rate is stored by month code, so it is set once for each month of the run; a
        // month left out would keep whatever the sample farm has.
        const TMonthList& run = Farm->Cal()->Run().Months();
        for (int i = 0; i < run.Count(); ++i)
            block->SetPGRBase(run.Months(i)->Code(), 0, 30);
        block->Paddocks().SetInitialCover(1500);
        ForgetSteps();
    }
    // Points at the farm's first plan and is fetched anew for each test; the fixture does not
    // delete it.
    TPlan* Plan = nullptr;
};

} // namespace

// The balance closes in standard dry matter month by month, to rounding,
// and the total row spans the range.
TEST_F(PastureReports, ReconciliationBalancesEachMonth)
{
    auto view = Open<TFramePastureRec>(Farm, 1300, 700);
    TFairReport& grid = *view->FairReport();
    // Stops the test here if the table is short, because the loop below reads rows 0 to 11.
    ASSERT_EQ(grid.Groups(0).Data().RowCount(), 12);
    EXPECT_EQ(CellOf(grid, 0, btTotal, 0, 0).Text, "Total");
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 1, 4), (QStringList{"", "Actual", "Quality", "Std."}));
    EXPECT_EQ(CellOf(grid, 0, btColHeader, 0, TFramePastureRec::colAdjustment).Text, "Adj(*)");
    for (int r = 0; r < 12; ++r) {
        const auto cell = [&](int Col) { return Number(CellOf(grid, 0, btData, r, Col).Text); };
        using C = TFramePastureRec;
        // The cells hold text rounded for display. If each is rounded to a whole number it can be
        // off by 0.5, so the start, growth, eaten and adjustment figures can together miss by 2,
        // which the 2.5 leaves room for.
        EXPECT_NEAR(
            cell(C::colEndStd),
            cell(C::colStartStd) + cell(C::colGrowthStd) - cell(C::colEatenStd) + cell(C::colAdjustment), 2.5)
            << r;
        EXPECT_EQ(CellOf(grid, 0, btData, r, C::colStartActual).TextColor, 0x8000);
        // Colour values keep blue in their highest byte, so 0xFF0000 is blue: the standard figure
        // is set apart from the actual one by its colour.
        EXPECT_EQ(CellOf(grid, 0, btData, r, C::colStartStd).TextColor, 0xFF0000);
    }
    // A month code is the year times 100 plus the month, so 201407 is July 2014, the month of the
    // table's first row.
    TModelPeriodSet* july = Plan->Model().Periods().MonthsByCode(201407, 0);
    EXPECT_EQ(CellOf(grid, 0, btData, 0, TFramePastureRec::colStartActual).Text,
              QString::number(july->Data().Pasture().StartCover(), 'f', 0));
    // Checked only if the mobs ate nothing in July. With an intake the cell holds a figure, which
    // this test does not pin down.
    if (july->Eaten() <= 0) {
        EXPECT_EQ(CellOf(grid, 0, btData, 0, TFramePastureRec::colEatenQuality).Text, "")
            << "no intake, no quality";
    }
    EXPECT_EQ(CellOf(grid, 0, btFootNote, 0, 0).Text, "(*) Adjustment for change in pasture quality.");
}

// The table has 13 rows for 12 months: row 0 is the opening state and row r the end of the r-th
// month. So row 0 shows July's StartCover and row 1 its FinishCover, and in each row green, dead
// and stem must make up the total.
TEST_F(PastureReports, QualityStartsWithTheOpeningCompositionAndItsBandsFillTheTotal)
{
    auto view = Open<TFrameQuality>(Plan, 1000, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameQuality::TableGroup;
    ASSERT_EQ(grid.Groups(Table).Data().RowCount(), 13);
    EXPECT_EQ(CellOf(grid, Table, btData, 0, 0).Text, "Start");
    EXPECT_EQ(CellOf(grid, Table, btData, 1, 0).Text, "Jul 14");
    const TPastureData& july = Plan->Model().Periods().MonthsByCode(201407, 0)->Data().Pasture();
    EXPECT_EQ(CellOf(grid, Table, btData, 0, TFrameQuality::colTotal).Text,
              QString::number(july.StartCover(), 'f', 0));
    EXPECT_EQ(CellOf(grid, Table, btData, 1, TFrameQuality::colTotal).Text,
              QString::number(july.FinishCover(), 'f', 0));
    for (int r = 0; r <= 12; ++r) {
        const auto cell = [&](int Col) { return Number(CellOf(grid, Table, btData, r, Col).Text); };
        // Three parts and a total, each rounded to a whole number, can differ by up to 4 times
        // 0.5, which is the 2 allowed here.
        EXPECT_NEAR(cell(TFrameQuality::colGreen) + cell(TFrameQuality::colDead) +
                        cell(TFrameQuality::colStem),
                    cell(TFrameQuality::colTotal), 2)
            << r;
    }
    const TQualitySeries series = view->PlotSeries();
    ASSERT_FALSE(series.Bars.empty());
    // The bands are stacked heights, so green may not rise above the non-stem edge, nor that edge
    // above the total. The first check looks at the 0 side of the bar and the second at the 1
    // side; 0.01 absorbs float rounding.
    for (const TQualitySeries::TBar& bar : series.Bars) {
        EXPECT_LE(bar.Green0, bar.NonStem0 + 0.01f);
        EXPECT_LE(bar.NonStem1, bar.Total1 + 0.01f);
    }
    // The plot's x axis counts days from 1 July 2014. The year to 30 June 2015 has no leap day, so
    // the last bar ends at 365.
    EXPECT_FLOAT_EQ(series.Bars.back().X1, 365);
}

// The two cover views: the grid's table beside the chart on the screen with
// its legend below, an editable table not paged, a chart printed in the
// plot group's cell and left out of the export.
TEST_F(PastureReports, TheCoverViewsPutTheirTableBesideTheirChart)
{
    Farm->General().Cover().SetShowTarget(true);
    // Each view is paired with the number of column header rows expected of its table. Both views
    // are open before the loop begins and stay open until the test ends.
    const std::pair<std::unique_ptr<TFramePlotReport>, int> views[] = {
        {Open<TFrameCover>(Plan, 1200, 700), 2}, {Open<TFrameTargetCover>(Farm, 1200, 700), 3}};
    for (const auto& [view, headerRows] : views) {
        SCOPED_TRACE(view->PageName().toStdString());
        // The widgets are found by object name, and findChild gives null when there is none.
        // Renaming one of them in a view therefore fails the assertions here.
        auto* table = view->findChild<QWidget*>(QStringLiteral("pnlTable"));
        auto* chart = view->findChild<QWidget*>(QStringLiteral("pnlChart"));
        ASSERT_TRUE(table && chart);
        EXPECT_TRUE(table->isAncestorOf(view->FairReport()));
        // The splitter must be the table's direct parent: qobject_cast gives null for any other
        // widget. Index 0 for the table and 1 for the chart fixes their order from left to right.
        auto* splitter = qobject_cast<QSplitter*>(table->parentWidget());
        ASSERT_NE(splitter, nullptr);
        EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
        EXPECT_EQ(splitter->indexOf(table), 0);
        EXPECT_EQ(splitter->indexOf(chart), 1);
        auto* panel = chart->findChild<TPlotPanel*>(QStringLiteral("PlotPanel1"));
        auto* legend = chart->findChild<TLegendPanel*>(QStringLiteral("LegendPanel1"));
        ASSERT_TRUE(panel && legend);
        EXPECT_EQ(legend->height(), 24);
        EXPECT_GT(panel->height(), legend->height());
        EXPECT_GT(chart->width(), table->width());

        // The chart exists as two plot frames with settings of their own: the panel's for the
        // screen, and the view's, checked after it, for paper. A change of style made to one does
        // not show that the other has it.
        const TPlotFrame& screen = panel->Plot();
        EXPECT_EQ(screen.ColorBackground(), clBtnFace);
        EXPECT_EQ(screen.ColorGrid(), clBlack);
        EXPECT_TRUE(screen.AxisLeft().ShowGrid() && screen.AxisBottom().ShowGrid());
        const TPlotFrame& printed = view->Plot();
        EXPECT_EQ(printed.ColorBackground(), clWhite);
        EXPECT_EQ(printed.ColorGrid(), 12632256);
        EXPECT_TRUE(printed.SolidGrids());
        EXPECT_EQ(printed.AxisTop().Caption1(), "Pasture Cover");
        EXPECT_TRUE(printed.AxisTop().Caption1Font().Font.bold());
        EXPECT_EQ(printed.AxisLeft().Caption1(), "kgDM/ha");
        EXPECT_EQ(printed.AxisLeft().MaxValue(), 4200);

        TFairReport& grid = *view->FairReport();
        EXPECT_EQ(grid.Paging(), rpNone);
        EXPECT_FALSE(grid.ReadOnly());
        // Group 0 holds the printed plot and group 1 the table. The view must open on the table,
        // while the plot is the group kept out of the export.
        EXPECT_EQ(grid.SelGroup(), 1);
        EXPECT_FALSE(grid.Groups(0).IncludeWhenExporting());
        EXPECT_EQ(grid.Groups(1).ColHeader().RowCount(), headerRows);
        EXPECT_TRUE(grid.Groups(1).Data().Events().OnAfterEdit);
        // The printed chart paints into its cell.
        grid.SetSelGroup(0);
        // Rendering the widget into a pixmap runs its paint code at once, and with group 0
        // selected that includes the chart. The check after it then shows that painting raised no
        // message.
        grid.grab();
        EXPECT_TRUE(UI.Messages().empty());
    }
}

// With the four toggles off, the columns after the first have no width and the legend is empty. A
// click on a button sets the flag in the farm's TTargetCoverInfo and brings back the columns and
// legend entry that go with it; undoing the step clears the flag again.
TEST_F(PastureReports, TargetCoverShowsOnlyWhatItsTogglesChoose)
{
    TTargetCoverInfo& info = Farm->General().Cover();
    // The setters are listed as member pointers, so that the test starts with all four flags off
    // whatever the sample farm came with.
    for (const auto set : {&TTargetCoverInfo::SetShowTarget, &TTargetCoverInfo::SetShowRange,
                           &TTargetCoverInfo::SetShowPlan, &TTargetCoverInfo::SetShowActual})
        (info.*set)(false);
    auto view = Open<TFrameTargetCover>(Farm, 1200, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameTargetCover::TableGroup;
    EXPECT_FALSE(view->ActualButtonShown()) << "the farm has no Actual";
    // Starts at 1 because column 0 names the row and is there whatever the toggles say.
    for (int c = 1; c < TFrameTargetCover::ColumnCount; ++c)
        EXPECT_EQ(WidthOf(grid, Table, btColHeader, 0, c), 0) << c;
    EXPECT_EQ(grid.Groups(TFrameTargetCover::PlotGroup).Total().RowCount(), 0) << "no legend";
    EXPECT_EQ(view->LegendPanel()->Legend().ColorList().Count(), 0);

    // The window's step for an editable view, a second after what came
    // before, so that undoing it stops there.
    TManualClock clock(Now() + 1.0 / 86400.0);
    // The step is logged and the snapshot taken before the click, while the flag is still off.
    // Taken afterwards, the snapshot would hold the new state and UndoLast could not bring back
    // the old one.
    UndoLog.Add(QStringLiteral("Edit Target Cover"));
    FarmData().SaveSnapshot();
    // A real mouse click runs the button's own handler, which setting the flag on info would pass
    // by.
    QTest::mouseClick(view->RangeButton(), Qt::LeftButton);
    EXPECT_TRUE(info.ShowRange());
    EXPECT_EQ(grid.Groups(TFrameTargetCover::PlotGroup).Total().RowCount(), 1);
    EXPECT_EQ(WidthOf(grid, Table, btColHeader, 0, TFrameTargetCover::colAbove), 0.7);
    // Only the range is on, yet the caption is expected in the target column: the heading has to
    // appear there even with the target itself switched off.
    EXPECT_EQ(CellOf(grid, Table, btColHeader, 0, TFrameTargetCover::colTarget).Text,
              "Pasture Cover kgDM/ha");
    EXPECT_EQ(view->LegendPanel()->Legend().ColorList().Count(), 1);
    UndoLast();
    EXPECT_FALSE(info.ShowRange()) << "the toggle is an undoable flag";

    QTest::mouseClick(view->PlanButton(), Qt::LeftButton);
    EXPECT_EQ(CellOf(grid, Table, btColHeader, 0, TFrameTargetCover::colPlan).Text, "Pasture Cover kgDM/ha");
    // Row 0 is the "Start" row. SetUp gave the block an opening cover of its own, so the row shows
    // the plan's InitialCover.
    EXPECT_EQ(CellOf(grid, Table, btData, 0, TFrameTargetCover::colPlan).Text,
              QString::number(Plan->Blocks().InitialCover(), 'f', 0));
    EXPECT_FALSE(view->PlotSeries().Plan.empty());
}

// Row 0 stands for the month before the range, so typing there writes June 2014, code 201406,
// while row r writes the r-th month: row 3 is September, 201409. In the series, index 0 is July,
// whose line starts at June's value, and index 2 is September, whose line ends at September's own
// value.
TEST_F(PastureReports, TargetEditsWriteTheRowsMonthAndTheStartRowTheMonthBefore)
{
    Farm->General().Cover().SetShowTarget(true);
    auto view = Open<TFrameTargetCover>(Farm, 1200, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameTargetCover::TableGroup;
    EXPECT_EQ(CellOf(grid, Table, btData, 0, 0).Text, "Start");
    TypeIntoCell(grid, Table, btData, 0, TFrameTargetCover::colTarget, QStringLiteral("1900"));
    EXPECT_FLOAT_EQ(Farm->Target().TargetCover(201406), 1900);
    TypeIntoCell(grid, Table, btData, 3, TFrameTargetCover::colTarget, QStringLiteral("2100"));
    EXPECT_FLOAT_EQ(Farm->Target().TargetCover(201409), 2100);
    view->Refresh();
    const TTargetSeries series = view->PlotSeries();
    // Guards the fixed indices 0 and 2 used below.
    ASSERT_EQ(series.Months.size(), 12u);
    EXPECT_FLOAT_EQ(series.Months[0].Target0, 1900) << "the line starts at the month before";
    EXPECT_FLOAT_EQ(series.Months[2].Target1, 2100);
}

// The Actual line is blue to the present and red from the first future
// month on.
TEST_F(PastureReports, TheActualLineTurnsRedAtTheFirstFutureMonth)
{
    // Normalise(true) is what gives the farm an Actual here; the toggle test, which does not call
    // it, finds none and expects the button to be hidden.
    Farm->Plans().Normalise(true);
    ASSERT_TRUE(Farm->Plans().HasActual());
    Farm->General().Cover().SetShowActual(true);
    Farm->Cal()->SetCurrentIsNull(false);
    // With December 2014 as the current month, January 2015 is the first future one, so the change
    // of colour falls at a known place whatever day the test runs.
    Farm->Cal()->SetCurrent1Code(201412);
    auto view = Open<TFrameTargetCover>(Farm, 1200, 700);
    EXPECT_TRUE(view->ActualButtonShown());
    const TTargetSeries series = view->PlotSeries();
    ASSERT_FALSE(series.Actual.empty());
    // July to December have 31 + 31 + 30 + 31 + 30 + 31 = 184 days. The comparison below is
    // strict, so a segment that starts exactly at 184 must already be red.
    const float january = 184; // days from 1 July to 1 January
    for (const TTargetSeries::TSegment& s : series.Actual)
        EXPECT_EQ(s.Color, s.X0 < january ? 0xFF0000 : clRed) << s.X0;
    ASSERT_GE(series.Legend.size(), 2u);
    EXPECT_EQ(series.Legend.back().first, "Forecast");
}

// The mob is called Lambs from July to March and Hoggets from April to June. The name column
// merges equal names, so one cell spans rows 0 to 8 and the next rows 9 to 11, 9 + 3 = 12 in all,
// and the plot marks one change between them.
TEST_F(PastureReports, MinCoverOfARenamedMobMergesItsNamesAndMarksTheChange)
{
    TMob* lambs = Plan->Enterprises().Enterprises(0)->Mobs().Mobs(1);
    // Tests the sample data and not the view: if the renaming moved to another month, the spans
    // and the day below would no longer hold.
    ASSERT_EQ(lambs->Names().MostRecent(201504), "Hoggets");
    auto view = Open<TFrameMinCover>(lambs, 1000, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameMinCover::TableGroup;
    ASSERT_TRUE(view->DynamicMobName());
    EXPECT_EQ(WidthOf(grid, Table, btData, 0, TFrameMinCover::colName), 0.5);
    EXPECT_EQ(CellOf(grid, Table, btData, 0, 0).Text, "Lambs");
    EXPECT_EQ(CellOf(grid, Table, btData, 0, 0).RowSpan, 9);
    EXPECT_EQ(CellOf(grid, Table, btData, 9, 0).Text, "Hoggets");
    EXPECT_EQ(CellOf(grid, Table, btData, 9, 0).RowSpan, 3);
    // With the name column shown, one heading covers both the name and the date. In the farm's
    // view below, the name column has no width and the date column carries its own heading.
    EXPECT_EQ(CellOf(grid, Table, btColHeader, 0, 0).ColSpan, 2);
    const TMinCoverSeries series = view->PlotSeries();
    ASSERT_EQ(series.NameChanges.size(), 1u);
    // Days from 1 July: 184 to the end of December, then 31 + 28 + 31 for January to March, which
    // makes 274.
    EXPECT_FLOAT_EQ(series.NameChanges[0], 274) << "1 April";
    EXPECT_FALSE(view->GrazingOffShown());

    lambs->SetOwnership(osGrazedOff);
    // The ownership was changed on the mob directly, so the open view is told to read it again.
    view->Refresh();
    EXPECT_TRUE(view->GrazingOffShown());

    auto farm = Open<TFrameMinCover>(Farm, 1000, 700);
    EXPECT_FALSE(farm->DynamicMobName());
    EXPECT_EQ(WidthOf(*farm->FairReport(), Table, btData, 0, TFrameMinCover::colName), 0);
    EXPECT_EQ(CellOf(*farm->FairReport(), Table, btColHeader, 0, 1).Text, "Date");
    EXPECT_EQ(CellOf(*farm->FairReport(), Table, btData, 0, 1).Text, "Jul 14");
}

// The second farm covers six months against the twelve of the fixture's farm, which raises
// RangeWarning. A view opened on the whole FarmData then takes a "Combined " caption and a single
// footnote row with the warning.
TEST_F(PastureReports, AllFarmsAreCombinedWithTheRangeWarning)
{
    TFarm* other = FarmData().AddFarm();
    FillSampleFarm(*other, QStringLiteral("Short Farm"));
    // The run and the display range have separate lengths, and both are cut to six months.
    other->Cal()->Run().SetCount(6);
    other->Cal()->Display().SetCount(6);
    ASSERT_TRUE(FarmData().RangeWarning());
    auto view = Open<TFrameMinCover>(&FarmData(), 1000, 700);
    EXPECT_TRUE(view->Caption().startsWith(QStringLiteral("Combined ")));
    EXPECT_EQ(view->FairReport()->FootNote().RowCount(), 1);
    EXPECT_EQ(CellOf(*view->FairReport(), 0, btFootNote, 0, 0).Text,
              "NB: One or more farms do not cover the whole reporting period.");
}

// The sample has no crops and no nitrogen, so the first use, colPastureNoN, takes the whole area
// and the other uses stay blank rather than showing 0. The plot's axis must end exactly at the
// highest bar.
TEST_F(PastureReports, LandUseSharesTheAreaAndScalesToTheLargestTotal)
{
    auto view = Open<TFrameLandUse>(Plan, 1000, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameLandUse::TableGroup;
    ASSERT_EQ(grid.Groups(Table).Data().RowCount(), 12);
    EXPECT_EQ(CellOf(grid, Table, btTotal, 0, 0).Text, "Average");
    for (int r = 0; r < 12; ++r) {
        float parts = 0;
        // Number reads the blank cells as 0, so they add nothing to the sum. The loop needs the
        // uses from colPastureNoN to colConservation to be numbered without gaps, with colTotal
        // outside them.
        for (int c = TFrameLandUse::colPastureNoN; c <= TFrameLandUse::colConservation; ++c)
            parts += Number(CellOf(grid, Table, btData, r, c).Text);
        EXPECT_NEAR(parts, Number(CellOf(grid, Table, btData, r, TFrameLandUse::colTotal).Text), 0.15) << r;
        // Neither crops nor nitrogen: all of it is pasture without nitrogen.
        for (int c = TFrameLandUse::colPastureN; c <= TFrameLandUse::colConservation; ++c)
            EXPECT_EQ(CellOf(grid, Table, btData, r, c).Text, "") << r << " " << c;
    }
    const TLandUseSeries series = view->PlotSeries();
    ASSERT_FALSE(series.Bars.empty());
    float largest = 0;
    // Tops[0] is taken as the top of the whole stack, so only that edge is compared.
    for (const TLandUseSeries::TBar& bar : series.Bars)
        largest = std::max(largest, bar.Tops[0]);
    EXPECT_FLOAT_EQ(series.AxisTop, largest);

    // A plan without land: a bar for each of its periods, all of them flat.
    TPlan* empty = Farm->Plans().AddItem();
    // Points the open view at another plan, so this also checks that nothing of the previous
    // plan's bars or axis stays behind.
    view->SetSelObject(empty);
    const TLandUseSeries none = view->PlotSeries();
    EXPECT_FLOAT_EQ(none.AxisTop, 0);
    ASSERT_EQ(none.Bars.size(), static_cast<std::size_t>(empty->Periods().Display()->Count()));
    // The size check above would also pass with no periods at all, as 0 equals 0, and back() on an
    // empty vector is undefined.
    ASSERT_FALSE(none.Bars.empty());
    EXPECT_FLOAT_EQ(none.Bars.back().X1, static_cast<float>(Farm->Cal()->Display().Days()));
    for (std::size_t i = 0; i < none.Bars.size(); ++i)
        for (const float top : none.Bars[i].Tops)
            EXPECT_EQ(top, 0) << i;
}

// The items are the mobs that are not grazed off: two in the plan, four once the enterprise gets
// two more, none when all are grazed off. The intake table has a month column and one for each
// item, so 2 items give 3 columns and 0 items give 1, and the legend has no row when there is
// nothing to list.
TEST_F(PastureReports, AllocationItemsAndTheirLegend)
{
    // Ewes to feed, so that every period has a demand to share out.
    TMob* ewes = Plan->Enterprises().Enterprises(0)->Mobs().Mobs(0);
    ewes->Events().Initial().Adult().SetNumber(500);
    ewes->Events().Initial().Adult().SetLiveWt(60);
    auto view = Open<TFrameAllocation>(Plan, 1000, 700);
    TFairReport& grid = *view->FairReport();
    ASSERT_EQ(view->ItemCount(), 2);
    EXPECT_EQ(grid.Groups(TFrameAllocation::IntakeTable).Data().ColCount(), 3);
    EXPECT_EQ(grid.Groups(TFrameAllocation::IntakePlot).Total().RowCount(), 1);
    const QString intake = CellOf(grid, TFrameAllocation::IntakeTable, btColHeader, 0, 1).Text;
    // Either heading passes here, so long as it agrees with NoLand. The test of a plan without
    // area pins the heading per day.
    EXPECT_EQ(intake, view->NoLand() ? "Intake kgDM/d" : "Intake kgDM/ha/d");
    EXPECT_EQ(CellOf(grid, TFrameAllocation::PercentTable, btColHeader, 0, 1).Text, "Percent of Feed Demand");
    ASSERT_GE(Plan->Periods().Display()->Count(), 12) << "a period or more in each month";
    EXPECT_EQ(view->Data().Count(), Plan->Periods().Display()->Count());
    for (int i = 0; i < view->Data().Count(); ++i) {
        const TAllocationPeriod& period = *view->Data().Periods(i);
        ASSERT_EQ(period.Count(), 2);
        // Needed before the next check, which would also hold if both values were 0. Item 0 then
        // has its upper edge at the full demand, so the shares are stacked from the top down.
        EXPECT_GT(period.FTotal1, 0) << i;
        EXPECT_FLOAT_EQ(period.Items1(0), period.FTotal1) << "the first item starts at the whole demand";
    }
    for (int r = 0; r < 12; ++r)
        EXPECT_NE(CellOf(grid, TFrameAllocation::PercentTable, btData, r, 1).Text, "") << r;
    // A month without demand shows no percentage.
    ewes->Events().Initial().Adult().SetNumber(0);
    // A percentage of a demand of 0 has no value, so after this Refresh the cells must be blank
    // and not 0.
    view->Refresh();
    for (int r = 0; r < 12; ++r) {
        TFarmPeriodSet* month =
            Plan->Periods().MonthsByCode(Farm->Cal()->Display().Months().Months(r)->Code(), 0);
        // Makes sure that the month's demand is really gone, the other mob's included, before a
        // blank cell is taken as right.
        ASSERT_LE(month->Data().StockOnFarm().DM().Demand().Daily(), 0) << r;
        EXPECT_EQ(CellOf(grid, TFrameAllocation::PercentTable, btData, r, 1).Text, "") << r;
    }

    // Four mobs stand in one row of a wide legend and wrap to more rows in
    // a narrow one; grazed-off mobs are no items.
    TEnterprise* sheep = Plan->Enterprises().Enterprises(0);
    sheep->Mobs().AddSpeciesItem(spSheep);
    sheep->Mobs().AddSpeciesItem(spSheep);
    auto mobs = Open<TFrameAllocation>(sheep, 1000, 700);
    EXPECT_EQ(mobs->ItemCount(), 4);
    EXPECT_EQ(mobs->FairReport()->Groups(TFrameAllocation::IntakePlot).Total().RowCount(), 1);
    mobs->resize(130, 700);
    // Layout work after a resize can wait in the event queue. Handling it here lets the legend
    // wrap to the new width before its rows are counted.
    QApplication::processEvents();
    EXPECT_GT(mobs->FairReport()->Groups(TFrameAllocation::IntakePlot).Total().RowCount(), 1);
    // The two plots list the same items, so their legends must wrap to the same number of rows.
    EXPECT_EQ(mobs->FairReport()->Groups(TFrameAllocation::PercentPlot).Total().RowCount(),
              mobs->FairReport()->Groups(TFrameAllocation::IntakePlot).Total().RowCount());
    for (int i = 0; i < sheep->Mobs().Count(); ++i)
        sheep->Mobs().Mobs(i)->SetOwnership(osGrazedOff);
    mobs->Refresh();
    EXPECT_EQ(mobs->ItemCount(), 0);
    EXPECT_EQ(mobs->FairReport()->Groups(TFrameAllocation::IntakeTable).Data().ColCount(), 1);
    EXPECT_EQ(mobs->FairReport()->Groups(TFrameAllocation::IntakePlot).Total().RowCount(), 0);
}

// Without hectares an intake cannot be given per hectare, so the view sets NoLand and drops "/ha"
// from the heading. The test clears the total area and also removes the blocks, so that neither
// leaves any land behind.
TEST_F(PastureReports, APlanWithoutAreaShowsIntakePerDay)
{
    Plan->Blocks().SetTotalArea(0);
    // Deleting moves the later blocks down, so index 0 stays valid until the list is empty.
    while (Plan->Blocks().Count() > 0)
        Plan->Blocks().DeleteItem(0);
    auto view = Open<TFrameAllocation>(Plan, 1000, 700);
    EXPECT_TRUE(view->NoLand());
    EXPECT_EQ(CellOf(*view->FairReport(), TFrameAllocation::IntakeTable, btColHeader, 0, 1).Text,
              "Intake kgDM/d");
}

// Every report exports its tables and puts its printable groups in the
// print queue without a message.
TEST_F(PastureReports, EachReportExportsAndQueues)
{
    // Takes the common base class, so one check serves the six kinds of view. A table of twelve
    // months plus its heading exports more than 12 lines. The queue is counted anew for each view
    // because items of the views before it may still be there.
    const auto check = [this](TFrameReport& View, const char* Name) {
        QStringList lines;
        View.GetCSV1(lines);
        EXPECT_GT(lines.size(), 12) << Name;
        const int before = PrintInfo().Items().Count();
        View.AddToPrintQueue(true);
        EXPECT_GT(PrintInfo().Items().Count(), before) << Name;
    };
    // The temporary pointer that Open returns lives until the end of the statement, so the view
    // stays open throughout the check and closes after it.
    check(*Open<TFramePastureRec>(Plan), "reconciliation");
    check(*Open<TFrameQuality>(Plan), "quality");
    check(*Open<TFrameTargetCover>(Farm), "target");
    check(*Open<TFrameMinCover>(Plan), "minimum cover");
    check(*Open<TFrameLandUse>(Plan), "land use");
    check(*Open<TFrameAllocation>(Plan), "allocation");
    EXPECT_TRUE(UI.Messages().empty());
}

// A report opens on the tab its class showed when its last view closed.
TEST_F(PastureReports, TheTabIsRememberedPerViewClass)
{
    {
        // Both views are open at once with a different tab each, and closing them at the end of
        // this block stores the tabs. If one memory were shared by the classes, one of the two
        // checks after the block would fail.
        auto quality = Open<TFrameQuality>(Plan);
        quality->FairReport()->SetSelGroup(TFrameQuality::TableGroup);
        auto landUse = Open<TFrameLandUse>(Plan);
        landUse->FairReport()->SetSelGroup(TFrameLandUse::PlotGroup);
    }
    EXPECT_EQ(Open<TFrameQuality>(Plan)->FairReport()->SelGroup(), TFrameQuality::TableGroup);
    EXPECT_EQ(Open<TFrameLandUse>(Plan)->FairReport()->SelGroup(), TFrameLandUse::PlotGroup);
    auto allocation = Open<TFrameAllocation>(Plan);
    allocation->FairReport()->SetSelGroup(TFrameAllocation::PercentTable);
    // Closes the view before the next one opens; the tab is taken from the last view closed, not
    // from one still open.
    allocation.reset();
    EXPECT_EQ(Open<TFrameAllocation>(Plan)->FairReport()->SelGroup(), TFrameAllocation::PercentTable);
}

// One ten-day period on 10 ha: 2000 kg at 10.8 M/D growing to 2300 kg of
// the same quality while 5 kg a day of it are eaten. At the standard
// quality standard and actual dry matter agree, and with the quality
// unchanged the balance needs no adjustment.
TEST_F(PastureReports, ReconciliationAtStandardQualityNeedsNoAdjustment)
{
    // The list stands alone, with no farm or plan behind it, so the figures below are the only
    // input to the balance.
    TModelPeriodList list{nullptr};
    TModelPeriod* period = list.Add();
    period->SetStartDate(EncodeDate(2014, 7, 1));
    // Both dates count, so 1 to 10 July is ten days.
    period->SetEndDate(EncodeDate(2014, 7, 10));
    TModelData& data = period->Data();
    constexpr float Area = 10;
    // Grazed area is summed over the days: 10 ha for 10 days gives 100.
    data.Feed().GrazeArea().SetAllTotals(Area * 10);
    TPastureData& pasture = data.Pasture();
    // Cover and quality go in as totals over the area, 2000 x 10 = 20000 and 10.8 x 10 = 108.
    // Value is expected to give the figures per hectare back.
    pasture.GreenCover().Start().SetTotal(2000 * Area);
    pasture.GreenQuality().Start().SetTotal(10.8f * Area);
    pasture.GreenCover().Finish().SetTotal(2300 * Area);
    pasture.GreenQuality().Finish().SetTotal(10.8f * Area);
    // The growth is chosen to close the balance: 2000 + 350 - 50 eaten = 2300. It is the same in
    // standard dry matter because the quality is the standard one.
    data.Feed().NetGrowth().SetTotal(350 * Area);
    data.Feed().NetGrowthStdDM().SetTotal(350 * Area);
    // Eaten is a daily rate, so over ten days colEatenActual must come to 5 x 10 = 50.
    period->SetEaten(5);
    period->SetEatenStdDM(5);
    // Asking for the period's own dates must give a set that holds just this one period, as the
    // next line asserts; Value works on a set and not on a single period.
    TModelPeriodSet* set = list.FindOrCreateToMatch(period->StartDateInt(), period->EndDateInt());
    ASSERT_EQ(set->Count(), 1);
    using C = TFramePastureRec;
    EXPECT_NEAR(C::Value(*set, C::colStartActual), 2000, 0.5);
    EXPECT_NEAR(C::Value(*set, C::colStartStd), 2000, 0.5);
    EXPECT_NEAR(C::Value(*set, C::colStartQuality), 10.8, 0.01);
    EXPECT_NEAR(C::Value(*set, C::colGrowthQuality), 10.8, 0.01);
    EXPECT_NEAR(C::Value(*set, C::colEatenActual), 50, 0.01);
    EXPECT_NEAR(C::Value(*set, C::colEatenQuality), 10.8, 0.01);
    EXPECT_NEAR(C::Value(*set, C::colAdjustment), 0, 0.5);
    EXPECT_NEAR(C::Value(*set, C::colEndStd), 2300, 0.5);
}

// In the sample's June decay nearly matches growth, and the decayed dead
// pasture is of low quality: the quality of net growth lies far above that
// of the covers, and the note under the table says why.
TEST_F(PastureReports, ANetGrowthQualityAboveAnyCoversIsExplainedUnderTheTable)
{
    TFarm* sample = FarmData().AddFarm();
    // RUVELO_SAMPLE_FARM has to expand to a string literal, since QStringLiteral takes nothing
    // else.
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    auto view = Open<TFramePastureRec>(sample, 1300, 700);
    TFairReport& grid = *view->FairReport();
    using C = TFramePastureRec;
    // June is taken to be the last row, and the assertion after this confirms it, so a sample with
    // another range would stop the test here.
    const int june = grid.Groups(0).Data().RowCount() - 1;
    ASSERT_EQ(CellOf(grid, 0, btData, june, C::colMonth).Text.left(3), "Jun");
    const double growth = Number(CellOf(grid, 0, btData, june, C::colGrowthQuality).Text);
    // Net quality is the energy left over divided by the dry matter left over. For example, 100 kg
    // grown at 11 less 90 kg decayed at 8 leaves 380 on 10 kg, or 38, well above either.
    EXPECT_GT(growth, 2 * Number(CellOf(grid, 0, btData, june, C::colStartQuality).Text));
    EXPECT_GT(growth, 2 * Number(CellOf(grid, 0, btData, june, C::colEndQuality).Text));
    ASSERT_GE(grid.Groups(0).FootNote().RowCount(), 3);
    EXPECT_EQ(CellOf(grid, 0, btFootNote, 0, 0).Text, "(*) Adjustment for change in pasture quality.");
    const QString note = CellOf(grid, 0, btFootNote, 1, 0).Text;
    EXPECT_TRUE(note.startsWith("Net growth quality")) << note.toStdString();
    EXPECT_TRUE(note.contains("decay")) << note.toStdString();
}

// A quality of net growth is shown only where there is growth to weigh:
// where decay takes nearly all that grew (the whole year of a farm of one
// vast block, or of a scenario without stock, whose pasture no mob eats),
// or leaves net growth of no standard dry matter, the quality of the
// difference would read thousands of M/D, or less than none. Blank there,
// in the months and in the total row.
TEST_F(PastureReports, ANetGrowthQualityIsBlankWhereThereIsNoGrowthToWeigh)
{
    using C = TFramePastureRec;
    // Each case has a label for the failure trace and a change to make to a freshly loaded plan.
    // The parameter named Plan hides the fixture's member, so the changes go to the plan passed
    // in.
    const struct
    {
        const char* What;
        std::function<void(TPlan&)> Make;
    } cases[] = {
        {"a block of 9999999 ha", [](TPlan& Plan) { Plan.Blocks().Blocks(0)->Paddocks().SetArea(9999999); }},
        {"no mobs",
         [](TPlan& Plan) {
             for (int e = 0; e < Plan.Enterprises().Count(); ++e) {
                 TMobList& mobs = Plan.Enterprises().Enterprises(e)->Mobs();
                 // Removes from the front until none are left; the enterprises themselves stay in
                 // the plan, without mobs.
                 while (mobs.Count() > 0)
                     mobs.DeleteItem(0);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // This closes the fixture's farm too, so the loop works on sample alone and leaves Farm
        // and Plan untouched. The view of the previous case is already gone, as it was local to
        // that pass.
        FarmData().CloseAll();
        TFarm* sample = FarmData().AddFarm();
        sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
        c.Make(*sample->Plans().ActualOrPlan());
        sample->TouchAll();
        auto view = Open<TFramePastureRec>(sample, 1300, 700);
        TFairReport& grid = *view->FairReport();
        EXPECT_EQ(CellOf(grid, 0, btTotal, 0, C::colGrowthQuality).Text, "")
            << "the year's growth all decays";
        // Only the quality is blank: the growth itself still has a figure, so the blank does not
        // come from an empty row.
        EXPECT_NE(CellOf(grid, 0, btTotal, 0, C::colGrowthActual).Text, "");
        // Counts the months that do show a quality, because a column that is blank all the way
        // down would otherwise pass the loop.
        int shown = 0;
        for (int r = 0; r < grid.Groups(0).Data().RowCount(); ++r) {
            const QString quality = CellOf(grid, 0, btData, r, C::colGrowthQuality).Text;
            if (quality.isEmpty())
                continue;
            ++shown;
            // The limits are wide, but dividing by nearly nothing breaks them: an energy of 50
            // left on 0.01 kg would read 5000.
            EXPECT_GT(Number(quality), 0) << r;
            EXPECT_LT(Number(quality), 100) << r;
        }
        EXPECT_GT(shown, 0) << "the months of growth show theirs";
    }
}

// The total row is the range as one period, per hectare grazed on average
// over it; a note under the table says so, and that with a crop taking
// land out of grazing it is not the sum of the months.
TEST_F(PastureReports, TheNotesSayWhatTheTotalRowIs)
{
    auto view = Open<TFramePastureRec>(Farm, 1300, 700);
    TFairReport& grid = *view->FairReport();
    QString notes;
    // Row 0 is the note on the adjustment and is skipped. The rest are joined with spaces, so a
    // sentence is found whichever row it stands in, even if it wraps at a space into the next.
    for (int r = 1; r < grid.Groups(0).FootNote().RowCount(); ++r)
        notes += CellOf(grid, 0, btFootNote, r, 0).Text + QLatin1Char(' ');
    EXPECT_TRUE(notes.contains("Total: the whole range per hectare grazed on average over it."))
        << notes.toStdString();
    EXPECT_TRUE(notes.contains("not the sums of the months'")) << notes.toStdString();
}

// The sample farm runs long-term, its blocks' own opening cover unset: the
// "Start" row's Plan cover is where the Plan line starts, as in a short-term
// farm, not the unused 0.
TEST_F(PastureReports, TheStartRowOfALongTermPlanShowsWhereItsLineStarts)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    // The case depends on the sample being long-term; with a short-term farm the checks below
    // would prove nothing about it.
    ASSERT_TRUE(sample->General().LongTerm());
    sample->General().Cover().SetShowPlan(true);
    auto view = Open<TFrameTargetCover>(sample, 1200, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameTargetCover::TableGroup;
    const std::vector<TTargetSeries::TSegment> line = view->PlotSeries().Plan;
    ASSERT_FALSE(line.empty());
    // Without this the next check could pass with "0" on both sides, which is the very figure the
    // row must not show.
    EXPECT_GT(line.front().Y0, 0);
    EXPECT_EQ(CellOf(grid, Table, btData, 0, TFrameTargetCover::colPlan).Text,
              QString::number(line.front().Y0, 'f', 0));
}
