/*
 * Runs a mob through the twelve months from July 2012 and checks what the run leaves in its
 * periods, month sets, closing events and mating tallies. A test sets up events, matings or gains,
 * then has the mob run through Periods, Month or RunUnconstrained before it reads results. Results
 * kept on events and matings are written by the run, so they are read after it. The period list
 * also runs itself when it is read while out of date, which the tests on ageing and overflow rely
 * on. Periods, Month and Days force a new run on each call, so figures needed from an earlier run
 * are copied first.
 */
#include "core/farm/General.h"
#include "core/undo/Random.h"
#include "events/acquire/Found.h"
#include "events/acquire/MonthInitial.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Birth3.h"
#include "events/mating/MateMate.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingNumbers.h"
#include "livestock/ClusterStability.h"
#include "livestock/MobPeriod.h"
#include "livestock/run/MobState.h"
#include "livestock/tests/MobRunTesting.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using MobRun = MobRunFarm;
using DayPairs = std::vector<std::pair<int, int>>;

// A month without events has three periods: days 1 to 15, day 16 to the last but one, and the last
// day alone. An event inside a half starts a new period on its own day, so one on the 20th turns
// 16-30 into 16-19 and 20-30.
TEST_F(MobRun, EventsCutTheHalvesOfAMonthIntoPeriods)
{
    auto* day20 = AddTo<TWeight>(*Ewes, Day(2012, 8, 20));
    auto* day16 = AddTo<TWeight>(*Ewes, Day(2012, 9, 16));
    auto* first = AddTo<TWeight>(*Ewes, Day(2012, 10, 20));
    // Two weighings on one day must share a single cut but each still take effect.
    auto* second = AddTo<TWeight>(*Ewes, Day(2012, 10, 20));
    auto* off = AddTo<TWeight>(*Ewes, Day(2012, 11, 20));
    for (TWeight* weighing : {day20, day16, first, second, off})
        weighing->SetLiveWeight(70);
    // Nulled after its weight is set, so it is the null flag and not a missing weight that keeps
    // November uncut.
    off->SetIsNull(true);

    EXPECT_EQ(Days(*Ewes, 201207), (DayPairs{{1, 15}, {16, 30}, {31, 31}}))
        << "the close splits the last day";
    EXPECT_EQ(Days(*Ewes, 201208), (DayPairs{{1, 15}, {16, 19}, {20, 30}, {31, 31}}));
    EXPECT_EQ(Days(*Ewes, 201209), (DayPairs{{1, 15}, {16, 29}, {30, 30}})) << "a half's first day";
    EXPECT_EQ(Days(*Ewes, 201210), (DayPairs{{1, 15}, {16, 19}, {20, 30}, {31, 31}})) << "one split a day";
    // Delta is filled by the run, and the Days calls above have already run the mob.
    EXPECT_NE(first->Delta(), 0);
    EXPECT_NE(second->Delta(), 0) << "both events of the day apply";
    EXPECT_EQ(Days(*Ewes, 201211), (DayPairs{{1, 15}, {16, 29}, {30, 30}})) << "a null event does nothing";
    EXPECT_EQ(off->Delta(), 0);
    EXPECT_EQ(Days(*Ewes, 201302), (DayPairs{{1, 15}, {16, 27}, {28, 28}}));
}

TEST_F(MobRun, AClosingEventIsFilledOnlyWhenNothingFollowsItInItsHalf)
{
    // Shares the last day of the month with the closing event, so their order within the day
    // decides which comes last.
    auto* weighing = AddTo<TWeight>(*Ewes, Day(2012, 12, 31));
    weighing->SetLiveWeight(70);
    Periods(*Ewes);
    TEventSet& december = Ewes->Events().MonthsByCode(201212);
    auto* close = static_cast<TMonthFinal*>(december.FindByType(etMonthFinal));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Number(), 100);
    // Moves the close ahead of the weighing and clears its number. Had the second run filled it,
    // it would read 100 again as it did after the first.
    close->SetSortIndex(-1);
    close->SetNumber(0);
    Periods(*Ewes);
    ASSERT_EQ(december.Events(december.Count() - 1), weighing) << "the close moved before the weighing";
    EXPECT_EQ(close->Number(), 0) << "not filled";
}

