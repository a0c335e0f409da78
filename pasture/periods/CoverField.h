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
        : TSimpleField(AData), FStart(AData, ppStart), FFinish(AData, ppFinish)
    {}

    TSimpleField& Start() { return FStart; }
    const TSimpleField& Start() const { return FStart; }
    TSimpleField& Finish() { return FFinish; }
    const TSimpleField& Finish() const { return FFinish; }

    // The levels only when this period lies inside the other: read off the
    // other's line.
    void AddFromSpans(const TPeriodField& X, const TPeriodSpan& Mine, const TPeriodSpan& Theirs) override;
    // A set starts at its first period's level and finishes at its last
    // one's; the total is the day-weighted mean.
    void AddAdjacent(const TPeriodField& X, bool IsFirst, bool IsLast) override;
    void CopyFrom(const TPeriodField& X) override;
    void KeepFirst(float ADays) override;
    void KeepLast(float ADays) override;
    void Clear() override;

private:
    TSimpleField FStart;
    TSimpleField FFinish;
};
