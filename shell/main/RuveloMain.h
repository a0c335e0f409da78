#pragma once

#include "livestock/Species.h"
#include "shell/dialogs/Desktop.h"
#include "shell/main/MainModes.h"
#include "shell/main/ShellHooks.h"
#include "shell/main/ViewMap.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_set>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QShortcut;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TCalendar;
class TFarm;
class TFarmTreeDelegate;
class TFrameDisplay;
class TFrameHelp;
class TMenuPanel;
class TMenuPanelItem;
class TMob;
class TPlan;
class TRecovery;
class TStoreObject;
class TTavinellFiler;
class TUndoObject;
class TViewScroll;

// The program's main window: the farm tree at the left, the view list, the
// view area with its docked side views at the right, the menus and the two
// toolbars. When first shown it restores its layout, loads the stock-class
// schemes and, 100 ms later, opens what the command line names.
//
// The tree shows the open farms, their scenarios, blocks, enterprises and
// mobs; the object of the node clicked is the selection, whose views the
// view list offers. Choosing a view shows it in the view area (with Ctrl,
// as a docked side view). Every model change arrives, 100 ms after the
// last of a burst, at FarmDataChange, which rebuilds the tree and brings
// the commands and views up to date.
//
// Every control carries its name as its object name. Menu items whose
// edition hides them keep their shortcuts: a shortcut belongs to the window
// and works while its item is enabled, shown or not.
class TfrmRuveloMain : public QMainWindow
{
public:
    explicit TfrmRuveloMain(QWidget* Parent = nullptr);
    ~TfrmRuveloMain() override;

    // The arguments the start-up timer opens: a farm file, or a group index
    // (".tvk", ".rvxi") or group file (".rvxg") whose farms are opened, as
    // File, Open opens them.
    void SetCommandLine(const QStringList& Arguments) { FArguments = Arguments; }
    // Told of every command before it runs, by the control's name.
    void SetOnCommand(std::function<void(const QString& Name)> Handler) { FOnCommand = std::move(Handler); }

    // The view classes by caption; the views libraries register theirs.
    TViewMap& ViewMap() { return FViewMap; }
    // The operations that later parts of the program build.
    TShellHooks& Hooks() { return FHooks; }
    // The edition's folder on the update site, which the update check asks;
    // with none there is no check at start-up. Set before the window is
    // first shown.
    void SetUpdateWebDir(const QString& Value) { FUpdateWebDir = Value; }
    // Where web addresses and help files go: the platform's desktop unless
    // another was installed (not owned; nullptr puts it back).
    void SetDesktop(IDesktop* Desktop);

    // A menu item, pop-up item or toolbar button by its name; nullptr for
    // none.
    QAction* Command(const QString& Name) const;
    // The window's shortcut of a menu item; nullptr when it has none.
    QShortcut* CommandShortcut(const QString& Name) const;
    // A menu by its name ("mnuFile", "mnuFarm" ...); nullptr for none.
    QMenu* Menu(const QString& Name) const;

    QTreeWidget* TreeView1() const { return FTreeView1; }
    TMenuPanel* MenuPanel1() const { return FMenuPanel1; }
    QWidget* pnlLeft() const { return FpnlLeft; }
    QWidget* pnlPlot() const { return FpnlPlot; }
    // The detail view's scroll area in pnlPlot: a view that needs more room
    // than the window gives it scrolls there.
    TViewScroll* ViewScroll() const { return FViewScroll; }
    QWidget* pnlPlot1() const { return FpnlPlot1; }
    QWidget* pnlRight1() const { return FpnlRight1; }
    QLabel* pnlDate() const { return FpnlDate; }
    QLabel* pnlStatus() const { return FpnlStatus; }
    QLabel* pnlHideStatus() const { return FpnlHideStatus; }
    QLabel* lblViewNotBuilt() const { return FlblViewNotBuilt; }
    TFrameDisplay* FrameDisplay() const { return FFrameDisplay; }
    TFrameHelp* FrameHelp() const { return FFrameHelp; }
    TTavinellFiler& Filer() const { return *FFiler; }
    TRecovery& Recovery() const { return *FRecovery; }
    QTimer* tmrBackup() const { return FtmrBackup; }
    bool StartupTimerActive() const;
    TUndoObject* SelObject() const { return FSelObject; }
    TStoreObject* CtrlObject() const { return FCtrlObject; }
    bool BackedUp() const { return FBackedUp; }

