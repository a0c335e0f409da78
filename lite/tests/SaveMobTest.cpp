#include "lite/SaveMob.h"

#include "core/calendar/MonthCode.h"
#include "core/farm/General.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/dump/StockRecRow.h"
#include "lite/WeaningPrediction.h"
#include "lite/tests/MobWizardTesting.h"
#include "livestock/MobClass.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/periods/FarmPeriodList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SaveMobTest : public TMobWizardTest
{
protected:
    // The wizard's step, as the Lite view opens it before the wizard.
    void OpenStep()
    {
        Clock.AdvanceSeconds(1);
        UndoLog.Add(QStringLiteral("Add a Mob"));
        FarmData().SaveSnapshot();
    }
    static std::vector<TTransferOut*> TransfersOut(TMob& Mob)
    {
        std::vector<TTransferOut*> found;
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (auto* transfer = dynamic_cast<TTransferOut*>(Mob.Events().Events(i)))
                found.push_back(transfer);
        return found;
    }
    template<class T> static int CountOf(TMob& Mob)
    {
        int count = 0;
        for (int i = 0; i < Mob.Events().Count(); ++i)
            count += dynamic_cast<T*>(Mob.Events().Events(i)) ? 1 : 0;
        return count;
    }
    static TMob* MobNamed(TEnterprise& Enterprise, const QString& Name)
    {
        return Enterprise.Mobs().FindByName(Name, 201506);
    }
    // Breeding ewes of the sample's sheep, their young placed by the
    // prediction.
    void PlacedEwes(TMobTemplate& T)
    {
        Dated(T, *Plan);
        T.Enterprise = Sheep;
        BreedingEwes(T);
        T.Name = QStringLiteral("Breeding Ewes");
        UpdateOffspringTargets(T, *Plan, false, true);
    }

    TMobTemplate None;
};

} // namespace

// A class chosen under a new enterprise: the enterprise, the mob and its
// opening at the run's start, on a plan that had no enterprise.
TEST_F(SaveMobTest, EweHoggetsMakeTheEnterpriseAndOpenTheRun)
{
    TMobTemplate t;
    Dated(t, *EmptyPlan);
    t.EntName = QStringLiteral("Sheep");
    Choose(t, EweHoggetClass);
    t.StartNum = 500;
    t.StartLwt = 50;
    t.ApplyNumbersDefaults(201407);
    t.Shear1 = true;
    t.ShearDate1 = EncodeDate(2014, 8, 20) + 0.5;
    OpenStep();
    TMob* mob = SaveMob(t, None, *EmptyPlan, nullptr);

    ASSERT_EQ(EmptyPlan->Enterprises().Count(), 1);
    TEnterprise& sheep = *EmptyPlan->Enterprises().Enterprises(0);
    EXPECT_EQ(sheep.Name(), "Sheep");
    EXPECT_EQ(sheep.Species(), spSheep);
    EXPECT_EQ(t.Enterprise, &sheep);
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->MobList(), &sheep.Mobs());
    EXPECT_EQ(mob->Names().MostRecent(201407), "Ewe Hoggets");
    EXPECT_EQ(mob->Sex(), sxEwe);
    EXPECT_FALSE(mob->MixedAge());
    EXPECT_EQ(mob->StartAge(), 10);
    EXPECT_FALSE(mob->Finishing());
    TPurchase& opening = mob->Events().Initial();
    EXPECT_EQ(opening.EventDate(), EncodeDate(2014, 7, 1));
    EXPECT_EQ(opening.Adult().Number(), 500);
    EXPECT_FLOAT_EQ(opening.Adult().LiveWt(), 50);
    EXPECT_FLOAT_EQ(opening.Adult().WoolWt(), 1.6f);
    EXPECT_FLOAT_EQ(static_cast<TSheep*>(mob)->AdjustWool(), 1.5f);
    ASSERT_EQ(CountOf<TShear>(*mob), 1) << "the second shearing is not ticked";
    EXPECT_EQ(mob->Events().Events(0)->EventDate(), EncodeDate(2014, 8, 20));
    EXPECT_TRUE(mob->Matings().Count() == 0);
    EXPECT_FLOAT_EQ(mob->Bwg(201407), 0.01f) << "replacement sheep of 10 months";

    UndoLastStep();
    EXPECT_EQ(EmptyPlan->Enterprises().Count(), 0) << "the new enterprise goes with the mob";
}

