#pragma once

#include "livestock/BreedObject.h"

#include <QStringList>

#include <memory>
#include <vector>

// The catalogue of breeds: one holder per breed, in ordinal order, without a
// parent and never changed. Editors fill their drop-down lists from it and
// find a breed by its display name.
class TBreedList
{
public:
    TBreedList();
    ~TBreedList();
    TBreedList(const TBreedList&) = delete;
    TBreedList& operator=(const TBreedList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TBreedObject* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }

    // Clears Strings, then adds the name of every breed of ASpecies in
    // ordinal order.
    void FillList(TSpecies ASpecies, QStringList& Strings) const;
    // The holder of ABreed; nullptr for an ordinal outside the table.
    TBreedObject* FindByBreed(TBreedType ABreed) const;
    // The holder of the breed of ASpecies named exactly AName; the last such
    // one when several are, nullptr when none is.
    TBreedObject* FindByName(const QString& AName, TSpecies ASpecies) const;

private:
    std::vector<std::unique_ptr<TBreedObject>> FList;
};

// The program's breed catalogue (see Catalogues.cpp for its lifetime).
extern TBreedList BreedList;
