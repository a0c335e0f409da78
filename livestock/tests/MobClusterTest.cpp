#include "livestock/MobCluster.h"

#include "core/farm/General.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/ClusterStability.h"
#include "livestock/Mob.h"
#include "livestock/tests/LinkedFarms.h"

namespace {

class MobCluster : public LinkedFarms
{
protected:
    MobCluster()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
    }

    std::vector<TMob*> Around(TMob* Mob)
    {
        Cluster.BuildAroundMob(Mob);
        std::vector<TMob*> mobs;
        for (int i = 0; i < Cluster.Count(); ++i)
            mobs.push_back(Cluster.Mobs(i));
        return mobs;
    }
    // A mating of the ewes weaned within the run, its lambs going to the
    // mobs given.
    TMating* AddMating(TMob* Female, TMob* Male)
    {
        TMating* mating = Ewes->Matings().AddMating();
        mating->SetMateDate(Day(2012, 3, 1));
        mating->Wean().SetMobFemale(Female);
        mating->Wean().SetMobMale(Male);
        return mating;
    }

    TFarm* Home = nullptr;
    TMob* Ewes = nullptr;
    TMobCluster Cluster;
};

using Mobs = std::vector<TMob*>;

TEST_F(MobCluster, AMobWithoutLinksIsAClusterOfOne)
{
    AddMob(*Home, QStringLiteral("Hoggets"));
    EXPECT_EQ(Around(Ewes), Mobs{Ewes});
    EXPECT_TRUE(Cluster.Contains(Ewes));
    Cluster.Clear();
    EXPECT_EQ(Cluster.Count(), 0);
}

TEST_F(MobCluster, ATransferBetweenTwoOpenFarmsLinksBothMobs)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    TMob* rams = AddMob(*hill, QStringLiteral("Rams"));
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Hill] Sheep: Wethers"));
    AddTransfer(*wethers, Day(2012, 11, 1), QStringLiteral("Rams"));

    EXPECT_EQ(Around(Ewes), (Mobs{Ewes, wethers, rams})) << "downstream, link after link";
    EXPECT_EQ(Around(rams), (Mobs{rams, wethers, Ewes})) << "upstream while out of date";

    // A source whose periods are intact is not run again; a destination is.
    Ewes->MobPeriods().SetIntact(true);
    EXPECT_EQ(Around(wethers), (Mobs{wethers, rams}));
    rams->MobPeriods().SetIntact(true);
    EXPECT_EQ(Around(wethers), (Mobs{wethers, rams}));
}

// A lazy run gathers the whole set, sources intact or not: how many passes
// it makes, and so its figures, must not depend on which mob was read.
TEST_F(MobCluster, ALinkedSetHoldsEveryLinkedMobIntactOrNot)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    TMob* rams = AddMob(*hill, QStringLiteral("Rams"));
    AddMob(*Home, QStringLiteral("Strangers"));
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Hill] Sheep: Wethers"));
    AddTransfer(*wethers, Day(2012, 11, 1), QStringLiteral("Rams"));
    for (TMob* mob : {Ewes, wethers, rams})
        mob->MobPeriods().SetIntact(true);
    rams->MobPeriods().SetIntact(false);

    Cluster.BuildLinkedSet(rams);
    EXPECT_EQ(Cluster.Count(), 3);
    for (TMob* mob : {Ewes, wethers, rams})
        EXPECT_TRUE(Cluster.Contains(mob)) << mob->Name().toStdString();
    EXPECT_EQ(Around(rams), Mobs{rams}) << "a cluster alone still passes intact sources by";
}

// A transfer the last run made for a mating's weaning links nothing of its
// own: its mating's link stands for it, and the next run makes it again.
TEST_F(MobCluster, ATransferTheRunMadeLinksNothing)
{
    TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Hoggets"))->SetTemporary(true);
    EXPECT_EQ(Around(Ewes), Mobs{Ewes});
    EXPECT_EQ(Around(hoggets), Mobs{hoggets});
}

TEST_F(MobCluster, ANullTransferOrOneToAMobNotFoundLinksNothing)
{
    TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Hoggets"))->SetIsNull(true);
    AddTransfer(*Ewes, Day(2012, 11, 1), QStringLiteral("Nobody"));
    AddTransfer(*Ewes, Day(2012, 12, 1), QString());
    EXPECT_EQ(Around(Ewes), Mobs{Ewes});
    EXPECT_EQ(Around(hoggets), Mobs{hoggets});
}

