#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/General.h"
#include "core/stream/Stream.h"
#include "finance/dump/DumpCommand.h"
#include "livestock/Mob.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/printing/PrintPreview.h"
#include "shell/tests/MainWindowFixture.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

class MainCommands : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Hill = SaveSampleFarm(FarmFolder() + QStringLiteral("/Hill Farm.rvl"));
        East = SaveSampleFarm(FarmFolder() + QStringLiteral("/East.rvl"), QStringLiteral("East"));
        // As in the program, the print preview is there from the start.
        Preview = std::make_unique<TfrmPrintPreview>(PrintInfo());
        Start();
    }
    // Opens the sample farm, and with Farms 2 a second one, without the
    // change they raise reaching the window.
    void OpenSamples(int Farms)
    {
        Window->SelectObject(nullptr);
        TSuppressScope quiet(FarmData());
        FarmData().CloseAll();
        for (int i = 0; i < Farms; ++i)
            Window->Filer().OpenFileInto(i == 0 ? Hill : East, 0, *FarmData().AddFarm());
        FarmData().SetCurrent(FarmData().Base());
    }
    // The sample's first block chosen in the tree of the window made active.
    TBlock* ShowFirstBlock()
    {
        OpenSamples(1);
        Window->RefreshTree();
        TBlock* block = Plan()->Blocks().Blocks(0);
        Window->SelectObject(block);
        Window->activateWindow();
        return block;
    }
    TFarm* Farm() const { return FarmData().Base(); }
    TPlan* Plan() const { return Farm()->Plans().Plans(0); }

    QString Hill;
    QString East;
    std::unique_ptr<TfrmPrintPreview> Preview;
};

// The open farms, each with its bytes and saved flag, and what is
// selected.
QString FarmsState(const TfrmRuveloMain& Window)
{
    QStringList state;
    TFarmData& data = FarmData();
    for (int i = 0; i < data.Farms().Count(); ++i) {
        TFarm* farm = data.Farms().Farms(i);
        TStream stream;
        farm->WriteStream(stream);
        state << QStringLiteral("farm %1 %2 saved %3")
                     .arg(reinterpret_cast<quintptr>(farm))
                     .arg(QString::fromLatin1(
                         QCryptographicHash::hash(stream.Data(), QCryptographicHash::Md5).toHex()))
                     .arg(farm->Saved());
    }
    state << QStringLiteral("current %1 selection %2 view %3")
                 .arg(reinterpret_cast<quintptr>(data.Current()))
                 .arg(reinterpret_cast<quintptr>(Window.SelObject()))
                 .arg(reinterpret_cast<quintptr>(Window.FrameDisplay()));
    return state.join(QLatin1Char('\n'));
}

// How the window and the model stand: a command that changes none of it
// did nothing the user could see.
QString StateOf(const TfrmRuveloMain& Window, const TRecordingUserInterface& UI,
                const TScriptedFileDialogs& Dialogs, const QString& Folder, int Modals)
{
    QStringList state{FarmsState(Window)};
    // A change that reaches the model's root ratifies the step left open.
    state << QStringLiteral("steps %1 ratified %2").arg(UndoLog.Count()).arg(UndoLog.RatifiedCount());
    state << QStringLiteral("messages %1 dialogs %2 modal %3")
                 .arg(UI.Entries.size())
                 .arg(Dialogs.Asked.size())
                 .arg(Modals);
    // A name opened for typing in the tree.
    const auto* editor = Window.TreeView1()->viewport()->findChild<QLineEdit*>();
    state << QStringLiteral("editing %1").arg(editor && editor->isVisible());
    state << QStringLiteral("help pane %1 %2")
                 .arg(!Window.FrameHelp()->isHidden())
                 .arg(Window.FrameHelp()->HelpPage());
    state << QStringLiteral("settings %1 modes %2%3%4")
                 .arg(RuveloPersistGeneration())
                 .arg(DiagnosticsMode)
                 .arg(LiteViewMode)
                 .arg(ShowPlanStatus);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<QMenu*>(window))
            state << QStringLiteral("window ") + window->windowTitle();
    for (const QFileInfo& file : QDir(Folder).entryInfoList(QDir::Files))
        state << file.fileName() + QLatin1Char(' ') +
                     QString::number(file.lastModified().toMSecsSinceEpoch());
    return state.join(QLatin1Char('\n'));
}

