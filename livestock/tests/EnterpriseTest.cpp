/*
 * Checks enterprises, their lists and the mobs in them: naming, lookup, the layout of records in
 * files of different ages, deletion and undo, scaling, and a full save and reload. The tests share
 * the StockFarm fixture, whose Farm owns the plans and contracts, and whose AddMob puts a mob into
 * an enterprise of its species. Record tests write or spell out bytes, read them back with ReadAs
 * as a given file version and compare both the values and the bytes written again. Undo tests take
 * a Snapshot before the change, since Undo goes back to a moment in time on the fixture's Clock.
 */
#include "livestock/Enterprise.h"

#include "core/prices/ContractLists.h"
#include "core/stream/Errors.h"
#include "core/tests/TestDates.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Random.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Weight.h"
#include "events/mating/MateMate.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingNumbers.h"
#include "finance/Price.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/Sheep.h"
#include "livestock/tests/StockFarm.h"
#include "pasture/Utilisation.h"

#include <stdexcept>

namespace {

using Enterprise = StockFarm;

TEST_F(Enterprise, NamesOfNewEnterprises)
{
    TEnterpriseList& list = Enterprises();
    // Asked for by species alone, an enterprise takes the species' name and is found again by the
    // next such call. AddItem instead always makes a new one, with a number added when the plain
    // name is taken.
    TEnterprise* beef = list.FindOrCreateEnterprise(spBeef);
    EXPECT_EQ(beef->Name(), QStringLiteral("Beef"));
    EXPECT_EQ(beef->Species(), spBeef);
    EXPECT_EQ(list.FindOrCreateEnterprise(spBeef), beef);
    EXPECT_EQ(list.FindOrCreateEnterprise(spDeer)->Name(), QStringLiteral("Deer"));
    EXPECT_EQ(list.AddItem()->Name(), QStringLiteral("Enterprise"));
    EXPECT_EQ(list.AddItem()->Name(), QStringLiteral("Enterprise 2"));
    // The items so far are beef, deer and the two plain ones, so index 2 is the first from
    // AddItem. It has no mobs and was given no species, which leaves it as sheep.
    EXPECT_EQ(list.Enterprises(2)->Species(), spSheep);

    // Name and species must both match, so two enterprises may carry the same name as long as
    // their species differ.
    TEnterprise* hill = list.FindOrCreateEnterprise1(QStringLiteral("Hill cattle"), spBeef);
    EXPECT_NE(hill, beef);
    EXPECT_EQ(list.FindOrCreateEnterprise1(QStringLiteral("Hill cattle"), spBeef), hill);
    EXPECT_NE(list.FindOrCreateEnterprise1(QStringLiteral("Hill cattle"), spDeer), hill)
        << "of another species";
    EXPECT_EQ(list.CountBySpecies(spBeef), 2);
    // The index counts only the enterprises of that species, from 0: Beef is 0, the hill cattle 1,
    // and 2 is past the end and gives null.
    EXPECT_EQ(list.EnterpriseBySpecies(spBeef, 1), hill);
    EXPECT_EQ(list.EnterpriseBySpecies(spBeef, 2), nullptr);
    EXPECT_EQ(list.FindByName(QStringLiteral("Deer")), list.Enterprises(1));
    EXPECT_EQ(list.FindByName(QStringLiteral("deer")), nullptr) << "case counts";
    EXPECT_EQ(beef->Caption(), QStringLiteral("[") + Plan().Caption() + QStringLiteral("] Beef"));
    EXPECT_EQ(beef->Code(), QLatin1Char('E'));
}

TEST_F(Enterprise, ReservedAreasOfEachVersion)
{
    TEnterprise* beef = Enterprises().FindOrCreateEnterprise(spBeef);
    beef->SetUniqueID(7);
    beef->SetName(QStringLiteral("B"));
    beef->SetVantoroShow(true);
    beef->SetCategory(2);
    // The part shared by the written forms: the identifier 7, the name with its length, a mob
    // count of 0 and the show flag. The tail starts with the category 2.
    const std::vector<int> head{7, 0, 0, 0, 1, 0, 0, 0, 'B', 0, 0, 0, 0, 1};
    const std::vector<int> tail{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<int> current = head;
    current.insert(current.end(), tail.begin(), tail.end());
    EXPECT_EQ(BytesOf(Written(*beef)), current);
    EXPECT_EQ(BytesOf(Written(*beef, sm645)), current);
    std::vector<int> older = head;
    // The older form has 32 zero bytes between the show flag and the category and 4 more at the
    // very end.
    older.insert(older.end(), 32, 0);
    older.insert(older.end(), tail.begin(), tail.end());
    older.insert(older.end(), 4, 0);
    EXPECT_EQ(BytesOf(Written(*beef, sm6371)), older);

    // As each version's writer laid it out: the identifier from 6303.
    struct TCase
    {
        std::int16_t Version;
        int Reserved;
        int ReservedTail;
    };
    // The versions stand in pairs on either side of each change of layout. The first reserved area
    // grows from 24 to 32 bytes at 6327, the second appears at 6354, and both are gone from 6405.
    const TCase cases[] = {{6326, 24, 0}, {6327, 32, 0}, {6353, 32, 0}, {6354, 32, 4},
                           {6404, 32, 4}, {6405, 0, 0},  {6406, 0, 0}};
    for (const TCase& c : cases) {
        TStream image;
        image.WriteInt32(9);
        image.WriteString(QStringLiteral("Read"));
        image.WriteInt32(0);
        image.WriteBoolean(true);
        // The reserved bytes are filled with something other than 0, so a reader that skips too
        // few or too many of them gets a wrong category instead of a lucky 0.
        image.WriteBytes(QByteArray(c.Reserved, '\x55'));
        image.WriteInt32(5);
        // Four different bytes show that this field comes back unchanged and in the same order
        // when the record is written again.
        image.WriteBytes(QByteArray("\x01\x02\x03\x04", 4));
        image.WriteInt32(0);
        image.WriteInt32(0);
        image.WriteBytes(QByteArray(c.ReservedTail, '\x55'));
        // A new enterprise for every version keeps values read in one case from hiding a field
        // missed in the next.
        TEnterprise* read = Enterprises().AddItem();
        ReadAs(*read, image, c.Version);
        EXPECT_TRUE(image.AtEnd()) << c.Version;
        EXPECT_EQ(read->UniqueID(), 9) << c.Version;
        EXPECT_EQ(read->Name(), QStringLiteral("Read")) << c.Version;
        EXPECT_TRUE(read->VantoroShow()) << c.Version;
        // Whatever version was read, the rewritten record is in the current form: the reserved
        // areas are dropped and everything else is kept.
        std::vector<int> rewritten{9, 0, 0, 0, 4, 0, 0, 0, 'R', 'e', 'a', 'd', 0,
                                   0, 0, 0, 1, 5, 0, 0, 0, 1,   2,   3,   4};
        rewritten.insert(rewritten.end(), 8, 0);
        EXPECT_EQ(BytesOf(Written(*read)), rewritten) << c.Version;
    }
    // Before 6303 the record has no identifier and ends after the show
    // flag; before 6132 after the mobs.
    TStream old = StreamOf({1, 0, 0, 0, 'O', 0, 0, 0, 0, 1});
    TEnterprise* read = Enterprises().AddItem();
    // The record starts straight with the name. Reading it must stop right after the show flag, as
    // a later field would run past the end.
    ReadAs(*read, old, 6302);
    EXPECT_TRUE(old.AtEnd());
    EXPECT_EQ(read->Name(), QStringLiteral("O"));
    TStream oldest = StreamOf({1, 0, 0, 0, 'O', 0, 0, 0, 0});
    ReadAs(*read, oldest, 6131);
    EXPECT_TRUE(oldest.AtEnd());
}

TEST_F(Enterprise, TheSpeciesIsTheFirstMobs)
{
    TEnterprise* deer = Enterprises().FindOrCreateEnterprise(spDeer);
    deer->Mobs().AddSpeciesItem(spDeer);
    TEnterprise* beef = Enterprises().FindOrCreateEnterprise(spBeef);
    // The species is not part of the enterprise's own record, so the beef enterprise, written
    // without mobs, can't be told from a sheep one when read.
    TStream deerRecord = Written(*deer);
    TStream beefRecord = Written(*beef);

    TEnterprise* read = Enterprises().AddItem();
    ReadAs(*read, deerRecord, CurrentFileVersion);
    EXPECT_EQ(read->Species(), spDeer);
    TEnterprise* empty = Enterprises().AddItem();
    ReadAs(*empty, beefRecord, CurrentFileVersion);
    EXPECT_EQ(empty->Species(), spSheep) << "no mob tells it";
}

TEST_F(Enterprise, FilesUpTo5530HoldTheMobsThemselves)
{
    // A mob is there beforehand to show that reading replaces what the list holds, even when the
    // file has no mobs.
    AddMob(spSheep, QStringLiteral("Gone"));
    TStream none = StreamOf({0, 0, 0, 0});
    ReadAs(Enterprises(), none, 5530);
    EXPECT_EQ(Enterprises().Count(), 0);

    // A species byte, then the mob (cut short here).
    TStream sheep = StreamOf({1, 0, 0, 0, spSheep, 4, 0, 0, 0, 'E', 'w', 'e', 's'});
    // The bytes end after the mob's name, so the read fails, but only after the species byte has
    // led to an enterprise. The list is not put back when reading fails.
    EXPECT_THROW(ReadAs(Enterprises(), sheep, 5530), EFileFormatError);
    EXPECT_EQ(Enterprises().FindByName(QStringLiteral("Sheep")), Enterprises().Enterprises(0))
        << "the mob went to the enterprise of its species";

    TStream dairy = StreamOf({1, 0, 0, 0, spDairy, 4, 0, 0, 0, 'C', 'o', 'w', 's'});
    try {
        ReadAs(Enterprises(), dairy, 5530);
        ADD_FAILURE() << "read";
    } catch (const EFileFormatError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("This Version of Ruvelo does not support Dairy mobs."));
    }
    // The count says 16 and a single byte follows, so it can't be right and is refused.
    TStream count = StreamOf({0x10, 0, 0, 0, spSheep});
    EXPECT_THROW(ReadAs(Enterprises(), count, 5530), EFileFormatError) << "more mobs than bytes";
}

TEST_F(Enterprise, DairyMobsAreNotSupported)
{
    TMobList& mobs = Enterprises().FindOrCreateEnterprise(spBeef)->Mobs();
    try {
        mobs.AddSpeciesItem(spDairy);
        ADD_FAILURE() << "added";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "This Version of Ruvelo does not support Dairy mobs.");
    }
    // The refusal comes before anything is added, so the list is left as it was. AddItem, which is
    // told no species, can't make a mob either.
    EXPECT_EQ(mobs.Count(), 0);
    EXPECT_THROW(mobs.AddItem(), std::logic_error);

