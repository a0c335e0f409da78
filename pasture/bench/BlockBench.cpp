/*
 * Times how long a plan's block periods, whole-plan periods and adjusted growth rates take to work
 * out. Each benchmark builds its own TBenchFarm before the timed loop, so the set-up is not
 * measured. The two period benchmarks touch their data in every iteration, while the rate
 * benchmark does not.
 */
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/periods/FarmPeriodList.h"

#include <benchmark/benchmark.h>

namespace {

// A five-year farm of ten blocks, each with a growth rate that changes every
// week, a crop every season and nitrogen every other month.
constexpr int RunStart = 201207;
constexpr int RunMonths = 60;
constexpr int Blocks = 10;

struct TBenchFarm
{
    // Declared before Farm, so the settings exist when the farm is built and outlast it when both
    // are destroyed.
    TTempSettings Settings;
    TFarm Farm;
    TPlan* Plan = nullptr;

    TBenchFarm()
    {
        Farm.Cal()->Run().SetStart1Code(RunStart);
        Farm.Cal()->Run().SetCount(RunMonths);
        Farm.Cal()->Display().SetStart1Code(RunStart);
        Farm.Feeds().AddFeed(QStringLiteral("Kale"), fcForage, QStringLiteral("tonnes"), 1000, 15, 11, 70, 10,
                             0, 900, 0, 0, 0);
        Plan = Farm.Plans().AddItem();
        const int first = Farm.Cal()->Run().StartDateInt();
        const int last = Farm.Cal()->Run().EndDateInt();
        for (int b = 0; b < Blocks; ++b) {
            TBlock* block = Plan->Blocks().AddItem();
            block->Paddocks().SetArea(20.0f + static_cast<float>(b));
            // Each step of 7 days raises day / 7 by one, so the rate climbs from 20 to 49 by one a
            // week and then falls back to 20.
            for (int day = first; day <= last; day += 7)
                block->PGRDaily().SetDailyBetween(day, day + 6, static_cast<float>(20 + (day / 7) % 30));
            // A crop ends 60 days after its start and the next starts after 91, so crops of a
            // block do not overlap; b staggers the blocks.
            for (int day = first + b; day + 90 <= last; day += 91) {
                TCrop* crop = block->Crops().AddCrop(Farm.Feeds().Feeds(0));
                crop->SetArea(3);
                crop->SetDate1(day);
                crop->SetDate2(day + 60);
            }
            for (int day = first + 2 * b; day <= last; day += 61) {
                TNitrogen* nitrogen = block->Nitrogen().AddItem();
                nitrogen->SetArea(5);
                nitrogen->SetDate1(day);
            }
        }
    }
};

void BM_BlockPeriods(benchmark::State& State)
{
    TBenchFarm bench;
    TBlock* block = bench.Plan->Blocks().Blocks(0);
    for (auto _ : State) {
        // Without the touch, later iterations could read the periods already built.
        block->Periods().Touch();
        benchmark::DoNotOptimize(block->Periods().Count());
    }
}
BENCHMARK(BM_BlockPeriods);

void BM_PlanPeriodsOfBlocks(benchmark::State& State)
{
    TBenchFarm bench;
    for (auto _ : State) {
        bench.Plan->TouchAll();
        benchmark::DoNotOptimize(bench.Plan->Periods().Count());
    }
}
BENCHMARK(BM_PlanPeriodsOfBlocks);

void BM_PlanAdjustedRate(benchmark::State& State)
{
    TBenchFarm bench;
    for (auto _ : State)
        for (int month = 0; month < 12; ++month)
            benchmark::DoNotOptimize(bench.Plan->Blocks().PGRAdjusted(201301 + month, 0));
}
BENCHMARK(BM_PlanAdjustedRate);

} // namespace
