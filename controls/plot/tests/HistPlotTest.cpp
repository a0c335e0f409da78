/*
 * Checks the histogram plot mostly by painting it and counting pixels, and otherwise by reading
 * its axes. One helper fills a histogram from a list of amounts, the other paints a plot whose
 * area is the whole image, so that a test can work out from the data which pixel has to be black
 * or coloured. The plot keeps the address of a histogram and hangs a change handler on it, so the
 * histograms are declared before the plot and outlive it. The later tests cover that handler,
 * printing from a panel, and the spacing of the axis labels.
 */
#include "controls/plot/HistPlot.h"

#include "controls/plot/tests/PlotTestTools.h"
#include "livestock/Hist.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A histogram of bins of a width, from a first bin on.
void Fill(THist& Hist, float Width, int FirstBin, std::initializer_list<float> Amounts)
{
    // A bin's number counts in units of this width: with a width of 5 and a first bin of 10, the
    // amounts {3, 45, 10} cover 50 to 65.
    Hist.SetUnitsPerBin(Width);
    int bin = FirstBin;
    for (const float amount : Amounts)
        Hist.SetPrivateData(bin++, amount);
    Hist.Changed();
}

// The plot painted over the whole of a white image, its plot area the
// image's rectangle.
QImage PaintPlot(THistPlot& Plot, int Width, int Height)
{
    // The rectangle's right and bottom edges are pixels too, so a plot from 0 to Width needs Width
    // + 1 columns.
    TCanvasImage canvas(Width + 1, Height + 1);
    Plot.SetBoundRect(false);
    Plot.SetColorPlot(clWhite);
    {
        // The inner block ends the plot's hold on the painter before the image is taken.
        const TPlotTargetScope target(Plot, canvas.Painter, {0, 0, Width, Height}, {0, 0, Width, Height});
        Plot.Paint();
    }
    return canvas.Done();
}

} // namespace

TEST(HistPlot, TheRangesSpanEveryHistogramPresent)
{
    THist fives;
    THist tens;
    Fill(fives, 5, 10, {3, 45, 10});
    Fill(tens, 10, 3, {8, 2});
    THist empty;
    THistPlot plot;
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 1) << "none yet";
    plot.SetHist1(&fives);
    // A histogram without data is passed over; it neither widens the range nor pulls it towards
    // zero.
    plot.SetHist2(&empty);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MinValue(), 50);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 65);
    EXPECT_FLOAT_EQ(plot.AxisLeft().MinValue(), 0);
    // 45 divided by 0.9 is 50, which leaves a tenth of the height free above the highest bar.
    EXPECT_FLOAT_EQ(plot.AxisLeft().MaxValue(), 50) << "the largest bin, 45, under nine tenths of the height";

    plot.SetHist2(&tens);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MinValue(), 30);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 65);
    plot.SetGenerousRange(true);
    // Works the ranges out again with the new setting: the wider bin, 10, goes on both ends, from
    // 30 to 20 and from 65 to 75.
    plot.UpdateRange();
    EXPECT_FLOAT_EQ(plot.AxisBottom().MinValue(), 20) << "widened by the wider bin";
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 75);

    plot.SetAutoXRange(false);
    plot.AxisBottom().SetMaxValue(200);
    // A change in the histogram makes the plot range itself again, so this shows that the
    // switched-off axis is left out of it.
    fives.SetData(30, 1);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 200) << "a fixed range stays";
}

TEST(HistPlot, NegativeBinsStandOneBinFurtherLeftUnlessAsked)
{
    THist hist;
    hist.SetUnitsPerBin(2);
    THistPlot plot;
    // With bins 2 wide, bin 3 runs from 6 to 8. Bin -1 runs from -4 to -2 by default, from -2 to 0
    // with Ruvelo set, and when centred from -3 to -1, half a bin to each side of -2.
    const struct
    {
        bool Centred;
        bool Ruvelo;
        int Bin;
        double X1, X2;
    } cases[] = {
        {false, false, -1, -4, -2},
        {false, true, -1, -2, 0},
        {false, false, 3, 6, 8},
        {true, false, -1, -3, -1},
    };
    for (const auto& c : cases) {
        hist.SetCenterBin(c.Centred);
        plot.SetRuvelo(c.Ruvelo);
        // Reset in each round, so that the edges of the case before can't pass for this one's.
        double x1 = 0;
        double x2 = 0;
        plot.BinEdges(hist, c.Bin, x1, x2);
        EXPECT_DOUBLE_EQ(x1, c.X1) << c.Centred << c.Ruvelo << c.Bin;
        EXPECT_DOUBLE_EQ(x2, c.X2) << c.Centred << c.Ruvelo << c.Bin;
    }
}

