/*
 * Checks the sheep, beef and deer matings: their default dates and fixed figures, birth and
 * weaning weights, and the energy that pregnancy, milk and young call for. Each farm test makes a
 * mating under a mob, sets user figures through its Mate, Birth, Wean and Numbers parts, and then
 * reads results that follow from them. Expected values are mostly worked out again from the
 * formulas in the test. Order matters where the energy model is involved, because GetMEPreg fills
 * the model that the test reads afterwards, and GetMEBaby may alter the daily gains. The last test
 * needs no farm and covers the stored energy settings.
 */
#include "core/app/RuveloPersist.h"
#include "core/tests/TestDates.h"
#include "livestock/energy/AusModel2.h"
#include "livestock/energy/EnergySettings.h"
#include "livestock/mob/BeefMating.h"
#include "livestock/mob/DeerMating.h"
#include "livestock/mob/SheepMating.h"
#include "livestock/tests/StockFarm.h"

#include <cmath>
#include <memory>

namespace {

class SpeciesMating : public StockFarm
{
protected:
    // Makes the run start at a month code, as a new mating sees it.
    void StartRunAt(int Code) { Farm.OwnCalendar()->Run().SetStart1Code(Code); }
    // Adds a mob for each mating, so several matings in one test do not share user figures. The
    // caller owns the mating, and the mating reaches its mob through the pointer given here.
    template<class TM> std::unique_ptr<TM> Make(TSpecies Species)
    {
        return std::make_unique<TM>(AddMob(Species, QStringLiteral("Mob")));
    }
};

TEST_F(SpeciesMating, EachSpeciesMatesOnItsDayOfTheRunsFirstYearOrTheNext)
{
    struct TCase
    {
        TSpecies Species;
        int RunStart;
        TDateTime Mated;
        int LactDays;
        TBreedType Sire;
    };
    // The starting month itself still counts as ahead: a sheep run from 201204 mates on 16 April
    // 2012, while one from 201205 has missed that day and waits for April 2013. Beef turns over in
    // the same way between 201211 and 201212.
    const TCase cases[] = {
        {spSheep, 201207, Day(2013, 4, 16), 90, brRomney},
        {spSheep, 201204, Day(2012, 4, 16), 90, brRomney},
        {spSheep, 201205, Day(2013, 4, 16), 90, brRomney},
        {spBeef, 201212, Day(2013, 11, 6), 154, brBeefType},
        {spBeef, 201211, Day(2012, 11, 6), 154, brBeefType},
        {spDeer, 201205, Day(2013, 4, 1), 112, brRedDeer},
        {spDeer, 201204, Day(2012, 4, 1), 112, brRedDeer},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << SpeciesAsString(c.Species).toStdString() << " from " << c.RunStart);
        // The start must be set before the mating is made, since the default mating date is chosen
        // from it.
        StartRunAt(c.RunStart);
        std::unique_ptr<TMating> mating;
        switch (c.Species) {
        case spSheep:
            mating = Make<TSheepMating>(spSheep);
            break;
        case spBeef:
            mating = Make<TBeefMating>(spBeef);
            break;
        default:
            mating = Make<TDeerMating>(spDeer);
            break;
        }
        EXPECT_EQ(mating->MateDate(), c.Mated);
        EXPECT_EQ(mating->LactDays(), c.LactDays);
        EXPECT_EQ(mating->Mate().SireBreed().Breed(), c.Sire);
        EXPECT_EQ(mating->Species(), c.Species);
        ASSERT_NE(mating->AusModel(), nullptr);
    }
}

// A scanning index is the sheep's alone: given to cattle or deer it is
// taken as no user figure, as reading the farm takes it, so a farm runs the
// same before and after it is saved and opened again.
TEST_F(SpeciesMating, OnlySheepKeepAScanningIndex)
{
    const auto sheep = Make<TSheepMating>(spSheep);
    sheep->Mate().SetBreedEfficUser(2.5f);
    EXPECT_EQ(sheep->Mate().UserField(), ufBreedEffic);
    EXPECT_FLOAT_EQ(sheep->Mate().BreedEffic(), 2.5f);
    std::unique_ptr<TMating> others[] = {Make<TBeefMating>(spBeef), Make<TDeerMating>(spDeer)};
    for (const auto& mating : others) {
        SCOPED_TRACE(SpeciesAsString(mating->Species()).toStdString());
        // The percentage is read before any index is given, so the loop can show that neither a
        // plausible index nor a negative one moves it.
        const float pregPct = mating->Mate().PregPct();
        for (const float index : {2.5f, -1.0f}) {
            mating->Mate().SetBreedEfficUser(index);
            EXPECT_NE(mating->Mate().UserField(), ufBreedEffic) << index;
            // A negative user percentage means that none was given, so the refused index has not
            // been turned into a percentage either.
            EXPECT_LT(mating->Mate().PregPctUser(), 0) << index;
            EXPECT_EQ(mating->Mate().PregPct(), pregPct) << index;
        }
    }
}

