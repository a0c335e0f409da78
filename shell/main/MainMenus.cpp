// The main window's menus and toolbars: every command with its name,
// caption and shortcut.

#include "core/app/ProductInfo.h"
#include "core/farm/FarmData.h"
#include "shell/main/Guard.h"
#include "shell/main/Pictures.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ShellHooks.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>

#include <array>

namespace {

// One entry of the menus. Parent names the menu it goes in ("MainMenu1" for
// the menu bar, or one of the tree's pop-up menus); an entry with Submenu
// set is a menu of its own; an entry captioned "-" is a divider, known by
// its name when it has one.
struct TMenuEntry
{
    // BuildMenus looks this up among the menus made so far, so a submenu's own row must stand
    // above the rows that name it. "MainMenu1" is not among them and gives null, which only a
    // Submenu row can handle: a plain item or a divider needs a real parent menu.
    const char* Parent;
    // The key under which the command, its handler and its shortcut are found. The lock's table in
    // MainLock.cpp uses the same names, so a command renamed here must be renamed there too. Only
    // a divider may leave it empty.
    const char* Name;
    const char* Caption;
    // Written as QKeySequence reads it, such as "Ctrl+Shift+S"; null means no key. BuildMenus does
    // not look at it for a submenu or a divider.
    const char* Shortcut = nullptr;
    bool Submenu = false;
};

// The rows of a menu appear in the order they have here. Some submenus, such as itmFileReopen,
// itmRecover and itmNewMob, have no rows of their own, so BuildMenus leaves them empty.
constexpr TMenuEntry MenuEntries[] = {
    {"MainMenu1", "mnuFile", "&File", nullptr, true},
    {"mnuFile", "itmNew", "New", "Ctrl+N"},
    {"mnuFile", "itmAddNew", "Add New"},
    {"mnuFile", "itmOpen", "Open...", "Ctrl+O"},
    {"mnuFile", "itmFileReopen", "Reopen", nullptr, true},
    {"mnuFile", "itmAdd", "Add...", "Ctrl+A"},
    {"mnuFile", "", "-"},
    {"mnuFile", "itmSave", "Save", "Ctrl+S"},
    {"mnuFile", "itmSaveAs", "Save As...", "Ctrl+Shift+S"},
    {"mnuFile", "itmSaveAs6371", "Save As 6.3.71..."},
    {"mnuFile", "itmSaveAs645", "Save As 6.4.5..."},
    {"mnuFile", "itmSaveGroup", "Save Group...", nullptr, true},
    {"itmSaveGroup", "asseparatefileswithindexrvxdi1", "... as separate files with index (rvxi)"},
    {"itmSaveGroup", "intoasinglefilervxg1", "... into a single file (rvxg)"},
    {"mnuFile", "itmClose1", "Close", "Ctrl+W"},
    {"mnuFile", "sepClose", "-"},
    {"mnuFile", "itmSettings", "Settings..."},
    {"mnuFile", "itmStockClasses", "Stock Classes..."},
    {"mnuFile", "itmShowPrintPreview", "Show Print Preview..."},
    {"mnuFile", "itmShowExclusions", "Show Exclusions", "Ctrl+Alt+E"},
    {"mnuFile", "ShowDiagnostics1", "Show Diagnostics", "Ctrl+Alt+D"},
    {"mnuFile", "sepDiagnostics", "-"},
    {"mnuFile", "itmSendToHelpdesk", "Send to Helpdesk..."},
    {"mnuFile", "itmSendTo", "Send to..."},
    {"mnuFile", "itmRecover", "Restore backup from", nullptr, true},
    {"mnuFile", "", "-"},
    {"mnuFile", "itmExit", "Exit", "Ctrl+Q"},

    {"MainMenu1", "mnuEdit", "&Edit", nullptr, true},
    {"mnuEdit", "itmUndo", "&Undo Last Action", "Ctrl+Z"},
    {"mnuEdit", "", "-"},
    {"mnuEdit", "itmCut", "Cut", "Ctrl+X"},
    {"mnuEdit", "itmCopy", "Copy", "Ctrl+C"},
    {"mnuEdit", "itmPaste", "Paste", "Ctrl+V"},

    {"MainMenu1", "mnuObject", "&Object", nullptr, true},
    {"mnuObject", "itmNewObject", "New", nullptr, true},
    {"itmNewObject", "itmNewBlock", "Block"},
    {"itmNewObject", "itmNewEnterprise", "Enterprise", nullptr, true},
    {"itmNewEnterprise", "itmNewSheep", "Sheep"},
    {"itmNewEnterprise", "itmNewBeef", "Beef"},
    {"itmNewEnterprise", "itmNewDeer", "Deer"},
    {"itmNewEnterprise", "itmNewDairy", "Dairy"},
    {"itmNewObject", "itmNewMob", "Mob", nullptr, true},
    {"mnuObject", "itmDuplicate", "Duplicate", "Ctrl+D"},
    {"mnuObject", "itmDelete", "Delete", "Ctrl+Del"},
    {"mnuObject", "itmRename", "Rename"},
    {"mnuObject", "itmScale", "Scale..."},
    {"mnuObject", "itmTouch1", "Touch", "Ctrl+T"},

    {"MainMenu1", "mnuTools", "&Tools", nullptr, true},
    {"mnuTools", "itmHidePlan", "Hide Plan"},
    {"mnuTools", "itmCalculateNow", "Calculate Now", "F9"},
    {"mnuTools", "itmConverttoRVX", "Convert to RVX"},
    {"mnuTools", "", "-"},
    {"mnuTools", "itmExtend", "Extend One Year"},
    {"mnuTools", "itmDropFirstYear", "Drop First Year"},
    {"mnuTools", "itmDropLastYear", "Drop Final Year"},
    {"mnuTools", "itmWrap", "Wrap"},
    {"mnuTools", "", "-"},
    {"mnuTools", "itmImport", "Import..."},
    {"mnuTools", "itmLiteView", "Detail View", "Ctrl+Alt+Y"},
    {"mnuTools", "itmDataDump", "Data Dump..."},
    {"mnuTools", "itmAddStandardFarm", "Add Standard Farm"},
    {"mnuTools", "itmAddStandardEnterprise", "Add Standard Enterprise", nullptr, true},
    {"mnuTools", "itmShowday", "Showday..."},

    {"MainMenu1", "mnuScenarios", "&Scenario", nullptr, true},
    {"mnuScenarios", "itmNewScenario", "New Scenario..."},
    {"mnuScenarios", "itmAddScenario", "Add Existing..."},
    {"mnuScenarios", "sepScenarios", "-"},
    {"mnuScenarios", "itmSaveGroup1", "Save Group...", nullptr, true},
    {"itmSaveGroup1", "asseparatefileswithindexrvxi1", "... as separate files with index (rvxi)"},
    {"itmSaveGroup1", "intoasinglefilervxg2", "... into a single file (rvxg)"},

    {"MainMenu1", "mnuModify", "&Modify", nullptr, true},
    {"mnuModify", "itmModifyPasture", "Adjust &Pasture Growth..."},
    {"mnuModify", "itmModifyNitrogen", "Add Nitrogen..."},
    {"mnuModify", "itmModifySupps", "Feed Supplements..."},
    {"mnuModify", "itmModifyWeights", "Reduce Live Weights..."},
    {"mnuModify", "itmModifyNumbers", "Adjust &Numbers..."},
    {"mnuModify", "itmModifySales", "Sell Stock..."},

    {"MainMenu1", "mnuTarnwick", "&Tarnwick", nullptr, true},
    {"mnuTarnwick", "LoadLocalCopy1", "Open Local File..."},
    {"mnuTarnwick", "itmSaveToLocal", "Save As Local File..."},
    {"mnuTarnwick", "itmLoadFromDB", "Load from Database..."},
    {"mnuTarnwick", "itmUpdateFromQOR", "Update from QOR..."},

    {"MainMenu1", "mnuHelp", "&Help", nullptr, true},
    {"mnuHelp", "itmHelp", "Help", "F1"},
    {"mnuHelp", "itmUpdates", "Check for Updates..."},
    {"mnuHelp", "itmAbout", "About"},

    // The tree's pop-up menus.
    {"mnuAllFarms", "SaveAll1", "Save All"},
    {"mnuAllFarms", "itmCloseAll", "Close All"},

    {"mnuFarm", "Save1", "Save"},
    {"mnuFarm", "itmClose", "Close"},
    {"mnuFarm", "sepMakeActive", "-"},
    {"mnuFarm", "itmMakeActive", "Make Active"},

    {"mnuPlan", "itmNewBlock1", "New Block"},
    {"mnuPlan", "itmNewEnterprise1", "New Enterprise", nullptr, true},
    {"itmNewEnterprise1", "itmNewSheep1", "Sheep"},
    {"itmNewEnterprise1", "itmNewBeef1", "Beef"},
    {"itmNewEnterprise1", "itmNewDeer1", "Deer"},
    {"itmNewEnterprise1", "itmNewDairy1", "Dairy"},
    {"mnuPlan", "", "-"},
    {"mnuPlan", "itmLock", "Lock"},
    {"mnuPlan", "itmSaveTVN", "Save as TVN"},
    {"mnuPlan", "itmCopyTo", "Copy to Plan..."},

    {"mnuEnterprise", "itmNewMob1", "New Mob", nullptr, true},
    {"mnuEnterprise", "", "-"},
    {"mnuEnterprise", "itmDuplicate2", "Duplicate"},
    {"mnuEnterprise", "itmDelete2", "Delete"},
    {"mnuEnterprise", "itmRename2", "Rename"},
    {"mnuEnterprise", "itmScale2", "Scale..."},

    {"mnuGeneric", "itmDuplicate3", "Duplicate"},
    {"mnuGeneric", "itmDelete3", "Delete"},
    {"mnuGeneric", "itmRename3", "Rename"},
    {"mnuGeneric", "itmScale3", "Scale..."},
    {"mnuGeneric", "itmTouch", "Touch"},
};

// The tree's pop-up menus, one for each kind of node.
constexpr const char* PopupMenus[] = {"mnuAllFarms", "mnuGeneric", "mnuEnterprise", "mnuFarm", "mnuPlan"};

// The commands of each handler: a menu item, a pop-up item and a button
// with the same effect run one handler.
struct TCommandGroup
{
    // Unused places are null and are skipped when the commands are connected. CloseClick fills all
    // four, so a handler with a fifth name needs a larger array.
    std::array<const char*, 4> Names;
    // Takes no arguments, so a handler is not told which of its names was run: TermClick is the
    // same call for btnShortTerm and btnLongTerm.
    void (TfrmRuveloMain::*Handler)();
};

// Items that never show in the menu; only their shortcuts reach them.
constexpr const char* NeverShown[] = {"itmShowExclusions", "ShowDiagnostics1", "itmTouch1", "itmTouch"};

// The commands whose parts are not built yet, with the part each belongs
// to: until it is built, each says that its part is not available, so that
// no command the window offers does nothing. A part that is built connects
// its commands in ConnectCommands and leaves this table.
struct TStandIn
{
    // As in TCommandGroup, the places left over are null and are skipped.
    std::array<const char*, 8> Names;
    // Handed to RaiseNotAvailable when one of the commands is run.
    const char* Part;
};

// These entries are put into FHandlers last, and an insert replaces what the name had, so a name
// left here would displace a handler stored for it earlier.
constexpr TStandIn StandIns[] = {
    {{"itmModifyPasture", "itmModifyNitrogen", "itmModifySupps", "itmModifyWeights", "itmModifyNumbers",
      "itmModifySales"},
     "Modifying the farm to meet its feed demand"},
};

} // namespace

