/*
 * Shows the print queue as a tree beside a scaled picture of one page, and lets the user reorder,
 * scale, edit and print it. A command that changes the queue or its scale has the queue place its
 * blocks with Repaginate and make pages with BuildPages; then UpdatePreview draws the page at
 * FPageNum and UpdateControls sets the buttons. The order matters, since page counts and an item's
 * first page come from the new layout. FSelItem is a borrowed pointer into the queue, looked up
 * there before an edit. The tree's mouse and key events arrive through eventFilter, which also
 * runs the drag and drop.
 */
#include "shell/printing/PrintPreview.h"

#include "controls/PrintDevice.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "shell/frames/WindowPlacement.h"
#include "shell/main/Guard.h"
#include "shell/printing/PicturePlayer.h"
#include "shell/printing/PreviewPictures.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintItemProperties.h"
#include "shell/printing/PrintQueue.h"
#include "shell/printing/Trace.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace {

// The key under which the window's place and the left panel's width are stored. FormShow and
// FormClose have to use the same one, or the saved values are not found again.
const QString LayoutName = QStringLiteral("Preview");

// How far the pointer moves with the button down before a drag begins.
constexpr int DragThreshold = 5;

} // namespace

// Builds the controls, joins the toolbars and panels in a splitter and registers with the queue.
// The page panel gets no layout: CalculatePreviewSize positions it by hand inside the grey panel.
// The queue is held by reference and has to outlive the window.
TfrmPrintPreview::TfrmPrintPreview(TPrintQueue& Queue, QWidget* Parent)
    : QDialog(Parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      FQueue(Queue), FSplitter(new QSplitter(Qt::Horizontal, this)), FpnlLeft(new QWidget),
      FTreeView1(new QTreeWidget), FlblPageNum(new QLabel(QStringLiteral("  Page 1 of 1  "))),
      FcbxScale(new QComboBox), FpnlClient(new QWidget), FpnlPage(new QWidget(FpnlClient)),
      FImage1(new QLabel(FpnlPage)), FbtnLater(new QPushButton(QStringLiteral("Close (Print Later)"))),
      FbtnPrintNow(new QPushButton(QStringLiteral("Print Now"))), FStatusBar(new QStatusBar(this)),
      FmnuPrintItem(new QMenu(this)), FmnuPosition(new QMenu(this))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    setMinimumSize(545, 340);
    resize(537, 384);
    // Not modal, so the other windows stay usable and more items can be queued while the preview
    // is open.
    setModal(false);
    // Left open, it does not keep the program running once the main window
    // has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    FpnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    FpnlLeft->setMinimumWidth(50);
    FTreeView1->setObjectName(QStringLiteral("TreeView1"));
    FTreeView1->setHeaderHidden(true);
    FTreeView1->setRootIsDecorated(false);
    FTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    FTreeView1->setIconSize(QSize(16, 16));
    // Mouse events of an item view go to its viewport and key events to the view itself, so both
    // need the filter.
    FTreeView1->viewport()->installEventFilter(this);
    FTreeView1->installEventFilter(this);
    FlblPageNum->setObjectName(QStringLiteral("lblPageNum"));
    FcbxScale->setObjectName(QStringLiteral("cbxScale"));
    // Entry i stands for 20 + 5 * i percent, from 20 at index 0 to 100 at index 16. cbxScaleChange
    // and UpdateControls calculate with this rule, so the range and the step must change in all
    // three places.
    for (int percent = 20; percent <= 100; percent += 5)
        FcbxScale->addItem(QStringLiteral("%1%").arg(percent));
    FpnlClient->setObjectName(QStringLiteral("pnlClient"));
    FpnlClient->installEventFilter(this);
    FpnlPage->setObjectName(QStringLiteral("pnlPage"));
    FpnlPage->setAutoFillBackground(true);
    QPalette white = FpnlPage->palette();
    white.setColor(QPalette::Window, Qt::white);
    FpnlPage->setPalette(white);
    FImage1->setObjectName(QStringLiteral("Image1"));
    FbtnLater->setObjectName(QStringLiteral("btnLater"));
    // Enter closes the window rather than starting a print.
    FbtnLater->setDefault(true);
    FbtnPrintNow->setObjectName(QStringLiteral("btnPrintNow"));
    FStatusBar->setObjectName(QStringLiteral("StatusBar1"));
    FStatusBar->setSizeGripEnabled(true);

    // The toolbars have to exist before the layouts below look them up by object name. The
    // position button can take its menu before BuildMenus fills it, as the menu object already
    // exists.
    BuildToolbars();
    BuildMenus();

    // The left panel: its toolbar, the queue and the hint on reordering.
    auto* hint = new QWidget;
    auto* hintLayout = new QHBoxLayout(hint);
    hintLayout->setContentsMargins(4, 4, 4, 4);
    auto* hintPicture = new QLabel;
    hintPicture->setPixmap(DragHintGlyph().pixmap(16, 16));
    hintPicture->setAlignment(Qt::AlignTop);
    auto* hintText = new QLabel(QStringLiteral(
        "Drag and Drop to reorder items in the queue. Right click on an item for more options."));
    hintText->setWordWrap(true);
    hintLayout->addWidget(hintPicture);
    hintLayout->addWidget(hintText, 1);
    auto* leftLayout = new QVBoxLayout(FpnlLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(findChild<QToolBar*>(QStringLiteral("ToolBar2")));
    leftLayout->addWidget(FTreeView1, 1);
    leftLayout->addWidget(hint);

    // The right part: its toolbar, the page on grey and the two buttons.
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(findChild<QToolBar*>(QStringLiteral("ToolBar1")));
    FpnlClient->setAutoFillBackground(true);
    QPalette grey = FpnlClient->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    FpnlClient->setPalette(grey);
    rightLayout->addWidget(FpnlClient, 1);
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(FbtnLater);
    bottomLayout->addWidget(FbtnPrintNow);
    rightLayout->addWidget(bottom);

    FSplitter->setObjectName(QStringLiteral("Splitter1"));
    FSplitter->addWidget(FpnlLeft);
    FSplitter->addWidget(right);
    // Extra width goes to the page side when the window grows; the queue panel keeps its width.
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setChildrenCollapsible(false);
    FSplitter->setSizes({185, 352});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FSplitter, 1);
    layout->addWidget(FStatusBar);

    // close() on a visible dialog ends in reject() and so in done(), which stores the window's
    // placement.
    connect(FbtnLater, &QPushButton::clicked, this, [this] { close(); });
    connect(FbtnPrintNow, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnPrintNowClick(); }); });
    // activated comes from a choice by the user and not from setCurrentIndex, so UpdateControls
    // can set the box without starting another layout.
    connect(FcbxScale, &QComboBox::activated, this,
            [this](int Index) { RunGuarded([this, Index] { cbxScaleChange(Index); }); });

    // The queue calls back into this window when the preview is to be shown. The callback captures
    // this, so the destructor has to take it away again.
    FQueue.SetShowPreview([this] { ShowPreview(); });
}

