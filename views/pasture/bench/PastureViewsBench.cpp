#include "controls/FairReport.h"
#include "controls/widgets/MenuPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "pasture/FeedList.h"
#include "shell/main/ProgramGlobals.h"
#include "views/pasture/FrameFeeds.h"
#include "views/pasture/FramePastureGrowth.h"

#include <QApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// The views' costs on the sample farm, measured by hand:
//   build/release/views/pasture/bench/views_pasture_bench
namespace {

// The program's single objects on a folder of their own, with the sample
// farm open.
class TSampleFarm
{
public:
    TSampleFarm()
    {
        TSystemFolders folders;
        const QString root = FRoot.path();
        folders.AppData = root + QStringLiteral("/appdata");
        folders.CommonAppData = root + QStringLiteral("/common");
        folders.Documents = root + QStringLiteral("/documents");
        folders.Home = root + QStringLiteral("/home");
        folders.ExeDir = root + QStringLiteral("/program");
        FGlobals = std::make_unique<TProgramGlobals>(folders);
        Farm = FarmData().OpenFarm(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx"));
    }

    TFarm* Farm = nullptr;

private:
    QTemporaryDir FRoot;
    std::unique_ptr<TProgramGlobals> FGlobals;
};

TSampleFarm& Sample()
{
    static TSampleFarm sample;
    return sample;
}

// A refresh of the plan's growth rate view and a paint of it, after the
// model ran once.
void BM_GrowthRateRefreshAndPaint(benchmark::State& State)
{
    TFarm* farm = Sample().Farm;
    TFramePastureGrowth view;
    view.resize(1000, 600);
    view.SetSelObject(farm->Plans().Plans(0));
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : State) {
        view.Refresh();
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_GrowthRateRefreshAndPaint)->Unit(benchmark::kMillisecond);

// Refilling the feed list and its table of a farm with State.range(0) feeds,
// painted on the list page (range(1) 0) or the table page (1).
void BM_FeedsRefresh(benchmark::State& State)
{
    TFarm* farm = Sample().Farm;
    TFeedList& feeds = farm->Feeds();
    std::vector<const TFeed*> added;
    while (feeds.Count() < State.range(0))
        added.push_back(feeds.AddFeed(QStringLiteral("Feed %1").arg(feeds.Count()),
                                      static_cast<TFeedClass>(feeds.Count() % 5), QStringLiteral("tonnes"),
                                      1000, 90, 11, 80, 5, 300, 0, 0, 0, 0));
    // The next run starts from the sample's own feeds.
    const auto removeAdded = qScopeGuard([&feeds, &added] {
        for (const TFeed* feed : added)
            feeds.CloseItem(feeds.IndexOf(feed));
    });
    TFrameFeeds view;
    view.resize(1000, 600);
    view.SetSelObject(farm);
    view.Refresh();
    view.PageControl1()->setCurrentIndex(static_cast<int>(State.range(1)));
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : State) {
        view.Refresh();
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    State.counters["entries"] = view.MenuPanel1()->Count();
}
BENCHMARK(BM_FeedsRefresh)->ArgsProduct({{30, 300}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
