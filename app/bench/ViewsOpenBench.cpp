#include "controls/bench/BenchMain.h"
#include "controls/widgets/MenuPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "finance/dump/DataDump.h"
#include "lite/standard/StandardSample.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "shell/bench/BenchGlobals.h"
#include "shell/main/Guard.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ViewList.h"
#include "shell/main/ViewMap.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/StockViews.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

// Every view of the sample farm opened as a user opens it in the full
// edition: each caption of the view list of every object the tree shows
// (all farms, the farm, its plans, blocks, enterprises and mobs) clicked in
// the main window, its view area 1200 x 800 pixels, and timed from the
// press on the caption to the end of the view's first paint, the model
// having run before (the sample made afresh and saved as the full edition
// saves it). Each benchmark is one caption of one kind of object,
// opened on each object of that kind in turn; at the end the program prints
// the median and the slowest opening of each. Measured by hand, on one core:
//   taskset -c 2 build/release/app/bench/views_open_bench
namespace ViewsOpenBench {

constexpr int ViewWidth = 1200;
constexpr int ViewHeight = 800;
// A view that has not painted by then is reported as failed.
constexpr qint64 PaintTimeoutMs = 10000;

// Tells when anything inside the view area has been painted.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(const QWidget* Area) : FArea(Area) {}

    bool Painted() const { return FPainted; }
    void Reset() { FPainted = false; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // Once told, it asks no more: the filter sees every event of the
        // program while it waits.
        if (!FPainted && Event->type() == QEvent::Paint && Watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(Watched);
            if (widget == FArea || FArea->isAncestorOf(widget))
                FPainted = true;
        }
        return false;
    }

private:
    const QWidget* FArea;
    bool FPainted = false;
};

// One caption of the view list of one kind of object, on each object of the
// kind that offers it, with the times of its openings.
struct TViewRow
{
    QChar Kind;
    QString KindName;
    QString Caption;
    std::vector<TUndoObject*> Objects;
    std::vector<double> Times;
    // The processor time of the same openings: on a busy machine the wall
    // time also holds the other programs' turns.
    std::vector<double> CpuTimes;
    // The openings after which the farm announced a change.
    int Changes = 0;
};

// The processor time of the calling thread, in milliseconds.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> Values)
{
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    const std::size_t mid = Values.size() / 2;
    return Values.size() % 2 ? Values[mid] : (Values[mid - 1] + Values[mid]) / 2;
}

// The full edition's main window over the sample farm, its results run.
class TSampleWindow
{
public:
    TSampleWindow()
    {
        FWindow = std::make_unique<TfrmRuveloMain>();
        RegisterStockViews(FWindow->ViewMap());
        RegisterPastureViews(FWindow->ViewMap());
        RegisterFarmViews(FWindow->ViewMap());
        // The sample farm as the full edition saves it.
        const QString file = FGlobals.FilePath(StandardSampleFileName(rvxPro));
        MakeStandardSampleFarm()->SaveToFile(file);
        FWindow->SetCommandLine({file});
        FWindow->resize(ViewWidth + 400, ViewHeight + 200);
        FWindow->show();
        QApplication::processEvents();
        FWindow->FormShowTimer();
        Settle(true);
        // The view area, whatever the tree, the view list and the toolbars
        // take of the window.
        const QSize area = FWindow->pnlPlot()->size();
        FWindow->resize(FWindow->size() + QSize(ViewWidth, ViewHeight) - area);
        Settle(true);
        if (TFarm* farm = FarmData().Current()) {
            for (int p = 0; p < farm->Plans().Count(); ++p) {
                TDataDump dump;
                dump.FillCSV(*farm->Plans().Plans(p));
            }
        }
        FWatch = std::make_unique<TPaintWatch>(FWindow->pnlPlot());
        // The window's own handler, counted: a view that changes the farm
        // as it opens costs a refresh of everything 100 ms later.
        FarmData().SetOnChange([this](TFarmData*) {
            ++FChanges;
            RunGuarded([this] { FWindow->FarmDataChange(); });
        });
    }
    ~TSampleWindow()
    {
        FWindow.reset();
        FarmData().CloseAll();
    }
    TSampleWindow(const TSampleWindow&) = delete;
    TSampleWindow& operator=(const TSampleWindow&) = delete;

    TfrmRuveloMain& Window() { return *FWindow; }
    QSize ViewArea() const { return FWindow->pnlPlot()->size(); }
    // The processor time of the last opening, in milliseconds.
    double LastCpuMs() const { return FLastCpuMs; }
    // How often the farm announced a change since the window was made.
    int Changes() const { return FChanges; }

