#pragma once

#include "core/calendar/PeriodList.h"
#include "core/calendar/RecordPool.h"

#include <array>
#include <cstddef>
#include <span>

class TPeriodField;
class TUndoObject;

// A record's days and dates, read once for every field of one operation:
// each field would otherwise find them through the record's owner again.
struct TPeriodSpan
{
    float Days = 0;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
};

// What owns a period record: one period, or one set whose record sums its
// periods. A record without either has no days.
class TPeriodDataOwner
{
public:
    TPeriodDataOwner(std::nullptr_t = nullptr) {}
    TPeriodDataOwner(const TPeriod* APeriod) : FPeriod(APeriod) {}
    TPeriodDataOwner(const TPeriodSet* ASet) : FSet(ASet) {}

    const TPeriod* Period() const { return FPeriod; }
    const TPeriodSet* Set() const { return FSet; }

private:
    const TPeriod* FPeriod = nullptr;
    const TPeriodSet* FSet = nullptr;
};

// The record of a run's figures over one period or set: a fixed list of
// fields, whose operations the record applies field by field, position by
// position, with the fields of another record of the same class.
class TPeriodData : public TPooledRecord
{
public:
    explicit TPeriodData(TPeriodDataOwner AParent) : FParent(AParent) {}
    virtual ~TPeriodData() = default;
    TPeriodData(const TPeriodData&) = delete;
    TPeriodData& operator=(const TPeriodData&) = delete;

    const TPeriodDataOwner& Parent() const { return FParent; }
    // The farm object whose list holds the owning period (a mob, an
    // enterprise, a plan); nullptr for a set's record or a loose period.
    TUndoObject* ListOwner() const;

    // A set's record has been summed from its periods.
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value) { FIntact = Value; }

    // The owner's days and dates; 0 without an owner or for an empty set.
    // Inline: every field reads them for every operation.
    float Days() const
    {
        if (const TPeriod* period = FParent.Period())
            return static_cast<float>(period->Days());
        const TPeriodSet* set = FParent.Set();
        return set && set->Any() ? static_cast<float>(set->Days()) : 0;
    }
    TDateTime StartDate() const
    {
        if (const TPeriod* period = FParent.Period())
            return period->StartDate();
        const TPeriodSet* set = FParent.Set();
        return set && set->Any() ? set->StartDate() : 0;
    }
    TDateTime EndDate() const
    {
        if (const TPeriod* period = FParent.Period())
            return period->EndDate();
        const TPeriodSet* set = FParent.Set();
        return set && set->Any() ? set->EndDate() : 0;
    }

    // Days, StartDate and EndDate together.
    TPeriodSpan Span() const
    {
        if (const TPeriod* period = FParent.Period())
            return {static_cast<float>(period->Days()), period->StartDate(), period->EndDate()};
        const TPeriodSet* set = FParent.Set();
        if (set && set->Any())
            return {static_cast<float>(set->Days()), set->StartDate(), set->EndDate()};
        return {};
    }

    int FieldCount() const
    {
        TFieldBuffer buffer;
        return static_cast<int>(FieldList(buffer).size());
    }
    // std::out_of_range outside 0 to FieldCount - 1.
    TPeriodField& Fields(int Index) const;

    float GrazeArea(TPeriodPos Position) const { return GetGrazeArea(Position); }
    float TotalArea(TPeriodPos Position) const { return GetTotalArea(Position); }
    float HeadCount(TPeriodPos Position) const { return GetHeadCount(Position); }

    // X is a record of the same class.
    virtual void AddFrom(const TPeriodData& X);
    virtual void AddAdjacent(const TPeriodData& X, bool IsFirst, bool IsLast);
    virtual void CopyFrom(const TPeriodData& X);
    virtual void KeepFirst(float ADays);
    virtual void KeepLast(float ADays);
    // Every field cleared, the record no longer intact.
    virtual void Clear();

protected:
    // The most fields a record has.
    static constexpr std::size_t MaxFields = 32;
    using TFieldBuffer = std::array<TPeriodField*, MaxFields>;
    // The fields in their enumeration order, written into Buffer: a record
    // keeps no list of its fields, which would make every record larger by
    // a pointer a field.
    virtual std::span<TPeriodField* const> FieldList(TFieldBuffer& Buffer) const = 0;
    // Buffer holding Fields, in this order, for FieldList.
    template<class... TField>
    static std::span<TPeriodField* const> ListFields(TFieldBuffer& Buffer, const TField&... Fields)
    {
        static_assert(sizeof...(TField) <= MaxFields);
        std::size_t i = 0;
        // The fields are this record's own, which a const record hands out
        // as it always has.
        ((Buffer[i++] = const_cast<TField*>(&Fields)), ...);
        return {Buffer.data(), sizeof...(TField)};
    }
    // By position; 0 for a position outside the three.
    virtual float GetGrazeArea(TPeriodPos Position) const = 0;
    virtual float GetTotalArea(TPeriodPos Position) const = 0;
    virtual float GetHeadCount(TPeriodPos Position) const = 0;

private:
    TPeriodDataOwner FParent;
    bool FIntact = false;
};