TEST_F(MobRun, GainsAreHeldBetweenTheirLimits)
{
    // The run keeps a gain between -5 and 2.5 kg a day: 3 becomes 2.5, -7 becomes -5 and 1 passes
    // unchanged. Not-a-number has to land on a limit as well, here the lower one, or it would
    // spread into the weights.
    const struct
    {
        float Asked;
        float Run;
    } cases[] = {{3, 2.5f}, {-7, -5}, {std::numeric_limits<float>::quiet_NaN(), -5}, {1, 1}};
    for (const auto& c : cases) {
        Ewes->SetBwg(201208, c.Asked);
        RunUnconstrained(*Ewes);
        EXPECT_FLOAT_EQ(Ewes->ModelBwg(201208), c.Run) << c.Asked;
        // Not-a-number equals nothing, itself included, so the stored gain cannot be compared in
        // that case.
        if (!std::isnan(c.Asked)) {
            EXPECT_FLOAT_EQ(Ewes->Bwg(201208), c.Asked) << "the user's gain stays";
        }
        TMobPeriodSet& august = *Ewes->MobPeriods().GetMonthByCode(201208, 0);
        EXPECT_FLOAT_EQ(august.First()->BodyWtGain(), c.Run) << c.Asked;
    }
}

// However great a loss the user asks for, the run stops it at the least an
// animal of the mob weighs, and a mob already lighter loses nothing; the
// gain the run shows is the one it held the mob to.
TEST_F(MobRun, ALossStopsAtTheLeastAnAnimalWeighs)
{
    // A loss of 5 kg a day is itself within the limits for gains, so what stops it here is the
    // body weight.
    for (const int code : RunCodes())
        Ewes->SetBwg(code, -5);
    const float least = TMobPeriod::LeastBodyShare * Ewes->MatureLwt();
    ASSERT_GT(least, 1);
    TMobPeriodList& periods = Periods(*Ewes);
    ASSERT_GT(periods.Count(), 0);
    for (int i = 0; i < periods.Count(); ++i) {
        const TMobPeriod& period = *periods.Periods(i);
        EXPECT_GE(period.EndBodyWt(), least - 0.01f) << period.StartDateInt();
        // The gain shown must account for the whole change of weight over the period, which fails
        // if the run stops the weight but still shows the -5 asked for.
        EXPECT_FLOAT_EQ(period.EndBodyWt(), period.StartBodyWt() + period.BodyWtGain() * period.Days());
    }
    // Without this the checks above would also pass for a run that hardly lost weight.
    EXPECT_NEAR(periods.Periods(periods.Count() - 1)->EndBodyWt(), least, 0.01f) << "the loss went that far";
    EXPECT_FLOAT_EQ(Ewes->ModelBwg(201306), 0) << "at the least weight the mob holds its weight";
    EXPECT_FLOAT_EQ(Ewes->Bwg(201306), -5) << "the user's gain stays";

    // Open gives 2 kg of wool by default, so the live weight of least / 2 + 2 leaves a body of
    // half the least. The gains of -5 are still set, and the run must hold them at 0.
    Open(*Ewes, 100, least / 2 + 2);
    TMobPeriodList& light = Periods(*Ewes);
    for (int i = 0; i < light.Count(); ++i)
        EXPECT_EQ(light.Periods(i)->BodyWtGain(), 0) << light.Periods(i)->StartDateInt();
}

