/*
 * Runs the monthly money of a plan on a small test farm and checks what each month and the year
 * hold. A test sets prices, feed, nitrogen or a budget and then asks for a month or for All(),
 * which brings an outdated run up to date first; Intact() only tells whether the run still holds.
 * Edits and the Touch methods mark the run as outdated. The model costs and divisors are kept
 * apart from it and are dropped by different calls, which several tests tell apart by planting a
 * value no calculation would give.
 */
#include "core/calendar/MonthCode.h"
#include "core/prices/LocalPrices.h"
#include "finance/DairyShare.h"
#include "finance/Expenses.h"
#include "finance/Price.h"
#include "finance/records/AnnualFinancial.h"
#include "finance/records/PlanFinancialData.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/tests/FeedFarm.h"

#include <gtest/gtest.h>

namespace {

// The run is July 2012 to June 2013, shown whole.
constexpr int FirstMonth = 201207;
constexpr int Sep = 201209;
constexpr int Oct = 201210;

class PlanFinancialRun : public ::testing::Test
{
protected:
    // Ten percent a year, the 0.1 in the interest sums below.
    PlanFinancialRun() { F.Farm.Prices().SetInterestRate(10); }

    TPlan& Plan() { return *F.Plan; }
    const TPlanFinancialData& MonthOf(int Code)
    {
        // The reference leads into the run's own record, so tests ask for the month again after an
        // edit and do not hold on to it.
        return Plan().FinancialPeriods().MonthsByCode(Code, 0)->Data();
    }

