#pragma once

#include "controls/plot/ChartPanel.h"
#include "controls/plot/PlotFrame.h"

#include <memory>

// The owner's drawing of the series: the canvas, clipped to the inside of
// the plot rectangle, and the plot rectangle.
using TPlotPaintEvent = std::function<void(QObject* Sender, QPainter& ACanvas, TRect ARect)>;

// A control that shows a chart: it paints the frame's background, plot area,
// axes and grid, lets its owner draw the series in OnPaint, and draws the
// axes' frame lines again over them. The same sequence renders the chart
// into an image or onto a printer's canvas, its margins scaled from the
// panel's size.
class TPlotPanel : public TChartPanel
{
public:
    explicit TPlotPanel(QWidget* Parent = nullptr);
    ~TPlotPanel() override;

    TPlotFrame& Plot() const { return *FPlot; }
    // Also the background behind the axes.
    void SetColor(TColor Value) override;
    void SetOnPaint(TPlotPaintEvent Handler) { FOnPaint = std::move(Handler); }
    const TPlotPaintEvent& OnPaint() const { return FOnPaint; }

    // The chart in a new image of the size, on the panel's colour.
    void FillBitmap(QImage& Bmp, int AWidth, int AHeight);
    void FillJPEG(QByteArray& Jpg, int AWidth, int AHeight);
    // The chart in a rectangle of another canvas, laid out for that size.
    void DrawToExternalCanvas(QPainter& ACanvas, const TRect& ARect);
    // The chart in a rectangle of a printer's canvas, its margins scaled
    // from the panel's size.
    void Print(QPainter& ACanvas, const TRect& ARect);

protected:
    void paintEvent(QPaintEvent* Event) override;
    // The panel as the screen shows it: background, bevels and chart.
    void PaintPanel(QPainter& Canvas);
    // The frame's paint, the owner's series clipped to the plot, the frame
    // lines over them. The painter's state and clip come back also when the
    // owner's handler fails.
    void RenderChart(QPainter& Canvas, const TRect& APaintRect, const TRect& ASourceRect, bool AFrameLines);
    TRect ClientRect() const { return TRect::FromQRect(rect()); }

private:
    std::unique_ptr<TPlotFrame> FPlot;
    TPlotPaintEvent FOnPaint;
};
