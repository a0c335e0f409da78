/*
 * Checks the arithmetic of the financial records, from single amounts through stock, feed and
 * expense records up to a whole plan and annual accounts. Most tests enter amounts by hand and
 * read the totals derived from them. The FinancialSets tests instead build a list of months and
 * read sets of them, where flows are summed while opening and closing values mostly come from the
 * end months. A set keeps its first result, so the list has to refresh its sets after a period
 * changes.
 */
#include "finance/records/AnnualFinancial.h"
#include "finance/records/PlanFinancialData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stock amounts

TEST(StockFinancialParameter, HeadPresentKeepsTheLargerMonthAndSumsMobsOfAMonth)
{
    TStockFinancialData a;
    TStockFinancialData b;
    a.GrazingOn().SetMaxNumber(100);
    b.GrazingOn().SetMaxNumber(120);
    TStockFinancialData months;
    // With true the records count as different months, where the same animals may be present in
    // both, so the head present is the larger of 100 and 120.
    months.AddFrom(a, true);
    months.AddFrom(b, true);
    EXPECT_EQ(months.GrazingOn().MaxNumber(), 120);
    TStockFinancialData mobs;
    // With false they count as mobs of the same month, which are different animals, so the heads
    // add up to 220.
    mobs.AddFrom(a, false);
    mobs.AddFrom(b, false);
    EXPECT_EQ(mobs.GrazingOn().MaxNumber(), 220);
}

TEST(StockFinancialParameter, PerHeadAndPerKgFigures)
{
    TStockFinancialData data;
    TStockFinancialParameter& sale = data.Store();
    sale.SetMaxNumber(50);
    // Adds 2500 kg and 1000 dollars. No head is transacted yet, so the 50 present are the divisor:
    // 2500 / 50 is 50 kg and 1000 / 50 is 20 dollars.
    sale.AddValue2(2500, 1000);
    EXPECT_EQ(sale.KgPerHead(), 50) << "per head present when none was transacted";
    EXPECT_EQ(sale.DollarsPerHead(), 20);
    // Once a transacted number is set it takes the place of the head present: 2500 / 25 gives 100
    // kg per head.
    sale.SetTotNumber(25);
    EXPECT_EQ(sale.KgPerHead(), 100);
    EXPECT_EQ(sale.BestNumber(), 25);
    // A negative weight is still divided by: 1000 / -500 is -2. The guard is for exactly zero, not
    // for anything below it.
    sale.SetTotKg(-500);
    EXPECT_EQ(sale.DollarsPerKg(), -2) << "only 0 kg gives 0";
    sale.SetTotKg(0);
    EXPECT_EQ(sale.DollarsPerKg(), 0);
}

TEST(StockFinancialParameter, ANegativeAmountAloneIsNothingForStock)
{
    TStockFinancialData data;
    // The dollars stand alone, with no head or weight beside them, and a stock amount does not
    // count that as activity.
    data.Purchases().SetValue(-5);
    EXPECT_FALSE(data.Purchases().Any());
    EXPECT_TRUE(data.NetSales().Any()) << "a plain amount counts when negative";
}

TEST(StockFinancialData, DerivedAmountsFollowTheirParts)
{
    // The small costs and incomes all differ, so a part left out or counted twice shows up in the
    // totals.
    TStockFinancialData s;
    s.CapValStart().SetValue(1000);
    s.CapValEnd().SetValue(1500);
    s.Store().SetValue(300);
    s.Works().SetValue(200);
    s.Purchases().SetValue(100);
    s.InternalSales().SetValue(40);
    s.InternalPurchases().SetValue(10);
    s.GrazingOn().SetValue(7);
    s.Velvet().SetValue(11);
    s.Wool().SetValue(13);
    s.Health().SetValue(1);
    s.Shearing().SetValue(2);
    s.Velveting().SetValue(3);
    s.GrazingOff().SetValue(4);
    s.Interest().SetValue(5);
    EXPECT_EQ(s.CapValChange().Dollars(), 500);
    // Store and works sales less purchases: 300 + 200 - 100.
    EXPECT_EQ(s.NetSales().Dollars(), 400);
    EXPECT_EQ(s.NetInternalSales().Dollars(), 30);
    // The change in capital value counts as revenue along with sales, grazing, velvet and wool,
    // 961 in all.
    EXPECT_EQ(s.Revenue().Dollars(), 30 + 400 + 7 + 500 + 11 + 13);
    // Health, shearing, velveting and grazing off make 1 + 2 + 3 + 4. Interest of 5 is added only
    // in Costs().
    EXPECT_EQ(s.CostsExclInterest().Dollars(), 10);
    EXPECT_EQ(s.Costs().Dollars(), 15);
    EXPECT_EQ(s.Margin().Dollars(), 961 - 15);
    // Revenue was already read once, so this shows that it is derived again on reading: 961 - 13
    // is 948.
    s.Wool().SetValue(0);
    EXPECT_EQ(s.Revenue().Dollars(), 948) << "never stale";
}

