// A locked scenario is changed by no command. After New Scenario the base
// farm is locked; with each kind of its objects selected (the farm, the
// scenario, a block, an enterprise, a mob, a crop, a nitrogen application, a
// supplement) the walk chooses every command the window offers: every item
// of every menu as it opens, of the tree's pop-up menu, every button of the
// toolbars, every key, and a drag in the tree; and on each view of the
// scenario, a block, an enterprise and a mob every button, every field and
// the Delete key in every list. The commands are read from the menus
// and toolbars themselves, so a command added later is walked too. Every
// question is answered Cancel and every dialog closed as with Escape. After
// each command the scenario's objects are as they were and the farm has
// nothing new to save; after each selection its data dump is as it was.
// The farm's own views, which every scenario of the farm shares and which
// are never locked, are walked too: each asks first, and changes the farm
// only once the user agrees.

#include "app/tests/window/SampleCopyWindow.h"
#include "app/tests/window/ScenarioStates.h"
#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/CellExists.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/MenuPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "finance/dump/DataDump.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Exclusions.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"
#include "shell/dialogs/NewScenario.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/tests/DialogTesting.h"
#include "views/farm/FrameFarmExclusions.h"
#include "views/farm/FrameFarmProperties.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/FrameCrops.h"
#include "views/pasture/FrameFeed.h"
#include "views/pasture/FrameFeeds.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/pasture/FrameNitrogenMap.h"
#include "views/pasture/FramePastureType.h"
#include "views/pasture/FramePastureTypes.h"
#include "views/pasture/FrameSuppInventory.h"
#include "views/pasture/FrameSupplements.h"
#include "views/pasture/FrameTargetCover.h"
#include "views/stock/FrameDressingOut.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

// While it lives, every modal window that opens is closed as with Escape,
// and a pop-up menu that opens is closed; their classes are kept. (The
// program's messages and questions go to the test's recording interface,
// which answers every question Cancel.)
class TWindowCloser
{
public:
    TWindowCloser()
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }
    TWindowCloser(const TWindowCloser&) = delete;
    TWindowCloser& operator=(const TWindowCloser&) = delete;

    std::set<QString> Closed;

private:
    void Poll()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        Closed.insert(QLatin1String(modal->metaObject()->className()));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer FTimer;
};

// The commands the walk leaves alone, each for its reason. None changes a
// scenario; they end the session the walk runs in.
const std::set<QString>& NotWalked()
{
    static const std::set<QString> names{
        // They close or replace the open farms (asking to save first) or end
        // the program.
        QStringLiteral("btnNew"),
        QStringLiteral("itmNew"),
        QStringLiteral("itmAddNew"),
        QStringLiteral("btnClose"),
        QStringLiteral("itmClose1"),
        QStringLiteral("itmClose"),
        QStringLiteral("itmCloseAll"),
        QStringLiteral("itmExit"),
        QStringLiteral("itmShowday"),
        QStringLiteral("itmFileReopen"),
        // It adds a farm of its own and makes it current.
        QStringLiteral("itmAddStandardFarm"),
        // Unlock: the way the user takes to change the scenario.
        QStringLiteral("itmLock"),
    };
    return names;
}

// The fields that record what was counted or weighed at a mating's
// tailing and weaning: they are written on a locked scenario too.
const std::set<QString>& RecordedWhenLocked()
{
    static const std::set<QString> names{
        QStringLiteral("edtActualTailNum"),
        QStringLiteral("edtActualWeanNum"),
        QStringLiteral("edtActualWeanWt"),
    };
    return names;
}

// The farm's controls that choose what a view draws or a report takes in,
// a choice kept with the farm and no figure of its scenarios: the walk
// leaves them alone.
const std::set<QString>& ShownOnly()
{
    static const std::set<QString> names{
        QStringLiteral("btnShowActual"),       QStringLiteral("btnShowPlan"),
        QStringLiteral("btnShowTarget"),       QStringLiteral("btnShowRange"),
        QStringLiteral("cbxIncludeInReports"),
    };
    return names;
}

// Commands that switch a mode on and off: each is chosen twice, so the walk
// goes on in the mode it was in.
const std::set<QString>& Switches()
{
    static const std::set<QString> names{
        QStringLiteral("itmLiteView"),       QStringLiteral("ShowDiagnostics1"),
        QStringLiteral("itmShowExclusions"), QStringLiteral("itmHidePlan"),
        QStringLiteral("btnHelp"),           QStringLiteral("itmHelp"),
        QStringLiteral("btnBothYears"),
    };
    return names;
}

// What a user selects and the view that shows it.
struct TSelection
{
    QString What;
    std::function<TUndoObject*()> Node;
    // The view chosen, and what is then chosen in it; empty for the view
    // the selection shows first.
    QString View;
    std::function<void(TFrameDisplay&)> Pick;
};

