#include "views/pasture/FrameCropMap.h"

#include "controls/ReportCell.h"
#include "controls/ReportTypes.h"
#include "controls/plot/PlotFrame.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/frames/FrameCropProperties2.h"
#include "shell/main/Guard.h"
#include "views/pasture/MapPanel.h"
#include "views/pasture/ViewTools.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr TColor MapColor = 12639424;
// The pixels within which a moved crop snaps to a neighbour.
constexpr int SnapPixels = 10;
constexpr int DefaultListHeight = 160;
const QString PanelSetting = QStringLiteral("Crops");

} // namespace

TFrameCropMap::TFrameCropMap(QWidget* Parent)
    : TFramePlotReport(Parent), FPlotPanel1(nullptr), FSplitter1(new QSplitter(Qt::Vertical, this)),
      FSplitter2(nullptr), FTreeView1(nullptr), FpnlPlot(nullptr), FmnuCrop(new QMenu(this)),
      FmnuNewCrop(nullptr)
{
    SetPageName(QStringLiteral("Crops"));
    SetPageTitle(QStringLiteral("Crops"));
    // The Crops view supplies the header, the commands and the printing.
    Header()->hide();
    Dock()->hide();
    Toolbar()->hide();
    PanelFrame()->hide();
    FrameLayout()->removeWidget(PanelFrame());

    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    FPlotPanel1 = new TMapPanel(FSplitter1);
    FPlotPanel1->setObjectName(QStringLiteral("PlotPanel1"));
    FPlotPanel1->SetColor(clBtnFace);
    TPlotFrame& plot = FPlotPanel1->Plot();
    plot.SetColorPlot(MapColor);
    plot.SetColorGrid(clGray);
    plot.SetMargin(5);
    for (TPlotAxis* axis : {&plot.AxisLeft(), &plot.AxisRight(), &plot.AxisTop(), &plot.AxisBottom()})
        axis->InitFonts();
    plot.AxisLeft().SetCaption1(QStringLiteral("Area (ha)"));
    plot.AxisLeft().SetRotateCaptions(true);
    plot.AxisLeft().SetShowGrid(false);
    plot.AxisBottom().SetTrueMonths(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.AxisTop().SetCaption1(QStringLiteral("(Click and drag to move/resize crops)"));
    plot.AxisTop().SetShowLabels(false);
    plot.AxisTop().SetShowTickMarks(false);
    plot.AxisRight().SetShowLabels(false);
    plot.AxisRight().SetShowTickMarks(false);
    FPlotPanel1->SetOnPaint([this](QObject*, QPainter& ACanvas, TRect) { PaintMap(ACanvas); });
    FPlotPanel1->SetOnMouseDown([this](QObject*, Qt::MouseButton Button, auto, int X, int Y) {
        RunGuarded([&] { MouseDown(Button, X, Y); });
    });
    FPlotPanel1->SetOnMouseMove(
        [this](QObject*, TShiftState Shift, int X, int Y) { RunGuarded([&] { MouseMove(Shift, X, Y); }); });
    FPlotPanel1->SetOnMouseUp(
        [this](QObject*, Qt::MouseButton, auto, int, int) { RunGuarded([&] { MouseUp(); }); });
    FPlotPanel1->SetOnKeyDown(
        [this](QObject*, int& Key, Qt::KeyboardModifiers) { RunGuarded([&] { KeyDown(Key); }); });
    FPlotPanel1->SetOnExit([this](QObject*) { RunGuarded([&] { EndDrag(); }); });

    auto* pnlEvents = new QWidget(FSplitter1);
    pnlEvents->setObjectName(QStringLiteral("pnlEvents"));
    auto* eventsLayout = new QVBoxLayout(pnlEvents);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    FSplitter2 = new QSplitter(Qt::Horizontal, pnlEvents);
    FSplitter2->setObjectName(QStringLiteral("Splitter2"));
    eventsLayout->addWidget(FSplitter2);
    FTreeView1 = new QTreeWidget(FSplitter2);
    FTreeView1->setObjectName(QStringLiteral("TreeView1"));
    FTreeView1->setHeaderHidden(true);
    FTreeView1->setRootIsDecorated(false);
    FTreeView1->setColumnCount(1);
    FTreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    FTreeView1->setStyleSheet(QStringLiteral("QTreeWidget { background: #FFFBF0; }"));
    connect(FTreeView1, &QTreeWidget::itemClicked, this, [this] { RunGuarded([this] { TreeClick(); }); });
    connect(FTreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (FTreeView1->signalsBlocked())
            return;
        RunGuarded([this] { TreeClick(); });
    });
    connect(FTreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        RunGuarded([&] {
            FillCropMenu();
            FmnuCrop->popup(FTreeView1->viewport()->mapToGlobal(At));
        });
    });
    FpnlPlot = new QWidget(FSplitter2);
    FpnlPlot->setObjectName(QStringLiteral("pnlPlot"));
    auto* editorLayout = new QVBoxLayout(FpnlPlot);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    FSplitter2->setStretchFactor(0, 0);
    FSplitter2->setStretchFactor(1, 1);
    FSplitter1->setStretchFactor(0, 1);
    FSplitter1->setStretchFactor(1, 0);
    FrameLayout()->addWidget(FSplitter1, 1);
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });

    FmnuNewCrop = FmnuCrop->addMenu(QStringLiteral("New Crop"));
    FmnuCrop->addSeparator();
    FmnuCrop
        ->addAction(QStringLiteral("Duplicate"), this, [this] { RunGuarded([this] { DuplicateCrop(); }); })
        ->setObjectName(QStringLiteral("itmDuplicate"));
    FmnuCrop->addAction(QStringLiteral("Delete"), this, [this] { RunGuarded([this] { DeleteCrop(); }); })
        ->setObjectName(QStringLiteral("itmDelete"));

    // The printed map: white around a green plot, solid silver grid.
    Plot().SetColorPlot(MapColor);
    Plot().SetColorBackground(clWhite);
    Plot().SetColorGrid(clSilver);
    Plot().SetSolidGrids(true);
    Plot().SetAspectRatio(1.618f);
    Plot().AxisLeft().SetCaption1(QStringLiteral("Area (ha)"));
    Plot().AxisLeft().SetRotateCaptions(true);
    Plot().AxisBottom().SetTrueMonths(true);
    Plot().AxisBottom().SetShowGrid(true);
}