// Young stock weaned on the farm during the year open empty and come in by
// a wean-in.
TEST_F(SaveMobTest, WeanedOnThisFarmOpensEmptyAndWeansIn)
{
    TMobTemplate t;
    Dated(t, *Plan);
    t.Enterprise = Sheep;
    Choose(t, EweLambClass);
    t.ToBeWeaned = true;
    t.WeanedAtStart = false;
    t.WeanDate = EncodeDate(2015, 1, 15);
    t.StartNum = 300;
    t.StartLwt = 28;
    OpenStep();
    TMob& mob = *SaveMob(t, None, *Plan, nullptr);
    EXPECT_EQ(mob.Events().Initial().Adult().Number(), 0);
    ASSERT_EQ(CountOf<TWeanIn>(mob), 1);
    auto& weanIn = *mob.Events().All().FindByType(etWeanIn);
    EXPECT_EQ(weanIn.EventDate(), EncodeDate(2015, 1, 15));
    EXPECT_EQ(static_cast<TWeanIn&>(weanIn).Adult().Number(), 300);
    EXPECT_FLOAT_EQ(static_cast<TWeanIn&>(weanIn).Adult().LiveWt(), 28);
}

// An answer to the weaning question left from a class since changed adds no
// wean-in: mixed-age ewes open with their number.
TEST_F(SaveMobTest, AWeaningAnswerOfAnotherClassIsIgnored)
{
    TMobTemplate t;
    Dated(t, *Plan);
    t.Enterprise = Sheep;
    Choose(t, EweLambClass);
    t.ToBeWeaned = true;
    t.WeanedAtStart = false;
    Choose(t, EweClass);
    t.StartNum = 300;
    OpenStep();
    TMob& mob = *SaveMob(t, None, *Plan, nullptr);
    EXPECT_EQ(CountOf<TWeanIn>(mob), 0);
    EXPECT_EQ(mob.Events().Initial().Adult().Number(), 300);
}

// The young of a breeding mob: a new replacement mob for the ewe lambs,
// born after the run's start, with a weaning transfer of their number into
// it; the ram lambs, weaned off the farm, go nowhere. One Undo takes all of
// it back.
TEST_F(SaveMobTest, YoungGoIntoTheirNewMobOrOffTheFarmAndOneUndoTakesItBack)
{
    TMobTemplate t;
    PlacedEwes(t);
    TOffspring& ewes = *t.FemaleMobs().Offspring(0);
    ewes.SetNumber(120);
    ewes.SetMobType(otNewFemale);
    ewes.SetName(QStringLiteral("Ewe Lambs"));
    const int mobs = Sheep->Mobs().Count();
    OpenStep();
    TMob& dams = *SaveMob(t, None, *Plan, nullptr);

    TMob* lambs = MobNamed(*Sheep, QStringLiteral("Ewe Lambs"));
    ASSERT_NE(lambs, nullptr);
    EXPECT_EQ(Sheep->Mobs().Count(), mobs + 2);
    EXPECT_EQ(lambs->Sex(), sxEwe);
    EXPECT_FALSE(lambs->Finishing());
    EXPECT_FALSE(lambs->MixedAge());
    EXPECT_LT(lambs->StartAge(), 0) << "born after the run's start";
    EXPECT_EQ(lambs->Events().Initial().Adult().Number(), 0);

    ASSERT_EQ(dams.Matings().Count(), 1);
    TMating& mating = *dams.Matings().Matings(0);
    EXPECT_EQ(mating.Numbers().Mate().UserCount(), 200) << "mated before the run";
    EXPECT_FLOAT_EQ(mating.Wean().WeanPctUser(), 125);
    EXPECT_EQ(t.BirthDate1, mating.BirthDate());

    const std::vector<TTransferOut*> transfers = TransfersOut(dams);
    ASSERT_EQ(transfers.size(), 2U);
    const TTransferOut& female = *transfers[0];
    EXPECT_EQ(female.EventDate(), mating.WeanDate());
    EXPECT_EQ(female.Source(), dpsOffspringFemale);
    EXPECT_EQ(female.Sell().Verb(), svNumber);
    EXPECT_EQ(female.Sell().Number(), 120);
    EXPECT_EQ(female.Offspring().Number(), 120);
    EXPECT_FLOAT_EQ(female.Offspring().ActualLiveWt(), ewes.Weight()) << "the young leave at their weight";
    EXPECT_EQ(female.Dest().Name(), "Ewe Lambs");
    EXPECT_TRUE(female.System());
    EXPECT_EQ(CountOf<TTransferIn>(*lambs), 1) << "the young arrive";
    const TTransferOut& male = *transfers[1];
    EXPECT_EQ(male.Source(), dpsOffspringMale);
    EXPECT_EQ(male.Offspring().Number(), 125);
    EXPECT_TRUE(male.Dest().OffFarm()) << "ram lambs go off the farm";
    EXPECT_FALSE(Plan->Enterprises().Count() > 2) << "nothing else made";

    UndoLastStep();
    EXPECT_EQ(Sheep->Mobs().Count(), mobs);
    EXPECT_EQ(MobNamed(*Sheep, QStringLiteral("Ewe Lambs")), nullptr);
    EXPECT_EQ(MobNamed(*Sheep, QStringLiteral("Breeding Ewes")), nullptr);
}