    TStream dairy = StreamOf({1, 0, 0, 0, spDairy});
    // The zeros give the reader enough bytes to go on with, so that the error comes from the
    // species and not from the end of the stream.
    dairy.WriteBytes(QByteArray(40, '\0'));
    try {
        ReadAs(mobs, dairy, CurrentFileVersion);
        ADD_FAILURE() << "read";
    } catch (const EFileFormatError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("This Version of Ruvelo does not support Dairy mobs."));
    }
}

TEST_F(Enterprise, DeletingAMobUnlinksTheMobsAgeingFromIt)
{
    Farm.General().SetLongTerm(true);
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    ewes->SetOtherMob(hoggets);
    ewes->SetOpenState(osAged);
    Snapshot();
    TMobList& mobs = hoggets->Enterprise()->Mobs();
    // Deleting must clear both the pointer and the opening state, or the ewes would still be
    // marked as aged from a mob that is no longer in the list.
    mobs.DeleteItem(0);
    EXPECT_EQ(mobs.Count(), 1);
    EXPECT_EQ(ewes->OtherMob(), nullptr);
    EXPECT_EQ(ewes->OpenState(), osNone);
    // Times are counted in days, so 1.0 / 86400 is one second, and the farm goes back to how it
    // was a second before the clock's present time. The link must lead to the same mob object as
    // before, not to a copy.
    Farm.Undo(Clock.Value() - 1.0 / 86400);
    EXPECT_EQ(mobs.Count(), 2);
    EXPECT_EQ(ewes->OtherMob(), hoggets);
    EXPECT_EQ(ewes->OpenState(), osAged);
}