TEST_F(SpeciesMating, TheSpeciesFixedFigures)
{
    const auto sheep = Make<TSheepMating>(spSheep);
    const auto beef = Make<TBeefMating>(spBeef);
    const auto deer = Make<TDeerMating>(spDeer);
    // These figures belong to the class and not to the mob, so they are read from new matings
    // without any user input.
    EXPECT_EQ(sheep->GestationDays(), 147);
    EXPECT_EQ(beef->GestationDays(), 279);
    EXPECT_EQ(deer->GestationDays(), 229);
    EXPECT_EQ(beef->BirthSpreadDays(), 21);
    EXPECT_EQ(deer->BirthSpreadDays(), 17);
    EXPECT_EQ(sheep->TailToWeanSurvivalPct(), 97);
    EXPECT_EQ(beef->TailToWeanSurvivalPct(), 99);
    EXPECT_EQ(deer->TailToWeanSurvivalPct(), 95);
    EXPECT_FLOAT_EQ(sheep->WeanWtSexFactor(), 1.068f);
    EXPECT_FLOAT_EQ(beef->WeanWtSexFactor(), 1.07f);
    EXPECT_EQ(deer->WeanWtSexFactor(), 1);
    EXPECT_NE(dynamic_cast<TAusModelSheep*>(sheep->AusModel()), nullptr);
    EXPECT_NE(dynamic_cast<TAusModelBeef*>(beef->AusModel()), nullptr);
    EXPECT_NE(dynamic_cast<TAusModelDeer*>(deer->AusModel()), nullptr);
    EXPECT_EQ(beef->GetMEBaby(Day(2013, 9, 20)), 0);
    EXPECT_EQ(deer->GetMEBaby(Day(2013, 12, 1)), 0);
}

TEST_F(SpeciesMating, LambsComeSoonerAfterAnEarlyMating)
{
    const auto mating = Make<TSheepMating>(spSheep);
    struct TCase
    {
        TDateTime Mated;
        int Spread;
    };
    // 84 x 10^(-0.0085 d), d held between 50 and 110.
    for (const TCase c :
         {TCase{Day(2013, 1, 1), 32}, TCase{Day(2013, 2, 19), 32}, TCase{Day(2013, 4, 20), 10},
          TCase{Day(2013, 6, 1), 10}, TCase{Day(2013, 4, 16), 11}}) {
        // One mating is moved from date to date, so the spread must follow the current date. Here
        // d is the day of the year: 19 February is day 50 and gives 31.6, rounded to 32; 20 April
        // is day 110 and gives 9.8, rounded to 10; 16 April is day 106 and gives 10.55, rounded to
        // 11.
        mating->SetMateDate(c.Mated);
        EXPECT_EQ(mating->BirthSpreadDays(), c.Spread) << DateOf(c.Mated).toString().toStdString();
    }
}