// Sets every file of the folder back in time, so that writing one shows.
void AgeFiles(const QString& Folder)
{
    const QDateTime past(QDate(2001, 1, 1), QTime(0, 0));
    for (const QFileInfo& info : QDir(Folder).entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            file.setFileTime(past, QFileDevice::FileModificationTime);
    }
}

// The menus that hold an action, outermost first; empty for a toolbar's.
QList<QMenu*> MenusOf(QAction* Action)
{
    QList<QMenu*> menus;
    for (QAction* action = Action; action;) {
        QMenu* holder = nullptr;
        for (QObject* object : action->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(object))
                holder = menu;
        if (!holder)
            break;
        menus.prepend(holder);
        action = holder->menuAction();
    }
    return menus;
}

// Every command the window offers for each kind of selection (nothing, all
// farms, a farm, its plan, a block, an enterprise, a mob) is reached as
// the user reaches it: a menu item through the menus it lies in, opened so
// that they take their state; a pop-up item through the tree's pop-up menu
// of the selection; a toolbar button; the key of an item that no menu
// shows. Each one enabled is chosen with the sample farm as it was opened,
// its questions and file dialogs answered Cancel and any modal window
// closed; it must change the model, the files, the settings, the selection
// or the window's modes, open a window or a dialog, or show a message. A
// submenu offered must hold an item.
TEST_F(MainCommands, EveryCommandOfferedDoesSomething)
{
    const struct
    {
        const char* Kind;
        int Farms;
        std::function<TUndoObject*()> Selection;
    } kinds[] = {
        {"nothing", 0, []() -> TUndoObject* { return nullptr; }},
        {"all farms", 2, []() -> TUndoObject* { return &FarmData(); }},
        {"farm", 1, [this]() -> TUndoObject* { return Farm(); }},
        {"plan", 1, [this]() -> TUndoObject* { return Plan(); }},
        {"block", 1, [this]() -> TUndoObject* { return Plan()->Blocks().Blocks(0); }},
        {"enterprise", 1, [this]() -> TUndoObject* { return Plan()->Enterprises().Enterprises(0); }},
        {"mob", 1, [this]() -> TUndoObject* { return Plan()->Enterprises().Enterprises(0)->Mobs().Mobs(0); }},
    };
    RuveloPersist().Recent().UpdateWith(Hill);
    const QString folder = FarmFolder();
    int modals = 0;
    // A command that shows a window of its own is answered by closing it.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&modals] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++modals;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    closer.start();

    QStringList silent;
    QStringList walked;
    for (const auto& kind : kinds) {
        // The sample as opened, the window as started, nothing asked yet.
        // The farms are opened again only when the last command changed
        // them or what is selected.
        QString opened;
        const auto reset = [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window != Window.get() && window->isVisible() && !qobject_cast<QMenu*>(window))
                    window->close();
            if (!Window->isVisible()) {
                Window.reset();
                Start();
                opened.clear();
            }
            // A name left open for typing is dropped.
            if (auto* editor = Window->TreeView1()->viewport()->findChild<QLineEdit*>())
                if (editor->isVisible())
                    QTest::keyClick(editor, Qt::Key_Escape);
            DiagnosticsMode = false;
            LiteViewMode = false;
            ShowPlanStatus = false;
            TRuveloPersist& persist = RuveloPersist();
            if (persist.AsBool(QStringLiteral("ShowExclusions")))
                persist.SetAsBool(QStringLiteral("ShowExclusions"), false);
            if (persist.ScreenText() != 10)
                persist.SetScreenText(10);
            ForgetSteps();
            if (opened.isEmpty() || FarmsState(*Window) != opened) {
                OpenSamples(kind.Farms);
                // The opening's change reaches the window now, not in the
                // middle of a command (where its rebuild would drop a name
                // just opened for typing).
                SettleChanges();
                Window->RefreshTree();
                Window->SelectObject(kind.Selection());
                opened = FarmsState(*Window);
            }
            Window->RefreshMenuPanel();
            Window->RefreshControls();
            Command("btnHelp")->setChecked(false);
            Window->FrameHelp()->hide();
            UI.Entries.clear();
            UI.Answers.clear();
            Dialogs.Answers.clear();
            Dialogs.Asked.clear();
            AgeFiles(folder);
            // A step left open: any change that reaches the model ratifies it.
            UndoLog.Add(QStringLiteral("Walk"));
            FarmData().SaveSnapshot();
        };
        // Chooses a command and tells whether it did something.
        const auto tryCommand = [&](const QString& Name, const std::function<void()>& Choose) {
            const QString before = StateOf(*Window, UI, Dialogs, folder, modals);
            Choose();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            walked << Name;
            if (StateOf(*Window, UI, Dialogs, folder, modals) == before)
                silent << QLatin1String(kind.Kind) + QStringLiteral(": ") + Name;
        };

        // The main menu's items, through their menus.
        reset();
        QStringList menuItems;
        const std::function<void(QMenu*, const QString&)> collect = [&](QMenu* Menu, const QString& Path) {
            emit Menu->aboutToShow();
            bool any = false;
            for (QAction* action : Menu->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                any = true;
                const QString path = Path + QLatin1Char('/') +
                                     (action->objectName().isEmpty()
                                          ? QStringLiteral("#%1").arg(Menu->actions().indexOf(action))
                                          : action->objectName());
                if (!action->isEnabled())
                    continue;
                if (action->menu())
                    collect(action->menu(), path);
                else
                    menuItems << path;
            }
            if (!any)
                silent << QLatin1String(kind.Kind) + QStringLiteral(": ") + Path +
                              QStringLiteral(" opens empty");
        };
        for (QAction* top : Window->menuBar()->actions())
            if (top->menu() && top->isVisible() && top->isEnabled())
                collect(top->menu(), top->objectName());
        // A popup of the tree's for this selection.
        QMenu* popup = Window->TreePopupMenu();
        if (popup)
            collect(popup, popup->objectName());

        for (const QString& path : menuItems) {
            reset();
            // Opens the menus on the way, as the user does, and finds the item.
            QStringList steps = path.split(QLatin1Char('/'));
            QMenu* menu = Window->Menu(steps.takeFirst());
            if (!Window->menuBar()->actions().contains(menu->menuAction()) && Window->TreePopupMenu() != menu)
                menu = nullptr;
            QAction* item = nullptr;
            while (menu && !steps.isEmpty()) {
                emit menu->aboutToShow();
                const QString step = steps.takeFirst();
                const QList<QAction*> actions = menu->actions();
                item = nullptr;
                for (int i = 0; i < actions.size(); ++i)
                    if (actions[i]->objectName() == step || step == QStringLiteral("#%1").arg(i))
                        item = actions[i];
                menu = item && !steps.isEmpty() ? item->menu() : nullptr;
            }
            if (!item || !item->isEnabled()) {
                ADD_FAILURE() << kind.Kind << ": " << path.toStdString() << " is gone after a reset";
                continue;
            }
            tryCommand(path, [item] { item->trigger(); });
        }

        // The toolbars' buttons.
        reset();
        QStringList buttons;
        for (QToolBar* bar : Window->findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (!action->isSeparator() && action->isVisible() && action->isEnabled() &&
                    !action->objectName().startsWith(QLatin1String("pnl")))
                    buttons << action->objectName();
        for (const QString& name : buttons) {
            reset();
            QAction* button = Window->Command(name);
            if (!button->isEnabled() || !button->isVisible())
                continue;
            tryCommand(name, [button] { button->trigger(); });
        }

        // The keys of the items that no menu shows.
        reset();
        QStringList keys;
        for (QShortcut* shortcut : Window->findChildren<QShortcut*>()) {
            const QString name = shortcut->objectName().chopped(QStringLiteral("Shortcut").size());
            QAction* item = Window->Command(name);
            bool shown = item && item->isVisible();
            if (item)
                for (QMenu* menu : MenusOf(item))
                    shown = shown && menu->menuAction()->isVisible();
            if (!shown && shortcut->isEnabled())
                keys << name;
        }
        for (const QString& name : keys) {
            reset();
            QShortcut* shortcut = Window->CommandShortcut(name);
            if (!shortcut->isEnabled())
                continue;
            tryCommand(shortcut->key().toString(), [shortcut] { emit shortcut->activated(); });
        }
    }
    closer.stop();
    EXPECT_TRUE(silent.isEmpty()) << "commands that did nothing:\n"
                                  << silent.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(walked.size(), 60) << walked.join(QLatin1Char(' ')).toStdString();
    for (const char* command :
         {"mnuFile/itmOpen", "mnuPlan/itmNewBlock1", "mnuHelp/itmAbout", "btnHelp", "Ctrl+T", "Ctrl+Alt+Y",
          "mnuFile/itmFileReopen/#0", "mnuFile/itmShowPrintPreview"})
        EXPECT_TRUE(walked.contains(QLatin1String(command))) << command;
    // The Lite edition offers neither Duplicate nor Add, by item or by key.
    for (const char* command : {"Ctrl+D", "Ctrl+A"})
        EXPECT_FALSE(walked.contains(QLatin1String(command))) << command;
}

