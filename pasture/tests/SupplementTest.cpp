/*
 * Checks how a feed plan's supplements keep a monthly stock account: opening stock, purchases and
 * harvests in, feeding and sales out, and the money and dry matter that follow. Setters change
 * stored month values, and asking for the periods runs the account when it is stale, so the order
 * of setting and reading matters in many tests. Some tests fill a period list by hand to check the
 * sums without that run. Later groups cover writers, demand, purging, money by feed class, file
 * records of several versions, undo and the year operations. Expected numbers follow from the
 * fixture's feeds and prices.
 */
#include "core/calendar/MonthCode.h"
#include "core/farm/Recovery.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/Errors.h"
#include "core/tests/TestObjects.h"
#include "pasture/FeedMoney.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/tests/FeedFarm.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The run is July 2012 to June 2013, shown whole.
constexpr int Jul = 201207;
// Codes are year times 100 plus month, so they are not consecutive over a year's end: 201212 is
// followed by 201301. Step with NextMonthCode or AddMonthsToCode, not by adding one.
constexpr int Aug = 201208;
constexpr int Sep = 201209;
constexpr int Oct = 201210;
constexpr int Dec = 201212;
constexpr int Jun = 201306;

// GoogleTest builds a new fixture for each test, so a test starts with its own farm and sees
// nothing of what another one stored.
class Supplements : public ::testing::Test
{
protected:
    TFeedFarm F;
};

// A month array's record: its count, then each item's code, sub-code (files
// of 6339 on) and value.
void WriteMonthArray(TStream& S, int Version, const std::vector<std::pair<int, float>>& Items = {})
{
    // An empty list still writes its count, so an array without items takes four bytes.
    S.WriteInt32(static_cast<std::int32_t>(Items.size()));
    for (const auto& [code, value] : Items) {
        S.WriteInt32(code);
        // The sub-code stands between code and value, so leaving it out or writing it for the
        // wrong version shifts whatever follows in the record.
        if (Version >= 6339)
            S.WriteInt32(0);
        S.WriteSingle(value);
    }
}

// Supplement periods

// Three months of periods made by hand, so that a set's sums are tested
// apart from the run.
class SupplementPeriods : public Supplements
{
protected:
    // Only start dates are set in the loop, so the lengths and the sets are worked out after the
    // last period is in. A Count of 3 gives July, August and September 2012.
    void AddPeriods(TSuppPeriodList& List, int Count)
    {
        for (int i = 0; i < Count; ++i)
            List.Add()->SetStartDate(MonthStartDate(AddMonthsToCode(Jul, i)));
        List.UpdatePeriodLengths();
        List.RefreshSets();
    }
};

// Two feeds that differ only in name and class hold the same 10 units. The conserved one is worth
// 500, or 50 a unit, at both ends of July, while forage is worth nothing, so the class alone
// decides whether stock counts as capital.
TEST_F(SupplementPeriods, ForageStockHasNoCapitalValue)
{
    for (const auto& [feedClass, value] : {std::pair{fcForage, 0.0f}, std::pair{fcConserved, 500.0f}}) {
        SCOPED_TRACE(feedClass);
        TFeed* feed = F.Farm.Feeds().AddFeed(FeedClassText(feedClass), feedClass, QStringLiteral("t"), 1000,
                                             100, 10, 100, 0, 50, 0, 0, 0, 0);
        TSupplement* supplement = F.Supp(feed);
        supplement->SetOpenOnHand(10);
        const TSuppPeriodSet& july = *supplement->Periods().MonthsByCode(Jul, 0);
        EXPECT_EQ(july.Open(), 10);
        EXPECT_EQ(july.Close(), 10);
        EXPECT_EQ(july.OpenCapValue(), value);
        EXPECT_EQ(july.CloseCapValue(), value);
    }
}

// Each of the three months buys 1, and the deficits are 2 + 0 + 3 = 5. With automatic buying the
// set counts 3 + 5 = 8 bought, costing 800 at 100 a unit; without it only the 3 entered cost
// money. Bought and Deficit themselves stay 3 and 5 in both cases.
TEST_F(SupplementPeriods, DeficitsCountAsBoughtWhenTheFeedIsBoughtAutomatically)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    F.Nuts->SetCashPrice(100);
    TSuppPeriodList list(supplement);
    AddPeriods(list, 3);
    const float deficits[] = {2, 0, 3};
    for (int i = 0; i < 3; ++i) {
        list.Periods(i)->SetBought(1);
        list.Periods(i)->SetDeficit(deficits[i]);
    }
    // The same list serves both cases with no refresh between them, so the sums have to follow the
    // feed's present setting.
    for (const auto& [autoBuy, bought, cost] :
         {std::tuple{true, 8.0f, 800.0f}, std::tuple{false, 3.0f, 300.0f}}) {
        SCOPED_TRACE(autoBuy);
        F.Nuts->SetAutoBuy(autoBuy);
        const TSuppPeriodSet& all = *list.All();
        EXPECT_EQ(all.Bought(), 3);
        EXPECT_EQ(all.Deficit(), 5);
        EXPECT_EQ(all.BoughtInclAuto(), bought);
        EXPECT_EQ(all.BuyCost(), cost);
        EXPECT_EQ(all.TotCost(), cost);
        EXPECT_EQ(all.Cost(), cost);
        EXPECT_EQ(all.Turnover(), 8) << "opening, produced, bought and deficit";
    }
}

// A set takes its opening from the first period and its closing from the last, and adds up what
// moves between. At 50 a tonne, 4 opening tonnes are worth 200 and 2 closing ones 100. The cost of
// 50 is 30 for production plus 20 for regrassing, in different months.
TEST_F(SupplementPeriods, SumsOpeningAndClosingValuesAndDryMatter)
{
    // A tonne of silage is 900 kg DM, and 1000 kg of standard DM at MD 12.
    TSupplement* supplement = F.Supp(F.Silage);
    TSuppPeriodList list(supplement);
    AddPeriods(list, 2);
    TSuppPeriod& first = *list.Periods(0);
    TSuppPeriod& second = *list.Periods(1);
    // The first month's close and the second month's opening are left unset. Hand-made periods are
    // not chained, so the set cannot be reading stock from the middle of its range.
    first.SetOpen(4);
    first.SetConsumed(1);
    first.SetSold(1);
    first.SetProdCost(30);
    second.SetRegrassingCost(20);
    second.SetClose(2);
    const TSuppPeriodSet& all = *list.All();
    EXPECT_EQ(all.Open(), 4);
    EXPECT_EQ(all.OpenCapValue(), 200);
    EXPECT_EQ(all.Close(), 2);
    EXPECT_EQ(all.CloseCapValue(), 100);
    EXPECT_FLOAT_EQ(all.DMClose(), 1800);
    EXPECT_FLOAT_EQ(all.DMConsumed(), 900);
    // Sold dry matter is in standard dry matter, 1000 kg for the tonne, while closing and consumed
    // amounts use plain dry matter, 900 kg a tonne.
    EXPECT_FLOAT_EQ(all.DMSold(), 1000);
    EXPECT_EQ(all.SellIncome(), 50);
    EXPECT_EQ(all.TotCost(), 50);
    EXPECT_EQ(all.SoldRatio(), 0) << "nothing produced";
    // One tonne sold out of 4 produced gives 0.25. Before this line production is zero, and the
    // ratio is then 0 rather than a division by zero.
    second.SetProduced(4);
    EXPECT_EQ(list.All()->SoldRatio(), 0.25f);
}

