// The plan's money: its financial run, the divisors and the model costs its
// expense budget reads.
#include "core/app/FlagScope.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/prices/LocalPrices.h"
#include "finance/Expenses.h"
#include "finance/records/PlanFinancialData.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedMoney.h"
#include "pasture/SupplementList.h"
#include "pasture/periods/FarmPeriodList.h"

namespace {

void AddFeedClassMoney(TFeedClassFinancialData& Record, const TFeedClassMoney& Money)
{
    Record.CapValStart().AddValue(Money.CapValStart);
    Record.CapValEnd().AddValue(Money.CapValEnd);
    Record.Income().AddValue(Money.Income);
    Record.Cost().AddValue(Money.Cost);
    Record.SetDMSold(Record.DMSold() + Money.DMSold);
    Record.ProdCost1().AddValue(Money.ProdCost1);
    Record.RegrassingCost().AddValue(Money.RegrassingCost);
    Record.BuyCost().AddValue(Money.BuyCost);
    // Interest is set where the other figures are added, so a second call on the same record would
    // replace it, not build it up.
    Record.Interest().SetValue(Money.Interest);
}

// Gives a reference for whatever kind is passed: frNone has no record of its own and lands on
// bought feed.
TFeedClassFinancialData& RecordOf(TFeedFinancialData& Feed, TFeedRecord Which)
{
    switch (Which) {
    case frConservation:
        return Feed.Conservation();
    case frCashCrop:
        return Feed.CashCrop();
    case frFeedCrop:
        return Feed.FeedCrop();
    case frBoughtFeed:
    case frNone:
        break;
    }
    return Feed.BoughtFeed();
}

} // namespace

// Rebuilds the financial months from nothing, in an order that matters: empty months, feed money,
// the farm's periods, enterprise money, the totals drawn from these, and last the budget lines.
// The sets are refreshed after each stage that later reading depends on.
void TPlan::RunFinancialPeriods(TPeriodList* /*Sender*/)
{
    // A call that arrives while a run is under way returns at once; otherwise it would clear the
    // list that the outer run is still filling.
    if (FRunningFinancials)
        return;
    TBusyCursorScope busy;
    TFlagScope running(FRunningFinancials);
    TPlanFinancialPeriodList& list = *FFinancialPeriods;
    // Cleared before the calendar is checked, so a plan without a calendar ends up with no months
    // rather than those of an earlier run.
    list.Clear();
    const TCalendar* calendar = Cal();
    if (!calendar) {
        list.RefreshSets();
        return;
    }
    // Months come from the run range, not just the display range, so the list can hold months
    // outside the ones shown.
    const TMonthList& months = calendar->Run().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        TPlanFinancialPeriod* period = list.Add();
        period->SetStartDate(month.StartDate());
        period->SetEndDate(month.EndDate());
    }
    // The feed money of each month, by kind of feed.
    FSupps->UpdateForRun();
    for (int i = 0; i < list.ItemCount(); ++i) {
        auto& period = static_cast<TPlanFinancialPeriod&>(*list.FPeriods(i));
        const TFeedMoney money = FSupps->MonthMoney(period.MonthCode());
        TFeedFinancialData& feed = period.Data().Feed();
        for (const TFeedRecord which : {frConservation, frCashCrop, frFeedCrop, frBoughtFeed})
            AddFeedClassMoney(RecordOf(feed, which), money.Record(which));
        // Only capital values, income and DM sold are taken from the feed money here. The costs of
        // this record are summed from the other kinds in a later loop.
        TFeedClassFinancialData& nonCash = feed.NonCashCrop();
        nonCash.CapValStart().AddValue(money.NonCashCrop.CapValStart);
        nonCash.CapValEnd().AddValue(money.NonCashCrop.CapValEnd);
        nonCash.Income().AddValue(money.NonCashCrop.Income);
        nonCash.SetDMSold(nonCash.DMSold() + money.NonCashCrop.DMSold);
    }
    FPeriods->ForceRun(false);
    FPeriods->RefreshSets();
    // Intact from here, so that what the run reads of its own months does
    // not start it again.
    list.SetIntact(true);
    list.RefreshSets();
    FEnterpriseMoney.AddInto(list, *FEnterprises);
    for (int i = 0; i < list.ItemCount(); ++i) {
        auto& period = static_cast<TPlanFinancialPeriod&>(*list.FPeriods(i));
        const int code = period.MonthCode();
        TPlanFinancialData& data = period.Data();
        TFeedFinancialData& feed = data.Feed();
        TFeedClassFinancialData& nonCash = feed.NonCashCrop();
        // Cash crop is left out on purpose, as the record being filled totals the costs of all but
        // cash crops. Costs of 100, 50 and 30 in these three records make 180.
        const auto costs = {&feed.Conservation(), &feed.FeedCrop(), &feed.BoughtFeed()};
        // The sums must start from zero, since AddValue1 below adds to whatever the record already
        // holds.
        nonCash.BuyCost().Clear();
        nonCash.ProdCost1().Clear();
        nonCash.RegrassingCost().Clear();
        nonCash.Cost().Clear();
        for (const TFeedClassFinancialData* kind : costs) {
            nonCash.BuyCost().AddValue1(kind->BuyCost());
            nonCash.ProdCost1().AddValue1(kind->ProdCost1());
            nonCash.RegrassingCost().AddValue1(kind->RegrassingCost());
            nonCash.Cost().AddValue1(kind->Cost());
        }
        // Nitrogen is costed block by block, and the month's figure is the sum over the blocks.
        for (int b = 0; b < FBlocks->Count(); ++b)
            feed.NitrogenCost().AddValue(FBlocks->Blocks(b)->Nitrogen().CostByMonth(code));
    }
    list.RefreshSets();
    // The budget's lines last: its model lines read the months filled above.
    if (TExpenses* budget = Expenses()) {
        IExpensePlan* previous = budget->Plan();
        // The budget must point at this plan before its lines are filled, or they would be worked
        // out for whichever plan it was last set to.
        budget->SetPlan(this);
        for (int i = 0; i < list.ItemCount(); ++i) {
            auto& period = static_cast<TPlanFinancialPeriod&>(*list.FPeriods(i));
            period.Data().Expenses().FillFromBudget(*budget, period.MonthCode());
        }
        // The budget is shared by the farm's plans: it is left as found.
        budget->SetPlan(previous);
        list.RefreshSets();
    }
}