TfrmPrintPreview::~TfrmPrintPreview()
{
    // Without this the queue would keep a callback that points to a destroyed window.
    FQueue.SetShowPreview({});
}

// Creates a toolbar button whose click runs Handler through RunGuarded. A null Handler makes no
// connection, as for the position button, which just opens a menu. Bar has to be a QToolBar,
// because the cast is not checked. Both the button and the action that wraps it get the name, and
// Button() finds the button by it.
QToolButton* TfrmPrintPreview::AddButton(QWidget* Bar, const char* Name, const QString& Hint,
                                         const QIcon& Icon, void (TfrmPrintPreview::*Handler)())
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(Name));
    button->setToolTip(Hint);
    button->setAutoRaise(true);
    if (!Icon.isNull())
        button->setIcon(Icon);
    if (Handler)
        connect(button, &QToolButton::clicked, this,
                [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); });
    static_cast<QToolBar*>(Bar)->addWidget(button)->setObjectName(QLatin1String(Name));
    return button;
}

void TfrmPrintPreview::BuildToolbars()
{
    auto* left = new QToolBar(this);
    left->setObjectName(QStringLiteral("ToolBar2"));
    left->setIconSize(QSize(16, 16));
    // InstantPopup opens the menu on a press, so there is no click handler. In a toolbar a widget
    // is hidden through its action, hence the visibility is set on the last action added.
    QToolButton* position =
        AddButton(left, "btnPosition", QStringLiteral("Position"), PositionGlyph(), nullptr);
    position->setPopupMode(QToolButton::InstantPopup);
    position->setMenu(FmnuPosition);
    // The position is chosen in the item's properties.
    left->actions().constLast()->setVisible(false);
    AddButton(left, "btnProperties", QStringLiteral("Properties"), PropertiesGlyph(),
              &TfrmPrintPreview::PropertiesClick);
    AddButton(left, "btnDelete", QStringLiteral("Delete from Queue"), DeleteGlyph(),
              &TfrmPrintPreview::DeleteClick);
    QToolButton* clearAll =
        AddButton(left, "btnClearAll", QString(), QIcon(), &TfrmPrintPreview::btnClearAllClick);
    clearAll->setText(QStringLiteral("Clear All"));
    clearAll->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* right = new QToolBar(this);
    right->setObjectName(QStringLiteral("ToolBar1"));
    right->setIconSize(QSize(16, 16));
    QToolButton* setup = AddButton(right, "btnPrintSetup", QStringLiteral("Print Setup..."), QIcon(),
                                   &TfrmPrintPreview::btnPrintSetupClick);
    setup->setText(QStringLiteral("Page Setup"));
    setup->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AddButton(right, "btnPrevPage", QStringLiteral("Show Previous Page"), PreviousPageGlyph(),
              &TfrmPrintPreview::btnPrevPageClick);
    // addWidget gives the label to the toolbar and returns the wrapping action, which is named
    // like the widget.
    right->addWidget(FlblPageNum)->setObjectName(QStringLiteral("lblPageNum"));
    AddButton(right, "btnNextPage", QStringLiteral("Show Next Page"), NextPageGlyph(),
              &TfrmPrintPreview::btnNextPageClick);
    right->addSeparator();
    AddButton(right, "btnSmaller", QStringLiteral("Smaller"), SmallerGlyph(),
              &TfrmPrintPreview::btnSmallerClick);
    right->addWidget(FcbxScale)->setObjectName(QStringLiteral("cbxScale"));
    AddButton(right, "btnLarger", QStringLiteral("Larger"), LargerGlyph(), &TfrmPrintPreview::btnLargerClick);
    right->addSeparator();
    QToolButton* onePage =
        AddButton(right, "btnOnePage", QString(), QIcon(), &TfrmPrintPreview::btnOnePageClick);
    onePage->setText(QStringLiteral("Fit on 1 page"));
    onePage->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// Fills the item's context menu and the two position menus. Entries that are hidden are still
// created and connected, so they can be found by name and triggered.
void TfrmPrintPreview::BuildMenus()
{
    const QList<QIcon> images = PrintItemImages();
    FmnuPrintItem->setObjectName(QStringLiteral("mnuPrintItem"));
    FmnuPosition->setObjectName(QStringLiteral("mnuPosition"));
    // The handler is captured by value in the slot, because this helper and its arguments are gone
    // by the time an entry is chosen.
    const auto add = [this](QMenu* Menu, const char* Name, const QString& Caption, auto Handler) {
        QAction* action = Menu->addAction(Caption);
        action->setObjectName(QLatin1String(Name));
        connect(action, &QAction::triggered, this,
                [this, Handler] { RunGuarded([this, Handler] { Handler(); }); });
        return action;
    };
    add(FmnuPrintItem, "itmDelete", QStringLiteral("Delete from Queue"), [this] {
        DeleteClick();
    })->setIcon(DeleteGlyph());
    QMenu* position = FmnuPrintItem->addMenu(QStringLiteral("Position"));
    position->setObjectName(QStringLiteral("itmPosition"));
    position->menuAction()->setObjectName(QStringLiteral("itmPosition"));
    position->menuAction()->setVisible(false);
    add(FmnuPrintItem, "itmHeading", QStringLiteral("Heading..."), [this] {
        EditHeading(false);
    })->setVisible(false);
    add(FmnuPrintItem, "itmSubHeading", QStringLiteral("Subheading..."), [this] {
        EditHeading(true);
    })->setVisible(false);
    // Qt flips the tick of a checkable action on a click by itself. The handler goes by the item's
    // position instead, and the tick is set anew each time the menu opens.
    QAction* newPage = add(FmnuPrintItem, "itmStartOnNewPage", QStringLiteral("Start on New Page"),
                           [this] { StartOnNewPageClick(); });
    newPage->setCheckable(true);
    newPage->setIcon(images.value(3));
    add(FmnuPrintItem, "itmCopyToClipboard", QStringLiteral("Copy to Clipboard"),
        [this] { CopyToClipboardClick(); });
    FmnuPrintItem->addSeparator();
    add(FmnuPrintItem, "itmProperties", QStringLiteral("Properties..."), [this] {
        PropertiesClick();
    })->setIcon(PropertiesGlyph());

    // One table serves both position menus. ppCompact has no entry, so an item with that position
    // shows no tick.
    const struct
    {
        const char* Name;
        const char* Caption;
        TPrintPosition Position;
    } positions[] = {{"Default", "Default", ppDefault},
                     {"NewColumn", "New Column", ppNewColumn},
                     {"NewPage", "New Page", ppNewPage}};
    for (QMenu* menu : {FmnuPosition, position}) {
        // The group makes the three entries exclusive, and the menu owns it. Each menu needs its
        // own group, or a tick in one would clear the tick in the other.
        auto* group = new QActionGroup(menu);
        const QString prefix = menu == FmnuPosition ? QStringLiteral("mnu") : QStringLiteral("itm");
        for (const auto& entry : positions) {
            const TPrintPosition value = entry.Position;
            QAction* action = menu->addAction(QLatin1String(entry.Caption));
            action->setObjectName(prefix + QLatin1String(entry.Name));
            action->setCheckable(true);
            // The position is stored as a number so that the code setting the ticks can compare it
            // with the item's position.
            action->setData(static_cast<int>(value));
            group->addAction(action);
            // triggered follows a user's choice and not setChecked, so setting the ticks below
            // does not change the item's position.
            connect(action, &QAction::triggered, this,
                    [this, value] { RunGuarded([this, value] { SetPosition(value); }); });
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* action : menu->actions())
                action->setChecked(FSelItem &&
                                   action->data().toInt() == static_cast<int>(FSelItem->Position()));
        });
    }
    // Runs just before the context menu appears. The selection is compared with the queue first,
    // since Position() must not be read from an item that has left it. Without a selection
    // everything but the separators is disabled.
    connect(FmnuPrintItem, &QMenu::aboutToShow, this, [this] {
        if (FSelItem && !FQueue.Items().Contains(FSelItem))
            FSelItem = nullptr;
        for (QAction* action : FmnuPrintItem->actions())
            if (!action->isSeparator())
                action->setEnabled(FSelItem != nullptr);
        MenuItem(QStringLiteral("itmStartOnNewPage"))
            ->setChecked(FSelItem && FSelItem->Position() == ppNewPage);
    });
}

