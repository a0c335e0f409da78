#include "lite/FrameLiteStock2.h"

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
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Draws an enterprise's line as a heading: bold, under a dark line (but
// the first line of the list); mobs' lines as usual. A line too long for
// the list goes on in more lines, which its height holds: the tree asks
// each line's height without its width.
class TLiteStockLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        const auto* view = qobject_cast<const QAbstractItemView*>(Option.widget);
        if (!view)
            return size;
        QStyleOptionViewItem option(Option);
        initStyleOption(&option, Index);
        if (Index.data(TFrameLiteStock2::KindRole).toInt() == TFrameLiteStock2::lkEnterprise)
            option.font.setBold(true);
        option.features |= QStyleOptionViewItem::WrapText;
        option.rect = QRect(0, 0, view->viewport()->width(), size.height());
        const QStyle* style = view->style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        // The text's margin as the style draws it.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, view) + 1;
        const QFontMetrics metrics(option.font);
        const QRect wrapped = metrics.boundingRect(
            QRect(0, 0, std::max(text.width() - 2 * margin, 1), 100000), Qt::TextWordWrap, option.text);
        size.setHeight(std::max(size.height(), wrapped.height() + size.height() - metrics.height()));
        return size;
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
    // A long enterprise name goes on in a second line rather than lose its
    // end, which may be all that tells two enterprises apart.
    FTreeView1->setWordWrap(true);
    FTreeView1->setTextElideMode(Qt::ElideMiddle);
    FTreeView1->viewport()->installEventFilter(this);
    FTreeView1->setItemDelegate(new TLiteStockLineDelegate(FTreeView1));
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
    FSplitter->setSizes({200, 800});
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

bool TFrameLiteStock2::eventFilter(QObject* Watched, QEvent* Event)
{
    // The lines' heights follow the list's width.
    if (Watched == FTreeView1->viewport() && Event->type() == QEvent::Resize)
        FTreeView1->doItemsLayout();
    return TFrameDisplay::eventFilter(Watched, Event);
}

void TFrameLiteStock2::resizeEvent(QResizeEvent* Event)
{
    TFrameDisplay::resizeEvent(Event);
    FitList();
}

void TFrameLiteStock2::FitList()
{
    const int width = FSplitter->width();
    if (width <= 0 || FTreeView1->topLevelItemCount() == 0)
        return;
    QFont bold = FTreeView1->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (int i = 0; i < FTreeView1->topLevelItemCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(FTreeView1->topLevelItem(i)->text(0)));
    // The picture, the margins and the scroll bar beside the text.
    const int need = widest + FTreeView1->iconSize().width() + 16 +
                     FTreeView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                     2 * FTreeView1->frameWidth();
    const int list = std::clamp(need, width / 5, std::max(width * 2 / 5, width / 5));
    FSplitter->setSizes({list, std::max(width - list - FSplitter->handleWidth(), 0)});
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
    FitList();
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
        FpnlPlot->layout()->addWidget(FFrameDisplay);
        // Its title, which says again the line chosen, would otherwise be as
        // wide as it is long and push the list narrow.
        FFrameDisplay->Header()->setMinimumWidth(1);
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