// Scaling says beforehand whether every count it scales, and every count a
// run of the scaled mobs makes, stays within the head count's limit; scaled
// past what a count holds anyway, every count is held there, the deaths set
// in one step each.
TEST_F(Enterprise, ScalingHoldsEveryCountWithinWhatACountHolds)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TEventList& events = ewes->Events();
    events.Initial().SetBaseNumber(500);
    auto* purchase = events.AddEvent<TPurchase>();
    purchase->SetEventDate(Day(2012, 9, 1));
    purchase->SetBaseNumber(40);
    auto* sale = events.AddEvent<TSale>();
    sale->SetEventDate(Day(2013, 2, 1));
    sale->Sell().SetNumber(15);
    // Three deaths of 10 head each, on the first of August, September and October. Only the first
    // two come before the run is at its largest.
    for (const int month : {8, 9, 10}) {
        auto* death = events.AddEvent<TDeath>();
        death->SetEventDate(Day(2012, month, 1));
        death->Sell().SetNumber(10);
    }
    // A mob of user mating figures asks before its opening changes: the
    // mating is another mob's.
    TMob* twoTooths = AddMob(spSheep, QStringLiteral("Two-tooths"));
    TMating* mating = twoTooths->Matings().AddMating();
    mating->SetMateDate(Day(2013, 4, 1));
    // The mating's own figures, 300 and 450, are kept below the opening's 500 so that they don't
    // decide the largest count at first.
    mating->Mate().SetUserField(ufPregNum);
    mating->Mate().SetUserAmount(300);
    mating->Numbers().Mate().SetUserCount(450);
    TEnterprise& sheep = *ewes->Enterprise();

    // The run's largest count: the opening's 500 less August's and
    // September's 10 deaths with September's 40 bought; a head count holds
    // a million, 1923.08 times 520.
    EXPECT_EQ(sheep.LargestStoredCount(), 500);
    // The largest number the run reaches is above every number stored, because the purchase adds
    // to the opening: 500 - 10 - 10 + 40 is 520.
    EXPECT_EQ(sheep.LargestRunCount(), 520);
    // 1923 times 520 is 999,960 and stays under the million, while 1924 times 520 is 1,000,480.
    // The stored 500 would only reach 962,000, so checking the stored counts alone would let 1924
    // through.
    EXPECT_TRUE(sheep.ScalesWithinRange(1923));
    EXPECT_FALSE(sheep.ScalesWithinRange(1924)) << "the run's count, not a stored one, passes it";
    EXPECT_FALSE(sheep.ScalesWithinRange(1e9f));
    // Now the mating holds the largest count: 1923 times 600 is 1,153,800, past the limit although
    // the run's own count still fits.
    mating->Numbers().Mate().SetUserCount(600);
    EXPECT_FALSE(sheep.ScalesWithinRange(1923)) << "a mating's count counts too";
    mating->Numbers().Mate().SetUserCount(450);

    // Scale doesn't ask ScalesWithinRange itself. Every product here is far beyond a 32-bit
    // integer, so each has to be limited before it is stored.
    sheep.Scale(1e9f);
    constexpr std::int32_t Most = TEnterprise::MaxCount;
    EXPECT_EQ(events.Initial().BaseNumber(), Most);
    EXPECT_EQ(purchase->BaseNumber(), Most);
    EXPECT_EQ(sale->Sell().Number(), Most);
    EXPECT_EQ(mating->Numbers().Mate().UserCount(), Most);
    EXPECT_FLOAT_EQ(mating->Mate().UserAmount(), static_cast<float>(Most));
    // The total is read from the sets, so they are refreshed first. Three deaths add up to Most
    // and not to three times as much, so the sum is held to the limit as well.
    events.RefreshSets();
    EXPECT_EQ(events.All().DeathsBySource(dpsAll), Most);
}

