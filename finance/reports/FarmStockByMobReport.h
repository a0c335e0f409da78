#pragma once

#include "finance/reports/FarmStockReport.h"
#include "finance/reports/UniqueMob.h"

// The whole-farm stock report of one farm by mob: one page per unique mob,
// the Plan's mobs in their order first, then the Actual's others. A mob
// missing from a scenario leaves that scenario's rows and line empty.
class TFarmStockByMobReport
{
public:
    void Fill(const TWholeFarmSources& Sources);
    const TUniqueMobList& UniqueMobs() const { return FUniqueMobs; }
    const std::vector<TStockReportGroup>& Groups() const { return FGroups; }

private:
    TUniqueMobList FUniqueMobs;
    std::vector<TStockReportGroup> FGroups;
};
