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
    // A page for every unique mob (the default), or one page of the unique
    // mob at SelMob alone (none when there is no such mob).
    bool AllMobs() const { return FAllMobs; }
    void SetAllMobs(bool Value) { FAllMobs = Value; }
    int SelMob() const { return FSelMob; }
    void SetSelMob(int Value) { FSelMob = Value; }
    const TUniqueMobList& UniqueMobs() const { return FUniqueMobs; }
    const std::vector<TStockReportGroup>& Groups() const { return FGroups; }

private:
    TUniqueMobList FUniqueMobs;
    std::vector<TStockReportGroup> FGroups;
    bool FAllMobs = true;
    int FSelMob = 0;
};