// Young weaned to no mob leave the farm on the wean date: the stock classes
// count them in, as the class they are weaned as, and out again off the
// farm, so that every one of the dams' young is accounted for.
TEST_F(SaveMobTest, YoungWeanedToNoMobAreCountedInAndOutOfTheirClass)
{
    TMobTemplate t;
    Dated(t, *Plan);
    t.Enterprise = Sheep;
    BreedingEwes(t, 300);
    t.Name = QStringLiteral("Breeding Ewes");
    UpdateOffspringTargets(t, *Plan, false, true);
    TOffspring& ewes = *t.FemaleMobs().Offspring(0);
    ewes.SetMobType(otNewFemale);
    ewes.SetName(QStringLiteral("Ewe Lambs"));
    ASSERT_TRUE(t.MaleMobs().Offspring(0)->IsNone());
    const int females = t.FemaleMobs().TotNumber();
    const int males = t.MaleMobs().TotNumber();
    EXPECT_EQ(females + males, 375);
    OpenStep();
    SaveMob(t, None, *Plan, nullptr);

    TStockRecRowList sheep;
    sheep.Fill(*Plan->Cal(), Plan->Periods(), spSheep, true, false);
    const auto row = [&sheep](const QString& Caption) -> const TStockRecRow* {
        for (int r = 0; r < sheep.Count(); ++r)
            if (sheep.GetRow(r)->Caption() == Caption)
                return sheep.GetRow(r);
        return nullptr;
    };
    const TStockRecRow* ramLambs = row(QStringLiteral("Ram Lamb"));
    ASSERT_NE(ramLambs, nullptr) << "the male young have a class";
    EXPECT_EQ(ramLambs->Wean(), males);
    EXPECT_EQ(ramLambs->TrOut(), males);
    EXPECT_EQ(ramLambs->Close(), 0);
    const TStockRecRow* eweLambs = row(QStringLiteral("Ewe Lamb"));
    ASSERT_NE(eweLambs, nullptr);
    EXPECT_EQ(eweLambs->Wean(), females);
    EXPECT_EQ(eweLambs->TrOut(), 0) << "they stay, in their own mob";
    const TStockRecRow* total = row(QStringLiteral("Total Sheep"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Wean(), females + males);
    EXPECT_EQ(total->Open() + total->Wean() - total->TrOut(), total->Close());
}

// A group weaned into another group's new mob finds that mob, whichever
// side makes it: one mob, no mob named with the mark.
TEST_F(SaveMobTest, AGroupWeanedIntoAnotherGroupsNewMobJoinsIt)
{
    TMobTemplate t;
    PlacedEwes(t);
    TOffspring& ewes = *t.FemaleMobs().Offspring(0);
    ewes.SetMobType(otExisting);
    ewes.SetName(QStringLiteral("Lambs1 [New]"));
    TOffspring& rams = *t.MaleMobs().Offspring(0);
    rams.SetMobType(otNewMixed);
    rams.SetName(QStringLiteral("Lambs1"));
    OpenStep();
    TMob& dams = *SaveMob(t, None, *Plan, nullptr);
    TMob* lambs = MobNamed(*Sheep, QStringLiteral("Lambs1"));
    ASSERT_NE(lambs, nullptr);
    EXPECT_EQ(lambs->Sex(), sxMixedSheep);
    for (int i = 0; i < Sheep->Mobs().Count(); ++i)
        EXPECT_FALSE(Sheep->Mobs().Mobs(i)->Names().MostRecent(201407).contains(QStringLiteral("[New]")));
    const std::vector<TTransferOut*> transfers = TransfersOut(dams);
    ASSERT_EQ(transfers.size(), 2U);
    for (const TTransferOut* transfer : transfers)
        EXPECT_EQ(transfer->Dest().Name(), "Lambs1");
    EXPECT_EQ(CountOf<TTransferIn>(*lambs), 2);
}

// Without a ticked mating that weans in the run there is no day to wean the
// young on: no transfer and no mob is made for them.
TEST_F(SaveMobTest, NoMatingWeaningInTheRunWeansNoYoung)
{
    TMobTemplate t;
    PlacedEwes(t);
    t.FemaleMobs().Offspring(0)->SetMobType(otNewFemale);
    t.FemaleMobs().Offspring(0)->SetName(QStringLiteral("Ewe Lambs"));
    t.Mated1 = false;
    const int mobs = Sheep->Mobs().Count();
    OpenStep();
    TMob& dams = *SaveMob(t, None, *Plan, nullptr);
    EXPECT_TRUE(TransfersOut(dams).empty());
    EXPECT_EQ(Sheep->Mobs().Count(), mobs + 1);
    EXPECT_EQ(dams.Matings().Count(), 0);
}

// Cattle and deer of the wizard are of one cross each; a group of young
// into an existing mob goes there.
TEST_F(SaveMobTest, CattleAreCharolaisBySimmentalAndYoungJoinAMobThatExists)
{
    TEnterprise& beef = *Plan->Enterprises().Enterprises(1);
    TMobTemplate t;
    Dated(t, *Plan);
    t.Enterprise = &beef;
    t.Species = spBeef;
    Choose(t, 12); // Cows
    t.StartNum = 50;
    t.StartLwt = 480;
    t.InitialiseMatings(EncodeDate(2014, 7, 1));
    t.Mated1 = true;
    t.MateDate1 = EncodeDate(2013, 11, 6);
    t.WeanDate1 = EncodeDate(2015, 2, 6);
    UpdateOffspringTargets(t, *Plan, false, true);
    ASSERT_EQ(t.MaleMobs().Count(), 1);
    t.MaleMobs().Offspring(0)->SetMobType(otExisting);
    t.MaleMobs().Offspring(0)->SetName(QStringLiteral("Steers"));
    OpenStep();
    TMob& cows = *SaveMob(t, None, *Plan, nullptr);
    EXPECT_EQ(cows.MobClass().SireBreed()->Breed(), brCharolais);
    EXPECT_EQ(cows.MobClass().DamBreed()->Breed(), brSimmental);
    const std::vector<TTransferOut*> transfers = TransfersOut(cows);
    ASSERT_EQ(transfers.size(), 2U);
    EXPECT_EQ(transfers[1]->Dest().Name(), "Steers");
    EXPECT_EQ(CountOf<TTransferIn>(*Steers), 1);
    EXPECT_EQ(beef.Mobs().Count(), 2) << "the heifer calves leave the farm";
}

// Editing: a mob whose template is unchanged is not written; a mating
// unticked goes, the matings the wizard does not show (the next year's)
// stay.
TEST_F(SaveMobTest, AnEditWritesOnlyAChangeAndKeepsTheTickedMatings)
{
    TMob& ewes = *Ewes;
    for (const int year : {2014, 2015, 2016}) {
        TMating& mating = *ewes.Matings().AddMating();
        mating.SetMateDate(EncodeDate(year, 3, 15));
        mating.SetWeanDate(EncodeDate(year, 12, 1));
    }
    TMobTemplate old;
    Dated(old, *Plan);
    TMating* first = nullptr;
    TMating* second = nullptr;
    old.ReadMob(ewes, EncodeDate(2014, 7, 1), first, second);
    TMobTemplate t;
    Dated(t, *Plan);
    t.Assign(old);
    Farm->SetSaved(true);
    OpenStep();
    EXPECT_EQ(SaveMob(t, old, *Plan, &ewes), &ewes);
    EXPECT_TRUE(Farm->Saved()) << "nothing written";
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);
    EXPECT_EQ(ewes.Matings().Count(), 3);

    ASSERT_EQ(first, ewes.Matings().Matings(0));
    ASSERT_EQ(second, ewes.Matings().Matings(1));
    t.Mated2 = false;
    EXPECT_EQ(SaveMob(t, old, *Plan, &ewes), &ewes);
    ASSERT_EQ(ewes.Matings().Count(), 2);
    EXPECT_EQ(ewes.Matings().Matings(0)->MateDate(), EncodeDate(2014, 3, 15));
    EXPECT_EQ(ewes.Matings().Matings(1)->MateDate(), EncodeDate(2016, 3, 15)) << "not shown, not touched";
    EXPECT_EQ(ewes.Events().Initial().Adult().Number(), 400);
    EXPECT_FALSE(Farm->Saved());
}