class LockWalk : public TSampleCopyWindowTest
{
protected:
    void SetUp() override
    {
        TSampleCopyWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The commands only diagnostics show are walked too.
        DiagnosticsMode = true;
        // What the walk selects and the sample lacks: a second block, for a
        // drag, a crop and a nitrogen application on the first, a
        // supplement bought in the first month.
        TPlan& scenario = *Farm().Plans().ActualOrPlan();
        scenario.Blocks().AddItem()->SetName(QStringLiteral("Back Block"));
        TBlock& block = *scenario.Blocks().Blocks(0);
        const TMonthRange& display = Farm().Cal()->Display();
        TCrop* crop = block.Crops().AddCrop(Farm().Feeds().FindByName(QStringLiteral("Kale")));
        ASSERT_NE(crop, nullptr);
        crop->SetDate1(display.StartDate() + 120);
        crop->SetDate2(display.StartDate() + 300);
        crop->SetArea(block.Area() / 4);
        TNitrogen* nitrogen = block.Nitrogen().AddItem();
        nitrogen->SetDate1(display.StartDate() + 90);
        nitrogen->SetArea(block.Area() / 4);
        nitrogen->SetRate(30);
        TSupplement* supplement =
            scenario.Supps().FindOrCreateByFeed(Farm().Feeds().FindByName(QStringLiteral("Hay big")));
        ASSERT_NE(supplement, nullptr);
        supplement->SetBought(display.Start1Code(), 10);
        SettleChanges();
        ASSERT_TRUE(NewScenario(QStringLiteral("dry")));
        ASSERT_EQ(FarmData().Farms().Count(), 2);
        Base = FarmData().Farms().Farms(0);
        for (int i = 0; i < Base->Plans().Count(); ++i)
            ASSERT_TRUE(Base->Plans().Plans(i)->Locked());
        // The base as its file holds it, every node of it open.
        Select(Window->NodeOf(Base));
        ASSERT_FALSE(HasFatalFailure());
        for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it)
            (*it)->setExpanded(true);
        Window->RefreshControls();
        Run("btnSave");
        SettleChanges();
        ASSERT_FALSE(Base->HasChangesToSave());
        ForgetSteps();
        // The dumps first: the run writes what it finds (a new block's
        // growth rates) into the scenario.
        Dumps = DataDumps();
        LockedBytes = Scenarios();
    }

    TPlan& Scenario() const { return *Base->Plans().ActualOrPlan(); }
    TBlock* Block() const { return Scenario().Blocks().Blocks(0); }
    TEnterprise* Enterprise() const { return Scenario().Enterprises().Enterprises(0); }
    TMob* Mob() const { return Enterprise()->Mobs().VisibleMobs().front(); }

    std::vector<QByteArray> Scenarios() const { return ScenarioBytes(*Base); }
    std::vector<QStringList> DataDumps() const { return ScenarioDumps(*Base); }

    // The locked farm after a command: still open, its scenarios as they
    // were, nothing new to save.
    void Check(const QString& Done)
    {
        SettleChanges();
        ++Walked;
        ASSERT_GE(FarmData().Farms().IndexOf(Base), 0) << Done.toStdString() << ": the base farm is open";
        // A change is told once, by the command that made it: the walk
        // goes on from the farm as that command left it.
        std::vector<QByteArray> now = Scenarios();
        EXPECT_EQ(now, LockedBytes) << Done.toStdString() << " changed the locked scenario";
        LockedBytes = std::move(now);
        const bool toSave = Base->HasChangesToSave();
        EXPECT_FALSE(toSave && !LeftToSave) << Done.toStdString() << " left the locked farm to save";
        LeftToSave = toSave;
    }

    // The selection shown again, as the user left it, before each command:
    // its node, its view and what is chosen there; the main window active,
    // another window a command opened (the print preview) closed.
    void Show(const TSelection& Selection)
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != Window.get() && window->isVisible() && !window->isModal() &&
                !(window->windowFlags() & Qt::Popup) && window->windowType() != Qt::ToolTip)
                window->close();
        FormRegistry().Clear();
        // A list closing after its choice gives the window back (whose
        // own list still counts as the window while it is active).
        EXPECT_TRUE(WaitFor([] { return !QApplication::activePopupWidget(); }, "a list to close"));
        if (QApplication::activeWindow() != Window.get()) {
            Window->activateWindow();
            ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == Window.get(); },
                                "the window to be active"));
        }
        TUndoObject* node = Selection.Node();
        const bool viewShown =
            Window->FrameDisplay() &&
            (Selection.View.isEmpty() || SelectedView().section(QStringLiteral(" ("), 0, 0) ==
                                             Selection.View.section(QStringLiteral(" ("), 0, 0));
        if (Window->SelObject() != node || !viewShown) {
            Select(Window->NodeOf(node));
            ASSERT_FALSE(HasFatalFailure()) << Selection.What.toStdString();
            if (!Selection.View.isEmpty()) {
                for (const QString& caption : ViewList())
                    if (caption.section(QStringLiteral(" ("), 0, 0) ==
                        Selection.View.section(QStringLiteral(" ("), 0, 0))
                        TMainWindowTest::Choose(caption);
                SettleChanges();
            }
        }
        if (Selection.Pick && Window->FrameDisplay()) {
            Selection.Pick(*Window->FrameDisplay());
            // The editor of what is picked placed, as the user sees it.
            SettleChanges();
        }
    }

    // Chooses an item as the user would, once or (a switch) twice.
    void Act(const TSelection& Selection, QAction* Action, const QString& Where)
    {
        const QString name = Action->objectName();
        if (NotWalked().contains(name))
            return;
        const QString done =
            Selection.What + QStringLiteral(": ") + Where + (name.isEmpty() ? Action->text() : name);
        Show(Selection);
        if (!Action->isVisible() || !Action->isEnabled())
            return;
        Action->trigger();
        if (Switches().contains(name)) {
            SettleChanges();
            Action->trigger();
        }
        Check(done);
    }

    // A menu as it opens, its submenus as they open: each item as the menu
    // shows it when it opens again (a menu may make its items afresh).
    void WalkMenu(const TSelection& Selection, QMenu& Menu, const QString& Where)
    {
        for (qsizetype index = 0;; ++index) {
            Show(Selection);
            if (HasFatalFailure())
                return;
            emit Menu.aboutToShow();
            const QList<QAction*> actions = Menu.actions();
            if (index >= actions.size())
                return;
            QAction* action = actions.at(index);
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
                continue;
            if (QMenu* sub = action->menu()) {
                if (!NotWalked().contains(action->objectName()))
                    WalkMenu(Selection, *sub,
                             Where + sub->title().remove(QLatin1Char('&')) + QStringLiteral(" > "));
                continue;
            }
            Act(Selection, action, Where);
        }
    }

    // Every command of the window with the selection.
    void WalkCommands(const TSelection& Selection)
    {
        for (QAction* top : Window->menuBar()->actions())
            if (QMenu* menu = top->menu(); menu && top->isVisible())
                WalkMenu(Selection, *menu, menu->title().remove(QLatin1Char('&')) + QStringLiteral(" > "));
        Show(Selection);
        if (QMenu* popup = Window->TreePopupMenu())
            WalkMenu(Selection, *popup, QStringLiteral("pop-up > "));
        for (const char* bar : {"ToolbarMain", "ToolbarStatus"}) {
            auto* toolbar = Window->findChild<QToolBar*>(QLatin1String(bar));
            ASSERT_NE(toolbar, nullptr);
            for (QAction* action : toolbar->actions())
                if (!action->isSeparator() && qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
                    Act(Selection, action, QStringLiteral("toolbar "));
        }
        // Every key of the window, pressed where the focus is.
        for (QShortcut* key : Window->findChildren<QShortcut*>()) {
            const QString name = key->objectName().chopped(int(sizeof("Shortcut")) - 1);
            if (NotWalked().contains(name) || Switches().contains(name))
                continue;
            Show(Selection);
            if (!key->isEnabled())
                continue;
            QWidget* focus = QApplication::focusWidget();
            QTest::keySequence(focus ? focus : Window.get(), key->key());
            Check(Selection.What + QStringLiteral(": key ") + key->key().toString());
        }
    }

    // Every button and field of the view shown: a click on each button
    // (each item of a button's menu), and a digit typed into each field and
    // each grid, then Enter.
    void WalkView(const TSelection& Selection)
    {
        Show(Selection);
        // (A view still to come shows no frame.)
        if (!Window->FrameDisplay())
            return;
        const QString where =
            Selection.What + QStringLiteral(": ") + Window->FrameDisplay()->Caption() + QStringLiteral(" ");
        const qsizetype count = Window->FrameDisplay()->findChildren<QWidget*>().size();
        for (qsizetype index = 0; index < count; ++index) {
            Show(Selection);
            if (HasFatalFailure())
                return;
            // A refresh may make a view's controls afresh, and a command may
            // show the view anew: its controls are found again, by order.
            TFrameDisplay* view = Window->FrameDisplay();
            const QList<QWidget*> controls = view->findChildren<QWidget*>();
            if (index >= controls.size())
                break;
            QWidget* control = controls.at(index);
            if (!control->isVisibleTo(view) || !control->isEnabled() ||
                RecordedWhenLocked().contains(control->objectName()) ||
                ShownOnly().contains(control->objectName()))
                continue;
            const QString name =
                where + (control->objectName().isEmpty() ? QLatin1String(control->metaObject()->className())
                                                         : control->objectName());
            if (auto* button = qobject_cast<QToolButton*>(control); button && button->menu()) {
                for (QAction* item : button->menu()->actions())
                    if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
                        item->trigger();
                        Check(name + QStringLiteral(" > ") + item->text());
                    }
                continue;
            }
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                QTest::mouseClick(button, Qt::LeftButton);
                Check(name);
                continue;
            }
            if (TypeInto(*control))
                Check(name);
        }
    }

    // A digit and Enter typed into a field or grid as the user types:
    // after a click that gives it the focus. False for what is no field.
    bool TypeInto(QWidget& Control)
    {
        // A list's Delete key: its first line chosen.
        if (auto* list = qobject_cast<QTreeWidget*>(&Control)) {
            if (list->topLevelItemCount() == 0)
                return false;
            QTreeWidgetItem* first = list->topLevelItem(0);
            list->scrollToItem(first);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(first).center());
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Delete);
            return true;
        }
        // A field the view scrolls out of sight is scrolled to first.
        for (QWidget* up = Control.parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up))
                area->ensureWidgetVisible(&Control);
        QPoint at(Control.width() / 2, Control.height() / 2);
        if (auto* field = dynamic_cast<TEditPanel*>(&Control)) {
            // A field shown greyed takes no click.
            if (!field->Enabled())
                return false;
            // In its box, beside which a unit may stand.
            const auto* box = field->findChild<QLineEdit*>();
            at = box && box->isVisibleTo(field) ? box->mapTo(field, box->rect().center())
                                                : QPoint(field->FieldCenterX(), at.y());
        } else if (!dynamic_cast<TFairReport*>(&Control) && !qobject_cast<QPlainTextEdit*>(&Control) &&
                   !dynamic_cast<TTavlDateEdit*>(&Control))
            return false;
        auto* grid = dynamic_cast<TFairReport*>(&Control);
        const std::optional<TCellAt> cell = grid ? FirstEntryCell(*grid) : std::nullopt;
        if (cell) {
            // A grid's first cell that takes an entry, where there is one.
            ClickCell(*grid, cell->Group, cell->Row, cell->Col);
        } else {
            // The click lands on what lies at the point, as the mouse's does.
            QWidget* under = Control.childAt(at);
            if (!under)
                under = &Control;
            QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&Control, at));
        }
        // A list opens at the click: the next item is chosen in it.
        if (QWidget* popup = QApplication::activePopupWidget();
            popup && dynamic_cast<TListPanel*>(&Control)) {
            QWidget* list = popup->focusWidget() ? popup->focusWidget() : popup;
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            return true;
        }
        // The digit goes to the field clicked, not to what had the focus.
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == &Control || Control.isAncestorOf(focus)))
            << Control.objectName().toStdString() << " takes no focus from a click";
        if (!focus || (focus != &Control && !Control.isAncestorOf(focus)))
            return false;
        // A list takes no digit: the next item is chosen.
        QTest::keyClick(focus, dynamic_cast<TListPanel*>(&Control) ? Qt::Key_Down : Qt::Key_7);
        if (QWidget* now = QApplication::focusWidget())
            QTest::keyClick(now, Qt::Key_Return);
        return true;
    }

    // A drag of the first of the nodes onto the second, through the points
    // between, as the mouse makes it.
    void DragNode(const TUndoObject* From, const TUndoObject* To)
    {
        QTreeWidget& tree = *Window->TreeView1();
        const QPoint from = tree.visualItemRect(Window->NodeOf(From)).center();
        const QPoint to = tree.visualItemRect(Window->NodeOf(To)).center();
        const auto mouse = [&tree](QEvent::Type Type, const QPoint& Pos) {
            const Qt::MouseButtons buttons =
                Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(Type, Pos, tree.viewport()->mapToGlobal(Pos),
                              Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(tree.viewport(), &event);
        };
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, from + QPoint(0, to.y() > from.y() ? 6 : -6));
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }

    // The base farm as its file would hold it.
    QByteArray FarmBytes() const
    {
        TStream stream;
        Base->WriteStream(stream);
        return stream.Data();
    }
    // The farm node's view of the caption, made anew: the scenario's node
    // is clicked first, whose views are others.
    TFrameDisplay* ShowFarmView(const QString& Caption)
    {
        if (!Window->isActiveWindow()) {
            Window->activateWindow();
            EXPECT_TRUE(WaitForActive(Window.get()));
        }
        Select(Window->NodeOf(&Scenario()));
        Select(Window->NodeOf(Base));
        TMainWindowTest::Choose(Caption);
        SettleChanges();
        return Window->FrameDisplay();
    }
    // What a change in the farm's view of the page asks first.
    QString FarmQuestion(const QString& Page) const
    {
        return QStringLiteral("Editing ") + Page +
               QStringLiteral(" changes every scenario of this farm, and the scenario \"") +
               Scenario().Name() +
               QStringLiteral("\" is locked so that its figures do not change.\n\nChange the locked "
                              "scenario all the same?");
    }

    struct TCellAt
    {
        int Group;
        int Row;
        int Col;
    };
    // The first cell of the group the grid shows that takes an entry.
    static std::optional<TCellAt> FirstEntryCell(TFairReport& Grid)
    {
        const int group = std::max(Grid.SelGroup(), 0);
        TFairReportBand* band = Grid.BandOf(group, btData);
        for (int row = 0; band && row < band->RowCount(); ++row)
            for (int col = 0; col < band->ColCount(); ++col) {
                TReportCellDraw cell(&Grid);
                cell.SetBandType(btData);
                cell.SetGroup(group);
                cell.SetRow(row);
                cell.SetCol(col);
                band->GetCell(cell);
                if (cell.State() == csEditable)
                    return TCellAt{group, row, col};
            }
        return std::nullopt;
    }
    static void ClickCell(TFairReport& Grid, int Group, int Row, int Col)
    {
        Grid.grab();
        const QRect r = Grid.CellRect(*Grid.BandOf(Group, btData), Col, Row, true);
        QTest::mouseClick(Grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
        EXPECT_TRUE(WaitForSteadySize(*Grid.PaintPanel()));
    }
    // A cell clicked and a number typed into it, then Enter.
    static void TypeIntoCell(TFairReport& Grid, int Group, int Row, int Col, const QString& Text)
    {
        ClickCell(Grid, Group, Row, Col);
        for (const QChar c : Text)
            Press(static_cast<Qt::Key>(c.unicode()));
        Press(Qt::Key_Return);
    }
    // A field's text typed over and Enter pressed.
    static void TypeIntoField(QLineEdit* Edit, const QString& Text)
    {
        ASSERT_NE(Edit, nullptr);
        QTest::mouseClick(Edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), Edit);
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
        TSampleWindowTest::TypeInto(Edit, Text);
        Press(Qt::Key_Return);
    }

    TFarm* Base = nullptr;
    std::vector<QByteArray> LockedBytes;
    std::vector<QStringList> Dumps;
    int Walked = 0;
    // A command before has left the farm to save.
    bool LeftToSave = false;
};

