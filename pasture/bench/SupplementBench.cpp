#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/SupplementList.h"
#include "pasture/periods/FarmPeriodList.h"

#include <benchmark/benchmark.h>

// A namespace of its own: the benchmarks of this program are compiled
// together, and each has its own farm and sizes.
namespace SupplementBench {

// A farm of the given years with ten blocks, each with a kale crop every
// season, fifty sheep mobs and a kale supplement fed out every month.
constexpr int RunStart = 201207;
constexpr int Blocks = 10;
constexpr int Mobs = 50;

struct TBenchFarm
{
    TTempSettings Settings;
    TFarm Farm;
    TPlan* Plan = nullptr;
    TSupplement* Kale = nullptr;

    explicit TBenchFarm(int Years)
    {
        const int months = 12 * Years;
        Farm.Cal()->Run().SetStart1Code(RunStart);
        Farm.Cal()->Run().SetCount(months);
        Farm.Cal()->Display().SetStart1Code(RunStart);
        TFeed* kale = Farm.Feeds().AddFeed(QStringLiteral("Kale"), fcForage, QStringLiteral("tonnes"), 1000,
                                           15, 11, 70, 10, 0, 900, 0, 0, 0);
        Plan = Farm.Plans().AddItem();
        const int first = Farm.Cal()->Run().StartDateInt();
        const int last = Farm.Cal()->Run().EndDateInt();
        for (int b = 0; b < Blocks; ++b) {
            TBlock* block = Plan->Blocks().AddItem();
            block->Paddocks().SetArea(20);
            for (int day = first + b; day + 90 <= last; day += 91) {
                TCrop* crop = block->Crops().AddCrop(kale);
                crop->SetArea(3);
                crop->SetDate1(day);
                crop->SetDate2(day + 60);
            }
        }
        TMobList& mobs = Plan->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs();
        for (int m = 0; m < Mobs; ++m)
            mobs.AddSpeciesItem(spSheep);
        Kale = Plan->Supps().FindOrCreateByFeed(kale);
        for (int i = 0, code = RunStart; i < months; ++i, code = NextMonthCode(code))
            Kale->SetFedOut(code, false, 2);
        Plan->Periods().Count();
    }
};

// One supplement's account over a run of 1, 5 and 20 years: linear in the
// run's months and the plan's crops, except that every crop fed in place
// looks through its own block's crops for one it follows (the blocks here
// hold four crops a year each).
void BM_SupplementRun(benchmark::State& State)
{
    TBenchFarm bench(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        bench.Kale->Periods().Touch();
        benchmark::DoNotOptimize(bench.Kale->Periods().Count());
    }
}
BENCHMARK(BM_SupplementRun)->Arg(1)->Arg(5)->Arg(20);

// The share of demand of every month, as the farm periods read it: the mobs'
// demands are summed once, then kept.
void BM_PctOfDemandEveryMonth(benchmark::State& State)
{
    TBenchFarm bench(5);
    TSupplementList& supps = bench.Plan->Supps();
    for (auto _ : State)
        for (int i = 0, code = RunStart; i < 60; ++i, code = NextMonthCode(code))
            benchmark::DoNotOptimize(supps.PctOfDemand(code));
}
BENCHMARK(BM_PctOfDemandEveryMonth);

// The same after a change, which sums the mobs' demands again.
void BM_PctOfDemandAfterAChange(benchmark::State& State)
{
    TBenchFarm bench(5);
    TSupplementList& supps = bench.Plan->Supps();
    for (auto _ : State) {
        supps.TouchMobDemands();
        for (int i = 0, code = RunStart; i < 60; ++i, code = NextMonthCode(code))
            benchmark::DoNotOptimize(supps.PctOfDemand(code));
    }
}
BENCHMARK(BM_PctOfDemandAfterAChange);

} // namespace SupplementBench
