#pragma once

#include "pasture/periods/ModelPeriodSet.h"

#include <functional>

// A plan's pasture model periods (or those of all farms), one per farm
// period, rebuilt by the owner's run. After filling the periods the run
// works out the supply and smooths out small steps between neighbouring
// periods with the passes below, in their order here. In long-term mode the
// year repeats, so the last period's end meets the first period's start.
class TModelPeriodList : public TDataPeriodList<TModelPeriod, TModelPeriodSet>
{
public:
    using TDataPeriodList::TDataPeriodList;

    // As for farm periods; the list's sets are then refreshed.
    TModelPeriodSet* FindOrCreateToMatch(int AStartDate, int AEndDate);

    // Each period's pasture supply from its change of cover and what was
    // eaten, its supplement from its demand, and their sum.
    void UpdateSupply();
    // Neighbouring covers less than 300 kg DM/ha apart both become their
    // mean, but for the end of a period whose crops hand back their area.
    void SmoothCover() { SmoothCover(LongTerm()); }
    void SmoothCover(bool ALongTerm);
    // The same for minimum covers.
    void SmoothMinCover() { SmoothMinCover(LongTerm()); }
    void SmoothMinCover(bool ALongTerm);
    // Neighbouring demands less than 5 kg DM a day per hectare of the plan
    // apart both become their mean.
    void SmoothDemand() { SmoothDemand(LongTerm(), PlanArea()); }
    void SmoothDemand(bool ALongTerm, float ATotalArea);
    // The supply becomes the supplement plus the month's net pasture supply;
    // then neighbouring supplies less than 10 kg DM a day per hectare of the
    // plan apart both become their mean. Reads the month sets, which must be
    // refreshed.
    void SmoothSupply() { SmoothSupply(LongTerm(), PlanArea()); }
    void SmoothSupply(bool ALongTerm, float ATotalArea);

private:
    // The owning farm is in long-term mode.
    bool LongTerm() const;
    // The owning plan's area in ha; 0 outside a plan.
    float PlanArea() const;
    // Each period with the next in order, the last with the first only in
    // long-term mode.
    void ForEachPair(bool ALongTerm, const std::function<void(TModelPeriod&, TModelPeriod&)>& Pair) const;
};
