/*
 * Times three operations of a mob's event list with Google Benchmark: refreshing its sets,
 * updating its system events and looking up by month code. Each benchmark builds its own farm and
 * filled mob before the timed loop, so that setup is not measured. The first two run over growing
 * event counts to fit their complexity; the lookup uses one size.
 */
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "events/EventList.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Weight.h"
#include "livestock/mob/Sheep.h"

#include <benchmark/benchmark.h>

namespace {

class TBenchMob : public TSheep
{
public:
    using TSheep::TSheep;
    bool MixedAge() const override { return true; }
    float AgeByDate(TDateTime) override { return 99; }
    TSexType Sex() const override { return sxEwe; }
};

// A ten-year run with Count events spread over it, several to a day, some
// shifted within their day.
struct TBenchFarm
{
    explicit TBenchFarm(int Count)
    {
        TCalendar& cal = *Farm.OwnCalendar();
        cal.Run().SetStart1Code(201207);
        cal.Run().SetCount(120);
        cal.Display().SetStart1Code(201507);
        cal.Display().SetCount(12);
        const TDateTime start = cal.Run().StartDate();
        const int days = cal.Run().Days();
        for (int i = 0; i < Count; ++i) {
            TMobEvent* event = i % 3 ? static_cast<TMobEvent*>(Mob.Events().AddEvent<TWeight>())
                                     : Mob.Events().AddEvent<TMgteEvent>();
            // The stride scatters neighbouring events, so that they are not added in date order:
            // in a run of 3652 days event 1 falls on day 615.
            event->SetEventDate(start + (i * 7919) % days);
            if (i % 5 == 0)
                event->SetSortIndex(i % 2 ? 2 : -2);
        }
    }

    // Declared before the mob, which is built on its address and must be destroyed first.
    TFarm Farm;
    TBenchMob Mob{&Farm};
};

void RefreshSets(benchmark::State& State)
{
    TBenchFarm bench(static_cast<int>(State.range(0)));
    for (auto _ : State)
        bench.Mob.Events().RefreshSets();
    State.SetComplexityN(State.range(0));
}
BENCHMARK(RefreshSets)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oNLogN);

// Before every run of a mob: with nothing moved, the 240 month events of the
// ten-year run are found again and the sets kept.
void UpdateSystemEvents(benchmark::State& State)
{
    TBenchFarm bench(static_cast<int>(State.range(0)));
    // This untimed call adds the month events, so that the loop times only repeats.
    bench.Mob.Events().UpdateSystemEvents();
    for (auto _ : State)
        bench.Mob.Events().UpdateSystemEvents();
    State.SetComplexityN(State.range(0));
}
BENCHMARK(UpdateSystemEvents)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void MonthsByCode(benchmark::State& State)
{
    TBenchFarm bench(static_cast<int>(State.range(0)));
    bench.Mob.Events().RefreshSets();
    int code = 201207;
    for (auto _ : State) {
        benchmark::DoNotOptimize(bench.Mob.Events().MonthsByCode(code).Count());
        // December steps to the next January: 201212 + 89 is 201301.
        code = code % 100 == 12 ? code + 89 : code + 1;
        if (code > 202206)
            code = 201207;
    }
}
BENCHMARK(MonthsByCode)->Arg(10000);

} // namespace
