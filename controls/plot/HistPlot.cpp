/*
 * Draws one or two histograms as bars inside a plot frame, and wraps that plot in a widget that
 * can also render it to an image or a printer. A changed histogram reaches HistChanged, which
 * ranges the axes first and then reports the change, so that the panel queues a repaint with the
 * new ranges in place. The plot only borrows its canvas: screen, bitmap and printer output each
 * put a target scope around Paint.
 */
#include "controls/plot/HistPlot.h"

#include "livestock/Hist.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

THistPlot::THistPlot()
{
    // A small editor's plot, and the larger text, take fewer labels.
    AxisBottom().SetSpreadLabels(true);
    AxisLeft().SetSpreadLabels(true);
    UpdateRange();
}

THistPlot::~THistPlot()
{
    Detach(FHist1);
    if (FHist2 != FHist1)
        Detach(FHist2);
}

void THistPlot::Detach(THist* Hist)
{
    // Only our own handler goes: another holder may have put its own there
    // since.
    if (!Hist)
        return;
    // std::function::target gives null when the handler is of another type, so a foreign handler
    // is recognised without being called.
    const auto* link = Hist->OnChange().target<THistLink>();
    if (link && link->Plot == this)
        Hist->SetOnChange({});
}

void THistPlot::Attach(THist*& Field, THist* Value)
{
    THist* old = Field;
    Field = Value;
    // Field already holds the new value here, so the old histogram is let go only when neither
    // slot shows it any more. With one histogram in both slots, replacing the first leaves the
    // handler in place for the second.
    if (old && old != FHist1 && old != FHist2)
        Detach(old);
    if (Value)
        Value->SetOnChange(THistLink{this});
    HistChanged();
}

void THistPlot::SetHist1(THist* Value)
{
    Attach(FHist1, Value);
}

void THistPlot::SetHist2(THist* Value)
{
    Attach(FHist2, Value);
}

void THistPlot::HistChanged()
{
    UpdateRange();
    Changed();
}

