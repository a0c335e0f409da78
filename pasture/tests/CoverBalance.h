#pragma once

#include "core/calendar/DateTime.h"
#include "pasture/periods/ModelPeriod.h"
#include "pasture/periods/ModelPeriodSet.h"

#include <gtest/gtest.h>

// Dry matter is kept, per grazed ha of each period as a user reads it: in
// every grazed period the cover ends where gross growth less decay and what
// was eaten take it from its start, and each period starts where the one
// before ended; where a crop ends, its area comes back with its residual,
// and the pasture of the period before is mixed with it over both areas.
// Tolerance is in kg DM per ha.
inline void ExpectCoversAddUp(const TModelPeriodSet& All, float Tolerance = 0.5f)
{
    const TModelPeriod* before = nullptr;
    int grazed = 0;
    for (int i = 0; i < All.Count(); ++i) {
        const TModelPeriod& period = *All.Periods(i);
        const TModelData& data = period.Data();
        const TPastureData& pasture = data.Pasture();
        const float area = data.GrazeArea(ppMean);
        SCOPED_TRACE(testing::Message()
                     << "period from " << DateOf(period.StartDate()).toString(Qt::ISODate).toStdString()
                     << " on " << area << " ha");
        if (area > 0) {
            ++grazed;
            const auto days = static_cast<float>(period.Days());
            const float growth = data.Feed().GrossGrowth().Total() / area;
            const float decay = data.Feed().Decay().Total() / area;
            const float eaten = period.Eaten() * days;
            EXPECT_NEAR(pasture.FinishCover(), pasture.StartCover() + growth - decay - eaten, Tolerance)
                << "start " << pasture.StartCover() << " + growth " << growth << " - decay " << decay
                << " - eaten " << eaten;
            EXPECT_NEAR(period.Decay() * days, decay, Tolerance) << "the period's decay is its record's";
        }
        if (before && area > 0 && before->Data().GrazeArea(ppMean) > 0) {
            const float beforeArea = before->Data().GrazeArea(ppMean);
            const float finish = before->Data().Pasture().FinishCover();
            const float returned = before->CropResidualArea();
            if (returned > 0) {
                EXPECT_NEAR(pasture.StartCover(),
                            (beforeArea * finish + before->CropResidualTot()) / (beforeArea + returned),
                            Tolerance)
                    << "the end of the one before, " << finish << ", with " << returned << " ha handed back";
            } else {
                EXPECT_FLOAT_EQ(pasture.StartCover(), finish) << "the end of the one before";
            }
        }
        before = &period;
    }
    EXPECT_GT(grazed, 0) << "no grazed period to balance";
}
