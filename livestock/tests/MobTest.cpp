/*
 * Checks a single mob's defaults, ages, stock classes, names and codes on a farm whose run starts
 * in July 2012. AddMob creates each mob; the tests set fields and read back values derived from
 * them. Much depends on three settings: mixed age overrides the start age, the long-term setting
 * decides whether an open state counts, and sex and species choose classes and breeding limits.
 * Months are passed as year times 100 plus month, days as dates.
 */
#include "livestock/Mob.h"

#include "core/calendar/MonthCode.h"
#include "core/prices/ContractLists.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/StockClassList.h"
#include "livestock/mob/Beef.h"
#include "livestock/mob/Deer.h"
#include "livestock/mob/Sheep.h"
#include "livestock/tests/StockFarm.h"

#include <cmath>

namespace {

using Mob = StockFarm;

TEST_F(Mob, EachSpeciesStartsAsItsMixedAgeFemaleMob)
{
    struct TCase
    {
        TSpecies Species;
        TBreedType Breed;
        TSexType Sex;
        TTarnwickCategory Category;
        int Decimals;
        float BinWidth;
    };
    const TCase cases[] = {
        {spSheep, brRomney, sxEwe, tcFlock, 1, 1},
        {spBeef, brBeefType, sxHeifer, tcBeef, 0, 10},
        {spDeer, brRedDeer, sxHind, tcRed, 0, 3},
    };
    for (const TCase& c : cases) {
        // Names the species in a failure message, since the checks in the loop are the same lines
        // for each case.
        SCOPED_TRACE(SpeciesAsString(c.Species).toStdString());
        TMob* mob = AddMob(c.Species, QStringLiteral("Mob"));
        EXPECT_EQ(mob->Species(), c.Species);
        EXPECT_EQ(mob->MobClass().DamBreed()->Breed(), c.Breed);
        EXPECT_EQ(mob->MobClass().SireBreed()->Breed(), c.Breed);
        EXPECT_EQ(mob->Sex(), c.Sex);
        EXPECT_EQ(mob->MobClass().Category(), c.Category);
        EXPECT_FALSE(mob->MobClass().IsBreeding());
        EXPECT_EQ(mob->DisplayLwtDecimals(), c.Decimals);
        EXPECT_EQ(mob->UnitsPerBin(), c.BinWidth);
        EXPECT_TRUE(mob->MixedAge());
        EXPECT_EQ(mob->AdjustMatureWt(), 1);
        EXPECT_TRUE(mob->HasCapitalValue());
        EXPECT_EQ(mob->Ownership(), osNormal);
        EXPECT_EQ(mob->OpenState(), osNone);
        EXPECT_EQ(mob->Category(), mcDefault);
        EXPECT_EQ(mob->Events().Initial().EventDate(), EncodeDate(2012, 7, 1));
        EXPECT_EQ(mob->MobList(), &mob->Enterprise()->Mobs());
    }
    // AddMob put the sheep into this same enterprise, so the lookup finds it as the first mob of
    // the list.
    auto* sheep = static_cast<TSheep*>(Enterprises().FindOrCreateEnterprise(spSheep)->Mobs().Mobs(0));
    EXPECT_EQ(sheep->WoolType(), wtCrossBred);
    EXPECT_EQ(sheep->AdjustWool(), 1.5f);
}

TEST_F(Mob, FactorsOutsideZeroToTwoAreRefused)
{
    auto* mob = static_cast<TSheep*>(AddMob(spSheep, QStringLiteral("Ewes")));
    // Reading the weight here also fills its cache, which the later change of factor has to clear.
    const float weight = mob->MatureLwt();
    EXPECT_FLOAT_EQ(mob->MatureLwt075(), std::pow(weight, 0.75f));
    // Starts from the saved state, so that a notification from a refused value can be seen
    // clearing it.
    Farm.SetSaved(true);

    // NaN fails every ordered comparison, so a test for below 0 or above 2 would let it through;
    // the value has to be shown to lie inside the range. The limit 2 itself is accepted, as the
    // calls further down show.
    for (float refused : {2.5f, -0.1f, NAN}) {
        mob->SetAdjustMatureWt(refused);
        EXPECT_EQ(mob->AdjustMatureWt(), 1) << refused;
        mob->SetAdjustWool(refused);
        EXPECT_EQ(mob->AdjustWool(), 1.5f) << refused;
    }
    EXPECT_FALSE(Farm.Saved()) << "a refused value is still notified";
    EXPECT_EQ(mob->MatureLwt(), weight);

    mob->SetAdjustMatureWt(2);
    EXPECT_EQ(mob->AdjustMatureWt(), 2);
    EXPECT_FLOAT_EQ(mob->MatureLwt(), 2 * weight) << "the cached weights are forgotten";
    EXPECT_FLOAT_EQ(mob->MatureLwt075(), std::pow(2 * weight, 0.75f));
    mob->SetAdjustWool(2);
    EXPECT_EQ(mob->AdjustWool(), 2);

    // A change of sex has to refresh the cached weight too, while the factor of 2 stays in force.
    mob->MobClass().Sex()->SetSex(sxRam);
    EXPECT_FLOAT_EQ(mob->MatureLwt(), 2 * mob->MobClass().MatureWtUnadjusted());
}

TEST_F(Mob, OwnershipContractAndCapitalValue)
{
    TMob* mob = AddMob(spBeef, QStringLiteral("Steers"));
    TGrazingAgeContract* contract = Farm.Contracts().FindOrCreateFixedPriceGrazingContract(4);
    mob->SetOwnership(osGrazedOff);
    mob->SetContract(contract);
    // Setting the same ownership again must have no effect; only a real change, as to osGrazedOn
    // below, drops the contract.
    mob->SetOwnership(osGrazedOff);
    EXPECT_EQ(mob->Contract(), contract) << "the same ownership keeps it";
    EXPECT_TRUE(mob->HasCapitalValue());
    mob->SetOwnership(osGrazedOn);
    EXPECT_EQ(mob->Contract(), nullptr);
    EXPECT_FALSE(mob->HasCapitalValue()) << "another farm's animals";
}

TEST_F(Mob, OpenStateCountsOnlyInALongTermFarmWithAnOtherMob)
{
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    // The state is stored even though it doesn't count yet, and shows up once there is another mob
    // and a long-term farm. Turning mixed age off happens in the setter, and only when the state
    // counts at that moment, so the call has to be repeated at the end.
    ewes->SetOpenState(osAged);
    EXPECT_EQ(ewes->OpenState(), osNone) << "no other mob";
    EXPECT_TRUE(ewes->MixedAge());

    ewes->SetOtherMob(hoggets);
    EXPECT_EQ(ewes->OpenState(), osNone) << "a dated run";
    Farm.General().SetLongTerm(true);
    EXPECT_EQ(ewes->OpenState(), osAged) << "the stored state";
    EXPECT_TRUE(ewes->MixedAge()) << "stored before it counted";
    ewes->SetOpenState(osAged);
    EXPECT_FALSE(ewes->MixedAge());
}

TEST_F(Mob, ACategoryChangeMarksThePlansMoneyOutOfDate)
{
    TMob* mob = AddMob(spSheep, QStringLiteral("Ewes"));
    TCacheSingle& cost = Plan().ModelCost(TPlan::mcHealth);
    // Marked intact by hand, so that the setter's effect can be seen: the same category must leave
    // it alone, a new one must clear it.
    cost.SetIntact(true);
    mob->SetCategory(mcDefault);
    EXPECT_TRUE(cost.Intact()) << "no change";
    mob->SetCategory(mcBreeding);
    EXPECT_EQ(mob->Category(), mcBreeding);
    EXPECT_FALSE(cost.Intact());
}

TEST_F(Mob, ReproductionIsLeftOutOnlyOfMobsThatCanBeMated)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    ewes->SetExcludeRepro(true);
    EXPECT_TRUE(ewes->ExcludeRepro());
    // The getter looks at the current sex, not only at the stored flag.
    ewes->MobClass().Sex()->SetSex(sxWether);
    EXPECT_FALSE(ewes->ExcludeRepro()) << "wethers are never mated";
    ewes->MobClass().Sex()->SetSex(sxEwe);
    ewes->SetMixedAge(false);
    // -30 at July 2012 means birth in January 2015.
    ewes->SetStartAge(-30);
    EXPECT_FALSE(ewes->ExcludeRepro()) << "born after the run ends";
}

