#pragma once

#include "controls/plot/ChartPanel.h"
#include "controls/plot/PlotLegend.h"

#include <memory>

// A control that shows a legend. Laid out by a layout, it is as high as
// its entries' rows need at its width: one row takes RowHeight, and each
// row more the height of its line.
class TLegendPanel : public TChartPanel
{
public:
    explicit TLegendPanel(QWidget* Parent = nullptr);
    ~TLegendPanel() override;

    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int Value);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int Width) const override;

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
    void resizeEvent(QResizeEvent* Event) override;

private:
    void Render(QPainter& Canvas, const TRect& APaintRect, const TRect& ASourceRect);

    std::unique_ptr<TPlotLegend> FLegend;
    int FRowHeight = 32;
};