// A month outside the run gives an empty set, not an error. Its sums are 0 even with 10 on hand,
// but First and Last are null, so a caller must test them before use.
TEST_F(SupplementPeriods, AMonthOutsideTheRunReadsNothing)
{
    TSupplement* supplement = F.Supp(F.Silage);
    supplement->SetOpenOnHand(10);
    const TSuppPeriodSet& outside = *supplement->Periods().MonthsByCode(209901, 0);
    EXPECT_EQ(outside.First(), nullptr);
    EXPECT_EQ(outside.Last(), nullptr);
    EXPECT_EQ(outside.Open(), 0);
    EXPECT_EQ(outside.OpenCapValue(), 0);
    EXPECT_EQ(outside.Close(), 0);
    EXPECT_EQ(outside.CloseCapValue(), 0);
    EXPECT_EQ(outside.DMClose(), 0);
    EXPECT_EQ(outside.Turnover(), 0);
}

// The run's twelve months give twelve periods, the last ending on 30 June 2013.
TEST_F(SupplementPeriods, OnePeriodForEveryRunMonthAndNoneWithoutAFeed)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    TSuppPeriodList& periods = supplement->Periods();
    ASSERT_EQ(periods.Count(), 12);
    EXPECT_EQ(periods.Periods(0)->StartDate(), TLandFarm::Day(2012, 7, 1));
    EXPECT_EQ(periods.Periods(0)->EndDate(), TLandFarm::Day(2012, 7, 31));
    EXPECT_EQ(periods.Periods(11)->EndDate(), TLandFarm::Day(2013, 6, 30));

    supplement->SetFedOut(Jul, false, 5);
    supplement->SetOpenOnHand(3);
    // Taking the feed away keeps the twelve periods but zeroes them, although 5 fed out and 3 on
    // hand were set just before.
    supplement->SetFeed(nullptr);
    EXPECT_EQ(periods.Count(), 12);
    EXPECT_EQ(periods.All()->Consumed(), 0);
    EXPECT_EQ(periods.All()->Open(), 0) << "without a feed every period holds zeros";
}

// The stock account

TEST_F(Supplements, StockAccountOfTheFirstMonth)
{
    // Feeding comes before selling. A sale is cut to what feeding leaves: 5 on hand with 4 fed
    // leaves 1 of the 8 wanted. Feeding beyond the stock is a deficit: 10 on hand with 15 fed is 5
    // short, which either closes the month at -5 and opens the next one there, or is bought and
    // closes it at 0.
    const struct
    {
        const char* Name;
        bool AutoBuy;
        float Open, Fed, Sold;
        float ExpectSold, ExpectDeficit, ExpectClose, ExpectBoughtInclAuto, ExpectNextOpen;
    } cases[] = {
        {"a shortfall is carried", false, 10, 15, 0, 0, 5, -5, 0, -5},
        {"a shortfall is bought", true, 10, 15, 0, 0, 5, 0, 5, 0},
        {"sales are cut to the stock", false, 5, 0, 8, 5, 0, 0, 0, 0},
        {"sales are cut before the feeding", false, 5, 4, 8, 1, 0, 0, 0, 0},
        {"a shortfall first takes the sales", false, 5, 6, 8, 0, 1, -1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A farm of its own for each row keeps one row's stock, sales and automatic buying out of
        // the next.
        TFeedFarm farm;
        farm.Nuts->SetAutoBuy(c.AutoBuy);
        TSupplement* supplement = farm.Supp(farm.Nuts);
        supplement->SetOpenOnHand(c.Open);
        supplement->SetFedOut(Jul, false, c.Fed);
        supplement->SetSold(Jul, c.Sold);
        // Asking for the periods runs the account, and the run writes a cut sale back to the
        // stored month. The last check of the loop depends on this, as Sold alone returns what is
        // stored.
        const TSuppPeriod& july = *supplement->Periods().MonthsByCode(Jul, 0)->First();
        EXPECT_EQ(july.Open(), c.Open);
        EXPECT_EQ(july.Consumed(), c.Fed);
        EXPECT_EQ(july.Sold(), c.ExpectSold);
        EXPECT_EQ(july.Deficit(), c.ExpectDeficit);
        EXPECT_EQ(july.Close(), c.ExpectClose);
        EXPECT_EQ(july.BoughtInclAuto(), c.ExpectBoughtInclAuto);
        EXPECT_EQ(supplement->Open(Aug), c.ExpectNextOpen);
        EXPECT_EQ(supplement->Sold(Jul), c.ExpectSold) << "the stored sale is the cut one";
    }
}

// July closes at 0 - 5 = -5 and August opens there. August's 8 bought less 1 fed gives -5 + 8 - 1
// = 2, so the debt is met with no new deficit, and the display's total stays at July's 5.
TEST_F(Supplements, AShortfallIsRepaidFromLaterPurchases)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    supplement->SetFedOut(Jul, false, 5);
    supplement->SetBought(Aug, 8);
    supplement->SetFedOut(Aug, false, 1);
    const TSuppPeriodSet& august = *supplement->Periods().MonthsByCode(Aug, 0);
    EXPECT_EQ(august.Open(), -5);
    EXPECT_EQ(august.Deficit(), 0);
    EXPECT_EQ(august.Close(), 2);
    EXPECT_EQ(supplement->Periods().Display()->Deficit(), 5);
}

// Stock carries into the next month only once. July keeps 10 - 4 = 6, and August feeds 2 of them
// and closes at 4, but September opens at 0 because those 4 are July's milk. Its 3 fed are then a
// deficit, and October opens at 0 instead of -3.
TEST_F(Supplements, ColostrumAndMilkKeepsNoOldStockAndNoShortfall)
{
    TFeed* milk = F.Farm.Feeds().AddFeed(QString::fromLatin1(ColostrumMilk), fcCalfFeed,
                                         QStringLiteral("litres"), 1, 12, 16, 100, 0, 1, 0, 0, 0, 0);
    TSupplement* supplement = F.Supp(milk);
    supplement->SetBought(Jul, 10);
    supplement->SetFedOut(Jul, false, 4);
    supplement->SetFedOut(Aug, false, 2);
    supplement->SetFedOut(Sep, false, 3);
    const float opens[] = {0, 6, 0};
    const float closes[] = {6, 4, 0};
    const float deficits[] = {0, 0, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TSuppPeriod& month = *supplement->Periods().Periods(i);
        EXPECT_EQ(month.Open(), opens[i]);
        EXPECT_EQ(month.Close(), closes[i]);
        EXPECT_EQ(month.Deficit(), deficits[i]);
    }
    EXPECT_EQ(supplement->Open(Oct), 0) << "the shortfall is not carried";
}