// An edited mob's young go back into the mob they went to, found by its name
// at the weaning when it bears another name by the run's end.
TEST_F(SaveMobTest, AnEditKeepsTheYoungInAMobRenamedLater)
{
    TMob& ewes = *Ewes;
    TMating& mating = *ewes.Matings().AddMating();
    mating.SetMateDate(EncodeDate(2014, 3, 15));
    mating.SetWeanDate(EncodeDate(2014, 12, 1));
    auto& transfer = *ewes.Events().AddEvent<TTransferOut>();
    transfer.SetEventDate(mating.WeanDate());
    transfer.SetSource(dpsOffspringFemale);
    transfer.Offspring().ActualNum().SetValue(150);
    transfer.Dest().SetName(QStringLiteral("Lambs"));
    TMobTemplate old;
    Dated(old, *Plan);
    TMating* first = nullptr;
    TMating* second = nullptr;
    old.ReadMob(ewes, EncodeDate(2014, 7, 1), first, second);
    ASSERT_EQ(old.FemaleMobs().Count(), 1);
    TMobTemplate t;
    Dated(t, *Plan);
    t.Assign(old);
    t.StartNum = 420;
    const int mobs = Sheep->Mobs().Count();
    OpenStep();
    SaveMob(t, old, *Plan, &ewes);
    EXPECT_EQ(Sheep->Mobs().Count(), mobs) << "Lambs, Hoggets by June, is found";
    const std::vector<TTransferOut*> transfers = TransfersOut(ewes);
    ASSERT_EQ(transfers.size(), 1U);
    EXPECT_EQ(transfers[0]->Dest().Name(), "Lambs");
    EXPECT_EQ(transfers[0]->Offspring().Number(), 150);
    EXPECT_EQ(CountOf<TTransferIn>(*Lambs), 1);
}

