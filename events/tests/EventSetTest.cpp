/*
 * Checks that setting a total on a set of a mob's events, such as purchases, sales, deaths or the
 * closing number, edits the right events by the right amounts. The tests share a fixture whose own
 * run stands in for the livestock model: it walks the months, carries the head count through the
 * events and writes back to the disposals what they took. Setters and run work on the same event
 * list, so a test adds events, refreshes the sets, runs where it needs taken numbers, and then
 * compares events with totals. Opening must be changed before the run that should use it.
 */
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/tests/PlanTesting.h"
#include "livestock/MobPeriodList.h"
#include "livestock/period/SheepMobPeriod.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// A sheep mob whose run is played by the test: one period a month, the
// opening number carried through the month's acquisitions and disposals,
// each disposal taking what its rule asks (never more than are there).
class EventSet : public PlanFarm
{
protected:
    // Hooks Run into the mob's period list, so a forced run of the list is played by this fixture.
    // The lambda captures this, so it must not be called once the fixture is gone.
    EventSet()
    {
        Ewes = AddMob(spSheep, QStringLiteral("Ewes"));
        Ewes->MobPeriods().SetOnRunModel([this](TPeriodList* Sender) { Run(*Sender); });
    }

    void Run(TPeriodList& List)
    {
        // Counted so that a test can tell how many runs a setter caused, by comparing the count
        // before and after it.
        ++Runs;
        TEventList& events = Ewes->Events();
        // The loop below reads events through the month sets, so an event added since the last
        // refresh would otherwise be missed or filed under a wrong month.
        if (events.SetsStale())
            events.RefreshSets();
        // A run rebuilds the periods from nothing and starts again at Opening; without the clear,
        // a second run would append twelve more months to the first.
        List.Clear();
        std::int32_t number = Opening;
        const TMonthList& months = Farm.OwnCalendar()->Run().Months();
        for (int i = 0; i < months.Count(); ++i) {
            const TMonth* month = months.Months(i);
            auto* period = static_cast<TMobPeriod*>(List.AddPeriod(std::make_unique<TSheepMobPeriod>(&List)));
            period->SetStartDate(month->StartDate());
            period->SetEndDate(month->EndDate());
            period->SetInitialNumber(number);
            // Half the adults, rounded down: the 120 ewes of the default opening get 60 offspring.
            // The offspring are not carried from month to month.
            period->SetInitialOffspring(number / 2);
            // The same weight in every period, so a test can expect 45 for an animal bought in any
            // month.
            period->SetStartLiveWt(45);
            period->SetStartFleeceWt(2);
            for (TMobEvent* event : events.MonthsByCode(month->Code())) {
                if (event->IsNull())
                    continue;
                if (auto* acquisition = dynamic_cast<TAcquire*>(event)) {
                    number += acquisition->Adult().Number();
                } else if (auto* disposal = dynamic_cast<TDisposeEvent*>(event)) {
                    // A rule with any other verb asks for nothing here, so a disposal counts in
                    // this run only when its verb is svNumber.
                    const std::int32_t asked =
                        disposal->Sell().Verb() == svNumber ? disposal->Sell().Number() : 0;
                    // Disposals of offspring are recorded as asked, without the limit below, and
                    // leave the adult number alone.
                    if (disposal->IsOffspring()) {
                        disposal->Offspring().SetModelNum(asked);
                    } else {
                        // Caps the disposal at the head still there after the month's earlier
                        // events: 900 asked of 500 takes 500 and leaves 0, so the number never
                        // goes negative through a disposal.
                        const std::int32_t taken = std::min(asked, number);
                        disposal->Adult().SetModelNum(taken);
                        number -= taken;
                    }
                }
            }
            // The closing number is set after the month's events and becomes the next month's
            // initial number, as number lives outside the loop.
            period->SetNumber(number);
        }
        // Comes last, when the periods have their dates and numbers.
        List.RefreshSets();
    }