TEST_F(SpeciesMating, LambBirthWeightBySharesOfSinglesAndTwins)
{
    const auto mating = Make<TSheepMating>(spSheep);
    // A user weight fixes the ewes at 60 kg, so that only the pregnancy percentage varies in the
    // loop.
    mating->Numbers().MateWt().SetUserWeight(60);
    struct TCase
    {
        float PregPct;
        float BirthWt;
    };
    // 0.065 x 60 + 1.4 = 5.3 kg a single; 150: a third singles.
    for (const TCase c : {TCase{80, 5.3f}, TCase{100, 5.3f}, TCase{150, 5.3f / 3 + 2 * 0.86f * 5.3f / 3},
                          TCase{200, 0.86f * 5.3f}, TCase{260, 0.86f * 5.3f}}) {
        // Up to 100 every lamb is a single. At 150, 100 ewes carry 50 singles and 50 pairs, so a
        // third of the 150 lambs weigh 5.3 kg and the rest 0.86 of that. From 200 on all count as
        // twins, which is why 260 gives the same weight as 200.
        mating->Mate().SetPregPctActual(c.PregPct);
        EXPECT_FLOAT_EQ(mating->BirthWt(), c.BirthWt) << c.PregPct;
    }
    mating->Mate().SetPregPctActual(100);
    // The line for singles would give 0.065 x 20 + 1.4 = 2.7 kg here and 7.25 kg for a 90 kg ewe,
    // so both results come from the limits of 3.8 and 6 kg.
    mating->Numbers().MateWt().SetUserWeight(20);
    EXPECT_FLOAT_EQ(mating->BirthWt(), 3.8f) << "the lightest single";
    mating->Numbers().MateWt().SetUserWeight(90);
    EXPECT_FLOAT_EQ(mating->BirthWt(), 6) << "the heaviest single";
}

TEST_F(SpeciesMating, ConceptusGrowsFromTheMeanMatingDate)
{
    const auto mating = Make<TSheepMating>(spSheep);
    mating->Mate().SetPregPctActual(150);
    EXPECT_EQ(mating->GetConceptusWt(mating->MateDate()), 0) << "not pregnant the day before";
    const TDateTime date = mating->MeanMateDate() + 100;
    // The weight of one conceptus 100 days after the mean mating date. It is multiplied by 1.5
    // below because 150 per cent means that many lambs to a ewe.
    const double conceptus = 0.06 * std::exp(0.0216 * 100) * mating->BirthWt() - 0.06;
    EXPECT_NEAR(mating->GetConceptusWt(date), 1.5 * conceptus, 1e-5);
    // From the day after birth nothing is carried any more, though the growth curve itself would
    // go on rising.
    EXPECT_EQ(mating->GetConceptusWt(mating->BirthDate() + 1), 0);
}

TEST_F(SpeciesMating, SimplePregnancyEnergyCountsTripletsAsTwoAndAHalf)
{
    const auto mating = Make<TSheepMating>(spSheep);
    const TDateTime date = mating->MeanMateDate() + 120;
    mating->Mate().SetPregPctActual(200);
    const float twins = mating->GetMEPreg(date, 0);
    const double n = 120;
    EXPECT_FLOAT_EQ(twins, static_cast<float>((mating->BirthWt() * n * 0.00006 * n - n * 0.0016) * 2));
    mating->Mate().SetPregPctActual(201);
    // One point above 200 lifts the multiplier from 2 to 2.5, a jump and not a slope. The ratio
    // 250 / 200 is exact because lambs weigh the same on either side of 200, all counting as
    // twins.
    EXPECT_FLOAT_EQ(mating->GetMEPreg(date, 0), twins * 250 / 200);
    EXPECT_EQ(mating->GetMEPreg(mating->MateDate() - 1, 0), 0) << "not pregnant";
    EXPECT_EQ(mating->GetMEPreg(mating->MateDate(), 0), 0) << "no days since the mean mating date";
}

