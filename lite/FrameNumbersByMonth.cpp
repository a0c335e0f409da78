/*
 * Lays out a read-only grid of head counts and answers its requests for cells. Refresh lists the
 * mobs first and then sizes the grid, since the number of rows comes from that list; the callbacks
 * set in the constructor later look each count up by row and month, so no count is kept here.
 * Refresh and both cell methods must agree on the columns: 0 holds the name, 1 the opening count,
 * and 2 + i the closing count of display month i.
 */
#include "lite/FrameNumbersByMonth.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "lite/LiteReportTools.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

namespace {

// Outlives the frames: what one frame's grid stores here as it is destroyed is restored into the
// grid of the next frame made.
TRememberedGroup NumbersByMonthGroup;

} // namespace

TFrameNumbersByMonth::TFrameNumbersByMonth(QWidget* Parent) : TFrameReport(Parent)
{
    SetPageName(QStringLiteral("Numbers"));
    SetHelpPage(QStringLiteral("mobrec"));
    TFairReport& grid = *FairReport();
    grid.SetReadOnly(true);
    grid.SetPaging(rpTab);
    grid.SetGroupCount(1);
    grid.Groups(0).SetPrintCaption(QStringLiteral("Mob Numbers by Month"));
    grid.GroupHeader().SetRowCount(0);
    grid.ColHeader().SetRowCount(1);
    grid.ColHeader().SetColCount(14);
    grid.Data().SetRowCount(1);
    grid.Data().SetColCount(14);
    grid.Total().SetRowCount(0);
    grid.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    grid.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    // Restored last, so that the defaults set above do not overwrite what was remembered.
    NumbersByMonthGroup.Restore(grid);
}

TFrameNumbersByMonth::~TFrameNumbersByMonth()
{
    NumbersByMonthGroup.Store(*FairReport());
    DetachControls(*this);
}

// Null when the selection is a plan or nothing. That null is what switches the heading, the rows
// and the counts from mobs to enterprises.
TEnterprise* TFrameNumbersByMonth::Enterprise() const
{
    return dynamic_cast<TEnterprise*>(SelObject());
}

TPlan* TFrameNumbersByMonth::ShownPlan() const
{
    return dynamic_cast<TPlan*>(SelObject());
}

// The list is emptied before the selection is tested, so a plan or an empty selection leaves no
// mob pointers from the enterprise shown before.
void TFrameNumbersByMonth::ListMobs()
{
    FMobs.clear();
    TEnterprise* enterprise = Enterprise();
    if (!enterprise)
        return;
    // Which mobs a range lists is known once they have run.
    enterprise->Periods().Display();
    FMobs = enterprise->Mobs().VisibleMobs();
}

void TFrameNumbersByMonth::Refresh()
{
    TFrameReport::Refresh();
    PanelFrame()->setVisible(true);
    EnablePrintExport(true, true);
    ListMobs();
    TFairReport& grid = *FairReport();
    ResetLiteSpans(grid);
    // Stays 0 when neither an enterprise nor a plan is selected, which leaves a heading over no
    // rows.
    int rows = 0;
    if (Enterprise())
        rows = static_cast<int>(FMobs.size());
    else if (TPlan* plan = ShownPlan())
        rows = plan->Enterprises().Count();
    grid.Data().SetRowCount(rows);
    const TCalendar* calendar = Cal();
    // The two extra columns are the name and the opening count: 12 display months give 14 columns,
    // 18 give 20. Without a calendar 12 months are assumed.
    const int cols = (calendar ? calendar->Display().Months().Count() : 12) + 2;
    grid.ColHeader().SetColCount(cols);
    grid.Data().SetColCount(cols);
    grid.Invalidate();
}

void TFrameNumbersByMonth::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    if (col == 0) {
        ACell.SetText(Enterprise() ? QStringLiteral("Mob") : QStringLiteral("Enterprise"));
        ACell.SetColWidth(3.0);
        return;
    }
    if (col == 1) {
        ACell.SetText(QStringLiteral("Open"));
        return;
    }
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    if (col - 2 < months.Count())
        ACell.SetText(LiteMonthHeading(*months.Months(col - 2), months.Count(), 14));
}

// Finds the row's periods in the month with this code, then takes the first for an opening count
// or the last for a closing one. A mob whose periods in the month hold 200 and then 180 opens at
// 200 and closes at 180. A row past the end of its list gives 0 and is not indexed.
float TFrameNumbersByMonth::RowNumber(int Row, int Code, bool Opening)
{
    if (Enterprise()) {
        if (Row >= static_cast<int>(FMobs.size()))
            return 0;
        TMobPeriodSet* set = FMobs[static_cast<std::size_t>(Row)]->MobPeriods().GetMonthByCode(Code, 0);
        if (!set || set->Count() == 0)
            return 0;
        return static_cast<float>(Opening ? set->First()->Number() : set->Last()->Number());
    }
    TPlan* plan = ShownPlan();
    if (!plan || Row >= plan->Enterprises().Count())
        return 0;
    TFarmPeriodSet* set = plan->Enterprises().Enterprises(Row)->Periods().MonthsByCode(Code, 0);
    if (!set || !set->Any())
        return 0;
    const TFarmPeriod* period = Opening ? set->First() : set->Last();
    return period->Data().StockInclOffFarm().Number().Daily();
}

void TFrameNumbersByMonth::DataGetCell(TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    ACell.SetState(Enterprise() ? csSelectable : csDisplay);
    if (col == 0) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetAlignment(caCenter);
        ACell.SetColWidth(3.0);
        if (Enterprise()) {
            if (row < static_cast<int>(FMobs.size()))
                ACell.SetText(FMobs[static_cast<std::size_t>(row)]->Name());
        } else if (TPlan* plan = ShownPlan(); plan && row < plan->Enterprises().Count()) {
            ACell.SetText(plan->Enterprises().Enterprises(row)->Name());
        }
        return;
    }
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    // Columns 1 and 2 both read month 0, one its opening and the other its closing count; column 5
    // reads month 3.
    const int index = col == 1 ? 0 : col - 2;
    if (index >= months.Count())
        return;
    const TMonth& month = *months.Months(index);
    InitDataCell(ACell, rfParchment, month.Era());
    // RowNumber gives 0 for a month without periods as well as for a count of nil, so the two look
    // alike in the grid.
    ACell.SetBlankZero(true);
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetDecimals(0);
    ACell.SetAsFloat(RowNumber(row, month.Code(), col == 1));
}