void THistPlot::SetFlag(bool& Field, bool Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void THistPlot::SetColor1(TColor Value)
{
    if (FColor1 == Value)
        return;
    FColor1 = Value;
    Changed();
}

void THistPlot::SetColor2(TColor Value)
{
    if (FColor2 == Value)
        return;
    FColor2 = Value;
    Changed();
}

void THistPlot::SetFrameBars(bool Value)
{
    SetFlag(FFrameBars, Value);
}

void THistPlot::SetGenerousRange(bool Value)
{
    SetFlag(FGenerousRange, Value);
}

void THistPlot::SetPattern1(TBrushStyle Value)
{
    if (FPattern1 == Value)
        return;
    FPattern1 = Value;
    Changed();
}

void THistPlot::SetPattern2(TBrushStyle Value)
{
    if (FPattern2 == Value)
        return;
    FPattern2 = Value;
    Changed();
}

// There is no test for an equal value: setting true again ranges the axis afresh, while false
// leaves the axis at the range it has.
void THistPlot::SetAutoXRange(bool Value)
{
    FAutoXRange = Value;
    HistChanged();
}

void THistPlot::SetAutoYRange(bool Value)
{
    FAutoYRange = Value;
    HistChanged();
}

void THistPlot::SetMeanArrow1(bool Value)
{
    SetFlag(FMeanArrow1, Value);
}

void THistPlot::SetMeanArrow2(bool Value)
{
    SetFlag(FMeanArrow2, Value);
}

bool THistPlot::Present(const THist* Hist) const
{
    return Hist && Hist->Count() != 0;
}

void THistPlot::UpdateRange()
{
    const THist* present[2] = {Present(FHist1) ? FHist1 : nullptr, Present(FHist2) ? FHist2 : nullptr};
    const bool any = present[0] || present[1];
    if (FAutoXRange) {
        double low = 0;
        double high = 1;
        if (any) {
            double width = 0;
            // The limits start out reversed, so the first histogram present replaces both; this
            // holds for values within these bounds.
            low = 2147483648.0;
            high = -2147483648.0;
            for (const THist* hist : present) {
                if (!hist)
                    continue;
                width = std::max<double>(width, hist->UnitsPerBin());
                low = std::min<double>(low, hist->Minimum());
                high = std::max<double>(high, hist->Maximum());
            }
            // The wider bin of the two histograms counts: values from 400 to 600 in bins of 10 and
            // 20 give an axis from 380 to 620.
            if (FGenerousRange) {
                low -= width;
                high += width;
            }
        }
        AxisBottom().SetMinValue(static_cast<float>(low));
        AxisBottom().SetMaxValue(static_cast<float>(high));
    }
    // A highest count of 18 gives an axis up to 18 / 0.9 = 20; without a histogram it runs from 0
    // to 1.
    if (FAutoYRange) {
        double high = 1;
        if (any) {
            double count = 0;
            for (const THist* hist : present) {
                if (hist)
                    count = std::max<double>(count, hist->MaxCount());
            }
            // A tenth of the height free above the highest bar.
            high = count / 0.9;
        }
        AxisLeft().SetMinValue(0);
        AxisLeft().SetMaxValue(static_cast<float>(high));
    }
}

// Carry shifts the bins by a part of a bin. With 10 units per bin and no carry, bin 3 runs from 30
// to 40, or from 25 to 35 when bins are centred. Bin -1 runs from -20 to -10, or from -10 to 0
// with FRuvelo set.
void THistPlot::BinEdges(const THist& Hist, int Bin, double& X1, double& X2) const
{
    const double u = Hist.UnitsPerBin();
    const double c = Hist.Carry();
    if (Hist.CenterBin()) {
        X1 = u * (c + Bin - 0.5);
        X2 = u * (Bin + 0.5 + c);
    } else if (Bin < 0 && !FRuvelo) {
        // As the histogram's Minimum counts a negative bin.
        X2 = u * (Bin + c);
        X1 = X2 - u;
    } else {
        X1 = u * (Bin + c);
        X2 = u * (Bin + 1 + c);
    }
}

void THistPlot::DrawBars(const THist* Hist, TColor Color, TBrushStyle Pattern)
{
    if (!Present(Hist) || Hist->MaxBin() < Hist->MinBin())
        return;
    QPainter& canvas = *Canvas();
    int yPrev = 0;
    const int first = Hist->MinBin();
    const int last = Hist->MaxBin();
    for (int bin = first; bin <= last; ++bin) {
        double x1 = 0;
        double x2 = 0;
        BinEdges(*Hist, bin, x1, x2);
        const float y = Hist->Data(bin);
        DrawBar(static_cast<float>(x1), static_cast<float>(x2), y, Color, Pattern, bin == first, bin == last,
                yPrev);
        if (FFrameBars) {
            const int left = AxisBottom().Position(x1);
            const int right = AxisBottom().Position(x2);
            const int top = AxisLeft().Position(y);
            canvas.save();
            SetLinePen(canvas, clBlack);
            // Pixel rows grow downwards, so the smaller row keeps the top of the frame from
            // falling below the plot's bottom edge.
            FrameRectangle(canvas, left, std::min(top, PlotRect().Bottom), right + 1, PlotRect().Bottom + 1);
            canvas.restore();
        }
        // Leaving here avoids stepping past the last bin, which would overflow if it were the
        // largest int.
        if (bin == last)
            break;
    }
}

int THistPlot::ArrowTipRow() const
{
    return PlotRect().Top + static_cast<int>(std::trunc(0.07 * (PlotRect().Bottom - PlotRect().Top)));
}

int THistPlot::ArrowSize() const
{
    // Whole division: a plot 300 pixels wide gives 10, and one narrower than 30 gives 0, which
    // leaves no triangle.
    return (PlotRect().Right - PlotRect().Left) / 30;
}

void THistPlot::DrawMeanArrow(int Column)
{
    QPainter& canvas = *Canvas();
    const int y0 = ArrowTipRow();
    const int n = ArrowSize();
    canvas.save();
    SetLinePen(canvas, clBlack);
    // Row i above the tip is 2i + 1 pixels wide, so the triangle points down at the mean. The loop
    // leaves out the tip's own row, which the vertical stroke after it fills.
    for (int i = 1; i <= n; ++i)
        DrawSegment(canvas, Column - i, y0 - i, Column + i + 1, y0 - i);
    DrawSegment(canvas, Column, y0, Column, y0 - n);
    canvas.restore();
}

void THistPlot::Paint()
{
    TPlotFrame::Paint();
    if (!Canvas())
        return;
    QPainter& canvas = *Canvas();
    SetClippingRegion(canvas);
    // The painter belongs to the caller, so the clipping must come off even when drawing throws;
    // the exception still goes on.
    try {
        DrawBars(FHist1, FColor1, FPattern1);
        DrawBars(FHist2, FColor2, FPattern2);
        if (FMeanArrow1 && Present(FHist1))
            DrawMeanArrow(AxisBottom().Position(FHist1->Mean()));
        if (FMeanArrow2 && Present(FHist2))
            DrawMeanArrow(AxisBottom().Position(FHist2->Mean()));
    } catch (...) {
        ClearClippingRegion(canvas);
        throw;
    }
    ClearClippingRegion(canvas);
    // The filled bars have covered the grid and the bottom line that the frame's paint drew, so
    // both are drawn again.
    RedrawGrid();
    AxisBottom().RedrawFrame();
}

THistPanel::THistPanel(QWidget* Parent) : TChartPanel(160, Parent), FHistPlot(std::make_unique<THistPlot>())
{
    FHistPlot->SetBoundRect(true);
    FHistPlot->SetColorBackground(Color());
    // update() only queues a repaint, so several property changes in a row cost one paint.
    FHistPlot->SetOnChange([this](TPlotFrame*) { update(); });
}

THistPanel::~THistPanel() = default;

void THistPanel::SetColor(TColor Value)
{
    TChartPanel::SetColor(Value);
    FHistPlot->SetColorBackground(Value);
}

void THistPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Guarded([&] {
        PaintBackground(painter, rect());
        // The plot is painting on the printer: its canvas is not ours.
        if (FPrinting || !isVisible())
            return;
        const TRect client = TRect::FromQRect(rect());
        const TPlotTargetScope target(*FHistPlot, painter, client, client);
        FHistPlot->Paint();
    });
}

