/*
 * Checks the energy, feed, weight, carcass and capital figures that a mob period works out,
 * against written-out formulas, against what the matings, price classes and feeding model answer
 * themselves, or against one another. A test adds a mob to the fixture's farm, adds a period to it
 * with dates, number, weight and daily gain, then reads figures at the period's start, mean or
 * finish. Several tests change an input between two reads, so the order of reads and setters is
 * part of what they check. The recording periods override the maintenance energy to see, from
 * inside, which gains ConstrainLWG tries while it fits the gain to the feed.
 */
#include "livestock/MobPeriod.h"

#include "core/tests/TestDates.h"
#include "events/mating/MatingList.h"
#include "finance/DressingOut.h"
#include "finance/Price.h"
#include "finance/StockPriceClass.h"
#include "finance/TaxYears.h"
#include "livestock/mob/BeefMating.h"
#include "livestock/mob/DeerMating.h"
#include "livestock/mob/SheepMating.h"
#include "livestock/tests/PeriodFarm.h"

#include <cmath>
#include <vector>

namespace {

// The empty-period test walks this list, so a factor left out of it goes unchecked there; adding
// one means raising the 13 as well.
constexpr std::array<TEnergyFactor, 13> AllFactors{efMain,     efGain,    efPreg,     efLact,         efBaby,
                                                   efDispMain, efBody,    efBodyPreg, efBodyPregLact, efTotal,
                                                   efAusMain,  efAusGain, efPotential};
constexpr std::array<TPeriodPos, 3> AllPositions{ppStart, ppMean, ppFinish};

// A period that notes every gain it is asked to feed, in order.
template<class TP> class TRecordingPeriod : public TP
{
public:
    using TP::TP;
    // Mutable because the energy getter that fills it is const. Tests clear it just before
    // ConstrainLWG, so that gains asked about while the period was being set up do not count as
    // steps.
    mutable std::vector<float> Gains;

protected:
    float GetMEMain(TPeriodPos When) const override
    {
        // One step may ask for maintenance more than once, at the same gain, and should count
        // once. Only a repeat of the last gain is skipped: a gain returned to later is noted
        // again.
        if (Gains.empty() || Gains.back() != this->BodyWtGain())
            Gains.push_back(this->BodyWtGain());
        return TP::GetMEMain(When);
    }
};

// A sheep period whose demand is 1000 MJ a day whatever its gain.
class TInsatiablePeriod : public TRecordingPeriod<TSheepMobPeriod>
{
public:
    using TRecordingPeriod::TRecordingPeriod;

protected:
    // A demand that does not fall with the gain can never be brought down to the feed limit, so
    // only the walk's own step limit can end it.
    float GetMEMain(TPeriodPos When) const override
    {
        // Called for its note of the gain alone; the energy it returns is dropped.
        TRecordingPeriod::GetMEMain(When);
        return 1000;
    }
    // Without this a falling gain would make the gain energy negative and pull the total down
    // towards the limit.
    float GetMEGain(TPeriodPos) const override { return 0; }
};

using MobPeriod = PeriodFarm;

// A mating of the mob's species, added to its mating list with its defaults.
TMating* MakeMating(TMob* Mob)
{
    return Mob->Matings().AddMating();
}

TEST_F(MobPeriod, APeriodWithoutAnimalsNeedsNothing)
{
    for (const TSpecies species : {spSheep, spBeef, spDeer}) {
        SCOPED_TRACE(SpeciesAsString(species).toStdString());
        TMob* mob = AddMob(species, QStringLiteral("Mob"));
        // A pregnant mating would add energy to any animals.
        MakeMating(mob);
        // The number is 0 while the weight of 40 and the gain of 0.2 are real, so each zero below
        // comes from there being no animals and not from empty inputs.
        TMobPeriod& period = AddPeriod(mob, Day(2013, 7, 1), Day(2013, 7, 15), 0, 40, 0.2f);
        // Ten offspring to no dams would make the lactation percentage a division by zero; LactPct
        // has to answer 0.
        period.OffspringMale().SetNumber(10);
        EXPECT_EQ(period.EndBodyWt(), 0);
        EXPECT_EQ(period.EndLiveWt(), 0);
        EXPECT_EQ(period.LactPct(), 0);
        for (const TPeriodPos position : AllPositions) {
            for (const TEnergyFactor factor : AllFactors)
                EXPECT_EQ(period.DailyMEPerHead(factor, position), 0) << factor << " at " << position;
            EXPECT_EQ(period.DailyDM(position), 0);
        }
        EXPECT_EQ(period.TotalDM(), 0);
    }
}

TEST_F(MobPeriod, SheepMaintenanceAndGainByTheSheepEquations)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    // With no gain the mean weight is still the 40 given at the start, so maintenance is 0.55 x
    // 40^0.75, about 8.75 MJ.
    TMobPeriod& period = AddPeriod(sheep, Day(2012, 9, 1), Day(2012, 9, 15), 100, 40, 0);
    EXPECT_EQ(period.Model(), rmTavl);
    EXPECT_FLOAT_EQ(period.DailyMEPerHead(efMain, ppMean), 0.55f * std::pow(40.0f, 0.75f));
    EXPECT_EQ(period.DailyMEPerHead(efGain, ppMean), 0);

