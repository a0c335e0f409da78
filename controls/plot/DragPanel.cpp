/*
 * Lets the user drag handles over a plot. The panel passes each mouse event to its base class and
 * then to the handle list, which goes from dsNone through dsPreDrag to dsDragging and calls back
 * the panel's DoDrag methods. Painting goes through a cached image, which is kept as it is while a
 * handle is held or feedback is shown.
 */
#include "controls/plot/DragPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

// Adds the pointer's travel since the press and leaves FX alone, so the handle keeps its distance
// from the pointer: at 100, pressed at 103 and dragged to 120, it gives 117.
int TDragHandle::NewX() const
{
    return FParent ? FX + (FParent->MousePosX() - FParent->MouseDownX()) : FX;
}

int TDragHandle::NewY() const
{
    return FParent ? FY + (FParent->MousePosY() - FParent->MouseDownY()) : FY;
}

void TDragHandle::Draw(QPainter& ACanvas) const
{
    // A negative coordinate hides the handle, whichever target it has, even a line that uses only
    // the other coordinate.
    if (FX < 0 || FY < 0)
        return;
    ACanvas.save();
    const TDragPanel* panel = FParent ? FParent->Parent() : nullptr;
    switch (FTarget) {
    case dtVLine:
        if (panel) {
            // A vertical line runs the length of the left axis, a horizontal one that of the
            // bottom axis.
            const TPlotAxis& axis = panel->Plot().AxisLeft();
            SetLinePen(ACanvas, clBlack);
            DrawSegment(ACanvas, FX, axis.MinPosition(), FX, axis.MaxPosition());
        }
        break;
    case dtHLine:
        if (panel) {
            const TPlotAxis& axis = panel->Plot().AxisBottom();
            SetLinePen(ACanvas, clBlack);
            DrawSegment(ACanvas, axis.MinPosition(), FY, axis.MaxPosition(), FY);
        }
        break;
    case dtPoint:
        if (FStyle == dsDefault) {
            const QPoint at(FX, FY);
            SetLinePen(ACanvas, FSelected ? clBlack : clGray, 8);
            ACanvas.drawPoint(at);
            if (FSelected) {
                // The smaller red dot leaves a black rim of the larger one showing.
                SetLinePen(ACanvas, clRed, 6);
                ACanvas.drawPoint(at);
            }
        } else if (FStyle == dsDiamond) {
            // Nested diamonds, one pixel apart: white at the centre, 3 and 4, black at 1, 2 and 5.
            // The first corner is repeated to close the outline; around (50, 50) the outermost
            // runs through (50, 45), (55, 50), (50, 55) and (45, 50).
            for (int v = 0; v <= 5; ++v) {
                const bool black = v == 1 || v == 2 || v == 5;
                SetLinePen(ACanvas, black ? clBlack : clWhite);
                if (v == 0) {
                    ACanvas.drawPoint(FX, FY);
                    continue;
                }
                const QPoint corners[] = {
                    {FX, FY - v}, {FX + v, FY}, {FX, FY + v}, {FX - v, FY}, {FX, FY - v}};
                for (int i = 0; i < 4; ++i)
                    DrawSegment(ACanvas, corners[i].x(), corners[i].y(), corners[i + 1].x(),
                                corners[i + 1].y());
            }
        }
        break;
    }
    ACanvas.restore();
}

bool TDragHandle::IsNearTo(int AX, int AY) const
{
    const auto near = [](int A, int B, int Reach) {
        // Widened before subtracting, as the difference of two far-apart ints can overflow. The
        // reach is inclusive: a point at 100 is hit from 89 to 111.
        return std::abs(static_cast<long long>(A) - B) <= Reach;
    };
    switch (FTarget) {
    case dtPoint:
        return near(FX, AX, 11) && near(FY, AY, 11);
    case dtVLine:
        return near(FX, AX, 3);
    case dtHLine:
        return near(FY, AY, 3);
    }
    return false;
}

TDragHandleList::TDragHandleList(TDragPanel* AParent) : FParent(AParent) {}

TDragHandleList::~TDragHandleList() = default;

TDragHandle* TDragHandleList::Add()
{
    // The list owns the handle. Its address holds while the list grows, and until Clear.
    FList.push_back(std::make_unique<TDragHandle>(this));
    return FList.back().get();
}

void TDragHandleList::Clear()
{
    // Cancelled while the handles still exist, since the panel is called back; FCurrent is then
    // dropped before what it points to is destroyed.
    if (FStatus != dsNone)
        CancelDrag();
    FCurrent = nullptr;
    FList.clear();
}

TDragHandle* TDragHandleList::HandleAt(int AX, int AY) const
{
    // Where handles overlap, the one added first wins.
    for (const auto& handle : FList) {
        if (handle->IsNearTo(AX, AY))
            return handle.get();
    }
    return nullptr;
}

void TDragHandleList::CancelDrag()
{
    if (FParent)
        FParent->unsetCursor();
    // Set before the callback, which then meets no drag under way.
    FStatus = dsNone;
    if (FParent)
        FParent->DoDragCancel();
}

