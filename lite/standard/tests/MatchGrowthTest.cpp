/*
 * Checks that matching growth to demand multiplies the base rates of differing blocks by one
 * common factor, total net demand over total net growth, and leaves them unchanged on a farm
 * without stock.
 */
#include "pasture/tests/ModelFarm.h"

#include <gtest/gtest.h>

#include <cmath>

// The plan's growth made to meet its stock's demand over the year.

TEST(MatchGrowthToDemand, ScalesEveryRunMonthsBaseRateByDemandOverGrowth)
{
    TModelFarm farm;
    TBlock* flats = farm.AddGrazed(100, 30, 1500);
    TBlock* hill = farm.AddGrazed(50, 12, 1500);
    farm.GrazeEwes(25);
    const TFeedData& feed = farm.Periods().All()->Data().Feed();
    // Taken before the plan is changed, because matching alters the growth it divides by. The
    // asserts keep it off 1, where unscaled rates would pass too.
    const float factor = feed.DMNet().Total() / feed.NetGrowth().Total();
    ASSERT_GT(factor, 0);
    ASSERT_GT(std::fabs(factor - 1), 0.01f);

    farm.Plan->MatchGrowthToDemand();
    const TMonthList& months = farm.Farm.Cal()->Run().Months();
    ASSERT_EQ(months.Count(), 12);
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        EXPECT_NEAR(flats->GetPGRBase(code, 0), 30 * factor, 0.001f) << code;
        EXPECT_NEAR(hill->GetPGRBase(code, 0), 12 * factor, 0.001f) << code;
    }
}

TEST(MatchGrowthToDemand, WithoutStockTheRatesStay)
{
    TModelFarm farm;
    TBlock* block = farm.AddGrazed(100, 30, 1500);
    farm.Plan->MatchGrowthToDemand();
    EXPECT_FLOAT_EQ(block->GetPGRBase(201207, 0), 30);
    EXPECT_FLOAT_EQ(block->GetPGRBase(201306, 0), 30);
}
