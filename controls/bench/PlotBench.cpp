/*
 * Times two ways of painting the same large chart: a full repaint, and a drag step meant to come
 * from a cached picture. Both benchmarks build a TLargeChart, whose constructor fills the chart,
 * shows the window and lets the first paint happen. The chart's paint callback counts its own runs
 * in OwnerPaints, and each benchmark reports that count beside its time, which shows whether the
 * callback ran.
 */
#include "controls/plot/DragPanel.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotData.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Months = 36;
// Three bars to a month: bar i runs from i / 3 to (i + 1) / 3 on the month axis, 108 bars in all.
constexpr int Thirds = 3 * Months;

// Three years of a view's chart at 1200 x 800: 108 stepped bars (the thirds
// of 36 months), a line through the months, both axes with captions and
// grid lines, a legend under it, and a drag handle on each month.
class TLargeChart
{
public:
    // Both panels are children of Window, which deletes them as Qt parents do, so there is no
    // delete here. Window must stay declared before them, since members are built in that order.
    TLargeChart() : Panel(new TDragPanel(&Window)), Legend(new TLegendPanel(&Window))
    {
        Window.resize(1200, 832);
        Panel->setGeometry(0, 0, 1200, 800);
        Legend->setGeometry(0, 800, 1200, 32);
        TPlotFrame& plot = Panel->Plot();
        plot.SetColorPlot(clWhite);
        plot.SetColorGrid(clGray);
        plot.AxisBottom().SetMaxValue(Months);
        plot.AxisBottom().SetShowGrid(true);
        plot.AxisBottom().SetCaption1(QStringLiteral("Month"));
        plot.AxisLeft().SetMaxValue(3500);
        plot.AxisLeft().SetShowGrid(true);
        plot.AxisLeft().SetRotateCaptions(true);
        plot.AxisLeft().SetCaption1(QStringLiteral("Cover"));
        plot.AxisLeft().SetCaption2(QStringLiteral("(kg DM/ha)"));
        // Each item ends where the next begins, so 36 items make one unbroken line from month 0 to
        // month 36.
        for (int i = 0; i < Months; ++i) {
            TPlotDataItem* item = Line.Add();
            item->SetX1(static_cast<float>(i));
            item->SetY1(Cover(i));
            item->SetX2(static_cast<float>(i + 1));
            item->SetY2(Cover(i + 1));
        }
        Panel->SetOnPaint([this](QObject*, QPainter& Canvas, TRect) {
            ++OwnerPaints;
            TPlotFrame& chart = Panel->Plot();
            int yPrev = 0;
            for (int i = 0; i < Thirds; ++i)
                chart.DrawBar(i / 3.0f, (i + 1) / 3.0f, 1000 + 800 * std::sin(i / 9.0f), clSkyBlue, bsClear,
                              i == 0, i == Thirds - 1, yPrev);
            Line.DrawLine(chart, clRed);
            // The handles are made afresh at each paint; without Clear they would pile up from one
            // repaint to the next. The loop includes both ends of the axis, which makes 37 handles
            // for 36 months.
            Panel->Handles().Clear();
            for (int i = 0; i <= Months; ++i) {
                TDragHandle* handle = Panel->Handles().Add();
                handle->SetX(chart.AxisBottom().Position(i));
                handle->SetY(chart.AxisLeft().Position(Cover(i)));
                handle->SetCode(i);
                handle->Draw(Canvas);
            }
        });
        Legend->Legend().ColorList().Add(QStringLiteral("Growth"), clSkyBlue);
        Legend->Legend().ColorList().Add(QStringLiteral("Cover"), clRed);
        Window.show();
        // Lets the shown window paint before a benchmark begins. The handles exist only after a
        // paint, and the drag benchmark looks one up straight away.
        QApplication::processEvents();
    }

    // Swings between 1400 and 2600, inside the left axis maximum of 3500.
    static float Cover(int Month) { return 2000 + 600 * std::cos(Month / 2.0f); }

    // Builds the event as Qt reports a left drag: a move names no button of its own but has the
    // left one held, and a release has none held. sendEvent delivers it before returning, so its
    // effect can be read on the next line.
    void Mouse(QEvent::Type Type, QPoint At)
    {
        const Qt::MouseButtons held = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(Type, At, Panel->mapToGlobal(At),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(Panel, &event);
    }

    QWidget Window;
    TDragPanel* Panel;
    TLegendPanel* Legend;
    TPlotData Line;
    int OwnerPaints = 0;
};

// A full repaint of the chart and its legend: the frame, the axes, the grid
// lines, the owner's bars, line and handles, and the frame lines again.
void BM_ChartRepaint(benchmark::State& State)
{
    TLargeChart chart;
    // A panel of another size would give times that cannot be compared with other runs.
    if (chart.Panel->size() != QSize(1200, 800)) {
        State.SkipWithError("the chart is not 1200 x 800");
        return;
    }
    for (auto _ : State) {
        // repaint paints at once, where update would only queue a paint and leave the loop timing
        // nothing.
        chart.Panel->repaint();
        chart.Legend->repaint();
    }
    // This total includes paints from before the loop, made while the chart was being shown.
    State.counters["owner_paints"] = chart.OwnerPaints;
}
BENCHMARK(BM_ChartRepaint)->Unit(benchmark::kMillisecond);

// One step of a drag: the feedback line rebuilt and shown over the chart
// cached at the drag's start. The owner's paint never runs.
void BM_DragMoveFromCache(benchmark::State& State)
{
    TLargeChart chart;
    const TDragHandle* handle = chart.Panel->Handles().Handles(Months / 2);
    // The position is copied because a paint clears the handles, after which the pointer may no
    // longer be valid.
    const QPoint at(handle->X(), handle->Y());
    chart.Mouse(QEvent::MouseButtonPress, at);
    chart.Mouse(QEvent::MouseMove, at + QPoint(0, 10));
    if (chart.Panel->Handles().Status() != dsDragging) {
        State.SkipWithError("the drag did not start");
        return;
    }
    // Taken after the drag has begun, so the counter below holds only the callback's runs inside
    // the loop; 0 means that every step was painted without it.
    const int paints = chart.OwnerPaints;
    TXORLines feedback;
    int dy = 0;
    for (auto _ : State) {
        // Steps through 7, 14 and so on to 196, then 3, so the line lies at a new height each
        // time.
        dy = (dy + 7) % 200;
        TXORLine& line = feedback.Current();
        for (int i = 0; i < Months; ++i) {
            TXORLineSegment& segment = line.Add();
            segment = TXORLineSegment{chart.Panel->Plot().AxisBottom().Position(i), 0, 0, 0, true, i > 0};
            segment.X2 = chart.Panel->Plot().AxisBottom().Position(i + 1);
            // Pixel rows grow downwards, so taking dy away lifts the line above the cover curve.
            segment.Y1 = chart.Panel->Plot().AxisLeft().Position(TLargeChart::Cover(i)) - dy;
            segment.Y2 = chart.Panel->Plot().AxisLeft().Position(TLargeChart::Cover(i + 1)) - dy;
        }
        feedback.Draw(*chart.Panel);
        chart.Panel->repaint();
    }
    // Read before Erase and the release, whose own repaints would otherwise be counted.
    State.counters["owner_paints"] = chart.OwnerPaints - paints;
    feedback.Erase(*chart.Panel);
    chart.Mouse(QEvent::MouseButtonRelease, at + QPoint(0, 10));
}
BENCHMARK(BM_DragMoveFromCache)->Unit(benchmark::kMillisecond);

} // namespace
