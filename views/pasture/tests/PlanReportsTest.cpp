/*
 * Checks the supply and demand, net growth and demand reports by asking their grids for cells as
 * painting does and comparing the answers with tables or periods read straight from the model. The
 * fixture gives the sample plan simple round figures, and the tests change the plan, open a view
 * on it and read its grid, chart series and export. A view opened before a change has to be
 * refreshed or given its object again. The views also remember choices from one instance to the
 * next, the tab in all three and the denominator in supply and demand, so tests must put these
 * back.
 */
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/ButtonBar.h"
#include "core/app/NumberText.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "finance/dump/DataDump.h"
#include "finance/dump/NetGrowthTable.h"
#include "finance/dump/SupplyDemandTable.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FrameDemand.h"
#include "views/pasture/FrameNetGrowth.h"
#include "views/pasture/FrameSupplyDemand.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

namespace {

// Answers how wide the view makes a column, starting from a width of 1, so 0.5 means half and 0
// means the column takes no room. Unlike CellOf it uses the band without testing for null, so the
// group must have a band of that type.
double PlanReportWidth(TFairReport& Report, int Group, TBandType Type, int Row, int Col)
{
    TReportCellDraw cell(&Report);
    cell.SetBandType(Type);
    cell.SetGroup(Group);
    cell.SetRow(Row);
    cell.SetCol(Col);
    cell.SetColWidth(1);
    Report.BandOf(Group, Type)->GetCell(cell);
    return cell.ColWidth();
}

// The grid's band rows against the model table's, cell by cell.
template<class TTable> void ExpectSameTableCells(TFairReport& Grid, int Group, TTable& Table)
{
    // The table is filled here, before its rows are counted. The two ASSERTs then keep an empty
    // table from passing with nothing compared. An ASSERT leaves this helper but not the test that
    // called it.
    Table.Refresh();
    ASSERT_GT(Table.RowCount(tbData), 0);
    ASSERT_GT(Table.ColCount(), 0);
    // The grid and the model's table name their bands with different enums, so each pair maps one
    // to the other.
    const std::pair<TBandType, TTableBand> bands[] = {
        {btColHeader, tbColHeader}, {btData, tbData}, {btTotal, tbTotal}};
    for (const auto& [type, band] : bands) {
        ASSERT_EQ(Grid.BandOf(Group, type)->RowCount(), Table.RowCount(band));
        // Mind the argument order: CellOf takes the row before the column, while CellText takes
        // the column before the row.
        for (int r = 0; r < Table.RowCount(band); ++r)
            for (int c = 0; c < Table.ColCount(); ++c)
                EXPECT_EQ(CellOf(Grid, Group, type, r, c).Text, Table.CellText(band, c, r))
                    << type << " " << r << " " << c;
    }
}

// Sets up a plan whose growth, area and cover are known, so that the tests can work out figures
// such as axis tops by hand.
class PlanReports : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        // Another view may have left a denominator or tab behind, and it would decide how the
        // first view here opens. TearDown clears it again for whatever runs next.
        TFrameSupplyDemand::ResetRemembered();
        Plan = Farm->Plans().Plans(0);
        // The sample's block on 100 ha growing 30 kg a day from 1500 kg.
        TBlock* block = Plan->Blocks().Blocks(0);
        block->Paddocks().SetArea(100);
        SetGrowth(30);
        block->Paddocks().SetInitialCover(1500);
        // Drops undo steps that the set-up's own changes may have left, so the test starts with an
        // empty log.
        ForgetSteps();
    }
    void TearDown() override { TFrameSupplyDemand::ResetRemembered(); }

    // Sets the base growth rate of the first block. With OnlyCode at 0 all months of the farm's
    // run get it; with a code such as 201501 the other months keep their rate.
    void SetGrowth(float Rate, int OnlyCode = 0)
    {
        TBlock* block = Plan->Blocks().Blocks(0);
        const TMonthList& run = Farm->Cal()->Run().Months();
        for (int i = 0; i < run.Count(); ++i)
            if (OnlyCode == 0 || run.Months(i)->Code() == OnlyCode)
                block->SetPGRBase(run.Months(i)->Code(), 0, Rate);
    }

    // Both arguments are positions in the sample farm: (0, 0) is the ewes, (0, 1) the lambs and
    // (1, 0) the steers. Neither is checked here.
    TMob* MobOf(int Enterprise, int Index) const
    {
        return Plan->Enterprises().Enterprises(Enterprise)->Mobs().Mobs(Index);
    }

    TPlan* Plan = nullptr;
};

} // namespace

