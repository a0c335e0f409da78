/*
 * Exercises the corporate update without its window: recorded mobs and events come from a fake
 * service, are matched to the mobs of a small farm, and become model events. A fixture links two
 * mobs and runs the steps of an update in their fixed order, and the tests then look the resulting
 * events up by their recorded key. Two marks carry much of the checking: an event's temporary byte
 * is 1 when the update switched it off and 2 when it added or changed it, and a mob's two
 * temporary counts hold its size before and after. The clock is manual, because the dates asked
 * for, the cut-off for past events and the undo depend on it.
 */
#include "integration/CorpImport.h"

#include "core/farm/CorpFarm.h"
#include "core/remote/RemoteMob.h"
#include "events/acquire/Found.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Birth4.h"
#include "integration/tests/CorpTesting.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/tests/MobRunTesting.h"

#include <algorithm>

namespace {

// The ewes stand for the recorded mob "E1" and the wethers for "W1" of the
// corporate farm 12; the update runs on 15 May 2013 at 10:00.
class CorpImportTest : public MobRunFarm
{
protected:
    // Sets up what the tests share: the service behind the settings, the time, the farm number and
    // the two links. The class code 1102 given to the ewes matters later, as mobs made for their
    // agistment are expected to take it over.
    CorpImportTest()
    {
        PointSettingsAt(Fake, Settings);
        Clock.Set(Day(2013, 5, 15) + 10.0 / 24);
        Farm.Corp().SetFarmID(12);
        Ewes->SetStartTM1Code(1102);
        Link(*Ewes, QStringLiteral("E1"));
        Wethers = AddMob(spSheep, QStringLiteral("Wethers"));
        Open(*Wethers, 50, 40);
        Link(*Wethers, QStringLiteral("W1"));
        Import.SetFarm(&Farm);
    }

    static void Link(TMob& Mob, const QString& Code)
    {
        TCorpMobFields fields;
        fields.MobCode = Code;
        Mob.CorpMobs().Add()->SetMob(fields);
    }
    // Replaces both lists of farm 12, so a second call within a test sets what the next update
    // finds, not an addition to the first. The lambda moves from the parameters by reference,
    // which holds only while this call is running.
    void Serve(std::vector<QStringList> Mobs, std::vector<QStringList> Events)
    {
        Fake.With([&](TFakeData& Data) {
            Data.MobsByFarm[12] = std::move(Mobs);
            Data.EventsByFarm[12] = std::move(Events);
        });
    }
    // A change of the ewes' events on a day of May 2013.
    static QStringList Change(const QString& Key, const QString& ChangeType, const QString& EventType,
                              int Day, int Count = 10, const QString& MobCode = QStringLiteral("E1"))
    {
        // The day is padded to two digits, so 3 gives 2013-05-03T00:00:00.
        return FakeEvent(Key, ChangeType, MobCode, EventType,
                         QStringLiteral("2013-05-%1T00:00:00").arg(Day, 2, 10, QLatin1Char('0')), Count);
    }
    // The steps in the order the update window takes them, the mobs all
    // linked.
    void Update()
    {
        Import.InitialiseDates();
        Import.Mobs().LoadFromDB();
        Import.Mobs().AssignMobsAuto();
        Import.FillMobs();
        // Count 1 is taken before the user's events are switched off and count 2 after the
        // recorded ones are applied, each straight after FillMobs. The difference between the two
        // is therefore the effect of the whole update.
        Import.RecordMobCounts(1);
        Import.NullifyExistingEvents();
        Import.Events().LoadFromDB();
        Import.Events().ApplyToFarm();
        Import.FillMobs();
        Import.RecordMobCounts(2);
    }
    // The mob's events carrying the key, in list order.
    static std::vector<TMobEvent*> Keyed(TMob& Mob, const QString& Key)
    {
        std::vector<TMobEvent*> found;
        // Events that are switched off stay in the list and are found here too, which the tests of
        // deletion rely on.
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (Mob.Events().Events(i)->QORID() == Key)
                found.push_back(Mob.Events().Events(i));
        return found;
    }
    // Gives the one event of the key as a T. With none, several, or one of another type the result
    // is null, and the count check is not fatal, so a caller should assert the pointer before
    // using it.
    template<class T> T* Only(TMob& Mob, const QString& Key)
    {
        const std::vector<TMobEvent*> found = Keyed(Mob, Key);
        EXPECT_EQ(found.size(), 1u) << Key.toStdString();
        return found.size() == 1 ? dynamic_cast<T*>(found[0]) : nullptr;
    }

