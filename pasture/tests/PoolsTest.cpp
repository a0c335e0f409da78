/*
 * Checks the arithmetic of a value split into green, dead and stem, and the diet and pasture types
 * that hold such splits. The types differ in what a new total does to an empty split: TPools stays
 * at 0, having no proportions to keep, while the TPastureGSD types share the total out in thirds.
 */
#include "core/tests/RecordingUserInterface.h"
#include "pasture/periods/Diet.h"
#include "pasture/periods/PastureGSD.h"

#include <gtest/gtest.h>

namespace {

TPools Triple(float Green, float Dead, float Stem)
{
    TPools pools;
    pools.SetGreen(Green);
    pools.SetDead(Dead);
    pools.SetStem(Stem);
    return pools;
}

TEST(Pools, AnEmptyTripleStaysEmpty)
{
    TPools pools;
    EXPECT_EQ(pools.PctGreen(), 0);
    EXPECT_EQ(pools.PctStem(), 0);
    pools.SetTotal(500);
    EXPECT_EQ(pools.Total(), 0);
    EXPECT_EQ(pools.WeightedAverage(Triple(0, 0, 0)), 0);
}

TEST(Pools, SubtractingKeepsTheDifferenceOfTheTotals)
{
    TPools pools = Triple(5, 20, 5);
    // Green can give only 5 of the 10, so the other 5 come from dead and stem in proportion: 25
    // shrinks to 20, which makes 20 into 16 and 5 into 4.
    pools.SubtractPools(Triple(10, 0, 0));
    EXPECT_FLOAT_EQ(pools.Green(), 0);
    EXPECT_FLOAT_EQ(pools.Dead(), 16);
    EXPECT_FLOAT_EQ(pools.Stem(), 4);
    EXPECT_FLOAT_EQ(pools.Total(), 20);
}

TEST(Pools, Arithmetic)
{
    TPools pools = Triple(600, 300, 100);
    EXPECT_FLOAT_EQ(pools.PctGreen(), 60);
    EXPECT_FLOAT_EQ(pools.NonStem(), 900);
    pools.SetTotal(500);
    EXPECT_FLOAT_EQ(pools.Green(), 300);
    // The pools are 300, 150 and 50 here, so the divisors 3, 0 and 2 leave 100, 150 and 25.
    pools.DividePools(Triple(3, 0, 2));
    EXPECT_FLOAT_EQ(pools.Green(), 100);
    EXPECT_FLOAT_EQ(pools.Dead(), 150) << "a divisor of 0 leaves the pool";
    EXPECT_FLOAT_EQ(pools.Stem(), 25);
    // Unlike a divisor, a factor of 0 counts: 200 + 0 + 100.
    pools.MultiplyPools(Triple(2, 0, 4));
    EXPECT_FLOAT_EQ(pools.Total(), 300);
    pools.SetPools(-1, 2, -3);
    pools.FixNegatives();
    EXPECT_EQ(pools.Total(), 2);
    // Qualities 12, 8, 6 over masses 1, 2, 1.
    EXPECT_FLOAT_EQ(Triple(12, 8, 6).WeightedAverage(Triple(1, 2, 1)), 8.5f);
}

TEST(Pools, DebugShowsTheValues)
{
    TRecordingUserInterface ui;
    Triple(1.5f, 2, 3).Debug(1);
    ASSERT_EQ(ui.Entries.size(), 1u);
    EXPECT_EQ(ui.Entries[0].Text, " Green 1.5 Stem 3.0 Dead  2.0");
    EXPECT_EQ(ui.Entries[0].Kind, mkInformation);
}

TEST(Diet, QualityOfAPoolWithoutDryMatterIsStandard)
{
    TDiet diet;
    // SetPools takes stem before dead, so the 40 of energy over 5 of dry matter is the dead pool's
    // 8, and stem is the one without dry matter.
    diet.ME().SetPools(110, 0, 40);
    diet.DM().SetPools(10, 0, 5);
    EXPECT_FLOAT_EQ(diet.QualGreen(), 11);
    EXPECT_FLOAT_EQ(diet.QualDead(), 8);
    EXPECT_FLOAT_EQ(diet.QualStem(), 10.8f);
    EXPECT_FLOAT_EQ(diet.QualTotal(), 10);
    EXPECT_FLOAT_EQ(TDiet().QualTotal(), 10.8f);
}

TEST(PastureGSD, AnEmptyTripleTakesAThirdEach)
{
    TPastureGSD gsd;
    gsd.SetTotal(300);
    EXPECT_FLOAT_EQ(gsd.Green(), 100);
    EXPECT_FLOAT_EQ(gsd.Stem(), 100);
    gsd.SetGreen(200);
    gsd.SetTotal(200);
    EXPECT_FLOAT_EQ(gsd.Green(), 100);
    EXPECT_FLOAT_EQ(gsd.PctGreen(), 50);
    EXPECT_FLOAT_EQ(gsd.NonStem(), 150);

    TPastureGSD1 pools;
    EXPECT_EQ(pools.PctDead(), 0);
    pools.SetTotalTotal(30);
    EXPECT_FLOAT_EQ(pools.Dead().Total(), 10);
    pools.Green().SetTotal(40);
    // The pools hold 40, 10 and 10; doubling their total of 60 doubles each, so stem is 20 of 120.
    pools.SetTotalTotal(120);
    EXPECT_FLOAT_EQ(pools.Green().Total(), 80);
    EXPECT_FLOAT_EQ(pools.PctStem(), 50.0f / 3);
}

} // namespace