TEST(HistPlot, AnEmptyBinBetweenOthersDropsTheOutlineToTheAxis)
{
    THist hist;
    Fill(hist, 1, 1, {10, 0, 10});
    THistPlot plot;
    plot.SetHist1(&hist);
    // Without frames round the single bars, the black left inside the plot is the outline.
    plot.SetFrameBars(false);
    plot.SetColor1(clYellow);
    // The axes are fixed so that places can be reckoned: 4 units over 100 pixels put the edges of
    // the empty bin at columns 50 and 75, and a bar of 10 fills the whole height.
    plot.SetAutoXRange(false);
    plot.SetAutoYRange(false);
    plot.AxisBottom().SetMinValue(0);
    plot.AxisBottom().SetMaxValue(4);
    plot.AxisLeft().SetMaxValue(10);
    const QImage image = PaintPlot(plot, 100, 100);

    EXPECT_EQ(CountInColumn(image, 50, 1, 99, clBlack), 99) << "down to the axis";
    EXPECT_EQ(CountInColumn(image, 75, 1, 99, clBlack), 99) << "and up again";
    EXPECT_EQ(CountInRow(image, 50, 51, 74, clYellow), 0) << "the empty bin has no bar";
    // The middle of the first bar, which runs from column 25 to 50.
    EXPECT_EQ(image.pixel(37, 50), Rgb(clYellow));
}

TEST(HistPlot, AHatchedHistogramIsBlackLinesOverItsColour)
{
    for (const TBrushStyle pattern : {bsClear, bsDiagCross}) {
        THist hist;
        Fill(hist, 1, 1, {10});
        THistPlot plot;
        plot.SetHist1(&hist);
        plot.SetColor1(clYellow);
        plot.SetPattern1(pattern);
        const QImage image = PaintPlot(plot, 100, 100);
        int black = 0;
        // The one bin fills the plot's width and its top lies near row 10, so this block is inside
        // the bar and the outline isn't counted. Over 300 black pixels in 60 rows means more than
        // five a row on average, which takes a hatch.
        for (int y = 30; y < 90; ++y)
            black += CountInRow(image, y, 20, 80, clBlack);
        // Checks both ways at once: a hatch has to pass the threshold, and a clear pattern has to
        // stay at or under it.
        EXPECT_EQ(black > 300, pattern != bsClear) << pattern;
        EXPECT_GT(CountInRow(image, 60, 20, 80, clYellow), 0) << pattern;
    }
}

TEST(HistPlot, TheMeanArrowGrowsWithThePlotsWidth)
{
    THist hist;
    Fill(hist, 1, 40, {1, 4, 9, 4, 1});
    THistPlot plot;
    plot.SetHist1(&hist);
    plot.SetMeanArrow1(true);
    const QImage image = PaintPlot(plot, 300, 200);
    const int n = plot.ArrowSize();
    const int tip = plot.ArrowTipRow();
    ASSERT_EQ(n, 10);
    EXPECT_EQ(tip, 14);
    const int p = plot.AxisBottom().Position(hist.Mean());
    // The arrow points down and narrows by a pixel on each side a row: 21 pixels on row 4, 3 on
    // row 13 and 1 at the tip on row 14. The span counted is a pixel wider on each side than the
    // base, so a base too wide would show.
    EXPECT_EQ(CountInRow(image, tip - n, p - n - 1, p + n + 1, clBlack), 2 * n + 1) << "the base";
    EXPECT_EQ(CountInRow(image, tip - 1, p - 2, p + 2, clBlack), 3);
    EXPECT_EQ(image.pixel(p, tip), Rgb(clBlack)) << "the tip";
    EXPECT_EQ(image.pixel(p, tip + 1), Rgb(clWhite));
}

TEST(HistPlot, TheHistogramsHandlerLeavesWithThePlot)
{
    THist first;
    THist second;
    {
        THistPlot plot;
        plot.SetHist1(&first);
        ASSERT_TRUE(first.OnChange());
        first.SetData(3, 5);
        EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 4) << "a change re-ranges the plot";

        // Putting another histogram in the same place takes the handler off the first and hangs it
        // on the second.
        plot.SetHist1(&second);
        EXPECT_FALSE(first.OnChange());
        EXPECT_TRUE(second.OnChange());
        // The same histogram now stands in both places, so emptying the first must not take its
        // handler away.
        plot.SetHist2(&second);
        plot.SetHist1(nullptr);
        EXPECT_TRUE(second.OnChange()) << "still shown as the second";
    }
    EXPECT_FALSE(second.OnChange());
    // The plot is gone by now; a handler left behind would be called here on a destroyed object.
    second.SetData(1, 2);

    THist shared;
    int calls = 0;
    {
        THistPlot plot;
        plot.SetHist1(&shared);
        // Replaces the plot's handler while the plot still shows the histogram. The plot's end
        // must leave this one in place, so the change below is counted.
        shared.SetOnChange([&](THist&) { ++calls; });
    }
    shared.SetData(1, 1);
    EXPECT_EQ(calls, 1) << "another holder's handler stays";
}