    TFakeRuveloService Fake;
    TMob* Wethers = nullptr;
    TCorpImport Import;
};

// Seven records go in and three come out. The second E1 is a repeat, 1099 and 1800 fall just
// outside the accepted codes, "x" is no number, and 1100 and 1799 show that both ends of the range
// are included. D and F have no link on the farm, which is why the list is not yet OK.
TEST_F(CorpImportTest, RecordedMobsAreLinkedByCodeOnceWithinTheStockClasses)
{
    Serve({FakeMob("E1", "1405"), FakeMob("E1", "1102"), FakeMob("A", "1099"), FakeMob("B", "1800"),
           FakeMob("C", "x"), FakeMob("D", "1100"), FakeMob("F", "1799")},
          {});
    Import.InitialiseDates();
    EXPECT_EQ(Farm.Corp().LastUpdated(), Clock.Value());
    EXPECT_EQ(Import.StartDate(), Day(2012, 7, 1));
    // The end is the last second of 30 June: 86399 of the day's 86400 seconds are added to
    // midnight.
    EXPECT_EQ(Import.EndDate(), Day(2013, 6, 30) + 86399.0 / 86400.0);
    // Year times 100 plus month, here of the clock's date: 2013 * 100 + 5.
    EXPECT_EQ(Import.ToCode(), 201305);
    Import.Mobs().LoadFromDB();

    TDBMobList& mobs = Import.Mobs();
    ASSERT_EQ(mobs.Count(), 3);
    EXPECT_EQ(mobs.Mobs(0).MobCode, "E1");
    EXPECT_EQ(mobs.Mobs(0).MobItemCode, "1305") << "the dairy code read as the beef one, and the first kept";
    EXPECT_EQ(mobs.Mobs(0).RuveloMob, Ewes);
    EXPECT_EQ(mobs.Mobs(1).MobCode, "D");
    EXPECT_EQ(mobs.Mobs(2).MobCode, "F");
    EXPECT_EQ(mobs.Mobs(1).RuveloMob, nullptr);
    EXPECT_FALSE(mobs.OK());

    // The request must carry the time of the previous update although InitialiseDates has already
    // stored the new one. With no earlier update that time is zero, which as a TDateTime is 30
    // December 1899.
    const TFakeRequest asked = Fake.Requests().back();
    EXPECT_EQ(asked.Operation, "GetCorpEventsMobs");
    EXPECT_EQ(asked.Arguments.value("FarmId"), "12");
    EXPECT_EQ(asked.Arguments.value("FromChangeDateStr"), "1899-12-30 00:00:00") << "never updated before";
    EXPECT_EQ(asked.Arguments.value("EventDateEndStr"), "2013-06-30 23:59:59");
}

// Field 5 is the agistment flag, accepted both as "true" and as "1", and field 6 names the farm
// the animals come from. The steps run twice on the same answer: the second round has to find the
// mob made by the first through its link instead of making another.
TEST_F(CorpImportTest, AnAgistedMobGetsAGrazedOnMobOfItsSpeciesHoldingItsRecordOnce)
{
    QStringList sheep = FakeMob("G1", "1102");
    sheep[5] = QStringLiteral("true");
    sheep[6] = QStringLiteral("Te Awa");
    QStringList cattle = FakeMob("G2", "1302");
    cattle[5] = QStringLiteral("1");
    cattle[6] = QStringLiteral("Te Awa");
    QStringList unlinked = FakeMob("U", "1102");
    Serve({sheep, cattle, unlinked}, {});
    for (int round = 0; round < 2; ++round) {
        Import.InitialiseDates();
        Import.Mobs().LoadFromDB();
        Import.Mobs().AssignMobsAuto();
    }
    TDBMobList& mobs = Import.Mobs();
    TMob* grazing = mobs.Mobs(0).RuveloMob;
    ASSERT_NE(grazing, nullptr);
    EXPECT_EQ(grazing->Enterprise(), Ewes->Enterprise());
    EXPECT_EQ(grazing->Ownership(), osGrazedOn);
    EXPECT_TRUE(grazing->Name().contains("Te Awa")) << grazing->Name().toStdString();
    ASSERT_EQ(grazing->CorpMobs().Count(), 1) << "the second round adds no second record";
    EXPECT_EQ(grazing->CorpMobs().Mobs(0)->MobCode(), "G1");
    EXPECT_EQ(grazing->CorpMobs().Mobs(0)->MobAgistedFrom(), "Te Awa");
    EXPECT_EQ(grazing->CorpMobs().Mobs(0)->MobTally(), 100);
    ASSERT_NE(mobs.Mobs(1).RuveloMob, nullptr);
    EXPECT_EQ(mobs.Mobs(1).RuveloMob->Species(), spBeef);
    EXPECT_EQ(mobs.Mobs(2).RuveloMob, nullptr) << "not on agistment: for the user";
    // The cattle went to a mob of another enterprise and U got none, so just one mob joins the
    // ewes and wethers.
    EXPECT_EQ(Ewes->Enterprise()->Mobs().Count(), 3) << "ewes, wethers and the one grazed on";
}

// An event is switched off when it is of a recorded kind, falls on or before today, is not
// permanent and has no recorded key. Each case below differs from that in at most one respect.
TEST_F(CorpImportTest, TheUsersPastEventsOfRecordedKindsAreSwitchedOff)
{
    const auto death = [&](TDateTime Date) {
        auto* event = AddTo<TDeath>(*Ewes, Date);
        event->Sell().SetVerb(svNumber);
        event->Sell().SetNumber(1);
        return event;
    };
    // At 21:36, later than the clock's 10:00, yet still switched off: the limit is the day, not
    // the time.
    TDeath* today = death(Day(2013, 5, 15) + 0.9);
    TDeath* earlier = death(Day(2013, 5, 12));
    TDeath* tomorrow = death(Day(2013, 5, 16));
    TDeath* permanent = death(Day(2013, 5, 10));
    permanent->SetPermanent(true);
    TDeath* recorded = death(Day(2013, 5, 10));
    recorded->SetQORID(QStringLiteral("K9"));
    TShear* shearing = AddTo<TShear>(*Wethers, Day(2012, 9, 1));
    TWeight* weighing = AddTo<TWeight>(*Ewes, Day(2013, 5, 1));
    weighing->SetLiveWeight(60);
    // A mark left over from earlier. The table expects 0 for this event, so an update has to clear
    // old marks even on events it leaves alone.
    weighing->SetTempByte(2);
    Serve({}, {});
    Update();

    const std::pair<TMobEvent*, bool> cases[] = {{today, true},      {earlier, true},   {tomorrow, false},
                                                 {permanent, false}, {recorded, false}, {shearing, true},
                                                 {weighing, false}};
    // The mark must agree with the state: 1 on what this update switched off, 0 on the rest.
    for (const auto& [event, off] : cases) {
        EXPECT_EQ(event->IsNull(), off) << event->DatedShortCaption().toStdString();
        EXPECT_EQ(event->TempByte(), off ? 1 : 0) << event->DatedShortCaption().toStdString();
    }
    EXPECT_FALSE(Import.Events().Any());
    EXPECT_EQ(Import.Events().NumAdded(), 0);
    EXPECT_GT(Ewes->TempCount2(), Ewes->TempCount1()) << "the deaths switched off no longer count";
    EXPECT_EQ(Wethers->TempCount1(), 50);
    EXPECT_EQ(Wethers->TempCount2(), 50);
}

// The first update meets one key the farm knows and one it does not; the second changes the event
// the first one made. An insert does not look for an existing event, while an update does and
// falls back to adding.
TEST_F(CorpImportTest, InsertAlwaysAddsAndUpdateChangesTheEventItBecame)
{
    auto* earlier = AddTo<TSale>(*Ewes, Day(2013, 5, 2));
    earlier->SetQORID(QStringLiteral("K1"));
    earlier->SetPermanent(true);
    Serve({FakeMob("E1", "1102")},
          {Change("K1", "Insert", "Sale", 3, 4), Change("K2", "Update", "Sale", 3, 6)});
    Update();
    EXPECT_EQ(Keyed(*Ewes, "K1").size(), 2u) << "an insert of a known key adds";
    TSale* added = Only<TSale>(*Ewes, "K2");
    ASSERT_NE(added, nullptr) << "an update of an unknown key adds";
    EXPECT_EQ(added->Sell().Number(), 6);
    EXPECT_EQ(added->Sell().Verb(), svNumber);
    EXPECT_EQ(added->RuleType(), rtRandom);
    EXPECT_EQ(added->Source(), dpsAll);
    EXPECT_EQ(added->EventDate(), Day(2013, 5, 3));
    EXPECT_EQ(added->TempByte(), 2);
    EXPECT_EQ(Import.Events().NumAdded(), 2);

    Clock.AdvanceSeconds(60);
    Serve({FakeMob("E1", "1102")}, {Change("K2", "Update", "Sale", 4, 8)});
    Update();
    // The pointer itself is compared: the event is changed in place, its date included, not
    // replaced by a new one.
    ASSERT_EQ(Only<TSale>(*Ewes, "K2"), added);
    EXPECT_EQ(added->Sell().Number(), 8);
    EXPECT_EQ(added->EventDate(), Day(2013, 5, 4));
    // The second run happens at 10:01 but asks from 10:00, the time stored by the first.
    EXPECT_EQ(Fake.Requests().back().Arguments.value("FromChangeDateStr"), "2013-05-15 10:00:00")
        << "changes since the last update";
}

// One update carries a record of many kinds, and each must arrive as its own event class with the
// right fields filled. Two deaths share the key R1 to show that rations look for the one killed
// for use, not just for the key. X1 has an unknown kind and X2 an unknown type of change; both
// must pass without leaving an event.
TEST_F(CorpImportTest, EachRecordedKindBecomesItsModelEvent)
{
    auto* plain = AddTo<TDeath>(*Ewes, Day(2013, 5, 1));
    plain->SetQORID(QStringLiteral("R1"));
    plain->SetPermanent(true);
    auto* killed = AddTo<TDeath>(*Ewes, Day(2013, 5, 1));
    killed->SetQORID(QStringLiteral("R1"));
    killed->SetReason(drKilledForUse);
    killed->SetComment(QStringLiteral("old"));
    killed->SetPermanent(true);

    QStringList reinstated = Change("F2", "Insert", "Reinstated stock", 5, 3);
    reinstated[feComments] = QStringLiteral("back");
    reinstated[feAvgWeight] = QStringLiteral("55.5");
    QStringList out = Change("T1", "Insert", "Transfer Out", 6, 7);
    out[feTransferParty] = QStringLiteral("Downs");
    QStringList in = Change("T2", "Insert", "Transfer In", 6, 8);
    in[feTransferParty] = QStringLiteral("Uplands");
    in[feAvgWeight] = QStringLiteral("42");
    QStringList shearing = Change("S1", "Insert", "Shearing", 7, 90);
    shearing[feCrutched] = QStringLiteral("1");
    QStringList rations = Change("R1", "Update", "Rations", 4, 3);
    rations[feComments] = QStringLiteral("eaten");
    Serve({FakeMob("E1", "1102")},
          {rations, Change("F1", "Insert", "Found", 5, 2), reinstated, out, in,
           Change("T3", "Insert", "Transfer", 6, 9), shearing, Change("X1", "Insert", "Unknown kind", 7),
           Change("X2", "Renamed", "Sale", 7)});
    Update();

    EXPECT_EQ(killed->Sell().Number(), 3) << "the killed-for-use death of the key";
    EXPECT_EQ(killed->Comment(), "eaten") << "the record's comments";
    EXPECT_EQ(killed->TempByte(), 2);
    EXPECT_EQ(plain->TempByte(), 0) << "a plain death of the key is another event";
    EXPECT_EQ(plain->Reason(), drUnspecified);

    TFound* found = Only<TFound>(*Ewes, "F1");
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->Reinstated());
    EXPECT_EQ(found->Adult().Number(), 2);
    TFound* back = Only<TFound>(*Ewes, "F2");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Comment(), "Reinstated back");
    // Reinstated animals share the class of found ones; the code 1 and the word put before the
    // comment go with them.
    EXPECT_EQ(back->QORCode(), 1);
    EXPECT_FLOAT_EQ(back->Adult().LiveWt(), 55.5f);

    TTransferOut* sent = Only<TTransferOut>(*Ewes, "T1");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->Sell().Number(), 7);
    EXPECT_EQ(sent->Dest().Farm().Name(), "Downs");
    // A plain "Transfer" is read as an arrival, just like "Transfer In".
    for (const char* key : {"T2", "T3"}) {
        TTransferIn* came = Only<TTransferIn>(*Ewes, key);
        ASSERT_NE(came, nullptr) << key;
        // Comparing with a QLatin1String compares the text, not the pointers: T2 brought 8 animals
        // and T3 brought 9.
        EXPECT_EQ(came->Adult().Number(), key == QLatin1String("T2") ? 8 : 9);
    }
    EXPECT_EQ(Only<TTransferIn>(*Ewes, "T2")->Source().Farm().Name(), "Uplands");
    TShear* shorn = Only<TShear>(*Ewes, "S1");
    ASSERT_NE(shorn, nullptr);
    EXPECT_EQ(shorn->ShearType(), stCrutch);
    EXPECT_EQ(shorn->ActualNumberShorn(), 90);
    EXPECT_TRUE(Keyed(*Ewes, "X1").empty());
    EXPECT_TRUE(Keyed(*Ewes, "X2").empty());
    // Changed events count as well as new ones: six inserts (F1, F2, T1, T2, T3, S1) and the
    // update of R1 make 7, while X1 and X2 add nothing.
    EXPECT_EQ(Import.Events().NumAdded(), 7);

    // Rations without comments of its own.
    Clock.AdvanceSeconds(60);
    Serve({FakeMob("E1", "1102")}, {Change("R2", "Insert", "Rations", 8, 1)});
    Update();
    TDeath* ration = Only<TDeath>(*Ewes, "R2");
    ASSERT_NE(ration, nullptr);
    EXPECT_EQ(ration->Comment(), "Killed for use");
    EXPECT_EQ(ration->Reason(), drKilledForUse);
}

