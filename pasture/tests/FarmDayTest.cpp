/*
 * Checks the arithmetic of daily pasture growth and the list of day records built on it. The first
 * tests pin down the growth factor for a day of the year, green mass and total mass, then the step
 * from a base rate to daily growth and back. The FarmDays fixture holds a year of records, made
 * afresh for each test. Its tests cover averages over days, the agreement of forward figures
 * (names ending in 1) with backward ones (ending in 2), and the spreading of a measured cover over
 * earlier days.
 */
#include "pasture/model/FarmDay.h"

#include "core/calendar/DateTime.h"
#include "pasture/model/GrowthResponse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Growth response

TEST(GrowthResponse, LittleGreenGrowsSlowlyButShortPastureAtHalfSpeed)
{
    // Without green mass the exponent is 20: 0.969^20 is about 0.533, and 1.05 - 1.455 * 0.533
    // gives 0.275. That is below 0.5, so the lower limit for short pasture shows in the result.
    const float noGreen = 1.05f - 1.455f * std::pow(0.969f, 20.0f);
    EXPECT_NEAR(noGreen, 0.275f, 0.001f);
    EXPECT_NEAR(PastureGrowthFactor(100, 0, 2500), noGreen, 1e-5f) << "dense, but not dense enough to matter";
    EXPECT_EQ(PastureGrowthFactor(100, 0, 1999), 0.5f) << "raised to half below a total of 2000";
    EXPECT_EQ(PastureGrowthFactor(100, 3000, 1999), 1.0f) << "much green grows at the full rate";
}

TEST(GrowthResponse, DensePastureGrowsLessAndThenShrinks)
{
    for (const int day : {1, 180, 355}) {
        SCOPED_TRACE(day);
        EXPECT_LE(PastureGrowthFactor(day, 3000, 5000), 0.05f + 1e-6f);
        EXPECT_LT(PastureGrowthFactor(day, 3000, 6000), 0);
        // The factor is not held at zero: 1.55 - 1.8 = -0.25, the same on all three days, so
        // density alone decides here.
        EXPECT_NEAR(PastureGrowthFactor(day, 3000, 6000), 1.55f - 1.8f, 1e-5f);
    }
}

TEST(GrowthResponse, TheSeasonMovesTheGreenResponse)
{
    // The seasonal divisor is largest on day 355, so the same green mass
    // answers least then and most half a year away.
    EXPECT_LT(PastureGrowthFactor(355, 500, 2000), PastureGrowthFactor(172, 500, 2000));
    // The exponent is about 36.1 on this day, which gives 1.05 - 1.455 * 0.321, or roughly 0.583.
    EXPECT_NEAR(PastureGrowthFactor(355, 500, 2000), 1.05f - 1.455f * std::pow(0.969f, 1.4f / 3.878f * 100),
                1e-4f);
}

TEST(GrowthResponse, NovemberGrowsATenthLess)
{
    // Both calls pass day 300, so the seasonal part is equal and only the month argument can cause
    // a difference.
    const float october = DailyGrowthFromRate(300, 10, 800, 1600, 40);
    const float november = DailyGrowthFromRate(300, 11, 800, 1600, 40);
    EXPECT_FLOAT_EQ(november, 0.9f * october);
    EXPECT_FLOAT_EQ(october, PastureGrowthFactor(300, 800, 1600) * 40 * 0.95f);
}

TEST(GrowthResponse, TheBaseRateIsFoundBackWhileThereIsAFactor)
{
    // Each case needs a positive factor, because a rate cannot be found back from growth that was
    // multiplied by zero. The cases include both sides of the 2000 limit, November's reduction and
    // a rate of 0.
    const struct
    {
        int Day;
        int Month;
        float Green;
        float Total;
        float Rate;
    } cases[] = {{15, 1, 0, 1200, 25},      {200, 7, 900, 1800, 12}, {320, 11, 1500, 2400, 60},
                 {320, 11, 2500, 4500, 30}, {100, 4, 4000, 5100, 8}, {60, 3, 1000, 1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.Day << " total " << c.Total);
        ASSERT_GT(PastureGrowthFactor(c.Day, c.Green, c.Total), 0);
        const float growth = DailyGrowthFromRate(c.Day, c.Month, c.Green, c.Total, c.Rate);
        // The 1 + Rate keeps some tolerance when the rate is 0 and widens it in proportion for
        // larger rates.
        EXPECT_NEAR(BaseRateFromGrowth(c.Day, c.Month, c.Green, c.Total, growth), c.Rate,
                    1e-4f * (1 + c.Rate));
    }
}

