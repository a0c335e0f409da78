/*
 * Tests the farm tree of the main window: which objects it lists, how rows are drawn, and what
 * dragging, merging and renaming in place do to the model. MainTree works on a sample farm built
 * in memory and sends mouse events straight to the tree's viewport. MainTreeEditor opens its farm
 * from a file, so that commands can free the objects while a name is being typed. Tree items stand
 * for model objects and are found through NodeOf, so after a direct change to the model the tests
 * usually call RefreshTree before looking for a node. Results are read from the model, the tree's
 * lines, the undo log and the messages shown.
 */
#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "pasture/land/Block.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/main/EntMerge.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/tests/MainWindowFixture.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QToolBar>

#include <stdexcept>

namespace {

class MainTree : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        Farm = &AddSample();
        Plan = Farm->Plans().Plans(0);
        Show(Farm);
    }
    QTreeWidgetItem* Node(const TUndoObject* Object) const
    {
        // Looked up at each call, so that a test need not hold an item across a rebuild of the
        // tree.
        QTreeWidgetItem* node = Window->NodeOf(Object);
        EXPECT_NE(node, nullptr);
        return node;
    }
    QPoint Centre(const TUndoObject* Object) const
    {
        return Window->TreeView1()->visualItemRect(Node(Object)).center();
    }
    void Mouse(QEvent::Type Type, const QPoint& Pos, Qt::MouseButton Button = Qt::LeftButton)
    {
        QWidget* viewport = Window->TreeView1()->viewport();
        // Qt's convention: buttons() tells what is still held after the event, so a release has
        // none. A move has no button of its own, but still reports the one held down.
        const Qt::MouseButtons buttons =
            Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
        QMouseEvent event(Type, Pos, viewport->mapToGlobal(Pos),
                          Type == QEvent::MouseMove ? Qt::NoButton : Button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    // Drags one node onto another through the points between.
    void Drag(const TUndoObject* From, const TUndoObject* To)
    {
        // Both points are taken before the press, as the drop may reorder the rows.
        const QPoint from = Centre(From);
        const QPoint to = Centre(To);
        Mouse(QEvent::MouseButtonPress, from);
        // The first move goes 6 pixels towards the target, just past the five that start no drag.
        // The second then carries the node to its target.
        Mouse(QEvent::MouseMove, from + QPoint(0, to.y() > from.y() ? 6 : -6));
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to);
    }
    TEnterprise* Enterprise(int Index) const { return Plan->Enterprises().Enterprises(Index); }
    // Answers the merge dialog, once it shows, with one of its buttons.
    void AnswerMerge(QPushButton* (TfrmEntMerge::*Button)() const, QString* Caption)
    {
        QTimer::singleShot(0, [Button, Caption] {
            auto* dialog = dynamic_cast<TfrmEntMerge*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            *Caption = dialog->windowTitle();
            (dialog->*Button)()->click();
        });
    }

    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
};

TEST_F(MainTree, OneFarmIsTheTopNodeWithItsPlanBlocksEnterprisesAndMobs)
{
    EXPECT_EQ(TreeLines(), (QStringList{"Hill Farm", "  Farm", "    Home Block", "    Sheep", "      Ewes",
                                        "      Lambs -> Hoggets", "    Beef", "      Steers"}));
    EXPECT_EQ(Window->TreeView1()->currentItem(), Node(Farm));
    // A second farm changes the top of the tree: both farms now hang under one "All Farms" node.
    AddSample(QStringLiteral("East"));
    Show(Farm);
    ASSERT_EQ(Window->TreeView1()->topLevelItemCount(), 1);
    EXPECT_EQ(Window->TreeView1()->topLevelItem(0)->text(0), QStringLiteral("All Farms"));
    EXPECT_EQ(Window->TreeView1()->topLevelItem(0)->childCount(), 2);
}

