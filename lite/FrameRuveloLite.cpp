/*
 * Hosts the Lite view: a left column of categories, objects, tasks and screens, and a client area
 * with a home grid that a wizard or a screen can cover or replace. A click sets the category or
 * sub-object, or opens a hosted frame, after which the Fill methods rebuild the trees from FFarm,
 * FPlan, FSelCategory and FSubObject. ArrangePanels must follow them, as it sizes the panels by
 * the number of nodes. Tree nodes are told apart by their text, so captions and the tests on them
 * have to change together. Before a hosted wizard is dropped, MayDropUnfinishedWizard asks about
 * entries it would lose.
 */
#include "lite/FrameRuveloLite.h"

#include "controls/ReportTypes.h"
#include "controls/widgets/Faces.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/UserInterface.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "lite/ClickWheel.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteWizard.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteImages.h"
#include "lite/LiteObjectEdits.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/files/TavinellFiler.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int LeftWidth = 170;
constexpr int HeaderHeight = 18;
constexpr int CaptionHeight = 14;
constexpr TColor CaptionColor = 0x0040A0FF;
constexpr TColor CategoryColor = 0x00AFE0AF;
constexpr TColor CategorySelected = 0x00008851;
constexpr TColor SectorColor = 0x00ABCDEF;
constexpr TColor clCream = 0x00F0FBFF;
constexpr int WheelHeight = 250;
// Holds the address of the node's object as an integer. The node does not own the object and does
// not notice when it goes, so the trees have to be refilled after a deletion.
constexpr int ObjectRole = Qt::UserRole + 1;
// How a node shows: its text, greyed without its first character, or as a
// separator line. Only nodes without an object take the marks, so an
// object named "#1" or "$x" shows as itself.
constexpr int KindRole = Qt::UserRole + 2;
// The normal kind comes first so that it is 0, which is also what the delegate's toInt gives for
// an item without a stored kind.
enum TLiteNodeKind
{
    nkNormal,
    nkDisabled,
    nkSeparator
};

// Sets the Base colour as well as the face, because item views fill their background from Base
// while plain widgets and labels use the window colour.
void PaintPanel(QWidget* Panel, TColor Color)
{
    Panel->setAutoFillBackground(true);
    SetFace(*Panel, ColorToQColor(Color));
    QPalette palette = Panel->palette();
    palette.setColor(QPalette::Base, ColorToQColor(Color));
    Panel->setPalette(palette);
}

// A node's look: a disabled node ("$" first) grey without its "$", a
// separator ("#") an etched line, the category tree's selection a green bar.
class TLiteTreeDelegate : public QStyledItemDelegate
{
public:
    TLiteTreeDelegate(QObject* Parent, bool Category) : QStyledItemDelegate(Parent), FCategory(Category) {}

    // Separators and greyed nodes are painted here in any tree, and so is the selected node of the
    // category tree. Other nodes go to Qt's own painting, which gives the remaining trees the
    // usual selection.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const QString text = Index.data(Qt::DisplayRole).toString();
        const QRect r = Option.rect;
        const int kind = Index.data(KindRole).toInt();
        if (kind == nkSeparator) {
            // A dark line with a white one a pixel below it gives the etched look.
            const int y = r.top() + r.height() / 2;
            Painter->setPen(ColorToQColor(clBtnShadow));
            Painter->drawLine(r.left(), y, r.right(), y);
            Painter->setPen(Qt::white);
            Painter->drawLine(r.left(), y + 1, r.right(), y + 1);
            return;
        }
        const bool disabled = kind == nkDisabled;
        const bool selected = (Option.state & QStyle::State_Selected) != 0;
        // Greyed wins over selected: a disabled node that is selected is still drawn here, and
        // without the green bar.
        if (!disabled && !(selected && FCategory)) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        Painter->save();
        if (selected && !disabled)
            Painter->fillRect(r, ColorToQColor(CategorySelected));
        const QIcon icon = Index.data(Qt::DecorationRole).value<QIcon>();
        // The icon is centred in the row: a row 20 high puts it 2 below the top. It ends 18 from
        // the left edge, and the text starts at 21.
        icon.paint(Painter, QRect(r.left() + 2, r.top() + (r.height() - 16) / 2, 16, 16));
        Painter->setFont(Option.font);
        Painter->setPen(disabled ? ColorToQColor(clGray) : QColor(Qt::white));
        Painter->drawText(r.adjusted(21, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          disabled ? text.mid(1) : text);
        Painter->restore();
    }

private:
    bool FCategory;
};

QTreeWidget* NewLiteTree(QWidget* Parent, const char* Name, TColor Color, bool Category)
{
    auto* tree = new QTreeWidget(Parent);
    tree->setObjectName(QLatin1String(Name));
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    // The trees hold top-level nodes only, so neither indentation nor branch marks are wanted.
    tree->setIndentation(0);
    tree->setFont(ArialFont(9));
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setIconSize(QSize(16, 16));
    // The view does not take ownership of its delegate, so the tree is made the delegate's parent
    // and deletes it.
    tree->setItemDelegate(new TLiteTreeDelegate(tree, Category));
    PaintPanel(tree, Color);
    // The viewport is a widget of its own inside the tree and covers it, so it needs the colour
    // too.
    PaintPanel(tree->viewport(), Color);
    return tree;
}

// A header strip over a tree, with its caption.
QWidget* NewLiteHeader(QWidget* Parent, const char* Name, const char* CaptionName, const QString& Caption,
                       TColor Color, QLabel*& CaptionLabel)
{
    auto* header = new QWidget(Parent);
    header->setObjectName(QLatin1String(Name));
    header->setFixedHeight(HeaderHeight);
    PaintPanel(header, Color);
    CaptionLabel = new QLabel(Caption, header);
    CaptionLabel->setObjectName(QLatin1String(CaptionName));
    CaptionLabel->setFont(ArialFont(8, true));
    CaptionLabel->setFixedHeight(CaptionHeight);
    CaptionLabel->setContentsMargins(4, 0, 0, 0);
    PaintPanel(CaptionLabel, CaptionColor);
    auto* layout = new QVBoxLayout(header);
    // The margins of 2 above and below the caption's 14 make up the fixed header height of 18.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(CaptionLabel);
    return header;
}

// Stacks a header and a tree made earlier under another parent: both are moved into the new panel,
// which then owns them. The tree takes whatever height the header leaves.
QWidget* NewLitePanel(QWidget* Parent, const char* Name, QWidget*& Header, QTreeWidget* Tree)
{
    auto* panel = new QWidget(Parent);
    panel->setObjectName(QLatin1String(Name));
    Header->setParent(panel);
    Tree->setParent(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Header);
    layout->addWidget(Tree, 1);
    return panel;
}

} // namespace