TEST(GrowthResponse, WithoutAFactorTheGrowthIsOnlyUndoneForEfficiency)
{
    // The factor at a total of 6000 is -0.25, and dividing by it would turn growth into a negative
    // rate. It is left out: 9.5 / 0.95 = 10, and in November 8.55 / (0.95 * 0.9) = 10.
    EXPECT_FLOAT_EQ(BaseRateFromGrowth(100, 5, 3000, 6000, 9.5f), 10);
    EXPECT_FLOAT_EQ(BaseRateFromGrowth(100, 11, 3000, 6000, 8.55f), 10);
}

// Daily records

class FarmDays : public ::testing::Test
{
protected:
    // July 2012 to June 2013.
    FarmDays() { List.Reset(First, Last); }

    static int Day(int Year, int Month, int DayOfMonth)
    {
        return DayNumber(EncodeDate(Year, Month, DayOfMonth));
    }

    // Every day of the list ends on Cover, having grown Net.
    void Fill(float Cover, float Net)
    {
        for (int i = 0; i < List.Count(); ++i) {
            List.Days(i).SetCoverPost2(Cover);
            List.Days(i).SetNetGrowth2(Net);
        }
    }

    // First and Last are initialised before the constructor body passes them to Reset.
    const int First = Day(2012, 7, 1);
    const int Last = Day(2013, 6, 30);
    TFarmDayList List;
};

TEST_F(FarmDays, RecordsKnowTheirDayAndStartAsNew)
{
    ASSERT_EQ(List.Count(), 365);
    const TFarmDay& day = *List.ByDate(Day(2013, 2, 1));
    EXPECT_EQ(day.Date(), Day(2013, 2, 1));
    // Unlike the free function the fixture calls, the record's DayNumber counts within the year:
    // 31 + 1 = 32.
    EXPECT_EQ(day.DayNumber(), 32);
    EXPECT_EQ(day.Month(), 2);
    EXPECT_EQ(day.GreenPct(), 1);
    EXPECT_EQ(day.DecayPct(), 0);
    EXPECT_EQ(day.CoverPost2(), 0);
    EXPECT_EQ(List.Last().Date(), Last);
}

TEST_F(FarmDays, DaysOutsideTheRunHaveNoRecordAndReadNothing)
{
    EXPECT_EQ(List.ByDate(First - 1), nullptr);
    EXPECT_EQ(List.ByDate(Last + 1), nullptr);
    Fill(1500, 20);
    EXPECT_FLOAT_EQ(List.ByRange(fdcNetGrowth2, First, First + 9), 20);
    EXPECT_FLOAT_EQ(List.ByRange(fdcNetGrowth2, First - 10, First + 9), 10) << "ten days read 0";
    EXPECT_EQ(List.ByRange(fdcNetGrowth2, Last + 1, Last + 30), 0);
    EXPECT_EQ(List.ByRange(fdcNetGrowth2, First + 5, First + 4), 0) << "an empty range";
    TFarmDayList empty;
    EXPECT_EQ(empty.ByMonth(fdcGrowthRate2, 201207), 0);
}