TEST_F(Enterprise, DeletingAnEnterpriseDeletesItsMobsFirst)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* other = AddMob(spSheep, QStringLiteral("Other"));
    other->SetOtherMob(ewes);
    Snapshot();
    // The enterprise's mobs go with it, and the link between the two is cut on the way. The
    // pointer to the other mob is still read afterwards: deleted objects have to stay alive, as
    // Undo puts the same ones back.
    Enterprises().DeleteItem(0);
    EXPECT_EQ(Enterprises().Count(), 0);
    EXPECT_EQ(Enterprises().MobCount(), 0);
    EXPECT_EQ(other->OtherMob(), nullptr);
    Farm.Undo(Clock.Value() - 1.0 / 86400);
    ASSERT_EQ(Enterprises().Count(), 1);
    EXPECT_EQ(Enterprises().MobCount(), 2);
    EXPECT_EQ(other->OtherMob(), ewes);
}

TEST_F(Enterprise, AGrazingMobIsFoundOrMadeByFarmCodeAndMonth)
{
    Enterprises().FindOrCreateEnterprise(spBeef);
    TMobList& sheep = Enterprises().FindOrCreateEnterprise(spSheep)->Mobs();
    // The first call makes the mob and the second, with the same arguments, must find it again,
    // which leaves the count at 1.
    TMob* lambs = sheep.FindOrCreateGrazingMobByFarm(QStringLiteral("Hill"), 201209, 1102, osGrazedOn, false);
    EXPECT_EQ(sheep.FindOrCreateGrazingMobByFarm(QStringLiteral("Hill"), 201209, 1102, osGrazedOn, false),
              lambs);
    EXPECT_EQ(sheep.Count(), 1);
    EXPECT_EQ(lambs->Species(), spSheep);
    EXPECT_EQ(lambs->Names().ByCode(201207), QStringLiteral("Ewe Lambs from Hill"));
    EXPECT_EQ(lambs->Ownership(), osGrazedOn);
    EXPECT_EQ(lambs->OtherFarm(), QStringLiteral("Hill"));
    EXPECT_EQ(lambs->Sex(), sxEwe);
    EXPECT_FALSE(lambs->MixedAge());
    EXPECT_EQ(lambs->StartAge(), -2) << "none in September less the run's two months before it";
    EXPECT_EQ(lambs->TM1Code(201209), 1102);

    // The same farm, code and month with another ownership is another mob. Stock grazed off are
    // named as being at the farm, and stock grazed on as coming from it.
    TMob* off = sheep.FindOrCreateGrazingMobByFarm(QStringLiteral("Hill"), 201209, 1102, osGrazedOff, true);
    EXPECT_NE(off, lambs);
    EXPECT_EQ(off->Names().ByCode(201207), QStringLiteral("Ewe Lambs at Hill(ext.)"));
    // A mob of normal ownership gets its name from the code alone, without the farm.
    TMob* ewes = sheep.FindOrCreateGrazingMobByFarm(QStringLiteral("Vale"), 201209, 1100, osNormal, false);
    EXPECT_TRUE(ewes->MixedAge());
    EXPECT_EQ(ewes->Names().ByCode(201207), QStringLiteral("MA Ewes"));
}

