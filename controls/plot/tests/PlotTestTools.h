#pragma once

#include "controls/plot/PlotTypes.h"
#include "controls/widgets/tests/WidgetTestTools.h"

#include <QImage>
#include <QRect>

// The smallest rectangle holding the pixels of the area that are not white.
inline QRect InkBounds(const QImage& Image, const QRect& Area)
{
    QRect ink;
    for (int y = Area.top(); y <= Area.bottom(); ++y) {
        for (int x = Area.left(); x <= Area.right(); ++x) {
            if ((Image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The pixels of a row (or column) from one position to another, inclusive,
// that have the colour.
inline int CountInRow(const QImage& Image, int Y, int X1, int X2, TColor Color)
{
    int count = 0;
    for (int x = X1; x <= X2; ++x)
        count += Image.pixel(x, Y) == Rgb(Color) ? 1 : 0;
    return count;
}

inline int CountInColumn(const QImage& Image, int X, int Y1, int Y2, TColor Color)
{
    int count = 0;
    for (int y = Y1; y <= Y2; ++y)
        count += Image.pixel(X, y) == Rgb(Color) ? 1 : 0;
    return count;
}

// A white image and a painter on it, for the drawing primitives.
struct TCanvasImage
{
    explicit TCanvasImage(int Width, int Height) : Image(Width, Height, QImage::Format_RGB32)
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
    }
    // The picture as painted so far.
    const QImage& Done()
    {
        if (Painter.isActive())
            Painter.end();
        return Image;
    }

    QImage Image;
    QPainter Painter;
};
