/*
 * Times three refresh calls of the main window on a fixed set of farms. Each benchmark builds its
 * own TFarmSet before the timing loop, so creating farms, mobs and the window isn't measured. The
 * loop then repeats one refresh on unchanged data.
 */
#include "controls/bench/BenchMain.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/Utilisation.h"
#include "shell/bench/BenchGlobals.h"
#include "shell/main/RuveloMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The main window over five open farms of 50 mobs each (two enterprises,
// each mob named anew every quarter so that its caption joins names),
// with a mob of the last farm selected.
class TFarmSet
{
public:
    TFarmSet()
    {
        for (int f = 0; f < 5; ++f) {
            TFarm* farm = FarmData().AddFarm();
            farm->Clear();
            LoadFarmDefaults(*farm);
            farm->SetName(QStringLiteral("Farm %1").arg(f));
            TPlan* plan = farm->Plans().Plans(0);
            plan->SetExpanded(true);
            for (int b = 0; b < 4; ++b)
                plan->Blocks().AddItem()->SetName(QStringLiteral("Block %1").arg(b));
            // Two species with 25 mobs each give 50 mobs a farm, 250 in all, and four names a mob
            // make 1000 names.
            for (TSpecies species : {spSheep, spBeef}) {
                TEnterprise* enterprise = plan->Enterprises().FindOrCreateEnterprise(species);
                enterprise->SetExpanded(true);
                for (int m = 0; m < 25; ++m) {
                    TMob* mob = enterprise->Mobs().AddSpeciesItem(species);
                    for (int quarter = 0; quarter < 4; ++quarter)
                        mob->Names().SetByCode(201407 + quarter * 3,
                                               QStringLiteral("Mob %1 q%2").arg(m).arg(quarter));
                }
            }
        }
        // The window is created once the farms are complete, and its tree is refreshed before a
        // mob is selected.
        FWindow = std::make_unique<TfrmRuveloMain>();
        FWindow->resize(983, 622);
        FWindow->RefreshTree();
        TFarm* last = FarmData().Farms().Farms(4);
        // Indexes count from zero: farm 4, enterprise 1 and mob 24 are the last of five, two and
        // 25. Changing the loop limits above means changing these too.
        FWindow->SelectObject(last->Plans().Plans(0)->Enterprises().Enterprises(1)->Mobs().Mobs(24));
    }
    ~TFarmSet()
    {
        // The window goes first, while the farms it shows are still open.
        FWindow.reset();
        FarmData().CloseAll();
    }

    TfrmRuveloMain& Window() { return *FWindow; }

private:
    // Declared before the window, so the globals exist before it is built and outlive it.
    TBenchGlobals FGlobals;
    std::unique_ptr<TfrmRuveloMain> FWindow;
};

void BM_RefreshTree(benchmark::State& State)
{
    TFarmSet set;
    for (auto _ : State)
        set.Window().RefreshTree();
}
BENCHMARK(BM_RefreshTree)->Unit(benchmark::kMillisecond);

void BM_RefreshControls(benchmark::State& State)
{
    TFarmSet set;
    for (auto _ : State)
        set.Window().RefreshControls();
}
BENCHMARK(BM_RefreshControls)->Unit(benchmark::kMicrosecond);

void BM_RefreshMenuPanel(benchmark::State& State)
{
    TFarmSet set;
    for (auto _ : State)
        set.Window().RefreshMenuPanel();
}
BENCHMARK(BM_RefreshMenuPanel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, bnNewZealand);
}