TEST_F(Enterprise, FindersAnswerTheFirstMatchOrNone)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    // From January 2013 the mob goes by another name. A lookup by month compares the name in force
    // then, so "Hoggets" is found in December and no longer in January, and the new name holds for
    // the months after.
    hoggets->Names().SetByCode(201301, QStringLiteral("Two-tooths"));
    TMob* cows = AddMob(spBeef, QStringLiteral("Cows"));
    TCorpMob* record = cows->CorpMobs().Add();
    TCorpMobFields fields;
    fields.MobCode = QStringLiteral("Q7");
    record->SetMob(fields);
    cows->SetCRSEnterprise(QStringLiteral("BF"));
    cows->SetCRSStockClass(QStringLiteral("MA"));
    TMobEvent* weighing = cows->Events().AddEvent<TWeight>();
    weighing->CRS().SetID(QStringLiteral("crs-1"));

    const TMobList& sheep = ewes->Enterprise()->Mobs();
    EXPECT_EQ(sheep.FindByName(QStringLiteral("Hoggets"), 201212), hoggets);
    EXPECT_EQ(sheep.FindByName(QStringLiteral("Hoggets"), 201301), nullptr);
    EXPECT_EQ(sheep.FindByName(QStringLiteral("Two-tooths"), 201306), hoggets);
    // The extended name joins all the names of a mob in order, with an arrow between them.
    EXPECT_EQ(sheep.FindByExtendedName(QStringLiteral("Hoggets -> Two-tooths")), hoggets);
    EXPECT_EQ(sheep.MobByName(QStringLiteral("Ewes")), ewes);
    EXPECT_EQ(sheep.MobByName(QStringLiteral("ewes")), nullptr);
    EXPECT_EQ(sheep.FindByUniqueID(hoggets->UniqueID()), hoggets);

    TEnterpriseList& list = Enterprises();
    EXPECT_EQ(list.MobCount(), 3);
    // The index runs through the enterprises one after another: the two sheep mobs are 0 and 1 and
    // the cows 2. An index outside that range, on either side, gives null.
    EXPECT_EQ(list.Mob(2), cows);
    EXPECT_EQ(list.Mob(3), nullptr);
    EXPECT_EQ(list.Mob(-1), nullptr);
    EXPECT_EQ(list.MobIndexOf(ewes), 0);
    EXPECT_EQ(list.MobIndexOf(cows), 2);
    TSheep stray;
    EXPECT_EQ(list.MobIndexOf(&stray), -1) << "not 0, which is the first mob's";
    EXPECT_EQ(list.FindMobByUniqueID(cows->UniqueID()), cows);
    EXPECT_EQ(list.FindMobByLongName(QStringLiteral("Beef: Cows")), cows);
    EXPECT_EQ(list.FindMobByCorpCode(QStringLiteral("Q7")), cows);
    EXPECT_EQ(list.FindMobByCorpCode(QStringLiteral("q7")), nullptr);
    // Both codes have to match; the right enterprise code with another stock class finds nothing.
    EXPECT_EQ(list.FindMobByCRSCodes(QStringLiteral("BF"), QStringLiteral("MA")), cows);
    EXPECT_EQ(list.FindMobByCRSCodes(QStringLiteral("BF"), QStringLiteral("R1")), nullptr);
    EXPECT_EQ(list.FindEventByCRSID(QStringLiteral("crs-1")), weighing);
    EXPECT_EQ(list.FindEventByCRSID(QStringLiteral("crs-2")), nullptr);
    EXPECT_EQ(list.FindMobByName(QStringLiteral("Hoggets")), hoggets);
    // This finder takes the mob's short name as well as the long one with its enterprise in front.
    EXPECT_EQ(list.FindMobByName(QStringLiteral("Beef: Cows")), cows);
    EXPECT_EQ(list.FindMobByName(QStringLiteral("Two-tooths")), nullptr) << "the name at the display's start";
}

