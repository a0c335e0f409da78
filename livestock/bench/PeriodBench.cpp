#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/PeriodSet.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/SheepMating.h"
#include "livestock/period/SheepMobPeriod.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

// Every allocation of the program is counted, so that the bench can show
// that the gain constraint's evaluations allocate nothing.
namespace {
std::size_t Allocations = 0;
} // namespace

void* operator new(std::size_t Size)
{
    ++Allocations;
    if (void* memory = std::malloc(Size ? Size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

namespace {

// A sheep period that counts the evaluations of its demand: each asks for
// the maintenance at a new gain.
class TCountingPeriod : public TSheepMobPeriod
{
public:
    using TSheepMobPeriod::TSheepMobPeriod;
    mutable long Evaluations = 0;
    mutable float LastGain = std::numeric_limits<float>::quiet_NaN();

protected:
    float GetMEMain(TPeriodPos When) const override
    {
        if (!(BodyWtGain() == LastGain)) {
            LastGain = BodyWtGain();
            ++Evaluations;
        }
        return TSheepMobPeriod::GetMEMain(When);
    }
};

enum TEquations
{
    eqSimple,         // the simple pregnancy and lactation curves
    eqSetting,        // the setting "AusModel": conceptus, milk and lamb equations
    eqFeedingStandard // the farm's feeding standard
};

// A mixed-age ewe flock of 500 over the twelve months from July 2012, cut
// into its 24 half months, with three matings: last autumn's ewes lambing
// in the spring, a second mob of ewes mated a fortnight later, and the next
// autumn's mating.
struct TBenchFlock
{
    explicit TBenchFlock(TEquations Equations)
    {
        Farm.Clear();
        TCalendar& cal = *Farm.OwnCalendar();
        cal.Run().SetStart1Code(201207);
        cal.Run().SetCount(12);
        cal.Display().SetStart1Code(201207);
        cal.Display().SetCount(12);
        Farm.SetUseAusModel(Equations == eqFeedingStandard);
        RuveloPersist().SetAsBool(QStringLiteral("AusModel"), Equations == eqSetting);
        Mob = Farm.Plans().Plan()->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs().AddSpeciesItem(
            spSheep);
        for (const TDateTime mated :
             {EncodeDate(2012, 4, 1), EncodeDate(2012, 4, 16), EncodeDate(2013, 4, 16)}) {
            auto mating = std::make_unique<TSheepMating>(Mob);
            mating->SetMateDate(mated);
            mating->ResetLWGs();
            Matings.push_back(std::move(mating));
        }
        List = std::make_unique<TPeriodList>(Mob, PeriodSetClassOf<TPeriodSet>());
        for (int half = 0; half < 24; ++half) {
            const int year = 2012 + (6 + half / 2) / 12;
            const int month = (6 + half / 2) % 12 + 1;
            const TDateTime start = EncodeDate(year, month, half % 2 ? 16 : 1);
            const TDateTime end =
                half % 2 ? EncodeDate(year, month, DaysInMonth(year, month)) : EncodeDate(year, month, 15);
            auto period = std::make_unique<TCountingPeriod>(List.get());
            period->SetStartDate(start);
            period->SetEndDate(end);
            period->SetNumber(500);
            period->SetInitialNumber(500);
            period->SetStartLiveWt(55 + static_cast<float>(half % 6));
            period->SetPregPct(150);
            period->OffspringFemale().SetNumber(300);
            period->OffspringMale().SetNumber(300);
            Periods.push_back(period.get());
            List->AddPeriod(std::move(period));
        }
    }

    // Every period's planned gain, constrained as the run does.
    void Constrain()
    {
        for (TCountingPeriod* period : Periods) {
            period->SetBodyWtGain(0.4f);
            period->LastGain = std::numeric_limits<float>::quiet_NaN();
            period->ConstrainLWG(true);
        }
    }

    TTempSettings Settings;
    TFarm Farm;
    TMob* Mob = nullptr;
    std::vector<std::unique_ptr<TSheepMating>> Matings;
    std::unique_ptr<TPeriodList> List;
    std::vector<TCountingPeriod*> Periods;
};

void ConstrainLWG(benchmark::State& State)
{
    TBenchFlock flock(static_cast<TEquations>(State.range(0)));
    // The first pass finds each period's matings and potential intake.
    flock.Constrain();
    long evaluations = 0;
    for (TCountingPeriod* period : flock.Periods)
        period->Evaluations = 0;
    const std::size_t allocationsBefore = Allocations;
    for (auto _ : State)
        flock.Constrain();
    const std::size_t allocations = Allocations - allocationsBefore;
    for (TCountingPeriod* period : flock.Periods)
        evaluations += period->Evaluations;
    const auto periods = static_cast<double>(State.iterations()) * static_cast<double>(flock.Periods.size());
    State.SetItemsProcessed(static_cast<std::int64_t>(periods));
    State.counters["periods"] = static_cast<double>(flock.Periods.size());
    State.counters["evals/period"] = static_cast<double>(evaluations) / periods;
    State.counters["ns/period"] =
        benchmark::Counter(periods * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    State.counters["allocs/period"] = static_cast<double>(allocations) / periods;
    State.SetLabel(State.range(0) == eqSimple    ? "simple curves"
                   : State.range(0) == eqSetting ? "setting AusModel"
                                                 : "farm feeding standard");
}
BENCHMARK(ConstrainLWG)->Arg(eqSimple)->Arg(eqSetting)->Arg(eqFeedingStandard);

} // namespace
