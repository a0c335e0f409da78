/*
 * Keeps three views of one selection in step: rectangles on a map, rows in a list and an editor
 * card, all following FSelEvent. FillTree rebuilds the rows from FSortedEvents, settles which
 * event is selected and ends in ShowEditor, so SortEvents has to run before it whenever the events
 * have changed. A press runs Hover to find the event and the side under the pointer, then
 * BeginDrag, DragTo on each move, and EndDrag, which many other paths also call before they touch
 * events. The screen's plot and the printed one are separate objects, but both are laid out by
 * SetAxes and filled by DrawEvents.
 */
#include "views/pasture/FrameBlockMap.h"

#include "controls/ReportCell.h"
#include "controls/ReportTypes.h"
#include "controls/fields/FirstField.h"
#include "controls/plot/PlotFrame.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "pasture/land/Block.h"
#include "pasture/land/LandEvent.h"
#include "shell/frames/FrameProperties.h"
#include "shell/main/Guard.h"
#include "views/pasture/MapPanel.h"
#include "views/pasture/ViewTools.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr TColor MapColor = 12639424;
// The height of the list and editor, in pixels, until one has been saved under the panel setting.
constexpr int DefaultListHeight = 160;
// The narrowest the list of a block's crops is made.
constexpr int LeastCropListWidth = 100;

} // namespace

TFrameBlockMap::TFrameBlockMap(QWidget* Parent, const QString& TopCaption, const QString& PanelSetting)
    : TFramePlotReport(Parent), FPanelSetting(PanelSetting), FPlotPanel1(nullptr),
      FSplitter1(new QSplitter(Qt::Vertical, this)), FSplitter2(nullptr), FTreeView1(nullptr),
      FpnlPlot(nullptr), FEditorScroll(nullptr)
{
    // The view around the map supplies the header, the commands and the
    // printing.
    Header()->hide();
    SetShowDock(false);
    PanelFrame()->hide();
    // Taken out of the layout as well as hidden, since the splitter added further down fills the
    // frame in its place.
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
    plot.AxisTop().SetCaption1(TopCaption);
    plot.AxisTop().SetShowLabels(false);
    plot.AxisTop().SetShowTickMarks(false);
    plot.AxisRight().SetShowLabels(false);
    plot.AxisRight().SetShowTickMarks(false);
    // The axes are set again at each paint, before the events: DrawEvents turns days and hectares
    // into pixels through the axes' largest values, which change with the display range and the
    // block.
    FPlotPanel1->SetOnPaint([this](QObject*, QPainter& ACanvas, TRect) {
        SetAxes(FPlotPanel1->Plot());
        DrawEvents(FPlotPanel1->Plot(), ACanvas, false);
    });
    FPlotPanel1->SetOnMouseDown([this](QObject*, Qt::MouseButton Button, auto, int X, int Y) {
        RunGuarded([&] { MouseDown(Button, X, Y); });
    });
    FPlotPanel1->SetOnMouseMove(
        [this](QObject*, TShiftState Shift, int X, int Y) { RunGuarded([&] { MouseMove(Shift, X, Y); }); });
    FPlotPanel1->SetOnMouseUp(
        [this](QObject*, Qt::MouseButton, auto, int, int) { RunGuarded([&] { EndDrag(); }); });
    FPlotPanel1->SetOnKeyDown(
        [this](QObject*, int& Key, Qt::KeyboardModifiers) { RunGuarded([&] { KeyDown(Key); }); });
    // Losing the focus in the middle of a drag ends it, so the event's notifications are not left
    // held.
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
        RunGuarded([&] { ListMenu(FTreeView1->viewport()->mapToGlobal(At)); });
    });
    // The Delete key in the list arrives through eventFilter, as the tree has no key handler of
    // its own here.
    FTreeView1->installEventFilter(this);
    FpnlPlot = new QWidget(FSplitter2);
    FpnlPlot->setObjectName(QStringLiteral("pnlPlot"));
    auto* editorLayout = new QVBoxLayout(FpnlPlot);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    FEditorScroll = new QScrollArea(FpnlPlot);
    FEditorScroll->setObjectName(QStringLiteral("EditorScroll"));
    FEditorScroll->setFrameShape(QFrame::NoFrame);
    FEditorScroll->setWidgetResizable(true);
    editorLayout->addWidget(FEditorScroll);
    // Extra width goes to the editor and extra height to the map; the list keeps its width and the
    // lower pane its height when the window grows.
    FSplitter2->setStretchFactor(0, 0);
    FSplitter2->setStretchFactor(1, 1);
    FSplitter1->setStretchFactor(0, 1);
    FSplitter1->setStretchFactor(1, 0);
    FrameLayout()->addWidget(FSplitter1, 1);
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });
    // Only a moved handle raises this signal, not setSizes, so FitListWidth can size the list
    // itself without marking it as sized by the user.
    connect(FSplitter2, &QSplitter::splitterMoved, this, [this] { FListSized = true; });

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

