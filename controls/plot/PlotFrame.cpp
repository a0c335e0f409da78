/*
 * Lays a chart out on a canvas, paints its four axes and lets the owner draw the series on top. A
 * painting starts by pointing the frame at a canvas and rectangles, as TPlotTargetScope does;
 * Paint then derives the plot rectangle, gives the axes their pixel ranges and raises OnPaint. The
 * bar, band and marker primitives map values with those ranges, and the outlines share one pen
 * position, so they belong after the axes are placed. Each axis reports back through two handlers,
 * one for changes and one for grid lines, which the frame draws across the plot rectangle.
 */
#include "controls/plot/PlotFrame.h"

#include "controls/plot/DeviceScale.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstdlib>

namespace {

QPolygon Quad(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    QPolygon area;
    area << QPoint(X1, Y1) << QPoint(X2, Y2) << QPoint(X3, Y3) << QPoint(X4, Y4);
    return area;
}

} // namespace

TPlotFrame::TPlotFrame()
    : FAxisLeft(std::make_unique<TPlotAxis>()), FAxisRight(std::make_unique<TPlotAxis>()),
      FAxisTop(std::make_unique<TPlotAxis>()), FAxisBottom(std::make_unique<TPlotAxis>())
{
    FAxisBottom->SetAxisOrientation(aoBottom);
    FAxisLeft->SetAxisOrientation(aoLeft);
    FAxisRight->SetAxisOrientation(aoRight);
    FAxisTop->SetAxisOrientation(aoTop);
    for (TPlotAxis* axis : {FAxisLeft.get(), FAxisRight.get(), FAxisTop.get(), FAxisBottom.get()})
        axis->SetShowGrid(false);
    FAxisTop->SetShowLabels(false);
    FAxisTop->SetShowTickMarks(false);
    FAxisRight->SetShowLabels(false);
    FAxisRight->SetShowTickMarks(false);
    FAxisRight->SetShowCaptions(false);
    for (TPlotAxis* axis : {FAxisLeft.get(), FAxisRight.get(), FAxisTop.get(), FAxisBottom.get()}) {
        // The handlers keep a bare pointer to the frame, which holds because the frame owns the
        // axes and cannot be copied. They are set last, so the settings above reach no handler.
        axis->SetOnChange([this](TPlotAxis*) { Changed(); });
        axis->SetOnDrawGrid(
            [this](TPlotAxis* Sender, bool Vertical, int Pos) { DrawGrid(Sender, Vertical, Pos); });
    }
}

TPlotFrame::~TPlotFrame() = default;

// The frame's present canvas and rectangles are read in the initialisers, before the body
// overwrites them, so scopes can be nested as long as they end in reverse order.
TPlotTargetScope::TPlotTargetScope(TPlotFrame& Frame, QPainter& Canvas, const TRect& APaintRect,
                                   const TRect& ASourceRect)
    : FFrame(Frame), FCanvas(Frame.Canvas()), FPaintRect(Frame.PaintRect()), FSourceRect(Frame.SourceRect())
{
    Frame.SetCanvas(&Canvas);
    Frame.SetPaintRect(APaintRect);
    Frame.SetSourceRect(ASourceRect);
}

TPlotTargetScope::~TPlotTargetScope()
{
    FFrame.SetCanvas(FCanvas);
    FFrame.SetPaintRect(FPaintRect);
    FFrame.SetSourceRect(FSourceRect);
    // Paint hands its canvas on to the axes, so they must let go of it here too; otherwise they
    // would keep pointing at a painter that has ended.
    for (TPlotAxis* axis : {&FFrame.AxisLeft(), &FFrame.AxisRight(), &FFrame.AxisTop(), &FFrame.AxisBottom()})
        axis->SetCanvas(FCanvas);
}

