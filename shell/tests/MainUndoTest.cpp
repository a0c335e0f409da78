/*
 * Tests the window's year, calculate and undo commands against one sample farm whose run,
 * displayed months and saved flag are set before each test. A test triggers a command through the
 * window's actions, then reads the effect back from the farm's calendar, the undo log, the
 * messages told and the state of the action itself. Farm, undo log and window are shared state, so
 * changes made directly on the farm come before a refresh of the controls, and setup steps are
 * forgotten before steps are counted. Calendar codes are year times 100 plus month, and a range is
 * a start code with a count of months.
 */
#include "core/app/RuveloPersist.h"
#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/farm/General.h"
#include "core/stream/Stream.h"
#include "pasture/land/Block.h"
#include "shell/tests/MainWindowFixture.h"

#include <QToolBar>

#include <stdexcept>

namespace {

class MainUndo : public TMainWindowTest
{
protected:
    // The range must be set before Show and the steps forgotten last. Otherwise the window would
    // open on other months, and the tests that expect a ratified count of 0 would also count the
    // setup.
    void SetUp() override
    {
        Start();
        Farm = &AddSample();
        // A short-term run of July 2012 to June 2015 showing its middle year.
        Farm->General().SetLongTerm(false);
        // 36 months from 201207 end at 201506. The display of 12 months from 201307 leaves one
        // whole year on either side, so both year buttons have somewhere to go.
        Farm->Cal()->Run().SetStart1Code(201207);
        Farm->Cal()->Run().SetCount(36);
        Farm->Cal()->Display().SetStart1Code(201307);
        Farm->Cal()->Display().SetCount(12);
        Farm->SetSaved(true);
        Show(Farm);
        ForgetSteps();
    }
    // Refreshes first, because tests change the farm directly and the enabled state must reflect
    // that before it is checked. A failed ASSERT_TRUE returns from Run without triggering, but the
    // calling test goes on.
    void Run(const char* Name)
    {
        Window->RefreshControls();
        QAction* action = Command(Name);
        ASSERT_TRUE(action->isEnabled()) << Name;
        action->trigger();
    }
    // Start code first, then the count of months; the expected pairs are written in the same
    // order.
    std::pair<int, int> Display() const
    {
        return {Farm->Cal()->Display().Start1Code(), Farm->Cal()->Display().Count()};
    }
    // Looked up on each call rather than kept, so a test that undoes a step reads the block the
    // farm holds afterwards.
    TBlock* Block() const { return Farm->Plans().Plans(0)->Blocks().Blocks(0); }

