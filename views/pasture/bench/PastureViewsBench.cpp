/*
 * Benchmarks that time the refresh and painting of pasture views, and the dragging of a crop on
 * its map. Sample opens the sample farm once, and the benchmarks share it, so those that add feeds
 * or crops take them away again through a scope guard. The Supplements benchmark builds a farm of
 * its own and keeps it for its later runs. Most cases set up a view outside the timed loop, then
 * refresh it and render it into an image. The crop map instead gets mouse events sent directly to
 * its panel, with the timer paused around the steps that are not measured.
 */
#include "controls/FairReport.h"
#include "controls/bench/BenchMain.h"
#include "controls/widgets/MenuPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "shell/bench/BenchGlobals.h"
#include "views/pasture/FrameAllocation.h"
#include "views/pasture/FrameCover.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/FrameFeeds.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/FrameSupplements.h"
#include "views/pasture/FrameSupplyDemand.h"
#include "views/pasture/FrameTargetCover.h"
#include "views/pasture/MapPanel.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTabWidget>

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
    // The farm is opened in the body, when all members are constructed. Farm is declared before
    // FGlobals, so an initializer for it would run before the globals exist.
    TSampleFarm() { Farm = FarmData().OpenFarm(QStringLiteral(RUVELO_SAMPLE_FARM)); }

    TFarm* Farm = nullptr;

private:
    TBenchGlobals FGlobals;
};

TSampleFarm& Sample()
{
    // Made on the first call and kept until the program ends, so the cost of opening the farm
    // falls outside the timed loops.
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
    // As large as the view, so the whole of it is painted; the same image is painted over in each
    // pass.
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
    // Fills up to the wanted total and does not add that many: with 12 feeds at the start and a
    // range of 30, 18 are added, "Feed 12" to "Feed 29". The remainder by 5 spreads them over the
    // class values 0 to 4.
    while (feeds.Count() < State.range(0))
        added.push_back(feeds.AddFeed(QStringLiteral("Feed %1").arg(feeds.Count()),
                                      static_cast<TFeedClass>(feeds.Count() % 5), QStringLiteral("tonnes"),
                                      1000, 90, 11, 80, 5, 300, 0, 0, 0, 0));
    // The next run starts from the sample's own feeds.
    const auto removeAdded = qScopeGuard([&feeds, &added] {
        // Each index is looked up anew, since closing one feed can shift those after it.
        for (const TFeed* feed : added)
            feeds.CloseItem(feeds.IndexOf(feed));
    });
    // Declared after the guard and so destroyed before it runs: the view is gone when the added
    // feeds are closed.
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
    // Reports the number of menu entries beside the time, which shows how much the view really
    // listed.
    State.counters["entries"] = view.MenuPanel1()->Count();
}
// Gives four runs, each number of feeds on each of the two pages.
BENCHMARK(BM_FeedsRefresh)->ArgsProduct({{30, 300}, {0, 1}})->Unit(benchmark::kMillisecond);