// The feeding standard's model of a mating takes its dams: their weight at
// mating, their mature weight and the litter a pregnant dam carries; what
// a pregnant dam needs is shared over all the dams.
TEST_F(SpeciesMating, TheFarmsFeedingStandardGivesThePregnancyEnergyOfItsDams)
{
    // This farm switch selects the detailed model for pregnancy energy; without it GetMEPreg uses
    // the simple formulas of the other tests.
    Farm.SetUseAusModel(true);
    const auto sheep = Make<TSheepMating>(spSheep);
    const auto beef = Make<TBeefMating>(spBeef);
    struct TCase
    {
        TMating* Mating;
        float PregPct;
        float Litter;
    };
    for (const TCase c :
         {TCase{sheep.get(), 150, 1.5f}, TCase{sheep.get(), 80, 1}, TCase{beef.get(), 90, 1}}) {
        TMating* mating = c.Mating;
        mating->Mate().SetPregPctActual(c.PregPct);
        const TDateTime date = mating->MeanMateDate() + 100;
        // This call has to come before the model is read, because it hands the model the date, the
        // weights and the litter checked below.
        const float energy = mating->GetMEPreg(date, 0);
        const TAusModel2& model = *mating->AusModel();
        EXPECT_EQ(model.DaysSinceMating(), 100);
        EXPECT_FLOAT_EQ(model.BodyWt(), mating->Mate().MateWt());
        EXPECT_FLOAT_EQ(model.MatureWt(), mating->Ancestor<TMob>()->MatureLwt());
        EXPECT_FLOAT_EQ(model.OffspringNumber(), c.Litter) << c.PregPct;
        // The model gives the need of one pregnant dam. At 80 per cent the litter is 1, so a dam
        // of the whole mob bears 0.8 of it; at 150 the litter is 1.5 and the factor is 1.5 / 1.5 =
        // 1.
        EXPECT_FLOAT_EQ(energy, static_cast<float>(model.MEPreg() * c.PregPct / 100 / c.Litter)) << c.PregPct;
    }
    // A calf's weight follows its dam's size.
    beef->GetMEPreg(beef->MeanMateDate() + 100, 0);
    const double large = beef->AusModel()->BirthWt();
    beef->Ancestor<TMob>()->SetAdjustMatureWt(0.7f);
    // The model keeps the figures of its last run, so the energy is asked for again to pass on the
    // smaller mature weight before the birth weight is read.
    beef->GetMEPreg(beef->MeanMateDate() + 100, 0);
    EXPECT_LT(beef->AusModel()->BirthWt(), large * 0.8);
}

TEST_F(SpeciesMating, SimpleLactationEnergyIsHeldWithinItsBounds)
{
    const auto mating = Make<TSheepMating>(spSheep);
    mating->Wean().SetWeanPctUser(130);
    ASSERT_FLOAT_EQ(mating->Wean().WeanPctBest(), 130);
    // With 130 per cent weaned the lower bound is 8.55 and the upper 18.4.
    const float low = 0.035f * 130 + 4;
    const float high = 0.08f * 130 + 8;
    const TDateTime birth = mating->BirthDate();
    struct TCase
    {
        int Day;
        float MEBody;
        float Energy;
    };
    // f = 3 - 3.75 + 1.5 x MEBody, then the bounds.
    for (const TCase c : {TCase{10, 0, low}, TCase{44, 2, low}, TCase{10, 100, high}, TCase{60, 0, 0},
                          TCase{60, 5, 3 - 3.75f + 7.5f}}) {
        // On day 10, no body energy gives f = -0.75, raised to 8.55, and 100 gives 149.25, cut to
        // 18.4. By day 60 the lower bound no longer holds: -0.75 becomes 0, and a body energy of 5
        // gives 6.75, which stands although it is under 8.55.
        EXPECT_FLOAT_EQ(mating->GetMELact(birth + c.Day, c.MEBody, 0), c.Energy) << c.Day << " " << c.MEBody;
    }
    // Below 100 per cent the bounds are worked out as for 100 and the result is then scaled: 7.5 x
    // 0.8 = 6.
    mating->Wean().SetWeanPctUser(80);
    EXPECT_FLOAT_EQ(mating->GetMELact(birth + 10, 0, 0), (0.035f * 100 + 4) * 0.8f)
        << "fewer lambs than ewes";
    EXPECT_EQ(mating->GetMELact(birth - 1, 50, 0), 0) << "not lactating";
}

TEST_F(SpeciesMating, WithoutTheSettingLambsNeedNothingOfTheirOwn)
{
    const auto mating = Make<TSheepMating>(spSheep);
    mating->ResetLWGs();
    // The gain is kept before GetMEBaby is called, since that call is able to change it when the
    // setting is on.
    const float early = mating->LWG1();
    EXPECT_EQ(mating->GetMEBaby(mating->BirthDate() + 5), 0);
    EXPECT_EQ(mating->LWG1(), early);
    EXPECT_EQ(mating->LWG2(), early);
}

