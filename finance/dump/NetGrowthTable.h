#pragma once

#include "finance/dump/ReportTable.h"

class TPlan;

// The table of the net growth report of a plan: month by month, per grazed
// hectare, the pasture's potential growth (base rate plus the nitrogen
// boost), the growth lost, gross growth, decay and net growth, a day and
// over the month, with the standardised net growth; then the totals per
// grazed hectare over the displayed months. Zeros are left empty.
class TNetGrowthTable : public TReportTable
{
public:
    explicit TNetGrowthTable(TPlan& APlan) : FPlan(APlan) {}

    void Refresh() override;

protected:
    void GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell) override;

private:
    TPlan& FPlan;
};
