#include "lite/tests/LiteTesting.h"
#include "livestock/MobClass.h"
#include "livestock/mob/Sheep.h"
#include "views/stock/FrameMobProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using SampleMobProperties = TLiteFarmTest;

// A mob's sex, breeds and wool, the kind an aged mob takes from the mob it
// ages from whenever its properties are shown.
std::tuple<int, int, int, int> KindOf(TMob& Mob)
{
    auto* sheep = dynamic_cast<TSheep*>(&Mob);
    return {static_cast<int>(Mob.Sex()), static_cast<int>(Mob.MobClass().SireBreed()->Breed()),
            static_cast<int>(Mob.MobClass().DamBreed()->Breed()),
            sheep ? static_cast<int>(sheep->WoolType()) : -1};
}

// Looking at the sample's mobs changes nothing: every aged mob already has
// the kind of the mob it ages from, so the farm stays saved and no mob's
// run, nor the farm's results, moves for having been shown.
TEST_F(SampleMobProperties, ShowingEachMobsPropertiesLeavesTheSampleAsItWas)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    sample->SetSaved(true);
    ForgetSteps();

    std::vector<TMob*> mobs;
    for (int p = 0; p < sample->Plans().Count(); ++p) {
        TEnterpriseList& enterprises = sample->Plans().Plans(p)->Enterprises();
        for (int e = 0; e < enterprises.Count(); ++e)
            for (int m = 0; m < enterprises.Enterprises(e)->Mobs().Count(); ++m)
                mobs.push_back(enterprises.Enterprises(e)->Mobs().Mobs(m));
    }
    ASSERT_FALSE(mobs.empty());
    int aged = 0;
    std::vector<std::tuple<int, int, int, int>> kinds;
    for (TMob* mob : mobs) {
        kinds.push_back(KindOf(*mob));
        aged += mob->OpenState() == osAged;
    }
    ASSERT_GT(aged, 0) << "the sample ages some mobs from others";

    auto view = std::make_unique<TFrameMobProperties>();
    view->resize(700, 560);
    for (TMob* mob : mobs)
        view->SetSelObject(mob);

    for (std::size_t i = 0; i < mobs.size(); ++i)
        EXPECT_EQ(KindOf(*mobs[i]), kinds[i]) << mobs[i]->Name().toStdString();
    EXPECT_TRUE(sample->Saved());
}

} // namespace