    TEventSet& All()
    {
        // Refreshes on each call, so a test may add or redate events and read totals straight
        // away. Tests also call it for this effect alone before asking for a month's set.
        Ewes->Events().RefreshSets();
        return Ewes->Events().All();
    }
    template<class T> T* Add(TDateTime Date, std::int32_t Number)
    {
        // The date goes in with the event, but the sets are not refreshed here; All or Run does
        // that.
        T* event = AddTo<T>(*Ewes, Date);
        // Acquisitions hold their number directly, while disposals hold it in their rule. The
        // branch is chosen at compile time because neither kind needs to offer the other's
        // methods.
        if constexpr (std::is_base_of_v<TAcquire, T>)
            event->SetBaseNumber(Number);
        else
            event->Sell().SetNumber(Number);
        return event;
    }
    void RunNow() { Ewes->MobPeriods().ForceRun(true); }

    TMob* Ewes = nullptr;
    // Read at the start of each run, so a test can set another head count before it runs.
    std::int32_t Opening = 120;
    int Runs = 0;
};

TEST_F(EventSet, PurchasesAreChangedFromTheLastOne)
{
    // The transfer and the wean-in are there to show that they stay out of the purchase total: it
    // is 10 + 5 = 15, not 25.
    auto* first = Add<TPurchase>(Day(2012, 8, 1), 10);
    auto* later = Add<TPurchase>(Day(2012, 9, 1), 5);
    auto* transfer = Add<TTransferIn>(Day(2012, 9, 2), 4);
    auto* weaning = Add<TWeanIn>(Day(2012, 9, 3), 6);
    EXPECT_EQ(All().PurchaseNumber(saMain), 15);
    // Three fewer than 15: the last purchase gives them all, 5 to 2, and the first is untouched.
    All().SetPurchaseNumber(saMain, 12);
    EXPECT_EQ(first->BaseNumber(), 10);
    EXPECT_EQ(later->BaseNumber(), 2);
    // The 18 extra also go to the last purchase, 2 to 20.
    All().SetPurchaseNumber(saMain, 30);
    EXPECT_EQ(later->BaseNumber(), 20);
    EXPECT_EQ(first->BaseNumber(), 10);
    // Now 26 must go. The last purchase gives its 20 and stops at 0, and the first gives the other
    // 6, 10 to 4.
    All().SetPurchaseNumber(saMain, 4);
    EXPECT_EQ(first->BaseNumber(), 4);
    EXPECT_EQ(later->BaseNumber(), 0) << "never below 0";

    All().SetTransferInNumber1(saMain, 9);
    EXPECT_EQ(transfer->BaseNumber(), 9);
    EXPECT_EQ(weaning->BaseNumber(), 6) << "a wean-in is not a transfer in";

    // November has no purchase to change, so the setter has to make one, dated the first day of
    // the month.
    TEventSet& november = Ewes->Events().MonthsByCode(201211);
    november.SetPurchaseNumber(saMain, 7);
    ASSERT_EQ(november.CountByType(etPurchase), 1) << "a purchase made for the month";
    auto* made = static_cast<TPurchase*>(november.FindByType(etPurchase));
    EXPECT_EQ(made->EventDate(), Day(2012, 11, 1));
    EXPECT_EQ(made->BaseNumber(), 7);
    // The 45 comes from the StartLiveWt that Run gives each period, so the setter must have read
    // it from a run.
    EXPECT_FLOAT_EQ(made->Adult().LiveWt(), 45) << "the run's weight then";
}

TEST_F(EventSet, SalesAreSetThroughTheirRulesAndTheRun)
{
    auto* sale = Add<TSale>(Day(2012, 9, 1), 8);
    // The sale total is read after a run, since the taken number is filled in by Run and not by
    // Add.
    RunNow();
    EXPECT_EQ(All().SaleNumber(saMain), 8);
    All().SetSaleNumber(saMain, 0);
    EXPECT_EQ(sale->Sell().Number(), 0);
    EXPECT_EQ(Ewes->Events().Count(), 1) << "the sale stays";

    auto* weaning = Add<TSale>(Day(2012, 12, 1), 10);
    // Moves this sale to the offspring, so it counts under saMinor and leaves the saMain total
    // alone.
    weaning->SetSource(dpsOffspringAll);
    RunNow();
    EXPECT_EQ(All().SaleNumber(saMinor), 10);
    All().SetSaleNumber(saMinor, 12);
    EXPECT_EQ(weaning->Sell().Number(), 12);
    EXPECT_EQ(All().SaleNumber(saMinor), 12);

    // A sale made for a month is dated its last day, while a purchase made for a month is dated
    // its first.
    TEventSet& march = Ewes->Events().MonthsByCode(201303);
    march.SetSaleNumber(saMain, 5);
    auto* made = static_cast<TSale*>(march.FindByType(etSale));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->EventDate(), Day(2013, 3, 31));
    EXPECT_EQ(made->Sell().Number(), 5);
}

