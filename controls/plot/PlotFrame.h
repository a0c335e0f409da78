#pragma once

#include "controls/plot/PlotAxis.h"

#include <QPoint>
#include <QRegion>

#include <functional>
#include <memory>

class QImage;
class QPainter;
class TPlotPanel;

enum TMarkerStyle
{
    msBullseye,
    msGreenDot
};

// The engine of every chart. It holds four axes, works out the plot
// rectangle inside the paint rectangle, fills it, has the axes paint their
// ticks, labels, grid lines, frame lines and captions, and then hands the
// canvas to its owner, who draws the series with the axes' mapping and the
// primitives below. It keeps nothing of a paint but the plot rectangle.
//
// The same frame paints on the screen, into images and on a printer: it
// lays itself out for the paint rectangle on the canvas' device, its
// margin, ticks and gaps grown with the device's resolution
// (DeviceScale) and its texts measured there; a SourceRect of another size
// (the rectangle the chart was laid out for on the screen) scales the
// margin by PaintRect / SourceRect instead.
class TPlotFrame
{
public:
    using TChangeEvent = std::function<void(TPlotFrame* Sender)>;
    // The frame's own paint event: the canvas and the whole paint rectangle.
    using TPaintEvent = std::function<void(TPlotFrame* Sender, QPainter& ACanvas, TRect ARect)>;

    TPlotFrame();
    virtual ~TPlotFrame();
    TPlotFrame(const TPlotFrame&) = delete;
    TPlotFrame& operator=(const TPlotFrame&) = delete;

    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    TColor ColorPlot() const { return FPlotCol; }
    void SetColorPlot(TColor Value);
    // Also the colour of the four axes' lines and ticks.
    TColor ColorFrame() const { return FFrameCol; }
    void SetColorFrame(TColor Value);
    TColor ColorGrid() const { return FGridCol; }
    void SetColorGrid(TColor Value);
    // Also the colour behind the four axes' labels.
    TColor ColorBackground() const { return FBackCol; }
    void SetColorBackground(TColor Value);
    // The plot rectangle's width to height in a panel wider than that; 0 for
    // any.
    float AspectRatio() const { return FAspectRatio; }
    void SetAspectRatio(float Value);
    TPlotAxis& AxisLeft() const { return *FAxisLeft; }
    TPlotAxis& AxisRight() const { return *FAxisRight; }
    TPlotAxis& AxisTop() const { return *FAxisTop; }
    TPlotAxis& AxisBottom() const { return *FAxisBottom; }
    // Setting an axis copies the other axis' settings (TPlotAxis::Assign).
    void SetAxisLeft(const TPlotAxis& Value) { FAxisLeft->Assign(Value); }
    void SetAxisRight(const TPlotAxis& Value) { FAxisRight->Assign(Value); }
    void SetAxisTop(const TPlotAxis& Value) { FAxisTop->Assign(Value); }
    void SetAxisBottom(const TPlotAxis& Value) { FAxisBottom->Assign(Value); }
    // Off: the plot rectangle is the paint rectangle.
    bool BoundRect() const { return FBoundRect; }
    void SetBoundRect(bool Value);
    bool SolidGrids() const { return FSolidGrids; }
    void SetSolidGrids(bool Value);
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }
    void SetOnPaint(TPaintEvent Handler) { FOnPaint = std::move(Handler); }

    // Where the next paint goes; set before each paint, without a change.
    QPainter* Canvas() const { return FCanvas; }
    void SetCanvas(QPainter* Value) { FCanvas = Value; }
    const TRect& PaintRect() const { return FPaintRect; }
    void SetPaintRect(const TRect& Value) { FPaintRect = Value; }
    const TRect& SourceRect() const { return FSourceRect; }
    void SetSourceRect(const TRect& Value) { FSourceRect = Value; }
    TPlotPanel* PlotPanel() const { return FPlotPanel; }
    void SetPlotPanel(TPlotPanel* Value) { FPlotPanel = Value; }
    // The plot rectangle of the last paint: mouse handlers map from it.
    const TRect& PlotRect() const { return FPlotRect; }

    // Fills the plot rectangle, paints the axes and raises OnPaint.
    virtual void Paint();
    // The axes' frame lines and grid lines once more (bottom, left, top,
    // right), over what the owner drew.
    void RedrawFrame();
    void RedrawGrid();
    // Clips the canvas to the inside of the plot rectangle, and back to the
    // clip it had before.
    void SetClippingRegion(QPainter& TheCanvas);
    void ClearClippingRegion(QPainter& TheCanvas);

    // One step of a stepped bar series from x1 to x2 up to y: a fill (solid
    // for bsClear, else a hatch of ALineColor over AColor) and an outline in
    // ALineColor that continues from the previous step's top (YPrev), opens
    // on the zero line at the first step and closes to it after the last.
    void DrawBar1(float x1, float x2, float y, TColor AColor, TColor ALineColor, TBrushStyle AStyle,
                  bool FirstTime, bool LastTime, int& YPrev);
    void DrawBar(float x1, float x2, float y, TColor AColor, TBrushStyle AStyle, bool FirstTime,
                 bool LastTime, int& YPrev);
    // The area under the segment (x1, y1)-(x2, y2), its outline in black.
    void DrawPolyBar1(float x1, float y1, float x2, float y2, TColor ALineColor, TColor ABackColor,
                      TBrushStyle AStyle, bool FirstTime, bool LastTime, bool Lines, int& YPrev);
    void DrawPolyBar(float x1, float y1, float x2, float y2, TColor AColor, TBrushStyle AStyle,
                     bool FirstTime, bool LastTime, int& YPrev);
    // The band between an upper and a lower segment; its outline is closed
    // at its right end only.
    void DrawPolyShape1(float x1, float y1Hi, float y1Lo, float x2, float y2Hi, float y2Lo, TColor ALineColor,
                        TColor ABackColor, TBrushStyle AStyle, bool FirstTime, bool LastTime, bool Lines,
                        int& YPrev1, int& YPrev2);
    void DrawPolyShape(float x1, float y1Hi, float y1Lo, float x2, float y2Hi, float y2Lo, TColor AColor,
                       TBrushStyle AStyle, bool FirstTime, bool LastTime, int& YPrev1, int& YPrev2);
    void DrawMarker(float x, float y, TMarkerStyle AStyle);
    // Pixels in a millimetre of the canvas (leaves the canvas font at Arial
    // 100 points).
    double PixelsPerMm();

    // The chart alone in a new image of the size, on white.
    void FillBitmap(QImage& Bmp, int AWidth, int AHeight);
    void CopyToClipboard(int AWidth, int AHeight);
    // Adds Delta points to the fonts of the four axes.
    void ScaleFonts(int Delta);

    // The canvas' pen position, as the outlines continue from one call to
    // the next: MoveTo goes there, LineTo draws there in the current pen
    // leaving the end point out.
    void MoveTo(int X, int Y) { FPenPos = QPoint(X, Y); }
    void LineTo(int X, int Y);
    QPoint PenPos() const { return FPenPos; }

    // Raises OnChange.
    void Changed();

