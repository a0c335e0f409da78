/*
 * Lets the user browse and edit stock class schemes: one tree picks the scheme, a second picks a
 * line of it, and a grid edits that line's rules. The trees hold plain pointers into the shared
 * StockClassSchemes list, and edits change those objects at once. FAnyChanges records that
 * something needs writing, and closing the window, by whatever button, saves it. Refilling a tree
 * moves its current node, so FFilling mutes the selection handlers meanwhile, and code that
 * refills the line tree then calls SelectLine or UpdateButtons itself. A deleted scheme must leave
 * FSelScheme and the tree before either is read again.
 */
#include "shell/dialogs/StockClasses.h"

#include "controls/FairReport.h"
#include "controls/widgets/WidgetTypes.h"
#include "livestock/StockClassSchemeList.h"
#include "shell/main/Guard.h"
#include "shell/main/ImageLists.h"
#include "shell/main/Pictures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// What a node carries besides its caption.
enum TNodeRole
{
    // The scheme or line (quintptr); 0 for a divider.
    nrObject = Qt::UserRole,
    // The scheme is the current one.
    nrCurrent,
    // The scheme is built in.
    nrLocked
};

// The line remembered from the last showing, for the life of the program.
QString& LastLineName()
{
    // A name is kept, not a pointer, so the same line can be found again in whichever scheme is
    // shown next.
    static QString name = QStringLiteral("Ewes");
    return name;
}

// The lines the tree offers: the sheep, beef and deer lines; a divider
// follows the fourth and the eighth.
constexpr int ListedLines = 11;

const QString SchemeFilter = QStringLiteral("Ruvelo Stock Class Schemes|*.scl");

// Draws the pictures of the scheme tree: a sheet, with a tick for the
// current scheme and a padlock for the built-in one.
QPixmap SchemePicture(bool Current, bool Locked)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5, 1.5, 10, 13));
    painter.setPen(QColor(120, 140, 190));
    // Three lines of writing, at y = 5, 8 and 11.
    for (int y = 5; y <= 11; y += 3)
        painter.drawLine(QPointF(4.5, y), QPointF(10.5, y));
    if (Locked) {
        painter.setPen(QPen(QColor(60, 60, 60), 1.2));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the half circle of the
        // padlock's shackle.
        painter.drawArc(QRectF(9, 6, 5, 6), 0, 180 * 16);
        painter.setBrush(QColor(210, 170, 40));
        painter.drawRect(QRectF(8.5, 9.5, 7, 5.5));
    }
    // Drawn after the padlock, so the tick lies on top when a scheme is both built in and current.
    if (Current) {
        painter.setPen(QPen(QColor(20, 140, 40), 2.2));
        painter.drawLine(QPointF(1.5, 9), QPointF(4.5, 13));
        painter.drawLine(QPointF(4.5, 13), QPointF(10, 4));
    }
    return picture;
}

// Name is the action's object name, so renaming an action in the constructor means changing it
// here too. A name not listed gives an empty, transparent icon.
QIcon CommandIcon(const QString& Name)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (Name == QLatin1String("btnNew")) {
        painter.drawPixmap(0, 0, SchemePicture(false, false));
        painter.setPen(QPen(QColor(20, 140, 40), 2));
        painter.drawLine(QPointF(12, 9), QPointF(12, 15));
        painter.drawLine(QPointF(9, 12), QPointF(15, 12));
    } else if (Name == QLatin1String("btnSelect")) {
        painter.setPen(QPen(QColor(20, 140, 40), 2.5));
        painter.drawLine(QPointF(2, 9), QPointF(6, 13));
        painter.drawLine(QPointF(6, 13), QPointF(14, 3));
    } else if (Name == QLatin1String("btnDuplicate")) {
        // The second sheet is drawn four pixels right and two down from the first and covers part
        // of it, which reads as a copy.
        painter.drawPixmap(-2, -1, SchemePicture(false, false));
        painter.drawPixmap(2, 1, SchemePicture(false, false));
    } else if (Name == QLatin1String("btnDelete")) {
        painter.setPen(QPen(QColor(200, 30, 30), 2.5));
        painter.drawLine(QPointF(3, 3), QPointF(13, 13));
        painter.drawLine(QPointF(13, 3), QPointF(3, 13));
    }
    return QIcon(picture);
}