// A fleece entered heavier than the animals that carry it counts as the
// whole of their weight, wherever it is read: no body weighs less than
// nothing, before shearing or after it.
TEST_F(MobRun, AFleeceEnteredHeavierThanItsAnimalsIsTheWholeOfThem)
{
    // 90 kg of wool on a 60 kg ewe counts as 60, which leaves a body of 0.
    Open(*Ewes, 100, 60, 90);
    // The bought ewes are capped by their own weight: 80 kg of wool on 50 kg counts as 50, so 20
    // head bring 20 x 50 = 1000 kg in all.
    auto* bought = AddTo<TPurchase>(*Ewes, Day(2012, 7, 10));
    bought->SetBaseNumber(20);
    bought->Adult().SetLiveWt(50);
    bought->Adult().SetWoolWt(80);
    EXPECT_FLOAT_EQ(bought->Adult().BodyWt(), 0);
    EXPECT_FLOAT_EQ(bought->Adult().TotWoolWt(), 20 * 50);
    AddTo<TShear>(*Ewes, Day(2012, 9, 1));

    TMobPeriodList& periods = Periods(*Ewes);
    EXPECT_FLOAT_EQ(periods.Periods(0)->StartFleeceWt(), 60);
    // Summed over the whole run, as the purchase falls in just one of the periods.
    float boughtWool = 0;
    for (int i = 0; i < periods.Count(); ++i) {
        const TMobPeriod& period = *periods.Periods(i);
        boughtWool += period.TotalWoolWt(stBought);
        EXPECT_GE(period.StartBodyWt(), 0) << period.StartDateInt();
        EXPECT_GE(period.EndLiveWt(), 0) << period.StartDateInt();
    }
    EXPECT_FLOAT_EQ(boughtWool, 20 * 50) << "the stock record takes in the fleece the mob does";
}

TEST_F(MobRun, TheClosingEventHoldsTheMonthsNumbers)
{
    // Mated before the run starts, so the ewes are pregnant in July and have lambs at foot by
    // September.
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(Day(2012, 3, 20));
    mating->Mate().SetPregPctUser(150);
    auto* bought = AddTo<TPurchase>(*Ewes, Day(2012, 7, 10));
    bought->SetBaseNumber(20);
    auto* sold = AddTo<TSale>(*Ewes, Day(2012, 7, 20));
    sold->Sell().SetVerb(svNumber);
    sold->Sell().SetNumber(15);
    auto* died = AddTo<TDeath>(*Ewes, Day(2012, 7, 22));
    died->Sell().SetVerb(svNumber);
    died->Sell().SetNumber(3);

    // 100 opening + 20 bought - 15 sold - 3 dead = 102, which the month set, the closing event and
    // its tally must each give.
    TMobPeriodSet& july = Month(*Ewes, 201207);
    EXPECT_EQ(july.TotalNumber(stInitial), 100);
    EXPECT_EQ(july.TotalNumber(stBought), 20);
    EXPECT_EQ(july.TotalNumber(stSold), 15);
    EXPECT_EQ(july.TotalNumber(stDied), 3);
    EXPECT_EQ(july.TotalNumber(stFinal), 102) << "opening plus acquisitions less disposals";
    auto* close = static_cast<TMonthFinal*>(Ewes->Events().MonthsByCode(201207).FindByType(etMonthFinal));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Number(), 102);
    // The event and the month set reach their closing weight separately, so half a kilogram of
    // difference is allowed.
    EXPECT_NEAR(close->Adult().LiveWt(), july.EndLiveWt(), 0.5);
    EXPECT_EQ(close->F0() + close->F1() + close->F2() + close->F3(), 102) << "every ewe in the tally";
    EXPECT_GT(close->F2(), 0) << "a pregnancy of 150 has twins";
    EXPECT_GT(close->PregPct(), 100);
    // No lambs are born yet in July. September, after the birth, gives the opposite picture.
    EXPECT_EQ(close->LactPct(), 0);

    TMonthFinal* september =
        static_cast<TMonthFinal*>(Ewes->Events().MonthsByCode(201209).FindByType(etMonthFinal));
    ASSERT_NE(september, nullptr);
    EXPECT_GT(september->Female() + september->Male(), 100) << "lambs at foot after the birth";
    EXPECT_GT(september->LactPct(), 100);
}

