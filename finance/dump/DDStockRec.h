#pragma once

#include "finance/dump/DDReport.h"
#include "finance/dump/StockRecRow.h"

// The closing head count of every sheep, beef and deer stock class (and
// each species' total) month by month: a column per row of the
// reconciliation, an empty one between species. Stock grazed off the farm
// and the first month's ageing are left out.
class TDDStockRec : public TDDReport
{
public:
    void Refresh() override;

protected:
    void ColHeaderGetCell(TTableCell& Cell, int Col, int Row) override;
    void DataGetCell(TTableCell& Cell, int Col, int Row) override;
    void TotalGetCell(TTableCell&, int, int) override {}

private:
    TStockRecRowList FRowsSheep;
    TStockRecRowList FRowsBeef;
    TStockRecRowList FRowsDeer;
    TStockRecRowList FRows;
};
