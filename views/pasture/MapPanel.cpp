/*
 * Paints the chart either in full or as a snapshot with an outline over it. FCache being null
 * decides which, so BeginDrag and EndDrag switch the mode by filling and clearing it.
 */
#include "views/pasture/MapPanel.h"

#include <QPainter>

TMapPanel::TMapPanel(QWidget* Parent) : TPlotPanel(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void TMapPanel::BeginDrag(const TRect& Outline)
{
    // grab() runs paintEvent, so the cache must still be null here for the chart itself to be
    // caught.
    FCache = grab();
    FOutline = Outline;
    update();
}

void TMapPanel::SetOutline(const TRect& Outline)
{
    if (Outline == FOutline)
        return;
    FOutline = Outline;
    update();
}

void TMapPanel::EndDrag()
{
    FCache = QPixmap();
    update();
}

void TMapPanel::paintEvent(QPaintEvent* Event)
{
    if (FCache.isNull()) {
        ++FChartPaints;
        TPlotPanel::paintEvent(Event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, FCache);
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(FOutline.Left, FOutline.Top, FOutline.Width() - 1, FOutline.Height() - 1);
}