TFrameBlockMap::~TFrameBlockMap()
{
    // Comes first, while the panel and the event's list can still be used, so that a held event
    // gets its notifications back.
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
    FTreeView1->removeEventFilter(this);
    DetachControls(*this);
    if (FFrame)
        FFrame->TidyUp();
}

// Lays the bottom axis out in days from the start of the display range and the left one in
// hectares. A display range of 365 days gives 0 to 365, whatever its first date. Without a block
// the left axis runs from 0 to 0; without a calendar the bottom axis stays as it was.
void TFrameBlockMap::SetAxes(TPlotFrame& APlot) const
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

// Carries only the largest value of each axis, because SetAxes starts both at 0. Another starting
// value would shift every rectangle and every pointer position.
TMapScale TFrameBlockMap::ScaleOf(const TPlotFrame& APlot) const
{
    const TPlotAxis& bottom = APlot.AxisBottom();
    const TPlotAxis& left = APlot.AxisLeft();
    return {bottom.MinPosition(), bottom.MaxPosition(), left.MinPosition(),
            left.MaxPosition(),   bottom.MaxValue(),    left.MaxValue()};
}

TMapScale TFrameBlockMap::ScreenScale() const
{
    return ScaleOf(FPlotPanel1->Plot());
}

// The display range and the run range are passed separately. Without a calendar the dates keep the
// defaults of TMapLimits, and without a block the area is 0.
TMapLimits TFrameBlockMap::Limits() const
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

TMapItem TFrameBlockMap::ItemOf(const TLandEvent& Event)
{
    return {Event.Date1(), Event.Date2(), Event.MapPos1(), Event.Area()};
}

TRect TFrameBlockMap::EventRect(const TLandEvent& Event) const
{
    const TCalendar* calendar = Cal();
    return ItemRect(ScreenScale(), calendar ? calendar->Display().StartDate() : 0, ItemOf(Event));
}

// The event asked for is kept only if it is among the visible events. Otherwise, and for nullptr,
// FillTree selects the first row, so SelEvent may differ from Value afterwards.
void TFrameBlockMap::SetSelEvent(TLandEvent* Value)
{
    FSelEvent = Value;
    SortEvents();
    FillTree();
    FPlotPanel1->update();
}

void TFrameBlockMap::ShowNewEvent(TLandEvent* Event)
{
    SetSelEvent(Event);
    // FillTree may have selected another event if the new one lies outside the display range; the
    // cursor must not then go into that other event's fields.
    if (FFrame && Event && FSelEvent == Event && FFrame->SelObject() == Event)
        FocusFirstField(*FFrame);
}

void TFrameBlockMap::SelChanged()
{
    if (FOnSelChange)
        FOnSelChange();
}

