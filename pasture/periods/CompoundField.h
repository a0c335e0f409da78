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
        : TSimpleField(AData), FStart(AData, ppStart), FFinish(AData, ppFinish)
    {}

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
    void AddShare(const TPeriodField& X, const TSpanShare& Share) override { AddCompound(X, Share); }
    // AddShare without the virtual call.
    void AddCompound(const TPeriodField& X, const TSpanShare& Share)
    {
        const auto& x = static_cast<const TCompoundField&>(X);
        if (Share.Within) {
            // The ends' Daily rates: their records are X's.
            const float xDays = Share.TheirDays;
            const float xStart = x.FStart.Total() / xDays;
            const float xFinish = x.FFinish.Total() / xDays;
            const float slope = xFinish - xStart;
            FStart.SetTotal(FStart.Total() + (Share.StartIn * slope + xStart) * Share.Days);
            FFinish.SetTotal(FFinish.Total() + (xFinish - slope * Share.EndGap / xDays) * Share.Days);
        }
        AddSimple(X, Share);
    }
    // A set starts at its first period's start rate and finishes at its last
    // period's finish rate.
    void AddAdjacent(const TPeriodField& X, bool IsFirst, bool IsLast) override;
    void CopyFrom(const TPeriodField& X) override;
    void KeepFirst(float ADays) override;
    void KeepLast(float ADays) override;
    void Clear() override;

private:
    float RateAt(float DaysIn) const;

    TSimpleField FStart;
    TSimpleField FFinish;
};