// Builds in an order that matters: the pop-up menus first, since rows name them as parents, then
// the rows, and only then the steps that look up finished menus and commands by name. The handlers
// need not exist yet, because each item looks its handler up when it is triggered, so
// ConnectCommands may follow later.
void TfrmRuveloMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Alt and a menu's letter drop the menu without the bar taking the
    // focus (see eventFilter).
    bar->installEventFilter(this);
    // Another name for the member, not a copy: Menu and the aboutToShow connections below find the
    // menus through FMenus.
    QHash<QString, QMenu*>& menus = FMenus;
    for (const char* popup : PopupMenus) {
        // The window owns the pop-ups, as no menu bar or other menu holds them. They go into
        // FMenus only, not into FCommands, since no item opens them.
        auto* menu = new QMenu(this);
        menu->setObjectName(QLatin1String(popup));
        menus.insert(QLatin1String(popup), menu);
    }
    for (const TMenuEntry& entry : MenuEntries) {
        const QString parentName = QLatin1String(entry.Parent);
        // Null for the rows of the menu bar, which is not in the hash.
        QMenu* parent = menus.value(parentName);
        const QString name = QLatin1String(entry.Name);
        const QString caption = QLatin1String(entry.Caption);
        if (caption == QLatin1String("-")) {
            // Every divider is added, but only a named one is kept in FCommands, where it can be
            // found again to be hidden along with the items around it.
            QAction* divider = parent->addSeparator();
            if (!name.isEmpty()) {
                divider->setObjectName(name);
                FCommands.insert(name, divider);
            }
            continue;
        }
        if (entry.Submenu) {
            // Without a parent menu the entry becomes a top-level menu of the bar.
            QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(name);
            // The menu and the action that opens it share one name, so the submenu can be greyed
            // or hidden like any command. The menu's own name matters too: LockOfCommand reads it
            // from an item's parent, so that an item added under itmNewMob counts as itmNewMob.
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            FCommands.insert(name, menu->menuAction());
            continue;
        }
        QString text = caption;
        if (entry.Shortcut) {
            // The shortcut belongs to the window; the item only shows it.
            const QKeySequence keys(QLatin1String(entry.Shortcut));
            // A menu draws what follows the tab in its shortcut column, so Save becomes "Save", a
            // tab and the platform's spelling of Ctrl+S. SetCommandCaption and MayRunCommand split
            // the text at this tab, so it has to stay the only one.
            text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
            // Being apart from the action, the key does not depend on the item being visible. That
            // is how Ctrl+Alt+D still reaches ShowDiagnostics1, which is hidden below.
            auto* shortcut = new QShortcut(keys, this);
            shortcut->setObjectName(name + QStringLiteral("Shortcut"));
            // The program ends from any of its windows, a floating view's
            // too; a modal dialog open keeps the key to itself.
            if (name == QLatin1String("itmExit"))
                shortcut->setContext(Qt::ApplicationShortcut);
            // The name is captured by value because the loop's variable is gone when the key is
            // pressed. Key, menu item and toolbar button all go through RunCommand with the same
            // kind of lookup; a name with no handler passes an empty one.
            connect(shortcut, &QShortcut::activated, this,
                    [this, name] { RunCommand(name, FHandlers.value(name)); });
            // Kept by name, since the action itself knows nothing of its key.
            FShortcuts.insert(name, shortcut);
        }
        // The new action gets the menu as its parent, which LockOfCommand relies on to get from an
        // item to the menu it belongs to.
        QAction* action = parent->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, name] { RunCommand(name, FHandlers.value(name)); });
        FCommands.insert(name, action);
    }
    // Has to follow the loop, as the actions are found by name and do not exist before it.
    for (const char* name : NeverShown)
        SetCommandVisible(name, false);

    // Connects a menu's handler to the moment before the menu opens. The handler is captured by
    // value, as this helper's arguments are gone by then.
    const auto onShow = [this](const char* Menu, void (TfrmRuveloMain::*Handler)()) {
        connect(FMenus.value(QLatin1String(Menu)), &QMenu::aboutToShow, this, [this, Handler] {
            RunGuarded([this, Handler] {
                (this->*Handler)();
                // Comes after the menu's own handler, so that the state of the lockable commands
                // is worked out last and an item the handler has just enabled can still be greyed
                // by the lock.
                RefreshLockedCommands();
            });
        });
    };
    onShow("mnuFile", &TfrmRuveloMain::FileMenuPopup);
    onShow("mnuEdit", &TfrmRuveloMain::EditMenuPopup);
    onShow("mnuObject", &TfrmRuveloMain::ObjectMenuPopup);
    onShow("mnuTools", &TfrmRuveloMain::ToolsMenuPopup);
    onShow("mnuScenarios", &TfrmRuveloMain::ScenariosMenuPopup);
    onShow("mnuModify", &TfrmRuveloMain::ModifyMenuPopup);
    // This menu has no handler of its own. Two of its items need a farm to work on and follow
    // whether any is open; the other two are not touched here.
    connect(FMenus.value(QStringLiteral("mnuTarnwick")), &QMenu::aboutToShow, this, [this] {
        const bool anyFarm = FarmData().Any();
        SetCommandEnabled("itmSaveToLocal", anyFarm);
        SetCommandEnabled("itmUpdateFromQOR", anyFarm);
    });
    // The clipboard commands follow the focus, their keys included; Save
    // follows the typing into the field that has it.
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        RunGuarded([this, Now] {
            RefreshClipboardCommands();
            WatchTyping(Now);
        });
    });

    // The product's name is known only when the program runs, so the captions in the constant
    // table are replaced here.
    const QString product = ProductInfo().Name();
    // Setting the text replaces all of it, so the tab and the key have to be put back by hand; the
    // F1 shortcut itself was made in the loop and is not affected.
    Command(QStringLiteral("itmHelp"))
        ->setText(product + QStringLiteral(" Help\t") +
                  QKeySequence(Qt::Key_F1).toString(QKeySequence::NativeText));
    Command(QStringLiteral("itmAbout"))->setText(QStringLiteral("About ") + product);
}

