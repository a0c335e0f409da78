/*
 * Sets target weights on a mob in a run and checks which daily gains change. SaveBWGs records the
 * gains a drag starts from, SetTargetLwt spreads the difference over the days since the anchor,
 * and Month gives the weights that result. End weights work within their own month instead.
 */
#include "livestock/tests/MobRunTesting.h"

#include <cmath>

namespace {

using MobTargeting = MobRunFarm;

TEST_F(MobTargeting, AStartWeightSpreadsOverTheMonthsFromTheAnchor)
{
    Ewes->SaveBWGs();
    const float start = Month(*Ewes, 201209).StartLiveWt();
    // From 1 July to 1 September: 62 days.
    Ewes->SetTargetLwt(201209, start - 6.2f);
    // 6.2 less over 31 + 31 days is 0.1 a day, and the gain was 0.05, so both months get -0.05.
    EXPECT_NEAR(Ewes->Bwg(201207), -0.05f, 1e-4);
    EXPECT_NEAR(Ewes->Bwg(201208), -0.05f, 1e-4);
    EXPECT_FLOAT_EQ(Ewes->Bwg(201209), 0.05f) << "the target month keeps its gain";
    EXPECT_NEAR(Month(*Ewes, 201209).StartLiveWt(), start - 6.2f, 0.1);
    EXPECT_TRUE(Ewes->MobPeriods().Intact());
}

TEST_F(MobTargeting, TheMovesOfOneDragDoNotAddUp)
{
    Ewes->SaveBWGs();
    const float start = Month(*Ewes, 201209).StartLiveWt();
    Ewes->SetTargetLwt(201209, start - 6.2f);
    // Works from the saved gains again; adding to the current ones would give -0.15.
    Ewes->SetTargetLwt(201209, start - 6.2f);
    EXPECT_NEAR(Ewes->Bwg(201207), -0.05f, 1e-4);
    Ewes->SetTargetLwt(201209, start);
    EXPECT_NEAR(Ewes->Bwg(201207), 0.05f, 1e-4);
}

TEST_F(MobTargeting, DraggingTheFirstMonthMovesTheOpeningWeight)
{
    Ewes->SaveBWGs();
    // No month lies before the first one to spread over, so the opening purchase takes the weight.
    Ewes->SetTargetLwt(201207, 70);
    EXPECT_FLOAT_EQ(Ewes->Events().Initial().Adult().LiveWt(), 70);
    EXPECT_NEAR(Month(*Ewes, 201207).StartLiveWt(), 70, 0.5);
}

TEST_F(MobTargeting, AFixedWeightLaterOnForbidsTheTarget)
{
    Ewes->SaveBWGs();
    // October lies beyond the target month, yet its fixed start weight blocks the change until
    // ClearLwtAnchors removes it.
    Ewes->SetFixedStartLwt1(201210, true);
    const float start = Month(*Ewes, 201209).StartLiveWt();
    Ewes->SetTargetLwt(201209, start - 6.2f);
    EXPECT_FLOAT_EQ(Ewes->Bwg(201207), 0.05f);
    EXPECT_FLOAT_EQ(Ewes->Bwg(201208), 0.05f);
    Ewes->ClearLwtAnchors();
    Ewes->SetTargetLwt(201209, start - 6.2f);
    EXPECT_NEAR(Ewes->Bwg(201207), -0.05f, 1e-4);
}

TEST_F(MobTargeting, AnEndWeightIsReachedWithinTheTolerance)
{
    const float end = Month(*Ewes, 201210).EndLiveWt();
    Ewes->SetTargetLwt2(201210, end - 3);
    EXPECT_NEAR(Month(*Ewes, 201210).EndLiveWt(), end - 3, 0.01);
    EXPECT_NEAR(Ewes->MonthlyEndWeight(201210), end - 3, 0.01);
    EXPECT_EQ(Ewes->MonthlyEndNumber(201210), 100);
}

TEST_F(MobTargeting, AnEndWeightTypedMovesTheMonthsGain)
{
    const float end = Ewes->MonthlyEndWeight(201211);
    const float gain = Ewes->Bwg(201211);
    Ewes->SetMonthlyEndWeight(201211, end - 3);
    // November has 30 days, so 3 less at its end is 0.1 a day.
    EXPECT_NEAR(Ewes->Bwg(201211), gain - 3.0f / 30, 1e-4);
    EXPECT_FALSE(Ewes->MobPeriods().Intact()) << "no run; the next read runs";
    Ewes->SetMonthlyEndWeight(201211, -1);
    EXPECT_NEAR(Ewes->Bwg(201211), gain - 3.0f / 30, 1e-4) << "a negative weight changes nothing";
}

} // namespace