private:
    void DrawGrid(TPlotAxis* Sender, bool Vertical, int Pos);
    void SetColor(TColor& Field, TColor Value);
    int XPixel(float Value) const { return FAxisBottom->Position(Value); }
    int YPixel(float Value) const { return FAxisLeft->Position(Value); }
    void SetAxesCanvas(QPainter* Canvas);

    int FMargin = 10;
    TColor FPlotCol = clBtnFace;
    TColor FFrameCol = clBlack;
    TColor FGridCol = clWhite;
    TColor FBackCol = clBlack;
    float FAspectRatio = 0;
    std::unique_ptr<TPlotAxis> FAxisLeft;
    std::unique_ptr<TPlotAxis> FAxisRight;
    std::unique_ptr<TPlotAxis> FAxisTop;
    std::unique_ptr<TPlotAxis> FAxisBottom;
    TChangeEvent FOnChange;
    bool FClipped = false;
    bool FHadClip = false;
    QRegion FOldClip;
    QPainter* FCanvas = nullptr;
    TRect FPaintRect;
    TRect FSourceRect;
    bool FSolidGrids = false;
    TPlotPanel* FPlotPanel = nullptr;
    bool FBoundRect = true;
    TPaintEvent FOnPaint;
    TRect FPlotRect;
    QPoint FPenPos;
};

// Points a frame at a canvas and rectangles for one painting, and puts back
// the canvas and rectangles it had (also its axes' canvas) however the
// painting ends, so that the frame never keeps a painter that is gone.
class TPlotTargetScope
{
public:
    TPlotTargetScope(TPlotFrame& Frame, QPainter& Canvas, const TRect& APaintRect, const TRect& ASourceRect);
    ~TPlotTargetScope();
    TPlotTargetScope(const TPlotTargetScope&) = delete;
    TPlotTargetScope& operator=(const TPlotTargetScope&) = delete;

private:
    TPlotFrame& FFrame;
    QPainter* FCanvas;
    TRect FPaintRect;
    TRect FSourceRect;
};
