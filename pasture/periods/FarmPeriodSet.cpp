/*
 * Finds the largest value of one demand, growth, head count or cover figure over the set's
 * periods. Each method hands Peak a small reader that takes one period and returns its figure.
 */
#include "pasture/periods/FarmPeriodSet.h"

#include <algorithm>

float TFarmPeriodSet::MaxDailyDM() const
{
    return Peak([](const TFarmPeriod& p) { return p.Data().StockOnFarm().DM().Demand().Daily(); });
}

float TFarmPeriodSet::MaxDailyDMPerGrazeHa() const
{
    return Peak([](const TFarmPeriod& p) { return p.Data().StockOnFarm().DM().Demand().DailyPerGrazeHa(); });
}

float TFarmPeriodSet::MaxDailyDMPerTotalHa() const
{
    return Peak([](const TFarmPeriod& p) { return p.Data().StockOnFarm().DM().Demand().DailyPerTotalHa(); });
}

float TFarmPeriodSet::MaxDailyPGR() const
{
    return Peak([](const TFarmPeriod& p) { return p.Data().Land().PGRWithN(); });
}

float TFarmPeriodSet::MaxNumber() const
{
    return Peak([](const TFarmPeriod& p) {
        const TStockData& stock = p.Data().StockInclOffFarm();
        // Stock leaving during the period pull the mean below the opening count: 100 head at the
        // start with a mean of 80 give 100.
        return std::max(stock.Initial().Count(), stock.Number().Daily());
    });
}

float TFarmPeriodSet::MaxTargetCover() const
{
    return Peak([](const TFarmPeriod& p) { return p.Data().Land().TargetCover().Start().PerGrazeHa(); });
}