TEST_F(MobRun, SystemBirthsSplitTheLambsBySex)
{
    // 100 ewes at 151 per cent have 151 lambs, and the odd one is a female: 76 and 75. At 150 the
    // halves are even.
    for (const auto& [pct, females, males] : {std::tuple{150, 75, 75}, std::tuple{151, 76, 75}}) {
        // Clears the mating of the case before, which would otherwise give a birth of its own in
        // this run.
        Ewes->Matings().DeleteAll();
        TMating* mating = Ewes->Matings().AddMating();
        mating->SetMateDate(Day(2012, 3, 20));
        mating->Mate().SetPregPctUser(static_cast<float>(pct));
        // The birth is made by the run from the mating, so it is looked for afterwards among the
        // events.
        Periods(*Ewes);
        TBirth3* birth = nullptr;
        for (TMobEvent* event : Ewes->Events().All())
            if (event->EventType() == etBirth3)
                birth = static_cast<TBirth3*>(event);
        ASSERT_NE(birth, nullptr) << pct;
        EXPECT_EQ(birth->NumFemale(), females) << pct;
        EXPECT_EQ(birth->NumMale(), males) << pct;
    }
}

TEST_F(MobRun, ABirthWithoutAWeightGetsTheSpeciesOne)
{
    TMob* hinds = AddMob(spDeer, QStringLiteral("Hinds"));
    // The wool is given as 0 because Open would otherwise put 2 kg on the hinds.
    Open(*hinds, 50, 100, 0);
    auto* birth = AddTo<TBirth3>(*hinds, Day(2012, 11, 20));
    birth->SetNumFemale(20);
    birth->SetNumMale(20);
    // Weights of 0 stand for none entered, and the run puts 10 kg, the one for deer, in their
    // place.
    birth->SetBirthWtFemale(0);
    birth->SetBirthWtMale(0);
    // A birth on the 20th starts a period, so the starting weight of the period found for that day
    // is the weight at birth.
    TMobPeriod* after = Periods(*hinds).ByDate(Day(2012, 11, 20));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->OffspringFemale().Number(), 20);
    EXPECT_NEAR(after->OffspringFemale().StartLwt(), 10, 0.01);
    EXPECT_NEAR(after->OffspringMale().StartLwt(), 10, 0.01);
}

// Sells lambs five days after birth, while 0.041 of their live weight less 0.75 is still negative:
// at 10 kg it gives -0.34, which has to be held at 0.
TEST_F(MobRun, AYoungLambsFleeceIsNeverBelowNothing)
{
    auto* birth = AddTo<TBirth3>(*Ewes, Day(2012, 8, 5));
    birth->SetNumFemale(5);
    birth->SetNumMale(5);
    birth->SetBirthWtFemale(10);
    birth->SetBirthWtMale(10);
    auto* sale = AddTo<TSale>(*Ewes, Day(2012, 8, 10));
    sale->SetSource(dpsOffspringAll);
    sale->Sell().SetVerb(svAll);
    Periods(*Ewes);
    EXPECT_EQ(sale->Offspring().Number(), 10);
    EXPECT_NEAR(sale->Offspring().LiveWt(), 10, 0.01);
    EXPECT_EQ(sale->Offspring().FleeceWt(), 0) << "10 x 0.041 - 0.75 is below 0";
    // Lambs sold straight from their mothers are recorded as weaned out of the mob.
    EXPECT_EQ(Month(*Ewes, 201208).TotalNumber(stWeanOut), 10);
}

