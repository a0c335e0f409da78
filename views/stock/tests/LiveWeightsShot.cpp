#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/StockViews.h"

#include <QCoreApplication>

namespace {

class LiveWeightsShot : public TMainWindowTest
{
protected:
    // The first sheep mob that lambs: the farm's breeding ewes.
    static TMob* BreedingEwes(TPlan& Plan)
    {
        TEnterpriseList& enterprises = Plan.Enterprises();
        for (int i = 0; i < enterprises.Count(); ++i) {
            TMobList& mobs = enterprises.Enterprises(i)->Mobs();
            for (int j = 0; j < mobs.Count(); ++j) {
                TMob* mob = mobs.Mobs(j);
                if (mob->Species() == spSheep && mob->HasConceptus())
                    return mob;
            }
        }
        return nullptr;
    }
};

} // namespace

// The picture in docs: the sample farm's breeding ewes in the main window
// with their Live Weights view. Made only when RUVELO_SCREENSHOT_DIR names
// a folder.
TEST_F(LiveWeightsShot, TheSampleFarmsBreedingEwes)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    Make({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterStockViews(Window->ViewMap());
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    Window->resize(1400, 800);
    TFarm* farm = FarmData().Current();
    ASSERT_NE(farm, nullptr);
    TMob* ewes = BreedingEwes(*farm->Plans().Plans(0));
    ASSERT_NE(ewes, nullptr);
    Show(ewes);
    Choose(QStringLiteral("Live Weights"));
    ASSERT_NE(dynamic_cast<TFrameLiveWeights*>(Window->FrameDisplay()), nullptr);
    // The events panel grows to its editor after the view is laid out.
    QCoreApplication::processEvents();
    Keep(Grab(*Window), QStringLiteral("live-weights"));
}
