#include "shell/tests/MainWindowFixture.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/PastureViews.h"

namespace {

class GrowthRatesShot : public TMainWindowTest
{};

} // namespace

// The picture in docs: the sample farm's plan in the main window with its
// Growth Rate view. Made only when RUVELO_SCREENSHOT_DIR names a folder.
TEST_F(GrowthRatesShot, TheSampleFarmsPlan)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    Make({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterPastureViews(Window->ViewMap());
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    // After the window restored its own placement.
    Window->resize(1300, 700);
    TFarm* farm = FarmData().Current();
    ASSERT_NE(farm, nullptr);
    Show(farm->Plans().Plans(0));
    Choose(QStringLiteral("Growth Rate"));
    ASSERT_NE(dynamic_cast<TFramePastureGrowth*>(Window->FrameDisplay()), nullptr);
    Keep(Grab(*Window), QStringLiteral("growth-rates"));
}
