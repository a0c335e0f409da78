#pragma once

#include "core/calendar/PeriodList.h"
#include "pasture/periods/PeriodField.h"

// One quantity summed over its period: a rate per day times the days (kg DM
// eaten, head times days, hectares times days), so that the mean daily rate
// is the total over the days. The position says at which point of the period
// the per-hectare and per-head views take the area or head count.
class TSimpleField : public TPeriodField
{
public:
    explicit TSimpleField(TPeriodData* AData, TPeriodPos APosition = ppMean)
        : TSimpleField(AData, fkSimple, APosition)
    {}

    static bool IsKind(TPeriodFieldKind Kind)
    {
        return Kind == fkSimple || Kind == fkCompound || Kind == fkCover;
    }

    float Total() const { return FTotal; }
    void SetTotal(float Value) { FTotal = Value; }
    TPeriodPos Position() const { return static_cast<TPeriodPos>(FPosition); }

    // Total over the days; 0 for a period of no days.
    float Daily() const;
    float Mean() const { return Daily(); }
    // Total over the days times the area or head count at the position; 0
    // when that product is not above 0.
    float DailyPerGrazeHa() const;
    float DailyPerTotalHa() const;
    float DailyPerHead() const;
    // Total over the area or head count at the position, not by days; 0 when
    // that is not above 0.
    float PerGrazeHa() const;
    float PerTotalHa() const;
    float PerHead() const;
    // By denominator: adNone gives Daily (Total); a value outside the three
    // gives 0.
    float DailyPerHa(TAreaDenom Denom) const;
    float PerHa(TAreaDenom Denom) const;

    // The operations at the cell's own type: a record that knows its cells'
    // types works them this way, each kind of cell hiding these with its own.
    // The other period's mean rate over this period's days.
    void AddOf(const TSimpleField& X, const TSpanShare& Share) { FTotal += Share.Total(X.FTotal); }
    void AdjacentOf(const TSimpleField& X, bool /*IsFirst*/, bool /*IsLast*/) { FTotal += X.FTotal; }
    void CopyOf(const TSimpleField& X) { FTotal = X.FTotal; }
    // See AddsNothing.
    bool IsZero() const { return FTotal == 0; }
    bool KeepsOnAddingZero() const { return ::KeepsOnAddingZero(FTotal); }
    void KeepFirstOf(const TKeepShare& Keep) { FTotal = Keep.Share * FTotal; }
    void KeepLastOf(const TKeepShare& Keep) { FTotal = Keep.Share * FTotal; }
    void ClearOf() { FTotal = 0; }

protected:
    // For the kinds made of simple cells.
    TSimpleField(TPeriodData* AData, TPeriodFieldKind AKind, TPeriodPos APosition)
        : TPeriodField(AData, AKind), FPosition(static_cast<std::uint8_t>(APosition))
    {}

private:
    // A byte, before the total: it fills the cell's first four bytes with
    // the offset to the record and the kind, which keeps a cell at 8.
    std::uint8_t FPosition;
    float FTotal = 0;
};

// A cell: the offset to its record, its kind, the position and the total.
static_assert(sizeof(TSimpleField) == 8);
