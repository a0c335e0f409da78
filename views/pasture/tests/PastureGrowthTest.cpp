/*
 * Runs the pasture growth view on a block, a plan and a farm, and checks its table, library menu,
 * chart, export and printing. SetUp gives the first block rates that rise by one a month, and the
 * tests trace these numbers through the table's cells and back. Typing goes through TypeIntoCell
 * to the view and on to the block's rates, which the tests read with GetPGRBase; its second
 * argument is 0 for the whole month or 1 to 3 for a third of it. Library tests write the region
 * file before they open the view, as the menu is filled from it.
 */
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "core/app/ProductInfo.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Paddock.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <array>

namespace {

using GrowthCol = TFramePastureGrowth;
constexpr int GrowthTable = TFramePastureGrowth::TableGroup;
// TColor keeps blue in its high byte and red in its low one, the reverse of the usual RGB order.
constexpr TColor Blue = 0xFF0000;

// The rates of July to June of a region line.
QString RegionLine(const QString& Name, const std::array<int, 12>& Rates)
{
    // The name fills 24 columns and each rate takes four, three for the number and one for the
    // blank, so rate i starts at column 24 + 4 * i. A name of more than 24 characters would push
    // the rates out of their columns, as leftJustified doesn't cut it.
    QString line = Name.leftJustified(24);
    for (const int rate : Rates)
        line += QStringLiteral("%1 ").arg(rate, 3);
    return line;
}

class GrowthView : public TPastureViewTest
{
protected:
    // Month i of the run gets 10 + i: July 10, August 11, September 12, up to 21 in June. Many of
    // the expected values below rest on these rates, so a change here changes them too.
    void SetUp() override
    {
        Plan = Farm->Plans().Plans(0);
        Block = Plan->Blocks().Blocks(0);
        const TMonthList& months = Farm->Cal()->Run().Months();
        for (int i = 0; i < months.Count(); ++i)
            Block->SetPGRBase(months.Months(i)->Code(), 0, 10.0f + i);
    }
    // The library file beside the program.
    void WriteLibrary(const QStringList& Lines)
    {
        // Truncate replaces any earlier library. A failed ASSERT leaves only this helper, not the
        // test that called it.
        QFile file(QDir(ProductInfo().ExeDir()).filePath(QStringLiteral("Tavinell.gen")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    TCellSeen Data(TFramePastureGrowth& View, int Row, int Column)
    {
        return CellOf(*View.FairReport(), GrowthTable, btData, Row, Column);
    }
    TCellSeen Total(TFramePastureGrowth& View, int Row, int Column)
    {
        return CellOf(*View.FairReport(), GrowthTable, btTotal, Row, Column);
    }
    // The captions come as Qt holds them, with an ampersand of the name still doubled.
    static QStringList MenuCaptions(const QMenu& Menu)
    {
        QStringList captions;
        for (const QAction* action : Menu.actions())
            captions << action->text();
        return captions;
    }

    // Both point into the sample farm, which owns them; SetUp fills them in before each test.
    TPlan* Plan = nullptr;
    TBlock* Block = nullptr;
};

} // namespace

// The display starts with the run's first month, so row r shows the rate 10 + r that SetUp gave.
// Only the planned column can be typed into; the adjusted one shows what the block works out.
TEST_F(GrowthView, ABlocksTableShowsItsPlannedRatesMonthByMonth)
{
    auto view = Open<TFramePastureGrowth>(Block);
    TFairReport& grid = *view->FairReport();
    EXPECT_EQ(grid.SelGroup(), GrowthTable);
    EXPECT_EQ(RowOf(grid, GrowthTable, btColHeader, 0, GrowthCol::ColumnCount),
              (QStringList{"Month", "kgDM/ha/d", ""}));
    EXPECT_EQ(RowOf(grid, GrowthTable, btColHeader, 1, GrowthCol::ColumnCount),
              (QStringList{"Month", "Plan", "Adjusted"}));
    ASSERT_EQ(grid.Groups(GrowthTable).Data().RowCount(), 12);
    const TMonthList& months = Farm->Cal()->Display().Months();
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(Data(*view, r, GrowthCol::colMonth).Text, months.Months(r)->ShortCaption()) << r;
        EXPECT_EQ(Data(*view, r, GrowthCol::colPlan).Text, QStringLiteral("%1.0").arg(10 + r)) << r;
        EXPECT_EQ(Data(*view, r, GrowthCol::colPlan).State, csEditable);
        EXPECT_EQ(Data(*view, r, GrowthCol::colAdjusted).State, csDisplay);
        const float adjusted = Block->GetPGRModified(months.Months(r)->Code(), 0);
        EXPECT_EQ(Data(*view, r, GrowthCol::colAdjusted).Text, QString::number(adjusted, 'f', 1)) << r;
    }
    // The total takes two rows: the unit stands under the word Total, while the annual figures
    // span both.
    EXPECT_EQ(RowOf(grid, GrowthTable, btTotal, 1, 1), QStringList{"kgDM/ha"});
    EXPECT_EQ(Total(*view, 0, GrowthCol::colMonth).Text, "Total");
    EXPECT_EQ(Total(*view, 0, GrowthCol::colPlan).Text, QString::number(Block->AnnualPastureBase(), 'f', 0));
    EXPECT_EQ(Total(*view, 0, GrowthCol::colPlan).RowSpan, 2);
    EXPECT_EQ(Total(*view, 0, GrowthCol::colAdjusted).Text,
              QString::number(Block->AnnualPastureModified(), 'f', 0));
    EXPECT_TRUE(view->LibraryShown());
}

// Blue marks an adjusted rate that differs from the planned one by 0.05 or
// more once both are rounded to a tenth.
TEST_F(GrowthView, AnAdjustedRateIsBlueWhereItDiffersFromThePlannedOne)
{
    auto view = Open<TFramePastureGrowth>(Block);
    const TMonthList& months = Farm->Cal()->Display().Months();
    for (int r = 0; r < 12; ++r) {
        const int code = months.Months(r)->Code();
        // Whole tenths are compared, as the table shows them. Rates of 12.04 and 11.96 both give
        // 120 and stay plain, but 12.04 and 12.06 give 120 and 121 and count as different.
        const long planned = std::lround(10 * Block->GetPGRBase(code, 0));
        const long adjusted = std::lround(10 * Block->GetPGRModified(code, 0));
        EXPECT_EQ(Data(*view, r, GrowthCol::colAdjusted).TextColor == Blue, planned != adjusted) << r;
    }
}

// Row 2 is the third month from July, so the edit must land in 201409 and leave October at its 13.
TEST_F(GrowthView, TypingAPlannedRateSetsThatMonthsBaseRate)
{
    auto view = Open<TFramePastureGrowth>(Block);
    TypeIntoCell(*view->FairReport(), GrowthTable, btData, 2, GrowthCol::colPlan, QStringLiteral("33.5"));
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201409, 0), 33.5f);
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201410, 0), 13) << "the next month keeps its rate";
    EXPECT_EQ(Data(*view, 2, GrowthCol::colPlan).Text, "33.5");
    TypeIntoCell(*view->FairReport(), GrowthTable, btData, 3, GrowthCol::colPlan, QStringLiteral("1000"));
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201410, 0), 13) << "1000 or more is refused";
}

