#pragma once

#include "livestock/StockClass.h"

#include <memory>
#include <vector>

// The catalogue of the built-in stock classes, index i at position i. A
// mob's classic stock class in a month is picked from it by the mob's sex and
// its age at the preceding 1 July.
class TStockClassList
{
public:
    TStockClassList();
    ~TStockClassList();
    TStockClassList(const TStockClassList&) = delete;
    TStockClassList& operator=(const TStockClassList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TStockClass* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }

    // The class of each age for ASex; a sex without a class of that age
    // answers its adult class. nullptr for a sex outside the table.
    TStockClass* FindBirthClass(TSexType ASex) const;
    TStockClass* Find1YrClass(TSexType ASex) const;
    TStockClass* Find2YrClass(TSexType ASex) const;
    TStockClass* Find3YrClass(TSexType ASex) const;
    TStockClass* FindAdultClass(TSexType ASex) const;

    // The class whose name or plural name is exactly AName; the last by index
    // when several are (so the dairy class of a name shared with beef),
    // nullptr when none is.
    TStockClass* FindByName(const QString& AName) const;

private:
    TStockClass* FindByAge(TSexType ASex, int AgeColumn) const;

    std::vector<std::unique_ptr<TStockClass>> FList;
};

// The program's stock-class catalogue (see Catalogues.cpp for its lifetime).
extern TStockClassList StockClassList;