    // Points to the farm returned by AddSample and is read again after an undo, so the tests rely
    // on undo restoring this same object instead of replacing it.
    TFarm* Farm = nullptr;
};

TEST_F(MainUndo, TheYearButtonsMoveTheDisplayWithinTheRun)
{
    Run("btnYear1");
    EXPECT_EQ(Display(), std::make_pair(201207, 12));
    // No refresh comes between the command and this check, so the command itself has to update the
    // buttons when it reaches an end of the run.
    EXPECT_FALSE(Command("btnYear1")->isEnabled()) << "the first year";
    Run("btnYear2");
    EXPECT_EQ(Display(), std::make_pair(201307, 12));
    Run("btnYear2");
    EXPECT_EQ(Display(), std::make_pair(201407, 12));
    EXPECT_FALSE(Command("btnYear2")->isEnabled()) << "the last year";
    // At the last year the button is only disabled. It must stay visible after the status refresh
    // too.
    Window->RefreshStatus();
    EXPECT_TRUE(Command("btnYear2")->isVisible());
}

TEST_F(MainUndo, TheYearButtonsPointTheWayTheyMove)
{
    // The rows run in order and each starts from the display the row before left: 201307 back to
    // 201207, then forward to 201307 and 201407.
    const struct
    {
        const char* Button;
        const char* Icon;
        const char* Hint;
        std::pair<int, int> After;
    } cases[] = {{"btnYear1", "media-skip-backward", "Previous Year", {201207, 12}},
                 {"btnYear2", "media-skip-forward", "Next Year", {201307, 12}},
                 {"btnYear2", "media-skip-forward", "Next Year", {201407, 12}}};
    auto* bar = Window->findChild<QToolBar*>(QStringLiteral("ToolbarStatus"));
    ASSERT_NE(bar, nullptr);
    for (const auto& c : cases) {
        QAction* action = Command(c.Button);
        EXPECT_EQ(action->icon().name(), QLatin1String(c.Icon)) << c.Button;
        EXPECT_EQ(action->toolTip(), QLatin1String(c.Hint)) << c.Button;
        // Clicks the real toolbar button instead of triggering the action, so the test also fails
        // if the action is not on this toolbar.
        QWidget* button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(Display(), c.After) << c.Button;
    }
    // Back to front: the previous year, the months, the next year.
    const auto left = [&](const char* Name) { return bar->widgetForAction(Command(Name))->x(); };
    EXPECT_LT(left("btnYear1"), left("btnBackOne"));
    EXPECT_LT(left("btnBackOne"), left("btnFwdOne"));
    EXPECT_LT(left("btnFwdOne"), left("btnYear2"));
    EXPECT_EQ(Command("btnBackOne")->icon().name(), QStringLiteral("media-seek-backward"));
    EXPECT_EQ(Command("btnFwdOne")->icon().name(), QStringLiteral("media-seek-forward"));
}

TEST_F(MainUndo, ExtendOneYearLengthensTheRunAsOneStep)
{
    // A run of one year, 201407 to 201506. The display count stays 12 from SetUp, so the display
    // covers the run exactly.
    Farm->Cal()->Run().SetStart1Code(201407);
    Farm->Cal()->Run().SetCount(12);
    Farm->Cal()->Display().SetStart1Code(201407);
    ForgetSteps();
    Window->RefreshControls();
    EXPECT_EQ(Command("itmExtend")->text(), QStringLiteral("Extend One Year"));
    Run("itmExtend");
    EXPECT_EQ(Farm->Cal()->Run().Count(), 24);
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201407);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Extend One Year"));
    Run("btnUndo");
    EXPECT_EQ(Farm->Cal()->Run().Count(), 12);
    EXPECT_EQ(UndoLog.RatifiedCount(), 0) << "one step, undone whole";

    Farm->General().SetLongTerm(true);
    Window->RefreshControls();
    EXPECT_FALSE(Command("itmExtend")->isEnabled()) << "a long-term farm repeats one year";
}

// A run that would end after December 2100 cannot be extended: the command
// says why and is off, and triggering it changes nothing.
TEST_F(MainUndo, ExtendOneYearIsOffWhenTheRunWouldPassDecember2100)
{
    Farm->General().SetLongTerm(false);
    // Both ranges move together so that the display stays inside the run. From 209907 the 12
    // months end at 210006, and 12 more would end at 210106, past the limit.
    for (TMonthRange* range : {&Farm->Cal()->Run(), &Farm->Cal()->Display()})
        range->SetStart1Code(209907);
    Farm->Cal()->Run().SetCount(12);
    ForgetSteps();
    Window->RefreshControls();
    EXPECT_FALSE(Command("itmExtend")->isEnabled());
    EXPECT_EQ(Command("itmExtend")->text(), QStringLiteral("Extend One Year (not past December 2100)"));
    EXPECT_EQ(Command("itmExtend")->toolTip(), TFarm::RunEndsTooLateMessage());
    // The whole farm is written out before and after, so a change to any streamed value shows up,
    // not just one to the run.
    TStream before;
    Farm->WriteStream(before);
    // Triggered directly because Run would fail on a disabled action.
    Command("itmExtend")->trigger();
    TStream after;
    Farm->WriteStream(after);
    EXPECT_EQ(after.Data(), before.Data());
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);
    EXPECT_EQ(Farm->Cal()->Run().LastCode(), 210006);
}