    // At maturity 1 a loss of 0.1 kg a day: (0.45 / 0.010) x -0.1 / 0.5.
    period.SetStartLiveWt(2 * sheep->MatureLwt());
    period.SetBodyWtGain(-0.1f);
    // Read at the start, where the weight is still exactly the one set; the loss has lowered it by
    // the mean. The worked figure below holds only at maturity 1.
    ASSERT_EQ(period.Maturity(ppStart), 1);
    EXPECT_FLOAT_EQ(period.DailyMEPerHead(efGain, ppStart), -9);
}

TEST_F(MobPeriod, DisplayedMaintenanceTakesInALossOfWeight)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    TMobPeriod& period = AddPeriod(sheep, Day(2012, 9, 1), Day(2012, 9, 15));
    for (const float gain : {0.1f, 0.0f, -0.1f}) {
        period.SetBodyWtGain(gain);
        const float main = period.DailyMEPerHead(efMain, ppMean);
        const float energy = period.DailyMEPerHead(efGain, ppMean);
        // At a gain of 0.1 the display shows maintenance alone; at -0.1 the energy is negative and
        // is taken off it. At 0 both branches give the same, so the boundary does not matter.
        // efBody is the plain sum in all three cases.
        EXPECT_FLOAT_EQ(period.DailyMEPerHead(efDispMain, ppMean), energy > 0 ? main : main + energy) << gain;
        EXPECT_FLOAT_EQ(period.DailyMEPerHead(efBody, ppMean), main + energy);
    }
}

TEST_F(MobPeriod, DryMatterIsTheEnergyAtTenPointEightMegajoules)
{
    TMob* beef = AddMob(spBeef, QStringLiteral("Heifers"));
    TMobPeriod& period = AddPeriod(beef, Day(2012, 9, 1), Day(2012, 9, 15), 50, 400, 0.5f);
    const float total = period.DailyMEPerHead(efTotal, ppMean);
    EXPECT_GT(total, 0);
    EXPECT_FLOAT_EQ(period.DailyDMPerHead(efTotal, ppMean), total / 10.8f);
    EXPECT_FLOAT_EQ(period.DailyDM(ppMean), total / 10.8f * 50);
    // Both end days count: 1 to 15 September is 15 days, not 14.
    EXPECT_FLOAT_EQ(period.TotalDM(), period.DailyDM(ppMean) * 15);
}