void TPlotFrame::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TPlotFrame::SetColor(TColor& Field, TColor Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TPlotFrame::SetMargin(int Value)
{
    if (FMargin == Value)
        return;
    FMargin = Value;
    Changed();
}

void TPlotFrame::SetColorPlot(TColor Value)
{
    SetColor(FPlotCol, Value);
}

void TPlotFrame::SetColorFrame(TColor Value)
{
    // An equal colour returns before the loop, so an axis that was recoloured on its own keeps its
    // colour.
    if (FFrameCol == Value)
        return;
    FFrameCol = Value;
    for (TPlotAxis* axis : {FAxisLeft.get(), FAxisRight.get(), FAxisTop.get(), FAxisBottom.get()})
        axis->SetAxisColor(Value);
    Changed();
}

void TPlotFrame::SetColorGrid(TColor Value)
{
    SetColor(FGridCol, Value);
}

void TPlotFrame::SetColorBackground(TColor Value)
{
    if (FBackCol == Value)
        return;
    FBackCol = Value;
    for (TPlotAxis* axis : {FAxisLeft.get(), FAxisRight.get(), FAxisTop.get(), FAxisBottom.get()})
        axis->SetBackgroundColor(Value);
    Changed();
}

void TPlotFrame::SetAspectRatio(float Value)
{
    if (FAspectRatio == Value)
        return;
    FAspectRatio = Value;
    Changed();
}

void TPlotFrame::SetBoundRect(bool Value)
{
    if (FBoundRect == Value)
        return;
    FBoundRect = Value;
    Changed();
}

void TPlotFrame::SetSolidGrids(bool Value)
{
    if (FSolidGrids == Value)
        return;
    FSolidGrids = Value;
    Changed();
}

void TPlotFrame::SetAxesCanvas(QPainter* Canvas)
{
    for (TPlotAxis* axis : {FAxisLeft.get(), FAxisRight.get(), FAxisTop.get(), FAxisBottom.get()})
        axis->SetCanvas(Canvas);
}

void TPlotFrame::Paint()
{
    if (!FCanvas)
        return;
    QPainter& canvas = *FCanvas;
    // A chart laid out for the paint rectangle itself (no source, or the
    // same) takes its margin in screen pixels of the device; one laid out
    // for another rectangle scales it by the two.
    double xs = DeviceScale(canvas.device());
    double ys = xs;
    // A source rectangle whose Left and Right are both 0 counts as none. With a source 400 wide
    // and a paint rectangle 800 wide, xs becomes 2 and a margin of 10 takes 20 pixels on each
    // side.
    const bool laidOutElsewhere =
        (FSourceRect.Left != 0 || FSourceRect.Right != 0) &&
        (FSourceRect.Width() != FPaintRect.Width() || FSourceRect.Height() != FPaintRect.Height());
    if (laidOutElsewhere) {
        xs = 1;
        ys = 1;
        if (FSourceRect.Width() > 0)
            xs = static_cast<double>(FPaintRect.Width()) / FSourceRect.Width();
        if (FSourceRect.Height() > 0)
            ys = static_cast<double>(FPaintRect.Height()) / FSourceRect.Height();
    }
    SetAxesCanvas(FCanvas);

    TRect plot = FPaintRect;
    if (FBoundRect) {
        const int mx = PixelOf(FMargin * xs);
        const int my = PixelOf(FMargin * ys);
        // A paint rectangle starting at 0, a margin of 10 at scale 1 and 30 pixels of axis space
        // put the plot's left edge at 0 + 1 + 10 + 30 = 41.
        plot.Left = FPaintRect.Left + 1 + mx + FAxisLeft->AxisSpace();
        plot.Top = FPaintRect.Top + 1 + my + FAxisTop->AxisSpace();
        plot.Right = FPaintRect.Right - mx - FAxisRight->AxisSpace() - 1;
        plot.Bottom = FPaintRect.Bottom - my - FAxisBottom->AxisSpace() - 1;
    }
    // A plot keeps its aspect ratio by narrowing, centred, in a panel wider
    // than the ratio; in a taller one it fills the height, which pulled up
    // to the ratio would leave the panel's foot empty and the plot in its
    // corner.
    if (FAspectRatio != 0) {
        const double w = std::abs(plot.Right - plot.Left);
        const double h = std::abs(plot.Bottom - plot.Top);
        // A plot from 0 to 400 across and 200 high has the ratio 2; with FAspectRatio 1.5 its
        // width becomes 300 and it runs from 50 to 350. The zero tests guard the division.
        if (w != 0 && h != 0 && FAspectRatio < w / h) {
            const int width = PixelOf(FAspectRatio * h);
            plot.Left = (plot.Left + plot.Right) / 2 - width / 2;
            plot.Right = plot.Left + width;
        }
    }
    // Stored before the axes paint, as their grid lines come back through DrawGrid, which takes
    // its ends from FPlotRect; any later, they would span the previous paint's rectangle.
    FPlotRect = plot;

    FillArea(canvas, plot.Left, plot.Top, plot.Right, plot.Bottom, FPlotCol);
    const auto place = [](TPlotAxis& Axis, int Min, int Max, int Location) {
        Axis.SetMinPosition(Min);
        Axis.SetMaxPosition(Max);
        Axis.SetLocation(Location);
        Axis.Paint();
    };
    // A title wider than the plot keeps within the chart.
    for (TPlotAxis* axis : {FAxisBottom.get(), FAxisTop.get()})
        axis->SetCaptionRoom(FPaintRect.Left, FPaintRect.Right);
    place(*FAxisBottom, plot.Left, plot.Right, plot.Bottom);
    place(*FAxisTop, plot.Left, plot.Right, plot.Top);
    place(*FAxisLeft, plot.Top, plot.Bottom, plot.Left);
    place(*FAxisRight, plot.Top, plot.Bottom, plot.Right);
    if (FOnPaint) {
        // A failing owner leaves the painter as it found it.
        canvas.save();
        try {
            FOnPaint(this, canvas, FPaintRect);
        } catch (...) {
            canvas.restore();
            throw;
        }
        canvas.restore();
    }
}

void TPlotFrame::RedrawFrame()
{
    for (TPlotAxis* axis : {FAxisBottom.get(), FAxisLeft.get(), FAxisTop.get(), FAxisRight.get()})
        axis->RedrawFrame();
}

void TPlotFrame::RedrawGrid()
{
    for (TPlotAxis* axis : {FAxisBottom.get(), FAxisLeft.get(), FAxisTop.get(), FAxisRight.get()})
        axis->RedrawGrid();
}

// Pos is a pixel, an x for a vertical line and a y for a horizontal one; the line's ends come from
// the plot rectangle of the current paint.
void TPlotFrame::DrawGrid(TPlotAxis* Sender, bool Vertical, int Pos)
{
    QPainter* canvas = Sender->Canvas();
    if (!canvas)
        return;
    canvas->save();
    SetLinePen(*canvas, FGridCol);
    const int from = Vertical ? FPlotRect.Top : FPlotRect.Left;
    const int to = Vertical ? FPlotRect.Bottom : FPlotRect.Right;
    if (FSolidGrids) {
        if (Vertical)
            DrawSegment(*canvas, Pos, from, Pos, to);
        else
            DrawSegment(*canvas, from, Pos, to, Pos);
    } else {
        DrawOddDots(*canvas, Vertical, Pos, from, to);
    }
    canvas->restore();
}

void TPlotFrame::SetClippingRegion(QPainter& TheCanvas)
{
    // Only the first call stores the old clip. A second one before ClearClippingRegion would
    // otherwise store the clip set here and lose the painter's own.
    if (!FClipped) {
        FHadClip = TheCanvas.hasClipping();
        FOldClip = FHadClip ? TheCanvas.clipRegion() : QRegion();
        FClipped = true;
    }
    // Both corners belong to this QRect: a plot from 41 to 489 is clipped to 42 to 488, which
    // keeps drawing off the frame lines at the edges.
    TheCanvas.setClipRect(QRect(QPoint(FPlotRect.Left + 1, FPlotRect.Top + 1),
                                QPoint(FPlotRect.Right - 1, FPlotRect.Bottom - 1)));
}

void TPlotFrame::ClearClippingRegion(QPainter& TheCanvas)
{
    if (!FClipped)
        return;
    FClipped = false;
    // A painter that had no clip needs clipping switched off; setting the empty FOldClip as its
    // region would hide everything drawn afterwards.
    if (FHadClip)
        TheCanvas.setClipRegion(FOldClip);
    else
        TheCanvas.setClipping(false);
    FOldClip = QRegion();
}

void TPlotFrame::LineTo(int X, int Y)
{
    if (FCanvas)
        DrawSegment(*FCanvas, FPenPos.x(), FPenPos.y(), X, Y);
    FPenPos = QPoint(X, Y);
}

void TPlotFrame::DrawBar1(float x1, float x2, float y, TColor AColor, TColor ALineColor, TBrushStyle AStyle,
                          bool FirstTime, bool LastTime, int& YPrev)
{
    if (!FCanvas)
        return;
    const int px1 = XPixel(x1);
    const int px2 = XPixel(x2);
    const int py0 = YPixel(0);
    const int py = YPixel(y);
    FillStyled(*FCanvas, Quad(px1, py0, px2, py0, px2, py, px1, py), AColor, ALineColor, AColor, AStyle);
    FCanvas->save();
    SetLinePen(*FCanvas, ALineColor);
    // A later step starts at the previous top: with YPrev 100 and a new top at 60, the outline
    // runs along the left edge from 100 to 60 and then across. The caller keeps YPrev between
    // calls and passes the steps in order.
    MoveTo(px1, FirstTime ? py0 : YPrev);
    LineTo(px1, py);
    LineTo(px2, py);
    if (LastTime)
        LineTo(px2, py0);
    FCanvas->restore();
    YPrev = py;
}

void TPlotFrame::DrawBar(float x1, float x2, float y, TColor AColor, TBrushStyle AStyle, bool FirstTime,
                         bool LastTime, int& YPrev)
{
    DrawBar1(x1, x2, y, AColor, clBlack, AStyle, FirstTime, LastTime, YPrev);
}

void TPlotFrame::DrawPolyBar1(float x1, float y1, float x2, float y2, TColor ALineColor, TColor ABackColor,
                              TBrushStyle AStyle, bool FirstTime, bool LastTime, bool Lines, int& YPrev)
{
    if (!FCanvas)
        return;
    const int px1 = XPixel(x1);
    const int px2 = XPixel(x2);
    const int py0 = YPixel(0);
    const int py1 = YPixel(y1);
    const int py2 = YPixel(y2);
    FillStyled(*FCanvas, Quad(px1, py0, px1, py1, px2, py2, px2, py0), ABackColor, ALineColor, clWhite,
               AStyle);
    // Unlike in DrawBar1, a later segment continues from the pen position the last call left, so
    // nothing else may move the pen between the calls. The line to YPrev bridges a gap between two
    // segments.
    if (Lines) {
        FCanvas->save();
        SetLinePen(*FCanvas, clBlack);
        if (FirstTime)
            MoveTo(px1, py0);
        else
            LineTo(px1, YPrev);
        LineTo(px1, py1);
        LineTo(px2, py2);
        if (LastTime)
            LineTo(px2, py0);
        FCanvas->restore();
    }
    YPrev = py2;
}

void TPlotFrame::DrawPolyBar(float x1, float y1, float x2, float y2, TColor AColor, TBrushStyle AStyle,
                             bool FirstTime, bool LastTime, int& YPrev)
{
    DrawPolyBar1(x1, y1, x2, y2, clBlack, AColor, AStyle, FirstTime, LastTime, true, YPrev);
}

void TPlotFrame::DrawPolyShape1(float x1, float y1Hi, float y1Lo, float x2, float y2Hi, float y2Lo,
                                TColor ALineColor, TColor ABackColor, TBrushStyle AStyle, bool FirstTime,
                                bool LastTime, bool Lines, int& YPrev1, int& YPrev2)
{
    if (!FCanvas)
        return;
    const int px1 = XPixel(x1);
    const int px2 = XPixel(x2);
    const int py1Hi = YPixel(y1Hi);
    const int py1Lo = YPixel(y1Lo);
    const int py2Hi = YPixel(y2Hi);
    const int py2Lo = YPixel(y2Lo);
    FillStyled(*FCanvas, Quad(px1, py1Lo, px1, py1Hi, px2, py2Hi, px2, py2Lo), ABackColor, ALineColor,
               clWhite, AStyle);
    if (Lines) {
        FCanvas->save();
        SetLinePen(*FCanvas, clBlack);
        // Both edges share the one pen position, so each is drawn whole after its own MoveTo. The
        // first band starts at its own corners, which leaves the left side open; later ones step
        // from YPrev1 and YPrev2 to the new heights.
        MoveTo(px1, FirstTime ? py1Hi : YPrev1);
        LineTo(px1, py1Hi);
        LineTo(px2, py2Hi);
        if (LastTime)
            LineTo(px2, py2Lo);
        MoveTo(px1, FirstTime ? py1Lo : YPrev2);
        LineTo(px1, py1Lo);
        LineTo(px2, py2Lo);
        FCanvas->restore();
    }
    YPrev1 = py2Hi;
    YPrev2 = py2Lo;
}

void TPlotFrame::DrawPolyShape(float x1, float y1Hi, float y1Lo, float x2, float y2Hi, float y2Lo,
                               TColor AColor, TBrushStyle AStyle, bool FirstTime, bool LastTime, int& YPrev1,
                               int& YPrev2)
{
    DrawPolyShape1(x1, y1Hi, y1Lo, x2, y2Hi, y2Lo, clBlack, AColor, AStyle, FirstTime, LastTime, true, YPrev1,
                   YPrev2);
}

void TPlotFrame::DrawMarker(float x, float y, TMarkerStyle AStyle)
{
    if (!FCanvas)
        return;
    QPainter& canvas = *FCanvas;
    canvas.setFont(ArialFont(9));
    const double r = TextHeightOn(&canvas, canvas.font()) / 2.0;
    const QPoint at(XPixel(x), YPixel(y));
    const QPen pen = canvas.pen();
    // The dots go from wide to narrow, each leaving a ring of the one before. For a text height of
    // 16, r is 8 and the bullseye's widths are 12, 10 and 4, the green dot's 8 and 6.
    const auto dot = [&](TColor Color, double Width) {
        SetLinePen(canvas, Color, std::max(1, PixelOf(Width)));
        canvas.drawPoint(at);
    };
    if (AStyle == msBullseye) {
        dot(clBlack, 1.5 * r);
        dot(clYellow, 1.25 * r);
        dot(clBlack, r / 2);
    } else {
        dot(clBlack, r);
        dot(clGreen, 0.75 * r);
    }
    // The pen is put back, but the canvas keeps the 9-point font set above.
    canvas.setPen(pen);
}

double TPlotFrame::PixelsPerMm()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(100);
    if (FCanvas)
        FCanvas->setFont(font);
    return TextHeightOn(FCanvas, font) / 37.0;
}

