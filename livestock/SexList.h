#pragma once

#include "livestock/SexObject.h"

#include <QStringList>

#include <memory>
#include <vector>

// The catalogue of sexes: one holder per sex, in ordinal order, without a
// parent and never changed.
class TSexList
{
public:
    TSexList();
    ~TSexList();
    TSexList(const TSexList&) = delete;
    TSexList& operator=(const TSexList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TSexObject* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }

    // Clears Strings, then adds the name of every sex of ASpecies in ordinal
    // order.
    void FillList(TSpecies ASpecies, QStringList& Strings) const;
    // The holder of ASex; nullptr for an ordinal outside the table.
    TSexObject* FindBySex(TSexType ASex) const;
    // The holder of the sex of ASpecies named exactly AName; the last such one
    // when several are, nullptr when none is. The species comes first here.
    TSexObject* FindByName(TSpecies ASpecies, const QString& AName) const;

private:
    std::vector<std::unique_ptr<TSexObject>> FList;
};

// The program's sex catalogue (see Catalogues.cpp for its lifetime).
extern TSexList SexList;
