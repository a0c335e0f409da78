#include "controls/FairReport.h"
#include "controls/bench/BenchMain.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "livestock/Mob.h"
#include "shell/bench/BenchGlobals.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

// The home grid's costs on the sample farm, measured by hand:
//   build/release/lite/bench/lite_bench
namespace {

// The program's single objects on a folder of their own, with the sample
// farm open.
class TLiteSampleFarm
{
public:
    TLiteSampleFarm() { Farm = FarmData().OpenFarm(QStringLiteral(RUVELO_SAMPLE_FARM)); }

    TFarm* Farm = nullptr;

private:
    TBenchGlobals FGlobals;
};

TLiteSampleFarm& LiteSample()
{
    static TLiteSampleFarm sample;
    return sample;
}

// One closing number typed into the first mob's last month with every
// group shown: the write, the refresh that follows (the model runs again)
// and the grid painted, as the window does 100 ms after the edit.
void BM_TypedClosingNumber(benchmark::State& State)
{
    TFarm* farm = LiteSample().Farm;
    TFrameRuveloLiteGrid view;
    view.resize(1400, 900);
    view.SetSelObject(farm);
    TLiteData& data = view.GridData();
    for (int i = 0; i < data.Count(); ++i)
        data.Groups(i)->SetSelected(true);
    view.Refresh();
    int row = 0;
    while (row < data.RowCount() && data.GetRowType(row) != lrNumber)
        ++row;
    if (row == data.RowCount()) {
        State.SkipWithError("no mob");
        return;
    }
    const int col = TFrameRuveloLiteGrid::FirstMonthCol + 11;
    auto* mob = static_cast<TMob*>(data.GetObject(row));
    const int number = mob->MonthlyEndNumber(data.MonthCode(col));
    QImage image(view.size(), QImage::Format_RGB32);
    int n = 0;
    for (auto _ : State) {
        data.SetNumber(col, row, number + (n++ % 2));
        view.Refresh();
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    data.SetNumber(col, row, number);
    State.counters["rows"] = data.RowCount();
}
BENCHMARK(BM_TypedClosingNumber)->Unit(benchmark::kMillisecond);

// The grid painted again with nothing changed: the cells asked of the
// model's lists, which have run.
void BM_RepaintEveryGroup(benchmark::State& State)
{
    TFarm* farm = LiteSample().Farm;
    TFrameRuveloLiteGrid view;
    view.resize(1400, 900);
    view.SetSelObject(farm);
    TLiteData& data = view.GridData();
    for (int i = 0; i < data.Count(); ++i)
        data.Groups(i)->SetSelected(true);
    view.Refresh();
    QImage image(view.FairReport()->size(), QImage::Format_RGB32);
    for (auto _ : State) {
        view.FairReport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    State.counters["rows"] = data.RowCount();
}
BENCHMARK(BM_RepaintEveryGroup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
