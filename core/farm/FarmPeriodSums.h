#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TFarmPeriodList;
class TUndoObject;

// The farm periods of a plan gathered from their sources (the enterprises'
// and the blocks' farm periods, in their order) in one fixed shape. Up to
// LeafSources sources are added one by one into the base periods, as a run
// adds a source: the periods are split at the source's and its figures
// added into those within each of its periods. More are shared out in
// order, as evenly as may be, among as few groups of at most LeafSources as
// will do (and at most Branches groups, each made the same way in turn);
// the sum is the first group's periods with every other group added in the
// same way.
//
// Float sums depend on their order, and this order depends on the number of
// sources alone: a group whose sources are all as they were when it was
// made holds, to the bit, what making it again would give. So the groups
// are kept, each with the stamps of its sources, and a gathering after an
// edit makes again only the groups whose sources ran again, then the sum: a
// recompute and an edit read the same figures, and an edit of a large farm
// adds again one group's sources and the groups, not every source. A farm
// of at most LeafSources sources keeps nothing and adds its sources one by
// one.
class TFarmPeriodSums
{
public:
    using TMakeBase = std::function<void(TFarmPeriodList&)>;

    // AOwner is the parent of the kept groups' lists (the plan).
    explicit TFarmPeriodSums(TUndoObject* AOwner);
    ~TFarmPeriodSums();
    TFarmPeriodSums(const TFarmPeriodSums&) = delete;
    TFarmPeriodSums& operator=(const TFarmPeriodSums&) = delete;

    // Fills List, emptied first, with the base periods (MakeBase, which
    // BaseKey names: other base periods, another key) and every source's
    // figures added. Each source is read as it is (a source out of date
    // runs first). List's sets are left to the caller.
    void Gather(TFarmPeriodList& List, const std::vector<TFarmPeriodList*>& Sources, std::uint64_t BaseKey,
                const TMakeBase& MakeBase);
    // Frees every kept group.
    void Forget();

    // The groups made (not kept) by the last Gather, the sum itself
    // counted as one.
    int NodesMade() const { return FNodesMade; }
    // The sources a group adds at most, and the groups a sum adds at most.
    // Every kept group is a whole list of farm periods with its classes, so
    // the groups are few and large: an edit adds a large group's sources
    // again rather than keeping many small groups (docs/performance.md
    // weighs the two).
    static constexpr int LeafSources = 64;
    static constexpr int Branches = 16;

private:
    using TKey = std::vector<std::pair<const TFarmPeriodList*, std::uint64_t>>;
    struct TNode
    {
        TKey Key;
        std::unique_ptr<TFarmPeriodList> Sum;
    };

    // The sum of the sources from Lo to Hi - 1 into Into.
    void Fill(TFarmPeriodList& Into, int Lo, int Hi);
    // The kept sum of the sources from Lo to Hi - 1, made when it is missing
    // or any of its sources changed.
    const TFarmPeriodList& Kept(int Lo, int Hi);

    TUndoObject* FOwner;
    std::uint64_t FBaseKey = 0;
    std::map<std::pair<int, int>, TNode> FNodes;
    // The groups of the running Gather, which replace FNodes at its end.
    std::map<std::pair<int, int>, TNode> FUsed;
    // Within a Gather: the sources with their stamps, and the base maker.
    TKey FSources;
    const std::vector<TFarmPeriodList*>* FLists = nullptr;
    const TMakeBase* FMakeBase = nullptr;
    int FNodesMade = 0;
};
