/*
 * Sums the plans or actuals of the open farms into three period lists: farm periods, pasture model
 * periods and money. Each list calls back here when it has to be gathered; the callback clears it,
 * lays out the months of the root's run, adds the data of ContributingPlans and refreshes the
 * sets. The farm and model lists also depend on each other, as unmet demand passes from the model
 * periods to the farm periods, so whichever is gathered last hands it over.
 */
#include "core/farm/AggregatePlan.h"

#include "core/calendar/Calendar.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "finance/records/PlanFinancialData.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"

namespace {

// A period from the first to the last day of each month of the range.
template<class TList> void AddMonths(TList& List, const TMonthRange& Run)
{
    // Each month of the run gets a period, even one for which no farm has data. The list must be
    // empty beforehand, since periods are only added.
    const TMonthList& months = Run.Months();
    for (int i = 0; i < months.Count(); ++i) {
        auto* period = List.Add();
        period->SetStartDate(months.Months(i)->StartDate());
        period->SetEndDate(months.Months(i)->EndDate());
    }
}

// Adds the data of every period of Source into the periods of List lying
// within it, splitting List's periods at its ends.
template<class TList, class TSource> void AddPeriodsOf(TList& List, TSource& Source)
{
    auto& parts = *Source.All();
    for (int i = 0; i < parts.Count(); ++i) {
        const auto& part = *parts.Periods(i);
        // A source period of 10 to 20 January splits the month's period into 1 to 9, 10 to 20 and
        // 21 to 31, and only the middle one receives the data. A source period that covers several
        // of the list's periods is added to each of them.
        auto& matching = *List.FindOrCreateToMatch(part.StartDateInt(), part.EndDateInt());
        for (int j = 0; j < matching.Count(); ++j)
            matching.Periods(j)->Data().AddFrom(part.Data());
    }
}

} // namespace

TAggregatePlan::TAggregatePlan(TFarmData* AParent, bool AActual)
    : TStoreObject(AParent), FRoot(AParent), FActual(AActual),
      FFinancialPeriods(std::make_unique<TPlanFinancialPeriodList>(this)),
      FModelPeriods(std::make_unique<TModelPeriodList>(this)),
      FPeriods(std::make_unique<TFarmPeriodList>(this))
{
    // The callbacks hold a bare this, which is sound because the lists belong to this object and
    // go with it.
    FPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunAggregatePeriods(Sender); });
    FFinancialPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunAggregateFinancialPeriods(Sender); });
    FModelPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunAggregateModelPeriods(Sender); });
}

// Defined here because the header only forward-declares TPlanFinancialPeriodList, and deleting it
// through unique_ptr needs the full type.
TAggregatePlan::~TAggregatePlan() = default;

std::vector<TPlan*> TAggregatePlan::ContributingPlans() const
{
    std::vector<TPlan*> plans;
    if (!FRoot)
        return plans;
    TOpenFarmList& farms = FRoot->Farms();
    for (int f = 0; f < farms.Count(); ++f) {
        const TPlanList& scenarios = farms.Farms(f)->Plans();
        for (int p = 0; p < scenarios.Count(); ++p) {
            TPlan* plan = scenarios.Plans(p);
            // A farm's only scenario is taken whatever its kind, so the farm is not left out of
            // either sum. With several, each one of the wanted kind is taken.
            if (scenarios.Count() == 1 || (FActual ? plan->IsActual() : plan->IsPlan()))
                plans.push_back(plan);
        }
    }
    return plans;
}

void TAggregatePlan::RefreshSets()
{
    FFinancialPeriods->RefreshSets();
    FModelPeriods->RefreshSets();
    FPeriods->RefreshSets();
}

void TAggregatePlan::TouchAll()
{
    FFinancialPeriods->Touch();
    FModelPeriods->Touch();
    FPeriods->Touch();
}

float TAggregatePlan::TotalArea() const
{
    float area = 0;
    for (const TPlan* plan : ContributingPlans())
        area += plan->TotalArea();
    return area;
}

void TAggregatePlan::RunAggregatePeriods(TPeriodList* /*Sender*/)
{
    FPeriods->Clear();
    // The months come first so that the plans' periods have something to split and add into.
    AddMonths(*FPeriods, FRoot->Cal().Run());
    for (TPlan* plan : ContributingPlans())
        AddPeriodsOf(*FPeriods, plan->Periods());
    FPeriods->RefreshSets();
    // What went unmet, as the plans' model periods gathered here left it,
    // once they are gathered; else their gathering hands it.
    if (FModelPeriods->UpToDate())
        FModelPeriods->HandUnmetDemand(*FPeriods, false);
}

void TAggregatePlan::RunAggregateModelPeriods(TPeriodList* /*Sender*/)
{
    FModelPeriods->Clear();
    AddMonths(*FModelPeriods, FRoot->Cal().Run());
    for (TPlan* plan : ContributingPlans())
        AddPeriodsOf(*FModelPeriods, plan->Model().Periods());
    FModelPeriods->RefreshSets();
    // While the farm periods are still being gathered, handing over now would reach an unfinished
    // list; RunAggregatePeriods does it at its own end instead.
    if (!FPeriods->Running())
        FModelPeriods->HandUnmetDemand(*FPeriods, false);
}

void TAggregatePlan::RunAggregateFinancialPeriods(TPeriodList* /*Sender*/)
{
    FFinancialPeriods->Clear();
    const TMonthList& months = FRoot->Cal().Run().Months();
    // Fetched once, since the loop below goes through the same plans for every month.
    const std::vector<TPlan*> plans = ContributingPlans();
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        TPlanFinancialPeriod& period = *FFinancialPeriods->Add();
        period.SetStartDate(month.StartDate());
        period.SetEndDate(month.EndDate());
        for (TPlan* plan : plans) {
            const TCalendar* cal = plan->Cal();
            // A plan without a calendar, or whose own run does not reach this month, adds nothing
            // to it, so farms with different runs can be summed.
            if (!cal || !cal->Run().MonthCodeInRange(month.Code()))
                continue;
            TPlanFinancialPeriodSet& set = *plan->FinancialPeriods().MonthsByCode(month.Code(), 0);
            if (set.Count() > 0)
                period.Data().AddFrom(set.Data(), false);
        }
    }
    FFinancialPeriods->RefreshSets();
}

float TAggregatePlan::GetMaxSupplyDemand(TAreaDenom ADenom)
{
    return SupplyDemandPeak(*FModelPeriods->All(), *FPeriods->All(), ADenom);
}
