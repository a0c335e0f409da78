#include "controls/FairReport.h"
#include "controls/bench/BenchMain.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "shell/bench/BenchGlobals.h"
#include "views/farm/FrameFarmStock.h"
#include "views/farm/FrameFarmSummary.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int FarmCount = 5;

// Five copies of the sample farm open together, each run on to 36 months
// and with an Actual copied from its Plan: the combined reports sum all
// five.
class TFarmsBench
{
public:
    TFarmsBench()
    {
        for (int i = 0; i < FarmCount; ++i) {
            const QString path =
                FGlobals.FilePath(QStringLiteral("farm%1.%2")
                                      .arg(i)
                                      .arg(QFileInfo(QStringLiteral(RUVELO_SAMPLE_FARM)).suffix()));
            QFile::copy(QStringLiteral(RUVELO_SAMPLE_FARM), path);
            if (TFarm* farm = FarmData().OpenFarm(path)) {
                farm->SetName(QStringLiteral("Farm %1").arg(i + 1));
                farm->Plans().Normalise(true);
                // Three years, as a consultant's plan runs.
                farm->SetExtensionSourcesFromSelf();
                farm->Extend(24);
            }
        }
        // The combined reports cover the farms' shared run.
        FarmData().UpdateRunRange();
    }

private:
    TBenchGlobals FGlobals;
};

TFarmsBench& Farms()
{
    static TFarmsBench farms;
    return farms;
}

template<class TView> void RefreshCombined(benchmark::State& State)
{
    Farms();
    TView view;
    view.resize(1200, 900);
    view.SetSelObject(&FarmData());
    for (auto _ : State)
        view.Refresh();
    // What was refreshed: a report without pages would time nothing.
    State.counters["pages"] = view.FairReport()->GroupCount();
    State.counters["months"] = view.FairReport()->Data().ColCount();
}

template<class TView> void FirstPaint(benchmark::State& State)
{
    Farms();
    for (auto _ : State) {
        TView view;
        view.resize(1200, 900);
        view.SetSelObject(&FarmData());
        benchmark::DoNotOptimize(view.grab());
    }
}

BENCHMARK(RefreshCombined<TFrameFarmStock>)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshCombined<TFrameFarmSummary>)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPaint<TFrameFarmStock>)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPaint<TFrameFarmSummary>)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