// The capitals a class name is stored with: the first letter and every
// letter after a blank, a to z only.
QString Capitalised(const QString& Text)
{
    // Trimming comes first, so index 0 is a letter to raise and not a blank. " mixed age ewes"
    // becomes "Mixed Age Ewes", while "two-tooth" becomes "Two-tooth", as a hyphen starts no new
    // word. Letters that are already capitals stay.
    QString name = Text.trimmed();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if ((i == 0 || name.at(i - 1) == QLatin1Char(' ')) && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            name[i] = c.toUpper();
    }
    return name;
}

// The long month names of the default locale, January first. AfterEdit relies on this order when
// it turns a list index into a month number.
QStringList MonthNames()
{
    QStringList names;
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        names << locale.monthName(month, QLocale::LongFormat);
    return names;
}

// The trees' nodes: a caption beginning with "#" is a divider, a current
// scheme's caption is bold and a built-in scheme's grey. Names typed into a
// node go to the window.
class TSchemeTreeDelegate : public QStyledItemDelegate
{
public:
    using TEdited = std::function<void(const QModelIndex& Index, const QString& Text)>;

    // Edited may be empty, as it is for the tree of lines; setModelData then drops the text.
    TSchemeTreeDelegate(QObject* Parent, TEdited Edited)
        : QStyledItemDelegate(Parent), FEdited(std::move(Edited))
    {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const QString text = Index.data(Qt::DisplayRole).toString();
        // A divider is painted here in full and never reaches the base class, so it shows no
        // selection and no icon.
        if (text.startsWith(QLatin1Char('#'))) {
            const QRect r = Option.rect;
            // The dark line runs through the middle of the row and the light one a pixel below it,
            // which gives an engraved look. A row with top 20 and height 16 gets them at 28 and
            // 29.
            const int middle = r.top() + r.height() / 2;
            Painter->save();
            Painter->setPen(ColorToQColor(cl3DDkShadow));
            Painter->drawLine(r.left(), middle, r.right(), middle);
            Painter->setPen(ColorToQColor(cl3DLight));
            Painter->drawLine(r.left(), middle + 1, r.right(), middle + 1);
            const QString label = text.mid(1).toUpper();
            // A caption of "#" alone, as FillLineTree uses, leaves no label and draws just the
            // rule.
            if (!label.isEmpty()) {
                Painter->setFont(ArialFont(6, true));
                const QRect box =
                    Painter->fontMetrics().boundingRect(label).translated(r.left() + 3, r.top() + 3);
                Painter->fillRect(box, Qt::white);
                Painter->setPen(Qt::black);
                Painter->drawText(box, Qt::AlignLeft | Qt::AlignTop, label);
            }
            Painter->restore();
            return;
        }
        // Option is const, so the bold font and the grey colours go into a copy that the base
        // class then paints with.
        QStyleOptionViewItem option = Option;
        if (Index.data(nrCurrent).toBool())
            option.font.setBold(true);
        if (Index.data(nrLocked).toBool()) {
            const QColor grey = ColorToQColor(clGrayText);
            option.palette.setColor(QPalette::Text, grey);
            option.palette.setColor(QPalette::HighlightedText, grey);
            // A selected built-in scheme gets a button-coloured bar, on which its grey caption can
            // still be read.
            option.palette.setColor(QPalette::Highlight, ColorToQColor(clBtnFace));
        }
        QStyledItemDelegate::paint(Painter, option, Index);
    }

    // The model is left untouched: the text goes to the window, which decides whether the name is
    // taken and sets the caption itself. The text is read as a property, so the editor's class
    // need not be known here.
    void setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const override
    {
        if (FEdited)
            FEdited(Index, Editor->property("text").toString());
    }

private:
    TEdited FEdited;
};

QTreeWidget* MakeTree(QWidget* Parent, const char* Name)
{
    auto* tree = new QTreeWidget(Parent);
    tree->setObjectName(QLatin1String(Name));
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setIndentation(0);
    // No click or key opens an editor. Renaming starts from itmRenameClick, which calls editItem,
    // and a double click is left free to select a scheme.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tree;
}

} // namespace