// Ages in a run from July 2012.
TEST_F(Mob, AgesRunFromTheStartAge)
{
    TMob* mob = AddMob(spSheep, QStringLiteral("Hoggets"));
    mob->SetMixedAge(false);
    mob->SetStartAge(8);
    EXPECT_EQ(mob->AgeAtYearStart(), 8);
    EXPECT_EQ(mob->Age1(201207), 8);
    EXPECT_EQ(mob->Age1(201209), 10);
    EXPECT_EQ(mob->Age1(201307), 20);
    EXPECT_EQ(mob->Age1(201106), 8) << "no run month lies before the run";
    // The count stops after the 24 months of the run: 8 + 24 = 32.
    EXPECT_EQ(mob->Age1(203001), 32) << "every run month lies before a later month";
    // Two full months and 15 of 30 days: 8 + 2 + 0.5 = 10.5.
    EXPECT_FLOAT_EQ(mob->AgeByDate(EncodeDate(2012, 9, 16)), 8 + 2 + 15.0f / 30);
    EXPECT_FLOAT_EQ(mob->AgeByDate(EncodeDate(2012, 7, 1)), 8);
    // Eight months before 1 July 2012. The earliest mating for sheep comes six months later, on 1
    // May 2012.
    EXPECT_EQ(mob->BirthDate(), EncodeDate(2011, 11, 1));
    EXPECT_EQ(mob->EarliestMateDate(), EncodeDate(2012, 5, 1));
    EXPECT_TRUE(mob->CanBeMated(EncodeDate(2012, 7, 1)));
    EXPECT_FALSE(mob->CanBeMated(EncodeDate(2012, 4, 30)));
    // A birth needs 147 days after the earliest mating date; one day less is refused.
    EXPECT_TRUE(mob->CanGiveBirth(EncodeDate(2012, 5, 1) + 147));
    EXPECT_FALSE(mob->CanGiveBirth(EncodeDate(2012, 5, 1) + 146));
    EXPECT_TRUE(mob->CanBeWeaned(EncodeDate(2012, 9, 1), false)) << "10 months old";
    EXPECT_FALSE(mob->CanBeWeaned(EncodeDate(2013, 7, 1), false)) << "20 months old";
    EXPECT_TRUE(mob->GetLivedThroughJuly(201209));
    Farm.General().SetLongTerm(true);
    EXPECT_TRUE(mob->CanBeWeaned(EncodeDate(2013, 7, 1), true)) << "any single age, on the mating screen";
    // Back to a dated run, since the beef checks below expect its rules.
    Farm.General().SetLongTerm(false);

    TMob* beef = AddMob(spBeef, QStringLiteral("Calves"));
    beef->SetMixedAge(false);
    // -2 puts the birth two months into the run, on 1 September 2012, so the first July it lives
    // through is that of 2013.
    beef->SetStartAge(-2);
    EXPECT_EQ(beef->EarliestMateDate(), EncodeDate(2013, 9, 1)) << "a year after birth";
    EXPECT_FALSE(beef->GetLivedThroughJuly(201210)) << "born in September";
    EXPECT_TRUE(beef->GetLivedThroughJuly(201307));
    EXPECT_FALSE(beef->CanBeWeaned(EncodeDate(2012, 7, 1), false)) << "not born yet";

    // GetFirstAge passes over a purchase without animals, so the number is needed. The purchase on
    // 1 August is one month into the run: 8 + 1 = 9.
    mob->Events().Initial().SetBaseNumber(100);
    mob->Events().Initial().SetEventDate(EncodeDate(2012, 8, 1));
    EXPECT_FLOAT_EQ(mob->GetFirstAge(), 9);
}

