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
    void AddShare(const TPeriodField& X, const TSpanShare& Share) override { AddCover(X, Share); }
    // AddShare without the virtual call.
    void AddCover(const TPeriodField& X, const TSpanShare& Share)
    {
        const auto& x = static_cast<const TCoverField&>(X);
        if (Share.Within) {
            const float xDays = Share.TheirDays;
            const float step = x.FFinish.Total() - x.FStart.Total();
            FStart.SetTotal(FStart.Total() + Share.StartIn * step + x.FStart.Total());
            FFinish.SetTotal(FFinish.Total() + x.FFinish.Total() - step * Share.EndGap / xDays);
        }
        AddSimple(X, Share);
    }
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