// Feed and expense records

TEST(FeedFinancialData, SumsTheFourKindsAndLeavesTheNonCashCropViewOut)
{
    TFeedFinancialData f;
    f.CashCrop().CapValStart().SetValue(100);
    f.CashCrop().CapValEnd().SetValue(150);
    f.CashCrop().Income().SetValue(20);
    f.CashCrop().Cost().SetValue(5);
    f.BoughtFeed().CapValEnd().SetValue(10);
    f.BoughtFeed().Interest().SetValue(2);
    f.BoughtFeed().SetDMSold(400);
    // The huge amounts make it plain if this view leaks into a total. It must stay out, or feed
    // would be counted twice.
    f.NonCashCrop().CapValEnd().SetValue(1e6f);
    f.NonCashCrop().Income().SetValue(1e6f);
    f.NitrogenCost().SetValue(7);
    EXPECT_EQ(f.CapValStartAll().Dollars(), 100);
    // Closing values of the cash crop and bought feed, 150 + 10.
    EXPECT_EQ(f.CapValEndAll().Dollars(), 160);
    EXPECT_EQ(f.CapValChangeAll().Dollars(), 60);
    // The capital change of 60 plus income of 20. Costs without interest are then 5 + 7 for
    // nitrogen, and interest of 2 brings them to 14, leaving a margin of 66.
    EXPECT_EQ(f.Revenue().Dollars(), 80);
    EXPECT_EQ(f.CostsExclInterest().Dollars(), 12);
    EXPECT_EQ(f.Interest().Dollars(), 2);
    EXPECT_EQ(f.Costs().Dollars(), 14);
    EXPECT_EQ(f.Margin().Dollars(), 66);
    EXPECT_EQ(f.DMSold(), 400);
    // Interest is divided by the dry matter sold of its own kind. The expected value is the same
    // float division, so exact equality holds.
    EXPECT_EQ(f.BoughtFeed().Interest().DollarsPerKgDM(), 2.0f / 400);
    EXPECT_TRUE(f.AnyActivity());
    f.Clear();
    EXPECT_FALSE(f.AnyActivity());
    // After Clear() the dry matter is 0, and the rate reads 0 instead of dividing by it.
    EXPECT_EQ(f.BoughtFeed().Interest().DollarsPerKgDM(), 0) << "no dry matter";
}

TEST(FeedClassFinancialData, DerivedAmounts)
{
    TFeedClassFinancialData k;
    k.CapValStart().SetValue(100);
    k.CapValEnd().SetValue(300);
    k.Income().SetValue(50);
    k.Cost().SetValue(30);
    k.Interest().SetValue(5);
    EXPECT_EQ(k.CapValChange().Dollars(), 200);
    // The mean of opening and closing, (100 + 300) / 2, which here happens to equal the change of
    // 200.
    EXPECT_EQ(k.CapValMean().Dollars(), 200);
    EXPECT_EQ(k.Revenue().Dollars(), 250);
    // Revenue of 250 less cost of 30 and interest of 5.
    EXPECT_EQ(k.Margin().Dollars(), 215);
}

