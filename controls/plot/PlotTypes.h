#pragma once

#include "controls/widgets/WidgetTypes.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <exception>
#include <functional>

class QPainter;
class QPaintDevice;
class QWidget;

// What the charts share: rectangles as the charts count them, brush styles,
// and the drawing conventions of their outlines and texts. A chart draws
// with one QPainter on whatever it paints (a widget, an image, a picture or
// a printer) and measures its texts on that painter's device.

inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clGreen = 0x008000;

// A rectangle by its edges. The right and bottom edges lie one past the last
// column and row that a fill covers; the charts draw their frame lines on
// them.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect FromQRect(const QRect& R)
    {
        return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
    }
    bool operator==(const TRect&) const = default;
};

// How an area is filled: bsClear fills solid in the area's colour (the
// charts' convention), the hatches draw lines over it.
enum TBrushStyle
{
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

// The edges of a panel.
enum TPanelBevel
{
    bvNone,
    bvLowered,
    bvRaised
};

// The hatch pattern of a brush style; Qt::SolidPattern for the plain ones.
Qt::BrushStyle HatchPattern(TBrushStyle Style);

// The painter sets the pixels of a widget or an image, unscaled and not
// antialiased: there the charts' quick ways of filling cover the same
// pixels as the plain ones. A recorded picture or a printer takes the plain
// ones.
bool PaintsPixels(const QPainter& Canvas);
// Fills an area solid in AColor, or with a hatch: lines of ALineColor over
// an opaque ABackColor.
void FillStyled(QPainter& Canvas, const QPolygon& Area, TColor AColor, TColor ALineColor, TColor ABackColor,
                TBrushStyle AStyle);
// The odd pixels from one position to another, ends included, of the row
// (or with Vertical the column) at Pos, in the painter's pen colour: a
// dotted grid line.
void DrawOddDots(QPainter& Canvas, bool Vertical, int Pos, int From, int To);

// A pen of one colour and width for DrawSegment and the dots of drawPoint.
void SetLinePen(QPainter& Canvas, TColor Color, int Width = 1);
// A line in the painter's pen from one point towards another, the end point
// left out, so that lines drawn end to end touch each pixel once and a line
// of no length draws nothing. A pen wider than one pixel draws the whole
// line.
void DrawSegment(QPainter& Canvas, int X1, int Y1, int X2, int Y2);
// The outline of the columns Left to Right - 1 and the rows Top to
// Bottom - 1, in the painter's pen colour.
void FrameRectangle(QPainter& Canvas, int Left, int Top, int Right, int Bottom);

// Text measured on the device the painter paints on (the screen without a
// painter). A text's height is the font's line height.
QFontMetrics MetricsOn(const QPainter* Canvas, const QFont& Font);
int TextWidthOn(const QPainter* Canvas, const QFont& Font, const QString& Text);
int TextHeightOn(const QPainter* Canvas, const QFont& Font);

// Writes a text with its top-left corner at (X, Y) in the painter's font,
// over a box of Back (no box for an invalid colour).
void TextOutAt(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color, TColor Back);
inline constexpr TColor NoBack = -1;
// Writes a text that runs upwards from (X, Y), its top towards X.
void TextOutUp(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color, TColor Back);

// The least room a chart of a view keeps, however its splitter or the
// window are set: its axes' labels and captions and a plot area to read
// between them. Where a view has less, it scrolls.
inline constexpr int LeastChartWidth = 240;
inline constexpr int LeastChartHeight = 160;

// A pixel coordinate from a real one, to the nearest integer with halves to
// the even neighbour; a value beyond the integer range is held at its end
// and a value that is not a number counts as 0.
int PixelOf(double Value);

// The message a failed handler leaves, shown to the user after the event
// that raised it has returned (never inside a paint), and only once while
// the same failure repeats.
class THandlerErrors
{
public:
    void Report(QWidget* Owner, std::exception_ptr Error);
    // The handlers ran without failure: the next failure is shown again.
    void Clear() { FLast.clear(); }

private:
    QString FLast;
};
