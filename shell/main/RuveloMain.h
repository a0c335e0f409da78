#pragma once

#include "shell/main/MainModes.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QShortcut;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class TFrameDisplay;
class TMenuPanel;
class TPlan;
class TRecovery;
class TStoreObject;
class TTavinellFiler;
class TUndoObject;

// The program's main window: the farm tree at the left, the view list, the
// view area with its docked side views at the right, the menus and the two
// toolbars. When first shown it restores its layout, loads the stock-class
// schemes and, 100 ms later, opens what the command line names.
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
    // (".tvk") whose farms are opened.
    void SetCommandLine(const QStringList& Arguments) { FArguments = Arguments; }
    // Told of every command before it runs, by the control's name.
    void SetOnCommand(std::function<void(const QString& Name)> Handler) { FOnCommand = std::move(Handler); }

    // A menu item or toolbar button by its name; nullptr for none.
    QAction* Command(const QString& Name) const;
    // The window's shortcut of a menu item; nullptr when it has none.
    QShortcut* CommandShortcut(const QString& Name) const;

    QTreeWidget* TreeView1() const { return FTreeView1; }
    TMenuPanel* MenuPanel1() const { return FMenuPanel1; }
    QWidget* pnlLeft() const { return FpnlLeft; }
    QWidget* pnlPlot() const { return FpnlPlot; }
    QWidget* pnlPlot1() const { return FpnlPlot1; }
    QWidget* pnlRight1() const { return FpnlRight1; }
    QLabel* pnlDate() const { return FpnlDate; }
    QLabel* pnlStatus() const { return FpnlStatus; }
    QLabel* pnlHideStatus() const { return FpnlHideStatus; }
    TFrameDisplay* FrameDisplay() const { return FFrameDisplay; }
    TTavinellFiler& Filer() const { return *FFiler; }
    bool StartupTimerActive() const;

    // The command line, as the start-up timer handles it.
    void FormShowTimer();
    // The window's commands and status after every change: the caption and
    // the application title, the calculate and reopen commands, the status
    // toolbar.
    void RefreshControls();
    void RefreshStatus();
    // The plan the window works on: the selection's, else the current
    // farm's only one.
    TPlan* CurrentPlan() const;

    // Made with the farm tree and view list.
    void SelectObject(TUndoObject* AObject);
    void RefreshTree();
    void RefreshMenuPanel();
    // The farm data changed (100 ms after the last change).
    void FarmDataChange();

    // The Lite view or the tree, the view list and the views.
    void RefreshLiteView();
    void ShowDiagnosticsClick();
    void ShowExclusionsClick();
    void LiteViewClick();

    // A file lies in a temporary folder: it was opened from a browser or a
    // mail, and is saved into the "FileDir" folder instead.
    static bool IsTemporaryFile(const QString& FileName);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void BuildLayout();
    void BuildMenus();
    void BuildToolbars();
    QAction* AddButton(QToolBar* Bar, const char* Name, const QString& Hint, const QIcon& Icon);
    QAction* AddSeparator(QToolBar* Bar, const char* Name);
    QLabel* AddPanel(QToolBar* Bar, const char* Name, int Width);
    void Connect(const QString& Name, void (TfrmRuveloMain::*Handler)());
    void RunCommand(const QString& Name, const std::function<void()>& Handler);
    void SetCommandVisible(const char* Name, bool Visible);
    void SetCommandEnabled(const char* Name, bool Enabled);

    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void RestoreLayout();
    void SaveLayout();
    void OpenCommandLine();
    void OpenGroupIndex(const QString& IndexFile);
    void pnlRightResize();
    void ExitClick();
    void pnlHideStatusClick();
    void ShowPrintPreviewClick();

    // The parts made by later stages of the program; until then they do
    // nothing.
    TFrameDisplay* CreateLiteView();
    void ShowSplashScreen();
    void CheckForUpdatesAtStart();
    void BuildNewMobMenu();
    void tmrBackupTimer();

    QStringList FArguments;
    std::function<void(const QString&)> FOnCommand;
    QHash<QString, QAction*> FCommands;
    QHash<QString, QShortcut*> FShortcuts;
    QHash<QString, std::function<void()>> FHandlers;

    QWidget* FDockTop = nullptr;
    QToolBar* FToolbarMain = nullptr;
    QToolBar* FToolbarStatus = nullptr;
    QSplitter* FSplitter1 = nullptr;
    QSplitter* FSplitter2 = nullptr;
    QSplitter* FsplRight1 = nullptr;
    QWidget* FpnlLeft = nullptr;
    QTreeWidget* FTreeView1 = nullptr;
    QWidget* FStatusBar1 = nullptr;
    QWidget* FpnlRight = nullptr;
    TMenuPanel* FMenuPanel1 = nullptr;
    QWidget* FpnlPlot1 = nullptr;
    QWidget* FpnlPlot = nullptr;
    QWidget* FpnlRight1 = nullptr;
    QLabel* FpnlHideStatus = nullptr;
    QLabel* FpnlStatus = nullptr;
    QLabel* FpnlDate = nullptr;
    QLabel* FpnlUnstable = nullptr;
    QTimer* FtmrBackup = nullptr;

    QTimer* FTimer = nullptr;
    bool FShown = false;
    bool FSuppressTreeLoad = false;
    bool FNewObject = false;
    bool FCtrlClicked = false;
    TStoreObject* FCtrlObject = nullptr;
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
    // The help pane comes with the help pages.
    QWidget* FFrameHelp = nullptr;
    std::unique_ptr<TTavinellFiler> FFiler;
    bool FBackedUp = false;
    std::unique_ptr<TRecovery> FRecovery;
};