TEST_F(LockWalk, NoCommandChangesALockedScenario)
{
    TWindowCloser closer;
    const std::function<void(TFrameDisplay&)> crops = [](TFrameDisplay& View) {
        auto* crops = dynamic_cast<TFrameCrops*>(&View);
        if (crops && !crops->FrameCropMap()->SelCrop() && !crops->FrameCropMap()->SortedCrops().empty())
            crops->FrameCropMap()->SetSelCrop(crops->FrameCropMap()->SortedCrops().front());
    };
    const std::function<void(TFrameDisplay&)> nitrogen = [](TFrameDisplay& View) {
        auto* view = dynamic_cast<TFrameNitrogen*>(&View);
        if (view && !view->FrameNitrogenMap()->SelNitrogen() &&
            !view->FrameNitrogenMap()->SortedFerts().empty())
            view->FrameNitrogenMap()->SetSelNitrogen(view->FrameNitrogenMap()->SortedFerts().front());
    };
    const auto supplement = [](TFrameDisplay& View) {
        auto* view = dynamic_cast<TFrameSupplements*>(&View);
        if (view && !view->FrameInventory()->SelSupp())
            view->FrameInventory()->SelectRow(0);
    };
    const std::vector<TSelection> selections{
        {QStringLiteral("the farm"), [this] { return Base; }, {}, {}},
        {QStringLiteral("the scenario"), [this] { return &Scenario(); }, {}, {}},
        {QStringLiteral("a block"), [this] { return Block(); }, {}, {}},
        {QStringLiteral("an enterprise"), [this] { return Enterprise(); }, {}, {}},
        {QStringLiteral("a mob"), [this] { return Mob(); }, {}, {}},
        {QStringLiteral("a crop"), [this] { return Block(); }, QStringLiteral("Crops"), crops},
        {QStringLiteral("a nitrogen application"), [this] { return Block(); }, QStringLiteral("Nitrogen"),
         nitrogen},
        {QStringLiteral("a supplement"), [this] { return &Scenario(); }, QStringLiteral("Supplements"),
         supplement},
    };
    for (const TSelection& selection : selections) {
        SCOPED_TRACE(selection.What.toStdString());
        WalkCommands(selection);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(DataDumps(), Dumps)
            << "the data dump after the commands with " << selection.What.toStdString();
    }

    // A drag in the tree: the blocks, the mobs, the enterprises.
    UI.Entries.clear();
    TPlan& scenario = Scenario();
    ASSERT_GE(scenario.Blocks().Count(), 2);
    ASSERT_GE(scenario.Enterprises().Count(), 2);
    Select(Window->NodeOf(scenario.Blocks().Blocks(1)));
    DragNode(scenario.Blocks().Blocks(1), scenario.Blocks().Blocks(0));
    Check(QStringLiteral("a drag of a block"));
    const std::vector<TMob*> mobs = Enterprise()->Mobs().VisibleMobs();
    ASSERT_GE(mobs.size(), 2u);
    Select(Window->NodeOf(mobs[1]));
    DragNode(mobs[1], mobs[0]);
    Check(QStringLiteral("a drag of a mob"));
    Select(Window->NodeOf(scenario.Enterprises().Enterprises(1)));
    DragNode(scenario.Enterprises().Enterprises(1), scenario.Enterprises().Enterprises(0));
    Check(QStringLiteral("a drag of an enterprise"));
    EXPECT_EQ(Messages(), QStringList(3, ScenarioLockedMessage()));

    // Every view of the scenario, of a block (with a crop and an
    // application chosen where it lists them), of an enterprise and of a
    // mob.
    for (const TSelection& selection : {selections[1], selections[2], selections[3], selections[4]}) {
        Select(Window->NodeOf(selection.Node()));
        ASSERT_FALSE(HasFatalFailure());
        for (const QString& caption : ViewList()) {
            if (caption.startsWith(QLatin1Char('[')) || caption.startsWith(QLatin1Char('-')))
                continue;
            const QString key = caption.section(QStringLiteral(" ("), 0, 0);
            const std::function<void(TFrameDisplay&)> pick = key == QLatin1String("Crops")      ? crops
                                                             : key == QLatin1String("Nitrogen") ? nitrogen
                                                                                                : nullptr;
            WalkView({selection.What, selection.Node, caption, pick});
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    EXPECT_EQ(DataDumps(), Dumps) << "the data dump after the views";
    EXPECT_GT(Walked, 0);
    std::cout << "[ walked   ] " << Walked << " commands; dialogs closed:";
    for (const QString& dialog : closer.Closed)
        std::cout << ' ' << dialog.toStdString();
    std::cout << '\n';
}

// The farm's own views (its properties, exclusions, target cover and its
// databases of feeds, pasture types and dressing out) change what every
// scenario of the farm shares, the locked base's too. Every button, field
// and grid of each is walked with every question answered Cancel: the farm
// is as it was, and each view asked first, naming the locked scenario.
TEST_F(LockWalk, TheFarmsViewsChangeNothingUnasked)
{
    TWindowCloser closer;
    // The exclusions are listed while the setting shows them.
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    const TSelection farm{QStringLiteral("the farm"), [this] { return Base; }, {}, {}};
    Select(Window->NodeOf(&Scenario()));
    Select(Window->NodeOf(Base));
    ASSERT_FALSE(HasFatalFailure());
    std::set<QString> views;
    for (const QString& caption : ViewList())
        if (!caption.startsWith(QLatin1Char('[')) && !caption.startsWith(QLatin1Char('-')))
            views.insert(caption);
    EXPECT_TRUE(views.contains(QStringLiteral("Exclusions")));
    const std::map<QString, QString> pages{
        {QStringLiteral("Properties"), QStringLiteral("Farm Properties")},
        {QStringLiteral("Exclusions"), QStringLiteral("Farm Exclusions")},
        {QStringLiteral("Target Cover"), QStringLiteral("Target Cover")},
        {QStringLiteral("Crops & Feeds"), QStringLiteral("Feeds")},
        {QStringLiteral("Pasture Types"), QStringLiteral("Pasture Types")},
        {QStringLiteral("Dressing Out"), QStringLiteral("Dressing Out Percentages")},
    };
    std::set<QString> listed;
    for (const auto& [caption, page] : pages)
        listed.insert(caption);
    EXPECT_EQ(views, listed) << "the farm's views the walk knows";
    for (const QString& caption : views) {
        SCOPED_TRACE(caption.toStdString());
        UI.Entries.clear();
        WalkView({farm.What, farm.Node, caption, {}});
        ASSERT_FALSE(HasFatalFailure());
        const QStringList questions = Questions();
        EXPECT_FALSE(questions.isEmpty()) << "the walk changed nothing in " << caption.toStdString();
        for (const QString& question : questions)
            EXPECT_EQ(question, FarmQuestion(pages.at(caption)));
    }
    EXPECT_EQ(DataDumps(), Dumps) << "the data dump after the farm's views";
}

// A change in a farm's view asks first while a scenario of the farm is
// locked: Cancel leaves the farm as it was and the field showing what it
// held; OK makes the change, and the view changes the farm without asking
// again until it is opened anew.
TEST_F(LockWalk, TheFarmsViewsAskOnceBeforeTheyChangeALockedScenario)
{
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    const auto startYear = [](TFrameDisplay& View) {
        auto* view = dynamic_cast<TFrameFarmProperties*>(&View);
        return view ? view->StartYearField() : nullptr;
    };
    const auto dressingGrid = [](TFrameDisplay& View) {
        auto* view = dynamic_cast<TFrameDressingOut*>(&View);
        return view ? view->FairReport() : nullptr;
    };
    // The row of the cow's 450 - 550 kg range.
    const auto cowRow = [this](TFairReport& Grid) {
        for (int row = 9; row <= 14; ++row)
            if (ShownCellText(Grid, 0, row, 0).startsWith(QStringLiteral("450")))
                return row;
        ADD_FAILURE() << "no range from 450 kg";
        return 9;
    };
    const auto pastureEditor = [](TFrameDisplay& View) -> TFramePastureType* {
        auto* view = dynamic_cast<TFramePastureTypes*>(&View);
        if (!view)
            return nullptr;
        for (int i = 0; i < view->MenuPanel1()->Count(); ++i)
            if (TMenuPanelItem* item = view->MenuPanel1()->Items(i);
                item->Caption() == QLatin1String("Medium Quality") && !item->Selected()) {
                view->MenuPanel1()->Rebuild();
                QTest::mouseClick(view->MenuPanel1()->Surface(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(item->XMid(), item->YMid()));
                SettleChanges();
            }
        return dynamic_cast<TFramePastureType*>(view->ItemFrame());
    };
    const auto feedEditor = [](TFrameDisplay& View) -> TFrameFeed* {
        auto* view = dynamic_cast<TFrameFeeds*>(&View);
        return view ? dynamic_cast<TFrameFeed*>(view->ItemFrame()) : nullptr;
    };
    const auto targetGrid = [](TFrameDisplay& View) {
        auto* view = dynamic_cast<TFrameTargetCover*>(&View);
        return view ? view->FairReport() : nullptr;
    };
    const auto exclusions = [](TFrameDisplay& View) {
        auto* view = dynamic_cast<TFrameFarmExclusions*>(&View);
        return view ? view->Grid() : nullptr;
    };
    const int firstMonth = Base->Cal()->Display().Start1Code();
    const int season = Base->Cal()->Display().Months().Months(0)->JulJunYear();
    const struct
    {
        QString View;
        QString Page;
        QString What;
        // The change as the user makes it.
        std::function<void(TFrameDisplay&)> Edit;
        // What the view shows of what the change writes.
        std::function<QString(TFrameDisplay&)> Shown;
        // The change has been made.
        std::function<bool()> Made;
        // It moves the locked scenario's figures, which its data dump shows.
        bool Figures;
    } cases[] = {
        {QStringLiteral("Properties"), QStringLiteral("Farm Properties"), QStringLiteral("the start year"),
         [&](TFrameDisplay& View) { TypeIntoField(startYear(View)->Editor(), QStringLiteral("2014")); },
         [&](TFrameDisplay& View) { return startYear(View)->Editor()->text(); },
         [this] { return Base->Cal()->Run().Start1Year() == 2014; }, true},
        {QStringLiteral("Properties"), QStringLiteral("Farm Properties"), QStringLiteral("the start month"),
         [&](TFrameDisplay& View) {
             // From the start year's field back to the month's, and the
             // next month chosen.
             QTest::mouseClick(startYear(View)->Editor(), Qt::LeftButton);
             Press(Qt::Key_Backtab, Qt::ShiftModifier);
             ASSERT_EQ(QApplication::focusWidget(),
                       dynamic_cast<TFrameFarmProperties&>(View).StartMonthField()->Editor());
             Press(Qt::Key_Down);
         },
         [](TFrameDisplay& View) {
             return dynamic_cast<TFrameFarmProperties&>(View).StartMonthField()->Editor()->currentText();
         },
         [this, firstMonth] { return Base->Cal()->Run().Start1Code() != firstMonth; }, true},
        {QStringLiteral("Properties"), QStringLiteral("Farm Properties"), QStringLiteral("the farm's name"),
         [](TFrameDisplay& View) {
             TypeIntoField(dynamic_cast<TFrameFarmProperties&>(View).NameField()->Editor(),
                           QStringLiteral("Renamed"));
         },
         [](TFrameDisplay& View) {
             return dynamic_cast<TFrameFarmProperties&>(View).NameField()->Editor()->text();
         },
         [this] { return Base->Name() == QLatin1String("Renamed"); }, true},
        {QStringLiteral("Properties"), QStringLiteral("Farm Properties"), QStringLiteral("the current month"),
         [](TFrameDisplay& View) {
             QTest::mouseDClick(dynamic_cast<TFrameFarmProperties&>(View).Panel(1), Qt::LeftButton);
         },
         [](TFrameDisplay& View) {
             return dynamic_cast<TFrameFarmProperties&>(View).CurrentMonthField()->Text();
         },
         [this, current = Base->Cal()->StoredCurrent1Code()] {
             return Base->Cal()->StoredCurrent1Code() != current;
         },
         false},
        {QStringLiteral("Dressing Out"), QStringLiteral("Dressing Out Percentages"),
         QStringLiteral("the cow's 450 - 550 kg"),
         [&](TFrameDisplay& View) {
             TFairReport& grid = *dressingGrid(View);
             TypeIntoCell(grid, 0, cowRow(grid), 2, QStringLiteral("60"));
         },
         [&](TFrameDisplay& View) {
             TFairReport& grid = *dressingGrid(View);
             return ShownCellText(grid, 0, cowRow(grid), 2);
         },
         [&] {
             TFairReport& grid = *dressingGrid(*Window->FrameDisplay());
             return ShownCellText(grid, 0, cowRow(grid), 2) == QLatin1String("60.0");
         },
         true},
        {QStringLiteral("Pasture Types"), QStringLiteral("Pasture Types"),
         QStringLiteral("Medium Quality's July green energy"),
         [&](TFrameDisplay& View) {
             TFramePastureType* editor = pastureEditor(View);
             ASSERT_NE(editor, nullptr);
             TypeIntoCell(*editor->FairReport(), 0, 6, TFramePastureType::colQualGreen, QStringLiteral("12"));
         },
         [&](TFrameDisplay& View) {
             return ShownCellText(*pastureEditor(View)->FairReport(), 0, 6, TFramePastureType::colQualGreen);
         },
         [&] {
             return ShownCellText(*pastureEditor(*Window->FrameDisplay())->FairReport(), 0, 6,
                                  TFramePastureType::colQualGreen) == QLatin1String("12.0");
         },
         true},
        {QStringLiteral("Crops & Feeds"), QStringLiteral("Feeds"), QStringLiteral("a feed's energy"),
         [&](TFrameDisplay& View) {
             ASSERT_NE(feedEditor(View), nullptr);
             TypeIntoField(feedEditor(View)->edtEnergy()->Editor(), QStringLiteral("13.5"));
         },
         [&](TFrameDisplay& View) { return feedEditor(View)->edtEnergy()->Editor()->text(); },
         [&] { return feedEditor(*Window->FrameDisplay())->edtEnergy()->Editor()->text() == "13.5"; }, false},
        {QStringLiteral("Crops & Feeds"), QStringLiteral("Feeds"), QStringLiteral("a new feed"),
         [](TFrameDisplay& View) {
             auto& feeds = dynamic_cast<TFrameFeeds&>(View);
             ASSERT_FALSE(feeds.NewFeedMenu()->actions().isEmpty());
             feeds.NewFeedMenu()->actions().front()->trigger();
         },
         [this](TFrameDisplay&) { return QString::number(Base->Feeds().Count()); },
         [this, feeds = Base->Feeds().Count()] { return Base->Feeds().Count() == feeds + 1; }, false},
        {QStringLiteral("Target Cover"), QStringLiteral("Target Cover"),
         QStringLiteral("the first month's target"),
         [&](TFrameDisplay& View) {
             TypeIntoCell(*targetGrid(View), TFrameTargetCover::TableGroup, 1, TFrameTargetCover::colTarget,
                          QStringLiteral("2345"));
         },
         [&](TFrameDisplay& View) {
             return ShownCellText(*targetGrid(View), TFrameTargetCover::TableGroup, 1,
                                  TFrameTargetCover::colTarget);
         },
         [this, firstMonth] { return Base->Target().TargetCover(firstMonth) == 2345; }, false},
        {QStringLiteral("Exclusions"), QStringLiteral("Farm Exclusions"),
         QStringLiteral("the first season's supply"),
         [&](TFrameDisplay& View) { ClickCell(*exclusions(View), 0, 0, 2); },
         [&](TFrameDisplay& View) { return ShownCellText(*exclusions(View), 0, 0, 2); },
         [this, season, excluded = Base->Exclusions().ByIndexAndYear(0, season)] {
             return Base->Exclusions().ByIndexAndYear(0, season) != excluded;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What.toStdString());
        TFrameDisplay* view = ShowFarmView(c.View);
        ASSERT_NE(view, nullptr);
        const QByteArray bytes = FarmBytes();
        const QString shown = c.Shown(*view);
        UI.Entries.clear();
        UI.Answers = {mbCancel};
        c.Edit(*view);
        SettleChanges();
        ASSERT_FALSE(HasFatalFailure());
        view = Window->FrameDisplay();
        EXPECT_EQ(Questions(), QStringList{FarmQuestion(c.Page)});
        EXPECT_EQ(FarmBytes(), bytes) << "Cancel leaves the farm as it was";
        EXPECT_FALSE(c.Made());
        EXPECT_EQ(c.Shown(*view), shown) << "the field shows what the farm holds";
        UI.Entries.clear();
        UI.Answers = {mbOK};
        c.Edit(*view);
        SettleChanges();
        view = Window->FrameDisplay();
        EXPECT_EQ(Questions(), QStringList{FarmQuestion(c.Page)});
        EXPECT_TRUE(c.Made());
        EXPECT_NE(FarmBytes(), bytes);
        if (c.Figures) {
            EXPECT_NE(DataDumps(), Dumps);
        }
        // Taken back, and made again in the same view: it asks no more.
        Run("itmUndo");
        SettleChanges();
        EXPECT_FALSE(c.Made()) << "undone";
        UI.Entries.clear();
        c.Edit(*Window->FrameDisplay());
        SettleChanges();
        EXPECT_TRUE(Questions().isEmpty());
        EXPECT_TRUE(c.Made());
        Run("itmUndo");
        SettleChanges();
    }
}

// A key that would change a figure of a locked scenario in a grid, typed,
// pasted or deleted, says that the scenario is locked and how to unlock
// it, in every grid of the views of the scenario, a block, an enterprise
// and a mob: each grid's first cell that takes an entry while the scenario
// is open is tried.
TEST_F(LockWalk, ALockedScenariosGridsSayTheLock)
{
    TWindowCloser closer;
    const auto lock = [this](bool Locked) {
        for (int i = 0; i < Base->Plans().Count(); ++i)
            Base->Plans().Plans(i)->SetLocked(Locked);
        SettleChanges();
    };
    // The first cell of each grid shown that takes an entry, by the grid's
    // place among the view's.
    // (A grid is no QObject class of its own, which findChildren would tell
    // apart.)
    const auto grids = [](TFrameDisplay& View) {
        std::vector<TFairReport*> found;
        for (QWidget* widget : View.findChildren<QWidget*>())
            if (auto* grid = dynamic_cast<TFairReport*>(widget))
                found.push_back(grid);
        return found;
    };
    const auto entryCells = [&grids](TFrameDisplay& View) {
        std::vector<std::optional<TCellAt>> cells;
        for (TFairReport* grid : grids(View))
            cells.push_back(grid->isVisible() ? FirstEntryCell(*grid) : std::nullopt);
        return cells;
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    const struct
    {
        const char* What;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {{"a digit typed", Qt::Key_7, Qt::NoModifier},
                {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                {"Delete", Qt::Key_Delete, Qt::NoModifier}};
    const std::vector<std::pair<QString, std::function<TUndoObject*()>>> nodes{
        {QStringLiteral("the scenario"), [this] { return &Scenario(); }},
        {QStringLiteral("a block"), [this] { return Block(); }},
        {QStringLiteral("an enterprise"), [this] { return Enterprise(); }},
        {QStringLiteral("a mob"), [this] { return Mob(); }},
    };
    int tried = 0;
    for (const auto& [what, node] : nodes) {
        Select(Window->NodeOf(node()));
        ASSERT_FALSE(HasFatalFailure());
        for (const QString& caption : ViewList()) {
            if (caption.startsWith(QLatin1Char('[')) || caption.startsWith(QLatin1Char('-')))
                continue;
            const TSelection selection{what, node, caption, {}};
            SCOPED_TRACE((what + QStringLiteral(": ") + caption).toStdString());
            lock(false);
            Show(selection);
            ASSERT_FALSE(HasFatalFailure());
            if (!Window->FrameDisplay())
                continue;
            const std::vector<std::optional<TCellAt>> cells = entryCells(*Window->FrameDisplay());
            lock(true);
            const std::vector<QByteArray> bytes = Scenarios();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (!cells[i])
                    continue;
                for (const auto& key : keys) {
                    Show(selection);
                    const std::vector<TFairReport*> shown = grids(*Window->FrameDisplay());
                    ASSERT_LT(i, shown.size());
                    TFairReport& grid = *shown[i];
                    ClickCell(grid, cells[i]->Group, cells[i]->Row, cells[i]->Col);
                    UI.Entries.clear();
                    Press(key.Key, key.Modifiers);
                    SettleChanges();
                    EXPECT_EQ(Messages(), QStringList{ScenarioLockedMessage()})
                        << key.What << " in grid " << i << " at row " << cells[i]->Row << ", column "
                        << cells[i]->Col;
                    ++tried;
                }
            }
            EXPECT_EQ(Scenarios(), bytes);
        }
    }
    EXPECT_GT(tried, 0);
}

} // namespace
