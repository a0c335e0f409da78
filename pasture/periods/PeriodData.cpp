/*
 * Applies each record operation to all of a record's fields by walking the list that the derived
 * class supplies. Two-record operations pair fields purely by position, so both records must be of
 * the same class; the sizes are not compared. The lists are written into stack buffers for the
 * length of one call, and the work on the figures is left to the fields.
 */
#include "pasture/periods/PeriodData.h"

#include "pasture/periods/PeriodField.h"

#include <stdexcept>
#include <string>

TPeriodField& TPeriodData::Fields(int Index) const
{
    TFieldBuffer buffer;
    const auto fields = FieldList(buffer);
    // The negative test must come first, as the cast would turn -1 into a huge unsigned index.
    if (Index < 0 || static_cast<std::size_t>(Index) >= fields.size())
        throw std::out_of_range("a period record has no field " + std::to_string(Index));
    return *fields[static_cast<std::size_t>(Index)];
}

TUndoObject* TPeriodData::ListOwner() const
{
    const TPeriod* period = FParent.Period();
    // Climbs two levels, from the period to its list and on to the list's owner, and gives nullptr
    // where either of the first two steps is missing.
    return period && period->Parent() ? period->Parent()->Parent() : nullptr;
}

void TPeriodData::AddFrom(const TPeriodData& X)
{
    TFieldBuffer myBuffer;
    // Each record needs its own buffer: a shared one would have the second list overwrite the
    // first.
    TFieldBuffer theirBuffer;
    const auto mine = FieldList(myBuffer);
    const auto theirs = X.FieldList(theirBuffer);
    // Worked out once, since the spans are the same for every pair of fields.
    const TSpanShare share(Span(), X.Span());
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i]->AddShare(*theirs[i], share);
}

void TPeriodData::AddAdjacent(const TPeriodData& X, bool IsFirst, bool IsLast)
{
    TFieldBuffer myBuffer;
    TFieldBuffer theirBuffer;
    const auto mine = FieldList(myBuffer);
    const auto theirs = X.FieldList(theirBuffer);
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i]->AddAdjacent(*theirs[i], IsFirst, IsLast);
}

void TPeriodData::CopyFrom(const TPeriodData& X)
{
    TFieldBuffer myBuffer;
    TFieldBuffer theirBuffer;
    const auto mine = FieldList(myBuffer);
    const auto theirs = X.FieldList(theirBuffer);
    // Only the fields are copied; the intact flag stays as it was.
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i]->CopyFrom(*theirs[i]);
}

void TPeriodData::KeepFirst(float ADays)
{
    TFieldBuffer buffer;
    for (TPeriodField* field : FieldList(buffer))
        field->KeepFirst(ADays);
}

void TPeriodData::KeepLast(float ADays)
{
    TFieldBuffer buffer;
    for (TPeriodField* field : FieldList(buffer))
        field->KeepLast(ADays);
}

void TPeriodData::Clear()
{
    TFieldBuffer buffer;
    for (TPeriodField* field : FieldList(buffer))
        field->Clear();
    FIntact = false;
}