    // The objects of the tree in its order.
    std::vector<TUndoObject*> TreeOrder() const
    {
        std::vector<TUndoObject*> objects{&FarmData()};
        TFarm* farm = FarmData().Current();
        if (!farm)
            return objects;
        objects.push_back(farm);
        for (int p = 0; p < farm->Plans().Count(); ++p) {
            TPlan* plan = farm->Plans().Plans(p);
            objects.push_back(plan);
            for (int b = 0; b < plan->Blocks().Count(); ++b)
                objects.push_back(plan->Blocks().Blocks(b));
            for (int e = 0; e < plan->Enterprises().Count(); ++e) {
                TEnterprise* enterprise = plan->Enterprises().Enterprises(e);
                objects.push_back(enterprise);
                for (int m = 0; m < enterprise->Mobs().Count(); ++m)
                    objects.push_back(enterprise->Mobs().Mobs(m));
            }
        }
        return objects;
    }

    // The object selected as a click on its node selects it, its view shown.
    void Select(TUndoObject* Object)
    {
        FWindow->SelectObject(Object);
        Settle(true);
    }

    // The view list's item of a caption key; -1 when the list offers none
    // that can be chosen.
    int ItemOf(const QString& Caption) const
    {
        const TMenuPanel* list = FWindow->MenuPanel1();
        for (int i = 0; i < list->Count(); ++i) {
            const TMenuPanelItem* item = list->Items(i);
            if (item->CanSelect() && ViewCaptionKey(item->Caption()) == Caption)
                return i;
        }
        return -1;
    }
    // The next item after Index that opens a view of another caption.
    int OtherItem(int Index) const
    {
        const TMenuPanel* list = FWindow->MenuPanel1();
        for (int step = 1; step < list->Count(); ++step) {
            const int i = (Index + step) % list->Count();
            if (list->Items(i)->CanSelect())
                return i;
        }
        return Index;
    }
    int SelectedItem() const
    {
        const TMenuPanelItem* item = FWindow->MenuPanel1()->FirstSelected();
        return item ? item->Index() : -1;
    }

    // Chooses the view of an item of the view list, and waits for what the
    // choice leaves to do.
    void Choose(int Index)
    {
        ClickAndWait(Index);
        Settle(true);
    }
    // Opens the view of an item of the view list: the milliseconds from the
    // press on the item to the end of the view area's first paint after it,
    // or a negative number when nothing was painted.
    double Open(int Index)
    {
        const double ms = TimedOpen(Index);
        // What the click left to do afterwards (a change's refresh) is done
        // before the next one.
        Settle(true);
        return ms;
    }

private:
    // Apart, so that a profile can collect the timed openings alone:
    //   valgrind --tool=callgrind --toggle-collect='*TimedOpen*'
    [[gnu::noinline]] double TimedOpen(int Index) { return ClickAndWait(Index); }

    double ClickAndWait(int Index)
    {
        TMenuPanel* list = FWindow->MenuPanel1();
        list->Rebuild();
        const TMenuPanelItem* item = list->Items(Index);
        QWidget* surface = list->Surface();
        const QPoint at(item->XMid(), item->YMid());
        FWatch->Reset();
        qApp->installEventFilter(FWatch.get());
        QElapsedTimer timer;
        const double cpuStart = ThreadCpuMs();
        timer.start();
        Send(surface, QEvent::MouseButtonPress, at, Qt::LeftButton);
        Send(surface, QEvent::MouseButtonRelease, at, Qt::NoButton);
        while (!FWatch->Painted() && timer.elapsed() < PaintTimeoutMs)
            QApplication::processEvents();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        FLastCpuMs = ThreadCpuMs() - cpuStart;
        qApp->removeEventFilter(FWatch.get());
        return FWatch->Painted() ? ms : -1;
    }

