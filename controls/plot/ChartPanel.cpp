/*
 * Turns Qt's mouse, key and focus events into calls of the handlers a view has set, and paints the
 * ground and bevels for subclasses. Each handler runs through Guarded, so one that throws does not
 * stop the later steps of the same event. A press is remembered until its release, which decides
 * whether the two make a click.
 */
#include "controls/plot/ChartPanel.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

TShiftState ShiftOf(const QMouseEvent& Event)
{
    return TShiftState{Event.modifiers(), Event.buttons()};
}

// Shrinks Rect by a pixel on each side once the edge is drawn, so a second bevel nests inside the
// first: 185 by 100 becomes 183 by 98. With bvNone the rectangle stays whole.
void DrawBevel(QPainter& Canvas, QRect& Rect, TPanelBevel Bevel)
{
    if (Bevel == bvNone)
        return;
    const bool raised = Bevel == bvRaised;
    DrawEdge(Canvas, Rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight);
    Rect.adjust(1, 1, -1, -1);
}

} // namespace

TChartPanel::TChartPanel(int DefaultHeight, QWidget* Parent) : QWidget(Parent), FDefaultHeight(DefaultHeight)
{
    resize(185, DefaultHeight);
    // Views handle arrow keys on a chart.
    setFocusPolicy(Qt::ClickFocus);
    // Moves arrive with no button held too.
    setMouseTracking(true);
    // Qt no longer clears the ground before a paint, so the paint has to cover the whole panel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TChartPanel::~TChartPanel() = default;

QSize TChartPanel::sizeHint() const
{
    return QSize(185, FDefaultHeight);
}

void TChartPanel::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    update();
}

void TChartPanel::SetBevelInner(TPanelBevel Value)
{
    if (FBevelInner == Value)
        return;
    FBevelInner = Value;
    update();
}

void TChartPanel::SetBevelOuter(TPanelBevel Value)
{
    if (FBevelOuter == Value)
        return;
    FBevelOuter = Value;
    update();
}

void TChartPanel::PaintBackground(QPainter& Canvas, const QRect& Rect) const
{
    Canvas.fillRect(Rect, ColorToQColor(FColor));
    QRect edge = Rect;
    DrawBevel(Canvas, edge, FBevelOuter);
    DrawBevel(Canvas, edge, FBevelInner);
}

QByteArray TChartPanel::EncodeJPEG(const QImage& Image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(80);
    writer.write(Image);
    return bytes;
}

void TChartPanel::mousePressEvent(QMouseEvent* Event)
{
    // Another button pressed while the left is held clears this, and the left's release then makes
    // no click.
    FPressed = Event->button() == Qt::LeftButton;
    const QPoint at = Event->position().toPoint();
    if (FOnMouseDown)
        Guarded([&] { FOnMouseDown(this, Event->button(), ShiftOf(*Event), at.x(), at.y()); });
}

void TChartPanel::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint at = Event->position().toPoint();
    if (FOnMouseMove)
        Guarded([&] { FOnMouseMove(this, ShiftOf(*Event), at.x(), at.y()); });
}

void TChartPanel::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint at = Event->position().toPoint();
    if (FOnMouseUp)
        Guarded([&] { FOnMouseUp(this, Event->button(), ShiftOf(*Event), at.x(), at.y()); });
    const bool click = FPressed && Event->button() == Qt::LeftButton && rect().contains(at);
    FPressed = false;
    if (click && FOnClick)
        Guarded([&] { FOnClick(this); });
}

void TChartPanel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // Qt sends a double click in place of the second press. The call is virtual, so a subclass's
    // press handling sees it too, and the release that follows can click again.
    mousePressEvent(Event);
    if (Event->button() == Qt::LeftButton && FOnDblClick)
        Guarded([&] { FOnDblClick(this); });
}

void TChartPanel::keyPressEvent(QKeyEvent* Event)
{
    int key = Event->key();
    if (FOnKeyDown)
        Guarded([&] { FOnKeyDown(this, key, Event->modifiers()); });
    const QString text = Event->text();
    // Arrows and other keys without a single character of text raise no key press, nor does a key
    // that is 0 by now.
    if (key != 0 && text.size() == 1 && FOnKeyPress) {
        QChar character = text.at(0);
        Guarded([&] { FOnKeyPress(this, character); });
    }
}

void TChartPanel::keyReleaseEvent(QKeyEvent* Event)
{
    int key = Event->key();
    if (FOnKeyUp)
        Guarded([&] { FOnKeyUp(this, key, Event->modifiers()); });
}

void TChartPanel::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    if (FOnEnter)
        Guarded([&] { FOnEnter(this); });
}

void TChartPanel::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    if (FOnExit)
        Guarded([&] { FOnExit(this); });
}
