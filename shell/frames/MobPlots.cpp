#include "shell/frames/MobPlots.h"

#include "controls/plot/PlotAxis.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotTypes.h"
#include "controls/plot/XORLines.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthRange.h"
#include "livestock/Mob.h"

#include <QPainter>
#include <QPen>

bool NameChangesWithin(const TMob& Mob, const TMonthRange& Range)
{
    return Mob.Names().HasMultipleValues(Range.Start1Code(), Range.LastCode());
}

void DrawNameChanges(TPlotFrame& Plot, QPainter& Canvas, const TMob& Mob, const TMonthRange& Range)
{
    if (!NameChangesWithin(Mob, Range))
        return;
    const TMonthList& months = Range.Months();
    const TPlotAxis& left = Plot.AxisLeft();
    const TDateTime start = Range.StartDate();
    Canvas.save();
    QPen pen(Qt::black, 1, Qt::DashLine);
    Canvas.setPen(pen);
    for (int i = 1; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        if (Mob.Names().MostRecent(month.Code()) == Mob.Names().MostRecent(months.Months(i - 1)->Code()))
            continue;
        const int x = Plot.AxisBottom().Position(month.StartDate() - start);
        Canvas.drawLine(x, left.Position(left.MinValue()), x, left.Position(left.MaxValue()));
    }
    Canvas.restore();
}

void FillFeedback(TXORLine& Line, const TPlotFrame& Plot, const std::vector<TFeedbackStep>& Steps)
{
    Line.Clear();
    bool anyPrev = false;
    for (const TFeedbackStep& step : Steps) {
        TXORLineSegment& segment = Line.Add();
        segment.X1 = Plot.AxisBottom().Position(step.X1);
        segment.X2 = Plot.AxisBottom().Position(step.X2);
        segment.Y1 = Plot.AxisLeft().Position(step.Y1);
        segment.Y2 = Plot.AxisLeft().Position(step.Y2);
        segment.Any = step.Any;
        segment.AnyPrev = anyPrev;
        anyPrev = step.Any;
    }
}
