#pragma once

#include "finance/dump/DDReport.h"

#include <vector>

class TSupplement;

// The supplements with a feed that hold anything in the displayed months:
// a column each with the feed's dry matter and energy and the supplement's
// opening stock, purchases, production, sales, feeding and closing stock.
class TDDSupplements : public TDDReport
{
public:
    void Refresh() override;

protected:
    void ColHeaderGetCell(TTableCell& Cell, int Col, int Row) override;
    void DataGetCell(TTableCell& Cell, int Col, int Row) override;
    void TotalGetCell(TTableCell&, int, int) override {}

private:
    std::vector<TSupplement*> FList;
};
