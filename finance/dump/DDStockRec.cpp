/*
 * Fills a row list per species, joins them in FRows and shows the result turned on its side, with
 * each reconciliation row as a column and each month as a data row. Refresh must run before cells
 * are read, since the handlers look their columns up in FRows.
 */
#include "finance/dump/DDStockRec.h"

#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "pasture/periods/FarmPeriodList.h"

void TDDStockRec::Refresh()
{
    const TCalendar& calendar = Cal();
    TFarmPeriodList& periods = Plan()->Periods();
    FRowsSheep.Fill(calendar, periods, spSheep, false, false);
    FRowsBeef.Fill(calendar, periods, spBeef, false, false);
    FRowsDeer.Fill(calendar, periods, spDeer, false, false);
    FRows.Clear();
    for (const TStockRecRowList* list : {&FRowsSheep, &FRowsBeef, &FRowsDeer})
        FRows.AddFrom(calendar, *list);
    SetColCount(FRows.Count() + 1);
    SetRowCount(tbData, DisplayMonthCount());
}

void TDDStockRec::ColHeaderGetCell(TTableCell& Cell, int Col, int)
{
    Cell.SetText(Col == 0 ? QStringLiteral("Month (end)") : FRows.GetRow(Col - 1)->Caption());
}

void TDDStockRec::DataGetCell(TTableCell& Cell, int Col, int Row)
{
    const TMonth& month = DisplayMonth(Row);
    if (Col == 0) {
        Cell.SetText(month.AsExcelString());
        return;
    }
    const TStockRecRow& row = *FRows.GetRow(Col - 1);
    // A blank row's cells are left unset, which keeps its column empty.
    if (!row.IsBlank())
        Cell.SetAsFloat(row.GetByMonth(month.Code()));
}