// The order matters. The trees, the home grid and the wheel's sectors have to exist before the
// first fill, since FillCategories writes to the sectors and FillObjects may reach the home grid.
// The category is set before the fills because they index tables by it.
TFrameRuveloLite::TFrameRuveloLite(QWidget* Parent)
    : TFrameDisplay(Parent), FFrameHome(nullptr), FClickWheel(nullptr), FImages(LiteNodeImages()),
      FpnlLeft(new QWidget(this))
{
    setObjectName(QStringLiteral("FrameRuveloLite"));
    Header()->hide();
    // Hidden for good: see SetShowDock.
    SetShowDock(false);
    SetHelpPage(QStringLiteral("index"));
    // The home grid is not made yet, so this records the view's own page. NoteHelpPage then speaks
    // up only when the page differs from it.
    FToldHelpPage = HelpPage();
    FpnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    FpnlLeft->setFixedWidth(LeftWidth);

    FTreeViewCategories = NewLiteTree(FpnlLeft, "TreeViewCategories", CategoryColor, true);
    FpnlCategoryHdr = NewLiteHeader(FpnlLeft, "pnlCategoryHdr", "pnlCategoryCaption", QString(),
                                    CategoryColor, FpnlCategoryCaption);
    FpnlCategories = NewLitePanel(FpnlLeft, "pnlCategories", FpnlCategoryHdr, FTreeViewCategories);
    FTreeViewObjects = NewLiteTree(FpnlLeft, "TreeViewObjects", clCream, false);
    FpnlObjectHdr = NewLiteHeader(FpnlLeft, "pnlObjectHdr", "pnlObjectCaption", QStringLiteral("Objects"),
                                  clCream, FpnlObjectCaption);
    FpnlObjects = NewLitePanel(FpnlLeft, "pnlObjects", FpnlObjectHdr, FTreeViewObjects);
    FpnlBottomLeft = new QWidget(FpnlLeft);
    FpnlBottomLeft->setObjectName(QStringLiteral("pnlBottomLeft"));
    FTreeViewTasks = NewLiteTree(FpnlBottomLeft, "TreeViewTasks", clWindow, false);
    FpnlTaskHdr = NewLiteHeader(FpnlBottomLeft, "pnlTaskHdr", "pnlTaskCaption", QStringLiteral("Tasks"),
                                clWhite, FpnlTaskCaption);
    FpnlTasks = NewLitePanel(FpnlBottomLeft, "pnlTasks", FpnlTaskHdr, FTreeViewTasks);
    FTreeViewScreens = NewLiteTree(FpnlBottomLeft, "TreeViewScreens", clCream, false);
    FpnlScreenHdr = NewLiteHeader(FpnlBottomLeft, "pnlScreenHdr", "pnlScreenCaption",
                                  QStringLiteral("Screens"), clCream, FpnlScreenCaption);
    FpnlScreens = NewLitePanel(FpnlBottomLeft, "pnlScreens", FpnlScreenHdr, FTreeViewScreens);
    // The panels inside the left column are placed by ArrangePanels and not by a layout, so the
    // column's size changes have to be watched.
    FpnlLeft->installEventFilter(this);
    // Watched for the arrow keys, which move the current object without a click.
    FTreeViewObjects->installEventFilter(this);

    FpnlBack = new QWidget(this);
    FpnlBack->setObjectName(QStringLiteral("pnlBack"));
    FpnlQuickHelp = new QWidget(FpnlBack);
    FpnlQuickHelp->setObjectName(QStringLiteral("pnlQuickHelp"));
    // One line high, or as many as the hint needs in a narrow view: a long
    // hint never widens the view.
    FpnlQuickHelp->setMinimumHeight(HeaderHeight);
    PaintPanel(FpnlQuickHelp, clWhite);
    FlblQuickHelp = new QLabel(FpnlQuickHelp);
    FlblQuickHelp->setObjectName(QStringLiteral("lblQuickHelp"));
    FlblQuickHelp->setFont(ArialFont(8, true));
    FlblQuickHelp->setWordWrap(true);
    auto* helpLayout = new QHBoxLayout(FpnlQuickHelp);
    helpLayout->setContentsMargins(6, 0, 6, 0);
    helpLayout->addWidget(FlblQuickHelp, 1);
    FpnlClient = new QWidget(FpnlBack);
    FpnlClient->setObjectName(QStringLiteral("pnlClient"));
    // A wizard floats in this panel outside its layout, so it has to be placed again when the
    // panel changes size.
    FpnlClient->installEventFilter(this);
    auto* backLayout = new QVBoxLayout(FpnlBack);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->setSpacing(0);
    backLayout->addWidget(FpnlQuickHelp);
    backLayout->addWidget(FpnlClient, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(FpnlLeft);
    row->addWidget(FpnlBack, 1);
    FrameLayout()->addLayout(row, 1);

    FFrameHome = new TFrameRuveloLiteGrid(FpnlClient);
    FFrameHome->SetShowCloseBox(false);
    // Shown with a farm.
    FFrameHome->hide();
    auto* clientLayout = new QVBoxLayout(FpnlClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(FFrameHome);
    FFrameHome->SetOnHelp([this](QObject* Sender, const QString& Page) { RelayHelp(Sender, Page); });
    FFrameHome->SetOnChangeSubObject([this](TStoreObject* Sender) { GridSubObjectChanged(Sender); });
    // Shown, it is what the help is about.
    FFrameHome->installEventFilter(this);

    FClickWheel = new TClickWheel(FpnlCategories);
    FClickWheel->SetColor(clWhite);
    FClickWheel->SetOnSelChange([this](TClickSector* Sender) { WheelSelChange(Sender); });
    static_cast<QVBoxLayout*>(FpnlCategories->layout())->addWidget(FClickWheel, 1);
    // The first four letters of each caption are what WheelSelChange compares. The feeds sector
    // reads "Feed" there, while the same category's tree node reads "Supp".
    const auto sector = [this](const QString& Caption) {
        TClickSector* added = FClickWheel->Add();
        added->SetCaption(Caption);
        added->SetColor(SectorColor);
        return added;
    };
    FsecFarms = sector(QStringLiteral("Farm"));
    FsecSupps = sector(QStringLiteral("Feeds"));
    FsecMobs = sector(QStringLiteral("Mobs"));
    FsecBlocks = sector(QStringLiteral("Blocks"));
    FsecCrops = sector(QStringLiteral("Crops"));
    FClickWheel->hide();

    // Each click runs through RunGuarded, as do the close box and the filtered events. The signal
    // answers to clicks only, so setting the current item during a fill does not count as one.
    connect(FTreeViewCategories, &QTreeWidget::itemClicked, this,
            [this] { RunGuarded([this] { TreeViewCategoriesClick(); }); });
    connect(FTreeViewTasks, &QTreeWidget::itemClicked, this,
            [this] { RunGuarded([this] { TreeViewTasksClick(); }); });
    connect(FTreeViewScreens, &QTreeWidget::itemClicked, this,
            [this] { RunGuarded([this] { TreeViewScreensClick(); }); });
    connect(FTreeViewObjects, &QTreeWidget::itemClicked, this,
            [this] { RunGuarded([this] { TreeViewObjectsClick(); }); });

    SetUpObjectsTree();
    // The farm category is the one that is enabled without a plan, so it suits an empty view.
    FSelCategory = lcFarms;
    FillCategories();
    FillObjects();
    FillTasks();
    FillScreens();
    ArrangePanels();
    UpdateQuickHelp();
}

// The child widgets outlive this class's part, since the base class deletes them. The signals and
// the callbacks that hold this view's pointer are cut first, so nothing calls into a view half
// destroyed. The hosted frame is freed here at once, not later as in FreeHostedFrame.
TFrameRuveloLite::~TFrameRuveloLite()
{
    for (QTreeWidget* tree : {FTreeViewCategories, FTreeViewObjects, FTreeViewTasks, FTreeViewScreens})
        tree->disconnect(this);
    FClickWheel->SetOnSelChange(nullptr);
    FFrameHome->SetOnChangeSubObject(nullptr);
    FFrameHome->SetOnHelp(nullptr);
    FFrameHome->removeEventFilter(this);
    SetOnHelpPageChange(nullptr);
    if (FFrameDisplay)
        FFrameDisplay->removeEventFilter(this);
    FFrameDisplay.reset();
}

// Uses the main window's filer when the view sits in that window. Elsewhere it makes one of its
// own on first need and keeps it, so later calls get the same filer.
TTavinellFiler& TFrameRuveloLite::Filer()
{
    if (auto* main = dynamic_cast<TfrmRuveloMain*>(window()))
        return main->Filer();
    if (!FOwnFiler)
        FOwnFiler = std::make_unique<TTavinellFiler>();
    return *FOwnFiler;
}

QStringList TFrameRuveloLite::NodeTexts(const QTreeWidget* Tree)
{
    QStringList texts;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        texts << Tree->topLevelItem(i)->text(0);
    return texts;
}

// Turns the stored address back into a pointer. It is null for a missing item and for separators,
// tasks and screens, which are added without an object.
TStoreObject* TFrameRuveloLite::NodeObject(const QTreeWidgetItem* Item)
{
    return Item ? reinterpret_cast<TStoreObject*>(Item->data(0, ObjectRole).value<quintptr>()) : nullptr;
}

// Giving the tree to the item's constructor appends the item and hands it to the tree, which
// deletes it on clear. An icon number outside the list, such as the -1 of separators, leaves the
// node without one.
QTreeWidgetItem* TFrameRuveloLite::AddNode(QTreeWidget* Tree, const QString& Text, int Icon,
                                           TStoreObject* Object)
{
    auto* item = new QTreeWidgetItem(Tree, QStringList{Text});
    if (Icon >= 0 && Icon < FImages.size())
        item->setIcon(0, QIcon(FImages.at(Icon)));
    item->setData(0, ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
    int kind = nkNormal;
    if (!Object && Text.startsWith(QLatin1Char('#')))
        kind = nkSeparator;
    else if (!Object && Text.startsWith(QLatin1Char('$')))
        kind = nkDisabled;
    item->setData(0, KindRole, kind);
    return item;
}

// Asks whether the frame itself was hidden, not whether it can be seen, so the answer holds while
// the whole window is hidden or minimised.
bool TFrameRuveloLite::HostedFrameVisible() const
{
    return FFrameDisplay && !FFrameDisplay->isHidden();
}

// The page belongs to what covers the client area: the hosted frame first, then the home grid,
// then the view itself. The null test on the home grid is needed because the constructor calls
// this before making it.
QString TFrameRuveloLite::HelpPage() const
{
    if (HostedFrameVisible())
        return FFrameDisplay->HelpPage();
    if (FFrameHome && !FFrameHome->isHidden())
        return FFrameHome->HelpPage();
    return TFrameDisplay::HelpPage();
}

bool TFrameRuveloLite::Locked() const
{
    // The farm lies in no scenario: what the view changes is its working
    // one.
    return TFrameDisplay::Locked() || LockedScenarioOf(FPlan);
}

void TFrameRuveloLite::NoteHelpPage()
{
    const QString page = HelpPage();
    if (page == FToldHelpPage)
        return;
    // The new page is stored before the handler is called, so a call back into this method from
    // there finds nothing to report.
    FToldHelpPage = page;
    if (OnHelpPageChange())
        OnHelpPageChange()(this);
}

void TFrameRuveloLite::SetSelObject(TUndoObject* Value)
{
    // The window gives the all-farms node when several farms are open, and
    // may still give a farm that a new farm has just replaced.
    TFarmData& data = FarmData();
    // Null stays null and clears the view. Anything else that is not an open farm is replaced by
    // the current farm, so the view does not hold a farm that has gone from the list.
    auto* farm = dynamic_cast<TFarm*>(Value);
    if (Value && (!farm || data.Farms().IndexOf(farm) < 0))
        farm = data.Current();
    if (farm == SelObject())
        return;
    // The old sub-object belongs to the farm being left, so it is dropped here and in the home
    // grid before either is given the new farm.
    FSubObject = nullptr;
    FFarm = farm;
    FFrameHome->SetSubObject(nullptr);
    TFrameDisplay::SetSelObject(farm);
    FFrameHome->setVisible(farm != nullptr);
    FFrameHome->SetSelObject(farm);
}

void TFrameRuveloLite::FillCategories()
{
    // While this is set, TreeViewCategoriesClick and WheelSelChange return at once, so the
    // selections made below are not taken for the user's.
    FFilling = true;
    FTreeViewCategories->setVisible(!FShowclickWheel);
    FClickWheel->setVisible(FShowclickWheel);
    FpnlCategoryCaption->setText(FFarm ? FFarm->Name() : QStringLiteral("Ruvelo Lite"));
    FpnlCategoryHdr->show();
    FTreeViewCategories->clear();

    const TPlan* plan = FPlan;
    const int blocks = plan ? plan->Blocks().Count() : 0;
    const int mobs = plan ? plan->Enterprises().MobCount() : 0;
    const int crops = plan ? plan->Blocks().CropCount() : 0;
    const int supps = plan ? plan->Supps().Count() : 0;
    const bool anyEnterprise = plan && plan->Enterprises().Count() > 0;
    // Three blocks give "Blocks (3)" and 10 blanks, none gives "Blocks" and 19. The count and the
    // blanks follow the name, so the test on the first four letters still works.
    const auto counted = [](const QString& Name, int Count, int Blanks, int PlainBlanks) {
        return Count > 0 ? Name + QStringLiteral(" (") + QString::number(Count) + QStringLiteral(")") +
                               QString(Blanks, QLatin1Char(' '))
                         : Name + QString(PlainBlanks, QLatin1Char(' '));
    };
    struct TNode
    {
        TLiteCategory Category;
        bool Enabled;
        QString Text;
        int Icon;
        QString Disabled;
        int DisabledIcon;
        TClickSector* Sector;
    };
    // What each category needs to be open: blocks and mobs a plan, crops at least one block,
    // supplements at least one enterprise. Both texts are given, and the one starting with "$" is
    // used when the need is not met.
    const TNode nodes[] = {
        {lcFarms, true, QStringLiteral("Farm") + QString(20, QLatin1Char(' ')), 1, QString(), 1, FsecFarms},
        {lcBlocks, plan != nullptr, counted(QStringLiteral("Blocks"), blocks, 10, 19), 2,
         QStringLiteral("$Blocks"), 14, FsecBlocks},
        {lcMobs, plan != nullptr, counted(QStringLiteral("Mobs"), mobs, 10, 21), 26, QStringLiteral("$Mobs"),
         15, FsecMobs},
        {lcCrops, blocks > 0, counted(QStringLiteral("Crops"), crops, 10, 20), 4, QStringLiteral("$Crops"),
         16, FsecCrops},
        {lcSupps, anyEnterprise, counted(QStringLiteral("Supplements"), supps, 7, 10), 5,
         QStringLiteral("$Supplements"), 17, FsecSupps},
    };
    // Run before the nodes are made, so that a category just closed is not highlighted. If the
    // last block goes while crops are chosen, the choice falls back to the farm.
    for (const TNode& node : nodes)
        if (node.Category == FSelCategory && !node.Enabled)
            FSelCategory = lcFarms;
    for (const TNode& node : nodes) {
        QTreeWidgetItem* item = AddNode(FTreeViewCategories, node.Enabled ? node.Text : node.Disabled,
                                        node.Enabled ? node.Icon : node.DisabledIcon);
        node.Sector->SetEnabled(node.Enabled);
        if (node.Category == FSelCategory) {
            FTreeViewCategories->setCurrentItem(item);
            node.Sector->SetEnabled(true);
            node.Sector->SetSelected(true);
        }
    }
    FFilling = false;
}

// Rebuilds the object list of the chosen category and puts the highlight back on FSubObject. When
// the sub-object is not in that list it is let go, and SetSubObject then also hides a hosted
// frame. The farm category lists nothing, so filling it drops any sub-object.
void TFrameRuveloLite::FillObjects()
{
    FpnlObjects->setVisible(FFarm != nullptr);
    FTreeViewObjects->clear();
    QTreeWidgetItem* current = nullptr;
    const auto add = [this, &current](const QString& Text, int Icon, TStoreObject* Object) {
        QTreeWidgetItem* item = AddNode(FTreeViewObjects, Text, Icon, Object);
        if (Object && Object == FSubObject)
            current = item;
    };
    if (FPlan) {
        switch (FSelCategory) {
        case lcFarms:
            break;
        case lcBlocks: {
            FpnlObjectCaption->setText(QStringLiteral("Blocks"));
            const TBlockList& blocks = FPlan->Blocks();
            for (int i = 0; i < blocks.Count(); ++i)
                add(blocks.Blocks(i)->Name(), 2, blocks.Blocks(i));
            break;
        }
        case lcMobs: {
            FpnlObjectCaption->setText(QStringLiteral("Mobs"));
            const TEnterpriseList& enterprises = FPlan->Enterprises();
            for (int e = 0; e < enterprises.Count(); ++e) {
                TEnterprise* enterprise = enterprises.Enterprises(e);
                const TMobList& mobs = enterprise->Mobs();
                // A separator goes in only between two groups that both have nodes. Enterprises
                // with 2, 0 and 3 mobs get one line, before the last group; with 0 and 2 mobs
                // there is none.
                if (e > 0 && FTreeViewObjects->topLevelItemCount() > 0 && mobs.Count() > 0)
                    add(QStringLiteral("#"), -1, nullptr);
                const int icon = enterprise->Species() == spBeef   ? 27
                                 : enterprise->Species() == spDeer ? 28
                                                                   : 26;
                for (int i = 0; i < mobs.Count(); ++i)
                    add(mobs.Mobs(i)->Name(), icon, mobs.Mobs(i));
            }
            break;
        }
        case lcCrops: {
            FpnlObjectCaption->setText(QStringLiteral("Crops"));
            const TBlockList& blocks = FPlan->Blocks();
            for (int b = 0; b < blocks.Count(); ++b) {
                TCropList& crops = blocks.Blocks(b)->Crops();
                // The same rule as for mobs, with a block's crops as the group.
                if (b > 0 && FTreeViewObjects->topLevelItemCount() > 0 && crops.Count() > 0)
                    add(QStringLiteral("#"), -1, nullptr);
                for (int i = 0; i < crops.Count(); ++i)
                    add(crops.Crops(i)->Name(), 4, crops.Crops(i));
            }
            break;
        }
        case lcSupps: {
            FpnlObjectCaption->setText(QStringLiteral("Supplements"));
            const TSupplementList& supps = FPlan->Supps();
            for (int i = 0; i < supps.Count(); ++i)
                add(supps.Supps(i)->Name(), 5, supps.Supps(i));
            break;
        }
        }
    }
    if (current)
        FTreeViewObjects->setCurrentItem(current);
    else if (FSubObject)
        SetSubObject(nullptr);
    // The hidden panel is also what ArrangePanels reads to give the objects no height.
    if (FTreeViewObjects->topLevelItemCount() == 0 || FSelCategory == lcFarms)
        FpnlObjects->hide();
}

// Lists what can be done in the chosen category. TreeViewTasksClick recognises a task by this text
// alone, and the text also becomes the undo step's name and the wizard's name in questions, so a
// change of wording here has to be made there as well.
void TFrameRuveloLite::FillTasks()
{
    FTreeViewTasks->clear();
    // Indexed by the category, as is the table of nouns below: both must keep the order farm,
    // block, mob, crop, supplement.
    static const char* const Captions[] = {"Farm Tasks", "Block Tasks", "Mob Tasks", "Crop Tasks",
                                           "Supplement Tasks"};
    FpnlTaskCaption->setText(QLatin1String(Captions[FSelCategory]));
    if (FSelCategory == lcFarms) {
        const bool scenario = FFarm && FFarm->Plans().Count() > 0;
        AddNode(FTreeViewTasks, QStringLiteral("Start a New Farm"), 1);
        AddNode(FTreeViewTasks, QStringLiteral("Open a Farm"), 9);
        // Saving is also offered for an unfinished wizard on an otherwise unchanged farm.
        // NoteUnfinished refills this list when the wizard reports a change.
        if (scenario && (FFarm->HasChangesToSave() || !UnfinishedWizard(nullptr).isEmpty()))
            AddNode(FTreeViewTasks, QStringLiteral("Save Farm"), 10);
        else
            AddNode(FTreeViewTasks, QStringLiteral("$Save Farm"), 11);
        AddNode(FTreeViewTasks, scenario ? QStringLiteral("Edit Farm") : QStringLiteral("$Edit Farm"),
                scenario ? 7 : 12);
        AddNode(FTreeViewTasks, FFarm ? QStringLiteral("Close Farm") : QStringLiteral("$Close"),
                FFarm ? 21 : 22);
        AddNode(FTreeViewTasks, QStringLiteral("About Farms"), 6);
        return;
    }
    struct TTasks
    {
        const char* Noun;
        const char* Plural;
        int Icon;
    };
    // The first row is blank because the farm category has returned before the table is used.
    static const TTasks Tasks[] = {{"", "", 0},
                                   {"Block", "Blocks", 2},
                                   {"Mob", "Mobs", 26},
                                   {"Crop", "Crops", 4},
                                   {"Supplement", "Supplements", 5}};
    const TTasks& tasks = Tasks[FSelCategory];
    bool any = false;
    if (FPlan) {
        switch (FSelCategory) {
        case lcBlocks:
            any = FPlan->Blocks().Count() > 0;
            break;
        case lcMobs:
            any = FPlan->Enterprises().MobCount() > 0;
            break;
        case lcCrops:
            any = FPlan->Blocks().CropCount() > 0;
            break;
        case lcSupps:
            any = FPlan->Supps().Count() > 0;
            break;
        case lcFarms:
            break;
        }
    }
    const QString noun = QLatin1String(tasks.Noun);
    // With no mobs yet the task reads "Add a Mob", after that "Add another Mob". Both start with
    // "Add", which the click handler tests, and the whole text chooses the wizard.
    AddNode(FTreeViewTasks, (any ? QStringLiteral("Add another ") : QStringLiteral("Add a ")) + noun,
            tasks.Icon);
    // Without an object chosen the two tasks stay in place but greyed, and their "$" makes a click
    // on them do nothing.
    if (FSubObject) {
        AddNode(FTreeViewTasks, QStringLiteral("Edit ") + noun, 7);
        AddNode(FTreeViewTasks, QStringLiteral("Delete ") + noun, 8);
    } else {
        AddNode(FTreeViewTasks, QStringLiteral("$Edit"), 12);
        AddNode(FTreeViewTasks, QStringLiteral("$Delete"), 13);
    }
    AddNode(FTreeViewTasks, QStringLiteral("About ") + QLatin1String(tasks.Plural), 6);
}

// Only the farm category has screens, and only with a farm open. In the other cases the list stays
// empty, which tells ArrangePanels to hide the panel and give its room to the tasks.
void TFrameRuveloLite::FillScreens()
{
    FTreeViewScreens->clear();
    static const char* const Captions[] = {"Farm Reports", "Block Screens", "Mob Reports", "Crop Screens",
                                           "Supplement Screens"};
    FpnlScreenCaption->setText(QLatin1String(Captions[FSelCategory]));
    if (FSelCategory != lcFarms || !FFarm)
        return;
    QTreeWidgetItem* home = AddNode(FTreeViewScreens, QStringLiteral("Home"), 25);
    if (!HostedFrameVisible())
        FTreeViewScreens->setCurrentItem(home);
    AddNode(FTreeViewScreens, QStringLiteral("Farm Summary"), 18);
    AddNode(FTreeViewScreens, QStringLiteral("Pasture"), 18);
    const bool mobs = FPlan && FPlan->Enterprises().MobCount() > 0;
    AddNode(FTreeViewScreens, mobs ? QStringLiteral("Stock") : QStringLiteral("$Stock"), mobs ? 18 : 19);
    AddNode(FTreeViewScreens, QStringLiteral("Supplements"), 18);
    // A refill (any refresh, a refused open among them) keeps the shown
    // screen's node highlighted.
    if (HostedFrameVisible()) {
        for (int i = 0; i < FTreeViewScreens->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = FTreeViewScreens->topLevelItem(i);
            if (const TViewFrameClass screen = LiteScreenClass(node->text(0));
                screen && screen.IsInstance(FFrameDisplay.get()))
                FTreeViewScreens->setCurrentItem(node);
        }
    }
}

// The height that shows the nodes without scrolling: five nodes of 18 under a header of 18 need 90
// + 18 + 5 = 113.
int TFrameRuveloLite::TreeHeight(const QTreeWidget* Tree, const QWidget* Header) const
{
    return Tree->topLevelItemCount() * FNodeHeight + Header->height() + 5;
}

// Shares out the left column from the top: categories, then objects, then tasks and screens in the
// bottom panel. Tasks keep their full height, so in a short column the objects shrink and scroll,
// and the screens get what is left. It reads node counts and the objects panel's hidden state, so
// it has to run after the fills.
void TFrameRuveloLite::ArrangePanels()
{
    const int height = FpnlLeft->height();
    const int width = FpnlLeft->width();
    const int categories = FShowclickWheel ? WheelHeight : TreeHeight(FTreeViewCategories, FpnlCategoryHdr);
    FpnlCategories->setGeometry(0, 0, width, categories);
    const int objects = FTreeViewObjects->topLevelItemCount() > 0 && !FpnlObjects->isHidden()
                            ? TreeHeight(FTreeViewObjects, FpnlObjectHdr)
                            : 0;
    const int tasks = TreeHeight(FTreeViewTasks, FpnlTaskHdr);
    int bottom = height - categories;
    if (objects > 0) {
        // In a column of 600 with categories of 113 and tasks of 120, objects needing 300 leave a
        // bottom of 187 and get their 300. Objects needing 450 would leave 37, so the bottom is
        // held at 120 and the objects get 367.
        bottom = std::max(height - categories - objects, tasks);
        FpnlObjects->setGeometry(0, categories, width, std::max(height - categories - bottom, 0));
    } else {
        FpnlObjects->setGeometry(0, categories, width, 0);
    }
    FpnlBottomLeft->setGeometry(0, height - bottom, width, bottom);
    if (FTreeViewScreens->topLevelItemCount() > 0) {
        FpnlTasks->setGeometry(0, 0, width, tasks);
        FpnlScreens->setGeometry(0, tasks, width, std::max(bottom - tasks, 0));
        FpnlScreens->show();
    } else {
        FpnlTasks->setGeometry(0, 0, width, bottom);
        // No screens for the kind chosen: no caption left squeezed into no
        // room either.
        FpnlScreens->setGeometry(0, bottom, width, 0);
        FpnlScreens->hide();
    }
}

// Names the first step still to be done: a farm, then a block, then a mob. Without a plan both
// tests are false, so the hint shows; once there are blocks and mobs it is hidden.
void TFrameRuveloLite::UpdateQuickHelp()
{
    const bool blocks = FPlan && FPlan->Blocks().Count() > 0;
    const bool mobs = FPlan && FPlan->Enterprises().MobCount() > 0;
    FpnlQuickHelp->setVisible(!(blocks && mobs));
    if (!FPlan)
        FlblQuickHelp->setText(QStringLiteral("To begin, select \"Start a New Farm\", or \"Open a Farm\"."));
    else if (!blocks)
        FlblQuickHelp->setText(QStringLiteral(
            "The next step is to select \"Add a Block\" (under \"Blocks\") to begin setting up your land."));
    else if (!mobs)
        FlblQuickHelp->setText(QStringLiteral("Now you can add more blocks, or select \"Add a Mob\" (under "
                                              "\"Mobs\") to begin setting up your stock."));
}

void TFrameRuveloLite::FreeHostedFrame()
{
    if (!FFrameDisplay)
        return;
    // Deleted later: the frame may be the one whose button was clicked.
    TFrameDisplay* frame = FFrameDisplay.release();
    frame->hide();
    // The frame lives on until the event loop deletes it. Its callbacks and the event filter are
    // taken off so that it cannot reach this view in the meantime.
    frame->SetOnCloseBox(nullptr);
    frame->SetOnHelp(nullptr);
    if (auto* wizard = dynamic_cast<TFrameLiteWizard*>(frame))
        wizard->SetOnChange(nullptr);
    frame->removeEventFilter(this);
    frame->deleteLater();
    FHostedIsAddWizard = false;
    NoteHelpPage();
    NoteUnfinished();
}

// Gives the task name of a visible wizard that holds unsaved entries, or an empty text. With a
// farm in Closing it answers for the closing of that farm alone; null asks about any wizard. FFarm
// is null while a new farm's wizard is open, so no closing farm matches it.
QString TFrameRuveloLite::UnfinishedWizard(const TFarm* Closing) const
{
    const auto* wizard = dynamic_cast<const TFrameLiteWizard*>(FFrameDisplay.get());
    if (!wizard || !HostedFrameVisible() || !wizard->HoldsChange())
        return QString();
    // The new farm's wizard works on no open farm: closing one leaves it.
    if (Closing && Closing != FFarm)
        return QString();
    return FHostedTask;
}

// True when there is nothing to lose or the user agrees to lose it. When it is false the caller
// has to refill the tree that was clicked, because the click has already moved the highlight.
bool TFrameRuveloLite::MayDropUnfinishedWizard(const TFarm* Closing)
{
    const QString wizard = UnfinishedWizard(Closing);
    if (wizard.isEmpty())
        return true;
    return UserInterface().AskOkCancel(
               QLatin1Char('"') + wizard +
                   QStringLiteral("\" is not finished: what was entered in it is kept "
                                  "only when it finishes. Close it and lose what was "
                                  "entered?"),
               mkConfirmation) == mbOK;
}

void TFrameRuveloLite::NoteUnfinished()
{
    // Only the farm's task list depends on the wizard's state, through "Save Farm", so the other
    // categories need no refill.
    if (FSelCategory == lcFarms) {
        FillTasks();
        ArrangePanels();
    }
    if (FOnUnfinishedChange)
        FOnUnfinishedChange();
}

void TFrameRuveloLite::TreeViewCategoriesClick()
{
    if (FFilling)
        return;
    // Kept, the wizard stays over the category it was opened in.
    if (!MayDropUnfinishedWizard(nullptr)) {
        FillCategories();
        return;
    }
    // The hosted frame belongs to the category being left, so it goes before the new one is set,
    // and the home grid takes its place.
    FreeHostedFrame();
    FFrameHome->setVisible(FFarm != nullptr);
    if (FFarm)
        FFrameHome->SetHidden(false);
    const QTreeWidgetItem* item = FTreeViewCategories->currentItem();
    // A greyed node reads "$Blo" or the like and matches none of the names. The category then
    // stays as it was, and the refill moves the highlight back to it.
    const QString prefix = item ? item->text(0).left(4) : QString();
    if (prefix == QLatin1String("Farm"))
        FSelCategory = lcFarms;
    else if (prefix == QLatin1String("Bloc"))
        FSelCategory = lcBlocks;
    else if (prefix == QLatin1String("Mobs"))
        FSelCategory = lcMobs;
    else if (prefix == QLatin1String("Crop"))
        FSelCategory = lcCrops;
    else if (prefix == QLatin1String("Supp") || prefix == QLatin1String("Feed"))
        FSelCategory = lcSupps;
    FillCategories();
    FillObjects();
    FillTasks();
    FillScreens();
    ArrangePanels();
}

// The wheel's counterpart of the category click. The categories are not refilled, since the wheel
// already shows the sector chosen.
void TFrameRuveloLite::WheelSelChange(TClickSector* Sender)
{
    if (FFilling || !Sender)
        return;
    const QString prefix = Sender->Caption().left(4);
    if (prefix == QLatin1String("Farm"))
        FSelCategory = lcFarms;
    else if (prefix == QLatin1String("Bloc"))
        FSelCategory = lcBlocks;
    else if (prefix == QLatin1String("Mobs"))
        FSelCategory = lcMobs;
    else if (prefix == QLatin1String("Crop"))
        FSelCategory = lcCrops;
    else if (prefix == QLatin1String("Feed"))
        FSelCategory = lcSupps;
    FillObjects();
    FillTasks();
    FillScreens();
    ArrangePanels();
}

bool TFrameRuveloLite::AskSaveFirst()
{
    // Every open farm is replaced, not the shown one alone: each with
    // unsaved changes is asked about.
    return Filer().SaveChangesFirst(true, false);
}

// Finds the task by its text, asks what has to be asked, and then either acts at once or picks a
// wizard class that is opened near the end. Tasks that change the farm name an undo step and save
// a snapshot first, so a cancelled question leaves no step behind.
void TFrameRuveloLite::TreeViewTasksClick()
{
    const QTreeWidgetItem* item = FTreeViewTasks->currentItem();
    if (!item)
        return;
    const QString task = item->text(0);
    if (task.startsWith(QLatin1Char('$')))
        return;
    // These open a wizard in place of the one shown, or (a delete) put the
    // home grid there. A new farm, Open and Close ask through the filer.
    const bool replaces = task.startsWith(QLatin1String("Edit")) || task.startsWith(QLatin1String("Add")) ||
                          task.startsWith(QLatin1String("Delete"));
    // Each of them changes the scenario shown. The tasks stay listed on a
    // locked one (a greyed task here reads as one waiting for an object to
    // be chosen): a click says why it does nothing, before any question.
    if (replaces && FFarm && RefusedAsLocked())
        return;
    // If the wizard is kept, the refill takes the highlight off the task that was clicked.
    if (replaces && !MayDropUnfinishedWizard(nullptr)) {
        FillTasks();
        ArrangePanels();
        return;
    }
    TViewFrameClass frameClass;
    bool passSubObject = false;
    if (task == QLatin1String("Start a New Farm")) {
        if (!AskSaveFirst())
            return;
        // The user chose to let these go with their changes; a farm that
        // comes to have changes while the wizard is open is asked about
        // when it finishes.
        FLeftUnsaved.clear();
        // The farm's ID is kept beside its address because a farm made later could lie at the
        // address of one that has gone.
        for (int i = 0; i < FarmData().Farms().Count(); ++i)
            if (const TFarm* farm = FarmData().Farms().Farms(i); farm->HasChangesToSave())
                FLeftUnsaved.emplace_back(farm, farm->UniqueID());
        FreeHostedFrame();
        SetSelObject(nullptr);
        FFrameHome->hide();
        UndoLog.Add(task);
        // The snapshot covers the whole farm data and not one farm, since finishing this wizard
        // replaces the farms that are open.
        FarmData().SaveSnapshot();
        frameClass = ClassOfFrame<TFrameNewFarm>();
    } else if (task.startsWith(QLatin1String("Edit"))) {
        // The sub-object is passed on so that the wizard knows what to edit. The undo step and the
        // snapshot are made only when the category has a wizard to open.
        if (FFarm) {
            passSubObject = true;
            frameClass =
                FSelCategory == lcFarms ? ClassOfFrame<TFrameEditFarm>() : LiteEditWizardClass(FSelCategory);
            if (frameClass) {
                UndoLog.Add(task);
                FFarm->SaveSnapshot();
            }
        }
    } else if (task.startsWith(QLatin1String("Delete"))) {
        // An object the delete would not take away is said instead of the
        // question.
        if (const QString stays = WhyLiteObjectStays(FSubObject); !stays.isEmpty())
            UserInterface().ShowMessage(stays);
        else if (UserInterface().AskOkCancel(task + QStringLiteral(". Are you sure?"), mkConfirmation) ==
                     mbOK &&
                 FFarm && FSubObject) {
            UndoLog.Add(task);
            // Saved before the deletion, so undo has the object to bring back.
            FFarm->SaveSnapshot();
            DeleteSubObject();
        }
        // Reached whether the object was deleted, stayed or the user said no, so the choice is
        // cleared in each case. After a deletion the old pointer is only compared here, and the
        // refills that follow no longer meet it.
        SetSubObject(nullptr);
        FillCategories();
        FillObjects();
        FillTasks();
        FillScreens();
        ArrangePanels();
        return;
    } else {
        static const char* const Abouts[][2] = {{"Farms", "farms"},
                                                {"Blocks", "blocks"},
                                                {"Mobs", "mobs"},
                                                {"Crops", "crops"},
                                                {"Supplements", "supps"}};
        for (const auto& about : Abouts)
            if (task == QStringLiteral("About ") + QLatin1String(about[0]) ||
                task == QStringLiteral("Learn about ") + QLatin1String(about[0]))
                RelayHelp(this, QLatin1String(about[1]));
        if (task == QLatin1String("Open a Farm"))
            FileOpen();
        else if (task.startsWith(QLatin1String("Save")))
            FileSave();
        else if (task.startsWith(QLatin1String("Close")))
            FileClose();
        else if (task.startsWith(QLatin1String("Add")) && FFarm) {
            frameClass = LiteAddWizardClass(task);
            if (frameClass) {
                UndoLog.Add(task);
                FFarm->SaveSnapshot();
            }
        }
        if (task == QLatin1String("Edit this Farm"))
            frameClass = ClassOfFrame<TFrameEditFarm>();
    }
    if (frameClass)
        OpenHostedFrame(frameClass, passSubObject, true, task);
    // Set after OpenHostedFrame, which makes the wizard the callback goes to. The test on
    // frameClass leaves a wizard that was already open alone.
    if (auto* newFarm = dynamic_cast<TFrameNewFarm*>(FFrameDisplay.get()); newFarm && frameClass)
        newFarm->SetOnReplacingFarms([this] { return LetFarmsGo(); });
}

// Clears the way for a new farm: each farm not noted in FLeftUnsaved goes to the filer's save
// question, and the first one refused ends it with false and nothing let go. If farms A and B had
// changes when the wizard opened and C changed since, A and B are passed over and C is asked
// about.
bool TFrameRuveloLite::LetFarmsGo()
{
    TFarmData& data = FarmData();
    for (int i = 0; i < data.Farms().Count(); ++i) {
        TFarm* farm = data.Farms().Farms(i);
        const std::pair<const TFarm*, std::int32_t> known(farm, farm->UniqueID());
        if (std::find(FLeftUnsaved.begin(), FLeftUnsaved.end(), known) == FLeftUnsaved.end() &&
            !Filer().SaveFarmFirst(*farm))
            return false;
    }
    // The window, and this view with it, let go of the farms before they
    // are freed.
    Filer().Replacing();
    // Comes after the last question, so a refusal leaves the selection as it was.
    SetSelObject(nullptr);
    return true;
}

void TFrameRuveloLite::DeleteSubObject()
{
    // The sub-object's owning list: the plan's blocks or supplements, a
    // block's crops or an enterprise's mobs.
    if (IsPlanObject(FSubObject))
        DeleteLiteObject(FSubObject);
}

// Puts a new wizard or screen in place of the hosted frame. A screen joins the client layout and
// the home grid is hidden for it. A wizard stays out of the layout and floats over the panel,
// placed by PlaceSubFrame. PlaceSubFrame and Refresh tell the two apart by whether the layout
// holds the frame. The caller must have asked about an unfinished wizard, for the old frame is
// dropped here without a question.
void TFrameRuveloLite::OpenHostedFrame(const TViewFrameClass& Class, bool PassSubObject, bool Wizard,
                                       const QString& Task)
{
    if (Wizard) {
        FpnlQuickHelp->hide();
        FFrameHome->SetHidden(true);
    }
    FreeHostedFrame();
    auto* frame = static_cast<TFrameDisplay*>(Class.Create(FpnlClient));
    // The client panel is the frame's Qt parent, but this pointer decides when it goes:
    // FreeHostedFrame and the destructor release it before the panel is deleted.
    FFrameDisplay.reset(frame);
    FHostedIsAddWizard = IsLiteAddWizard(frame);
    // A wizard closes by its Cancel, which every page shows; a screen by
    // its close box.
    frame->SetShowCloseBox(!Wizard);
    frame->SetShowPopout(false);
    frame->SetOnCloseBox([this](TViewFrame*) { RunGuarded([this] { SubFrameClosed(); }); });
    // The farm is given before the sub-object, and the change callback comes after both, so a
    // change raised by setting them is not reported as the user's.
    frame->SetSelObject(FFarm);
    if (auto* wizard = dynamic_cast<TFrameLiteWizard*>(frame)) {
        if (PassSubObject)
            wizard->SetSubObject(FSubObject);
        FHostedTask = Task;
        wizard->SetOnChange([this] { NoteUnfinished(); });
    }
    frame->SetOnHelp([this](QObject* Sender, const QString& Page) { RelayHelp(Sender, Page); });
    // Hidden or shown again, it changes the page of what shows.
    frame->installEventFilter(this);
    if (Wizard) {
        frame->show();
        frame->raise();
        PlaceSubFrame();
        if (auto* wizard = dynamic_cast<TFrameLiteWizard*>(frame))
            wizard->FocusFirstField();
    } else {
        FFrameHome->hide();
        FpnlClient->layout()->addWidget(frame);
        frame->show();
    }
    // A frame may show itself as it is made: no showing is seen then.
    NoteHelpPage();
}

void TFrameRuveloLite::TreeViewScreensClick()
{
    const QTreeWidgetItem* item = FTreeViewScreens->currentItem();
    if (!item)
        return;
    const QString text = item->text(0);
    // A greyed node does nothing further down, so no question is asked for it. When the wizard is
    // kept, the refill puts the highlight back.
    if (!text.startsWith(QLatin1Char('$')) && !MayDropUnfinishedWizard(nullptr)) {
        FillScreens();
        return;
    }
    // Going home only hides the hosted frame. It is freed when another takes its place or the
    // category changes.
    if (text == QLatin1String("Home")) {
        SubFrameClosed();
        return;
    }
    if (text.startsWith(QLatin1Char('$')))
        return;
    if (const TViewFrameClass screen = LiteScreenClass(text))
        OpenHostedFrame(screen, false, false);
    UpdateQuickHelp();
}

// Runs for clicks and for the arrow keys. Choosing another object hides the hosted frame through
// SetSubObject, while the same object again leaves it. A separator has no object, so it leaves the
// sub-object as it is.
void TFrameRuveloLite::TreeViewObjectsClick()
{
    // Another object (the arrow keys move to one) takes the wizard's place.
    if (const TStoreObject* object = NodeObject(FTreeViewObjects->currentItem());
        object && object != FSubObject && !MayDropUnfinishedWizard(nullptr)) {
        FillObjects();
        ArrangePanels();
        return;
    }
    FFrameHome->setVisible(FFarm != nullptr);
    if (FFarm)
        FFrameHome->SetHidden(false);
    if (TStoreObject* object = NodeObject(FTreeViewObjects->currentItem()))
        SetSubObject(object);
    FillTasks();
    FillScreens();
    ArrangePanels();
}

// Returns to the home grid from a wizard or a screen, whether it finished, was cancelled or the
// user chose Home. What the wizard made is picked up first, then the frame is hidden, and the plan
// is read again before the trees are filled. The frame is not freed here, because its own close
// box may be what called.
void TFrameRuveloLite::SubFrameClosed()
{
    TFrameDisplay* hosted = FFrameDisplay.get();
    if (!FFarm && hosted && dynamic_cast<TFrameNewFarm*>(hosted)) {
        // A cancelled new farm shows the farm that was open.
        TUndoObject* made = hosted->SelObject();
        // After a finished wizard this is the farm it made. After a cancelled one it is the farm
        // data's current farm, since the view had let go of its farm when the wizard opened.
        SetSelObject(made ? made : FarmData().Current());
        // The farms the new one replaced are gone: the window lets go of
        // them too.
        if (auto* main = dynamic_cast<TfrmRuveloMain*>(window()); main && made)
            main->SelectObject(made);
    }
    // An object just added becomes the sub-object, so its tasks and its place in the grid are
    // ready at once. A wizard that was cancelled has none in the plan and changes nothing.
    if (FHostedIsAddWizard && hosted) {
        if (auto* wizard = dynamic_cast<TFrameLiteWizard*>(hosted)) {
            if (TStoreObject* made = wizard->SubObject(); made && IsPlanObject(made)) {
                SetSubObject(made);
                if (dynamic_cast<TBlock*>(made) && FPlan && FPlan->Blocks().Count() > 0)
                    FFrameHome->ShowPasture();
            }
        }
    }
    if (hosted)
        hosted->hide();
    FFrameHome->setVisible(FFarm != nullptr);
    FFrameHome->SetHidden(false);
    // The farm may have changed above, and the fills below count the plan's lists, so the plan has
    // to be read before them.
    FPlan = FFarm ? FFarm->Plans().ActualOrPlan() : nullptr;
    UpdateQuickHelp();
    FillCategories();
    FillObjects();
    FillTasks();
    FillScreens();
    ArrangePanels();
    if (FOnUnfinishedChange)
        FOnUnfinishedChange();
    if (OnRefresh())
        OnRefresh()(this);
}

// Centres a wizard across the client panel and sets it a third of the spare height from the top.
// In a panel of 800 by 600, a wizard of 500 by 420 stands at 150, 60. In a panel 400 wide it is
// cut to 400 and starts at 0. Screens are left to the layout.
void TFrameRuveloLite::PlaceSubFrame()
{
    TFrameDisplay* frame = FFrameDisplay.get();
    if (!frame || frame->parentWidget() != FpnlClient || FpnlClient->layout()->indexOf(frame) >= 0)
        return;
    // A wizard larger than the room, in a large text or a small window,
    // takes the room (no less than its buttons need) and scrolls its page.
    QRect r = frame->geometry();
    const QSize least = frame->minimumSizeHint();
    if (frame->FixedWidth() > 0) {
        const int width = std::max(std::min(frame->FixedWidth(), FpnlClient->width()), least.width());
        // The left edge is set before the width, because setLeft on a QRect keeps the right edge
        // and so changes the width.
        r.setLeft(std::max((FpnlClient->width() - width) / 2, 0));
        r.setWidth(width);
    }
    if (frame->FixedHeight() > 0) {
        const int height = std::max(std::min(frame->FixedHeight(), FpnlClient->height()), least.height());
        r.setTop(std::max((FpnlClient->height() - height) / 3, 0));
        r.setHeight(height);
    }
    frame->setGeometry(r);
}

void TFrameRuveloLite::FrameResize()
{
    ArrangePanels();
    PlaceSubFrame();
}

void TFrameRuveloLite::resizeEvent(QResizeEvent* Event)
{
    TFrameDisplay::resizeEvent(Event);
    FrameResize();
}

// Only listens: each event goes on to the base class, so the watched widgets still do their own
// work.
bool TFrameRuveloLite::eventFilter(QObject* Watched, QEvent* Event)
{
    if ((Watched == FpnlLeft || Watched == FpnlClient) && Event->type() == QEvent::Resize)
        RunGuarded([this] { FrameResize(); });
    // Sent whenever it is shown or hidden itself, whether or not this view
    // shows.
    if ((Watched == FFrameDisplay.get() || Watched == FFrameHome) &&
        (Event->type() == QEvent::ShowToParent || Event->type() == QEvent::HideToParent))
        RunGuarded([this] { NoteHelpPage(); });
    if (Watched == FTreeViewObjects && Event->type() == QEvent::KeyRelease) {
        // By the time the key is released the tree has moved its current item, so the click
        // handler finds the new object. Holding an arrow down changes the object when the key
        // comes up.
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            RunGuarded([this] { TreeViewObjectsClick(); });
    }
    return TFrameDisplay::eventFilter(Watched, Event);
}

void TFrameRuveloLite::FileOpen()
{
    // The wizard or screen shown stays until a file takes the farm's
    // place: an open that is cancelled or refused leaves the view as it
    // was. A farm opened shows on its home grid.
    const TUndoObject* shown = SelObject();
    if (OnFileOpen())
        OnFileOpen()(this);
    // An unchanged selection means that no other farm was opened.
    if (SelObject() == shown)
        return;
    // Freed first, so that SubFrameClosed finds no hosted frame and does not take up what an old
    // wizard had made.
    FreeHostedFrame();
    SubFrameClosed();
}

void TFrameRuveloLite::FileSave()
{
    // A wizard not finished stays: the save says it would not keep what the
    // wizard holds, and saves nothing.
    if (!UnfinishedWizard(nullptr).isEmpty()) {
        if (OnFileSave())
            OnFileSave()(this);
        return;
    }
    FpnlQuickHelp->hide();
    FreeHostedFrame();
    if (OnFileSave())
        OnFileSave()(this);
    UpdateQuickHelp();
}

void TFrameRuveloLite::FileClose()
{
    // The wizard or screen shown stays until its farm closes: Cancel in the
    // question leaves the view as it was.
    if (OnFileClose())
        OnFileClose()(this);
    // The farm may have been freed by the close, so it is only looked up by address in the list of
    // open farms. Still listed, it was not closed.
    if (FFarm && FarmData().Farms().IndexOf(FFarm) >= 0)
        return;
    FpnlQuickHelp->hide();
    FreeHostedFrame();
    if (FarmData().None()) {
        SetSelObject(nullptr);
        // SetSelObject returns early when the selection is already null, so the two pointers are
        // cleared here as well.
        FFarm = nullptr;
        FSubObject = nullptr;
    }
    UpdateQuickHelp();
    Refresh();
}

// Tells the home grid of the choice and brings the grid forward. A hosted frame is hidden because
// it was opened for the earlier choice. The trees are not refilled here, which is left to the
// callers.
void TFrameRuveloLite::SetSubObject(TStoreObject* Value)
{
    if (Value == FSubObject)
        return;
    FSubObject = Value;
    FFrameHome->SetSubObject(Value);
    if (FFrameDisplay)
        FFrameDisplay->hide();
    if (FFarm) {
        FFrameHome->show();
        FFrameHome->SetHidden(false);
    }
}

// Follows a choice made in the home grid. The field is set directly: SetSubObject would tell the
// grid what it has just said and hide the hosted frame. Something that is not a crop, mob or
// supplement leaves the view alone. The category and the object are both set before the fills,
// which highlight them.
void TFrameRuveloLite::GridSubObjectChanged(TStoreObject* Sender)
{
    TLiteCategory category = FSelCategory;
    if (dynamic_cast<TCrop*>(Sender))
        category = lcCrops;
    else if (dynamic_cast<TMob*>(Sender))
        category = lcMobs;
    else if (dynamic_cast<TSupplement*>(Sender))
        category = lcSupps;
    else
        return;
    const bool categoryChanged = category != FSelCategory;
    const bool objectChanged = Sender != FSubObject;
    FSelCategory = category;
    FSubObject = Sender;
    if (categoryChanged)
        FillCategories();
    if (objectChanged || categoryChanged) {
        FillObjects();
        FillTasks();
    }
    // The screens are the category's: the farm's go with it.
    if (categoryChanged)
        FillScreens();
    ArrangePanels();
}

// Takes the farm and the plan afresh, lets go of objects that went, and only then fills the trees
// and refreshes what is shown. The hosted frame comes last, since the steps before it may close
// it.
void TFrameRuveloLite::Refresh()
{
    TFrameDisplay::Refresh();
    Header()->hide();
    FFarm = dynamic_cast<TFarm*>(SelObject());
    FPlan = FFarm ? FFarm->Plans().ActualOrPlan() : nullptr;
    LetGoOfVanished();
    // The home grid gives way only to a screen, which sits in the layout. Under a wizard it stays
    // shown, as the wizard floats over it.
    FFrameHome->setVisible(FPlan != nullptr && (!HostedFrameVisible() || !FpnlClient->layout() ||
                                                FpnlClient->layout()->indexOf(FFrameDisplay.get()) < 0));
    if (FFrameHome->isVisibleTo(this))
        RunReported([this] { FFrameHome->Refresh(); });
    UpdateQuickHelp();
    FillCategories();
    FillObjects();
    FillTasks();
    FillScreens();
    ArrangePanels();
    // A new farm's wizard works without a farm until it makes one.
    if (HostedFrameVisible() && !FPlan && !dynamic_cast<TFrameNewFarm*>(FFrameDisplay.get()))
        SubFrameClosed();
    if (HostedFrameVisible() && FFarm) {
        FpnlQuickHelp->hide();
        // A new farm's wizard works on no open farm, whichever the view
        // shows: it makes its own in place of them all.
        if (!dynamic_cast<TFrameNewFarm*>(FFrameDisplay.get()))
            FFrameDisplay->SetSelObject(FFarm);
        FFrameDisplay->Refresh();
        // Its size follows the text size.
        PlaceSubFrame();
    }
}

// Looks for the object's address in the plan's blocks, their crops, the mobs and the supplements.
// The object is not read, so a pointer to one that may have been freed can be given. Null, or no
// plan, gives false.
bool TFrameRuveloLite::IsPlanObject(const TUndoObject* Object) const
{
    if (!Object || !FPlan)
        return false;
    const TBlockList& blocks = FPlan->Blocks();
    for (int b = 0; b < blocks.Count(); ++b) {
        if (blocks.Blocks(b) == Object)
            return true;
        if (blocks.Blocks(b)->Crops().IndexOf(Object) >= 0)
            return true;
    }
    const TEnterpriseList& enterprises = FPlan->Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e)
        if (enterprises.Enterprises(e)->Mobs().IndexOf(Object) >= 0)
            return true;
    return FPlan->Supps().IndexOf(Object) >= 0;
}

// Needs FPlan to be up to date, because a sub-object counts as gone when the plan does not list
// it.
void TFrameRuveloLite::LetGoOfVanished()
{
    // Only compared: what went may be freed.
    if (FSubObject && FSubObject != FFarm && !IsPlanObject(FSubObject))
        FSubObject = nullptr;
    // A wizard that holds an object that went closes, writing nothing.
    auto* wizard = dynamic_cast<TFrameLiteWizard*>(FFrameDisplay.get());
    if (!wizard || !HostedFrameVisible())
        return;
    const std::vector<const TUndoObject*> held = wizard->HeldObjects();
    // Null entries count as present, and a wizard that holds nothing passes too, so only an object
    // that was held and is now missing closes the wizard.
    if (std::all_of(held.begin(), held.end(),
                    [this](const TUndoObject* Object) { return !Object || IsFarmObject(Object); }))
        return;
    FreeHostedFrame();
    FFrameHome->setVisible(FFarm != nullptr);
    FFrameHome->SetHidden(false);
}

// Wider than IsPlanObject by the plan's enterprises and the farm's feeds. A wizard may hold these,
// though the object tree does not list them.
bool TFrameRuveloLite::IsFarmObject(const TUndoObject* Object) const
{
    if (!Object || !FPlan || !FFarm)
        return false;
    return IsPlanObject(Object) || FPlan->Enterprises().IndexOf(Object) >= 0 ||
           FFarm->Feeds().IndexOf(Object) >= 0;
}

void TFrameRuveloLite::BeforeUndo()
{
    FFrameHome->ReleaseMiniature();
}

void TFrameRuveloLite::AfterUndo()
{
    // Comes before LetGoOfVanished, which clears the field without telling the home grid. In the
    // other order SetSubObject would find null already there, return early and leave the grid with
    // the old object.
    if (FSubObject && FSubObject != FFarm && !IsPlanObject(FSubObject))
        SetSubObject(nullptr);
    LetGoOfVanished();
    FillObjects();
    FillTasks();
    ArrangePanels();
}

// Hands on help requests from the home grid, the hosted frame and the "About" tasks, keeping the
// original sender. Without a handler the request is dropped.
void TFrameRuveloLite::RelayHelp(QObject* Sender, const QString& Page)
{
    if (OnHelp())
        OnHelp()(Sender, Page);
}