TEST(HistPanel, WhilePrintingTheScreenShowsOnlyTheBackground)
{
    THist hist;
    Fill(hist, 1, 40, {1, 4, 9, 4, 1});
    THistPanel panel;
    panel.resize(300, 200);
    ASSERT_TRUE(ShowActive(panel));
    panel.SetBevelOuter(bvNone);
    panel.SetColor(clSkyBlue);
    panel.Plot().SetHist1(&hist);
    QImage during;
    // Called from within the plot's painting, which makes it possible to look at the screen
    // halfway through a print. Ordinary screen paints come here too, and the test for printing
    // keeps them from taking a picture.
    panel.Plot().SetOnPaint([&](TPlotFrame*, QPainter&, TRect) {
        if (panel.Printing())
            during = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    });

    TCanvasImage paper(600, 400);
    panel.Print(paper.Painter, {0, 0, 600, 400});
    EXPECT_FALSE(panel.Printing());
    // A null image has no rows, so without this the loop below would pass without comparing a
    // pixel.
    ASSERT_FALSE(during.isNull());
    for (int y = 0; y < during.height(); y += 7)
        for (int x = 0; x < during.width(); x += 7)
            ASSERT_EQ(during.pixel(x, y), Rgb(clSkyBlue)) << x << "," << y;
    EXPECT_TRUE(InkBounds(paper.Done(), QRect(0, 0, 600, 400)).isValid()) << "the plot went to the paper";
    const QImage shown = Grab(panel);
    EXPECT_GT(CountInRow(shown, panel.Plot().PlotRect().Bottom, 0, 299, clBlack), 100)
        << "the screen shows the plot again";
}

// Where an axis is short for its labels, or the text large, the labels
// step further apart (fewer ticks and labels) instead of running into each
// other or being skipped: each label the walk places is written, with at
// least a space between neighbours, the top one too.
TEST(HistPlot, AxisLabelsKeepApartAndNoneIsLeftOut)
{
    THist weights;
    // Fleece weights of 7 to 12 kg in half kilograms: labels every 0.5 kg
    // where there is room.
    Fill(weights, 0.5f, 14, {2, 5, 9, 14, 20, 24, 18, 11, 6, 3});
    // Width and height are the plot area in pixels, Grow is what the fonts are enlarged by, and
    // Step is the distance expected between labels on the bottom axis.
    struct TCase
    {
        int Width;
        int Height;
        int Grow;
        float Step;
    };
    const TCase cases[] = {{700, 300, 0, 0.5f}, {250, 160, 0, 1}, {150, 120, 0, 1},
                           {700, 300, 4, 0.5f}, {250, 160, 4, 1}, {150, 100, 4, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Width << " x " << c.Height << ", text +" << c.Grow);
        THistPlot plot;
        for (TPlotAxis* axis : {&plot.AxisBottom(), &plot.AxisLeft()}) {
            TControlFont font;
            font.Font = ArialFont(7);
            axis->SetLabelFont(font);
        }
        // After the label fonts are set, so that each case grows from the same 7 points.
        plot.ScaleFonts(c.Grow);
        plot.SetHist1(&weights);
        TCanvasImage canvas(c.Width + 1, c.Height + 1);
        const TRect area{0, 0, c.Width, c.Height};
        const TPlotTargetScope target(plot, canvas.Painter, area, area);
        // The first paint places the axes; the second is laid out for them.
        plot.Paint();
        plot.Paint();
        for (TPlotAxis* axis : {&plot.AxisBottom(), &plot.AxisLeft()}) {
            SCOPED_TRACE(axis->Horizontal() ? "bottom" : "left");
            const std::vector<TAxisLabel>& painted = axis->PaintedLabels();
            EXPECT_EQ(painted.size(), axis->Marks(amLabel).size()) << "no label left out";
            EXPECT_GE(painted.size(), 1u);
            // Measured for the image that was painted on, as text widths depend on the device's
            // resolution.
            const QFontMetrics metrics(axis->LabelFont().Font, &canvas.Image);
            const int space = metrics.horizontalAdvance(QLatin1Char(' '));
            // The check goes from neighbour to neighbour by pixel, whatever order the labels were
            // written in; on the left axis larger values stand higher and so at smaller positions.
            std::vector<TAxisLabel> sorted = painted;
            std::sort(sorted.begin(), sorted.end(),
                      [](const TAxisLabel& A, const TAxisLabel& B) { return A.Pos < B.Pos; });
            for (std::size_t i = 1; i < sorted.size(); ++i) {
                const TAxisLabel& a = sorted[i - 1];
                const TAxisLabel& b = sorted[i];
                const int wa = metrics.horizontalAdvance(a.Text);
                const int wb = metrics.horizontalAdvance(b.Text);
                // A label is centred on its position. With a at 100 and 15 wide, it runs from 93
                // to 108; with b at 140 and 20 wide, it starts at 130, a gap of 22. Adding the
                // full width back keeps the pixel that halving an odd width drops. Upright labels
                // share one height, so the distance between positions is enough.
                if (axis->Horizontal())
                    EXPECT_GE((b.Pos - wb / 2) - (a.Pos - wa / 2 + wa), space)
                        << a.Text.toStdString() << " " << b.Text.toStdString();
                else
                    EXPECT_GE(b.Pos - a.Pos, metrics.height())
                        << a.Text.toStdString() << " " << b.Text.toStdString();
            }
        }
        EXPECT_FLOAT_EQ(plot.AxisBottom().LabelSpace(), c.Step);
        EXPECT_FLOAT_EQ(plot.AxisBottom().MajorTickSpace(), c.Step) << "the ticks go with the labels";
    }
}