void TPlan::RefreshFinancial()
{
    if (!FFinancialPeriods->Intact())
        RunFinancialPeriods(FFinancialPeriods.get());
}

// Kept after the first call until the cache is marked as not intact, so a change in block area
// shows only after that.
float TPlan::DenomArea()
{
    if (!FDenomArea.Intact()) {
        FDenomArea.SetValue(FBlocks->TotalArea());
        FDenomArea.SetIntact(true);
    }
    return FDenomArea.Value();
}

// Turns daily demand into a yearly figure divided by 550: 1,100 kg a day gives 1100 * 365 / 550 =
// 730. Stock off the farm is included, unlike in RevisedStockUnits.
float TPlan::DenomSU()
{
    if (!FDenomSU.Intact()) {
        const float demand = FPeriods->Display()->Data().StockInclOffFarm().DM().Demand().Daily();
        FDenomSU.SetValue(demand * 365 / 550);
        FDenomSU.SetIntact(true);
    }
    return FDenomSU.Value();
}

float TPlan::ModelCostOf(TModelCost Cost, const TPlanFinancialData& Data)
{
    const TFeedFinancialData& feed = Data.Feed();
    const TStockFinancialData& stock = Data.Stock();
    // Regrassing is reported as a model cost of its own, so it is taken out of the crop costs to
    // avoid counting it twice: a cost of 500 that includes 120 of regrassing is reported here as
    // 380.
    const auto withoutRegrassing = [](const TFeedClassFinancialData& Kind) {
        return Kind.Cost().Dollars() - Kind.RegrassingCost().Dollars();
    };
    switch (Cost) {
    case mcConservation:
        return withoutRegrassing(feed.Conservation());
    case mcCashCrop:
        return withoutRegrassing(feed.CashCrop());
    case mcForage:
        return withoutRegrassing(feed.FeedCrop());
    case mcFeed:
        return feed.BoughtFeed().Cost().Dollars();
    case mcGrazing:
        return stock.GrazingOff().Dollars();
    case mcNitrogen:
        return feed.NitrogenCost().Dollars();
    case mcRegrassing:
        // The second term relies on the totals made in RunFinancialPeriods and already covers
        // conservation, feed crop and bought feed, so adding those records here would double them.
        return feed.CashCrop().RegrassingCost().Dollars() + feed.NonCashCrop().RegrassingCost().Dollars();
    case mcHealth:
        return stock.Health().Dollars();
    case mcShear:
        return stock.Shearing().Dollars();
    case mcVelvet:
        return stock.Velveting().Dollars();
    case mcCount:
        break;
    }
    return 0;
}

// A month code gives that month's own cost, unscaled and uncached. Code 0 gives the display
// range's cost scaled to twelve months and kept for later calls.
float TPlan::GetModelCost(TModelCost Cost, int MonthCode)
{
    if (MonthCode != 0)
        return ModelCostOf(Cost, FFinancialPeriods->MonthsByCode(MonthCode, 0)->Data());
    TCacheSingle& cache = FModelCosts.at(Cost);
    if (!cache.Intact()) {
        const TCalendar* calendar = Cal();
        const int months = calendar ? calendar->Display().Count() : 0;
        const float shown = ModelCostOf(Cost, FFinancialPeriods->Display()->Data());
        // A display range of 18 months costing 9,000 gives 9000 * 12 / 18 = 6,000. Without months
        // the result is 0, which also avoids dividing by zero.
        cache.SetValue(months > 0 ? shown * 12 / static_cast<float>(months) : 0);
        cache.SetIntact(true);
    }
    return cache.Value();
}

float TPlan::ModelExpense(TExpModel Model, int MonthCode)
{
    if (Model == emNone || Model > emVelvet)
        return 0;
    // Relies on both enums listing the costs in the same order: emCons becomes value 0, the next
    // model 1, and so on. A model added to one needs its match at the same place in the other.
    return GetModelCost(static_cast<TModelCost>(Model - emCons), MonthCode);
}