// Costs that fall outside the run move to its nearest month, but a yield does not. The early
// crop's production cost goes from June to July 2012 and the late crop's regrassing from July back
// to June 2013, while the late crop's harvest is not counted. The total is 300 + 40 + 200 + 50 =
// 590.
TEST_F(Supplements, CropsOfTheFeedProduceAndCostInTheRun)
{
    TBlock* block = F.AddBlock(20);
    // Sown before the run and harvested in August: its cost falls in July.
    TCrop* early = F.AddCrop(*block, F.Hay, 2, TLandFarm::Day(2012, 6, 1), TLandFarm::Day(2012, 8, 10));
    early->ProductionCostActual().SetValue(300);
    early->RegrassingCostActual().SetValue(40);
    // Harvested after the run: no yield, and its regrassing falls in June.
    TCrop* late = F.AddCrop(*block, F.Hay, 3, TLandFarm::Day(2013, 3, 1), TLandFarm::Day(2013, 7, 15));
    late->ProductionCostActual().SetValue(200);
    late->RegrassingCostActual().SetValue(50);
    // Another feed's crop counts in its own supplement only.
    F.AddCrop(*block, F.Kale, 1, TLandFarm::Day(2012, 9, 1), TLandFarm::Day(2012, 10, 1));

    TSupplement* supplement = F.Supp(F.Hay);
    TSuppPeriodList& periods = supplement->Periods();
    EXPECT_EQ(periods.MonthsByCode(Aug, 0)->Produced(), early->RawYield());
    EXPECT_EQ(periods.All()->Produced(), early->RawYield());
    EXPECT_EQ(periods.MonthsByCode(Jul, 0)->ProdCost(), 300);
    EXPECT_EQ(periods.MonthsByCode(201303, 0)->ProdCost(), 200);
    EXPECT_EQ(periods.MonthsByCode(Aug, 0)->RegrassingCost(), 40);
    EXPECT_EQ(periods.MonthsByCode(Jun, 0)->RegrassingCost(), 50);
    EXPECT_EQ(periods.All()->TotCost(), 590);
    EXPECT_EQ(periods.MonthsByCode(Aug, 0)->Close(), early->RawYield());

    // A change of a crop reruns the account.
    early->SetRawYieldPerHa(0);
    // The list reference is kept from before the change, so the new figure shows that the list
    // itself is worked out again when next read.
    EXPECT_EQ(periods.All()->Produced(), 0);
}

// Writers

TEST_F(Supplements, OpenChangesTheMonthBeforesTrading)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    supplement->SetOpenOnHand(50);
    supplement->SetBought(Aug, 15);
    ASSERT_EQ(supplement->Open(Sep), 65);

    // 20 less: August's purchases go, then it sells the rest.
    supplement->SetOpen(Sep, 45);
    EXPECT_EQ(supplement->Bought(Aug), 0);
    EXPECT_EQ(supplement->Sold(Aug), 5);
    EXPECT_EQ(supplement->Open(Sep), 45);

    // 15 more: the sales go first, then it buys.
    supplement->SetOpen(Sep, 60);
    EXPECT_EQ(supplement->Sold(Aug), 0);
    EXPECT_EQ(supplement->Bought(Aug), 10);
    EXPECT_EQ(supplement->Open(Sep), 60);

    // No month of the run comes before July, so the value goes to the stock on hand at the start.
    supplement->SetOpen(Jul, 7);
    EXPECT_EQ(supplement->OpenOnHand(), 7) << "the run's first month";

    // Setting the flag first lets the last check see that the refused value cleared it again.
    F.Farm.SetSaved(true);
    supplement->SetOpen(Sep, -1);
    EXPECT_EQ(supplement->Bought(Aug), 10);
    EXPECT_EQ(supplement->OpenOnHand(), 7);
    EXPECT_FALSE(F.Farm.Saved()) << "a refused value is still notified";
}

// Purchases and sales spread from opposite ends of the display. A rise goes to one month, the last
// for sales and the first for purchases, and a fall takes from that same end until the total fits.
TEST_F(Supplements, TotalsSpreadOverTheDisplayMonths)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    // Ample stock keeps the account from cutting the sales, which would change the totals under
    // test.
    supplement->SetOpenOnHand(1000);

    supplement->SetSold(Aug, 2);
    supplement->SetTotalSold(10);
    EXPECT_EQ(supplement->Sold(Jun), 8) << "a rise goes to the last display month";
    EXPECT_EQ(supplement->TotalSold(), 10);
    // The total falls by 9: June gives up its 8 and August 1 of its 2.
    supplement->SetTotalSold(1);
    EXPECT_EQ(supplement->Sold(Jun), 0) << "a fall empties months from the last";
    EXPECT_EQ(supplement->Sold(Aug), 1);

    supplement->SetTotalBought(6);
    EXPECT_EQ(supplement->Bought(Jul), 6) << "a rise goes to the first display month";
    supplement->SetBought(Sep, 4);
    // July's 6 and September's 4 make 10, so the total falls by 7: July loses its 6 and September
    // 1.
    supplement->SetTotalBought(3);
    EXPECT_EQ(supplement->Bought(Jul), 0) << "a fall empties months from the first";
    EXPECT_EQ(supplement->Bought(Sep), 3);
    EXPECT_EQ(supplement->TotalBought(), 3);

    supplement->SetTotalBought(-1);
    supplement->SetTotalSold(-1);
    EXPECT_EQ(supplement->TotalBought(), 3);
    EXPECT_EQ(supplement->TotalSold(), 1);
}

// A negative purchase, sale or opening stock is refused and the old value stays, but a negative
// feeding is stored as 0.
TEST_F(Supplements, NegativeAmountsAreNeverStored)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    supplement->SetBought(Jul, 3);
    supplement->SetSold(Jul, 2);
    supplement->SetOpenOnHand(4);
    supplement->SetFedOut(Jul, false, 6);
    F.Farm.SetSaved(true);
    supplement->SetBought(Jul, -1);
    supplement->SetSold(Jul, -1);
    supplement->SetOpenOnHand(-1);
    EXPECT_FALSE(F.Farm.Saved()) << "the views show the old values again";
    EXPECT_EQ(supplement->Bought(Jul), 3);
    // Feeding leaves 4 + 3 - 6 = 1, less than this sale, yet it still reads 2. Sold returns the
    // stored value, and nothing in this test has run the account that would cut it.
    EXPECT_EQ(supplement->Sold(Jul), 2);
    EXPECT_EQ(supplement->OpenOnHand(), 4);
    supplement->SetFedOut(Jul, false, -6);
    EXPECT_EQ(supplement->FedOut(Jul, false), 0);
}