// The commands are made before the toolbar and the menu because both show the same actions, so
// enabling one covers both places. Rename, and the menu's own Duplicate and Delete, are separate
// actions; UpdateButtons must set each twin along with its toolbar partner.
TfrmStockClasses::TfrmStockClasses(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmStockClasses"));
    setWindowTitle(QStringLiteral("Stock Classes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(702, 527);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FToolBar1 = new QToolBar(this);
    FToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    FToolBar1->setIconSize(QSize(16, 16));
    layout->addWidget(FToolBar1);
    FbtnNew = AddCommand("btnNew", QStringLiteral("New Scheme"), &TfrmStockClasses::btnAddSchemeClick);
    FbtnSelect = AddCommand("btnSelect", QStringLiteral("Select Scheme"), &TfrmStockClasses::btnSelectClick);
    FbtnDuplicate =
        AddCommand("btnDuplicate", QStringLiteral("Duplicate Scheme"), &TfrmStockClasses::btnDuplicateClick);
    FbtnDelete = AddCommand("btnDelete", QStringLiteral("Delete Scheme"), &TfrmStockClasses::btnDeleteClick);
    FbtnExport = AddCommand("btnExport", QStringLiteral("Export"), &TfrmStockClasses::btnExportClick);
    FbtnImport = AddCommand("btnImport", QStringLiteral("Import"), &TfrmStockClasses::btnImportClick);
    FbtnHelp = AddCommand("btnHelp", QStringLiteral("Help"), &TfrmStockClasses::btnHelpClick);
    FitmRename = AddCommand("itmRename", QStringLiteral("Rename"), &TfrmStockClasses::itmRenameClick);
    // The menu names its own scheme: its items need not say "Scheme".
    FitmDuplicate =
        AddCommand("itmDuplicate", QStringLiteral("Duplicate"), &TfrmStockClasses::btnDuplicateClick);
    FitmDelete = AddCommand("itmDelete", QStringLiteral("Delete"), &TfrmStockClasses::btnDeleteClick);
    for (QAction* action : {FbtnNew, FbtnSelect, FbtnDuplicate, FbtnDelete})
        action->setIcon(CommandIcon(action->objectName()));
    FbtnHelp->setIcon(HelpGlyph());
    // Hidden until SetOnHelp supplies a handler.
    FbtnHelp->setVisible(false);
    FToolBar1->addAction(FbtnNew);
    FToolBar1->addAction(FbtnSelect);
    FToolBar1->addAction(FbtnDuplicate);
    FToolBar1->addAction(FbtnDelete);
    FToolBar1->addSeparator();
    FToolBar1->addAction(FbtnExport);
    FToolBar1->addAction(FbtnImport);
    FToolBar1->addSeparator();
    FToolBar1->addAction(FbtnHelp);
    // New, Export and Import say what they do; the others show their
    // picture and tell their name as a hint.
    for (QAction* action : {FbtnNew, FbtnExport, FbtnImport})
        if (auto* button = qobject_cast<QToolButton*>(FToolBar1->widgetForAction(action)))
            button->setToolButtonStyle(action == FbtnNew ? Qt::ToolButtonTextBesideIcon
                                                         : Qt::ToolButtonTextOnly);

    FmnuScheme = new QMenu(this);
    FmnuScheme->setObjectName(QStringLiteral("mnuScheme"));
    FmnuScheme->addAction(FbtnSelect);
    FmnuScheme->addSeparator();
    FmnuScheme->addAction(FbtnNew);
    FmnuScheme->addSeparator();
    FmnuScheme->addAction(FitmDuplicate);
    FmnuScheme->addAction(FitmDelete);
    FmnuScheme->addAction(FitmRename);
    FmnuScheme->addSeparator();
    FmnuScheme->addAction(FbtnExport);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(splitter, 1);
    FTreeViewSchemes = MakeTree(splitter, "TreeViewSchemes");
    FTreeViewSchemes->setContextMenuPolicy(Qt::CustomContextMenu);
    FTreeViewSchemes->setItemDelegate(
        new TSchemeTreeDelegate(FTreeViewSchemes, [this](const QModelIndex& Index, const QString& Text) {
            RunGuarded(
                [this, Index, Text] { TreeViewSchemesEdited(FTreeViewSchemes->itemFromIndex(Index), Text); });
        }));
    splitter->addWidget(FTreeViewSchemes);

    FpnlScheme = new QWidget(splitter);
    FpnlScheme->setObjectName(QStringLiteral("pnlScheme"));
    auto* scheme = new QVBoxLayout(FpnlScheme);
    scheme->setContentsMargins(0, 0, 0, 0);
    scheme->setSpacing(0);
    FpnlSchemeHeader = new QLabel(FpnlScheme);
    FpnlSchemeHeader->setObjectName(QStringLiteral("pnlSchemeHeader"));
    FpnlSchemeHeader->setFont(ArialFont(10, true));
    FpnlSchemeHeader->setContentsMargins(6, 4, 6, 4);
    scheme->addWidget(FpnlSchemeHeader);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    scheme->addLayout(body, 1);
    FTreeViewLines = MakeTree(FpnlScheme, "TreeViewLines");
    FTreeViewLines->setFixedWidth(135);
    // Lines are not renamed here, so this delegate gets no function for edited text.
    FTreeViewLines->setItemDelegate(new TSchemeTreeDelegate(FTreeViewLines, {}));
    body->addWidget(FTreeViewLines);

    FpnlLine = new QWidget(FpnlScheme);
    FpnlLine->setObjectName(QStringLiteral("pnlLine"));
    auto* line = new QVBoxLayout(FpnlLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto* lineHeader = new QHBoxLayout;
    lineHeader->setContentsMargins(6, 4, 6, 4);
    FpnlLineHeader = new QLabel(FpnlLine);
    FpnlLineHeader->setObjectName(QStringLiteral("pnlLineHeader"));
    FpnlLineHeader->setFont(ArialFont(9, true));
    lineHeader->addWidget(FpnlLineHeader, 1);
    FbtnClear = new QToolButton(FpnlLine);
    FbtnClear->setObjectName(QStringLiteral("btnClear"));
    FbtnClear->setText(QStringLiteral("Clear"));
    FbtnClear->setAutoRaise(true);
    lineHeader->addWidget(FbtnClear);
    line->addLayout(lineHeader);
    FFairReport1 = new TFairReport(FpnlLine);
    FFairReport1->setObjectName(QStringLiteral("FairReport1"));
    line->addWidget(FFairReport1, 1);
    body->addWidget(FpnlLine, 1);
    splitter->addWidget(FpnlScheme);
    splitter->setSizes({161, 541});
    splitter->setStretchFactor(1, 1);

    // No header rows, and four columns: the words before the class, the class, the words before
    // the month, and the month. The grid asks GetCell for its contents and reports typed cells to
    // AfterEdit; the rules themselves stay in the selected line.
    FFairReport1->ColHeader().SetRowCount(0);
    FFairReport1->Data().SetColCount(4);
    FFairReport1->SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetCell(ACell); });
    FFairReport1->Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { AfterEdit(ACell); });

    // Clearing or refilling the tree also changes its current item. Without the FFilling test
    // SelectScheme would run while the nodes are half built.
    connect(FTreeViewSchemes, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Node) {
        if (!FFilling)
            RunGuarded([this, Node] { SelectScheme(Node); });
    });
    // The first press of a double click has already made the node current, so btnSelectClick finds
    // its scheme in FSelScheme.
    connect(FTreeViewSchemes, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* Node) {
        if (Node && Node->data(0, nrObject).toULongLong())
            RunGuarded([this] { btnSelectClick(); });
    });
    connect(FTreeViewSchemes, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        if (QTreeWidgetItem* node = FTreeViewSchemes->itemAt(Pos)) {
            // The node under the pointer becomes current before the menu opens, so the menu's
            // commands act on it and are enabled to suit it.
            FTreeViewSchemes->setCurrentItem(node);
            FmnuScheme->popup(FTreeViewSchemes->viewport()->mapToGlobal(Pos));
        }
    });
    connect(FTreeViewLines, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Node) {
        if (!FFilling)
            RunGuarded([this, Node] { SelectLine(Node); });
    });
    connect(FbtnClear, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnClearClick(); }); });
}

