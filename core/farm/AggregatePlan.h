#pragma once

#include "core/undo/StoreObject.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"

#include <memory>
#include <vector>

class TFarmData;
class TPlan;
class TPlanFinancialPeriodList;

// The sum of one scenario over every open farm: the farm periods, pasture
// model periods and money of the farms' Plans (or of their Actuals), month
// by month over the run that all open farms share. A farm of one scenario
// counts in both. It looks like a plan to the all-farms views; its lists are
// built lazily and marked out of date by the data root after every change.
class TAggregatePlan : public TStoreObject
{
public:
    // Its calendar is the data root's: the parent must lie under the root.
    // Actual: it sums the Actual scenarios, else the Plans.
    TAggregatePlan(TFarmData* AParent, bool AActual);
    ~TAggregatePlan() override;

    QChar Code() const override { return QLatin1Char('G'); }
    // Nothing of it is stored.
    void ReadStream(TStream&) override {}
    void WriteStream(TStream&) override {}

    bool Actual() const { return FActual; }
    TPlanFinancialPeriodList& FinancialPeriods() const { return *FFinancialPeriods; }
    TModelPeriodList& ModelPeriods() const { return *FModelPeriods; }
    TFarmPeriodList& Periods() const { return *FPeriods; }

    void RefreshSets();
    void TouchAll();
    // The contributing plans' areas, ha.
    float TotalArea() const;
    // The largest daily supply or demand per hectare of the denominator
    // over the periods (SupplyDemandPeak); 0 without periods.
    float GetMaxSupplyDemand(TAreaDenom ADenom);
    // The scenarios of the open farms that this aggregate sums.
    std::vector<TPlan*> ContributingPlans() const;

private:
    void RunAggregatePeriods(TPeriodList* Sender);
    void RunAggregateModelPeriods(TPeriodList* Sender);
    void RunAggregateFinancialPeriods(TPeriodList* Sender);

    TFarmData* FRoot;
    bool FActual;
    std::unique_ptr<TPlanFinancialPeriodList> FFinancialPeriods;
    std::unique_ptr<TModelPeriodList> FModelPeriods;
    std::unique_ptr<TFarmPeriodList> FPeriods;
};