// Returns null for an unknown name. The callers here use the result directly, so their names have
// to match those given to AddButton.
QToolButton* TfrmPrintPreview::Button(const QString& Name) const
{
    return findChild<QToolButton*>(Name);
}

// Looks first through the actions owned by the two menus, submenus included, then through those
// listed in the context menu whoever owns them. Returns null when nothing has the name.
QAction* TfrmPrintPreview::MenuItem(const QString& Name) const
{
    for (QMenu* menu : {FmnuPrintItem, FmnuPosition})
        for (QAction* action : menu->findChildren<QAction*>())
            if (action->objectName() == Name)
                return action;
    for (QAction* action : FmnuPrintItem->actions())
        if (action->objectName() == Name)
            return action;
    return nullptr;
}

// Dialogs that were supplied take precedence. Otherwise the Qt ones are created on first use and
// kept for later calls.
IPrintDialogs& TfrmPrintPreview::Dialogs()
{
    if (FDialogs)
        return *FDialogs;
    if (!FQtDialogs)
        FQtDialogs = std::make_unique<TQtPrintDialogs>();
    return *FQtDialogs;
}

// ---------------------------------------------------------------------------
// Showing and building

void TfrmPrintPreview::ShowPreview()
{
    // The showing sizes the page itself: the resizes it causes wait.
    FShowing = true;
    // FShowing has to be cleared on both ways out; left set, it would stop the page from following
    // later resizes of the window.
    try {
        FormShow();
        FShowing = false;
    } catch (...) {
        FShowing = false;
        // The exception is replaced by one that carries the queue's trace, whose last entries tell
        // how far the showing came. Without a trace a fixed message is used.
        const TTrace* trace = FQueue.TraceList();
        throw std::runtime_error((trace ? trace->AsString() : QStringLiteral("The print preview failed."))
                                     .toLocal8Bit()
                                     .toStdString());
    }
}