TEST_F(Mob, AMixedAgeMobIsNinetyNineMonthsOldThroughout)
{
    TMob* mob = AddMob(spDeer, QStringLiteral("Hinds"));
    EXPECT_EQ(mob->Age1(201209), 99);
    EXPECT_EQ(mob->AgeByDate(EncodeDate(2012, 9, 16)), 99);
    // The birth date is counted back from the start of the run, while the age stays at 99 in
    // whichever month is asked. The earliest mating date of 0 then sets no lower limit.
    EXPECT_EQ(mob->BirthDate(), IncMonth(EncodeDate(2012, 7, 1), -99));
    EXPECT_EQ(mob->EarliestMateDate(), 0);
    EXPECT_TRUE(mob->CanBeMated(EncodeDate(2012, 7, 1)));
    EXPECT_TRUE(mob->CanGiveBirth(EncodeDate(2012, 7, 1)));
    EXPECT_EQ(mob->StockClass1(201209), StockClassList.FindAdultClass(sxHind)->Index());
    EXPECT_EQ(mob->GetAgeClass(201209), 3);
    EXPECT_EQ(mob->AgeClassLabel(201209), QStringLiteral("MA"));
    EXPECT_EQ(mob->GetFirstAge(), 0) << "no purchase holds animals";
}