TfrmStockClasses::~TfrmStockClasses() = default;

// Makes an action owned by the window and runs Handler through RunGuarded when it is triggered.
// Taking a member pointer lets two actions share one handler, as btnDelete and itmDelete do.
QAction* TfrmStockClasses::AddCommand(const char* Name, const QString& Text,
                                      void (TfrmStockClasses::*Handler)())
{
    auto* action = new QAction(Text, this);
    action->setObjectName(QLatin1String(Name));
    action->setToolTip(Text);
    connect(action, &QAction::triggered, this,
            [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); });
    return action;
}

// A null Dialogs goes back to the window's own platform dialogs, so export and import need no test
// for null. The window keeps just the pointer: the object passed must outlive its use here.
void TfrmStockClasses::SetFileDialogs(IFileDialogs* Dialogs)
{
    FDialogs = Dialogs ? Dialogs : &FPlatformDialogs;
}

void TfrmStockClasses::SetOnHelp(THelpEvent Handler)
{
    FOnHelp = std::move(Handler);
    // The member is tested, not Handler, which has just been moved from.
    FbtnHelp->setVisible(static_cast<bool>(FOnHelp));
}

void TfrmStockClasses::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Refilling then would throw the user's selection back to the current scheme.
    if (!Event->spontaneous())
        RunGuarded([this] { FormShow(); });
}

