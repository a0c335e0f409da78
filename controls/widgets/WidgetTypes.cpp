/*
 * Helpers shared by the widgets: fonts, rounding, a replaceable beep, and lines and edges that all
 * end in FillArea.
 */
#include "controls/widgets/WidgetTypes.h"

#include <QApplication>

#include <cmath>

namespace {

// Built at the first call, so it is ready even during static initialisation.
TBeepHook& BeepHook()
{
    static TBeepHook hook;
    return hook;
}

} // namespace

QFont ArialFont(int PointSize, bool Bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(PointSize);
    font.setBold(Bold);
    return font;
}

void SystemBeep()
{
    if (BeepHook())
        BeepHook()();
    else
        QApplication::beep();
}

// Returns the former hook so that the caller can put it back.
TBeepHook SetBeepHook(TBeepHook Hook)
{
    TBeepHook previous = std::move(BeepHook());
    BeepHook() = std::move(Hook);
    return previous;
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int Nearest(double Value)
{
    return static_cast<int>(std::nearbyint(Value));
}

void FillArea(QPainter& Canvas, int Left, int Top, int Right, int Bottom, TColor Color)
{
    if (Right > Left && Bottom > Top)
        Canvas.fillRect(QRect(Left, Top, Right - Left, Bottom - Top), ColorToQColor(Color));
}

void HorzLine(QPainter& Canvas, int X1, int X2, int Y, TColor Color)
{
    FillArea(Canvas, std::min(X1, X2), Y, std::max(X1, X2), Y + 1, Color);
}

void VertLine(QPainter& Canvas, int X, int Y1, int Y2, TColor Color)
{
    FillArea(Canvas, X, std::min(Y1, Y2), X + 1, std::max(Y1, Y2), Color);
}

// QRect's right and bottom are the last pixels inside, hence the + 1. The upper-right corner keeps
// TopLeft; the lower-left one ends as BottomRight.
void DrawEdge(QPainter& Canvas, const QRect& Rect, TColor TopLeft, TColor BottomRight)
{
    const int l = Rect.left(), t = Rect.top(), r = Rect.right(), b = Rect.bottom();
    HorzLine(Canvas, l, r + 1, t, TopLeft);
    VertLine(Canvas, l, t, b + 1, TopLeft);
    HorzLine(Canvas, l, r + 1, b, BottomRight);
    VertLine(Canvas, r, t + 1, b + 1, BottomRight);
}
