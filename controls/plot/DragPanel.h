#pragma once

#include "controls/plot/PlotPanel.h"
#include "controls/plot/XORLines.h"

#include <QImage>
#include <QPointer>

#include <memory>
#include <vector>

class TDragHandleList;
class TDragPanel;

// What a handle is: a point, a vertical line at its X across the plot, a
// horizontal line at its Y across the plot.
enum TDragTarget
{
    dtPoint,
    dtVLine,
    dtHLine
};

// The way the owner lets a handle move (the panel does not use it).
enum TDragDirection
{
    ddVertical,
    ddHorizontal,
    ddBoth
};

// How a point handle is drawn.
enum TDragHandleStyle
{
    dsDefault,
    dsDiamond,
    dsInvisible
};

enum TDragStatus
{
    dsNone,
    dsPreDrag,
    dsDragging
};

// A place on a chart the user can drag: the owner makes the handles in its
// paint, at pixel positions, with a key (Code, Event) to the model item each
// stands for.
class TDragHandle
{
public:
    explicit TDragHandle(TDragHandleList* AParent) : FParent(AParent) {}

    TDragHandleList* Parent() const { return FParent; }
    int X() const { return FX; }
    void SetX(int Value) { FX = Value; }
    int Y() const { return FY; }
    void SetY(int Value) { FY = Value; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value) { FSelected = Value; }
    int Tag0() const { return FTag0; }
    void SetTag0(int Value) { FTag0 = Value; }
    int Tag1() const { return FTag1; }
    void SetTag1(int Value) { FTag1 = Value; }
    int Code() const { return FCode; }
    void SetCode(int Value) { FCode = Value; }
    TDragTarget Target() const { return FTarget; }
    void SetTarget(TDragTarget Value) { FTarget = Value; }
    TDragDirection Direction() const { return FDirection; }
    void SetDirection(TDragDirection Value) { FDirection = Value; }
    // The owner's link to a model object (not owned).
    void* Event() const { return FEvent; }
    void SetEvent(void* Value) { FEvent = Value; }
    TDragHandleStyle Style() const { return FStyle; }
    void SetStyle(TDragHandleStyle Value) { FStyle = Value; }

    // The position moved by the mouse since the mouse went down.
    int NewX() const;
    int NewY() const;

    // Nothing for a negative coordinate; a line spans the plot rectangle.
    void Draw(QPainter& ACanvas) const;
    // Within 11 pixels each way of a point, 3 of a line.
    bool IsNearTo(int AX, int AY) const;

private:
    TDragHandleList* FParent;
    int FX = 0;
    int FY = 0;
    bool FSelected = false;
    int FTag0 = 0;
    int FTag1 = 0;
    int FCode = 0;
    TDragTarget FTarget = dtPoint;
    TDragDirection FDirection = ddVertical;
    void* FEvent = nullptr;
    TDragHandleStyle FStyle = dsDefault;
};

// A drag panel's handles and the state of a drag: a press near a handle
// makes it Current (pre-drag); a move of more than 2 pixels starts the drag;
// the release ends it, or clicks when it never started.
class TDragHandleList
{
public:
    explicit TDragHandleList(TDragPanel* AParent = nullptr);
    ~TDragHandleList();
    TDragHandleList(const TDragHandleList&) = delete;
    TDragHandleList& operator=(const TDragHandleList&) = delete;

    TDragPanel* Parent() const { return FParent; }
    // A new handle at the end.
    TDragHandle* Add();
    // Frees every handle; a drag under way is cancelled first, so that
    // Current never outlives its handle.
    void Clear();
    bool Any() const { return !FList.empty(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TDragHandle* Handles(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    TDragHandle* GetHandle(int Index) const { return Handles(Index); }
    TDragHandle* Last() const { return FList.empty() ? nullptr : FList.back().get(); }
    // The handle under the last mouse-down, or none.
    TDragHandle* Current() const { return FCurrent; }
    TDragStatus Status() const { return FStatus; }
    int MouseDownX() const { return FMouseDownX; }
    int MouseDownY() const { return FMouseDownY; }
    int MousePosX() const { return FMousePosX; }
    int MousePosY() const { return FMousePosY; }

    // The first handle near the point (the one added first wins), or none.
    TDragHandle* HandleAt(int AX, int AY) const;
    // Default cursor, no drag, and the cancel raised.
    void CancelDrag();
    void MouseDownAt(int AX, int AY);
    void MouseMoveAt(int AX, int AY);
    void MouseUpAt(int AX, int AY);

private:
    TDragPanel* FParent;
    TDragHandle* FCurrent = nullptr;
    std::vector<std::unique_ptr<TDragHandle>> FList;
    TDragStatus FStatus = dsNone;
    int FMouseDownX = 0;
    int FMouseDownY = 0;
    int FMousePosX = 0;
    int FMousePosY = 0;
};

// Panels that follow another panel's drags (not owned; a panel that is gone
// drops out).
class TPartnerList
{
public:
    void Add(TDragPanel* X);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TDragPanel* Partners(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    TDragPanel* GetPartner(int Index) const { return Partners(Index); }

private:
    std::vector<QPointer<TDragPanel>> FList;
};

// A plot panel whose owner lets the user drag points and lines on the chart
// to change the model. The panel hit-tests the mouse against the handles
// the owner made in its paint, shows the resize cursors over lines, tells a
// click from a drag and raises the drag events, first with itself as Sender,
// then on each partner with no Sender (a partner only redraws).
//
// From the press on a handle to the drag's end the panel does not paint
// afresh: it shows the chart as it last painted it, with the feedback line
// the owner draws through TXORLines, so its handles stay as they were.
class TDragPanel : public TPlotPanel
{
public:
    explicit TDragPanel(QWidget* Parent = nullptr);
    ~TDragPanel() override;

    TPartnerList& Partners() { return FPartners; }
    TDragHandleList& Handles() { return *FHandles; }

    void SetOnDragStart(TNotifyEvent Handler) { FOnDragStart = std::move(Handler); }
    void SetOnDragMove(TNotifyEvent Handler) { FOnDragMove = std::move(Handler); }
    void SetOnDragEnd(TNotifyEvent Handler) { FOnDragEnd = std::move(Handler); }
    void SetOnDragClick(TNotifyEvent Handler) { FOnDragClick = std::move(Handler); }
    void SetOnDragCancel(TNotifyEvent Handler) { FOnDragCancel = std::move(Handler); }

    // The feedback line shown over the cached chart until hidden.
    void ShowFeedback(const TXORLine& Line);
    void HideFeedback();
    bool FeedbackShown() const { return FFeedbackShown; }
    // Whether the panel paints from its cache now.
    bool Frozen() const;

    // The handle list raises the drag events through these.
    void DoDragStart() { Raise(&TDragPanel::FOnDragStart); }
    void DoDragMove() { Raise(&TDragPanel::FOnDragMove); }
    void DoDragEnd() { Raise(&TDragPanel::FOnDragEnd); }
    void DoDragClick() { Raise(&TDragPanel::FOnDragClick); }
    void DoDragCancel() { Raise(&TDragPanel::FOnDragCancel); }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void Raise(TNotifyEvent TDragPanel::*Event);

    TPartnerList FPartners;
    std::unique_ptr<TDragHandleList> FHandles;
    TNotifyEvent FOnDragStart;
    TNotifyEvent FOnDragMove;
    TNotifyEvent FOnDragEnd;
    TNotifyEvent FOnDragClick;
    TNotifyEvent FOnDragCancel;
    QImage FCache;
    TXORLine FFeedback;
    bool FFeedbackShown = false;
};