// Each showing starts on the current scheme and on the line remembered by name. SelectLine is
// called directly because FFilling muted the signal while the line tree was filled.
void TfrmStockClasses::FormShow()
{
    FpnlScheme->hide();
    FSelScheme = StockClassSchemes.Current();
    FillSchemeTree();
    FpnlScheme->show();
    FillLineTree();
    SelectLine(FTreeViewLines->currentItem());
    FpnlSchemeHeader->setText(FSelScheme ? FSelScheme->Name() : QString());
}

// Rebuilds the tree from StockClassSchemes and makes FSelScheme's node current again. The selected
// scheme itself does not change, so the line tree and the grid are left as they are. With no match
// the tree has no current node.
void TfrmStockClasses::FillSchemeTree()
{
    const QList<QPixmap> pictures{SchemePicture(false, false), SchemePicture(true, false),
                                  SchemePicture(false, true), SchemePicture(true, true)};
    FFilling = true;
    FTreeViewSchemes->clear();
    QTreeWidgetItem* selected = nullptr;
    for (int i = 0; i < StockClassSchemes.Count(); ++i) {
        TStockClassScheme* scheme = StockClassSchemes.Schemes(i);
        auto* node = new QTreeWidgetItem(FTreeViewSchemes, QStringList{scheme->Name()});
        const bool current = scheme == StockClassSchemes.Current();
        // The picture's index is 2 for built in plus 1 for current, so a built-in current scheme
        // takes picture 3. The order of the list above must match.
        node->setIcon(0, pictures.at((scheme->Locked() ? 2 : 0) + (current ? 1 : 0)));
        // The node holds the scheme's address and does not own it, so the tree has to be refilled
        // once a scheme is deleted.
        node->setData(0, nrObject, QVariant::fromValue(reinterpret_cast<quintptr>(scheme)));
        node->setData(0, nrCurrent, current);
        node->setData(0, nrLocked, scheme->Locked());
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // editItem opens an editor only on an editable node, so a built-in scheme cannot be
        // renamed in the tree.
        if (!scheme->Locked())
            flags |= Qt::ItemIsEditable;
        node->setFlags(flags);
        if (scheme == FSelScheme)
            selected = node;
    }
    FTreeViewSchemes->setCurrentItem(selected);
    FFilling = false;
    UpdateButtons();
}

void TfrmStockClasses::FillLineTree()
{
    const QList<QPixmap> mobs = TreeImages();
    FFilling = true;
    FTreeViewLines->clear();
    QTreeWidgetItem* selected = nullptr;
    if (FSelScheme) {
        // A scheme with fewer lines shows what it has. Indexes 0 to 3 take picture 5, 4 to 7
        // picture 6 and 8 to 10 picture 7; with all eleven lines and two dividers the tree has
        // thirteen nodes.
        for (int i = 0; i < std::min(ListedLines, FSelScheme->Count()); ++i) {
            TStockClassLine* line = FSelScheme->Lines(i);
            auto* node = new QTreeWidgetItem(FTreeViewLines, QStringList{line->Name()});
            // Sheep, beef and deer mobs are the tree's pictures 5 to 7.
            node->setIcon(0, mobs.value(5 + (i < 4 ? 0 : i < 8 ? 1 : 2)));
            node->setData(0, nrObject, QVariant::fromValue(reinterpret_cast<quintptr>(line)));
            // If no line bears the remembered name, nothing is selected and SelectLine hides the
            // line's panel.
            if (line->Name() == LastLineName())
                selected = node;
            if (i == 3 || i == 7) {
                auto* divider = new QTreeWidgetItem(FTreeViewLines, QStringList{QStringLiteral("#")});
                // The zero makes SelectLine see no line when a divider is clicked.
                divider->setData(0, nrObject, QVariant::fromValue(quintptr(0)));
            }
        }
    }
    FTreeViewLines->setCurrentItem(selected);
    FFilling = false;
}

