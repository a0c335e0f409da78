#include "livestock/MobNameClash.h"

#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Mob.h"
#include "livestock/MobNameLinks.h"
#include "livestock/tests/LinkedFarms.h"

namespace {

// Names two mobs of one enterprise would share: Sheep holds Ewes, Hoggets
// (Two-tooths from January), Lambs (Hoggets from April) and two Rams, as
// an older build let a file name them; Hill holds Wethers.
class SharedMobNames : public LinkedFarms
{
protected:
    SharedMobNames()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
        Hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
        Hoggets->Names().SetByCode(201301, QStringLiteral("Two-tooths"));
        Lambs = AddMob(*Home, QStringLiteral("Lambs"));
        Lambs->Names().SetByCode(201304, QStringLiteral("Hoggets"));
        Rams = AddMob(*Home, QStringLiteral("Rams"));
        SecondRams = AddMob(*Home, QStringLiteral("Rams"));
        TEnterprise* hill =
            Home->Plans().Plan()->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Hill"), spSheep);
        Wethers = hill->Mobs().AddSpeciesItem(spSheep);
        Wethers->Names().SetByCode(201207, QStringLiteral("Wethers"));
    }

    TFarm* Home = nullptr;
    TMob* Ewes = nullptr;
    TMob* Hoggets = nullptr;
    TMob* Lambs = nullptr;
    TMob* Rams = nullptr;
    TMob* SecondRams = nullptr;
    TMob* Wethers = nullptr;
};

// Which collisions matter is what a reference finds: the first mob of its
// enterprise bearing the name at its month.
TEST_F(SharedMobNames, ARenameClashesWhereAMonthItNamesFindsAnotherMobOfTheEnterprise)
{
    struct Case
    {
        const char* What;
        TMob* Mob;
        int Code;
        const char* Name;
        TMob* Other;
        int Month;
    };
    const Case cases[] = {
        {"another mob's name", Ewes, 201207, "Hoggets", Hoggets, 201207},
        {"a name another mob takes later", Ewes, 201207, "Two-tooths", Hoggets, 201301},
        {"a name another mob takes after the month one gave it up", Ewes, 201302, "Hoggets", Lambs, 201304},
        {"a name from the month another mob gives it up", Ewes, 201304, "Lambs", nullptr, 0},
        {"a name before the month another mob gives it up", Ewes, 201301, "Lambs", Lambs, 201301},
        {"a mob of another enterprise's name", Ewes, 201207, "Wethers", nullptr, 0},
        {"a later name cleared, the earlier one going on", Hoggets, 201301, "", Lambs, 201304},
        {"the name two mobs already share, kept", SecondRams, 201207, "Rams", nullptr, 0},
        {"one of two mobs sharing a name named anew", SecondRams, 201207, "Teasers", nullptr, 0},
        {"its own later name from an earlier month", Hoggets, 201207, "Two-tooths", nullptr, 0},
    };
    for (const Case& c : cases) {
        const TMobNameClash clash = TMobNameClash::OfRename(*c.Mob, c.Code, QString::fromLatin1(c.Name));
        EXPECT_EQ(clash.Other(), c.Other) << c.What;
        EXPECT_EQ(clash.MonthCode(), c.Month) << c.What;
        EXPECT_EQ(static_cast<bool>(clash), c.Other != nullptr) << c.What;
    }
}

TEST_F(SharedMobNames, ANewNameClashesWithAnyMonthOfAnotherMobFromItsFirstOn)
{
    TMobList& mobs = Ewes->Enterprise()->Mobs();
    EXPECT_EQ(TMobNameClash::OfName(mobs, QStringLiteral("Two-tooths"), 201207).Other(), Hoggets);
    EXPECT_EQ(TMobNameClash::OfName(mobs, QStringLiteral("Two-tooths"), 201207).MonthCode(), 201301);
    EXPECT_EQ(TMobNameClash::OfName(mobs, QStringLiteral("Hoggets"), 201207).Other(), Hoggets);
    EXPECT_EQ(TMobNameClash::OfName(mobs, QStringLiteral("Hoggets"), 201302).Other(), Lambs);
    EXPECT_FALSE(TMobNameClash::OfName(mobs, QStringLiteral("Wethers"), 201207));
    EXPECT_FALSE(TMobNameClash::OfName(mobs, QStringLiteral("Ewes"), 201207, Ewes)) << "its own name";
}

