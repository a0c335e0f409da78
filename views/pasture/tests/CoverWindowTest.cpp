/*
 * Runs the pasture views inside the main window, where captions, undo steps and error messages
 * pass through the window and not the view alone. The fixture starts the window, registers the
 * views, adds the sample farm and shows its first plan. A test then chooses a view by its caption,
 * acts on it, lets the changes settle, and checks the plan, the undo log, the messages or the
 * view. A manual clock is moved on before an edit, to set it apart in time from what went before.
 * One further test makes a picture for the docs.
 */
#include "controls/plot/PlotPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "pasture/CoverData.h"
#include "pasture/land/Block.h"
#include "shell/frames/FramePlotReport.h"
#include "shell/main/ViewMap.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/pasture/FrameAllocation.h"
#include "views/pasture/FrameCover.h"
#include "views/pasture/FrameCoverEvents.h"
#include "views/pasture/FrameLandUse.h"
#include "views/pasture/FrameMinCover.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/FramePastureRec.h"
#include "views/pasture/FrameQuality.h"
#include "views/pasture/FrameTargetCover.h"
#include "views/pasture/PastureViews.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QToolButton>

namespace {

// Looks up the frame class by caption and kind letter, creates a frame and tests its type. A pair
// that the map does not know gives false, so a wrong caption fails the expectation instead of
// crashing. A class derived from T would pass as well.
template<class T> bool Makes(const TViewMap& Map, const char* Caption, char Kind)
{
    const TViewFrameClass frameClass = Map.ClassOf(QLatin1String(Caption), QLatin1Char(Kind));
    if (!frameClass)
        return false;
    // Created without a parent, so the unique_ptr is its sole owner and deletes it on return.
    std::unique_ptr<TViewFrame> frame(frameClass.Create(nullptr));
    return dynamic_cast<T*>(frame.get()) != nullptr;
}

class CoverInTheWindow : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        Window->resize(1400, 900);
        // Has to come before a test chooses a view, because the captions are looked up in this
        // map.
        RegisterPastureViews(Window->ViewMap());
        Farm = &AddSample();
        Plan = Farm->Plans().Plans(0);
        TBlock* block = Plan->Blocks().Blocks(0);
        block->Paddocks().SetArea(100);
        block->Paddocks().SetInitialCover(1500);
        Show(Plan);
        // Drops the steps made by setting up the farm, so that an Undo in a test acts on the
        // test's own change.
        ForgetSteps();
        Clock.AdvanceSeconds(1);
    }

    // Lets a test put a second between two actions without waiting for it.
    TManualClock Clock;
    // Farm and Plan are borrowed: the farm from AddSample, the plan from that farm.
    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
};

// Has no SetUp of its own, since its test opens the sample farm from a file and would not want the
// farm and plan prepared above.
class CoverShot : public TMainWindowTest
{};

} // namespace

TEST_F(CoverInTheWindow, EachCaptionOpensItsView)
{
    const TViewMap& map = Window->ViewMap();
    // The same caption under two kind letters leads to the same view class.
    EXPECT_TRUE((Makes<TFrameCover>(map, "Cover", 'P')));
    EXPECT_TRUE((Makes<TFrameCover>(map, "Cover", 'F')));
    EXPECT_TRUE((Makes<TFrameMinCover>(map, "Min. Cover", 'M')));
    EXPECT_TRUE((Makes<TFramePastureRec>(map, "Pasture Rec.", 'P')));
    EXPECT_TRUE((Makes<TFrameTargetCover>(map, "Target Cover", 'F')));
    EXPECT_TRUE((Makes<TFrameQuality>(map, "Quality", 'A')));
    EXPECT_TRUE((Makes<TFrameLandUse>(map, "Land Use", 'B')));
    EXPECT_TRUE((Makes<TFrameAllocation>(map, "Allocation", 'E')));
}

// The cover view's grid edits belong to the window's step: one Undo takes
// them back.
TEST_F(CoverInTheWindow, OneUndoTakesACoverEditBack)
{
    Choose(QStringLiteral("Cover"));
    auto* view = dynamic_cast<TFrameCover*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    Clock.AdvanceSeconds(1);
    // Row 2 is the second month of the display, as row 0 is the Start row.
    TypeIntoCell(*view->FairReport(), TFrameCover::TableGroup, btData, 2, TFrameCover::colForecast,
                 QStringLiteral("2500"));
    // The edit has to settle before the log is read: the window closes the step, and names it
    // after the view's caption.
    SettleChanges();
    ASSERT_TRUE(Plan->Cover().Events().Any());
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit ") + view->Caption());
    Command("btnUndo")->trigger();
    EXPECT_FALSE(Plan->Cover().Events().Any());
}