// Covers the fields that differ between kinds. A purchase takes number and weight, velvet takes
// the number but leaves the comments behind, a birth takes a weight only if one is recorded, and a
// death draws on the dry animals where a sale draws on all.
TEST_F(CorpImportTest, PurchasesVelvetBirthsAndDeathsCarryTheirNumbersAndWeights)
{
    QStringList purchase = Change("B1", "Insert", "Purchase", 3, 6);
    purchase[feAvgWeight] = QStringLiteral("45");
    QStringList velvet = Change("V1", "Insert", "Velvet", 3, 4);
    velvet[feComments] = QStringLiteral("not copied");
    QStringList weighed = Change("N2", "Insert", "Births", 4, 7);
    weighed[feAvgWeight] = QStringLiteral("4.5");
    QStringList death = Change("D1", "Insert", "Deaths", 5, 2);
    death[feComments] = QStringLiteral("cast");
    Serve({FakeMob("E1", "1102")},
          {purchase, velvet, Change("N1", "Insert", "Births", 4, 12), weighed, death});
    Update();

    TPurchase* bought = Only<TPurchase>(*Ewes, "B1");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->Adult().Number(), 6);
    EXPECT_FLOAT_EQ(bought->Adult().LiveWt(), 45);
    TVelvet* cut = Only<TVelvet>(*Ewes, "V1");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->ActualNumberVelveted(), 4);
    EXPECT_TRUE(cut->Comment().isEmpty());
    TBirth4* born = Only<TBirth4>(*Ewes, "N1");
    TBirth4* bornWeighed = Only<TBirth4>(*Ewes, "N2");
    // Both pointers are checked here because the lines below read through them.
    ASSERT_TRUE(born && bornWeighed);
    EXPECT_EQ(born->Number(), 12);
    // Compared with a fresh event, so the test holds whatever the class's own default weight is.
    EXPECT_EQ(born->Weight(), TBirth4().Weight()) << "no weight recorded: the event's own";
    EXPECT_FLOAT_EQ(bornWeighed->Weight(), 4.5f);
    TDeath* died = Only<TDeath>(*Ewes, "D1");
    ASSERT_NE(died, nullptr);
    EXPECT_EQ(died->Sell().Number(), 2);
    EXPECT_EQ(died->Source(), dpsDry);
    EXPECT_EQ(died->Reason(), drUnspecified);
    EXPECT_EQ(died->Comment(), "cast");
    EXPECT_EQ(Import.Events().NumAdded(), 5);
}