TEST_F(SharedMobNames, TheMessageNamesTheMobThatBearsTheName)
{
    const QString plain = TMobNameClash::OfRename(*Ewes, 201207, QStringLiteral("Lambs")).Message();
    EXPECT_TRUE(
        plain.startsWith(QStringLiteral("Another mob of Sheep, Lambs -> Hoggets, is named \"Lambs\" in "
                                        "Jul 12.")))
        << plain.toStdString();
    EXPECT_TRUE(plain.endsWith(QStringLiteral("the name is not taken. Please choose another.")));
    const QString later = TMobNameClash::OfRename(*Ewes, 201207, QStringLiteral("Two-tooths")).Message();
    EXPECT_TRUE(later.startsWith(
        QStringLiteral("Another mob of Sheep, Hoggets -> Two-tooths, is named \"Two-tooths\" in Jan 13.")))
        << later.toStdString();
    const QString same = TMobNameClash::OfRename(*Lambs, 201207, QStringLiteral("Ewes")).Message();
    EXPECT_TRUE(same.startsWith(QStringLiteral("Another mob of Sheep is named \"Ewes\".")))
        << same.toStdString();
}

// A name is what it reads: blanks typed around it, or stored around
// another mob's name, hide no clash, and the message quotes the name as
// it reads, the same as for the name typed without them.
TEST_F(SharedMobNames, ANameWithBlanksAroundItClashesAsTheNameItReads)
{
    TMobList& mobs = Ewes->Enterprise()->Mobs();
    const QString plain = TMobNameClash::OfRename(*Ewes, 201207, QStringLiteral("Hoggets")).Message();
    const QString fresh = TMobNameClash::OfName(mobs, QStringLiteral("Hoggets"), 201207).Message();
    ASSERT_FALSE(plain.isEmpty());
    for (const char* typed : {"Hoggets ", " Hoggets", "  Hoggets\t"}) {
        const TMobNameClash rename = TMobNameClash::OfRename(*Ewes, 201207, QLatin1String(typed));
        EXPECT_EQ(rename.Other(), Hoggets) << '"' << typed << '"';
        EXPECT_EQ(rename.Name(), QStringLiteral("Hoggets")) << '"' << typed << '"';
        EXPECT_EQ(rename.Message(), plain) << '"' << typed << '"';
        EXPECT_EQ(TMobNameClash::OfName(mobs, QLatin1String(typed), 201207).Message(), fresh)
            << '"' << typed << '"';
        EXPECT_FALSE(Ewes->SetNameFrom(201207, QLatin1String(typed))) << '"' << typed << '"';
        EXPECT_EQ(Ewes->Names().ByCode(201207), QStringLiteral("Ewes"));
    }

    // A name an older file stored with a blank after it reads as the name.
    TMob* moved = mobs.AddSpeciesItem(spSheep);
    moved->Names().SetByCode(201207, QStringLiteral("Wethers "));
    EXPECT_EQ(TMobNameClash::OfRename(*Ewes, 201207, QStringLiteral("Wethers")).Other(), moved);
    EXPECT_TRUE(TMobNameClash::OfRename(*Ewes, 201207, QStringLiteral("Wethers"))
                    .Message()
                    .startsWith(QStringLiteral("Another mob of Sheep is named \"Wethers\".")));

    // Taken, a name is stored as it reads.
    EXPECT_TRUE(Ewes->SetNameFrom(201207, QStringLiteral(" Ewe Flock ")));
    EXPECT_EQ(Ewes->Names().ByCode(201207), QStringLiteral("Ewe Flock"));
}

// A name refused changes nothing: neither the mob's names, nor what names
// it elsewhere, nor the farm's saved state.
TEST_F(SharedMobNames, SetNameFromRefusesANameThatClashesAndWritesNothing)
{
    Open(*Ewes, 500, 60);
    Open(*Hoggets, 200, 35);
    TTransferOut* toEwes = AddTransfer(*Hoggets, Day(2012, 10, 1), QStringLiteral("Ewes"), 20);
    Root.ResolveAllTransfers();
    const int starts = Timer->Starts;
    EXPECT_FALSE(Ewes->SetNameFrom(201207, QStringLiteral("Hoggets")));
    EXPECT_EQ(Ewes->Names().ByCode(201207), QStringLiteral("Ewes"));
    EXPECT_EQ(toEwes->Dest().Mob().Name(), QStringLiteral("Ewes"));
    EXPECT_EQ(toEwes->Dest().Mob().Target(), Ewes);
    EXPECT_EQ(Timer->Starts, starts) << "no change announced";
    EXPECT_TRUE(Ewes->SetNameFrom(201207, QStringLiteral("Ewes 27")));
    EXPECT_EQ(toEwes->Dest().Mob().Name(), QStringLiteral("Ewes 27"));
}

