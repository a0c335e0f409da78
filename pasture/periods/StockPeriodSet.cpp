/*
 * Finds the peaks of a set by handing Peak the figure to read from a stock period.
 */
#include "pasture/periods/StockPeriodSet.h"

#include <algorithm>

float TStockPeriodSet::MaxDailyDM() const
{
    return Peak([](const TStockPeriod& p) { return p.Data().DM().Demand().Daily(); });
}

float TStockPeriodSet::MaxDailyDMPerGrazeHa() const
{
    return Peak([](const TStockPeriod& p) { return p.Data().DM().Demand().DailyPerGrazeHa(); });
}

float TStockPeriodSet::MaxDailyDMPerTotalHa() const
{
    return Peak([](const TStockPeriod& p) { return p.Data().DM().Demand().DailyPerTotalHa(); });
}

float TStockPeriodSet::MaxNumber() const
{
    return Peak([](const TStockPeriod& p) {
        // Opening with 100 head and averaging 80 gives 100, so the axis also has room for the
        // opening count.
        return std::max(p.Data().Initial().Count(), p.Data().Number().Daily());
    });
}
