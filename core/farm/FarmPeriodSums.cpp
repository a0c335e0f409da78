#include "core/farm/FarmPeriodSums.h"

#include "pasture/periods/FarmPeriodList.h"

#include <algorithm>

namespace {

// Adds every period of Parts (Count of them, Part(i) the i-th) into the
// periods of List that lie within it, splitting List's periods at its ends.
template<class TPart> void AddPartsInto(TFarmPeriodList& List, int Count, TPart Part)
{
    for (int i = 0; i < Count; ++i) {
        const TFarmPeriod& part = Part(i);
        TFarmPeriodSet& matching = *List.FindOrCreateToMatch(part.StartDateInt(), part.EndDateInt());
        for (int j = 0; j < matching.Count(); ++j)
            matching.Periods(j)->Data().AddFrom(part.Data());
    }
}

// A kept node's periods, which are never run.
const TFarmPeriod& NodePeriod(const TFarmPeriodList& List, int Index)
{
    return *static_cast<const TFarmPeriod*>(List.FPeriods(Index));
}

} // namespace

TFarmPeriodSums::TFarmPeriodSums(TUndoObject* AOwner) : FOwner(AOwner) {}

TFarmPeriodSums::~TFarmPeriodSums() = default;

void TFarmPeriodSums::Forget()
{
    FNodes.clear();
    FUsed.clear();
}

void TFarmPeriodSums::Gather(TFarmPeriodList& List, const std::vector<TFarmPeriodList*>& Sources,
                             std::uint64_t BaseKey, const TMakeBase& MakeBase)
{
    // Every source runs first, in order, as each would when added.
    FSources.clear();
    for (TFarmPeriodList* source : Sources)
        source->All();
    for (TFarmPeriodList* source : Sources)
        FSources.emplace_back(source, source->Stamp());
    if (BaseKey != FBaseKey)
        Forget();
    FBaseKey = BaseKey;
    FLists = &Sources;
    FMakeBase = &MakeBase;
    FNodesMade = 0;
    FUsed.clear();
    try {
        Fill(List, 0, static_cast<int>(Sources.size()));
        ++FNodesMade;
    } catch (...) {
        Forget();
        throw;
    }
    // Nodes the shape no longer has go.
    FNodes.swap(FUsed);
    FUsed.clear();
    FLists = nullptr;
    FMakeBase = nullptr;
}

void TFarmPeriodSums::Fill(TFarmPeriodList& Into, int Lo, int Hi)
{
    Into.Clear();
    if (Hi - Lo <= LeafSources) {
        (*FMakeBase)(Into);
        for (int s = Lo; s < Hi; ++s) {
            TFarmPeriodSet& parts = *(*FLists)[static_cast<std::size_t>(s)]->All();
            AddPartsInto(Into, parts.Count(),
                         [&parts](int i) -> const TFarmPeriod& { return *parts.Periods(i); });
        }
        return;
    }
    // As few children as leave each at most a leaf's sources, but no more
    // than Branches, their sources shared out evenly in order.
    const int count = Hi - Lo;
    const int children = std::min(Branches, (count + LeafSources - 1) / LeafSources);
    const auto bound = [&](int Child) { return Lo + count * Child / children; };
    const TFarmPeriodList& first = Kept(bound(0), bound(1));
    for (int i = 0; i < first.ItemCount(); ++i) {
        const TFarmPeriod& from = NodePeriod(first, i);
        TFarmPeriod& period = *Into.Add();
        period.SetStartDate(from.StartDate());
        period.SetEndDate(from.EndDate());
        period.Data().CopyFrom(from.Data());
    }
    for (int child = 1; child < children; ++child) {
        const TFarmPeriodList& next = Kept(bound(child), bound(child + 1));
        AddPartsInto(Into, next.ItemCount(),
                     [&next](int i) -> const TFarmPeriod& { return NodePeriod(next, i); });
    }
}

const TFarmPeriodList& TFarmPeriodSums::Kept(int Lo, int Hi)
{
    const auto at = FSources.begin();
    TKey key(at + Lo, at + Hi);
    const std::pair<int, int> range{Lo, Hi};
    if (auto found = FNodes.find(range); found != FNodes.end() && found->second.Key == key) {
        auto& node = FUsed[range] = std::move(found->second);
        FNodes.erase(found);
        return *node.Sum;
    }
    auto sum = std::make_unique<TFarmPeriodList>(FOwner);
    Fill(*sum, Lo, Hi);
    ++FNodesMade;
    auto& node = FUsed[range];
    node.Key = std::move(key);
    node.Sum = std::move(sum);
    return *node.Sum;
}
