/*
 * Fills one report group for each unique mob shown, with its monthly figures and its weight and
 * intake lines. Fill rebuilds the unique mobs, works out which to show, then calls AddMob once for
 * each scenario the mob is in. AddMob writes the table by month code and the lines by display
 * period, so the two are independent of each other.
 */
#include "finance/reports/FarmStockByMobReport.h"

#include "core/calendar/MonthCode.h"
#include "core/farm/Plan.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"

namespace {

// A mob's figures and lines into row Row (0 Actual, 1 Plan) of the group.
void AddMob(TMob& Mob, int Row, const TWholeFarmSources& Sources, TStockReportGroup& Group)
{
    const bool beef = Mob.Species() == spBeef;
    Group.BeefRow[static_cast<std::size_t>(Row)] = beef;
    auto& values = Group.Values[static_cast<std::size_t>(Row)];
    TMobPeriodList& periods = Mob.MobPeriods();
    for (std::size_t m = 0; m < Sources.Months().size(); ++m) {
        const int code = Sources.Months()[m].Code;
        const TMobPeriodSet& month = *periods.GetMonthByCode(code, 0);
        // A month without periods keeps its cells missing instead of showing 0.
        if (!month.Any())
            continue;
        values[sfNumber][m] = static_cast<float>(Mob.MonthlyEndNumber(code));
        values[sfWeight][m] = Mob.MonthlyEndWeight(code);
        // Gains other than beef are stored times 1000: 0.15 becomes 150, while a beef gain stays
        // 0.15. BeefRow records which scale the row uses.
        values[sfGain][m] = beef ? Mob.ModelBwg(code) : Mob.ModelBwg(code) * 1000;
        values[sfIntake][m] = month.AvgDailyDMPerHead(efTotal);
    }

    const bool actual = Row == 0;
    // With no current month the start is 0, the lowest bound, instead of a step back from a code
    // that is not a month.
    const int forecastStart = Sources.CurrentCode() == 0 ? 0 : PrevMonthCode(Sources.CurrentCode());
    const TMobPeriodSet& display = *periods.Display();
    float day = 0;
    for (int p = 0; p < display.Count(); ++p) {
        const TMobPeriod& period = *display.Periods(p);
        const float x1 = day;
        day += static_cast<float>(period.Days());
        const float intake = period.DailyDMPerHead(efTotal, ppMean);
        const TReportSegment weight{x1, period.StartLiveWt(), day, period.EndLiveWt()};
        // Intake is one mean for the whole period, so its segment is level and the line moves in
        // steps, unlike the sloping weight.
        const TReportSegment eaten{x1, intake, day, intake};
        (actual ? Group.LiveWeight.Actual : Group.LiveWeight.Plan).push_back(weight);
        (actual ? Group.Intake.Actual : Group.Intake.Plan).push_back(eaten);
        // Only the Actual has a forecast, and its segments repeat ones already in the Actual line.
        if (actual && DateToMonthCode(period.StartDate()) >= forecastStart) {
            Group.LiveWeight.Forecast.push_back(weight);
            Group.Intake.Forecast.push_back(eaten);
        }
    }
}

} // namespace

void TFarmStockByMobReport::Fill(const TWholeFarmSources& Sources)
{
    FUniqueMobs.Clear();
    FGroups.clear();
    FUniqueMobs.FillFromFarm(Sources.Plan().Plan);
    FUniqueMobs.FillFromFarm(Sources.Actual().Plan);
    const std::size_t months = Sources.Months().size();
    // One unique mob, or none when SelMob names none.
    const bool one = !FAllMobs;
    const bool selected = FSelMob >= 0 && FSelMob < FUniqueMobs.Count();
    const int first = one ? FSelMob : 0;
    // When SelMob names no mob, last falls below first and the loop does not run: SelMob 7 among 5
    // mobs gives 7 to 6.
    const int last = !one ? FUniqueMobs.Count() - 1 : selected ? FSelMob : first - 1;
    for (int i = first; i <= last; ++i) {
        const TUniqueMob& unique = *FUniqueMobs.UniqueMob(i);
        TStockReportGroup group;
        group.Caption = unique.MobName();
        group.Title = unique.Name();
        // The rows must have their full length before AddMob, which writes cells by month index.
        for (auto& scenario : group.Values)
            for (auto& figure : scenario)
                figure.assign(months, std::nullopt);
        if (unique.ActualMob())
            AddMob(*unique.ActualMob(), 0, Sources, group);
        if (unique.TargetMob())
            AddMob(*unique.TargetMob(), 1, Sources, group);
        // The gain's unit follows the Plan's mob, else the Actual's.
        group.Beef = unique.TargetMob() ? group.BeefRow[1] : group.BeefRow[0];
        FGroups.push_back(std::move(group));
    }
}
