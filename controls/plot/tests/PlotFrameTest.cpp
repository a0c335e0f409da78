/*
 * Checks the plot frame and what is built on it: bars, bands, markers and fills, the data line,
 * the legend, and the panels that hold a chart as a widget. Most drawing tests follow one path:
 * lay out the axes, by a real paint or by PlaceAxes, draw through a QPainter on an image, then
 * count or read pixels of exact colours. Frames, axes and legends keep only a pointer to the
 * painter, so it is set before drawing or measuring and taken away afterwards. The panel tests go
 * one level higher and paint through the widget, into a bitmap or onto a caller's painter.
 */
#include "controls/plot/PlotFrame.h"

#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotData.h"
#include "controls/plot/PlotPanel.h"
#include "controls/plot/tests/PlotTestTools.h"
#include "core/tests/RecordingUserInterface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A frame painted into a rectangle of an image.
TRect PaintInto(TPlotFrame& Frame, QPainter& Painter, const TRect& PaintRect, const TRect& SourceRect)
{
    // The scope object lives to the end of the function, so the frame has its painter and both
    // rectangles while Paint runs. Paint lays out the plot, which is why PlotRect is read after
    // it; the caller gets a copy.
    const TPlotTargetScope target(Frame, Painter, PaintRect, SourceRect);
    Frame.Paint();
    return Frame.PlotRect();
}

// The room an axis takes, measured on a painter.
int Space(TPlotAxis& Axis, QPainter& Painter)
{
    // Text heights depend on the device, so the axis needs a painter to measure on. It is taken
    // away again so that the axis does not keep a pointer to the caller's painter.
    Axis.SetCanvas(&Painter);
    const int space = Axis.AxisSpace();
    Axis.SetCanvas(nullptr);
    return space;
}

// Axes mapping 0..XMax onto pixels 0..100 across and 0..YMax onto 100..0
// upwards, with no paint in between.
void PlaceAxes(TPlotFrame& Frame, float XMax, float YMax)
{
    // The low ends keep their starting value of 0. On the left axis MaxPosition is the lower row,
    // so 0 lies at row 100 and YMax at row 0.
    Frame.AxisBottom().SetMaxValue(XMax);
    Frame.AxisBottom().SetMinPosition(0);
    Frame.AxisBottom().SetMaxPosition(100);
    Frame.AxisLeft().SetMaxValue(YMax);
    Frame.AxisLeft().SetMinPosition(0);
    Frame.AxisLeft().SetMaxPosition(100);
}

} // namespace