void TDragHandleList::MouseDownAt(int AX, int AY)
{
    FStatus = dsNone;
    FCurrent = HandleAt(AX, AY);
    if (!FCurrent)
        return;
    // Press and pointer start out equal, so NewX and NewY give the handle's own place until a drag
    // moves.
    FMouseDownX = FMousePosX = AX;
    FMouseDownY = FMousePosY = AY;
    FStatus = dsPreDrag;
}

void TDragHandleList::MouseMoveAt(int AX, int AY)
{
    switch (FStatus) {
    case dsNone:
        if (FParent) {
            const TDragHandle* handle = HandleAt(AX, AY);
            // No handle counts as a point here: both get the plain cursor.
            const TDragTarget target = handle ? handle->Target() : dtPoint;
            if (target == dtVLine)
                FParent->setCursor(Qt::SizeHorCursor);
            else if (target == dtHLine)
                FParent->setCursor(Qt::SizeVerCursor);
            else
                FParent->unsetCursor();
        }
        break;
    case dsPreDrag:
        // Pressed at 100, a move to 102 may still end as a click, while 103 starts a drag. The
        // starting move does not update the pointer's position; the next one does.
        if (std::abs(AX - FMouseDownX) > 2 || std::abs(AY - FMouseDownY) > 2) {
            FStatus = dsDragging;
            if (FParent)
                FParent->DoDragStart();
        }
        break;
    case dsDragging:
        FMousePosX = AX;
        FMousePosY = AY;
        if (FParent)
            FParent->DoDragMove();
        break;
    }
}

void TDragHandleList::MouseUpAt(int, int)
{
    // The status goes first: what the handlers do (a repaint, clearing the
    // handles) meets no drag under way.
    const TDragStatus status = FStatus;
    FStatus = dsNone;
    if (status == dsPreDrag) {
        if (FParent)
            FParent->DoDragClick();
    } else if (status == dsDragging) {
        if (FParent) {
            FParent->unsetCursor();
            FParent->DoDragEnd();
        }
    }
}

void TPartnerList::Add(TDragPanel* X)
{
    FList.emplace_back(X);
}

TDragPanel::TDragPanel(QWidget* Parent)
    : TPlotPanel(Parent), FHandles(std::make_unique<TDragHandleList>(this))
{}

TDragPanel::~TDragPanel() = default;

// Event selects which handler to raise, here and then on each partner still there, whose handler
// gets a null sender. Handlers are copied before the call, so they may be replaced while running,
// and the guarded pointer ends the loop if one deletes this panel.
void TDragPanel::Raise(TNotifyEvent TDragPanel::*Event)
{
    const QPointer<TDragPanel> alive(this);
    if (const TNotifyEvent own = this->*Event)
        own(this);
    for (int i = 0; alive && i < FPartners.Count(); ++i) {
        TDragPanel* partner = FPartners.Partners(i);
        if (!partner)
            continue;
        if (const TNotifyEvent handler = partner->*Event)
            handler(nullptr);
    }
}

bool TDragPanel::Frozen() const
{
    // Already true from the press on a handle, before any drag has started.
    return FHandles->Status() != dsNone || FFeedbackShown;
}

void TDragPanel::ShowFeedback(const TXORLine& Line)
{
    FFeedback = Line;
    FFeedbackShown = true;
    update();
}

void TDragPanel::HideFeedback()
{
    FFeedback.Clear();
    FFeedbackShown = false;
    update();
}

void TDragPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Guarded([&] {
        if (!Frozen() || FCache.isNull()) {
            // Rendered once more only outside a drag: the owner's paint
            // makes the handles anew, and a drag holds on to one of them.
            const qreal ratio = devicePixelRatioF();
            // Sized in device pixels: 200 by 100 at a ratio of 2 makes an image of 400 by 200,
            // still drawn to in the panel's own units.
            FCache = QImage(size() * ratio, QImage::Format_RGB32);
            FCache.setDevicePixelRatio(ratio);
            QPainter cache(&FCache);
            try {
                PaintPanel(cache);
            } catch (...) {
                // The painter has to let go of the image before it is drawn. What was painted up
                // to the failure is shown, and Guarded reports the exception.
                cache.end();
                painter.drawImage(0, 0, FCache);
                throw;
            }
        }
        painter.drawImage(0, 0, FCache);
        // Drawn over the cached image and not into it, so the line can move without the chart
        // being rendered again.
        if (FFeedbackShown)
            FFeedback.Draw(painter);
    });
}

void TDragPanel::mousePressEvent(QMouseEvent* Event)
{
    TPlotPanel::mousePressEvent(Event);
    const QPoint at = Event->position().toPoint();
    Guarded([&] { FHandles->MouseDownAt(at.x(), at.y()); });
}

void TDragPanel::mouseMoveEvent(QMouseEvent* Event)
{
    TPlotPanel::mouseMoveEvent(Event);
    const QPoint at = Event->position().toPoint();
    Guarded([&] { FHandles->MouseMoveAt(at.x(), at.y()); });
}

void TDragPanel::mouseReleaseEvent(QMouseEvent* Event)
{
    // The base class goes first, so handlers it raises on a release still find the drag's status
    // set.
    TPlotPanel::mouseReleaseEvent(Event);
    const QPoint at = Event->position().toPoint();
    Guarded([&] { FHandles->MouseUpAt(at.x(), at.y()); });
}