TEST(ExpFinancialData, SubtotalsAndTotals)
{
    TExpFinancialData e;
    for (int i = 0; i < elCount; ++i)
        e.Line(static_cast<TExpLine>(i)).SetValue(static_cast<float>(1 << (i % 8)));
    const struct
    {
        const char* Name;
        // The lambdas spell out a reference as their return type because this function type
        // returns one. Returning by value would leave the reference bound to a temporary that is
        // already gone.
        std::function<const TFinancialParameter&()> Read;
        std::initializer_list<TExpLine> Lines;
    } cases[] = {{"TotWages", [&]() -> const auto& {return e.TotWages();
}
,
{
    elWages, elMgtWage
}
} // namespace
, {"TotStock", [&]() -> const auto& {return e.TotStock();
}
,
{
    elHealth, elShearing, elVelveting
}
}
, {"TotFeed", [&]() -> const auto& {return e.TotFeed();
}
,
{
    elConservation, elCashCrop, elForageCrop, elBoughtFeed, elInventory, elRegrassing
}
}
, {"TotFeedCash", [&]() -> const auto& {return e.TotFeedCash();
}
,
{
    elConservation, elCashCrop, elForageCrop, elBoughtFeed, elRegrassing
}
}
, {"TotFertiliser", [&]() -> const auto& {return e.TotFertiliser();
}
,
{
    elFertiliser, elNitrogen
}
}
, {"TotWorking", [&]() -> const auto& {return e.TotWorking();
}
,
{
    elIrrigation, elWeedPest, elVehicles, elFuel, elRMLand, elRMPlant, elFreight, elElectricity
}
}
, {"TotOverheads", [&]() -> const auto& {return e.TotOverheads();
}
,
{
    elAdmin, elInsurance, elACC, elRates
}
}
, {"TotOther", [&]() -> const auto& {return e.TotOther();
}
,
{
    elLease, elInterest, elPrincipal, elDrawings, elTaxation
}
}
,
}
;
// The expected subtotal is added up from the listed lines, independently of the record's own
// method. TotFeed and TotFeedCash differ by the inventory line alone.
for (const auto& c : cases) {
    float sum = 0;
    for (const TExpLine line : c.Lines)
        sum += e.Line(line).Dollars();
    EXPECT_EQ(c.Read().Dollars(), sum) << c.Name;
}
float all = 0;
// Adds up all lines once, so a line that Total() misses or counts twice makes the figures differ.
for (int i = 0; i < elCount; ++i)
    all += e.Line(static_cast<TExpLine>(i)).Dollars();
EXPECT_EQ(e.Total().Dollars(), all) << "every line counts once";
// Depreciation and inventory are the two lines left out of the cash total.
EXPECT_EQ(e.CashTotal().Dollars(), all - e.Depreciation().Dollars() - e.Inventory().Dollars());
// No dry matter is set here, yet an expense line divides by 10000 and does not read 0 as feed
// interest does.
EXPECT_EQ(e.Wages().DollarsPerKgDM(), e.Wages().Dollars() / 10000);

TExpFinancialData twice;
// Expenses add up even with true, the flag that makes the head present of stock take the larger
// value.
twice.AddFrom(e, true);
twice.AddFrom(e, true);
EXPECT_EQ(twice.Total().Dollars(), 2 * all);
twice.Clear();
EXPECT_EQ(twice.Total().Dollars(), 0);
}

// The plan record

TEST(PlanFinancialData, ProfitabilityWithoutExpenses)
{
    TPlanFinancialData d;
    d.Stock().CapValStart().SetValue(1000);
    d.Stock().CapValEnd().SetValue(1200);
    d.Stock().Store().SetValue(500);
    d.Stock().Purchases().SetValue(100);
    d.Stock().Wool().SetValue(30);
    d.Stock().Velvet().SetValue(40);
    // Grazing income, like the bought feed income below, must not enter profitability. The large
    // amounts would swamp the expected 780 if it did.
    d.Stock().GrazingOn().SetValue(1e4f);
    d.Feed().CashCrop().Income().SetValue(50);
    d.Feed().NonCashCrop().Income().SetValue(60);
    d.Feed().BoughtFeed().Income().SetValue(1e5f);
    EXPECT_EQ(d.Profitability().Dollars(), 200 + 400 + 30 + 40 + 50 + 60);
    // Expenses come straight off the result: 780 - 80 is 700.
    d.Expenses().Wages().SetValue(80);
    EXPECT_EQ(d.Profitability().Dollars(), 700);
}

