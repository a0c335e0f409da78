// Prints every report of both editions into the print queue, as Print does,
// and checks each text its grids draw on the page: whole, at the print
// size and at its table's, and clear of its cell's borders; each header
// printed without the screen's pictures; each chart printed with it: its
// captions clear of its ticks and its texts the size of the table's; and
// the view on the screen, as it was before the print.

#include "app/tests/layout/LayoutWalk.h"
#include "app/tests/layout/PrintChecks.h"
#include "app/tests/layout/ReadingChecks.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/FarmData.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameRuveloLite.h"
#include "livestock/Mob.h"
#include "shell/dialogs/Select.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/FrameReport.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// What the user sees of a view: its picture without its toolbar, whose
// Print button the click leaves lit.
QImage ScreenOf(TFrameDisplay& View)
{
    QImage shown = View.grab().toImage();
    if (const QToolBar* bar = View.Toolbar(); bar && bar->isVisible()) {
        QPainter painter(&shown);
        painter.fillRect(QRect(bar->mapTo(&View, QPoint(0, 0)), bar->size()), Qt::black);
    }
    return shown;
}

// The most common size of the texts a view's grids printed; the print
// size where they printed none.
double TablePrintSize(const TGridTextWatch& Watch)
{
    std::map<double, int> sizes;
    for (const TGridTextWatch::TGridText& text : Watch.Texts())
        if (!text.Text.Shown.trimmed().isEmpty())
            ++sizes[PrintedPoints(text.Text.Font)];
    if (sizes.empty())
        return RuveloPersist().PrintText();
    return std::max_element(sizes.begin(), sizes.end(),
                            [](const auto& A, const auto& B) { return A.second < B.second; })
        ->first;
}

// Whether a grid drew a text of a printed block in its cell.
bool DrawnInCell(const TDrawnText& Text, const TGridTextWatch::TGridText& Cell)
{
    return Cell.Text.Shown == Text.Text && QRectF(Cell.Text.Drawn).intersects(Text.Box);
}

// The texts of a printed block that its grid did not draw in a cell: its
// charts' labels and captions.
std::vector<TDrawnText> ChartTexts(const std::vector<TDrawnText>& Printed, const TGridTextWatch& Watch)
{
    std::vector<TDrawnText> chart;
    for (const TDrawnText& text : Printed) {
        const bool inCell =
            std::any_of(Watch.Texts().begin(), Watch.Texts().end(),
                        [&text](const TGridTextWatch::TGridText& Cell) { return DrawnInCell(text, Cell); });
        if (!inCell)
            chart.push_back(text);
    }
    return chart;
}

// The rooms of the texts a printed block's grid drew in its group and
// column headers.
std::vector<QRectF> HeaderRooms(const std::vector<TDrawnText>& Printed, const TGridTextWatch& Watch)
{
    std::vector<QRectF> rooms;
    for (const TGridTextWatch::TGridText& cell : Watch.Texts()) {
        if (cell.Text.BandType != btColHeader && cell.Text.BandType != btGroupHeader)
            continue;
        if (std::any_of(Printed.begin(), Printed.end(),
                        [&cell](const TDrawnText& Text) { return DrawnInCell(Text, cell); }))
            rooms.push_back(QRectF(cell.Text.Room));
    }
    return rooms;
}

// Answers a view's question which of its pages to print with every page,
// as a user who wants the whole report does; a view that prints without
// asking is let be.
class TEveryPageAnswer
{
public:
    TEveryPageAnswer()
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [] {
            if (auto* select = dynamic_cast<TfrmSelect*>(QApplication::activeModalWidget())) {
                select->btnSelectAllClick();
                select->btnOK()->click();
            }
        });
        FTimer.start();
    }

private:
    QTimer FTimer;
};