// July's periods are 15, 15 and 1 days long, so a plain mean of the three would count the 31st as
// much as a whole half. Weighted by head and days, the divisor is 100 x 31 = 3100.
TEST_F(MobRun, TheSetsWeighByHeadAndDays)
{
    TMobPeriodSet& july = Month(*Ewes, 201207);
    float sum = 0;
    float heads = 0;
    for (int i = 0; i < july.Count(); ++i) {
        const TMobPeriod& p = *july.Periods(i);
        sum += static_cast<float>(p.Number()) * p.MeanLiveWt() * static_cast<float>(p.Days());
        heads += static_cast<float>(p.Number() * p.Days());
    }
    EXPECT_NEAR(july.AvgNumber(), 100, 1e-4);
    EXPECT_NEAR(july.AvgLiveWt(), sum / heads, 1e-3);
    EXPECT_TRUE(july.Any());
}

TEST_F(MobRun, AMobWithoutAnimalsReadsNothing)
{
    // With no animals the periods are still there, but averages by head would divide by 0. They
    // have to read 0, and Any tells this apart from real figures.
    Open(*Ewes, 0, 60);
    TMobPeriodSet& july = Month(*Ewes, 201207);
    ASSERT_GT(july.Count(), 0);
    EXPECT_FALSE(july.Any());
    EXPECT_EQ(july.AvgNumber(), 0);
    EXPECT_EQ(july.AvgLiveWt(), 0);
    EXPECT_EQ(july.AvgLiveWtGain(), 0);
    EXPECT_EQ(july.FirstAge(), 0);
    EXPECT_EQ(july.LastLwt(), 0);
    EXPECT_EQ(Ewes->MonthlyEndWeight(201207), 0);
}

TEST_F(MobRun, TheWeightChangeLeavesTheDeadOut)
{
    auto* died = AddTo<TDeath>(*Ewes, Day(2012, 9, 10));
    died->Sell().SetVerb(svNumber);
    died->Sell().SetNumber(10);
    TMobPeriodSet& september = Month(*Ewes, 201209);
    // The weight that left with the dead is above 0 and is not added back, so the change is simply
    // closing less opening weight.
    const float change = september.TotalLiveWt(stFinal) - september.TotalLiveWt(stInitial);
    EXPECT_GT(september.TotalLiveWt(stDied), 0);
    EXPECT_FLOAT_EQ(september.WeightChange(), change);
}

// The feeding standard's energy of pregnancy is the ewe's own: a 50 kg ewe of
// a 55 kg breed carrying a single lamb, at day 133, needs about 11 to 12 MJ
// ME a day in all, as the published standards give.
TEST_F(MobRun, AnEweCarryingOneLambNeedsWhatTheFeedingStandardsSay)
{
    Farm.SetUseAusModel(true);
    TMob* ewes = AddMob(spSheep, QStringLiteral("Cheviots"));
    ewes->MobClass().DamBreed()->SetBreed(brCheviot);
    ewes->MobClass().SireBreed()->SetBreed(brCheviot);
    ewes->SetMixedAge(false);
    ewes->SetStartAge(30);
    ASSERT_FLOAT_EQ(ewes->MatureLwt(), 55);
    // 52 kg with 2 kg of wool gives the 50 kg body the standard speaks of.
    Open(*ewes, 100, 52, 2);
    // With no gain or loss the body stays at 50 kg up to the days looked at, and no energy for
    // weight change enters the total.
    for (const int code : RunCodes())
        ewes->SetBwg(code, 0);
    TMating* mating = ewes->Matings().AddMating();
    mating->SetMateDate(Day(2012, 11, 1));
    // A pregnancy of 100 per cent stands for one lamb to each ewe.
    mating->Mate().SetPregPctActual(100);
    RunUnconstrained(*ewes);
    ASSERT_NEAR(mating->Mate().MateWt(), 50, 0.5f);
    TMobPeriodList& run = ewes->MobPeriods();
    // Makes sure some period had its middle within three days of day 133. Otherwise the loop would
    // skip them all and the test would pass without checking anything.
    bool seen = false;
    for (int i = 0; i < run.Count(); ++i) {
        TMobPeriod& period = *run.Periods(i);
        const int day = mating->DaysSinceMating(period.MidDate());
        if (day < 130 || day > 136)
            continue;
        seen = true;
        EXPECT_NEAR(period.MeanBodyWt(), 50, 0.5f);
        // The part due to pregnancy is checked apart from the total, so that an error in one
        // cannot be hidden by another part of the energy.
        EXPECT_NEAR(period.DailyMEPerHead(efPreg, ppMean), 3.4f, 0.4f) << day;
        const float total = period.DailyMEPerHead(efTotal, ppMean);
        EXPECT_GT(total, 10.5f) << day;
        EXPECT_LT(total, 12.5f) << day;
    }
    EXPECT_TRUE(seen);
}

