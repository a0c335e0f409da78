// Times the model over the kept sample farm, as the user meets it: opening
// the file, a cold recompute of every result, the re-run after one typed
// number, and saving; and over farms of 2, 4 and 8 times its enterprises
// (the argument), to show how each grows with the farm. Run by hand; each
// figure is the median of the repetitions.

#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "events/EventList.h"
#include "finance/records/PlanFinancialData.h"
#include "lite/standard/StandardSample.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace {

// The sample farm for one copy; a larger farm is made once and kept in a
// temporary folder for the run.
QString SampleFile(int Times = 1)
{
    if (Times == 1)
        return QStringLiteral(RUVELO_SAMPLES_DIR "/") + StandardSampleFileName(BuiltProduct);
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    auto found = made.find(Times);
    if (found == made.end()) {
        TTempSettings settings;
        const QString file =
            folder.filePath(QStringLiteral("%1-%2").arg(Times).arg(StandardSampleFileName(BuiltProduct)));
        MakeStandardSampleFarm(Times)->SaveToFile(file);
        found = made.emplace(Times, file).first;
    }
    return found->second;
}

// The farm sizes measured: the sample and 2, 4 and 8 times its enterprises.
void Sizes(benchmark::internal::Benchmark* Bench)
{
    for (int times : {1, 2, 4, 8})
        Bench->Arg(times);
}

// The root's pause after changes never fires: nothing here waits for it.
class TIdleTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

template<class F> void ForEachMob(TFarm& Farm, F&& Do)
{
    for (int p = 0; p < Farm.Plans().Count(); ++p) {
        const TEnterpriseList& enterprises = Farm.Plans().Plans(p)->Enterprises();
        for (int e = 0; e < enterprises.Count(); ++e) {
            const TMobList& mobs = enterprises.Enterprises(e)->Mobs();
            for (int m = 0; m < mobs.Count(); ++m)
                Do(*mobs.Mobs(m));
        }
    }
}

// Every result out of date, as after opening the farm.
void TouchEverything(TFarm& Farm)
{
    ForEachMob(Farm, [](TMob& Mob) { Mob.MobPeriods().Touch(); });
    Farm.TouchAll();
    Farm.TouchFinancial();
}

// The time each part of a recompute took, summed over the iterations.
struct TStageTimes
{
    double Mobs = 0;
    double FarmPeriods = 0;
    double Pasture = 0;
    double Money = 0;

    void Report(benchmark::State& State) const
    {
        const auto average = benchmark::Counter::kAvgIterations;
        State.counters["mobs_ms"] = benchmark::Counter(Mobs * 1000, average);
        State.counters["periods_ms"] = benchmark::Counter(FarmPeriods * 1000, average);
        State.counters["pasture_ms"] = benchmark::Counter(Pasture * 1000, average);
        State.counters["money_ms"] = benchmark::Counter(Money * 1000, average);
    }
};

template<class F> void Timed(double& Seconds, F&& Do)
{
    const auto start = std::chrono::steady_clock::now();
    Do();
    Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads every result the views show, each running what it needs, in the
// order the model builds them: the mobs' runs, the farm periods, the
// pasture model and the money.
float ReadEverything(TFarm& Farm, TStageTimes& Times)
{
    float sum = 0;
    Timed(Times.Mobs,
          [&] { ForEachMob(Farm, [&](TMob& Mob) { sum += static_cast<float>(Mob.MobPeriods().Count()); }); });
    for (int p = 0; p < Farm.Plans().Count(); ++p) {
        TPlan& plan = *Farm.Plans().Plans(p);
        Timed(Times.FarmPeriods, [&] { sum += static_cast<float>(plan.Periods().Count()); });
        Timed(Times.Pasture, [&] { sum += plan.Model().Periods().All()->Data().Pasture().FinishCover(); });
        Timed(Times.Money, [&] { sum += plan.FinancialPeriods().All()->Data().Margin().Dollars(); });
    }
    return sum;
}

float ReadEverything(TFarm& Farm)
{
    TStageTimes ignored;
    return ReadEverything(Farm, ignored);
}

struct TSampleBench
{
    explicit TSampleBench(int Times = 1) : Data(std::make_unique<TIdleTimer>())
    {
        Farm = Data.OpenFarm(SampleFile(Times));
    }

    TTempSettings Settings;
    TFarmData Data;
    TFarm* Farm = nullptr;
};

void OpenTheFile(benchmark::State& State)
{
    const QString file = SampleFile(static_cast<int>(State.range(0)));
    TTempSettings settings;
    for (auto _ : State) {
        TFarm farm;
        farm.LoadFromFile(file);
        benchmark::DoNotOptimize(farm.Plans().Count());
    }
}
BENCHMARK(OpenTheFile)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Every plan from scratch: the mobs' runs, the farm periods, the pasture
// model and the financial run.
void FullRecompute(benchmark::State& State)
{
    TSampleBench bench(static_cast<int>(State.range(0)));
    TStageTimes times;
    for (auto _ : State) {
        TouchEverything(*bench.Farm);
        benchmark::DoNotOptimize(ReadEverything(*bench.Farm, times));
    }
    times.Report(State);
}
BENCHMARK(FullRecompute)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The closing number of the breeding ewes' last month typed, and every
// result read again: what the change made out of date runs again.
void RerunAfterOneEdit(benchmark::State& State)
{
    TSampleBench bench(static_cast<int>(State.range(0)));
    TPlan& plan = *bench.Farm->Plans().ActualOrPlan();
    TMob& ewes = *plan.Enterprises().Enterprises(0)->Mobs().Mobs(0);
    TEventSet& june = ewes.Events().MonthsByCode(201306);
    ReadEverything(*bench.Farm);
    const std::int32_t closing = june.CloseNumber(saMain);
    std::int32_t typed = closing - 10;
    TStageTimes times;
    for (auto _ : State) {
        june.SetCloseNumber(saMain, typed);
        benchmark::DoNotOptimize(ReadEverything(*bench.Farm, times));
        typed = typed == closing ? closing - 10 : closing;
    }
    times.Report(State);
}
BENCHMARK(RerunAfterOneEdit)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void SaveTheFile(benchmark::State& State)
{
    TSampleBench bench(static_cast<int>(State.range(0)));
    ReadEverything(*bench.Farm);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("saved.rvx"));
    for (auto _ : State)
        bench.Farm->SaveToFile(file);
}
BENCHMARK(SaveTheFile)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
