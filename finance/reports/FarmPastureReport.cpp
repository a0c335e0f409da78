/*
 * Turns the Actual and Plan scenarios into the pasture report's monthly table and its cover and
 * growth plots. The table is filled by display month and scenario, then the plots are filled from
 * the same sources. Cover lines run period by period along a count of days from 0, while growth
 * lines join one point per month. A scenario that does not exist adds nothing, so its cells and
 * lines stay empty.
 */
#include "finance/reports/FarmPastureReport.h"

#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"

#include <algorithm>

namespace {

// The month's growth with nitrogen at its 15th day, joined from month to
// month, over the months whose code is at least From.
TReportLine GrowthLine(const TWholeFarmSources& Sources, TFarmPeriodList& Periods, int From)
{
    TReportLine line;
    bool first = true;
    float x = 0;
    float y = 0;
    for (const TReportMonth& month : Sources.Months()) {
        if (month.Code < From)
            continue;
        const float x2 = static_cast<float>(month.StartDay + 15);
        const float y2 = Periods.MonthsByCode(month.Code, 0)->Data().Land().PGRWithN();
        // The first month kept has no point before it, so n months give n - 1 segments: three
        // months give two.
        if (!first)
            line.push_back({x, y, x2, y2});
        first = false;
        x = x2;
        y = y2;
    }
    // A single month is a point.
    if (line.empty() && !first)
        line.push_back({x, y, x, y});
    return line;
}

} // namespace

TReportValue NonZero(float Value)
{
    // Negative values come out missing too, not just 0.
    return Value > 0 ? TReportValue(Value) : std::nullopt;
}

void TPasturePlots::Fill(const TWholeFarmSources& Sources)
{
    Cover = {};
    Growth = {};
    // The axis tops go back to their defaults at each fill, so a peak from an earlier fill cannot
    // linger when this one finds none.
    CoverTop = 4000;
    GrowthTop = 100;
    const TReportScenario& actual = Sources.Actual();
    const TReportScenario& plan = Sources.Plan();

    float coverPeak = 0;
    if (actual.Exists()) {
        // The model's run reads the farm periods: it goes first, so that the
        // farm's sets read after it stay as they are.
        TModelPeriodSet& model = *actual.Model->Display();
        TFarmPeriodSet& farm = *actual.Periods->Display();
        coverPeak = std::max(farm.MaxTargetCover(), model.MaxCover());
        float day = 0;
        for (int p = 0; p < farm.Count(); ++p) {
            const TFarmPeriod& period = *farm.Periods(p);
            const float x1 = day;
            day += static_cast<float>(period.Days());
            const TCoverField& target = period.Data().Land().TargetCover();
            Cover.Plan.push_back({x1, target.Start().PerGrazeHa(), day, target.Finish().PerGrazeHa()});
        }
        // The day count restarts so that the model's covers lie on the same axis as the targets
        // above.
        day = 0;
        bool forecast = false;
        for (int p = 0; p < model.Count(); ++p) {
            const TModelPeriod& period = *model.Periods(p);
            const float x1 = day;
            day += static_cast<float>(period.Days());
            const TPastureData& pasture = period.Data().Pasture();
            const TReportSegment segment{x1, pasture.StartCover(), day, pasture.FinishCover()};
            Cover.Actual.push_back(segment);
            // Once one period falls after the current month, the flag stays set for the rest of
            // the run. Forecast segments are also in Actual, so the two lines overlap there.
            forecast = forecast || period.MonthCode() > Sources.CurrentCode();
            if (forecast)
                Cover.Forecast.push_back(segment);
        }
    }
    // A tenth of headroom above the peak: 3000 gives a top of 3300. Without a peak above 0 the
    // default stays.
    if (coverPeak > 0)
        CoverTop = 1.1f * coverPeak;

    float growthPeak = 0;
    // Both scenarios share one growth axis, so the higher of their models' peaks sets its top.
    for (const TReportScenario* scenario : {&plan, &actual})
        if (scenario->Exists())
            growthPeak = std::max(growthPeak, scenario->Model->Display()->MaxPGR());
    if (growthPeak > 0)
        GrowthTop = 1.1f * growthPeak;
    if (plan.Exists())
        Growth.Plan = GrowthLine(Sources, *plan.Periods, 0);
    if (actual.Exists()) {
        Growth.Actual = GrowthLine(Sources, *actual.Periods, 0);
        // The forecast starts at the current month's own point, which the Actual line also passes
        // through.
        Growth.Forecast = GrowthLine(Sources, *actual.Periods, Sources.CurrentCode());
    }
}

void TFarmPastureReport::Fill(const TWholeFarmSources& Sources)
{
    const std::size_t months = Sources.Months().size();
    // Sizes every row to the months shown and drops the last fill's values; the loop below writes
    // by index and relies on this.
    for (auto& scenario : FValues)
        for (auto& figure : scenario)
            figure.assign(months, std::nullopt);
    for (const bool isActual : {true, false}) {
        const TReportScenario& scenario = Sources.Scenario(isActual);
        if (!scenario.Exists())
            continue;
        auto& values = FValues[isActual ? 0 : 1];
        for (std::size_t m = 0; m < months; ++m) {
            const int code = Sources.Months()[m].Code;
            // The model is read before the farm's land data, in the same order as in the plots.
            // The Plan's 0 is never shown, as its cover comes from the target.
            const float modelCover =
                isActual ? scenario.Model->MonthsByCode(code, 0)->Data().Pasture().FinishCover() : 0;
            const TLandData& land = scenario.Periods->MonthsByCode(code, 0)->Data().Land();
            values[pfGrazeArea][m] = NonZero(land.GrazeArea().Daily());
            values[pfCropArea][m] = NonZero(land.CropArea());
            const float nArea = land.NArea().Total();
            values[pfNArea][m] = NonZero(nArea);
            // The rate is the amount spread over the area treated: 2000 over 50 gives 40. The test
            // on the area also prevents a division by 0.
            values[pfNRate][m] = nArea > 0 ? NonZero(land.NAmount().Total() / nArea) : std::nullopt;
            // Growth and cover skip NonZero, so a 0 here is a real figure and not a gap.
            values[pfGrowth][m] = land.PGRWithN();
            values[pfCover][m] = isActual ? modelCover : land.TargetCover().Finish().PerGrazeHa();
        }
    }
    FPlots.Fill(Sources);
}