TEST_F(MobPeriod, ChangedInputsAreWorkedOutAfresh)
{
    TMob* beef = AddMob(spBeef, QStringLiteral("Heifers"));
    TMobPeriod& period = AddPeriod(beef, Day(2012, 9, 1), Day(2012, 9, 15), 50, 400, 0.5f);
    // This read comes before the weight changes, so that a figure kept from it would show up as
    // stale in the checks that follow.
    const float main = period.DailyMEPerHead(efMain, ppStart);
    period.SetStartLiveWt(500);
    // Beef maintenance goes up in proportion to weight, so 500 kg in place of 400 gives 1.25 times
    // the first figure.
    EXPECT_FLOAT_EQ(period.DailyMEPerHead(efMain, ppStart), main * 500 / 400) << "W / TZero";
    period.SetStartLiveWt(400);
    EXPECT_FLOAT_EQ(period.DailyMEPerHead(efMain, ppStart), main);
}

TEST_F(MobPeriod, PotentialIntakeStaysForTheLifeOfAPeriod)
{
    TMob* beef = AddMob(spBeef, QStringLiteral("Heifers"));
    MakeYoung(beef, 6);
    TMobPeriod& period = AddPeriod(beef, Day(2012, 9, 1), Day(2012, 9, 15), 50, 150, 0.5f);
    const float intake = period.PotDailyDMForMinCoverPerHead(ppMean);
    // A higher gain raises the mean weight, yet the intake must stay exactly as first read. Unlike
    // maintenance in the test before, it is not worked out again when an input changes.
    period.SetBodyWtGain(1.5f);
    EXPECT_EQ(period.PotDailyDMForMinCoverPerHead(ppMean), intake);
    EXPECT_FLOAT_EQ(period.Accessibility(ppMean), intake * beef->IParam());
    EXPECT_FLOAT_EQ(period.PotDailyDMForLWG(ppMean), intake * 50);
}

TEST_F(MobPeriod, TheFeedingStandardTakesOverMaintenanceAndGain)
{
    // Switched on before any period is made, so each one is built and read under the feeding
    // standard.
    Farm.SetUseAusModel(true);
    for (const TSpecies species : {spSheep, spBeef, spDeer}) {
        SCOPED_TRACE(SpeciesAsString(species).toStdString());
        TMob* mob = AddMob(species, QStringLiteral("Mob"));
        TMobPeriod& period = AddPeriod(mob, Day(2012, 9, 1), Day(2012, 9, 15), 100, 100, 0.3f);
        EXPECT_EQ(period.Model(), rmAussie);
        for (const TPeriodPos position : AllPositions) {
            // Each position has a model of its own settings: the body weight is that position's,
            // while the mature weight is the mob's throughout.
            const TAusModel2& model = period.AusModel(position);
            EXPECT_FLOAT_EQ(model.BodyWt(), period.BodyWt(position));
            EXPECT_FLOAT_EQ(model.MatureWt(), mob->MatureLwt());
            EXPECT_FLOAT_EQ(period.DailyMEPerHead(efMain, position),
                            static_cast<float>(period.AusModel(position).MEMaintenance()));
            EXPECT_FLOAT_EQ(period.DailyMEPerHead(efGain, position),
                            static_cast<float>(period.AusModel(position).MEGain()));
        }
    }
}

TEST_F(MobPeriod, TheModelsGenderFollowsTheMobsSex)
{
    struct TCase
    {
        TSpecies Species;
        TSexType Sex;
        TGender Gender;
    };
    for (const TCase c : {TCase{spSheep, sxEwe, gndFemale}, TCase{spSheep, sxRam, gndMale},
                          TCase{spSheep, sxWether, gndNeuter}, TCase{spBeef, sxMixedBeef, gndNeuter},
                          TCase{spDeer, sxStag, gndMale}}) {
        TMob* mob = AddMob(c.Species, QStringLiteral("Mob"));
        // Set before the period is made. Wethers and mixed beef both come out as neuter. The
        // farm's feeding standard is not switched on here, so the model must know its gender even
        // when it does not supply the energy.
        mob->MobClass().Sex()->SetSex(c.Sex);
        TMobPeriod& period = AddPeriod(mob, Day(2012, 9, 1), Day(2012, 9, 15));
        for (const TPeriodPos position : AllPositions)
            EXPECT_EQ(period.AusModel(position).Gender(), c.Gender) << SexName(c.Sex).toStdString();
    }
}