TFrameCropMap::~TFrameCropMap()
{
    EndDrag();
    // Closing the window moves the focus: no handler may reach a map that
    // is going.
    FPlotPanel1->SetOnExit(nullptr);
    FPlotPanel1->SetOnEnter(nullptr);
    FPlotPanel1->SetOnMouseMove(nullptr);
    FPlotPanel1->SetOnMouseDown(nullptr);
    FPlotPanel1->SetOnMouseUp(nullptr);
    FPlotPanel1->SetOnKeyDown(nullptr);
    FPlotPanel1->SetOnPaint(nullptr);
    FTreeView1->disconnect(this);
    DetachControls(*this);
    if (FFrame)
        FFrame->TidyUp();
}

TBlock* TFrameCropMap::Block() const
{
    return dynamic_cast<TBlock*>(SelObject());
}

void TFrameCropMap::SetAxes(TPlotFrame& APlot) const
{
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        TPlotAxis& bottom = APlot.AxisBottom();
        bottom.SetTrueMonths(true);
        bottom.SetStartMonth(display.StartMonth());
        bottom.SetStartYear(display.Start1Year());
        bottom.SetMinValue(0);
        bottom.SetMaxValue(static_cast<float>(display.Days()));
    }
    APlot.AxisLeft().SetMinValue(0);
    APlot.AxisLeft().SetMaxValue(FBlock ? FBlock->Area() : 0);
}

