/*
 * Passes each cell request to the handler of its band and gives the derived reports the plan's
 * calendar. SetPlan must come before the month helpers are used, since they go through Cal, which
 * throws without a plan or calendar.
 */
#include "finance/dump/DDReport.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"

#include <stdexcept>

TDDReport::TDDReport()
{
    SetRowCount(tbColHeader, 1);
    SetRowCount(tbData, 12);
    SetRowCount(tbTotal, 0);
}

void TDDReport::GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell)
{
    switch (Band) {
    case tbColHeader:
        ColHeaderGetCell(Cell, Col, Row);
        break;
    case tbData:
        DataGetCell(Cell, Col, Row);
        break;
    case tbTotal:
        TotalGetCell(Cell, Col, Row);
        break;
    }
}

TCalendar& TDDReport::Cal() const
{
    TCalendar* calendar = FPlan ? FPlan->Cal() : nullptr;
    if (!calendar)
        throw std::logic_error("A report of the data dump needs a plan of a farm");
    return *calendar;
}

int TDDReport::DisplayMonthCount() const
{
    return Cal().Display().Months().Count();
}

// Index counts from 0 and must stay below DisplayMonthCount.
TMonth& TDDReport::DisplayMonth(int Index) const
{
    return *Cal().Display().Months().Months(Index);
}