    // The command line, as the start-up timer handles it.
    void FormShowTimer();
    // The window's commands and status after every change: the caption and
    // the application title, the file, undo, object and calendar commands,
    // the status toolbar.
    void RefreshControls();
    void RefreshStatus();
    // The plan the window works on: the selection's, else the current
    // farm's only one.
    TPlan* CurrentPlan() const;

    // Makes an object the selection: the view that is left keeps its edits
    // as one undo step, the object's farm becomes current, and the view
    // list and the main view follow.
    void SelectObject(TUndoObject* AObject);
    // Builds the tree again from the model, in one pass, and selects the
    // selection's node (the current farm's when the selection is gone).
    void RefreshTree();
    // Rebuilds the tree when an enterprise lists other mobs than its node
    // holds: a mob counts as listed until it has run, and the views' refresh
    // runs them.
    void RefreshTreeIfMobsShownChanged();
    // The views of the selection's kind, the last one chosen for the kind
    // (else the first) chosen again.
    void RefreshMenuPanel();
    // The view list's captions and their enabling follow a change to the
    // selection (a crop added under a block counts at once); the view chosen
    // stays chosen.
    void RefreshViewCaptions();
    // Shows the view of an item of the view list.
    void MenuPanelSelect(TMenuPanelItem* Item);
    // The farm data changed (100 ms after the last change).
    void FarmDataChange();
    // The tree node that shows an object; nullptr for none.
    QTreeWidgetItem* NodeOf(const TUndoObject* Object) const;
    // The object a tree node shows.
    static TUndoObject* NodeObject(const QTreeWidgetItem* Node);

    // The help pane: a view's help request shows its page, or closes the
    // pane when it shows that page already. ShowHelpPage is for other
    // windows: unless AlwaysShow finds the pane open, the Help button's
    // command runs first.
    void ToggleHelpPane(QObject* Sender, const QString& Page);
    void ShowHelpPage(const QString& Page, bool AlwaysShow);

    // The Lite view or the tree, the view list and the views.
    void RefreshLiteView();
    void ShowDiagnosticsClick();
    void ShowExclusionsClick();
    void LiteViewClick();

    // The menus take their state as they open.
    void FileMenuPopup();
    void EditMenuPopup();
    void ObjectMenuPopup();
    void ToolsMenuPopup();
    void ScenariosMenuPopup();
    void ModifyMenuPopup();
    // The tree's pop-up menu of the selection's kind with its state;
    // nullptr when none is shown (no selection, or a node inside a locked
    // plan other than the plan).
    QMenu* TreePopupMenu();

    // The automatic backup, every five minutes and once on closing.
    void tmrBackupTimer();

    // A file lies in a temporary folder: it was opened from a browser or a
    // mail, and is saved into the "FileDir" folder instead.
    static bool IsTemporaryFile(const QString& FileName);

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void BuildLayout();
    void BuildMenus();
    void BuildToolbars();
    void ConnectCommands();
    // Connects the commands whose parts are not built yet: each says so.
    void ConnectStandIns();
    QAction* AddButton(QToolBar* Bar, const char* Name, const QString& Hint, const QIcon& Icon);
    QAction* AddSeparator(QToolBar* Bar, const char* Name);
    QLabel* AddPanel(QToolBar* Bar, const char* Name, int Width);
    void Connect(const QString& Name, void (TfrmRuveloMain::*Handler)());
    void RunCommand(const QString& Name, const std::function<void()>& Handler);
    void SetCommandVisible(const char* Name, bool Visible);
    // Enables a command by its own rules; a command that would change a
    // locked scenario stays greyed all the same.
    void SetCommandEnabled(const char* Name, bool Enabled);
    // The command's item and key as its own rules and the lock have them.
    void ShowCommandState(const QString& Name);
    // Whether a command's key runs it: while its item is enabled, and in
    // the Lite edition only while the window offers the command, its item
    // and every menu it lies in shown, or offers it by its key alone. A key
    // that runs nothing reaches the field that has the focus (Ctrl+A
    // selects all there).
    bool KeyReaches(const QString& Name) const;
    // Every command's key as KeyReaches has it; each change of an item's
    // state or of a menu's calls it.
    void RefreshShortcuts();