TEST_F(MobPeriod, AGainTheFeedAllowsIsLeftAlone)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    TMobPeriod& period = AddPeriod(sheep, Day(2012, 9, 1), Day(2012, 9, 15), 100, 40, 0.05f);
    const float demand = period.DailyDMPerHead(efTotal, ppMean);
    // These two assertions hold the test to its case: a demand already within the limit. Were it
    // above, ConstrainLWG would rightly lower the gain and the checks below would mean nothing.
    ASSERT_GE(demand, 0);
    ASSERT_LE(demand, period.PotDailyDMForLWGPerHead(ppMean));
    EXPECT_FALSE(period.ConstrainLWG(false));
    EXPECT_EQ(period.BodyWtGain(), 0.05f);
}

TEST_F(MobPeriod, AGainBeyondTheFeedWalksDownByHalfABin)
{
    struct TCase
    {
        TSpecies Species;
        float Weight;
        // The change from the first gain tried to the second, in kg a day.
        float FirstStep;
    };
    for (const TCase c : {TCase{spSheep, 40, -0.5f}, TCase{spBeef, 400, -5}, TCase{spDeer, 100, -1.5f}}) {
        SCOPED_TRACE(SpeciesAsString(c.Species).toStdString());
        TMob* mob = AddMob(c.Species, QStringLiteral("Mob"));
        // The fixture keeps the list, so it outlives the period built on it, which goes at the end
        // of each turn of the loop.
        TPeriodList& list =
            *Lists.emplace_back(std::make_unique<TPeriodList>(mob, PeriodSetClassOf<TPeriodSet>()));
        std::unique_ptr<TMobPeriod> made;
        // Points into the period that made will own. Moving the unique_ptr hands over the same
        // object, so the pointer stays good until made is destroyed.
        std::vector<float>* gains = nullptr;
        if (c.Species == spSheep) {
            auto period = std::make_unique<TRecordingPeriod<TSheepMobPeriod>>(&list);
            gains = &period->Gains;
            made = std::move(period);
        } else if (c.Species == spBeef) {
            auto period = std::make_unique<TRecordingPeriod<TBeefMobPeriod>>(&list);
            gains = &period->Gains;
            made = std::move(period);
        } else {
            auto period = std::make_unique<TRecordingPeriod<TDeerMobPeriod>>(&list);
            gains = &period->Gains;
            made = std::move(period);
        }
        TMobPeriod& period = *made;
        Fill(period, Day(2012, 9, 1), Day(2012, 9, 15), 100, c.Weight, 3);
        // Filling the period may already have asked for energy. Cleared, the list starts with the
        // gain the walk starts from.
        gains->clear();
        EXPECT_TRUE(period.ConstrainLWG(false));
        ASSERT_GE(gains->size(), 2u);
        // For sheep the walk goes from 3 to 2.5, for beef from 3 to -2 and for deer from 3 to 1.5.
        EXPECT_FLOAT_EQ(gains->at(1) - gains->at(0), c.FirstStep);
        // The walk ends where the demand meets the limit.
        EXPECT_NEAR(period.DailyDMPerHead(efTotal, ppMean), period.PotDailyDMForLWGPerHead(ppMean), 0.01f);
        EXPECT_LT(period.BodyWtGain(), 3);
    }
}