// A rate refused with the message that names the limit leaves the cell and
// the block as they were, and the next typing replaces the cell's text as
// any first key does.
TEST_F(GrowthView, ARefusedRateLeavesTheCellAndTheNextTypingReplacesIt)
{
    auto view = Open<TFramePastureGrowth>(Block);
    TFairReport& grid = *view->FairReport();
    // One entry for each way to be refused: above the limit, below nought and not a number.
    const std::pair<const char*, const char*> refused[] = {
        {"99999999999", "\"99999999999\" is out of range (at most 999.9)"},
        {"-5", "\"-5\" is out of range (at least 0)"},
        {"abc", "\"abc\" is not a valid number"}};
    for (const auto& [typed, message] : refused) {
        // Clearing the messages lets each pass see its own message alone.
        UI.Entries.clear();
        TypeIntoCell(grid, GrowthTable, btData, 2, GrowthCol::colPlan, QLatin1String(typed));
        EXPECT_EQ(UI.Messages(), std::vector<QString>{QLatin1String(message)}) << typed;
        // 12 is September's rate from SetUp. It must survive all three refusals, both in the block
        // and in the cell.
        EXPECT_FLOAT_EQ(Block->GetPGRBase(201409, 0), 12) << typed;
        EXPECT_EQ(Data(*view, 2, GrowthCol::colPlan).Text, "12.0") << typed;
        // The editor has to be closed again, or the next keys would add to the refused text.
        EXPECT_FALSE(grid.Editor().Active()) << typed;
    }
    UI.Entries.clear();
    TypeIntoCell(grid, GrowthTable, btData, 2, GrowthCol::colPlan, QStringLiteral("7"));
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201409, 0), 7);
}