TMapScale TFrameCropMap::ScaleOf(const TPlotFrame& APlot) const
{
    const TPlotAxis& bottom = APlot.AxisBottom();
    const TPlotAxis& left = APlot.AxisLeft();
    return {bottom.MinPosition(), bottom.MaxPosition(), left.MinPosition(),
            left.MaxPosition(),   bottom.MaxValue(),    left.MaxValue()};
}

TMapScale TFrameCropMap::ScreenScale() const
{
    return ScaleOf(FPlotPanel1->Plot());
}

TMapLimits TFrameCropMap::Limits() const
{
    TMapLimits limits;
    if (const TCalendar* calendar = Cal()) {
        limits.DisplayStart = calendar->Display().StartDate();
        limits.DisplayEnd = calendar->Display().EndDate();
        limits.RunStart = calendar->Run().StartDate();
        limits.RunEnd = calendar->Run().EndDate();
    }
    limits.Area = FBlock ? FBlock->Area() : 0;
    return limits;
}

TMapItem TFrameCropMap::ItemOf(const TCrop& Crop)
{
    return {Crop.Date1(), Crop.Date2(), Crop.MapPos1(), Crop.Area()};
}

TRect TFrameCropMap::CropRect(const TCrop& Crop) const
{
    const TCalendar* calendar = Cal();
    return ItemRect(ScreenScale(), calendar ? calendar->Display().StartDate() : 0, ItemOf(Crop));
}

void TFrameCropMap::SetSelCrop(TCrop* Value)
{
    FSelCrop = Value;
    SortCrops();
    FillCropTree();
    FPlotPanel1->update();
}

void TFrameCropMap::SelChanged()
{
    if (FOnSelChange)
        FOnSelChange();
}

void TFrameCropMap::Refresh()
{
    // A refresh in the middle of a drag ends it: the crop may be gone.
    EndDrag();
    TFramePlotReport::Refresh();
    // The Crops view around the map shows the caption and the commands.
    Header()->hide();
    Dock()->hide();
    Toolbar()->hide();
    setVisible(true);
    EnablePrintExport(true, true);
    FBlock = Block();
    if (FSelCrop && (!FBlock || FBlock->Crops().IndexOf(FSelCrop) < 0))
        FSelCrop = nullptr;
    FCropOption = nullptr;
    const int height = RuveloPersist().LoadPanel(PanelSetting, alBottom).value_or(DefaultListHeight);
    FSplitter1->setSizes({std::max(FSplitter1->height() - height, 100), height});
    if (FBlock && !Locked())
        FBlock->Crops().EnsureValidMapPos();
    SetAxes(FPlotPanel1->Plot());
    FPlotPanel1->update();
    SelChanged();
    SortCrops();
    FillCropTree();
    FillNewCropMenu(*FmnuNewCrop);
    FSplitter1->widget(1)->setVisible(!Miniature());
}

void TFrameCropMap::TidyUp()
{
    EndDrag();
    TFramePlotReport::TidyUp();
    if (FFrame)
        FFrame->TidyUp();
}

void TFrameCropMap::Splitter1Moved()
{
    RuveloPersist().SavePanel(PanelSetting, alBottom, FSplitter1->widget(1)->size());
}

std::vector<TFeed*> TFrameCropMap::CropFeeds() const
{
    std::vector<TFeed*> feeds;
    TFarm* farm = Farm();
    if (!farm)
        return feeds;
    const TFeedList& list = farm->Feeds();
    for (int i = 0; i < list.Count(); ++i)
        if (TFeed* feed = list.Feeds(i); feed->FeedClass() != fcBuyOnly)
            feeds.push_back(feed);
    std::stable_sort(feeds.begin(), feeds.end(), [](const TFeed* A, const TFeed* B) {
        return QString::localeAwareCompare(A->Name(), B->Name()) < 0;
    });
    return feeds;
}