// Fills in the handlers that menu items, buttons and shortcuts look up by name. An entry that
// shares a line with others runs exactly the same code: itmSaveToLocal is a plain Save As, and
// LoadLocalCopy1 a plain Open.
void TfrmRuveloMain::ConnectCommands()
{
    const TCommandGroup groups[] = {
        {{"itmExit"}, &TfrmRuveloMain::ExitClick},
        {{"ShowDiagnostics1"}, &TfrmRuveloMain::ShowDiagnosticsClick},
        {{"itmShowExclusions"}, &TfrmRuveloMain::ShowExclusionsClick},
        {{"itmLiteView"}, &TfrmRuveloMain::LiteViewClick},
        {{"itmShowPrintPreview"}, &TfrmRuveloMain::ShowPrintPreviewClick},
        {{"btnNew", "itmNew", "itmAddNew"}, &TfrmRuveloMain::NewClick},
        {{"btnOpen", "itmOpen", "LoadLocalCopy1"}, &TfrmRuveloMain::OpenClick},
        {{"btnAdd", "itmAdd", "itmAddScenario"}, &TfrmRuveloMain::AddClick},
        {{"btnSave", "itmSave", "Save1"}, &TfrmRuveloMain::SaveClick},
        {{"SaveAll1"}, &TfrmRuveloMain::SaveAllClick},
        {{"itmSaveAs", "itmSaveToLocal"}, &TfrmRuveloMain::SaveAsClick},
        {{"itmSaveAs6371"}, &TfrmRuveloMain::SaveAs6371Click},
        {{"itmSaveAs645"}, &TfrmRuveloMain::SaveAs645Click},
        {{"asseparatefileswithindexrvxdi1", "asseparatefileswithindexrvxi1"},
         &TfrmRuveloMain::SaveGroupIndexClick},
        {{"intoasinglefilervxg1", "intoasinglefilervxg2"}, &TfrmRuveloMain::SaveGroupFileClick},
        {{"itmSaveTVN"}, &TfrmRuveloMain::SaveTVNClick},
        {{"itmConverttoRVX"}, &TfrmRuveloMain::ConvertToRVXClick},
        {{"btnClose", "itmClose1", "itmClose", "itmCloseAll"}, &TfrmRuveloMain::CloseClick},
        {{"itmSendTo"}, &TfrmRuveloMain::SendToClick},
        {{"itmSendToHelpdesk"}, &TfrmRuveloMain::SendToHelpdeskClick},
        {{"itmImport"}, &TfrmRuveloMain::ImportClick},
        {{"btnUndo", "itmUndo"}, &TfrmRuveloMain::UndoClick},
        {{"btnCalc", "itmCalculateNow"}, &TfrmRuveloMain::CalculateNowClick},
        {{"btnShortTerm", "btnLongTerm"}, &TfrmRuveloMain::TermClick},
        {{"btnYear1"}, &TfrmRuveloMain::Year1Click},
        {{"btnYear2"}, &TfrmRuveloMain::Year2Click},
        {{"btnBackOne"}, &TfrmRuveloMain::BackOneClick},
        {{"btnFwdOne"}, &TfrmRuveloMain::FwdOneClick},
        {{"btnBothYears"}, &TfrmRuveloMain::BothYearsClick},
        {{"itmDropFirstYear"}, &TfrmRuveloMain::DropFirstYearClick},
        {{"itmDropLastYear"}, &TfrmRuveloMain::DropLastYearClick},
        {{"itmHidePlan"}, &TfrmRuveloMain::HidePlanClick},
        {{"itmExtend"}, &TfrmRuveloMain::ExtendClick},
        {{"itmDataDump"}, &TfrmRuveloMain::DataDumpClick},
        {{"itmTouch1", "itmTouch"}, &TfrmRuveloMain::TouchClick},
        {{"btnSmaller"}, &TfrmRuveloMain::SmallerClick},
        {{"btnLarger"}, &TfrmRuveloMain::LargerClick},
        {{"btnHelp", "itmHelp"}, &TfrmRuveloMain::HelpClick},
        {{"itmUpdates"}, &TfrmRuveloMain::UpdatesClick},
        {{"itmAbout"}, &TfrmRuveloMain::AboutClick},
        {{"itmLoadFromDB"}, &TfrmRuveloMain::LoadFromDBClick},
        {{"itmUpdateFromQOR"}, &TfrmRuveloMain::UpdateFromQORClick},
        {{"itmCut"}, &TfrmRuveloMain::CutClick},
        {{"itmCopy"}, &TfrmRuveloMain::CopyClick},
        {{"itmPaste"}, &TfrmRuveloMain::PasteClick},
        {{"itmSettings"}, &TfrmRuveloMain::SettingsClick},
        {{"itmStockClasses"}, &TfrmRuveloMain::StockClassesClick},
        {{"itmScale", "itmScale2", "itmScale3"}, &TfrmRuveloMain::ScaleClick},
    };
    // Runs over all four places of each group; those not filled in are null and must be skipped
    // before a string is made of them.
    for (const TCommandGroup& group : groups)
        for (const char* name : group.Names)
            if (name)
                Connect(QLatin1String(name), group.Handler);
    ConnectObjectCommands();
    ConnectStandIns();
}

