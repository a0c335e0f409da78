#include "pasture/periods/StockClassData.h"

#include "livestock/StockClassSchemeList.h"
#include "pasture/periods/DemandData.h"

#include <algorithm>

TStockClassData::TStockClassData(TDemandData* AParent, const QString& AName, int AIndex)
    : FName(AName), FIndex(AIndex),
      FStockOnFarm(AParent ? AParent->Parent() : TPeriodDataOwner(), AParent, true),
      FStockInclOffFarm(AParent ? AParent->Parent() : TPeriodDataOwner(), AParent, false), FParent(AParent)
{}

TStockClassData* TStockClassDataList::FindOrCreateByName(const QString& AName)
{
    if (TStockClassData* found = FindByName(AName))
        return found;
    const TStockClassScheme* scheme = StockClassSchemes.Current();
    return Insert(AName, scheme ? scheme->IndexOf(AName) : 0);
}

TStockClassData* TStockClassDataList::Insert(const QString& AName, int AIndex)
{
    const auto at = std::upper_bound(FList.begin(), FList.end(), AIndex,
                                     [](int index, const auto& item) { return index < item->Index(); });
    auto* added = FList.insert(at, std::make_unique<TStockClassData>(FParent, AName, AIndex))->get();
    FByName.insert(AName, added);
    return added;
}

void TStockClassDataList::Clear()
{
    FByName.clear();
    FList.clear();
}

void TStockClassDataList::Sort()
{
    std::stable_sort(FList.begin(), FList.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
}