void TFrameCropMap::FillNewCropMenu(QMenu& Menu)
{
    Menu.clear();
    for (TFeed* feed : CropFeeds()) {
        QString caption = feed->Name();
        Menu.addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")), this,
                       [this, feed] { RunGuarded([this, feed] { NewCrop(feed); }); });
    }
}

void TFrameCropMap::FillCropMenu()
{
    const bool open = !Locked();
    FmnuNewCrop->setEnabled(open && FBlock);
    const auto items = FmnuCrop->actions();
    for (QAction* item : items) {
        if (item->objectName() == QLatin1String("itmDuplicate"))
            item->setEnabled(open && FSelCrop && FSelCrop->CanDuplicate());
        else if (item->objectName() == QLatin1String("itmDelete"))
            item->setEnabled(open && FSelCrop && FSelCrop->CanDelete());
    }
}

void TFrameCropMap::NewCrop(TFeed* Feed)
{
    const TCalendar* calendar = Cal();
    if (!FBlock || !Feed || !calendar || Locked())
        return;
    UndoLog.Add(QStringLiteral("New ") + Feed->Name() + QStringLiteral(" Crop"));
    FBlock->SaveSnapshot();
    TCrop* crop = FBlock->Crops().AddCrop(Feed);
    const TMonthRange& display = calendar->Display();
    const TMonthList& months = display.Months();
    const int n = months.Count();
    if (n > 0) {
        const int first = std::clamp(n / 2 - 2, 0, n - 1);
        const int last = std::clamp(n / 2 + 1, 0, n - 1);
        crop->SetDate1(months.Months(first)->StartDate());
        crop->SetDate2(months.Months(last)->EndDate());
    }
    const QString name = Feed->Name();
    if (name == QLatin1String("Baleage") || name == QLatin1String("Pasture Silage")) {
        crop->SetDate1(display.FirstByCalMonth(9) + 14);
        crop->SetDate2(crop->Date1() + 61);
    } else if (name == QLatin1String("Kale")) {
        crop->SetDate1(display.FirstByCalMonth(12));
        crop->SetDate2(crop->Date1() + 181);
    } else if (name == QLatin1String("Turnips")) {
        crop->SetDate1(display.FirstByCalMonth(10));
        crop->SetDate2(crop->Date1() + 130);
        crop->SetRegrassing(true);
    }
    const float area = FBlock->Area();
    crop->SetMapPos1(area / 2 - area / 8);
    crop->SetArea(area / 4);
    FSelCrop = crop;
    SortCrops();
    FillCropTree();
    FPlotPanel1->update();
}

void TFrameCropMap::DeleteCrop()
{
    EndDrag();
    if (!FBlock || !FSelCrop || Locked() || !FSelCrop->CanDelete())
        return;
    TCropList& crops = FBlock->Crops();
    const int index = crops.IndexOf(FSelCrop);
    if (index < 0)
        return;
    FBlock->SaveSnapshot();
    UndoLog.Add(QStringLiteral("Delete ") + FSelCrop->Name());
    FSelCrop = nullptr;
    FCropOption = nullptr;
    crops.DeleteItem(index);
    SortCrops();
    FillCropTree();
    SelChanged();
    FPlotPanel1->update();
}

void TFrameCropMap::DuplicateCrop()
{
    EndDrag();
    if (!FBlock || !FSelCrop || Locked() || !FSelCrop->CanDuplicate())
        return;
    TCropList& crops = FBlock->Crops();
    FBlock->SaveSnapshot();
    UndoLog.Add(QStringLiteral("Duplicate ") + FSelCrop->Name());
    TCrop* source = FSelCrop;
    // Named before it joins the list, so its own copied name is not taken.
    const QString name = crops.UniqueName(source->Name(), true);
    auto* copy = static_cast<TCrop*>(crops.AddItem());
    copy->Assign(*source);
    crops.OffsetIfNecessary(copy);
    copy->EnsureValidMapPos();
    copy->SetName(name);
    FSelCrop = copy;
    SortCrops();
    FillCropTree();
    SelChanged();
    FPlotPanel1->update();
}