TEST_F(MobPeriod, ADefaultGainMayTakeOnlyAShareOfTheFeed)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    TMobPeriod& period = AddPeriod(sheep, Day(2012, 9, 1), Day(2012, 9, 15), 100, 40, 0.5f);
    // Read before the walk, so the result is held against the limit as it stood at the asked gain
    // of 0.5.
    const float limit = period.PotDailyDMForLWGPerHead(ppMean);
    // True treats the gain as a default one, which stops at a share of the limit; the test before
    // passes false and ends at the whole of it.
    EXPECT_TRUE(period.ConstrainLWG(true));
    // A mixed-age sheep mob takes 0.7 of it.
    EXPECT_NEAR(period.DailyDMPerHead(efTotal, ppMean), 0.7f * limit, 0.01f);
}

TEST_F(MobPeriod, TheWalkStopsAfterAHundredAndOneSteps)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    auto& period = AddPeriodOf<TInsatiablePeriod>(sheep, Day(2012, 9, 1), Day(2012, 9, 15), 100, 40, 0.2f);
    period.Gains.clear();
    EXPECT_TRUE(period.ConstrainLWG(false));
    // Each step changes the gain, so the recorder skips none and its size is the count of steps.
    // The gain ends at 0.2 - 50.5 - 0.5 = -50.8.
    EXPECT_EQ(period.Gains.size(), 101u);
    // 101 steps of 0.5 and the step in hand.
    EXPECT_FLOAT_EQ(period.BodyWtGain(), 0.2f - 101 * 0.5f - 0.5f);
}

TEST_F(MobPeriod, MatingsAddTheirPregnancyLactationAndLambs)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    // The cast is unchecked and relies on a sheep mob's list making sheep matings; it is needed to
    // reach GetMEPreg and GetMELact.
    auto* first = static_cast<TSheepMating*>(sheep->Matings().AddMating());
    auto* second = static_cast<TSheepMating*>(sheep->Matings().AddMating());
    // The first mating keeps its default date, so the two give different energies, and a period
    // that counted one of them twice would fail.
    second->SetMateDate(Day(2013, 3, 1));
    TMobPeriod& pregnant = AddPeriod(sheep, Day(2013, 7, 1), Day(2013, 7, 15), 100, 60, 0.1f);
    EXPECT_TRUE(pregnant.IsPregnant());
    EXPECT_FALSE(pregnant.IsLactating());
    for (const TPeriodPos position : AllPositions) {
        // The matings are asked for the very date that the period's position stands for.
        const TDateTime date = position == ppStart  ? pregnant.StartDate()
                               : position == ppMean ? pregnant.MidDate()
                                                    : pregnant.EndDate();
        EXPECT_FLOAT_EQ(pregnant.DailyMEPerHead(efPreg, position),
                        first->GetMEPreg(date, 0) + second->GetMEPreg(date, 0));
    }

    TMobPeriod& lactating = AddPeriod(sheep, Day(2013, 10, 1), Day(2013, 10, 15), 100, 60, 0.1f);
    lactating.OffspringFemale().SetNumber(60);
    lactating.OffspringMale().SetNumber(50);
    // 60 female and 50 male offspring to 100 dams: 110 percent, the figure handed to GetMELact
    // below.
    EXPECT_FLOAT_EQ(lactating.LactPct(), 110);
    EXPECT_TRUE(lactating.IsLactating());
    EXPECT_FALSE(lactating.IsPregnant());
    const TDateTime middle = lactating.MidDate();
    // Milk energy depends on the dam's body energy, so that is read first and passed to both
    // matings.
    const float body = lactating.DailyMEPerHead(efBody, ppMean);
    EXPECT_FLOAT_EQ(lactating.DailyMEPerHead(efLact, ppMean),
                    first->GetMELact(middle, body, 110) + second->GetMELact(middle, body, 110));
    EXPECT_GT(lactating.LactDay(), 0);
    EXPECT_EQ(lactating.DailyMEPerHead(efBaby, ppMean), 0) << "\"AusModel\" is off";
}