// Paints twice: the first run establishes the plot rectangle that the clip needs and draws what
// lies around it, the second repaints the inside under the clip, and RedrawFrame draws the frame
// lines once more on top. The owner's OnPaint therefore runs twice for one image.
void TPlotFrame::FillBitmap(QImage& Bmp, int AWidth, int AHeight)
{
    Bmp = QImage(std::max(AWidth, 1), std::max(AHeight, 1), QImage::Format_RGB32);
    Bmp.fill(Qt::white);
    QPainter painter(&Bmp);
    // Declared after the painter, so it is destroyed first and the frame drops the painter while
    // that still exists. Equal rectangles keep the margin on the device's own scale.
    const TPlotTargetScope scope(*this, painter, {0, 0, AWidth - 1, AHeight - 1},
                                 {0, 0, AWidth - 1, AHeight - 1});
    Paint();
    SetClippingRegion(painter);
    try {
        Paint();
    } catch (...) {
        // If FClipped stayed set, the next SetClippingRegion would skip storing the clip of its
        // own painter.
        ClearClippingRegion(painter);
        throw;
    }
    ClearClippingRegion(painter);
    RedrawFrame();
}

void TPlotFrame::CopyToClipboard(int AWidth, int AHeight)
{
    QImage image;
    FillBitmap(image, AWidth, AHeight);
    QGuiApplication::clipboard()->setImage(image);
}

void TPlotFrame::ScaleFonts(int Delta)
{
    for (TPlotAxis* axis : {FAxisLeft.get(), FAxisRight.get(), FAxisTop.get(), FAxisBottom.get()})
        axis->ScaleFonts(Delta);
}