TEST_F(MainTree, AMobWithNoStockAndNoTradeInTheYearShownIsNotListed)
{
    // Two years shown one at a time; the ewes are sold in the first.
    Farm->OwnCalendar()->Run().SetCount(24);
    TMob* ewes = Enterprise(0)->Mobs().Mobs(0);
    ewes->Events().Initial().SetBaseNumber(50);
    // The sale takes all 50 ewes on 1 October 2014, so none are left for the second year.
    auto* sale = ewes->Events().AddEvent<TSale>();
    sale->SetEventDate(EncodeDate(2014, 10, 1));
    sale->Sell().SetVerb(svAll);
    // The codes are year and month: 201507 shows the year from July 2015, after the sale, and
    // 201407 further down shows the year that contains it.
    Farm->OwnCalendar()->Display().SetStart1Code(201507);
    const QString listed = QStringLiteral("      Ewes");

    Window->RefreshTree();
    EXPECT_TRUE(TreeLines().contains(listed)) << "listed until it has run";
    // Until the mob's periods are worked out, the tree cannot tell that the ewes are gone and goes
    // on listing them. Asking for all the periods settles it.
    ewes->MobPeriods().All();
    // This refresh has to notice by itself that the set of mobs to show has changed. The full
    // RefreshTree below must come to the same list.
    Window->RefreshTreeIfMobsShownChanged();
    EXPECT_FALSE(TreeLines().contains(listed)) << TreeLines().join(QLatin1Char('\n')).toStdString();
    // Being empty is not enough to hide a mob: the steers never had stock and stay listed.
    EXPECT_TRUE(TreeLines().contains(QStringLiteral("      Steers"))) << "never stocked";
    Window->RefreshTree();
    EXPECT_FALSE(TreeLines().contains(listed));

    Farm->OwnCalendar()->Display().SetStart1Code(201407);
    Window->RefreshTree();
    EXPECT_TRUE(TreeLines().contains(listed)) << "the year it was sold in";
}

TEST_F(MainTree, HidePlanLeavesTheActual)
{
    Farm->Plans().Normalise(true);
    Farm->Plans().UpdateNames();
    Window->RefreshTree();
    EXPECT_TRUE(TreeLines().contains(QStringLiteral("  Plan")));
    RuveloPersist().SetAsBool(QStringLiteral("HidePlan"), true);
    Window->RefreshTree();
    EXPECT_FALSE(TreeLines().contains(QStringLiteral("  Plan")));
    EXPECT_TRUE(TreeLines().contains(QStringLiteral("  Actual")));
    // Switched back because the setting is reached through a global function and would otherwise
    // outlast this test.
    RuveloPersist().SetAsBool(QStringLiteral("HidePlan"), false);
}

TEST_F(MainTree, ExpandingANodeIsKeptInItsObject)
{
    // Collapsing the item writes the state to the enterprise, and the rebuild reads it back from
    // there. The second enterprise, left alone, has to stay open.
    Window->TreeView1()->collapseItem(Node(Enterprise(0)));
    EXPECT_FALSE(Enterprise(0)->Expanded());
    Window->RefreshTree();
    EXPECT_FALSE(Node(Enterprise(0))->isExpanded());
    EXPECT_TRUE(Node(Enterprise(1))->isExpanded());
}

TEST_F(MainTree, AMobsNameChangesAreDrawnAsArrows)
{
    TMob* lambs = Enterprise(0)->Mobs().Mobs(1);
    Window->resize(800, 600);
    const QImage picture = Grab(*Window->TreeView1()->viewport());
    // Counts the pixels of exactly the arrow's grey in one row of the grabbed picture. QRect's
    // right() and bottom() lie inside the rectangle, hence the <= in both loops.
    const auto greyIn = [&picture](const QRect& Row) {
        int grey = 0;
        for (int x = Row.left(); x <= Row.right(); ++x)
            for (int y = Row.top(); y <= Row.bottom(); ++y)
                grey += picture.pixel(x, y) == TreeGreyColor ? 1 : 0;
        return grey;
    };
    // The lambs become hoggets, so their row has a grey arrow between the names. The ewes keep one
    // name, and their row must have no grey at all.
    EXPECT_GT(greyIn(Window->TreeView1()->visualItemRect(Node(lambs))), 20);
    EXPECT_EQ(greyIn(Window->TreeView1()->visualItemRect(Node(Enterprise(0)->Mobs().Mobs(0)))), 0);
}