void TFrameBlockMap::Refresh()
{
    // A refresh in the middle of a drag ends it: the event may be gone.
    EndDrag();
    TFramePlotReport::Refresh();
    Header()->hide();
    setVisible(true);
    EnablePrintExport(true, true);
    FBlock = dynamic_cast<TBlock*>(SelObject());
    // The list is searched for the pointer before anything is read through it, as an undo may have
    // removed the event.
    if (FSelEvent && (!Events() || Events()->IndexOf(FSelEvent) < 0))
        FSelEvent = nullptr;
    // An editor whose event an undo took away lets go of it unseen, before
    // the focus leaves its field: the field read then would write into it.
    if (FFrame && FFrame->SelObject() && (!Events() || Events()->IndexOf(FFrame->SelObject()) < 0))
        FFrame->ClearSelObject();
    // The pointer may still be over an event that has gone; the next Hover finds it afresh.
    FEventOption = nullptr;
    // The map gets what the saved height leaves, but asks for at least 100 pixels. A splitter 500
    // high with a list of 160 gives the map 340; one only 200 high asks for 100 and 160, and the
    // splitter scales them to fit.
    const int height = RuveloPersist().LoadPanel(FPanelSetting, alBottom).value_or(DefaultListHeight);
    FSplitter1->setSizes({std::max(FSplitter1->height() - height, 100), height});
    // Runs before the axes are set and the events are listed, so what the kind sets here counts
    // for both.
    PrepareRefresh();
    SetAxes(FPlotPanel1->Plot());
    FPlotPanel1->update();
    SelChanged();
    SortEvents();
    FillTree();
    FSplitter1->widget(1)->setVisible(!Miniature());
    // A new text size has grown the card since it was shown.
    FitEditorCard();
}

// The drag ends before the base class and the editor tidy up, so the event is no longer held when
// they do.
void TFrameBlockMap::TidyUp()
{
    EndDrag();
    TFramePlotReport::TidyUp();
    if (FFrame)
        FFrame->TidyUp();
}

// Saved under the same setting and side as Refresh reads, so the height comes back at the next
// refresh.
void TFrameBlockMap::Splitter1Moved()
{
    RuveloPersist().SavePanel(FPanelSetting, alBottom, FSplitter1->widget(1)->size());
}

// The checks come before the undo entry, so a refused delete adds no step. Afterwards the first
// row of the list becomes the selection, or nothing if the list is empty.
void TFrameBlockMap::DeleteEvent()
{
    EndDrag();
    TLandEventList* events = Events();
    if (!events || !FSelEvent || !FSelEvent->CanDelete() || RefusedAsLocked())
        return;
    const int index = events->IndexOf(FSelEvent);
    if (index < 0)
        return;
    FBlock->SaveSnapshot();
    // The name is read here because the event is gone after DeleteItem.
    UndoLog.Add(QStringLiteral("Delete ") + FSelEvent->Name());
    // Both pointers are dropped before the event goes, so a repaint or handler run during the
    // deletion does not find it through them.
    FSelEvent = nullptr;
    FEventOption = nullptr;
    events->DeleteItem(index);
    SortEvents();
    FillTree();
    SelChanged();
    FPlotPanel1->update();
}

void TFrameBlockMap::DuplicateEvent()
{
    EndDrag();
    TLandEventList* events = Events();
    if (!events || !FSelEvent || !FSelEvent->CanDuplicate() || RefusedAsLocked())
        return;
    FBlock->SaveSnapshot();
    UndoLog.Add(QStringLiteral("Duplicate ") + FSelEvent->Name());
    TLandEvent* source = FSelEvent;
    // Named before it joins the list, so its own copied name is not taken.
    const QString name = events->UniqueName(source->Name(), true);
    TLandEvent* copy = events->AddItem();
    copy->Assign(*source);
    // The copy starts exactly on its original, so it is first moved clear and only then offered to
    // PlaceCopy, which may put it somewhere else.
    events->OffsetIfNecessary(copy);
    PlaceCopy(*copy);
    // Set after Assign, which would otherwise be free to put the original's name over it.
    copy->SetName(name);
    FSelEvent = copy;
    SortEvents();
    FillTree();
    SelChanged();
    FPlotPanel1->update();
}

// By default the copy stays where OffsetIfNecessary left it.
void TFrameBlockMap::PlaceCopy(TLandEvent&) {}