// Brings the window up and rebuilds everything in it. The window is shown before the page is
// sized, because the grey panel has its final size only after layout. The numbered traces mark the
// steps for the error text that ShowPreview makes.
void TfrmPrintPreview::FormShow()
{
    FQueue.Trace(QStringLiteral("Preview Form Show"));
    // A window already open is just raised, so the place and panel width the user has given it
    // since are kept.
    if (!isVisible()) {
        const TRuveloPersist& persist = RuveloPersist();
        RestoreWindowPlacement(*this, LayoutName);
        if (const auto left = persist.LoadPanel(LayoutName, alLeft)) {
            // The saved width goes to the left part and the rest, less the handle, to the right.
            // With 185 saved, a splitter 537 wide and a handle of 5, the parts are 185 and 347.
            // The two lower limits keep the right part from getting nothing when the splitter is
            // still narrow.
            const int total = std::max(FSplitter->width(), *left + 60);
            FSplitter->setSizes({*left, std::max(20, total - *left - FSplitter->handleWidth())});
        }
        show();
    } else {
        raise();
        activateWindow();
    }
    FQueue.Trace(QStringLiteral("Preview 0"));
    CalculatePreviewSize();
    FQueue.Trace(QStringLiteral("Preview 1"));
    // The highest scale in steps of 5, starting at 10 percent, up to which the queue stays on one
    // page, or 0 when even 10 percent needs more. The queue's own percentage is put back
    // afterwards.
    FOnePageScale = FQueue.EstablishOnePageScale();
    FQueue.Trace(QStringLiteral("Preview 2"));
    FQueue.Repaginate();
    FQueue.Trace(QStringLiteral("Preview 3"));
    FQueue.BuildPages();
    FQueue.Trace(QStringLiteral("Preview 4"));
    FillQueueTree();
    FQueue.Trace(QStringLiteral("Preview 5"));
    UpdatePreview();
    FQueue.Trace(QStringLiteral("Preview 6"));
    UpdateControls();
    FQueue.Trace(QStringLiteral("Preview 7"));
    FbtnLater->setFocus();
    FQueue.Trace(QStringLiteral("Preview 8"));
}

// QDialog ends here for accept, reject and close alike. The placement is stored before the base
// class hides the window.
void TfrmPrintPreview::done(int Result)
{
    RunGuarded([this] { FormClose(); });
    QDialog::done(Result);
}

void TfrmPrintPreview::FormClose()
{
    SaveWindowPlacement(*this, LayoutName);
    // Stored under alLeft, the same side FormShow asks for.
    RuveloPersist().SavePanel(LayoutName, alLeft, FpnlLeft->size());
}

// Fits the white page into the grey panel in the shape of the printer's page and centres it. A
// page of 2000 by 3000 in a panel of 400 by 500 gets height 450 and width 300, at left 50 and top
// 25. This sets just the sizes; the picture is drawn anew by UpdatePreview.
void TfrmPrintPreview::CalculatePreviewSize()
{
    FQueue.Trace(QStringLiteral("CalculatePreviewSize"));
    const QRect page = FQueue.PrintDevice().PageRect();
    const int ph = page.height();
    const int pw = page.width();
    FQueue.Trace(QStringLiteral("ph %1 pw %2").arg(ph).arg(pw));
    // A device without a page would cause a division by zero below, so the last geometry stays.
    if (ph <= 0 || pw <= 0)
        return;
    int width = 0;
    int height = 0;
    // An upright page takes 90 percent of the panel's height; a wide or square one takes 90
    // percent of its width. The other side follows from the page's proportions.
    if (pw < ph) {
        height = Nearest(0.9 * FpnlClient->height());
        width = Nearest(static_cast<double>(height) * pw / ph);
    } else {
        width = Nearest(0.9 * FpnlClient->width());
        height = Nearest(static_cast<double>(width) * ph / pw);
    }
    FpnlPage->setGeometry(Nearest((FpnlClient->width() - width) / 2.0),
                          Nearest((FpnlClient->height() - height) / 2.0), width, height);
    // Relative to the page panel, which it fills completely.
    FImage1->setGeometry(0, 0, width, height);
    FQueue.Trace(QStringLiteral("end CalculatePreviewSize"));
}

