/*
 * Builds the supply and demand table and its two plots from one filled report, and reruns the fill
 * when the denominator changes. A button click sets FDenom and calls Refresh, which fills FReport,
 * copies its curves into FActualLines and FPlanLines and sizes the bands. The grid then pulls its
 * content cell by cell through the callbacks wired in the constructor, while PlotSpec hands out
 * the copied curves. Scenario 0 is the Actual and 1 the Plan in the report, but plot index 0 is
 * the Plan.
 */
#include "views/farm/FrameFarmSupplyDemand.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "shell/main/Guard.h"

#include <QAction>
#include <QButtonGroup>
#include <QToolBar>
#include <QToolButton>

namespace {

// The last report of this kind ended per total ha.
bool LastPerTotalArea = false;

// Block name, line name and Actual/Plan stand left of the months, so month m is at column m + 3.
constexpr int SupplyDemandLabelCols = 3;
constexpr TColor SupplyColor = RGBColor(46, 138, 87);

} // namespace

// Restores the last denominator before any fill. The callbacks are wired here once, while Refresh
// sets the band sizes again for each fill.
TFrameFarmSupplyDemand::TFrameFarmSupplyDemand(QWidget* Parent)
    : TFrameFarmReport(Parent), FbtnGrazeArea(new QToolButton(Toolbar())),
      FbtnTotalArea(new QToolButton(Toolbar()))
{
    SetPageName(QStringLiteral("Supply/Demand Report"));
    SetHelpPage(QStringLiteral("farmsd"));
    Toolbar()->addSeparator()->setObjectName(QStringLiteral("ToolbarSep972"));
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // The button and the toolbar action that wraps it get the same object name. The signal is
    // clicked rather than toggled, so the setChecked call below does not start a refresh while the
    // frame is still being constructed.
    const auto add = [this, group](QToolButton* Button, const char* Name, const QString& Text) {
        Button->setObjectName(QLatin1String(Name));
        Button->setText(Text);
        Button->setCheckable(true);
        Button->setAutoRaise(true);
        Button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        group->addButton(Button);
        Toolbar()->addWidget(Button)->setObjectName(QLatin1String(Name));
        connect(Button, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnAreaClick(); }); });
    };
    add(FbtnGrazeArea, "btnGrazeArea", QStringLiteral("/Grazing ha"));
    add(FbtnTotalArea, "btnTotalArea", QStringLiteral("/Total ha"));
    (LastPerTotalArea ? FbtnTotalArea : FbtnGrazeArea)->setChecked(true);
    FDenom = LastPerTotalArea ? adTotal : adGraze;

    TFairReport& grid = *FairReport();
    grid.GroupHeader().SetRowCount(HeaderRows());
    grid.GroupHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { OnePageHeaderGetCell(ACell); });
    grid.GroupHeader().SetOnDrawCell(
        [this](TFairReport*, TReportCellDraw& ACell) { OnePageHeaderDrawCell(ACell); });
    grid.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    grid.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
}

TFrameFarmSupplyDemand::~TFrameFarmSupplyDemand()
{
    LastPerTotalArea = FbtnTotalArea->isChecked();
}

void TFrameFarmSupplyDemand::btnAreaClick()
{
    // The group is exclusive, so testing one button is enough to tell which of the two is down.
    FDenom = FbtnTotalArea->isChecked() ? adTotal : adGraze;
    Refresh();
}

// The report must be filled first: the curves, the pair count and so the number of rows are read
// from it.
void TFrameFarmSupplyDemand::Refresh()
{
    RefreshFrom([this] {
        FReport.Fill(*Sources(), FDenom);
        for (const int scenario : {0, 1}) {
            TReportLines& lines = scenario == 0 ? FActualLines : FPlanLines;
            lines = {};
            // The Plan and Actual members of TReportLines serve here as two plain line slots:
            // supply goes into the first and demand into the second, for either scenario. PlotSpec
            // lists its colours and legend in that same order.
            lines.Plan = FReport.Plot(scenario).Supply;
            lines.Actual = FReport.Plot(scenario).Demand;
        }
        TFairReport& grid = *FairReport();
        // With 12 months this makes 3 + 12 + 1 = 16 columns, the last one, column 15, being the
        // total.
        const int cols = SupplyDemandLabelCols + Sources()->MonthCount() + 1;
        grid.GroupHeader().SetRowCount(HeaderRows());
        grid.ColHeader().SetRowCount(1);
        grid.ColHeader().SetColCount(cols);
        // Each pair takes two rows, the Actual on the even one and the Plan on the odd one below.
        grid.Data().SetRowCount(2 * FReport.PairCount());
        grid.Data().SetColCount(cols);
        SetUpFootNote();
        // The row spans of the label columns depend on the pair count, so spans kept from an
        // earlier fill could no longer match the rows.
        for (const TBandType type : {btGroupHeader, btColHeader, btData, btFootNote})
            grid.Band(type).ResetSpanInfo();
    });
}

