#include "shell/main/RuveloMain.h"

#include "controls/widgets/Faces.h"
#include "controls/widgets/MenuPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/IniFile.h"
#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/FarmFileKind.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/farm/Recovery.h"
#include "core/stream/FileVersion.h"
#include "core/undo/Random.h"
#include "core/undo/UndoLog.h"
#include "finance/dump/DumpCommand.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/dialogs/Updates.h"
#include "shell/files/TavinellFiler.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/frames/ViewRoles.h"
#include "shell/frames/ViewScroll.h"
#include "shell/frames/WindowPlacement.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/main/Guard.h"
#include "shell/main/ImageLists.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/ShellHooks.h"
#include "shell/printing/PrintQueue.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QShortcutEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

bool LiteViewMode = false;
bool DiagnosticsMode = false;
bool ShowPlanStatus = false;

namespace {

constexpr QRgb MenuColor = qRgb(209, 215, 226);
constexpr QRgb PlotFrameColor = qRgb(97, 97, 97);

constexpr TColor ToColor(QRgb Rgb)
{
    return static_cast<TColor>(qRed(Rgb) | (qGreen(Rgb) << 8) | (qBlue(Rgb) << 16));
}

// The items that the Lite edition keeps out of sight (their shortcuts live
// on); the full edition shows them.
constexpr const char* EditionHidden[] = {
    "itmAddNew",       "itmAdd",    "itmSaveAs6371", "itmSaveAs645", "itmSaveGroup", "itmSettings",
    "itmStockClasses", "mnuObject", "mnuTools",      "mnuModify",    "mnuTarnwick",  "btnAdd",
    "btnDuplicate",    "btnDelete", "sepDelete",     "btnShortTerm", "btnLongTerm",  "sepLongTerm"};

// What the Lite edition offers by its key alone, its item out of sight: the
// switch to the detail view, Calculate Now, and the items no edition shows.
// Every other key of an item it hides is no command of its window.
constexpr const char* EditionKeysOnly[] = {"itmLiteView", "itmCalculateNow", "itmShowExclusions",
                                           "ShowDiagnostics1", "itmTouch1"};

bool LiteEdition()
{
    return ProductInfo().Product() == rvxLite;
}

// The first ".rvd" in any letter case becomes ".rvx".
QString DairyToFarmKind(QString FileName)
{
    const qsizetype at = FileName.indexOf(QLatin1String(".rvd"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        FileName.replace(at, 4, QStringLiteral(".rvx"));
    return FileName;
}

// The least width of the farm tree, whatever the view beside it needs.
constexpr int LeastTreeWidth = 120;

// Whether Ctrl+Z in the field is the window's Undo: the field has nothing
// of its own to undo, or shows what the farm holds (nothing typed since it
// read or was given its value: a text it refused and put back, a date it
// read as typed, a comment not touched).
bool FieldLeavesUndoToWindow(const QObject* Field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(Field))
        return !edit->isUndoAvailable() || !edit->isModified();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(Field))
        return !box->document()->isUndoAvailable() || !box->document()->isModified();
    return false;
}

} // namespace