// Brings FPageNum into range and shows that page. It counts from 0, and -1 means there is no page.
// Callers may therefore leave it too high or too low: index 4 with three pages becomes 2.
void TfrmPrintPreview::UpdatePreview()
{
    FQueue.Trace(QStringLiteral("Update Preview"));
    const int count = FQueue.Pages().Count();
    if (count == 0)
        FPageNum = -1;
    else if (FPageNum < 0)
        FPageNum = 0;
    if (FPageNum == -1) {
        FImage1->setVisible(false);
        FImage1->clear();
    } else {
        FImage1->setVisible(true);
        FPageNum = std::min(FPageNum, count - 1);
        FlblPageNum->setText(QStringLiteral("  Page %1 of %2  ").arg(FPageNum + 1).arg(count));
        RenderPage();
    }
    // With no pages both tests fail, since -1 is neither above 0 nor below -1, so both buttons are
    // disabled.
    Button(QStringLiteral("btnPrevPage"))->setEnabled(FPageNum > 0);
    Button(QStringLiteral("btnNextPage"))->setEnabled(FPageNum < count - 1);
    FQueue.Trace(QStringLiteral("End Update Preview"));
}

// Draws the current page into an image of the label's size. FPageNum has to be a valid index,
// which UpdatePreview sees to. Asking for the page's picture draws it if this is the first time.
void TfrmPrintPreview::RenderPage()
{
    const QSize size = FImage1->size();
    const qreal ratio = devicePixelRatioF();
    const QPicture& page = FQueue.Pages().Pages(FPageNum)->Metafile();
    const QRect bound = page.boundingRect();
    // An empty label would give an image that cannot be painted on, and an empty picture a
    // division by zero in the scaling.
    if (size.isEmpty() || bound.width() <= 0 || bound.height() <= 0) {
        FImage1->clear();
        return;
    }
    // The image has the screen's physical pixels, while the painter works in logical ones. At a
    // ratio of 2 a label of 300 by 450 gets an image of 600 by 900 and looks sharp.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so the paper's white has to be filled in before the
    // page is played.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        // A picture 4800 pixels wide on a label 300 wide is scaled by 0.0625. The two directions
        // are calculated separately, because rounding the label's size can change its proportions
        // a little.
        painter.scale(static_cast<double>(size.width()) / bound.width(),
                      static_cast<double>(size.height()) / bound.height());
        PlayUnscaled(painter, page);
    }
    FImage1->setPixmap(QPixmap::fromImage(image));
}

// Rebuilds the tree from the queue and selects the node of FSelItem again. Clearing deletes the
// old nodes, so no drag may still hold one of them.
void TfrmPrintPreview::FillQueueTree()
{
    const QList<QIcon> images = PrintItemImages();
    // Drops a selection that has left the queue, so that the pointer is not used later.
    if (FSelItem && !FQueue.Items().Contains(FSelItem))
        FSelItem = nullptr;
    FTreeView1->clear();
    for (int i = 0; i < FQueue.Items().Count(); ++i) {
        TPrintItem* item = FQueue.Items().Items(i);
        auto* node = new QTreeWidgetItem(FTreeView1);
        node->setText(0, item->FullCaption());
        // The node carries just the item's address and does not own the item. ItemOf reads it back
        // and checks it.
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(item)));
        node->setIcon(0, images.value(item->ImageIndex()));
        if (item == FSelItem) {
            FTreeView1->setCurrentItem(node);
            node->setSelected(true);
        }
    }
}

// Enables the buttons and sets the scale box from the tree's selection, the queue and
// FOnePageScale, so those have to be up to date before the call.
void TfrmPrintPreview::UpdateControls()
{
    FQueue.Trace(QStringLiteral("Update Controls"));
    const bool selected = !FTreeView1->selectedItems().isEmpty();
    for (const char* name : {"btnProperties", "btnDelete", "btnPosition"})
        Button(QLatin1String(name))->setEnabled(selected);
    FbtnPrintNow->setEnabled(FQueue.Pages().Count() > 0);
    Button(QStringLiteral("btnClearAll"))->setEnabled(FQueue.Items().Count() > 0);
    // The index is the inverse of the list's rule: 55 percent gives 11 - 4 = 7. For 10 and 15
    // percent it is negative, which leaves the box without a choice.
    const int percent = FQueue.Percent();
    // 10 and 15 percent, which only fitting on one page gives, are not in
    // the list.
    FcbxScale->setCurrentIndex(Nearest(percent / 5.0) - 4);
    // At 10 or 15 percent Smaller is disabled too, since its lower limit of 20 would make the
    // pages larger.
    Button(QStringLiteral("btnSmaller"))->setEnabled(percent > 20);
    Button(QStringLiteral("btnLarger"))->setEnabled(percent < 100);
    // Disabled when the queue cannot fit on one page, and also when it already has that scale.
    Button(QStringLiteral("btnOnePage"))->setEnabled(FOnePageScale > 0 && FOnePageScale != percent);
    FQueue.Trace(QStringLiteral("End Update Controls"));
}

// Rebuilds after a change to the items or the paper and turns to the page where the selected item
// starts. UpdateNode is false when the caption in the tree cannot have changed, as after the page
// setup.
void TfrmPrintPreview::FullRefresh(bool UpdateNode)
{
    FOnePageScale = FQueue.EstablishOnePageScale();
    FQueue.Repaginate();
    FQueue.BuildPages();
    // Read after the new layout, since the item may have moved to another page. StartsOnPage
    // counts from 1 and FPageNum from 0.
    if (FSelItem && FQueue.Items().Contains(FSelItem))
        FPageNum = FSelItem->StartsOnPage() - 1;
    UpdatePreview();
    UpdateControls();
    if (!UpdateNode || !FSelItem)
        return;
    if (QTreeWidgetItem* node = NodeOf(FSelItem)) {
        node->setText(0, FSelItem->FullCaption());
        node->setIcon(0, PrintItemImages().value(FSelItem->ImageIndex()));
    }
}

