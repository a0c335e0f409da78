/*
 * Creates one object for each stock class and finds it by sex and age or by name. The age lookups
 * share FindByAge, which reads a class index from a table and returns the object at that position,
 * so FList must stay in index order. The list owns the objects.
 */
#include "livestock/StockClassList.h"

#include <array>

namespace {

// The columns of ClassesBySex, youngest first; AgeColumnCount sizes its rows and must stay last.
enum TAgeColumn
{
    acBirth,
    ac1Yr,
    ac2Yr,
    ac3Yr,
    acAdult,
    AgeColumnCount
};

// The class index of each age for each sex, in sex order.
const std::array<std::array<int, AgeColumnCount>, SexCount> ClassesBySex = {{
    {0, 1, 2, 2, 2},      // sxEwe
    {3, 4, 5, 5, 5},      // sxRam
    {6, 7, 8, 8, 8},      // sxWether
    {9, 10, 11, 12, 12},  // sxHeifer
    {13, 14, 15, 16, 16}, // sxBull
    {17, 18, 19, 20, 20}, // sxSteer
    {21, 22, 23, 24, 24}, // sxHind
    {25, 26, 27, 28, 29}, // sxStag
    {30, 31, 34, 34, 34}, // sxMixedSheep
    {32, 35, 35, 35, 35}, // sxMixedBeef
    {33, 36, 36, 36, 36}, // sxMixedDeer
    {37, 38, 39, 40, 40}, // sxDairyHeifer
    {41, 42, 43, 44, 44}, // sxDairyBull
    {45, 46, 46, 46, 46}, // sxMixedDairy
}};

} // namespace

TStockClassList::TStockClassList()
{
    FList.reserve(StockClassCount);
    for (int i = 0; i < StockClassCount; ++i)
        FList.push_back(std::make_unique<TStockClass>(i));
}

TStockClassList::~TStockClassList() = default;

// AgeColumn must be one of the real columns, as only the sex is checked. A sex with fewer classes
// repeats its oldest: a ewe gives class 2 from two years on. Only sxStag has different classes at
// three years and adult, 28 and 29.
TStockClass* TStockClassList::FindByAge(TSexType ASex, int AgeColumn) const
{
    const auto sex = static_cast<std::size_t>(ASex);
    if (sex >= ClassesBySex.size())
        return nullptr;
    return Items(ClassesBySex[sex][static_cast<std::size_t>(AgeColumn)]);
}

TStockClass* TStockClassList::FindBirthClass(TSexType ASex) const
{
    return FindByAge(ASex, acBirth);
}

TStockClass* TStockClassList::Find1YrClass(TSexType ASex) const
{
    return FindByAge(ASex, ac1Yr);
}

TStockClass* TStockClassList::Find2YrClass(TSexType ASex) const
{
    return FindByAge(ASex, ac2Yr);
}

TStockClass* TStockClassList::Find3YrClass(TSexType ASex) const
{
    return FindByAge(ASex, ac3Yr);
}

TStockClass* TStockClassList::FindAdultClass(TSexType ASex) const
{
    return FindByAge(ASex, acAdult);
}

TStockClass* TStockClassList::FindByName(const QString& AName) const
{
    // The scan runs to the end, so the last match wins: "Cow" and "Cows" both give the dairy class
    // 40, not the beef class 12.
    TStockClass* found = nullptr;
    for (const auto& stockClass : FList)
        if (stockClass->Name() == AName || stockClass->PluralName() == AName)
            found = stockClass.get();
    return found;
}
