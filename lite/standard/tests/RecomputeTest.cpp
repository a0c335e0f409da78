#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "finance/dump/DataDump.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/StandardSample.h"
#include "lite/standard/tests/ResultLines.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The standard farm with every standard enterprise at Factor times its base
// size, its growth matched to the stock's demand.
std::unique_ptr<TFarm> ScaledStandardFarm(double Factor)
{
    auto farm = std::make_unique<TFarm>();
    TFarmGenerator generator;
    generator.FillStandardFarm(*farm);
    for (int i = 0; i < TFarmGenerator::StandardEnterpriseCount; ++i)
        generator.AddStandardEnterprise(
            *farm, i, static_cast<int>(std::lround(TFarmGenerator::StandardBaseCount(i) * Factor)));
    farm->Plans().ActualOrPlan()->MatchGrowthToDemand();
    return farm;
}

class Recompute : public StandardFarm
{};

// Whatever a run finds stays apart from what the user set: every recompute
// of an unchanged farm starts from the same inputs and ends with the same
// figures, to the bit, from the first on.
TEST_F(Recompute, TheSampleFarmGivesTheSameResultsEveryTime)
{
    TFarmData data(std::make_unique<TIdleTimer>());
    TFarm* farm = data.OpenFarm(SampleFile());
    ASSERT_NE(farm, nullptr);
    const QStringList first = Results(*farm);
    for (int round = 1; round <= 5; ++round) {
        data.TouchAll();
        EXPECT_EQ(Differences(first, Results(*farm)), 0) << "round " << round;
    }
}

TEST_F(Recompute, StandardFarmsOfOtherSizesGiveTheSameResultsEveryTime)
{
    for (const double factor : {0.5, 2.0, 3.7}) {
        const std::unique_ptr<TFarm> farm = ScaledStandardFarm(factor);
        const QStringList first = Results(*farm);
        for (int round = 1; round <= 5; ++round) {
            farm->TouchAll();
            EXPECT_EQ(Differences(first, Results(*farm)), 0) << factor << " times, round " << round;
        }
    }
}

} // namespace
