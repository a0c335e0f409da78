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
// and the blocks' farm periods, in their order) in one fixed shape: a
// balanced tree over the sources. A leaf adds up to four sources into the
// base periods as a run adds a source: it splits its periods at the
// source's and adds the source's figures into those within each of the
// source's periods. Every other node is its left child with its right
// child added in the same way. Float sums depend on their order, and this
// order depends on the number of sources alone, so a node whose sources
// are all as they were when it was made holds, to the bit, what making it
// again would give. A gathering therefore keeps its nodes, each with the
// stamps of its sources, and after an edit makes again only the nodes above
// the sources that ran again, the root each time: a recompute and an edit
// read the same figures, and an edit costs a few nodes whatever the farm's
// size.
class TFarmPeriodSums
{
public:
    using TMakeBase = std::function<void(TFarmPeriodList&)>;

    // AOwner is the parent of the kept nodes' lists (the plan).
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
    // Frees every kept node.
    void Forget();

    // The nodes made (not kept) by the last Gather, the root included.
    int NodesMade() const { return FNodesMade; }
    // The sources a leaf adds at most, and the children of any other node.
    static constexpr int LeafSources = 16;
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
    // The nodes of the running Gather, which replace FNodes at its end.
    std::map<std::pair<int, int>, TNode> FUsed;
    // Within a Gather: the sources with their stamps, and the base maker.
    TKey FSources;
    const std::vector<TFarmPeriodList*>* FLists = nullptr;
    const TMakeBase* FMakeBase = nullptr;
    int FNodesMade = 0;
};
