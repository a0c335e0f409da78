#include "controls/bench/BenchMain.h"
#include "controls/widgets/MenuPanel.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Weight.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/Utilisation.h"
#include "shell/bench/BenchGlobals.h"
#include "views/stock/FrameAllEventsDisplay.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The events view of a mob of 1000 ewes with 500 events over its year:
// weighings, deaths and sales of one head each, spread over the days; a
// sale is selected.
class TEventsBench
{
public:
    TEventsBench()
    {
        TFarm* farm = FarmData().AddFarm();
        farm->Clear();
        LoadFarmDefaults(*farm);
        farm->General().SetLongTerm(false);
        for (TMonthRange* range : {&farm->Cal()->Run(), &farm->Cal()->Display()}) {
            range->SetStart1Code(201207);
            range->SetCount(12);
        }
        TEnterprise* enterprise = farm->Plans().Plans(0)->Enterprises().FindOrCreateEnterprise(spSheep);
        FMob = enterprise->Mobs().AddSpeciesItem(spSheep);
        FMob->Names().SetByCode(201207, QStringLiteral("Ewes"));
        FMob->MobClass().Sex()->SetSex(sxEwe);
        FMob->SetMixedAge(true);
        TEventList& events = FMob->Events();
        events.Initial().SetBaseNumber(1000);
        events.Initial().Adult().SetLiveWt(60);
        const TDateTime start = farm->Cal()->Run().StartDate();
        for (int i = 0; i < 500; ++i) {
            TMobEvent* event = nullptr;
            switch (i % 3) {
            case 0:
                event = events.AddEvent<TWeight>();
                break;
            case 1:
                event = events.AddEvent<TDeath>();
                static_cast<TDeath*>(event)->Sell().SetAmount(1);
                break;
            default:
                event = events.AddEvent<TSale>();
                static_cast<TSale*>(event)->Sell().SetAmount(1);
                break;
            }
            event->SetEventDate(start + (i * 364) / 500);
        }
        events.RefreshSets();
        FView = std::make_unique<TFrameAllEventsDisplay>();
        FView->resize(700, 420);
        FView->show();
        FView->SetSelObject(FMob);
        TMenuPanel& list = *FView->MenuPanel1();
        for (int i = 0; i < list.Count(); ++i) {
            const auto* event = static_cast<const TMobEvent*>(list.Items(i)->Data());
            if (event->EventType() == etSale && FSales.size() < 2)
                FSales.push_back(i);
            if (event->EventType() == etWeight && FWeighing < 0)
                FWeighing = i;
        }
        Select(Sale(0));
    }
    ~TEventsBench()
    {
        FView.reset();
        FarmData().CloseAll();
    }

    TFrameAllEventsDisplay& View() { return *FView; }
    TMob& Mob() { return *FMob; }
    // The list's first two sales and its first weighing.
    int Sale(int N) const { return FSales.at(static_cast<std::size_t>(N)); }
    int Weighing() const { return FWeighing; }
    // The list's item, as a click selects it.
    void Select(int Index)
    {
        TMenuPanel& list = *FView->MenuPanel1();
        FView->MenuPanel1Select(list.Items(Index));
    }

private:
    TBenchGlobals FGlobals;
    TMob* FMob = nullptr;
    std::unique_ptr<TFrameAllEventsDisplay> FView;
    std::vector<int> FSales;
    int FWeighing = -1;
};

// A refresh as the window makes it after a change elsewhere: the mob's run
// is current, so this is the list, the buttons and the sale's editor.
void BM_Refresh(benchmark::State& State)
{
    TEventsBench bench;
    for (auto _ : State)
        bench.View().Refresh();
    State.counters["items"] = bench.View().MenuPanel1()->Count();
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);

// The same after an edit of one event: the mob runs again first.
void BM_RefreshAfterEdit(benchmark::State& State)
{
    TEventsBench bench;
    TMobEvent* event = bench.View().SelEvent();
    int n = 0;
    for (auto _ : State) {
        event->SetComment(QString::number(++n));
        bench.View().Refresh();
    }
}
BENCHMARK(BM_RefreshAfterEdit)->Unit(benchmark::kMillisecond);

// Clicking from one sale to another: the editor is kept and shows the
// other sale.
void BM_SelectSameKind(benchmark::State& State)
{
    TEventsBench bench;
    int n = 0;
    for (auto _ : State)
        bench.Select(bench.Sale(++n % 2));
}
BENCHMARK(BM_SelectSameKind)->Unit(benchmark::kMicrosecond);

// Clicking from a sale to a weighing and back: the sale's editor is freed
// and made again.
void BM_SelectOtherKind(benchmark::State& State)
{
    TEventsBench bench;
    int n = 0;
    for (auto _ : State)
        bench.Select(++n % 2 == 0 ? bench.Sale(0) : bench.Weighing());
}
BENCHMARK(BM_SelectOtherKind)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, bnNewZealand);
}