TEST_F(SpeciesMating, WithTheSettingTheMilkSetsTheEarlyLambGain)
{
    // The setting goes into the store before the mating is made, so the gains and the energy below
    // are all worked out under it.
    RuveloPersist().SetAsBool(QStringLiteral("AusModel"), true);
    const auto mating = Make<TSheepMating>(spSheep);
    mating->ResetLWGs();
    const float early = mating->LWG1();
    ASSERT_GT(early, 0);
    const TDateTime date = mating->BirthDate() + 5;
    // On day 6 the ewe's milk covers all the lamb needs at its early gain,
    // so the gain stands.
    EXPECT_EQ(mating->GetMEBaby(date), 0);
    EXPECT_EQ(mating->LWG1(), early);
    // The later gain covers what is left after the first 14 days: the mean weaning weight less the
    // weight reached by day 14, spread over the other 76 of the 90 days of lactation.
    EXPECT_FLOAT_EQ(mating->LWG2(),
                    (mating->Wean().WtMean() - (mating->BirthWt() + 14 * mating->LWG1())) / (90 - 14));
    // The milk: Y0 x litter x production on day 6 of a single.
    mating->Mate().SetPregPctActual(100);
    // The birth date counts as day 1, so five days after it is day 6. The curve then gives y0 of
    // about 1.77 and a milk yield of about 1.78.
    const double day = 6;
    const double y0 = 1.01 * std::exp(0.41 * std::log(day) - 0.0287 * day);
    EXPECT_NEAR(mating->MilkYield(date), y0 * 1.4 * (1 - std::exp(-1.26)), 1e-5);
    EXPECT_NEAR(mating->GetMELact(date, 10, 0), (0.0025 * 5 + 2.624 + 2.203) * mating->MilkYield(date) / 0.63,
                1e-4);
}

TEST_F(SpeciesMating, AnAbsurdLambGainEndsTheMilkWalk)
{
    RuveloPersist().SetAsBool(QStringLiteral("AusModel"), true);
    const auto mating = Make<TSheepMating>(spSheep);
    // Lambs weaned at a thousand tonnes gain more a day than a step of
    // 0.001 kg can lower.
    mating->Wean().SetWtFemaleUser(1e9f);
    mating->Wean().SetWtMaleUser(1e9f);
    mating->ResetLWGs();
    const float gain = mating->LWG1();
    // This proves the premise of the test. A weight of 1e9 spread over 90 days is about 11 million
    // a day, where neighbouring floats lie 1 apart, so taking off 0.001 changes nothing and a walk
    // waiting for a lower gain would never finish.
    ASSERT_EQ(gain - 0.001f, gain);
    // The walk cannot lower such a gain, so the lamb's need at it is left,
    // and the gain stands.
    EXPECT_GT(mating->GetMEBaby(mating->BirthDate() + 5), 0);
    EXPECT_EQ(mating->LWG1(), gain);
}

TEST_F(SpeciesMating, ModelWeanWeightOfLambs)
{
    const auto mating = Make<TSheepMating>(spSheep);
    // Scales weaning weights to the ewe's size: a mature weight of 80 kg gives exactly 1, and 100
    // kg gives 1.155.
    const double size = (mating->Mate().MatureWt() / 80 - 1) * 0.62 + 1;
    mating->Birth().SetTailPctUser(0);
    mating->Wean().SetWeanPctUser(0);
    // With no lambs suckling, the weight is a flat 20 kg times the size, whatever the ewe weighs
    // at weaning.
    ASSERT_EQ(mating->LactPct(), 0);
    EXPECT_FLOAT_EQ(mating->WeanWtModel(), static_cast<float>(20 * size));
    mating->Birth().SetTailPctUser(120);
    mating->Wean().SetWeanPctUser(120);
    mating->Numbers().WeanWt().SetUserWeight(60);
    const double d = 90;
    // Before scaling, a 60 kg ewe gives 31.2, the 90 days take off 1.75 and the 20 lambs above 100
    // per cent take off 1.17, which leaves about 28.3 kg.
    EXPECT_FLOAT_EQ(
        mating->WeanWtModel(),
        static_cast<float>((0.52 * 60 + (0.332 * d - 23.5 - 0.001004 * d * d) - 20 * 7 / 120.0) * size));
    // Twenty days and a 10 kg ewe drive the formula below zero, so the 10 kg floor decides. It
    // applies before the size factor, so a small ewe's lambs can still come out under 10 kg.
    mating->SetLactDays(20);
    mating->Numbers().WeanWt().SetUserWeight(10);
    EXPECT_FLOAT_EQ(mating->WeanWtModel(), static_cast<float>(10 * size)) << "never below 10 kg a size";
}

