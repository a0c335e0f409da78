#include "controls/plot/PlotTypes.h"

#include "controls/FairReport.h"
#include "core/app/UserInterface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

Qt::BrushStyle HatchPattern(TBrushStyle Style)
{
    switch (Style) {
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    case bsSolid:
    case bsClear:
        break;
    }
    return Qt::SolidPattern;
}

void FillStyled(QPainter& Canvas, const QPolygon& Area, TColor AColor, TColor ALineColor, TColor ABackColor,
                TBrushStyle AStyle)
{
    Canvas.save();
    Canvas.setPen(Qt::NoPen);
    const Qt::BrushStyle pattern = HatchPattern(AStyle);
    if (pattern == Qt::SolidPattern) {
        Canvas.setBrush(ColorToQColor(AColor));
        Canvas.drawPolygon(Area);
    } else {
        Canvas.setBrush(ColorToQColor(ABackColor));
        Canvas.drawPolygon(Area);
        Canvas.setBrush(QBrush(ColorToQColor(ALineColor), pattern));
        Canvas.drawPolygon(Area);
    }
    Canvas.restore();
}

void SetLinePen(QPainter& Canvas, TColor Color, int Width)
{
    QPen pen(ColorToQColor(Color));
    pen.setWidth(Width);
    // A wide pen draws round dots and ends.
    pen.setCapStyle(Width <= 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    Canvas.setPen(pen);
}

namespace {

// Beyond any device, yet far from overflowing.
constexpr long long FarPixel = 1 << 24;

long long Held(long long Value)
{
    return std::clamp(Value, -FarPixel, FarPixel);
}

} // namespace

void DrawSegment(QPainter& Canvas, int X1, int Y1, int X2, int Y2)
{
    if (X1 == X2 && Y1 == Y2)
        return;
    const QPen pen = Canvas.pen();
    if (pen.style() == Qt::NoPen)
        return;
    if (pen.widthF() > 1) {
        Canvas.drawLine(X1, Y1, X2, Y2);
        return;
    }
    // Qt leaves out whichever end lies further right or down; these lines
    // leave out their own end, as the chart outlines join.
    const QColor colour = pen.color();
    if (Y1 == Y2 || X1 == X2) {
        const bool across = Y1 == Y2;
        const long long from = across ? X1 : Y1;
        const long long to = across ? X2 : Y2;
        const long long low = Held(to > from ? from : to + 1);
        const long long high = Held(to > from ? to - 1 : from);
        const auto length = static_cast<int>(high - low + 1);
        if (across)
            Canvas.fillRect(QRect(static_cast<int>(low), Y1, length, 1), colour);
        else
            Canvas.fillRect(QRect(X1, static_cast<int>(low), 1, length), colour);
        return;
    }
    constexpr int Near = 1 << 15;
    if (std::max({std::abs(static_cast<long long>(X1)), std::abs(static_cast<long long>(Y1)),
                  std::abs(static_cast<long long>(X2)), std::abs(static_cast<long long>(Y2))}) > Near) {
        // Far off the device: Qt clips it.
        Canvas.drawLine(X1, Y1, X2, Y2);
        return;
    }
    QPolygon points;
    const int dx = std::abs(X2 - X1);
    const int dy = -std::abs(Y2 - Y1);
    const int sx = X1 < X2 ? 1 : -1;
    const int sy = Y1 < Y2 ? 1 : -1;
    points.reserve(std::max(dx, -dy));
    int error = dx + dy;
    int x = X1;
    int y = Y1;
    while (x != X2 || y != Y2) {
        points << QPoint(x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    QPen dots = pen;
    dots.setWidth(1);
    dots.setCapStyle(Qt::SquareCap);
    Canvas.setPen(dots);
    Canvas.drawPoints(points);
    Canvas.setPen(pen);
}

void FrameRectangle(QPainter& Canvas, int Left, int Top, int Right, int Bottom)
{
    if (Right <= Left || Bottom <= Top)
        return;
    const QColor colour = Canvas.pen().color();
    Canvas.fillRect(QRect(Left, Top, Right - Left, 1), colour);
    Canvas.fillRect(QRect(Left, Bottom - 1, Right - Left, 1), colour);
    Canvas.fillRect(QRect(Left, Top, 1, Bottom - Top), colour);
    Canvas.fillRect(QRect(Right - 1, Top, 1, Bottom - Top), colour);
}

QFontMetrics MetricsOn(const QPainter* Canvas, const QFont& Font)
{
    if (Canvas && Canvas->device())
        return QFontMetrics(Font, Canvas->device());
    return QFontMetrics(Font);
}

int TextWidthOn(const QPainter* Canvas, const QFont& Font, const QString& Text)
{
    return MetricsOn(Canvas, Font).horizontalAdvance(Text);
}

int TextHeightOn(const QPainter* Canvas, const QFont& Font)
{
    return MetricsOn(Canvas, Font).height();
}

void TextOutAt(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color, TColor Back)
{
    const QFontMetrics metrics = MetricsOn(&Canvas, Canvas.font());
    if (Back != NoBack)
        Canvas.fillRect(QRect(X, Y, metrics.horizontalAdvance(Text), metrics.height()), ColorToQColor(Back));
    Canvas.setPen(ColorToQColor(Color));
    Canvas.drawText(X, Y + metrics.ascent(), Text);
}

void TextOutUp(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color, TColor Back)
{
    Canvas.save();
    Canvas.translate(X, Y);
    Canvas.rotate(-90);
    TextOutAt(Canvas, 0, 0, Text, Color, Back);
    Canvas.restore();
}

int PixelOf(double Value)
{
    if (std::isnan(Value))
        return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (Value <= low)
        return std::numeric_limits<int>::min();
    if (Value >= high)
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(Value));
}

void THandlerErrors::Report(QWidget* Owner, std::exception_ptr Error)
{
    QString message;
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& error) {
        message = TFairReport::MessageOf(error);
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    DebugOutput(message);
    if (message == FLast)
        return;
    FLast = message;
    // Queued: a message box must not open inside a paint or a mouse grab.
    QMetaObject::invokeMethod(
        Owner, [message] { UserInterface().ShowMessage(message); }, Qt::QueuedConnection);
}
