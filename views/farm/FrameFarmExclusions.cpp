/*
 * Shows a farm's exclusion flags as a grid of check boxes and writes each tick back to the farm.
 * Refresh collects the seasons of the display range into FYears, which then gives the column
 * count, the headings and the season that a cell reads or changes. The grid asks for its cells
 * through callbacks, so the frame keeps no copy of the flags: a row number serves directly as the
 * flag index, and YearOfCol turns a column into a year. PlaceGrid sizes the card again when the
 * seasons, the scale or the view's size change.
 */
#include "views/farm/FrameFarmExclusions.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "livestock/Exclusions.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// The columns before the first season, so column 2 shows FYears[0].
constexpr int LabelCols = 2;
// The widths of the card: the two label columns, and each season.
constexpr int LabelWidth = 170;
constexpr int SeasonWidth = 64;

// The group of the rows from Row on, and how many it spans; none inside a
// group.
struct TRowGroup
{
    const char* Caption;
    int Span;
};

// A caption stands at the first row of its group and spans the rest: 3 + 4 + 4 + 4 makes the 15 of
// RowCount. A new flag means changing these cases, the labels and IsEditableRow together, since
// they go by row number.
TRowGroup GroupOfRow(int Row)
{
    switch (Row) {
    case 0:
        return {"Farm", 3};
    case 3:
        return {"Sheep", 4};
    case 7:
        return {"Beef", 4};
    case 11:
        return {"Deer", 4};
    default:
        return {nullptr, 0};
    }
}

// The relative width of a grid column: the group's column, the row's
// label, and a season. The header gives its columns the same widths as the
// table, so that its lines stand over the table's.
double ExclusionsColWidth(int Col)
{
    return Col == 0 ? 0.5 : Col == 1 ? 2.0 : 1.0;
}

// The labels stand in the order of the flags, so row 6 is the sheep's Financial and row 14 the
// deer's.
const char* LabelOfRow(int Row)
{
    static const char* const labels[TFrameFarmExclusions::RowCount] = {
        "Supply",  "Demand",  "Financial", "Scanning",   "Tailing", "Weaning", "Financial", "Conception",
        "Marking", "Weaning", "Financial", "Conception", "Marking", "Weaning", "Financial"};
    return Row >= 0 && Row < TFrameFarmExclusions::RowCount ? labels[Row] : "";
}

} // namespace