TEST_F(Mob, StockClassesFollowTheAgeAtTheLastFirstOfJuly)
{
    TMob* mob = AddMob(spSheep, QStringLiteral("Lambs"));
    mob->SetMixedAge(false);
    struct TCase
    {
        int StartAge;
        int Code;
        TStockClass* Expected;
    };
    // x is the age at the last 1 July up to the month asked for. Below 0 it gives the birth class,
    // here 8 and 2 give the first year, 20 the second and 26 the third. In October 2012 the third
    // month after July is taken off again: 1 - 3 = -2.
    const TCase cases[] = {
        {8, 201209, StockClassList.Find1YrClass(sxEwe)},    // x = 10 - 2
        {8, 201307, StockClassList.Find2YrClass(sxEwe)},    // x = 20
        {2, 201207, StockClassList.Find1YrClass(sxEwe)},    // x = 2
        {-2, 201210, StockClassList.FindBirthClass(sxEwe)}, // x = 1 - 3
        {14, 201406, StockClassList.Find3YrClass(sxEwe)},   // x = 14 + 23 - 11
    };
    for (const TCase& c : cases) {
        mob->SetStartAge(c.StartAge);
        EXPECT_EQ(mob->StockClass1(c.Code), c.Expected->Index()) << c.StartAge << " at " << c.Code;
    }
    mob->SetStartAge(8);
    EXPECT_EQ(mob->StockClassByDate(EncodeDate(2012, 9, 16)), StockClassList.Find1YrClass(sxEwe)->Index());
    EXPECT_EQ(mob->StockClassByDate(EncodeDate(2013, 7, 16)), StockClassList.Find2YrClass(sxEwe)->Index());
    // The class's default weight is scaled by the mob's mature weight against 80.
    EXPECT_FLOAT_EQ(mob->DefaultLwt1(201209),
                    StockClassList.Find1YrClass(sxEwe)->DefaultLwt() * mob->MatureLwt() / 80);
    EXPECT_FALSE(mob->NewStockClass(201209).isEmpty());
    EXPECT_EQ(mob->NewStockClass(201209), mob->ClassicStockClass(201209)) << "the built-in scheme is current";
    // In June 2014 x is 8 + 23 - 11 = 20, just as in July 2013, so both months give the same
    // class.
    EXPECT_EQ(mob->FinalClassicStockClass(), mob->ClassicStockClass(201307));
}