TEST_F(MobPeriod, TotalsByTransaction)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    TMobPeriod& period = AddPeriod(sheep, Day(2012, 9, 1), Day(2012, 9, 15), 90, 40, 0.1f);
    // The opening figures have setters of their own and may differ from the 90 animals the period
    // runs with.
    period.SetInitialNumber(100);
    period.SetInitialLiveWt(38);
    period.SetInitialFleeceWt(2);
    EXPECT_EQ(period.TotalNumber(stFinal), 90);
    EXPECT_EQ(period.TotalNumber(stInitial), 100);
    EXPECT_FLOAT_EQ(period.TotalLiveWt(stInitial), 100 * 38);
    EXPECT_FLOAT_EQ(period.TotalLiveWt(stFinal), 90 * period.EndLiveWt());
    EXPECT_FLOAT_EQ(period.TotalWoolWt(stInitial), 200);
    EXPECT_FLOAT_EQ(period.TotalWoolWt(stFinal), 90 * period.EndFleeceWt());

    // Set replaces a total and Inc adds to it: 10 + 5 = 15 sold, 400 + 200 = 600 kg. The wool is
    // only ever added to, which shows that a total starts from 0.
    period.SetTotalNumber(stSold, 10);
    period.IncTotalNumber(stSold, 5);
    period.SetTotalLiveWt(stSold, 400);
    period.IncTotalLiveWt(stSold, 200);
    period.SetTotalCarcassWt(stSold, 200);
    period.IncTotalWoolWt(stSold, 30);
    EXPECT_EQ(period.TotalNumber(stSold), 15);
    EXPECT_FLOAT_EQ(period.TotalLiveWt(stSold), 600);
    EXPECT_FLOAT_EQ(period.TotalCarcassWt(stSold), 200);
    EXPECT_FLOAT_EQ(period.TotalWoolWt(stSold), 30);
    // The opening and closing figures are not the writers' to change.
    period.SetTotalNumber(stFinal, 5);
    period.IncTotalNumber(stInitial, 5);
    EXPECT_EQ(period.TotalNumber(stFinal), 90);
    EXPECT_EQ(period.TotalNumber(stInitial), 100);
}

TEST_F(MobPeriod, CarcassWeightsByTheFarmsDressingOut)
{
    TMob* beef = AddMob(spBeef, QStringLiteral("Heifers"));
    TMobPeriod& period = AddPeriod(beef, Day(2012, 9, 1), Day(2012, 9, 15), 10, 400, 0.5f);
    TDressingOutItem& cow = Farm.DressingOut().Cow();
    EXPECT_FLOAT_EQ(period.InitialCarcassWt(), cow.GetCarcassWt(400, false));
    EXPECT_FLOAT_EQ(period.EndCarcassWt(), cow.GetCarcassWt(period.EndLiveWt(), false));
    EXPECT_FLOAT_EQ(period.TotalCarcassWt(stFinal), 10 * period.EndCarcassWt());
    // With no animals at the start the carcass weight is 0, although the live weight of 400 is
    // still there.
    period.SetInitialNumber(0);
    EXPECT_EQ(period.InitialCarcassWt(), 0);
}

TEST_F(MobPeriod, WeightOnADayOfThePeriod)
{
    TMob* beef = AddMob(spBeef, QStringLiteral("Heifers"));
    TMobPeriod& period = AddPeriod(beef, Day(2012, 9, 1), Day(2012, 9, 11), 10, 400, 1);
    EXPECT_EQ(period.WeightOn(Day(2012, 8, 31)), 0);
    EXPECT_EQ(period.WeightOn(Day(2012, 9, 12)), 0);
    EXPECT_FLOAT_EQ(period.WeightOn(Day(2012, 9, 1)), 400);
    // Eleven days at 1 kg, both ends counted, give 411 on the last day, while the first day reads
    // 400. The 11 kg are spread over the ten steps between, so 6 September, five steps in, reads
    // 405.5.
    EXPECT_FLOAT_EQ(period.WeightOn(Day(2012, 9, 11)), 411);
    EXPECT_FLOAT_EQ(period.WeightOn(Day(2012, 9, 6)), 405.5f);
}

