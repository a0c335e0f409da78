#pragma once

#include "finance/reports/WholeFarmSources.h"

#include <array>
#include <vector>

// The figures of the pasture report's table, each on a pair of rows.
enum TPastureFigure
{
    pfGrazeArea,
    pfCropArea,
    pfNArea,
    pfNRate,
    pfGrowth,
    pfCover,
    PastureFigureCount
};

// The cover plot and the pasture growth plot that the pasture report and
// the farm summary share, with the tops of their axes.
struct TPasturePlots
{
    // Target (Plan), Actual and Forecast covers, kg DM/ha.
    TReportLines Cover;
    // Budget (Plan), Actual and Forecast growth with nitrogen, kg DM/ha/d.
    TReportLines Growth;
    float CoverTop = 4000;
    float GrowthTop = 100;

    void Fill(const TWholeFarmSources& Sources);
};

// The whole-farm pasture report: land use, nitrogen, growth and cover of
// the Actual against the Plan's budget and the target cover.
class TFarmPastureReport
{
public:
    void Fill(const TWholeFarmSources& Sources);

    // By scenario (0 Actual, 1 Plan), figure and display month. Areas and
    // nitrogen are missing at 0; the Plan's cover is the target.
    const std::array<std::array<std::vector<TReportValue>, PastureFigureCount>, 2>& Values() const
    {
        return FValues;
    }
    const TPasturePlots& Plots() const { return FPlots; }

private:
    std::array<std::array<std::vector<TReportValue>, PastureFigureCount>, 2> FValues;
    TPasturePlots FPlots;
};

// A value that shows only above 0.
TReportValue NonZero(float Value);
