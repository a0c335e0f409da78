/*
 * Gathers what a whole-farm report reads, and scales its plot axes. The constructor settles the
 * scope, calendar and both scenarios, then copies the display months into columns, so later
 * calendar changes do not reach them. The scenarios hold pointers into the plans, which must
 * outlive this object.
 */
#include "finance/reports/WholeFarmSources.h"

#include "core/calendar/Calendar.h"
#include "core/farm/AggregatePlan.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "pasture/model/PastureModel.h"

#include <algorithm>

namespace {

TReportScenario ScenarioOf(TPlan* Plan)
{
    TReportScenario scenario;
    if (!Plan)
        return scenario;
    scenario.Plan = Plan;
    scenario.Periods = &Plan->Periods();
    scenario.Model = &Plan->Model().Periods();
    scenario.Financial = &Plan->FinancialPeriods();
    return scenario;
}

// Plan stays null here while Periods is set, so Exists is true for the sums though there is no
// single plan behind them.
TReportScenario ScenarioOf(TAggregatePlan& Sums)
{
    TReportScenario scenario;
    scenario.Periods = &Sums.Periods();
    scenario.Model = &Sums.ModelPeriods();
    scenario.Financial = &Sums.FinancialPeriods();
    return scenario;
}

} // namespace

float TReportLines::Highest() const
{
    float highest = 0;
    for (const TReportLine* line : {&Plan, &Actual, &Forecast})
        for (const TReportSegment& segment : *line)
            highest = std::max({highest, segment.Y1, segment.Y2});
    return highest;
}

float TReportLines::LowestAboveZero() const
{
    // 0 stands for nothing found yet, which cannot clash with a real value since those taken are
    // above 0.
    float lowest = 0;
    const auto take = [&lowest](float Value) {
        if (Value > 0 && (lowest == 0 || Value < lowest))
            lowest = Value;
    };
    for (const TReportLine* line : {&Plan, &Actual, &Forecast})
        for (const TReportSegment& segment : *line) {
            take(segment.Y1);
            take(segment.Y2);
        }
    return lowest;
}

TWholeFarmSources::TWholeFarmSources(TUndoObject* Object)
{
    // A null object or a farm object without a farm matches neither case fully and leaves the
    // calendar null, so there are no columns.
    if (auto* root = dynamic_cast<TFarmData*>(Object)) {
        FRoot = root;
        FCal = &root->Cal();
        FPlan = ScenarioOf(root->Plan());
        FActual = ScenarioOf(root->Actual());
    } else if (auto* object = dynamic_cast<TFarmObject*>(Object)) {
        FFarm = object->Farm();
        if (FFarm) {
            FCal = FFarm->Cal();
            FPlan = ScenarioOf(FFarm->Plans().Plan());
            FActual = ScenarioOf(FFarm->Plans().Actual());
        }
    }
    if (!FCal)
        return;
    FCurrentCode = FCal->Current1Code();
    const TMonthList& months = FCal->Display().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        TReportMonth column;
        column.Code = month.Code();
        // FDays holds the days of the months before this one: with months of 31 and 30 days the
        // columns start at 0 and 31.
        column.StartDay = FDays;
        column.Days = month.Days();
        column.Era = month.Era();
        column.ShortCaption = month.ShortCaption();
        column.EndCaption = month.EndCaption();
        column.Initial = month.Initial();
        FDays += column.Days;
        FMonths.push_back(column);
    }
}

bool TWholeFarmSources::RangeWarning() const
{
    return FRoot && FRoot->RangeWarning();
}

float TWholeFarmSources::PastEnd(bool WholeForAllFarms) const
{
    if (WholeForAllFarms && AllFarms())
        return static_cast<float>(FDays);
    float end = 0;
    // The last match wins, so with months of 31, 31 and 30 days and the second one present, the
    // past ends at 62.
    for (const TReportMonth& month : FMonths)
        if (month.Era == mePast || month.Era == mePresent)
            end = static_cast<float>(month.StartDay + month.Days);
    return end;
}

TAxisRange LiveWeightAxis(const TReportLines& Lines)
{
    const float highest = Lines.Highest();
    const float lowest = Lines.LowestAboveZero();
    // Values from 400 to 500 give an axis of 390 to 510. Without segments the least spread of 10
    // gives 0 to 1, never an axis of no height.
    const float spread = std::max(highest - lowest, 10.0f);
    return {std::max(lowest - spread / 10, 0.0f), highest + spread / 10};
}

TAxisRange IntakeAxis(const TReportLines& Lines)
{
    const float highest = Lines.Highest();
    // A highest intake of 40 gives 0 to 44, and one of 4 gives 0 to 5.
    const float spread = std::max(highest, 10.0f);
    return {0, highest + spread / 10};
}