TEST_F(EventSet, TheClosingNumberIsReachedBySalesThenPurchases)
{
    // With no events the run carries the opening 120 through to the end.
    EXPECT_EQ(All().CloseNumber(saMain), 120);
    // 120 down to 100 needs 20 to go, and with no purchases to reduce this becomes a sale of 20.
    All().SetCloseNumber(saMain, 100);
    EXPECT_EQ(All().CloseNumber(saMain), 100);
    EXPECT_EQ(All().SaleNumber(saMain), 20);
    // Up by 30: undoing the sale of 20 gives back 120, and a purchase of 10 makes up the rest.
    All().SetCloseNumber(saMain, 130);
    EXPECT_EQ(All().CloseNumber(saMain), 130);
    EXPECT_EQ(All().SaleNumber(saMain), 0) << "sales go first";
    EXPECT_EQ(All().PurchaseNumber(saMain), 10);

    const TDateTime day = Day(2012, 10, 5);
    // The day stands at 130 after the step above, so reaching 110 takes sales of 20 on that day.
    All().SetNumberOn(day, 110);
    EXPECT_EQ(All().NumberOn(day), 110);
    EXPECT_EQ(All().SalesOn(day), 20) << "the month closed at 130";
    EXPECT_EQ(All().SaleTypeOn(day), rtRandom) << "a mixed-age mob sells at random";
    EXPECT_EQ(All().SaleTypeOn(Day(2012, 10, 6)), rtRandom) << "no sales";
}

// The number on a day as the setter reached it one run at a time: its
// purchases first when lowering the number, its sales first when raising it,
// reading the mob's number again between the two.
void SetNumberStepwise(TEventSet& Set, TDateTime Date, std::int32_t Value)
{
    std::int32_t n = Set.NumberOn(Date);
    // Worked out in 64 bits, since the difference of two 32-bit counts can lie outside the 32-bit
    // range.
    const std::int64_t d = std::int64_t{Value} - n;
    // Stops a total at 0 when the difference is more than the day's events hold; what is left over
    // is handled by the second step after the number is read again.
    const auto atLeastZero = [](std::int64_t Number) {
        return static_cast<std::int32_t>(std::max<std::int64_t>(0, Number));
    };
    if (d < 0) {
        // From 150 with a purchase of 30 down to 100: 30 - 50 stops at 0 purchases, the number is
        // read again as 120, and the sales become 0 + 120 - 100 = 20.
        Set.SetPurchasesOn(Date, atLeastZero(Set.PurchasesOn(Date) + d));
        n = Set.NumberOn(Date);
        if (n != Value)
            Set.SetSalesOn(Date, atLeastZero(std::int64_t{Set.SalesOn(Date)} + n - Value));
    } else if (d > 0) {
        // From 100 with a sale of 20 up to 130: 20 - 30 stops at 0 sales, the number is read again
        // as 120, and the purchases become 0 + 130 - 120 = 10.
        Set.SetSalesOn(Date, atLeastZero(Set.SalesOn(Date) - d));
        n = Set.NumberOn(Date);
        if (n != Value)
            Set.SetPurchasesOn(Date, atLeastZero(std::int64_t{Set.PurchasesOn(Date)} + Value - n));
    }
}

// What the month's events ask: kind, number and verb, in the month's order.
std::vector<std::tuple<int, std::int32_t, int>> AskedOfEvents(TEventSet& Set)
{
    std::vector<std::tuple<int, std::int32_t, int>> asked;
    for (TMobEvent* event : Set) {
        // Acquisitions have no verb, so -1 fills its place and keeps the tuples comparable. Events
        // that are neither acquisition nor disposal are left out.
        if (const auto* acquisition = dynamic_cast<TAcquire*>(event))
            asked.emplace_back(event->EventType(), acquisition->BaseNumber(), -1);
        else if (auto* disposal = dynamic_cast<TDisposeEvent*>(event))
            asked.emplace_back(event->EventType(), disposal->Sell().Number(), disposal->Sell().Verb());
    }
    return asked;
}

