#pragma once

#include "finance/reports/FarmPastureReport.h"

#include <array>
#include <vector>

// The monthly figures of the farm summary, each on a pair of rows.
enum TSummaryFigure
{
    smCover,
    smGrowth,
    smDemand,
    SummaryFigureCount
};

// A scenario's year on the farm summary, over the display range.
struct TSummaryFigures
{
    // Carcass and wool gained, wool shorn and velvet cut, kg.
    float Product = 0;
    float GrossIncome = 0;
    float GrossMargin = 0;
    // Mean total area less mean cash-crop area, ha.
    float Area = 0;
    // Growth lost before grazing, per cent of growth with nitrogen.
    float PastureLoss = 0;
    // DM eaten and the potential DM grown, kg.
    float DMEaten = 0;
    float PotentialDM = 0;

    // The key figures; missing where their divisor is not above 0.
    TReportValue PastureLossShown() const;
    TReportValue ProductPerHa() const;
    TReportValue MarginPerHa() const;
    // Cents of margin a kg of DM eaten, and a kg of DM that could grow.
    TReportValue MarginPerKgDM() const;
    TReportValue MarginPerKgPotentialDM() const;
    // kg of DM eaten a kg of product.
    TReportValue ConversionEfficiency() const;
    TReportValue IncomePerKgProduct() const;
};

// The whole-farm summary: the pasture plots, monthly cover, potential
// growth and demand, and the year's key figures of the Actual and the Plan.
class TFarmSummaryReport
{
public:
    void Fill(const TWholeFarmSources& Sources);

    // By scenario (0 Actual, 1 Plan), figure and display month. The Plan's
    // cover is the target.
    const std::array<std::array<std::vector<TReportValue>, SummaryFigureCount>, 2>& Values() const
    {
        return FValues;
    }
    // By scenario (0 Actual, 1 Plan); zeros for a missing one.
    const TSummaryFigures& Figures(int Scenario) const
    {
        return FFigures.at(static_cast<std::size_t>(Scenario));
    }
    bool HasScenario(int Scenario) const { return FHas.at(static_cast<std::size_t>(Scenario)); }
    const TPasturePlots& Plots() const { return FPlots; }

private:
    std::array<std::array<std::vector<TReportValue>, SummaryFigureCount>, 2> FValues;
    std::array<TSummaryFigures, 2> FFigures;
    std::array<bool, 2> FHas{};
    TPasturePlots FPlots;
};

// "$" and the whole dollars, without a thousands separator ("-$12" below
// 0).
QString DollarText(float Value);
