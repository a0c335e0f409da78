/*
 * Keeps a line as a list of owned segments and draws it through a frame. Callers fill in the
 * segment that Add returns; DrawLine then maps the values with the frame's bottom and left axes,
 * so those need their pixel ranges beforehand, as they have inside the frame's OnPaint. The two
 * value scans read the same list and need no frame.
 */
#include "controls/plot/PlotData.h"

#include "controls/plot/PlotFrame.h"

#include <QPainter>

#include <algorithm>

TPlotData::TPlotData() = default;

TPlotData::~TPlotData() = default;

TPlotDataItem* TPlotData::Add()
{
    // Growing the list moves only the pointers, so a returned segment stays valid until Clear or
    // the end of this object.
    FList.push_back(std::make_unique<TPlotDataItem>());
    return FList.back().get();
}

void TPlotData::Clear()
{
    FList.clear();
}

void TPlotData::DrawLine(TPlotFrame& APlot, TColor AColor) const
{
    QPainter* canvas = APlot.Canvas();
    if (!canvas || FList.empty())
        return;
    canvas->save();
    // The colour only: views give the pen its width.
    QPen pen = canvas->pen();
    pen.setColor(ColorToQColor(AColor));
    pen.setCapStyle(pen.width() <= 1 ? Qt::FlatCap : Qt::RoundCap);
    canvas->setPen(pen);
    const TPlotAxis& x = APlot.AxisBottom();
    const TPlotAxis& y = APlot.AxisLeft();
    bool first = true;
    for (const auto& item : FList) {
        const int x1 = x.Position(item->X1());
        const int y1 = y.Position(item->Y1());
        if (first)
            APlot.MoveTo(x1, y1);
        else
            APlot.LineTo(x1, y1);
        first = false;
        APlot.LineTo(x.Position(item->X2()), y.Position(item->Y2()));
    }
    canvas->restore();
}

float TPlotData::HighestValue() const
{
    if (FList.empty())
        return 0;
    float highest = FList.front()->Y1();
    for (const auto& item : FList)
        highest = std::max({highest, item->Y1(), item->Y2()});
    return highest;
}

float TPlotData::LowestValue(bool ExcludeZero) const
{
    if (FList.empty())
        return 0;
    float lowest = FList.front()->Y1();
    const auto take = [&](float Value) {
        // With ExcludeZero the Y values 0, 5, 3, 0 give 3; the negated test skips NaN too.
        if (ExcludeZero && !(Value > 0))
            return;
        if (lowest == 0 || Value < lowest)
            lowest = Value;
    };
    for (const auto& item : FList) {
        take(item->Y1());
        take(item->Y2());
    }
    return lowest;
}
