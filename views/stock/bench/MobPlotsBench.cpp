#include "controls/plot/DragPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "shell/bench/BenchGlobals.h"
#include "shell/numbers/FrameNumbers1.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/FrameNumbers.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The sample farm open, with its breeding ewes (the first sheep mob that is
// pregnant in the display) at hand.
class TSampleFarmBench
{
public:
    TSampleFarmBench()
    {
        TFarm* farm = FarmData().AddFarm();
        farm->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
        TEnterpriseList& enterprises = farm->Plans().Plans(0)->Enterprises();
        for (int i = 0; i < enterprises.Count(); ++i) {
            TMobList& mobs = enterprises.Enterprises(i)->Mobs();
            for (int j = 0; j < mobs.Count(); ++j) {
                TMob* mob = mobs.Mobs(j);
                if (!FEwes && mob->Species() == spSheep && mob->HasConceptus())
                    FEwes = mob;
                // Counts the mob runs a move starts, whichever mob's read
                // starts them.
                TMobPeriodList& periods = mob->MobPeriods();
                periods.SetOnRunModel([this, run = periods.OnRunModel()](TPeriodList* Sender) {
                    ++FRuns;
                    run(Sender);
                });
            }
        }
    }
    ~TSampleFarmBench() { FarmData().CloseAll(); }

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

// Moves of a drag under way on a panel: the mouse goes down on the handle,
// then each iteration moves it 10 pixels up or down.
void DragMoves(benchmark::State& State, const TSampleFarmBench& Bench, TDragPanel& Panel, int HandleIndex)
{
    Panel.grab();
    TDragHandle* handle = Panel.Handles().Handles(HandleIndex);
    const QPoint at(handle->X(), handle->Y());
    Mouse(Panel, QEvent::MouseButtonPress, at);
    Mouse(Panel, QEvent::MouseMove, at + QPoint(0, 5));
    int step = 0;
    const long runsBefore = Bench.Runs();
    for (auto _ : State) {
        Mouse(Panel, QEvent::MouseMove, at + QPoint(0, (++step % 2 == 0) ? 10 : -10));
        QApplication::processEvents();
    }
    State.counters["mob_runs_per_move"] = benchmark::Counter(static_cast<double>(Bench.Runs() - runsBefore),
                                                             benchmark::Counter::kAvgIterations);
    Mouse(Panel, QEvent::MouseButtonRelease, at);
}

// A drag of the live-weight handle of the fifth display month.
void BM_LiveWeightDragMove(benchmark::State& State)
{
    TSampleFarmBench bench;
    TFrameLiveWeights view;
    view.resize(1200, 700);
    view.show();
    view.SetSelObject(bench.Ewes());
    DragMoves(State, bench, *view.pltLwt(), 4);
}
BENCHMARK(BM_LiveWeightDragMove)->Unit(benchmark::kMillisecond);

// A drag of the numbers plot's handle of the 16th of the fifth month.
void BM_NumbersDragMove(benchmark::State& State)
{
    TSampleFarmBench bench;
    TFrameNumbers1 view;
    view.resize(1000, 600);
    view.show();
    view.SetSelObject(bench.Ewes());
    DragMoves(State, bench, *view.pltNum(), 9);
}
BENCHMARK(BM_NumbersDragMove)->Unit(benchmark::kMillisecond);

// The numbers table's refresh with the mob's run current, and its painting.
void BM_NumbersTableRefresh(benchmark::State& State)
{
    TSampleFarmBench bench;
    TFrameNumbers view;
    view.resize(1100, 700);
    view.show();
    view.SetSelObject(bench.Ewes());
    for (auto _ : State) {
        view.Refresh();
        view.grab();
    }
}
BENCHMARK(BM_NumbersTableRefresh)->Unit(benchmark::kMillisecond);

} // namespace
