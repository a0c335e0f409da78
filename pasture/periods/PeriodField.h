#pragma once

#include "core/calendar/DateTime.h"
#include "pasture/periods/PeriodData.h"

#include <cstdint>

// The denominator of a per-hectare view: the grazed area, the total area, or
// none (the plain value). Views keep it as a byte, so any byte value is one.
enum TAreaDenom : std::uint8_t
{
    adGraze,
    adTotal,
    adNone
};

// One value cell of a period record. Each kind knows how to combine with the
// cell of the same place in another record of the same class: added in from
// a parallel period (AddFrom), joined with the next period of a set
// (AddAdjacent), kept in part when its period is split (KeepFirst,
// KeepLast), copied and cleared. The argument of every operation is a cell of
// the same kind; records pair their cells by position, so any other is a
// programming error.
class TPeriodField
{
public:
    explicit TPeriodField(TPeriodData* AData) : FData(AData) {}
    virtual ~TPeriodField() = default;
    TPeriodField(const TPeriodField&) = delete;
    TPeriodField& operator=(const TPeriodField&) = delete;

    // The record that owns the cell.
    TPeriodData* Data() const { return FData; }
    // The days and dates of the record's period or set.
    float Days() const { return FData->Days(); }
    TDateTime StartDate() const { return FData->StartDate(); }
    TDateTime EndDate() const { return FData->EndDate(); }

    void AddFrom(const TPeriodField& X) { AddFromSpans(X, FData->Span(), X.FData->Span()); }
    // AddFrom, given the spans of this cell's record (Mine) and of X's.
    virtual void AddFromSpans(const TPeriodField& X, const TPeriodSpan& Mine, const TPeriodSpan& Theirs) = 0;
    virtual void AddAdjacent(const TPeriodField& X, bool IsFirst, bool IsLast) = 0;
    virtual void CopyFrom(const TPeriodField& X) = 0;
    // ADays is the length of the part kept; the record still has the days
    // it had before the split.
    virtual void KeepFirst(float ADays) = 0;
    virtual void KeepLast(float ADays) = 0;
    virtual void Clear() = 0;

private:
    TPeriodData* FData;
};
