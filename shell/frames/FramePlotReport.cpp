/*
 * A report view that owns a plot and styles its axes. Entering print mode stores the axis fonts
 * and switches them to the print text size; leaving it puts the stored fonts back.
 */
#include "shell/frames/FramePlotReport.h"

#include "controls/plot/PlotFrame.h"
#include "core/app/RuveloPersist.h"

namespace {

// Red goes in the lowest byte, so 255, 128, 0 gives 0x0080FF. Each part must lie in 0 to 255 or it
// spills into its neighbour.
constexpr TColor PlotRGBColor(int Red, int Green, int Blue)
{
    return Red | (Green << 8) | (Blue << 16);
}

} // namespace

TFramePlotReport::TFramePlotReport(QWidget* Parent)
    : TFrameReport(Parent), FPlot(std::make_unique<TPlotFrame>())
{
    FPlot->SetColorBackground(PlotRGBColor(232, 232, 232));
    FPlot->SetColorPlot(clWhite);
    FPlot->SetColorGrid(PlotRGBColor(128, 128, 128));
    for (TPlotAxis* axis : {&FPlot->AxisLeft(), &FPlot->AxisRight(), &FPlot->AxisTop(), &FPlot->AxisBottom()})
        axis->InitFonts();
    FPlot->AxisLeft().SetRotateCaptions(true);
    FPlot->AxisLeft().SetShowGrid(true);
    FPlot->AxisBottom().SetShowGrid(true);
    FPlot->SetAspectRatio(1.618f);
}

TFramePlotReport::~TFramePlotReport() = default;

void TFramePlotReport::RefreshScale()
{
    // The plot takes a difference in points, not a size: going from 8 to 10 passes 2.
    FPlot->ScaleFonts(RuveloPersist().ScreenText() - LastScale());
    TFrameReport::RefreshScale();
}

void TFramePlotReport::SetPrinting(bool Value)
{
    // A second true would otherwise store the print fonts over the screen fonts.
    if (Value == Printing())
        return;
    TFrameReport::SetPrinting(Value);
    TPlotAxis* const axes[] = {&FPlot->AxisLeft(), &FPlot->AxisRight(), &FPlot->AxisTop(),
                               &FPlot->AxisBottom()};
    if (!Value) {
        // Entries match axes by position, so both branches must use the same axis order.
        for (std::size_t i = 0; i < FScreenFonts.size() && i < std::size(axes); ++i) {
            axes[i]->SetLabelFont(FScreenFonts[i][0]);
            axes[i]->SetCaption1Font(FScreenFonts[i][1]);
            axes[i]->SetCaption2Font(FScreenFonts[i][2]);
        }
        FScreenFonts.clear();
        return;
    }
    FScreenFonts.clear();
    const int size = RuveloPersist().PrintText();
    // Works on a copy, changing only the point size.
    const auto printed = [size](TControlFont Font) {
        Font.Font.setPointSize(size);
        return Font;
    };
    for (TPlotAxis* axis : axes) {
        FScreenFonts.push_back({axis->LabelFont(), axis->Caption1Font(), axis->Caption2Font()});
        axis->SetLabelFont(printed(axis->LabelFont()));
        axis->SetCaption1Font(printed(axis->Caption1Font()));
        axis->SetCaption2Font(printed(axis->Caption2Font()));
    }
}