TfrmRuveloMain::TfrmRuveloMain(QWidget* Parent)
    : QMainWindow(Parent), FHooks(DefaultShellHooks()), FImageListTree(TreeImages()),
      FImageListMenuPanel(MenuPanelImages())
{
    setObjectName(QStringLiteral("frmRuveloMain"));
    setFont(ViewFont());
    resize(983, 622);
    BuildLayout();
    BuildMenus();
    BuildToolbars();
    // A key follows its item, and the menus the item lies in.
    for (QAction* command : std::as_const(FCommands))
        connect(command, &QAction::changed, this, [this] { RefreshShortcuts(); });
    RefreshShortcuts();

    setWindowTitle(ProductInfo().Name());
    PanelRegistry().SetParentPanel(FpnlRight1);
    PanelRegistry().SetParentSplitter(FsplRight1->handle(1));
    FormRegistry().SetOwnerWindow(this);
    FRecovery = std::make_unique<TRecovery>();
    FRecovery->LoadFiles();
    FStatusBar1->hide();
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, [this] { RunGuarded([this] { FormShowTimer(); }); });
    FFrameHelp = new TFrameHelp(FpnlPlot);
    // At the right, with or without a view beside it.
    static_cast<QBoxLayout*>(FpnlPlot->layout())->addWidget(FFrameHelp, 0, Qt::AlignRight);
    FFrameHelp->SetOnCloseClick([this] { RunGuarded([this] { btnHelpCloseClick(); }); });
    FFrameHelp->UpdateTextSize();
    FpnlPlot->installEventFilter(this);
    FUpdateWebDir = ProductInfo().UpdateWebDir();

    FpnlDate->clear();
    for (const char* name : {"sepDate", "sepYears", "sepBothYears"})
        SetCommandVisible(name, false);
    FFiler = std::make_unique<TTavinellFiler>(&FHooks);
    // The views let go of the farms only when a file or a new farm really
    // takes their place: a cancelled or refused command leaves them be.
    FFiler->SetOnReplacing([this] { ClearViews(); });
    // Before it asks whether to save a farm, a text left typed in a field
    // becomes the change it is; a name half typed into the tree is dropped,
    // as before every command that may free what the tree shows.
    FFiler->SetOnStoreOpenEdit([this] {
        DiscardTreeEditor();
        return StoreOpenEdit();
    });
    FFiler->SetOnDropUnfinished([this](bool OnlyCurrent) { return MayDropUnfinishedWizard(OnlyCurrent); });
    // The view's step went with the history a save cut: it opens anew once
    // the save is done and the views have read the farm again.
    FFiler->SetOnHistoryCut([this] {
        QMetaObject::invokeMethod(
            this, [this] { RunGuarded([this] { StartViewStep(); }); }, Qt::QueuedConnection);
    });
    FarmData().SetOnChange([this](TFarmData*) { RunGuarded([this] { FarmDataChange(); }); });
    SetCommandVisible("itmLiteView", true);
    FTreeView1->setIconSize(QSize(16, 16));
    FMenuPanel1->SetImages(&FImageListMenuPanel);

    for (const auto& [name, hint] : {std::pair{"btnClose", "Close"},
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
                                     {"btnLarger", "Larger Text"}})
        Command(QLatin1String(name))->setToolTip(QLatin1String(hint));
    SetCommandEnabled("btnSmaller", false);
    SetCommandEnabled("btnLarger", false);

    const bool autoCalc = RuveloPersist().AsBool(QStringLiteral("AutoCalc"));
    for (const char* name : {"btnCalc", "sepCalc", "itmCalculateNow"})
        SetCommandVisible(name, !autoCalc);
    SetCommandEnabled("itmFileReopen", RuveloPersist().Recent().Any());
    if (LiteEdition())
        for (const char* name : EditionHidden)
            SetCommandVisible(name, false);

    ConnectCommands();
    RefreshClipboardCommands();

    FtmrBackup = new QTimer(this);
    FtmrBackup->setObjectName(QStringLiteral("tmrBackup"));
    FtmrBackup->setInterval(300000);
    connect(FtmrBackup, &QTimer::timeout, this, [this] { RunGuarded([this] { tmrBackupTimer(); }); });
    FtmrBackup->start();

    RandSeed = MainWindowRandSeed;
}

TfrmRuveloMain::~TfrmRuveloMain()
{
    // A rename still open in the tree would otherwise be committed by the
    // focus leaving it while the window's members are being destroyed.
    FTreeDelegate->DiscardEditor();
    disconnect(FFocusConnection);
    disconnect(FTypingConnection);
    disconnect(FTextConnection);
    for (QAction* command : std::as_const(FCommands))
        disconnect(command, &QAction::changed, this, nullptr);
    FarmData().SetOnChange({});
    delete FFrameDisplay;
    FFrameDisplay = nullptr;
}