// The flag chooses between the amount fed out (false) and the amount eaten (true). The fed amount
// is what utilisation divides into: 4 eaten at 80% need 4 / 0.8 = 5 fed out. A tonne of silage is
// 1000 kg of standard dry matter, so 5 tonnes are 5000 and 2000 kg are 2 tonnes.
TEST_F(Supplements, FedOutUtilisedAndInStandardDryMatter)
{
    F.Silage->SetUtilisation(80);
    TSupplement* supplement = F.Supp(F.Silage);
    supplement->SetFedOut(Jul, true, 4);
    EXPECT_FLOAT_EQ(supplement->FedOut(Jul, false), 5) << "4 eaten of 5 fed out";
    EXPECT_FLOAT_EQ(supplement->FedOut(Jul, true), 4);
    EXPECT_FLOAT_EQ(supplement->FedOutStdDM(Jul, false), 5000);
    supplement->SetFedOutStdDM(Aug, false, 2000);
    EXPECT_FLOAT_EQ(supplement->FedOut(Aug, false), 2);
    // The largest single month, July's 5 against August's 2, not their sum.
    EXPECT_FLOAT_EQ(supplement->MaxFedOut(), 5);

    // With a utilisation of 0 the eaten amount is stored as the fed amount, which avoids dividing
    // by zero.
    F.Silage->SetUtilisation(0);
    supplement->SetFedOut(Sep, true, 3);
    EXPECT_EQ(supplement->FedOut(Sep, false), 3) << "no utilisation to divide by";
}

// Demand

TEST_F(Supplements, ShareOfTheStocksDemand)
{
    TFedSheep* mob = F.AddMob();
    mob->Feed(Jul, 10, 4, 400);
    mob->Feed(Aug, 10, 4, 0);
    EXPECT_EQ(F.Supps().PctOfDemand(Jul), 0) << "no supplements, whatever the stock eat";

    TSupplement* supplement = F.Supp(F.Nuts);
    supplement->SetFedOut(Jul, false, 100);
    supplement->SetFedOut(Aug, false, 100);
    EXPECT_FLOAT_EQ(F.Supps().PctOfDemand(Jul), 25);
    EXPECT_FLOAT_EQ(supplement->TotalPctOfDemand(Jul), 25);
    EXPECT_EQ(F.Supps().PctOfDemand(Aug), 0) << "the stock eat nothing";
    EXPECT_EQ(supplement->TotalPctOfDemand(Aug), 0);
    EXPECT_EQ(F.Supps().MaxDemand(), 400);

    // Setting a share works backwards: 50% of 400 is 200, and that becomes the feeding of July.
    supplement->SetTotalPctOfDemand(Jul, 50);
    EXPECT_FLOAT_EQ(supplement->FedOut(Jul, false), 200);
    // At 50% utilisation only 100 of the 200 fed are eaten, so the share halves, while the fed
    // amount read with false stays 200.
    F.Nuts->SetUtilisation(50);
    EXPECT_FLOAT_EQ(F.Supps().PctOfDemand(Jul), 25) << "only what is eaten meets demand";
    EXPECT_FLOAT_EQ(F.Supps().FedOutStdDM(Jul, false), 200);
}

// Demand is kept once summed. July needs 300 + 100 = 400, so 40 fed is 10%. The call counters show
// that each mob was asked once for each of the twelve months, however often the shares were read.
TEST_F(Supplements, TheStocksDemandIsSummedOnceUntilSomethingChanges)
{
    TFedSheep* first = F.AddMob();
    TFedSheep* second = F.AddMob();
    first->Feed(Jul, 10, 4, 300);
    second->Feed(Jul, 5, 4, 100);
    F.Supp(F.Nuts)->SetFedOut(Jul, false, 40);
    // Three passes over the run make 36 queries. The loop stops at 201307, the month after the
    // run's last.
    for (int i = 0; i < 3; ++i)
        for (int code = Jul; code != 201307; code = NextMonthCode(code))
            F.Supps().PctOfDemand(code);
    EXPECT_EQ(first->Calls, 12) << "once for each run month";
    EXPECT_EQ(second->Calls, 12);
    EXPECT_FLOAT_EQ(F.Supps().PctOfDemand(Jul), 10);

    // This changes the test mob's answer without notifying the farm, so the old sum remains.
    // SetFinishing does notify, and the new demand of 100 + 100 = 200 makes the 40 fed 20%.
    first->Feed(Jul, 10, 4, 100);
    EXPECT_FLOAT_EQ(F.Supps().PctOfDemand(Jul), 10) << "kept until a change";
    first->SetFinishing(true);
    EXPECT_FLOAT_EQ(F.Supps().PctOfDemand(Jul), 20) << "a mob's change sums them again";
    EXPECT_EQ(first->Calls, 24);
}

// July has 31 days, so 310 kg over 31 days and 5 hectares is 2 kg a day. With no block there is no
// area to divide by, and the result is 0.
TEST_F(Supplements, DailyFeedPerHectare)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    supplement->SetFedOut(Jul, false, 310);
    EXPECT_EQ(F.Supps().DailyDMPerHa(Jul), 0) << "no area";
    F.AddBlock(5);
    EXPECT_FLOAT_EQ(F.Supps().DailyDMPerHa(Jul), 2);
}

// The list

TEST_F(Supplements, FoundByFeedAndNamedAfterIt)
{
    TSupplement* hay = F.Supp(F.Hay);
    EXPECT_EQ(hay->Name(), "Hay");
    EXPECT_EQ(hay->Code(), QLatin1Char('U'));
    EXPECT_EQ(F.Supps().FindOrCreateByFeed(F.Hay), hay);
    EXPECT_EQ(F.Supps().FindByFeed(F.Kale), nullptr);
    F.Hay->SetName(QStringLiteral("Meadow hay"));
    EXPECT_EQ(hay->Name(), "Meadow hay") << "the feed's name while it has one";
    hay->SetFeed(nullptr);
    EXPECT_EQ(hay->Name(), "Hay");
}