// Follows a new choice in the scheme tree through to the line tree and the grid. A null Node keeps
// the scheme already selected and only fills the right side again.
void TfrmStockClasses::SelectScheme(QTreeWidgetItem* Node)
{
    if (Node)
        FSelScheme = reinterpret_cast<TStockClassScheme*>(Node->data(0, nrObject).value<quintptr>());
    FpnlScheme->show();
    FillLineTree();
    SelectLine(FTreeViewLines->currentItem());
    FpnlSchemeHeader->setText(FSelScheme ? FSelScheme->Name() : QString());
}

void TfrmStockClasses::SelectLine(QTreeWidgetItem* Node)
{
    // Editing ends before FSelLine moves, since AfterEdit writes to FSelLine: a cell finished
    // later would land in the wrong line.
    FFairReport1->FinishEditing();
    FSelLine = Node ? reinterpret_cast<TStockClassLine*>(Node->data(0, nrObject).value<quintptr>()) : nullptr;
    // A divider, or no node, skips this block: the remembered name stays, and UpdateButtons hides
    // the panel with its old contents.
    if (FSelLine) {
        LastLineName() = FSelLine->Name();
        FpnlLineHeader->setText(FSelLine->Name());
        FbtnClear->setEnabled(!FSelLine->Locked());
        RefreshGrid();
    }
    UpdateButtons();
}

// Brings commands and panels into line with FSelScheme and FSelLine, so it must run after either
// changes. Export, Duplicate and Select need just a scheme; Rename needs one that is not built in;
// Delete also needs it not to be the current one. New and Import do not depend on the selection.
void TfrmStockClasses::UpdateButtons()
{
    const bool scheme = FSelScheme != nullptr;
    const bool locked = scheme && FSelScheme->Locked();
    for (QAction* action : {FbtnExport, FbtnDuplicate, FitmDuplicate, FbtnSelect})
        action->setEnabled(scheme);
    const bool deletable = scheme && !locked && !FSelScheme->IsCurrent();
    FbtnDelete->setEnabled(deletable);
    FitmDelete->setEnabled(deletable);
    FitmRename->setEnabled(scheme && !locked);
    FpnlScheme->setVisible(scheme);
    FpnlLine->setVisible(FSelLine != nullptr);
}

void TfrmStockClasses::RefreshGrid()
{
    // One row more than there are rules: the last is blank and takes a new rule. A line with three
    // rules has rows 0 to 3, and row 3 is the blank one.
    FFairReport1->Data().SetRowCount(FSelLine ? FSelLine->Count() + 1 : 0);
    FFairReport1->Data().ResetSpanInfo();
    FFairReport1->Refresh();
}

// Answers the grid's request for one cell, straight from FSelLine. Nothing is cached, so
// RefreshGrid is enough to show a changed rule.
void TfrmStockClasses::GetCell(TReportCell& ACell)
{
    if (ACell.BandType() != btData || !FSelLine)
        return;
    const int row = ACell.Row();
    const int col = ACell.Col();
    // False just for the blank row at the end, which has no rule to read.
    const bool isRule = row < FSelLine->Count();
    const bool locked = FSelLine->Locked();
    ACell.SetColWidth(col == 0 || col == 3 ? 0.7 : 1.0);
    switch (col) {
    case 0:
        ACell.SetShaded(true);
        ACell.SetText(row == 0 ? QStringLiteral("Born as a") : QStringLiteral("becomes a"));
        break;
    case 1:
        ACell.SetText(isRule ? FSelLine->Rules(row)->NewStockClass() : QString());
        ACell.SetTextEntry(true);
        ACell.SetAlignment(caLeft);
        break;
    case 2:
        ACell.SetShaded(true);
        if (row > 0) {
            ACell.SetText(QStringLiteral("in the following"));
            if (!isRule)
                ACell.SetTextColor(clGrayText);
        }
        break;
    case 3:
        // The first row is the class at birth and has no month, and the blank row gets one only
        // after its class is typed. Returning here also keeps both cells from becoming editable
        // below.
        if (row == 0 || !isRule) {
            ACell.SetShaded(true);
            return;
        }
        ACell.SetStyle(csList);
        ACell.SetText(FSelLine->Rules(row)->MonthAsString());
        // The twelve names are built only when the grid asks for the list, not for each drawing of
        // the cell.
        if (ACell.NeedsList()) {
            ACell.Items().clear();
            ACell.Items() << MonthNames();
        }
        break;
    default:
        return;
    }
    if (col == 1 || col == 3) {
        // A built-in line's class and month cells get a colour in place of the editable state, so
        // they can be read but not typed in.
        if (locked)
            ACell.SetColor(15793151);
        else
            ACell.SetState(csEditable);
    }
}