void THistPanel::FillBitmap(QImage& Bmp, int AWidth, int AHeight)
{
    // A QImage without width or height is null and cannot be painted on, hence at least one pixel
    // each way.
    Bmp = QImage(std::max(AWidth, 1), std::max(AHeight, 1), QImage::Format_RGB32);
    Bmp.fill(ColorToQColor(Color()));
    {
        // The inner block ends the painter before the caller gets the image.
        QPainter painter(&Bmp);
        const TRect area{0, 0, AWidth - 1, AHeight - 1};
        const TPlotTargetScope target(*FHistPlot, painter, area, area);
        FHistPlot->Paint();
        FHistPlot->RedrawFrame();
    }
    update();
}

void THistPanel::FillJPEG(QByteArray& Jpg, int AWidth, int AHeight)
{
    QImage image;
    FillBitmap(image, AWidth, AHeight);
    Jpg = EncodeJPEG(image);
}

void THistPanel::Print(QPainter& ACanvas, const TRect& ARect)
{
    // Declared before the target scope and so destroyed after it: the plot has left the printer's
    // canvas before FPrinting falls and a screen repaint is asked for, also when Paint throws.
    struct TPrintingScope
    {
        THistPanel& Panel;
        ~TPrintingScope()
        {
            Panel.FPrinting = false;
            Panel.update();
        }
    } printing{*this};
    FPrinting = true;
    const TPlotTargetScope target(*FHistPlot, ACanvas, ARect, TRect::FromQRect(rect()));
    FHistPlot->Paint();
}
