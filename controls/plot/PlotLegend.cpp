#include "controls/plot/PlotLegend.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>

void TLegendColorList::Add(const QString& Caption, TColor Color)
{
    FCaptions.push_back(Caption);
    FColors.push_back(Color);
    FParent->Changed();
}

void TLegendColorList::Clear()
{
    if (FCaptions.empty())
        return;
    FCaptions.clear();
    FColors.clear();
    FParent->Changed();
}

TPlotLegend::TPlotLegend() = default;

TPlotLegend::~TPlotLegend() = default;

void TPlotLegend::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TPlotLegend::SetMargin(int Value)
{
    if (FMargin == Value)
        return;
    FMargin = Value;
    Changed();
}

void TPlotLegend::SetColorFrame(TColor Value)
{
    if (FFrameCol == Value)
        return;
    FFrameCol = Value;
    Changed();
}

void TPlotLegend::SetColorBackground(TColor Value)
{
    if (FBackCol == Value)
        return;
    FBackCol = Value;
    Changed();
}

void TPlotLegend::SetVertical(bool Value)
{
    if (FVertical == Value)
        return;
    FVertical = Value;
    Changed();
}

void TPlotLegend::SetFontSize(int Value)
{
    if (FFontSize == Value)
        return;
    FFontSize = Value;
    Changed();
}

QFont TPlotLegend::Font() const
{
    return ArialFont(std::max(FFontSize, 1));
}

std::vector<TLegendPlace> TPlotLegend::Layout() const
{
    std::vector<TLegendPlace> places;
    const int n = FColorList.Count();
    if (n == 0)
        return places;
    double xs = 1;
    double ys = 1;
    if (FSourceRect.Left != 0 || FSourceRect.Right != 0) {
        if (FSourceRect.Width() > 0)
            xs = static_cast<double>(FPaintRect.Width()) / FSourceRect.Width();
        if (FSourceRect.Height() > 0)
            ys = static_cast<double>(FPaintRect.Height()) / FSourceRect.Height();
    }
    const QFont font = Font();
    const int left = FPaintRect.Left + 1 + PixelOf(FMargin * xs);
    const int top = FPaintRect.Top + 1 + PixelOf(FMargin * ys);
    const int right = FPaintRect.Right - PixelOf(FMargin * xs) - 1;
    const int bottom = FPaintRect.Bottom - PixelOf(FMargin * ys) - 1;
    const int s = PixelOf(5 * ys);
    std::vector<int> widths;
    for (int i = 0; i < n; ++i)
        widths.push_back(TextWidthOn(FCanvas, font, FColorList.Captions(i)));

    if (FVertical) {
        const int width = 4 * s + *std::max_element(widths.begin(), widths.end());
        const int x0 = (left + right - width) / 2;
        const int height = 2 * s * (2 * n - 1);
        int y = (top + bottom - height) / 2;
        for (int i = 0; i < n; ++i) {
            places.push_back(TLegendPlace{QRect(x0, y, 2 * s, 2 * s), QPoint(x0 + 3 * s, y), widths[i]});
            y += 4 * s;
        }
        return places;
    }
    const int captionTop = (top + bottom - TextHeightOn(FCanvas, font)) / 2;
    const int boxTop = (top + bottom - 2 * s) / 2;
    const int boxBottom = (top + bottom + 2 * s) / 2;
    int total = 3 * s * n - 2;
    for (const int width : widths)
        total += width;
    // Equal gaps before the first entry, between entries and after the last.
    const int gap = (right - (left + total)) / (n + 1);
    int x = left;
    for (int i = 0; i < n; ++i) {
        x += gap;
        places.push_back(TLegendPlace{QRect(x, boxTop, 2 * s, boxBottom - boxTop),
                                      QPoint(x + 3 * s, captionTop), widths[i]});
        x += 3 * s + widths[i];
    }
    return places;
}

void TPlotLegend::Paint()
{
    if (!FCanvas || FColorList.Count() == 0)
        return;
    QPainter& canvas = *FCanvas;
    canvas.save();
    const std::vector<TLegendPlace> places = Layout();
    canvas.setFont(Font());
    for (int i = 0; i < FColorList.Count(); ++i) {
        const TLegendPlace& place = places[static_cast<std::size_t>(i)];
        const QRect& box = place.Box;
        canvas.fillRect(box, ColorToQColor(FColorList.Colors(i)));
        SetLinePen(canvas, clBlack);
        FrameRectangle(canvas, box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
        TextOutAt(canvas, place.CaptionAt.x(), place.CaptionAt.y(), FColorList.Captions(i), clBlack,
                  FBackCol);
    }
    canvas.restore();
}

void TPlotLegend::FillBitmap(QImage& Bmp, int AWidth, int AHeight)
{
    Bmp = QImage(std::max(AWidth, 1), std::max(AHeight, 1), QImage::Format_RGB32);
    Bmp.fill(Qt::white);
    QPainter painter(&Bmp);
    struct TTargetScope
    {
        TPlotLegend& Legend;
        QPainter* Canvas = Legend.FCanvas;
        TRect PaintRect = Legend.FPaintRect;
        TRect SourceRect = Legend.FSourceRect;
        ~TTargetScope()
        {
            Legend.FCanvas = Canvas;
            Legend.FPaintRect = PaintRect;
            Legend.FSourceRect = SourceRect;
        }
    } scope{*this};
    FCanvas = &painter;
    FPaintRect = FSourceRect = {0, 0, AWidth - 1, AHeight - 1};
    Paint();
}

void TPlotLegend::CopyToClipboard(int AWidth, int AHeight)
{
    QImage image;
    FillBitmap(image, AWidth, AHeight);
    QGuiApplication::clipboard()->setImage(image);
}
