/*
 * Checks the plot report view: the colours, fonts and grids its chart starts with, and how the
 * axis fonts follow the screen text size. The second test places two more charts on the frame's
 * panel, so that one RefreshScale has to reach the view's own chart and its children alike.
 */
#include "shell/frames/FramePlotReport.h"

#include "controls/plot/HistPlot.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "core/app/RuveloPersist.h"
#include "shell/tests/ShellTestTools.h"

#include <gtest/gtest.h>

namespace {

// Packs red into the lowest byte, then green, then blue. Each part must lie in 0 to 255, or it
// spills into the next.
constexpr TColor PlotRGBColor(int Red, int Green, int Blue)
{
    return Red | (Green << 8) | (Blue << 16);
}

// The pointers lead to the plot's own axes and last as long as it does. Through them even a const
// plot's axes can be changed.
std::vector<TPlotAxis*> Axes(const TPlotFrame& Plot)
{
    return {&Plot.AxisLeft(), &Plot.AxisRight(), &Plot.AxisTop(), &Plot.AxisBottom()};
}

class PlotReportFrame : public TShellTest
{};

} // namespace

TEST_F(PlotReportFrame, TheChartStartsInTheReportLook)
{
    TFramePlotReport frame;
    const TPlotFrame& plot = frame.Plot();
    EXPECT_EQ(plot.ColorBackground(), PlotRGBColor(232, 232, 232));
    EXPECT_EQ(plot.ColorPlot(), clWhite);
    EXPECT_EQ(plot.ColorGrid(), PlotRGBColor(128, 128, 128));
    EXPECT_FLOAT_EQ(plot.AspectRatio(), 1.618f);
    for (const TPlotAxis* axis : Axes(plot)) {
        for (const TControlFont* font : {&axis->LabelFont(), &axis->Caption1Font(), &axis->Caption2Font()}) {
            EXPECT_EQ(font->Font.family(), QStringLiteral("Arial"));
            EXPECT_EQ(font->Font.pointSize(), 8);
        }
    }
    EXPECT_TRUE(plot.AxisLeft().RotateCaptions());
    EXPECT_TRUE(plot.AxisLeft().ShowGrid());
    EXPECT_TRUE(plot.AxisBottom().ShowGrid());
    EXPECT_FALSE(plot.AxisTop().ShowGrid());
    EXPECT_FALSE(plot.AxisRight().ShowGrid());
}

// The frame's own chart and the charts on it grow with the text size, each
// once however often the view rescales.
TEST_F(PlotReportFrame, TheAxisFontsFollowTheScreenTextSizeOnce)
{
    TFramePlotReport frame;
    // Parented to the frame's panel, which deletes them and through which RefreshScale finds them.
    auto* panel = new TPlotPanel(frame.PanelFrame());
    auto* hist = new THistPanel(frame.PanelFrame());
    for (TPlotFrame* plot : {&panel->Plot(), static_cast<TPlotFrame*>(&hist->Plot())})
        for (TPlotAxis* axis : Axes(*plot))
            axis->InitFonts();

    RuveloPersist().SetScreenText(10);
    frame.RefreshScale();
    // The repeat must change nothing: a second step would take the fonts past 10.
    frame.RefreshScale();
    for (const TPlotFrame* plot : {&frame.Plot(), &panel->Plot(), static_cast<TPlotFrame*>(&hist->Plot())}) {
        for (const TPlotAxis* axis : Axes(*plot)) {
            EXPECT_EQ(axis->LabelFont().Font.pointSize(), 10);
            EXPECT_EQ(axis->Caption1Font().Font.pointSize(), 10);
            EXPECT_EQ(axis->Caption2Font().Font.pointSize(), 10);
        }
    }

    // Scaling back has to land on the starting size of 8 exactly.
    RuveloPersist().SetScreenText(8);
    frame.RefreshScale();
    EXPECT_EQ(frame.Plot().AxisBottom().LabelFont().Font.pointSize(), 8);
    EXPECT_EQ(panel->Plot().AxisLeft().Caption2Font().Font.pointSize(), 8);
}
