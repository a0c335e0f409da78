/*
 * Puts mobs of sheep, cattle and deer on the period fixture, adds feeding periods to them and
 * checks growth, energy and intake against formulas written out in the tests. A period takes its
 * dates, head count, body weight and daily gain from AddPeriod, and its age, sex and matings from
 * the mob, so the mob is set up before the period's results are read. Many checks compare two
 * periods that differ in one respect, which isolates the effect of a mating, a sex or a season.
 */
#include "core/tests/TestDates.h"
#include "events/mating/MatingList.h"
#include "livestock/MobPeriod.h"
#include "livestock/mob/DeerMating.h"
#include "livestock/mob/Sheep.h"
#include "livestock/mob/SheepMating.h"
#include "livestock/tests/PeriodFarm.h"

#include <cmath>

namespace {

using SheepPeriod = PeriodFarm;

TEST_F(SheepPeriod, YoungSheepGrowFleeceByAgeAndGain)
{
    struct TCase
    {
        int StartAge; // months at the run's start: 1.5 less than in the August period
        double PerMonth;
    };
    for (const TCase c : {TCase{2, 0.125}, TCase{7, 0.205}}) {
        TMob* sheep = AddMob(spSheep, QStringLiteral("Lambs"));
        MakeYoung(sheep, c.StartAge);
        auto& period = AddPeriod<TSheepMobPeriod>(sheep, Day(2012, 8, 1), Day(2012, 8, 31), 100, 30, 0.2f);
        period.SetStartFleeceWt(1);
        ASSERT_EQ(period.Days(), 31);
        // Growth is a gain term plus a monthly rate over the period's share of a 30.4-day month.
        // For the younger lambs that is 0.0082 + 1.0197 * 0.125, about 0.136.
        const float growth = static_cast<float>(0.041 * 0.2 + 31 / 30.4 * c.PerMonth);
        EXPECT_FLOAT_EQ(period.FleeceGrowth(), growth) << c.StartAge;
        EXPECT_FLOAT_EQ(period.EndFleeceWt(), 1 + sheep->MobClass().FleeceScaler() * growth * 1.5f);
        EXPECT_FLOAT_EQ(period.EndLiveWt(), period.EndBodyWt() + period.EndFleeceWt());
        // A loss does not take fleece away: the gain term drops out instead of turning negative,
        // and the monthly part stays whole.
        period.SetBodyWtGain(-0.2f);
        EXPECT_FLOAT_EQ(period.FleeceGrowth(), static_cast<float>(31 / 30.4 * c.PerMonth)) << "no gain";
    }
}

TEST_F(SheepPeriod, AdultsGrowWoolBySeason)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    // The first half of February, 60 kg of body, 0.1 kg a day.
    auto& period = AddPeriod<TSheepMobPeriod>(sheep, Day(2013, 2, 1), Day(2013, 2, 15), 100, 60, 0.1f);
    // Worked through, theta is about 0.654 and base about 17.98. The gain term adds 0.005, so the
    // rate is near 17.99 and the growth over the 15 days, first and last included, near 0.27.
    const double theta = 2.5 * 6.283 / 24;
    const double base = (10.35 + 0.675 * std::sin(theta) + 2.303 * std::cos(theta)) / 0.77 * (1 + 0.0125 * 8);
    EXPECT_FLOAT_EQ(period.AdultWoolGrowthRate(), static_cast<float>(0.0375 / 0.77 * 0.1 + base));
    EXPECT_FLOAT_EQ(period.FleeceGrowth(), 15 * period.AdultWoolGrowthRate() / 1000);
}