TEST_F(MainTree, BlockAreasLineUpAtTheRightOfOneColumn)
{
    Plan->Blocks().Blocks(0)->Paddocks().SetArea(1500);
    TBlock* small = Plan->Blocks().AddItem();
    small->SetName(QStringLiteral("Yard"));
    small->Paddocks().SetArea(5);
    Window->RefreshTree();
    const QFontMetrics metrics(Window->TreeView1()->font());
    // -1 means that no block has been measured yet, so the first one only sets the edge for the
    // second to match.
    int right = -1;
    for (TBlock* block : {Plan->Blocks().Blocks(0), small}) {
        QTreeWidgetItem* node = Node(block);
        EXPECT_EQ(node->data(0, trNote).toString(),
                  QLatin1Char('(') + block->AreaAsString() + QLatin1Char(')'));
        // The right edge is where the area starts plus its width, measured without the brackets.
        // "5 ha" is narrower than "1500 ha", so it has to start further right to end at the same
        // place.
        const int end = node->data(0, trNoteLeft).toInt() + metrics.horizontalAdvance(block->AreaAsString());
        if (right >= 0) {
            EXPECT_EQ(end, right);
        }
        right = end;
    }
    // The column is as wide as the longest name, a gap of 5 pixels and the widest area. Both of
    // the widest texts belong to Home Block here, so Yard is lined up to it.
    EXPECT_EQ(right, metrics.horizontalAdvance(QStringLiteral("Home Block")) + 5 +
                         metrics.horizontalAdvance(QStringLiteral("1500 ha")));
}

TEST_F(MainTree, ADragStartsBeyondFivePixelsAndMovesTheNodeInItsList)
{
    TBlock* home = Plan->Blocks().Blocks(0);
    TBlock* back = Plan->Blocks().AddItem();
    back->SetName(QStringLiteral("Back Block"));
    Window->RefreshTree();
    const QPoint from = Centre(home);
    Mouse(QEvent::MouseButtonPress, from);
    // Five pixels each way is still within the limit, so the release over the other block must
    // move nothing.
    Mouse(QEvent::MouseMove, from + QPoint(5, 5));
    Mouse(QEvent::MouseButtonRelease, Centre(back));
    EXPECT_EQ(Plan->Blocks().Blocks(0), home) << "5 pixels start no drag";

    // Dropped on the second block, the first takes its place: home, back becomes back, home. The
    // dragged block ends up selected, and the move is one undo step.
    Drag(home, back);
    EXPECT_EQ(Plan->Blocks().Blocks(0), back);
    EXPECT_EQ(Plan->Blocks().Blocks(1), home);
    EXPECT_EQ(Window->SelObject(), home);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Move Home Block"));
}

TEST_F(MainTree, ADropOnAnotherListIsRefused)
{
    TBlock* home = Plan->Blocks().Blocks(0);
    Drag(home, Enterprise(0));
    // Both mobs are of the right kind, but they belong to different enterprises and so to
    // different lists.
    Drag(Enterprise(0)->Mobs().Mobs(0), Enterprise(1)->Mobs().Mobs(0));
    EXPECT_EQ(Plan->Enterprises().Count(), 2);
    EXPECT_EQ(Enterprise(0)->Mobs().Count(), 2);
    // A refused drop must not leave even an empty step in the undo log.
    EXPECT_EQ(UndoLog.Count(), 0);
}

TEST_F(MainTree, AnEnterpriseOfAnotherSpeciesSwapsWithoutAsking)
{
    TEnterprise* sheep = Enterprise(0);
    // No answer is queued for a merge dialog. Sheep and beef cannot be merged, so the drop has to
    // go ahead without one.
    Drag(sheep, Enterprise(1));
    EXPECT_EQ(Enterprise(1), sheep);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Move Sheep"));
}