// Writes a finished cell into its rule. A line that is built in is refused here too, whatever
// state GetCell gave the cell.
void TfrmStockClasses::AfterEdit(TReportCellEdit& ACell)
{
    if (!FSelLine || FSelLine->Locked())
        return;
    const int row = ACell.Row();
    TStockClassRule* rule = nullptr;
    // The blank row becomes a rule only when a class name is typed there; blank text or another
    // column adds nothing.
    if (row >= FSelLine->Count()) {
        if (ACell.Col() != 1 || ACell.Text().trimmed().isEmpty())
            return;
        rule = FSelLine->Add();
    } else {
        rule = FSelLine->Rules(row);
    }
    if (ACell.Col() == 1) {
        rule->SetNewStockClass(Capitalised(ACell.Text()));
    } else if (ACell.Col() == 3) {
        // An index outside the twelve months leaves the rule as it was. Otherwise index 0 is
        // January, so index 6 stores month 7.
        if (ACell.ItemIndex() < 0 || ACell.ItemIndex() > 11)
            return;
        rule->SetMonth(ACell.ItemIndex() + 1);
    } else {
        return;
    }
    FAnyChanges = true;
    // The row count depends on the number of rules, so a rule just added brings a fresh blank row
    // below it.
    RefreshGrid();
}

void TfrmStockClasses::btnAddSchemeClick()
{
    StockClassSchemes.AddNamed(QStringLiteral("<New Scheme>"));
    FAnyChanges = true;
    // The new scheme appears in the tree, but the selection stays on the scheme that had it.
    FillSchemeTree();
}

void TfrmStockClasses::btnSelectClick()
{
    if (!FSelScheme)
        return;
    // Asked before the switch, because afterwards the scheme is the current one. Selecting the
    // current scheme again flags no change.
    if (!FSelScheme->IsCurrent())
        FAnyChanges = true;
    StockClassSchemes.SetCurrentByName(FSelScheme->Name());
    // The tick and the bold caption move to another node, and Delete is no longer allowed on this
    // scheme.
    FillSchemeTree();
}

void TfrmStockClasses::btnDuplicateClick()
{
    if (!FSelScheme)
        return;
    StockClassSchemes.Duplicate(*FSelScheme);
    FAnyChanges = true;
    FillSchemeTree();
}

// Deletes at once, files included, without waiting for the window to close. The files go first
// because their names are read from the scheme. An empty FileName is skipped.
void TfrmStockClasses::btnDeleteClick()
{
    if (!FSelScheme || FSelScheme->Locked() || FSelScheme->IsCurrent())
        return;
    // The file it was read from, and the one it was saved to under its
    // present name.
    for (const QString& file :
         {FSelScheme->FileName(), QDir(TStockClassSchemeList::Folder())
                                      .filePath(FSelScheme->FileSafeName() + QStringLiteral(".ini"))})
        if (!file.isEmpty())
            QFile::remove(file);
    StockClassSchemes.DeleteScheme(FSelScheme);
    // FillSchemeTree calls UpdateButtons, which reads through FSelScheme, so both pointers are
    // cleared before the refill. No scheme is selected afterwards and the right side is hidden.
    FSelScheme = nullptr;
    FSelLine = nullptr;
    FillSchemeTree();
    FillLineTree();
    UpdateButtons();
}

void TfrmStockClasses::itmRenameClick()
{
    QTreeWidgetItem* node = FTreeViewSchemes->currentItem();
    if (!FSelScheme || FSelScheme->Locked() || !node)
        return;
    // This only opens the editor; the typed name comes back through the delegate to
    // TreeViewSchemesEdited.
    FTreeViewSchemes->editItem(node);
}

