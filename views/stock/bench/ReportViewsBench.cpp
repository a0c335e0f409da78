#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "shell/bench/BenchGlobals.h"
#include "views/stock/FrameIntake.h"
#include "views/stock/FrameMobRec.h"
#include "views/stock/FrameStockRec.h"
#include "views/stock/FrameTransactions.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

// The refresh (and one paint) of the reconciliation, sales and intake views
// on the sample farm's plan and an enterprise, measured by hand:
//   build/release/views/stock/bench/views_stock_bench --benchmark_filter=Report
namespace {

class TSampleFarm
{
public:
    TSampleFarm() { Farm = FarmData().OpenFarm(QStringLiteral(RUVELO_SAMPLE_FARM)); }

    TPlan* Plan() const { return Farm->Plans().Plans(0); }
    TEnterprise* Enterprise() const { return Plan()->Enterprises().Enterprises(0); }

    TFarm* Farm = nullptr;

private:
    TBenchGlobals FGlobals;
};

TSampleFarm& Sample()
{
    static TSampleFarm sample;
    return sample;
}

// Object 0 is the plan, 1 its first enterprise; the model has run once.
template<class TView> void RefreshAndPaint(benchmark::State& State, TUndoObject* Object)
{
    TView view;
    view.resize(1200, 700);
    view.SetSelObject(Object);
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : State) {
        view.Refresh();
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

TUndoObject* Shown(const benchmark::State& State)
{
    return State.range(0) == 0 ? static_cast<TUndoObject*>(Sample().Plan())
                               : static_cast<TUndoObject*>(Sample().Enterprise());
}

void BM_ReportStockRec(benchmark::State& State)
{
    RefreshAndPaint<TFrameStockRec>(State, Shown(State));
}
BENCHMARK(BM_ReportStockRec)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReportSales(benchmark::State& State)
{
    RefreshAndPaint<TFrameTransactions>(State, Shown(State));
}
BENCHMARK(BM_ReportSales)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReportIntake(benchmark::State& State)
{
    RefreshAndPaint<TFrameIntake>(State, Shown(State));
}
BENCHMARK(BM_ReportIntake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The numbers reconciliation is an enterprise's view only.
void BM_ReportMobRec(benchmark::State& State)
{
    RefreshAndPaint<TFrameMobRec>(State, Sample().Enterprise());
}
BENCHMARK(BM_ReportMobRec)->Unit(benchmark::kMillisecond);

} // namespace
