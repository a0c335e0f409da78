/*
 * Drives the program's main window as a user or the command line would and checks its commands,
 * title, panels, messages and painted pixels. The fixture's Make builds a window whose dialogs,
 * desktop and mail launcher are test doubles; Start also shows it and waits for the start-up
 * timer, after which a farm named on the command line is open. The window shares program-wide
 * state with the tests: the farm data, the persistent settings, the recorded messages in UI, the
 * stock class schemes and the view mode flags. A test that changes the model directly therefore
 * refreshes the window or lets changes settle before it looks. Tests run as the Lite edition
 * unless they swap in the Pro product info, which they put back at their end.
 */
#include "controls/tests/EventWaits.h"
#include "controls/widgets/MenuPanel.h"
#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/undo/Random.h"
#include "livestock/EnterpriseList.h"
#include "livestock/StockClassScheme.h"
#include "livestock/StockClassSchemeList.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Paddock.h"
#include "shell/files/TavinellFiler.h"
#include "shell/main/RuveloMain.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/ShellTestTools.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Fixture for the tests below. Make or Start has to run before a test touches Window, which is
// null until then; either may be called again in one test to stand for a further run of the
// program.
class MainWindow : public TShellTest
{
protected:
    // These flags are global and outlive a window, so they are set before a test makes one; a mode
    // left on by an earlier test would otherwise change what the new window shows.
    MainWindow()
    {
        LiteViewMode = false;
        DiagnosticsMode = false;
        ShowPlanStatus = false;
    }
    ~MainWindow() override
    {
        // The window goes first, while the flags and schemes it works with are still as the test
        // left them; only then are they put back for the next test.
        Window.reset();
        LiteViewMode = false;
        DiagnosticsMode = false;
        SetDebugOutputOn(false);
        // Clear leaves one scheme in the list, not none: LoadsTheStockClassSchemesWhenFirstShown
        // counts 1 after it.
        StockClassSchemes.Clear();
    }

