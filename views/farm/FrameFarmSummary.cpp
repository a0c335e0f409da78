/*
 * Shows a farm's year on one page: two pasture plots, a monthly table and a table of key figures.
 * Refresh fills FReport and sizes the bands; the cell handlers then work out from row and column
 * alone what a cell shows. DataGetCell sends the rows above the separator to MonthlyCell and those
 * below it to FigureCell, and both tables share one set of narrow columns joined by spans. The
 * column constants therefore depend on each other and on the column header, which has one column
 * for every two of the data.
 */
#include "views/farm/FrameFarmSummary.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/app/RuveloPersist.h"
#include "views/farm/FrameFarmPasture.h"

namespace {

// Three pairs of monthly rows (0 to 5), the separator (6) and three pairs of key figures (7 to
// 12).
constexpr int SummaryDataRows = 13;
constexpr int SeparatorRow = 6;
// The columns of the monthly rows' labels and of each month.
constexpr int SummaryLabelCols = 6;
constexpr int ScenarioCols = 2;
// The label, scenario and month widths must stay even, since a header column covers two data
// columns.
constexpr int MonthCols = 2;
// The key figures: three blocks of a label, a scenario and a value, with a
// shaded column between them.
constexpr int BlockLabelCols = 4;
constexpr int BlockValueCols = 4;
constexpr int BlockCols = BlockLabelCols + ScenarioCols + BlockValueCols;
// Three blocks of 10 columns and two dividers make 32, the same as the 6 + 2 label columns and 12
// months of 2.
constexpr int BlocksCols = 3 * BlockCols + 2;
constexpr TColor Filler = RGBColor(232, 232, 232);

// The caption and unit of a key figure, by block and pair.
const char* const FigureNames[3][3] = {{"Effective Area", "Pasture Loss", "Product"},
                                       {"Gross Margin", "Gross Margin", "Gross Margin"},
                                       {"Conversion Efficiency", "Gross Income", "Gross Margin"}};
// Indexed like FigureNames; the switch in FigureCell follows the same order, so a figure that
// moves must move in all three.
const char* const FigureUnits[3][3] = {{"ha", "%", "kg/ha"},
                                       {"$", "$/ha", "c/kg DM"},
                                       {"kgDM Eaten/kg Product", "$/kg Product", "c/kg Potential DM"}};

// The whole year on one page takes a smaller text than the other reports,
// two points under the size the user sets.
int SummaryTextSize()
{
    return RuveloPersist().ScreenText() - 2;
}

} // namespace

TFrameFarmSummary::TFrameFarmSummary(QWidget* Parent) : TFrameFarmReport(Parent)
{
    SetPageName(QStringLiteral("Farm Report"));
    SetHelpPage(QStringLiteral("farmsummary"));
    TFairReport& grid = *FairReport();
    grid.GroupHeader().SetRowCount(HeaderRows());
    grid.Data().SetRowCount(SummaryDataRows);
    grid.GroupHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { OnePageHeaderGetCell(ACell); });
    grid.GroupHeader().SetOnDrawCell(
        [this](TFairReport*, TReportCellDraw& ACell) { OnePageHeaderDrawCell(ACell); });
    grid.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    grid.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
}

int TFrameFarmSummary::Months() const
{
    // Zero before the first refresh and after a failed one, which makes every month column count
    // as past the range.
    return Sources() ? Sources()->MonthCount() : 0;
}

