/*
 * Checks a mob's event list from creating events by type code to storing them and reading them
 * back. Most tests add events through the fixture, call RefreshSets, and compare the month,
 * display and whole-run sets with the expected pointers in order. The sets are a second view of
 * the list: some deletions update them at once, others leave them as they were until the next
 * RefreshSets. The stream tests build byte images by hand or with ListImage, read them as a given
 * file version, and check both the events and that the stream was used up. Undo tests depend on
 * the fixture's clock being moved on around each snapshot.
 */
#include "core/stream/Errors.h"
#include "events/acquire/Found.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Adjust.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "events/tests/EventImages.h"
#include "events/tests/EventTesting.h"

#include <typeinfo>

namespace {

using EventList = EventFarm;

// Copies the pointers, not the events, so that one comparison checks both membership and order.
// The copy does not follow later changes to the set.
std::vector<TMobEvent*> EventsOf(const TEventSet& Set)
{
    return {Set.begin(), Set.end()};
}

TEST_F(EventList, TheFactoryMakesTheStoredKindsBuiltSoFar)
{
    struct Case
    {
        int Code;
        const std::type_info* Class;
    };
    // The weighing is asked for with 128 added to its code and must still come out as a plain
    // TWeight.
    const Case cases[] = {
        {etSale, &typeid(TSale)},
        {etPurchase, &typeid(TPurchase)},
        {etDeath, &typeid(TDeath)},
        {etWeanIn, &typeid(TWeanIn)},
        {etTransferIn, &typeid(TTransferIn)},
        {128 + etWeight, &typeid(TWeight)},
        {etVelvet, &typeid(TVelvet)},
        {etMgte, &typeid(TMgteEvent)},
        {etAdjust, &typeid(TAdjust)},
        {etLost, &typeid(TLost)},
        {etFound, &typeid(TFound)},
    };
    for (const Case& c : cases) {
        TMobEvent* event = Events().AddByType(c.Code);
        // Stops the test on null, because typeid of a dereferenced null pointer throws
        // std::bad_typeid and would hide which code failed.
        ASSERT_NE(event, nullptr) << c.Code;
        // typeid of the object gives its run-time class, so a class derived from the expected one
        // would fail here too.
        EXPECT_EQ(typeid(*event), *c.Class) << c.Code;
        EXPECT_EQ(event->List(), &Events());
        EXPECT_EQ(event->Mob(), &Mob);
    }
    EXPECT_EQ(Events().AddByType(etWeanOut), nullptr);
    EXPECT_EQ(Events().AddByType(etMonthInitial), nullptr);
    EXPECT_EQ(Events().AddByType(etTail3), nullptr) << "tailings are the system's own";
    // The eleven cases above each added one event; the three refused codes must have added none.
    EXPECT_EQ(Events().Count(), 11);
    EXPECT_THROW(Events().AddItem(), std::logic_error);
}

// The initial numbers are kept as a purchase outside the list: it has the list as its parent, but
// it is neither counted nor current.
TEST_F(EventList, AnInitialPurchaseThatIsNoItem)
{
    TPurchase& initial = Events().Initial();
    EXPECT_EQ(initial.Source1(), psInitial);
    EXPECT_FALSE(initial.CanDelete());
    EXPECT_EQ(initial.Parent(), &Events());
    EXPECT_EQ(Events().Count(), 0);
    EXPECT_EQ(Events().CurrentEvent(), nullptr);
}

TEST_F(EventList, SetsHoldEachEventInTheRunItsMonthAndTheDisplay)
{
    // Three months from January 2013 make the display run from 1 January to 31 March, inside the
    // run of July 2012 to June 2013.
    Cal().Display().SetStart1Code(201301);
    Cal().Display().SetCount(3);
    TWeight* july = Add<TWeight>(Day(2012, 7, 20));
    TWeight* february = Add<TWeight>(Day(2013, 2, 3));
    // Added after the event of 3 February but dated before it, so a set in order of adding would
    // fail the comparisons below.
    TWeight* null = Add<TWeight>(Day(2013, 2, 1));
    null->SetIsNull(true);
    Events().RefreshSets();

    TEventSet& all = Events().All();
    EXPECT_EQ(EventsOf(all), (std::vector<TMobEvent*>{july, null, february}))
        << "null events too, in date order";
    EXPECT_EQ(all.StartDate(), Day(2012, 7, 1));
    EXPECT_EQ(all.EndDate(), Day(2013, 6, 30));
    EXPECT_EQ(EventsOf(Events().Display()), (std::vector<TMobEvent*>{null, february}));
    EXPECT_EQ(Events().Display().StartDate(), Day(2013, 1, 1));
    EXPECT_EQ(Events().Display().EndDate(), Day(2013, 3, 31));
    EXPECT_TRUE(Events().DisplaySoFar().Count() == 0) << "no current month: nothing displayed is past";

    TEventSet& month = Events().MonthsByCode(201302);
    EXPECT_EQ(EventsOf(month), (std::vector<TMobEvent*>{null, february}));
    EXPECT_EQ(month.Cal(), 201302);
    EXPECT_EQ(month.StartDate(), Day(2013, 2, 1));
    EXPECT_EQ(month.EndDate(), Day(2013, 2, 28));
    EXPECT_EQ(month.Days(), 28);
    // The middle of days 1 to 28 is 14.5, and the half day is dropped.
    EXPECT_EQ(month.MidDate(), Day(2013, 2, 14));
    EXPECT_EQ(month.IndexOf(february), 1);
    EXPECT_EQ(month.IndexOf(july), -1);
    EXPECT_EQ(Events().MonthsByCode(201211).Count(), 0) << "a month without events has an empty set";

    // The new date is earlier than 20 July, so after the refresh the event must leave February and
    // stand first in July.
    february->SetEventDate(Day(2012, 7, 2));
    Events().RefreshSets();
    EXPECT_EQ(EventsOf(Events().MonthsByCode(201302)), (std::vector<TMobEvent*>{null}));
    EXPECT_EQ(EventsOf(Events().MonthsByCode(201207)), (std::vector<TMobEvent*>{february, july}));

    // With January current, the displayed months so far hold no event. With February current they
    // hold the one of 1 February, so the current month itself counts. The other February event was
    // moved to July above, which is outside the display.
    Cal().SetCurrentIsNull(false);
    Cal().SetCurrent1Code(201301);
    Events().RefreshSets();
    EXPECT_EQ(EventsOf(Events().DisplaySoFar()), (std::vector<TMobEvent*>{}));
    Cal().SetCurrent1Code(201302);
    Events().RefreshSets();
    EXPECT_EQ(EventsOf(Events().DisplaySoFar()), (std::vector<TMobEvent*>{null}));
}

// The death precedes the sales of its day although it was added after the first of them, and the
// two sales, equal in kind, keep the order of their UIDs.
TEST_F(EventList, ADayIsOrderedByKindThenByUID)
{
    const TDateTime day = Day(2012, 9, 10);
    TTestEvent* sale = AddTest(day, etSale, 35);
    TTestEvent* death = AddTest(day, etDeath, 10);
    TTestEvent* second = AddTest(day, etSale, 35);
    // Given the highest number, 2000, but dated a day earlier: the date must decide before
    // anything else does.
    TTestEvent* before = AddTest(day - 1, etSale, 2000);
    Events().RefreshSets();
    EXPECT_EQ(EventsOf(Events().All()), (std::vector<TMobEvent*>{before, death, sale, second}));

    sale->SetSortIndex(-1);
    // Five places back is more than the day has. The event stops at the start of its day and does
    // not pass the one of the day before.
    second->SetSortIndex(-5);
    Events().RefreshSets();
    EXPECT_EQ(EventsOf(Events().All()), (std::vector<TMobEvent*>{before, second, sale, death}))
        << "shifts stay within the day";
    EXPECT_TRUE(sale->CanSortBack());
    EXPECT_TRUE(sale->CanSortFwd());
    EXPECT_FALSE(second->CanSortBack()) << "the event before is of another day";
    EXPECT_FALSE(death->CanSortFwd());
}

// The close of a month must stay the last event of its set, whatever shift another event of that
// day asks for.
TEST_F(EventList, AShiftLaterNeverTakesTheSetsLastPlace)
{
    const TDateTime last = Day(2013, 3, 31);
    TWeight* weighing = Add<TWeight>(last);
    TMgteEvent* treatment = Add<TMgteEvent>(last);
    TTestEvent* close = AddTest(last, etMonthFinal, 2000);
    // Asks for five places later where only the treatment and the close could follow. The weighing
    // passes the treatment and stops before the close.
    weighing->SetSortIndex(5);
    Events().RefreshSets();
    EXPECT_EQ(EventsOf(Events().MonthsByCode(201303)), (std::vector<TMobEvent*>{treatment, weighing, close}));

    // A weighing like the first one, but with a QOR ID. With the first one's shift back at 0, the
    // ID is what sets them apart: the plain weighing comes before the treatment and this one after
    // it.
    TMobEvent* imported = Add<TWeight>(last - 1);
    imported->SetEventDate(last);
    imported->SetQORID(QStringLiteral("Q"));
    weighing->SetSortIndex(0);
    Events().RefreshSets();
    EXPECT_EQ(EventsOf(Events().MonthsByCode(201303)),
              (std::vector<TMobEvent*>{weighing, treatment, imported, close}))
        << "an imported event after a treatment, before the close";
}

// With one event in the set there is nothing to change places with, so the sorting leaves SortTemp
// at 0 and does not take over the -3.
TEST_F(EventList, ASingleEventIsNotShifted)
{
    TWeight* weighing = Add<TWeight>(Day(2013, 3, 3));
    weighing->SetSortIndex(-3);
    Events().RefreshSets();
    EXPECT_EQ(EventsOf(Events().MonthsByCode(201303)), (std::vector<TMobEvent*>{weighing}));
    EXPECT_EQ(weighing->SortTemp(), 0) << "not even copied";
}

TEST_F(EventList, FindsEventsByTheirIdentifiers)
{
    TWeight* weighing = Add<TWeight>(Day(2012, 8, 1));
    TMgteEvent* treatment = Add<TMgteEvent>(Day(2012, 8, 1));
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    // Both events get the same ID on purpose, so the lookup by QOR ID has to use the type as well
    // to return the purchase.
    treatment->SetQORID(QStringLiteral("Q"));
    purchase->SetQORID(QStringLiteral("Q"));
    weighing->CRS().SetID(QStringLiteral("R"));
    weighing->SetUniqueID(77);

    EXPECT_EQ(Events().FindByUID(treatment->UID()), treatment);
    EXPECT_EQ(Events().FindByUID(-1), nullptr);
    EXPECT_EQ(Events().FindByUniqueID(77), weighing);
    EXPECT_EQ(Events().FindByQORID(QStringLiteral("Q"), etPurchase, 0), purchase);
    EXPECT_EQ(Events().FindByQORID(QStringLiteral("Q"), etPurchase, 1), nullptr);
    EXPECT_EQ(Events().FindByCRSID(QStringLiteral("R"), etWeight), weighing);
    EXPECT_EQ(Events().FindByCRSID(QStringLiteral("R"), etMgte), nullptr);
    EXPECT_EQ(Events().FindEventOn(etMgte, Day(2012, 8, 1)), treatment);
    treatment->SetIsNull(true);
    EXPECT_EQ(Events().FindEventOn(etMgte, Day(2012, 8, 1)), nullptr) << "null events are not found on a day";

    // Null purchases are left out of the count, so setting the flag takes it from 1 to 0 without a
    // deletion or a refresh.
    EXPECT_EQ(Events().BuyEventCount(), 1);
    purchase->SetIsNull(true);
    EXPECT_EQ(Events().BuyEventCount(), 0);
}

TEST_F(EventList, WithholdingAndWeaningDays)
{
    TMgteEvent* treatment = Add<TMgteEvent>(Day(2013, 3, 1));
    treatment->SetWithholdingDays(28);
    struct Case
    {
        TDateTime Date;
        bool Withheld;
    };
    // The period starts the day after the treatment and includes its last day: 1 March plus 28
    // days is 29 March, so 2 and 29 March are withheld while 1 and 30 March are not.
    const Case cases[] = {{Day(2013, 3, 1), false},
                          {Day(2013, 3, 2), true},
                          {Day(2013, 3, 29), true},
                          {Day(2013, 3, 30), false}};
    for (const Case& c : cases)
        EXPECT_EQ(Events().WithholdOn(c.Date), c.Withheld) << c.Date;
    treatment->SetIsNull(true);
    EXPECT_FALSE(Events().WithholdOn(Day(2013, 3, 2)));

    // A weaning on the 10th still counts as recent on the 12th but not on the 13th, and not on the
    // day before it happened.
    AddTest(Day(2013, 4, 10), etWeanIn, 25);
    EXPECT_TRUE(Events().JustWeaned(Day(2013, 4, 10)));
    EXPECT_TRUE(Events().JustWeaned(Day(2013, 4, 12)));
    EXPECT_FALSE(Events().JustWeaned(Day(2013, 4, 13)));
    EXPECT_FALSE(Events().JustWeaned(Day(2013, 4, 9)));
}

// Deleting by QOR ID, unique ID or type updates the sets by itself, so no refresh stands between
// those steps. DeleteNullEvents does not.
TEST_F(EventList, DeletingRefreshesTheSetsWhereItSaysSo)
{
    TWeight* a = Add<TWeight>(Day(2012, 8, 1));
    TWeight* b = Add<TWeight>(Day(2012, 9, 1));
    TMgteEvent* c = Add<TMgteEvent>(Day(2012, 9, 2));
    TMgteEvent* d = Add<TMgteEvent>(Day(2012, 10, 2));
    c->SetQORID(QStringLiteral("Q"));
    d->SetQORID(QStringLiteral("Q"));
    a->SetUniqueID(5);
    Events().RefreshSets();

    // Two events carry this ID, but one call removes just the earlier one, c; d stays for the
    // steps below.
    Events().DeleteByQORID(QStringLiteral("Q"));
    EXPECT_EQ(EventsOf(Events().All()), (std::vector<TMobEvent*>{a, b, d})) << "the first with that ID";
    Events().DeleteByUniqueID(5);
    EXPECT_EQ(EventsOf(Events().All()), (std::vector<TMobEvent*>{b, d}));
    Events().DeleteByType(etWeight);
    EXPECT_EQ(EventsOf(Events().All()), (std::vector<TMobEvent*>{d}));
    d->SetIsNull(true);
    Events().DeleteNullEvents();
    EXPECT_EQ(Events().Count(), 0);
    // The set still counts an event that the list has dropped. A caller must refresh the sets
    // before relying on them again.
    EXPECT_EQ(Events().All().Count(), 1) << "left to the caller";
}

TEST_F(EventList, FindsTheWeaningsDeathsAndDraftsOfADay)
{
    // Events with the default rule serve as weanings here; those made with rtEarly are the drafts.
    const auto transfer = [this](TDateTime Date, TSaleSource Source, TSaleRuleType Rule = rtRandom) {
        auto* out = Add<TTransferOut>(Date);
        out->SetSource(Source);
        out->SetRuleType(Rule);
        return out;
    };
    const TDateTime march1 = Day(2013, 3, 1);
    TTransferOut* all = transfer(march1, dpsOffspringAll);
    TTransferOut* female = transfer(march1, dpsOffspringFemale);
    TTransferOut* male = transfer(march1, dpsOffspringMale);
    TTransferOut* draft = transfer(march1, dpsAll, rtEarly);
    TTransferOut* nextDraft = transfer(Day(2013, 3, 2), dpsAll, rtEarly);
    transfer(Day(2013, 3, 3), dpsAll, rtAboveWt);
    // Adding 0.5 to a date means noon of that day. The weaning searches compare the day alone,
    // whereas AutoDraftIfExists below needs the exact value.
    EXPECT_EQ(Events().FindWeanFemale(march1 + 0.5), female) << "any time of the day";
    EXPECT_EQ(Events().FindWeanMale(march1), male);
    EXPECT_EQ(Events().FindWeanFemale(Day(2013, 3, 2)), nullptr);
    EXPECT_NE(Events().FindWeanFemale(march1), all) << "one that weans both sexes is neither's";
    EXPECT_EQ(Events().AutoDraftIfExists(march1), draft);
    EXPECT_EQ(Events().AutoDraftIfExists(Day(2013, 3, 2)), nextDraft);
    EXPECT_EQ(Events().AutoDraftIfExists(Day(2013, 3, 3)), nullptr) << "drafting the heaviest";
    EXPECT_EQ(Events().AutoDraftIfExists(march1 + 0.5), nullptr) << "dated exactly";

    // A weaning death is one with Repro set and ReproTailing clear. The two deaths that do not fit
    // are added first, so a search that ignored either flag would return the wrong one.
    const auto death = [this, march1](bool Repro, bool Tailing) {
        auto* dead = Add<TDeath>(march1);
        dead->SetRepro(Repro);
        dead->SetReproTailing(Tailing);
        return dead;
    };
    death(false, false);
    death(true, true);
    TDeath* weaning = death(true, false);
    EXPECT_EQ(Events().FindWeanDeath(march1), weaning);
    weaning->SetIsNull(true);
    EXPECT_EQ(Events().FindWeanDeath(march1), nullptr);

    // A sale breaks the loop when its verb is svAll; the sale by number on the same day does not
    // count.
    const auto sale = [this](TSaleVerb Verb) {
        auto* sold = Add<TSale>(Day(2013, 6, 30));
        sold->Sell().SetVerb(Verb);
        return sold;
    };
    sale(svNumber);
    EXPECT_FALSE(Events().HasLoopBreakerSince(0));
    TSale* breaker = sale(svAll);
    // The comparison is strict: a sale on 30 June is found from 29 June but not from 30 June
    // itself.
    EXPECT_TRUE(Events().HasLoopBreakerSince(Day(2013, 6, 29)));
    EXPECT_FALSE(Events().HasLoopBreakerSince(Day(2013, 6, 30))) << "after the date";
    breaker->SetIsNull(true);
    EXPECT_FALSE(Events().HasLoopBreakerSince(0));
}

TEST_F(EventList, DeletesTheEmptyAndTheWeaningEventsItIsAskedTo)
{
    const TDateTime day = Day(2013, 3, 1);
    Add<TSale>(day);
    TSale* sold = Add<TSale>(day);
    sold->Adult().SetModelNum(5);
    Add<TPurchase>(day);
    TPurchase* bought = Add<TPurchase>(day);
    bought->SetBaseNumber(10);
    TSale* otherDay = Add<TSale>(Day(2013, 3, 2));
    Events().RefreshSets();
    // Five events exist. The sale and the purchase without animals on this day go; the two with
    // numbers stay, and so does the empty sale of the next day, which leaves three.
    Events().DeleteEmptyEventsOn(day);
    EXPECT_EQ(Events().Count(), 3);
    EXPECT_GE(Events().IndexOf(sold), 0);
    EXPECT_GE(Events().IndexOf(bought), 0);
    EXPECT_GE(Events().IndexOf(otherDay), 0);
    EXPECT_EQ(Events().All().Count(), 5) << "the sets are left to the caller";
    // The refresh has to come first, since DeleteAll works through the set. It clears the list so
    // that the counts of the next part start from zero.
    Events().RefreshSets();
    Events().All().DeleteAll();

    const auto weaning = [this](TSaleSource Source, TDateTime Date, bool Temporary = false) {
        auto* out = Add<TTransferOut>(Date);
        out->SetSource(Source);
        out->SetTemporary(Temporary);
        return out;
    };
    // Of the five weanings below, the female one and the male one at noon are deleted. The one of
    // both sexes, the temporary one and the one of the next day stay.
    weaning(dpsOffspringFemale, day);
    weaning(dpsOffspringMale, day + 0.5);
    TTransferOut* both = weaning(dpsOffspringAll, day);
    TTransferOut* system = weaning(dpsOffspringFemale, day, true);
    TTransferOut* later = weaning(dpsOffspringFemale, Day(2013, 3, 2));
    Events().DeleteWeaningsOn(day);
    EXPECT_EQ(Events().Count(), 3);
    for (TMobEvent* kept : std::initializer_list<TMobEvent*>{both, system, later})
        EXPECT_GE(Events().IndexOf(kept), 0);
    Events().RefreshSets();
    Events().All().DeleteAll();

    // A weaning in that names a source mob is redundant and is removed; the one without a source
    // stays.
    TWeanIn* fromMob = Add<TWeanIn>(day);
    fromMob->Source().SetName(QStringLiteral("Ewes"));
    TWeanIn* offFarm = Add<TWeanIn>(day);
    Events().DeleteRedundantWeanings();
    EXPECT_EQ(Events().Count(), 1);
    EXPECT_EQ(Events().Events(0), offFarm);
    TWeanIn* second = Add<TWeanIn>(day);
    // Takes away a single weaning in, the earlier of the two now in the list, and leaves the
    // second.
    Events().RemoveStaticWeaning();
    EXPECT_EQ(Events().Count(), 1);
    EXPECT_EQ(Events().Events(0), second) << "the first weaning in";
}

TEST_F(EventList, WeaningsOfADayToAMobByNumberAreConsolidated)
{
    struct Case
    {
        const char* Name;
        TSaleSource Source;
        int Day;
        const char* Dest;
        TSaleRuleType Rule;
        TSaleVerb Verb;
        std::int32_t Number;
        bool Kept;
    };
    // Rows merge when source, day, destination and rule agree and the verb is svNumber. Each kept
    // row after the first differs from it in at least one of these.
    const Case cases[] = {
        {"first", dpsOffspringFemale, 1, "Hoggets", rtRandom, svNumber, 10, true},
        {"same", dpsOffspringFemale, 1, "Hoggets", rtRandom, svNumber, 5, false},
        {"a percentage", dpsOffspringFemale, 1, "Hoggets", rtRandom, svPercent, 0, true},
        {"males", dpsOffspringMale, 1, "Hoggets", rtRandom, svNumber, 7, true},
        {"another mob", dpsOffspringFemale, 1, "Lambs", rtRandom, svNumber, 3, true},
        {"another day", dpsOffspringFemale, 2, "Hoggets", rtRandom, svNumber, 4, true},
        {"another rule", dpsOffspringFemale, 1, "Hoggets", rtAboveWt, svNumber, 2, true},
        {"adults", dpsAll, 1, "Hoggets", rtRandom, svNumber, 8, true},
        {"same again", dpsOffspringFemale, 1, "Hoggets", rtRandom, svNumber, 6, false},
    };
    // Keeps the events in the order of the cases, so that index i means the same row in both.
    // Pointers to merged events are only looked up below, not read.
    std::vector<TTransferOut*> made;
    for (const Case& c : cases) {
        auto* out = Add<TTransferOut>(Day(2013, 3, c.Day));
        out->SetSource(c.Source);
        out->Dest().SetName(QString::fromLatin1(c.Dest));
        out->SetRuleType(c.Rule);
        out->Sell().SetVerb(c.Verb);
        out->Sell().SetNumber(c.Number);
        made.push_back(out);
    }
    Events().RefreshSets();
    Events().All().ConsolidateWeanings();
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(Events().All().IndexOf(made[i]) >= 0, cases[i].Kept) << cases[i].Name;
    // The first weaning takes over the numbers of the two that match it: 10 + 5 + 6 = 21. The last
    // of them is found although other events lie between.
    EXPECT_EQ(made[0]->Sell().Number(), 21);
    EXPECT_EQ(made[7]->Sell().Number(), 8) << "adults are no weaning";
}

TEST_F(EventList, SetOperations)
{
    TEventSet& september = Events().MonthsByCode(201209);
    // Adding through a set dates the event to the set's middle, here the 15th of September's 30
    // days, and puts it into that set without a refresh.
    TWeight* weighing = september.AddEvent<TWeight>();
    EXPECT_EQ(weighing->EventDate(), Day(2012, 9, 15)) << "in the middle of the set";
    EXPECT_EQ(EventsOf(september), (std::vector<TMobEvent*>{weighing}));
    TMgteEvent* treatment = september.AddEvent<TMgteEvent>();
    TMgteEvent* october = Add<TMgteEvent>(Day(2012, 10, 3));
    Add<TMgteEvent>(Day(2012, 11, 3));
    Events().RefreshSets();

    EXPECT_EQ(september.FindByType(etMgte), treatment);
    EXPECT_EQ(september.FindByDateAndType(etMgte, Day(2012, 9, 15)), treatment);
    EXPECT_EQ(september.FindByDateAndType(etMgte, Day(2012, 9, 16)), nullptr);
    september.DeleteAllByType(etWeight);
    EXPECT_EQ(EventsOf(september), (std::vector<TMobEvent*>{treatment}));
    // Drops the November event from the list as well as from the set: after DeleteAll has removed
    // the two that remain, the list's count is 0.
    Events().All().DropAfter(201210);
    EXPECT_EQ(EventsOf(Events().All()), (std::vector<TMobEvent*>{treatment, october}));
    Events().All().DeleteAll();
    EXPECT_EQ(Events().Count(), 0);
}

TEST_F(EventList, AnUndoBringsADeletedEventBackWhole)
{
    TWeight* weighing = Add<TWeight>(Day(2012, 9, 1));
    weighing->SetLiveWeight(48);
    weighing->SetComment(QStringLiteral("scales"));
    Events().RefreshSets();
    // The clock moves on before and after the snapshot, so that the moment lies clearly apart from
    // both the earlier and the later changes.
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Mob.SaveSnapshot();
    Clock.AdvanceSeconds(1);

    weighing->SetLiveWeight(50);
    weighing->SetEventDate(Day(2012, 10, 1));
    Events().All().DeleteAll();
    EXPECT_EQ(Events().All().Count(), 0);

    // Must reverse the deletion as well as the edits before it. The same object returns with its
    // weight of 48 and its September date, not the 50 and October it had when deleted.
    Mob.Undo(moment);
    ASSERT_EQ(Events().Count(), 1);
    EXPECT_EQ(Events().Events(0), weighing);
    EXPECT_EQ(weighing->LiveWeight(), 48);
    EXPECT_EQ(weighing->Comment(), "scales");
    EXPECT_EQ(weighing->EventDate(), Day(2012, 9, 1));
    EXPECT_EQ(EventsOf(Events().MonthsByCode(201209)), (std::vector<TMobEvent*>{weighing}))
        << "sets refreshed";
    EXPECT_EQ(Events().MonthsByCode(201210).Count(), 0);
}

TEST_F(EventList, ASelectedEventThatIsGoneIsNoLongerCurrent)
{
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Mob.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    TWeight* weighing = Add<TWeight>(Day(2012, 9, 1));
    // The selection must not outlive the event. After the undo the pointer is no longer valid, so
    // the test asks the list alone.
    weighing->SetIsCurrent(true);
    Mob.Undo(moment); // frees the event added after the moment
    EXPECT_EQ(Events().Count(), 0);
    EXPECT_EQ(Events().CurrentEvent(), nullptr);
}

// The list's record: the count, each event after its type byte, then the
// initial numbers.
TStream ListImage(const std::vector<TMobEvent*>& Written, TPurchase& Initial, TSaveMode Mode = smCurrent)
{
    // WriteStream takes no mode argument, so the events learn the layout from this scope. It has
    // to exist before the first of them is written and last until the initial numbers are out.
    TSaveModeScope mode(Mode);
    TStream s;
    s.WriteInt32(static_cast<std::int32_t>(Written.size()));
    for (TMobEvent* event : Written) {
        s.WriteByte(event->EventType());
        event->WriteStream(s);
    }
    // Written without a type byte and not included in the count, because the initial purchase is
    // no item of the list.
    Initial.WriteStream(s);
    return s;
}

// Four events are left out in each mode: the one before 1 July 2012, the null one, the temporary
// one and the birth. Comparing whole images also catches a wrong count or a changed order.
TEST_F(EventList, WritesTheEventsThatAreKept)
{
    TWeight* weighing = Add<TWeight>(Day(2012, 9, 1));
    TAdjust* adjustment = Add<TAdjust>(Day(2012, 9, 2));
    Add<TWeight>(Day(2012, 6, 30)); // before the run
    Add<TWeight>(Day(2012, 9, 3))->SetIsNull(true);
    Add<TWeight>(Day(2012, 9, 4))->SetTemporary(true);
    AddTest(Day(2012, 9, 5), etBirth2, 9);
    TWeanIn* fromMob = Add<TWeanIn>(Day(2012, 9, 6));
    fromMob->Source().SetName(QStringLiteral("Ewes"));
    TWeanIn* offFarm = Add<TWeanIn>(Day(2012, 9, 7));
    Events().Initial().SetBaseNumber(100);

    EXPECT_EQ(Written(Events()).Data(),
              ListImage({weighing, adjustment, fromMob, offFarm}, Events().Initial()).Data());
    EXPECT_EQ(Written(Events(), sm645).Data(),
              ListImage({weighing, adjustment, fromMob, offFarm}, Events().Initial(), sm645).Data());
    EXPECT_EQ(Written(Events(), sm6371).Data(),
              ListImage({weighing, offFarm}, Events().Initial(), sm6371).Data())
        << "the 6.3.71 program has no adjustments, and remakes weanings from a mob";
}

TEST_F(EventList, ReadsBackWhatItWrites)
{
    TWeight* weighing = Add<TWeight>(Day(2013, 1, 15));
    weighing->SetLiveWeight(52);
    Add<TVelvet>(Day(2012, 11, 1))->SetActualVelvetWeight(2);
    Add<TMgteEvent>(Day(2012, 11, 1))->SetTreatment(QStringLiteral("Drench"));
    Add<TAdjust>(Day(2012, 12, 1))->Number().SetDelta(-3);
    Add<TPurchase>(Day(2012, 8, 1))->SetBaseNumber(12);
    Add<TSale>(Day(2012, 10, 1))->Sell().SetNumber(5);
    Add<TDeath>(Day(2012, 10, 2))->Sell().SetNumber(1);
    Add<TTransferIn>(Day(2012, 10, 3))->SetBaseNumber(7);
    Add<TWeanIn>(Day(2012, 10, 4))->SetBaseNumber(8);
    Add<TLost>(Day(2012, 10, 5))->Sell().SetNumber(2);
    Add<TFound>(Day(2012, 10, 6))->SetBaseNumber(2);
    Events().Initial().SetBaseNumber(100);

    struct Case
    {
        TSaveMode Mode;
        std::int16_t Version;
        int Count;
    };
    // Eleven events of different kinds are written. The 6371 layout keeps eight of them; the
    // adjustment is one of the three it leaves out.
    for (const Case& c :
         {Case{smCurrent, CurrentFileVersion, 11}, Case{sm645, 6405, 11}, Case{sm6371, 6371, 8}}) {
        TStream image = Written(Events(), c.Mode);
        // Reading into another mob makes new events, so nothing can match merely because it was
        // still there from before.
        TTestMob other(&Farm);
        ReadAs(other.Events(), image, c.Version);
        EXPECT_TRUE(image.AtEnd()) << c.Version;
        TEventList& read = other.Events();
        ASSERT_EQ(read.Count(), c.Count) << c.Version;
        EXPECT_EQ(read.Initial().BaseNumber(), 100);
        // The date of the initial numbers is not set above; after reading it must be the first day
        // of the run.
        EXPECT_EQ(read.Initial().EventDate(), Day(2012, 7, 1));
        EXPECT_EQ(read.Initial().Source1(), psInitial);
        std::vector<TMobEvent*> all = EventsOf(read.All());
        ASSERT_EQ(all.size(), static_cast<std::size_t>(c.Count)) << "the sets are refreshed";
        // The purchase of 1 August is the earliest event although it was added fifth, so its place
        // in front shows that the sets were sorted after reading.
        EXPECT_EQ(all.front()->EventType(), etPurchase);
        // Pointers differ between the two mobs, so the weighing is found by its unique ID, which
        // is stored with the event.
        EXPECT_EQ(static_cast<TWeight*>(read.FindByUniqueID(weighing->UniqueID()))->LiveWeight(), 52);
    }
}

// A purchase of the layout of files 5571 to 6131 (6120 here): price, wool,
// number, source, variation and live weight after the base record.
void WriteOldPurchase(TStream& S, std::int32_t Number, TPurchaseSrc Source = psStore)
{
    // These five fields are the base record that WriteBase lays out for bl6200, without an event
    // ID in front, but dated 1 July.
    S.WriteString(QString());
    S.WriteDate(Day(2012, 7, 1));
    S.WriteBoolean(false);
    S.WriteInt32(0);
    S.WriteString(QString());
    S.WriteSingle(0);
    S.WriteSingle(0);
    S.WriteInt32(Number);
    S.WriteByte(Source);
    S.WriteSingle(0.1f);
    S.WriteSingle(40);
}

TEST_F(EventList, ListsOfFilesBefore6128TurnTransfersIntoTransferEvents)
{
    TStream image;
    // Four records give three events: the store purchase stays a purchase, the transfer of 6
    // becomes a transfer in, the transfer of 0 is dropped, and the sale with destination
    // sdTransfer becomes a transfer out.
    image.WriteInt32(4);
    image.WriteByte(etPurchase);
    WriteOldPurchase(image, 10, psStore);
    image.WriteByte(etPurchase);
    WriteOldPurchase(image, 6, psTransfer);
    image.WriteByte(etPurchase);
    WriteOldPurchase(image, 0, psTransfer);
    image.WriteByte(etSale);
    WriteBaseOf(image, 6120, QStringLiteral("to the hill"));
    image.WriteSingle(0);
    // This weight must reappear as the adults' actual live weight in the transfer out.
    image.WriteSingle(41);
    image.WriteByte(sdTransfer);
    image.WriteByte(rtBelowWt);
    // In this layout the rules carry no active flag of their own, hence the false at the end. The
    // boolean between the two rules is a separate field, and leaving it out would shift all that
    // follows.
    WriteRule(image, true, 0, 12, 0, svNumber, false);
    image.WriteBoolean(false);
    WriteRule(image, true, 0, 0, 0, svNone, false);
    // The initial numbers close the list, again without a type byte. Their 25 must go to Initial
    // and not become a fourth event.
    WriteOldPurchase(image, 25, psStore);
    TTestMob other(&Farm);
    ReadAs(other.Events(), image, 6120);
    EXPECT_TRUE(image.AtEnd());
    TEventList& read = other.Events();
    ASSERT_EQ(read.Count(), 3) << "a purchase of no animals is dropped";
    EXPECT_EQ(read.Initial().BaseNumber(), 25);
    EXPECT_EQ(read.All().CountByType(etPurchase), 1);
    EXPECT_EQ(read.All().CountByType(etSale), 0);
    // The cast checks the class as well as the type code: it gives null if the event were still a
    // TPurchase that merely carried the new code.
    auto* arriving = dynamic_cast<TTransferIn*>(read.All().FindByType(etTransferIn));
    ASSERT_NE(arriving, nullptr);
    EXPECT_EQ(arriving->BaseNumber(), 6);
    EXPECT_FLOAT_EQ(arriving->Adult().LiveWt(), 40);
    auto* leaving = dynamic_cast<TTransferOut*>(read.All().FindByType(etTransferOut));
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(leaving->Sell().Number(), 12);
    EXPECT_EQ(leaving->RuleType(), rtBelowWt);
    EXPECT_FLOAT_EQ(leaving->Adult().ActualLiveWt(), 41);
    EXPECT_EQ(leaving->Comment(), QStringLiteral("to the hill"));
    EXPECT_EQ(leaving->EventDate(), Day(2012, 9, 1));
}

TEST_F(EventList, SkipsTheOldestEventRecords)
{
    TStream image;
    image.WriteInt32(2);
    // A record is a 4-byte length n, then n + 16 bytes: 23 bytes for n = 3 and 20 for n = 0. The
    // zero length checks that the fixed part is skipped even when nothing else is there.
    for (int n : {3, 0}) {
        image.WriteInt32(n);
        image.WriteBytes(QByteArray(n + 16, '\x7f'));
    }
    // The old layout has no initial numbers, so the 9 set here must survive the reading.
    Events().Initial().SetBaseNumber(9);
    ReadAs(Events(), image, 5550);
    EXPECT_TRUE(image.AtEnd()) << "20 + n bytes an event, no initial numbers";
    EXPECT_EQ(Events().Count(), 0);
    EXPECT_EQ(Events().Initial().BaseNumber(), 9);

    TStream negative;
    negative.WriteInt32(1);
    negative.WriteInt32(-1);
    // A length of -1 would mean skipping 15 bytes, and 20 are there. The error must therefore come
    // from the negative length and not from the end of the stream.
    negative.WriteBytes(QByteArray(20, '\0'));
    EXPECT_THROW(ReadAs(Events(), negative, 5550), EFileFormatError);
}

TEST_F(EventList, RefusesKindsItDoesNotKnow)
{
    struct Case
    {
        int Code;
        QString Message;
    };
    const Case cases[] = {
        {etDummy, QStringLiteral("The file is damaged: it holds a mob event of the unknown kind 4.")},
        {etMonthFinal, QStringLiteral("The file is damaged: it holds a mob event of the unknown kind 17.")},
        {200, QStringLiteral("The file is damaged: it holds a mob event of the unknown kind 200.")},
    };
    for (const Case& c : cases) {
        TStream image;
        image.WriteInt32(1);
        image.WriteByte(static_cast<std::uint8_t>(c.Code));
        // Gives the reader enough bytes to go on, so that the unknown kind is what it reports and
        // not a stream that ends early.
        image.WriteBytes(QByteArray(40, '\0'));
        // Caught by hand because the wording is checked too: the message has to name the kind's
        // number.
        try {
            ReadAs(Events(), image, CurrentFileVersion);
            ADD_FAILURE() << c.Code;
        } catch (const EFileFormatError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }

    TStream tooMany;
    // A thousand events need at least a thousand type bytes, but only 100 bytes follow.
    tooMany.WriteInt32(1000);
    tooMany.WriteBytes(QByteArray(100, '\0'));
    EXPECT_THROW(ReadAs(Events(), tooMany, CurrentFileVersion), EFileFormatError);
}

TEST_F(EventList, DatesOutsideTheRunAreWrappedIntoItOnReading)
{
    struct Case
    {
        TDateTime Stored, Read;
    };
    // Day and month are kept and the year is chosen to fall into the run: July to December go to
    // 2012, January to June to 2013. 29 February becomes the 28th, as 2013 is no leap year.
    const Case cases[] = {
        {Day(2009, 3, 10), Day(2013, 3, 10)}, {Day(2015, 9, 10), Day(2012, 9, 10)},
        {Day(2008, 2, 29), Day(2013, 2, 28)}, {Day(2016, 2, 29), Day(2013, 2, 28)},
        {Day(9000, 8, 1), Day(2012, 8, 1)},   {Day(1899, 12, 30), Day(2012, 12, 30)},
    };
    for (const Case& c : cases) {
        // The event stands outside a list and is written directly, since writing a list leaves out
        // events dated before the run.
        TWeight stored;
        stored.SetEventDate(c.Stored);
        stored.SetLiveWeight(40);
        TStream image;
        image.WriteInt32(1);
        image.WriteByte(etWeight);
        stored.WriteStream(image);
        Events().Initial().WriteStream(image);
        TTestMob other(&Farm);
        ReadAs(other.Events(), image, CurrentFileVersion);
        ASSERT_EQ(other.Events().Count(), 1);
        EXPECT_EQ(other.Events().Events(0)->EventDate(), c.Read) << c.Stored;
    }
}

} // namespace