// Prints at the screen's text size as the program starts, and with A+
// pressed twice: the screen a print must leave as it was.
class PrintWalk : public TLayoutWalkTest, public testing::WithParamInterface<TTextStep>
{
protected:
    // The preview the program makes enables Print in the views; here it
    // only counts the prints it is shown for.
    explicit PrintWalk(TRvxProduct Edition) : TLayoutWalkTest(Edition)
    {
        PrintInfo().SetShowPreview([this] { ++Previews; });
    }
    ~PrintWalk() override { PrintInfo().SetShowPreview({}); }

    // The screen's text size at the step, pressed on the toolbar.
    void PressToStep() { PressTo(tsDefault, GetParam()); }

    // Prints the view with a click on its Print button, every page asked
    // for, and checks what its grids drew on the page.
    void PrintView(TFrameDisplay& View, const QString& Name, const QString& Node)
    {
        auto* print = View.findChild<QToolButton*>(QStringLiteral("btnPrint"));
        if (!print || !print->isVisible() || !print->isEnabled())
            return;
        QString setting = QStringLiteral("printed at %1 pt").arg(RuveloPersist().PrintText());
        if (GetParam() != tsDefault)
            setting += QStringLiteral(" from the screen at A+ twice");
        Visited.insert({Name, Node, setting});
        TLayoutFault where;
        where.View = Name;
        where.Node = Node;
        where.Setting = setting;
        where.Check = lkPrintCut;
        const int previews = Previews;
        const QImage before = ScreenOf(View);
        {
            const TGridTextWatch watch(View);
            const TEveryPageAnswer answer;
            PrintInfo().SetReady(true);
            QTest::mouseClick(print, Qt::LeftButton);
            CheckPrinted(watch, where);
            CheckPrintedTableSizes(watch.Texts(), TCheckSink{Faults, where});
            CheckBlocks(watch, where);
        }
        EXPECT_EQ(Previews, previews + 1) << Name.toStdString() << " shows no preview";
        PrintInfo().Items().Clear();
        Settle();
        if (const std::optional<QString> changed = PixelDifference(before, ScreenOf(View))) {
            TLayoutFault fault = where;
            fault.Check = lkPrintChanged;
            fault.Place = LayoutPlace(&View);
            fault.Detail = *changed;
            Faults.push_back(fault);
        }
    }

    // Whether a printed group's table has room on the page for every text
    // whole at the print size: where it has not, the longest are cut.
    static bool TableFits(const TFairReport& Grid, int Group)
    {
        QImage page = PrintedPage();
        QPainter canvas(&page);
        return const_cast<TFairReport&>(Grid).PrintedTableWidth(Group, canvas) <= TFrameReport::PrintWidth;
    }

    void CheckPrinted(const TGridTextWatch& Watch, const TLayoutFault& Where)
    {
        const QImage page = PrintedPage();
        const int size = RuveloPersist().PrintText();
        std::set<QString> found;
        std::map<std::pair<const TFairReport*, int>, bool> fits;
        for (const TGridTextWatch::TGridText& text : Watch.Texts()) {
            const TDrawnCellText& cell = text.Text;
            if (cell.Shown.trimmed().isEmpty())
                continue;
            QString detail;
            if (cell.Shown != cell.Whole) {
                const auto table = std::make_pair(text.Grid, cell.Group);
                if (fits.count(table) == 0)
                    fits[table] = TableFits(*text.Grid, cell.Group);
                if (fits[table])
                    detail = QStringLiteral("cut from \"%1\"").arg(cell.Whole);
            }
            if (detail.isEmpty() && cell.Font.pointSize() < size)
                detail = QStringLiteral("shrunk to %1 pt").arg(cell.Font.pointSize());
            if (const std::optional<QString> room = CellRoomFault(cell, &page); detail.isEmpty() && room)
                detail = *room;
            if (detail.isEmpty())
                continue;
            const QString place = CellPlace(*text.Grid, cell);
            if (!found.insert(place + QLatin1Char('\n') + cell.Shown).second)
                continue;
            TLayoutFault fault = Where;
            fault.Place = place;
            fault.Text = cell.Shown;
            fault.Detail = detail;
            Faults.push_back(fault);
        }
    }

