/*
 * Checks the ordered list that decides which mob newborn calves go to. Each item has a mob name
 * and a rule: a number, a date, or all that remain. AddCalves and ApplyToCalvingRecords pass
 * calves down the list in order, and the second also sets the mob on each record and splits
 * records that straddle two items. Other tests cover how the list follows changes to the simulated
 * run, such as an extension, dropped months or a deleted mob, and how it is saved, read and
 * undone. Items refer to mobs by name, so a mob has to exist under that name before records can
 * point to it.
 */
#include "events/mating/DestMobList.h"

#include "core/stream/Errors.h"
#include "events/mating/CalvingRecord.h"
#include "events/tests/MatingTesting.h"

namespace {

// Gives the tests short ways to fill the calving lists of the fixture's mob. The items belong to
// their list, so the returned pointers are only for further settings and checks, and must not be
// used once the list is cleared.
class DestMobList : public MatingFarm
{
protected:
    // Most tests work on the female list of the fixture's mob, and the male list is used where the
    // two must differ.
    TDestMobList& List() { return Mob->CalvingMobFemale(); }
    TDestMobItem* AddItem(TDestMobList& AList, TDestMobRule Rule, const char* Name, TDateTime Until = 0,
                          std::int32_t Number = 0)
    {
        TDestMobItem* item = AList.AddMob();
        item->SetRule(Rule);
        item->SetName(QString::fromLatin1(Name));
        item->SetUntilDate(Until);
        item->SetNumber(Number);
        return item;
    }
    TDestMobItem* AddItem(TDestMobRule Rule, const char* Name, TDateTime Until = 0, std::int32_t Number = 0)
    {
        return AddItem(List(), Rule, Name, Until, Number);
    }
    // Names are kept by month. The name is entered at 201207, the first month of the run, so it
    // holds until a later month is given another one.
    TMatingMob* AddNamedMob(const char* Name)
    {
        TMatingMob* mob = AddMob();
        mob->Names().SetByCode(201207, QString::fromLatin1(Name));
        return mob;
    }
    // The rule and name of every item, as "All:B".
    QStringList Items(const TDestMobList& AList) const
    {
        // The rule's value is the index here, so the order must match dmrAll, dmrNumber and
        // dmrDate. A value outside the three makes at() throw instead of reading past the array.
        static const std::array<const char*, 3> rules = {"All", "Number", "Date"};
        QStringList items;
        for (int i = 0; i < AList.Count(); ++i)
            items << QString::fromLatin1(rules.at(AList.Mobs(i)->Rule())) + QLatin1Char(':') +
                         AList.Mobs(i)->Name();
        return items;
    }
};

// A takes 10 calves: all 6 of the first day and 4 of the 7 of the second. The other 3 find no
// item, so the list adds one with the rule dmrAll. The until date of each item moves to the last
// day on which it received calves.
TEST_F(DestMobList, CalvesFillTheItemsInOrder)
{
    TDestMobItem* a = AddItem(dmrNumber, "A", 0, 10);
    List().AddCalves(6, Day(2012, 8, 1));
    List().AddCalves(7, Day(2012, 8, 2));
    ASSERT_EQ(List().Count(), 2) << "an item for the remainder";
    TDestMobItem* rest = List().Mobs(1);
    EXPECT_EQ(rest->Rule(), dmrAll);
    ASSERT_EQ(a->DayCount(), 2);
    EXPECT_EQ(a->Days(0).Weaned, 6);
    EXPECT_EQ(a->Days(1).Weaned, 4);
    EXPECT_EQ(a->UntilDate(), Day(2012, 8, 2));
    EXPECT_EQ(rest->Weaned(), 3);
    EXPECT_EQ(rest->UntilDate(), Day(2012, 8, 2));
    EXPECT_EQ(List().Weaned(), 13);
    // Both ends of the range count: the 4 calves of 2 August are found from that day on, and the 6
    // of 1 August up to that day.
    EXPECT_EQ(a->WeanedInRange(Day(2012, 8, 2), Day(2012, 8, 9)), 4);
    EXPECT_EQ(a->WeanedInRange(Day(2012, 7, 1), Day(2012, 8, 1)), 6);

    // A born-by item takes the calves up to its date.
    List().ClearDays();
    EXPECT_EQ(List().Weaned(), 0);
    // ClearDays emptied the calves but kept the items, so the added remainder item is still there
    // to take the calves born after A's date.
    a->SetRule(dmrDate);
    a->SetUntilDate(Day(2012, 8, 1));
    List().AddCalves(5, Day(2012, 8, 1));
    List().AddCalves(4, Day(2012, 8, 3));
    EXPECT_EQ(a->Weaned(), 5);
    EXPECT_EQ(rest->Weaned(), 4);
}

// Initialise replaces whatever the list held. For females it puts a number item before the
// remainder, 28 of 100 calves or 7 of 25; for males the heifer name is ignored and one item takes
// all.
TEST_F(DestMobList, FemaleCalvesKeepTwentyEightPercentAsHeifers)
{
    AddItem(dmrAll, "Old");
    // The flag is lowered so that the check below shows Initialise raising it. It is no gate: the
    // last call in this test rebuilds a list that is already initialised.
    List().SetInitialised(false);
    List().Initialise(true, 100, QStringLiteral("Heifers"), QStringLiteral("Bobbies"));
    EXPECT_EQ(Items(List()), (QStringList{"Number:Heifers", "All:Bobbies"}));
    EXPECT_EQ(List().Mobs(0)->Number(), 28);
    EXPECT_TRUE(List().Initialised());
    TDestMobList& males = Mob->CalvingMobMale();
    males.Initialise(false, 100, QStringLiteral("Heifers"), QStringLiteral("Bobbies"));
    EXPECT_EQ(Items(males), (QStringList{"All:Bobbies"}));
    List().Initialise(true, 25, QStringLiteral("H"), QStringLiteral("B"));
    EXPECT_EQ(List().Mobs(0)->Number(), 7);
}

TEST_F(DestMobList, RulesReadByTheirPlaceInTheList)
{
    struct Case
    {
        TDestMobRule Rule;
        const char* First;
        const char* Later;
    };
    for (const Case& c : {Case{dmrAll, "All", "Remainder"}, Case{dmrNumber, "First", "Next"},
                          Case{dmrDate, "Born by", "Born by"}}) {
        // The wording depends on whether an item is first, so each round has to start with an
        // empty list.
        List().Clear();
        TDestMobItem* first = AddItem(c.Rule, "A");
        TDestMobItem* later = AddItem(c.Rule, "B");
        EXPECT_EQ(first->RuleAsString(), c.First);
        EXPECT_EQ(later->RuleAsString(), c.Later);
    }
}

TEST_F(DestMobList, ItemsAreFoundByDateAndName)
{
    EXPECT_EQ(List().Last(), nullptr);
    AddItem(dmrDate, "A", Day(2012, 8, 31));
    AddItem(dmrDate, "B", Day(2012, 10, 31));
    AddItem(dmrAll, "C", Day(2012, 9, 30));
    EXPECT_EQ(List().Last()->Name(), "C");
    EXPECT_EQ(List().MobOn(Day(2012, 10, 1)), "C") << "the latest date not after";
    // The lookup goes by date and not by place in the list: B is dated later than C although C
    // comes after it.
    EXPECT_EQ(List().MobOn(Day(2012, 12, 1)), "B");
    EXPECT_EQ(List().MobOn(Day(2012, 8, 30)), "");
    // A period ends on the day before an item's date, not on the date itself.
    EXPECT_TRUE(List().IsEndOfPeriod(Day(2012, 8, 30)));
    EXPECT_FALSE(List().IsEndOfPeriod(Day(2012, 8, 31)));
    EXPECT_TRUE(List().Includes(QStringLiteral("B")));
    EXPECT_FALSE(List().Includes(QStringLiteral("b")));
    // Update renames the item that has exactly this date. The next call finds no item with its
    // date and so adds one at the end.
    List().Update(QStringLiteral("D"), Day(2012, 10, 31));
    EXPECT_EQ(List().Mobs(1)->Name(), "D");
    List().Update(QStringLiteral("E"), Day(2013, 1, 31));
    EXPECT_EQ(List().Last()->Name(), "E");
    EXPECT_EQ(List().Last()->UntilDate(), Day(2013, 1, 31));
    EXPECT_EQ(List().Mobs(0)->MonthCode(), 201208);
    EXPECT_EQ(List().Mobs(0)->UntilDateAsString(), "31 Aug 12");
    // An item without a date has no month of its own, and falls back on the start of the run.
    List().Mobs(0)->SetUntilDate(0);
    EXPECT_EQ(List().Mobs(0)->MonthCode(), 201207) << "the run's first month";

    // E stands after C, whose rule leaves nothing over, so E could never receive a calf and is
    // removed.
    List().TidyUp();
    EXPECT_EQ(Items(List()), (QStringList{"Date:A", "Date:D", "All:C"})) << "nothing after the first All";

    TDestMobList copy(Mob);
    copy.Assign(List());
    EXPECT_EQ(Items(copy), Items(List()));
    EXPECT_EQ(copy.Mobs(1)->UntilDate(), Day(2012, 10, 31));
}

// A wants 5 of the 12 calves in the first female record. A new record with those 5 goes in before
// the old one, which keeps its identity and the other 7, so pointers to it stay valid. B then has
// 7 + 3 = 10.
TEST_F(DestMobList, RecordsAreSplitWhereAnItemTakesPartOfThem)
{
    TMatingMob* a = AddNamedMob("A");
    TMatingMob* b = AddNamedMob("B");
    AddItem(dmrNumber, "A", 0, 5);
    AddItem(dmrAll, "B");
    TCalvingRecordList records(Mob);
    TCalvingRecord* male = records.AddRecord();
    male->SetDateInt(static_cast<int>(Day(2012, 8, 1)));
    male->SetNumModel(4);
    TCalvingRecord* twelve = records.AddRecord();
    twelve->SetDateInt(static_cast<int>(Day(2012, 8, 2)));
    twelve->SetIsFemale(true);
    twelve->SetNumModel(12);
    TCalvingRecord* later = records.AddRecord();
    later->SetDateInt(static_cast<int>(Day(2012, 8, 3)));
    later->SetIsFemale(true);
    // This record has only an entered number, and its 3 calves still count towards B.
    later->NumActual().SetValue(3);

    List().ApplyToCalvingRecords(records, true);
    ASSERT_EQ(records.Count(), 4);
    TCalvingRecord* split = records.Records(1);
    EXPECT_EQ(split->NumModel(), 5);
    EXPECT_EQ(split->DateInt(), twelve->DateInt());
    EXPECT_TRUE(split->IsFemale());
    EXPECT_EQ(split->ToMob(), a);
    EXPECT_EQ(records.Records(2), twelve);
    EXPECT_EQ(twelve->NumModel(), 7);
    EXPECT_EQ(twelve->ToMob(), b);
    EXPECT_EQ(later->ToMob(), b);
    EXPECT_EQ(male->ToMob(), nullptr) << "the other sex";
    EXPECT_TRUE(List().Mobs(0)->Complete());
    EXPECT_EQ(List().Mobs(0)->Weaned(), 5);
    EXPECT_EQ(List().Mobs(1)->Weaned(), 10);

    // An entered number is split in the entered numbers.
    List().ClearDays();
    TCalvingRecordList entered(Mob);
    TCalvingRecord* record = entered.AddRecord();
    record->SetDateInt(static_cast<int>(Day(2012, 8, 2)));
    record->SetIsFemale(true);
    record->SetNumModel(20);
    // The entered 8 takes precedence over the model's 20, so the split is 5 and 3. The new record
    // carries the model number of 20 over undivided.
    record->NumActual().SetValue(8);
    List().ApplyToCalvingRecords(entered, true);
    ASSERT_EQ(entered.Count(), 2);
    EXPECT_EQ(entered.Records(0)->NumActual().Value(), 5);
    EXPECT_EQ(entered.Records(0)->NumModel(), 20);
    EXPECT_EQ(record->NumActual().Value(), 3);
}

// A's date is included, so it gets the records of days 1 and 2. B needs 3 calves: both of day 3
// and one of day 4. The last calf falls to an added item without a name, and so its record has no
// mob.
TEST_F(DestMobList, ABornByItemTakesTheRecordsUpToItsDate)
{
    TMatingMob* a = AddNamedMob("A");
    AddNamedMob("B");
    AddItem(dmrDate, "A", Day(2012, 8, 2));
    AddItem(dmrNumber, "B", 0, 3);
    TCalvingRecordList records(Mob);
    for (int day : {1, 2, 3, 4}) {
        TCalvingRecord* record = records.AddRecord();
        record->SetDateInt(static_cast<int>(Day(2012, 8, day)));
        record->SetIsFemale(true);
        record->SetNumModel(2);
    }
    List().ApplyToCalvingRecords(records, true);
    EXPECT_EQ(Items(List()), (QStringList{"Date:A", "Number:B", "All:"}));
    EXPECT_EQ(records.Records(0)->ToMob(), a);
    EXPECT_EQ(records.Records(1)->ToMob(), a);
    EXPECT_EQ(List().Mobs(1)->Weaned(), 3);
    EXPECT_EQ(records.Count(), 5) << "the day-4 record split at the third calf";
    EXPECT_EQ(records.Records(4)->ToMob(), nullptr) << "no mob of the empty name";
}

TEST_F(DestMobList, TheRunExtendedByAYearCopiesTheTemplatesLastYear)
{
    // The run is already at its new length when Extend is called. Of its 24 months the last 12 are
    // the extension, so the old part ends on 30 June 2013.
    Farm.OwnCalendar()->Run().SetCount(24);
    TDestMobList model(Mob);
    AddItem(model, dmrDate, "A", Day(2012, 3, 31));
    AddItem(model, dmrNumber, "B", 0, 10);
    // The template's C is dated within the old run and is copied a year later. A is dated before
    // the run and is left out, while B has no date and is copied without one.
    AddItem(model, dmrAll, "C", Day(2012, 12, 1))->SetNewlyCreated(false);
    AddItem(dmrAll, "C");
    List().Extend(model, 6);
    EXPECT_EQ(Items(List()), (QStringList{"All:C"})) << "only by a year";
    List().Extend(model, 12);
    // The list's own remainder item would have swallowed the calves of the new year. It becomes a
    // date item that ends with the old run, and the copies follow it.
    EXPECT_EQ(Items(List()), (QStringList{"Date:C", "Number:B", "All:C"}));
    EXPECT_EQ(List().Mobs(0)->UntilDate(), Day(2013, 6, 30));
    EXPECT_EQ(List().Mobs(2)->UntilDate(), Day(2013, 12, 1));
    EXPECT_EQ(List().Mobs(1)->Number(), 10);
    EXPECT_EQ(List().Mobs(1)->UntilDate(), 0) << "without a date";
    EXPECT_FALSE(List().Mobs(0)->NewlyCreated());
    EXPECT_TRUE(List().Mobs(1)->NewlyCreated());

    // The new items name the mobs made from the mobs they named.
    TMatingMob* heifers = AddNamedMob("C");
    TMatingMob* next = AddNamedMob("C 2013");
    // This link from the new mob to the one it was made from is what lets FindWeanMobs turn C into
    // C 2013. Only newly created items are renamed, so it has to run before TidyUpAfterExtend
    // lowers that flag.
    next->SetExtendTemplate(heifers);
    List().FindWeanMobs();
    EXPECT_EQ(List().Mobs(2)->Name(), "C 2013");
    EXPECT_EQ(List().Mobs(0)->Name(), "C") << "not new";
    List().TidyUpAfterExtend();
    EXPECT_FALSE(List().Mobs(2)->NewlyCreated());

    // Items made by an extension of the template are not copied again.
    TDestMobList again(Mob);
    model.Mobs(1)->SetNewlyCreated(true);
    again.Extend(model, 12);
    EXPECT_EQ(Items(again), (QStringList{"All:C"}));
}

TEST_F(DestMobList, DroppedMonthsTakeTheirItemsAlong)
{
    AddItem(dmrDate, "A", Day(2012, 8, 31));
    AddItem(dmrDate, "B", Day(2012, 12, 31));
    AddItem(dmrNumber, "C", 0, 5);
    // A ended before October and goes, while undated items stay. The last item left becomes
    // dmrAll, so that no calves remain without a destination.
    List().DropBefore(201210);
    EXPECT_EQ(Items(List()), (QStringList{"Date:B", "All:C"}));

    List().Clear();
    AddItem(dmrDate, "A", Day(2012, 10, 31));
    AddItem(dmrDate, "B", Day(2013, 2, 28));
    AddItem(dmrAll, "C");
    // October itself is kept. B ends later and goes together with C after it, and A, now last,
    // changes from a date to dmrAll.
    List().DropAfter(201210);
    EXPECT_EQ(Items(List()), (QStringList{"All:A"}));
    List().Clear();
    AddItem(dmrNumber, "A", 0, 5);
    AddItem(dmrDate, "B", Day(2013, 2, 28));
    AddItem(dmrAll, "C");
    // The same holds when an undated number item is what remains: its limit of 5 gives way to
    // dmrAll.
    List().DropAfter(201210);
    EXPECT_EQ(Items(List()), (QStringList{"All:A"}));
}

TEST_F(DestMobList, ADeletedMobLeavesTheDestinationsThatNamedIt)
{
    AddNamedMob("Lambs");
    TMatingMob* heifers = AddNamedMob("Heifers");
    // From January 2013 this mob goes by another name. An item dated March 2013 that says Heifers
    // therefore does not mean this mob, and keeps its text when the mob is deleted.
    heifers->Names().SetByCode(201301, QStringLiteral("Hoggets"));
    AddItem(dmrDate, "Heifers", Day(2012, 10, 31));
    AddItem(dmrAll, "Heifers", Day(2013, 3, 31));
    Mob->CalvingMobMale().AddMob()->SetName(QStringLiteral("Lambs"));
    Mobs->DeleteItem(Mobs->IndexOf(heifers));
    EXPECT_EQ(Items(List()), (QStringList{"Date:", "All:Heifers"})) << "named so in its month only";
    EXPECT_EQ(Mob->CalvingMobMale().Mobs(0)->Name(), "Lambs");
}

// A record is the item count, then name, date, rule and number for each item, then one boolean.
// Both save modes tried here give the same bytes.
TEST_F(DestMobList, RecordsOfEveryLayout)
{
    AddItem(dmrNumber, "Heifers", Day(2012, 9, 30), 12);
    AddItem(dmrAll, "Bobbies");
    TStream expected;
    expected.WriteInt32(2);
    for (const auto& [name, date, rule, number] : {std::tuple{"Heifers", Day(2012, 9, 30), dmrNumber, 12},
                                                   std::tuple{"Bobbies", TDateTime(0), dmrAll, 0}}) {
        expected.WriteString(QString::fromLatin1(name));
        expected.WriteDate(date);
        expected.WriteByte(rule);
        expected.WriteInt32(number);
    }
    expected.WriteBoolean(true);
    EXPECT_EQ(Written(List()).Data(), expected.Data());
    EXPECT_EQ(Written(List(), sm6371).Data(), expected.Data());
    TDestMobList read(Mob);
    TStream image = expected;
    ReadAs(read, image, CurrentFileVersion);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(Written(read).Data(), expected.Data());

    // Files before 6341 held start dates and no rules.
    TStream old;
    old.WriteInt32(2);
    // A start date says when an item begins, so each item's until date is taken from the start of
    // the next, here 1 September. The last item has no successor and becomes dmrAll.
    for (TDateTime start : {Day(2012, 7, 1), Day(2012, 9, 1)}) {
        old.WriteString(QStringLiteral("M"));
        old.WriteDate(start);
    }
    ReadAs(read, old, 6340);
    EXPECT_TRUE(old.AtEnd());
    EXPECT_EQ(Items(read), (QStringList{"Date:M", "All:M"}));
    EXPECT_EQ(read.Mobs(0)->UntilDate(), Day(2012, 9, 1));
    EXPECT_TRUE(read.Initialised());
    TStream empty;
    empty.WriteInt32(0);
    // The old layout holds no flag, and it is lowered here to show that reading raises it. A count
    // of 0 still yields one nameless item for all calves.
    read.SetInitialised(false);
    ReadAs(read, empty, 6323);
    EXPECT_EQ(Items(read), (QStringList{"All:"}));
    EXPECT_TRUE(read.Initialised());

    QByteArray bytes = expected.Data();
    // The rule follows the count (4 bytes), the name's length (4), its 7 letters and the date (8),
    // so it is byte 23. Valid rules are 0 to 2.
    bytes[4 + 4 + 7 + 8] = 3; // the first item's rule
    TStream damaged(bytes);
    EXPECT_THROW(ReadAs(read, damaged, CurrentFileVersion), EFileFormatError);
    TStream tooMany;
    // The count promises 9 items but only 4 bytes follow, so reading must end in an error and not
    // in a partly filled list.
    tooMany.WriteInt32(9);
    tooMany.WriteInt32(0);
    EXPECT_THROW(ReadAs(read, tooMany, CurrentFileVersion), EFileFormatError);
}

TEST_F(DestMobList, ChangesAreUndone)
{
    AddItem(dmrNumber, "A", 0, 5);
    // The clock moves before and after the snapshot, so its moment differs from those of the
    // changes around it.
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Mob->SaveSnapshot();
    Clock.AdvanceSeconds(1);
    List().Mobs(0)->SetNumber(8);
    List().Mobs(0)->SetRule(dmrDate);
    List().AddCalves(3, Day(2012, 8, 1));
    // Initialise replaces the items altogether, so undo has to bring back a removed item and not
    // just its old values.
    List().Initialise(false, 1, QString(), QStringLiteral("B"));
    Mob->Undo(moment);
    EXPECT_EQ(Items(List()), (QStringList{"Number:A"}));
    EXPECT_EQ(List().Mobs(0)->Number(), 5);
    EXPECT_EQ(List().Mobs(0)->UntilDate(), 0);
}

} // namespace
