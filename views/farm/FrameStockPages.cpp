/*
 * Builds one grid group per stock group and answers the grid's cell requests from the groups the
 * subclass filled. The constructor ties the bands to their handlers, and Refresh fills the groups,
 * sizes the bands to them and settles which page is selected. After that the handlers look their
 * group up by index each time a cell is asked for and keep no figures of their own. Plots share
 * the group header with the title and the legend, and the data band shows each figure as an Actual
 * row above a Plan row.
 */
#include "views/farm/FrameStockPages.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "shell/dialogs/Select.h"

namespace {

// Four figures of two rows each. DataGetCell gets both figure and scenario from the row number, so
// a fifth figure needs 10 rows here and an entry in its name and unit tables.
constexpr int StockPagesDataRows = 8;
constexpr int TitleRows = 2;
// The title takes rows 0 and 1, so the plots begin right below it; a taller title must move this
// too.
constexpr int PlotRow = 2;
constexpr int StockPagesLegendRow = 16;
// The label columns before the months.
constexpr int StockPagesLabelCols = 2;

} // namespace

TFrameStockPages::TFrameStockPages(QWidget* Parent) : TFrameFarmReport(Parent)
{
    SetPageName(QStringLiteral("Stock Report"));
    SetHelpPage(QStringLiteral("farmstock"));
    TFairReport& grid = *FairReport();
    grid.SetPaging(rpTab);
    SetLegendRow(StockPagesLegendRow);
    grid.GroupHeader().SetRowCount(HeaderRows());
    grid.Data().SetRowCount(StockPagesDataRows);
    grid.GroupHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GroupHeaderGetCell(ACell); });
    grid.GroupHeader().SetOnDrawCell(
        [this](TFairReport*, TReportCellDraw& ACell) { GroupHeaderDrawCell(ACell); });
    grid.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    grid.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
}

void TFrameStockPages::Refresh()
{
    RefreshFrom([this] {
        FillGroups(*Sources());
        const int count = static_cast<int>(Groups().size());
        TFairReport& grid = *FairReport();
        // Read before the group count changes, so that the user's page can be restored below.
        const int selected = grid.SelGroup();
        // The grid keeps at least one group. Without stock groups that one has no caption and its
        // bands get no rows.
        grid.SetGroupCount(std::max(count, 1));
        for (int i = 0; i < count; ++i)
            grid.Groups(i).SetCaption(Groups()[static_cast<std::size_t>(i)].Caption);
        if (count == 0)
            grid.Groups(0).SetCaption(QString());
        // Twelve months make 14 columns, 2 to 13 being the months.
        const int cols = StockPagesLabelCols + Sources()->MonthCount();
        grid.GroupHeader().SetRowCount(count > 0 ? HeaderRows() : 0);
        grid.ColHeader().SetRowCount(count > 0 ? 1 : 0);
        grid.ColHeader().SetColCount(cols);
        grid.Data().SetRowCount(count > 0 ? StockPagesDataRows : 0);
        grid.Data().SetColCount(cols);
        SetUpFootNote();
        for (const TBandType type : {btGroupHeader, btColHeader, btData, btFootNote})
            grid.Band(type).ResetSpanInfo();
        // A page that no longer exists falls back to the first: with page 3 selected and only 3
        // groups left, 3 < 3 fails and page 0 is taken. SelectPage comes after this, so a subclass
        // has the last word.
        grid.SetSelGroup(selected < grid.GroupCount() ? selected : 0);
        SelectPage();
    });
}

bool TFrameStockPages::ChooseGroupsToPrint()
{
    // A report without pages keeps one empty group on screen; it has
    // nothing to print.
    if (Failed() || !Sources() || Groups().empty())
        return false;
    return SelectGroupsToPrint(*FairReport(), this);
}

const TStockReportGroup* TFrameStockPages::Group(int Index) const
{
    // Also catches the blank group the grid keeps when there are no pages, so each caller has to
    // allow for nullptr.
    if (Failed() || Index < 0 || Index >= static_cast<int>(Groups().size()))
        return nullptr;
    return &Groups()[static_cast<std::size_t>(Index)];
}