void TfrmRuveloMain::BuildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Client"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    // The two toolbars share the top strip: the main one at the left, the
    // status one kept at the right edge.
    FDockTop = new QWidget(central);
    FDockTop->setObjectName(QStringLiteral("DockTop"));
    auto* dock = new QHBoxLayout(FDockTop);
    dock->setContentsMargins(0, 0, 0, 0);
    FToolbarMain = new QToolBar(FDockTop);
    FToolbarStatus = new QToolBar(FDockTop);
    for (QToolBar* bar : {FToolbarMain, FToolbarStatus}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    dock->addWidget(FToolbarMain);
    dock->addStretch(1);
    dock->addWidget(FToolbarStatus);
    layout->addWidget(FDockTop);

    FSplitter1 = new QSplitter(Qt::Horizontal, central);
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    FSplitter1->setHandleWidth(4);
    layout->addWidget(FSplitter1, 1);

    FpnlLeft = new QWidget(FSplitter1);
    FpnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    // The farm's names stay in sight beside their pictures.
    FpnlLeft->setMinimumWidth(LeastTreeWidth);
    auto* left = new QVBoxLayout(FpnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    FTreeView1 = new QTreeWidget(FpnlLeft);
    FTreeView1->setObjectName(QStringLiteral("TreeView1"));
    FTreeView1->setHeaderHidden(true);
    FTreeView1->setIndentation(19);
    FTreeView1->setFrameShape(QFrame::NoFrame);
    QPalette tree = FTreeView1->palette();
    tree.setColor(QPalette::Base, QColor::fromRgb(TreeColor));
    // The selection stays visible while the tree has no focus.
    tree.setColor(QPalette::Inactive, QPalette::Highlight, QColor(170, 182, 202));
    tree.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    FTreeView1->setPalette(tree);
    FTreeView1->setTextElideMode(Qt::ElideNone);
    FTreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FTreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FTreeView1->header()->setStretchLastSection(false);
    FTreeView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    FTreeView1->setExpandsOnDoubleClick(true);
    FTreeDelegate = new TFarmTreeDelegate(FTreeView1);
    FTreeDelegate->SetOnEditing([this](const QModelIndex& Index) {
        bool allowed = false;
        RunGuarded([&] { allowed = TreeEditing(FTreeView1->itemFromIndex(Index)); });
        return allowed;
    });
    FTreeDelegate->SetOnEdited([this](const QModelIndex& Index, const QString& Text) {
        RunGuarded([&] { TreeEdited(FTreeView1->itemFromIndex(Index), Text); });
    });
    FTreeView1->setItemDelegate(FTreeDelegate);
    connect(FTreeDelegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        // Once the editor is gone, the rebuild it held back.
        QTimer::singleShot(0, this, [this] {
            if (FTreeRebuildPending && !FTreeDelegate->Editor())
                RunGuarded([this] { RefreshTree(); });
        });
    });
    FTreeView1->viewport()->installEventFilter(this);
    FTreeView1->installEventFilter(this);
    connect(FTreeView1, &QTreeWidget::itemClicked, this, [this] { RunGuarded([this] { TreeClick(); }); });
    connect(FTreeView1, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* Node) { TreeExpanded(Node, true); });
    connect(FTreeView1, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* Node) { TreeExpanded(Node, false); });
    left->addWidget(FTreeView1, 1);
    FStatusBar1 = new QStatusBar(FpnlLeft);
    FStatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    left->addWidget(FStatusBar1);

    FpnlRight = new QWidget(FSplitter1);
    FpnlRight->setObjectName(QStringLiteral("pnlRight"));
    auto* right = new QHBoxLayout(FpnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    FSplitter2 = new QSplitter(Qt::Horizontal, FpnlRight);
    FSplitter2->setObjectName(QStringLiteral("Splitter2"));
    FSplitter2->setChildrenCollapsible(false);
    FSplitter2->setHandleWidth(4);
    right->addWidget(FSplitter2);

    FMenuPanel1 = new TMenuPanel(FSplitter2);
    FMenuPanel1->setObjectName(QStringLiteral("MenuPanel1"));
    FMenuPanel1->setMinimumWidth(20);
    FMenuPanel1->SetColor(ToColor(MenuColor));

    FpnlPlot1 = new QWidget(FSplitter2);
    FpnlPlot1->setObjectName(QStringLiteral("pnlPlot1"));
    FillFace(*FpnlPlot1, QColor::fromRgb(PlotFrameColor));
    auto* plot1 = new QHBoxLayout(FpnlPlot1);
    plot1->setContentsMargins(0, 0, 0, 0);
    FsplRight1 = new QSplitter(Qt::Horizontal, FpnlPlot1);
    FsplRight1->setObjectName(QStringLiteral("splRight1"));
    FsplRight1->setChildrenCollapsible(false);
    plot1->addWidget(FsplRight1);
    FpnlPlot = new QWidget(FsplRight1);
    FpnlPlot->setObjectName(QStringLiteral("pnlPlot"));
    FillFace(*FpnlPlot, ColorToQColor(clBtnFace));
    auto* plot = new QHBoxLayout(FpnlPlot);
    plot->setContentsMargins(0, 0, 0, 0);
    plot->setSpacing(0);
    FViewScroll = new TViewScroll(FpnlPlot);
    FViewScroll->setObjectName(QStringLiteral("ViewScroll"));
    FViewScroll->hide();
    plot->addWidget(FViewScroll, 1);
    FpnlRight1 = new QWidget(FsplRight1);
    FpnlRight1->setObjectName(QStringLiteral("pnlRight1"));
    FpnlRight1->setMinimumWidth(20);
    FpnlRight1->hide();

    FSplitter1->setStretchFactor(0, 0);
    FSplitter1->setStretchFactor(1, 1);
    FSplitter2->setStretchFactor(0, 0);
    FSplitter2->setStretchFactor(1, 1);
    FsplRight1->setStretchFactor(0, 1);
    FsplRight1->setStretchFactor(1, 0);
    FSplitter1->setSizes({185, 798});
    FSplitter2->setSizes({105, 693});
    FsplRight1->setSizes({493, 200});

    FillFace(*FSplitter1->handle(1), QColor::fromRgb(TreeColor));
    FillFace(*FSplitter2->handle(1), QColor::fromRgb(MenuColor));
}