TEST_F(FarmDays, ThirdsOfTheMonthAndALeapFebruary)
{
    TFarmDayList leap;
    leap.Reset(Day(2012, 2, 1), Day(2012, 2, 29));
    // Each day grows its own day of the month, so an average reveals which days went into it: 1 to
    // 10 give 55 / 10 = 5.5.
    for (int i = 0; i < leap.Count(); ++i)
        leap.Days(i).SetNetGrowth2(static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(leap.BySubMonth(fdcNetGrowth2, 201202, 1), 5.5f);
    EXPECT_FLOAT_EQ(leap.BySubMonth(fdcNetGrowth2, 201202, 2), 15.5f);
    EXPECT_FLOAT_EQ(leap.BySubMonth(fdcNetGrowth2, 201202, 3), 25) << "the 21st to the 29th";
    // Third 0 means the whole month: 435 / 29 = 15.
    EXPECT_FLOAT_EQ(leap.BySubMonth(fdcNetGrowth2, 201202, 0), 15);
    EXPECT_FLOAT_EQ(leap.ByMonth(fdcNetGrowth2, 201202), 15);
}

TEST_F(FarmDays, BackwardFiguresFindTheForwardRateOfAnUnbentDay)
{
    TFarmDay& day = *List.ByDate(Day(2012, 10, 12));
    day.SetCoverPre1(1500);
    day.SetGreenPct(0.6f);
    day.SetDecayPct(0.01f);
    day.SetGrowthRate1(30);
    day.SetNBoost(4);
    // The forward results become the backward inputs, so the backward path must return to the rate
    // of 30. This has to follow the setters above, which the forward figures depend on.
    day.SetNetGrowth2(day.NetGrowth1());
    day.SetCoverPost2(day.CoverPost1());
    EXPECT_FLOAT_EQ(day.CoverPre2(), 1500);
    EXPECT_FLOAT_EQ(day.GrossGrowth2(), day.GrossGrowth1());
    EXPECT_NEAR(day.GrowthRate2(), 30, 1e-3f) << "the nitrogen growth comes off";
    EXPECT_NEAR(day.Figure(fdcGrowthRate2), 30, 1e-3f);
    day.SetQualityPre(10);
    day.SetQualityPost(11);
    // Each cover is weighted by the quality on its own side of the day. A better quality therefore
    // counts as growth for the whole cover: 1500 * (11 - 10) / 10.8 is about 139 even without net
    // growth.
    EXPECT_FLOAT_EQ(day.NetGrowthStdDM2(), (day.CoverPost2() * 11 - 1500 * 10) / 10.8f);
    EXPECT_FLOAT_EQ(day.NetGrowthStdDM1(), day.NetGrowthStdDM2());
}

TEST_F(FarmDays, ADayThatLostEverythingExplainsNoRate)
{
    TFarmDay& day = *List.ByDate(First);
    day.SetCoverPost2(0);
    day.SetNetGrowth2(-800);
    day.SetDecayPct(1);
    EXPECT_EQ(day.GrowthRate2(), 0);
    // A decay above 1 would leave a negative share of the cover, and the rate must still read 0.
    day.SetDecayPct(1.2f);
    EXPECT_EQ(day.GrowthRate2(), 0);
    day.SetDecayPct(0);
    day.SetNetGrowth2(-50);
    day.SetCoverPost2(750);
    EXPECT_EQ(day.GrowthRate2(), 0) << "a loss explains no negative rate";
}

TEST_F(FarmDays, AMeasuredCoverIsSpreadOverTheDaysSinceTheAssessmentBefore)
{
    Fill(1500, 5);
    const int before = Day(2012, 9, 10);
    const int measured = before + 30;
    // The cover is 300 above the recorded 1500, and 300 / 30 adds 10 to each day's growth of 5.
    // The recorded growth is kept and corrected, not replaced.
    List.ApplyCoverEvent(measured, 1800, before);
    EXPECT_EQ(List.ByDate(before)->CoverPost2(), 1500) << "the day of the assessment before stays";
    EXPECT_EQ(List.ByDate(before)->NetGrowth2(), 5);
    for (int k = 1; k <= 30; ++k) {
        const TFarmDay& day = *List.ByDate(before + k);
        EXPECT_FLOAT_EQ(day.NetGrowth2(), 15) << k;
        EXPECT_NEAR(day.CoverPost2(), 1500 + 10.0f * static_cast<float>(k), 1e-3f) << k;
    }
    // Days after the measurement keep their old cover; the event does not carry forward.
    EXPECT_EQ(List.ByDate(measured + 1)->CoverPost2(), 1500);
}

TEST_F(FarmDays, TheSpreadReachesBackToTheFirstOfTheMonthBeforeAtMost)
{
    Fill(2000, 0);
    const int measured = Day(2013, 3, 15);
    List.ApplyCoverEvent(measured, 2000 - 43, First - 1);
    EXPECT_EQ(List.ByDate(Day(2013, 1, 31))->CoverPost2(), 2000);
    EXPECT_FLOAT_EQ(List.ByDate(Day(2013, 2, 1))->NetGrowth2(), -1) << "43 days from 1 February";
    EXPECT_NEAR(List.ByDate(measured)->CoverPost2(), 2000 - 43, 1e-3f);

    // An assessment on the same day leaves no days to spread over.
    List.ApplyCoverEvent(measured, 3000, measured);
    EXPECT_NEAR(List.ByDate(measured)->CoverPost2(), 2000 - 43, 1e-3f);
}

} // namespace