TEST_F(Enterprise, AgeingAndLikeMobs)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* lambs = AddMob(spSheep, QStringLiteral("Lambs"));
    lambs->SetMixedAge(false);
    lambs->SetStartAge(2);
    TMob* rams = AddMob(spSheep, QStringLiteral("Rams"));
    rams->MobClass().Sex()->SetSex(sxRam);
    // A mob without a name, which neither search below may offer.
    AddMob(spSheep, QString());
    const TMobList& mobs = ewes->Enterprise()->Mobs();

    // FindAgeingMobs replaces what the list held, so this entry has to be gone. FindLikeMobs adds
    // to the list instead, which is why the names are cleared between its two calls.
    QStringList names{QStringLiteral("kept?")};
    mobs.FindAgeingMobs(names);
    EXPECT_EQ(names, QStringList{QStringLiteral("Lambs")});

    names = QStringList{QStringLiteral("kept")};
    mobs.FindLikeMobs(ewes, names, false, true, 201207, false);
    EXPECT_EQ(names, (QStringList{QStringLiteral("kept"), QStringLiteral("Sheep: Lambs")}))
        << "female mobs, named at the month, not the mob itself";
    names.clear();
    mobs.FindLikeMobs(ewes, names, false, false, 201207, true);
    EXPECT_EQ(names, QStringList{QStringLiteral("Lambs")}) << "young enough to be weaned";
}