// The grid shows the model's table cell for cell in either denominator;
// the bar's "/Total ha" changes every figure and the next view's start, and
// the data dump stays per grazing hectare.
TEST_F(PlanReports, SupplyDemandShowsTheModelTableInTheChosenDenominator)
{
    constexpr int Table = TFrameSupplyDemand::TableGroup;
    {
        // The inner scope ends this view before the next one opens, which is how its denominator
        // gets handed on.
        auto view = Open<TFrameSupplyDemand>(Plan, 1000, 700);
        EXPECT_EQ(view->Denom(), adGraze);
        EXPECT_EQ(view->barDenom()->ItemIndex(), 0);
        TSupplyDemandTable graze(*Plan, adGraze);
        ExpectSameTableCells(*view->FairReport(), Table, graze);
        // The heading starts at column 1 and spans seven, so it ends over column 7. That column's
        // own caption, in row 1, runs down through the last two of the three header rows.
        EXPECT_EQ(CellOf(*view->FairReport(), Table, btColHeader, 0, 1).ColSpan, 7);
        EXPECT_EQ(CellOf(*view->FairReport(), Table, btColHeader, 1, 7).RowSpan, 2);

        view->barDenom()->Items(1)->Click();
        EXPECT_EQ(view->Denom(), adTotal);
        TSupplyDemandTable total(*Plan, adTotal);
        ExpectSameTableCells(*view->FairReport(), Table, total);
        EXPECT_EQ(CellOf(*view->FairReport(), Table, btColHeader, 0, 1).Text,
                  "Standardised Daily kgDM/ha (total area)");
    }
    auto next = Open<TFrameSupplyDemand>(Plan, 1000, 700);
    EXPECT_EQ(next->Denom(), adTotal) << "the last view's denominator";

    // Filled while total area is the remembered choice, which shows that the dump does not follow
    // the views.
    TDataDump dump;
    dump.FillCSV(*Plan);
    EXPECT_FALSE(dump.Lines().filter(QStringLiteral("Standardised Daily kgDM/ha (grazing area)")).isEmpty());
    EXPECT_TRUE(dump.Lines().filter(QStringLiteral("(total area)")).isEmpty());
}