TEST(PlotFrame, TheMarginScalesFromTheRectangleTheChartWasLaidOutFor)
{
    QImage image(800, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    TPlotFrame frame;
    frame.AxisLeft().SetCaption1(QStringLiteral("kg"));

    const int left = Space(frame.AxisLeft(), painter);
    const int top = Space(frame.AxisTop(), painter);
    const int right = Space(frame.AxisRight(), painter);
    const int bottom = Space(frame.AxisBottom(), painter);
    EXPECT_GT(left, 0);
    EXPECT_GT(bottom, 0);

    const TRect screen{0, 0, 400, 200};
    const TRect plot = PaintInto(frame, painter, screen, screen);
    // From the chart's edge inwards come the margin, the room of the axis and one more pixel, then
    // the plot. Taking the last two off leaves the margin, 10 on each side.
    EXPECT_EQ(plot.Left - 1 - left, 10);
    EXPECT_EQ(plot.Top - 1 - top, 10);
    EXPECT_EQ(screen.Right - plot.Right - 1 - right, 10);
    EXPECT_EQ(screen.Bottom - plot.Bottom - 1 - bottom, 10);

    const TRect print{0, 0, 800, 200};
    // The source rectangle stays the screen's, so each direction has its own scale: 800 / 400
    // doubles the margin across to 20, while 200 / 200 keeps it at 10 downwards.
    const TRect wide = PaintInto(frame, painter, print, screen);
    EXPECT_EQ(wide.Left - 1 - left, 20) << "twice the width, twice the margin across";
    EXPECT_EQ(wide.Top - 1 - top, 10);
    EXPECT_EQ(print.Right - wide.Right - 1 - right, 20);
}

TEST(PlotFrame, WithoutBoundRectTheAxesLieOnThePaintRectanglesEdges)
{
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    TPlotFrame frame;
    frame.SetBoundRect(false);
    const TRect area{20, 10, 280, 190};
    // With no margin and no room for the axes the plot is the whole area, so texts of the axes
    // would fall outside it.
    EXPECT_EQ(PaintInto(frame, painter, area, area), area);
    EXPECT_EQ(frame.AxisBottom().Location(), 190);
    EXPECT_EQ(frame.AxisLeft().Location(), 20);
    EXPECT_EQ(frame.AxisLeft().MinPosition(), 10);
    EXPECT_EQ(frame.AxisLeft().MaxPosition(), 190);
}

TEST(PlotFrame, AnAspectRatioCentresAWidePlotAndATallOneFillsItsHeight)
{
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    TPlotFrame frame;
    frame.SetBoundRect(false);
    frame.SetAspectRatio(1.618f);
    const TRect wide{0, 0, 300, 100};
    // The width becomes 100 * 1.618, rounded to 162. The 138 pixels left over are split evenly, so
    // the plot runs from 69 to 231.
    EXPECT_EQ(PaintInto(frame, painter, wide, wide), (TRect{69, 0, 231, 100}));
    const TRect tall{0, 0, 100, 300};
    // The ratio only narrows a plot. A height of 62 would fit a width of 100, but the plot keeps
    // all 300 rows.
    EXPECT_EQ(PaintInto(frame, painter, tall, tall), tall) << "no empty foot under the plot";
    const TRect flat{0, 50, 100, 50};
    EXPECT_EQ(PaintInto(frame, painter, flat, flat), flat) << "no height, no fitting";
}

TEST(PlotFrame, SteppedBarsMakeOneOutlineFromAndBackToTheZeroLine)
{
    TCanvasImage canvas(101, 101);
    TPlotFrame frame;
    frame.SetCanvas(&canvas.Painter);
    PlaceAxes(frame, 3, 10);
    // DrawBar leaves the row of its bar's top here, and the next call starts its step from it. One
    // variable therefore has to go through all calls of a series, in order from left to right.
    int yPrev = 0;
    // The two flags mark the first and the last bar of the series. The values 0, 1, 2 and 3 lie at
    // columns 0, 33, 67 and 100, and the tops 5, 8 and 3 at rows 50, 20 and 70.
    frame.DrawBar(0, 1, 5, clYellow, bsClear, true, false, yPrev);
    frame.DrawBar(1, 2, 8, clYellow, bsClear, false, false, yPrev);
    frame.DrawBar(2, 3, 3, clYellow, bsClear, false, true, yPrev);
    EXPECT_EQ(yPrev, 70);
    frame.SetCanvas(nullptr);
    const QImage& image = canvas.Done();

    // Both ends of a counted stretch belong to it: rows 51 to 100 are 50 pixels.
    EXPECT_EQ(CountInColumn(image, 0, 51, 100, clBlack), 50) << "up from the zero line";
    EXPECT_EQ(CountInRow(image, 50, 0, 32, clBlack), 33);
    // The step joins the tops of the first two bars, from row 50 up to row 20. Row 20 itself is
    // left out of the count, as it belongs to the top line of the second bar.
    EXPECT_EQ(CountInColumn(image, 33, 21, 50, clBlack), 30) << "a step between bars";
    EXPECT_EQ(CountInColumn(image, 33, 52, 99, clBlack), 0) << "no divider down to the axis";
    EXPECT_EQ(CountInColumn(image, 67, 21, 69, clBlack), 49) << "a step down";
    EXPECT_EQ(CountInColumn(image, 100, 70, 99, clBlack), 30) << "closed at the end";
    // One point inside the first bar and one inside the second, both away from the lines, show the
    // fill.
    EXPECT_EQ(image.pixel(10, 80), Rgb(clYellow));
    EXPECT_EQ(image.pixel(50, 30), Rgb(clYellow));
}

TEST(PlotFrame, ABandIsClosedAtItsRightEndOnly)
{
    TCanvasImage canvas(101, 101);
    TPlotFrame frame;
    frame.SetCanvas(&canvas.Painter);
    PlaceAxes(frame, 2, 10);
    // These two serve the upper and lower line of the band as yPrev serves a row of bars, so both
    // calls share them.
    int hi = 0;
    int lo = 0;
    // Each end is given as its place across, its upper value and its lower value. Here the upper
    // line runs over rows 20, 10 and 30, the lower one over rows 80, 70 and 60.
    frame.DrawPolyShape(0, 8, 2, 1, 9, 3, clSkyBlue, bsClear, true, false, hi, lo);
    frame.DrawPolyShape(1, 9, 3, 2, 7, 4, clSkyBlue, bsClear, false, true, hi, lo);
    frame.SetCanvas(nullptr);
    const QImage& image = canvas.Done();

    EXPECT_EQ(CountInColumn(image, 100, 31, 59, clBlack), 29) << "the right end joins the two lines";
    EXPECT_EQ(CountInColumn(image, 0, 22, 78, clBlack), 0) << "the left end stays open";
    // The two lines themselves do begin in column 0, at rows 20 and 80; only the stretch between
    // them is free of black.
    EXPECT_EQ(image.pixel(0, 20), Rgb(clBlack));
    EXPECT_EQ(image.pixel(0, 80), Rgb(clBlack));
    EXPECT_EQ(image.pixel(50, 50), Rgb(clSkyBlue));
}

TEST(PlotFrame, AHatchDrawsLinesOverTheBarsColour)
{
    for (const TBrushStyle style : {bsClear, bsDiagCross}) {
        TCanvasImage canvas(101, 101);
        TPlotFrame frame;
        frame.SetCanvas(&canvas.Painter);
        PlaceAxes(frame, 1, 1);
        int yPrev = 0;
        frame.DrawBar(0, 1, 1, clYellow, style, true, true, yPrev);
        frame.SetCanvas(nullptr);
        const QImage& image = canvas.Done();
        int black = 0;
        // The count keeps 10 pixels away from the bar's edges, so its black outline cannot be
        // taken for a hatch. 80 columns of 80 rows are looked at.
        for (int x = 10; x < 90; ++x)
            black += CountInColumn(image, x, 10, 89, clBlack);
        if (style == bsClear)
            EXPECT_EQ(black, 0);
        else
            EXPECT_GT(black, 400) << "black lines over yellow";
        EXPECT_GT(CountInColumn(image, 50, 10, 89, clYellow), 0);
    }
}

TEST(PlotFrame, DottedGridLinesTakeTheOddPixels)
{
    TCanvasImage canvas(200, 160);
    TPlotFrame frame;
    frame.SetColorPlot(clWhite);
    frame.SetColorGrid(clRed);
    frame.AxisLeft().SetShowGrid(true);
    frame.AxisLeft().SetMaxValue(100);
    PaintInto(frame, canvas.Painter, {0, 0, 200, 160}, {0, 0, 200, 160});
    const TRect plot = frame.PlotRect();
    // The automatic step for 0..100 is 20, so 40 is sure to have a grid line.
    const int row = frame.AxisLeft().Position(40);
    const QImage& image = canvas.Done();
    // The two end columns are skipped because the frame lines run there. The odd columns are those
    // of the painter's coordinates, not counted from the plot's left edge.
    for (int x = plot.Left + 1; x < plot.Right; ++x)
        EXPECT_EQ(image.pixel(x, row), Rgb(x % 2 != 0 ? clRed : clWhite)) << x;
}

// A quad filled as FillStyled fills it, and as QPainter fills the polygon
// itself, on images of 64 pixels shifted by a translation and clipped.
struct TFilledQuad
{
    QImage Styled;
    QImage Plain;
};

// Both images get the same shift and clip, so a difference between them can only come from the way
// the quad is filled.
TFilledQuad FillBoth(const QPolygon& Quad, TBrushStyle Style, QPoint Shift)
{
    TFilledQuad filled{QImage(64, 64, QImage::Format_RGB32), QImage(64, 64, QImage::Format_RGB32)};
    for (QImage* image : {&filled.Styled, &filled.Plain}) {
        image->fill(Qt::white);
        QPainter painter(image);
        painter.translate(Shift);
        // Set after the translation, the clip is shifted along with the quad.
        painter.setClipRect(QRect(3, 4, 50, 52));
        if (image == &filled.Styled) {
            FillStyled(painter, Quad, clYellow, clBlack, clSkyBlue, Style);
            continue;
        }
        // A pen would add the outline's pixels to the polygon, and the comparison is about the
        // fill alone.
        painter.setPen(Qt::NoPen);
        const Qt::BrushStyle pattern = HatchPattern(Style);
        painter.setBrush(ColorToQColor(pattern == Qt::SolidPattern ? clYellow : clSkyBlue));
        painter.drawPolygon(Quad);
        if (pattern != Qt::SolidPattern) {
            // A pattern brush paints only its lines and leaves the gaps as they are, so the
            // background colour has to be laid down first.
            painter.setBrush(QBrush(ColorToQColor(clBlack), pattern));
            painter.drawPolygon(Quad);
        }
    }
    return filled;
}

TEST(PlotFill, ABarOrBandFillsThePixelsOfItsPolygon)
{
    const auto quad = [](int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
        return QPolygon({QPoint(X1, Y1), QPoint(X2, Y2), QPoint(X3, Y3), QPoint(X4, Y4)});
    };
    const struct
    {
        const char* Name;
        QPolygon Quad;
    } cases[] = {
        {"a bar up from the zero line", quad(10, 50, 10, 20, 30, 35, 30, 50)},
        {"a bar down from the zero line", quad(10, 20, 10, 50, 30, 41, 30, 20)},
        {"a flat bar, corners as a stepped bar gives them", quad(10, 50, 30, 50, 30, 20, 10, 20)},
        {"a band sloping both ways", quad(5, 40, 5, 10, 40, 30, 40, 60)},
        {"a band too thin for a whole row", quad(5, 20, 5, 18, 40, 40, 40, 38)},
        {"edges that cross", quad(5, 10, 5, 40, 40, 10, 40, 40)},
        {"no width", quad(20, 50, 20, 10, 20, 10, 20, 50)},
        {"right to left", quad(40, 50, 40, 12, 8, 30, 8, 50)},
        {"out past the clip", quad(-20, 70, -20, -5, 80, 2, 80, 70)},
        {"from far off every device", quad(-40000000, 50, -40000000, 20, 30, 35, 30, 50)},
    };
    for (const auto& c : cases) {
        // Ten shapes in three styles and two shifts make 60 comparisons. The names in the table
        // tell which rule of polygon filling a failing shape touches.
        for (const TBrushStyle style : {bsSolid, bsFDiagonal, bsCross}) {
            for (const QPoint shift : {QPoint(0, 0), QPoint(1, 2)}) {
                const TFilledQuad filled = FillBoth(c.Quad, style, shift);
                EXPECT_EQ(filled.Styled, filled.Plain)
                    << c.Name << ", style " << style << ", shifted by " << shift.x() << "," << shift.y();
            }
        }
    }
    // And bands of every kind, drawn by chance from a fixed seed.
    std::uint32_t seed = 86;
    const auto next = [&seed](int Low, int High) {
        // The multiplication wraps at 32 bits, which is well defined for unsigned numbers. The low
        // 8 bits are dropped because they repeat after few draws in such a generator. Results run
        // from Low to High - 1; the first draw from the seed 86 with -5 and 70 gives 9.
        seed = seed * 1664525u + 1013904223u;
        return Low + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(High - Low));
    };
    // Differences are counted and checked once, so a broken fill gives one failure instead of
    // hundreds.
    int differing = 0;
    for (int i = 0; i < 600; ++i) {
        const int left = next(-5, 70);
        const int right = next(-5, 70);
        const int base = next(-5, 70);
        // Odd rounds use the same base at both ends, which makes a bar with a level foot; even
        // rounds choose all four corners freely. Corners run from -5 to 69 on an image of 64
        // pixels, so some shapes reach over its edge.
        const QPolygon band = quad(left, i % 2 ? base : next(-5, 70), left, next(-5, 70), right, next(-5, 70),
                                   right, i % 2 ? base : next(-5, 70));
        // One round in three is hatched, and the shift changes with the round too.
        const TFilledQuad filled = FillBoth(band, i % 3 ? bsSolid : bsBDiagonal, QPoint(i % 3, i % 2));
        differing += filled.Styled == filled.Plain ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}

TEST(PlotFill, DotsTakeTheOddPixelsOnAnImageAndInARecordedPicture)
{
    for (const bool vertical : {false, true}) {
        for (const QPoint shift : {QPoint(0, 0), QPoint(-1, 3)}) {
            // The pairs are a run that starts below zero, a single even place with no dot, a
            // single odd place with one dot, and a run whose end lies before its start, which
            // draws nothing.
            for (const auto& [from, to] :
                 {std::pair{-7, 40}, std::pair{4, 4}, std::pair{5, 5}, std::pair{9, 3}}) {
                QImage plain(48, 48, QImage::Format_RGB32);
                plain.fill(Qt::white);
                for (int p = from; p <= to; ++p) {
                    const QPoint at = shift + (vertical ? QPoint(10, p) : QPoint(p, 10));
                    // The remainder of a negative odd number is -1 in C++, so the test is for not
                    // 0 instead of for 1. Whether a dot is odd is decided before the shift: with a
                    // shift of -1 the dot at 5 lands on pixel 4.
                    if (p % 2 != 0 && plain.rect().contains(at))
                        plain.setPixel(at, Rgb(clRed));
                }
                QImage direct(48, 48, QImage::Format_RGB32);
                direct.fill(Qt::white);
                QPicture recorded;
                for (QPaintDevice* device : std::initializer_list<QPaintDevice*>{&direct, &recorded}) {
                    QPainter painter(device);
                    painter.translate(shift);
                    SetLinePen(painter, clRed);
                    DrawOddDots(painter, vertical, 10, from, to);
                }
                QImage replayed(48, 48, QImage::Format_RGB32);
                replayed.fill(Qt::white);
                {
                    QPainter painter(&replayed);
                    // The picture recorded the translation together with the dots, so the
                    // replaying painter must not be shifted again.
                    recorded.play(&painter);
                }
                const std::string name = std::string(vertical ? "column" : "row") + " from " +
                                         std::to_string(from) + " to " + std::to_string(to) + " shifted by " +
                                         std::to_string(shift.x());
                EXPECT_EQ(direct, plain) << name;
                EXPECT_EQ(replayed, plain) << name << ", recorded";
            }
        }
    }
}

TEST(PlotFrame, TheFrameLinesAreDrawnOverTheOwnersSeries)
{
    TPlotPanel panel;
    panel.resize(240, 160);
    panel.SetOnPaint([](QObject*, QPainter& Canvas, TRect) {
        // Without clipping the owner paints over the whole picture. Lines drawn before this
        // handler would be covered in green, so black ones found below must have been drawn after
        // it.
        Canvas.setClipping(false);
        Canvas.fillRect(Canvas.window(), Qt::green);
    });
    QImage image;
    panel.FillBitmap(image, 240, 160);
    const TRect plot = panel.Plot().PlotRect();
    const int middle = (plot.Top + plot.Bottom) / 2;
    EXPECT_EQ(image.pixel(plot.Left, middle), Rgb(clBlack));
    EXPECT_EQ(image.pixel((plot.Left + plot.Right) / 2, plot.Bottom), Rgb(clBlack));
    // Five pixels inside the left line the owner's green is still there: the frame adds its lines
    // but does not fill the plot again.
    EXPECT_EQ(image.pixel(plot.Left + 5, middle), QColor(Qt::green).rgb());
    EXPECT_EQ(panel.Plot().Canvas(), nullptr) << "no painter kept after painting";
}

TEST(PlotFrame, ANewFramesRightAxisShowsOnlyItsLineAndTheTopOnlyItsCaption)
{
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    TPlotFrame frame;
    frame.AxisRight().SetCaption1(QStringLiteral("Right"));
    frame.AxisTop().SetCaption1(QStringLiteral("Top"));
    PaintInto(frame, painter, {0, 0, 300, 200}, {0, 0, 300, 200});
    // The caption set above takes no room on the right axis, while the same setting on the top
    // axis reserves its text height and a gap of 3.
    EXPECT_EQ(frame.AxisRight().AxisSpace(), 0);
    EXPECT_EQ(frame.AxisTop().AxisSpace(),
              QFontMetrics(frame.AxisTop().Caption1Font().Font, &image).height() + 3);
    EXPECT_TRUE(frame.AxisTop().PaintedLabels().empty());
    EXPECT_TRUE(frame.AxisRight().PaintedLabels().empty());
    EXPECT_FALSE(frame.AxisBottom().PaintedLabels().empty());
}

// A chart's title centred on a plot narrower than itself, next to a wide
// caption of the left axis, keeps within the chart: moved in from its
// edge where the chart is wide enough for it, shortened where it is not.
TEST(PlotFrame, ATitleWiderThanItsPlotKeepsWithinTheChart)
{
    for (const int width : {170, 100}) {
        SCOPED_TRACE(width);
        TCanvasImage canvas(400, 200);
        TPlotFrame frame;
        // The ratio narrows the plot further, so that the title is sure to be wider than it.
        frame.SetAspectRatio(1.618f);
        frame.AxisLeft().SetCaption1(QStringLiteral("kgDM/ha/d"));
        TPlotAxis& top = frame.AxisTop();
        top.SetCaption1(QStringLiteral("Feed Supply and Demand"));
        TControlFont bold = top.Caption1Font();
        bold.Font.setBold(true);
        top.SetCaption1Font(bold);
        const int titleWidth = QFontMetrics(bold.Font, &canvas.Image).horizontalAdvance(top.Caption1());
        // The chart begins at column 100 of a wider image. A title running out on either side then
        // leaves ink that can be measured, instead of being cut off by the image's edge.
        const TRect chart{100, 0, 100 + width, 160};
        const TRect plot = PaintInto(frame, canvas.Painter, chart, chart);
        // If the title fitted its plot the checks below would hold without proving anything, so
        // the test stops here in that case.
        ASSERT_LT(plot.Width(), titleWidth) << "the title is wider than its plot";
        const QImage& image = canvas.Done();
        // The rows above the plot are searched across the whole image, not just across the chart.
        const QRect title = InkBounds(image, QRect(0, 0, image.width(), plot.Top - 1));
        ASSERT_FALSE(title.isEmpty()) << "the title is written";
        EXPECT_GE(title.left(), chart.Left);
        EXPECT_LT(title.right(), chart.Right);
        if (titleWidth < width) {
            // The ink may be a little narrower than the advance width, which includes the space
            // beside the letters, hence the 3 pixels.
            EXPECT_GT(title.width(), titleWidth - 3) << "whole where the chart has room for it";
        }
    }
}

TEST(PlotFrame, AChangeOfTheFrameOrAnAxisIsOneNotification)
{
    TPlotFrame frame;
    int changes = 0;
    frame.SetOnChange([&](TPlotFrame*) { ++changes; });
    frame.AxisBottom().SetMaxValue(12);
    frame.SetMargin(4);
    // Setting the margin it already has is no change, so the count is 2: one for the axis, whose
    // change the frame passes on, and one for the first SetMargin.
    frame.SetMargin(4);
    EXPECT_EQ(changes, 2);
    frame.SetColorFrame(clRed);
    EXPECT_EQ(frame.AxisTop().AxisColor(), clRed);
}

// The lowest value starts at 0, and 0 stands for nothing found so far. With the items (0, 0) and
// (5, 5) the first leaves it at 0 and the second replaces it, so the answer is 5 even when zeros
// are not excluded.
TEST(PlotData, LowestValueCountsZeroAsNoneYet)
{
    const struct
    {
        std::vector<std::pair<float, float>> Items;
        bool ExcludeZero;
        float Lowest;
    } cases[] = {
        {{}, false, 0},
        {{{0, 0}, {5, 5}}, false, 5},
        {{{4, 2}, {7, 3}}, false, 2},
        {{{-3, 0}, {-1, -2}}, true, -3},
        {{{0, 6}, {2, 9}}, true, 2},
    };
    for (const auto& c : cases) {
        TPlotData data;
        for (const auto& [y1, y2] : c.Items) {
            TPlotDataItem* item = data.Add();
            item->SetY1(y1);
            item->SetY2(y2);
        }
        EXPECT_FLOAT_EQ(data.LowestValue(c.ExcludeZero), c.Lowest) << c.Items.size() << " " << c.ExcludeZero;
    }
    TPlotData data;
    EXPECT_FLOAT_EQ(data.HighestValue(), 0);
    // Each item sets only one of its two heights, so the 9 is found only if Y1 is looked at as
    // well as Y2.
    data.Add()->SetY2(-4);
    data.Add()->SetY1(9);
    EXPECT_FLOAT_EQ(data.HighestValue(), 9);
}

TEST(PlotData, TheLineJoinsEachSegmentToTheNext)
{
    TCanvasImage canvas(101, 101);
    TPlotFrame frame;
    frame.SetCanvas(&canvas.Painter);
    PlaceAxes(frame, 10, 10);
    TPlotData data;
    const struct
    {
        float X1, Y1, X2, Y2;
    } segments[] = {{0, 2, 3, 2}, {5, 6, 10, 6}};
    for (const auto& segment : segments) {
        TPlotDataItem* item = data.Add();
        item->SetX1(segment.X1);
        item->SetY1(segment.Y1);
        item->SetX2(segment.X2);
        item->SetY2(segment.Y2);
    }
    data.DrawLine(frame, clRed);
    frame.SetCanvas(nullptr);
    const QImage& image = canvas.Done();
    EXPECT_EQ(CountInRow(image, 80, 0, 29, clRed), 30);
    EXPECT_EQ(CountInRow(image, 40, 50, 99, clRed), 50);
    EXPECT_GT(CountInColumn(image, 40, 41, 79, clRed), 0) << "the gap between segments is joined";
}

TEST(PlotLegend, AnEmptyLegendPaintsNothing)
{
    TCanvasImage canvas(200, 40);
    TPlotLegend legend;
    legend.SetCanvas(&canvas.Painter);
    legend.SetPaintRect({0, 0, 200, 40});
    legend.Paint();
    legend.SetCanvas(nullptr);
    // An invalid rectangle means that no ink was found, not even a border.
    EXPECT_FALSE(InkBounds(canvas.Done(), QRect(0, 0, 200, 40)).isValid());
}

TEST(PlotLegend, EntriesSideBySideLeaveEqualGaps)
{
    TCanvasImage canvas(500, 40);
    TPlotLegend legend;
    legend.ColorList().Add(QStringLiteral("Opening"), clYellow);
    legend.ColorList().Add(QStringLiteral("Closing weights"), clSkyBlue);
    legend.ColorList().Add(QStringLiteral("Mean"), clRed);
    legend.SetCanvas(&canvas.Painter);
    legend.SetPaintRect({0, 0, 500, 40});
    // The canvas and the rectangle must be set before Layout, which measures the captions and
    // shares out the width that is left.
    const std::vector<TLegendPlace> places = legend.Layout();
    ASSERT_EQ(places.size(), 3u);
    // An entry is a box of 2 * s pixels, a space of s and its caption, so the caption starts 3 * s
    // to the right of the box. The legend's inner area begins 11 pixels from its edge.
    const int inner = 11;
    const int s = 5;
    const int gap = places[0].Box.left() - inner;
    EXPECT_GT(gap, 0);
    for (std::size_t i = 1; i < places.size(); ++i)
        EXPECT_EQ(places[i].Box.left() - (places[i - 1].Box.left() + 3 * s + places[i - 1].CaptionWidth),
                  gap);
    const int after = (500 - 11) - (places[2].Box.left() + 3 * s + places[2].CaptionWidth);
    // Three entries have four gaps. A width that four does not divide leaves up to 3 pixels over,
    // so the last gap is only expected to be near the others.
    EXPECT_NEAR(after, gap, 4);
    for (const TLegendPlace& place : places) {
        EXPECT_EQ(place.Box.width(), 2 * s);
        EXPECT_EQ(place.CaptionAt.x(), place.Box.left() + 3 * s);
    }

    legend.Paint();
    legend.SetCanvas(nullptr);
    const QImage& image = canvas.Done();
    EXPECT_EQ(image.pixel(places[1].Box.center()), Rgb(clSkyBlue));
    EXPECT_EQ(image.pixel(places[1].Box.topLeft()), Rgb(clBlack)) << "framed in black";
}

TEST(PlotLegend, AVerticalLegendStacksItsEntries)
{
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    TPlotLegend legend;
    legend.SetVertical(true);
    legend.ColorList().Add(QStringLiteral("A"), clRed);
    legend.ColorList().Add(QStringLiteral("B"), clYellow);
    legend.SetCanvas(&painter);
    legend.SetPaintRect({0, 0, 200, 200});
    const std::vector<TLegendPlace> places = legend.Layout();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].Box.left(), places[1].Box.left());
    EXPECT_EQ(places[1].Box.top() - places[0].Box.top(), 20);
    // The bottom of a QRect is its last row, not the row after it, so 1 is added to find the
    // middle of the whole stack.
    EXPECT_EQ((places[0].Box.top() + places[1].Box.bottom() + 1) / 2, 100) << "centred";
}