// Rebuilds the order from the events that overlap the display range. The sort is stable, so events
// that ListsBefore ranks equal keep their list order and rows do not swap between refreshes.
void TFrameBlockMap::SortEvents()
{
    FSortedEvents.clear();
    if (!Events())
        return;
    FSortedEvents = VisibleEvents();
    std::stable_sort(FSortedEvents.begin(), FSortedEvents.end(),
                     [this](const TLandEvent* A, const TLandEvent* B) { return ListsBefore(*A, *B); });
}

void TFrameBlockMap::FitListWidth()
{
    // A list of one short name given half the view would squeeze the
    // editor beside it into scrolling.
    if (FListSized)
        return;
    const QFontMetrics metrics(FTreeView1->font());
    int need = 0;
    for (int i = 0; i < FTreeView1->topLevelItemCount(); ++i)
        need = std::max(need, metrics.horizontalAdvance(FTreeView1->topLevelItem(i)->text(0)));
    const int icon = FTreeView1->iconSize().isValid() ? FTreeView1->iconSize().width() : 16;
    // Room for the longest name, an icon, both frame edges, two digits' width of padding and a
    // scroll bar. A name of 90 pixels with an icon of 16, a frame of 1, digits of 7 and a bar of
    // 17 needs 90 + 16 + 2 + 14 + 17 = 139.
    need = std::max(need + icon + 2 * FTreeView1->frameWidth() +
                        2 * metrics.horizontalAdvance(QLatin1Char('0')) +
                        FTreeView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                    LeastCropListWidth);
    const int total = FSplitter2->width() - FSplitter2->handleWidth();
    // Where the list would leave the editor nothing, the present sizes stay.
    if (total > need)
        FSplitter2->setSizes({need, total - need});
}

// Rebuilds the rows and settles the selection: the selected event if it has a row, else the first
// row, else none. It can therefore change FSelEvent, and callers that want nothing selected must
// clear it again afterwards.
void TFrameBlockMap::FillTree()
{
    // Clearing the tree and setting its current row would otherwise raise currentItemChanged and
    // run TreeClick on a list only half built.
    const QSignalBlocker blocker(FTreeView1);
    FTreeView1->clear();
    QTreeWidgetItem* selected = nullptr;
    for (TLandEvent* event : FSortedEvents) {
        auto* node = new QTreeWidgetItem(FTreeView1, {ListCaption(*event)});
        // The row carries the event's pointer, so the rows must be rebuilt whenever an event is
        // deleted.
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(event)));
        if (ListedGrey(*event))
            node->setForeground(0, ColorToQColor(clGrayText));
        if (event == FSelEvent)
            selected = node;
    }
    if (!selected && FTreeView1->topLevelItemCount() > 0)
        selected = FTreeView1->topLevelItem(0);
    auto* event =
        selected ? static_cast<TLandEvent*>(selected->data(0, Qt::UserRole).value<void*>()) : nullptr;
    if (selected)
        FTreeView1->setCurrentItem(selected);
    // The map has to be repainted only here, where the list itself chose another event; callers
    // repaint for their own changes.
    if (event != FSelEvent) {
        FSelEvent = event;
        FPlotPanel1->update();
    }
    FitListWidth();
    SelChanged();
    ShowEditor();
}

// A click on another row runs this twice, once for the change of row and once for the click. That
// does no harm, as the second run finds the same event and only refreshes the editor.
void TFrameBlockMap::TreeClick()
{
    QTreeWidgetItem* node = FTreeView1->currentItem();
    if (!node)
        return;
    FSelEvent = static_cast<TLandEvent*>(node->data(0, Qt::UserRole).value<void*>());
    SelChanged();
    ShowEditor();
    FPlotPanel1->update();
}