void TFrameCropMap::SortCrops()
{
    FSortedCrops.clear();
    if (!FBlock)
        return;
    TCropList& crops = FBlock->Crops();
    const int count = crops.VisibleCount();
    for (int i = 0; i < count; ++i)
        if (TCrop* crop = crops.VisibleCrops(i))
            FSortedCrops.push_back(crop);
    std::stable_sort(FSortedCrops.begin(), FSortedCrops.end(), [](const TCrop* A, const TCrop* B) {
        if (A->Date1() != B->Date1())
            return A->Date1() < B->Date1();
        if (A->MapPos1() != B->MapPos1())
            return A->MapPos1() < B->MapPos1();
        return A->Date2() < B->Date2();
    });
}

void TFrameCropMap::FillCropTree()
{
    const QSignalBlocker blocker(FTreeView1);
    FTreeView1->clear();
    QTreeWidgetItem* selected = nullptr;
    for (TCrop* crop : FSortedCrops) {
        auto* node = new QTreeWidgetItem(FTreeView1, {crop->Name()});
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(crop)));
        if (crop->Area() <= 0)
            node->setForeground(0, ColorToQColor(clGrayText));
        if (crop == FSelCrop)
            selected = node;
    }
    if (!selected && FTreeView1->topLevelItemCount() > 0)
        selected = FTreeView1->topLevelItem(0);
    TCrop* crop = selected ? static_cast<TCrop*>(selected->data(0, Qt::UserRole).value<void*>()) : nullptr;
    if (selected)
        FTreeView1->setCurrentItem(selected);
    if (crop != FSelCrop) {
        FSelCrop = crop;
        FPlotPanel1->update();
    }
    SelChanged();
    ShowCropEditor();
}

void TFrameCropMap::TreeClick()
{
    QTreeWidgetItem* node = FTreeView1->currentItem();
    if (!node)
        return;
    FSelCrop = static_cast<TCrop*>(node->data(0, Qt::UserRole).value<void*>());
    SelChanged();
    ShowCropEditor();
    FPlotPanel1->update();
}

void TFrameCropMap::ShowCropEditor()
{
    if (!FSelCrop) {
        FpnlPlot->hide();
        if (FFrame) {
            FFrame->TidyUp();
            delete FFrame;
            FFrame = nullptr;
        }
        return;
    }
    FpnlPlot->show();
    if (!FFrame) {
        FFrame = new TFrameCropProperties2(FpnlPlot);
        FFrame->setObjectName(QStringLiteral("FrameCropProperties"));
        FpnlPlot->layout()->addWidget(FFrame);
    }
    const TPlan* plan = GetPlanOf(FSelCrop);
    FFrame->SetLocked(Locked() || (plan && plan->Locked()));
    if (FFrame->SelObject() == FSelCrop)
        FFrame->Refresh();
    else
        FFrame->SetSelObject(FSelCrop);
}

void TFrameCropMap::MouseDown(Qt::MouseButton Button, int X, int Y)
{
    FPlotPanel1->setFocus();
    EndDrag();
    Hover(QPoint(X, Y));
    if (FDragOption == cdNone || !FCropOption) {
        if (FSelCrop) {
            FSelCrop = nullptr;
            FillCropTree();
            FTreeView1->setCurrentItem(nullptr);
            FSelCrop = nullptr;
            SelChanged();
            ShowCropEditor();
            FPlotPanel1->update();
        }
        FCropOption = nullptr;
        return;
    }
    TCrop* crop = FCropOption;
    if (crop != FSelCrop) {
        FSelCrop = crop;
        FillCropTree();
        FPlotPanel1->repaint();
    }
    SelChanged();
    if (Button == Qt::LeftButton && !Locked())
        BeginDrag(crop, X, Y);
    if (Button == Qt::RightButton) {
        FillCropMenu();
        FmnuCrop->popup(FPlotPanel1->mapToGlobal(QPoint(X, Y)));
    }
}