// A drag sets the number at every move: the setter runs the mob once where
// the day's purchases and its one sale do as asked, and edits the day as
// the step-by-step setter does in every case, also where a run shows that
// the forecast failed.
TEST_F(EventSet, TheNumberOnADayIsSetInOneRunAsStepByStep)
{
    const TDateTime day = Day(2012, 10, 16);
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<TMobEventType, std::int32_t>> Events;
        // The number wanted on the day, and whether the setter must reach it with exactly one run.
        // Where OneRun is false the run count and the number reached are not checked, just the
        // edits.
        std::int32_t Value;
        bool OneRun;
    };
    // The mob opens at 120. So "a sale lowered" goes from 100 to 110 and its sale from 20 to 10,
    // and "beside a death" goes from 115 to 0 by a sale of 115. In "a death taking all" the
    // purchase grows from 5 to 15, but of the 135 then there the death takes 130, leaving 5 and
    // not 10.
    const TCase cases[] = {
        {"a purchase made", {}, 150, true},
        {"a sale made", {}, 100, true},
        {"a sale lowered", {{etSale, 20}}, 110, true},
        {"a sale undone, then a purchase", {{etSale, 20}}, 130, true},
        {"a purchase lowered", {{etPurchase, 30}}, 140, true},
        {"a purchase undone, then a sale", {{etPurchase, 30}}, 100, true},
        {"beside a death", {{etDeath, 5}}, 0, true},
        {"two sales of the day", {{etSale, 20}, {etSale, 10}}, 100, false},
        // The death takes what is there, so the purchase raises the number
        // less than asked.
        {"a death taking all", {{etPurchase, 5}, {etDeath, 130}}, 10, false},
        // A later sale takes what is there: the purchase made for the
        // forecast goes again.
        {"a purchase made in vain", {{etSale, 130}}, 10, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::tuple<int, std::int32_t, int>> stepwise;
        // The first pass edits the events step by step and keeps the result; the second builds the
        // same events again and lets the setter do it. Both must leave the same events.
        for (int pass = 0; pass < 2; ++pass) {
            // Clears what the previous pass or case left, so both passes start from the same
            // events.
            All().DeleteAll();
            for (const auto& [type, number] : c.Events) {
                // The sale taking all is on a later day of the month.
                const TDateTime date = type == etSale && number > Opening ? day + 4 : day;
                if (type == etPurchase)
                    Add<TPurchase>(date, number);
                else if (type == etSale)
                    Add<TSale>(date, number)->Sell().SetVerb(svNumber);
                else
                    Add<TDeath>(date, number)->Sell().SetVerb(svNumber);
            }
            // Called for its refresh: the new events must be in the sets before the October set is
            // fetched and edited.
            All();
            TEventSet& october = Ewes->Events().MonthsByCode(201210);
            // The setter starts from a mob that has been run with these events. The count is taken
            // after this run, so it is not charged to the setter.
            RunNow();
            const int runs = Runs;
            if (pass == 0) {
                SetNumberStepwise(october, day, c.Value);
                stepwise = AskedOfEvents(october);
                continue;
            }
            october.SetNumberOn(day, c.Value);
            EXPECT_EQ(AskedOfEvents(october), stepwise);
            if (c.OneRun) {
                // Checked before NumberOn below is called, so a run caused by that read could not
                // disturb the count.
                EXPECT_EQ(Runs - runs, 1);
                EXPECT_EQ(october.NumberOn(day), c.Value);
            }
        }
    }
}

