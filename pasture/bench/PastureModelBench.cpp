#include "pasture/tests/ReferenceFarm.h"

#include <benchmark/benchmark.h>

// The pasture model alone: the plan's farm periods stay as they are and
// only the model runs again, cycles x two passes x the run's days. Each is
// repeated and reported by its median; "cycles" counts the years a run
// went round.

namespace {

// A long-term farm of Years of run with four blocks of 25 ha, each cropped
// whole over the first ten days: every cycle starts from nothing and ends
// with cover, so the plan is never sustainable and each run goes round
// twelve times. Ten ewes a ha and a measured cover every season.
class TNeverSustainable : public TModelFarm
{
public:
    explicit TNeverSustainable(int Years) : TModelFarm(201207, 12 * Years)
    {
        Farm.General().SetLongTerm(true);
        for (int b = 0; b < 4; ++b) {
            TBlock* block = AddGrazed(25, 20 + 5 * static_cast<float>(b), 1600);
            AddCrop(*block, Kale, 25, Day(2012, 7, 1), Day(2012, 7, 10));
        }
        for (int year = 0; year < Years; ++year)
            for (const int month : {9, 12, 3, 6})
                Assess(Day(month > 6 ? 2012 + year : 2013 + year, month, 15), 1800);
        GrazeEwes(10);
    }
};

void Report(benchmark::State& State, TModelFarm& Farm)
{
    for (auto _ : State) {
        Farm.Periods().Touch();
        benchmark::DoNotOptimize(Farm.Periods().Count());
    }
    State.counters["cycles"] = Farm.Model().Cycles();
    State.counters["days"] = static_cast<double>(Farm.Model().Days().Count());
}

void BM_PastureModelNeverSustainable(benchmark::State& State)
{
    TNeverSustainable farm(static_cast<int>(State.range(0)));
    Report(State, farm);
}
BENCHMARK(BM_PastureModelNeverSustainable)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_PastureModelReference(benchmark::State& State)
{
    TReferenceFarm farm(State.range(0) != 0);
    Report(State, farm);
}
BENCHMARK(BM_PastureModelReference)
    ->ArgName("longterm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace
