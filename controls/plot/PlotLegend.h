#pragma once

#include "controls/plot/LegendRows.h"
#include "controls/plot/PlotTypes.h"

#include <QPoint>

#include <functional>
#include <vector>

class QImage;
class QPainter;
class TPlotLegend;

// The entries of a legend: a caption and its colour each, in order. Every
// change repaints the legend.
class TLegendColorList
{
public:
    explicit TLegendColorList(TPlotLegend* AParent) : FParent(AParent) {}

    void Add(const QString& Caption, TColor Color);
    void Clear();
    int Count() const { return static_cast<int>(FCaptions.size()); }
    const QString& Captions(int Index) const { return FCaptions.at(static_cast<std::size_t>(Index)); }
    TColor Colors(int Index) const { return FColors.at(static_cast<std::size_t>(Index)); }

private:
    TPlotLegend* FParent;
    std::vector<QString> FCaptions;
    std::vector<TColor> FColors;
};

// Where the last paint put one entry: its box and the top-left corner and
// width of its caption.
struct TLegendPlace
{
    QRect Box;
    QPoint CaptionAt;
    int CaptionWidth = 0;
};

// A row (or column) of coloured boxes with captions, spread evenly over the
// paint rectangle. Entries too wide to stand side by side with room between
// them go on in more rows (ArrangeLegendRows), so that no caption runs into
// the next entry's box.
class TPlotLegend
{
public:
    using TChangeEvent = std::function<void(TPlotLegend* Sender)>;

    TPlotLegend();
    ~TPlotLegend();
    TPlotLegend(const TPlotLegend&) = delete;
    TPlotLegend& operator=(const TPlotLegend&) = delete;

    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    // Kept, not painted.
    TColor ColorFrame() const { return FFrameCol; }
    void SetColorFrame(TColor Value);
    TLegendColorList& ColorList() { return FColorList; }
    const TLegendColorList& ColorList() const { return FColorList; }
    // Behind the captions.
    TColor ColorBackground() const { return FBackCol; }
    void SetColorBackground(TColor Value);
    // One entry under another instead of side by side.
    bool Vertical() const { return FVertical; }
    void SetVertical(bool Value);
    int FontSize() const { return FFontSize; }
    void SetFontSize(int Value);
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }

    QPainter* Canvas() const { return FCanvas; }
    void SetCanvas(QPainter* Value) { FCanvas = Value; }
    const TRect& PaintRect() const { return FPaintRect; }
    void SetPaintRect(const TRect& Value) { FPaintRect = Value; }
    const TRect& SourceRect() const { return FSourceRect; }
    void SetSourceRect(const TRect& Value) { FSourceRect = Value; }

    // Nothing when there are no entries.
    void Paint();
    // Where each entry goes on the canvas now.
    std::vector<TLegendPlace> Layout() const;
    // The rows the entries take across the paint rectangle now.
    int RowCount() const;
    // The height a paint rectangle Width pixels wide needs for every row,
    // where one row is given OneRowHeight; measured on the canvas, or the
    // screen without one.
    int HeightFor(int Width, int OneRowHeight) const;
    void FillBitmap(QImage& Bmp, int AWidth, int AHeight);
    void CopyToClipboard(int AWidth, int AHeight);

    void Changed();

private:
    // What a layout measures on the canvas.
    struct TMeasures
    {
        double XScale = 1;
        double YScale = 1;
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
        // Half a box's side.
        int Box = 0;
        int TextHeight = 0;
        std::vector<int> Widths;
        TLegendRows Rows;
    };
    TMeasures Measures(const TRect& Paint, const TRect& Source) const;
    QFont Font() const;

    int FMargin = 10;
    TColor FFrameCol = clBlack;
    TLegendColorList FColorList{this};
    TColor FBackCol = clBtnFace;
    TChangeEvent FOnChange;
    QPainter* FCanvas = nullptr;
    TRect FPaintRect;
    TRect FSourceRect;
    bool FVertical = false;
    int FFontSize = 10;
};
