/*
 * Times the print queue and its preview on 30 items holding 90 recorded pictures. TQueueSet draws
 * the pictures, saves them in the queue's folder, describes their geometry to the queue and shows
 * the preview once, all before timing starts. The benchmarks then either call the queue directly
 * or drive the preview's own widgets with clicks and mouse events.
 */
#include "controls/PrintDevice.h"
#include "shell/bench/BenchGlobals.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"
#include "shell/printing/PrintQueue.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QToolButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A report group as the views print it: 3634 units wide at 600 dots per
// inch, a header band, a column header and Rows rows of 13 framed cells of
// text.
QPicture GroupPicture(int Rows)
{
    constexpr int width = 3634;
    constexpr int rowHeight = 83;
    // The extra row is the column header. For 12 rows this is 300 + 13 * 83 + 67 = 1446 units.
    const int height = 300 + (Rows + 1) * rowHeight + 67;
    QPicture picture;
    {
        // The inner block ends the painter, and with it the recording, before the picture is
        // changed and returned.
        QPainter painter(&picture);
        painter.fillRect(0, 0, width, height, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(67, 67, width - 134, 167);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(50);
        painter.setFont(font);
        // Integer division: 3500 / 13 gives 269, so the cells end at 67 + 13 * 269 = 3564, three
        // units short of the band's right edge.
        const int cell = (width - 134) / 13;
        for (int row = 0; row <= Rows; ++row) {
            // The rows start where the header band ends, 67 + 167 = 234. Row 0 is the column
            // header.
            const int top = 234 + row * rowHeight;
            for (int col = 0; col < 13; ++col) {
                const QRect rect(67 + col * cell, top, cell, rowHeight);
                painter.fillRect(rect, row == 0 ? QColor(254, 244, 197) : QColor(255, 251, 240));
                painter.drawRect(rect);
                painter.drawText(rect, Qt::AlignCenter,
                                 row == 0 ? QStringLiteral("Jul 14") : QString::number(row * 13 + col + 0.5));
            }
        }
    }
    // Sets the bounds explicitly, so that they don't depend on what was drawn. The caller takes
    // its width and height from here.
    picture.setBoundingRect(QRect(0, 0, width, height));
    return picture;
}

// A printer that asks nothing.
class TNoDialogs : public IPrintDialogs
{
public:
    // Both answers are true with the device left as it is, so a run can't stop at a dialog waiting
    // for a user.
    bool PageSetup(IPrintDevice&, QWidget*) override { return true; }
    bool ChoosePrinter(IPrintDevice&, QWidget*) override { return true; }
};

// The print queue of 30 items of three report groups each (12, 20 and 30
// rows), on the system's printer as a PDF file, with its preview shown.
class TQueueSet
{
public:
    TQueueSet()
    {
        TPrintQueue& queue = PrintInfo();
        // The printer is set up completely before it is moved into the queue, since the local
        // pointer is empty afterwards.
        auto printer = std::make_unique<TPrinterDevice>();
        printer->SetForcePdf(true);
        printer->SetOutputFileName(FGlobals.FilePath(QStringLiteral("report.pdf")));
        queue.SetPrintDevice(std::move(printer));
        for (int i = 0; i < 30; ++i) {
            TPrintItem* item = queue.Items().Add();
            item->SetHeading(QStringLiteral("Report %1 for Hill Farm").arg(i + 1));
            item->SetSubHeading(QStringLiteral("Jul 14 - Jun 15"));
            for (const int rows : {12, 20, 30}) {
                QPicture picture = GroupPicture(rows);
                TPrintBlock* block = item->Add();
                block->SetFileName(queue.NewPictureName());
                block->SetRuveloFile(QStringLiteral("Hill Farm.rvx"));
                // A double, so that the divisions below keep their fractions: 1446 / 3634 is about
                // 0.398, where integers would give 0. Vertical positions are divided by the width
                // as well, so the header top is 67 / 3634, about 0.018.
                const double width = picture.boundingRect().width();
                block->SetAspectRatio(static_cast<float>(picture.boundingRect().height() / width));
                block->SetHeaderLeft(static_cast<float>(400 / width));
                block->SetHeaderRight(static_cast<float>(3567 / width));
                block->SetHeaderTop(static_cast<float>(67 / width));
                block->SetHeaderBottom(static_cast<float>(234 / width));
                block->SetColHeaderHeight(static_cast<float>(83 / width));
                // The file must carry the name given to the block above and be in place before the
                // preview is shown.
                picture.save(QDir(queue.Folder()).filePath(block->FileName()));
            }
        }
        FPreview = std::make_unique<TfrmPrintPreview>(queue);
        FPreview->SetDialogs(&FDialogs);
        FPreview->resize(1100, 800);
        queue.ShowPreview();
    }
    ~TQueueSet() { FPreview.reset(); }

    TfrmPrintPreview& Preview() { return *FPreview; }

private:
    // Members are destroyed in reverse order, so the preview goes before the dialogs it points to
    // and before the globals.
    TBenchGlobals FGlobals;
    TNoDialogs FDialogs;
    std::unique_ptr<TfrmPrintPreview> FPreview;
};

void BM_ShowPreview(benchmark::State& State)
{
    // The constructor has already shown the preview, so the loop times showing it again, not the
    // first time.
    TQueueSet set;
    for (auto _ : State)
        PrintInfo().ShowPreview();
}
BENCHMARK(BM_ShowPreview)->Unit(benchmark::kMillisecond);

void BM_Repaginate(benchmark::State& State)
{
    TQueueSet set;
    for (auto _ : State)
        PrintInfo().Repaginate();
}
BENCHMARK(BM_Repaginate)->Unit(benchmark::kMicrosecond);

void BM_BuildPages(benchmark::State& State)
{
    TQueueSet set;
    for (auto _ : State)
        PrintInfo().BuildPages();
}
BENCHMARK(BM_BuildPages)->Unit(benchmark::kMillisecond);

// Smaller and Larger by turns, between 75 and 80 percent.
void BM_ScaleChange(benchmark::State& State)
{
    TQueueSet set;
    QToolButton* smaller = set.Preview().Button(QStringLiteral("btnSmaller"));
    QToolButton* larger = set.Preview().Button(QStringLiteral("btnLarger"));
    bool down = true;
    // Alternating keeps the scale within one step of its start, however many iterations run;
    // clicking one button only would keep moving it.
    for (auto _ : State) {
        (down ? smaller : larger)->click();
        down = !down;
    }
}
BENCHMARK(BM_ScaleChange)->Unit(benchmark::kMillisecond);

// The first item dropped on the fifth, by the mouse.
void BM_DragSwap(benchmark::State& State)
{
    TQueueSet set;
    QTreeWidget* tree = set.Preview().TreeView1();
    QWidget* viewport = tree->viewport();
    // Item views take their mouse input on the viewport, so events go there in its coordinates.
    // sendEvent returns after the event is handled, which puts that work inside the timed loop.
    const auto send = [viewport](QEvent::Type Type, const QPoint& At, Qt::MouseButton Button,
                                 Qt::MouseButtons Buttons) {
        QMouseEvent event(Type, At, viewport->mapToGlobal(At), Button, Buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    for (auto _ : State) {
        // The positions are looked up in each iteration, because the previous drop may have
        // changed the tree.
        const QPoint from = tree->visualItemRect(tree->topLevelItem(0)).center();
        const QPoint onto = tree->visualItemRect(tree->topLevelItem(4)).center();
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // A short move with the button held comes before the jump to the target. Moves name no
        // button of their own and report the held one in the button state; the release reports
        // none held.
        send(QEvent::MouseMove, from + QPoint(0, 8), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, onto, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, onto, Qt::LeftButton, Qt::NoButton);
    }
}
BENCHMARK(BM_DragSwap)->Unit(benchmark::kMillisecond);

} // namespace