TEST_F(SheepPeriod, OnlyPregnancyAndLactationChangeTheWoolGrowth)
{
    TMob* plain = AddMob(spSheep, QStringLiteral("Wethers"));
    TMob* mated = AddMob(spSheep, QStringLiteral("Ewes"));
    mated->Matings().AddMating();
    struct TCase
    {
        TDateTime Start;
        bool Changed;
    };
    // Before the mating, pregnant, lactating, weaned.
    for (const TCase c : {TCase{Day(2013, 2, 1), false}, TCase{Day(2013, 7, 1), true},
                          TCase{Day(2013, 10, 1), true}, TCase{Day(2014, 2, 1), false}}) {
        // Both mobs get the same dates, weight and gain, so a difference can come from the mating
        // alone. The rates are compared exactly: outside pregnancy and lactation the mating must
        // not change even the last bit.
        auto& without = AddPeriod<TSheepMobPeriod>(plain, c.Start, c.Start + 14, 100, 60, 0.1f);
        auto& with = AddPeriod<TSheepMobPeriod>(mated, c.Start, c.Start + 14, 100, 60, 0.1f);
        EXPECT_EQ(with.AdultWoolGrowthRate() != without.AdultWoolGrowthRate(), c.Changed)
            << DateOf(c.Start).toString().toStdString();
    }
}

TEST_F(SheepPeriod, PregnancyRaisesWhatAnEweCanEat)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    sheep->Matings().AddMating();
    auto& pregnant = AddPeriod<TSheepMobPeriod>(sheep, Day(2013, 8, 16), Day(2013, 8, 31), 100, 60, 0);
    const float preg = pregnant.DailyDMPerHead(efPreg, ppMean);
    // With no pregnancy demand the checks below would hold without showing anything, so a positive
    // value is required first.
    ASSERT_GT(preg, 0);
    // Together with the 0.3 share below, the minimum-cover potential holds 0.3 + 0.95 = 1.25 times
    // the pregnancy demand.
    EXPECT_FLOAT_EQ(pregnant.PotDailyDMForMinCoverPerHead(ppMean) - pregnant.PotDailyDMForLWGPerHead(ppMean),
                    0.95f * preg);
    // A mixed-age ewe eats 0.07289 of her mature weight^0.73 besides.
    EXPECT_FLOAT_EQ(pregnant.PotDailyDMForLWGPerHead(ppMean), 0.3f * preg + 0.07289f * sheep->MatureLwt073());
}

TEST_F(SheepPeriod, LactationRaisesWhatAnEweCanEat)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    auto* const mating = static_cast<TSheepMating*>(sheep->Matings().AddMating());
    // Five days after birth puts the period's start well inside the first 29 days, where the 0.54
    // applies.
    const TDateTime start = mating->BirthDate() + 5;
    auto& period = AddPeriod<TSheepMobPeriod>(sheep, start, start + 9, 100, 60, 0);
    ASSERT_TRUE(period.IsLactating());
    const float weaned = mating->Wean().WeanPctBest();
    // Up to 100 percent the share follows the weaning rate, beyond it each further lamb counts
    // 0.7. The two branches meet at 1: 80 percent gives 0.8 and 150 percent gives 1.35.
    const float r = weaned < 100 ? weaned / 100 : 0.7f * weaned / 100 + 0.3f;
    // Under 29 days since birth: 0.54 more for each weaned lamb's share.
    EXPECT_FLOAT_EQ(period.PotDailyDMForLWGPerHead(ppStart),
                    0.07289f * sheep->MatureLwt073() * (1 + 0.54f * r));
}

using GrowthCurvePeriod = PeriodFarm;

