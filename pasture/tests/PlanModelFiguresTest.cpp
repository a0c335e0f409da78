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

} // namespace
