/*
 * Draws lines by inverting the pixels under them, so that drawing the same line again removes it.
 * Of the two lines, one is filled while the other holds what was drawn last; each Draw ends in
 * Swap, which trades their roles.
 */
#include "controls/plot/XORLines.h"

#include "controls/plot/DragPanel.h"
#include "controls/plot/PlotTypes.h"

#include <QPainter>

TXORLineSegment& TXORLine::Add()
{
    return FList.emplace_back();
}

void TXORLine::Draw(QPainter& ACanvas) const
{
    ACanvas.save();
    struct TRestore
    {
        QPainter& Canvas;
        ~TRestore() { Canvas.restore(); }
    } restore{ACanvas};
    ACanvas.setCompositionMode(QPainter::RasterOp_NotDestination);
    SetLinePen(ACanvas, clBlack);
    // Each line leaves out its end point, which the next one starts from,
    // so that no pixel of a joint is inverted twice.
    QPoint at;
    bool first = true;
    for (const TXORLineSegment& segment : FList) {
        const QPoint start(segment.X1, segment.Y1);
        // Joins the last end to this start: (0,5)-(4,5) then (4,9)-(8,9) inverts x 0 to 3, then y
        // 5 to 8 at x 4, then x 4 to 7.
        if (!first && segment.Any && segment.AnyPrev)
            DrawSegment(ACanvas, at.x(), at.y(), start.x(), start.y());
        at = start;
        const QPoint end(segment.X2, segment.Y2);
        if (segment.Any)
            DrawSegment(ACanvas, at.x(), at.y(), end.x(), end.y());
        at = end;
        first = false;
    }
}

void TXORLines::Clear()
{
    FLine1.Clear();
    FLine2.Clear();
}

void TXORLines::Swap()
{
    // Cleared before the toggle, so that the line filled next starts empty.
    Previous().Clear();
    FToggle = !FToggle;
}

void TXORLines::Draw(QPainter& ACanvas)
{
    Previous().Draw(ACanvas);
    Current().Draw(ACanvas);
    Swap();
}

void TXORLines::Draw(TDragPanel& APanel)
{
    APanel.ShowFeedback(Current());
    Swap();
}

void TXORLines::Erase(QPainter& ACanvas)
{
    Previous().Draw(ACanvas);
    Previous().Clear();
}

void TXORLines::Erase(TDragPanel& APanel)
{
    APanel.HideFeedback();
    Previous().Clear();
}
