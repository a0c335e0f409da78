#pragma once

#include "controls/widgets/WidgetTypes.h"
#include "shell/frames/FrameReport.h"

#include <array>
#include <memory>
#include <vector>

class TPlotFrame;

// A report view that also owns a chart, not placed on the screen: the view
// draws it into grid cells or plot panels. The chart starts in the views'
// common look: a light grey background, a white plot with grey grid lines
// across it from the left and bottom axes, Arial 8 throughout, the left
// axis' captions turned upwards, and a plot 1.618 times as wide as high.
class TFramePlotReport : public TFrameReport
{
public:
    explicit TFramePlotReport(QWidget* Parent = nullptr);
    ~TFramePlotReport() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePlotReport>(); }

    TPlotFrame& Plot() const { return *FPlot; }

    // The chart's fonts follow the screen text size before the frame's
    // controls do, so each change is applied once.
    void RefreshScale() override;
    // Printed, the chart's texts take the print text size, the size of the
    // table printed with it; the screen's sizes come back after.
    void SetPrinting(bool Value) override;

private:
    std::unique_ptr<TPlotFrame> FPlot;
    // The fonts of each axis (labels, captions) on the screen, kept while
    // printing.
    std::vector<std::array<TControlFont, 3>> FScreenFonts;
};