// Gives the item behind a node, or null for no node or an item no longer queued. The stored
// address is compared with the queue here and not followed, so an outdated node does no harm.
TPrintItem* TfrmPrintPreview::ItemOf(const QTreeWidgetItem* Node) const
{
    if (!Node)
        return nullptr;
    auto* item = static_cast<TPrintItem*>(Node->data(0, Qt::UserRole).value<void*>());
    return FQueue.Items().Contains(item) ? item : nullptr;
}

// AItem must not be null: ItemOf gives null for an outdated node, which would then match.
QTreeWidgetItem* TfrmPrintPreview::NodeOf(const TPrintItem* AItem) const
{
    for (int i = 0; i < FTreeView1->topLevelItemCount(); ++i)
        if (ItemOf(FTreeView1->topLevelItem(i)) == AItem)
            return FTreeView1->topLevelItem(i);
    return nullptr;
}

// ---------------------------------------------------------------------------
// The queue tree

bool TfrmPrintPreview::eventFilter(QObject* Watched, QEvent* Event)
{
    // Resizes during the showing are left out, because FormShow sizes and draws the page itself
    // once the queue is ready. The event still goes on to the panel.
    if (Watched == FpnlClient && Event->type() == QEvent::Resize && !FShowing) {
        RunGuarded([this] {
            CalculatePreviewSize();
            UpdatePreview();
        });
        return false;
    }
    // On the release of a key the tree has already moved its current item, so TreeClick sees the
    // new one.
    if (Watched == FTreeView1 && Event->type() == QEvent::KeyRelease) {
        RunGuarded([this] { TreeClick(); });
        return false;
    }
    if (Watched != FTreeView1->viewport())
        return QDialog::eventFilter(Watched, Event);
    // Becomes true just when a handler wants the event kept from the tree; otherwise the tree
    // treats the event as usual.
    bool handled = false;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        RunGuarded([this, Event, &handled] { handled = TreeMouseDown(static_cast<QMouseEvent*>(Event)); });
        break;
    case QEvent::MouseMove:
        RunGuarded([this, Event, &handled] { handled = TreeMouseMove(static_cast<QMouseEvent*>(Event)); });
        break;
    case QEvent::MouseButtonRelease:
        RunGuarded([this, Event, &handled] { handled = TreeMouseUp(static_cast<QMouseEvent*>(Event)); });
        break;
    default:
        break;
    }
    return handled || QDialog::eventFilter(Watched, Event);
}

// Follows the tree's selection and turns to the page where that item starts. When nothing is
// selected, the page and FSelItem stay as they are.
void TfrmPrintPreview::TreeClick()
{
    QTreeWidgetItem* node = FTreeView1->currentItem();
    // A node can be current without being selected, for instance after the selection was cleared,
    // so both are tested.
    TPrintItem* item = node && node->isSelected() ? ItemOf(node) : nullptr;
    if (item) {
        FSelItem = item;
        FPageNum = item->StartsOnPage() - 1;
    }
    UpdatePreview();
    UpdateControls();
}

// Selects the node under the pointer, opens the context menu for the right button and prepares a
// drag for the left. Returns true when the tree must not see the press.
bool TfrmPrintPreview::TreeMouseDown(QMouseEvent* Event)
{
    // Kept in screen coordinates for the context menu and for placing the properties dialog later.
    FMousePt = Event->globalPosition().toPoint();
    QTreeWidgetItem* node = FTreeView1->itemAt(Event->position().toPoint());
    TPrintItem* item = ItemOf(node);
    if (item) {
        FTreeView1->setCurrentItem(node);
        node->setSelected(true);
        FSelItem = item;
    }
    if (Event->button() == Qt::RightButton) {
        // The buttons are updated here because a right press returns before the tree handles it.
        // popup does not wait for a choice.
        UpdateControls();
        FmnuPrintItem->popup(FMousePt);
        return true;
    }
    if (Event->button() == Qt::LeftButton && item) {
        // This only arms the drag; TreeMouseMove starts it once the pointer has moved far enough,
        // so a plain click stays a click.
        FDragStarted = true;
        FDragStart = Event->position().toPoint();
        FDragNode = node;
        FDragObject = item;
    }
    return false;
}

bool TfrmPrintPreview::TreeMouseMove(QMouseEvent* Event)
{
    const QPoint point = Event->position().toPoint();
    // One direction is enough, and the distance has to exceed the threshold: 5 pixels sideways are
    // still a click, 6 begin a drag.
    if (FDragStarted && (std::abs(point.x() - FDragStart.x()) > DragThreshold ||
                         std::abs(point.y() - FDragStart.y()) > DragThreshold)) {
        FDragStarted = false;
        FDragging = true;
    }
    // While a drag is armed the move is kept from the tree, which could otherwise change its
    // selection as the pointer crosses other nodes.
    if (!FDragging)
        return FDragStarted;
    // Only a node takes the drop.
    if (FDropNode)
        FDropNode->setBackground(0, QBrush());
    // The old target has lost its highlight by now. The new one is highlighted unless it is the
    // dragged node itself, and a place without a valid item clears the target, so a release there
    // changes nothing.
    FDropNode = FTreeView1->itemAt(point);
    FDropObject = ItemOf(FDropNode);
    if (FDropNode && FDropObject) {
        if (FDropNode != FDragNode)
            FDropNode->setBackground(0, palette().brush(QPalette::Midlight));
        FTreeView1->viewport()->setCursor(Qt::DragMoveCursor);
    } else {
        FDropNode = nullptr;
        FTreeView1->viewport()->setCursor(Qt::ForbiddenCursor);
    }
    return true;
}

