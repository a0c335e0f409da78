#pragma once

#include "finance/dump/ReportTable.h"
#include "pasture/periods/PeriodField.h"

class TPlan;

// The table of the supply and demand report of a plan: month by month, in
// standardised dry matter a day, the supply of pasture and supplements
// against the stock's demand on pasture and supplements, and the pasture's
// surplus; then the means over the displayed months and their totals.
// Figures are per grazing hectare or per total hectare as asked, and per day
// alone when the plan has no area.
class TSupplyDemandTable : public TReportTable
{
public:
    TSupplyDemandTable(TPlan& APlan, TAreaDenom ADenom) : FPlan(APlan), FDenom(ADenom) {}

    void Refresh() override;
    // The denominator in force after Refresh.
    TAreaDenom DenomInForce() const { return FDenomInForce; }

protected:
    void GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell) override;

private:
    TPlan& FPlan;
    TAreaDenom FDenom;
    TAreaDenom FDenomInForce = adGraze;
};