TEST_F(MainTree, AnEnterpriseOfTheSameSpeciesAsksToMergeOrRearrange)
{
    TEnterprise* sheep = Enterprise(0);
    TEnterprise* more = Plan->Enterprises().AddItem();
    more->SetSpecies(spSheep);
    more->SetName(QStringLiteral("More Sheep"));
    Window->RefreshTree();
    TEnterprise* into = nullptr;
    TEnterprise* from = nullptr;
    // Takes the place of the real merge and notes its arguments, so that the test can tell which
    // enterprise receives and which is given up.
    Window->Hooks().MergeEnterprises = [&](TEnterprise& Into, TEnterprise& From) {
        into = &Into;
        from = &From;
    };

    QString caption;
    AnswerMerge(&TfrmEntMerge::btnCancel, &caption);
    Drag(more, sheep);
    EXPECT_EQ(caption, QStringLiteral("More Sheep dragged onto Sheep"));
    // The new enterprise was added after Sheep and Beef, so its untouched place is index 2.
    EXPECT_EQ(Enterprise(2), more) << "Cancel changes nothing";
    // The log holds the caption of the move even though Cancel moved nothing. It is read by index
    // here, while the tests of completed moves use LastRatifiedMessage.
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, QStringLiteral("Move More Sheep"));

    AnswerMerge(&TfrmEntMerge::btnRearrange, &caption);
    Drag(more, sheep);
    // Rearranging moves it from index 2 to 0. Sheep is then at 1, so the merge below drags
    // downwards.
    EXPECT_EQ(Enterprise(0), more);

    AnswerMerge(&TfrmEntMerge::btnMerge, &caption);
    Drag(more, sheep);
    EXPECT_EQ(into, sheep);
    EXPECT_EQ(from, more);
    // The hook merges nothing, so the dragged enterprise is removed by the window and not by the
    // merge itself. The pointer is only compared from here on, never followed, as its object is
    // gone.
    EXPECT_EQ(Plan->Enterprises().IndexOf(more), -1) << "the dragged enterprise is deleted";
    EXPECT_EQ(Window->SelObject(), sheep);
}

TEST_F(MainTree, AMergeMovesTheDraggedEnterprisesMobs)
{
    // No MergeEnterprises hook is set in this test, so the program's own merge runs.
    TEnterprise* sheep = Enterprise(0);
    const int mobs = sheep->Mobs().Count();
    TEnterprise* more = Plan->Enterprises().AddItem();
    more->SetSpecies(spSheep);
    more->SetName(QStringLiteral("More Sheep"));
    more->Mobs().AddSpeciesItem(spSheep)->Names().SetByCode(Farm->Cal()->Run().Start1Code(),
                                                            QStringLiteral("Extra Ewes"));
    Window->RefreshTree();

    QString caption;
    AnswerMerge(&TfrmEntMerge::btnMerge, &caption);
    Drag(more, sheep);
    ASSERT_EQ(sheep->Mobs().Count(), mobs + 1);
    // Moved mobs go after those already there, so the index equal to the old count is the first
    // one moved.
    EXPECT_EQ(sheep->Mobs().Mobs(mobs)->Names().ByCode(Farm->Cal()->Run().Start1Code()),
              QStringLiteral("Extra Ewes"));
    EXPECT_EQ(Plan->Enterprises().IndexOf(more), -1);
}

// A drag in a locked scenario moves nothing and merges nothing: the drop
// says that the scenario is locked, before any question.
TEST_F(MainTree, ADragInALockedScenarioIsRefusedWithTheLocksMessage)
{
    TBlock* home = Plan->Blocks().Blocks(0);
    TBlock* back = Plan->Blocks().AddItem();
    back->SetName(QStringLiteral("Back Block"));
    TEnterprise* sheep = Enterprise(0);
    TEnterprise* more = Plan->Enterprises().AddItem();
    more->SetSpecies(spSheep);
    more->SetName(QStringLiteral("More Sheep"));
    TMob* ewes = sheep->Mobs().Mobs(0);
    TMob* lambs = sheep->Mobs().Mobs(1);
    // Locked only once the extra block and enterprise are in place, so that each of the three
    // drags would be allowed in an open scenario.
    Plan->SetLocked(true);
    Window->RefreshTree();
    bool merged = false;
    Window->Hooks().MergeEnterprises = [&merged](TEnterprise&, TEnterprise&) { merged = true; };
    const int steps = UndoLog.Count();
    UI.Entries.clear();
    Drag(back, home);
    Drag(lambs, ewes);
    // Were the merge asked, it would be answered Merge.
    QTimer::singleShot(0, [] {
        // An if and not an ASSERT, since the expected case is that no dialog is up when the timer
        // fires.
        if (auto* dialog = dynamic_cast<TfrmEntMerge*>(QApplication::activeModalWidget()))
            dialog->btnMerge()->click();
    });
    Drag(more, sheep);
    EXPECT_EQ(Plan->Blocks().Blocks(0), home);
    EXPECT_EQ(sheep->Mobs().Mobs(0), ewes);
    EXPECT_EQ(Enterprise(0), sheep);
    EXPECT_EQ(Plan->Enterprises().IndexOf(more), 2);
    EXPECT_FALSE(merged);
    // One message for each drag: the block, the mob and the enterprise.
    EXPECT_EQ(Messages(), QStringList(3, ScenarioLockedMessage()));
    EXPECT_EQ(UndoLog.Count(), steps);
}

