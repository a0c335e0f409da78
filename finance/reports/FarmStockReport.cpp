/*
 * Fills one report group per stock class, taking the classes from both scenarios' whole display
 * sets. The groups are made first, with byName mapping each class name to its place in FGroups.
 * Each scenario is then read twice: by display month for the table, and by period for the weight
 * and intake lines. Both passes find their group through byName, so the map and the order of
 * FGroups must stay in step until Fill ends.
 */
#include "finance/reports/FarmStockReport.h"

#include "core/calendar/MonthCode.h"
#include "livestock/StockClassSchemeList.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/StockClassData.h"

#include <QHash>

namespace {

bool IsBeefClass(const QString& Name)
{
    // Without a scheme in use no class counts as beef, so gains take the scaled form.
    const TStockClassScheme* scheme = StockClassSchemes.InUse();
    return scheme && scheme->SpeciesByName(Name) == spBeef;
}

// The first month of the Forecast: the month before the current one, or
// the start when there is no current month.
int ForecastStart(const TWholeFarmSources& Sources)
{
    return Sources.CurrentCode() == 0 ? 0 : PrevMonthCode(Sources.CurrentCode());
}

} // namespace

void TFarmStockReport::Fill(const TWholeFarmSources& Sources)
{
    FGroups.clear();
    QHash<QString, int> byName;
    // The Plan goes first, so its classes lead in their own order and the Actual adds only names
    // not yet seen.
    for (const bool actual : {false, true}) {
        const TReportScenario& scenario = Sources.Scenario(actual);
        if (!scenario.Exists())
            continue;
        const TStockClassDataList& classes = scenario.Periods->Display()->Data().StockClasses1();
        for (int i = 0; i < classes.Count(); ++i) {
            const QString& name = classes.Items(i)->Name();
            if (byName.contains(name))
                continue;
            // The size before the push is the place the new group will take. An index stays valid
            // while FGroups grows, where a pointer to a group might not.
            byName.insert(name, static_cast<int>(FGroups.size()));
            TStockReportGroup group;
            group.Caption = name;
            group.Title = name;
            group.Beef = IsBeefClass(name);
            // The species comes from the class name alone, so both rows share it.
            group.BeefRow = {group.Beef, group.Beef};
            FGroups.push_back(std::move(group));
        }
    }
    const std::size_t months = Sources.Months().size();
    // Every group gets a full set of missing cells, so a class absent from a month or a scenario
    // shows a gap there.
    for (TStockReportGroup& group : FGroups)
        for (auto& scenario : group.Values)
            for (auto& figure : scenario)
                figure.assign(months, std::nullopt);

    const int forecastStart = ForecastStart(Sources);
    for (const bool actual : {true, false}) {
        const TReportScenario& scenario = Sources.Scenario(actual);
        if (!scenario.Exists())
            continue;
        const int row = actual ? 0 : 1;
        for (std::size_t m = 0; m < months; ++m) {
            const TDemandData& data = scenario.Periods->MonthsByCode(Sources.Months()[m].Code, 0)->Data();
            const TStockClassDataList& classes = data.StockClasses1();
            for (int i = 0; i < classes.Count(); ++i) {
                const TStockData& stock = classes.Items(i)->StockOnFarm();
                const auto found = byName.constFind(classes.Items(i)->Name());
                // Without head at the month's end the cells stay missing. The lookup also passes
                // over a class that the whole display set did not list, as it has no group.
                if (found == byName.cend() || !(stock.Number().Finish().Daily() > 0))
                    continue;
                TStockReportGroup& group = FGroups[static_cast<std::size_t>(*found)];
                auto& values = group.Values[static_cast<std::size_t>(row)];
                const float gain = stock.BodyWtGain().DailyPerHead();
                values[sfNumber][m] = stock.Final().Count();
                values[sfWeight][m] = stock.Final().LiveWt();
                // A gain of 0.15 is stored as 150 unless the class is beef. The table and
                // group.Beef must agree on this scale.
                values[sfGain][m] = group.Beef ? gain : gain * 1000;
                values[sfIntake][m] = stock.DM().Demand().DailyPerHead();
            }
        }

        TFarmPeriodSet& display = *scenario.Periods->Display();
        // Each scenario counts its days from 0, so the Actual and Plan lines start together at the
        // left edge.
        float day = 0;
        for (int p = 0; p < display.Count(); ++p) {
            const TFarmPeriod& period = *display.Periods(p);
            const float x1 = day;
            day += static_cast<float>(period.Days());
            const TStockClassDataList& classes = period.Data().StockClasses1();
            // The period's start decides: with April as the current month, a period starting in
            // March is already forecast.
            const bool forecast = actual && DateToMonthCode(period.StartDate()) >= forecastStart;
            for (int i = 0; i < classes.Count(); ++i) {
                const auto found = byName.constFind(classes.Items(i)->Name());
                if (found == byName.cend())
                    continue;
                const TStockData& stock = classes.Items(i)->StockOnFarm();
                // The lines join the per-head values at the period's start and finish. They do not
                // apply the table's test on head, so each listed class with a group gets a segment
                // for the period.
                const TReportSegment weight{x1, stock.LiveWt().Start().DailyPerHead(), day,
                                            stock.LiveWt().Finish().DailyPerHead()};
                const TReportSegment intake{x1, stock.DM().Demand().Start().DailyPerHead(), day,
                                            stock.DM().Demand().Finish().DailyPerHead()};
                TStockReportGroup& group = FGroups[static_cast<std::size_t>(*found)];
                (actual ? group.LiveWeight.Actual : group.LiveWeight.Plan).push_back(weight);
                (actual ? group.Intake.Actual : group.Intake.Plan).push_back(intake);
                // The forecast repeats these segments beside the Actual line; it does not take
                // them out of it.
                if (forecast) {
                    group.LiveWeight.Forecast.push_back(weight);
                    group.Intake.Forecast.push_back(intake);
                }
            }
        }
    }
}
