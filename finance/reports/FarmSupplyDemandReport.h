#pragma once

#include "finance/reports/WholeFarmSources.h"
#include "pasture/periods/PeriodField.h"

#include <QStringList>

#include <array>
#include <vector>

// The whole-farm supply and demand report: pasture and supplement against
// the demand of each enterprise (a farm) or each farm (all farms), kg DM
// per grazed or total ha a day, by display month and over the display
// range, the Actual above the Plan.
class TFarmSupplyDemandReport
{
public:
    // The pairs of rows before the named demand rows.
    enum
    {
        sdPasture,
        sdSupplement,
        sdSupply,
        FirstDemandPair
    };

    // The plot of one scenario.
    struct TPlot
    {
        TReportLine Supply;
        TReportLine Demand;
    };

    void Fill(const TWholeFarmSources& Sources, TAreaDenom Denom);

    // The enterprises' names of a farm, the Plan's first, or the open farms'
    // names; one demand pair each.
    const QStringList& ObjectNames() const { return FObjectNames; }
    // Pasture, supplement, supply, the named demands and the total demand.
    int PairCount() const { return static_cast<int>(FValues.size()); }
    int DemandTotalPair() const { return PairCount() - 1; }
    // By pair and scenario (0 Actual, 1 Plan): each display month, then the
    // whole range.
    const std::vector<TReportValue>& Values(int Pair, int Scenario) const
    {
        return FValues.at(static_cast<std::size_t>(Pair)).at(static_cast<std::size_t>(Scenario));
    }
    // By scenario (0 Actual, 1 Plan).
    const TPlot& Plot(int Scenario) const { return FPlots.at(static_cast<std::size_t>(Scenario)); }
    // The plots' top before widening.
    float YMax() const { return FYMax; }

private:
    void FillScenario(const TWholeFarmSources& Sources, int Scenario);
    // A named demand pair's values of one scenario.
    void FillFarmDemand(const TWholeFarmSources& Sources, int Scenario, int Name,
                        std::vector<TReportValue>& Values);
    void FillEnterpriseDemand(const TWholeFarmSources& Sources, int Scenario, int Name,
                              std::vector<TReportValue>& Values);

    TAreaDenom FDenom = adGraze;
    QStringList FObjectNames;
    std::vector<std::array<std::vector<TReportValue>, 2>> FValues;
    std::array<TPlot, 2> FPlots;
    float FYMax = 0;
};
