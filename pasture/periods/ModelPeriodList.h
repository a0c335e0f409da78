#pragma once

#include "pasture/periods/ModelPeriodSet.h"

#include <functional>

class TFarmPeriodList;
class TStockPeriodList;

// A plan's pasture model periods (or those of all farms), one per farm
// period, rebuilt by the owner's run. After filling the periods the run
// works out the supply and smooths out small steps between neighbouring
// periods with the passes below, in their order here. In long-term mode the
// year repeats, so the last period's end meets the first period's start.
//
// What the pasture left unmet of the stock's net demand belongs to the
// stock's periods as much as to these: the owner's run hands it to every
// list of stock periods it holds (HandUnmetDemand), and a list of stock
// periods that runs after it takes it from the periods as they stand
// (UpToDate). So every list of stock periods of the owner holds, once both
// have run, what the last run of these left unmet, whatever read it first.
class TModelPeriodList : public TDataPeriodList<TModelPeriod, TModelPeriodSet>
{
public:
    using TDataPeriodList::TDataPeriodList;

    // Each period of List takes, on each of its stock records, the parts of
    // its own net demand that the model periods lying within its days left
    // unmet at its start, at its finish and over it, as their set reads
    // them (TFeedData::DemandMetStart...; TDMField::CalculateDeficits), and,
    // with SupplyAreas, their grazed and total areas as the areas its
    // figures per hectare divide by. A period no model period lies within
    // has its demand met. Both lists are read as they stand, neither runs;
    // List's sets join their periods again when next read.
    void HandUnmetDemand(TFarmPeriodList& List, bool SupplyAreas);
    void HandUnmetDemand(TStockPeriodList& List);
    // The periods hold a finished run: a list of stock periods that ran
    // since takes what it left unmet from them. While they are out of date,
    // or being made, their next run hands it.
    bool UpToDate() const { return Intact() && !Running(); }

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
    // Write(period, feed) for each period of List (of TP) with the feed
    // record of the model periods lying within its days, nullptr when none
    // does.
    template<class TP, class TWrite> void HandTo(TPeriodList& List, TWrite Write);

    // The owning farm is in long-term mode.
    bool LongTerm() const;
    // The owning plan's area in ha; 0 outside a plan.
    float PlanArea() const;
    // Each period with the next in order, the last with the first only in
    // long-term mode.
    void ForEachPair(bool ALongTerm, const std::function<void(TModelPeriod&, TModelPeriod&)>& Pair) const;

    // The model periods lying within one period of a list handed to, when
    // there are several: their joined record. Apart from the list's own
    // sets and its TempSet, which a caller may be holding.
    TModelPeriodSet FWithin;
};