// A failing paint handler leaves the painter as it was, and on the screen
// it becomes one message after the paint.
TEST(PlotPanel, AFailingPaintHandlerRestoresThePainter)
{
    TRecordingUserInterface messages;
    TPlotPanel panel;
    panel.resize(200, 150);
    ASSERT_TRUE(ShowActive(panel));
    QApplication::processEvents();
    // Whatever was reported while the panel was being shown is dropped, so that only the failing
    // handler's message is compared at the end. The handler is set after that for the same reason.
    messages.Entries.clear();
    panel.SetOnPaint([](QObject*, QPainter& Canvas, TRect) {
        Canvas.setPen(Qt::red);
        throw std::runtime_error("no weights");
    });
    QImage image(200, 150, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(Qt::blue);
    // When the caller brings the painter, the exception goes on to the caller, but clipping, pen
    // and the frame's canvas are put back first.
    EXPECT_THROW(panel.DrawToExternalCanvas(painter, {0, 0, 200, 150}), std::runtime_error);
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    EXPECT_EQ(panel.Plot().Canvas(), nullptr);
    painter.end();

    // The handler fails in both paints, and still one message is expected. It is shown only once
    // the waiting events have run, so they are processed before looking.
    panel.grab();
    panel.grab();
    QApplication::processEvents();
    EXPECT_EQ(messages.Messages(), std::vector<QString>{QStringLiteral("no weights")});
}

TEST(PlotPanel, ColoursReachTheChart)
{
    TPlotPanel plot;
    plot.SetColor(clSkyBlue);
    EXPECT_EQ(plot.Plot().ColorBackground(), clSkyBlue);
    // The colour goes on from the panel to the frame and from there to its axes.
    EXPECT_EQ(plot.Plot().AxisLeft().BackgroundColor(), clSkyBlue);
    EXPECT_EQ(plot.height(), 160);
    TLegendPanel legend;
    legend.SetColor(clGray);
    EXPECT_EQ(legend.Legend().ColorBackground(), clGray);
    EXPECT_EQ(legend.height(), 32);

    QByteArray jpeg;
    plot.FillJPEG(jpeg, 120, 80);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8")) << "a JPEG picture";
}

// Printed on a device of twice the screen's resolution, the margin scales
// with the rectangle and the axes measure their texts on the printer.
TEST(PlotPanel, AChartPrintsAsItShows)
{
    TPlotPanel panel;
    panel.resize(300, 200);
    panel.Plot().AxisLeft().SetCaption1(QStringLiteral("Cover"));
    QImage screen(300, 200, QImage::Format_RGB32);
    QPainter screenPainter(&screen);
    const int screenSpace = Space(panel.Plot().AxisLeft(), screenPainter);

    QImage paper(600, 400, QImage::Format_RGB32);
    // The fonts are sized in points, so twice the dots per metre makes the texts about twice as
    // high in pixels.
    paper.setDotsPerMeterX(2 * screen.dotsPerMeterX());
    paper.setDotsPerMeterY(2 * screen.dotsPerMeterY());
    paper.fill(Qt::white);
    QPainter printer(&paper);
    int painted = 0;
    panel.SetOnPaint([&](QObject*, QPainter& Canvas, TRect) {
        ++painted;
        // The handler draws with the caller's own painter, not with one on a picture in between.
        EXPECT_EQ(&Canvas, &printer);
    });
    panel.Print(printer, {0, 0, 600, 400});
    const int paperSpace = Space(panel.Plot().AxisLeft(), printer);
    EXPECT_EQ(painted, 1);
    // Text sizes are rounded to whole pixels, so the room is only asked to grow by more than half,
    // not to double exactly.
    EXPECT_GT(paperSpace, screenSpace * 3 / 2) << "texts measured on the printer";
    // The panel is 300 pixels wide and the paper 600, so the margin of 10 becomes 20.
    EXPECT_EQ(panel.Plot().PlotRect().Left - 1 - paperSpace, 20);
    EXPECT_EQ(panel.Plot().Canvas(), nullptr);
}

TEST(PlotPanel, ArrowKeysReachTheView)
{
    TPlotPanel panel;
    ASSERT_TRUE(ShowActive(panel));
    panel.setFocus();
    std::vector<int> keys;
    // A click sends a press and a release, and one entry for each click shows that only the press
    // is reported. Key comes by reference and is copied into the list.
    panel.SetOnKeyDown([&](QObject*, int& Key, Qt::KeyboardModifiers) { keys.push_back(Key); });
    QTest::keyClick(&panel, Qt::Key_Left);
    QTest::keyClick(&panel, Qt::Key_Down);
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Down}));
}