TEST_F(EventSet, DeathsFollowOneMonthlyRate)
{
    // Twelve deaths are asked of the whole year, and the events are made by the setter: none were
    // added here.
    All().SetDeathNumber1(saMain, 12);
    EXPECT_EQ(All().DeathNumber1(saMain), 12);
    for (TMobEvent* event : All()) {
        ASSERT_EQ(event->EventType(), etDeath);
        EXPECT_EQ(DateOf(event->EventDate()).day(), 16);
        EXPECT_GT(static_cast<TDeath*>(event)->Sell().Number(), 0) << "no death of 0 is kept";
    }
    // A total of 0 removes the death events altogether, unlike the sale total, which leaves a sale
    // of 0 in place.
    All().SetDeathNumber1(saMain, 0);
    EXPECT_EQ(All().DeathCount(), 0);

    // More than the 120 head the mob opens with, so the figure read back is what was asked and not
    // what a run could take.
    All().SetDeathNumber1(saMain, 500);
    EXPECT_EQ(All().DeathNumber1(saMain), 500) << "from the rate of 0.02";
}

TEST_F(EventSet, DeathsBySourceTakeOneHeadAtATime)
{
    std::vector<TDeath*> deaths;
    for (int month : {8, 9, 10})
        deaths.push_back(Add<TDeath>(Day(2012, month, 1), 0));
    // Two heads over three deaths of 0: the first two in date order get one each and the third
    // gets none.
    All().SetDeathsBySource(dpsAll, 2);
    EXPECT_EQ(deaths[0]->Sell().Number(), 1);
    EXPECT_EQ(deaths[1]->Sell().Number(), 1);
    EXPECT_EQ(deaths[2]->Sell().Number(), 0);
    All().SetDeathsBySource(dpsAll, 0);
    for (TDeath* death : deaths)
        EXPECT_EQ(death->Sell().Number(), 0);
    // A negative total has nothing left to take away, so the deaths stay at 0.
    All().SetDeathsBySource(dpsAll, -3);
    EXPECT_EQ(All().DeathsBySource(dpsAll), 0) << "never below 0";
}

