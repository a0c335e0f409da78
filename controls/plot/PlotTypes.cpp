#include "controls/plot/PlotTypes.h"

#include "controls/FairReport.h"
#include "core/app/UserInterface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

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

bool PaintsPixels(const QPainter& Canvas)
{
    const QPaintEngine* engine = Canvas.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           Canvas.deviceTransform().type() <= QTransform::TxTranslate &&
           !Canvas.testRenderHint(QPainter::Antialiasing);
}

namespace {

// The upright sides of a quad whose corners run down or up one side and
// back along the other: the left side's x and its two ends, and the right
// side's, each end joined to the other side's end of the same name.
struct TUprightQuad
{
    int Left = 0;
    int LeftTop = 0;
    int LeftBottom = 0;
    int Right = 0;
    int RightTop = 0;
    int RightBottom = 0;
};

// A quad (X, A) (X, B) (X', C) (X', D), whose slanted edges B-C and D-A
// do not cross; none for any other polygon, and none for one reaching so far
// off any device that its sizes could overflow.
std::optional<TUprightQuad> UprightQuad(const QPolygon& Area)
{
    constexpr int Reach = 1 << 24;
    if (Area.size() != 4 || std::any_of(Area.cbegin(), Area.cend(), [](QPoint P) {
            return P.x() < -Reach || P.x() > Reach || P.y() < -Reach || P.y() > Reach;
        }))
        return std::nullopt;
    // The corners from one that begins an upright side.
    int first = 0;
    if (Area[0].x() != Area[1].x() || Area[2].x() != Area[3].x()) {
        if (Area[1].x() != Area[2].x() || Area[3].x() != Area[0].x())
            return std::nullopt;
        first = 3;
    }
    const auto corner = [&Area, first](int I) { return Area[(first + I) % 4]; };
    const int a = corner(0).y();
    const int b = corner(1).y();
    const int c = corner(2).y();
    const int d = corner(3).y();
    TUprightQuad quad;
    quad.Left = corner(0).x();
    quad.Right = corner(2).x();
    if (b <= a && c <= d)
        quad = {quad.Left, b, a, quad.Right, c, d};
    else if (b >= a && c >= d)
        quad = {quad.Left, a, b, quad.Right, d, c};
    else
        return std::nullopt;
    if (quad.Left == quad.Right)
        return std::nullopt;
    return quad;
}

// Fills a polygon in the painter's brush. On pixels, a chart's bar or band
// (a quad of two upright sides) is filled as the rectangle of the rows it
// covers from side to side, with the wedges above and below it as
// polygons: the same pixels, and a rectangle costs a fraction of a
// polygon of its size.
void FillPolygon(QPainter& Canvas, const QPolygon& Area)
{
    const std::optional<TUprightQuad> quad = PaintsPixels(Canvas) ? UprightQuad(Area) : std::nullopt;
    const int top = quad ? std::max(quad->LeftTop, quad->RightTop) : 0;
    const int bottom = quad ? std::min(quad->LeftBottom, quad->RightBottom) : 0;
    if (!quad || top >= bottom) {
        Canvas.drawPolygon(Area);
        return;
    }
    const int left = quad->Left;
    const int right = quad->Right;
    Canvas.fillRect(QRect(std::min(left, right), top, std::abs(right - left), bottom - top), Canvas.brush());
    if (quad->LeftTop != quad->RightTop) {
        Canvas.drawPolygon(QPolygon({QPoint(left, quad->LeftTop), QPoint(right, quad->RightTop),
                                     QPoint(right, top), QPoint(left, top)}));
    }
    if (quad->LeftBottom != quad->RightBottom) {
        Canvas.drawPolygon(QPolygon({QPoint(left, bottom), QPoint(right, bottom),
                                     QPoint(right, quad->RightBottom), QPoint(left, quad->LeftBottom)}));
    }
}

} // namespace

void FillStyled(QPainter& Canvas, const QPolygon& Area, TColor AColor, TColor ALineColor, TColor ABackColor,
                TBrushStyle AStyle)
{
    Canvas.save();
    Canvas.setPen(Qt::NoPen);
    const Qt::BrushStyle pattern = HatchPattern(AStyle);
    if (pattern == Qt::SolidPattern) {
        Canvas.setBrush(ColorToQColor(AColor));
        FillPolygon(Canvas, Area);
    } else {
        Canvas.setBrush(ColorToQColor(ABackColor));
        FillPolygon(Canvas, Area);
        Canvas.setBrush(QBrush(ColorToQColor(ALineColor), pattern));
        FillPolygon(Canvas, Area);
    }
    Canvas.restore();
}

void DrawOddDots(QPainter& Canvas, bool Vertical, int Pos, int From, int To)
{
    if (To < From)
        return;
    const QColor colour = Canvas.pen().color();
    if (PaintsPixels(Canvas)) {
        // One run filled with a two-pixel tile whose second pixel is the
        // colour: the odd positions, as the tile follows the painter's
        // translation as the positions do.
        QImage tile(Vertical ? 1 : 2, Vertical ? 2 : 1, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        tile.setPixelColor(Vertical ? 0 : 1, Vertical ? 1 : 0, colour);
        Canvas.fillRect(Vertical ? QRect(Pos, From, 1, To - From + 1) : QRect(From, Pos, To - From + 1, 1),
                        QBrush(tile));
        return;
    }
    QPolygon dots;
    dots.reserve((To - From + 2) / 2);
    for (int p = From; p <= To; ++p) {
        if (p % 2 != 0)
            dots << (Vertical ? QPoint(Pos, p) : QPoint(p, Pos));
    }
    Canvas.drawPoints(dots);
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