void TfrmRuveloMain::Connect(const QString& Name, void (TfrmRuveloMain::*Handler)())
{
    FHandlers.insert(Name, [this, Handler] { (this->*Handler)(); });
}

void TfrmRuveloMain::RunCommand(const QString& Name, const std::function<void()>& Handler)
{
    // A command that follows a deletion before its change arrived may need
    // the rebuild that the deletion spared.
    FSuppressTreeLoad = false;
    if (FOnCommand)
        FOnCommand(Name);
    if (Handler)
        RunGuarded([this, &Name, &Handler] {
            if (MayRunCommand(Name))
                Handler();
        });
}

QAction* TfrmRuveloMain::Command(const QString& Name) const
{
    return FCommands.value(Name);
}

QShortcut* TfrmRuveloMain::CommandShortcut(const QString& Name) const
{
    return FShortcuts.value(Name);
}

void TfrmRuveloMain::SetCommandVisible(const char* Name, bool Visible)
{
    if (QAction* action = Command(QLatin1String(Name)))
        action->setVisible(Visible);
}

void TfrmRuveloMain::SetCommandEnabled(const char* Name, bool Enabled)
{
    const QString name = QLatin1String(Name);
    if (Enabled)
        FDisabledCommands.remove(name);
    else
        FDisabledCommands.insert(name);
    ShowCommandState(name);
}

void TfrmRuveloMain::ShowCommandState(const QString& Name)
{
    if (QAction* action = Command(Name))
        action->setEnabled(!FDisabledCommands.contains(Name) && !GreyedByLock(Name));
    if (QShortcut* shortcut = CommandShortcut(Name))
        shortcut->setEnabled(KeyReaches(Name));
}

bool TfrmRuveloMain::KeyReaches(const QString& Name) const
{
    // A hidden item reads as disabled: whether it is, the window's own
    // record says.
    const QAction* item = Command(Name);
    if (!item || FDisabledCommands.contains(Name) || GreyedByLock(Name))
        return false;
    if (!LiteEdition())
        return true;
    for (const char* keyOnly : EditionKeysOnly)
        if (Name == QLatin1String(keyOnly))
            return true;
    // The item, and every menu it lies in, shown.
    if (!item->isVisible())
        return false;
    for (auto* menu = qobject_cast<const QMenu*>(item->parent()); menu;
         menu = qobject_cast<const QMenu*>(menu->parent()))
        if (!menu->menuAction()->isVisible())
            return false;
    return true;
}

void TfrmRuveloMain::RefreshShortcuts()
{
    for (auto it = FShortcuts.cbegin(); it != FShortcuts.cend(); ++it)
        it.value()->setEnabled(KeyReaches(it.key()));
}