// Ends a click or a drag. A click goes on to the tree; the release of a drag is used up here.
bool TfrmPrintPreview::TreeMouseUp(QMouseEvent*)
{
    FDragStarted = false;
    if (!FDragging) {
        TreeClick();
        return false;
    }
    // Both are read before EndDrag, which clears FDropObject. An item dropped on itself stays
    // where it is.
    TPrintItem* target = FDropObject;
    TPrintItem* dragged = FDragObject;
    EndDrag();
    if (target && dragged && target != dragged)
        DropOnto(target);
    return true;
}

// Resets the cursor, highlight and node pointers. FDragObject is left alone, because DropOnto
// still needs it.
void TfrmPrintPreview::EndDrag()
{
    if (FDropNode)
        FDropNode->setBackground(0, QBrush());
    FTreeView1->viewport()->unsetCursor();
    FDragging = false;
    FDragNode = nullptr;
    FDropNode = nullptr;
    FDropObject = nullptr;
}

// Swaps the dragged item with the target and shows the result. EndDrag has to come first, since
// the refilled tree deletes the nodes the drag pointed to.
void TfrmPrintPreview::DropOnto(TPrintItem* Target)
{
    TPrintItem* dragged = FDragObject;
    FDragObject = nullptr;
    // Either item may have left the queue since the button was pressed.
    if (!FQueue.Items().Contains(dragged) || !FQueue.Items().Contains(Target))
        return;
    FQueue.Items().Swap(dragged, Target);
    FQueue.Repaginate();
    FQueue.BuildPages();
    // Set before FillQueueTree, which selects the node of FSelItem, so the dragged item stays
    // selected in its new place.
    FSelItem = dragged;
    FPageNum = dragged->StartsOnPage() - 1;
    UpdatePreview();
    FillQueueTree();
    // Another order can break the columns and pages differently, so the one-page scale is measured
    // again.
    FOnePageScale = FQueue.EstablishOnePageScale();
    UpdateControls();
}

// ---------------------------------------------------------------------------
// Commands

void TfrmPrintPreview::btnNextPageClick()
{
    // No range check is needed here, as UpdatePreview limits the number to the last page.
    ++FPageNum;
    UpdatePreview();
    UpdateControls();
}

void TfrmPrintPreview::btnPrevPageClick()
{
    --FPageNum;
    UpdatePreview();
    UpdateControls();
}

void TfrmPrintPreview::DeleteClick()
{
    // ItemOf returns null for a missing current node, so the second test does not reach a null
    // pointer.
    TPrintItem* item = ItemOf(FTreeView1->currentItem());
    if (!item || !FTreeView1->currentItem()->isSelected())
        return;
    FQueue.Items().Delete(item);
    // Forgotten before the tree is refilled, because the item is gone. FPageNum is kept, and
    // UpdatePreview lowers it if the queue has become shorter.
    FSelItem = nullptr;
    FillQueueTree();
    FOnePageScale = FQueue.EstablishOnePageScale();
    FQueue.Repaginate();
    FQueue.BuildPages();
    UpdatePreview();
    UpdateControls();
    FQueue.SetReady(true);
}

void TfrmPrintPreview::btnClearAllClick()
{
    FQueue.Items().Clear();
    FSelItem = nullptr;
    FPageNum = -1;
    FOnePageScale = FQueue.EstablishOnePageScale();
    FQueue.Repaginate();
    FQueue.BuildPages();
    FillQueueTree();
    UpdatePreview();
    UpdateControls();
    FQueue.SetReady(true);
}

void TfrmPrintPreview::btnPrintSetupClick()
{
    Dialogs().PageSetup(FQueue.PrintDevice(), this);
    // Another paper or orientation changes the page's shape, so the white panel is sized before
    // the page is drawn.
    CalculatePreviewSize();
    FullRefresh(false);
}

void TfrmPrintPreview::cbxScaleChange(int Index)
{
    // The inverse of the calculation in UpdateControls: index 7 gives 7 * 5 + 20 = 55 percent.
    if (Index >= 0)
        ApplyScale(Index * 5 + 20);
}

void TfrmPrintPreview::btnSmallerClick()
{
    // Steps of 5 match the list, and the limits of 20 here and 100 in btnLargerClick are its ends.
    ApplyScale(std::max(FQueue.Percent() - 5, 20));
}

void TfrmPrintPreview::btnLargerClick()
{
    ApplyScale(std::min(FQueue.Percent() + 5, 100));
}

void TfrmPrintPreview::btnOnePageClick()
{
    // A scale of 0 means the queue does not fit on one page. The scale used here may be 10 or 15,
    // below what the list offers.
    if (FOnePageScale > 0)
        ApplyScale(FOnePageScale);
}

// Lays the queue out at a new percentage. FOnePageScale needs no new measurement, as it depends on
// the items and the page and not on the current percentage.
void TfrmPrintPreview::ApplyScale(int Percent)
{
    FQueue.SetPercent(Percent);
    FQueue.Repaginate();
    FQueue.BuildPages();
    UpdatePreview();
    UpdateControls();
}

void TfrmPrintPreview::StartOnNewPageClick()
{
    if (!FSelItem || !FQueue.Items().Contains(FSelItem))
        return;
    // Switches between New Page and Default. An item at New Column goes to New Page first and to
    // Default on the next call; its old position is not remembered.
    FSelItem->SetPosition(FSelItem->Position() == ppNewPage ? ppDefault : ppNewPage);
    FullRefresh();
}