// A mob of one age whose mating or weaning falls outside the run takes the
// weight the run has at its nearer end; without any weight of the tallies
// the dams' weight at weaning comes from the run, not the usual ewe's.
TEST_F(MobRun, MatingWeightsOutsideTheRunComeFromItsEnds)
{
    // One mating lies before the run's first day in July 2012. The other is inside it, but its
    // weaning falls after the last day, 30 June 2013.
    Ewes->SetMixedAge(false);
    Ewes->SetStartAge(30);
    TMating* early = Ewes->Matings().AddMating();
    early->SetMateDate(Day(2012, 3, 1));
    TMating* late = Ewes->Matings().AddMating();
    late->SetMateDate(Day(2013, 5, 1));
    ASSERT_GT(late->WeanDate(), Day(2013, 6, 30));
    // Copied as numbers, since the next call of Month runs the mob again.
    const float start = Month(*Ewes, 201207).StartBodyWt();
    const float end = Month(*Ewes, 201306).EndBodyWt();
    // The ends must lie well apart, or a weight taken from the wrong one could pass. At 0.05 kg a
    // day the year adds about 18 kg.
    ASSERT_GT(end, start + 10) << "the ewes gain over the year";
    EXPECT_FLOAT_EQ(early->Numbers().MateWt().ModelWeight(), start);
    EXPECT_FALSE(early->Numbers().MateWt().WeightKnown()) << "not seen by the run";
    EXPECT_FLOAT_EQ(late->Numbers().WeanWt().ModelWeight(), end);
    EXPECT_FLOAT_EQ(late->WeanDamWt(), end);

    // Drops the tallied weights, so the dams' weight has to come from the run's last period. There
    // it is the mean live weight less the mean fleece, not the end weight used before.
    late->Numbers().Forget();
    ASSERT_EQ(late->Numbers().WeanWt().TallyWeight(), 0);
    TMobPeriod& last = *Ewes->MobPeriods().ByDate(Day(2013, 6, 30));
    EXPECT_FLOAT_EQ(late->WeanDamWt(), last.MeanLiveWt() - last.MeanFleeceWt());
}

