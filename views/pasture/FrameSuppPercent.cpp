/*
 * Draws an editable grid with a row for each display month and a column for each supplement that
 * can be fed. Refresh takes the plan and the supplements from ReadShownSupps and sizes the bands
 * from them; the grid then asks for its cells through callbacks, which read the shares from the
 * supplements at that moment. Column 0 is the month, so ColumnSupp turns a column into a
 * supplement for the header, the data and the edit alike. The plan and supplement pointers are
 * borrowed and date from the last Refresh.
 */
#include "views/pasture/FrameSuppPercent.h"

#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "views/pasture/SuppPageTools.h"
#include "views/pasture/ViewTools.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// Drawn in the header and also measured by SuppColWidth, so a longer text widens the columns.
const QString DemandCaption = QStringLiteral("Percent of total demand in each month");
// The screen pixels of one unit of column width, the widest a column grows.
constexpr int UnitPixels = 100;

} // namespace

TFrameSuppPercent::TFrameSuppPercent(QWidget* Parent) : TFrameReport(Parent)
{
    SetEditable(true);
    SetPageName(QStringLiteral("Supplements"));
    SetPageTitle(QStringLiteral("Supplement Percent of Demand"));
    SetHelpPage(QStringLiteral("supppct"));
    TFairReport& grid = *FairReport();
    grid.SetGroupCount(1);
    grid.GroupHeader().SetRowCount(0);
    grid.FootNote().SetRowCount(0);
    // SuppColWidth divides by this same unit, so the two have to change together.
    grid.SetMaxColWidth(UnitPixels);
    grid.SetResizeColumns(false);
    TFairReportGroup& group = grid.Groups(0);
    group.ColHeader().SetRowCount(2);
    group.ColHeader().SetColCount(1);
    group.Data().SetRowCount(0);
    group.Data().SetColCount(1);
    group.Total().SetRowCount(0);
    group.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    group.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    group.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
}

TFrameSuppPercent::~TFrameSuppPercent()
{
    DetachControls(*this);
    // The plan is not owned here and may be closed before the view, so it is checked before it is
    // used.
    if (PlanStillOpen(FPlan))
        FPlan->Supps().UnmarkAll();
}

void TFrameSuppPercent::Refresh()
{
    TFrameReport::Refresh();
    show();
    EnablePrintExport(true, true);
    Header()->hide();
    const TShownSupps shown = ReadShownSupps(SelObject());
    FPlan = shown.Plan;
    FFeedingSupps = shown.Feeding;
    TFairReportGroup& group = FairReport()->Groups(0);
    // Three supplements make four columns; none leaves the month column alone.
    const int cols = static_cast<int>(FFeedingSupps.size()) + 1;
    group.ColHeader().SetColCount(cols);
    group.Data().SetColCount(cols);
    const int rowHeight = RuveloPersist().ScreenRowHeight();
    group.ColHeader().SetRowHeight(rowHeight);
    group.Data().SetRowHeight(rowHeight);
    const TCalendar* calendar = Cal();
    group.Data().SetRowCount(FPlan && calendar ? calendar->Display().Months().Count() : 0);
    // The caption spans as many columns as there are supplements, so spans from an earlier count
    // must go before the header cells set theirs.
    group.ColHeader().ResetSpanInfo();
    FairReport()->Invalidate();
}

void TFrameSuppPercent::TidyUp()
{
    FairReport()->FinishEditing();
}

double TFrameSuppPercent::SuppColWidth() const
{
    // The caption over the supplements is never shrunk: a few supplements
    // share the width it needs, more keep the standard width.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(RuveloPersist().ScreenText());
    font.setBold(true);
    const QFontMetrics metrics(font);
    // With 300 pixels needed, two supplements get 300 / (2 * 100) = 1.5 units each, while three or
    // more stay at 1.
    const int needed =
        metrics.horizontalAdvance(DemandCaption) + 2 * metrics.horizontalAdvance(QLatin1Char('0'));
    // Counting at least one avoids a division by zero when there are no supplements.
    const auto count = static_cast<double>(std::max<std::size_t>(1, FFeedingSupps.size()));
    return std::max(1.0, needed / (count * UnitPixels));
}

// Column 1 is the first supplement. The month column and columns past the last give nullptr, which
// callers take as nothing to show or edit.
TSupplement* TFrameSuppPercent::ColumnSupp(int Col) const
{
    return Col >= 1 && Col <= static_cast<int>(FFeedingSupps.size())
               ? FFeedingSupps[static_cast<std::size_t>(Col - 1)]
               : nullptr;
}

void TFrameSuppPercent::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfEdit, meNone);
    ACell.SetShaded(true);
    const int col = ACell.Col();
    ACell.SetColWidth(col == 0 ? 1.5 : SuppColWidth());
    if (ACell.Row() == 0) {
        if (col == 0) {
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetRowSpan(2);
        } else if (col == 1) {
            ACell.SetText(DemandCaption);
            ACell.SetColSpan(static_cast<int>(FFeedingSupps.size()));
        }
        return;
    }
    if (TSupplement* supp = ColumnSupp(col))
        ACell.SetText(supp->Feed()->Name());
}

void TFrameSuppPercent::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    const int row = ACell.Row();
    // The row count dates from the last Refresh but the calendar is read now, so a row may lie
    // past its months.
    if (!FPlan || !calendar || row >= calendar->Display().Months().Count())
        return;
    const TMonth& month = *calendar->Display().Months().Months(row);
    if (ACell.Col() == 0) {
        InitHeader2Cell(ACell, rfEdit, month.Era());
        ACell.SetColWidth(1.5);
        ACell.SetText(month.ShortCaption());
        return;
    }
    InitDataCell(ACell, rfEdit, month.Era());
    ACell.SetColWidth(SuppColWidth());
    ACell.SetBlankZero(true);
    ACell.SetWideStr(QStringLiteral("99.9"));
    ACell.SetAlignment(caCenterRight);
    ACell.SetDecimals(1);
    TSupplement* supp = ColumnSupp(ACell.Col());
    if (!supp)
        return;
    // A cash crop's share is shown but cannot be typed, and a lock on the view or on the plan
    // makes every cell read only. DataAfterEdit tests the same conditions and has to stay in step.
    if (!Locked() && !FPlan->Locked() && supp->Feed()->FeedClass() != fcCashCrop) {
        ACell.SetState(csEditable);
        ACell.SetColor(clWhite);
        ACell.SetKind(qkPercent);
    }
    ACell.SetAsFloat(supp->TotalPctOfDemand(month.Code()));
}

void TFrameSuppPercent::DataAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    TSupplement* supp = ColumnSupp(ACell.Col());
    const TCalendar* calendar = Cal();
    if (!supp || !FPlan || Locked() || FPlan->Locked() || !calendar ||
        ACell.Row() >= calendar->Display().Months().Count() || supp->Feed()->FeedClass() == fcCashCrop)
        return;
    // Converted before anything is written: a text that is no number stops here.
    const auto value = static_cast<float>(ACell.AsFloat());
    supp->SetTotalPctOfDemand(calendar->Display().Months().Months(ACell.Row())->Code(), value);
    // The mark keeps a supplement listed while it is empty; typing a share drops it, even when the
    // share is zero.
    supp->SetMarked(false);
}
