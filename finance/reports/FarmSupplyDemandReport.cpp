/*
 * Builds the supply and demand table and its two plots. Fill settles the row names and the plots'
 * top, sizes the table from the names, and only then lets FillScenario write each existing
 * scenario into it. FillScenario writes the supply and total rows, passes each named row to
 * FillFarmDemand or FillEnterpriseDemand, and last draws the demand line. The order matters,
 * because the index of the total row comes from the table's size. The area basis is kept in FDenom
 * for all these steps.
 */
#include "finance/reports/FarmSupplyDemandReport.h"

#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/farm/AggregatePlan.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"

#include <algorithm>

namespace {

// The day's area of a farm record by the denominator.
float AreaOf(const TLandData& Land, TAreaDenom Denom)
{
    // Any basis other than adTotal takes the grazed area.
    return Denom == adTotal ? Land.TotalArea().Daily() : Land.GrazeArea().Daily();
}

// A demand per ha of another record's area: an enterprise's demand over the
// whole farm's land.
TReportValue DemandOver(const TDemandData& Demand, const TLandData& Land, TAreaDenom Denom)
{
    const float area = AreaOf(Land, Denom);
    // 3000 kg a day over 150 ha gives 20. Without an area the result is 0, not a missing value.
    return area > 0 ? Demand.StockOnFarm().DM().Demand().Daily() / area : 0.0f;
}

// The scenario of an open farm that the all-farms sums take: its Actual or
// its Plan, or its only one.
TPlan* ContributingPlan(TFarm& Farm, bool Actual)
{
    TPlanList& plans = Farm.Plans();
    // A farm with a single plan gives it to both scenarios, so its Actual and Plan rows show the
    // same demand.
    if (plans.Count() == 1)
        return plans.Plans(0);
    return Actual ? plans.Actual() : plans.Plan();
}

} // namespace

void TFarmSupplyDemandReport::Fill(const TWholeFarmSources& Sources, TAreaDenom Denom)
{
    FDenom = Denom;
    FObjectNames.clear();
    FValues.clear();
    // FillScenario appends to the plots, so they must be emptied before each fill.
    FPlots = {};
    FYMax = 0;
    if (TFarmData* root = Sources.Root()) {
        for (int i = 0; i < root->Farms().Count(); ++i) {
            const QString name = root->Farms().Farms(i)->Name();
            // The name is the only key to a demand row, so farms that share a name share one row.
            if (!FObjectNames.contains(name))
                FObjectNames << name;
        }
        FYMax = std::max(root->Plan().GetMaxSupplyDemand(Denom), root->Actual().GetMaxSupplyDemand(Denom));
    } else {
        // The Plan is read first: with A and B in the Plan and B and C in the Actual, the rows are
        // A, B, C.
        for (const bool actual : {false, true})
            if (TPlan* plan = Sources.Scenario(actual).Plan) {
                const TEnterpriseList& enterprises = plan->Enterprises();
                for (int e = 0; e < enterprises.Count(); ++e)
                    if (!FObjectNames.contains(enterprises.Enterprises(e)->Name()))
                        FObjectNames << enterprises.Enterprises(e)->Name();
                FYMax = std::max(FYMax, plan->GetMaxSupplyDemand(Denom));
            }
    }
    // One column more than the months, for the whole display range.
    const std::size_t columns = Sources.Months().size() + 1;
    // Two names give 3 + 2 + 1 = 6 pairs: 0 to 2 for the supply, 3 and 4 for the names, 5 for the
    // total.
    FValues.resize(static_cast<std::size_t>(FObjectNames.size()) + FirstDemandPair + 1);
    for (auto& pair : FValues)
        for (auto& row : pair)
            row.assign(columns, std::nullopt);
    for (const int scenario : {0, 1})
        if (Sources.Scenario(scenario == 0).Exists())
            FillScenario(Sources, scenario);
}