// The delete of K7 is dated 3 May and names a purchase, yet it has to reach a sale of 2 May and a
// death of 9 May, both permanent. The key alone decides; kind, date and the permanent flag do not
// protect an event.
TEST_F(CorpImportTest, ADeleteSwitchesOffEveryEventOfItsKeyAndComesFirstOnItsDay)
{
    for (TMobEvent* event : {static_cast<TMobEvent*>(AddTo<TSale>(*Ewes, Day(2013, 5, 2))),
                             static_cast<TMobEvent*>(AddTo<TDeath>(*Ewes, Day(2013, 5, 9)))}) {
        event->SetQORID(QStringLiteral("K7"));
        event->SetPermanent(true);
    }
    // The insert of K7 is served before its delete on the same day. Applied in that order, the
    // delete would also switch off the sale just inserted.
    Serve({FakeMob("E1", "1102")},
          {Change("K8", "Insert", "Sale", 4, 2), Change("K7", "Insert", "Sale", 3, 5),
           Change("K7", "Delete", "Purchase", 3), Change("K8", "Update", "Deleted", 4)});
    Update();
    TDBEventList& changes = Import.Events();
    ASSERT_EQ(changes.Count(), 4);
    EXPECT_EQ(changes.Events(0).ChangeType, "Delete") << "3 May, the delete before the insert";
    EXPECT_EQ(changes.Events(1).ChangeType, "Insert");
    EXPECT_EQ(changes.Events(1).EventDate, Day(2013, 5, 3));
    EXPECT_EQ(changes.Events(2).EventDate, Day(2013, 5, 4));

    const std::vector<TMobEvent*> k7 = Keyed(*Ewes, "K7");
    ASSERT_EQ(k7.size(), 3u);
    int off = 0;
    for (TMobEvent* event : k7)
        off += event->IsNull() && event->TempByte() == 1;
    EXPECT_EQ(off, 2) << "both older events, whatever their kind; the insert after the delete stays";
    const std::vector<TMobEvent*> k8 = Keyed(*Ewes, "K8");
    ASSERT_EQ(k8.size(), 1u) << "the sale inserted";
    for (TMobEvent* event : k8)
        EXPECT_TRUE(event->IsNull()) << "a record of the kind \"Deleted\" switches off too";
    // The two inserts; records that switch off are not counted.
    EXPECT_EQ(changes.NumAdded(), 2);
}