void TfrmRuveloMain::ConnectStandIns()
{
    for (const TStandIn& standIn : StandIns) {
        const QString part = QLatin1String(standIn.Part);
        // The part is captured by value, so the stored handler does not depend on this loop. It
        // goes straight into FHandlers because it is a lambda and not a method of the window,
        // which is what the groups above hold.
        for (const char* name : standIn.Names)
            if (name)
                FHandlers.insert(QLatin1String(name), [part] { RaiseNotAvailable(part); });
    }
}

QMenu* TfrmRuveloMain::Menu(const QString& Name) const
{
    // Finds pop-ups, top-level menus and submenus alike, and gives null for an unknown name or for
    // the menu bar.
    return FMenus.value(Name);
}

// Changes the caption and keeps the shortcut shown beside it. A name without a command is ignored.
void TfrmRuveloMain::SetCommandCaption(const char* Name, const QString& Caption)
{
    QAction* action = Command(QLatin1String(Name));
    if (!action)
        return;
    const QString text = action->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // The kept part starts at the tab itself: for "&Undo Last Action" followed by a tab and
    // Ctrl+Z, the tab is at 17, and the text from there on is put after the new caption. Without a
    // tab the caption is the whole text.
    action->setText(tab < 0 ? Caption : Caption + text.mid(tab));
}

