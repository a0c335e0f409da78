/*
 * Sets the page edges and finds the pixel scale a print run uses.
 */
#include "controls/PrintInfo.h"

#include <QPaintDevice>
#include <QPainter>

void TPrintInfo::SetPageRect(const QRect& Value)
{
    FLeft = Value.left();
    FTop = Value.top();
    FRight = Value.left() + Value.width();
    FBottom = Value.top() + Value.height();
}

double TPrintInfo::PixelsPerPoint()
{
    // Without a canvas device the scale stays 0, so a later call tries again.
    if (FPixelsPerPoint == 0 && FCanvas && FCanvas->device())
        FPixelsPerPoint = FCanvas->device()->logicalDpiY() / 72.0;
    return FPixelsPerPoint;
}

void TPrintInfo::Placed(const TFairReportBand&, int, int, int) {}
