#pragma once

#include "finance/dump/ReportTable.h"
#include "pasture/periods/PeriodField.h"

#include <vector>

class TCalendar;
class TFarmPeriodList;
class TModelPeriodList;
class TPlan;

// What the supply and demand chart draws, in the table's denominator: the
// supply (pasture and supplements) as one step a display month, the demand
// from each farm period's start to its finish, x in days from the start of
// the display range, and the left axis's top.
struct TSupplyDemandSeries
{
    struct TStep
    {
        float X0 = 0;
        float X1 = 0;
        float Y0 = 0;
        float Y1 = 0;
    };
    std::vector<TStep> Supply;
    std::vector<TStep> Demand;
    // 1.1 times the largest of 10, the months' supply and the periods'
    // demand.
    float YMax = 11;
};

// The table of the supply and demand report of a scenario (a plan, or the
// sum of all farms' scenarios): month by month, in standardised dry matter a
// day, the supply of pasture and supplements against the stock's demand on
// pasture and supplements, and the pasture's surplus; then the means over
// the displayed months and their totals. Figures are per grazing hectare or
// per total hectare as asked, and per day alone when the scenario has no
// area.
class TSupplyDemandTable : public TReportTable
{
public:
    enum TColumn
    {
        sdDate,
        sdSupplyPasture,
        sdSupplySupps,
        sdSupplyTotal,
        sdDemandPasture,
        sdDemandSupps,
        sdDemandTotal,
        sdDifference,
        SupplyDemandCols
    };

    TSupplyDemandTable(TPlan& APlan, TAreaDenom ADenom);
    // The lists of a scenario that is no plan, over the calendar's display
    // range.
    TSupplyDemandTable(TModelPeriodList& AModel, TFarmPeriodList& AFarm, const TCalendar* ACalendar,
                       TAreaDenom ADenom);

    void Refresh() override;
    // The denominator in force after Refresh.
    TAreaDenom DenomInForce() const { return FDenomInForce; }
    // After Refresh.
    TSupplyDemandSeries PlotSeries();

protected:
    void GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell) override;

private:
    TModelPeriodList& FModel;
    TFarmPeriodList& FFarm;
    const TCalendar* FCalendar;
    TAreaDenom FDenom;
    TAreaDenom FDenomInForce = adGraze;
};
