#include "events/mating/DestMobList.h"
#include "livestock/Mob.h"
#include "livestock/MobNameLinks.h"
#include "livestock/tests/LinkedFarms.h"

namespace {

// A mob renamed, and the transfers and destinations that name it: Ewes on
// Home receive from Hoggets beside them and from Wethers on Hill, and send
// to Hoggets; a transfer out into them whose arriving event is not made yet
// and a calving destination name them too.
class MobRename : public LinkedFarms
{
protected:
    MobRename()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Hill = AddFarm(QStringLiteral("Hill"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
        Hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
        Wethers = AddMob(*Hill, QStringLiteral("Wethers"));
        Open(*Ewes, 500, 60);
        Open(*Hoggets, 200, 35);
        Open(*Wethers, 100, 40);
        FromHoggets = AddTransfer(*Hoggets, Day(2013, 1, 31), QStringLiteral("Ewes"), 60);
        FromHill = AddTransfer(*Wethers, Day(2012, 11, 1), QStringLiteral("[Home] Sheep: Ewes"), 10);
        ToHoggets = AddTransfer(*Ewes, Day(2012, 12, 1), QStringLiteral("Hoggets"), 20);
        Unmade = Hoggets->Events().AddEvent<TTransferOut>();
        Unmade->SetEventDate(Day(2013, 3, 1));
        Unmade->Dest().SetName(QStringLiteral("Ewes"));
        Unmade->Sell().SetNumber(5);
        Hoggets->Events().RefreshSets();
        Calving = Hoggets->CalvingMobFemale().AddMob();
        Calving->SetName(QStringLiteral("Ewes"));
    }

    // Ewes' numbers at the start of each month.
    static std::vector<std::int32_t> Numbers(TMob& Mob)
    {
        std::vector<std::int32_t> numbers;
        const TMonthRange& run = Mob.Cal()->Run();
        for (int i = 0, code = run.Start1Code(); i < run.Count(); ++i, code = NextMonthCode(code))
            numbers.push_back(Mob.MobPeriods().MonthsByCode(code, 0)->StartNumber());
        return numbers;
    }
    // The names the ends that name Ewes hold.
    QStringList EndNames() const
    {
        return {FromHoggets->Dest().Mob().Name(), FromHill->Dest().Mob().Name(), Unmade->Dest().Mob().Name(),
                ArrivingEvents(*Hoggets).front()->Source().Mob().Name(), Calving->Name()};
    }
    void Undo(TDateTime Before)
    {
        // As the undo command does it.
        {
            TSuppressScope quiet(Root);
            Root.Undo(Before);
        }
        Root.TouchAll();
        Root.ResolveAllTransfers();
    }

    TFarm* Home = nullptr;
    TFarm* Hill = nullptr;
    TMob* Ewes = nullptr;
    TMob* Hoggets = nullptr;
    TMob* Wethers = nullptr;
    TTransferOut* FromHoggets = nullptr;
    TTransferOut* FromHill = nullptr;
    TTransferOut* ToHoggets = nullptr;
    TTransferOut* Unmade = nullptr;
    TDestMobItem* Calving = nullptr;
};

TEST_F(MobRename, EveryEndThatNamesTheMobFollowsAndTheFarmsReadAgainKeepItsAnimals)
{
    Root.ResolveAllTransfers();
    const std::vector<std::int32_t> before = Numbers(*Ewes);
    ASSERT_EQ(before.back(), 500 + 10 - 20 + 60 + 5);

    Ewes->SetNameFrom(201207, QStringLiteral("Ewes 27"));
    EXPECT_EQ(EndNames(), QStringList(5, QStringLiteral("Ewes 27")));
    EXPECT_EQ(FromHill->Dest().Farm().Name(), QStringLiteral("Home")) << "only the mob's name";
    EXPECT_EQ(Numbers(*Ewes), before);

    const QString path = Settings.Root() + QStringLiteral("/renamed.rvxg");
    Root.SaveGroupFile(path);
    TFarmData opened{std::make_unique<TIdleChangeTimer>()};
    opened.OpenGroupFile(path);
    ASSERT_EQ(opened.Farms().Count(), 2);
    TMob* read = opened.Farms().Farms(0)->Plans().Plan()->Enterprises().Mob(0);
    ASSERT_EQ(read->Names().ByCode(201207), QStringLiteral("Ewes 27"));
    EXPECT_EQ(Numbers(*read), before) << "every animal sent to the mob arrives in the farms read again";
}

TEST_F(MobRename, OneUndoGivesTheMobAndEveryEndTheirNamesBack)
{
    Root.ResolveAllTransfers();
    const std::vector<std::int32_t> before = Numbers(*Ewes);
    Clock.AdvanceSeconds(5);
    const TDateTime step = Clock.Value();
    Root.SaveSnapshot();
    Clock.AdvanceSeconds(5);
    Ewes->SetNameFrom(201207, QStringLiteral("Ewes 27"));
    ASSERT_EQ(EndNames(), QStringList(5, QStringLiteral("Ewes 27")));

    Undo(step);
    EXPECT_EQ(Ewes->Names().ByCode(201207), QStringLiteral("Ewes"));
    EXPECT_EQ(EndNames(), QStringList(5, QStringLiteral("Ewes")));
    EXPECT_EQ(Numbers(*Ewes), before);
}

TEST_F(MobRename, ANameFromALaterMonthReachesTheEndsOfThatMonthOn)
{
    Root.ResolveAllTransfers();
    const std::vector<std::int32_t> before = Numbers(*Ewes);
    Ewes->SetNameFrom(201301, QStringLiteral("Two-tooths"));
    EXPECT_EQ(Ewes->Names().MostRecent(201212), QStringLiteral("Ewes"));
    // November's and December's ends keep the name in force then; the
    // calving destination, of no date, names the run's first month.
    EXPECT_EQ(EndNames(), (QStringList{"Two-tooths", "Ewes", "Two-tooths", "Ewes", "Ewes"}));
    Root.TouchAll();
    Root.ResolveAllTransfers();
    EXPECT_EQ(Numbers(*Ewes), before) << "each end finds the mob by the name in force at its month";
}

TEST_F(MobRename, TheSameNameAgainWritesNothing)
{
    Root.ResolveAllTransfers();
    const int starts = Timer->Starts;
    Ewes->SetNameFrom(201207, QStringLiteral("Ewes"));
    EXPECT_EQ(Timer->Starts, starts) << "no change announced";
}

// The farms a mob's transfers name that are not open are told, once each,
// while its farm is the active copy of its name; a copy that is not
// active links to no other farm, and tells none.
TEST_F(MobRename, TheFarmsNotOpenThatItsTransfersNameAreTold)
{
    AddTransfer(*Ewes, Day(2012, 9, 1), QStringLiteral("[Coast] Sheep: Rams"));
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Coast] Sheep: Wethers"));
    AddTransferIn(*Ewes, Day(2012, 10, 1), QStringLiteral("[Ridge] Sheep: Rams"));
    EXPECT_EQ(TMobNameLinks(*Ewes).UnloadedFarms(), (QStringList{"Coast", "Ridge"}));
    EXPECT_TRUE(TMobNameLinks(*Hoggets).UnloadedFarms().isEmpty());

    TFarm* copy = AddFarm(QStringLiteral("Home"));
    TMob* copyEwes = AddMob(*copy, QStringLiteral("Ewes"));
    AddTransfer(*copyEwes, Day(2012, 9, 1), QStringLiteral("[Coast] Sheep: Rams"));
    ASSERT_FALSE(copy->Active());
    EXPECT_TRUE(TMobNameLinks(*copyEwes).UnloadedFarms().isEmpty());
}

} // namespace
