/*
 * Creates a holder for each breed ordinal and serves lookups by scanning them in that order. The
 * list owns the holders, so the pointers it returns must not be deleted.
 */
#include "livestock/BreedList.h"

TBreedList::TBreedList()
{
    FList.reserve(BreedCount);
    for (int i = 0; i < BreedCount; ++i) {
        auto holder = std::make_unique<TBreedObject>();
        holder->SetBreed(static_cast<TBreedType>(i));
        FList.push_back(std::move(holder));
    }
}

TBreedList::~TBreedList() = default;

void TBreedList::FillList(TSpecies ASpecies, QStringList& Strings) const
{
    Strings.clear();
    for (const auto& holder : FList)
        if (holder->Species() == ASpecies)
            Strings.append(holder->Name());
}

TBreedObject* TBreedList::FindByBreed(TBreedType ABreed) const
{
    for (const auto& holder : FList)
        if (holder->Breed() == ABreed)
            return holder.get();
    return nullptr;
}

// A name alone is ambiguous: Friesian and Jersey each appear in the breed table as beef and again
// as dairy.
TBreedObject* TBreedList::FindByName(const QString& AName, TSpecies ASpecies) const
{
    TBreedObject* found = nullptr;
    for (const auto& holder : FList)
        if (holder->Species() == ASpecies && holder->Name() == AName)
            found = holder.get();
    return found;
}
