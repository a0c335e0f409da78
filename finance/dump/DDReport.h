#pragma once

#include "finance/dump/ReportTable.h"

class TCalendar;
class TMonth;
class TPlan;

// A section of the data dump made by a report of its own over one plan:
// one column-header row, twelve data rows and no total row until Refresh
// sizes it; each band's cells come from its handler.
class TDDReport : public TReportTable
{
public:
    TDDReport();

    TPlan* Plan() const { return FPlan; }
    void SetPlan(TPlan* Value) { FPlan = Value; }

protected:
    virtual void ColHeaderGetCell(TTableCell& Cell, int Col, int Row) = 0;
    virtual void DataGetCell(TTableCell& Cell, int Col, int Row) = 0;
    virtual void TotalGetCell(TTableCell& Cell, int Col, int Row) = 0;
    void GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell) override;

    // The plan's calendar.
    TCalendar& Cal() const;
    int DisplayMonthCount() const;
    // The Index-th displayed month.
    TMonth& DisplayMonth(int Index) const;

private:
    TPlan* FPlan = nullptr;
};
