#include "controls/widgets/MenuPanel.h"

#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

// An event list refreshed: the list rebuilt with N items and painted in a
// panel of the usual size. The layout runs once, and only the visible items
// are drawn, so the time grows with N only through adding and laying out.
void BM_MenuPanelRefill(benchmark::State& State)
{
    TMenuPanel panel;
    panel.resize(220, 400);
    panel.show();
    const auto count = static_cast<int>(State.range(0));
    for (auto _ : State) {
        panel.Clear();
        for (int i = 0; i < count; ++i) {
            if (i % 20 == 0)
                panel.AddDivider(QStringLiteral("Month %1").arg(i / 20), clWhite);
            TMenuPanelItem* item = panel.Add(QStringLiteral("Weighing %1").arg(i));
            item->SetSubCaption(QStringLiteral("%1 kg").arg(30 + i % 40));
        }
        panel.SelectByName(QStringLiteral("Weighing %1").arg(count / 2));
        const QPixmap picture = panel.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
    State.SetComplexityN(count);
}
BENCHMARK(BM_MenuPanelRefill)->Arg(100)->Arg(500)->Arg(2000)->Complexity()->Unit(benchmark::kMillisecond);

// Moving the selection through a long list and repainting what shows.
void BM_MenuPanelSelect(benchmark::State& State)
{
    TMenuPanel panel;
    panel.resize(220, 400);
    panel.show();
    constexpr int Count = 2000;
    for (int i = 0; i < Count; ++i)
        panel.Add(QStringLiteral("Event %1").arg(i));
    panel.grab();
    int index = 0;
    for (auto _ : State) {
        index = (index + 373) % Count;
        panel.Items(index)->SetSelected(true);
        const QPixmap picture = panel.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_MenuPanelSelect)->Unit(benchmark::kMicrosecond);

} // namespace