TEST_F(MobPeriod, CapitalValueByTaxYearOrMarket)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    TMobPeriod& period = AddPeriod(sheep, Day(2012, 9, 1), Day(2012, 9, 15), 90, 40, 0.1f);
    period.SetInitialNumber(100);

    Plan().SetCapValMethod(cmTax);
    TTaxYear* year = Farm.TaxYears().CurrentYear();
    ASSERT_NE(year, nullptr);
    const float perHead = year->CapitalValue(sxEwe, false, brRomney, 99);
    // A value of 0 per head would let the two checks below pass without testing anything.
    ASSERT_GT(perHead, 0);
    // The start is valued on the opening number, 100, and the finish on the period's own number,
    // 90.
    EXPECT_FLOAT_EQ(period.CapitalValue(ppStart), 100 * perHead);
    EXPECT_FLOAT_EQ(period.CapitalValue(ppFinish), 90 * perHead);

    Plan().SetCapValMethod(cmStoreFixed);
    EXPECT_EQ(period.CapitalValue(ppMean), 0) << "no price schedule";
    TPrice* schedule = Farm.Schedules().AddItem();
    // The fixed method prices at this month, March 2013, whatever the period's dates; only the
    // number and the weight follow the position.
    Plan().SetCapValMonthCode(201303);
    const TStockPriceClass* priceClass = schedule->StockPrices().FindClass(sxEwe, 99, 3, false);
    ASSERT_NE(priceClass, nullptr);
    EXPECT_FLOAT_EQ(period.CapitalValue(ppStart), 100 * priceClass->CapitalValuePerHead(201303, 40));
    EXPECT_FLOAT_EQ(period.CapitalValue(ppFinish),
                    90 * priceClass->CapitalValuePerHead(201303, period.EndLiveWt()));
    // This method prices at the period's own month instead, hence 201209 below, with the mean
    // weight.
    Plan().SetCapValMethod(cmStore);
    EXPECT_FLOAT_EQ(period.CapitalValue(ppMean),
                    90 * priceClass->CapitalValuePerHead(201209, period.MeanLiveWt()));

    // The mob's flag overrides the method: the same period had a value one line earlier.
    sheep->SetHasCapitalValue(false);
    EXPECT_EQ(period.CapitalValue(ppMean), 0);
}

TEST_F(MobPeriod, NoMatureWeightGivesNoEnergyRatherThanInfinity)
{
    for (const TSpecies species : {spSheep, spBeef, spDeer}) {
        SCOPED_TRACE(SpeciesAsString(species).toStdString());
        TMob* mob = AddMob(species, QStringLiteral("Mob"));
        // Leaves the mature weight at 0, which would be the divisor wherever a weight is taken as
        // a share of it.
        mob->SetAdjustMatureWt(0);
        ASSERT_EQ(mob->MatureLwt(), 0);
        for (const float gain : {0.2f, -0.2f}) {
            TMobPeriod& period = AddPeriod(mob, Day(2012, 9, 1), Day(2012, 9, 15), 100, 60, gain);
            for (const TPeriodPos position : AllPositions) {
                for (const TEnergyFactor factor : {efMain, efGain, efBody, efTotal}) {
                    const float energy = period.DailyMEPerHead(factor, position);
                    // An exact comparison also catches a NaN, which equals nothing, as well as an
                    // infinity.
                    EXPECT_EQ(energy, 0) << factor;
                }
                EXPECT_TRUE(std::isfinite(period.DailyDM(position)));
                EXPECT_TRUE(std::isfinite(period.PotDailyDMForMinCoverPerHead(position)));
            }
            // False means the gain was not touched. Without this stop a limit of 0 could send the
            // gain walking far below what was asked.
            EXPECT_FALSE(period.ConstrainLWG(true)) << "no intake to fit the gain to";
            EXPECT_EQ(period.BodyWtGain(), gain);
        }
    }
}

} // namespace