// A split becomes a transfer out to the mob linked to the code in its own field. W1 is not among
// the mobs served, so it is found by the link already on the farm. P2 names a code without a mob
// and is counted as skipped, and P3 shows that later records are still applied.
TEST_F(CorpImportTest, ASplitGoesToTheMobOfItsCodeAndOneToNoMobIsSkipped)
{
    QStringList split = Change("P1", "Insert", "Splits", 5, -12);
    split[feSplitsTo] = QStringLiteral("W1");
    QStringList lost = Change("P2", "Insert", "Splits", 6, 4);
    lost[feSplitsTo] = QStringLiteral("NOWHERE");
    Serve({FakeMob("E1", "1102")}, {split, lost, Change("P3", "Insert", "Losses", 7, 2)});
    Update();
    TTransferOut* moved = Only<TTransferOut>(*Ewes, "P1");
    ASSERT_NE(moved, nullptr);
    // The split was recorded as -12; the event holds the number without its sign.
    EXPECT_EQ(moved->Sell().Number(), 12);
    EXPECT_EQ(moved->Dest().Mob().Name(), "Wethers");
    EXPECT_TRUE(Keyed(*Ewes, "P2").empty());
    EXPECT_EQ(Keyed(*Ewes, "P3").size(), 1u) << "the update goes on";
    EXPECT_EQ(Import.Events().NumSkipped(), 1);
    EXPECT_EQ(Import.Events().NumAdded(), 2);
}

