#pragma once

#include "core/calendar/DateTime.h"
#include "pasture/periods/PeriodData.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

// The denominator of a per-hectare view: the grazed area, the total area, or
// none (the plain value). Views keep it as a byte, so any byte value is one.
enum TAreaDenom : std::uint8_t
{
    adGraze,
    adTotal,
    adNone
};

// How one record takes in the cells of another over their two spans, worked
// out once for all the cells of one addition: every kind of cell reads its
// share from these, whether it adds alone or with the rest of its record.
struct TSpanShare
{
    TSpanShare(const TPeriodSpan& Mine, const TPeriodSpan& Theirs)
        : Days(Mine.Days), TheirDays(Theirs.Days),
          Within(Theirs.Days > 0 && Mine.StartDate >= Theirs.StartDate && Mine.EndDate <= Theirs.EndDate),
          StartIn(Within ? static_cast<float>(Mine.StartDate - Theirs.StartDate) / Theirs.Days : 0),
          EndGap(static_cast<float>(Theirs.EndDate - Mine.EndDate)),
          SameStart(Theirs.StartDate == Mine.StartDate), SameEnd(Theirs.EndDate == Mine.EndDate),
          Prorate(Theirs.Days != 0 ? Mine.Days / Theirs.Days : 0)
    {}

    // A total of the other record's over this record's days: its daily
    // rate times these days.
    float Total(float TheirTotal) const { return (TheirDays > 0 ? TheirTotal / TheirDays : 0) * Days; }

    float Days;
    float TheirDays;
    // This span lies within theirs, which has days: a cell's ends are read
    // off the other's line.
    bool Within;
    // The days from their start to this start over their days, when Within.
    float StartIn;
    // The days from this end to their end.
    float EndGap;
    bool SameStart;
    bool SameEnd;
    // This record's days over theirs; 0 when theirs has none.
    float Prorate;
};

// How a record's cells keep their part when its period is split, worked out
// once for all its cells: Kept of the record's Days are kept.
struct TKeepShare
{
    TKeepShare(float AKept, float ADays) : Kept(AKept), Days(ADays), Share(ADays > 0 ? AKept / ADays : 0) {}

    // A total's daily rate over the record's days.
    float Daily(float Total) const { return Days > 0 ? Total / Days : 0; }

    float Kept;
    float Days;
    float Share;
};

// A cell that adding a zero (of either sign) leaves as it is: any value but
// -0, which +0 turns into +0.
inline bool KeepsOnAddingZero(float Value)
{
    return std::bit_cast<std::uint32_t>(Value) != 0x80000000u;
}

// Adding X into Mine changes no bit of Mine: every cell of X is zero, so
// each share of it taken over any span of days is a zero, and no cell of
// Mine is -0. Farm records are mostly zero cells (a class's other species,
// movements in the months without any), and a record adds them in their
// thousands, so it skips these; the sums are those of adding them.
template<class TField> bool AddsNothing(const TField& Mine, const TField& X)
{
    return X.IsZero() && Mine.KeepsOnAddingZero();
}

// The kinds of cell a record is made of, which a cell names in a byte of
// its own: the operations every kind offers go to its kind's own by that
// byte rather than through a table of virtual functions, whose pointer
// would take more room in a cell than its figure does.
enum TPeriodFieldKind : std::uint8_t
{
    fkSimple,
    fkCompound,
    fkCover,
    fkDM,
    fkTransaction
};

class TSimpleField;
class TCompoundField;
class TCoverField;
class TDMField;
class TTransactionField;

// One value cell of a period record. Each kind knows how to combine with the
// cell of the same place in another record of the same class: added in from
// a parallel period (AddFrom), joined with the next period of a set
// (AddAdjacent), kept in part when its period is split (KeepFirst,
// KeepLast), copied and cleared. The argument of every operation is a cell of
// the same kind; records pair their cells by position, so any other is a
// programming error.
//
// The operations here work on a cell of any kind, as its kind does them;
// each kind also has them at its own type (AddOf, AdjacentOf, CopyOf,
// KeepFirstOf, KeepLastOf, ClearOf), for a record that knows its cells'
// types. A record holds scores of cells and is made, added and freed by the
// ten thousand, so a cell keeps nothing but its figures and a few bytes:
// its kind, and how far before it its record begins, an offset of two bytes
// in place of a pointer (cells always lie inside their record).
class TPeriodField
{
public:
    TPeriodField(const TPeriodField&) = delete;
    TPeriodField& operator=(const TPeriodField&) = delete;

    TPeriodFieldKind Kind() const { return FKind; }
    // The cell as a cell of kind T, or nullptr when it is not one: a
    // compound or a cover cell is also a simple one.
    template<class T> T* As();
    template<class T> const T* As() const { return const_cast<TPeriodField*>(this)->As<T>(); }

    // The record that owns the cell.
    TPeriodData* Data() const
    {
        if (FDataOffset == 0)
            return nullptr;
        return reinterpret_cast<TPeriodData*>(reinterpret_cast<std::uintptr_t>(this) - FDataOffset);
    }
    // The days and dates of the record's period or set.
    float Days() const { return Data()->Days(); }
    TDateTime StartDate() const { return Data()->StartDate(); }
    TDateTime EndDate() const { return Data()->EndDate(); }

    void AddFrom(const TPeriodField& X) { AddShare(X, TSpanShare(Data()->Span(), X.Data()->Span())); }
    // AddFrom, given how this cell's record and X's share their days.
    void AddShare(const TPeriodField& X, const TSpanShare& Share);
    void AddAdjacent(const TPeriodField& X, bool IsFirst, bool IsLast);
    void CopyFrom(const TPeriodField& X);
    // ADays is the length of the part kept; the record still has the days
    // it had before the split.
    void KeepFirst(float ADays);
    void KeepLast(float ADays);
    void Clear();

protected:
    // AData is the record the cell is a member of (of any depth), or nullptr.
    TPeriodField(TPeriodData* AData, TPeriodFieldKind AKind) : FDataOffset(OffsetOf(AData)), FKind(AKind) {}
    ~TPeriodField() = default;

private:
    // 0 for no record: a record begins with its table of virtual functions,
    // so no cell lies at its very start.
    std::uint16_t OffsetOf(const TPeriodData* AData) const
    {
        if (!AData)
            return 0;
        const std::uintptr_t offset =
            reinterpret_cast<std::uintptr_t>(this) - reinterpret_cast<std::uintptr_t>(AData);
        if (offset == 0 || offset > UINT16_MAX)
            throw std::logic_error("a period record's cell lies outside it");
        return static_cast<std::uint16_t>(offset);
    }

    std::uint16_t FDataOffset;
    TPeriodFieldKind FKind;
    // The kinds' own small members fill the byte after it.
};

template<class T> T* TPeriodField::As()
{
    return T::IsKind(FKind) ? static_cast<T*>(this) : nullptr;
}
