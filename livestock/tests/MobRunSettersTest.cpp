/*
 * Drives the number setters of an event set on a mob of 120 ewes and checks both the sales,
 * purchases and deaths they make or change and the head count left at the end of the run. Most
 * tests set a number, read it back through the set, then look at the events behind it. A setter
 * may reuse an event, add one or leave one at none, so the tests that go away and back also check
 * which events remain. Expected numbers are worked from the opening 120, as no other stock comes
 * or goes unless a test adds it.
 */
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/mating/MateMate.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/tests/MobRunTesting.h"

#include <functional>
#include <vector>

namespace {

// The event sets' number setters against the mob's own run.
class MobRunSetters : public MobRunFarm
{
protected:
    // Reopens the base fixture's mob of 100 with 120 head, the number the closing and sale figures
    // below start from.
    MobRunSetters() { Open(*Ewes, 120, 60); }

    // The sets are refreshed on each call. Calling this again after a setter or a deletion
    // therefore reads the events as they now stand.
    TEventSet& All()
    {
        Ewes->Events().RefreshSets();
        return Ewes->Events().All();
    }
    // Adds a sale of a given head count. The source decides which side it counts on: dpsAll shows
    // up under saMain, dpsOffspringAll under saMinor.
    TSale* Sell(TDateTime Date, TSaleSource Source, std::int32_t Number)
    {
        auto* sale = AddTo<TSale>(*Ewes, Date);
        sale->SetSource(Source);
        sale->SetRuleType(rtRandom);
        sale->Sell().SetVerb(svNumber);
        sale->Sell().SetNumber(Number);
        return sale;
    }
};

TEST_F(MobRunSetters, PurchasesChangeFromTheLastOne)
{
    auto* first = AddTo<TPurchase>(*Ewes, Day(2012, 8, 1));
    first->SetBaseNumber(10);
    auto* later = AddTo<TPurchase>(*Ewes, Day(2012, 9, 1));
    later->SetBaseNumber(5);
    // The two purchases total 15, so 12 takes 3 off the later one, 5 - 3 = 2. Setting 30 then
    // leaves the first at 10 and raises the later to 30 - 10 = 20.
    All().SetPurchaseNumber(saMain, 12);
    EXPECT_EQ(first->BaseNumber(), 10);
    EXPECT_EQ(later->BaseNumber(), 2);
    All().SetPurchaseNumber(saMain, 30);
    EXPECT_EQ(later->BaseNumber(), 20);
    EXPECT_EQ(Month(*Ewes, 201306).EndNumber(), 150) << "the run takes them in";
}

TEST_F(MobRunSetters, SalesAreSetThroughTheRun)
{
    auto* sale = Sell(Day(2012, 9, 1), dpsAll, 8);
    Periods(*Ewes);
    EXPECT_EQ(All().SaleNumber(saMain), 8);
    All().SetSaleNumber(saMain, 0);
    // Setting none empties a sale but does not remove it, so its pointer can still be read and
    // June closes at the full 120.
    EXPECT_EQ(sale->Sell().Number(), 0);
    EXPECT_GE(Ewes->Events().IndexOf(sale), 0) << "the sale stays";
    EXPECT_EQ(Month(*Ewes, 201306).EndNumber(), 120);
}

TEST_F(MobRunSetters, OffspringSalesAreSetThroughTheRun)
{
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(Day(2012, 3, 20));
    // Lambs must be born before the December sale and outnumber the 10 and then 12 sold from it.
    mating->Mate().SetPregPctUser(120);
    auto* weaning = Sell(Day(2012, 12, 1), dpsOffspringAll, 10);
    // The first run finds no tallies yet and loses every lamb at tailing;
    // the second takes the tallies the first gathered.
    Periods(*Ewes);
    Periods(*Ewes);
    EXPECT_EQ(All().SaleNumber(saMinor), 10);
    All().SetSaleNumber(saMinor, 12);
    EXPECT_EQ(weaning->Sell().Number(), 12);
    EXPECT_EQ(All().SaleNumber(saMinor), 12);
}

TEST_F(MobRunSetters, TheClosingNumberIsReachedBySalesThenPurchases)
{
    EXPECT_EQ(All().CloseNumber(saMain), 120);
    // 120 to 100 makes a sale of 20. Going on to 130 first takes that sale to 0, which gives 120,
    // and then buys the other 10.
    All().SetCloseNumber(saMain, 100);
    EXPECT_EQ(All().CloseNumber(saMain), 100);
    EXPECT_EQ(All().SaleNumber(saMain), 20);
    All().SetCloseNumber(saMain, 130);
    EXPECT_EQ(All().CloseNumber(saMain), 130);
    EXPECT_EQ(All().SaleNumber(saMain), 0) << "sales go first";
    EXPECT_EQ(All().PurchaseNumber(saMain), 10);
}

// A closing number typed away and back: the sale or purchase the first
// number made goes with the second, rather than stay selling or buying
// none. One the user gave more than its number stays, at none.
TEST_F(MobRunSetters, ANumberTypedBackTakesAwayOnlyTheEventANumberMade)
{
    // Lists the sales and purchases that are not temporary, as pointers, so that comparing two
    // lists shows whether the very same events are still there.
    const auto madeEvents = [this] {
        std::vector<TMobEvent*> made;
        for (TMobEvent* event : All())
            if (!event->Temporary() && (event->EventType() == etSale || event->EventType() == etPurchase))
                made.push_back(event);
        return made;
    };
    // Against the opening 120, an Away of 100 makes a sale of 20 and 130 a purchase of 10. The
    // casts in UsersOwn rely on this: a case must pair 100 with TSale and 130 with TPurchase. An
    // empty UsersOwn means the event is left as made and has to go.
    const struct
    {
        const char* What;
        std::int32_t Away;
        std::function<void(TMobEvent&)> UsersOwn;
    } cases[] = {
        {"a sale made", 100, {}},
        {"a purchase made", 130, {}},
        {"a sale with a comment", 100, [](TMobEvent& Sale) { Sale.SetComment(QStringLiteral("Culls")); }},
        {"a sale with a price", 100,
         [](TMobEvent& Sale) { static_cast<TSale&>(Sale).Adult().SetActualPricePerHead(80); }},
        {"a sale to the store", 100, [](TMobEvent& Sale) { static_cast<TSale&>(Sale).SetDest(sdStore); }},
        {"a sale of the lightest", 100,
         [](TMobEvent& Sale) { static_cast<TSale&>(Sale).SetRuleType(rtBelowWt); }},
        {"a sale moved in its day", 100, [](TMobEvent& Sale) { Sale.SetSortIndex(-1); }},
        {"a purchase with a price", 130,
         [](TMobEvent& Purchase) { static_cast<TPurchase&>(Purchase).Adult().SetActualPricePerHead(90); }},
        {"a purchase from a transfer", 130,
         [](TMobEvent& Purchase) { static_cast<TPurchase&>(Purchase).SetSource1(psTransfer); }},
    };
    // The cases share one mob, so each has to end at 120 with no sale or purchase left, or the
    // next would count more than one made event.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        All().SetCloseNumber(saMain, c.Away);
        ASSERT_EQ(All().CloseNumber(saMain), c.Away);
        const std::vector<TMobEvent*> made = madeEvents();
        ASSERT_EQ(made.size(), 1u);
        if (c.UsersOwn)
            c.UsersOwn(*made.front());
        All().SetCloseNumber(saMain, 120);
        EXPECT_EQ(All().CloseNumber(saMain), 120);
        if (c.UsersOwn) {
            // The same pointer must remain, not merely one event, and the line after checks that
            // it now counts for none.
            ASSERT_EQ(madeEvents(), made) << "the user's own stays";
            EXPECT_EQ(All().SaleNumber(saMain) + All().PurchaseNumber(saMain), 0);
            // Removes the kept event by hand so that the next case starts afresh.
            Ewes->Events().DeleteEvent(made.front());
        } else {
            EXPECT_TRUE(madeEvents().empty());
        }
    }
}