TEST_F(Mob, AgeClassesBySpecies)
{
    struct TCase
    {
        TSpecies Species;
        int StartAge;
        int Code;
        int Expected;
    };
    // Sheep and beef fit twelve-month steps: 2 gives class 1, 14 gives 2 and 24 gives 3. Deer move
    // up sooner, with 10 already in class 2 and 20 in class 3, so the species can't share one
    // rule.
    const TCase cases[] = {
        {spSheep, 12, 201303, 2}, // 20 months in March: 20 - 6
        {spSheep, 0, 201303, 1},  // 8 - 6
        {spBeef, 22, 201307, 3},  // 34 - 10
        {spDeer, 20, 201207, 2},  // a = 20 - 10 in July
        {spDeer, 8, 201212, 1},   // a = 13 - 3 in December
        {spDeer, 2, 201210, 1},   // a = 5 - 1
        {spDeer, 0, 201207, 1},   // a held at 0
        {spDeer, 14, 201301, 2},  // a = 20 - 4
        {spDeer, 30, 201207, 3},  // a = 30 - 10
        {spDeer, 36, 201207, 3},  // a = 26
    };
    for (const TCase& c : cases) {
        TMob* mob = AddMob(c.Species, QStringLiteral("Young"));
        // Without this the mob would count as 99 months old and the start age would have no
        // effect.
        mob->SetMixedAge(false);
        mob->SetStartAge(c.StartAge);
        EXPECT_EQ(mob->GetAgeClass(c.Code), c.Expected)
            << SpeciesAsString(c.Species).toStdString() << " " << c.StartAge << " at " << c.Code;
    }
    TMob* mob = AddMob(spBeef, QStringLiteral("Young"));
    mob->SetMixedAge(false);
    mob->SetStartAge(0);
    EXPECT_EQ(mob->AgeClassLabel(201207), QStringLiteral("R1"));
    mob->SetStartAge(16);
    EXPECT_EQ(mob->AgeClassLabel(201207), QStringLiteral("R2"));
}

TEST_F(Mob, NamesOverTheDisplayAndEssentialNames)
{
    // The qualified call picks the base class's SetName even where the farm has one of its own.
    Farm.TFarmObject::SetName(QStringLiteral("Hill"));
    // The trailing space is deliberate. Name keeps it, hence the two blanks before the arrow,
    // while EssentialName removes it together with the year.
    TMob* mob = AddMob(spSheep, QStringLiteral("Hoggets 2012 "));
    mob->Names().SetByCode(201301, QStringLiteral("Ewes"));
    EXPECT_EQ(mob->Name(), QStringLiteral("Hoggets 2012  -> Ewes"));
    EXPECT_EQ(mob->EssentialName(201207), QStringLiteral("Hoggets"));
    // February 2013 has no name of its own, so the one given for January applies.
    EXPECT_EQ(mob->EssentialName(201302), QStringLiteral("Ewes"));
    EXPECT_EQ(mob->Caption(), QStringLiteral("[Hill] Sheep: Hoggets 2012  -> Ewes"));
    EXPECT_EQ(mob->LongName(), QStringLiteral("Sheep: Hoggets 2012  -> Ewes"));
    EXPECT_EQ(mob->QualifiedName(true, true, 201302), QStringLiteral("[Hill] Sheep: Ewes"));
    EXPECT_EQ(mob->ReallyLongName(), QStringLiteral("[Hill] Sheep: Hoggets 2012  -> Ewes"));
    EXPECT_EQ(mob->QualifiedName(false, false, 201207), QStringLiteral("Hoggets 2012 "));
    EXPECT_EQ(mob->NameWithPlan(), Plan().Name() + QStringLiteral(" Hoggets 2012  -> Ewes"));

    // Removes both names, so that the one set next is the only one.
    mob->Names().Clear();
    mob->Names().SetByCode(201207, QStringLiteral("Ewes"));
    EXPECT_EQ(mob->SingleName(), QStringLiteral("Ewe"));
    // Taking the s away would leave nothing, so a name of that one letter stays whole.
    mob->Names().SetByCode(201207, QStringLiteral("s"));
    EXPECT_EQ(mob->SingleName(), QStringLiteral("s"));
}