// The deaths come out as handing the difference round one head at a time
// would leave them, however large it is: each death changes once.
TEST_F(EventSet, DeathsBySourceAreSetInOneStepAsHeadByHeadWould)
{
    // The slow reference: it hands out the difference in rounds, one head to each number in turn.
    // From 5, 0, 2, 7 with -5, the first round leaves 4, 0, 1, 6 and the second takes the last
    // two, leaving 3, 0, 0, 6. Numbers is a copy, so the caller's start values are kept.
    const auto headByHead = [](std::vector<std::int64_t> Numbers, std::int64_t Difference) {
        // A round that changes nothing ends the loop; without met, a difference below the total of
        // all numbers would never reach 0 and the loop would not end.
        for (bool met = true; Difference != 0 && met;) {
            met = false;
            for (std::int64_t& number : Numbers) {
                if (Difference > 0) {
                    ++number;
                    --Difference;
                    met = true;
                } else if (Difference < 0 && number > 0) {
                    --number;
                    ++Difference;
                    met = true;
                }
            }
        }
        return Numbers;
    };
    const std::vector<std::int64_t> start{5, 0, 2, 7};
    // Around the start total of 14: everything removed, one head either way, no change, and rises
    // over several rounds.
    for (const std::int32_t target : {0, 1, 3, 6, 7, 9, 13, 14, 15, 20, 31, 1000}) {
        SCOPED_TRACE(target);
        std::vector<TDeath*> deaths;
        for (std::size_t i = 0; i < start.size(); ++i)
            deaths.push_back(
                Add<TDeath>(Day(2012, 8 + static_cast<int>(i), 1), static_cast<std::int32_t>(start[i])));
        ASSERT_EQ(All().DeathsBySource(dpsAll), 14);
        All().SetDeathsBySource(dpsAll, target);
        const std::vector<std::int64_t> expected = headByHead(start, target - 14);
        for (std::size_t i = 0; i < deaths.size(); ++i)
            EXPECT_EQ(deaths[i]->Sell().Number(), expected[i]) << i;
        // Removes this round's deaths, so the next target starts again from 5, 0, 2, 7 and the
        // total of 14 holds.
        for (TDeath* death : deaths)
            Ewes->Events().DeleteEvent(death);
    }

    // Thirty deaths to the most a count holds: no walk of two billion steps.
    std::vector<TDeath*> deaths;
    for (const int month : {8, 9, 10})
        deaths.push_back(Add<TDeath>(Day(2012, month, 1), 10));
    // The difference is 2147483617, which is 715827872 for each of the three and 1 over. The first
    // death gets the odd one: 10 + 715827872 + 1 = 715827883.
    All().SetDeathsBySource(dpsAll, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(All().DeathsBySource(dpsAll), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(deaths[0]->Sell().Number(), 715827883);
    EXPECT_EQ(deaths[2]->Sell().Number(), 715827882);
    // The same difference the other way also takes its odd head from the first death, so all three
    // come back to 10.
    All().SetDeathsBySource(dpsAll, 30);
    for (TDeath* death : deaths)
        EXPECT_EQ(death->Sell().Number(), 10);
}

// Deaths typed beyond the month's head count keep no more than the run
// takes, which is what the table shows.
TEST_F(EventSet, DeathsAboveTheHeadCountKeepWhatTheRunTakes)
{
    // July is the first month of the run, so its deaths meet exactly this opening number.
    Opening = 500;
    TEventSet& july = Ewes->Events().MonthsByCode(201207);
    july.SetDeathNumber1(saMain, 900);
    // The run takes min(900, 500) = 500 and writes it back as the death's model number, which both
    // figures below then show.
    RunNow();
    EXPECT_EQ(july.DeathNumber2(saMain), 500) << "no more than there are";
    EXPECT_EQ(july.DeathNumber1(saMain), 500) << "kept as shown";
}

TEST_F(EventSet, AveragesOfNothingAreZero)
{
    // Without events there is no head or weight to divide by; the averages must answer 0 rather
    // than divide by it.
    EXPECT_EQ(All().PurchaseCostPerKgLwt(), 0) << "no purchases";
    EXPECT_EQ(All().PurchaseWtPerHead(), 0);
    EXPECT_EQ(All().SaleLwtPerHead(), 0);
    EXPECT_EQ(All().AvgSaleWt(sdStore, 1), 0);
    EXPECT_EQ(All().AvgSalePrice(sdWorks, 3), 0);
}

// A works sale keeps its actual weight as carcass weight, a store sale as
// live weight: either completes its sale and counts to date.
TEST_F(EventSet, ASalesActualWeightIsItsCarcassWeightAtTheWorks)
{
    auto* store = Add<TSale>(Day(2012, 9, 1), 8);
    store->SetDest(sdStore);
    auto* works = Add<TSale>(Day(2012, 10, 1), 10);
    works->SetDest(sdWorks);
    // Gives both sales the numbers taken, 8 and 10, which the counts to date below expect.
    RunNow();
    ASSERT_TRUE(All().AnyIncompleteSales());
    store->Adult().SetActualLiveWt(40);
    works->Adult().SetActualCarcWt(18);
    EXPECT_FALSE(All().AnyIncompleteSales()) << "both sales have their actual weight";
    EXPECT_EQ(All().SaleNumber1(sdWorks, 1), 10) << "the works sale counts to date";
    EXPECT_FLOAT_EQ(All().AvgSaleWt(sdWorks, 3), 18);
    EXPECT_EQ(All().SaleNumber1(sdStore, 1), 8);

    // With the carcass weight cleared, the live weight of 40 must not stand in for it: the works
    // sale is open again and drops out of the count to date.
    works->Adult().SetActualCarcWt(0);
    works->Adult().SetActualLiveWt(40);
    EXPECT_TRUE(All().AnyIncompleteSales()) << "a live weight is no carcass weight";
    EXPECT_EQ(All().SaleNumber1(sdWorks, 1), 0);
}

TEST_F(EventSet, TheSettersAreUndone)
{
    auto* purchase = Add<TPurchase>(Day(2012, 8, 1), 10);
    // The clock is moved by hand before and after the snapshot, so the purchase lies before the
    // moment to return to and the edits lie after it. With a still clock, Undo could not tell them
    // apart by time.
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    Farm.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    All().SetPurchaseNumber(saMain, 15);
    All().SetDeathNumber1(saMain, 6);
    Farm.Undo(before);
    // The purchase is read through the pointer taken before the undo, so this also needs the event
    // object to survive it. The deaths made after the snapshot must be gone.
    EXPECT_EQ(purchase->BaseNumber(), 10);
    EXPECT_EQ(All().DeathCount(), 0);
}

} // namespace