void TFrameCropMap::BeginDrag(TCrop* Crop, int X, int Y)
{
    PrepareSnaps(*Crop);
    FBlock->SaveSnapshot();
    UndoLog.AddIfNew(QStringLiteral("Edit ") + Crop->Name());
    FBlock->SaveSnapshot();
    Crop->SetSuspended(true);
    FHeld = Crop;
    FStartDragX = X;
    FStartDragY = Y;
    FStart = ItemOf(*Crop);
    FDragging = FDragOption;
    FStartRect = CropRect(*Crop);
    FPlotPanel1->BeginDrag(FStartRect);
}

void TFrameCropMap::PrepareSnaps(const TCrop& Crop)
{
    std::vector<TMapItem> others;
    TCropList& crops = FBlock->Crops();
    for (int i = 0; i < crops.Count(); ++i)
        if (const TCrop* other = crops.Crops(i); other != &Crop)
            others.push_back(ItemOf(*other));
    const TMapLimits limits = Limits();
    FSnaps = ::PrepareSnaps(others, ScreenScale(), limits.DisplayStart, limits.DisplayEnd, SnapPixels);
}

void TFrameCropMap::MouseMove(const TShiftState& Shift, int X, int Y)
{
    // A move with nothing held ends a drag whose release went elsewhere.
    if (Shift.Empty())
        EndDrag();
    if (FDragging == cdNone || !FHeld) {
        Hover(QPoint(X, Y));
        return;
    }
    if (Shift.Buttons & Qt::LeftButton)
        DragTo(X, Y);
}

void TFrameCropMap::DragTo(int X, int Y)
{
    TCrop* crop = FHeld;
    const TMapScale scale = ScreenScale();
    const TMapLimits limits = Limits();
    TMapItem item = ItemOf(*crop);
    if (FDragging == cdTranslate)
        item = Translate(FStart, scale.V(X) - scale.V(FStartDragX),
                         static_cast<float>(scale.W(FStartDragY) - scale.W(Y)), limits, FSnaps);
    else
        item = Stretch(item, FDragging, scale.V(X) + limits.DisplayStart,
                       static_cast<float>(limits.Area - scale.W(Y)), limits);
    // The strip first, so that the area is cut against the new position.
    crop->SetMapPos1(item.MapPos1);
    crop->SetArea(item.Area);
    crop->SetDate1(item.Date1);
    crop->SetDate2(item.Date2);
    FPlotPanel1->SetOutline(CropRect(*crop));
}

void TFrameCropMap::MouseUp()
{
    EndDrag();
}

void TFrameCropMap::EndDrag()
{
    FDragging = cdNone;
    TCrop* held = FHeld;
    FHeld = nullptr;
    if (FPlotPanel1 && FPlotPanel1->Dragging())
        FPlotPanel1->EndDrag();
    if (held && FBlock && FBlock->Crops().IndexOf(held) >= 0)
        held->SetSuspended(false);
}

void TFrameCropMap::Hover(QPoint Point)
{
    FCropOption = nullptr;
    FDragOption = cdNone;
    if (!FBlock)
        return;
    TCropList& crops = FBlock->Crops();
    std::vector<TRect> rects;
    std::vector<float> areas;
    int selected = -1;
    for (int i = 0; i < crops.Count(); ++i) {
        TCrop* crop = crops.Crops(i);
        rects.push_back(CropRect(*crop));
        areas.push_back(crop->Area());
        if (crop == FSelCrop)
            selected = i;
    }
    TCropDragging zone = cdNone;
    const int hit = HitTest(rects, HoverOrder(areas, selected), Point, zone);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (hit >= 0) {
        FCropOption = crops.Crops(hit);
        FDragOption = zone;
        cursor = zone == cdTranslate                               ? Qt::PointingHandCursor
                 : zone == cdStretchLeft || zone == cdStretchRight ? Qt::SizeHorCursor
                                                                   : Qt::SizeVerCursor;
    }
    FPlotPanel1->setCursor(cursor);
}

