/*
 * Builds the sample farm in steps under one seed: the base farm, the enterprises copy by copy,
 * then the first block's area and the plan's growth.
 */
#include "lite/standard/StandardSample.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/undo/Random.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/ShowdayProModel.h"
#include "pasture/BlockList.h"

std::unique_ptr<TFarm> MakeStandardSampleFarm()
{
    return MakeStandardSampleFarm(1);
}

std::unique_ptr<TFarm> MakeStandardSampleFarm(int Times)
{
    // Every object draws its identifier from the process's generator.
    TRandSeedScope seed(InitialRandSeed);
    auto farm = std::make_unique<TFarm>();
    TFarmGenerator generator;
    generator.FillStandardFarm(*farm);
    for (int copy = 0; copy < Times; ++copy)
        for (int i = 0; i < TFarmGenerator::StandardEnterpriseCount; ++i)
            generator.AddStandardEnterprise(*farm, i, TFarmGenerator::StandardBaseCount(i));
    TPlan& plan = *farm->Plans().ActualOrPlan();
    TBlock& block = *plan.Blocks().Blocks(0);
    // The second argument is a factor, not an area: for two copies and a block of 250, 2000 / 250
    // scales it by 8.
    TShowdayProModel::ScaleBlock(block, SampleFarmArea * static_cast<float>(Times) / block.Area());
    // Comes last, since the match rests on the stock added and the area set above.
    plan.MatchGrowthToDemand();
    return farm;
}

QString StandardSampleFileName(TRvxProduct Edition)
{
    return Edition == rvxLite ? QStringLiteral("standard-farm.rvl") : QStringLiteral("standard-farm.rvx");
}
