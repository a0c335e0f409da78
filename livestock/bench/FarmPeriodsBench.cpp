// The first read of a plan's farm periods over a farm of 10 sheep
// enterprises of 10 young mobs each, run over 5 years: the mobs' runs
// included, and again with the mobs' runs kept, so that only the gathering
// into enterprise and plan periods (stock classes by month included) is
// timed.
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/FarmPeriodList.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Enterprises = 10;
constexpr int MobsPerEnterprise = 10;
constexpr int Years = 5;

// Sheep mobs of every age from lambs to five-year-olds, each bought in at
// the start and some sold in each year, so that their runs split months.
std::unique_ptr<TFarm> MakeFarm()
{
    auto farm = std::make_unique<TFarm>();
    farm->Clear();
    TCalendar& cal = *farm->OwnCalendar();
    cal.Run().SetStart1Code(201207);
    cal.Run().SetCount(12 * Years);
    cal.Display().SetStart1Code(201207);
    cal.Display().SetCount(12);
    TEnterpriseList& enterprises = farm->Plans().Plans(0)->Enterprises();
    for (int e = 0; e < Enterprises; ++e) {
        TEnterprise* enterprise =
            enterprises.FindOrCreateEnterprise1(QStringLiteral("Sheep %1").arg(e + 1), spSheep);
        for (int m = 0; m < MobsPerEnterprise; ++m) {
            TMob* mob = enterprise->Mobs().AddSpeciesItem(spSheep);
            mob->Names().SetByCode(201207, QStringLiteral("Mob %1").arg(m + 1));
            mob->SetMixedAge(false);
            mob->SetStartAge(2 + 6 * m);
            TPurchase& opening = mob->Events().Initial();
            opening.SetBaseNumber(200 + 10 * m);
            opening.Adult().SetLiveWt(25 + 2 * static_cast<float>(m));
            for (int y = 0; y < Years; ++y) {
                auto* sale = mob->Events().AddEvent<TSale>();
                sale->SetEventDate(EncodeDate(2013 + y, 3, 10 + m));
                sale->Sell().SetVerb(svNumber);
                sale->Sell().SetNumber(10);
            }
            mob->Events().RefreshSets();
            for (int code = 201207, i = 0; i < 12 * Years; ++i, code = NextMonthCode(code))
                mob->SetBwg(code, 0.1f);
        }
    }
    return farm;
}

void FarmPeriodsFirstRead(benchmark::State& State)
{
    TTempSettings settings;
    const bool keepRuns = State.range(0) != 0;
    std::unique_ptr<TFarm> farm = MakeFarm();
    TPlan& plan = *farm->Plans().Plans(0);
    TEnterpriseList& enterprises = plan.Enterprises();
    for (int i = 0; i < enterprises.MobCount(); ++i)
        enterprises.Mob(i)->MobPeriods().All();
    int periods = 0;
    for (auto _ : State) {
        State.PauseTiming();
        if (keepRuns) {
            for (int i = 0; i < enterprises.Count(); ++i)
                enterprises.Enterprises(i)->Periods().Touch();
            plan.Periods().Touch();
        } else {
            plan.TouchAll();
        }
        State.ResumeTiming();
        periods = plan.Periods().Count();
        benchmark::DoNotOptimize(periods);
    }
    State.counters["periods"] = periods;
    State.counters["mobs"] = enterprises.MobCount();
}
BENCHMARK(FarmPeriodsFirstRead)->Arg(0)->Arg(1)->ArgNames({"keepRuns"})->Unit(benchmark::kMillisecond);

} // namespace