// Sends eight agistment kinds through one update, A1 to A8, four for the ewes and four for the
// visitors. The kinds on the ewes' side move animals between them and a mob grazed off; those on
// the visitors' side are transfers from or to another farm. A9 is an unknown kind. A10 is an
// arrival like A3, but for the ewes, which are not grazed on, so it makes no event.
TEST_F(CorpImportTest, EachAgistmentKindMovesTheAnimalsItNames)
{
    // A mob grazed here for another farm, recorded as "H1".
    TMob* visitors = AddMob(spSheep, QStringLiteral("Visitors"));
    visitors->SetOwnership(osGrazedOn);
    Link(*visitors, QStringLiteral("H1"));
    // Grazing mobs are found by farm, not by whether the farm is external.
    const auto agistment = [](const QString& Key, const QString& Type, int Day, const QString& Code) {
        QStringList change = Change(Key, "Insert", Type, Day, 5, Code);
        change[feAgistmentParty] =
            Type.contains("External") ? QStringLiteral("Far Away") : QStringLiteral("Te Awa");
        return change;
    };
    Serve({FakeMob("E1", "1102"), FakeMob("H1", "1102")},
          {agistment("A1", "Agistment Internal Own Sending", 1, "E1"),
           agistment("A2", "Agistment Internal Own Returning", 2, "E1"),
           agistment("A3", "Agistment Internal Received", 3, "H1"),
           agistment("A4", "Agistment Internal Returned", 4, "H1"),
           agistment("A5", "Agistment External Away", 5, "E1"),
           agistment("A6", "Agistment External Return", 6, "E1"),
           agistment("A7", "Agistment External In", 7, "H1"),
           agistment("A8", "Agistment External Out", 8, "H1"),
           agistment("A9", "Agistment Elsewhere", 9, "E1"),
           agistment("A10", "Agistment Internal Received", 10, "E1")});
    Update();

    TMobList& mobs = Ewes->Enterprise()->Mobs();
    // A2 and A6 must reuse the mobs made by A1 and A5. Three mobs were there before and two are
    // made, in the order of the events, so they stand at 3 and 4.
    ASSERT_EQ(mobs.Count(), 5) << "ewes, wethers, visitors, a mob grazed off at Te Awa and one far away";
    TMob* internal = mobs.Mobs(3);
    TMob* external = mobs.Mobs(4);
    for (TMob* grazing : {internal, external}) {
        EXPECT_EQ(grazing->Ownership(), osGrazedOff);
        // The class is taken over from the ewes, which the fixture gave 1102.
        EXPECT_EQ(grazing->StartTM1Code(), 1102);
    }
    EXPECT_TRUE(external->Name().contains("(ext.)")) << external->Name().toStdString();
    // The fatal assertion leaves only this lambda, so after a missing event the remaining pairs
    // are still checked.
    const auto sentTo = [&](TMob& From, const char* Key, TMob& To) {
        TTransferOut* out = Only<TTransferOut>(From, Key);
        ASSERT_NE(out, nullptr) << Key;
        // The destination is known by the name the mob has in July 2012, the first month of the
        // farm's year.
        EXPECT_EQ(out->Dest().Mob().Name(), To.Names().ByCode(201207)) << Key;
        EXPECT_EQ(out->Sell().Number(), 5) << Key;
    };
    sentTo(*Ewes, "A1", *internal);
    sentTo(*internal, "A2", *Ewes);
    sentTo(*Ewes, "A5", *external);
    sentTo(*external, "A6", *Ewes);
    TTransferIn* received = Only<TTransferIn>(*visitors, "A3");
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->Source().Farm().Name(), "Te Awa");
    EXPECT_EQ(Only<TTransferOut>(*visitors, "A4")->Dest().Farm().Name(), "Te Awa");
    // For the external kinds the other party's name is not carried over: the source stays empty
    // and the destination is simply off the farm.
    EXPECT_TRUE(Only<TTransferIn>(*visitors, "A7")->Source().Farm().Name().isEmpty());
    EXPECT_TRUE(Only<TTransferOut>(*visitors, "A8")->Dest().OffFarm());
    EXPECT_EQ(Only<TTransferIn>(*visitors, "A7")->Adult().Number(), 5);
    EXPECT_EQ(Import.Events().NumAdded(), 8) << "the unknown kind and the ewes' arrival pass";
}

