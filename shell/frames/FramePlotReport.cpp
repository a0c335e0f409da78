#include "shell/frames/FramePlotReport.h"

#include "controls/plot/PlotFrame.h"
#include "core/app/RuveloPersist.h"

namespace {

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
    FPlot->ScaleFonts(RuveloPersist().ScreenText() - LastScale());
    TFrameReport::RefreshScale();
}