// Makes the editor on first need and keeps it while events are selected one after another. With
// nothing selected it is tidied up and deleted, not just hidden.
void TFrameBlockMap::ShowEditor()
{
    if (!FSelEvent) {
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
        FFrame = MakeEditor(FpnlPlot);
        // The scroll area takes over ownership here. Deleting the editor directly is still
        // allowed, since Qt then removes it from the scroll area.
        FEditorScroll->setWidget(FFrame);
    }
    const TPlan* plan = GetPlanOf(FSelEvent);
    // Set before the event is handed over, so its fields are already locked when they are filled.
    // A lock on the view or on the event's own plan is enough.
    FFrame->SetLocked(Locked() || (plan && plan->Locked()));
    if (FFrame->SelObject() == FSelEvent)
        FFrame->Refresh();
    else
        FFrame->SetSelObject(FSelEvent);
    FitEditorCard();
}

void TFrameBlockMap::FitEditorCard()
{
    // The scroll area resizes its widget to fit, down to this minimum; below it the scroll bars
    // appear.
    if (FFrame)
        FFrame->setMinimumSize(FFrame->DefaultWidth(), FFrame->DefaultHeight());
}

// Taking the focus first makes an editor field lose it before the selection changes. Hover then
// looks again under the pressed point, because the last move may have been elsewhere or the events
// may have changed since.
void TFrameBlockMap::MouseDown(Qt::MouseButton Button, int X, int Y)
{
    FPlotPanel1->setFocus();
    EndDrag();
    Hover(QPoint(X, Y));
    if (FDragOption == cdNone || !FEventOption) {
        if (FSelEvent) {
            // A press on empty map selects nothing. FillTree answers an empty selection by taking
            // the first row, so the current row and FSelEvent are both cleared again after it;
            // without that the first event would become selected.
            FSelEvent = nullptr;
            FillTree();
            FTreeView1->setCurrentItem(nullptr);
            FSelEvent = nullptr;
            SelChanged();
            ShowEditor();
            FPlotPanel1->update();
        }
        FEventOption = nullptr;
        return;
    }
    TLandEvent* event = FEventOption;
    if (event != FSelEvent) {
        FSelEvent = event;
        FillTree();
        // Painted at once rather than queued, so the new selection is on the screen before a drag
        // puts its outline over it.
        FPlotPanel1->repaint();
    }
    SelChanged();
    // A lock stops the drag only; the press still selects the event, and a right press still
    // reaches RightClick.
    if (Button == Qt::LeftButton && !Locked())
        BeginDrag(event, X, Y);
    if (Button == Qt::RightButton)
        RightClick(FPlotPanel1->mapToGlobal(QPoint(X, Y)));
}

void TFrameBlockMap::RightClick(QPoint) {}

void TFrameBlockMap::BeginDrag(TLandEvent* Event, int X, int Y)
{
    // The snaps are worked out once for the whole drag, as the other events stay where they are
    // while this one moves.
    PrepareSnaps(*Event);
    FBlock->SaveSnapshot();
    UndoLog.AddIfNew(QStringLiteral("Edit ") + Event->Name());
    FBlock->SaveSnapshot();
    Event->SetSuspended(true);
    FHeld = Event;
    FHeldList = Events();
    FStartDragX = X;
    FStartDragY = Y;
    // The position before the drag, from which DragTo works out each move.
    FStart = ItemOf(*Event);
    FDragging = FDragOption;
    FStartRect = EventRect(*Event);
    FPlotPanel1->BeginDrag(FStartRect);
}

void TFrameBlockMap::PrepareSnaps(const TLandEvent& Event)
{
    // The dragged event is left out, or it would snap to its own starting dates and edges.
    std::vector<TMapItem> others;
    TLandEventList& events = *Events();
    for (int i = 0; i < events.Count(); ++i)
        if (const TLandEvent* other = events.Events(i); other != &Event)
            others.push_back(ItemOf(*other));
    const TMapLimits limits = Limits();
    // The :: is needed: inside the class the plain name means this method, not the free function
    // from the geometry.
    FSnaps = ::PrepareSnaps(others, ScreenScale(), limits.DisplayStart, limits.DisplayEnd, SnapPixels());
    AddSnaps(FSnaps);
}

void TFrameBlockMap::AddSnaps(TMapSnaps&) const {}

TMapItem TFrameBlockMap::Stretched(const TMapItem& Item, TCropDragging Side, double Day, float Position,
                                   const TMapLimits& ALimits) const
{
    return Stretch(Item, Side, Day, Position, ALimits);
}