void TFrameFarmSummary::Refresh()
{
    RefreshFrom([this] {
        FReport.Fill(*Sources());
        TFairReport& grid = *FairReport();
        // The row counts are set on each refresh because a failed one sets them to zero.
        grid.GroupHeader().SetRowCount(HeaderRows());
        grid.ColHeader().SetRowCount(1);
        grid.Data().SetRowCount(SummaryDataRows);
        // The key figures need the columns of a year.
        const int dataCols = std::max(MonthCols * Months() + SummaryLabelCols + ScenarioCols, BlocksCols);
        // Twelve months give 32 data and 16 header columns. Six months need only 20 but still get
        // 32, the rest being filler; 18 months get 44, and the key figures leave 12 over.
        grid.ColHeader().SetColCount(dataCols / 2);
        grid.Data().SetColCount(dataCols);
        SetUpFootNote();
        // The spans depend on the column counts just set, so old ones are dropped.
        for (const TBandType type : {btGroupHeader, btColHeader, btData, btFootNote})
            grid.Band(type).ResetSpanInfo();
    });
}

TFrameFarmReport::TPlotSpec TFrameFarmSummary::PlotSpec(int, int Index) const
{
    // The group plays no part: the plots come from the one set of figures.
    return PasturePlotSpec(FReport.Plots(), Index);
}

void TFrameFarmSummary::ColHeaderGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    // Half of 8 data columns: header column 4 is the first month, and columns 1 to 3 lie under the
    // label's span.
    const int first = (SummaryLabelCols + ScenarioCols) / 2;
    if (col == 0) {
        HeadCell(ACell);
        ACell.SetColSpan(first);
    } else if (col >= first) {
        MonthHeadCell(ACell, col - first, true);
    }
    if (ACell.Preview())
        ACell.SetSize(SummaryTextSize());
}

void TFrameFarmSummary::DataGetCell(TReportCell& ACell) const
{
    if (ACell.Row() < SeparatorRow)
        MonthlyCell(ACell);
    else if (ACell.Row() == SeparatorRow) {
        InitBasicCell(ACell);
        // The first cell spans the whole width, whatever the number of months.
        if (ACell.Col() == 0)
            ACell.SetColSpan(ACell.Report() ? ACell.Report()->Data().ColCount() : 1);
        ACell.SetShaded(true);
    } else {
        FigureCell(ACell);
    }
    // Comes last, because UnitCell sets a size of its own for the preview, which this replaces.
    if (ACell.Preview())
        ACell.SetSize(SummaryTextSize());
}

void TFrameFarmSummary::MonthlyCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const int row = ACell.Row();
    // Row 3, for example, is the plan row of figure 1.
    const bool actual = row % 2 == 0;
    const int figure = row / 2;
    // Column 10 gives (10 - 8) / 2 = month 1; the label and scenario columns give -1, which
    // PairCell takes as a label.
    const int month =
        col < SummaryLabelCols + ScenarioCols ? -1 : (col - SummaryLabelCols - ScenarioCols) / MonthCols;
    PairCell(ACell, actual, month);
    if (col == 0) {
        const char* const names[] = {"Cover", "Potential Pasture Growth", "Demand"};
        const char* const units[] = {"kgDM/ha", "kgDM/ha/d (incl N)", "kgDM/ha/d"};
        ACell.SetColSpan(SummaryLabelCols);
        ACell.SetAlignment(caLeft);
        if (actual) {
            ACell.SetText(QLatin1String(names[figure]));
        } else {
            UnitCell(ACell);
            ACell.SetText(QLatin1String(units[figure]));
        }
        return;
    }
    if (col == SummaryLabelCols) {
        ACell.SetColSpan(ScenarioCols);
        const char* plan = figure == smCover ? "Target" : "Plan";
        ACell.SetText(actual ? QStringLiteral("Actual") : QLatin1String(plan));
        return;
    }
    // The second column of a month lies under the span of the first.
    if (month < 0 || (col - SummaryLabelCols - ScenarioCols) % MonthCols != 0)
        return;
    ACell.SetColSpan(MonthCols);
    // Months that exist only to fill the width of the key figures are greyed out.
    if (month >= Months()) {
        ACell.SetColor(Filler);
        return;
    }
    if (Failed())
        return;
    // Index 0 holds the actual, 1 the plan or target. A list shorter than the range leaves its
    // last months blank.
    const auto& values = FReport.Values()[actual ? 0 : 1][static_cast<std::size_t>(figure)];
    if (static_cast<std::size_t>(month) < values.size())
        ShowValue(ACell, values[static_cast<std::size_t>(month)], figure == smCover ? 0 : 1);
}