// A plan's mean scales its blocks' rates: a mean that would take a block's
// rate past the growth rate's limit is refused with the mean's own limit.
TEST_F(GrowthView, APlansMeanStopsWhereABlocksRateWouldPassItsLimit)
{
    TBlock* second = Plan->Blocks().AddItem();
    // With equal areas the plan's mean is the plain average of the two rates, (10 + 30) / 2 = 20.
    second->Paddocks().SetArea(Block->Area());
    Block->SetPGRBase(201407, 0, 10);
    second->SetPGRBase(201407, 0, 30);
    auto view = Open<TFramePastureGrowth>(Plan);
    UI.Entries.clear();
    // A mean of 900 would scale both rates by 900 / 20 = 45 and take the second block from 30 to
    // 1350.
    TypeIntoCell(*view->FairReport(), GrowthTable, btData, 0, GrowthCol::colPlan, QStringLiteral("900"));
    ASSERT_EQ(UI.Messages().size(), 1u);
    // The larger rate sets the limit: 30 may grow to 999.9, a factor of 33.33, which takes the
    // mean from 20 to about 666. The test checks only the leading 6, not how the rest is rounded.
    EXPECT_TRUE(UI.Messages().front().startsWith(QStringLiteral("\"900\" is out of range (at most 6")))
        << UI.Messages().front().toStdString();
    // The refusal must come before any block is scaled, so neither rate may have moved.
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201407, 0), 10);
    EXPECT_FLOAT_EQ(second->GetPGRBase(201407, 0), 30);
}

TEST_F(GrowthView, TenDailyRowsGiveAThirdEachAndAnEditSetsOnlyThatThird)
{
    auto view = Open<TFramePastureGrowth>(Block);
    TFairReport& grid = *view->FairReport();
    // The click goes to the paint panel at the middle of the month heading, as a user would switch
    // the rows.
    const QRect header = grid.CellRect(grid.Groups(GrowthTable).ColHeader(), GrowthCol::colMonth, 0, true);
    QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, header.center());
    ASSERT_TRUE(view->TenDaily()) << "the month heading switches to thirds";
    ASSERT_EQ(grid.Groups(GrowthTable).Data().RowCount(), 36);
    // Row 3 is the first third of August. It carries the month's name for all three rows, so the
    // name cells of rows 4 and 5 stay empty.
    EXPECT_EQ(Data(*view, 3, GrowthCol::colMonth).RowSpan, 3);
    EXPECT_FALSE(Data(*view, 3, GrowthCol::colMonth).Text.isEmpty());
    EXPECT_TRUE(Data(*view, 4, GrowthCol::colMonth).Text.isEmpty());

    // Row 4 is month 4 / 3 = 1, August, and third 4 % 3 + 1 = 2. The first and last thirds must
    // keep the 11 that SetUp gave the whole month.
    TypeIntoCell(grid, GrowthTable, btData, 4, GrowthCol::colPlan, QStringLiteral("40"));
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201408, 2), 40);
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201408, 1), 11);
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201408, 3), 11);
    EXPECT_EQ(Data(*view, 4, GrowthCol::colPlan).Text, "40.0");
    EXPECT_EQ(Data(*view, 5, GrowthCol::colPlan).Text, "11.0");
}

// Doubling the total doubles each month in proportion: July goes from 10 to 20 and June from 21 to
// 42. The total is typed as a whole number, so the results are compared with a small tolerance.
TEST_F(GrowthView, TheAnnualTotalScalesEveryMonth)
{
    auto view = Open<TFramePastureGrowth>(Block);
    const float total = Block->AnnualPastureBase();
    TypeIntoCell(*view->FairReport(), GrowthTable, btTotal, 0, GrowthCol::colPlan,
                 QString::number(2 * total, 'f', 0));
    EXPECT_NEAR(Block->AnnualPastureBase(), 2 * total, 1);
    EXPECT_NEAR(Block->GetPGRBase(201407, 0), 20, 0.01);
    EXPECT_NEAR(Block->GetPGRBase(201506, 0), 42, 0.01);
}