// A block of 50 crops on its map: a crop pressed, then State.range(0)
// pointer moves each painted, or (range(0) 0) the release and the one model
// run that follows it.
void BM_CropMapDrag(benchmark::State& State)
{
    TFarm* farm = Sample().Farm;
    TPlan* plan = farm->Plans().Plans(0);
    // The sample needs a plan with at least one block, and the crops below need a first feed.
    TBlock* block = plan->Blocks().Blocks(0);
    TCropList& crops = block->Crops();
    const int before = crops.Count();
    const TDateTime start = farm->Cal()->Display().StartDate();
    while (crops.Count() < before + 50) {
        const int i = crops.Count() - before;
        TCrop* crop = crops.AddCrop(farm->Feeds().Feeds(0));
        // Crop i starts 7 * i days into the display range, lasts 30 days and takes a tenth of the
        // block at position i % 10. Crops sharing a position are ten apart, thus 70 days, and do
        // not overlap: crop 5 covers days 35 to 65, crop 15 days 105 to 135.
        crop->SetDate1(start + 7 * i);
        crop->SetDate2(start + 7 * i + 30);
        crop->SetMapPos1(static_cast<float>(i % 10) * block->Area() / 10);
        crop->SetArea(block->Area() / 10);
    }
    const auto removeAdded = qScopeGuard([&crops, before] {
        // Closes from the end down to the former count, which leaves the sample's own crops and
        // their indexes alone.
        while (crops.Count() > before)
            crops.CloseItem(crops.Count() - 1);
    });
    TFrameCropMap map;
    map.resize(1000, 600);
    map.show();
    map.SetSelObject(block);
    // Laid out and painted once, so the axes know their pixels.
    QApplication::processEvents();
    TMapPanel* panel = map.PlotPanel1();
    panel->repaint();
    TCrop* crop = crops.Crops(before + 25);
    // The rectangle is in pixels and can be asked for only now that the panel has been painted.
    // Its middle is where every press lands.
    const TRect r = map.CropRect(*crop);
    const QPoint from((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    const auto send = [panel](QEvent::Type Type, QPoint At, Qt::MouseButton Button,
                              Qt::MouseButtons Buttons) {
        QMouseEvent event(Type, At, panel->mapToGlobal(At), Button, Buttons, Qt::NoModifier);
        // sendEvent calls the handler directly and returns when it is done, so the work falls
        // inside the timed stretch; a posted event would wait for the event loop.
        QApplication::sendEvent(panel, &event);
    };
    const int moves = static_cast<int>(State.range(0));
    bool held = true;
    for (auto _ : State) {
        if (moves > 0) {
            State.PauseTiming();
            send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            // Once a press fails to start a drag, held stays false for the rest of the run.
            held = held && map.Dragging() != cdNone;
            State.ResumeTiming();
            for (int i = 1; i <= moves; ++i) {
                // The remainders keep the pointer within 39 by 29 pixels of the press however many
                // moves are asked for: move 39 is at (39, 9), move 40 at (0, 10) and move 100 at
                // (20, 10).
                send(QEvent::MouseMove, from + QPoint(i % 40, i % 30), Qt::NoButton, Qt::LeftButton);
                panel->repaint();
            }
            State.PauseTiming();
            send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
            // Puts the crop back by hand to the values it was created with as number 25: day 175,
            // 30 days long, at 5 tenths of the area. Without this the next press at the same point
            // could miss it.
            crop->SetDate1(start + 7 * 25);
            crop->SetDate2(start + 7 * 25 + 30);
            crop->SetMapPos1(5 * block->Area() / 10);
            // Brings the model up to date while the timer is stopped, so that the next pass does
            // not start with a run pending.
            plan->Model().Periods().RunIfNeeded();
            panel->repaint();
            State.ResumeTiming();
        } else {
            State.PauseTiming();
            send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            held = held && map.Dragging() != cdNone;
            // Moves the crop off its place before the timer starts; the release then comes at this
            // same point, and only the drop is timed.
            send(QEvent::MouseMove, from + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
            State.ResumeTiming();
            send(QEvent::MouseButtonRelease, from + QPoint(20, 10), Qt::LeftButton, Qt::NoButton);
            // Makes sure the model run falls within the timed part, whether or not the release has
            // already caused it.
            plan->Model().Periods().RunIfNeeded();
            State.PauseTiming();
            crop->SetDate1(start + 7 * 25);
            crop->SetDate2(start + 7 * 25 + 30);
            crop->SetMapPos1(5 * block->Area() / 10);
            // The reset changes the crop again, so a second run is done untimed; otherwise it
            // would be left to the next pass.
            plan->Model().Periods().RunIfNeeded();
            State.ResumeTiming();
        }
    }
    // 1 when the presses took hold of the crop.
    State.counters["held"] = held ? 1 : 0;
}
// The time for 100 covers all hundred moves with their repaints; a single move is a hundredth of
// it.
BENCHMARK(BM_CropMapDrag)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

// A refresh and a paint of a report view of the sample farm's plan (the
// farm for Target Cover) after the model ran once; the Cover view in thirds
// of months. Allocation paints its plot tab.
template<class TView> void ReportRefreshAndPaint(benchmark::State& State, TUndoObject* Object, bool TenDaily)
{
    TView view;
    view.resize(1200, 700);
    // Set before the object, so that the view first shows it in the wanted division of months.
    view.SetTenDaily(TenDaily);
    view.SetSelObject(Object);
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : State) {
        view.Refresh();
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_AllocationRefreshAndPaint(benchmark::State& State)
{
    ReportRefreshAndPaint<TFrameAllocation>(State, Sample().Farm->Plans().Plans(0), false);
}
BENCHMARK(BM_AllocationRefreshAndPaint)->Unit(benchmark::kMillisecond);

void BM_TenDailyCoverRefreshAndPaint(benchmark::State& State)
{
    ReportRefreshAndPaint<TFrameCover>(State, Sample().Farm->Plans().Plans(0), true);
}
BENCHMARK(BM_TenDailyCoverRefreshAndPaint)->Unit(benchmark::kMillisecond);

void BM_TargetCoverRefreshAndPaint(benchmark::State& State)
{
    ReportRefreshAndPaint<TFrameTargetCover>(State, Sample().Farm, false);
}
BENCHMARK(BM_TargetCoverRefreshAndPaint)->Unit(benchmark::kMillisecond);

// The Supplements view of a plan with ten supplements over 36 months, each
// bought, fed and sold month by month.
void BM_SupplementsRefreshAndPaint(benchmark::State& State)
{
    // Built once and kept, as the function is entered again for each page and may be called
    // several times for one result.
    static TFarm* farm = [] {
        // Called for its effect only: it creates the globals that FarmData needs.
        Sample();
        TFarm* made = FarmData().AddFarm();
        made->Clear();
        LoadFarmDefaults(*made);
        // Run and display range cover the same 36 months, and the loop below starts at the same
        // month code, so the entries fill both exactly.
        for (TMonthRange* range : {&made->Cal()->Run(), &made->Cal()->Display()}) {
            range->SetStart1Code(201407);
            range->SetCount(36);
        }
        TPlan* plan = made->Plans().Plans(0);
        plan->Blocks().AddItem()->Paddocks().SetArea(100);
        for (int f = 0; f < 10; ++f) {
            // Takes feeds 0 to 9, so the defaults loaded above must bring at least ten.
            TSupplement* supp = plan->Supps().FindOrCreateByFeed(made->Feeds().Feeds(f));
            supp->SetOpenOnHand(50);
            int code = 201407;
            for (int m = 0; m < 36; ++m, code = NextMonthCode(code)) {
                // By these figures each month adds 10 and takes 5 and 2, a gain of 3: the stock
                // goes from 50 to 158 over 36 months and does not run out.
                supp->SetBought(code, 10);
                supp->SetFedOut(code, false, 5);
                supp->SetSold(code, 2);
            }
        }
        return made;
    }();
    TFrameSupplements view;
    view.resize(1200, 700);
    // The page is chosen before the loop, so each pass paints that page and the switch itself is
    // not timed.
    view.PageControl1()->setCurrentIndex(static_cast<int>(State.range(0)));
    view.SetSelObject(farm->Plans().Plans(0));
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : State) {
        view.Refresh();
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_SupplementsRefreshAndPaint)
    ->Arg(TFrameSupplements::spInventory)
    ->Arg(TFrameSupplements::spPercent)
    ->Arg(TFrameSupplements::spFinancial)
    ->Unit(benchmark::kMillisecond);

void BM_SupplyDemandRefreshAndPaint(benchmark::State& State)
{
    ReportRefreshAndPaint<TFrameSupplyDemand>(State, Sample().Farm->Plans().Plans(0), false);
}
BENCHMARK(BM_SupplyDemandRefreshAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

// The views are widgets, and Qt needs its application object before the first widget is made, so
// RunBenchmarks must have one in place when the benchmarks start.
int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