TEST(PlanFinancialData, RevenueCostsAndMarginJoinStockAndFeed)
{
    TPlanFinancialData d;
    d.Stock().Wool().SetValue(10);
    d.Stock().Health().SetValue(3);
    d.Stock().Interest().SetValue(1);
    d.Stock().SetDMEaten(900);
    d.Feed().Conservation().Income().SetValue(20);
    d.Feed().Conservation().Cost().SetValue(4);
    d.Feed().Conservation().Interest().SetValue(2);
    d.Feed().Conservation().SetDMSold(100);
    EXPECT_EQ(d.Revenue().Dollars(), 30);
    EXPECT_EQ(d.Interest().Dollars(), 3);
    // Health 3 and stock interest 1, plus conservation cost 4 and its interest 2.
    EXPECT_EQ(d.Costs().Dollars(), 10);
    EXPECT_EQ(d.Margin().Dollars(), 20);
    // Dry matter eaten by stock plus dry matter sold as feed, 900 + 100.
    EXPECT_EQ(d.DM(), 1000);
    // Comparing addresses shows that the species lookup gives the plan's own record and not a
    // copy.
    EXPECT_EQ(&d.SpeciesRecord(spDeer), &d.Deer());
    EXPECT_EQ(&d.SpeciesRecord(spDairy), &d.Dairy());
}

TEST(PlanFinancialData, ByIndexNamesEachAmountAndTheDefaultOutsideThem)
{
    TPlanFinancialData d;
    // ByIndex() may hand back a reference to this very object, so a fallback has to outlive the
    // result.
    const TFinancialParameter fallback(nullptr);
    // The expected addresses are taken when the table is built and compared later, so derived
    // amounts such as Margin() must give the same object on each call.
    const struct
    {
        int Index;
        const TFinancialParameter* Expected;
    } named[] = {{0, &d.Sheep().NetSales()},
                 {2, &d.Sheep().Wool()},
                 {6, &d.Beef().GrazingOn()},
                 {11, &d.Deer().Velvet()},
                 {14, &d.Feed().NonCashCrop().Income()},
                 {16, &d.Feed().CapValChangeAll()},
                 {22, &d.Feed().BoughtFeed().Cost()},
                 {23, &d.Feed().NitrogenCost()},
                 {25, &d.Stock().GrazingOff()},
                 {27, &d.Stock().Velveting()},
                 {28, &d.Stock().Shearing()},
                 {32, &d.Margin()}};
    for (const auto& n : named)
        EXPECT_EQ(&d.ByIndex(n.Index, fallback), n.Expected) << n.Index;
    // 33 is the index just past Margin(), and -1 covers the lower end.
    for (const int outside : {33, -1, 1000})
        EXPECT_EQ(&d.ByIndex(outside, fallback), &fallback) << outside;
    // Catches gaps at the indexes that the table above does not list.
    for (int i = 0; i <= TPlanFinancialData::LastIndex; ++i)
        EXPECT_NE(&d.ByIndex(i, fallback), &fallback) << i;
}

// Sets of periods

