#include "lite/FrameLiteStock2.h"

#include "controls/widgets/WidgetTypes.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "lite/FrameLiteMob.h"
#include "lite/FrameNumbersByMonth.h"
#include "lite/LiteImages.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/main/Guard.h"
#include "views/pasture/ViewTools.h"

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list's width at the usual text size.
constexpr int LiteStockListWidth = 200;

// Draws an enterprise's line as a heading: bold, under a dark line (but
// the first line of the list); mobs' lines as usual. A name too long for
// the list goes on in more lines.
class TLiteStockLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // As high as the name's lines at the list's width.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        QStyleOptionViewItem option(Option);
        // The view asks with no width, which wraps nothing.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(parent()))
            option.rect = QRect(0, 0, view->viewport()->width(), std::max(Option.rect.height(), 1));
        option.features |= QStyleOptionViewItem::WrapText;
        if (Index.data(TFrameLiteStock2::KindRole).toInt() == TFrameLiteStock2::lkEnterprise)
            option.font.setBold(true);
        return QStyledItemDelegate::sizeHint(option, Index);
    }

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        if (Index.data(TFrameLiteStock2::KindRole).toInt() != TFrameLiteStock2::lkEnterprise) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        QStyleOptionViewItem option(Option);
        option.font.setBold(true);
        QStyledItemDelegate::paint(Painter, option, Index);
        if (Index.row() > 0) {
            Painter->save();
            Painter->setPen(Option.palette.color(QPalette::Shadow));
            Painter->drawLine(Option.rect.topLeft(), Option.rect.topRight());
            Painter->restore();
        }
    }
};

} // namespace

TFrameLiteStock2::TFrameLiteStock2(QWidget* Parent)
    : TFrameDisplay(Parent), FpnlLeft(new QWidget(this)), FTreeView1(new QTreeWidget(FpnlLeft)),
      FSplitter(new QSplitter(Qt::Horizontal, this)), FpnlPlot(new QWidget(this))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Sales"));
    SetHelpPage(QStringLiteral("sales"));
    FpnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    FTreeView1->setObjectName(QStringLiteral("TreeView1"));
    FTreeView1->setHeaderHidden(true);
    FTreeView1->setRootIsDecorated(false);
    FTreeView1->setItemDelegate(new TLiteStockLineDelegate(FTreeView1));
    // Enterprises' names often share their start and their end ("Breeding
    // Cows - Breed Replacements", "... Buy Replacements"): a name too long
    // for the list goes on in more lines, so that two never read alike.
    FTreeView1->setWordWrap(true);
    FTreeView1->viewport()->installEventFilter(this);
    auto* left = new QVBoxLayout(FpnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(FTreeView1);
    FpnlPlot->setObjectName(QStringLiteral("pnlPlot"));
    auto* plot = new QVBoxLayout(FpnlPlot);
    plot->setContentsMargins(0, 0, 0, 0);
    FSplitter->setObjectName(QStringLiteral("Splitter1"));
    FSplitter->addWidget(FpnlLeft);
    FSplitter->addWidget(FpnlPlot);
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setChildrenCollapsible(false);
    QObject::connect(FSplitter, &QSplitter::splitterMoved, this, [this] { FSplitMoved = true; });
    FrameLayout()->addWidget(FSplitter, 1);
    QObject::connect(FTreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FFilling)
            RunGuarded([this] { TreeView1Click(); });
    });
}

TFrameLiteStock2::~TFrameLiteStock2()
{
    DetachControls(*this);
    FTreeView1->disconnect(this);
    FreeSubFrame();
}

void TFrameLiteStock2::resizeEvent(QResizeEvent* Event)
{
    TFrameDisplay::resizeEvent(Event);
    PlaceSplitter();
}

void TFrameLiteStock2::PlaceSplitter()
{
    // Until the user moves the splitter: 200 pixels at the usual text
    // size, but no more than a third of the screen, as the stock report
    // beside the list needs the room; yet wide enough for the longest word
    // of a name, up to half the screen.
    if (FSplitMoved)
        return;
    const int width = FSplitter->width();
    QFont bold = FTreeView1->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int word = 0;
    for (int i = 0; i < FTreeView1->topLevelItemCount(); ++i)
        for (const QString& part : FTreeView1->topLevelItem(i)->text(0).split(QLatin1Char(' ')))
            word = std::max(word, metrics.horizontalAdvance(part));
    // Beside a word: its picture, the margins and the scroll bar.
    const int least = word + FTreeView1->iconSize().width() +
                      FTreeView1->verticalScrollBar()->sizeHint().width() + 2 * metrics.height();
    const int list = std::min(
        std::max(std::min(Nearest(LiteStockListWidth * LastScale() / 8.0), width / 3), least), width / 2);
    FSplitter->setSizes({list, std::max(width - list, 0)});
}

bool TFrameLiteStock2::eventFilter(QObject* Watched, QEvent* Event)
{
    // The view keeps each line's height from when it was first laid out.
    if (Watched == FTreeView1->viewport() && Event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(Event)->oldSize().width() !=
            static_cast<QResizeEvent*>(Event)->size().width())
        FTreeView1->doItemsLayout();
    return TFrameDisplay::eventFilter(Watched, Event);
}

