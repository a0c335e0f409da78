#pragma once

#include "pasture/periods/SimpleField.h"

// A flow with its rate at the start and at the end of the period besides its
// total. Each end holds its rate times the period's days, so that
// Start().Daily() and Finish().Daily() are the two rates; in between the rate
// runs in a straight line.
class TCompoundField : public TSimpleField
{
public:
    explicit TCompoundField(TPeriodData* AData)
        : TSimpleField(AData, fkCompound, ppMean), FStart(AData, ppStart), FFinish(AData, ppFinish)
    {}

    static bool IsKind(TPeriodFieldKind Kind) { return Kind == fkCompound; }

    TSimpleField& Start() { return FStart; }
    const TSimpleField& Start() const { return FStart; }
    TSimpleField& Finish() { return FFinish; }
    const TSimpleField& Finish() const { return FFinish; }
    // The start rate, the mean or the finish rate; 0 for another position.
    float DailyAt(TPeriodPos Position) const;
    // The total and both ends to one value.
    void SetAllTotals(float Value);
    // The rate at the start (end) of the day Date; 0 outside the period.
    float AtStartOf(TDateTime Date) const;
    float AtEndOf(TDateTime Date) const;

    // The ends only when this period lies inside the other: its rates there,
    // read off the other's line.
    void AddOf(const TCompoundField& X, const TSpanShare& Share)
    {
        if (Share.Within) {
            // The ends' Daily rates: their records are X's.
            const float xDays = Share.TheirDays;
            const float xStart = X.FStart.Total() / xDays;
            const float xFinish = X.FFinish.Total() / xDays;
            const float slope = xFinish - xStart;
            FStart.SetTotal(FStart.Total() + (Share.StartIn * slope + xStart) * Share.Days);
            FFinish.SetTotal(FFinish.Total() + (xFinish - slope * Share.EndGap / xDays) * Share.Days);
        }
        TSimpleField::AddOf(X, Share);
    }
    // A set starts at its first period's start rate and finishes at its last
    // period's finish rate.
    void AdjacentOf(const TCompoundField& X, bool IsFirst, bool IsLast);
    bool IsZero() const { return TSimpleField::IsZero() && FStart.IsZero() && FFinish.IsZero(); }
    bool KeepsOnAddingZero() const
    {
        return TSimpleField::KeepsOnAddingZero() && FStart.KeepsOnAddingZero() && FFinish.KeepsOnAddingZero();
    }
    void CopyOf(const TCompoundField& X)
    {
        FStart.SetTotal(X.FStart.Total());
        FFinish.SetTotal(X.FFinish.Total());
        TSimpleField::CopyOf(X);
    }
    void KeepFirstOf(const TKeepShare& Keep)
    {
        // The first part runs from the old start rate to the rate Kept in.
        const float start = Keep.Daily(FStart.Total());
        const float finish = Keep.Daily(FFinish.Total());
        FFinish.SetTotal(Keep.Kept * (Keep.Share * (finish - start) + start));
        FStart.SetTotal(Keep.Kept * start);
        TSimpleField::KeepFirstOf(Keep);
    }
    void KeepLastOf(const TKeepShare& Keep)
    {
        // The last part runs from the rate Kept before the end to the old
        // finish rate.
        const float start = Keep.Daily(FStart.Total());
        const float finish = Keep.Daily(FFinish.Total());
        FStart.SetTotal(Keep.Kept * (finish - Keep.Share * (finish - start)));
        FFinish.SetTotal(Keep.Kept * finish);
        TSimpleField::KeepLastOf(Keep);
    }
    void ClearOf()
    {
        TSimpleField::ClearOf();
        FStart.ClearOf();
        FFinish.ClearOf();
    }

private:
    float RateAt(float DaysIn) const;

    TSimpleField FStart;
    TSimpleField FFinish;
};