TEST_F(MainUndo, ShowAllYearsShowsTheRunAndAgainItsFirstYear)
{
    Run("btnBothYears");
    EXPECT_EQ(Display(), std::make_pair(201207, 36));
    EXPECT_TRUE(Command("btnBothYears")->isChecked());
    EXPECT_EQ(Command("btnBothYears")->toolTip(), QStringLiteral("Show One Year"));
    Run("btnBothYears");
    // Turning the button off shows the first year of the run, not the year from 201307 that was
    // displayed before.
    EXPECT_EQ(Display(), std::make_pair(201207, 12));
    EXPECT_EQ(Command("btnBothYears")->toolTip(), QStringLiteral("Show All Years"));
}

// Checked both ways: moving the display neither marks a saved farm as changed nor marks a changed
// farm as saved.
TEST_F(MainUndo, MovingTheDisplayKeepsTheSavedFlag)
{
    Run("btnYear1");
    Run("btnFwdOne");
    EXPECT_EQ(Display(), std::make_pair(201208, 12));
    EXPECT_TRUE(Farm->Saved());
    Farm->SetSaved(false);
    Run("btnBackOne");
    EXPECT_FALSE(Farm->Saved());
}

TEST_F(MainUndo, WithoutAutoCalcAChangeEnablesCalculateNowAndLeavesTheViews)
{
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    // The class is registered before the panel is refreshed, so the view made for the selected
    // farm is one that counts its refreshes.
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameFarmProperties"));
    Window->RefreshMenuPanel();
    auto* view = dynamic_cast<TTestView*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    const int refreshes = view->Refreshes;
    Block()->SetName(QStringLiteral("Front"));
    // Waits, because the button need not be enabled by the time SetName returns. The view's
    // refresh count must still be the old one at that point.
    ASSERT_TRUE(WaitFor([this] { return Command("btnCalc")->isEnabled(); }, "the Calc button to be enabled"));
    EXPECT_TRUE(Command("itmCalculateNow")->isEnabled());
    EXPECT_EQ(view->Refreshes, refreshes);
    Run("btnCalc");
    EXPECT_GT(view->Refreshes, refreshes);
    EXPECT_FALSE(Command("btnCalc")->isEnabled());
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
}

// A view whose results cannot be computed once Fail is set.
class TFailingView : public TTestView
{
public:
    using TTestView::TTestView;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFailingView>(); }
    void Refresh() override
    {
        TTestView::Refresh();
        if (Fail)
            throw std::overflow_error("A tally of dams and offspring in the mob's run is beyond 32 bits");
    }
    // Static, so the test can switch the failure on and off without reaching the instance that the
    // window made. It is shared by all instances and has to be set back to false.
    static inline bool Fail = false;
};

TEST_F(MainUndo, AResultThatCannotBeComputedIsToldOnceAfterTheRefresh)
{
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    Window->ViewMap().Register<TFailingView>(QStringLiteral("TFrameFarmProperties"));
    Window->RefreshMenuPanel();
    auto* view = dynamic_cast<TFailingView*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    // Makes a change, waits until it has enabled the button, then calculates. The wait comes first
    // because Run demands an enabled action.
    const auto calculate = [this](const QString& Name) {
        Block()->SetName(Name);
        ASSERT_TRUE(
            WaitFor([this] { return Command("btnCalc")->isEnabled(); }, "the Calc button to be enabled"));
        Run("btnCalc");
    };
    UI.Entries.clear();
    TFailingView::Fail = true;
    calculate(QStringLiteral("Front"));
    // Reset at once, so that later refreshes, including the second calculation below, succeed.
    TFailingView::Fail = false;
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_EQ(UI.Entries[0].Text,
              QStringLiteral("A tally of dams and offspring in the mob's run is beyond 32 bits"));
    EXPECT_EQ(UI.Entries[0].Kind, mkInformation) << "among the run's messages, not as a failed command";
    // The message has been shown and taken off the list, which is why the next calculation does
    // not tell it again.
    EXPECT_EQ(UserMessages.Count(), 0);
    EXPECT_FALSE(Command("btnCalc")->isEnabled()) << "the command went on to its end";
    EXPECT_EQ(Window->FrameDisplay(), view) << "the view stays";

    const int refreshes = view->Refreshes;
    calculate(QStringLiteral("Back"));
    EXPECT_GT(view->Refreshes, refreshes);
    EXPECT_EQ(UI.Entries.size(), 1u) << "nothing more to tell";
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
}