TEST_F(Enterprise, AContractInUseIsClearedFromItsMobsWhenDeleted)
{
    TContractList& byMonth = Farm.Contracts().ByMonth();
    TContract* contract = byMonth.Contracts(0);
    EXPECT_FALSE(contract->IsInUse());
    TMob* cows = AddMob(spBeef, QStringLiteral("Cows"));
    cows->SetOwnership(osGrazedOn);
    cows->SetContract(contract);
    // Makes the Actual from the Plan, so two mobs now refer to the one contract. Deleting it has
    // to clear both, although only the Plan's mob was given it directly.
    Farm.Plans().Normalise(true);
    TMob* actualCows = Farm.Plans().Actual()->Enterprises().Mob(0);
    ASSERT_EQ(actualCows->Contract(), contract) << "the Actual is a copy";
    EXPECT_TRUE(contract->IsInUse());
    EXPECT_FALSE(contract->CanDelete());
    EXPECT_FALSE(byMonth.Contracts(1)->IsInUse());

    Snapshot();
    // CanDelete only answers the question. DeleteItem still goes ahead with a contract in use and
    // clears it from the mobs that have it.
    byMonth.DeleteItem(0);
    EXPECT_EQ(cows->Contract(), nullptr);
    EXPECT_EQ(actualCows->Contract(), nullptr);
    EXPECT_EQ(byMonth.IndexOf(contract), -1);
    Farm.Undo(Clock.Value() - 1.0 / 86400);
    // The contract returns to its old place in the list and to both mobs, as the same object.
    EXPECT_EQ(byMonth.IndexOf(contract), 0);
    EXPECT_EQ(cows->Contract(), contract);
    EXPECT_EQ(actualCows->Contract(), contract);
}

TEST_F(Enterprise, ChangesAreUndoneAndTheShowFlagNotifiesNobody)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TEnterprise* sheep = ewes->Enterprise();
    // The farm is marked as saved first, so any change that does notify would show by clearing the
    // mark.
    Farm.SetSaved(true);
    sheep->SetVantoroShow(true);
    EXPECT_TRUE(Farm.Saved()) << "the show flag notifies nobody";
    Snapshot();
    // The moment to return to is taken before the changes, and after the flag was set to true. The
    // flag is undone along with the rest, even though changing it notifies nobody.
    const TDateTime before = Clock.Value() - 1.0 / 86400;
    sheep->SetVantoroShow(false);
    sheep->SetCategory(3);
    ewes->SetStartAge(7);
    ewes->Names().SetByCode(201207, QStringLiteral("Hoggets"));
    ewes->CorpMobs().Add();
    // The changes reach the enterprise, the mob, its names, its record list and the list of mobs,
    // and a single Undo has to take them all back.
    TMob* added = sheep->Mobs().AddSpeciesItem(spSheep);
    EXPECT_FALSE(Farm.Saved());
    ASSERT_NE(added, nullptr);
    Farm.Undo(before);
    EXPECT_TRUE(sheep->VantoroShow());
    EXPECT_EQ(sheep->Category(), 0);
    EXPECT_EQ(ewes->StartAge(), 0);
    EXPECT_EQ(ewes->Names().ByCode(201207), QStringLiteral("Ewes"));
    EXPECT_EQ(ewes->CorpMobs().Count(), 0);
    EXPECT_EQ(sheep->Mobs().Count(), 1);
}

TEST_F(Enterprise, TheFarmsSetsReachEveryMobsEvents)
{
    TMob* hinds = AddMob(spDeer, QStringLiteral("Hinds"));
    hinds->Events().AddEvent<TWeight>()->SetEventDate(EncodeDate(2012, 9, 3));
    // Adding and dating an event doesn't place it in the sets. Until a refresh, anything that
    // reads All misses it.
    EXPECT_EQ(hinds->Events().All().Count(), 0) << "not refreshed yet";
    Farm.RefreshSets();
    EXPECT_EQ(hinds->Events().All().Count(), 1);
}