void TFrameBlockMap::MouseMove(const TShiftState& Shift, int X, int Y)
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

// Writes each step into the event itself, whose notifications are held until EndDrag.
void TFrameBlockMap::DragTo(int X, int Y)
{
    TLandEvent* event = FHeld;
    const TMapScale scale = ScreenScale();
    const TMapLimits limits = Limits();
    TMapItem item = ItemOf(*event);
    // A move is always measured from the starting position, so snapping does not add up: pressed
    // at day 10 and now at day 13, the event stands 3 days from its start, whatever it snapped to
    // on the way.
    if (FDragging == cdTranslate)
        item = Translate(FStart, scale.V(X) - scale.V(FStartDragX),
                         static_cast<float>(scale.W(FStartDragY) - scale.W(Y)), limits, FSnaps);
    else
        item = Stretched(item, FDragging, scale.V(X) + limits.DisplayStart,
                         static_cast<float>(limits.Area - scale.W(Y)), limits);
    Apply(*event, item);
    // Read back from the event, so the outline shows what Apply stored, not what the pointer asked
    // for.
    FPlotPanel1->SetOutline(EventRect(*event));
}

// May be called at any time, with or without a drag. The fields are emptied before the
// notifications are released, so a refresh set off by the release that calls this again finds
// nothing held.
void TFrameBlockMap::EndDrag()
{
    FDragging = cdNone;
    TLandEvent* held = FHeld;
    TLandEventList* list = FHeldList;
    FHeld = nullptr;
    FHeldList = nullptr;
    if (FPlotPanel1 && FPlotPanel1->Dragging())
        FPlotPanel1->EndDrag();
    // The event is touched only if its list still has it, since it may have been deleted during
    // the drag.
    if (held && list && list->IndexOf(held) >= 0)
        held->SetSuspended(false);
}

// Finds the event and the part of it under the pointer, and shows a hand for moving or arrows for
// stretching. The selected event is passed to HoverOrder along with the areas, which settle the
// order where rectangles overlap.
void TFrameBlockMap::Hover(QPoint Point)
{
    FEventOption = nullptr;
    FDragOption = cdNone;
    TLandEventList* events = Events();
    if (!events)
        return;
    std::vector<TRect> rects;
    std::vector<float> areas;
    int selected = -1;
    for (int i = 0; i < events->Count(); ++i) {
        TLandEvent* event = events->Events(i);
        // Every event adds an entry, even one off the map, because the hit is used as an index
        // into the event list.
        rects.push_back(EventRect(*event));
        areas.push_back(event->Area());
        if (event == FSelEvent)
            selected = i;
    }
    TCropDragging zone = cdNone;
    const int hit = HitTest(rects, HoverOrder(areas, selected), Point, zone);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (hit >= 0) {
        FEventOption = events->Events(hit);
        FDragOption = zone;
        cursor = zone == cdTranslate                               ? Qt::PointingHandCursor
                 : zone == cdStretchLeft || zone == cdStretchRight ? Qt::SizeHorCursor
                                                                   : Qt::SizeVerCursor;
    }
    FPlotPanel1->setCursor(cursor);
}

bool TFrameBlockMap::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FTreeView1 && Event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        // A key held down sends repeated releases; skipping them makes one press delete one event.
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat())
            RunGuarded([this] { DeleteKey(); });
    }
    return TFramePlotReport::eventFilter(Watched, Event);
}

void TFrameBlockMap::KeyDown(int& Key)
{
    if (Key == Qt::Key_Delete) {
        DeleteKey();
        return;
    }
    if ((Key != Qt::Key_Up && Key != Qt::Key_Down) || FSortedEvents.empty())
        return;
    const auto at = std::find(FSortedEvents.begin(), FSortedEvents.end(), FSelEvent);
    int index = at == FSortedEvents.end() ? 0 : static_cast<int>(at - FSortedEvents.begin());
    // The ends of the list hold: with three events, Up at index 0 stays at 0 and Down at index 2
    // stays at 2.
    index = std::clamp(index + (Key == Qt::Key_Up ? -1 : 1), 0, static_cast<int>(FSortedEvents.size()) - 1);
    TLandEvent* event = FSortedEvents[static_cast<std::size_t>(index)];
    if (event == FSelEvent)
        return;
    FSelEvent = event;
    FillTree();
    FPlotPanel1->update();
}

