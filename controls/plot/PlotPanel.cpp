/*
 * Draws a chart in one fixed sequence, whatever the target: the frame, the owner's series clipped
 * to the plot, then the frame lines over them. Screen, image, external canvas and printer all go
 * through RenderChart and differ in the canvas and the two rectangles they pass. A change in the
 * frame comes back through its change handler as a repaint request.
 */
#include "controls/plot/PlotPanel.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

TPlotPanel::TPlotPanel(QWidget* Parent) : TChartPanel(160, Parent), FPlot(std::make_unique<TPlotFrame>())
{
    FPlot->SetPlotPanel(this);
    FPlot->SetColorBackground(Color());
    FPlot->SetOnChange([this](TPlotFrame*) { update(); });
}

TPlotPanel::~TPlotPanel() = default;

void TPlotPanel::SetColor(TColor Value)
{
    TChartPanel::SetColor(Value);
    FPlot->SetColorBackground(Value);
}

void TPlotPanel::RenderChart(QPainter& Canvas, const TRect& APaintRect, const TRect& ASourceRect,
                             bool AFrameLines)
{
    // Lives to the end of the function, so that RedrawFrame still runs on the same target as
    // Paint.
    const TPlotTargetScope target(*FPlot, Canvas, APaintRect, ASourceRect);
    FPlot->Paint();
    if (FOnPaint) {
        Canvas.save();
        FPlot->SetClippingRegion(Canvas);
        try {
            FOnPaint(this, Canvas, FPlot->PlotRect());
        } catch (...) {
            FPlot->ClearClippingRegion(Canvas);
            Canvas.restore();
            throw;
        }
        FPlot->ClearClippingRegion(Canvas);
        Canvas.restore();
    }
    if (AFrameLines)
        FPlot->RedrawFrame();
}

void TPlotPanel::PaintPanel(QPainter& Canvas)
{
    PaintBackground(Canvas, rect());
    if (isVisible())
        RenderChart(Canvas, ClientRect(), ClientRect(), true);
}

void TPlotPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Guarded([&] { PaintPanel(painter); });
}

void TPlotPanel::FillBitmap(QImage& Bmp, int AWidth, int AHeight)
{
    Bmp = QImage(std::max(AWidth, 1), std::max(AHeight, 1), QImage::Format_RGB32);
    Bmp.fill(ColorToQColor(Color()));
    {
        // The inner block ends the painter before the caller reads the image.
        QPainter painter(&Bmp);
        // Frame lines lie on a TRect's right and bottom edges, so these must fall inside the
        // image: a width of 200 gives Right 199, the last column.
        const TRect area{0, 0, AWidth - 1, AHeight - 1};
        RenderChart(painter, area, area, true);
    }
    update();
}

void TPlotPanel::FillJPEG(QByteArray& Jpg, int AWidth, int AHeight)
{
    QImage image;
    FillBitmap(image, AWidth, AHeight);
    Jpg = EncodeJPEG(image.convertToFormat(QImage::Format_RGB16));
}

void TPlotPanel::DrawToExternalCanvas(QPainter& ACanvas, const TRect& ARect)
{
    ACanvas.fillRect(ARect.ToQRect(), ColorToQColor(Color()));
    RenderChart(ACanvas, ARect, ARect, true);
    update();
}

void TPlotPanel::Print(QPainter& ACanvas, const TRect& ARect)
{
    // The chart prints as it shows: laid out for the panel's size, then
    // scaled to the rectangle.
    RenderChart(ACanvas, ARect, ClientRect(), true);
    update();
}
