#include "pasture/periods/PeriodData.h"

#include "pasture/periods/PeriodField.h"

#include <stdexcept>
#include <string>

TPeriodField& TPeriodData::Fields(int Index) const
{
    const auto fields = FieldList();
    if (Index < 0 || static_cast<std::size_t>(Index) >= fields.size())
        throw std::out_of_range("a period record has no field " + std::to_string(Index));
    return *fields[static_cast<std::size_t>(Index)];
}

TUndoObject* TPeriodData::ListOwner() const
{
    const TPeriod* period = FParent.Period();
    return period && period->Parent() ? period->Parent()->Parent() : nullptr;
}

void TPeriodData::AddFrom(const TPeriodData& X)
{
    const auto mine = FieldList();
    const auto theirs = X.FieldList();
    const TSpanShare share(Span(), X.Span());
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i]->AddShare(*theirs[i], share);
}

void TPeriodData::AddAdjacent(const TPeriodData& X, bool IsFirst, bool IsLast)
{
    const auto mine = FieldList();
    const auto theirs = X.FieldList();
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i]->AddAdjacent(*theirs[i], IsFirst, IsLast);
}

void TPeriodData::CopyFrom(const TPeriodData& X)
{
    const auto mine = FieldList();
    const auto theirs = X.FieldList();
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i]->CopyFrom(*theirs[i]);
}

void TPeriodData::KeepFirst(float ADays)
{
    for (TPeriodField* field : FieldList())
        field->KeepFirst(ADays);
}

void TPeriodData::KeepLast(float ADays)
{
    for (TPeriodField* field : FieldList())
        field->KeepLast(ADays);
}

void TPeriodData::Clear()
{
    for (TPeriodField* field : FieldList())
        field->Clear();
    FIntact = false;
}
