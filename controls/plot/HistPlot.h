#pragma once

#include "controls/plot/ChartPanel.h"
#include "controls/plot/PlotFrame.h"

#include <memory>

class THist;

// A chart of one or two live-weight histograms drawn as stepped bars, its
// axes ranged from them, each histogram's mean marked with an arrow.
//
// The plot puts its own handler into a histogram's OnChange, so that a
// change of the histogram re-ranges and repaints it, and takes the handler
// back when it is given another histogram or destroyed. A histogram must
// outlive its time in the plot.
class THistPlot : public TPlotFrame
{
public:
    THistPlot();
    ~THistPlot() override;

    THist* Hist1() const { return FHist1; }
    void SetHist1(THist* Value);
    THist* Hist2() const { return FHist2; }
    void SetHist2(THist* Value);
    TColor Color1() const { return FColor1; }
    void SetColor1(TColor Value);
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor Value);
    // Each bar framed in black.
    bool FrameBars() const { return FFrameBars; }
    void SetFrameBars(bool Value);
    // The automatic x range one bin wider at each end.
    bool GenerousRange() const { return FGenerousRange; }
    void SetGenerousRange(bool Value);
    // bsClear fills solid; a hatch draws black lines over the colour.
    TBrushStyle Pattern1() const { return FPattern1; }
    void SetPattern1(TBrushStyle Value);
    TBrushStyle Pattern2() const { return FPattern2; }
    void SetPattern2(TBrushStyle Value);
    bool AutoXRange() const { return FAutoXRange; }
    void SetAutoXRange(bool Value);
    bool AutoYRange() const { return FAutoYRange; }
    void SetAutoYRange(bool Value);
    bool MeanArrow1() const { return FMeanArrow1; }
    void SetMeanArrow1(bool Value);
    bool MeanArrow2() const { return FMeanArrow2; }
    void SetMeanArrow2(bool Value);
    // Negative bins stand at their own place instead of one bin further
    // left.
    bool Ruvelo() const { return FRuvelo; }
    void SetRuvelo(bool Value) { FRuvelo = Value; }

    // The frame's paint, then the bars, the mean arrows, the grid and the
    // bottom frame line over them.
    void Paint() override;
    // The axes' ranges from the histograms present.
    void UpdateRange();
    // The edges of a histogram's bin in weight units, as the bars draw it.
    void BinEdges(const THist& Hist, int Bin, double& X1, double& X2) const;
    // The mean arrow's rows and columns: its tip row, and its size n (the
    // base is 2n + 1 pixels wide, n rows above the tip).
    int ArrowTipRow() const;
    int ArrowSize() const;

    // What the plot puts into a histogram's OnChange.
    struct THistLink
    {
        THistPlot* Plot;
        void operator()(THist&) const { Plot->HistChanged(); }
    };

private:
    void HistChanged();
    void Attach(THist*& Field, THist* Value);
    void Detach(THist* Hist);
    bool Present(const THist* Hist) const;
    void DrawBars(const THist* Hist, TColor Color, TBrushStyle Pattern);
    void DrawMeanArrow(int Column);
    void SetFlag(bool& Field, bool Value);

    THist* FHist1 = nullptr;
    THist* FHist2 = nullptr;
    TColor FColor1 = clBlack;
    TColor FColor2 = clBlack;
    bool FFrameBars = true;
    bool FGenerousRange = false;
    TBrushStyle FPattern1 = bsClear;
    TBrushStyle FPattern2 = bsClear;
    bool FAutoXRange = true;
    bool FAutoYRange = true;
    bool FMeanArrow1 = false;
    bool FMeanArrow2 = false;
    bool FRuvelo = false;
};

// A control that shows a histogram plot. While it prints, a repaint on the
// screen draws only its background, as the plot paints on the printer.
class THistPanel : public TChartPanel
{
public:
    explicit THistPanel(QWidget* Parent = nullptr);
    ~THistPanel() override;

    THistPlot& Plot() const { return *FHistPlot; }
    // Also the background behind the axes.
    void SetColor(TColor Value) override;
    bool Printing() const { return FPrinting; }

    void FillBitmap(QImage& Bmp, int AWidth, int AHeight);
    void FillJPEG(QByteArray& Jpg, int AWidth, int AHeight);
    // The plot in a rectangle of a printer's canvas, laid out for the
    // panel's size.
    void Print(QPainter& ACanvas, const TRect& ARect);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    std::unique_ptr<THistPlot> FHistPlot;
    bool FPrinting = false;
};