TEST_F(MainTree, RenamingInPlaceIsAStepAndRefusedInALockedPlan)
{
    TBlock* home = Plan->Blocks().Blocks(0);
    Window->SelectObject(home);
    Window->TreeView1()->editItem(Node(home));
    // The tree's name editor is a line edit inside the viewport, so finding one there, or none,
    // tells whether a name is being edited.
    auto* editor = Window->TreeView1()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Front Block"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits and goes once the events waiting are handled.
    QApplication::processEvents();
    // The closed editor is deleted later, through an event. Without this it could still be found
    // below, where the locked plan must open none.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(home->Name(), QStringLiteral("Front Block"));
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Rename Home Block"));

    Plan->SetLocked(true);
    Window->RefreshTree();
    Window->TreeView1()->editItem(Node(home));
    EXPECT_EQ(Window->TreeView1()->viewport()->findChild<QLineEdit*>(), nullptr);
    // The last step is still the rename made before locking, so the refused edit added none of its
    // own.
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, QStringLiteral("Rename Home Block"));
    EXPECT_EQ(Window->TreePopupMenu(), nullptr) << "no menu inside a locked plan";
}

TEST_F(MainTree, AnErrorInARenameIsShownOnceAndTheTreeGoesOn)
{
    TBlock* home = Plan->Blocks().Blocks(0);
    Window->SelectObject(home);
    Window->TreeView1()->editItem(Node(home));
    auto* editor = Window->TreeView1()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Front Block"));
    QTest::keyClick(editor, Qt::Key_Return);
    {
        // The name's change is stamped with the time: a clock that fails
        // makes the rename fail inside the tree's handler, which stores the
        // name once the editor's key is handled.
        TClockOverride failing([]() -> TDateTime { throw std::runtime_error("The clock stopped."); });
        // Sends only the queued calls, the store of the name among them, so that other waiting
        // events do not run while the clock throws.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // Clears away the first editor, so that the search further down finds the new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("The clock stopped.")});
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_EQ(UI.Entries[0].Kind, mkError);

    Window->TreeView1()->editItem(Node(home));
    editor = Window->TreeView1()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the tree still edits";
    editor->setText(QStringLiteral("Back Block"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(home->Name(), QStringLiteral("Back Block"));
    // Still the one error from before: the second rename, with the clock working, adds no message.
    EXPECT_EQ(UI.Entries.size(), 1u);
}

TEST_F(MainTree, MobsAndFarmsAreNotRenamedInPlace)
{
    TMob* ewes = Enterprise(0)->Mobs().Mobs(0);
    Window->SelectObject(ewes);
    // The same call opens an editor for a block, but for a mob it must open none.
    Window->TreeView1()->editItem(Node(ewes));
    EXPECT_EQ(Window->TreeView1()->viewport()->findChild<QLineEdit*>(), nullptr);
}

// A name half typed into the tree when a command frees the objects the
// tree shows: the command drops it, and nothing is written into what was
// freed (under the sanitisers, such a write fails the test).
class MainTreeEditor : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        // A second click on a node opens its editor once the double-click
        // time has passed: a short one keeps the tests quick.
        DoubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(100);
        Start();
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        File = SaveSampleFarm(FarmFolder() + QStringLiteral("/Hill Farm.rvl"));
        // Puts the file in the recent list, where the Reopen case finds it as the first entry.
        RuveloPersist().Recent().UpdateWith(File);
        OpenSample();
    }
    void TearDown() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(DoubleClick); }
    // Opens the sample farm in place of what is open, its tree shown.
    void OpenSample()
    {
        Dialogs.Answers = {File};
        UI.Answers = {mbNo};
        Command("btnOpen")->trigger();
        ASSERT_EQ(FarmData().Farms().Count(), 1);
        // Fetched again after each opening, as the plan held before went with the farm that was
        // replaced.
        Plan = FarmData().Current()->Plans().Plans(0);
        // The tree as the change of the opening leaves it: a rebuild after
        // a click would cancel the editing the click starts.
        SettleChanges();
        // Clears what the opening itself reported and logged, so that a test can expect no
        // messages and no steps from its own command.
        UI.Entries.clear();
        ForgetSteps();
    }
    // Opens the name editor of an enterprise as the user does, clicking it
    // and then clicking it again once it is selected, and types into it.
    QLineEdit* TypeInto(TEnterprise* Enterprise)
    {
        // The tree as the changes made so far leave it: their rebuild would
        // cancel the editing the clicks start.
        SettleChanges();
        Window->RefreshTree();
        QTreeWidgetItem* node = Window->NodeOf(Enterprise);
        EXPECT_NE(node, nullptr);
        // The caller gets null when there is no node or no editor, so each test asserts on the
        // result before going on.
        if (!node)
            return nullptr;
        QTreeWidget* tree = Window->TreeView1();
        tree->scrollToItem(node);
        const QPoint centre = tree->visualItemRect(node).center();
        // A click on the node already selected opens its editor; the first
        // of two only selects it. The clicks are stamped past the
        // double-click time, so that neither is taken for a double click.
        const int pause = QApplication::doubleClickInterval() + 50;
        // Read before the first click, which would itself select the node.
        const bool selected = node->isSelected();
        // With the interval at 100 ms, each click comes 150 ms after the one before.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre, pause);
        EXPECT_EQ(Window->SelObject(), Enterprise);
        if (!selected)
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre, pause);
        QLineEdit* editor = nullptr;
        // The tree opens the editor from a timer some time after the click, so it has to be waited
        // for.
        EXPECT_TRUE(WaitFor([&] { return (editor = tree->viewport()->findChild<QLineEdit*>()) != nullptr; },
                            "the name's editor to open"));
        if (editor) {
            editor->setFocus();
            // The typed text replaces the old name and is not added to it. No Return follows, so
            // the name is left uncommitted for the test to deal with.
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("Typed Name"));
        }
        return editor;
    }
    // Clicks a toolbar button as the user does.
    void Click(const char* Button)
    {
        QAction* action = Command(Button);
        // Looks for the button itself, so that the click goes through the widget's mouse handling
        // and does not just trigger the action. A toolbar without the action gives null and is
        // passed over.
        for (QToolBar* bar : Window->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << Button << " is on no toolbar";
    }
    // The tree after the change handling that the command's changes raise.
    void Settle() { SettleChanges(); }

    int DoubleClick = 0;
    QString File;
    TPlan* Plan = nullptr;
};