void TFrameBlockMap::DrawEvents(TPlotFrame& APlot, QPainter& Canvas, bool Printing)
{
    TLandEventList* events = Events();
    if (!events)
        return;
    for (int i = 0; i < events->Count(); ++i)
        DrawEvent(APlot, Canvas, *events->Events(i), Qt::white, Printing);
    // Drawn a second time, after all the others, so that no overlapping event covers it. On paper
    // no event is marked as selected.
    if (!Printing && FSelEvent && events->IndexOf(FSelEvent) >= 0)
        DrawEvent(APlot, Canvas, *FSelEvent, Qt::white, Printing);
}

void TFrameBlockMap::DrawEvent(TPlotFrame& APlot, QPainter& Canvas, const TLandEvent& Event,
                               const QColor& Fill, bool Printing)
{
    const TCalendar* calendar = Cal();
    if (!calendar || Event.Area() <= 0)
        return;
    // The scale comes from the plot being drawn, not from the screen, so the same code serves the
    // printer.
    const TRect r = ItemRect(ScaleOf(APlot), calendar->Display().StartDate(), ItemOf(Event));
    if (r.Width() <= 1)
        return;
    const TPainterStateScope state(Canvas);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the box is
    // made smaller by one to keep its frame inside r.
    const QRect box(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.setBrush(Fill);
    Canvas.drawRect(box);
    const bool selected = !Printing && &Event == FSelEvent;
    QFont font = Canvas.font();
    // Set before measuring, as bold text is wider.
    font.setBold(selected);
    font.setPointSize(Printing ? RuveloPersist().PrintText() : RuveloPersist().ScreenText());
    QFontMetrics metrics(font);
    const QString name = Event.Name();
    // A name too wide or too high gets one point less, once, and not below 1 point; what still
    // does not fit is cut below.
    if (metrics.horizontalAdvance(name) > r.Width() || metrics.height() > r.Height()) {
        font.setPointSize(std::max(1, font.pointSize() - 1));
        metrics = QFontMetrics(font);
    }
    Canvas.setFont(font);
    // A name longer than its rectangle is cut with "...", never on both
    // sides; a rectangle too low for a line shows none.
    const int room = box.width() - 4;
    const QString shown =
        metrics.horizontalAdvance(name) > room ? metrics.elidedText(name, Qt::ElideRight, room) : name;
    if (!shown.isEmpty() && metrics.height() <= box.height()) {
        Canvas.save();
        // Intersected with the clipping already in force, so a printed name also stays within the
        // plot.
        Canvas.setClipRect(box, Qt::IntersectClip);
        const int width = metrics.horizontalAdvance(shown);
        const int x = (r.Left + r.Right - width) / 2;
        const int y = (r.Top + r.Bottom - metrics.height()) / 2;
        Canvas.drawText(QRect(x, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop, shown);
        Canvas.restore();
    }
    Canvas.setBrush(Qt::NoBrush);
    // A second frame one pixel further in makes the selected event's border two pixels thick.
    if (selected)
        Canvas.drawRect(box.adjusted(1, 1, -1, -1));
}

void TFrameBlockMap::DrawMapData(TReportCellDraw& ACell)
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
    // The background and grid are painted first, since the events have to lie over them.
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    try {
        DrawEvents(plot, *canvas, true);
    } catch (...) {
        // The clipping is lifted on failure too, before the error goes on, so it does not stay on
        // the report's canvas.
        plot.ClearClippingRegion(*canvas);
        throw;
    }
    plot.ClearClippingRegion(*canvas);
    // Drawn last and without clipping, so the plot's frame is not hidden by events that touch its
    // edge.
    plot.RedrawFrame();
}
