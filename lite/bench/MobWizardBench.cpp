#include "controls/bench/BenchMain.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "lite/MobTemplate.h"
#include "lite/WeaningPrediction.h"
#include "livestock/StockClassList.h"
#include "shell/bench/BenchGlobals.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

// The mob wizard's weaning prediction on the sample farm, measured by hand
// (goal: under 20 ms a prediction):
//   build/release/lite/bench/lite_wizard_bench
namespace MobWizardBench {

// The program's single objects on a folder of their own, with the sample
// farm open.
class TWizardSampleFarm
{
public:
    TWizardSampleFarm() { Farm = FarmData().OpenFarm(QStringLiteral(RUVELO_SAMPLE_FARM)); }

    TFarm* Farm = nullptr;

private:
    TBenchGlobals FGlobals;
};

// One prediction of 500 mixed-age ewes mated before the run and again in it,
// as a tick on the mating page asks for: a farm of its own made, the copy
// run, the root freed.
void BM_PredictBreedingEwes(benchmark::State& State)
{
    static TWizardSampleFarm sample;
    TPlan& plan = *sample.Farm->Plans().ActualOrPlan();
    const TMonthRange& display = plan.Cal()->Display();
    const TDateTime runStart = plan.Cal()->Run().StartDate();
    TMobTemplate ewes;
    ewes.StartDate = display.StartDate();
    ewes.EndDate = display.EndDate();
    ewes.ApplyStockClass(*StockClassList.Items(2));
    ewes.StartNum = 500;
    ewes.StartLwt = 62;
    ewes.ApplyNumbersDefaults(plan.Cal()->Run().Start1Code());
    ewes.InitialiseMatings(runStart);
    ewes.Mated1 = true;
    ewes.Mated2 = true;
    for (auto _ : State) {
        PredictWeaning(ewes, plan, false);
        benchmark::DoNotOptimize(ewes.TargetWeanNumber);
    }
    State.counters["weaned"] = ewes.TargetWeanNumber;
}
BENCHMARK(BM_PredictBreedingEwes)->Unit(benchmark::kMillisecond);

} // namespace MobWizardBench

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