    // Builds the window but does not show it, so a test can look at it before its first showing
    // and its start-up timer. The arguments are handed over here and take effect later, once the
    // window runs.
    TfrmRuveloMain& Make(const QStringList& Arguments = {})
    {
        // On a second call the new window is constructed while the old one still exists; the
        // assignment then destroys the old one. A test that needs the old window gone beforehand
        // resets Window itself.
        Window = std::make_unique<TfrmRuveloMain>();
        Window->SetCommandLine(Arguments);
        // No test waits on a real file dialog, reaches the network, starts
        // a browser or mails a file.
        Window->Filer().SetDialogs(&Dialogs);
        Window->SetUpdateWebDir(QString());
        Window->SetDesktop(&Desktop);
        // Captures the fixture, so that a mailed file ends in its Launcher; the fixture has to
        // outlive the window that keeps this hook.
        Window->Hooks().MailFile = [this](const QString& FileName, const QString& Recipient) {
            MailFile(FileName, Recipient, &Launcher);
        };
        return *Window;
    }
    // Shows the window and waits for its start-up timer.
    TfrmRuveloMain& Start(const QStringList& Arguments = {})
    {
        Make(Arguments).show();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do. After a timeout the test goes on with the window as it
        // is.
        EXPECT_TRUE(
            WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
        return *Window;
    }
    // Looks a command up by its internal name, menu items and toolbar buttons alike. An unknown
    // name is reported as a failure and the null is still returned, so callers that use the result
    // directly must pass a name the window has.
    QAction* Command(const char* Name) const
    {
        QAction* action = Window->Command(QLatin1String(Name));
        EXPECT_NE(action, nullptr) << Name;
        return action;
    }
    QStringList Messages() const
    {
        // Copied into a QStringList so that tests can compare the whole sequence, count and order
        // included, in one expectation.
        QStringList texts;
        for (const QString& text : UI.Messages())
            texts << text;
        return texts;
    }

    // The window holds the addresses of these helpers.
    TScriptedFileDialogs Dialogs;
    TRecordingDesktop Desktop;
    TScriptedLauncher Launcher;
    // Declared after the helpers: members are destroyed in reverse order, so the window goes
    // before the objects it points to.
    std::unique_ptr<TfrmRuveloMain> Window;
};

TEST_F(MainWindow, IsCaptionedByTheEdition)
{
    Make();
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite"));
    // A menu text can carry its key after a tab. Section 0 to 0 keeps what stands before the first
    // tab, so the check does not depend on the key.
    EXPECT_EQ(Command("itmHelp")->text().section(QLatin1Char('\t'), 0, 0),
              QStringLiteral("Ruvelo Lite Help"));
    EXPECT_EQ(Command("itmAbout")->text(), QStringLiteral("About Ruvelo Lite"));
    EXPECT_EQ(RandSeed, MainWindowRandSeed) << "every run draws the same numbers from here on";
}

// The Lite edition hides items, and with them the keys of the commands its
// window no longer offers; the commands it offers by their keys alone keep
// them.
TEST_F(MainWindow, TheEditionHidesItemsAndTheKeysOfWhatItNoLongerOffers)
{
    // The window need not be shown for these checks: an action's visibility is a flag of its own,
    // unlike a widget's, which also depends on its window.
    Make();
    for (const char* name :
         {"itmAddNew",    "itmAdd",          "itmSaveAs6371", "itmSaveAs645",      "itmSaveGroup",
          "itmSettings",  "itmStockClasses", "mnuObject",     "mnuTools",          "mnuModify",
          "mnuTarnwick",  "btnAdd",          "btnDuplicate",  "btnDelete",         "sepDelete",
          "btnShortTerm", "btnLongTerm",     "sepLongTerm",   "itmShowExclusions", "ShowDiagnostics1",
          "itmTouch1"})
        EXPECT_FALSE(Command(name)->isVisible()) << name;
    for (const char* name : {"itmNew", "itmOpen", "itmSave", "itmExit", "mnuFile", "mnuEdit", "mnuHelp"})
        EXPECT_TRUE(Command(name)->isVisible()) << name;

    const struct
    {
        const char* Name;
        // Whether the command's shortcut is enabled. Being hidden does not decide it alone: itmAdd
        // and itmTouch1 are both hidden above, yet itmAdd loses its key and itmTouch1 keeps it.
        bool Reaches;
    } keys[] = {{"itmAdd", false},           {"itmDuplicate", false},    {"itmDelete", false},
                {"itmTouch1", true},         {"itmCalculateNow", true},  {"itmLiteView", true},
                {"itmShowExclusions", true}, {"ShowDiagnostics1", true}, {"itmNew", true},
                {"itmOpen", true},           {"itmSave", true},          {"itmUndo", true}};
    for (const auto& key : keys) {
        const QShortcut* shortcut = Window->CommandShortcut(QLatin1String(key.Name));
        // Fatal, since the next line dereferences the shortcut.
        ASSERT_NE(shortcut, nullptr) << key.Name;
        EXPECT_EQ(shortcut->isEnabled(), key.Reaches) << key.Name;
    }
    // An item shown again takes its key back; hidden, it loses it again.
    Command("itmAdd")->setVisible(true);
    EXPECT_TRUE(Window->CommandShortcut(QStringLiteral("itmAdd"))->isEnabled());
    Command("itmAdd")->setVisible(false);
    EXPECT_FALSE(Window->CommandShortcut(QStringLiteral("itmAdd"))->isEnabled());
    Command("mnuObject")->setVisible(true);
    // The item itself was not touched: showing the menu it belongs to is enough to give its key
    // back, so the visibility of the parent menu counts too.
    EXPECT_TRUE(Window->CommandShortcut(QStringLiteral("itmDuplicate"))->isEnabled()) << "its menu shown";
    EXPECT_EQ(Window->CommandShortcut(QStringLiteral("itmLiteView"))->key(),
              QKeySequence(QStringLiteral("Ctrl+Alt+Y")));
    EXPECT_EQ(Window->CommandShortcut(QStringLiteral("itmCalculateNow"))->key(), QKeySequence(Qt::Key_F9));
}

TEST_F(MainWindow, TheFullEditionShowsItsMenusAndStartsInTheDetailView)
{
    // SetProductInfo hands back the info it replaces. It is kept here and installed again at the
    // end, as the other tests expect the Lite edition. The swap comes before Start because the
    // window takes its caption and menus from the edition.
    std::unique_ptr<TProductInfo> lite =
        SetProductInfo(std::make_unique<TProductInfo>(rvxPro, PlatformFolders()));
    Start();
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Pro"));
    for (const char* name : {"mnuObject", "mnuTools", "mnuScenarios", "mnuModify", "mnuTarnwick",
                             "btnDuplicate", "btnDelete", "itmAdd", "itmSettings"})
        EXPECT_TRUE(Command(name)->isVisible()) << name;
    EXPECT_FALSE(LiteViewMode);
    EXPECT_TRUE(Window->TreeView1()->isVisible());
    EXPECT_EQ(Command("itmLiteView")->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("Lite View"));
    // The window made for the Pro edition is destroyed while that edition is still the current
    // one; the Lite info goes back after it.
    Window.reset();
    SetProductInfo(std::move(lite));
}

TEST_F(MainWindow, TheFileAndEditCommandsHaveThePlatformsKeys)
{
    Make();
    const struct
    {
        const char* Name;
        const char* Key;
    } cases[] = {{"itmNew", "Ctrl+N"},          {"itmOpen", "Ctrl+O"},   {"itmAdd", "Ctrl+A"},
                 {"itmSave", "Ctrl+S"},         {"itmClose1", "Ctrl+W"}, {"itmExit", "Ctrl+Q"},
                 {"itmSaveAs", "Ctrl+Shift+S"}, {"itmUndo", "Ctrl+Z"}};
    for (const auto& c : cases) {
        const QShortcut* shortcut = Window->CommandShortcut(QLatin1String(c.Name));
        // Some commands have their key on a shortcut of the window, others on the action itself.
        // The window's shortcut is taken where there is one, so the table holds for both kinds.
        const QKeySequence key = shortcut ? shortcut->key() : Command(c.Name)->shortcut();
        EXPECT_EQ(key, QKeySequence(QLatin1String(c.Key))) << c.Name;
    }
}

TEST_F(MainWindow, HiddenItemsAnswerTheirKeys)
{
    Start();
    Window->activateWindow();
    // Qt delivers shortcuts to the active window, so the key clicks below would do nothing before
    // this succeeds.
    ASSERT_TRUE(WaitForActive(Window.get()));
    QStringList commands;
    // The hook is given the name of a command that runs, so the list shows both the order of the
    // commands and, by what is absent, the keys that were ignored.
    Window->SetOnCommand([&commands](const QString& Name) { commands << Name; });

    QTest::keyClick(Window.get(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(DiagnosticsMode) << "Show Diagnostics is never shown, yet its key works";
    EXPECT_TRUE(Command("itmSaveAs6371")->isVisible()) << "diagnostics bring the older save commands back";
    QTest::keyClick(Window.get(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(RuveloPersist().AsBool(QStringLiteral("ShowExclusions")));
    QTest::keyClick(Window.get(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(Window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(commands,
              (QStringList{QStringLiteral("ShowDiagnostics1"), QStringLiteral("itmShowExclusions")}))
        << "Duplicate and Add are disabled while no farm is open, and so are their keys";
    // The Lite edition hides Add: its key adds no second farm to the one
    // open.
    FarmData().AddFarm();
    // The farm was added behind the window's back; this brings the commands' enabled state up to
    // date. Without it Ctrl+A could be ignored merely because no farm seemed open, and the check
    // of the hidden item would prove nothing.
    Window->RefreshControls();
    QTest::keyClick(Window.get(), Qt::Key_A, Qt::ControlModifier);
    // Still the two names from before: Ctrl+A added no third one. The empty dialog list and the
    // single farm confirm that nothing ran unannounced.
    EXPECT_EQ(commands.size(), 2);
    EXPECT_TRUE(Dialogs.Asked.empty());
    EXPECT_EQ(FarmData().Farms().Count(), 1);
    QTest::keyClick(Window.get(), Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(commands.last(), QStringLiteral("itmLiteView"))
        << "the Tools menu is hidden, yet its key works";
}

// The full edition shows every item whose key it keeps: Add's key adds a
// farm.
TEST_F(MainWindow, TheFullEditionsKeysReachItsItems)
{
    // The Lite info is kept to be installed again at the end of the test.
    std::unique_ptr<TProductInfo> lite =
        SetProductInfo(std::make_unique<TProductInfo>(rvxPro, PlatformFolders()));
    Start();
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    QStringList commands;
    Window->SetOnCommand([&commands](const QString& Name) { commands << Name; });
    // Add is disabled while no farm is open, so one is added before its key is tried.
    FarmData().AddFarm();
    Window->RefreshControls();
    for (const char* name : {"itmAdd", "itmLiteView"})
        EXPECT_TRUE(Window->CommandShortcut(QLatin1String(name))->isEnabled()) << name;
    QTest::keyClick(Window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(commands, QStringList{QStringLiteral("itmAdd")});
    EXPECT_EQ(Dialogs.Asked.size(), 1U) << "a farm file is asked for";
    Window.reset();
    SetProductInfo(std::move(lite));
}

// The lines of the program's diagnostic category written while it lives.
class TDiagnosticLines
{
public:
    // Starts from an empty list, since Lines is shared by all objects of the class and may hold an
    // earlier one's lines.
    TDiagnosticLines()
    {
        Lines.clear();
        // Qt takes a plain function pointer, so the lambda captures nothing and writes to the
        // static Lines. While it is installed, messages of other categories are dropped, not
        // passed on to the previous handler.
        FPrevious =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& Context, const QString& Text) {
                if (QLatin1String(Context.category) == QLatin1String("ruvelo.debug"))
                    Lines << Text;
            });
    }
    // Puts the earlier handler back, so objects of this class have to end in the reverse order of
    // their making.
    ~TDiagnosticLines() { qInstallMessageHandler(FPrevious); }
    // A copy would install no handler of its own, yet its destructor would restore one, ending the
    // collection early.
    TDiagnosticLines(const TDiagnosticLines&) = delete;
    TDiagnosticLines& operator=(const TDiagnosticLines&) = delete;

    // Static because the handler has no object to reach; two live objects would share it.
    static inline QStringList Lines;

private:
    QtMessageHandler FPrevious;
};

// Diagnostic lines are for the diagnostics mode: a normal run writes none
// to the error output.
TEST_F(MainWindow, DiagnosticLinesAreWrittenInTheDiagnosticsModeOnly)
{
    Start();
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    // Made after the start-up, so the window's own start is not collected, and destroyed at the
    // end of the test body, before the fixture takes the window down.
    TDiagnosticLines written;
    const struct
    {
        const char* When;
        // Whether the diagnostics key is pressed before the check. The mode carries over from case
        // to case, so the order matters: off at first, the first press turns it on, the second
        // turns it off.
        bool Toggle;
        bool Diagnostics;
    } cases[] = {{"a normal run", false, false},
                 {"in the diagnostics mode", true, true},
                 {"out of it again", true, false}};
    for (const auto& c : cases) {
        if (c.Toggle) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            // Sent to the widget that has the focus, as a real key press would be, so the shortcut
            // has to work from there and not just from the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
        }
        EXPECT_EQ(DiagnosticsMode, c.Diagnostics) << c.When;
        // Emptied after the key press and before the test's own line, so that anything written by
        // switching the mode is not counted.
        written.Lines.clear();
        DebugOutput(QStringLiteral("Farm 1 13 S"));
        EXPECT_EQ(written.Lines, c.Diagnostics ? QStringList{QStringLiteral("Farm 1 13 S")} : QStringList())
            << c.When;
    }
}

TEST_F(MainWindow, HintsAndTheCalculateCommandFollowTheSettings)
{
    Make();
    const struct
    {
        const char* Button;
        const char* Hint;
    } hints[] = {{"btnClose", "Close"},
                 {"btnNew", "New"},
                 {"btnOpen", "Open"},
                 {"btnAdd", "Add"},
                 {"btnSave", "Save"},
                 {"btnDuplicate", "Duplicate"},
                 {"btnDelete", "Delete"},
                 {"btnShortTerm", "Short Term"},
                 {"btnLongTerm", "Long Term"},
                 {"btnHelp", "Help"},
                 {"btnSmaller", "Smaller Text"},
                 {"btnLarger", "Larger Text"}};
    for (const auto& h : hints)
        EXPECT_EQ(Command(h.Button)->toolTip(), QLatin1String(h.Hint)) << h.Button;
    EXPECT_FALSE(Command("btnSmaller")->isEnabled());
    EXPECT_FALSE(Command("btnLarger")->isEnabled());
    EXPECT_FALSE(Command("btnCalc")->isVisible()) << "automatic calculation is on by default";
    EXPECT_FALSE(Command("itmCalculateNow")->isVisible());
    EXPECT_FALSE(Command("itmFileReopen")->isEnabled()) << "no recent files yet";

    // The settings change between two windows: the first has shown the defaults, the second is
    // made afterwards and has to pick them up. The recent file is a name alone, as the test
    // creates no such file; an entry in the list is enough to enable Reopen.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    RuveloPersist().Recent().UpdateWith(QStringLiteral("/farms/hill.rvl"));
    Make();
    EXPECT_TRUE(Command("btnCalc")->isVisible());
    EXPECT_TRUE(Command("sepCalc")->isVisible());
    EXPECT_TRUE(Command("itmCalculateNow")->isVisible());
    EXPECT_TRUE(Command("itmFileReopen")->isEnabled());
    Window->show();
    // With automatic calculation off the button is there, but with no farm open it stays disabled.
    EXPECT_FALSE(Command("btnCalc")->isEnabled());
}

TEST_F(MainWindow, StartsInTheDetailViewAndShowsTheViewAreaAfterItsTimer)
{
    // Make and show instead of Start, which would wait for the timer and so miss the state before
    // it.
    Make().show();
    EXPECT_FALSE(LiteViewMode) << "without the Lite view the window shows the detail view";
    EXPECT_TRUE(Window->pnlLeft()->isVisible());
    EXPECT_TRUE(Window->MenuPanel1()->isVisible());
    // isHidden tells that the panel itself is hidden; a false isVisible could also come from a
    // parent that is not shown.
    EXPECT_TRUE(Window->pnlPlot()->isHidden());
    EXPECT_TRUE(Window->StartupTimerActive());
    EXPECT_FALSE(Command("mnuScenarios")->isVisible());
    EXPECT_FALSE(Command("itmNewDairy")->isVisible());
    EXPECT_TRUE(Command("itmNewSheep")->isVisible());
    ASSERT_TRUE(WaitFor([this] { return Window->pnlPlot()->isVisible(); }, "the plot panel to show"));
    EXPECT_TRUE(FarmData().None());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_FALSE(Command("itmShowPrintPreview")->isEnabled()) << "until the print preview is there";
}

TEST_F(MainWindow, LoadsTheStockClassSchemesWhenFirstShown)
{
    // Prepares a scheme that exists on disk alone: a copy of the classic one is renamed, saved,
    // and then dropped from memory by Clear. If Hill is current at the end, it can only have been
    // loaded. Saving has to come before clearing.
    StockClassSchemes.Rename(StockClassSchemes.Duplicate(*StockClassSchemes.Classic()),
                             QStringLiteral("Hill"));
    ASSERT_TRUE(StockClassSchemes.SaveAll());
    StockClassSchemes.Clear();
    RuveloPersist().SetAsString(QStringLiteral("StockClassScheme"), QStringLiteral("Hill"));
    Make();
    EXPECT_EQ(StockClassSchemes.Count(), 1) << "not before the window shows";
    Window->show();
    EXPECT_EQ(StockClassSchemes.Current()->Name(), QStringLiteral("Hill"));
}

TEST_F(MainWindow, TheExperimentalSheepModelIsAnnouncedWhenFirstShown)
{
    RuveloPersist().SetAsBool(QStringLiteral("AusModel"), true);
    Start();
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("NB: Tavinell is using the experimental Australian sheep model.")});
    // A second showing of the same window, to tell a message tied to the first showing from one
    // given at each.
    Window->hide();
    Window->show();
    EXPECT_EQ(Messages().size(), 1) << "only the first showing";
}

TEST_F(MainWindow, PanelColoursAsPainted)
{
    Start();
    Window->resize(900, 600);
    const QImage picture = Grab(*Window);
    Keep(picture, QStringLiteral("main-window-empty"));
    // The colour at the middle of a widget. The picture is of the whole window, so the point is
    // first mapped to the window's coordinates; these are used as image pixels without scaling.
    const auto sample = [&](QWidget* Widget) {
        return picture.pixel(Widget->mapTo(Window.get(), Widget->rect().center()));
    };
    EXPECT_EQ(sample(Window->TreeView1()), qRgb(191, 201, 215));
    EXPECT_EQ(sample(Window->MenuPanel1()), qRgb(209, 215, 226));
    EXPECT_EQ(sample(Window->pnlPlot()), qRgb(192, 192, 192)) << "the button face";
    auto* splitter = Window->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    ASSERT_NE(splitter, nullptr);
    // In a QSplitter, handle 0 lies before the first widget and is hidden; handle 1 is the one
    // between the first two.
    QWidget* handle = splitter->handle(1);
    EXPECT_EQ(picture.pixel(handle->mapTo(Window.get(), QPoint(1, handle->height() / 4))),
              qRgb(191, 201, 215));
}

TEST_F(MainWindow, KeepsItsLayoutFromOneRunToTheNext)
{
    Start();
    Window->setGeometry(40, 50, 700, 500);
    auto* splitter = Window->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    // The splitter may adjust the sizes it is asked for, so the widths are read back after the
    // events have run and those are what the next run is compared with.
    splitter->setSizes({230, 460});
    QApplication::processEvents();
    const int left = Window->pnlLeft()->width();
    const int menu = Window->MenuPanel1()->width();
    EXPECT_TRUE(Window->close());

    // Makes a new window in the same process; the layout reaches it through the persistent
    // settings and not through the closed window.
    Start();
    EXPECT_EQ(Window->geometry(), QRect(40, 50, 700, 500));
    EXPECT_EQ(Window->pnlLeft()->width(), left);
    EXPECT_EQ(Window->MenuPanel1()->width(), menu);
}

TEST_F(MainWindow, ALayoutOffTheScreensComesBackOntoOne)
{
    // A placement far outside, 600 by 400 at (20000, 15000), stored under the main window's name
    // before the window is made, so that it is what the window finds.
    TFormPlacement away;
    away.Left = 20000;
    away.Top = 15000;
    away.Width = 600;
    away.Height = 400;
    RuveloPersist().SaveForm(QStringLiteral("Main"), away);
    Start();
    // The rectangle around the screens of the virtual desktop. The whole window has to lie in it,
    // not just a corner.
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    EXPECT_TRUE(screen.contains(Window->geometry()))
        << Window->geometry().x() << "," << Window->geometry().y();
}

TEST_F(MainWindow, OpensTheFarmTheCommandLineNames)
{
    const QString file = SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl"));
    Start({file});
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    TFarm* farm = FarmData().Current();
    EXPECT_EQ(farm->Name(), QStringLiteral("Hill Farm"));
    EXPECT_EQ(farm->General().LastUsedFileName(), file);
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite - hill.rvl"));
    // The platform follows the title of every window, dialogs and message
    // boxes included, with the application's display name once one is set:
    // it stays unset, so a dialog shows its own caption alone, and the
    // window's caption, which the task bar shows, names the program.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "no window's title is followed by the main window's caption";
    // The panel pads the caption with one space on each side.
    EXPECT_EQ(Window->pnlDate()->text(),
              QLatin1Char(' ') + farm->Cal()->Display().Caption() + QLatin1Char(' '));
    EXPECT_TRUE(Window->pnlPlot()->isVisible());
    EXPECT_TRUE(Messages().isEmpty());
}

// A farm opened from the temporary folder (a mail's attachment, a
// download) is saved into the file folder, and the user is told so when it
// opens: the title names the file Save writes, and the message where it
// is, also that a file of its name there is replaced. The file opened stays
// as it was.
TEST_F(MainWindow, AFarmFromATemporaryFolderIsSavedIntoTheFileFolder)
{
    // The extension differs from the one saved, in kind and in case: Hill.RVD is to become
    // Hill.rvx, with the base name kept.
    const QString file = SaveNewFarm(TemporaryFolder() + QStringLiteral("/Hill.RVD"));
    QFile opened(file);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    // Kept to compare with the file after each save.
    const QByteArray bytes = opened.readAll();
    opened.close();
    const QString fileFolder = Root.path() + QStringLiteral("/farm-files");
    const QString saveAs = fileFolder + QStringLiteral("/Hill.rvx");
    RuveloPersist().SetAsString(QStringLiteral("FileDir"), fileFolder);
    EXPECT_TRUE(TfrmRuveloMain::IsTemporaryFile(file));
    EXPECT_FALSE(TfrmRuveloMain::IsTemporaryFile(FarmFolder() + QStringLiteral("/hill.rvl")));
    const QString told = QStringLiteral("Hill.RVD was opened from a temporary folder: Save writes it to ") +
                         QDir::toNativeSeparators(saveAs);
    // Two rounds whose order matters. In the first there is no Hill.rvx in the file folder, so the
    // message ends with a full stop; the Save of that round creates the file, and so the second is
    // told that it will be replaced.
    for (const QString& message :
         {told + QLatin1Char('.'), told + QStringLiteral(", replacing the file there.")}) {
        SCOPED_TRACE(message.toStdString());
        // Ends the previous round as the end of a run would: the window, the open farms and the
        // recorded messages go, while the settings and the files on disk stay.
        Window.reset();
        FarmData().CloseAll();
        UI.Entries.clear();
        Start({file});
        TFarm* farm = FarmData().Current();
        ASSERT_NE(farm, nullptr);
        EXPECT_EQ(farm->General().LastUsedFileName(), saveAs);
        EXPECT_TRUE(QDir(fileFolder).exists()) << "the folder is made";
        EXPECT_EQ(Messages(), QStringList{message});
        EXPECT_EQ(UI.Entries.at(0).Kind, mkInformation);
        EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite - Hill.rvx"));
        EXPECT_EQ(farm->FileNameWithPath(), saveAs);
        EXPECT_TRUE(farm->Saved()) << "nothing changed yet";

        // Save as the user saves: the key to the window.
        ASSERT_TRUE(WaitForActive(Window.get()));
        // Gives Save a change to write, and one that can be recognised in the file.
        farm->SetName(QStringLiteral("Hill Station"));
        SettleChanges();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(farm->Saved());
        // A separate farm read from disk, so the check is of what was written and not of the farm
        // in memory.
        TFarm written;
        written.LoadFromFile(saveAs);
        EXPECT_EQ(written.Name(), QStringLiteral("Hill Station"));
        // Opened anew in each round, so reading starts at the beginning; it is closed again below,
        // as a QFile that is open cannot be opened once more.
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
        EXPECT_EQ(opened.readAll(), bytes) << "the file opened is not written";
        opened.close();
        // And on: the window goes on with the farm where it is saved.
        SettleChanges();
        EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite - Hill.rvx"));
        // Further work in the window, to see that it does not bring the message up again.
        Window->SelectObject(farm->Plans().Plans(0));
        SettleChanges();
        EXPECT_EQ(Messages(), QStringList{message}) << "told once";
    }
}

TEST_F(MainWindow, AFarmThatFailsToLoadIsClosedAndItsMessageShown)
{
    const QString damaged = FarmFolder() + QStringLiteral("/damaged.rvl");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x01\x02\x03");
    file.close();
    Start({damaged});
    EXPECT_TRUE(FarmData().None());
    // Fatal, as the entry is read next. The count also shows that the failure gives one message
    // and no follow-up. Of its text the part up to the colon is compared, leaving the reason free.
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_EQ(UI.Entries[0].Kind, mkError);
    EXPECT_TRUE(UI.Entries[0].Text.startsWith(QStringLiteral("Cannot read \"%1\": ").arg(damaged)))
        << "the message names the file, as File, Open's does: " << UI.Entries[0].Text.toStdString();
    EXPECT_TRUE(Window->pnlPlot()->isVisible()) << "the window stays usable";
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite"));
}

TEST_F(MainWindow, AGroupIndexOpensItsFarmsAndReportsTheMissingOnes)
{
    const QString folder = FarmFolder();
    SaveNewFarm(folder + QStringLiteral("/north.rvl"), QStringLiteral("North"));
    // This file does exist, so its absence from the result comes from the index's numbering and
    // not from a missing file.
    SaveNewFarm(folder + QStringLiteral("/south.rvl"), QStringLiteral("South"));
    SaveNewFarm(folder + QStringLiteral("/east.rvl"), QStringLiteral("East"));
    const QString index = folder + QStringLiteral("/group.tvk");
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four lines: Farm0 to Farm3 are looked up, so Farm4 never is, and
    // Farm3, which the index skips, gives nothing.
    file.write("[Farms]\r\nFarm0=north.rvl\r\nFarm1=missing.rvl\r\nFarm4=south.rvl\r\nFarm2=" +
               (folder + QStringLiteral("/east.rvl")).toUtf8() + "\r\n");
    file.close();

    // The argument after the index is neither opened nor reported: the farms and the message
    // checked below come from the index alone.
    Start({index, QStringLiteral("ignored.csv")});
    // Traced by number: Farm0 is North; Farm1 is missing and gives the message; Farm2 is East,
    // given by its full path; Farm3 has no line; Farm4 is not reached. The farms stand in the
    // order of their numbers and not of the lines.
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    EXPECT_EQ(FarmData().Farms().Farms(0)->Name(), QStringLiteral("North"))
        << "a name as the index stores it is found beside the index";
    EXPECT_EQ(FarmData().Farms().Farms(1)->Name(), QStringLiteral("East"));
    EXPECT_TRUE(FarmData().Farms().Farms(0)->Saved());
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("File ") + folder + QStringLiteral("/missing.rvl not found.")});
}

TEST_F(MainWindow, ClosingAsksAboutUnsavedFarms)
{
    Start();
    TFarm* farm = FarmData().AddFarm();
    farm->SetName(QStringLiteral("Hill"));
    // Marked unsaved outright, as this flag is what makes closing ask.
    farm->SetSaved(false);
    // The answer is laid ready first, because the question is asked and answered inside close.
    // Cancel refuses the closing; No, below, lets it go through without saving.
    UI.Answers = {mbCancel};
    EXPECT_FALSE(Window->close());
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_EQ(UI.Entries[0].Text, QStringLiteral("Save Hill first?"));
    UI.Answers = {mbNo};
    EXPECT_TRUE(Window->close());
}

TEST_F(MainWindow, TheStatusShowsTheDisplayRangeAndHidesTheYearButtonsForOneYear)
{
    Start({SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl"))});
    EXPECT_FALSE(Window->pnlDate()->text().trimmed().isEmpty());
    EXPECT_TRUE(Command("sepDate")->isVisible());
    for (const char* name : {"btnYear1", "btnYear2", "btnBackOne", "btnFwdOne", "btnBothYears"})
        EXPECT_FALSE(Command(name)->isVisible()) << name;
    EXPECT_EQ(Window->pnlHideStatus()->text(), QString()) << "the farm selected: no plan to show";
    // Show Status belongs to a plan, so its caption appears once one is selected.
    Window->SelectObject(FarmData().Current()->Plans().Items(0));
    EXPECT_EQ(Window->pnlHideStatus()->text(), QStringLiteral("Show Status"));
    QTest::mouseClick(Window->pnlHideStatus(), Qt::LeftButton);
    EXPECT_TRUE(ShowPlanStatus);
    EXPECT_EQ(Window->pnlHideStatus()->text(), QStringLiteral("Hide"));
    // The fixture's destructor does not put this flag back, so the test does.
    ShowPlanStatus = false;
}

// Show Status puts the plan's feasibility into the status panel: bold, blue
// or red, while the model is up to date; greyed and plain while a change
// waits for a run.
TEST_F(MainWindow, TheStatusPanelShowsWhetherThePlanIsFeasible)
{
    Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
    TPlan* plan = FarmData().Current()->Plans().ActualOrPlan();
    ASSERT_NE(plan, nullptr);
    Window->SelectObject(plan);
    QLabel* status = Window->pnlStatus();
    EXPECT_EQ(status->text(), QString()) << "until asked for";
    QTest::mouseClick(Window->pnlHideStatus(), Qt::LeftButton);
    ASSERT_TRUE(ShowPlanStatus);
    // Reads the panel afresh at each call, so one comparison covers text, weight, enabled state
    // and colour together.
    const auto shown = [status] {
        return std::tuple{status->text(), status->font().bold(), status->isEnabled(),
                          status->palette().color(QPalette::WindowText)};
    };
    const QColor blue(Qt::blue);
    const QColor red(Qt::red);
    EXPECT_EQ(shown(), std::tuple(QStringLiteral("Feasible"), true, true, blue));

    // Shrinks the blocks to one hectare each, too little for the plan. Automatic calculation is
    // still on here, so the result is up to date when the status is refreshed.
    for (int i = 0; i < plan->Blocks().Count(); ++i)
        plan->Blocks().Blocks(i)->Paddocks().SetArea(1);
    Window->RefreshStatus();
    EXPECT_EQ(shown(), std::tuple(QStringLiteral("Not Feasible"), true, true, red)) << "one hectare a block";
    Keep(Grab(*Window), QStringLiteral("plan-status"));

    // Turned off before the area changes, so that the change stays uncalculated. The panel then
    // keeps the last result, Not Feasible, but plain and disabled; the colour is not checked in
    // this state.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    plan->Blocks().Blocks(0)->Paddocks().SetArea(2);
    Window->RefreshStatus();
    EXPECT_EQ(std::get<0>(shown()), QStringLiteral("Not Feasible"));
    EXPECT_FALSE(std::get<1>(shown()));
    EXPECT_FALSE(std::get<2>(shown())) << "not run since the change";
    // Back on for the rest of the test, as the setting is kept outside the window.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);

    QTest::mouseClick(Window->pnlHideStatus(), Qt::LeftButton);
    EXPECT_EQ(status->text(), QString()) << "hidden again";
    ShowPlanStatus = false;
}

TEST_F(MainWindow, PaintsItselfWithAFarmOpen)
{
    // The picture of the README: the program's sample farm opened from the
    // command line, its tree and the farm's view list.
    Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    Window->resize(983, 622);
    // The farm and its scenario opened, as the user opens them.
    Window->TreeView1()->expandToDepth(1);
    const QImage picture = Grab(*Window);
    Keep(picture, QStringLiteral("main-window"));
    EXPECT_EQ(picture.size(), QSize(983, 622));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite - standard-farm.rvl"));
    const QLabel* date = Window->pnlDate();
    // Counts dark pixels in the date panel, those with a grey value under 100 of 255. This shows
    // that text was painted without depending on the font's exact shapes.
    int ink = 0;
    for (int x = 0; x < date->width(); ++x)
        for (int y = 0; y < date->height(); ++y)
            ink += qGray(picture.pixel(date->mapTo(Window.get(), QPoint(x, y)))) < 100 ? 1 : 0;
    EXPECT_GT(ink, 20) << "the status toolbar shows the display range";
    // A point near the tree's left edge, where the background is expected and not a caption.
    EXPECT_EQ(picture.pixel(Window->TreeView1()->mapTo(Window.get(), QPoint(3, 200))), qRgb(191, 201, 215));
    EXPECT_EQ(Window->TreeView1()->topLevelItem(0)->text(0), FarmData().Current()->NamePlusScenario());
    // A node for the first enterprise shows that the tree reaches from the farm through its plan
    // down to the enterprises.
    EXPECT_NE(Window->NodeOf(FarmData().Current()->Plans().Plans(0)->Enterprises().Enterprises(0)), nullptr);
    // Fatal, so that the first item is not read from an empty list.
    ASSERT_GT(Window->MenuPanel1()->Count(), 0);
    EXPECT_EQ(Window->MenuPanel1()->Items(0)->Caption(), QStringLiteral("Properties"));
}

} // namespace