TFrameFarmExclusions::TFrameFarmExclusions(QWidget* Parent)
    : TFrameProperties(Parent), FrptExclusions(new TFairReport(PanelFront()))
{
    SetPageName(QStringLiteral("Farm Exclusions"));
    SetPageTitle(QStringLiteral("Exclusions"));
    SetHelpPage(QStringLiteral("farmexclusions"));
    SetEditable(true);
    FrptExclusions->setObjectName(QStringLiteral("rptExclusions"));
    FrptExclusions->SetBorder(false);
    auto* layout = new QVBoxLayout(PanelFront());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FrptExclusions);
    FrptExclusions->ColHeader().SetRowCount(1);
    FrptExclusions->Data().SetRowCount(RowCount);
    FrptExclusions->ColHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    FrptExclusions->Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    FrptExclusions->Data().SetOnAfterEdit(
        [this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
}

bool TFrameFarmExclusions::IsEditableRow(int Row)
{
    // The three farm flags, then the last row of each species' group.
    return Row == 0 || Row == 1 || Row == 2 || Row == 6 || Row == 10 || Row == 14;
}

void TFrameFarmExclusions::Refresh()
{
    TFrameProperties::Refresh();
    FFarm = Farm();
    EnablePrintExport(false, false);
    // Emptied first, so that with no farm the grid has just its two label columns.
    FYears.clear();
    if (FFarm) {
        SetCaption(FFarm->Name().isEmpty() ? QStringLiteral("Farm Exclusions")
                                           : QStringLiteral("Farm Exclusions for ") + FFarm->Name());
        const TMonthList& months = FFarm->Cal()->Display().Months();
        for (int i = 0; i < months.Count(); ++i) {
            const int year = months.Months(i)->JulJunYear();
            // The months of one season share a year, so the search keeps a single column for them:
            // July 2023 to June 2024 gives 2024 once.
            if (std::find(FYears.begin(), FYears.end(), year) == FYears.end())
                FYears.push_back(year);
        }
    }
    const int cols = static_cast<int>(FYears.size()) + LabelCols;
    FrptExclusions->ColHeader().SetColCount(cols);
    FrptExclusions->Data().SetColCount(cols);
    // Spans are set cell by cell as the grid asks, so those from the former column count are
    // dropped.
    FrptExclusions->ColHeader().ResetSpanInfo();
    FrptExclusions->Data().ResetSpanInfo();
    PlaceGrid();
    FrptExclusions->Invalidate();
}

void TFrameFarmExclusions::RefreshScale()
{
    TFrameProperties::RefreshScale();
    const int height = RuveloPersist().ScreenRowHeight();
    // Both bands get their new row height before PlaceGrid, which measures the grid's height.
    FrptExclusions->ColHeader().SetRowHeight(height);
    FrptExclusions->Data().SetRowHeight(height);
    PlaceGrid();
}

void TFrameFarmExclusions::resizeEvent(QResizeEvent* Event)
{
    TFrameProperties::resizeEvent(Event);
    PlaceGrid();
}

void TFrameFarmExclusions::PlaceGrid()
{
    // The card holds the whole grid, every row of it, as wide as the view
    // allows: the grid's rows are measured in points, which the screen
    // turns into more pixels than points, so the grid says how high it
    // stands. The card's outline takes a pixel at either edge.
    const int wanted = LabelWidth + SeasonWidth * static_cast<int>(FYears.size()) + 4;
    // The width wanted is held between CardWidth and the view's width less 16. Five seasons want
    // 170 + 5 * 64 + 4 = 494; in a view narrower than the card, CardWidth wins.
    const int width = std::max(CardWidth, std::min(wanted, std::max(this->width() - 16, CardWidth)));
    const int height = FrptExclusions->MinHeightWithoutScrolling() + 2;
    PanelBack()->resize(width, std::max(height, CardHeight / 2));
    FrameResize();
}

int TFrameFarmExclusions::YearOfCol(int Col) const
{
    // Column 4 gives index 2, the third season. A label column gives a negative index and so the
    // year 0.
    const int index = Col - LabelCols;
    return index >= 0 && index < static_cast<int>(FYears.size()) ? FYears[static_cast<std::size_t>(index)]
                                                                 : 0;
}

void TFrameFarmExclusions::ColHeaderGetCell(TReportCell& ACell) const
{
    InitCellDefaults(ACell);
    ACell.SetShaded(true);
    ACell.SetBold(true);
    ACell.SetColWidth(ExclusionsColWidth(ACell.Col()));
    if (ACell.Col() == 0) {
        ACell.SetText(QStringLiteral("Exclude"));
        ACell.SetColSpan(LabelCols);
        return;
    }
    // The season ending in 2024 reads 2023-24. The padding to two digits matters at the turn of a
    // century: 2000 reads 1999-00.
    if (const int year = YearOfCol(ACell.Col()))
        ACell.SetText(QStringLiteral("%1-%2").arg(year - 1).arg(year % 100, 2, 10, QLatin1Char('0')));
}

void TFrameFarmExclusions::DataGetCell(TReportCell& ACell) const
{
    InitCellDefaults(ACell);
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (col == 0) {
        ACell.SetShaded(true);
        const TRowGroup group = GroupOfRow(row);
        // Inside a group there is no caption, and the cell stays blank under the span of the
        // group's first row.
        if (group.Caption) {
            ACell.SetText(QLatin1String(group.Caption));
            ACell.SetRowSpan(group.Span);
            ACell.SetRotateText(true);
            ACell.SetBold(true);
        }
        ACell.SetColWidth(ExclusionsColWidth(col));
        return;
    }
    if (col == 1) {
        ACell.SetShaded(true);
        ACell.SetAlignment(caLeft);
        ACell.SetText(QLatin1String(LabelOfRow(row)));
        ACell.SetColWidth(ExclusionsColWidth(col));
        return;
    }
    // These rows return before the check box style is set, so they show neither a box nor a value.
    if (!IsEditableRow(row)) {
        ACell.SetShaded(true);
        return;
    }
    ACell.SetStyle(csCheckBox);
    ACell.SetState(csEditable);
    const int year = YearOfCol(col);
    if (FFarm && year != 0)
        ACell.SetAsBoolean(FFarm->Exclusions().ByIndexAndYear(row, year));
}

void TFrameFarmExclusions::DataAfterEdit(TReportCellEdit& ACell)
{
    const int year = YearOfCol(ACell.Col());
    // The same conditions as for drawing a box, so an edit can't reach a flag that has none.
    if (!FFarm || year == 0 || !IsEditableRow(ACell.Row()))
        return;
    if (FarmChangeRefused()) {
        // Redrawing fetches the cell from the farm again, whose flag hasn't changed.
        FrptExclusions->Invalidate();
        return;
    }
    FFarm->Exclusions().SetByIndexAndYear(ACell.Row(), year, ACell.AsBoolean());
}