    // Each chart of each printed block, against the table printed with it,
    // and each block's header.
    void CheckBlocks(const TGridTextWatch& Watch, const TLayoutFault& Where)
    {
        const double tableSize = TablePrintSize(Watch);
        const TCheckSink out{Faults, Where};
        const TPrintItemList& items = PrintInfo().Items();
        for (int i = 0; i < items.Count(); ++i) {
            for (int b = 0; b < items.Items(i)->Count(); ++b) {
                const QPicture* picture = items.Items(i)->Blocks(b)->Picture();
                if (!picture)
                    continue;
                const TPrintedDrawing drawing = PrintedDrawing(*picture);
                CheckPrintedChart(ChartTexts(drawing.Texts, Watch), tableSize, out);
                CheckPrintedHeaderPictures(drawing.Fills, HeaderRooms(drawing.Texts, Watch), out);
            }
        }
    }

    int Previews = 0;
};

class FullPrintWalk : public PrintWalk
{
protected:
    FullPrintWalk() : PrintWalk(rvxPro) {}
};

class LitePrintWalk : public PrintWalk
{
protected:
    LitePrintWalk() : PrintWalk(rvxLite) {}
};

} // namespace

// Every report of a node of each kind of the full edition's sample, and of
// the All Farms node with the sample open twice.
TEST_P(FullPrintWalk, EveryReportPrintsItsTextsWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleTwice());
    ASSERT_NO_FATAL_FAILURE(PressToStep());
    for (const std::size_t place : NodeOfEachKind()) {
        QTreeWidgetItem* node = Nodes().at(place);
        const QString kind = KindOf(*node);
        const QString path = PathOf(*node);
        ASSERT_NO_FATAL_FAILURE(ClickNode(*node));
        for (const QString& caption : Views()) {
            ASSERT_NO_FATAL_FAILURE(ClickView(caption));
            // A view that is no display frame has no Print.
            if (TFrameDisplay* view = Window->FrameDisplay()) {
                ASSERT_NO_FATAL_FAILURE(PrintView(*view, kind + QStringLiteral(": ") + caption, path));
            }
        }
    }
    Judge();
}

// Every screen of the Lite edition's Lite view, the stock screen's page of
// an enterprise and of a mob among them.
TEST_P(LitePrintWalk, EveryScreenPrintsItsTextsWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl")));
    ASSERT_NE(Lite(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PressToStep());
    ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Farm")));
    for (const QString& screen : NodeTexts(*Lite()->TreeViewScreens())) {
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewScreens(), screen));
        if (auto* stock = dynamic_cast<TFrameLiteStock2*>(Lite()->HostedFrame())) {
            std::set<bool> kinds;
            for (QTreeWidgetItemIterator it(stock->TreeView1()); *it; ++it) {
                const TStoreObject* object = TFrameLiteStock2::LineObject(*it);
                if (!object || !kinds.insert(dynamic_cast<const TMob*>(object) != nullptr).second)
                    continue;
                const QString line = (*it)->text(0).trimmed();
                ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*stock->TreeView1(), line));
                // The page is a widget of no meta-object of its own: a cast
                // tells it.
                for (QWidget* widget : stock->findChildren<QWidget*>()) {
                    if (auto* page = dynamic_cast<TFrameDisplay*>(widget)) {
                        ASSERT_NO_FATAL_FAILURE(PrintView(*page,
                                                          QStringLiteral("Lite screen: Stock, ") + line,
                                                          QStringLiteral("Lite edition")));
                    }
                }
            }
            continue;
        }
        // The home grid is the Lite view's own, with no Print.
        if (TFrameDisplay* frame = Lite()->HostedFrame()) {
            ASSERT_NO_FATAL_FAILURE(
                PrintView(*frame, QStringLiteral("Lite screen: ") + screen, QStringLiteral("Lite edition")));
        }
    }
    Judge();
}

INSTANTIATE_TEST_SUITE_P(TextSizes, FullPrintWalk, testing::Values(tsDefault, tsLargest));
INSTANTIATE_TEST_SUITE_P(TextSizes, LitePrintWalk, testing::Values(tsDefault, tsLargest));