    TFeedFarm F;
};

TEST_F(PlanFinancialRun, OneMonthForEachRunMonth)
{
    TPlanFinancialPeriodList& money = Plan().FinancialPeriods();
    // The count is asserted because the lines below index the first and last of the twelve
    // periods.
    ASSERT_EQ(money.Count(), 12);
    EXPECT_EQ(money.Periods(0)->MonthCode(), FirstMonth);
    EXPECT_EQ(money.Periods(0)->Days(), 31);
    EXPECT_EQ(money.Periods(11)->MonthCode(), 201306);
    EXPECT_TRUE(money.Intact());
}

TEST_F(PlanFinancialRun, WithoutSupplementsThereIsNoFeedMoney)
{
    // The code goes through NextMonthCode because adding 1 to 201212 would give 201213, which is
    // no month.
    for (int i = 0, code = FirstMonth; i < 12; ++i, code = NextMonthCode(code)) {
        const TFeedFinancialData& feed = MonthOf(code).Feed();
        EXPECT_EQ(feed.Interest().Dollars(), 0) << code;
        EXPECT_EQ(feed.Costs().Dollars(), 0) << code;
        EXPECT_FALSE(feed.AnyActivity()) << code;
    }
}

TEST_F(PlanFinancialRun, FeedMoneyGoesByKindAndEarnsInterest)
{
    // At a price of 1 the dollars equal the units: 1000 on hand at the start and 2000 bought make
    // 3000 at the end.
    F.Nuts->SetCashPrice(1);
    TSupplement* nuts = F.Supp(F.Nuts);
    nuts->SetOpenOnHand(1000);
    nuts->SetBought(Sep, 2000);
    TSupplement* grain = F.Supp(F.Wheat);
    grain->SetOpenOnHand(2);
    grain->SetSold(Sep, 1);

    const TFeedFinancialData& sep = MonthOf(Sep).Feed();
    const TFeedClassFinancialData& bought = sep.BoughtFeed();
    EXPECT_EQ(bought.CapValStart().Dollars(), 1000);
    EXPECT_EQ(bought.CapValEnd().Dollars(), 3000);
    EXPECT_EQ(bought.BuyCost().Dollars(), 2000);
    EXPECT_EQ(bought.Cost().Dollars(), 2000);
    // 2000 dollars at 10 percent for the 30 days of September in a 365-day year: about 16.44.
    EXPECT_NEAR(bought.Interest().Dollars(), 2000 * 0.1 * 30 / 365, 0.001);

    const TFeedClassFinancialData& cash = sep.CashCrop();
    // One unit was sold, so the income is the price itself.
    EXPECT_EQ(cash.Income().Dollars(), F.Wheat->CashPrice());
    EXPECT_FLOAT_EQ(cash.DMSold(), F.Wheat->UnitsToDM1(true, 1));

    // The surplus-feed view: every kind but cash crops.
    const TFeedClassFinancialData& nonCash = sep.NonCashCrop();
    // Bought feed is the only kind besides the cash crop with anything in it, so the sums repeat
    // its figures.
    EXPECT_EQ(nonCash.CapValStart().Dollars(), 1000);
    EXPECT_EQ(nonCash.CapValEnd().Dollars(), 3000);
    EXPECT_EQ(nonCash.Income().Dollars(), 0);
    EXPECT_EQ(nonCash.BuyCost().Dollars(), 2000);
    EXPECT_EQ(nonCash.Cost().Dollars(), 2000);
    // The view carries no interest, although the bought feed in it earned some.
    EXPECT_EQ(nonCash.Interest().Dollars(), 0);

    // A year opens with July's feed and closes with June's.
    const TFeedFinancialData& year = Plan().FinancialPeriods().All()->Data().Feed();
    // Capital values are levels, not flows, so the year must not add up the twelve openings.
    EXPECT_EQ(year.BoughtFeed().CapValStart().Dollars(), 1000);
    EXPECT_EQ(year.BoughtFeed().CapValEnd().Dollars(),
              MonthOf(201306).Feed().BoughtFeed().CapValEnd().Dollars());
}

TEST_F(PlanFinancialRun, ALeapFebruaryEarnsAsAnyFebruary)
{
    // Needs a farm of its own: 24 months from February 2012 hold one February of 29 days and one
    // of 28.
    TFeedFarm leap(201202, 24);
    leap.Farm.Prices().SetInterestRate(10);
    leap.Nuts->SetCashPrice(1);
    // 365 dollars at 10 percent earn 0.10 a day, so counting the 29th day would show as 2.90
    // against 2.80.
    leap.Supp(leap.Nuts)->SetOpenOnHand(365);
    TPlanFinancialPeriodList& money = leap.Plan->FinancialPeriods();
    EXPECT_FLOAT_EQ(money.MonthsByCode(201202, 0)->Data().Feed().BoughtFeed().Interest().Dollars(),
                    money.MonthsByCode(201302, 0)->Data().Feed().BoughtFeed().Interest().Dollars());
}

TEST_F(PlanFinancialRun, NitrogenOfTheMonthsBlocks)
{
    TBlock* block = F.AddBlock(50);
    // The actual cost is that of the whole application, not per hectare: 75 and 25 make 100
    // whatever the areas of 50 and 20.
    F.AddNitrogen(*block, 10, TLandFarm::Day(2012, 9, 5))->ActualCost().SetValue(75);
    F.AddNitrogen(*F.AddBlock(20), 5, TLandFarm::Day(2012, 9, 20))->ActualCost().SetValue(25);
    EXPECT_EQ(MonthOf(Sep).Feed().NitrogenCost().Dollars(), 100);
    EXPECT_EQ(MonthOf(Oct).Feed().NitrogenCost().Dollars(), 0);
    EXPECT_EQ(Plan().GetModelNitrogen(Sep), 100);
    // Month code 0 asks for the year.
    EXPECT_EQ(Plan().GetModelNitrogen(0), 100) << "a year shown whole";
}

TEST_F(PlanFinancialRun, TheExpenseBudgetFillsTheMonthsAndLeavesItsPlanAsFound)
{
    TExpenses* budget = F.Farm.Expenses().AddBlankExpenses();
    // Spread over twelve months, 1200 gives the 100 expected of September.
    budget->Fields(0)->SetTotal(1200);     // wages, monthly
    // Two payments of 250; September gets nothing and October gets one.
    budget->Fields(28)->SetTotal(500);     // insurance, April and October
    // The amount of this line comes from the run: the 2000 of nuts bought below.
    budget->Fields(10)->SetDenom(edModel); // purchased feeds from the model
    budget->Fields(18)->SetDenom(edNone);  // irrigation not counted
    // A value is set although the line is not counted, so that 99 would show in the month and in
    // the total if it were.
    budget->Fields(18)->SetValue(99);
    F.Nuts->SetCashPrice(1);
    F.Supp(F.Nuts)->SetBought(Sep, 2000);

    EXPECT_EQ(MonthOf(Sep).Expenses().Wages().Dollars(), 100);
    EXPECT_EQ(MonthOf(Sep).Expenses().Insurance().Dollars(), 0);
    EXPECT_EQ(MonthOf(Oct).Expenses().Insurance().Dollars(), 250);
    EXPECT_EQ(MonthOf(Sep).Expenses().BoughtFeed().Dollars(), 2000);
    EXPECT_EQ(MonthOf(Sep).Expenses().Irrigation().Dollars(), 0);
    EXPECT_EQ(MonthOf(Sep).Expenses().Inventory().Dollars(), 0) << "no budget line";
    EXPECT_EQ(Plan().FinancialPeriods().All()->Data().Expenses().Total().Dollars(), 1200 + 500 + 2000);
    // A budget added to the farm has no plan, and the run must not leave one behind in it.
    EXPECT_EQ(budget->Plan(), nullptr);

    // An edit of the budget in use reruns the money.
    EXPECT_TRUE(budget->IsInUse());
    budget->Fields(0)->SetTotal(2400);
    // Intact() has to be asked before MonthOf, which would run the money again and hide the
    // change.
    EXPECT_FALSE(Plan().FinancialPeriods().Intact());
    EXPECT_EQ(MonthOf(Sep).Expenses().Wages().Dollars(), 200);
}

TEST_F(PlanFinancialRun, BudgetsAndSharingInUseOnAFarmWhosePlansRun)
{
    TExpenses* first = F.Farm.Expenses().AddBlankExpenses();
    TExpenses* second = F.Farm.Expenses().AddBlankExpenses();
    TDairyShare* scheme = F.Farm.DairyShares().AddDefaultScheme();
    // Called for its effect alone: the run is brought up to date before the tests of use below.
    Plan().FinancialPeriods().All();
    EXPECT_TRUE(first->IsInUse()) << "the first for a plan that chose none";
    EXPECT_FALSE(second->IsInUse());
    EXPECT_FALSE(scheme->IsInUse());

    // Choosing a budget and a scheme outdates the run; after the next one the first budget is free
    // and may be deleted.
    Plan().SetExpenses(second);
    Plan().SetSharing(scheme);
    EXPECT_FALSE(Plan().FinancialPeriods().Intact());
    Plan().FinancialPeriods().All();
    EXPECT_FALSE(first->IsInUse());
    EXPECT_TRUE(second->IsInUse());
    EXPECT_TRUE(scheme->IsInUse());
    EXPECT_TRUE(first->CanDelete());

    // A change of a sharing scheme in use touches the money.
    scheme->MilkIncome().SetMilker(20);
    EXPECT_FALSE(Plan().FinancialPeriods().Intact());
}

TEST_F(PlanFinancialRun, ModelCostsOfAMonthAndOfAYear)
{
    F.Nuts->SetCashPrice(1);
    F.Supp(F.Nuts)->SetBought(Sep, 600);
    EXPECT_EQ(Plan().GetModelFeed(Sep), 600);
    EXPECT_EQ(Plan().GetModelFeed(0), 600);
    // ModelExpense reaches the same figure through the kind of expense; emNone stands for no model
    // cost and gives 0.
    EXPECT_EQ(Plan().ModelExpense(emFeed, Sep), 600);
    EXPECT_EQ(Plan().ModelExpense(emNone, Sep), 0);

    // Six months shown: twice what they hold.
    F.Farm.Cal()->Display().SetCount(6);
    // The model costs are kept, so a new display range has no effect until this call. Then the 600
    // held by six months becomes 600 * 12 / 6 = 1200.
    Plan().TouchFinancial();
    EXPECT_EQ(Plan().GetModelFeed(0), 1200);
    // Kept until touched.
    F.Farm.Cal()->Display().SetCount(12);
    // Neither RefreshSets nor TouchAll drops the kept 1200; only TouchFinancial does, and then
    // twelve months shown give 600 again.
    Plan().RefreshSets();
    EXPECT_EQ(Plan().GetModelFeed(0), 1200);
    Plan().TouchAll();
    EXPECT_EQ(Plan().GetModelFeed(0), 1200) << "TouchAll leaves the model costs";
    Plan().TouchFinancial();
    EXPECT_EQ(Plan().GetModelFeed(0), 600);
}

TEST_F(PlanFinancialRun, ModelCostsOfARecord)
{
    // The record is filled by hand and no run takes part: ModelCostOf is static and works from the
    // record alone.
    TPlanFinancialData d;
    TFeedFinancialData& feed = d.Feed();
    feed.Conservation().Cost().SetValue(10);
    feed.Conservation().RegrassingCost().SetValue(1);
    feed.CashCrop().Cost().SetValue(20);
    feed.CashCrop().RegrassingCost().SetValue(2);
    feed.FeedCrop().Cost().SetValue(30);
    feed.FeedCrop().RegrassingCost().SetValue(3);
    feed.BoughtFeed().Cost().SetValue(40);
    feed.NonCashCrop().RegrassingCost().SetValue(4);
    feed.NitrogenCost().SetValue(50);
    d.Stock().GrazingOff().SetValue(60);
    d.Stock().Health().SetValue(70);
    d.Stock().Shearing().SetValue(80);
    d.Stock().Velveting().SetValue(90);
    // Regrassing is taken out of the crop costs, 10 - 1, 20 - 2 and 30 - 3, and comes as a cost of
    // its own, so that it is not counted twice.
    const std::pair<TPlan::TModelCost, float> cases[] = {
        {TPlan::mcConservation, 9}, {TPlan::mcCashCrop, 18}, {TPlan::mcForage, 27},    {TPlan::mcFeed, 40},
        {TPlan::mcGrazing, 60},     {TPlan::mcNitrogen, 50}, {TPlan::mcRegrassing, 6}, {TPlan::mcHealth, 70},
        {TPlan::mcShear, 80},       {TPlan::mcVelvet, 90}};
    for (const auto& [cost, value] : cases)
        EXPECT_EQ(TPlan::ModelCostOf(cost, d), value) << cost;
}

TEST_F(PlanFinancialRun, DivisorsAreKeptUntilTouched)
{
    TBlock* block = F.AddBlock(150);
    EXPECT_FLOAT_EQ(Plan().DenomArea(), 150);
    // No block has an area of 7, so getting it back proves that the kept value was used. Changing
    // the paddocks' area then drops it.
    Plan().DenomAreaCache().SetValue(7);
    EXPECT_EQ(Plan().DenomArea(), 7) << "kept";
    block->Paddocks().SetArea(250);
    EXPECT_FLOAT_EQ(Plan().DenomArea(), 250);

    EXPECT_EQ(Plan().DenomSU(), 0) << "no stock";
    Plan().DenomSUCache().SetValue(3);
    EXPECT_EQ(Plan().DenomSU(), 3);
    // TouchAll does drop this divisor, unlike the model costs.
    Plan().TouchAll();
    EXPECT_EQ(Plan().DenomSU(), 0);
}

TEST_F(PlanFinancialRun, TheRunDoesNotEnterItself)
{
    TPlanFinancialPeriodList& money = Plan().FinancialPeriods();
    // The 5 is a marker: the plan has no stock, so any run would put the wool back to 0. It
    // survives a refresh of an intact run and is gone after a touch and a refresh.
    money.Periods(0)->Data().Stock().Wool().SetValue(5);
    Plan().RefreshFinancial();
    EXPECT_EQ(money.Periods(0)->Data().Stock().Wool().Dollars(), 5) << "intact: not run again";
    Plan().TouchFinancial();
    Plan().RefreshFinancial();
    EXPECT_TRUE(money.Intact());
    EXPECT_EQ(money.Periods(0)->Data().Stock().Wool().Dollars(), 0);
}

TEST_F(PlanFinancialRun, TheFarmsAnnualAccountsAreMadeOnceAndValueGrazingsByThePlansSchedule)
{
    TAnnualFinancial& annual = F.Farm.AnnualFinancial();
    // The addresses are compared: the second call has to give the same object, not an equal one.
    EXPECT_EQ(&F.Farm.AnnualFinancial(), &annual);
    EXPECT_EQ(annual.StartMonthCode(), 0);

    TAFGrazingList& grazings = annual.Grazings();
    TAFGrazing* sheep = grazings.Add();
    // Species 0 is counted as sheep, 2 as deer and 3 as dairy in the totals below. None is entered
    // as beef, whose total stays 0.
    sheep->SetSpecies(0);
    sheep->SetPriceStockClass(2);
    sheep->SetOpenNum(100);
    sheep->SetOpenWt(40);
    sheep->SetCloseNum(50);
    sheep->SetCloseWt(45);
    TAFGrazing* deer = grazings.Add();
    deer->SetSpecies(2);
    deer->SetPriceStockClass(19);
    deer->SetOpenNum(10);
    deer->SetOpenWt(90);
    // The numbers are large, so a dairy grazing that slipped into the total would stand out.
    TAFGrazing* dairy = grazings.Add();
    dairy->SetSpecies(3);
    dairy->SetOpenNum(1000);
    dairy->SetOpenWt(400);

    grazings.UpdateCapitalValuesFromPlan(Plan());
    EXPECT_EQ(grazings.CapValOpen(), 0) << "no price schedule";

    LoadDefaultSchedules(F.Farm);
    TStockPrices& prices = Plan().Schedule()->StockPrices();
    // Opening and closing are both valued at this one month; only head count and weight differ
    // between them.
    const int month = Plan().CapValMonthCode();
    grazings.UpdateCapitalValuesFromPlan(Plan());
    // The schedule gives a value per head for the class and weight, here 40, which is multiplied
    // by the 100 head.
    EXPECT_FLOAT_EQ(grazings.CapValOpenSheep(), 100 * prices.GetCapitalValueByPriceStockClass(month, 2, 40));
    EXPECT_FLOAT_EQ(grazings.CapValCloseSheep(), 50 * prices.GetCapitalValueByPriceStockClass(month, 2, 45));
    EXPECT_FLOAT_EQ(grazings.CapValOpenDeer(), 10 * prices.GetCapitalValueByPriceStockClass(month, 19, 90));
    EXPECT_EQ(grazings.CapValOpenBeef(), 0);
    EXPECT_FLOAT_EQ(grazings.CapValOpen(), grazings.CapValOpenSheep() + grazings.CapValOpenDeer())
        << "dairy grazings count nothing";
    // Without this the comparisons above would also hold if every value were 0.
    EXPECT_GT(grazings.CapValOpenSheep(), 0);
}

} // namespace