// Without area the figures are per day: the header, the axis caption and
// the total row say so, and the bar is off with no button down. The axis
// is at least 11 with nothing to show.
TEST_F(PlanReports, SupplyDemandWithoutAreaIsPerDay)
{
    // The plan is emptied before the view opens. Without blocks there is no area to divide by, and
    // without enterprises there is no demand to raise the axis.
    Plan->Blocks().SetTotalArea(0);
    while (Plan->Blocks().Count() > 0)
        Plan->Blocks().DeleteItem(0);
    while (Plan->Enterprises().Count() > 0)
        Plan->Enterprises().DeleteItem(0);
    auto view = Open<TFrameSupplyDemand>(Plan, 1000, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameSupplyDemand::TableGroup;
    EXPECT_EQ(view->Denom(), adNone);
    EXPECT_EQ(CellOf(grid, Table, btColHeader, 0, 1).Text, "Standardised Daily kgDM");
    EXPECT_EQ(CellOf(grid, Table, btTotal, 1, 0).Text, "Total");
    EXPECT_FALSE(view->barDenom()->Enabled());
    EXPECT_EQ(view->barDenom()->SelCount(), 0);
    // 11 is the least top of 10 with a tenth added, the same rule that the shortfall test works
    // out from its series.
    EXPECT_FLOAT_EQ(view->PlotSeries().YMax, 11);
    grid.SetSelGroup(TFrameSupplyDemand::PlotGroup);
    Grab(*view);
    EXPECT_EQ(view->Plot().AxisLeft().Caption1(), "kgDM/ha");
    EXPECT_EQ(view->Plot().AxisLeft().Caption2(), "");
}

// Where the stock eat more pasture than grows the difference is red, in
// the months and in the totals, and only there; the chart's top clears the
// largest supply and demand.
TEST_F(PlanReports, SupplyDemandMarksPastureShortfallsRed)
{
    // Growth falls from 30 to 2 kg a day, so the stock's needs outrun the pasture. This comes
    // before Open, so the view needs no refresh.
    SetGrowth(2);
    auto view = Open<TFrameSupplyDemand>(Plan, 1000, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameSupplyDemand::TableGroup;
    TSupplyDemandTable table(*Plan, adGraze);
    table.Refresh();
    int reds = 0;
    for (const auto& [type, band] : {std::pair{btData, tbData}, std::pair{btTotal, tbTotal}})
        for (int r = 0; r < table.RowCount(band); ++r) {
            // The sign is read from a table built apart from the view, and the colour from the
            // grid. Comparing the two flags catches a missing red as well as a red where there is
            // no shortfall.
            const bool shortfall = table.Cell(band, TSupplyDemandTable::sdDifference, r).Value() < 0;
            const bool red =
                CellOf(grid, Table, type, r, TSupplyDemandTable::sdDifference).TextColor == clRed;
            EXPECT_EQ(red, shortfall) << r;
            reds += red ? 1 : 0;
        }
    // The total band has two rows, so it can account for two reds at most. A third proves that a
    // month is marked too.
    EXPECT_GT(reds, 2);
    const TSupplyDemandSeries& series = view->PlotSeries();
    ASSERT_EQ(series.Supply.size(), 12u);
    ASSERT_FALSE(series.Demand.empty());
    // Starts at 10 because the axis never takes less as its largest value. Both ends of each step
    // count, since a line can rise or fall within it. A largest value of 30 would put the top at
    // 33.
    float top = 10;
    for (const auto* line : {&series.Supply, &series.Demand})
        for (const TSupplyDemandSeries::TStep& step : *line)
            top = std::max({top, step.Y0, step.Y1});
    EXPECT_FLOAT_EQ(series.YMax, top * 1.1f);
    // X counts days from the start of the display, and July 2014 to June 2015 has 365.
    EXPECT_FLOAT_EQ(series.Supply.back().X1, 365);
}

// All farms: "Combined ", and the range warning's line after each group of
// the export.
TEST_F(PlanReports, AllFarmsSupplyDemandAndNetGrowthCarryTheRangeWarning)
{
    TFarm* other = FarmData().AddFarm();
    FillSampleFarm(*other, QStringLiteral("Short Farm"));
    // The second farm covers six months against the first one's twelve, which is what raises the
    // range warning. Both the run and the display are cut.
    other->Cal()->Run().SetCount(6);
    other->Cal()->Display().SetCount(6);
    // The farms' combined range follows the farm data's pause after a burst
    // of changes, which a loaded machine may not have run yet.
    SettleChanges();
    ASSERT_TRUE(FarmData().RangeWarning());
    const QString warning = QStringLiteral("NB: One or more farms do not cover the whole reporting period.");
    auto supply = Open<TFrameSupplyDemand>(&FarmData(), 1000, 700);
    EXPECT_TRUE(supply->Caption().startsWith(QStringLiteral("Combined ")));
    QStringList lines;
    supply->GetCSV1(lines);
    // The count is exact: one warning for the plot group and one for the table group. A line
    // counts only when the whole of it equals the warning.
    EXPECT_EQ(lines.count(warning), 2) << lines.join(QLatin1Char('\n')).toStdString();
    // The combined table keeps the full twelve months although one farm stops after six.
    EXPECT_EQ(supply->FairReport()->Groups(TFrameSupplyDemand::TableGroup).Data().RowCount(), 12);
    SettleChanges();
    auto growth = Open<TFrameNetGrowth>(&FarmData(), 1000, 700);
    EXPECT_TRUE(growth->Caption().startsWith(QStringLiteral("Combined ")));
    EXPECT_EQ(CellOf(*growth->FairReport(), TFrameNetGrowth::TableGroup, btData, 0, 0).Text, "Jul 14");
}

// The grid is the model's net growth table; without nitrogen the boost is
// blank and the potential is the base rate.
TEST_F(PlanReports, NetGrowthShowsTheModelTable)
{
    auto view = Open<TFrameNetGrowth>(Plan, 1000, 700);
    TFairReport& grid = *view->FairReport();
    constexpr int Table = TFrameNetGrowth::TableGroup;
    TNetGrowthTable table(*Plan);
    ExpectSameTableCells(grid, Table, table);
    // Column 1 is the base rate, 2 the nitrogen boost and 3 the potential. With no boost to add,
    // the potential must read the same as the base.
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(CellOf(grid, Table, btData, r, 2).Text, "") << r;
        EXPECT_EQ(CellOf(grid, Table, btData, r, 3).Text, CellOf(grid, Table, btData, r, 1).Text) << r;
    }
    EXPECT_EQ(CellOf(grid, Table, btColHeader, 0, 1).ColSpan, 8);
    // The chart draws one bar for each period on display, so the expected count comes from the
    // model.
    EXPECT_EQ(view->PlotSeries().Bars.size(),
              static_cast<std::size_t>(Plan->Model().Periods().Display()->Count()));
}

// The axis stands at 80 as long as growth with a tenth added stays below that, as 30 does at 33.
// January at 100 needs 110 and pushes it up.
TEST_F(PlanReports, NetGrowthAxisIs80UnlessGrowthNeedsMore)
{
    auto view = Open<TFrameNetGrowth>(Plan, 1000, 700);
    EXPECT_FLOAT_EQ(view->PlotSeries().YMax, 80);
    // Changes January 2015 alone, which shows that a single month is enough to raise the axis. The
    // view is already open, so it is refreshed by hand.
    SetGrowth(100, 201501);
    view->Refresh();
    EXPECT_NEAR(view->PlotSeries().YMax, 110, 0.01);
}

// A renamed mob shows its names beside the months and a line where the
// name changes; a male mob has no pregnancy or lactation; months without
// animals stay blank and a total is the days times the mean.
TEST_F(PlanReports, DemandTableOfRenamedAndMaleMobs)
{
    constexpr int Table = TFrameDemand::TableGroup;
    TMob* lambs = MobOf(0, 1);
    auto view = Open<TFrameDemand>(lambs, 1000, 700);
    TFairReport& grid = *view->FairReport();
    // The name column opens at half width because this mob changes its name during the year.
    EXPECT_EQ(PlanReportWidth(grid, Table, btData, 0, TFrameDemand::dcName), 0.5);
    EXPECT_EQ(CellOf(grid, Table, btData, 0, 0).Text, "Lambs");
    // The name is one merged cell over rows 0 to 8, July to March. Row 9 is April, where the new
    // name begins.
    EXPECT_EQ(CellOf(grid, Table, btData, 0, 0).RowSpan, 9);
    EXPECT_EQ(CellOf(grid, Table, btData, 9, 0).Text, "Hoggets");
    EXPECT_EQ(CellOf(grid, Table, btColHeader, 0, 0).Text, "Date");
    EXPECT_EQ(CellOf(grid, Table, btColHeader, 0, 0).ColSpan, 2);
    EXPECT_EQ(CellOf(grid, Table, btTotal, 0, 0).Text, "Total /hd");
    ASSERT_EQ(view->PlotSeries().NameChanges.size(), 1u);
    // July to March is 31+31+30+31+30+31+31+28+31 = 274 days, so day 274 from the start is 1
    // April.
    EXPECT_FLOAT_EQ(view->PlotSeries().NameChanges[0], 274) << "1 April";
    EXPECT_GT(PlanReportWidth(grid, Table, btData, 0, TFrameDemand::dcPregnancy), 0) << "a female mob";

    TMob* steers = MobOf(1, 0);
    // The steers get numbers and a weight before the view is given them, so that there is an
    // intake to show.
    steers->Events().Initial().SetBaseNumber(50);
    steers->Events().Initial().Adult().SetLiveWt(300);
    view->SetSelObject(steers);
    // The steers keep one name, so the name column closes.
    EXPECT_EQ(PlanReportWidth(grid, Table, btData, 0, TFrameDemand::dcName), 0);
    for (const TBandType type : {btColHeader, btData, btTotal})
        for (const int col :
             {TFrameDemand::dcPregnancy, TFrameDemand::dcLactation, TFrameDemand::dcOffspring})
            EXPECT_EQ(PlanReportWidth(grid, Table, type, 0, col), 0) << type << " " << col;
    // The caption is still answered although the column has no width, and it follows the species:
    // calves for a beef mob.
    EXPECT_EQ(CellOf(grid, Table, btColHeader, 1, TFrameDemand::dcOffspring).Text, "Calves");
    // The legend follows what the mob does: steers carry and suckle nothing.
    constexpr int Legend = TFrameDemand::PlotGroup;
    // The legend is the total band of the plot group, with one column per entry. Entries that do
    // not apply are closed by a width of 0, as the table's columns are.
    EXPECT_GT(PlanReportWidth(grid, Legend, btTotal, 0, 0), 0);
    for (const int item : {2, 3, 4})
        EXPECT_EQ(PlanReportWidth(grid, Legend, btTotal, 0, item), 0) << item;
    EXPECT_EQ(CellOf(grid, Legend, btTotal, 0, 0).Text, "Maintenance");
    const TMonthList& months = Farm->Cal()->Display().Months();
    ASSERT_EQ(months.Count(), 12);
    for (int r = 0; r < months.Count(); ++r) {
        // Row r of the grid belongs to month r of the display. The model is asked by month code,
        // so the two are matched by date and not by position in the mob's own periods.
        TMobPeriodSet* set = steers->MobPeriods().GetMonthByCode(months.Months(r)->Code(), 0);
        const QString shown = CellOf(grid, Table, btData, r, TFrameDemand::dcTotal).Text;
        if (!set->Any())
            EXPECT_EQ(shown, "") << r;
        else
            EXPECT_EQ(shown, FormatFloat(QStringLiteral("0.00"), set->AvgDailyDMPerHead(efTotal))) << r;
    }
    TMobPeriodSet& display = *steers->MobPeriods().Display();
    ASSERT_TRUE(display.Any());
    // The total is rebuilt from days and daily mean: 365 days at a mean of 2 kg would read 730.
    // Totals show whole numbers, while the months show two decimals.
    EXPECT_EQ(CellOf(grid, Table, btTotal, 0, TFrameDemand::dcMaintenance).Text,
              FormatFloat(QStringLiteral("0"), display.Days() * display.AvgDailyDMPerHead(efMain)));

    // A mob without animals: every month and the totals blank.
    TMob* empty = Plan->Enterprises().Enterprises(0)->Mobs().AddSpeciesItem(spSheep);
    view->SetSelObject(empty);
    // Confirms that a newly added mob really has no animals; otherwise the blanks below would
    // prove nothing.
    ASSERT_FALSE(empty->MobPeriods().Display()->Any());
    for (int r = 0; r < months.Count(); ++r)
        EXPECT_EQ(CellOf(grid, Table, btData, r, TFrameDemand::dcTotal).Text, "") << r;
    EXPECT_EQ(CellOf(grid, Table, btTotal, 0, TFrameDemand::dcTotal).Text, "");
}

TEST_F(PlanReports, DemandAxisBySpeciesAndTheGrazedOffNotice)
{
    auto view = Open<TFrameDemand>(MobOf(0, 0), 1000, 700);
    // On a toolbar it is the action that shows or hides an item, so the notice is looked up as an
    // action by its object name.
    QAction* notice = view->Toolbar()->findChild<QAction*>(QStringLiteral("lblGrazingOff"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    // The new mobs have no animals, so these are the tops that the species alone decides, with no
    // intake to raise them.
    const std::pair<TSpecies, float> tops[] = {{spSheep, 4}, {spBeef, 20}, {spDeer, 7}};
    for (const auto& [species, top] : tops) {
        TMob* mob = Plan->Enterprises().FindOrCreateEnterprise(species)->Mobs().AddSpeciesItem(species);
        view->SetSelObject(mob);
        EXPECT_FLOAT_EQ(view->YMax(), top) << species;
    }
    MobOf(0, 0)->SetOwnership(osGrazedOff);
    // The view is showing the last mob of the loop, so selecting the ewes makes it read the
    // changed ownership.
    view->SetSelObject(MobOf(0, 0));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(view->lblGrazingOff()->text(),
              "*** This off-farm mob does not contribute to farm intake or cover. ***");
}

// The tab of the last view closed is where the next one opens.
TEST_F(PlanReports, TheTabsAreRemembered)
{
    {
        // The three views close together at the end of this scope, each with its table tab in
        // front.
        auto demand = Open<TFrameDemand>(MobOf(0, 0));
        demand->FairReport()->SetSelGroup(TFrameDemand::TableGroup);
        auto growth = Open<TFrameNetGrowth>(Plan);
        growth->FairReport()->SetSelGroup(TFrameNetGrowth::TableGroup);
        auto supply = Open<TFrameSupplyDemand>(Plan);
        supply->FairReport()->SetSelGroup(TFrameSupplyDemand::TableGroup);
    }
    // Each view here is a temporary that lives to the end of its statement, so the tab is read
    // while the view still exists.
    EXPECT_EQ(Open<TFrameDemand>(MobOf(0, 0))->FairReport()->SelGroup(), TFrameDemand::TableGroup);
    EXPECT_EQ(Open<TFrameNetGrowth>(Plan)->FairReport()->SelGroup(), TFrameNetGrowth::TableGroup);
    EXPECT_EQ(Open<TFrameSupplyDemand>(Plan)->FairReport()->SelGroup(), TFrameSupplyDemand::TableGroup);
    {
        // TearDown resets supply and demand alone, so the other two are closed once more on their
        // plot tab to leave later tests the usual start.
        auto demand = Open<TFrameDemand>(MobOf(0, 0));
        demand->FairReport()->SetSelGroup(TFrameDemand::PlotGroup);
        auto growth = Open<TFrameNetGrowth>(Plan);
        growth->FairReport()->SetSelGroup(TFrameNetGrowth::PlotGroup);
    }
}

// Each view exports and queues; in miniature it is captioned for its place
// and printed for the object shown.
// The chart views' grids and charts as they are set up, before any object
// is shown: what a fault in their common set-up would change.
TEST_F(PlanReports, TheChartViewsLayOutAPlotTabAndATableTab)
{
    // One row of expectations per view. Make is a function, so a fresh view is built inside the
    // loop and not when the array is set up.
    struct TLayout
    {
        const char* Name;
        std::function<std::unique_ptr<TFramePlotReport>()> Make;
        int LegendColumns;
        int HeaderRows;
        int TotalRows;
        int Columns;
        float Top;
        const char* Caption;
        int Margin;
    };
    const TLayout layouts[] = {
        {"net growth", [] { return std::make_unique<TFrameNetGrowth>(); }, 4, 3, 1, 11, 80, "kgDM/ha/d",
         TPlotFrame().Margin()},
        {"supply and demand", [] { return std::make_unique<TFrameSupplyDemand>(); }, 3, 3, 2,
         TSupplyDemandTable::SupplyDemandCols, 11, "kgDM/ha/d", 2},
        {"demand", [] { return std::make_unique<TFrameDemand>(); }, 6, 2, 1, TFrameDemand::DemandCols, 4200,
         "kgDM/hd/d", 2},
    };
    for (const TLayout& layout : layouts) {
        SCOPED_TRACE(layout.Name);
        const std::unique_ptr<TFramePlotReport> view = layout.Make();
        TFairReport& grid = *view->FairReport();
        EXPECT_EQ(grid.Paging(), rpTab);
        EXPECT_TRUE(grid.ReadOnly());
        // Fatal, because the groups are fetched by index below.
        ASSERT_EQ(grid.GroupCount(), 2);
        EXPECT_EQ(grid.GroupHeader().RowCount(), 0);
        EXPECT_EQ(grid.FootNote().RowCount(), 0);
        TFairReportGroup& plot = grid.Groups(0);
        EXPECT_EQ(plot.Caption(), "Plot");
        EXPECT_TRUE(plot.IsPlot());
        EXPECT_TRUE(plot.IncludeWhenExporting());
        EXPECT_EQ(plot.ColHeader().RowCount(), 0);
        // The whole chart is a single data cell that a handler draws, and the row beneath it is
        // the legend.
        EXPECT_EQ(plot.Data().RowCount(), 1);
        EXPECT_EQ(plot.Data().ColCount(), 1);
        EXPECT_EQ(plot.Total().RowCount(), 1);
        EXPECT_EQ(plot.Total().ColCount(), layout.LegendColumns);
        EXPECT_TRUE(plot.Data().Events().OnGetCell && plot.Data().Events().OnDrawCell);
        EXPECT_TRUE(plot.Total().Events().OnGetCell && plot.Total().Events().OnDrawCell);
        TFairReportGroup& table = grid.Groups(1);
        EXPECT_EQ(table.Caption(), "Table");
        EXPECT_EQ(table.ColHeader().RowCount(), layout.HeaderRows);
        // Twelve rows stand ready although no object has been shown yet.
        EXPECT_EQ(table.Data().RowCount(), 12);
        EXPECT_EQ(table.Total().RowCount(), layout.TotalRows);
        // The three bands must agree on their columns, or headings and totals would not line up
        // with the figures.
        for (TFairReportBand* band : {&table.ColHeader(), &table.Data(), &table.Total()}) {
            EXPECT_EQ(band->ColCount(), layout.Columns);
            EXPECT_TRUE(band->Events().OnGetCell);
        }
        const TPlotFrame& chart = view->Plot();
        EXPECT_EQ(chart.ColorPlot(), clWhite);
        EXPECT_EQ(chart.ColorGrid(), 8421504);
        EXPECT_EQ(chart.Margin(), layout.Margin);
        EXPECT_EQ(chart.AxisLeft().MinValue(), 0);
        EXPECT_EQ(chart.AxisLeft().MaxValue(), layout.Top);
        EXPECT_EQ(chart.AxisLeft().Caption1(), layout.Caption);
        EXPECT_TRUE(chart.AxisLeft().RotateCaptions());
        EXPECT_TRUE(chart.AxisBottom().TrueMonths());
    }
}

TEST_F(PlanReports, EachViewExportsQueuesAndShrinks)
{
    // Takes the common base class, so one check serves all three views. It compares the queue's
    // count before and after, since earlier calls have already added items.
    const auto check = [](TFrameReport& View, const char* Name) {
        QStringList lines;
        View.GetCSV1(lines);
        EXPECT_GT(lines.size(), 12) << Name;
        const int before = PrintInfo().Items().Count();
        View.AddToPrintQueue(true);
        EXPECT_GT(PrintInfo().Items().Count(), before) << Name;
    };
    check(*Open<TFrameDemand>(MobOf(0, 0)), "demand");
    check(*Open<TFrameNetGrowth>(Plan), "net growth");
    check(*Open<TFrameSupplyDemand>(Plan), "supply and demand");
    // Exporting and queueing must finish without a message to the user.
    EXPECT_TRUE(UI.Messages().empty());

    TMob* ewes = MobOf(0, 0);
    // The miniatures are never shown in a window. Each is made miniature before it gets its
    // object, so its caption is built for that mode.
    auto demand = std::make_unique<TFrameDemand>();
    demand->SetMiniature(true);
    demand->SetSelObject(ewes);
    EXPECT_EQ(demand->Caption(), "Intake for Ewes");
    auto growth = std::make_unique<TFrameNetGrowth>();
    // The table tab is chosen first, so that finding the plot tab afterwards proves the miniature
    // switched back to it.
    growth->FairReport()->SetSelGroup(TFrameNetGrowth::TableGroup);
    growth->SetMiniature(true);
    growth->SetSelObject(Plan);
    EXPECT_EQ(growth->Caption(), "Net Pasture Growth");
    EXPECT_EQ(growth->FairReport()->SelGroup(), TFrameNetGrowth::PlotGroup);
    auto supply = std::make_unique<TFrameSupplyDemand>();
    supply->SetMiniature(true);
    supply->SetSelObject(Plan);
    EXPECT_EQ(supply->Caption(), "Supply/Demand");
    // An action's visibility is its own property and does not depend on the view being on screen,
    // so the check holds for this unshown view.
    EXPECT_FALSE(supply->Toolbar()->findChild<QAction*>(QStringLiteral("barDenom"))->isVisible());
    const int before = PrintInfo().Items().Count();
    supply->AddToPrintQueue(true);
    ASSERT_GT(PrintInfo().Items().Count(), before);
    // Queueing may change the caption while it runs, but the miniature must have its short one
    // again afterwards.
    EXPECT_EQ(supply->Caption(), "Supply/Demand") << "put back after queueing";
}