    // The scenario lock (MainLock.cpp).
    // The one scenario a command would change now: the selection's for the
    // object commands (a selected farm's Actual, else its Plan), the
    // current farm's Actual, else its Plan, for a standard enterprise and
    // the update from the stock recording system, the scenario replaced
    // for Copy to; nullptr for a command that changes no one scenario.
    TPlan* ScenarioChangedBy(const QString& Name) const;
    // The command would change a locked scenario: it is greyed.
    bool GreyedByLock(const QString& Name) const;
    // The commands that change one scenario follow the lock of the one the
    // selection gives them.
    void RefreshLockedCommands();
    // At the point every command runs: one that would change a locked
    // scenario is refused with the lock's message, whatever reached it (a
    // key, a menu that opened before the lock); one of the whole farm that
    // changes a locked scenario with the others asks first, and the
    // farm stays as it was unless the user says yes.
    bool MayRunCommand(const QString& Name);
    // A menu item's caption, its shortcut's text kept.
    void SetCommandCaption(const char* Name, const QString& Caption);
    void SetCommandHint(const char* Name, const QString& Hint);

    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void RestoreLayout();
    void SaveLayout();
    void OpenCommandLine();
    void KeepOutOfTemporaryFolder(TFarm& Farm, const QString& Opened);
    void OpenGroupIndex(const QString& IndexFile);
    void pnlRightResize();
    void ExitClick();
    void pnlHideStatusClick();
    void ShowPrintPreviewClick();
    // A view of the main area goes to the left of the help pane.
    void PlaceMainView(TFrameDisplay* View);