class FinancialSets : public ::testing::Test
{
protected:
    // Months from July 2012 on, each with a known record.
    void AddMonths(int Count)
    {
        // Month i uses n = i + 1: August, the second month, opens stock at 2000, closes it at 2010
        // and sells 2. One month's closing is not the next one's opening, so taking a value from
        // the wrong month shows.
        for (int i = 0; i < Count; ++i) {
            TPlanFinancialPeriod* period = List.Add();
            period->SetStartDate(EncodeDateOf(i));
            TPlanFinancialData& d = period->Data();
            const auto n = static_cast<float>(i + 1);
            for (TStockFinancialData* stock : {&d.Stock(), &d.Sheep(), &d.Beef(), &d.Deer(), &d.Dairy()}) {
                stock->CapValStart().SetValue(1000 * n);
                stock->CapValEnd().SetValue(1000 * n + 10);
                stock->Store().SetValue(n);
            }
            // Feed follows the same pattern on a smaller scale: for n = 2 each kind opens at 200
            // and closes at 201.
            for (TFeedClassFinancialData* kind :
                 {&d.Feed().CashCrop(), &d.Feed().FeedCrop(), &d.Feed().Conservation(),
                  &d.Feed().BoughtFeed(), &d.Feed().NonCashCrop()}) {
                kind->CapValStart().SetValue(100 * n);
                kind->CapValEnd().SetValue(100 * n + 1);
                kind->Income().SetValue(n);
            }
            d.Feed().NitrogenCost().SetValue(n);
            d.Expenses().Wages().SetValue(n);
        }
        // Lengths are worked out once all start dates are set, and the sets are refreshed last, so
        // that they see the finished periods.
        List.UpdatePeriodLengths();
        List.RefreshSets();
    }
    static TDateTime EncodeDateOf(int Month)
    {
        // Counts months from July 2012. Month 5 is December 2012; month 6 makes 12, which divides
        // to one more year and leaves remainder 0, January 2013.
        return EncodeDate(2012 + (6 + Month) / 12, (6 + Month) % 12 + 1, 1);
    }

    TPlanFinancialPeriodList List{nullptr};
};

TEST_F(FinancialSets, ASetOfOneMonthIsThatMonthExactly)
{
    AddMonths(3);
    // August is period 1 counting from 0, so its n is 2 and the fixed figures below are 200, 201
    // and 2.
    const TPlanFinancialData& month = List.MonthsByCode(201208, 0)->Data();
    const TPlanFinancialData& period = List.Periods(1)->Data();
    EXPECT_EQ(month.Stock().CapValStart().Dollars(), period.Stock().CapValStart().Dollars());
    EXPECT_EQ(month.Sheep().CapValEnd().Dollars(), period.Sheep().CapValEnd().Dollars());
    EXPECT_EQ(month.Feed().NonCashCrop().CapValStart().Dollars(), 200);
    EXPECT_EQ(month.Feed().Conservation().CapValEnd().Dollars(), 201);
    EXPECT_EQ(month.Stock().Store().Dollars(), 2);
    EXPECT_EQ(month.Expenses().Wages().Dollars(), 2);
    EXPECT_EQ(month.Profitability().Dollars(), period.Profitability().Dollars());
}

TEST_F(FinancialSets, AYearSumsFlowsAndOpensAndClosesWithItsEndMonths)
{
    AddMonths(12);
    const TPlanFinancialData& year = List.All()->Data();
    // The sum of 1 to 12, which is 78. The division is whole-number but exact.
    const float sum = 12 * 13 / 2;
    for (const TStockFinancialData* stock : {&year.Stock(), &year.Sheep(), &year.Dairy()}) {
        // Opening from the first month and closing from the last, 12000 + 10; adding up the
        // openings would give 78000.
        EXPECT_EQ(stock->CapValStart().Dollars(), 1000);
        EXPECT_EQ(stock->CapValEnd().Dollars(), 12010);
        EXPECT_EQ(stock->Store().Dollars(), sum);
    }
    for (const TFeedClassFinancialData* kind : {&year.Feed().CashCrop(), &year.Feed().BoughtFeed()}) {
        EXPECT_EQ(kind->CapValStart().Dollars(), 100);
        EXPECT_EQ(kind->CapValEnd().Dollars(), 1201);
        EXPECT_EQ(kind->Income().Dollars(), sum);
    }
    // The surplus-feed view sums its openings and closings.
    EXPECT_EQ(year.Feed().NonCashCrop().CapValStart().Dollars(), 100 * sum);
    // Each month closes 1 above its opening, so twelve months add 12 to the summed 7800.
    EXPECT_EQ(year.Feed().NonCashCrop().CapValEnd().Dollars(), 100 * sum + 12);
    EXPECT_EQ(year.Feed().NitrogenCost().Dollars(), sum);
    EXPECT_EQ(year.Expenses().Wages().Dollars(), sum);
}

