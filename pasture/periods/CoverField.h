#pragma once

#include "pasture/periods/SimpleField.h"

// A state such as a cover or a quality: its level at the start and at the
// end of the period, each times an area (kg DM over the grazed area, quality
// times grazed area), so that Start().PerGrazeHa() is the level per grazed
// hectare. The levels are not rates: nothing is multiplied by days. The total
// is as a rule left 0.
class TCoverField : public TSimpleField
{
public:
    explicit TCoverField(TPeriodData* AData)
        : TSimpleField(AData, fkCover, ppMean), FStart(AData, ppStart), FFinish(AData, ppFinish)
    {}

    static bool IsKind(TPeriodFieldKind Kind) { return Kind == fkCover; }

    TSimpleField& Start() { return FStart; }
    const TSimpleField& Start() const { return FStart; }
    TSimpleField& Finish() { return FFinish; }
    const TSimpleField& Finish() const { return FFinish; }

    // The levels only when this period lies inside the other: read off the
    // other's line.
    void AddOf(const TCoverField& X, const TSpanShare& Share)
    {
        if (Share.Within) {
            const float step = X.FFinish.Total() - X.FStart.Total();
            FStart.SetTotal(FStart.Total() + Share.StartIn * step + X.FStart.Total());
            FFinish.SetTotal(FFinish.Total() + X.FFinish.Total() - step * Share.EndGap / Share.TheirDays);
        }
        TSimpleField::AddOf(X, Share);
    }
    // A set starts at its first period's level and finishes at its last
    // one's; the total is the day-weighted mean.
    void AdjacentOf(const TCoverField& X, bool IsFirst, bool IsLast);
    bool IsZero() const { return TSimpleField::IsZero() && FStart.IsZero() && FFinish.IsZero(); }
    bool KeepsOnAddingZero() const
    {
        return TSimpleField::KeepsOnAddingZero() && FStart.KeepsOnAddingZero() && FFinish.KeepsOnAddingZero();
    }
    void CopyOf(const TCoverField& X)
    {
        FStart.SetTotal(X.FStart.Total());
        FFinish.SetTotal(X.FFinish.Total());
        TSimpleField::CopyOf(X);
    }
    void KeepFirstOf(const TKeepShare& Keep)
    {
        FFinish.SetTotal(Keep.Share * (FFinish.Total() - FStart.Total()) + FStart.Total());
        TSimpleField::KeepFirstOf(Keep);
    }
    void KeepLastOf(const TKeepShare& Keep)
    {
        FStart.SetTotal(FFinish.Total() - Keep.Share * (FFinish.Total() - FStart.Total()));
        TSimpleField::KeepLastOf(Keep);
    }
    void ClearOf()
    {
        TSimpleField::ClearOf();
        FStart.ClearOf();
        FFinish.ClearOf();
    }

private:
    TSimpleField FStart;
    TSimpleField FFinish;
};
