#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"

#include <benchmark/benchmark.h>

#include <memory>

// A namespace of its own: the benchmarks of this program are compiled
// together, and each has its own farm and sizes.
namespace MatingListBench {

// A mating with the sheep's dates and no energy model.
class TBenchMating : public TMating
{
public:
    using TMating::TMating;
    int BirthSpreadDays() override { return 17; }
    float BirthWt() override { return 5; }
    float GetConceptusWt(TDateTime) override { return 1; }
    int GestationDays() const override { return 147; }
    float GetMEPreg(TDateTime, float) override { return 0; }
    float GetMELact(TDateTime, float, float) override { return 0; }
    float GetMEBaby(TDateTime) override { return 0; }
    TSpecies Species() const override { return spSheep; }
    float TailToWeanSurvivalPct() const override { return 97; }
    float WeanWtSexFactor() const override { return 1.068f; }
    float WeanWtModel() override { return 30; }
};

// A long-term farm whose two-tooth ewes age from the hoggets, which age from
// the ewe lambs: the two-tooths' list sees three mobs' matings.
struct TBenchFarm
{
    TBenchFarm()
    {
        TCalendar& cal = *Farm.OwnCalendar();
        cal.Run().SetStart1Code(201207);
        cal.Run().SetCount(12);
        Farm.General().SetLongTerm(true);
        TMob* from = nullptr;
        for (int i = 0; i < 3; ++i) {
            TMob* mob = Mobs.AddSpeciesItem(spSheep);
            mob->Matings().SetMatingClass(ClassOf<TBenchMating>());
            mob->SetMixedAge(false);
            if (from) {
                mob->SetOtherMob(from);
                mob->SetOpenState(osAged);
            }
            for (int k = 0; k < 2; ++k)
                mob->Matings().AddMating()->SetMateDate(EncodeDate(2013, 3 + k, 1));
            from = mob;
        }
        Last = from;
    }

    TFarm Farm;
    TMobList Mobs{&Farm};
    TMob* Last = nullptr;
};

// The questions the mob run asks of every day.
void DamsStateByDay(benchmark::State& State)
{
    TBenchFarm bench;
    TMatingList& matings = bench.Last->Matings();
    const TDateTime start = bench.Farm.OwnCalendar()->Run().StartDate();
    int day = 0;
    for (auto _ : State) {
        const TDateTime date = start + day;
        benchmark::DoNotOptimize(matings.IsPregnant(date));
        benchmark::DoNotOptimize(matings.IsLactating(date));
        benchmark::DoNotOptimize(matings.ConceptusWt(date));
        day = (day + 1) % 365;
    }
}
BENCHMARK(DamsStateByDay);

void RecordDeathsByDay(benchmark::State& State)
{
    TBenchFarm bench;
    TMatingList& matings = bench.Last->Matings();
    const TDateTime start = bench.Farm.OwnCalendar()->Run().StartDate();
    int day = 0;
    for (auto _ : State) {
        matings.RecordDeathsOn(1, start + day);
        day = (day + 1) % 365;
    }
}
BENCHMARK(RecordDeathsByDay);

} // namespace MatingListBench