// The picture in docs: the sample farm's plan in the main window with its
// Cover view and one measurement. Made only when RUVELO_SCREENSHOT_DIR names
// a folder.
TEST_F(CoverShot, TheSampleFarmsPlan)
{
    // The skip also leaves the test at this point, so an ordinary run does not load the farm or
    // show a window here.
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    Make({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterPastureViews(Window->ViewMap());
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    // After the window restored its own placement.
    Window->resize(1400, 850);
    TFarm* farm = FarmData().Current();
    ASSERT_NE(farm, nullptr);
    TPlan* plan = farm->Plans().Plans(0);
    TCoverEvent* event = plan->Cover().Events().AddItem();
    // The index starts at 0, so this is the last day of the second month shown, and the
    // measurement appears in that month's row.
    event->SetEventDate(plan->Cal()->Display().Months().Months(1)->EndDate());
    event->SetBestCover(2600);
    Show(plan);
    Choose(QStringLiteral("Cover"));
    ASSERT_NE(dynamic_cast<TFrameCover*>(Window->FrameDisplay()), nullptr);
    // Lets the view take in the new measurement before the window is grabbed.
    SettleChanges();
    Keep(Grab(*Window), QStringLiteral("pasture-cover"));
}

// A model that cannot run is reported once, not at each paint; the view
// stays empty and paints without asking the model again.
TEST_F(CoverInTheWindow, AModelErrorIsShownOnceAndLeavesTheViewEmpty)
{
    TBlock* block = Plan->Blocks().Blocks(0);
    // A block without a pasture type is what keeps the model from running; the next line makes
    // sure that the sample really is in that state.
    block->SetPasture(nullptr);
    ASSERT_EQ(block->PastureOrNull(), nullptr);
    const struct
    {
        TUndoObject* Object;
        const char* Caption;
    } cases[] = {{Plan, "Cover"}, {Farm, "Target Cover"}, {Plan, "Growth Rate"}, {block, "Growth Rate"}};
    for (const auto& c : cases) {
        const QString caption = QLatin1String(c.Caption);
        Show(c.Object);
        // Emptied after the object is shown and before the view is chosen, so the count covers
        // this case's view and not the one left from the case before.
        UI.Entries.clear();
        Choose(caption);
        TFramePlotReport* view = dynamic_cast<TFramePlotReport*>(Window->FrameDisplay());
        ASSERT_NE(view, nullptr) << c.Caption;
        SettleChanges();
        // Painting and printing's pictures ask nothing of the model.
        for (int i = 0; i < 3; ++i) {
            // grab() paints at once, so three rounds would bring up the message three more times
            // if painting asked the model. The plots are grabbed on their own as well, as printing
            // does.
            view->grab();
            for (TPlotPanel* plot : view->findChildren<TPlotPanel*>())
                plot->grab();
            QApplication::processEvents();
        }
        // Tells the window of a change although the block still has no pasture type; the same
        // error must not be reported a second time.
        Window->FarmDataChange();
        SettleChanges();
        view->grab();
        const std::vector<QString> messages = UI.Messages();
        const auto shown = std::count_if(messages.begin(), messages.end(), [](const QString& M) {
            return M.contains(QStringLiteral("has no Pasture Type."));
        });
        EXPECT_EQ(shown, 1) << c.Caption << " on case " << &c - cases;
        // Together with the count above, this shows that the one message is the expected one and
        // that no other came with it.
        EXPECT_EQ(messages.size(), 1u) << c.Caption;
        // The table is entirely empty, without even the Start row.
        EXPECT_EQ(view->FairReport()->Groups(1).Data().RowCount(), 0) << c.Caption;
        if (auto* cover = dynamic_cast<TFrameCover*>(view)) {
            EXPECT_TRUE(cover->PlotSeries().Cover.empty());
        }
    }
}

// Undoing a new measurement frees it: the list and its editor let go of it
// before anything reads it.
TEST_F(CoverInTheWindow, UndoingANewMeasurementLetsGoOfIt)
{
    Choose(QStringLiteral("Cover"));
    auto* view = dynamic_cast<TFrameCover*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    Clock.AdvanceSeconds(1);
    QTest::mouseClick(view->Events()->NewButton(), Qt::LeftButton);
    // The pointer to the editor is asked for anew at each try, since the editor appears some time
    // after the click.
    ASSERT_TRUE(WaitFor([&] { return view->Events()->Editor() != nullptr; }, "the new measurement's editor"));
    // The editor is shown at once; Undo is offered once the window has
    // taken in the change.
    ASSERT_TRUE(WaitFor([&] { return Command("btnUndo")->isEnabled(); }, "Undo offered"));
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), "Add Cover Event");
    Clock.AdvanceSeconds(1);
    Command("btnUndo")->trigger();
    // The list and its editor drop the measurement while the changes settle, so their pointers are
    // checked after this.
    SettleChanges();
    EXPECT_FALSE(Plan->Cover().Events().Any());
    EXPECT_EQ(view->Events()->SelEvent(), nullptr);
    EXPECT_EQ(view->Events()->Editor(), nullptr);
    // Painting reads whatever the view still holds, so a pointer kept to the freed measurement
    // would be used here.
    view->grab();
}
