#pragma once

#include "pasture/periods/FarmPeriod.h"

// Farm periods of one month or third, the display or the whole run, with
// their joined record and the peaks that scale plot axes.
class TFarmPeriodSet : public TDataPeriodSet<TFarmPeriod, TDemandData>
{
public:
    // Of the stock on the farm.
    float MaxDailyDM() const;
    float MaxDailyDMPerGrazeHa() const;
    float MaxDailyDMPerTotalHa() const;
    // Adjusted and nitrogen growth per grazed ha.
    float MaxDailyPGR() const;
    // The largest opening count or mean head count, grazed-off stock
    // included.
    float MaxNumber() const;
    // The start target per grazed ha.
    float MaxTargetCover() const;
};
