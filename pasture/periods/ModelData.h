#pragma once

#include "pasture/periods/FeedData.h"
#include "pasture/periods/PastureData.h"
#include "pasture/periods/PeriodData.h"

#include <array>

// The pasture model's record of one model period or set: covers and
// qualities, growth, decay, supplement, demand and what of it was met.
class TModelData : public TPeriodData
{
public:
    explicit TModelData(TPeriodDataOwner AParent);

    static constexpr int FieldTotal = 20;

    TPastureData& Pasture() { return FPasture; }
    const TPastureData& Pasture() const { return FPasture; }
    TFeedData& Feed() { return FFeed; }
    const TFeedData& Feed() const { return FFeed; }

protected:
    std::span<TPeriodField* const> FieldList(TFieldBuffer& Buffer) const override;
    float GetGrazeArea(TPeriodPos Position) const override { return FFeed.GrazeArea().DailyAt(Position); }
    float GetTotalArea(TPeriodPos Position) const override { return FFeed.TotalArea().DailyAt(Position); }
    float GetHeadCount(TPeriodPos Position) const override { return FFeed.HeadCount().DailyAt(Position); }

private:
    TPastureData FPasture;
    TFeedData FFeed;
};