    // The farm tree (MainTree.cpp).
    void BuildTree(QTreeWidgetItem*& Selected, QHash<const TFarm*, QTreeWidgetItem*>& FarmNodes);
    void TreeClick();
    bool TreeMouseDown(const QPoint& Pos, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    bool TreeMouseMove(const QPoint& Pos);
    bool TreeMouseUp(const QPoint& Pos);
    // The object a dragged node may be dropped on: another item of the
    // dragged object's list; nullptr for any other.
    TStoreObject* DropTarget(const QPoint& Pos) const;
    void TreeDragDrop(const QPoint& GlobalPos);
    void EndDrag();
    // Moves the dragged object to the drop object's place in their list.
    void Reorder();
    void TreeExpanded(QTreeWidgetItem* Node, bool Expanded);
    bool TreeEditing(const QTreeWidgetItem* Node);
    void TreeEdited(QTreeWidgetItem* Node, const QString& Text);
    // A name being typed into the tree is dropped: the command that follows
    // may free the object it names.
    void DiscardTreeEditor();
    void HidePlanClick();

    // The view list and the views (MainViews.cpp).
    // The selection is gone (closed, undone): the main view lets go of it,
    // and the view list and commands show that nothing is selected.
    void ForgetSelection();
    QString* LastView(QChar Kind);
    // Opens the undo step of the main view's edits when the view edits.
    void StartViewStep();
    void FreeFrameDisplay();
    // Says in the main area that the view of a caption is not built yet.
    void ShowViewNotBuilt(const QString& Caption);
    // The views shown are closed and nothing is selected.
    void ClearViews();

    // The file commands (MainFiles.cpp).
    void NewClick();
    void OpenClick();
    void AddClick();
    void Open(bool Replace);
    // Replaces or adds farms by Read (a file or a database model read, or
    // false when cancelled), then shows them.
    void OpenBy(const std::function<bool()>& Read);
    void ExtendClick();
    void DataDumpClick();
    // After a farm was opened: it is selected (all farms when several are
    // open) with its first view, and showing it leaves its saved flag.
    void ShowOpenedFarms();
    void ReopenClick(int Item, int Tag);
    void SaveClick();
    void SaveAllClick();
    void SaveAsClick();
    void SaveAs6371Click();
    void SaveAs645Click();
    void SaveGroupIndexClick();
    void SaveGroupFileClick();
    void SaveTVNClick();
    void ConvertToRVXClick();
    void CloseClick();
    void RestoreBackupClick(const QString& FileName);
    void SendToClick();
    void SendToHelpdeskClick();
    void SendTo(const QString& Recipient);
    void ImportClick();
    void TidyUpView();
    // Stores what the user typed and left in a field, as Tab would: the
    // field with the focus reads its text, and the main, floating and
    // docked views commit what they hold; each edit is one undo step as
    // ever, and the farm then counts as changed. The focus goes back where
    // it was. False when a text was refused (its message shown): the
    // command that closes, replaces or saves a farm stops there, and the
    // user can put it right.
    bool StoreOpenEdit();
    // A field of the window holds text the user typed that it has not read
    // yet: Save is offered, as it stores the text first.
    bool TextTyped() const;
    // Save follows what is typed into the field that has the focus, and
    // Ctrl+Z there is the window's Undo where the field has nothing of its
    // own to undo.
    void WatchTyping(QWidget* Focus);
    // Whether Save has something to save: a farm with changes that are not
    // in its file (its display range among them), a text typed and not
    // read yet, or a wizard not finished. Exit asks exactly then.
    bool SomethingToSave() const;
    // Save and its File menu item lit exactly when there is something to
    // save.
    void RefreshSaveCommand();
    // The task of a wizard of the Lite view that holds what the user entered
    // and has not finished ("Edit Mob"); empty when none does. With Closing,
    // only one that goes when that farm closes.
    QString UnfinishedWizard(const TFarm* Closing = nullptr) const;
    // A save with a wizard not finished would say "saved" for what the
    // wizard still holds: the user is told to finish it first, and false
    // is answered.
    bool NoWizardUnfinished();
    // Before the farms are replaced or the program ends: a wizard not
    // finished may go only when the user says so.
    bool MayDropUnfinishedWizard(bool OnlyCurrent);

    // Undo, calculation and the calendar (MainUndo.cpp).
    // The tree and commands follow a change; with Calculate the views are
    // refreshed too (their results run again).
    void RefreshAfterChange(bool Calculate);
    void UndoClick();
    // Around a command that may free model objects (an undo; a save, whose
    // purges free what was deleted and the supplements left empty): before
    // it the views let go of what may go while it is still there to let go
    // of, after it every holder is pointed at what is there (the Lite view's
    // object, wizard and graph, the floating and docked views, the tree and
    // its selection, and every view, read again).
    void BeforeFreeing();
    void AfterFreeing();
    // Command between the two, the second also when it fails.
    void RunFreeing(const std::function<void()>& Command);
    void CalculateNowClick();
    void TermClick();
    void Year1Click();
    void Year2Click();
    void BackOneClick();
    void FwdOneClick();
    void BothYearsClick();
    // The calendar the status toolbar moves: the data root's for the
    // all-farms root, else the current farm's.
    TCalendar* ShownCalendar() const;
    // The plan's status in the status panel: bold and blue or red while its
    // model periods are up to date, plain and greyed while they wait for a
    // run.
    void ShowPlanStatusOf(TPlan& Plan);
    // Moves the shown calendar's display, the current farm's saved flag
    // kept, and refreshes what shows.
    void MoveDisplay(const std::function<void(TCalendar&)>& Move);
    void ClearJustOptimised();
    void DropFirstYearClick();
    void DropLastYearClick();
    QString DropLastYearCaption() const;
    void TouchClick();
    // The screen text one size smaller or larger.
    void SmallerClick();
    void LargerClick();
    void ChangeTextSize(int Step);
    // The help pane (MainHelp.cpp): it moves in from the right and out
    // again in steps, the main view hidden meanwhile.
    void HelpClick();
    void btnHelpCloseClick();
    int HelpPaneWidth() const;
    void OpenHelpPane();
    void CloseHelpPane();
    // A main view's help requests go to the pane, and an open pane follows
    // the page of what the view shows.
    void ConnectViewHelp(TFrameDisplay& View);
    // With Help down, the pane shows the main view's page, or the index
    // where no view shows.
    void ShowViewHelp();
    void UpdatesClick();
    void AboutClick();
    // Replaces the open farms by a model loaded from the company's
    // database, which links the farm to the company's farm of the model.
    void LoadFromDBClick();
    void UpdateFromQORClick();
    void ChooseScenarioFarm(TFarm* Farm);
    // The program's dialogs (MainDialogs.cpp): settings, stock-class
    // schemes, a mob's names month by month and scaling.
    void SettingsClick();
    void StockClassesClick();
    void RenameMobClick(TMob& Mob);
    void ScaleClick();

    // The clipboard commands act on the focused text field of the window.
    QWidget* ClipboardTarget() const;
    void RefreshClipboardCommands();
    void CutClick();
    void CopyClick();
    void PasteClick();
    // Closes the floating and docked views whose object is gone.
    void CloseViewsOfVanishedObjects();

    // The object commands (MainObjects.cpp).
    void ConnectObjectCommands();
    // Both New Mob menus: the stock classes that can be made, a divider
    // before each change of sex.
    void BuildNewMobMenu();
    // The stock classes of the selection's species show; a mob is offered
    // for an enterprise or a mob of a species that has classes.
    void NewMobMenuPopup(QMenu* Menu);
    bool NewMobOffered();
    void NewMobClick(int StockClass);
    void NewBlockClick();
    void NewEnterpriseClick(TSpecies Species);
    void DuplicateClick();
    void DeleteClick();
    void RenameClick();
    void LockClick();
    void CopyToClick();
    void WrapClick();
    void MakeActiveClick();
    void NewScenarioClick();
    void AddStandardFarmClick();
    void AddStandardEnterpriseClick(int Kind);
    void ShowdayClick();

    // The Lite view, by its registered class; nullptr when none is.
    TFrameDisplay* CreateLiteView();
    // Checks in the background and shows the update dialog only when a
    // newer build is published.
    void CheckForUpdatesAtStart();
    // The parts made by later stages of the program; until then they do
    // nothing.
    void ShowSplashScreen();

    QStringList FArguments;
    std::function<void(const QString&)> FOnCommand;
    QHash<QString, QAction*> FCommands;
    QHash<QString, QShortcut*> FShortcuts;
    // The commands SetCommandEnabled last disabled.
    QSet<QString> FDisabledCommands;
    QHash<QString, QMenu*> FMenus;
    QHash<QString, std::function<void()>> FHandlers;
    TViewMap FViewMap;
    TShellHooks FHooks;
    QList<QPixmap> FImageListTree;
    QList<QPixmap> FImageListMenuPanel;

    QWidget* FDockTop = nullptr;
    QToolBar* FToolbarMain = nullptr;
    QToolBar* FToolbarStatus = nullptr;
    QSplitter* FSplitter1 = nullptr;
    QSplitter* FSplitter2 = nullptr;
    QSplitter* FsplRight1 = nullptr;
    QWidget* FpnlLeft = nullptr;
    QTreeWidget* FTreeView1 = nullptr;
    TFarmTreeDelegate* FTreeDelegate = nullptr;
    QWidget* FStatusBar1 = nullptr;
    QWidget* FpnlRight = nullptr;
    TMenuPanel* FMenuPanel1 = nullptr;
    QWidget* FpnlPlot1 = nullptr;
    QWidget* FpnlPlot = nullptr;
    TViewScroll* FViewScroll = nullptr;
    QWidget* FpnlRight1 = nullptr;
    QLabel* FpnlHideStatus = nullptr;
    QLabel* FpnlStatus = nullptr;
    QLabel* FpnlDate = nullptr;
    QLabel* FpnlUnstable = nullptr;
    QLabel* FlblViewNotBuilt = nullptr;
    QTimer* FtmrBackup = nullptr;

    QTimer* FTimer = nullptr;
    bool FShown = false;
    bool FSuppressTreeLoad = false;
    bool FNewObject = false;
    // A rebuild held back while a name was being typed.
    bool FTreeRebuildPending = false;
    bool FCtrlClicked = false;
    TStoreObject* FCtrlObject = nullptr;
    QTreeWidgetItem* FDragNode = nullptr;
    QTreeWidgetItem* FDropNode = nullptr;
    TStoreObject* FDragObject = nullptr;
    TStoreObject* FDropObject = nullptr;
    QPoint FDragStart;
    bool FDragStarted = false;
    bool FDragging = false;
    bool FBuildingTree = false;
    // A press of the left button is selecting a node: the tree makes it
    // its current node itself.
    bool FTreeSelects = false;
    QString FLastFarmsView;
    QString FLastFarmView;
    QString FLastPlanView;
    QString FLastBlockView;
    QString FLastMobView;
    QString FLastEnterpriseView;
    QString FLastPaddockView;
    QString FLastFeedView;
    QString FLastPriceView;
    QString FLastNitrogenView;
    TUndoObject* FSelObject = nullptr;
    bool FTreeViewIntact = false;
    bool FTreeViewIsGrey = false;
    TFrameDisplay* FFrameDisplay = nullptr;
    TFrameHelp* FFrameHelp = nullptr;
    // The help pane is moving: the plot's resizing leaves it alone.
    bool FHelpSliding = false;
    QString FUpdateWebDir;
    TPlatformDesktop FPlatformDesktop;
    IDesktop* FDesktop = &FPlatformDesktop;
    // The update window of the stock recording system while it is open.
    std::unique_ptr<ICorpImportWindow> FCorpImport;
    std::unique_ptr<TTavinellFiler> FFiler;
    bool FBackedUp = false;
    bool FClosing = false;
    std::unique_ptr<TRecovery> FRecovery;
    // Undone before the window's members go: the children's destruction
    // still moves the focus.
    QMetaObject::Connection FFocusConnection;
    // The typing into the field that has the focus, which offers Save.
    QMetaObject::Connection FTypingConnection;
    QMetaObject::Connection FTextConnection;
    // A QObject: the focus leaves a field while it is being destroyed, when
    // it is no longer a line edit.
    QPointer<QObject> FWatchedEdit;
};

// The objects the farm tree can show, hidden plans included: the farm data
// root, the open farms, their plans, blocks, enterprises and mobs.
std::unordered_set<const TUndoObject*> TreeObjects();