// Refresh drops the empty nuts and the item without a feed, keeps hay because it is fed and silage
// because it is marked, and adds kale for the crop. Those kept hold their order and the new one
// comes last.
TEST_F(Supplements, RefreshKeepsWhatThePlanUses)
{
    TBlock* block = F.AddBlock(20);
    F.AddCrop(*block, F.Kale, 2, TLandFarm::Day(2012, 9, 1), TLandFarm::Day(2012, 12, 1));
    F.Supp(F.Hay)->SetFedOut(Oct, false, 3);
    F.Supp(F.Nuts);
    F.Supp(F.Silage)->SetMarked(true);
    F.Supps().AddItem();
    EXPECT_FALSE(F.Supps().Intact());

    F.Supps().Refresh();
    EXPECT_TRUE(F.Supps().Intact());
    ASSERT_EQ(F.Supps().Count(), 3);
    EXPECT_EQ(F.Supps().Supps(0)->Feed(), F.Hay);
    EXPECT_EQ(F.Supps().Supps(1)->Feed(), F.Silage) << "marked";
    EXPECT_EQ(F.Supps().Supps(2)->Feed(), F.Kale) << "the crop's";
    EXPECT_TRUE(F.Supps().InUse(F.Kale));
    EXPECT_TRUE(F.Supps().InUse(F.Silage)) << "marked";

    // With its mark gone, silage has nothing to keep it. The no-purge setting holds it through one
    // purge, and the next removes it, leaving hay and kale.
    F.Supps().UnmarkAll();
    EXPECT_FALSE(F.Supps().InUse(F.Silage));
    F.Supps().SetNoPurge(true);
    F.Supps().PurgeEmptySupplements();
    EXPECT_EQ(F.Supps().Count(), 3);
    F.Supps().SetNoPurge(false);
    F.Supps().PurgeEmptySupplements();
    EXPECT_EQ(F.Supps().Count(), 2);
    // Purging for a named feed removes its supplement even when it is not empty: hay still had 3
    // fed out in October.
    F.Supps().PurgeSupplementForFeed(F.Hay);
    EXPECT_EQ(F.Supps().FindByFeed(F.Hay), nullptr);
}