TEST_F(MainCommands, ACommandWhosePartIsNotBuiltSaysSoAndChangesNothing)
{
    OpenSamples(1);
    Window->RefreshTree();
    Window->SelectObject(Farm());
    const QStringList tree = TreeLines();
    Command("itmLiteView")->trigger();
    EXPECT_EQ(Messages(), QStringList{"The Lite view is not available in this version of the program."});
    for (const auto& entry : UI.Entries)
        EXPECT_EQ(entry.Kind, mkInformation) << "no failure: " << entry.Text.toStdString();
    EXPECT_FALSE(LiteViewMode);
    EXPECT_TRUE(Window->pnlLeft()->isVisible()) << "the detail view stays";
    EXPECT_EQ(TreeLines(), tree);
}

TEST_F(MainCommands, TheTextButtonsStepTheScreenTextWithinItsRange)
{
    OpenSamples(1);
    Window->RefreshTree();
    Window->SelectObject(Farm());
    const struct
    {
        int Size;
        const char* Button;
        int After;
        bool SmallerAfter;
        bool LargerAfter;
    } cases[] = {{9, "btnSmaller", 8, false, true},
                 {11, "btnLarger", 12, true, false},
                 {10, "btnLarger", 11, true, true}};
    for (const auto& c : cases) {
        RuveloPersist().SetScreenText(c.Size);
        Window->RefreshControls();
        Command(c.Button)->trigger();
        EXPECT_EQ(RuveloPersist().ScreenText(), c.After) << c.Button;
        EXPECT_EQ(Command("btnSmaller")->isEnabled(), c.SmallerAfter) << c.Size;
        EXPECT_EQ(Command("btnLarger")->isEnabled(), c.LargerAfter) << c.Size;
    }
    RuveloPersist().SetScreenText(8);
}

