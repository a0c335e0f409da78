#pragma once

#include "controls/plot/ChartPanel.h"
#include "controls/plot/PlotLegend.h"

#include <memory>

// A control that shows a legend.
class TLegendPanel : public TChartPanel
{
public:
    explicit TLegendPanel(QWidget* Parent = nullptr);
    ~TLegendPanel() override;

    TPlotLegend& Legend() const { return *FLegend; }
    // Also the background behind the captions.
    void SetColor(TColor Value) override;

    void FillBitmap(QImage& Bmp, int AWidth, int AHeight);
    void FillJPEG(QByteArray& Jpg, int AWidth, int AHeight);
    // The legend in a rectangle of a printer's canvas, scaled from the
    // panel's size.
    void Print(QPainter& ACanvas, const TRect& ARect);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void Render(QPainter& Canvas, const TRect& APaintRect, const TRect& ASourceRect);

    std::unique_ptr<TPlotLegend> FLegend;
};