// Combines a mob to be made, an event to be switched off, and a changed, a deleted and an added
// record, so that the undo has something of each sort to take back. The farm is compared as the
// bytes it writes, which covers more than single fields could.
TEST_F(CorpImportTest, ProgressRunsFromTwentyToAHundredAndUndoGivesBackTheFarm)
{
    auto bytes = [&] {
        TStream stream;
        Farm.WriteStream(stream);
        return stream.Data();
    };
    QStringList agisted = FakeMob("G1", "1302");
    agisted[5] = QStringLiteral("true");
    agisted[6] = QStringLiteral("Te Awa");
    auto* death = AddTo<TDeath>(*Ewes, Day(2013, 5, 1));
    death->Sell().SetVerb(svNumber);
    death->Sell().SetNumber(2);
    auto* sale = AddTo<TSale>(*Ewes, Day(2013, 4, 1));
    sale->SetQORID(QStringLiteral("K1"));
    Serve({FakeMob("E1", "1102"), agisted},
          {Change("K1", "Update", "Sale", 3, 4), Change("K1", "Delete", "Sale", 2),
           Change("K3", "Insert", "Purchase", 4, 6)});
    // Undo goes by time: the snapshot comes after the farm was made.
    Clock.Set(45001);
    Farm.SaveSnapshot();
    const TDateTime before = Clock.Value();
    const QByteArray original = bytes();
    // The update must be later than the moment undone to; otherwise its changes could not be told
    // from the snapshot by time.
    Clock.AdvanceSeconds(1);

    std::vector<int> seen;
    Import.SetOnProgress([&](TCorpImport& Sender) { seen.push_back(Sender.Progress()); });
    Update();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 20);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Together with the sorted order this means the values rise strictly, with no repeat anywhere.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "told only when it changes";
    for (int step : {40, 60, 80})
        EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end()) << step;
    // Without a visible change the comparison after the undo would prove nothing.
    EXPECT_NE(bytes(), original);

    Farm.Undo(before);
    EXPECT_EQ(bytes(), original);
    EXPECT_EQ(Farm.Corp().LastUpdated(), 0);
}

} // namespace