TEST_F(MainUndo, UndoTakesBackTheLastStepWhole)
{
    // The step is named and the snapshot saved before the first rename. Both renames then belong
    // to one step, and a single undo goes back past "Front" to "Home Block".
    UndoLog.Add(QStringLiteral("Rename Home Block"));
    FarmData().SaveSnapshot();
    Block()->SetName(QStringLiteral("Front"));
    Block()->SetName(QStringLiteral("Front Block"));
    Run("btnUndo");
    EXPECT_EQ(Block()->Name(), QStringLiteral("Home Block"));
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);
    EXPECT_FALSE(Command("btnUndo")->isEnabled());
}

TEST_F(MainUndo, DropFirstYearAsksWithItsMonthsAndIsUndoneWhole)
{
    // Stands in for the real drop so that this test covers only the question, the step and its
    // undo. Months has to arrive as 12 for the count to become 36 - 12 = 24.
    Window->Hooks().DropFirstYear = [](TFarm& AFarm, int Months) {
        AFarm.Cal()->Run().SetStart1Code(201307);
        AFarm.Cal()->Run().SetCount(36 - Months);
        AFarm.Cal()->Display().SetStart1Code(201307);
    };
    // The answer is queued before the command runs, since the question is asked while it runs.
    // Cancel must leave all 36 months.
    UI.Answers = {mbCancel};
    Run("itmDropFirstYear");
    EXPECT_EQ(Questions(), QStringList{"Drop the first (July 2012 - June 2013) year from this farm?"});
    EXPECT_EQ(Farm->Cal()->Run().Count(), 36);

    UI.Answers = {mbOK};
    Run("itmDropFirstYear");
    EXPECT_EQ(Farm->Cal()->Run().Count(), 24);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Drop First Year"));
    Run("btnUndo");
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201207);
    EXPECT_EQ(Farm->Cal()->Run().Count(), 36);
    EXPECT_EQ(Display(), std::make_pair(201307, 12));
}

TEST_F(MainUndo, DropFinalYearNamesTheLastTwelveMonths)
{
    // The menu text is read after the popup handler has run. The final year is counted back from
    // the end of the run: 36 months from July 2012 end in June 2015, so it begins in July 2014.
    Window->ToolsMenuPopup();
    EXPECT_TRUE(Command("itmDropLastYear")->text().startsWith(QStringLiteral("Drop Final Year")));
    UI.Answers = {mbCancel};
    Run("itmDropLastYear");
    EXPECT_EQ(Questions(), QStringList{"Drop the final (July 2014 - June 2015) year from this farm?"});
}

// The commands drop the year from the farm itself, each a step undone whole.
TEST_F(MainUndo, TheYearCommandsDropTheFarmsMonths)
{
    // No hook is set here, so the window's own drop is at work. Dropping the last year keeps the
    // start at 201207 and shortens the count, while dropping the first also moves the start to
    // 201307.
    UI.Answers = {mbOK};
    Run("itmDropLastYear");
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201207);
    EXPECT_EQ(Farm->Cal()->Run().Count(), 24);
    Run("btnUndo");
    EXPECT_EQ(Farm->Cal()->Run().Count(), 36);

    UI.Answers = {mbOK};
    Run("itmDropFirstYear");
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201307);
    EXPECT_EQ(Farm->Cal()->Run().Count(), 24);
    Run("btnUndo");
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201207);
    EXPECT_EQ(Farm->Cal()->Run().Count(), 36);
}

} // namespace