TStoreObject* TFrameLiteStock2::LineObject(const QTreeWidgetItem* Item)
{
    return Item ? reinterpret_cast<TStoreObject*>(Item->data(0, ObjectRole).value<quintptr>()) : nullptr;
}

void TFrameLiteStock2::Refresh()
{
    TFrameDisplay::Refresh();
    TFarm* farm = dynamic_cast<TFarm*>(SelObject());
    FPlan = farm ? farm->Plans().ActualOrPlan() : nullptr;
    setVisible(true);
    EnablePrintExport(false, false);
    if (IsFloating())
        for (const char* name : {"btnPrint", "btnExport", "sepExport"})
            if (QAction* action = ToolbarAction(name))
                action->setVisible(false);
    if (FPlan) {
        FillTree();
        PlaceSplitter();
        ShowSubFrame();
        if (FFrameDisplay)
            FFrameDisplay->Refresh();
    } else {
        FFilling = true;
        FTreeView1->clear();
        FFilling = false;
        FSelObj = nullptr;
        ShowSubFrame();
    }
}

void TFrameLiteStock2::TidyUp()
{
    TFrameDisplay::TidyUp();
    if (FFrameDisplay)
        FFrameDisplay->TidyUp();
}

void TFrameLiteStock2::FillTree()
{
    FFilling = true;
    FTreeView1->setUpdatesEnabled(false);
    FTreeView1->clear();
    QTreeWidgetItem* chosen = nullptr;
    const auto add = [this, &chosen](TStoreObject* Object, TLineKind Kind) {
        auto* item = new QTreeWidgetItem(FTreeView1, QStringList{Object->Name()});
        item->setData(0, ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
        item->setData(0, KindRole, static_cast<int>(Kind));
        const TSpecies species = Kind == lkEnterprise ? static_cast<TEnterprise*>(Object)->Species()
                                                      : static_cast<TMob*>(Object)->Species();
        item->setIcon(0, QIcon(LiteStockPicture(species, Kind == lkEnterprise)));
        // The selection is only compared: an undo may have freed it.
        if (Object == FSelObj)
            chosen = item;
    };
    TEnterpriseList& enterprises = FPlan->Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TEnterprise* enterprise = enterprises.Enterprises(e);
        add(enterprise, lkEnterprise);
        for (int m = 0; m < enterprise->Mobs().Count(); ++m)
            add(enterprise->Mobs().Mobs(m), lkMob);
    }
    if (!chosen && FTreeView1->topLevelItemCount() > 1)
        chosen = FTreeView1->topLevelItem(1);
    FTreeView1->setCurrentItem(chosen);
    FSelObj = LineObject(chosen);
    FTreeView1->setUpdatesEnabled(true);
    FFilling = false;
}

void TFrameLiteStock2::FreeSubFrame()
{
    if (!FFrameDisplay)
        return;
    FFrameDisplay->TidyUp();
    delete FFrameDisplay;
    FFrameDisplay = nullptr;
}

void TFrameLiteStock2::ShowSubFrame()
{
    QTreeWidgetItem* item = FTreeView1->currentItem();
    if (!item || !LineObject(item)) {
        FpnlPlot->setVisible(false);
        FreeSubFrame();
        return;
    }
    FpnlPlot->setVisible(true);
    FSelObj = LineObject(item);
    const int kind = item->data(0, KindRole).toInt();
    const TViewFrameClass wanted = kind == lkEnterprise ? ClassOfFrame<TFrameNumbersByMonth>()
                                   : kind == lkMob      ? ClassOfFrame<TFrameLiteMob>()
                                                        : TViewFrameClass{};
    if (FFrameDisplay && (!wanted || !wanted.IsInstance(FFrameDisplay)))
        FreeSubFrame();
    if (!FFrameDisplay && wanted) {
        FFrameDisplay = static_cast<TFrameDisplay*>(wanted.Create(FpnlPlot));
        // An enterprise's or a mob's title is long ("Stock Report for [Farm]
        // Breeding Cows - Breed Replacements: 1-Year Heifers"): it takes the
        // width the screen leaves beside the list, and never widens the
        // window.
        FFrameDisplay->Header()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        FpnlPlot->layout()->addWidget(FFrameDisplay);
        // Asked at each help, as the host may set its handler later.
        FFrameDisplay->SetOnHelp([this](QObject* Sender, const QString& Page) {
            if (OnHelp())
                OnHelp()(Sender, Page);
        });
        FFrameDisplay->show();
    }
    if (!FFrameDisplay)
        return;
    FFrameDisplay->SetLocked(FPlan && FPlan->Locked());
    FFrameDisplay->SetSelObject(FSelObj);
}

void TFrameLiteStock2::TreeView1Click()
{
    QTreeWidgetItem* item = FTreeView1->currentItem();
    if (!item || !LineObject(item))
        return;
    FSelObj = LineObject(item);
    ShowSubFrame();
}
