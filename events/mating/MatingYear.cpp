/*
 * Keeps a mob's matings as seen some whole years back, reusing entries from one rebuild to the
 * next. A rebuild calls UnmarkAll, then FindOrCreateAndMark for each mating that applies, then
 * DeleteUnmarked, and SortByDate for the order. Entries may share one mating, whose years back are
 * whatever was stamped last.
 */
#include "events/mating/MatingYear.h"

#include "events/mating/Mating.h"

TMatingYear::TMatingYear(TUndoObject* AParent, TMating* AMating, int AYearsBack)
    : TFarmObject(AParent), FMating(AMating), FYearsBack(AYearsBack)
{
    TSuppressScope quiet(*this);
    FName.SetValue(QStringLiteral("Mating"));
}

// The stamp stays on the mating after the call, so read its dates before asking another entry of
// the same mating.
TMating* TMatingYear::Mating() const
{
    FMating->SetYearsBack(FYearsBack);
    return FMating;
}

TMatingYear* TMatingYearList::Add(TMating* AMating, int AYearsBack)
{
    FList.push_back(std::make_unique<TMatingYear>(FParent, AMating, AYearsBack));
    return FList.back().get();
}

void TMatingYearList::UnmarkAll()
{
    for (const auto& entry : FList)
        entry->FMarked = false;
}

// Destroys the entries dropped, so pointers to them must not be kept across a rebuild.
void TMatingYearList::DeleteUnmarked()
{
    std::erase_if(FList, [](const std::unique_ptr<TMatingYear>& Entry) { return !Entry->FMarked; });
}

TMatingYear* TMatingYearList::FindOrCreateAndMark(TMating* AMating, int AYearsBack)
{
    for (auto it = FList.rbegin(); it != FList.rend(); ++it)
        if ((*it)->FMating == AMating && (*it)->FYearsBack == AYearsBack) {
            (*it)->FMarked = true;
            return it->get();
        }
    return Add(AMating, AYearsBack);
}

void TMatingYearList::SortByDate()
{
    // Dates are read beforehand because two entries of one mating cannot both have their years
    // stamped during a comparison.
    for (const auto& entry : FList)
        entry->FSortDate = entry->Mating()->MateDate();
    const auto before = [](const TMatingYear& A, const TMatingYear& B) {
        if (A.FSortDate != B.FSortDate)
            return A.FSortDate < B.FSortDate;
        return A.FMating->UniqueID() < B.FMating->UniqueID();
    };
    // An insertion sort: a mob has a handful of matings, and the list, once
    // sorted, stays sorted from one asking to the next, so this costs one
    // pass and never allocates.
    for (std::size_t i = 1; i < FList.size(); ++i)
        for (std::size_t j = i; j > 0 && before(*FList[j], *FList[j - 1]); --j)
            std::swap(FList[j], FList[j - 1]);
}