void TfrmStockClasses::TreeViewSchemesEdited(QTreeWidgetItem* Node, const QString& Text)
{
    auto* scheme =
        Node ? reinterpret_cast<TStockClassScheme*>(Node->data(0, nrObject).value<quintptr>()) : nullptr;
    if (!scheme || scheme->Locked())
        return;
    QString name = Text;
    // One asterisk at the end is dropped, so "Hill*" is taken as "Hill".
    if (name.endsWith(QLatin1Char('*')))
        name.chop(1);
    if (name == scheme->Name())
        return;
    // Worked out before Rename, since the file name follows the scheme's name. The file itself
    // stays until SaveChanges has written the scheme under its new name.
    const QString oldFile =
        QDir(TStockClassSchemeList::Folder()).filePath(scheme->FileSafeName() + QStringLiteral(".ini"));
    StockClassSchemes.Rename(scheme, name);
    if (!FRenamedFiles.contains(oldFile))
        FRenamedFiles << oldFile;
    FAnyChanges = true;
    // The tree keeps its nodes while the editor closes: only the caption
    // changes.
    Node->setText(0, scheme->Name());
    if (scheme == FSelScheme)
        FpnlSchemeHeader->setText(scheme->Name());
}

// Writes the selected scheme, built in or not, as it stands in memory, so edits that SaveChanges
// has yet to store are included. An empty file name means the dialog was cancelled.
void TfrmStockClasses::btnExportClick()
{
    if (!FSelScheme)
        return;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Export Stock Class Scheme as...");
    request.FileName = FSelScheme->FileSafeName() + QStringLiteral(".scl");
    request.Filter = QtFileFilter(SchemeFilter);
    request.DefaultExtension = QStringLiteral("scl");
    const QString file = FDialogs->SaveFile(request);
    if (!file.isEmpty())
        FSelScheme->SaveToFile(file);
}

void TfrmStockClasses::btnImportClick()
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Select a Stock Class Scheme to Import:");
    request.Filter = QtFileFilter(SchemeFilter);
    request.DefaultExtension = QStringLiteral("scl");
    const QString file = FDialogs->OpenFile(request);
    if (file.isEmpty())
        return;
    // A file that does not load leaves the tree and FAnyChanges as they were. A loaded scheme is
    // flagged so that SaveAll runs on closing.
    if (StockClassSchemes.LoadFrom(file)) {
        FAnyChanges = true;
        FillSchemeTree();
    }
}

void TfrmStockClasses::btnClearClick()
{
    if (!FSelLine || FSelLine->Locked())
        return;
    // An open cell is finished before the rules go; finished afterwards, its text could add a rule
    // to the emptied line.
    FFairReport1->FinishEditing();
    FSelLine->Clear();
    FAnyChanges = true;
    RefreshGrid();
}

void TfrmStockClasses::btnHelpClick()
{
    if (!FOnHelp)
        return;
    const bool first = FFirstTimeHelp;
    // Cleared before the handler runs, so a further request made from inside it is no longer the
    // first.
    FFirstTimeHelp = false;
    FOnHelp(QStringLiteral("stockclass"), first);
}

// QDialog sends accept, reject and the close button through here, so closing saves in each case
// and there is no way to cancel the edits. The open cell is finished first so that its text is
// saved too.
void TfrmStockClasses::done(int Result)
{
    RunGuarded([this] {
        FFairReport1->FinishEditing();
        SaveChanges();
    });
    QDialog::done(Result);
}

void TfrmStockClasses::SaveChanges()
{
    if (!FAnyChanges)
        return;
    // If saving fails, the old files and their list are kept: the old file may be the only stored
    // copy of a renamed scheme.
    if (!StockClassSchemes.SaveAll())
        return;
    // A renamed scheme was saved under its new name: the file of its old
    // name would bring it back under that name at the next start.
    const QDir folder(TStockClassSchemeList::Folder());
    for (const QString& file : std::as_const(FRenamedFiles)) {
        // Another scheme may have taken the old name since. If "Hill" was renamed "Flat" and a new
        // scheme then became "Hill", the file of that name now belongs to the new one and must
        // stay. Both paths are built the same way, so comparing them as text is enough.
        bool inUse = false;
        for (int i = 0; i < StockClassSchemes.Count(); ++i) {
            const TStockClassScheme* scheme = StockClassSchemes.Schemes(i);
            if (!scheme->Locked() && folder.filePath(scheme->FileSafeName() + QStringLiteral(".ini")) == file)
                inUse = true;
        }
        if (!inUse)
            QFile::remove(file);
    }
    FRenamedFiles.clear();
}
