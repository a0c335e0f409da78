/*
 * Keeps stock classes sorted by scheme index while finding them by name with a linear scan. A
 * lookup that may create inserts a missing class at its sorted place, which relies on the list
 * being in order already. The classes are held by pointer, so one already handed out stays valid
 * while others are inserted.
 */
#include "pasture/periods/StockClassData.h"

#include "livestock/StockClassSchemeList.h"
#include "pasture/periods/DemandData.h"

#include <algorithm>

// Without a parent the stock records get a default owner and no farm record.
TStockClassData::TStockClassData(TDemandData* AParent, const QString& AName, int AIndex)
    : FName(AName), FIndex(AIndex), FStock(AParent ? AParent->Parent() : TPeriodDataOwner(), AParent),
      FParent(AParent)
{}

TStockClassData::~TStockClassData() = default;

namespace {

bool SameClassName(const QString& A, const QString& B)
{
    return (A.constData() == B.constData() && A.size() == B.size()) || A == B;
}

} // namespace

TStockClassData* TStockClassDataList::FindByName(const QString& AName) const
{
    for (const auto& item : FList)
        if (SameClassName(item->Name(), AName))
            return item.get();
    return nullptr;
}

TStockClassData* TStockClassDataList::FindOrCreateByName(const QString& AName)
{
    if (TStockClassData* found = FindByName(AName))
        return found;
    const TStockClassScheme* scheme = StockClassSchemes.InUse();
    // With no scheme in use the index is 0, which puts the class after other zeros and before
    // higher indexes.
    return Insert(AName, scheme ? scheme->IndexOf(AName) : 0);
}

TStockClassData& TStockClassDataList::FindOrCreateFrom(const QString& AName, int& Next)
{
    const auto size = static_cast<int>(FList.size());
    if (Next < size) {
        // Names copied from one another share their text: most answers
        // need no comparison of characters.
        if (SameClassName(FList[static_cast<std::size_t>(Next)]->Name(), AName))
            return *FList[static_cast<std::size_t>(Next++)];
    }
    // The guess failed. This call may insert and shift entries, so the place is then looked up by
    // pointer.
    TStockClassData* found = FindOrCreateByName(AName);
    const auto at =
        std::find_if(FList.begin(), FList.end(), [found](const auto& item) { return item.get() == found; });
    Next = static_cast<int>(at - FList.begin()) + 1;
    return *found;
}

TStockClassData* TStockClassDataList::Insert(const QString& AName, int AIndex)
{
    // The binary search needs a sorted list. With indexes 100, 200, 200, 300 a new 200 goes in
    // just before 300.
    const auto at = std::upper_bound(FList.begin(), FList.end(), AIndex,
                                     [](int index, const auto& item) { return index < item->Index(); });
    return FList.insert(at, std::make_unique<TStockClassData>(FParent, AName, AIndex))->get();
}

void TStockClassDataList::Clear()
{
    FList.clear();
}

void TStockClassDataList::Sort()
{
    std::stable_sort(FList.begin(), FList.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
}