void TfrmRuveloMain::SetCommandHint(const char* Name, const QString& Hint)
{
    // For the two term buttons the hint is more than a tip: MayRunCommand puts it after "Change to
    // " when it asks about locked scenarios, so it has to read well there.
    if (QAction* action = Command(QLatin1String(Name)))
        action->setToolTip(Hint);
}

// Adds a button that runs its command by name, just as a menu item does. The action is returned so
// that the caller can make it checkable; a checkable button has already changed its state when its
// handler runs.
QAction* TfrmRuveloMain::AddButton(QToolBar* Bar, const char* Name, const QString& Hint, const QIcon& Icon)
{
    const QString name = QLatin1String(Name);
    QAction* action = Bar->addAction(Icon, Hint);
    action->setObjectName(name);
    action->setToolTip(Hint);
    connect(action, &QAction::triggered, this, [this, name] { RunCommand(name, FHandlers.value(name)); });
    FCommands.insert(name, action);
    return action;
}

// Named and kept like a command, so that a separator can be hidden together with the buttons it
// sets apart.
QAction* TfrmRuveloMain::AddSeparator(QToolBar* Bar, const char* Name)
{
    QAction* separator = Bar->addSeparator();
    separator->setObjectName(QLatin1String(Name));
    FCommands.insert(QLatin1String(Name), separator);
    return separator;
}