// Writing is not a pure read: outside a backup it first drops empty supplements from the list
// itself, so Count goes from 1 to 0.
TEST_F(Supplements, AnEmptySupplementIsPurgedAtSavingButNotByTheBackup)
{
    const auto written = [this] {
        TStream stream;
        F.Supps().WriteStream(stream);
        return BytesOf(stream);
    };
    F.Supp(F.Nuts);
    // This flag is shared by the whole program, so it is put back at once. Left on, it would keep
    // the next write from purging.
    WritingBackup = true;
    const std::vector<int> backup = written();
    WritingBackup = false;
    EXPECT_EQ(F.Supps().Count(), 1) << "the backup keeps it";
    // Four bytes for the list's count, then 24 for the record: three empty month arrays of 4, a
    // feed index of 4 and two stock figures of 4 each.
    EXPECT_EQ(backup.size(), 4u + 24u);
    EXPECT_EQ(written(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(F.Supps().Count(), 0);
}

// The display is the run's first six months, to December 2012, so a purchase in March 2013 counts
// for the run but not for the display.
TEST_F(Supplements, EmptinessOverTheRunAndTheDisplay)
{
    F.Farm.Cal()->Display().SetCount(6);
    TSupplement* supplement = F.Supp(F.Nuts);
    EXPECT_TRUE(supplement->IsEmpty());
    EXPECT_TRUE(supplement->IsDisplayEmpty());
    supplement->SetBought(201303, 2);
    EXPECT_FALSE(supplement->IsEmpty());
    EXPECT_TRUE(supplement->IsDisplayEmpty()) << "bought after the display";
    EXPECT_TRUE(supplement->HasTrading()) << "the whole run is examined";
    EXPECT_TRUE(F.Supps().InUse(F.Nuts));
    EXPECT_FALSE(F.Supps().DisplayInUse(F.Nuts));
    // A mark keeps a supplement from being empty although it trades nothing, so IsEmpty and
    // HasTrading can differ.
    supplement->SetMarked(true);
    supplement->SetBought(201303, 0);
    EXPECT_FALSE(supplement->HasTrading());
    EXPECT_FALSE(supplement->IsEmpty()) << "marked";
}

// Emptiness is decided from stored values and crops without starting the account, then compared
// with what the account finds. The two agree except for a sale that the run cuts away.
TEST_F(Supplements, EmptinessIsReadFromWhatIsStoredWithoutARun)
{
    const struct
    {
        const char* What;
        // Changes a new farm and its hay supplement before emptiness is asked for.
        std::function<void(TFeedFarm&, TSupplement&)> Make;
        bool Empty;
        // A sale the stock cannot meet: the run cuts it to nothing, but until
        // it does the sale is the user's and keeps the supplement.
        bool RunCutsIt = false;
    } cases[] = {
        {"nothing", [](TFeedFarm&, TSupplement&) {}, true},
        {"opening stock", [](TFeedFarm&, TSupplement& S) { S.SetOpenOnHand(5); }, false},
        {"fed out", [](TFeedFarm&, TSupplement& S) { S.SetFedOut(Oct, false, 3); }, false},
        {"sold", [](TFeedFarm&, TSupplement& S) { S.SetSold(Jun, 1); }, false, true},
        {"fed out after the run", [](TFeedFarm&, TSupplement& S) { S.SetFedOut(201308, false, 3); }, true},
        {"a crop harvested in the run",
         [](TFeedFarm& F, TSupplement&) {
             F.AddCrop(*F.AddBlock(20), F.Hay, 2, TLandFarm::Day(2012, 9, 1), TLandFarm::Day(2012, 12, 1));
         },
         false},
        {"a crop sown before the run at a cost",
         [](TFeedFarm& F, TSupplement&) {
             // The yield is nothing and the crop ended before the run, but its cost of 100 still
             // falls in the run, so the supplement is not empty.
             TCrop* crop =
                 F.AddCrop(*F.AddBlock(20), F.Hay, 0, TLandFarm::Day(2012, 5, 1), TLandFarm::Day(2012, 6, 1));
             crop->ProductionCostActual().SetValue(100);
         },
         false},
        {"a crop of nothing after the run",
         [](TFeedFarm& F, TSupplement&) {
             F.AddCrop(*F.AddBlock(20), F.Hay, 0, TLandFarm::Day(2013, 8, 1), TLandFarm::Day(2013, 9, 1));
         },
         true},
        {"another feed's crop",
         [](TFeedFarm& F, TSupplement&) {
             F.AddCrop(*F.AddBlock(20), F.Kale, 2, TLandFarm::Day(2012, 9, 1), TLandFarm::Day(2012, 12, 1));
         },
         true},
    };
    for (const auto& c : cases) {
        TFeedFarm farm;
        TSupplement& supplement = *farm.Supp(farm.Hay);
        c.Make(farm, supplement);
        // These checks come before the periods are read below, because that read runs the account
        // and cuts a sale the stock cannot meet.
        EXPECT_EQ(supplement.IsEmpty(), c.Empty) << c.What;
        EXPECT_FALSE(supplement.Periods().Intact()) << c.What << ": no run";
        EXPECT_FALSE(farm.Plan->Periods().Intact()) << c.What << ": no run of the farm";
        // The run agrees.
        const TSuppPeriodSet& run = *supplement.Periods().All();
        EXPECT_EQ(run.Consumed() > 0 || run.Produced() > 0 || run.TotCost() > 0 || run.Sold() > 0 ||
                      supplement.OpenOnHand() > 0,
                  !c.Empty && !c.RunCutsIt)
            << c.What;
    }
}

TEST_F(Supplements, ClearAndBuyingTheDeficit)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    supplement->SetFedOut(Jul, false, 5);
    supplement->SetBought(Aug, 1);
    supplement->SetFedOut(Aug, false, 3);
    supplement->BuyToFillDeficit();
    EXPECT_EQ(supplement->Bought(Jul), 5);
    EXPECT_EQ(supplement->Bought(Aug), 7) << "its deficit, July's shortfall carried in it";
    EXPECT_EQ(supplement->Periods().All()->Deficit(), 0);

    // The sale and opening stock are added so that Clear has purchases, feedings, sales and stock
    // to remove, after which the supplement counts as empty.
    supplement->SetSold(Sep, 1);
    supplement->SetOpenOnHand(2);
    supplement->Clear();
    EXPECT_EQ(supplement->OpenOnHand(), 0);
    EXPECT_TRUE(supplement->IsEmpty());
}

// Money

TEST_F(Supplements, DisplayMoneyByClass)
{
    TSupplement* nuts = F.Supp(F.Nuts);
    nuts->SetBought(Jul, 10);
    nuts->SetSold(Aug, 4);
    TSupplement* silage = F.Supp(F.Silage);
    silage->SetOpenOnHand(4);
    silage->SetSold(Aug, 2);
    EXPECT_EQ(F.Supps().Cost(), 20);
    EXPECT_EQ(F.Supps().CostByClass(fcBuyOnly), 20);
    EXPECT_EQ(F.Supps().CostByClass(fcConserved), 0);
    EXPECT_EQ(F.Supps().Income(), 108);
    EXPECT_EQ(F.Supps().IncomeByClass(fcConserved), 100);
    // Here 2 tonnes of silage count as 1800 kg, plain dry matter at 900 kg a tonne, unlike the
    // 1000 kg of standard dry matter that a period set uses for a tonne sold.
    EXPECT_FLOAT_EQ(F.Supps().DMSold(), 4 + 1800);
}

// Interest is the mean of the start and end values times the yearly rate times days over 365: 2000
// x 10% x 30 / 365 = 16.438. A month of 29 days counts as 28, so a leap year changes nothing.
TEST(FeedMoney, InterestOnTheMeanCapitalInFeed)
{
    EXPECT_NEAR(FeedInterest(1000, 3000, 10, 30), 16.438f, 0.001f);
    EXPECT_EQ(FeedInterest(1000, 3000, 10, 29), FeedInterest(1000, 3000, 10, 28)) << "a leap February";
    EXPECT_EQ(FeedInterest(1000, 3000, 0, 30), 0);
    // Six classes share four records: forage goes with feed crops, and calf feed with bought feed.
    const std::pair<TFeedClass, TFeedRecord> records[] = {
        {fcConserved, frConservation}, {fcCashCrop, frCashCrop},  {fcFeed, frFeedCrop},
        {fcForage, frFeedCrop},        {fcBuyOnly, frBoughtFeed}, {fcCalfFeed, frBoughtFeed}};
    for (const auto& [feedClass, record] : records)
        EXPECT_EQ(FeedRecordOf(feedClass), record) << feedClass;
}

// A run starting in September makes the stock on hand that month's opening. Nuts at a price of 1
// go from 1000 to 1000 + 2000 = 3000, a mean of 2000, which earns the 16.438 of the test above.
TEST(FeedMoney, AMonthsFeedMoneyByRecord)
{
    // September has 30 days.
    TFeedFarm farm(Sep);
    farm.Farm.Prices().SetInterestRate(10);
    EXPECT_EQ(farm.Supps().MonthMoney(Sep).Record(frBoughtFeed).Interest, 0) << "no supplements, no money";

    farm.Nuts->SetCashPrice(1);
    TSupplement* nuts = farm.Supp(farm.Nuts);
    nuts->SetOpenOnHand(1000);
    nuts->SetBought(Sep, 2000);
    TFeed* wheat = farm.Wheat;
    TSupplement* grain = farm.Supp(wheat);
    grain->SetOpenOnHand(2);
    grain->SetSold(Sep, 1);

    const TFeedMoney money = farm.Supps().MonthMoney(Sep);
    const TFeedClassMoney& bought = money.Record(frBoughtFeed);
    EXPECT_EQ(bought.CapValStart, 1000);
    EXPECT_EQ(bought.CapValEnd, 3000);
    EXPECT_EQ(bought.BuyCost, 2000);
    EXPECT_EQ(bought.Cost, 2000);
    EXPECT_NEAR(bought.Interest, 16.438f, 0.001f);

    const TFeedClassMoney& cash = money.Record(frCashCrop);
    EXPECT_EQ(cash.CapValStart, 2 * wheat->CashPrice());
    EXPECT_EQ(cash.Income, wheat->CashPrice());
    EXPECT_FLOAT_EQ(cash.DMSold, wheat->UnitsToDM1(true, 1));
    EXPECT_GT(cash.Interest, 0);

    // Every feed but cash crops: bought feed's values and costs, no wheat.
    EXPECT_EQ(money.NonCashCrop.CapValStart, 1000);
    EXPECT_EQ(money.NonCashCrop.CapValEnd, 3000);
    EXPECT_EQ(money.NonCashCrop.Income, 0);
    EXPECT_EQ(money.NonCashCrop.DMSold, 0);
    EXPECT_EQ(money.NonCashCrop.BuyCost, 2000);
    EXPECT_EQ(money.NonCashCrop.Cost, 2000);
    // The combined figures carry no interest although bought feed has some, so interest has to be
    // read from the separate records.
    EXPECT_EQ(money.NonCashCrop.Interest, 0);
    EXPECT_EQ(money.Record(frConservation).Interest, 0);
}

// Twenty-four months from February 2012 hold a leap and an ordinary February. The stock stays at
// 365, so both earn 365 x 10% x 28 / 365 = 2.8.
TEST(FeedMoney, ALeapFebruaryEarnsAsAnyFebruary)
{
    TFeedFarm farm(201202, 24);
    farm.Farm.Prices().SetInterestRate(10);
    farm.Nuts->SetCashPrice(1);
    farm.Supp(farm.Nuts)->SetOpenOnHand(365);
    EXPECT_FLOAT_EQ(farm.Supps().MonthMoney(201202).Record(frBoughtFeed).Interest,
                    farm.Supps().MonthMoney(201302).Record(frBoughtFeed).Interest);
    EXPECT_FLOAT_EQ(farm.Supps().MonthMoney(201202).Record(frBoughtFeed).Interest, 365 * 0.1f * 28 / 365);
}

// Feeds in use

TEST_F(Supplements, AFeedIsInUseWhileAPlanFeedsOrGrowsIt)
{
    EXPECT_FALSE(F.Nuts->IsInUse());
    TSupplement* supplement = F.Supp(F.Nuts);
    EXPECT_FALSE(F.Nuts->IsInUse()) << "an empty supplement";
    EXPECT_TRUE(F.Nuts->CanDelete());
    supplement->SetFedOut(Aug, false, 2);
    EXPECT_TRUE(F.Nuts->IsInUse());
    EXPECT_FALSE(F.Nuts->CanDelete());
    EXPECT_TRUE(F.Nuts->BeingFed());
    EXPECT_FALSE(F.Nuts->BeingProduced());

    TBlock* block = F.AddBlock(10);
    F.AddCrop(*block, F.Hay, 1, TLandFarm::Day(2012, 8, 1), TLandFarm::Day(2012, 9, 1));
    EXPECT_TRUE(F.Hay->IsInUse());
    EXPECT_FALSE(F.Hay->BeingProduced()) << "no supplement of it yet";
    // The crop already puts hay in use, but BeingProduced asks the supplements, and hay has none
    // until Refresh makes one for the crop.
    F.Supps().Refresh();
    EXPECT_TRUE(F.Hay->BeingProduced());
    EXPECT_TRUE(F.Supps().BeingProduced(F.Hay));
    EXPECT_FALSE(F.Supps().BeingFed(F.Hay));
}

// Changing a feed only marks the account as stale, and the next read works it out. Each read here
// also makes the account current again, so the following Intact check can show a new change.
TEST_F(Supplements, AChangeOfAFeedInUseReworksTheAccount)
{
    TSupplement* supplement = F.Supp(F.Silage);
    supplement->SetOpenOnHand(2);
    supplement->SetSold(Jul, 1);
    ASSERT_EQ(supplement->Periods().All()->SellIncome(), 50);
    F.Silage->SetCashPrice(60);
    EXPECT_FALSE(supplement->Periods().Intact()) << "money";
    EXPECT_EQ(supplement->Periods().All()->SellIncome(), 60);
    F.Silage->SetAutoBuy(true);
    EXPECT_FALSE(supplement->Periods().Intact()) << "a value of the run";
}

// The message counts the crops of this feed at the time of the change, so one crop and three give
// different wording. The messages pile up and are compared once at the end, where the change to
// 170 has added none.
TEST_F(Supplements, ChangingTheUtilisationOfACropsFeedTellsTheUser)
{
    TBlock* block = F.AddBlock(20);
    F.Kale->SetUtilisation(60);
    EXPECT_TRUE(F.Ui.Messages().empty()) << "no crop";
    F.AddCrop(*block, F.Kale, 1, TLandFarm::Day(2012, 8, 1), TLandFarm::Day(2012, 9, 1));
    F.Kale->SetUtilisation(65);
    F.AddCrop(*block, F.Kale, 1, TLandFarm::Day(2012, 10, 1), TLandFarm::Day(2012, 11, 1));
    F.AddCrop(*block, F.Kale, 1, TLandFarm::Day(2012, 12, 1), TLandFarm::Day(2013, 1, 1));
    F.Kale->SetUtilisation(70);
    F.Kale->SetUtilisation(170);
    EXPECT_EQ(
        F.Ui.Messages(),
        (std::vector<QString>{
            QStringLiteral("NB. This change will affect the utilised yield of the existing Kale crop on this "
                           "farm."),
            QStringLiteral("NB. This change will affect the utilised yield of the 3 existing Kale crops on "
                           "this farm.")}));
}

// A stored sale blocks the change, but opening stock does not: the 5 on hand are still there when
// the second attempt succeeds.
TEST_F(Supplements, BuyingCannotStopWhilePlansTradeTheFeed)
{
    F.Nuts->SetCanBuy(true);
    TSupplement* supplement = F.Supp(F.Nuts);
    supplement->SetSold(Jun, 2);
    supplement->SetOpenOnHand(5);
    F.Nuts->SetCanBuy(false);
    EXPECT_TRUE(F.Nuts->CanBuy());
    EXPECT_EQ(F.Ui.Messages(),
              (std::vector<QString>{QStringLiteral(
                  "Cannot change this until existing sales/purchases of this feed are deleted.")}));
    supplement->SetSold(Jun, 0);
    F.Nuts->SetCanBuy(false);
    EXPECT_FALSE(F.Nuts->CanBuy());
}

// Records

// A supplement's record as files of Version hold it: fed out of July 3,
// bought in August 2 and sold in September 1, the feed at Feed, 4 on hand
// at the start and 6 at the end.
TStream SupplementImage(int Version, std::int32_t Feed)
{
    // Each branch writes what a file of that version holds, in order. Feeding is a month array
    // from 6136 on and before that twelve plain values; purchases and sales exist only after 6202.
    TStream s;
    if (Version >= 6136) {
        WriteMonthArray(s, Version, {{Jul, 3}});
    } else {
        // The old form lists calendar months from January, not from the run's start. The 9 in
        // January tells the two apart, as it must be read as January 2013.
        for (int month = 1; month <= 12; ++month)
            s.WriteSingle(month == 7 ? 3.0f : (month == 1 ? 9.0f : 0.0f));
    }
    if (Version > 6202) {
        WriteMonthArray(s, Version, {{Aug, 2}});
        WriteMonthArray(s, Version, {{Sep, 1}});
    }
    s.WriteInt32(Feed);
    s.WriteSingle(4);
    s.WriteSingle(6);
    // Files before 6208 end with one more number, and those from 6124 to 6207 with two. A reader
    // that skipped the wrong number would not finish at the end of the stream.
    if (Version < 6208)
        s.WriteInt32(0);
    if (Version > 6123 && Version < 6208)
        s.WriteInt32(0);
    return s;
}

TStream ListImage(int Version, std::int32_t Feed)
{
    TStream s;
    // One supplement follows, so this count has to match the single record written after it.
    s.WriteInt32(1);
    s.WriteBytes(SupplementImage(Version, Feed).Data());
    return s;
}

// Reading must use the whole image, and each save mode must write the same bytes back.
TEST_F(Supplements, RecordOfTheCurrentLayoutInEverySaveMode)
{
    const int nuts = F.Farm.Feeds().IndexOf(F.Nuts);
    TStream image = ListImage(CurrentFileVersion, nuts);
    F.Supps().ReadStream(image);
    EXPECT_TRUE(image.AtEnd());
    ASSERT_EQ(F.Supps().Count(), 1);
    TSupplement& read = *F.Supps().Supps(0);
    EXPECT_EQ(read.Feed(), F.Nuts);
    EXPECT_EQ(read.FedOut(Jul, false), 3);
    EXPECT_EQ(read.Bought(Aug), 2);
    EXPECT_EQ(read.Sold(Sep), 1);
    EXPECT_EQ(read.OpenOnHand(), 4);
    // The closing stock is the stored figure. The account would give 4 - 3 + 2 - 1 = 2.
    EXPECT_EQ(read.CloseOnHand(), 6);

    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        SCOPED_TRACE(mode);
        TSaveModeScope scope(mode);
        TStream written;
        F.Supps().WriteStream(written);
        EXPECT_EQ(BytesOf(written), BytesOf(ListImage(CurrentFileVersion, nuts)));
    }
}