TFrameFarmReport::TPlotSpec TFrameFarmSupplyDemand::PlotSpec(int, int Index) const
{
    TPlotSpec spec;
    spec.TopCaption = Index == 0 ? QStringLiteral("Plan") : QStringLiteral("Actual");
    spec.LeftCaption = QStringLiteral("kgDM/ha/d");
    // Both plots share this scale, so their heights can be compared. It leaves a tenth of
    // headroom: a maximum of 50 gives an axis up to 55.
    spec.Axis = {0, 1.1f * FReport.YMax()};
    // The spec points at members of this frame, so it must not be used after the frame is gone.
    spec.Lines = Index == 0 ? &FPlanLines : &FActualLines;
    spec.Colors = {SupplyColor, ForecastLineColor, ForecastLineColor};
    spec.Legend = {QStringLiteral("Supply"), QStringLiteral("Demand"), QString()};
    return spec;
}

void TFrameFarmSupplyDemand::ColHeaderGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    // Without sources there are no months, and the total heading moves to column 3.
    const int months = Sources() ? Sources()->MonthCount() : 0;
    ACell.SetColWidth(col == 0 ? 0.6 : col == 1 ? 1.6 : 1.0);
    if (col == 0) {
        HeadCell(ACell);
        ACell.SetColSpan(SupplyDemandLabelCols);
        ACell.SetText(QStringLiteral("(kgDM/ha/d)"));
    } else if (col == SupplyDemandLabelCols + months) {
        HeadCell(ACell);
        ACell.SetText(QStringLiteral("Total"));
    } else {
        MonthHeadCell(ACell, col - SupplyDemandLabelCols);
    }
}

// Row 5, for example, is odd and so the Plan row of pair 2. PairCell sets the general look first,
// and the label columns then override parts of it, so the order matters.
void TFrameFarmSupplyDemand::DataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const int row = ACell.Row();
    const bool actual = row % 2 == 0;
    const int pair = row / 2;
    const int months = Sources() ? Sources()->MonthCount() : 0;
    ACell.SetColWidth(col == 0 ? 0.6 : col == 1 ? 1.6 : 1.0);
    PairCell(ACell, actual,
             col < SupplyDemandLabelCols            ? -1
             : col < SupplyDemandLabelCols + months ? col - SupplyDemandLabelCols
                                                    : TotalColumn);
    if (col == 0) {
        ACell.SetRotateText(true);
        ACell.SetBold(true);
        ACell.SetItalic(false);
        ACell.FrameBottom().SetVisible(true);
        ACell.FrameTop().SetVisible(true);
        // Only the first row of each block carries the caption, spanning two rows for each of its
        // pairs; the others leave this column blank.
        if (row == 0) {
            ACell.SetText(QStringLiteral("Supply"));
            ACell.SetRowSpan(2 * TFarmSupplyDemandReport::FirstDemandPair);
        } else if (row == 2 * TFarmSupplyDemandReport::FirstDemandPair) {
            ACell.SetText(QStringLiteral("Demand"));
            ACell.SetRowSpan(2 * (FReport.PairCount() - TFarmSupplyDemandReport::FirstDemandPair));
        }
        return;
    }
    if (col == 1) {
        ACell.SetAlignment(caLeft);
        ACell.SetItalic(false);
        // Pasture is the one line whose two rows hold different texts, so its cells are not merged
        // as those of the other lines are below.
        if (pair == TFarmSupplyDemandReport::sdPasture) {
            if (actual) {
                ACell.SetText(QStringLiteral("Pasture"));
            } else {
                UnitCell(ACell);
                ACell.SetText(QStringLiteral("(Net Growth)"));
            }
            return;
        }
        if (!actual)
            return;
        ACell.SetRowSpan(2);
        ACell.FrameBottom().SetVisible(true);
        // Negative for the supply pairs, hence the lower bound in the name test. The totals are
        // tested before the names, so a total is never looked up as a name.
        const int name = pair - TFarmSupplyDemandReport::FirstDemandPair;
        if (pair == TFarmSupplyDemandReport::sdSupplement)
            ACell.SetText(QStringLiteral("Supplement"));
        else if (pair == TFarmSupplyDemandReport::sdSupply || pair == FReport.DemandTotalPair())
            ACell.SetText(QStringLiteral("Total"));
        else if (name >= 0 && name < FReport.ObjectNames().size())
            ACell.SetText(FReport.ObjectNames().at(name));
        ACell.SetBold(pair == TFarmSupplyDemandReport::sdSupply || pair == FReport.DemandTotalPair());
        return;
    }
    if (col == 2) {
        ACell.SetText(actual ? QStringLiteral("Actual") : QStringLiteral("Plan"));
        return;
    }
    if (Failed() || pair >= FReport.PairCount())
        return;
    const std::vector<TReportValue>& values = FReport.Values(pair, actual ? 0 : 1);
    // The values run in column order from the first month. With 12 months the total column 15
    // reads entry 12, and an entry beyond the vector leaves the cell blank.
    const std::size_t column = static_cast<std::size_t>(col - SupplyDemandLabelCols);
    ACell.SetBlankZero(true);
    if (column < values.size())
        ShowValue(ACell, values[column], 1);
}
