/*
 * Shows a legend in a widget whose height follows from its width, and renders the same legend to
 * an image or a printer. A change in the legend makes the layout ask heightForWidth again and
 * queues a repaint. Screen, bitmap and printer output all go through Render, which lends the
 * legend a painter and two rectangles for one paint.
 */
#include "controls/plot/LegendPanel.h"

#include <QImage>
#include <QPainter>

TLegendPanel::TLegendPanel(QWidget* Parent)
    : TChartPanel(32, Parent), FLegend(std::make_unique<TPlotLegend>())
{
    // A layout asks for a height for the width only when the size policy says so; Fixed then holds
    // the panel to that height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    FLegend->SetColorBackground(Color());
    FLegend->SetOnChange([this](TPlotLegend*) {
        // Other captions may take other rows.
        updateGeometry();
        update();
    });
}

TLegendPanel::~TLegendPanel() = default;

void TLegendPanel::SetColor(TColor Value)
{
    TChartPanel::SetColor(Value);
    FLegend->SetColorBackground(Value);
}

void TLegendPanel::SetRowHeight(int Value)
{
    if (FRowHeight == Value)
        return;
    FRowHeight = Value;
    updateGeometry();
}

QSize TLegendPanel::sizeHint() const
{
    return QSize(TChartPanel::sizeHint().width(), heightForWidth(width()));
}

QSize TLegendPanel::minimumSizeHint() const
{
    // No minimum width, so a layout may narrow the panel freely and the entries wrap into more
    // rows.
    return QSize(0, FRowHeight);
}

int TLegendPanel::heightForWidth(int Width) const
{
    return FLegend->HeightFor(Width, FRowHeight);
}

// Once the height agrees with the width no new layout is asked for, which ends the exchange
// between layout and resize.
void TLegendPanel::resizeEvent(QResizeEvent* Event)
{
    TChartPanel::resizeEvent(Event);
    // A layout that reads no height for a width still gives the rows room.
    if (heightForWidth(width()) != height())
        updateGeometry();
}

void TLegendPanel::Render(QPainter& Canvas, const TRect& APaintRect, const TRect& ASourceRect)
{
    // The legend keeps no painter beyond this paint, however it ends.
    struct TTargetScope
    {
        // Legend must stay the first member: the ones below are initialised from it in order of
        // declaration, and so hold the old state before the new target is set.
        TPlotLegend& Legend;
        QPainter* Canvas = Legend.Canvas();
        TRect PaintRect = Legend.PaintRect();
        TRect SourceRect = Legend.SourceRect();
        ~TTargetScope()
        {
            Legend.SetCanvas(Canvas);
            Legend.SetPaintRect(PaintRect);
            Legend.SetSourceRect(SourceRect);
        }
    } scope{*FLegend};
    FLegend->SetCanvas(&Canvas);
    FLegend->SetPaintRect(APaintRect);
    FLegend->SetSourceRect(ASourceRect);
    FLegend->Paint();
}

void TLegendPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Guarded([&] {
        PaintBackground(painter, rect());
        const TRect client = TRect::FromQRect(rect());
        Render(painter, client, client);
    });
}

void TLegendPanel::FillBitmap(QImage& Bmp, int AWidth, int AHeight)
{
    Bmp = QImage(std::max(AWidth, 1), std::max(AHeight, 1), QImage::Format_RGB32);
    Bmp.fill(ColorToQColor(Color()));
    // The painter ends with this method, before FillJPEG encodes the image.
    QPainter painter(&Bmp);
    const TRect area{0, 0, AWidth - 1, AHeight - 1};
    Render(painter, area, area);
}

void TLegendPanel::FillJPEG(QByteArray& Jpg, int AWidth, int AHeight)
{
    QImage image;
    FillBitmap(image, AWidth, AHeight);
    Jpg = EncodeJPEG(image);
}

void TLegendPanel::Print(QPainter& ACanvas, const TRect& ARect)
{
    Render(ACanvas, ARect, TRect::FromQRect(rect()));
}