void TFrameCropMap::KeyDown(int& Key)
{
    if (Key == Qt::Key_Delete) {
        DeleteCrop();
        return;
    }
    if ((Key != Qt::Key_Up && Key != Qt::Key_Down) || FSortedCrops.empty())
        return;
    const auto at = std::find(FSortedCrops.begin(), FSortedCrops.end(), FSelCrop);
    int index = at == FSortedCrops.end() ? 0 : static_cast<int>(at - FSortedCrops.begin());
    index = std::clamp(index + (Key == Qt::Key_Up ? -1 : 1), 0, static_cast<int>(FSortedCrops.size()) - 1);
    TCrop* crop = FSortedCrops[static_cast<std::size_t>(index)];
    if (crop == FSelCrop)
        return;
    FSelCrop = crop;
    FillCropTree();
    FPlotPanel1->update();
}

void TFrameCropMap::PaintMap(QPainter& Canvas)
{
    SetAxes(FPlotPanel1->Plot());
    DrawCrops(FPlotPanel1->Plot(), Canvas, false);
}

void TFrameCropMap::DrawCrops(TPlotFrame& APlot, QPainter& Canvas, bool Printing)
{
    if (!FBlock)
        return;
    TCropList& crops = FBlock->Crops();
    for (int i = 0; i < crops.Count(); ++i)
        DrawCrop(APlot, Canvas, *crops.Crops(i), Printing);
    if (!Printing && FSelCrop && crops.IndexOf(FSelCrop) >= 0)
        DrawCrop(APlot, Canvas, *FSelCrop, Printing);
}

void TFrameCropMap::DrawCrop(TPlotFrame& APlot, QPainter& Canvas, const TCrop& Crop, bool Printing)
{
    const TCalendar* calendar = Cal();
    if (!calendar || Crop.Area() <= 0)
        return;
    const TRect r = ItemRect(ScaleOf(APlot), calendar->Display().StartDate(), ItemOf(Crop));
    if (r.Width() <= 1)
        return;
    const TPainterStateScope state(Canvas);
    const QColor fill = ColorToQColor(Crop.Feed() ? static_cast<TColor>(Crop.Feed()->Color()) : clWhite);
    const QRect box(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.setBrush(fill);
    Canvas.drawRect(box);
    const bool selected = !Printing && &Crop == FSelCrop;
    QFont font = Canvas.font();
    font.setBold(selected);
    font.setPointSize(Printing ? RuveloPersist().PrintText() : RuveloPersist().ScreenText());
    QFontMetrics metrics(font);
    const QString name = Crop.Name();
    if (metrics.horizontalAdvance(name) > r.Width() || metrics.height() > r.Height()) {
        font.setPointSize(std::max(1, font.pointSize() - 1));
        metrics = QFontMetrics(font);
    }
    Canvas.setFont(font);
    Canvas.save();
    Canvas.setClipRect(box, Qt::IntersectClip);
    const int width = metrics.horizontalAdvance(name);
    const int x = (r.Left + r.Right - width) / 2;
    const int y = (r.Top + r.Bottom - metrics.height()) / 2;
    Canvas.drawText(QRect(x, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop, name);
    Canvas.restore();
    Canvas.setBrush(Qt::NoBrush);
    if (selected)
        Canvas.drawRect(box.adjusted(1, 1, -1, -1));
}

void TFrameCropMap::DrawMapData(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    canvas->fillRect(rect.ToQRect(), Qt::white);
    TPlotFrame& plot = Plot();
    SetAxes(plot);
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    try {
        DrawCrops(plot, *canvas, true);
    } catch (...) {
        plot.ClearClippingRegion(*canvas);
        throw;
    }
    plot.ClearClippingRegion(*canvas);
    plot.RedrawFrame();
}