// An edit keeps what suits a new mob as the mob has it: its breeds, its
// wool growth, its gains; the start weight changed is the one figure
// written.
TEST_F(SaveMobTest, AnEditKeepsTheMobsOwnBreedsWoolAndGains)
{
    auto& ewes = static_cast<TSheep&>(*Ewes);
    ewes.SetAdjustWool(1.3f);
    Steers->MobClass().SireBreed()->SetBreed(brAngus);
    Steers->MobClass().DamBreed()->SetBreed(brHereford);
    const int code = Plan->Cal()->Run().Start1Code();
    for (TMob* mob : {static_cast<TMob*>(&ewes), Steers})
        mob->SetBwg(code, 0.123f);
    for (TMob* mob : {static_cast<TMob*>(&ewes), Steers}) {
        SCOPED_TRACE(mob->Name().toStdString());
        TMobTemplate old;
        Dated(old, *Plan);
        TMating* first = nullptr;
        TMating* second = nullptr;
        old.ReadMob(*mob, Plan->Cal()->Run().StartDate(), first, second);
        TMobTemplate t;
        Dated(t, *Plan);
        t.Assign(old);
        t.StartLwt += 1;
        OpenStep();
        SaveMob(t, old, *Plan, mob);
        EXPECT_FLOAT_EQ(mob->Events().Initial().Adult().EnteredLiveWt(), old.StartLwt + 1);
        EXPECT_FLOAT_EQ(mob->Bwg(code), 0.123f) << "the mob's own gains";
    }
    EXPECT_FLOAT_EQ(ewes.AdjustWool(), 1.3f);
    EXPECT_EQ(Steers->MobClass().SireBreed()->Breed(), brAngus);
    EXPECT_EQ(Steers->MobClass().DamBreed()->Breed(), brHereford);
}

