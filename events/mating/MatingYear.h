#pragma once

#include "core/undo/FarmObject.h"

#include <memory>
#include <vector>

class TMating;

// One apparent mating of a mob: a mating of its own list or of a mob it
// ages from, seen the given whole years back. The entry refers to the
// mating; it never owns it.
class TMatingYear : public TFarmObject
{
public:
    TMatingYear(TUndoObject* AParent, TMating* AMating, int AYearsBack);

    QChar Code() const override { return QLatin1Char('r'); }

    // The mating with this entry's years back stamped on it: every date it
    // then reads is moved back by them.
    TMating* Mating() const;
    // The mating without touching its years back.
    TMating* StoredMating() const { return FMating; }
    int YearsBack() const { return FYearsBack; }
    bool Marked() const { return FMarked; }
    void SetMarked(bool Value) { FMarked = Value; }

private:
    friend class TMatingYearList;

    TMating* FMating;
    int FYearsBack;
    bool FMarked = true;
    // The mate date as this entry reads it, kept by the last sort.
    TDateTime FSortDate = 0;
};

// The apparent matings of a mob, rebuilt in place: entries that still apply
// are kept, so that asking again when nothing changed makes nothing new.
class TMatingYearList
{
public:
    explicit TMatingYearList(TUndoObject* AParent) : FParent(AParent) {}
    TMatingYearList(const TMatingYearList&) = delete;
    TMatingYearList& operator=(const TMatingYearList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TMatingYear* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

    TMatingYear* Add(TMating* AMating, int AYearsBack);
    void Clear() { FList.clear(); }
    void UnmarkAll();
    void DeleteUnmarked();
    // The entry of the mating seen those years back (the last such), marked;
    // a new marked entry when there is none.
    TMatingYear* FindOrCreateAndMark(TMating* AMating, int AYearsBack);
    // By mate date as each entry reads it; equal dates by the matings'
    // unique identifiers.
    void SortByDate();

private:
    TUndoObject* FParent;
    std::vector<std::unique_ptr<TMatingYear>> FList;
};