// A day's number dragged away and back on the numbers graph: each drag
// sets the number at every move, and once it ends the sale or purchase it
// left at none goes. One the user gave more than its number stays, at none.
TEST_F(MobRunSetters, ADayDraggedBackTakesAwayOnlyTheEventADragMade)
{
    const TDateTime day = Day(2012, 10, 16);
    TEventSet& october = Ewes->Events().MonthsByCode(201210);
    const std::int32_t number = october.NumberOn(day);
    // Keeps less above 0. With 120 on the day, less is 100 and more is 130.
    ASSERT_GT(number, 20);
    const std::int32_t less = number - 20;
    const std::int32_t more = number + 10;
    const auto madeEvents = [this] {
        std::vector<TMobEvent*> made;
        for (TMobEvent* event : All())
            if (!event->Temporary() && (event->EventType() == etSale || event->EventType() == etPurchase))
                made.push_back(event);
        return made;
    };
    const struct
    {
        const char* What;
        // One inner list for each drag, holding the numbers it moves through in order: {{less,
        // more}, {number}} is two drags, the first passing through a sale on its way to a
        // purchase.
        std::vector<std::vector<std::int32_t>> Drags;
        std::function<void(TMobEvent&)> UsersOwn;
    } cases[] = {
        {"a sale, dragged back", {{less}, {number}}, {}},
        {"a purchase, dragged back", {{more}, {number}}, {}},
        {"away and back in one drag", {{less, more, number}}, {}},
        {"a sale and a purchase past it, dragged back", {{less, more}, {number}}, {}},
        {"a sale of other animals chosen",
         {{less}, {number}},
         [](TMobEvent& Sale) {
             // Switches to a rule other than the one the sale has, whichever that is, so the
             // change counts as the user's own.
             auto& sale = static_cast<TSale&>(Sale);
             sale.SetRuleType(sale.RuleType() == rtAboveWt ? rtBelowWt : rtAboveWt);
         }},
        {"a sale with a comment",
         {{less}, {number}},
         [](TMobEvent& Sale) { Sale.SetComment(QStringLiteral("Culls")); }},
        {"a purchase with a price",
         {{more}, {number}},
         [](TMobEvent& Purchase) { static_cast<TPurchase&>(Purchase).Adult().SetActualPricePerHead(90); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        for (std::size_t d = 0; d < c.Drags.size(); ++d) {
            // Taken afresh for each drag and before its first move, as DeleteEmptiedOn needs the
            // amounts the drag began with. Deletion waits until all moves are done.
            const TEventSet::TNumberAmounts before = october.NumberAmounts();
            for (const std::int32_t move : c.Drags[d])
                october.SetNumberOn(day, move);
            october.DeleteEmptiedOn(day, before);
            ASSERT_EQ(october.NumberOn(day), c.Drags[d].back());
            // The user's change comes between the two drags, so the drag back meets an event that
            // is no longer just what the first drag made.
            if (d == 0 && c.UsersOwn) {
                ASSERT_EQ(madeEvents().size(), 1u);
                c.UsersOwn(*madeEvents().front());
            }
        }
        if (c.UsersOwn) {
            const std::vector<TMobEvent*> made = madeEvents();
            ASSERT_EQ(made.size(), 1u) << "the user's own stays";
            EXPECT_EQ(october.SalesOn(day) + october.PurchasesOn(day), 0);
            Ewes->Events().DeleteEvent(made.front());
        } else {
            EXPECT_TRUE(madeEvents().empty());
        }
    }
}

TEST_F(MobRunSetters, DeathsFollowOneMonthlyRate)
{
    // The 12 deaths asked for come off the opening 120, which leaves 108 in June. The death events
    // found are all dated the 16th.
    All().SetDeathNumber1(saMain, 12);
    EXPECT_EQ(All().DeathNumber1(saMain), 12);
    for (TMobEvent* event : All()) {
        if (event->EventType() == etDeath) {
            EXPECT_EQ(DateOf(event->EventDate()).day(), 16);
        }
    }
    EXPECT_EQ(Month(*Ewes, 201306).EndNumber(), 108) << "the run loses them";
    All().SetDeathNumber1(saMain, 0);
    EXPECT_EQ(All().DeathCount(), 0);
}

} // namespace