// The wizard's ewes, 1500 at 130 % mated before the run with their lambs
// weaned into two new mobs (975 each), edited to 1600 head as the wizard
// does: the count of the dams mated follows, and so do the lambs the
// transfers wean, 1040 into each mob.
TEST_F(SaveMobTest, TheYoungAnEditReadsFollowAChangedNumberOfDams)
{
    TMobTemplate made;
    Dated(made, *Plan);
    made.Enterprise = Sheep;
    BreedingEwes(made, 1500);
    made.WeanPct1 = 130;
    made.Name = QStringLiteral("Breeding Ewes");
    UpdateOffspringTargets(made, *Plan, false, true);
    ASSERT_EQ(made.FemaleMobs().Count(), 1);
    ASSERT_EQ(made.MaleMobs().Count(), 1);
    made.FemaleMobs().Offspring(0)->SetMobType(otNewFemale);
    made.MaleMobs().Offspring(0)->SetMobType(otNewMale);
    made.FemaleMobs().Offspring(0)->SetName(QStringLiteral("Ewe Lambs"));
    made.MaleMobs().Offspring(0)->SetName(QStringLiteral("Ram Lambs"));
    OpenStep();
    TMob& dams = *SaveMob(made, None, *Plan, nullptr);
    const auto young = [&dams] {
        std::vector<int> numbers;
        for (TTransferOut* transfer : TransfersOut(dams))
            if (!transfer->Temporary())
                numbers.push_back(transfer->Offspring().Number());
        return numbers;
    };
    ASSERT_EQ(young(), (std::vector<int>{975, 975}));

    TMobTemplate old;
    Dated(old, *Plan);
    TMating* first = nullptr;
    TMating* second = nullptr;
    old.ReadMob(dams, Plan->Cal()->Run().StartDate(), first, second);
    FollowReadWeaning(old, *Plan);
    TMobTemplate t;
    Dated(t, *Plan);
    t.Assign(old);
    t.StartNum = 1600;
    UpdateOffspringTargets(t, *Plan, true, true);
    EXPECT_EQ(t.FemaleMobs().Count(), 1) << "no group for the difference";
    EXPECT_EQ(t.MaleMobs().Count(), 1);
    OpenStep();
    SaveMob(t, old, *Plan, &dams);
    EXPECT_EQ(dams.Events().Initial().Adult().Number(), 1600);
    ASSERT_EQ(dams.Matings().Count(), 1);
    EXPECT_EQ(dams.Matings().Matings(0)->Numbers().Mate().UserCount(), 1600);
    EXPECT_EQ(young(), (std::vector<int>{1040, 1040}));
    EXPECT_EQ(Sheep->Mobs().Count(), 5) << "the same mobs";
}

