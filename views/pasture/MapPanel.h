#pragma once

#include "controls/plot/PlotPanel.h"

#include <QPixmap>

// The chart panel of a block's map. While a drag runs it shows the map as
// it was at the press with the dragged outline over it: each pointer move
// paints one picture and a rectangle, however many events the map holds.
class TMapPanel : public TPlotPanel
{
public:
    explicit TMapPanel(QWidget* Parent = nullptr);

    // Keeps the map as it stands; the outline starts at Outline.
    void BeginDrag(const TRect& Outline);
    void SetOutline(const TRect& Outline);
    void EndDrag();
    bool Dragging() const { return !FCache.isNull(); }
    const TRect& Outline() const { return FOutline; }
    // Whole paints of the chart since the panel was made.
    int ChartPaints() const { return FChartPaints; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QPixmap FCache;
    TRect FOutline;
    int FChartPaints = 0;
};