// The versions stand on both sides of each change of layout, such as 6135 and 6136 for the
// feeding, so a limit that is off by one shows up.
TEST_F(Supplements, OlderLayouts)
{
    // The index comes from the fixture's farm but is read into another, which works because both
    // are built with the same feeds in the same order.
    const int nuts = F.Farm.Feeds().IndexOf(F.Nuts);
    for (const int version : {6122, 6123, 6124, 6135, 6136, 6202, 6203, 6207, 6208, 6338, 6339}) {
        SCOPED_TRACE(version);
        TFeedFarm farm;
        TStream image = ListImage(version, nuts);
        {
            // The version applies only within this block, so the checks after it run with the
            // setting restored.
            TReadingVersionScope scope(static_cast<std::int16_t>(version));
            farm.Supps().ReadStream(image);
        }
        EXPECT_TRUE(image.AtEnd());
        ASSERT_EQ(farm.Supps().Count(), 1);
        const TSupplement& read = *farm.Supps().Supps(0);
        EXPECT_EQ(read.Feed(), farm.Nuts);
        EXPECT_EQ(read.FedOut(Jul, false), 3);
        EXPECT_EQ(read.FedOut(201301, false), version < 6136 ? 9 : 0) << "January of the run";
        EXPECT_EQ(read.Bought(Aug), version > 6202 ? 2 : 0);
        EXPECT_EQ(read.Sold(Sep), version > 6202 ? 1 : 0);
        EXPECT_EQ(read.OpenOnHand(), 4);
        EXPECT_EQ(read.CloseOnHand(), 6);
    }
}