// A mixed-age mob of a long-term farm keeps one mating, which repeats every
// year: its young are weaned on the day that mating weans them within the
// run, which ends the dams' lactation, whatever day the pregnancy at the
// start was given; and Edit Mob reads the groups back from that day. So
// for a mob the wizard adds, and for one that gets its matings in Edit Mob.
TEST_F(SaveMobTest, ALongTermMixedAgeMobWeansItsYoungOnTheDayItsOneMatingDoes)
{
    Farm->General().SetLongTerm(true);
    ASSERT_TRUE(Farm->LongTerm());
    const TDateTime runStart = Plan->Cal()->Run().StartDate();
    // Pregnant at the start, weaning on 5 January, and mated in the year,
    // weaning on the wizard's 15 December.
    const auto mate = [](TMobTemplate& T) {
        T.Mated1 = true;
        T.MateDate1 = EncodeDate(2014, 3, 15);
        T.WeanDate1 = EncodeDate(2015, 1, 5);
        T.WeanPct1 = 125;
        T.Mated2 = true;
        T.MateDate2 = EncodeDate(2015, 3, 15);
        T.WeanDate2 = EncodeDate(2015, 12, 15);
        T.WeanPct2 = 125;
    };
    const auto placeYoung = [](TMobTemplate& T, const QString& Name) {
        ASSERT_EQ(T.FemaleMobs().Count(), 1);
        ASSERT_EQ(T.MaleMobs().Count(), 1);
        T.FemaleMobs().Offspring(0)->SetMobType(otNewFemale);
        T.FemaleMobs().Offspring(0)->SetName(Name + QStringLiteral(" Ewe Lambs"));
        T.MaleMobs().Offspring(0)->SetMobType(otNewMale);
        T.MaleMobs().Offspring(0)->SetName(Name + QStringLiteral(" Ram Lambs"));
    };
    for (const bool edited : {false, true}) {
        const QString name = edited ? QStringLiteral("Edited") : QStringLiteral("Added");
        SCOPED_TRACE(name.toStdString());
        TMobTemplate made;
        Dated(made, *Plan);
        made.Enterprise = Sheep;
        BreedingEwes(made);
        made.Mated1 = edited ? false : made.Mated1;
        if (!edited) {
            mate(made);
            UpdateOffspringTargets(made, *Plan, false, true);
            placeYoung(made, name);
        }
        made.Name = name;
        OpenStep();
        TMob& dams = *SaveMob(made, None, *Plan, nullptr);
        if (edited) {
            ASSERT_EQ(dams.Matings().Count(), 0);
            TMobTemplate old;
            Dated(old, *Plan);
            TMating* first = nullptr;
            TMating* second = nullptr;
            old.ReadMob(dams, runStart, first, second);
            FollowReadWeaning(old, *Plan);
            TMobTemplate t;
            Dated(t, *Plan);
            t.Assign(old);
            mate(t);
            UpdateOffspringTargets(t, *Plan, true, true);
            placeYoung(t, name);
            if (HasFatalFailure())
                return;
            OpenStep();
            SaveMob(t, old, *Plan, &dams);
        }
        if (HasFatalFailure())
            return;

        ASSERT_EQ(dams.Matings().Count(), 1) << "the year's mating, as the farm's file keeps it";
        TMating& mating = *dams.Matings().Matings(0);
        EXPECT_EQ(mating.MateDate(), EncodeDate(2015, 3, 15));
        const TDateTime weaning = EncodeDate(2014, 12, 15);
        EXPECT_EQ(mating.RunWeanDate(), weaning);
        dams.MobPeriods().Count();
        int kept = 0;
        for (TTransferOut* transfer : TransfersOut(dams))
            if (!transfer->Temporary() && transfer->IsOffspring()) {
                ++kept;
                EXPECT_EQ(transfer->EventDate(), weaning);
                EXPECT_GT(transfer->Offspring().Number(), 0) << "the young leave their dams";
            }
        EXPECT_EQ(kept, 2);

        TMobTemplate back;
        Dated(back, *Plan);
        TMating* first = nullptr;
        TMating* second = nullptr;
        back.ReadMob(dams, runStart, first, second);
        EXPECT_EQ(back.ReadWeaning, weaning);
        ASSERT_EQ(back.FemaleMobs().Count(), 1) << "the groups are read back";
        ASSERT_EQ(back.MaleMobs().Count(), 1);
        EXPECT_EQ(back.FemaleMobs().Offspring(0)->Name(), name + QStringLiteral(" Ewe Lambs"));
        EXPECT_EQ(back.MaleMobs().Offspring(0)->Name(), name + QStringLiteral(" Ram Lambs"));
    }
}

