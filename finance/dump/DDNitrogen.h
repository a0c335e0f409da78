#pragma once

#include "finance/dump/DDReport.h"

#include <vector>

class TNitrogen;

// The nitrogen applications shown in the displayed months, block by block:
// a column each with its date, rate, response, duration, area, amount and
// cost, beside the units and the totals of area, amount and cost.
class TDDNitrogen : public TDDReport
{
public:
    void Refresh() override;

protected:
    void ColHeaderGetCell(TTableCell& Cell, int Col, int Row) override;
    void DataGetCell(TTableCell& Cell, int Col, int Row) override;
    void TotalGetCell(TTableCell&, int, int) override {}

private:
    std::vector<TNitrogen*> FList;
    float FTotArea = 0;
    float FTotAmount = 0;
    float FTotCost = 0;
};