// Every month of a mob balances: open + weaned in + bought + transferred in
// - sold - died - transferred out + adjusted = close, adults lost and found
// being adjustments.
TEST_F(MobRun, LostAndFoundAdultsKeepEveryMonthsHeadBalanced)
{
    auto* lost = AddTo<TLost>(*Ewes, Day(2012, 9, 10));
    lost->Sell().SetVerb(svNumber);
    lost->Sell().SetNumber(20);
    AddTo<TFound>(*Ewes, Day(2012, 10, 20))->SetBaseNumber(6);
    auto* died = AddTo<TDeath>(*Ewes, Day(2012, 11, 5));
    died->Sell().SetVerb(svNumber);
    died->Sell().SetNumber(3);
    AddTo<TPurchase>(*Ewes, Day(2013, 2, 1))->SetBaseNumber(10);
    // Run once and read all months from this one list, so the figures compared come from the same
    // run.
    TMobPeriodList& run = Periods(*Ewes);
    for (const int code : RunCodes()) {
        const TMobPeriodSet& month = *run.GetMonthByCode(code, 0);
        const std::int32_t in = month.TotalNumber(stInitial) + month.TotalNumber(stWeanIn) +
                                month.TotalNumber(stBought) + month.TotalNumber(stTrIn);
        const std::int32_t out =
            month.TotalNumber(stSold) + month.TotalNumber(stDied) + month.TotalNumber(stTrOut);
        EXPECT_EQ(in - out + month.TotalNumber(stAdjust), month.TotalNumber(stFinal)) << code;
    }
    // Losses enter the adjustment as negative and finds as positive, so both can simply be added
    // in the balance above.
    EXPECT_EQ(run.GetMonthByCode(201209, 0)->TotalNumber(stAdjust), -20);
    EXPECT_EQ(run.GetMonthByCode(201210, 0)->TotalNumber(stAdjust), 6);
    // 100 - 20 lost + 6 found - 3 dead + 10 bought = 93.
    EXPECT_EQ(run.GetMonthByCode(201306, 0)->TotalNumber(stFinal), 100 - 20 + 6 - 3 + 10);
    // The adjusted weight carries the same sign as the head count: 20 lost ewes of more than 55 kg
    // give less than -1100 kg.
    EXPECT_LT(run.GetMonthByCode(201209, 0)->TotalLiveWt(stAdjust), -20 * 55.0f);
}

// In a long-term farm a mob opens as the mob it ages from ended: a change of
// that mob leaves its results out of date, unless notification is
// suspended.
TEST_F(MobRun, AChangeReachesTheMobsThatAgeFromIt)
{
    Farm.General().SetLongTerm(true);
    TMob* lambs = AddMob(spSheep, QStringLiteral("Lambs"));
    lambs->SetMixedAge(false);
    lambs->SetStartAge(4);
    Open(*lambs, 100, 25, 0.5f);
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    hoggets->SetOtherMob(lambs);
    hoggets->SetOpenState(osAged);
    // Gains are set for both mobs, and the lambs' 0.1 kg a day is what the March change below
    // takes away.
    for (const int code : RunCodes()) {
        lambs->SetBwg(code, 0.1f);
        hoggets->SetBwg(code, 0.05f);
    }
    TMobPeriodList& run = hoggets->MobPeriods();
    const float before = run.GetMonthByCode(201207, 0)->StartLiveWt();
    EXPECT_FLOAT_EQ(before, lambs->FinalLiveWt());
    lambs->SetBwg(201303, 0);
    // The change marks the other mob's list out of date but does not run it. The read of July that
    // follows does, and so picks up the lambs' new final weight.
    EXPECT_FALSE(run.Intact());
    const float after = run.GetMonthByCode(201207, 0)->StartLiveWt();
    EXPECT_NEAR(before - after, 3.1f, 0.3f) << "31 days at 0.1 kg a day less";
    EXPECT_FLOAT_EQ(after, lambs->FinalLiveWt());
    {
        // The scope ends with this block, so the list must still be intact inside it and out of
        // date straight after.
        const TSuspendScope quiet(*lambs);
        lambs->SetBwg(201304, 0);
        EXPECT_TRUE(run.Intact()) << "nothing reaches it while suspended";
    }
    EXPECT_FALSE(run.Intact()) << "the change is passed on once resumed";
}

