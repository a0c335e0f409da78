#include "controls/bench/BenchMain.h"
#include "controls/plot/DragPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "lite/FrameLiveWeights1.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "shell/bench/BenchGlobals.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

// The Lite graphs' drags on the sample farm, measured by hand:
//   build/release/lite/bench/lite_graphs_bench
// A live-weight drag's move runs the dragged mob alone, the farm suspended
// (goal: under 16 ms a move).
namespace LiteGraphsBench {

// The sample farm open, its breeding ewes (the first sheep mob pregnant in
// the display) at hand, and every mob run counted.
class TSample
{
public:
    TSample()
    {
        TFarm* farm = FarmData().OpenFarm(QStringLiteral(RUVELO_SAMPLE_FARM));
        TEnterpriseList& enterprises = farm->Plans().ActualOrPlan()->Enterprises();
        for (int i = 0; i < enterprises.Count(); ++i) {
            TMobList& mobs = enterprises.Enterprises(i)->Mobs();
            for (int j = 0; j < mobs.Count(); ++j) {
                TMob* mob = mobs.Mobs(j);
                if (!FEwes && mob->Species() == spSheep && mob->HasConceptus())
                    FEwes = mob;
                TMobPeriodList& periods = mob->MobPeriods();
                periods.SetOnRunModel([this, run = periods.OnRunModel()](TPeriodList* Sender) {
                    ++FRuns;
                    run(Sender);
                });
            }
        }
    }
    ~TSample() { FarmData().CloseAll(); }

    TMob* Ewes() const { return FEwes; }
    long Runs() const { return FRuns; }

private:
    TBenchGlobals FGlobals;
    TMob* FEwes = nullptr;
    long FRuns = 0;
};

void Mouse(QWidget& Panel, QEvent::Type Type, QPoint At)
{
    const Qt::MouseButtons buttons = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(Type, At, Panel.mapToGlobal(At),
                      Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&Panel, &event);
}

// 50 moves of a drag of the fifth display month's weight, 10 pixels up and
// down in turn.
void BM_LiteLiveWeightDragMove(benchmark::State& State)
{
    TSample sample;
    if (!sample.Ewes()) {
        State.SkipWithError("no breeding ewes");
        return;
    }
    TFrameLiveWeights1 view;
    view.resize(700, 360);
    view.show();
    view.SetSelObject(sample.Ewes());
    TDragPanel& panel = *view.pltLwt();
    panel.grab();
    TDragHandle* handle = panel.Handles().Handles(4);
    const QPoint at(handle->X(), handle->Y());
    Mouse(panel, QEvent::MouseButtonPress, at);
    Mouse(panel, QEvent::MouseMove, at + QPoint(0, 5));
    int step = 0;
    const long runsBefore = sample.Runs();
    for (auto _ : State) {
        Mouse(panel, QEvent::MouseMove, at + QPoint(0, (++step % 2 == 0) ? 10 : -10));
        QApplication::processEvents();
    }
    State.counters["mob_runs_per_move"] = benchmark::Counter(static_cast<double>(sample.Runs() - runsBefore),
                                                             benchmark::Counter::kAvgIterations);
    Mouse(panel, QEvent::MouseButtonRelease, at);
}
BENCHMARK(BM_LiteLiveWeightDragMove)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace LiteGraphsBench

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