bool TfrmRuveloMain::StartupTimerActive() const
{
    return FTimer->isActive();
}

void TfrmRuveloMain::showEvent(QShowEvent* Event)
{
    QMainWindow::showEvent(Event);
    if (FShown)
        return;
    FShown = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmRuveloMain::FormShow()
{
    // The Lite edition starts in the Lite view, its scenarios out of sight;
    // the full edition starts in the detail view, its switch offering the
    // Lite view.
    if (LiteEdition()) {
        SetCommandVisible("mnuScenarios", false);
        LiteViewMode = true;
    }
    RefreshLiteView();
    if (LiteViewMode && FFrameDisplay)
        FFrameDisplay->Refresh();
    ShowSplashScreen();
    CheckForUpdatesAtStart();
    ReadingFileVersion = CurrentFileVersion;
    RestoreLayout();
    LoadStockClassSchemes();
    if (RuveloPersist().AsBool(QStringLiteral("AusModel")))
        UserInterface().ShowMessage(
            QStringLiteral("NB: Tavinell is using the experimental Australian sheep model."));
    FpnlPlot->hide();
    // The plan pop-up's list of enterprises shows the same kinds.
    for (const char* name : {"itmNewDairy", "itmNewDairy1"})
        SetCommandVisible(name, false);
    for (const char* name :
         {"itmNewSheep", "itmNewBeef", "itmNewDeer", "itmNewSheep1", "itmNewBeef1", "itmNewDeer1"})
        SetCommandVisible(name, true);
    const bool autoCalc = RuveloPersist().AsBool(QStringLiteral("AutoCalc"));
    SetCommandVisible("btnCalc", !autoCalc);
    SetCommandVisible("sepCalc", !autoCalc);
    SetCommandEnabled("btnCalc", false);
    BuildNewMobMenu();
    FTimer->setInterval(100);
    FTimer->start();
    FpnlHideStatus->clear();
    FpnlHideStatus->setFixedWidth(21);
    RefreshControls();
}

void TfrmRuveloMain::FormShowTimer()
{
    FTimer->stop();
    const auto finish = [this] {
        if (FpnlLeft->isVisible() && FTreeView1->isVisible())
            FTreeView1->setFocus();
        FpnlPlot->show();
        pnlRightResize();
        RefreshTree();
        RefreshControls();
    };
    TBusyCursorScope busy;
    try {
        OpenCommandLine();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

bool TfrmRuveloMain::IsTemporaryFile(const QString& FileName)
{
    const QString temporaryDir = ProductInfo().TempDir();
    if (temporaryDir.isEmpty())
        return false;
    const QFileInfo file(FileName);
    QString path = file.canonicalFilePath();
    if (path.isEmpty())
        path = file.absoluteFilePath();
    for (const QString& temporary : {QDir(temporaryDir).canonicalPath(), QDir::cleanPath(temporaryDir)}) {
        if (!temporary.isEmpty() && path.startsWith(temporary + QLatin1Char('/')))
            return true;
    }
    return false;
}

void TfrmRuveloMain::OpenCommandLine()
{
    if (FArguments.isEmpty())
        return;
    const QString& file = FArguments.constFirst();
    // Every kind of file the program writes opens here as File, Open opens
    // it.
    switch (FarmFileKindOf(file)) {
    case fkGroupIndex:
        OpenGroupIndex(file);
        return;
    case fkGroupFile:
        FFiler->OpenGroupFile(file);
        SelectObject(&FarmData());
        return;
    case fkFarm:
        break;
    }
    TFarmData& data = FarmData();
    TFarm* farm = data.AddFarm();
    QString folder = RuveloPersist().AsString(QStringLiteral("FileDir"));
    QDir().mkpath(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const bool temporary = IsTemporaryFile(file);
    const QString saveAs = temporary ? folder + DairyToFarmKind(QFileInfo(file).fileName()) : file;
    farm->General().SetLastUsedFileName(saveAs);
    try {
        data.Current()->LoadFromFile(file);
    } catch (...) {
        // Half a farm is no use to anyone: it goes, and the message shows
        // with the file's name, as File, Open's does.
        data.CloseCurrent();
        RethrowNamingFile(file);
    }
    if (temporary)
        KeepOutOfTemporaryFolder(*farm, file);
    FHooks.ResolveAllTransfers(data);
}

void TfrmRuveloMain::KeepOutOfTemporaryFolder(TFarm& Farm, const QString& Opened)
{
    // Save writes the farm where it lasts, not back into the folder it came
    // from: the title names that file, and the user is told where it is
    // before anything is saved, also that a farm file of its name is there.
    const QString saveAs = Farm.General().LastUsedFileName();
    const bool saved = Farm.Saved();
    Farm.SetFileNameWithPath(saveAs);
    Farm.SetFileName(QFileInfo(saveAs).fileName());
    Farm.SetSaved(saved);
    QString message = QFileInfo(Opened).fileName() +
                      QStringLiteral(" was opened from a temporary folder: Save writes it to ") +
                      QDir::toNativeSeparators(saveAs);
    if (QFileInfo::exists(saveAs))
        message += QStringLiteral(", replacing the file there");
    UserInterface().ShowMessage(message + QLatin1Char('.'));
}

void TfrmRuveloMain::OpenGroupIndex(const QString& IndexFile)
{
    FFiler->OpenGroupIndex(IndexFile);
    SelectObject(&FarmData());
}

void TfrmRuveloMain::pnlRightResize()
{
    // The status toolbar keeps to the right edge by its place in the top
    // strip; the help pane keeps its share of the view area.
    if (FHelpSliding)
        return;
    FFrameHelp->setFixedWidth(FFrameHelp->isHidden() ? 200 : HelpPaneWidth());
}

void TfrmRuveloMain::PlaceMainView(TFrameDisplay* View)
{
    if (LiteViewMode) {
        FViewScroll->hide();
        static_cast<QBoxLayout*>(FpnlPlot->layout())->insertWidget(0, View, 1);
        return;
    }
    // A detail view scrolls where it needs more room than the window leaves
    // it beside the tree, the view list and the help pane.
    FViewScroll->SetView(View);
    FViewScroll->show();
}

void TfrmRuveloMain::SetDesktop(IDesktop* Desktop)
{
    FDesktop = Desktop ? Desktop : &FPlatformDesktop;
    FFrameHelp->SetDesktop(FDesktop);
}

void TfrmRuveloMain::RestoreLayout()
{
    TRuveloPersist& persist = RuveloPersist();
    RestoreWindowPlacement(*this, QStringLiteral("Main"));

    const auto place = [](QSplitter* Splitter, int Index, int Size) {
        QList<int> sizes = Splitter->sizes();
        const int total = std::max(Splitter->width(), Size + 20);
        sizes[Index] = Size;
        sizes[1 - Index] = std::max(20, total - Size - Splitter->handleWidth());
        Splitter->setSizes(sizes);
    };
    if (const auto left = persist.LoadPanel(QStringLiteral("Main"), alLeft))
        place(FSplitter1, 0, *left);
    if (const auto menu = persist.LoadPanel(QStringLiteral("MainMenu"), alLeft))
        place(FSplitter2, 0, *menu);
    if (const auto right = persist.LoadPanel(QStringLiteral("MainRight"), alRight))
        place(FsplRight1, 1, *right);
}

void TfrmRuveloMain::SaveLayout()
{
    TRuveloPersist& persist = RuveloPersist();
    SaveWindowPlacement(*this, QStringLiteral("Main"));
    persist.SavePanel(QStringLiteral("Main"), alLeft, FpnlLeft->size());
    const int right = FpnlRight1->isVisible() ? FpnlRight1->width() : FsplRight1->sizes().value(1);
    persist.SavePanel(QStringLiteral("MainRight"), alRight,
                      QSize(right > 0 ? right : FpnlRight1->width(), 0));
    persist.SavePanel(QStringLiteral("MainMenu"), alLeft, FMenuPanel1->size());
}

void TfrmRuveloMain::closeEvent(QCloseEvent* Event)
{
    bool canClose = false;
    RunGuarded([this, &canClose] { canClose = FormCloseQuery(); });
    if (!canClose) {
        Event->ignore();
        return;
    }
    RunGuarded([this] { FormClose(); });
    Event->accept();
}

bool TfrmRuveloMain::FormCloseQuery()
{
    // The filer has the text left typed stored before it asks.
    return FFiler->SaveChangesFirst(true, false);
}

void TfrmRuveloMain::FormClose()
{
    UndoLog.SetOnChange({});
    FClosing = true;
    FtmrBackup->stop();
    // One more backup of what changed since the last.
    RunGuarded([this] { tmrBackupTimer(); });
    SaveLayout();
    // The program ends with its window: no floating view stays behind on
    // the screen, keeping it running.
    RunGuarded([] { FormRegistry().Clear(); });
}

void TfrmRuveloMain::ExitClick()
{
    close();
}

void TfrmRuveloMain::ShowPrintPreviewClick()
{
    PrintInfo().ShowPreview();
}

bool TfrmRuveloMain::event(QEvent* Event)
{
    const bool result = QMainWindow::event(Event);
    if (Event->type() == QEvent::WindowActivate)
        RunGuarded([this] { FormActivate(); });
    return result;
}

bool TfrmRuveloMain::eventFilter(QObject* Watched, QEvent* Event)
{
    // A field with nothing of its own to undo, or showing what the farm
    // holds, leaves Ctrl+Z to the window's Undo, which takes back the last
    // edit: the field would take the key and do nothing, or bring back
    // typing it has already read.
    if (Event->type() == QEvent::ShortcutOverride && Watched == FWatchedEdit &&
        static_cast<QKeyEvent*>(Event)->matches(QKeySequence::Undo) && FieldLeavesUndoToWindow(Watched)) {
        Event->ignore();
        return true;
    }
    // The bar would open the menu of an Alt+letter after taking the focus
    // from the control the user is in, which drops that control's selection
    // (and closes an editor): the menu is opened here instead, the focus
    // where it was, so that Cut, Copy and Paste act on it as from a mouse
    // click.
    if (Watched == menuBar() && Event->type() == QEvent::Shortcut) {
        const QKeySequence keys = static_cast<QShortcutEvent*>(Event)->key();
        for (QAction* item : menuBar()->actions()) {
            if (item->menu() && item->isVisible() && item->isEnabled() &&
                QKeySequence::mnemonic(item->text()) == keys) {
                menuBar()->setActiveAction(item);
                return true;
            }
        }
    }
    if (Watched == FpnlPlot && Event->type() == QEvent::Resize)
        RunGuarded([this] { pnlRightResize(); });
    if (Watched == FpnlHideStatus && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        RunGuarded([this] { pnlHideStatusClick(); });
        return true;
    }
    if (FTreeView1 && Watched == FTreeView1->viewport()) {
        bool handled = false;
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(Event);
            RunGuarded([&] {
                handled = TreeMouseDown(mouse->position().toPoint(), mouse->button(), mouse->modifiers());
            });
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(Event);
            RunGuarded([&] { handled = TreeMouseMove(mouse->position().toPoint()); });
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(Event);
            RunGuarded([&] { handled = TreeMouseUp(mouse->position().toPoint()); });
            break;
        }
        default:
            break;
        }
        if (handled)
            return true;
    }
    if (Watched == FTreeView1 && Event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            RunGuarded([this] { TreeClick(); });
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TfrmRuveloMain::pnlHideStatusClick()
{
    ShowPlanStatus = !ShowPlanStatus;
    RefreshStatus();
}

void TfrmRuveloMain::RefreshLiteView()
{
    // An open pane stays open, its button down, and turns to the page of
    // the view that takes the place of the one it described.
    if (QAction* help = Command(QStringLiteral("btnHelp")))
        help->setChecked(!FFrameHelp->isHidden());
    TFrameDisplay* lite = nullptr;
    if (LiteViewMode) {
        lite = CreateLiteView();
        // Without the Lite view the window shows the detail view.
        LiteViewMode = lite != nullptr;
    }
    SetCommandVisible("btnNew", !LiteViewMode);
    SetCommandVisible("itmNew", !LiteViewMode);
    FSplitter1->handle(1)->setVisible(!LiteViewMode);
    FSplitter2->handle(1)->setVisible(!LiteViewMode);
    FpnlLeft->setVisible(!LiteViewMode);
    FMenuPanel1->setVisible(!LiteViewMode);
    FreeFrameDisplay();
    if (!LiteViewMode) {
        Command(QStringLiteral("itmLiteView"))
            ->setText(QStringLiteral("Lite View\t") +
                      QKeySequence(QStringLiteral("Ctrl+Alt+Y")).toString(QKeySequence::NativeText));
        RefreshMenuPanel();
        // No view may come back (nothing chosen): the pane then shows the
        // index.
        ShowViewHelp();
        return;
    }
    Command(QStringLiteral("itmLiteView"))
        ->setText(QStringLiteral("Detail View\t") +
                  QKeySequence(QStringLiteral("Ctrl+Alt+Y")).toString(QKeySequence::NativeText));
    FFrameDisplay = lite;
    PlaceMainView(lite);
    lite->SetSelObject(FarmData().Current());
    ShowViewHelp();
}

void TfrmRuveloMain::LiteViewClick()
{
    // Without a Lite view the window stays in the detail view, and says so.
    if (!LiteViewMode && !FViewMap.IsRegistered(QStringLiteral("TFrameRuveloLite")))
        RaiseNotAvailable(QStringLiteral("The Lite view"));
    LiteViewMode = !LiteViewMode;
    RefreshLiteView();
}

void TfrmRuveloMain::ShowDiagnosticsClick()
{
    DiagnosticsMode = !DiagnosticsMode;
    SetDebugOutputOn(DiagnosticsMode);
    RefreshMenuPanel();
    RefreshControls();
    // The growth rate view shows more in diagnostics mode.
    const TViewFrameClass growth = FViewMap.ClassOfName(QStringLiteral("TFramePastureGrowth"));
    if (FFrameDisplay && growth && growth.IsInstance(FFrameDisplay))
        FFrameDisplay->Refresh();
}

void TfrmRuveloMain::ShowExclusionsClick()
{
    RuveloPersist().Toggle(QStringLiteral("ShowExclusions"));
    RefreshMenuPanel();
    // A view kept (an enterprise's Properties) shows its exclusions, or
    // hides them, at once.
    if (FFrameDisplay)
        RunReported([this] { FFrameDisplay->Refresh(); });
    RunReported([] { FormRegistry().Refresh(); });
    RunReported([] { PanelRegistry().Refresh(); });
    UserMessages.ShowAll();
}

TFrameDisplay* TfrmRuveloMain::CreateLiteView()
{
    const TViewFrameClass liteClass = FViewMap.ClassOfName(QStringLiteral("TFrameRuveloLite"));
    if (!liteClass)
        return nullptr;
    // The map registers display frames only.
    auto* lite = static_cast<TFrameDisplay*>(liteClass.Create(FpnlPlot));
    ConnectViewHelp(*lite);
    // Each as if its menu item had been chosen.
    const auto command = [this](const char* Name) {
        return [this, name = QLatin1String(Name)](QObject*) { RunCommand(name, FHandlers.value(name)); };
    };
    lite->SetOnFileNew(command("itmNew"));
    lite->SetOnFileOpen(command("itmOpen"));
    lite->SetOnFileSave(command("itmSave"));
    lite->SetOnFileClose(command("itmClose1"));
    // A wizard that comes to hold what the user entered is something to
    // save, as Exit asks about it.
    if (auto* liteView = dynamic_cast<ILiteView*>(lite))
        liteView->SetOnUnfinishedChange([this] { RunGuarded([this] { RefreshSaveCommand(); }); });
    return lite;
}

void TfrmRuveloMain::ShowSplashScreen()
{
    if (FHooks.ShowSplashScreen)
        FHooks.ShowSplashScreen(this);
}

void TfrmRuveloMain::CheckForUpdatesAtStart()
{
    if (FUpdateWebDir.isEmpty())
        return;
    auto* updates = new TfrmUpdates(this, FUpdateWebDir);
    updates->SetDesktop(FDesktop);
    // No farm is open yet; one opened meanwhile is saved, or asked about,
    // as the window closes.
    updates->SetCanTerminate(true);
    updates->SetOnTerminate([this] { QTimer::singleShot(0, this, [this] { close(); }); });
    updates->FetchLatest([updates] {
        if (!updates->GetNeedsUpdate()) {
            updates->deleteLater();
            return;
        }
        updates->setAttribute(Qt::WA_DeleteOnClose);
        // Modal to the window, without an event loop of its own.
        updates->open();
    });
}