// A farm file whose transfer names its own mob, as a file saved by an older
// build that let a rename give a mob another mob's name, or a damaged one:
// read and run, the transfer goes to no mob and says so, and nothing of
// the mob's own events is touched while its run walks them.
class OwnMobTransfer : public LinkedFarms
{
protected:
    OwnMobTransfer()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
        Lambs = AddMob(*Home, QStringLiteral("Lambs"));
        Ewes->SetMixedAge(true);
        Open(*Ewes, 500, 60);
        Open(*Lambs, 0, 30);
    }

    // The farm saved and opened on a root of its own, every mob run.
    TFarm* SavedAndRead()
    {
        const QString path = Settings.Root() + QStringLiteral("/own.rvx");
        Home->SaveToFile(path);
        TFarm* read = Read.OpenFarm(path);
        for (TMob* mob : MobsOfFarm(read))
            mob->MobPeriods().Count();
        return read;
    }
    static TMob* MobAt(TFarm& Farm, int Index) { return Farm.Plans().Plan()->Enterprises().Mob(Index); }
    // The number at the start of the run's last month.
    static std::int32_t FinalNumber(TMob& Mob)
    {
        return Mob.MobPeriods().MonthsByCode(201306, 0)->StartNumber();
    }
    static std::vector<TTransferOut*> TransfersOut(TMob& Mob)
    {
        std::vector<TTransferOut*> found;
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (auto* out = dynamic_cast<TTransferOut*>(Mob.Events().Events(i)); out && !out->IsNull())
                found.push_back(out);
        return found;
    }

    TFarm* Home = nullptr;
    TMob* Ewes = nullptr;
    TMob* Lambs = nullptr;
    TFarmData Read{std::make_unique<TIdleChangeTimer>()};
};

// The ewes' mating weans their ewe lambs into Lambs; the ewes were then
// renamed Lambs as an older build let them be, first of the two in the
// list: the weaning's name finds the ewes themselves.
TEST_F(OwnMobTransfer, AWeaningIntoAMobOfTheDamsNameGoesToNoMob)
{
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(Day(2012, 3, 15));
    mating->SetWeanDate(Day(2012, 12, 15));
    mating->Wean().SetMobFemale(Lambs);
    Ewes->Events().UpdateSystemEvents();
    Root.ResolveAllTransfers();
    const std::int32_t dams = FinalNumber(*Ewes);
    ASSERT_GT(FinalNumber(*Lambs), 0) << "the ewe lambs are weaned into Lambs";
    {
        TMobNameLinks links(*Ewes);
        Ewes->Names().SetByCode(201207, QStringLiteral("Lambs"));
        links.CarryOver();
    }

    TFarm* read = SavedAndRead();
    TMob& ewes = *MobAt(*read, 0);
    ASSERT_EQ(ewes.Names().ByCode(201207), QStringLiteral("Lambs"));
    EXPECT_EQ(FinalNumber(ewes), dams) << "no young counted among the ewes";
    EXPECT_TRUE(ArrivingEvents(ewes).empty()) << "no event arrives in the ewes from themselves";
    const std::vector<TTransferOut*> weanings = TransfersOut(ewes);
    ASSERT_FALSE(weanings.empty());
    for (TTransferOut* weaning : weanings) {
        EXPECT_EQ(weaning->Dest().Mob().Target(), nullptr);
        EXPECT_EQ(weaning->Dest().StatusAsString(), QStringLiteral("Target Mob not found"));
    }
}

// A transfer out that names its own mob, and the arrival in the mob that
// names the mob as its source, as an older build made them.
TEST_F(OwnMobTransfer, ATransferNamingItsOwnMobGoesToNoMob)
{
    auto* transfer = AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Lambs"), 20);
    AddTransferIn(*Ewes, Day(2012, 10, 1), QStringLiteral("Ewes"), 20);
    transfer->Dest().SetName(QStringLiteral("Ewes"));

    TFarm* read = SavedAndRead();
    TMob& ewes = *MobAt(*read, 0);
    EXPECT_EQ(FinalNumber(ewes), 480) << "the animals leave, to no mob";
    EXPECT_TRUE(ArrivingEvents(ewes).empty());
    const std::vector<TTransferOut*> out = TransfersOut(ewes);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_EQ(out.front()->Dest().Mob().Name(), QStringLiteral("Ewes"));
    EXPECT_EQ(out.front()->Dest().StatusAsString(), QStringLiteral("Target Mob not found"));
    EXPECT_EQ(FinalNumber(*MobAt(*read, 1)), 0);
}

} // namespace