TEST_F(MainTreeEditor, OneClickSelectsAndASecondOpensTheName)
{
    TEnterprise* sheep = Plan->Enterprises().Enterprises(0);
    QTreeWidgetItem* node = Window->NodeOf(sheep);
    ASSERT_NE(node, nullptr);
    QTreeWidget* tree = Window->TreeView1();
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(node).center(),
                      QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(Window->SelObject(), sheep);
    EXPECT_EQ(tree->currentItem(), node);
    // What the click left waiting runs now: an editor it scheduled opens.
    FireTimersOf(*tree);
    EXPECT_EQ(tree->viewport()->findChild<QLineEdit*>(), nullptr)
        << "a click on another node only selects it";
    // The node is already selected by now, so TypeInto needs only one click to open the name.
    ASSERT_NE(TypeInto(sheep), nullptr);
    // Escape gives up the typing, so no editor is left open when the test ends.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(MainTreeEditor, CommandsThatFreeTheFarmDropTheNameFirst)
{
    // Each case is a different way to replace or close the farm. Ctrl+W goes to the widget with
    // the focus, which is the name editor, so the shortcut has to work from inside it.
    const struct
    {
        const char* Command;
        std::function<void()> Run;
    } cases[] = {
        {"Ctrl+W", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier); }},
        {"btnClose", [this] { Click("btnClose"); }},
        {"btnNew", [this] { Click("btnNew"); }},
        {"btnOpen",
         [this] {
             Dialogs.Answers = {
                 SaveSampleFarm(FarmFolder() + QStringLiteral("/East.rvl"), QStringLiteral("East"))};
             Click("btnOpen");
         }},
        {"Reopen",
         [this] {
             // Called before the entry is picked, as the menu is brought up to date when it is
             // about to show.
             Window->FileMenuPopup();
             Window->Menu(QStringLiteral("itmFileReopen"))->actions().constFirst()->trigger();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        // Each command starts from the sample farm open and saved.
        if (&c != cases) {
            OpenSample();
            // A failed ASSERT in OpenSample leaves only that function, so the failure has to be
            // checked for here before Plan is used.
            if (HasFatalFailure())
                return;
        }
        TEnterprise* sheep = Plan->Enterprises().Enterprises(0);
        ASSERT_NE(TypeInto(sheep), nullptr);
        // The command frees the farm, so sheep and Plan must not be followed after this line.
        c.Run();
        Settle();
        EXPECT_EQ(Window->TreeView1()->viewport()->findChild<QLineEdit*>(), nullptr);
        EXPECT_FALSE(TreeLines().join(QLatin1Char('|')).contains(QStringLiteral("Typed Name")));
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(UndoLog.RatifiedCount(), 0) << "no rename reached the model";
    }
}

TEST_F(MainTreeEditor, UndoingTheNewEnterpriseDropsItsNameBeingTyped)
{
    UndoLog.Add(QStringLiteral("New Sheep Enterprise"));
    // The snapshot is taken before the enterprise is added, since that is the state Undo goes back
    // to.
    FarmData().SaveSnapshot();
    TEnterprise* more = Plan->Enterprises().AddItem();
    more->SetSpecies(spSheep);
    more->SetName(QStringLiteral("More Sheep"));
    // The model was changed directly, so the Undo button has to be brought up to date before it
    // can be clicked.
    Window->RefreshControls();
    ASSERT_TRUE(Command("btnUndo")->isEnabled());
    ASSERT_NE(TypeInto(more), nullptr);
    Click("btnUndo");
    Settle();
    // Back from three enterprises to two. The one being named is freed, so more is not used again.
    EXPECT_EQ(Plan->Enterprises().Count(), 2) << "the new enterprise is undone";
    EXPECT_EQ(Window->TreeView1()->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_FALSE(TreeLines().join(QLatin1Char('|')).contains(QStringLiteral("Typed Name")));
    EXPECT_TRUE(Messages().isEmpty());
}

// A rebuild while a name of an object still there is typed leaves the
// typing open, and comes once the name is stored.
TEST_F(MainTreeEditor, ARebuildWaitsForTheNameOfAnObjectThatIsStillThere)
{
    TEnterprise* sheep = Plan->Enterprises().Enterprises(0);
    QLineEdit* editor = TypeInto(sheep);
    ASSERT_NE(editor, nullptr);
    Window->RefreshTree();
    // The very same editor, not a new one on a rebuilt tree, so the text typed so far is kept.
    EXPECT_EQ(Window->TreeView1()->viewport()->findChild<QLineEdit*>(), editor) << "the typing goes on";
    EXPECT_EQ(sheep->Name(), QStringLiteral("Sheep"));
    // Return stores the name, and the rebuild that was held back then shows it in the tree.
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Window->TreeView1()->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(sheep->Name(), QStringLiteral("Typed Name"));
    EXPECT_TRUE(TreeLines().contains(QStringLiteral("    Typed Name")));
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Rename Sheep"));
}

} // namespace

// A click on a node's expand button opens or closes the node and nothing
// else: the view stays on the object chosen before, and the tree shows
// that object chosen.
TEST_F(MainTree, TheExpandButtonOnlyExpands)
{
    QTreeWidget* tree = Window->TreeView1();
    // Closed first, so that the click on the button has something to open.
    tree->collapseItem(Node(Enterprise(0)));
    TUndoObject* shown = Window->SelObject();
    ASSERT_EQ(shown, Farm);
    const QRect row = tree->visualItemRect(Node(Enterprise(0)));
    // The row's rectangle starts to the right of the expand button, which lies in the indentation.
    // With an indentation of 20, the click lands 10 pixels left of the row.
    const QPoint button(row.left() - tree->indentation() / 2, row.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, button);
    SettleChanges();
    EXPECT_TRUE(Node(Enterprise(0))->isExpanded());
    EXPECT_EQ(tree->currentItem(), Node(Farm));
    EXPECT_EQ(Window->SelObject(), shown);
    // A click on the node itself still chooses it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    // The rectangle measured while the node was closed still holds, as opening it adds rows only
    // below.
    EXPECT_EQ(Window->SelObject(), Enterprise(0));
}
