/*
 * Drives the main window through a plan's pasture views: which frame class a caption opens, how
 * supplement edits undo, what a failing model leaves on screen, and a picture for the docs. A test
 * calls Begin first, since it makes the window, registers the views and waits for start-up. It
 * then shows a plan, chooses a caption and casts Window->FrameDisplay() to the class it expects.
 * SettleChanges lets the window take in an edit before the next check.
 */
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "shell/main/ViewMap.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/pasture/FrameDemand.h"
#include "views/pasture/FrameNetGrowth.h"
#include "views/pasture/FramePlanProperties.h"
#include "views/pasture/FrameSupp.h"
#include "views/pasture/FrameSuppInventory.h"
#include "views/pasture/FrameSupplements.h"
#include "views/pasture/FrameSupplyDemand.h"
#include "views/pasture/PastureViews.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QTabWidget>

#include <algorithm>

namespace {

// True only if the caption is registered for this kind and its factory makes a T or a class
// derived from T. The frame has no parent, so the unique_ptr is what deletes it when the check
// ends.
template<class T> bool MakesPlanView(const TViewMap& Map, const char* Caption, char Kind)
{
    const TViewFrameClass frameClass = Map.ClassOf(QLatin1String(Caption), QLatin1Char(Kind));
    if (!frameClass)
        return false;
    std::unique_ptr<TViewFrame> frame(frameClass.Create(nullptr));
    return dynamic_cast<T*>(frame.get()) != nullptr;
}

class PlanViewsInTheWindow : public TMainWindowTest
{
protected:
    // Called by the test itself, not from SetUp, so that a test can pass start-up arguments or
    // skip before a window exists. A failed assertion in here returns from Begin only.
    void Begin(const QStringList& Arguments = {})
    {
        Make(Arguments);
        RegisterPastureViews(Window->ViewMap());
        Window->show();
        ASSERT_TRUE(
            WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
        Window->resize(1400, 800);
    }
    TManualClock Clock;
};

} // namespace

TEST_F(PlanViewsInTheWindow, EachCaptionOpensItsView)
{
    Begin();
    const TViewMap& map = Window->ViewMap();
    EXPECT_TRUE((MakesPlanView<TFramePlanProperties>(map, "Properties", 'P')));
    EXPECT_TRUE((MakesPlanView<TFramePlanProperties>(map, "Plan Properties", 'F')));
    EXPECT_TRUE((MakesPlanView<TFrameDemand>(map, "Demand", 'M')));
    EXPECT_TRUE((MakesPlanView<TFrameSupplyDemand>(map, "Supply/Demand", 'P')));
    EXPECT_TRUE((MakesPlanView<TFrameNetGrowth>(map, "Net Growth", 'P')));
    EXPECT_TRUE((MakesPlanView<TFrameSupplements>(map, "Supplements", 'P')));
}

// Adding a supplement and typing its purchases belong to the window's step
// of the view: one Undo takes both back.
TEST_F(PlanViewsInTheWindow, SupplementEditsUndoWithTheViewsStep)
{
    Begin();
    TFarm* farm = &AddSample();
    TPlan* plan = farm->Plans().Plans(0);
    Show(plan);
    ForgetSteps();
    Clock.AdvanceSeconds(1);
    Choose(QStringLiteral("Supplements"));
    auto* view = dynamic_cast<TFrameSupplements*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    view->PageControl1()->setCurrentIndex(TFrameSupplements::spInventory);
    TFrameSuppInventory& inventory = *view->FrameInventory();
    // NewSupplement takes a position in NewItems, so the name is turned into one first; indexOf
    // gives -1 for a feed that is not offered.
    const int hay = static_cast<int>(inventory.NewItems().indexOf(QStringLiteral("Hay small")));
    ASSERT_GE(hay, 0);
    Clock.AdvanceSeconds(1);
    inventory.NewSupplement(hay);
    SettleChanges();
    ASSERT_NE(inventory.FrameDisplay(), nullptr);
    // Rows are months from July 2014: row 2 is 201407 + 2 = 201409, the month read back below.
    TypeIntoCell(*inventory.FrameDisplay()->FairReport(), 0, btData, 2, TFrameSupp::scBuy,
                 QStringLiteral("30"));
    SettleChanges();
    TFeed* feed = farm->Feeds().FindByName(QStringLiteral("Hay small"));
    ASSERT_NE(plan->Supps().FindByFeed(feed), nullptr);
    EXPECT_FLOAT_EQ(plan->Supps().FindByFeed(feed)->Bought(201409), 30);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit ") + view->Caption());
    Command("btnUndo")->trigger();
    SettleChanges();
    // Looked up again, since the undo may have removed the supplement. No supplement and one with
    // nothing bought in 201409 both count as undone.
    const TSupplement* left = plan->Supps().FindByFeed(feed);
    EXPECT_TRUE(left == nullptr || left->Bought(201409) == 0);
}

// A model that cannot run is reported once; the view stays empty and
// paints without asking the model again.
TEST_F(PlanViewsInTheWindow, AModelErrorIsShownOnceAndLeavesTheViewEmpty)
{
    Begin();
    TFarm* farm = &AddSample();
    TPlan* plan = farm->Plans().Plans(0);
    // Done before Show, so the first run of the model already meets a block without pasture.
    plan->Blocks().Blocks(0)->SetPasture(nullptr);
    Show(plan);
    Choose(QStringLiteral("Supply/Demand"));
    auto* view = dynamic_cast<TFrameSupplyDemand*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    SettleChanges();
    view->FairReport()->SetSelGroup(TFrameSupplyDemand::TableGroup);
    // grab paints at once, first with the table and then with the plot; a model error raised again
    // by either painting would add a second message to the count.
    view->grab();
    view->FairReport()->SetSelGroup(TFrameSupplyDemand::PlotGroup);
    view->grab();
    QApplication::processEvents();
    const std::vector<QString> messages = UI.Messages();
    EXPECT_EQ(
        std::count_if(messages.begin(), messages.end(),
                      [](const QString& M) { return M.contains(QStringLiteral("has no Pasture Type.")); }),
        1);
    EXPECT_EQ(view->FairReport()->Groups(TFrameSupplyDemand::TableGroup).Data().RowCount(), 0);
    EXPECT_TRUE(view->PlotSeries().Supply.empty());
}

// The picture in docs: the sample farm's plan in its Supply/Demand view.
// Made only when RUVELO_SCREENSHOT_DIR names a folder.
TEST_F(PlanViewsInTheWindow, SupplyDemandPicture)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    // The farm comes in as a start-up argument here, so it is fetched as the current one instead
    // of added by AddSample.
    Begin({QStringLiteral(RUVELO_SAMPLE_FARM)});
    Window->resize(1300, 800);
    TFarm* farm = FarmData().Current();
    ASSERT_NE(farm, nullptr);
    Show(farm->Plans().Plans(0));
    Choose(QStringLiteral("Supply/Demand"));
    auto* view = dynamic_cast<TFrameSupplyDemand*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    view->FairReport()->SetSelGroup(TFrameSupplyDemand::PlotGroup);
    Keep(Grab(*Window), QStringLiteral("supply-demand"));
}
