/*
 * Builds the feed fields under their model record and turns deficits into shares of demand met,
 * all through one helper.
 */
#include "pasture/periods/FeedData.h"

#include "pasture/periods/ModelData.h"

namespace {

float Met(const TSimpleField& Deficit, const TSimpleField& Net)
{
    const float net = Net.Daily();
    // A net demand of 50 with a deficit of 10 gives 0.8. The test also keeps a zero net demand out
    // of the division.
    return net > 0 ? 1 - Deficit.Daily() / net : 1;
}

} // namespace

TFeedData::TFeedData(TModelData* AParent)
    : FParent(AParent), FGrazeArea(AParent), FTotalArea(AParent), FHeadCount(AParent), FGrossGrowth(AParent),
      FDecay(AParent), FNetGrowth(AParent), FNetGrowthStdDM(AParent), FSuppDM(AParent), FDMNet(AParent),
      FRateofGrowth(AParent), FNBoost(AParent), FDeficit(AParent)
{}

float TFeedData::DemandMetStart() const
{
    return Met(FDeficit.Start(), FDMNet.Start());
}

float TFeedData::DemandMetFinish() const
{
    return Met(FDeficit.Finish(), FDMNet.Finish());
}

float TFeedData::DemandMetMean() const
{
    return Met(FDeficit, FDMNet);
}