TEST_F(Mob, AUniqueNameIsNumberedWhateverTheCase)
{
    TMob* other = AddMob(spSheep, QStringLiteral("ewes 2"));
    TMob* mob = AddMob(spSheep, QStringLiteral("Ewes 2"));
    // The other mob differs only in case but still counts as a clash, so the number moves on from
    // 2 to 3.
    mob->MakeNameUnique();
    EXPECT_EQ(mob->Names().ByCode(201207), QStringLiteral("Ewes 3"));
    mob->MakeNameUnique();
    EXPECT_EQ(mob->Names().ByCode(201207), QStringLiteral("Ewes 3")) << "already unique";
    // Now 3 is taken in capitals and 2 by a new mob, so the next call has to count on to 4.
    other->Names().SetByCode(201207, QStringLiteral("EWES 3"));
    AddMob(spSheep, QStringLiteral("Ewes 2"));
    mob->MakeNameUnique();
    EXPECT_EQ(mob->Names().ByCode(201207), QStringLiteral("Ewes 4"));
}

TEST_F(Mob, TM1CodesMoveOnEachJune)
{
    TMob* mob = AddMob(spBeef, QStringLiteral("Heifers"));
    // June still carries the code it was given in May; the step to the next code shows in July. In
    // 2016 it is still 1300, as that one has no successor.
    mob->SetTM1Code(201305, 1301);
    EXPECT_EQ(mob->StartTM1Code(), 1301);
    EXPECT_EQ(mob->StartTM1Month(), 201305);
    EXPECT_EQ(mob->TM1Code(201305), 1301);
    EXPECT_EQ(mob->TM1Code(201306), 1301);
    EXPECT_EQ(mob->TM1Code(201307), 1300) << "the next code";
    EXPECT_EQ(mob->TM1Code(201607), 1300) << "mixed age stays";

    // Works backwards as well: June 2012 keeps the code and May gets the previous one. June thus
    // has the set code in both directions.
    mob->SetTM1Code(201208, 1301);
    EXPECT_EQ(mob->TM1Code(201207), 1301);
    EXPECT_EQ(mob->TM1Code(201206), 1301);
    EXPECT_EQ(mob->TM1Code(201205), 1302) << "the previous code";
    EXPECT_EQ(mob->TM1Code(0), 1301) << "no month";

    mob->SetTM1Code(0, 1302);
    EXPECT_EQ(mob->TM1Code(201207), 1302) << "0 is the run's first month";
    EXPECT_EQ(mob->TM1Code(201307), 1301);
}

TEST_F(Mob, TM1CompatibilityScoresTheFit)
{
    TMob* mob = AddMob(spBeef, QStringLiteral("Yearling Heifers"));
    mob->SetMixedAge(false);
    mob->SetStartAge(10);
    // Not yet coded: the code of the same species, name, sex and age.
    EXPECT_EQ(mob->TM1Compatibility(201207, 1302), 20 + 20 + 20 + 12);
    EXPECT_EQ(mob->TM1Compatibility(201207, 1305), 12) << "of the age only: steers are not like heifers";
    EXPECT_EQ(mob->TM1Compatibility(201207, 1102), 0) << "a sheep code";
    // Once a code is set, it alone scores, with 100 on top of the fit. Another code gets 0,
    // however well it suits the mob.
    mob->SetTM1Code(201207, 1302);
    EXPECT_EQ(mob->TM1Compatibility(201207, 1302), 100 + 20 + 20 + 20 + 12);
    EXPECT_EQ(mob->TM1Compatibility(201207, 1301), 0) << "coded otherwise";
}

} // namespace
