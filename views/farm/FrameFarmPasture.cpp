/*
 * Lays out a farm's pasture figures by month in pairs of rows, together with a cover plot and a
 * growth plot. Refresh fills FReport and sizes the bands from the number of months; the cell
 * callbacks and PlotSpec then read FReport as the grid asks for its contents. PasturePlotSpec uses
 * nothing of the frame, so another report can call it with plots of its own.
 */
#include "views/farm/FrameFarmPasture.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"

namespace {

constexpr int PastureLabelCols = 2;

} // namespace

// The spec points at the lines inside Plots and doesn't copy them, so Plots must outlive it. An
// Index other than 0 gives the growth plot.
TFrameFarmReport::TPlotSpec PasturePlotSpec(const TPasturePlots& Plots, int Index)
{
    TFrameFarmReport::TPlotSpec spec;
    if (Index == 0) {
        spec.TopCaption = QStringLiteral("Cover");
        spec.LeftCaption = QStringLiteral("kgDM/ha");
        spec.Axis = {0, Plots.CoverTop};
        spec.Lines = &Plots.Cover;
        spec.Legend = {QStringLiteral("Target"), QStringLiteral("Actual"), QStringLiteral("Forecast")};
    } else {
        spec.TopCaption = QStringLiteral("Pasture Growth");
        spec.LeftCaption = QStringLiteral("kgDM/ha/d");
        spec.Axis = {0, Plots.GrowthTop};
        spec.Lines = &Plots.Growth;
        spec.Legend = {QStringLiteral("Budget"), QStringLiteral("Actual"), QStringLiteral("Forecast")};
    }
    return spec;
}

TFrameFarmPasture::TFrameFarmPasture(QWidget* Parent) : TFrameFarmReport(Parent)
{
    SetPageName(QStringLiteral("Pasture Report"));
    SetHelpPage(QStringLiteral("farmpasture"));
    TFairReport& grid = *FairReport();
    grid.GroupHeader().SetRowCount(HeaderRows());
    // Six figures of two rows each, the Actual above its plan.
    grid.Data().SetRowCount(12);
    grid.GroupHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { OnePageHeaderGetCell(ACell); });
    grid.GroupHeader().SetOnDrawCell(
        [this](TFairReport*, TReportCellDraw& ACell) { OnePageHeaderDrawCell(ACell); });
    grid.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    grid.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
}

void TFrameFarmPasture::Refresh()
{
    RefreshFrom([this] {
        FReport.Fill(*Sources());
        TFairReport& grid = *FairReport();
        grid.GroupHeader().SetRowCount(HeaderRows());
        grid.ColHeader().SetRowCount(1);
        grid.Data().SetRowCount(12);
        // Twelve months make 14 columns.
        const int cols = PastureLabelCols + Sources()->MonthCount();
        grid.ColHeader().SetColCount(cols);
        grid.Data().SetColCount(cols);
        SetUpFootNote();
        for (const TBandType type : {btGroupHeader, btColHeader, btData, btFootNote})
            grid.Band(type).ResetSpanInfo();
    });
}

TFrameFarmReport::TPlotSpec TFrameFarmPasture::PlotSpec(int, int Index) const
{
    // The group makes no difference; Index alone chooses the plot.
    return PasturePlotSpec(FReport.Plots(), Index);
}

void TFrameFarmPasture::ColHeaderGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    ACell.SetColWidth(col == 0 ? 2.0 : 1.0);
    if (col == 0) {
        HeadCell(ACell);
        ACell.SetColSpan(PastureLabelCols);
        return;
    }
    // Column 2 is month 0.
    MonthHeadCell(ACell, col - PastureLabelCols);
}

void TFrameFarmPasture::DataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const int row = ACell.Row();
    // Even rows are the Actual and odd rows the plan, so row 9 is the plan of figure 4, Growth
    // Rate.
    const bool actual = row % 2 == 0;
    const int figure = row / 2;
    ACell.SetColWidth(col == 0 ? 2.0 : 1.0);
    // For the two label columns the month passed is negative, -2 and -1.
    PairCell(ACell, actual, col - PastureLabelCols);
    if (col == 0) {
        ACell.SetAlignment(caLeft);
        // Both lists go by figure, in the order of the report's values. The name stands on the
        // Actual row and the unit on the row below it.
        const char* const names[] = {"Graze Area", "Crop Area", "N. Area", "N. Rate", "Growth Rate", "Cover"};
        const char* const units[] = {"ha", "ha", "ha", "kgN/ha", "kgDM/ha/d (incl N)", "kgDM/ha"};
        if (actual) {
            ACell.SetText(QLatin1String(names[figure]));
        } else {
            UnitCell(ACell);
            ACell.SetText(QLatin1String(units[figure]));
        }
        return;
    }
    if (col == 1) {
        const char* plan = figure == pfGrowth ? "Budget" : figure == pfCover ? "Target" : "Plan";
        ACell.SetText(actual ? QStringLiteral("Actual") : QLatin1String(plan));
        return;
    }
    // After a failure the labels still stand, but no figures are shown.
    if (Failed())
        return;
    const auto& values = FReport.Values()[actual ? 0 : 1][static_cast<std::size_t>(figure)];
    const std::size_t month = static_cast<std::size_t>(col - PastureLabelCols);
    // A figure with fewer months than the grid has columns leaves the rest of its row blank.
    if (month < values.size())
        ShowValue(ACell, values[month], figure == pfGrowth ? 1 : 0);
}
