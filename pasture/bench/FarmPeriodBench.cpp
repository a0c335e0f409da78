#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "livestock/StockClassSchemeList.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// A namespace of its own: the benchmarks of this program are compiled
// together, and each has its own farm and sizes.
namespace FarmPeriodBench {

// What an enterprise's and then a plan's run do with a five-year farm: the
// stock periods of 40 mobs, each of its own stock class, matched into the
// farm periods and added in, on the farm, including grazed-off stock, and by
// class. A mob's stock periods are half months, some cut again at an event
// day of the mob's own; each mob runs two years, starting a month after the
// one before.
constexpr int RunStart = 201207;
constexpr int RunMonths = 60;
constexpr int Mobs = 40;
constexpr int MobMonths = 24;

struct TMob
{
    QString ClassName;
    std::unique_ptr<TStockPeriodList> Periods = std::make_unique<TStockPeriodList>(nullptr);
};

// Class names of the current scheme first, so that the records sort them,
// then made-up ones.
std::vector<QString> ClassNames()
{
    std::vector<QString> names;
    const TStockClassScheme& scheme = *StockClassSchemes.InUse();
    for (int line = 0; line < scheme.Count() && static_cast<int>(names.size()) < Mobs; ++line)
        for (int rule = 0; rule < scheme.Lines(line)->Count(); ++rule) {
            const QString& name = scheme.Lines(line)->Rules(rule)->NewStockClass();
            if (!name.isEmpty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    while (static_cast<int>(names.size()) < Mobs)
        names.push_back(QStringLiteral("Class %1").arg(names.size()));
    names.resize(Mobs);
    return names;
}

void AddStockPeriod(TStockPeriodList& List, TDateTime Start, TDateTime End, int Head)
{
    TStockPeriod* period = List.Add();
    period->SetStartDate(Start);
    period->SetEndDate(End);
    TStockData& data = period->Data();
    const auto days = static_cast<float>(period->Days());
    data.Number().SetAllTotals(Head * days);
    data.LiveWt().SetAllTotals(Head * 45.0f * days);
    data.DM().Demand().SetAllTotals(Head * 1.4f * days);
    data.DMSheep().SetAllTotals(Head * 1.4f * days);
    data.Initial().SetCount(static_cast<float>(Head));
    data.Final().SetCount(static_cast<float>(Head));
    data.Sold().SetCount(2);
}

std::vector<TMob> MakeMobs()
{
    const std::vector<QString> names = ClassNames();
    std::vector<TMob> mobs(Mobs);
    for (int m = 0; m < Mobs; ++m) {
        TMob& mob = mobs[static_cast<std::size_t>(m)];
        mob.ClassName = names[static_cast<std::size_t>(m)];
        const QDate first = QDate(RunStart / 100, RunStart % 100, 1).addMonths(m % (RunMonths - MobMonths));
        for (int month = 0; month < MobMonths; ++month) {
            const QDate start = first.addMonths(month);
            const TDateTime day1 = DateTimeFromDate(start);
            const TDateTime day16 = day1 + 15;
            const TDateTime end = DateTimeFromDate(start.addMonths(1)) - 1;
            // Every fourth month an event of the mob cuts its second half.
            if (month % 4 == m % 4) {
                const TDateTime event = day16 + 2 + m % 10;
                AddStockPeriod(*mob.Periods, day1, day16 - 1, 300 + m);
                AddStockPeriod(*mob.Periods, day16, event - 1, 300 + m);
                AddStockPeriod(*mob.Periods, event, end, 290 + m);
            } else {
                AddStockPeriod(*mob.Periods, day1, day16 - 1, 300 + m);
                AddStockPeriod(*mob.Periods, day16, end, 300 + m);
            }
        }
        mob.Periods->RefreshSets();
    }
    return mobs;
}

struct TFiveYearFarm
{
    // The settings of a fresh folder: the lists run whenever read.
    TTempSettings Settings;
    TFarm Farm;
    TPlan* Plan;

    TFiveYearFarm()
    {
        Farm.Cal()->Run().SetStart1Code(RunStart);
        Farm.Cal()->Run().SetCount(RunMonths);
        Farm.Cal()->Display().SetStart1Code(RunStart);
        Farm.Cal()->Display().SetCount(12);
        Plan = Farm.Plans().AddItem();
    }
};

int StockPeriodCount(const std::vector<TMob>& Mobs)
{
    int count = 0;
    for (const TMob& mob : Mobs)
        count += mob.Periods->ItemCount();
    return count;
}

// The plan's whole-farm list rebuilt: thirds of 60 months, target lines.
void PlanFarmPeriods(benchmark::State& State)
{
    TFiveYearFarm farm;
    for (auto _ : State) {
        farm.Plan->Periods().ForceRun(true);
        benchmark::DoNotOptimize(farm.Plan->Periods().ItemCount());
    }
}
BENCHMARK(PlanFarmPeriods)->Unit(benchmark::kMicrosecond);

// Only the matching: every stock period's farm periods found, the farm
// periods split where a stock period starts or ends inside one.
void MatchStockPeriods(benchmark::State& State)
{
    TFiveYearFarm farm;
    const std::vector<TMob> mobs = MakeMobs();
    int farmPeriods = 0;
    for (auto _ : State) {
        TFarmPeriodList& list = farm.Plan->Periods();
        list.ForceRun(true);
        for (const TMob& mob : mobs)
            for (int i = 0; i < mob.Periods->ItemCount(); ++i) {
                const TStockPeriod& p = *static_cast<TStockPeriod*>(mob.Periods->FPeriods(i));
                benchmark::DoNotOptimize(list.FindOrCreateToMatch(p.StartDateInt(), p.EndDateInt()));
            }
        farmPeriods = list.ItemCount();
    }
    State.counters["stock periods"] = StockPeriodCount(mobs);
    State.counters["farm periods"] = farmPeriods;
}
BENCHMARK(MatchStockPeriods)->Unit(benchmark::kMillisecond);

// Matching and adding, as the enterprise's run does, then the whole run's
// record joined from the periods.
void MatchAndAddStockPeriods(benchmark::State& State)
{
    TFiveYearFarm farm;
    const std::vector<TMob> mobs = MakeMobs();
    int classes = 0;
    for (auto _ : State) {
        TFarmPeriodList& list = farm.Plan->Periods();
        list.ForceRun(true);
        for (const TMob& mob : mobs)
            for (int i = 0; i < mob.Periods->ItemCount(); ++i) {
                const TStockPeriod& p = *static_cast<TStockPeriod*>(mob.Periods->FPeriods(i));
                TFarmPeriodSet& matched = *list.FindOrCreateToMatch(p.StartDateInt(), p.EndDateInt());
                for (int f = 0; f < matched.Count(); ++f) {
                    TDemandData& data = matched.Periods(f)->Data();
                    data.ForStock(true, [&p](TStockData& Into) { Into.AddFrom(p.Data()); });
                    TStockClassData& item = *data.StockClasses1().FindOrCreateByName(mob.ClassName);
                    item.StockInclOffFarm().AddFrom(p.Data());
                    item.StockOnFarm().AddFrom(p.Data());
                }
            }
        list.RefreshSets();
        classes = list.All()->Data().StockClasses1().Count();
        benchmark::DoNotOptimize(list.All()->Data().StockOnFarm().Number().Daily());
    }
    State.counters["stock periods"] = StockPeriodCount(mobs);
    State.counters["classes"] = classes;
}
BENCHMARK(MatchAndAddStockPeriods)->Unit(benchmark::kMillisecond);

// The plan's step over an enterprise: each of the enterprise's farm periods
// (with its 40 classes) matched into the plan's list and added in.
void AddEnterprisePeriods(benchmark::State& State)
{
    TFiveYearFarm farm;
    const std::vector<TMob> mobs = MakeMobs();
    TFarmPeriodList& enterprise = farm.Plan->PeriodsSheep();
    enterprise.ForceRun(true);
    for (const TMob& mob : mobs)
        for (int i = 0; i < mob.Periods->ItemCount(); ++i) {
            const TStockPeriod& p = *static_cast<TStockPeriod*>(mob.Periods->FPeriods(i));
            TFarmPeriodSet& matched = *enterprise.FindOrCreateToMatch(p.StartDateInt(), p.EndDateInt());
            for (int f = 0; f < matched.Count(); ++f) {
                TDemandData& data = matched.Periods(f)->Data();
                data.StockToWrite(false).AddFrom(p.Data());
                data.StockClasses1().FindOrCreateByName(mob.ClassName)->StockOnFarm().AddFrom(p.Data());
            }
        }
    for (auto _ : State) {
        TFarmPeriodList& list = farm.Plan->Periods();
        list.ForceRun(true);
        for (int i = 0; i < enterprise.ItemCount(); ++i) {
            const TFarmPeriod& e = *static_cast<TFarmPeriod*>(enterprise.FPeriods(i));
            TFarmPeriodSet& matched = *list.FindOrCreateToMatch(e.StartDateInt(), e.EndDateInt());
            for (int f = 0; f < matched.Count(); ++f)
                matched.Periods(f)->Data().AddFrom(e.Data());
        }
        list.RefreshSets();
        benchmark::DoNotOptimize(list.All()->Data().StockOnFarm().Number().Daily());
    }
    State.counters["enterprise periods"] = enterprise.ItemCount();
}
BENCHMARK(AddEnterprisePeriods)->Unit(benchmark::kMillisecond);

} // namespace FarmPeriodBench