void TFrameFarmSummary::FigureCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const int row = ACell.Row();
    // Counted from the separator: row 7 is the actual and row 8 the plan of pair 0, row 12 the
    // plan of pair 2.
    const bool actual = (row - SeparatorRow) % 2 == 1;
    const int pair = (row - SeparatorRow - 1) / 2;
    if (col >= BlocksCols) {
        InitBasicCell(ACell);
        ACell.SetColor(Filler);
        ACell.SetFrameVisible(false);
        // One cell covers everything right of the blocks, six rows deep, so the filler shows as a
        // single area.
        if (col == BlocksCols && row == SeparatorRow + 1) {
            ACell.SetColSpan(ACell.Report() ? ACell.Report()->Data().ColCount() - BlocksCols : 1);
            ACell.SetRowSpan(SummaryDataRows - SeparatorRow - 1);
        }
        return;
    }
    // A block and its divider take 11 columns: column 22 starts block 2. The third block has no
    // divider, as the blocks end at column 31.
    const int block = col / (BlockCols + 1);
    const int within = col % (BlockCols + 1);
    if (within == BlockCols) {
        InitBasicCell(ACell);
        ACell.SetShaded(true);
        if (row == SeparatorRow + 1)
            ACell.SetRowSpan(SummaryDataRows - SeparatorRow - 1);
        return;
    }
    // Columns 0 to 5 of a block are labels, 6 to 9 the value.
    PairCell(ACell, actual, within < BlockLabelCols + ScenarioCols ? -1 : TotalColumn);
    if (within == 0) {
        ACell.SetColSpan(BlockLabelCols);
        ACell.SetAlignment(caLeft);
        if (actual) {
            ACell.SetText(QLatin1String(FigureNames[block][pair]));
        } else {
            UnitCell(ACell);
            ACell.SetText(QLatin1String(FigureUnits[block][pair]));
        }
        return;
    }
    if (within == BlockLabelCols) {
        ACell.SetColSpan(ScenarioCols);
        ACell.SetText(actual ? QStringLiteral("Actual") : QStringLiteral("Plan"));
        return;
    }
    if (within != BlockLabelCols + ScenarioCols)
        return;
    ACell.SetColSpan(BlockValueCols);
    ACell.SetAlignment(caCenterRight);
    const int scenario = actual ? 0 : 1;
    // Figures is asked only for a scenario the report has; otherwise the value stays blank under
    // its label.
    if (Failed() || !FReport.HasScenario(scenario))
        return;
    const TSummaryFigures& figures = FReport.Figures(scenario);
    // Block 1 and pair 2 give 5, the gross margin in c/kg DM.
    switch (block * 3 + pair) {
    case 0:
        // Areas above 100 show no decimals; 100 itself still shows one.
        ShowValue(ACell, figures.Area, figures.Area > 100 ? 0 : 1);
        break;
    case 1:
        ShowValue(ACell, figures.PastureLossShown(), 1);
        break;
    case 2:
        ShowValue(ACell, figures.ProductPerHa(), 1);
        break;
    case 3:
        ACell.SetText(DollarText(figures.GrossMargin));
        break;
    case 4:
        ShowValue(ACell, figures.MarginPerHa(), 2);
        break;
    case 5:
        ShowValue(ACell, figures.MarginPerKgDM(), 1);
        break;
    case 6:
        ShowValue(ACell, figures.ConversionEfficiency(), 2);
        break;
    case 7:
        ShowValue(ACell, figures.IncomePerKgProduct(), 2);
        break;
    case 8:
        ShowValue(ACell, figures.MarginPerKgPotentialDM(), 1);
        break;
    default:
        break;
    }
}