TEST_F(FinancialSets, ASetIsWorkedOutOnceUntilTheListRebuildsItsSets)
{
    AddMonths(2);
    const TPlanFinancialData& all = List.All()->Data();
    EXPECT_EQ(all.Stock().Store().Dollars(), 3);
    // Changing a period directly does not reach a set that has already been read.
    List.Periods(0)->Data().Stock().Store().SetValue(100);
    EXPECT_EQ(List.All()->Data().Stock().Store().Dollars(), 3) << "served as first worked out";
    List.RefreshSets();
    // The set is fetched from the list again and not read through the earlier reference, since
    // refreshing rebuilds the sets. The total is now 100 + 2.
    EXPECT_EQ(List.All()->Data().Stock().Store().Dollars(), 102);
}

TEST_F(FinancialSets, ASetWithoutPeriodsReadsZero)
{
    AddMonths(2);
    // A month outside the list still gives a set to read, just one without periods, so it is used
    // here with no null check.
    const TPlanFinancialPeriodSet& outside = *List.MonthsByCode(203001, 0);
    ASSERT_FALSE(outside.Any());
    const TPlanFinancialData& none = outside.Data();
    EXPECT_EQ(none.Stock().CapValStart().Dollars(), 0);
    EXPECT_EQ(none.Feed().CapValEndAll().Dollars(), 0);
    EXPECT_EQ(none.Profitability().Dollars(), 0);
    EXPECT_EQ(none.DM(), 0);
}

// Annual accounts as entered

TEST(AnnualFinancial, DerivedFigures)
{
    TAnnualFinancial a;
    EXPECT_EQ(a.Wool().Rate(), 0) << "no weight";
    a.Wool().SetIncome(500);
    // Income alone gives no rate: with a weight of 0 the rate reads 0, and only a weight of 100
    // makes it 500 / 100.
    EXPECT_EQ(a.Wool().Rate(), 0);
    a.Wool().SetWeight(100);
    EXPECT_EQ(a.Wool().Rate(), 5);
    a.Farm().SetAreaFreehold(100);
    a.Farm().SetAreaLeasehold(20);
    EXPECT_EQ(a.Farm().AreaTotal(), 120);
    TAFCapital& open = a.CapitalOpen();
    open.SetLand(10);
    open.SetPlant(2);
    open.SetOther(1);
    open.SetLiabilities(4);
    EXPECT_EQ(open.Assets(), 13);
    EXPECT_EQ(open.NetAssets(), 9);
    a.OtherIncome().SetCropSales(50);
    a.OtherIncome().SetCropExp(20);
    a.OtherIncome().SetOther(5);
    // Crop sales less crop expenses plus other income, 50 - 20 + 5.
    EXPECT_EQ(a.OtherIncome().Total(), 35);
    // Each line is a different power of two, so a total shows exactly which lines went into it.
    TAFExpenditure& x = a.Expenditure();
    x.SetHealth(1);
    x.SetFertiliser(2);
    x.SetFence(4);
    x.SetRates(8);
    x.SetDepreciation(16);
    x.SetWages(32);
    x.SetInterest(64);
    x.SetRent(128);
    EXPECT_EQ(x.TotGeneral(), 3);
    EXPECT_EQ(x.TotRM(), 4);
    EXPECT_EQ(x.TotStanding(), 8);
    EXPECT_EQ(x.TotOther(), 16);
    // 63 is 1 + 2 + 4 + 8 + 16 + 32: everything but interest and rent. Wages are part of it though
    // none of the four subtotals above includes them.
    EXPECT_EQ(x.TotWorking(), 63);
    EXPECT_EQ(x.InterestAndRent(), 192);
    a.Labour().SetOwners(1.5f);
    a.Labour().SetStaff(2);
    EXPECT_EQ(a.Labour().Total(), 3.5f);
}

TEST(AnnualFinancial, GrazingsListClearsItsValues)
{
    TAFGrazingList list;
    TAFGrazing* g = list.Add();
    g->SetSpecies(1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Grazings(0), g);
    // The pointer from Add() is not used after this. An empty list gives 0 for both capital
    // values.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CapValOpen(), 0);
    EXPECT_EQ(list.CapValClose(), 0);
}

} // namespace