TEST_F(MobCluster, TheSourcesSearchedAreOfTheMatchingScenario)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    hill->Plans().Normalise(true);
    TPlan* hillActual = hill->Plans().Actual();
    ASSERT_NE(hillActual, nullptr);
    ASSERT_EQ(hill->Plans().ActualOrPlan(), hillActual);
    TMob* planWethers = AddMob(*hill, QStringLiteral("Wethers"));
    TMob* actualWethers =
        hillActual->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs().AddSpeciesItem(spSheep);
    actualWethers->Names().SetByCode(201207, QStringLiteral("Wethers"));
    AddTransfer(*planWethers, Day(2012, 10, 1), QStringLiteral("[Home] Sheep: Ewes"));
    AddTransfer(*actualWethers, Day(2012, 10, 2), QStringLiteral("[Home] Sheep: Ewes"));

    // Home has only a Plan, which is its Actual-or-Plan: each open farm's
    // Actual-or-Plan is searched.
    EXPECT_EQ(Around(Ewes), (Mobs{Ewes, actualWethers}));
}

TEST_F(MobCluster, WeaningDestinationsAreAlwaysAddedAndWeaningSourcesWhenOutOfDate)
{
    TMob* lambs = AddMob(*Home, QStringLiteral("Ewe Lambs"));
    TMob* ramLambs = AddMob(*Home, QStringLiteral("Ram Lambs"));
    TMating* mating = AddMating(lambs, ramLambs);
    ASSERT_TRUE(mating->WeanedThisYear());
    lambs->MobPeriods().SetIntact(true);
    EXPECT_EQ(Around(Ewes), (Mobs{Ewes, ramLambs, lambs})) << "males first, intact or not";
    lambs->MobPeriods().SetIntact(false);
    EXPECT_EQ(Around(lambs), (Mobs{lambs, Ewes, ramLambs}));
    Ewes->MobPeriods().SetIntact(true);
    EXPECT_EQ(Around(lambs), Mobs{lambs});

    // A mating weaned after the run sends nothing this year, but its
    // destination still reads the dams.
    mating->SetMateDate(Day(2013, 5, 1));
    ASSERT_FALSE(mating->WeanedThisYear());
    Ewes->MobPeriods().SetIntact(false);
    EXPECT_EQ(Around(Ewes), Mobs{Ewes});
    EXPECT_EQ(Around(ramLambs), (Mobs{ramLambs, Ewes}));

    // When the year repeats, a mixed-age mob weans every mating inside the
    // run.
    Home->General().SetLongTerm(true);
    Ewes->SetMixedAge(true);
    Ewes->MobPeriods().SetIntact(false);
    EXPECT_EQ(Around(Ewes), (Mobs{Ewes, ramLambs, lambs}));
}

TEST_F(MobCluster, AgeingLinksThatFormACircleEndTheClosure)
{
    TMob* twoTooth = AddMob(*Home, QStringLiteral("Two Tooth"));
    TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
    twoTooth->SetOtherMob(hoggets);
    twoTooth->SetOpenState(osAged);
    Ewes->SetOtherMob(twoTooth);
    Ewes->SetOpenState(osAged);
    EXPECT_EQ(Around(hoggets), Mobs{hoggets}) << "a dated run ages nothing";

    Home->General().SetLongTerm(true);
    EXPECT_EQ(Around(hoggets), (Mobs{hoggets, twoTooth, Ewes}));
    EXPECT_EQ(Around(Ewes), (Mobs{Ewes, twoTooth, hoggets})) << "the predecessors while out of date";
    // As a damaged file may hold it: the hoggets age from the ewes.
    hoggets->SetOtherMob(Ewes);
    hoggets->SetOpenState(osAged);
    EXPECT_EQ(Around(Ewes), (Mobs{Ewes, hoggets, twoTooth}));
    EXPECT_EQ(Around(twoTooth), (Mobs{twoTooth, Ewes, hoggets}));
}

TEST(ClusterStability, FlagsAreSetTogetherAndNamedInOrder)
{
    SetClusterStable();
    EXPECT_TRUE(ClusterStable());
    EXPECT_EQ(ClusterUnstableFlags(), "");
    ClusterStableK = false;
    ClusterStableA = false;
    EXPECT_FALSE(ClusterStable());
    EXPECT_EQ(ClusterUnstableFlags(), "AK");
    ClusterStableT = ClusterStableS = false;
    EXPECT_EQ(ClusterUnstableFlags(), "ATSK");
    SetClusterStable();
    EXPECT_TRUE(ClusterStable());
}

} // namespace
