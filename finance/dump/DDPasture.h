#pragma once

#include "finance/dump/DDReport.h"

// The pasture cover at the start of the displayed months and at the end of
// each: the pasture model's minimum and model covers.
class TDDPastureCover : public TDDReport
{
public:
    void Refresh() override;

protected:
    void ColHeaderGetCell(TTableCell& Cell, int Col, int Row) override;
    void DataGetCell(TTableCell& Cell, int Col, int Row) override;
    void TotalGetCell(TTableCell&, int, int) override {}
};

// Each block's modified growth rate, month by month, and its annual total.
class TDDPastureGrowth : public TDDReport
{
public:
    void Refresh() override;

protected:
    void ColHeaderGetCell(TTableCell& Cell, int Col, int Row) override;
    void DataGetCell(TTableCell& Cell, int Col, int Row) override;
    void TotalGetCell(TTableCell& Cell, int Col, int Row) override;
};
