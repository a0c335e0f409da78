#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/FrameCrops.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/pasture/PastureViews.h"

namespace {

class CropMapShot : public TMainWindowTest
{};

} // namespace

// The picture in docs: a block of the sample farm in the main window with
// its Crops view, two crops added on the map. Made only when
// RUVELO_SCREENSHOT_DIR names a folder.
TEST_F(CropMapShot, TheSampleFarmsBlock)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    Make({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterPastureViews(Window->ViewMap());
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    Window->resize(1300, 800);
    TFarm* farm = FarmData().Current();
    ASSERT_NE(farm, nullptr);
    TBlock* block = farm->Plans().Plans(0)->Blocks().Blocks(0);
    Show(block);
    Choose(QStringLiteral("Crops"));
    auto* view = dynamic_cast<TFrameCrops*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    view->NewCrop(farm->Feeds().FindByName(QStringLiteral("Kale")));
    view->NewCrop(farm->Feeds().FindByName(QStringLiteral("Pasture Silage")));
    view->Refresh();
    Keep(Grab(*Window), QStringLiteral("crop-map"));
}

// The same block's Nitrogen view: the two crops as the hatched band and one
// application added on the map.
TEST_F(CropMapShot, TheSampleFarmsBlockNitrogen)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    Make({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterPastureViews(Window->ViewMap());
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    Window->resize(1300, 800);
    TFarm* farm = FarmData().Current();
    ASSERT_NE(farm, nullptr);
    TBlock* block = farm->Plans().Plans(0)->Blocks().Blocks(0);
    Show(block);
    Choose(QStringLiteral("Crops"));
    auto* crops = dynamic_cast<TFrameCrops*>(Window->FrameDisplay());
    ASSERT_NE(crops, nullptr);
    crops->NewCrop(farm->Feeds().FindByName(QStringLiteral("Kale")));
    crops->NewCrop(farm->Feeds().FindByName(QStringLiteral("Pasture Silage")));
    Choose(QStringLiteral("Nitrogen"));
    auto* view = dynamic_cast<TFrameNitrogen*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    view->NewNitrogen();
    view->Refresh();
    Keep(Grab(*Window), QStringLiteral("nitrogen-map"));
}