TEST_F(GrowthCurvePeriod, TheRateOfTheCurveByGainAndSex)
{
    struct TCase
    {
        TSpecies Species;
        TSexType Sex;
        float Gain;
        bool OldBeef;
        float AB;
    };
    // A losing mob gets half the rate of a gaining one for deer and for steers under the old beef
    // setting; otherwise losing steers get 0.05. A gain of exactly 0 counts as not losing, as the
    // heifer and the last stag show.
    for (const TCase c :
         {TCase{spBeef, sxHeifer, 0, false, 0.025f}, TCase{spBeef, sxSteer, -0.1f, false, 0.05f},
          TCase{spBeef, sxSteer, -0.1f, true, 0.0125f}, TCase{spBeef, sxSteer, 0.1f, true, 0.025f},
          TCase{spDeer, sxHind, -0.1f, false, 0.009f}, TCase{spDeer, sxHind, 0.1f, false, 0.018f},
          TCase{spDeer, sxStag, -0.1f, false, 0.013f}, TCase{spDeer, sxStag, 0, false, 0.026f}}) {
        UseOldBeef = c.OldBeef;
        TMob* mob = AddMob(c.Species, QStringLiteral("Mob"));
        mob->MobClass().Sex()->SetSex(c.Sex);
        TMobPeriod& period = AddPeriod(mob, Day(2012, 9, 1), Day(2012, 9, 15), 10, 300, c.Gain);
        EXPECT_FLOAT_EQ(period.AB(), c.AB) << SexName(c.Sex).toStdString() << " " << c.Gain;
    }
    // Put back explicitly, so that the setting left behind does not depend on which row comes
    // last.
    UseOldBeef = false;
}

TEST_F(GrowthCurvePeriod, TheCurvesTimeConstantFollowsTheSeason)
{
    TMob* beef = AddMob(spBeef, QStringLiteral("Heifers"));
    TMob* deer = AddMob(spDeer, QStringLiteral("Hinds"));
    // Each period runs 15 days from Start; no mob is changed between calls, so the season alone
    // moves the result.
    const auto zero = [&](TMob* Mob, TDateTime Start) { return AddPeriod(Mob, Start, Start + 14).TZero(); };
    // Cattle: faster from September to November.
    EXPECT_FLOAT_EQ(zero(beef, Day(2013, 1, 1)), beef->MatureLwt027() * 0.9f);
    EXPECT_FLOAT_EQ(zero(beef, Day(2012, 9, 1)), beef->MatureLwt027() * 1.07f);
    EXPECT_FLOAT_EQ(zero(beef, Day(2012, 12, 1)), beef->MatureLwt027() * 0.9f);
    // Deer: b is 1.65 from June to mid July, 1.3 in summer.
    const float scaled = deer->MatureLwt027() / std::pow(240.0f, 0.27f);
    // The constant is 5.95 / b times the scaled mature weight, so a larger b shortens it: 1.65
    // gives a factor of about 3.61 and 1.3 about 4.58.
    EXPECT_FLOAT_EQ(zero(deer, Day(2013, 6, 1)), 5.95f / 1.65f * scaled);
    EXPECT_FLOAT_EQ(zero(deer, Day(2013, 1, 1)), 5.95f / 1.3f * scaled);
    EXPECT_FLOAT_EQ(zero(deer, Day(2013, 4, 1)), 5.95f / 1.4f * scaled);
    EXPECT_FLOAT_EQ(zero(deer, Day(2013, 5, 16)), 5.95f / 1.5f * scaled);
}

TEST_F(GrowthCurvePeriod, MaintenanceIsWeightOverTheTimeConstant)
{
    TMob* beef = AddMob(spBeef, QStringLiteral("Heifers"));
    TMobPeriod& period = AddPeriod(beef, Day(2013, 1, 1), Day(2013, 1, 15), 10, 400, 0);
    EXPECT_EQ(period.Model(), rmCorvan);
    EXPECT_FLOAT_EQ(period.DailyMEPerHead(efMain, ppMean), 400 / period.TZero());
    // Zero gain is compared with a tolerance because the energy comes out of a floating-point
    // calculation and need not be exactly 0.
    EXPECT_NEAR(period.DailyMEPerHead(efGain, ppMean), 0, 1e-4) << "no gain";
    // The same period is changed in place, so its energy must be worked out anew from the gain;
    // the sign of the result follows the sign of the gain.
    period.SetBodyWtGain(0.5f);
    EXPECT_GT(period.DailyMEPerHead(efGain, ppMean), 0);
    period.SetBodyWtGain(-0.5f);
    EXPECT_LT(period.DailyMEPerHead(efGain, ppMean), 0);
}