TEST_F(MobRun, AnAgedMobOpensWithThePredecessorsRoundedNumber)
{
    Farm.General().SetLongTerm(true);
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    TMob* aged = AddMob(spSheep, QStringLiteral("Two-tooths"));
    aged->SetOtherMob(hoggets);
    aged->SetOpenState(osAged);
    ASSERT_EQ(aged->OpenState(), osAged);
    // Halves round to the even number: 99.5 opens with 100, but 98.5 with 98 and not 99.
    for (const auto& [last, opening] : {std::pair{99.5f, 100}, std::pair{98.5f, 98}}) {
        // Sets the end of the mob before directly, so the opening can be tested without running
        // that mob.
        hoggets->SetFinalState(last, 40, 0.1f, 0, 0, 1);
        // ClusterStableA is shared by all mobs, and a run clears it when the opening it takes over
        // differs. It is raised before each run because the run is only seen to lower it.
        ClusterStableA = true;
        aged->RunMob(true, false, false);
        EXPECT_EQ(aged->Events().Initial().BaseNumber(), opening) << last;
        EXPECT_FALSE(ClusterStableA) << "the opening changed";
        ClusterStableA = true;
        aged->RunMob(true, false, false);
        EXPECT_TRUE(ClusterStableA) << "it did not change again";
    }
    // The opening comes from the mob before, so the user may not edit it.
    EXPECT_FALSE(aged->Events().Initial().CanEdit());
}

TEST_F(MobRun, AMobGivesTheSameResultsWhateverRanBeforeIt)
{
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(Day(2012, 3, 20));
    auto* sale = AddTo<TSale>(*Ewes, Day(2012, 12, 5));
    sale->SetSource(dpsOffspringAll);
    sale->SetRuleType(rtRandom);
    sale->Sell().SetVerb(svNumber);
    sale->Sell().SetNumber(30);
    // The gains the run holds to the feed and the matings' tallies feed the
    // next run, so the mob is first run until they have settled.
    for (int i = 0; i < 2; ++i)
        RunUnconstrained(*Ewes);
    // Taken after the mob has settled and before anything else runs. It holds each period's dates,
    // numbers and closing weights.
    const auto first = Recorded(*Ewes);
    // Another mob's run, a thousand random draws and a new seed all disturb state the mobs share.
    // The random sale of 30 lambs would show it if the run depended on where the draws had got to.
    TMob* other = AddMob(spSheep, QStringLiteral("Other"));
    Open(*other, 300, 45);
    Periods(*other);
    for (int i = 0; i < 1000; ++i)
        Random(1000);
    RandSeed = 12345;
    RunUnconstrained(*Ewes);
    // Compared exactly, without tolerance, as the same input must give the same numbers.
    EXPECT_EQ(Recorded(*Ewes), first);
}

TEST_F(MobRun, AnOverflowEndsTheRunAndLeavesNoPeriods)
{
    // Each number fits in 32 bits, but together they make 4,000,000,000, above the limit of
    // 2,147,483,647, so the run fails when the purchase is added in September.
    Open(*Ewes, 2'000'000'000, 60);
    auto* bought = AddTo<TPurchase>(*Ewes, Day(2012, 9, 1));
    bought->SetBaseNumber(2'000'000'000);
    EXPECT_THROW(Ewes->MobPeriods().ForceRun(true), std::overflow_error);
    // Periods from July and August were already due before the failure, so the list must be
    // emptied, marked out of date and no longer running. A list left as running or intact would
    // keep later reads from running it.
    EXPECT_FALSE(Ewes->MobPeriods().Intact()) << "the next read runs it again";
    EXPECT_FALSE(Ewes->MobPeriods().Running());
    // ItemCount looks at the list as it is, while Count, used below, brings it up to date first.
    EXPECT_EQ(Ewes->MobPeriods().ItemCount(), 0) << "no half-written list";
    bought->SetBaseNumber(10);
    EXPECT_GT(Ewes->MobPeriods().Count(), 0) << "the next change runs it again";
}

TEST_F(MobRun, MonthFiguresComeFromTheRun)
{
    // No run is forced before this call, so asking for the figures has to bring the periods up to
    // date by itself.
    const TMobMonthFigures figures = Ewes->MonthFigures(201208);
    EXPECT_TRUE(figures.Any);
    EXPECT_NEAR(figures.AvgNumber, 100, 1e-4);
    EXPECT_GT(figures.DailyDMPerHead, 0);
    EXPECT_NEAR(figures.TotalDM, Month(*Ewes, 201208).TotalDM(), 1e-3);
}

} // namespace