// A long-term mixed-age mob mated in the year and given in Edit Mob a
// pregnancy at the start keeps its one mating, the year's: the young are
// still weaned on the day it weans them, and read back from there.
TEST_F(SaveMobTest, APregnancyAddedToALongTermMixedAgeMobKeepsTheYearsMating)
{
    Farm->General().SetLongTerm(true);
    const TDateTime runStart = Plan->Cal()->Run().StartDate();
    TMobTemplate made;
    Dated(made, *Plan);
    made.Enterprise = Sheep;
    BreedingEwes(made);
    made.Name = QStringLiteral("Summer Ewes");
    made.Mated1 = false;
    made.Mated2 = true;
    made.MateDate2 = EncodeDate(2014, 8, 1);
    made.WeanDate2 = EncodeDate(2015, 5, 1);
    UpdateOffspringTargets(made, *Plan, false, true);
    ASSERT_EQ(made.FemaleMobs().Count(), 1);
    made.FemaleMobs().Offspring(0)->SetMobType(otNewFemale);
    made.FemaleMobs().Offspring(0)->SetName(QStringLiteral("Summer Ewe Lambs"));
    OpenStep();
    TMob& dams = *SaveMob(made, None, *Plan, nullptr);
    ASSERT_EQ(dams.Matings().Count(), 1);
    TMating* year = dams.Matings().Matings(0);
    const TDateTime weaning = EncodeDate(2015, 5, 1);

    TMobTemplate old;
    Dated(old, *Plan);
    TMating* first = nullptr;
    TMating* second = nullptr;
    old.ReadMob(dams, runStart, first, second);
    FollowReadWeaning(old, *Plan);
    ASSERT_FALSE(old.Mated1) << "its mating seen a year back weans before the run";
    ASSERT_TRUE(old.Mated2);
    TMobTemplate t;
    Dated(t, *Plan);
    t.Assign(old);
    t.Mated1 = true;
    t.MateDate1 = EncodeDate(2014, 3, 15);
    t.WeanDate1 = EncodeDate(2014, 12, 15);
    t.WeanPct1 = 125;
    UpdateOffspringTargets(t, *Plan, true, true);
    OpenStep();
    SaveMob(t, old, *Plan, &dams);

    ASSERT_EQ(dams.Matings().Count(), 1);
    EXPECT_EQ(dams.Matings().Matings(0), year) << "the year's mating stays";
    dams.MobPeriods().Count();
    int kept = 0;
    for (TTransferOut* transfer : TransfersOut(dams))
        if (!transfer->Temporary() && transfer->IsOffspring()) {
            ++kept;
            EXPECT_EQ(transfer->EventDate(), weaning);
        }
    EXPECT_GT(kept, 0);
    TMobTemplate back;
    Dated(back, *Plan);
    back.ReadMob(dams, runStart, first, second);
    EXPECT_EQ(back.ReadWeaning, weaning);
    EXPECT_EQ(back.FemaleMobs().Count() + back.MaleMobs().Count(), kept) << "the groups are read back";
}