// A feed index is good from -1, meaning none, to Count - 1. Count and -2 lie just outside on
// either side and must raise a format error instead of leaving the supplement without a feed.
TEST_F(Supplements, DamagedRecordsAreRefused)
{
    TStream none = ListImage(CurrentFileVersion, -1);
    F.Supps().ReadStream(none);
    ASSERT_EQ(F.Supps().Count(), 1);
    EXPECT_EQ(F.Supps().Supps(0)->Feed(), nullptr) << "-1 names none";

    for (const std::int32_t feed : {F.Farm.Feeds().Count(), -2}) {
        TStream unknown = ListImage(CurrentFileVersion, feed);
        // Written out rather than with EXPECT_THROW because the message is checked too.
        try {
            F.Supps().ReadStream(unknown);
            ADD_FAILURE() << "read feed " << feed;
        } catch (const EFileFormatError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("it names an unknown feed")))
                << error.Message().toStdString();
        }
    }
    // The count promises two records but only one follows, so the reader runs out of data.
    TStream tooMany;
    tooMany.WriteInt32(2);
    tooMany.WriteBytes(SupplementImage(CurrentFileVersion, 0).Data());
    EXPECT_THROW(F.Supps().ReadStream(tooMany), EFileFormatError);
}

TEST_F(Supplements, UndoRestoresEverySupplement)
{
    TSupplement* nuts = F.Supp(F.Nuts);
    nuts->SetFedOut(Jul, false, 3);
    nuts->SetOpenOnHand(4);
    TStream before;
    F.Supps().WriteStream(before);
    F.Snapshot();
    // Times are in days, so this is five seconds before the clock's time, taken before the changes
    // that the undo has to take back.
    const TDateTime moment = F.Clock.Value() - 5.0 / 86400;

    nuts->SetFedOut(Jul, false, 8);
    nuts->SetBought(Aug, 2);
    nuts->SetSold(Jun, 1);
    nuts->SetOpenOnHand(1);
    F.Supp(F.Hay)->SetFedOut(Sep, false, 2);
    F.Farm.Undo(moment);

    // Comparing whole streams also covers the count, so the hay supplement made after the snapshot
    // must be gone.
    TStream after;
    F.Supps().WriteStream(after);
    EXPECT_EQ(after.Data(), before.Data());
    EXPECT_EQ(nuts->Periods().All()->Consumed(), 3) << "the account is worked out again";
}

// The farm's year operations

TEST_F(Supplements, DropAndMoveTheMonths)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    for (const int code : {Jul, Oct, Dec, 201303}) {
        supplement->SetFedOut(code, false, 1);
        supplement->SetBought(code, 2);
        // More is sold than the 2 bought, so running the account would cut these sales. The checks
        // read stored values only.
        supplement->SetSold(code, 3);
    }
    F.Supps().DropAfter(Dec);
    EXPECT_EQ(supplement->FedOut(Dec, false), 1);
    EXPECT_EQ(supplement->Bought(201303), 0);
    EXPECT_EQ(supplement->Sold(201303), 0);
    F.Supps().DropBefore(Oct);
    EXPECT_EQ(supplement->FedOut(Jul, false), 0);
    EXPECT_EQ(supplement->Sold(Oct), 3);
    F.Supps().MoveYear(1);
    EXPECT_EQ(supplement->FedOut(201310, false), 1);
    EXPECT_EQ(supplement->Bought(201312), 2);
    EXPECT_EQ(supplement->Sold(Oct), 0);
}

// Extend fills the months just added from the template's last year, so the run's count is raised
// before each call. With its own plan as template, August 2012 is repeated in August 2013.
TEST_F(Supplements, ExtendingTheRunRepeatsTheLastYear)
{
    TSupplement* supplement = F.Supp(F.Nuts);
    supplement->SetFedOut(Aug, false, 5);
    supplement->SetBought(Sep, 2);
    supplement->SetSold(Oct, 1);
    supplement->SetOpenOnHand(10);
    F.Supps().SetExtendTemplate(&F.Supps());
    F.Farm.Cal()->Run().SetCount(24);
    F.Supps().Extend(12);
    EXPECT_EQ(supplement->FedOut(201308, false), 5);
    EXPECT_EQ(supplement->Bought(201309), 2);
    EXPECT_EQ(supplement->Sold(201310), 1);
    EXPECT_EQ(F.Supps().Count(), 1);

    // Another farm's plan: its feeds are matched, or copied when missing.
    TFeedFarm other;
    TFeed* straw = other.Farm.Feeds().AddFeed(QStringLiteral("Straw"), fcBuyOnly, QStringLiteral("bales"), 20,
                                              85, 7, 65, 0, 6, 0, 0, 0, 0);
    other.Supp(straw)->SetFedOut(Jul, false, 4);
    other.Supp(other.Nuts)->SetFedOut(Jun, false, 6);
    // The template is given by address, so the other farm must outlive the call that uses it. Its
    // July 2012 and June 2013 land in the third year, July 2014 and June 2015.
    F.Supps().SetExtendTemplate(&other.Supps());
    F.Farm.Cal()->Run().SetCount(36);
    F.Supps().Extend(12);
    TFeed* copied = F.Farm.Feeds().FindByName(QStringLiteral("Straw"));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(F.Supps().FindByFeed(copied)->FedOut(201407, false), 4);
    EXPECT_EQ(supplement->FedOut(201506, false), 6) << "the matching feed's supplement";

    F.Supps().SetExtendTemplate(nullptr);
    F.Farm.Cal()->Run().SetCount(48);
    F.Supps().Extend(12);
    EXPECT_EQ(supplement->FedOut(201606, false), 0) << "no template, nothing copied";
}

} // namespace