TEST_F(MainCommands, TheClipboardCommandsFollowTheFocusedTextField)
{
    TBlock* block = ShowFirstBlock();
    ASSERT_TRUE(WaitForActive(Window.get()));
    Window->TreeView1()->setFocus();
    Window->EditMenuPopup();
    for (const char* name : {"itmCut", "itmCopy", "itmPaste"})
        EXPECT_FALSE(Command(name)->isEnabled()) << name << " with the tree focused";

    Window->TreeView1()->editItem(Window->NodeOf(block));
    auto* editor = Window->TreeView1()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->setText(QStringLiteral("Front Block"));
    editor->selectAll();
    QGuiApplication::clipboard()->clear();
    Window->EditMenuPopup();
    EXPECT_TRUE(Command("itmCopy")->isEnabled());
    EXPECT_FALSE(Command("itmPaste")->isEnabled()) << "nothing to paste";
    Command("itmCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Front Block"));
    Command("itmCut")->trigger();
    EXPECT_EQ(editor->text(), QString());
    ASSERT_TRUE(Command("itmPaste")->isEnabled()) << "the cut text";
    Command("itmPaste")->trigger();
    EXPECT_EQ(editor->text(), QStringLiteral("Front Block"));
    QTest::keyClick(editor, Qt::Key_Escape);
}

