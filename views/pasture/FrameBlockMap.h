#pragma once

#include "controls/widgets/WidgetTypes.h"
#include "shell/frames/FramePlotReport.h"
#include "views/pasture/MapGeometry.h"

#include <functional>
#include <vector>

class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TBlock;
class TFrameProperties;
class TLandEvent;
class TLandEventList;
class TMapPanel;
class TReportCellDraw;

// The events of one kind on a block (crops, nitrogen applications) as
// rectangles on a map of hectares against the days of the display range,
// with the list of the block's events below it and the editor of the
// selected one beside the list. An event is moved by dragging its inside,
// and its dates or strip edges by dragging its sides; a moved event snaps
// to its neighbours' dates and edges. The event's notifications are held
// for the whole drag, so the model runs once, at the release.
//
// The map changes events through their setters only; painting changes
// nothing. A locked plan's map takes no drags and no commands. Each kind
// says which list it shows, how it is drawn, listed and edited.
class TFrameBlockMap : public TFramePlotReport
{
public:
    // TopCaption is the hint over the map; PanelSetting the name under
    // which the height of the list is kept.
    TFrameBlockMap(QWidget* Parent, const QString& TopCaption, const QString& PanelSetting);
    ~TFrameBlockMap() override;

    void Refresh() override;
    void TidyUp() override;

    TLandEvent* SelEvent() const { return FSelEvent; }
    void SetSelEvent(TLandEvent* Value);
    // Selects an event New has just made, shows its editor and puts the
    // cursor in the editor's first field: keys typed straight after New
    // are the new event's, not lost on the button.
    void ShowNewEvent(TLandEvent* Event);
    // The visible events in the kind's order.
    const std::vector<TLandEvent*>& SortedEvents() const { return FSortedEvents; }
    // Raised whenever the selection may have changed.
    void SetOnSelChange(std::function<void()> Handler) { FOnSelChange = std::move(Handler); }

    // The map drawn into a report cell, for printing.
    void DrawMapData(TReportCellDraw& ACell);

    TMapPanel* PlotPanel1() const { return FPlotPanel1; }
    QTreeWidget* TreeView1() const { return FTreeView1; }
    QWidget* EditorPanel() const { return FpnlPlot; }
    // The event's rectangle on the screen's map.
    TRect EventRect(const TLandEvent& Event) const;
    TCropDragging Dragging() const { return FDragging; }
    // The event under the pointer and the part of it, while no drag runs.
    TLandEvent* EventOption() const { return FEventOption; }
    TCropDragging DragOption() const { return FDragOption; }

protected:
    TBlock* Block() const { return FBlock; }
    // The kind's list on the shown block; nullptr without a block.
    virtual TLandEventList* Events() const = 0;
    // The kind's events that overlap the display range, in list order.
    virtual std::vector<TLandEvent*> VisibleEvents() const = 0;
    // The order of the list below the map.
    virtual bool ListsBefore(const TLandEvent& A, const TLandEvent& B) const = 0;
    // The caption of the event's line in the list, and whether it is grey.
    virtual QString ListCaption(const TLandEvent& Event) const = 0;
    virtual bool ListedGrey(const TLandEvent& Event) const = 0;
    // The editor of the kind, made on first need inside Parent.
    virtual TFrameProperties* MakeEditor(QWidget* Parent) = 0;
    // Writes a dragged item into the event.
    virtual void Apply(TLandEvent& Event, const TMapItem& Item) = 0;
    // The item with a side stretched to Day and Position.
    virtual TMapItem Stretched(const TMapItem& Item, TCropDragging Side, double Day, float Position,
                               const TMapLimits& Limits) const;
    // The pixels within which a moved event snaps, and any snaps beyond the
    // other events'.
    virtual int SnapPixels() const = 0;
    virtual void AddSnaps(TMapSnaps& Snaps) const;
    // The events drawn on a map, the selected one on top on the screen.
    virtual void DrawEvents(TPlotFrame& Plot, QPainter& Canvas, bool Printing);
    // A right-button press on an event of the map, now selected.
    virtual void RightClick(QPoint Global);
    // A right-button press on the list.
    virtual void ListMenu(QPoint Global) = 0;
    // The Delete key on the map or the list.
    virtual void DeleteKey() = 0;
    // What the kind sets right before a refresh lays out the map.
    virtual void PrepareRefresh() {}
    // Puts a copy where the kind wants it once it is off its original.
    virtual void PlaceCopy(TLandEvent& Copy);

    // One event in its rectangle: Fill inside, its name centred, framed.
    void DrawEvent(TPlotFrame& Plot, QPainter& Canvas, const TLandEvent& Event, const QColor& Fill,
                   bool Printing);
    TMapScale ScaleOf(const TPlotFrame& Plot) const;
    TMapLimits Limits() const;
    static TMapItem ItemOf(const TLandEvent& Event);
    TFrameProperties* EditorFrame() const { return FFrame; }
    QSplitter* Splitter1() const { return FSplitter1; }

    // Deletes or copies the selected event as one undo step; a copy is
    // moved off every event it lies on and named after the original.
    void DeleteEvent();
    void DuplicateEvent();
    void SelChanged();
    void SortEvents();
    void FillTree();

    // Ends the drag and the event's held notifications, once.
    void EndDrag();

    // Releasing Delete in the list deletes the selected event.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TMapScale ScreenScale() const;
    void SetAxes(TPlotFrame& Plot) const;

    void MouseDown(Qt::MouseButton Button, int X, int Y);
    void MouseMove(const TShiftState& Shift, int X, int Y);
    void KeyDown(int& Key);
    void Hover(QPoint Point);
    void BeginDrag(TLandEvent* Event, int X, int Y);
    void DragTo(int X, int Y);
    void PrepareSnaps(const TLandEvent& Event);

    void ShowEditor();
    // The editor's card keeps its size in the scrolling panel: narrower than
    // the card, the panel scrolls rather than cutting its right-hand fields.
    void FitEditorCard();
    void TreeClick();
    void Splitter1Moved();
    // The list takes the width its names need and the editor beside it the
    // rest, until the user moves the splitter between them.
    void FitListWidth();

    const QString FPanelSetting;
    TMapPanel* FPlotPanel1;
    QSplitter* FSplitter1;
    QSplitter* FSplitter2;
    QTreeWidget* FTreeView1;
    QWidget* FpnlPlot;
    QScrollArea* FEditorScroll;
    bool FListSized = false;

    TBlock* FBlock = nullptr;
    TLandEvent* FSelEvent = nullptr;
    TLandEvent* FEventOption = nullptr;
    TCropDragging FDragOption = cdNone;
    TCropDragging FDragging = cdNone;
    // The event whose notifications the drag holds, and its list: the map
    // lets go of it also while it is being destroyed.
    TLandEvent* FHeld = nullptr;
    TLandEventList* FHeldList = nullptr;
    int FStartDragX = 0;
    int FStartDragY = 0;
    TMapItem FStart;
    TRect FStartRect;
    TMapSnaps FSnaps;
    std::vector<TLandEvent*> FSortedEvents;
    std::function<void()> FOnSelChange;
    // Owned through the editor panel.
    TFrameProperties* FFrame = nullptr;
};