// A plan has no rates of its own: its cells show the mean of its blocks, and an edit is passed on
// to them. The library is offered for a block only, so this view hides it.
TEST_F(GrowthView, APlanShowsAndSetsItsBlocksMeans)
{
    auto view = Open<TFramePastureGrowth>(Plan);
    EXPECT_FALSE(view->LibraryShown());
    EXPECT_EQ(Data(*view, 0, GrowthCol::colPlan).Text, "10.0");
    TypeIntoCell(*view->FairReport(), GrowthTable, btData, 0, GrowthCol::colPlan, QStringLiteral("30"));
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201407, 0), 30) << "one block: its rate is the mean";
    EXPECT_EQ(Data(*view, 0, GrowthCol::colPlan).Text, "30.0");

    // The farm's view opens after the edit and must show the 30 that the plan's view put into the
    // block.
    auto farm = Open<TFramePastureGrowth>(Farm);
    EXPECT_EQ(Data(*farm, 0, GrowthCol::colPlan).Text, "30.0") << "the farm shows its plan";
    EXPECT_EQ(farm->AxisTop(), 80);
}

// A mean over no blocks has no area to divide by; the cells must still read as nought.
TEST_F(GrowthView, APlanWithoutBlocksShowsNoughtEverywhere)
{
    TFarm* bare = FarmData().AddFarm();
    bare->Clear();
    auto view = Open<TFramePastureGrowth>(bare->Plans().Plans(0));
    const int rows = view->FairReport()->Groups(GrowthTable).Data().RowCount();
    // Without any rows the loop below would check nothing and the test would pass.
    ASSERT_GT(rows, 0);
    for (int r = 0; r < rows; ++r)
        for (const int c : {GrowthCol::colPlan, GrowthCol::colAdjusted})
            EXPECT_EQ(Data(*view, r, c).Text, "0.0") << r << " " << c;
    EXPECT_EQ(Total(*view, 0, GrowthCol::colPlan).Text, "0");
}

TEST_F(GrowthView, TheLibrarySetsEveryRunMonthOfTheRegionsMonthsAndSaysWhere)
{
    // Two years, July 2014 to June 2016, let the test see that each region rate is used for its
    // month in both years.
    Farm->Cal()->Run().SetCount(24);
    const std::array<int, 12> northland{25, 30, 45, 55, 55, 45, 35, 35, 40, 35, 28, 22};
    QString bad = RegionLine(QStringLiteral("Bad"), northland);
    // Column 32 is 24 + 2 * 4, the start of the third rate, so September's 45 becomes an x and the
    // whole line is unusable.
    bad.replace(32, 3, QStringLiteral("  x"));
    WriteLibrary({RegionLine(QStringLiteral("Northland"), northland), QStringLiteral("Short line 1 2 3"), bad,
                  RegionLine(QStringLiteral("Hawkes Bay & Coast"), northland)});
    auto view = Open<TFramePastureGrowth>(Block);
    ASSERT_TRUE(view->LibraryButton()->isEnabled());
    // Qt takes a single ampersand in a menu text as the mark of a shortcut key, so the caption
    // doubles it.
    EXPECT_EQ(MenuCaptions(*view->LibraryMenu()), (QStringList{"Northland", "Hawkes Bay && Coast"}))
        << "only whole lines are offered";

    // The rates run from July: 25 is the first, December's 45 the sixth and June's 22 the last.
    view->LibraryMenu()->actions().at(0)->trigger();
    for (const int code : {201407, 201507})
        EXPECT_FLOAT_EQ(Block->GetPGRBase(code, 0), 25) << code;
    for (const int code : {201412, 201512})
        EXPECT_FLOAT_EQ(Block->GetPGRBase(code, 0), 45) << code;
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201606, 0), 22);
    EXPECT_EQ(Block->PGRComment(), "Loaded from library site Northland.");
    view->LibraryMenu()->actions().at(1)->trigger();
    // The comment carries the region's name as the file has it, with one ampersand, and the second
    // region's text replaces the first's.
    EXPECT_EQ(Block->PGRComment(), "Loaded from library site Hawkes Bay & Coast.");
}

// The library replaces a block's rates: a locked block's view greys it, and
// a region chosen from a menu that opened before the lock is refused with
// the lock's message.
TEST_F(GrowthView, ALockedBlocksLibraryIsGreyedAndRefused)
{
    const std::array<int, 12> northland{25, 30, 45, 55, 55, 45, 35, 35, 40, 35, 28, 22};
    WriteLibrary({RegionLine(QStringLiteral("Northland"), northland)});
    auto view = Open<TFramePastureGrowth>(Block);
    // The menu has to be filled before the lock; its action is then triggered although the button
    // is greyed, as from a menu already open.
    ASSERT_TRUE(view->LibraryButton()->isEnabled());
    Plan->SetLocked(true);
    view->Refresh();
    EXPECT_FALSE(view->LibraryButton()->isEnabled());
    // Rate and comment are noted before the attempt, since a refused region may change neither.
    const float july = Block->GetPGRBase(201407, 0);
    const QString comment = Block->PGRComment();
    view->LibraryMenu()->actions().at(0)->trigger();
    EXPECT_EQ(UI.Messages(), std::vector<QString>{ScenarioLockedMessage()});
    EXPECT_FLOAT_EQ(Block->GetPGRBase(201407, 0), july);
    EXPECT_EQ(Block->PGRComment(), comment);
}