TEST_F(SpeciesMating, WeanedLambsCarryFleece)
{
    const auto mating = Make<TSheepMating>(spSheep);
    mating->Wean().SetWtFemaleUser(30);
    mating->Wean().SetWtMaleUser(32);
    // Thirty kilograms give 1.23, the 90 days taken as months add 0.37, and 0.75 comes off: about
    // 0.85.
    EXPECT_FLOAT_EQ(mating->WeanFleeceFemale(), static_cast<float>(0.041 * 30 + 90 / 30.4 * 0.125 - 0.75));
    EXPECT_FLOAT_EQ(mating->WeanFleeceMale(), static_cast<float>(0.041 * 32 + 90 / 30.4 * 0.125 - 0.75));
    // A 5 kg lamb weaned after 10 days would have a fleece of about -0.5, which is held at zero.
    mating->SetLactDays(10);
    mating->Wean().SetWtFemaleUser(5);
    EXPECT_EQ(mating->WeanFleeceFemale(), 0);
}

TEST_F(SpeciesMating, CalvesBirthWeightAndCowsEnergy)
{
    const auto mating = Make<TBeefMating>(spBeef);
    const float mature = mating->Mate().MatureWt();
    EXPECT_FLOAT_EQ(mating->BirthWt(), 28 * mature * 0.0013f);
    // More than 100 per cent tells two rules apart: the pregnancy energy stops at one calf a cow,
    // while the conceptus weight below still takes the full 1.2.
    mating->Mate().SetPregPctActual(120);
    const TDateTime date = mating->MeanMateDate() + 200;
    EXPECT_FLOAT_EQ(mating->GetMEPreg(date, 0), static_cast<float>(0.3572 * std::exp(0.0151 * 200)))
        << "no more than one calf a cow";
    const double conceptus = 0.06 * std::exp(0.0124 * 200) * mating->BirthWt() - 0.06;
    EXPECT_NEAR(mating->GetConceptusWt(date), 1.2 * conceptus, 1e-4);
    // Lactation: none without calves, whatever the cow's energy.
    const TDateTime suckling = mating->BirthDate() + 60;
    EXPECT_EQ(mating->GetMELact(suckling, 80, 0), 0);
    mating->Wean().SetWeanPctUser(90);
    // 60 days: milk 0.14 x 80 + 26 capped at 38, plus (4.5 x 60 / 15.2 - 13.7)
    // of the 100 MJ cap of milk and body.
    const float extra = 4.5f * 60 / 15.2f - 13.7f;
    // The milk part, 37.2, stays under its cap of 38 and the extra is about 4.06. The sum is
    // scaled by the 90 per cent weaned, giving about 37.1.
    EXPECT_FLOAT_EQ(mating->GetMELact(suckling, 80, 90), 0.9f * (37.2f + extra));
}

TEST_F(SpeciesMating, DairyCrossCalvesAreHeavier)
{
    TMob* mob = AddMob(spBeef, QStringLiteral("Cows"));
    // The breed is set before the mating exists, which is why the mob is added by hand here
    // instead of through Make.
    mob->MobClass().DamBreed()->SetBreed(brDairyCross);
    const auto mating = std::make_unique<TBeefMating>(mob);
    EXPECT_FLOAT_EQ(mating->BirthWt(), 33.2f * mating->Mate().MatureWt() * 0.0013f);
}

TEST_F(SpeciesMating, ModelWeanWeightOfCalves)
{
    const auto mating = Make<TBeefMating>(spBeef);
    const double scale = mating->Mate().MatureWt() / 742.857142857143;
    // The dams' weight at 150 days counts as at least 100 kg.
    const double at150 = -0.0004 * 100 * 100 + 0.5477 * 100 + 3.9008;
    // The 150 day weight is about 54.7 kg before scaling. The remaining 4 of the 154 days continue
    // at the average daily gain from birth to day 150.
    EXPECT_FLOAT_EQ(mating->WeanWtModel(),
                    static_cast<float>((at150 + (154 - 150) * (at150 - mating->BirthWt()) / 150) * scale));
}