// Alt+E drops the Edit menu with the focus and the selection still in the
// text field the user is in, so that its commands act on that field.
TEST_F(MainCommands, TheEditMenuOpenedFromTheKeyboardActsOnTheFocusedField)
{
    TBlock* block = ShowFirstBlock();
    ASSERT_TRUE(WaitForActive(Window.get()));
    Window->TreeView1()->editItem(Window->NodeOf(block));
    QPointer<QLineEdit> editor = Window->TreeView1()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    ASSERT_TRUE(WaitFor([editor] { return editor && editor->hasFocus(); }, "the focus in the tree's editor"));
    editor->setText(QStringLiteral("Front Block"));
    editor->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("East Block"));

    QMenu* edit = Window->Menu(QStringLiteral("mnuEdit"));
    QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(WaitFor([edit] { return edit->isVisible(); }, "the Edit menu"));
    ASSERT_TRUE(editor && editor->hasFocus()) << "the editor kept the focus";
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Front Block"));
    for (const char* name : {"itmCut", "itmCopy", "itmPaste"})
        EXPECT_TRUE(Command(name)->isEnabled()) << name;
    Command("itmCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Front Block"));
    edit->hide();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(MainCommands, TheDataDumpWritesTheSelectedScenarioOfATwelveMonthView)
{
    DiagnosticsMode = true;
    OpenSamples(1);
    Window->RefreshTree();
    Window->SelectObject(Plan()->Blocks().Blocks(0));
    Window->ToolsMenuPopup();
    EXPECT_TRUE(Command("itmDataDump")->isVisible());
    ASSERT_TRUE(Command("itmDataDump")->isEnabled());
    TPlan* dumped = nullptr;
    const TDataDumpWriter previous = SetDataDumpWriter([&dumped](TPlan& APlan, const QString& FileName) {
        dumped = &APlan;
        QFile file(FileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("***MODEL SUMMARY***\r\n");
    });
    const QString output = FarmFolder() + QStringLiteral("/dump.csv");
    Dialogs.Answers = {output};
    Command("itmDataDump")->trigger();
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    const TFileDialogRequest& request = Dialogs.Asked[0].Request;
    EXPECT_EQ(request.Title, QStringLiteral("Export to File"));
    EXPECT_EQ(request.FileName, QStringLiteral("Hill Farm Export.csv"));
    EXPECT_EQ(request.DefaultExtension, QStringLiteral("csv"));
    EXPECT_EQ(dumped, Plan()) << "the block's scenario";
    EXPECT_TRUE(QFile::exists(output));

    Farm()->Cal()->Run().SetCount(24);
    Farm()->Cal()->Display().SetCount(24);
    QFile::remove(output);
    Command("itmDataDump")->trigger();
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Select a 12-month view before running the Data Dump.")});
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(Dialogs.Asked.size(), 1u);
    SetDataDumpWriter(previous);
}

TEST_F(MainCommands, TheScenarioMenuListsEachOpenFarmOnceAndChoosesOne)
{
    OpenSamples(2);
    Window->RefreshTree();
    Window->SelectObject(&FarmData());
    QMenu* menu = Window->Menu(QStringLiteral("mnuScenarios"));
    const auto farmItems = [menu] {
        QStringList captions;
        for (QAction* action : menu->actions())
            if (action->objectName().isEmpty())
                captions << (action->isChecked() ? QStringLiteral("* ") : QString()) + action->text();
        return captions;
    };
    emit menu->aboutToShow();
    emit menu->aboutToShow();
    EXPECT_EQ(farmItems(), (QStringList{"* Hill Farm", "East"}));
    TFarm* east = FarmData().Farms().Farms(1);
    for (QAction* action : menu->actions())
        if (action->text() == QLatin1String("East"))
            action->trigger();
    EXPECT_EQ(FarmData().Current(), east);
    EXPECT_EQ(Window->SelObject(), east);
    EXPECT_TRUE(east->Expanded());
    EXPECT_FALSE(FarmData().Farms().Farms(0)->Expanded());
}

} // namespace