TEST_F(GrowthCurvePeriod, MetabolicAgeAndSizeOfCattleAndDeer)
{
    // Calves this young fall under the lower bound of 8 weeks; the cows are left mixed-age and
    // reach the upper bound of 140.
    TMob* calves = AddMob(spBeef, QStringLiteral("Calves"));
    MakeYoung(calves, 1);
    TMob* cows = AddMob(spBeef, QStringLiteral("Cows"));
    TMob* hinds = AddMob(spDeer, QStringLiteral("Hinds"));
    // Weeks of age held between 8 and 140.
    EXPECT_FLOAT_EQ(AddPeriod(calves, Day(2012, 7, 1), Day(2012, 7, 15)).MetabolicAge(ppStart),
                    8 / calves->MatureLwt027());
    EXPECT_FLOAT_EQ(AddPeriod(cows, Day(2012, 7, 1), Day(2012, 7, 15)).MetabolicAge(ppStart),
                    140 / cows->MatureLwt027());
    EXPECT_FLOAT_EQ(AddPeriod(cows, Day(2012, 7, 1), Day(2012, 7, 15)).SC027(),
                    cows->MatureLwt027() / std::pow(1300.0f, 0.27f));
    // The reference weight here is 260 for deer, while the time constant above scales by 240, so
    // the two cannot be exchanged.
    EXPECT_FLOAT_EQ(AddPeriod(hinds, Day(2012, 7, 1), Day(2012, 7, 15)).SC027(),
                    hinds->MatureLwt027() / std::pow(260.0f, 0.27f));
}

TEST_F(GrowthCurvePeriod, StagsEatLessInTheRut)
{
    TMob* stags = AddMob(spDeer, QStringLiteral("Stags"));
    stags->MobClass().Sex()->SetSex(sxStag);
    MakeYoung(stags, 32);
    TMobPeriod& march = AddPeriod(stags, Day(2013, 3, 1), Day(2013, 3, 15));
    TMobPeriod& may = AddPeriod(stags, Day(2013, 5, 1), Day(2013, 5, 15));
    // The stags start at 32 months and are 40 months old by mid March; the factor is checked at
    // that age.
    ASSERT_EQ(std::nearbyint(march.AgeMonths(ppMean)), 40);
    EXPECT_FLOAT_EQ(march.PotDailyDMForMinCoverPerHead(ppMean),
                    0.6f * may.PotDailyDMForMinCoverPerHead(ppMean));
    // Hinds of the same age on the same dates show no drop, which ties the 0.6 to the stags and
    // rules out a general difference between March and May.
    TMob* hinds = AddMob(spDeer, QStringLiteral("Hinds"));
    MakeYoung(hinds, 32);
    EXPECT_FLOAT_EQ(AddPeriod(hinds, Day(2013, 3, 1), Day(2013, 3, 15)).PotDailyDMForMinCoverPerHead(ppMean),
                    AddPeriod(hinds, Day(2013, 5, 1), Day(2013, 5, 15)).PotDailyDMForMinCoverPerHead(ppMean));
}

TEST_F(GrowthCurvePeriod, LactationRaisesWhatACowCanEat)
{
    TMob* hinds = AddMob(spDeer, QStringLiteral("Hinds"));
    auto* const mating = static_cast<TDeerMating*>(hinds->Matings().AddMating());
    const TDateTime start = mating->BirthDate() + 20;
    TMobPeriod& lactating = AddPeriod(hinds, start, start + 9);
    // The dry period starts after weaning, so it gives the intake without the lactation factor.
    TMobPeriod& dry = AddPeriod(hinds, mating->WeanDate() + 5, mating->WeanDate() + 14);
    // Twenty days after birth the factor is 1 + 0.0013 * 162.8 * 0.657, about 1.139.
    const double day = 20;
    EXPECT_FLOAT_EQ(lactating.PotDailyDMForMinCoverPerHead(ppStart),
                    static_cast<float>(dry.PotDailyDMForMinCoverPerHead(ppStart) *
                                       (1 + 0.0013 * std::pow(day, 1.7) * std::exp(-0.021 * day))));
}

} // namespace