// Position is a TPrintPosition passed as a number, as stored in the menu's actions. The ticks of
// the button's menu are set here; the context submenu sets its own when it opens.
void TfrmPrintPreview::SetPosition(int Position)
{
    if (!FSelItem || !FQueue.Items().Contains(FSelItem))
        return;
    FSelItem->SetPosition(static_cast<TPrintPosition>(Position));
    for (QAction* action : FmnuPosition->actions())
        action->setChecked(action->data().toInt() == Position);
    FullRefresh();
}

void TfrmPrintPreview::EditHeading(bool Sub)
{
    if (!FSelItem || !FQueue.Items().Contains(FSelItem))
        return;
    bool ok = false;
    const QString text = QInputDialog::getText(
        this, Sub ? QStringLiteral("Edit Subheading") : QStringLiteral("Edit Heading"), QString(),
        QLineEdit::Normal, Sub ? FSelItem->SubHeading() : FSelItem->Heading(), &ok);
    // Tells Cancel from an empty text: an empty text that was confirmed clears the heading.
    if (!ok)
        return;
    if (Sub)
        FSelItem->SetSubHeading(text);
    else
        FSelItem->SetHeading(text);
    // Pages are built again without Repaginate, because the headings' text plays no part in
    // placing the blocks.
    FQueue.BuildPages();
    FPageNum = FSelItem->StartsOnPage() - 1;
    UpdatePreview();
    if (QTreeWidgetItem* node = NodeOf(FSelItem))
        node->setText(0, FSelItem->FullCaption());
}

void TfrmPrintPreview::CopyToClipboardClick()
{
    if (FSelItem && FQueue.Items().Contains(FSelItem))
        FSelItem->CopyToClipboard();
}

// Edits the current node's item in a dialog placed where the mouse was last pressed in the tree.
// exec() waits until it closes, and the layout is renewed after OK, as position and caption may
// have changed.
void TfrmPrintPreview::PropertiesClick()
{
    TPrintItem* item = ItemOf(FTreeView1->currentItem());
    if (!item)
        return;
    FSelItem = item;
    TfrmPrintItemProperties dialog(this);
    dialog.SetItem(item);
    dialog.move(FMousePt);
    dialog.exec();
    if (!dialog.Cancelled())
        FullRefresh();
}

// Prints the built pages and then empties the queue. The steps that lose data come last, so a
// cancelled or failed print leaves the items and their pictures in place.
void TfrmPrintPreview::btnPrintNowClick()
{
    IPrintDevice& device = FQueue.PrintDevice();
    // The print dialog asks before its file is replaced; a later print goes
    // where the last one went, and asks here.
    bool choose = !FPrinterChosen;
    // The second test looks for a file that would be replaced; an empty name skips it. Any answer
    // but Yes leads to the print dialog instead of ending the command.
    const QString file = device.OutputFile(QLatin1String(TPrintQueue::JobTitle));
    if (!choose && !file.isEmpty() && QFileInfo::exists(file))
        choose = UserInterface().AskYesNo(QStringLiteral("%1 already exists. Replace it? No chooses where "
                                                         "the report is printed instead.")
                                              .arg(QDir::toNativeSeparators(file)),
                                          mkConfirmation, mbNo) != mbYes;
    if (choose) {
        // A dialog of this window stays above it, so the window need not
        // give up staying on top meanwhile.
        if (!Dialogs().ChoosePrinter(device, this))
            return;
        // The printer chosen may have another page or resolution.
        CalculatePreviewSize();
        // Frames and page pictures are in printer pixels, so those made for the former printer
        // cannot be printed on the new one.
        FQueue.Repaginate();
        FQueue.BuildPages();
        UpdatePreview();
        UpdateControls();
    }
    // Tested before the document begins, so an empty queue starts no print job.
    if (FQueue.Pages().Count() == 0)
        return;
    // Until this print is done, the next one goes back to the print dialog:
    // a destination that failed (a full disk, a file that cannot be
    // written, a printer gone) is not taken again without asking.
    FPrinterChosen = false;
    QPainter* canvas = device.BeginDocument(QLatin1String(TPrintQueue::JobTitle));
    try {
        for (int i = 0; i < FQueue.Pages().Count(); ++i) {
            // The document begins with its first page open, so a new page is asked for just
            // between pages: three pages take two calls.
            if (i > 0)
                device.NewPage();
            PlayUnscaled(*canvas, FQueue.Pages().Pages(i)->Metafile());
        }
        // A painter that is no longer active has lost its device. The exception goes through the
        // handler below, which cancels the document.
        if (!canvas->isActive())
            throw EPrinterError("The printer stopped the document: nothing was printed.");
        // A file that cannot be written is told here, and the queue and its
        // pictures stay for another try.
        device.EndDocument();
    } catch (...) {
        // The document is cancelled before the exception is passed on, so the device is not left
        // with one open.
        device.CancelDocument();
        throw;
    }
    // Reached after EndDocument has succeeded, so the next print may use the same destination
    // without the print dialog.
    FPrinterChosen = true;
    FQueue.Items().Clear();
    FQueue.ClearPictureFiles();
    FQueue.SetReady(true);
    // The items were just cleared, so the pointer has to go before the tree and the buttons are
    // updated.
    FSelItem = nullptr;
    FillQueueTree();
    UpdatePreview();
    UpdateControls();
    close();
}