// Returns the label, for its text and font, but keeps under its name the action that wraps it.
QLabel* TfrmRuveloMain::AddPanel(QToolBar* Bar, const char* Name, int Width)
{
    auto* panel = new QLabel(Bar);
    panel->setObjectName(QLatin1String(Name));
    // Zero leaves the width to the label's content and the layout, as for pnlDate.
    if (Width > 0)
        panel->setFixedWidth(Width);
    panel->setAlignment(Qt::AlignCenter);
    // In a toolbar a widget is shown and hidden through this action and not through the widget
    // itself, so it is the action that goes into FCommands.
    QAction* action = Bar->addWidget(panel);
    action->setObjectName(QLatin1String(Name));
    FCommands.insert(QLatin1String(Name), action);
    return panel;
}

// Fills the two toolbars from left to right, so the order of the calls is the order on screen.
// Both toolbars must already exist, and the term buttons must be added before they are looked up
// for their group.
void TfrmRuveloMain::BuildToolbars()
{
    const QStyle* style = QApplication::style();
    const auto icon = [style](QStyle::StandardPixmap Pixmap) { return style->standardIcon(Pixmap); };

    FToolbarMain->setObjectName(QStringLiteral("ToolbarMain"));
    AddButton(FToolbarMain, "btnUndo", QStringLiteral("Undo"), icon(QStyle::SP_ArrowBack));
    // Checkable, so that the button stays down while the help pane is open; OpenHelpPane and
    // CloseHelpPane set it to match.
    AddButton(FToolbarMain, "btnHelp", QStringLiteral("Help"), HelpGlyph())->setCheckable(true);
    AddSeparator(FToolbarMain, "sepHelp");
    AddButton(FToolbarMain, "btnNew", QStringLiteral("New"), icon(QStyle::SP_FileIcon));
    AddButton(FToolbarMain, "btnOpen", QStringLiteral("Open"), icon(QStyle::SP_DialogOpenButton));
    AddButton(FToolbarMain, "btnAdd", QStringLiteral("Add"), icon(QStyle::SP_FileDialogNewFolder));
    AddButton(FToolbarMain, "btnSave", QStringLiteral("Save"), icon(QStyle::SP_DialogSaveButton));
    AddSeparator(FToolbarMain, "sepSave");
    AddButton(FToolbarMain, "btnDuplicate", QStringLiteral("Duplicate"),
              icon(QStyle::SP_FileDialogDetailedView));
    AddButton(FToolbarMain, "btnDelete", QStringLiteral("Delete"), icon(QStyle::SP_TrashIcon));
    AddSeparator(FToolbarMain, "sepDelete");
    AddButton(FToolbarMain, "btnLongTerm", QStringLiteral("Long Term"), TextGlyph(QStringLiteral("LT")))
        ->setCheckable(true);
    AddButton(FToolbarMain, "btnShortTerm", QStringLiteral("Short Term"), TextGlyph(QStringLiteral("ST")))
        ->setCheckable(true);
    // One of the two is always down.
    auto* term = new QActionGroup(this);
    // Pressing one button releases the other, and a click on the one that is down leaves it down;
    // its command still runs, which is why MayRunCommand compares the button with the farm's term
    // first.
    term->setExclusive(true);
    term->addAction(Command(QStringLiteral("btnLongTerm")));
    term->addAction(Command(QStringLiteral("btnShortTerm")));
    // A new group has no button down, so one is chosen here. Setting the state from code does not
    // trigger the action, so no term command runs.
    Command(QStringLiteral("btnShortTerm"))->setChecked(true);
    AddSeparator(FToolbarMain, "sepLongTerm");
    AddButton(FToolbarMain, "btnClose", QStringLiteral("Close"), icon(QStyle::SP_DialogCloseButton));
    AddSeparator(FToolbarMain, "sepClose");
    AddButton(FToolbarMain, "btnSmaller", QStringLiteral("Smaller Text"), TextGlyph(QStringLiteral("A-")));
    AddButton(FToolbarMain, "btnLarger", QStringLiteral("Larger Text"), TextGlyph(QStringLiteral("A+")));
    AddSeparator(FToolbarMain, "sepCalc");
    AddButton(FToolbarMain, "btnCalc", QStringLiteral("Calculate Now"), icon(QStyle::SP_BrowserReload));

    FToolbarStatus->setObjectName(QStringLiteral("ToolbarStatus"));
    FToolbarStatus->setWindowTitle(QStringLiteral("Status"));
    AddButton(FToolbarStatus, "btnBothYears", QStringLiteral("Show All Years"),
              TextGlyph(QStringLiteral("All")))
        ->setCheckable(true);
    AddSeparator(FToolbarStatus, "sepBothYears");
    // The year buttons outside the month buttons, each pointing the way it
    // moves the display.
    const auto named = [&icon](QStyle::StandardPixmap Pixmap, const char* Name) {
        return NamedIcon(icon(Pixmap), QLatin1String(Name));
    };
    AddButton(FToolbarStatus, "btnYear1", QStringLiteral("Previous Year"),
              named(QStyle::SP_MediaSkipBackward, "media-skip-backward"));
    AddButton(FToolbarStatus, "btnBackOne", QStringLiteral("Back One Month"),
              named(QStyle::SP_MediaSeekBackward, "media-seek-backward"));
    AddButton(FToolbarStatus, "btnFwdOne", QStringLiteral("Forward One Month"),
              named(QStyle::SP_MediaSeekForward, "media-seek-forward"));
    AddButton(FToolbarStatus, "btnYear2", QStringLiteral("Next Year"),
              named(QStyle::SP_MediaSkipForward, "media-skip-forward"));
    AddSeparator(FToolbarStatus, "sepYears");
    FpnlHideStatus = AddPanel(FToolbarStatus, "pnlHideStatus", 21);
    QFont hideFont = FpnlHideStatus->font();
    hideFont.setPointSize(7);
    hideFont.setUnderline(true);
    FpnlHideStatus->setFont(hideFont);
    FpnlHideStatus->setCursor(Qt::PointingHandCursor);
    // A label has no click signal of its own, so its mouse events are passed through the window's
    // eventFilter, which also watches the menu bar.
    FpnlHideStatus->installEventFilter(this);
    FpnlStatus = AddPanel(FToolbarStatus, "pnlStatus", 78);
    // font() gives the font as it is now; the changes are made to a copy and take effect only with
    // setFont.
    QFont statusFont = FpnlStatus->font();
    statusFont.setPointSize(9);
    statusFont.setBold(true);
    FpnlStatus->setFont(statusFont);
    AddSeparator(FToolbarStatus, "sepDate");
    FpnlDate = AddPanel(FToolbarStatus, "pnlDate", 0);
    // Added without a fixed width, so the date has at least 100 pixels but can take more when its
    // text is longer.
    FpnlDate->setMinimumWidth(100);
    QFont dateFont = FpnlDate->font();
    dateFont.setPointSize(8);
    FpnlDate->setFont(dateFont);
    FpnlUnstable = AddPanel(FToolbarStatus, "pnlUnstable", 60);
    // Starts hidden. It is hidden by name, through the action AddPanel stored, so it must come
    // after the panel is added.
    SetCommandVisible("pnlUnstable", false);
}