// The menu itself still exists without a file, so callers may ask for its actions.
TEST_F(GrowthView, WithoutALibraryFileTheMenuIsEmpty)
{
    auto view = Open<TFramePastureGrowth>(Block);
    EXPECT_TRUE(view->LibraryMenu()->actions().isEmpty());
    EXPECT_FALSE(view->LibraryButton()->isEnabled());
}

TEST_F(GrowthView, TheChartDrawsTheModelsPeriodsAndMonthlyRates)
{
    auto view = Open<TFramePastureGrowth>(Plan);
    const TGrowthSeries series = view->PlotSeries();
    const TModelPeriodSet& periods = *Plan->Model().Periods().Display();
    // Each of the model's display periods gives one bar, and together the bars reach from day 0 to
    // day 365.
    ASSERT_EQ(static_cast<int>(series.Bars.size()), periods.Count());
    EXPECT_EQ(series.Bars.front().X1, 0);
    EXPECT_FLOAT_EQ(series.Bars.back().X2, 365);
    EXPECT_FLOAT_EQ(series.Bars.front().Rate,
                    periods.Periods(0)->Data().Feed().RateOfGrowth().DailyPerGrazeHa());
    ASSERT_EQ(series.Line.size(), 12u);
    // A month's point lies at half its days, rounded down: 31 / 2 = 15 for July, and 31 + 15 = 46
    // for August, which starts at day 31.
    EXPECT_EQ(series.Line[0].Day, 15) << "the middle of July";
    EXPECT_EQ(series.Line[1].Day, 46) << "the middle of August";
    // Index 5 is December, the sixth month from July; the line takes the mean of the plan's
    // adjusted rates.
    EXPECT_FLOAT_EQ(series.Line[5].Rate, Plan->Blocks().PGRModified(201412, 0));
    EXPECT_EQ(series.AxisTop, Plan->PGRAxisRange());

    // The plot beside the table must use the same top as the series, or bars and line would be
    // drawn to another scale.
    const TPlotFrame& side = view->PlotPanel()->Plot();
    EXPECT_EQ(side.AxisBottom().StartMonth(), 7);
    EXPECT_FLOAT_EQ(side.AxisBottom().MaxValue(), 365);
    EXPECT_FLOAT_EQ(side.AxisLeft().MaxValue(), static_cast<float>(series.AxisTop));
    EXPECT_EQ(side.AxisLeft().Caption1(), "kgDM/ha/d");

    // A block's view draws only the line, from the block's own adjusted rates and up to the
    // block's own axis range.
    auto block = Open<TFramePastureGrowth>(Block);
    const TGrowthSeries own = block->PlotSeries();
    EXPECT_TRUE(own.Bars.empty()) << "a block has no bars";
    EXPECT_FLOAT_EQ(own.Line[0].Rate, Block->GetPGRModified(201407, 0));
    EXPECT_EQ(own.AxisTop, Block->PGRAxisRange());
}

TEST_F(GrowthView, TheTableExportsAndBothGroupsPrint)
{
    auto view = Open<TFramePastureGrowth>(Block);
    QStringList lines;
    view->GetCSV1(lines);
    ASSERT_EQ(lines.size(), 2 + 12 + 2) << "the chart is not exported";
    EXPECT_EQ(lines.at(2).section(QLatin1Char(','), 1, 1), "10.0");
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    // Table and chart are queued as separate items, though only the table is exported.
    EXPECT_EQ(PrintInfo().Items().Count(), before + 2);
    EXPECT_TRUE(UI.Messages().empty());

    // Printed, the chart and its axis labels stand on white, not on the
    // screen's grey.
    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::black);
    {
        // The inner block ends the painter before the check, so that all drawing on the page is
        // finished.
        QPainter canvas(&page);
        view->FairReport()->PrintGroupToCanvas(TFramePastureGrowth::PlotGroup, canvas, page.rect());
    }
    EXPECT_EQ(view->Plot().ColorBackground(), clWhite);
}
