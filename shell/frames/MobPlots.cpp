/*
 * Paints a mob's weight history and name changes onto a plot, and turns the same periods into the
 * segments of a drag's feedback line. Horizontal values are days from the start of the range and
 * vertical ones are data units; the plot's axes turn both into pixels, so an axis has to be scaled
 * before anything is positioned on it. MobWeightSteps answers in data units and FillFeedback
 * converts them afterwards. DrawMobWeights scales the left axis itself but takes the bottom axis
 * as it stands.
 */
#include "shell/frames/MobPlots.h"

#include "controls/ReportCell.h"
#include "controls/plot/PlotAxis.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotTypes.h"
#include "controls/plot/XORLines.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthRange.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/husbandry/Weight.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

bool NameChangesWithin(const TMob& Mob, const TMonthRange& Range)
{
    return Mob.Names().HasMultipleValues(Range.Start1Code(), Range.LastCode());
}

void DrawNameChanges(TPlotFrame& Plot, QPainter& Canvas, const TMob& Mob, const TMonthRange& Range)
{
    // Returns before the painter is touched, so a mob with one name costs no save and restore.
    if (!NameChangesWithin(Mob, Range))
        return;
    const TMonthList& months = Range.Months();
    const TPlotAxis& left = Plot.AxisLeft();
    const TDateTime start = Range.StartDate();
    Canvas.save();
    QPen pen(Qt::black, 1, Qt::DashLine);
    Canvas.setPen(pen);
    // Starts at the second month, because each month is compared with the one before it.
    for (int i = 1; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        if (Mob.Names().MostRecent(month.Code()) == Mob.Names().MostRecent(months.Months(i - 1)->Code()))
            continue;
        const int x = Plot.AxisBottom().Position(month.StartDate() - start);
        Canvas.drawLine(x, left.Position(left.MinValue()), x, left.Position(left.MaxValue()));
    }
    Canvas.restore();
}

std::vector<TFeedbackStep> MobWeightSteps(TMob& Mob, const TCalendar& Calendar)
{
    std::vector<TFeedbackStep> steps;
    const TDateTime start = Calendar.Display().StartDate();
    // Without a period set for the display the result stays empty.
    if (TMobPeriodSet* periods = Mob.MobPeriods().Display())
        for (int i = 0; i < periods->Count(); ++i) {
            const TMobPeriod& period = *periods->Periods(i);
            // EndDate is the period's last day, so one day is added to reach its far edge: a
            // period from day 0 to day 9 gives X1 = 0 and X2 = 10, where a period starting the
            // next day begins.
            steps.push_back({static_cast<float>(period.StartDate() - start),
                             static_cast<float>(period.EndDate() + 1 - start), period.StartLiveWt(),
                             period.EndLiveWt(), period.Any()});
        }
    return steps;
}

void FillFeedback(TXORLine& Line, const TPlotFrame& Plot, const std::vector<TFeedbackStep>& Steps)
{
    Line.Clear();
    bool anyPrev = false;
    for (const TFeedbackStep& step : Steps) {
        // A step without animals still gets a segment, which keeps the chain right: Any of true,
        // false, true gives AnyPrev of false, true, false, so the third is not joined across the
        // gap.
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

void DrawMobWeights(TPlotFrame& Plot, QPainter& Canvas, TMob& Mob, const TCalendar& Calendar)
{
    const TMonthRange& display = Calendar.Display();
    TPlotAxis& left = Plot.AxisLeft();
    left.SetMinValue(0);
    // The extra tenth leaves headroom above the mature weight: 60 kg gives an axis up to 66.
    left.SetMaxValue(Mob.MatureLwt() * 1.1f);
    left.SetAutoGrid(true);
    left.SetCaption1(QStringLiteral("kg"));
    const TPlotAxis& bottom = Plot.AxisBottom();
    const TDateTime start = display.StartDate();
    // Holds the axis by reference and is called only after the limits above are set.
    const auto y = [&left](float Value) { return left.Position(Value); };

    if (TMobPeriodSet* periods = Mob.MobPeriods().Display()) {
        const TPainterStateScope state(Canvas);
        for (int i = 0; i < periods->Count(); ++i) {
            const TMobPeriod& period = *periods->Periods(i);
            if (!period.Any())
                continue;
            const int x1 = bottom.Position(period.StartDate() - start);
            const int x2 = bottom.Position(period.EndDate() + 1 - start);
            const int sb = y(period.StartBodyWt());
            const int sp = y(period.StartPregBodyWt());
            const int sl = y(period.StartLiveWt());
            const int eb = y(period.EndBodyWt());
            const int ep = y(period.EndPregBodyWt());
            const int el = y(period.EndLiveWt());
            // The connectors go to the next period's start, where there is
            // one with animals; else the period ends on its own values.
            int nb = eb;
            int np = ep;
            int nl = el;
            // The count is tested first, so the last period never reads past the end of the set.
            if (i + 1 < periods->Count() && periods->Periods(i + 1)->Any()) {
                const TMobPeriod& next = *periods->Periods(i + 1);
                nb = y(next.StartBodyWt());
                np = y(next.StartPregBodyWt());
                nl = y(next.StartLiveWt());
            }
            // The fills come before the black lines, which would otherwise be painted over. They
            // start at x1 + 1 to spare the pixel column where the previous period's connector
            // stands.
            Canvas.setPen(QPen(Qt::red, 1));
            Canvas.setBrush(Qt::red);
            Canvas.drawPolygon(
                QPolygon({QPoint(x1 + 1, sb), QPoint(x1 + 1, sp), QPoint(x2, ep), QPoint(x2, eb)}));
            Canvas.setPen(QPen(Qt::white, 1));
            Canvas.setBrush(Qt::white);
            Canvas.drawPolygon(
                QPolygon({QPoint(x1 + 1, sp), QPoint(x1 + 1, sl), QPoint(x2, el), QPoint(x2, ep)}));
            Canvas.setPen(QPen(Qt::black, 1));
            // The third point shares x2 with the second, so the last stretch is a vertical step
            // from this period's end to the next one's start; it has no length when the two values
            // are equal.
            Canvas.drawPolyline(QPolygon({QPoint(x1, sb), QPoint(x2, eb), QPoint(x2, nb)}));
            Canvas.drawPolyline(QPolygon({QPoint(x1, sp), QPoint(x2, ep), QPoint(x2, np)}));
            Canvas.drawPolyline(QPolygon({QPoint(x1, sl), QPoint(x2, el), QPoint(x2, nl)}));
        }
    }
    TEventSet& events = Mob.Events().Display();
    for (int i = 0; i < events.Count(); ++i) {
        const TMobEvent* event = events.Events(i);
        // The type test is what makes the cast to TWeight below valid.
        if (event->IsNull() || event->EventType() != etWeight)
            continue;
        // The marker is given in days and kilograms, not in pixels as the polygons are.
        Plot.DrawMarker(static_cast<float>(event->EventDate() - start),
                        static_cast<const TWeight*>(event)->LiveWeight(), msBullseye);
    }
}
