/*
 * Times bringing one sheep breeding mob with a busy calendar up to date: over one year, over five,
 * and after an edit to a sale. TBenchMob builds the farm, the mob and its events once, before the
 * timed loop. RunAlone then marks the periods out of date and runs the mob in each iteration,
 * while the edit benchmark leaves the running to the setter it calls. Report reads its counts from
 * the periods after the loop, so they describe the last run.
 */
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Weight.h"
#include "events/mating/MateMate.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobCluster.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"

#include <benchmark/benchmark.h>

namespace {

// Code is year times 100 plus month: 201207 splits into 2012 and 7.
TDateTime Date(int Code, int Day)
{
    return EncodeDate(Code / 100, Code % 100, Day);
}

// A sheep breeding mob of 400 ewes over Years years from July 2012 with 40
// events a year (weighings, sales, purchases, deaths, shearings and the
// weaning sale) and two matings a year.
struct TBenchMob
{
    explicit TBenchMob(int Years)
    {
        Farm.Clear();
        TCalendar& cal = *Farm.OwnCalendar();
        cal.Run().SetStart1Code(201207);
        cal.Run().SetCount(12 * Years);
        cal.Display().SetStart1Code(201207);
        cal.Display().SetCount(12);
        Mob = Farm.Plans().Plan()->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs().AddSpeciesItem(
            spSheep);
        Mob->Names().SetByCode(201207, QStringLiteral("Ewes"));
        TPurchase& opening = Mob->Events().Initial();
        opening.SetBaseNumber(400);
        opening.Adult().SetLiveWt(60);
        opening.Adult().SetLiveCV(0.1f);
        opening.Adult().SetWoolWt(2);
        for (int year = 0; year < Years; ++year) {
            const int y = 2012 + year;
            for (int k = 0; k < 2; ++k) {
                TMating* mating = Mob->Matings().AddMating();
                // 20 March and 20 April; in the first year both lie before the run starts in July
                // 2012.
                mating->SetMateDate(EncodeDate(y, 3 + k, 20));
                mating->Mate().SetPregPctUser(140);
            }
            for (int month = 0; month < 12; ++month) {
                // The month is counted from zero so that December stays in its own year: month 5
                // gives 11 / 12 = 0 and 11 % 12 + 1 = 12, and month 6 gives 1 and 1, January of
                // the next year.
                const int code = (y + (7 + month - 1) / 12) * 100 + (7 + month - 1) % 12 + 1;
                Mob->SetBwg(code, 0.08f);
                Add<TWeight>(Date(code, 12))->SetLiveWeight(62);
                // True for months 1 and 7, August and February.
                if (month % 6 == 1)
                    Add<TShear>(Date(code, 8));
            }
            // August to May, five ewes each time. With the purchases and deaths below, a year
            // takes out 50 + 14 and brings in 40, so these events leave 280 of the 400 ewes after
            // five years.
            for (int i = 0; i < 10; ++i) {
                auto* sale = Add<TSale>(Date(MonthOf(y, 1 + i), 5));
                sale->Sell().SetVerb(svNumber);
                sale->Sell().SetNumber(5);
                // Five sales of each rule, so a run goes through both kinds of draft.
                sale->SetRuleType(i % 2 ? rtBelowWt : rtRandom);
                if (!FirstSale)
                    FirstSale = sale;
            }
            for (int i = 0; i < 8; ++i)
                Add<TPurchase>(Date(MonthOf(y, i), 24))->SetBaseNumber(5);
            for (int i = 0; i < 7; ++i) {
                auto* death = Add<TDeath>(Date(MonthOf(y, 1 + i), 18));
                death->Sell().SetVerb(svNumber);
                death->Sell().SetNumber(2);
            }
            // Sells all the offspring on 10 December. It is the last of the year's 40 events: 12
            // weighings, 2 shearings, 10 sales, 8 purchases, 7 deaths and this one.
            auto* weaning = Add<TSale>(Date(MonthOf(y, 5), 10));
            weaning->SetSource(dpsOffspringAll);
            weaning->Sell().SetVerb(svAll);
        }
        // Called once, when all the events are in and have their dates.
        Mob->Events().RefreshSets();
    }

    // The code of the month Offset months into the season that starts in
    // July of Year.
    static int MonthOf(int Year, int Offset)
    {
        // An Offset of 10 gives 17, then 16 / 12 = 1 year on and 16 % 12 + 1 = 5, May.
        const int month = 7 + Offset;
        return (Year + (month - 1) / 12) * 100 + (month - 1) % 12 + 1;
    }
    template<class T> T* Add(TDateTime Day)
    {
        T* event = Mob->Events().AddEvent<T>();
        event->SetEventDate(Day);
        return event;
    }
    // Periods and intake evaluations of the last run.
    void Report(benchmark::State& State)
    {
        TMobPeriodList& periods = Mob->MobPeriods();
        int evaluations = 0;
        for (int i = 0; i < periods.ItemCount(); ++i)
            evaluations += static_cast<TMobPeriod*>(periods.FPeriods(i))->ConstrainEvaluations();
        State.counters["periods"] = periods.ItemCount();
        State.counters["evaluations"] = evaluations;
    }

    // Stands before Farm so that the temporary settings are there when the farm is built and are
    // removed after it.
    TTempSettings Settings;
    TFarm Farm;
    TMob* Mob = nullptr;
    // The sale of 5 August 2012, whose month RunAfterNumberEdit edits.
    TSale* FirstSale = nullptr;
};

// The mob as its periods' hook runs it: a cluster of one.
void RunMobAlone(TMob& Mob)
{
    TMobCluster cluster;
    cluster.BuildAroundMob(&Mob);
    cluster.RunMobs();
}

void RunAlone(benchmark::State& State, int Years)
{
    TBenchMob bench(Years);
    for (auto _ : State) {
        // Without this the second iteration would start from periods that the first had already
        // brought up to date.
        bench.Mob->MobPeriods().Touch();
        RunMobAlone(*bench.Mob);
    }
    bench.Report(State);
}

// The mob from its events as they stand.
void ColdRun(benchmark::State& State)
{
    RunAlone(State, 1);
}
BENCHMARK(ColdRun)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A sale's number typed into a month's numbers: the setter runs the mob for
// every sale it adjusts.
void RunAfterNumberEdit(benchmark::State& State)
{
    TBenchMob bench(1);
    // Run once outside the loop, so that the first timed edit also starts from a mob that is up to
    // date.
    RunMobAlone(*bench.Mob);
    TEventSet& month = bench.Mob->Events().MonthsByCode(bench.FirstSale->MonthCode());
    std::int32_t number = 6;
    for (auto _ : State) {
        month.SetSaleNumber(saMain, number);
        // The sale starts at 5, so 6, 5, 6 and so on makes each call a real change of the number.
        number = number == 6 ? 5 : 6;
    }
    bench.Report(State);
}
BENCHMARK(RunAfterNumberEdit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 60 months and 200 events against the 12 and 40 of ColdRun, to show how the time grows with the
// length of the run.
void FiveYears(benchmark::State& State)
{
    RunAlone(State, 5);
}
BENCHMARK(FiveYears)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
