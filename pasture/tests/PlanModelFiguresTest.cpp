/*
 * Checks the figures a plan reports from the run of its pasture model: the status, the largest
 * supply or demand, and the highest cover and growth rate. Each test builds a small farm with the
 * inherited TModelFarm helpers, reads a figure, changes the land, stock or growth and reads it
 * again, so a figure that does not follow its inputs fails.
 */
#include "core/app/UserMessageList.h"
#include "pasture/tests/ModelFarm.h"

#include <gtest/gtest.h>

namespace {

// The plan's figures read from its pasture model's run.
class PlanModelFigures : public ::testing::Test, protected TModelFarm
{
protected:
    void TearDown() override { UserMessages.Clear(); }
};

TEST_F(PlanModelFigures, StatusSaysWhetherTheDisplayedDemandIsMet)
{
    EXPECT_EQ(Plan->Status(), QStringLiteral("Feasible")) << "no stock, nothing to meet";
    AddEwes(500, 1.4f);
    SetStock(TStockRow{500, 1.4f, 2.1f, 0.001f});
    EXPECT_EQ(Plan->Status(), QStringLiteral("Not Feasible")) << "no land to graze";
}

TEST_F(PlanModelFigures, TheLargestSupplyOrDemandPerHectare)
{
    EXPECT_EQ(Plan->GetMaxSupplyDemand(adTotal), 0) << "nothing grows, nothing eats";
    AddGrazed(100, 5, 1500);
    GrazeEwes(40, 1.6f);
    // 40 ewes a ha eating 1.6 kg a day outweigh 5 kg of growth.
    EXPECT_NEAR(Plan->GetMaxSupplyDemand(adTotal), 64, 0.01f);
    // Without the division by area the same demand is 64 kg times the 100 ha.
    EXPECT_NEAR(Plan->GetMaxSupplyDemand(adNone), 6400, 1);
}

TEST_F(PlanModelFigures, TheLargestCoverAndGrowthRateOfEveryScenario)
{
    AddGrazed(100, 5, 1500);
    TPlanList& plans = Farm.Plans();
    const float planCover = Plan->Model().Periods().All()->MaxCover();
    EXPECT_GE(planCover, 1500);
    EXPECT_FLOAT_EQ(plans.MaxCover(), planCover);
    const float planGrowth = Plan->Periods().Display()->MaxDailyPGR();
    EXPECT_GT(planGrowth, 0);
    EXPECT_FLOAT_EQ(plans.MaxPGR(), planGrowth);

    // The actual plan is given cover of 2500 against 1500 and growth of 9 against 5, so both
    // maxima of the list must move from the first plan to this one.
    plans.Normalise(true);
    TPlan* actual = plans.Actual();
    ASSERT_NE(actual, nullptr);
    actual->Blocks().Blocks(0)->Paddocks().SetInitialCover(2500);
    for (int i = 0; i < Farm.Cal()->Run().Count(); ++i)
        actual->Blocks().Blocks(0)->SetPGRBase(Farm.Cal()->Run().Months().Months(i)->Code(), 0, 9);
    EXPECT_FLOAT_EQ(plans.MaxCover(), actual->Model().Periods().All()->MaxCover());
    EXPECT_GT(plans.MaxCover(), planCover);
    EXPECT_FLOAT_EQ(plans.MaxPGR(), actual->Periods().Display()->MaxDailyPGR());
    EXPECT_GT(plans.MaxPGR(), planGrowth);
}

} // namespace