// A farm whose Plan and Actual hold sheep, beef and deer is written alike
// after a reload, in every save mode.
TEST_F(Enterprise, FarmsHoldingStockReloadByteForByte)
{
    // Keeps whatever is drawn at random while the farm is set up the same from one run of the test
    // to the next.
    TRandSeedScope seed(20240601);
    LoadFarmDefaults(Farm);
    // The qualified name calls the base class's own SetName and not one that TFarm may have in its
    // place.
    Farm.TFarmObject::SetName(QStringLiteral("Hill"));
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    ewes->SetBwg(201208, 0.1f);
    ewes->SetOwnership(osGrazedOff);
    ewes->SetContract(Farm.Contracts().ByAge().Contracts(0));
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    hoggets->SetOtherMob(ewes);
    TMob* cows = AddMob(spBeef, QStringLiteral("Cows"));
    cows->CorpMobs().Add()->SetName(QStringLiteral("QOR"));
    cows->SetCRSEnterprise(QStringLiteral("BF"));
    AddMob(spDeer, QStringLiteral("Hinds"))
        ->Events()
        .AddEvent<TWeight>()
        ->SetEventDate(EncodeDate(2012, 9, 3));
    // Comes after all the mobs have been added, so the Actual gets the same four as the Plan.
    Farm.Plans().Normalise(true);
    Farm.Schedules().EnsureAutoPriceExists();
    TEnterpriseList& actual = Farm.Plans().Actual()->Enterprises();
    ASSERT_EQ(actual.MobCount(), 4);
    // Changes the Actual only. The two then differ, and the last check in the loop can tell that
    // each was read into its own place.
    actual.Mob(0)->Names().SetByCode(201301, QStringLiteral("Older ewes"));

    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        SCOPED_TRACE(mode);
        const TStream first = Written(Farm, mode);
        TFarm read;
        // Reading moves a stream's position, so a copy is read and the first one stays whole for
        // comparing sizes.
        TStream stream = first;
        read.ReadStream(stream);
        EXPECT_TRUE(stream.AtEnd());
        const TStream second = Written(read, mode);
        EXPECT_EQ(second.Size(), first.Size());
        // A price schedule read shows the farm's months, not those it was
        // made with: its display moves once, so the reload of the reload is
        // compared.
        TFarm again;
        TStream secondStream = second;
        again.ReadStream(secondStream);
        EXPECT_EQ(BytesOf(Written(again, mode)), BytesOf(second));
        ASSERT_EQ(read.Plans().Count(), 2);
        const TEnterpriseList& plan = read.Plans().Plan()->Enterprises();
        ASSERT_EQ(plan.Count(), 3);
        EXPECT_EQ(plan.Enterprises(1)->Species(), spBeef);
        EXPECT_EQ(plan.Enterprises(2)->Species(), spDeer);
        ASSERT_EQ(plan.MobCount(), 4);
        // Links between mobs and to contracts must lead to objects of the farm just read, at the
        // same places as in the farm that was written.
        EXPECT_EQ(plan.Mob(1)->OtherMob(), plan.Mob(0));
        EXPECT_EQ(plan.Mob(0)->Contract(), read.Contracts().ByAge().Contracts(0));
        // The older forms don't hold everything: sm6371 leaves out these records, and only the
        // current form has the enterprise code. That is why the bytes compared are those of a farm
        // already reloaded once.
        EXPECT_EQ(plan.Mob(2)->CorpMobs().Count(), mode == sm6371 ? 0 : 1);
        EXPECT_EQ(plan.Mob(2)->CRSEnterprise().isEmpty(), mode != smCurrent);
        EXPECT_EQ(plan.Mob(3)->Events().Count(), 1);
        EXPECT_EQ(read.Plans().Actual()->Enterprises().Mob(0)->Name(), QStringLiteral("Ewes -> Older ewes"));
    }
}

} // namespace