    static void Send(QWidget* Target, QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons)
    {
        QMouseEvent event(Type, At, Target->mapToGlobal(At), Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(Target, &event);
    }
    // Runs the events due; with Pause, for longer than the farm's pause of
    // 100 ms after a change, so that a change the view made is refreshed
    // before the next click.
    static void Settle(bool Pause = false)
    {
        QApplication::processEvents();
        if (!Pause)
            return;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 120)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    TBenchGlobals FGlobals{rvxPro};
    std::unique_ptr<TfrmRuveloMain> FWindow;
    std::unique_ptr<TPaintWatch> FWatch;
    int FChanges = 0;
    double FLastCpuMs = 0;
};

QString KindName(QChar Kind)
{
    switch (Kind.unicode()) {
    case 'A':
        return QStringLiteral("All Farms");
    case 'F':
        return QStringLiteral("Farm");
    case 'P':
        return QStringLiteral("Plan");
    case 'B':
        return QStringLiteral("Block");
    case 'E':
        return QStringLiteral("Enterprise");
    case 'M':
        return QStringLiteral("Mob");
    default:
        return QString(Kind);
    }
}

// Every caption the view lists offer, by kind, in the order of the tree
// and of the lists.
std::vector<TViewRow> ViewRows(TSampleWindow& Sample)
{
    std::vector<TViewRow> rows;
    for (TUndoObject* object : Sample.TreeOrder()) {
        Sample.Select(object);
        const QChar kind = KindOf(object);
        const TMenuPanel* list = Sample.Window().MenuPanel1();
        for (int i = 0; i < list->Count(); ++i) {
            const TMenuPanelItem* item = list->Items(i);
            if (!item->CanSelect())
                continue;
            const QString caption = ViewCaptionKey(item->Caption());
            auto row = std::find_if(rows.begin(), rows.end(), [&](const TViewRow& Row) {
                return Row.Kind == kind && Row.Caption == caption;
            });
            if (row == rows.end())
                row = rows.insert(rows.end(), TViewRow{kind, KindName(kind), caption, {}, {}, {}, 0});
            row->Objects.push_back(object);
        }
    }
    return rows;
}

// Opens a row's caption on each of its objects in turn, at least nine times
// in all: the object selected, another view chosen when the caption's is
// the one showing, then the caption clicked and timed.
void OpenRow(benchmark::State& State, TSampleWindow& Sample, TViewRow& Row)
{
    std::size_t next = 0;
    for (auto _ : State) {
        TUndoObject* object = Row.Objects[next++ % Row.Objects.size()];
        Sample.Select(object);
        const int item = Sample.ItemOf(Row.Caption);
        if (item < 0) {
            State.SkipWithError("the caption is not offered");
            return;
        }
        if (Sample.SelectedItem() == item)
            Sample.Choose(Sample.OtherItem(item));
        const int changes = Sample.Changes();
        const double ms = Sample.Open(item);
        if (Sample.Changes() != changes)
            ++Row.Changes;
        if (ms < 0) {
            State.SkipWithError("the view was not painted");
            return;
        }
        Row.Times.push_back(ms);
        Row.CpuTimes.push_back(Sample.LastCpuMs());
        State.SetIterationTime(ms / 1000);
    }
    State.counters["objects"] = static_cast<double>(Row.Objects.size());
    State.counters["median_ms"] = Median(Row.Times);
    State.counters["cpu_ms"] = Median(Row.CpuTimes);
    State.counters["max_ms"] = *std::max_element(Row.Times.begin(), Row.Times.end());
    State.counters["changes"] = Row.Changes;
}

// A caption with the trailing blank that sets it apart from another of the
// list shown as a mark.
QString Shown(const QString& Caption, char16_t Mark)
{
    return Caption.endsWith(u' ') ? Caption.trimmed() + QChar(Mark) : Caption;
}

// The table of the rows that ran, and the median and slowest of them.
void PrintTable(const std::vector<TViewRow>& Rows, QSize Area)
{
    std::printf("\nViews opened at %d x %d pixels, from the press to the end of the first paint (ms):\n",
                Area.width(), Area.height());
    std::printf("%-12s %-20s %6s %7s %8s %8s\n", "Kind", "Caption", "Opens", "Median", "Slowest", "CPU");
    std::vector<double> medians;
    std::vector<double> cpuMedians;
    double slowest = 0;
    QString slowestName;
    for (const TViewRow& row : Rows) {
        if (row.Times.empty())
            continue;
        const double median = Median(row.Times);
        const double max = *std::max_element(row.Times.begin(), row.Times.end());
        medians.push_back(median);
        cpuMedians.push_back(Median(row.CpuTimes));
        if (max > slowest) {
            slowest = max;
            slowestName = row.KindName + QStringLiteral(" > ") + row.Caption;
        }
        std::printf("%-12s %-20s %6zu %7.1f %8.1f %8.1f\n", qPrintable(row.KindName),
                    qPrintable(Shown(row.Caption, u'\'')), row.Times.size(), median, max, cpuMedians.back());
    }
    if (medians.empty())
        return;
    std::printf(
        "%zu views: median of their medians %.1f ms (processor time %.1f ms), largest median %.1f ms, "
        "slowest opening %.1f ms (%s)\n",
        medians.size(), Median(medians), Median(cpuMedians),
        *std::max_element(medians.begin(), medians.end()), slowest, qPrintable(slowestName));
}

QtMessageHandler QtHandler = nullptr;

// The offscreen platform's warning at every window sized is no news.
void QuietHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (!Message.contains(QLatin1String("propagateSizeHints")))
        QtHandler(Type, Context, Message);
}

void Run()
{
    QtHandler = qInstallMessageHandler(QuietHandler);
    auto sample = std::make_unique<TSampleWindow>();
    std::vector<TViewRow> rows = ViewRows(*sample);
    for (TViewRow& row : rows) {
        const QString name = QStringLiteral("Open/%1/%2").arg(row.KindName, Shown(row.Caption, u'_'));
        const auto iterations =
            static_cast<benchmark::IterationCount>(std::max<std::size_t>(9, row.Objects.size()));
        benchmark::RegisterBenchmark(
            qPrintable(name), [&sample, &row](benchmark::State& State) { OpenRow(State, *sample, row); })
            ->UseManualTime()
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintTable(rows, sample->ViewArea());
    sample.reset();
    qInstallMessageHandler(QtHandler);
}

} // namespace ViewsOpenBench

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, bnSystem, ViewsOpenBench::Run);
}