TEST(PlotFrame, ABullseyeIsBlackYellowAndBlackRings)
{
    TCanvasImage canvas(41, 41);
    TPlotFrame frame;
    frame.SetCanvas(&canvas.Painter);
    // One pixel per unit on both axes, with the low ends at 0, puts the marker's middle on pixel
    // (20, 20).
    frame.AxisBottom().SetMaxValue(40);
    frame.AxisBottom().SetMaxPosition(40);
    frame.AxisLeft().SetMaxValue(40);
    frame.AxisLeft().SetMaxPosition(40);
    frame.DrawMarker(20, 20, msBullseye);
    frame.SetCanvas(nullptr);
    const QImage& image = canvas.Done();
    EXPECT_EQ(image.pixel(20, 20), Rgb(clBlack));
    EXPECT_GT(CountInRow(image, 20, 0, 40, clYellow), 2);
    int edge = 0;
    // The walk goes in from the left until the first pixel that is not white. The limit of 20 ends
    // it at the marker's middle if nothing was drawn. More than 5 white pixels show that the
    // marker does not fill the image.
    while (edge < 20 && image.pixel(edge, 20) == Rgb(clWhite))
        ++edge;
    EXPECT_GT(edge, 5);
    EXPECT_EQ(image.pixel(edge, 20), Rgb(clBlack)) << "the outer ring";
}
