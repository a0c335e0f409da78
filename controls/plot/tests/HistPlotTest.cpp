#include "controls/plot/HistPlot.h"

#include "controls/plot/tests/PlotTestTools.h"
#include "livestock/Hist.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A histogram of bins of a width, from a first bin on.
void Fill(THist& Hist, float Width, int FirstBin, std::initializer_list<float> Amounts)
{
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
    TCanvasImage canvas(Width + 1, Height + 1);
    Plot.SetBoundRect(false);
    Plot.SetColorPlot(clWhite);
    {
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
    plot.SetHist2(&empty);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MinValue(), 50);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 65);
    EXPECT_FLOAT_EQ(plot.AxisLeft().MinValue(), 0);
    EXPECT_FLOAT_EQ(plot.AxisLeft().MaxValue(), 50) << "the largest bin, 45, under nine tenths of the height";

    plot.SetHist2(&tens);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MinValue(), 30);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 65);
    plot.SetGenerousRange(true);
    plot.UpdateRange();
    EXPECT_FLOAT_EQ(plot.AxisBottom().MinValue(), 20) << "widened by the wider bin";
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 75);

    plot.SetAutoXRange(false);
    plot.AxisBottom().SetMaxValue(200);
    fives.SetData(30, 1);
    EXPECT_FLOAT_EQ(plot.AxisBottom().MaxValue(), 200) << "a fixed range stays";
}

TEST(HistPlot, NegativeBinsStandOneBinFurtherLeftUnlessAsked)
{
    THist hist;
    hist.SetUnitsPerBin(2);
    THistPlot plot;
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
    plot.SetFrameBars(false);
    plot.SetColor1(clYellow);
    plot.SetAutoXRange(false);
    plot.SetAutoYRange(false);
    plot.AxisBottom().SetMinValue(0);
    plot.AxisBottom().SetMaxValue(4);
    plot.AxisLeft().SetMaxValue(10);
    const QImage image = PaintPlot(plot, 100, 100);

    EXPECT_EQ(CountInColumn(image, 50, 1, 99, clBlack), 99) << "down to the axis";
    EXPECT_EQ(CountInColumn(image, 75, 1, 99, clBlack), 99) << "and up again";
    EXPECT_EQ(CountInRow(image, 50, 51, 74, clYellow), 0) << "the empty bin has no bar";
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
        for (int y = 30; y < 90; ++y)
            black += CountInRow(image, y, 20, 80, clBlack);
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

        plot.SetHist1(&second);
        EXPECT_FALSE(first.OnChange());
        EXPECT_TRUE(second.OnChange());
        plot.SetHist2(&second);
        plot.SetHist1(nullptr);
        EXPECT_TRUE(second.OnChange()) << "still shown as the second";
    }
    EXPECT_FALSE(second.OnChange());
    second.SetData(1, 2);

    THist shared;
    int calls = 0;
    {
        THistPlot plot;
        plot.SetHist1(&shared);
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
    panel.Plot().SetOnPaint([&](TPlotFrame*, QPainter&, TRect) {
        if (panel.Printing())
            during = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    });

    TCanvasImage paper(600, 400);
    panel.Print(paper.Painter, {0, 0, 600, 400});
    EXPECT_FALSE(panel.Printing());
    ASSERT_FALSE(during.isNull());
    for (int y = 0; y < during.height(); y += 7)
        for (int x = 0; x < during.width(); x += 7)
            ASSERT_EQ(during.pixel(x, y), Rgb(clSkyBlue)) << x << "," << y;
    EXPECT_TRUE(InkBounds(paper.Done(), QRect(0, 0, 600, 400)).isValid()) << "the plot went to the paper";
    const QImage shown = Grab(panel);
    EXPECT_GT(CountInRow(shown, panel.Plot().PlotRect().Bottom, 0, 299, clBlack), 100)
        << "the screen shows the plot again";
}
