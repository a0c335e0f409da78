#pragma once

#include "finance/dump/ReportTable.h"

#include <vector>

class TCalendar;
class TFarmPeriodList;
class TModelPeriodList;
class TPlan;

// What the net growth chart draws over the model periods of the display
// range, per grazed hectare a day: the potential growth (base rate plus the
// nitrogen boost) and the net growth, with the left axis's top.
struct TNetGrowthSeries
{
    struct TBar
    {
        float X0 = 0;
        float X1 = 0;
        float Potential = 0;
        float Net = 0;
    };
    std::vector<TBar> Bars;
    // At least 80; else the largest growth with nitrogen of a farm period
    // times 1.1.
    float YMax = 80;
};

// The table of the net growth report of a scenario (a plan, or the sum of
// all farms' scenarios): month by month, per grazed hectare, the pasture's
// potential growth (base rate plus the nitrogen boost), the growth lost,
// gross growth, decay and net growth, a day and over the month, with the
// standardised net growth; then the totals per grazed hectare over the
// displayed months. Zeros are left empty.
class TNetGrowthTable : public TReportTable
{
public:
    explicit TNetGrowthTable(TPlan& APlan);
    // The lists of a scenario that is no plan, over the calendar's display
    // range.
    TNetGrowthTable(TModelPeriodList& AModel, TFarmPeriodList& AFarm, const TCalendar* ACalendar);

    void Refresh() override;
    TNetGrowthSeries PlotSeries();

protected:
    void GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell) override;

private:
    TModelPeriodList& FModel;
    TFarmPeriodList& FFarm;
    const TCalendar* FCalendar;
};
