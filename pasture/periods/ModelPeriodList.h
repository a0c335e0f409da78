#pragma once

#include "pasture/periods/ModelPeriodSet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TDemandData;
class TFarmPeriodList;
class TStockData;
class TStockPeriodList;
struct TUnmetHeld;

// A plan's pasture model periods (or those of all farms), one per farm
// period, rebuilt by the owner's run. After filling the periods the run
// works out the supply and smooths out small steps between neighbouring
// periods with the passes below, in their order here. In long-term mode the
// year repeats, so the last period's end meets the first period's start.
//
// What the pasture left unmet of the stock's net demand belongs to the
// stock's periods as much as to these: the owner's run hands it to every
// list of stock periods it holds (HandMovedUnmetDemand), and a list of
// stock periods that runs after it takes it from the periods as they stand
// (UpToDate). So every list of stock periods of the owner holds, once both
// have run, what the last run of these left unmet, whatever read it first.
// A run hands a list only what may differ from what the list already holds,
// so that an edit's re-run costs what it moved, not the farm.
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
    // List's sets join their periods again when next read. What these
    // periods hand is worked out once for each of their stamps (each run
    // gives them a new one) and again after NoteRun: their records change
    // in their run alone.
    void HandUnmetDemand(TFarmPeriodList& List, bool SupplyAreas);
    void HandUnmetDemand(TStockPeriodList& List);
    // The same, to the periods of List that may take other figures than
    // they hold: all of them unless List took them from these periods and
    // has neither run nor changed since (TUnmetHeld); else those lying over
    // the model periods whose figures moved since it took them. A model
    // period's figures are its days, its areas and its deficit, and its net
    // demand while a period of its month falls short (or fell short when
    // they were last worked out): where all of a month's demand is met, a
    // list's period takes no other figures whatever the net demand. A list
    // with a period over model periods of two months takes all every time.
    void HandMovedUnmetDemand(TFarmPeriodList& List, bool SupplyAreas);
    void HandMovedUnmetDemand(TStockPeriodList& List);
    // The periods have just run: the next handing works their figures out
    // afresh, even under the same stamp.
    void NoteRun() { NoteFigures(true); }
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
    // What one list period takes: the share of its net demand the model
    // periods lying within its days met at its start, its finish and over
    // it, and their grazed and total areas (start, finish, total).
    struct THanded
    {
        float MetStart;
        float MetFinish;
        float MetMean;
        std::array<float, 3> Graze;
        std::array<float, 3> Total;
    };
    // A model period's days and month, and the figures a list period lying
    // over it takes from it: net demand, deficit, grazed and total area,
    // each at the start, at the finish and in total.
    struct TFigures
    {
        int First;
        int Last;
        int Month;
        std::array<float, 12> Feed;

        bool SameDays(const TFigures& X) const
        {
            return First == X.First && Last == X.Last && Month == X.Month;
        }
        bool Short() const { return Feed[3] != 0 || Feed[4] != 0 || Feed[5] != 0; }
    };

    // The figures of each period worked out again when the stamp changed
    // since they last were, or Always; which moved is kept (FMovedAt).
    void NoteFigures(bool Always);
    template<class TP, class TList, class TWrite> void HandAll(TList& List, bool Areas, TWrite Write);
    template<class TP, class TList, class TWrite> void HandMoved(TList& List, bool Areas, TWrite Write);
    // Write(period, handed) for each period of List (of TP) that ends on or
    // after FirstDay and starts on or before LastDay, with what the model
    // periods lying within its days hand it, nullptr when none does. Whether
    // any was written, and clears WithinMonths when the model periods of one
    // lay in two months.
    template<class TP, class TWrite>
    bool HandTo(TPeriodList& List, int FirstDay, int LastDay, bool& WithinMonths, TWrite Write);
    // What the model periods First to End - 1 hand, joined once a handing
    // for several.
    const THanded& Handed(int First, int End);
    // What a period of a plan's or an enterprise's farm periods, and of a
    // mob's stock periods, takes.
    static void WriteUnmet(TDemandData& Data, const THanded* Handed, bool SupplyAreas);
    static void WriteUnmet(TStockData& Data, const THanded* Handed);
    static void Record(TUnmetHeld& Held, const void* From, std::uint64_t Handing, std::uint64_t ListStamp,
                       bool Areas, bool WithinMonths);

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
    // The figures as last worked out, under the stamp FNotedStamp, which
    // made handing FHanding.
    std::vector<TFigures> FNoted;
    std::uint64_t FNotedStamp = 0;
    std::uint64_t FHanding = 0;
    // The handing from which on the periods have had their days: a list
    // that took an earlier one takes all again.
    std::uint64_t FSince = 0;
    // Each period's last handing whose figures differed from the one before.
    std::vector<std::uint64_t> FMovedAt;
    // What several model periods hand together, by first and end index,
    // for this handing.
    std::unordered_map<std::uint64_t, THanded> FJoined;
    THanded FOne{};
};