TEST_F(SpeciesMating, FawnsAndHinds)
{
    const auto mating = Make<TDeerMating>(spDeer);
    const float mature = mating->Mate().MatureWt();
    EXPECT_FLOAT_EQ(mating->BirthWt(), mature * 0.076f);
    const double scale = mature / 120.0;
    // The hinds' weight is multiplied by the scale that the model divides out again, so the
    // formula sees exactly 90 kg whatever the mature weight is.
    mating->Numbers().WeanWt().SetUserWeight(static_cast<float>(90 * scale));
    const double at100 = 0.62 * 90 - 16.9;
    mating->SetLactDays(100);
    EXPECT_FLOAT_EQ(mating->WeanWtModel(), static_cast<float>(at100 * scale));
    mating->SetLactDays(110);
    // Ten days past day 100 add 1 kg before scaling, so 38.9 becomes 39.9.
    EXPECT_FLOAT_EQ(mating->WeanWtModel(), static_cast<float>((at100 + 1) * scale));
    mating->Numbers().WeanWt().SetUserWeight(static_cast<float>(200 * scale));
    EXPECT_FLOAT_EQ(mating->WeanWtModel(), static_cast<float>((0.62 * 110 - 16.9 + 1) * scale))
        << "a dam counts as 110 kg at most";

    // The expected energy has no factor of 1.5, so a hind counts as carrying one fawn at most.
    mating->Mate().SetPregPctActual(150);
    const double n = 150;
    EXPECT_FLOAT_EQ(mating->GetMEPreg(mating->MeanMateDate() + 150, 0),
                    static_cast<float>(mating->BirthWt() * 1e-7 * n * n * n - 0.00002 * n * n + 0.0016 * n));
    const TDateTime suckling = mating->BirthDate() + 30;
    EXPECT_EQ(mating->GetMELact(suckling, 20, 0), 0);
    // Without fawns the call above gave zero; marking and weaning are now both set so that 90 per
    // cent of the hinds suckle.
    mating->Birth().SetTailPctUser(90);
    mating->Wean().SetWeanPctUser(90);
    const double t = 30;
    const double milk = -0.00001 * t * t * t * (mature / 120.0) + 0.0003 * t * t + 0.1745 * t + 12.265;
    // For a mature weight of 120 kg the curve gives 17.5 on day 30, and 0.9 of that is 15.75. The
    // body energy of 20 passed in has no part in the result.
    EXPECT_FLOAT_EQ(mating->GetMELact(suckling, 20, 90), static_cast<float>(0.9 * milk));
}

TEST(EnergySettings, FollowTheStoreAndRefuseWhatWouldDivideByZero)
{
    // A temporary store keeps the test away from settings left by others, so the first checks see
    // the defaults.
    TTempSettings settings;
    EXPECT_FALSE(EnergySettings().AusModel);
    EXPECT_FLOAT_EQ(EnergySettings().Km, 0.73f);
    EXPECT_FLOAT_EQ(EnergySettings().Kl, 0.63f);
    EXPECT_FLOAT_EQ(EnergySettings().MatWt, 70);
    EXPECT_EQ(EnergySettings().MilkProd, 0);
    EXPECT_EQ(EnergySettings().Steepness, 0);
    // EnergySettings is called again after each change because the values are expected to follow
    // the store.
    RuveloPersist().SetAsBool(QStringLiteral("AusModel"), true);
    RuveloPersist().SetAsInt(QStringLiteral("MilkProd"), 2);
    RuveloPersist().SetAsFloat(QStringLiteral("Kl"), 0.5f);
    EXPECT_TRUE(EnergySettings().AusModel);
    EXPECT_EQ(EnergySettings().MilkProd, 2);
    EXPECT_FLOAT_EQ(EnergySettings().Kl, 0.5f);
    // Zero and a negative value are refused for these two and the defaults of 0.73 and 70 are
    // given instead, while the earlier 0.5 for Kl was accepted.
    RuveloPersist().SetAsFloat(QStringLiteral("Km"), 0);
    RuveloPersist().SetAsFloat(QStringLiteral("MatWt"), -3);
    EXPECT_FLOAT_EQ(EnergySettings().Km, 0.73f);
    EXPECT_FLOAT_EQ(EnergySettings().MatWt, 70);
    // Another store's settings, as at the next start.
    settings.Restart();
    EXPECT_TRUE(EnergySettings().AusModel);
    {
        // The inner store hides the outer one only while it lives. Leaving the block must bring
        // the outer values back, so the two have to end in reverse order of their making.
        TTempSettings fresh;
        EXPECT_FALSE(EnergySettings().AusModel);
    }
    EXPECT_TRUE(EnergySettings().AusModel);
}

} // namespace