void TFarmSupplyDemandReport::FillScenario(const TWholeFarmSources& Sources, int Scenario)
{
    const TReportScenario& source = Sources.Scenario(Scenario == 0);
    // Gives a reference into FValues, so the table must have its full size before this is used.
    const auto row = [this, Scenario](int Pair) -> std::vector<TReportValue>& {
        return FValues.at(static_cast<std::size_t>(Pair)).at(static_cast<std::size_t>(Scenario));
    };
    const std::size_t months = Sources.Months().size();
    TPlot& plot = FPlots.at(static_cast<std::size_t>(Scenario));
    // The last turn, where m equals months, reads the display range instead of a month and fills
    // the extra column.
    for (std::size_t m = 0; m <= months; ++m) {
        TModelPeriodSet& model =
            m < months ? *source.Model->MonthsByCode(Sources.Months()[m].Code, 0) : *source.Model->Display();
        TFarmPeriodSet& farm = m < months ? *source.Periods->MonthsByCode(Sources.Months()[m].Code, 0)
                                          : *source.Periods->Display();
        const float pasture = model.Data().Feed().NetGrowthStdDM().DailyPerHa(FDenom);
        const TDMField& dm = farm.Data().StockOnFarm().DM();
        const float supplement = dm.Supp().DailyPerHa(FDenom);
        row(sdPasture)[m] = pasture;
        row(sdSupplement)[m] = supplement;
        row(sdSupply)[m] = pasture + supplement;
        row(DemandTotalPair())[m] = dm.Demand().DailyPerHa(FDenom);
        if (m < months) {
            const TReportMonth& month = Sources.Months()[m];
            // Supply is a level step across the month: one that starts on day 31 and has 28 days
            // runs from 31 to 59.
            plot.Supply.push_back({static_cast<float>(month.StartDay), pasture + supplement,
                                   static_cast<float>(month.StartDay + month.Days), pasture + supplement});
        }
    }
    for (int name = 0; name < FObjectNames.size(); ++name) {
        std::vector<TReportValue>& values = row(FirstDemandPair + name);
        if (Sources.AllFarms())
            FillFarmDemand(Sources, Scenario, name, values);
        else
            FillEnterpriseDemand(Sources, Scenario, name, values);
    }

    TFarmPeriodSet& display = *source.Periods->Display();
    // Days are counted up from 0 over the display periods, so periods of 10 and 20 days span 0 to
    // 10 and 10 to 30. Demand slopes from its start to its finish value within each.
    float day = 0;
    for (int p = 0; p < display.Count(); ++p) {
        const TFarmPeriod& period = *display.Periods(p);
        const float x1 = day;
        day += static_cast<float>(period.Days());
        const TCompoundField& demand = period.Data().StockOnFarm().DM().Demand();
        plot.Demand.push_back(
            {x1, demand.Start().DailyPerHa(FDenom), day, demand.Finish().DailyPerHa(FDenom)});
    }
}

void TFarmSupplyDemandReport::FillEnterpriseDemand(const TWholeFarmSources& Sources, int Scenario, int Name,
                                                   std::vector<TReportValue>& Values)
{
    const TReportScenario& source = Sources.Scenario(Scenario == 0);
    TEnterprise* enterprise =
        source.Plan ? source.Plan->Enterprises().FindByName(FObjectNames.at(Name)) : nullptr;
    // An enterprise may be in the other scenario alone; its row then stays blank here.
    if (!enterprise)
        return;
    TFarmPeriodList& periods = enterprise->Periods();
    const std::size_t months = Sources.Months().size();
    for (std::size_t m = 0; m < months; ++m) {
        const int code = Sources.Months()[m].Code;
        Values[m] = DemandOver(periods.MonthsByCode(code, 0)->Data(),
                               source.Periods->MonthsByCode(code, 0)->Data().Land(), FDenom);
    }
    Values[months] = DemandOver(periods.Display()->Data(), source.Periods->Display()->Data().Land(), FDenom);
}

void TFarmSupplyDemandReport::FillFarmDemand(const TWholeFarmSources& Sources, int Scenario, int Name,
                                             std::vector<TReportValue>& Values)
{
    TFarm* farm = Sources.Root()->Farms().FindByName(FObjectNames.at(Name));
    TPlan* plan = farm ? ContributingPlan(*farm, Scenario == 0) : nullptr;
    if (!plan)
        return;
    TFarmPeriodList& periods = plan->Periods();
    const TCalendar& own = *farm->Cal();
    const std::size_t months = Sources.Months().size();
    float demand = 0;
    float area = 0;
    for (std::size_t m = 0; m < months; ++m) {
        const int code = Sources.Months()[m].Code;
        // A farm's own run may not cover every shared month. Those outside it stay blank and are
        // left out of the sums below.
        if (!own.Run().MonthCodeInRange(code))
            continue;
        const TDemandData& data = periods.MonthsByCode(code, 0)->Data();
        Values[m] = data.StockOnFarm().DM().Demand().DailyPerHa(FDenom);
        demand += data.StockOnFarm().DM().Demand().Daily();
        area += AreaOf(data.Land(), FDenom);
    }
    // The farm's own range figure serves only if its display range is the shared one. Otherwise
    // the summed daily demands are divided by the summed areas, each month counting once whatever
    // its length: 1000 and 2000 kg a day on 100 ha each give 3000 / 200 = 15. With no month in the
    // run the cell stays blank.
    const TMonthRange& shared = Sources.Cal()->Display();
    if (own.Display().Start1Code() == shared.Start1Code() && own.Display().Count() == shared.Count())
        Values[months] = periods.Display()->Data().StockOnFarm().DM().Demand().DailyPerHa(FDenom);
    else if (area > 0)
        Values[months] = demand / area;
}
