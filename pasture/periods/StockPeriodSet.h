#pragma once

#include "pasture/periods/StockPeriod.h"

// Stock periods of one month, the display or the whole run, with their
// joined record and the peaks that scale plot axes.
class TStockPeriodSet : public TDataPeriodSet<TStockPeriod, TStockData>
{
public:
    float MaxDailyDM() const;
    float MaxDailyDMPerGrazeHa() const;
    float MaxDailyDMPerTotalHa() const;
    // Stock periods grow no pasture.
    float MaxDailyPGR() const { return 0; }
    // The largest opening count or mean head count.
    float MaxNumber() const;
    float MaxTargetCover() const { return 0; }
};