TFrameFarmReport::TPlotSpec TFrameStockPages::PlotSpec(int Group, int Index) const
{
    // Lines points into the group itself and is valid only as long as the groups are not filled
    // again.
    TPlotSpec spec;
    spec.Legend = {QStringLiteral("Plan"), QStringLiteral("Actual"), QStringLiteral("Forecast")};
    // The parameter hides the method of the same name, hence this->.
    const TStockReportGroup* group = this->Group(Group);
    if (Index == 0) {
        spec.TopCaption = QStringLiteral("Live Weight");
        spec.LeftCaption = QStringLiteral("kg");
        if (group) {
            spec.Lines = &group->LiveWeight;
            spec.Axis = LiveWeightAxis(group->LiveWeight);
        }
    } else {
        spec.TopCaption = QStringLiteral("Intake");
        spec.LeftCaption = QStringLiteral("kgDM/hd/d");
        if (group) {
            spec.Lines = &group->Intake;
            spec.Axis = IntakeAxis(group->Intake);
        }
    }
    spec.ShadeAllForAllFarms = ShadesAllFarms();
    return spec;
}

void TFrameStockPages::GroupHeaderGetCell(TReportCell& ACell) const
{
    BlankCell(ACell);
    const TStockReportGroup* group = Group(ACell.Group());
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (row == 0 && col == 0) {
        InitBasicCell(ACell);
        ACell.SetColSpan(8);
        ACell.SetRowSpan(TitleRows);
        ACell.SetBold(true);
        ACell.SetSize(ACell.Preview() ? 12 : ACell.Size() + 4);
        ACell.SetShaded(true);
        ACell.SetBevel(true);
        if (group)
            ACell.SetText(group->Title);
    } else if (row == PlotRow && (col == 0 || col == 4)) {
        // The plots start at columns 0 and 4, and GroupHeaderDrawCell divides the column by 4 to
        // get plot 0 or 1 back. The two places must agree.
        PlotCell(ACell);
    } else {
        LegendGetCell(ACell);
    }
}

void TFrameStockPages::GroupHeaderDrawCell(TReportCellDraw& ACell)
{
    if (ACell.Row() == PlotRow)
        DrawPlotCell(ACell, ACell.Col() / 4);
    else
        LegendDrawCell(ACell);
}

void TFrameStockPages::ColHeaderGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    ACell.SetColWidth(col == 0 ? 1.5 : 1.0);
    if (col == 0) {
        HeadCell(ACell);
        ACell.SetColSpan(StockPagesLabelCols);
        return;
    }
    MonthHeadCell(ACell, col - StockPagesLabelCols);
}

void TFrameStockPages::DataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const int row = ACell.Row();
    const bool actual = row % 2 == 0;
    const int figure = row / 2;
    // The same widths as in ColHeaderGetCell, so that the months stand under their headings.
    ACell.SetColWidth(col == 0 ? 1.5 : 1.0);
    PairCell(ACell, actual, col - StockPagesLabelCols);
    const TStockReportGroup* group = Group(ACell.Group());
    if (col == 0) {
        ACell.SetAlignment(caLeft);
        if (actual) {
            const char* const names[] = {"Number", "Weight", "BWG", "Intake"};
            ACell.SetText(QLatin1String(names[figure]));
            // Number has no unit, so its name covers the Plan row as well; the other names leave
            // that row to the unit.
            if (figure == sfNumber) {
                ACell.SetRowSpan(2);
                ACell.FrameBottom().SetVisible(true);
            }
        } else {
            UnitCell(ACell);
            const bool beef = group && group->Beef;
            const char* const units[] = {"", "kg", beef ? "kg/d" : "g/d", "kgDM/h/d"};
            ACell.SetText(QLatin1String(units[figure]));
        }
        return;
    }
    if (col == 1) {
        ACell.SetText(actual ? QStringLiteral("Actual") : QStringLiteral("Plan"));
        return;
    }
    if (!group)
        return;
    // Row 5, for instance, is figure 2 in the Plan scenario: Values[1][2].
    const int scenario = actual ? 0 : 1;
    const auto& values = group->Values[static_cast<std::size_t>(scenario)][static_cast<std::size_t>(figure)];
    const std::size_t month = static_cast<std::size_t>(col - StockPagesLabelCols);
    if (month >= values.size())
        return;
    // Gain gets a decimal only where that scenario's row is beef, whose gains are in kg; gains in
    // grams, numbers and weights are shown whole.
    int decimals = 0;
    if (figure == sfIntake || (figure == sfGain && group->BeefRow[static_cast<std::size_t>(scenario)]))
        decimals = 1;
    ShowValue(ACell, values[month], decimals);
}
