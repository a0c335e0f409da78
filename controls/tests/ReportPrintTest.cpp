/*
 * Checks how a report is cut into pages and what reaches the paper. Most layout tests run
 * DoPrint() on a destination that draws nothing and lists each placed row, then compare pages and
 * tops with sums of row heights. Others call Print() with a device that paints pages into
 * pictures, or with a printer device that writes a PDF. Both test helpers use one pixel per point,
 * so the heights in the sums are also pixel positions.
 */
#include "TestReports.h"
#include "controls/PrintDevice.h"
#include "controls/ReportPrinter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// One row as a print run placed it.
struct TPlacedRow
{
    // Counts from 1, which leaves 0 free for PageOf() to mean that the row was not placed.
    int Page;
    TBandType Band;
    int Group;
    int Row;
    int Top;
};

// A destination that keeps the page plan: every row placed, with its page.
class TPlanDest : public TPrintInfo
{
public:
    // Kept in the order of placing, which Find() relies on when it counts occurrences.
    std::vector<TPlacedRow> Rows;

    explicit TPlanDest(int Height, int Width = 600) : TPrintInfo(dtPrinter)
    {
        SetPageRect(QRect(0, 0, Width, Height));
        SetPixelsPerPoint(1); // points are pixels: heights can be added by hand
        SetDryRun(true);
        // The run starts from these counters, at the top of page 1, and moves them on itself;
        // afterwards PageNum() gives the number of pages used.
        SetPageNum(1);
        SetPageCount(1);
        SetYPos(0);
    }

    void Placed(const TFairReportBand& Band, int Row, int Top, int) override
    {
        // The page is read at the moment of placing, so each row is tagged with the page the run
        // has reached.
        Rows.push_back({PageNum(), Band.BandType(), Band.GroupID(), Row, Top});
    }

    std::optional<TPlacedRow> Find(TBandType Band, int Group, int Row, int Occurrence = 0) const
    {
        for (const TPlacedRow& placed : Rows) {
            // The countdown stands last in the condition, so it moves only on a full match. With
            // Occurrence 1 the first match compares 1 with 0 and lowers it, and the second is
            // returned.
            if (placed.Band == Band && placed.Group == Group && placed.Row == Row && Occurrence-- == 0)
                return placed;
        }
        return std::nullopt;
    }

    int PageOf(TBandType Band, int Group, int Row) const
    {
        const auto placed = Find(Band, Group, Row);
        return placed ? placed->Page : 0;
    }

    std::vector<int> TopsOn(int Page, TBandType Band) const
    {
        std::vector<int> tops;
        for (const TPlacedRow& placed : Rows) {
            if (placed.Page == Page && placed.Band == Band)
                tops.push_back(placed.Top);
        }
        return tops;
    }
};

// Pages drawn into pictures at 72 dots per inch, so one point is one pixel.
class TRecordingDevice : public IPrintDevice
{
public:
    // Tests may change this, but before counting or printing, since it decides how many rows fit.
    QRect Rect{0, 0, 600, 400};
    std::vector<QImage> Pages;
    QString Title;
    int Documents = 0;

    QRect PageRect() override { return Rect; }
    double PixelsPerPoint() override { return 1; }

    QPainter* BeginDocument(const QString& ATitle) override
    {
        Title = ATitle;
        ++Documents;
        AddPage();
        // The caller keeps this one pointer for the whole document; NewPage() turns the same
        // painter to the next picture.
        return &FPainter;
    }

    void NewPage() override
    {
        // The painter must let go first: adding a picture can make the vector move the one it is
        // painting on.
        FPainter.end();
        AddPage();
    }

    void EndDocument() override
    {
        if (FPainter.isActive())
            FPainter.end();
    }

private:
    void AddPage()
    {
        QImage page(Rect.size(), QImage::Format_RGB32);
        // 72 dots per inch is about 2835 per metre. With it, fonts sized in points come out at one
        // pixel per point.
        page.setDotsPerMeterX(2835);
        page.setDotsPerMeterY(2835);
        // A new QImage holds undefined pixels, and the tests read colours back.
        page.fill(Qt::white);
        Pages.push_back(page);
        // Painting starts on the picture inside the vector. On the local one the drawing would end
        // up in a separate copy and be lost.
        FPainter.begin(&Pages.back());
    }

    // Declared after Pages so that it is destroyed first, while the picture it may still be
    // painting on exists.
    QPainter FPainter;
};

class ReportPrintTest : public ::testing::Test
{
protected:
    TSampleView View;
    TFairReport& Report = View.Report;

    void SetUp() override
    {
        // Gives the continued band one row, 10 high, so that a break inside a group shows in the
        // positions.
        Report.Continued().SetRowCount(1);
        Report.Continued().SetColCount(1);
    }

    TRecordingDevice& UseRecorder()
    {
        auto device = std::make_unique<TRecordingDevice>();
        // The reference is taken before ownership passes to the report. It stays good as long as
        // the report keeps this device.
        TRecordingDevice& recorder = *device;
        Report.SetPrintDevice(std::move(device));
        return recorder;
    }
};

TEST_F(ReportPrintTest, PagesBreakBetweenRowsWithContinuedBandAndColumnHeader)
{
    TPlanDest dest(400);
    Report.DoPrint(dest);
    EXPECT_EQ(dest.PageNum(), 3);

    // Page 1: title, half a gap, group 0's headers, its rows 0 to 20.
    EXPECT_EQ(dest.Find(btTitle, 0, 0)->Top, 0);
    EXPECT_EQ(dest.Find(btGroupHeader, 0, 0)->Top, 25 + 10);
    // Data starts at 83, and 21 rows of 14 end at 377. One more would end at 391, past the
    // footer's top at 390.
    EXPECT_EQ(dest.Find(btData, 0, 0)->Top, 35 + 20 + 28);
    EXPECT_EQ(dest.PageOf(btData, 0, 20), 1);
    EXPECT_EQ(dest.PageOf(btData, 0, 21), 2);
    // Page 2: continued band and the repeated column header, rows 21 to 29,
    // the total, a full gap, group 1's headers and its rows 0 to 9.
    EXPECT_EQ(dest.TopsOn(2, btContinued), std::vector<int>{0});
    EXPECT_EQ(dest.Find(btColHeader, 0, 0, 1)->Top, 10) << "repeated below the continued band";
    EXPECT_EQ(dest.Find(btData, 0, 21)->Top, 38);
    EXPECT_EQ(dest.Find(btTotal, 0, 0)->Top, 38 + 9 * 14);
    EXPECT_EQ(dest.Find(btGroupHeader, 1, 0)->Top, 38 + 10 * 14 + 20);
    // Group 1's data starts at 198 + 20 + 28 = 246 and ten rows end at 386; an eleventh would
    // reach 400.
    EXPECT_EQ(dest.PageOf(btData, 1, 9), 2);
    EXPECT_EQ(dest.PageOf(btData, 1, 10), 3);
    EXPECT_EQ(dest.TopsOn(3, btContinued), std::vector<int>{0});
    EXPECT_EQ(dest.PageOf(btTotal, 1, 0), 3);
    // Every page ends with its footer at the bottom.
    EXPECT_EQ(dest.TopsOn(1, btPageFooter), std::vector<int>{390});
    EXPECT_EQ(dest.TopsOn(2, btPageFooter), std::vector<int>{390});
    EXPECT_EQ(dest.TopsOn(3, btPageFooter), std::vector<int>{390});
    EXPECT_TRUE(View.Footers.empty()) << "a dry run draws nothing";
}

TEST_F(ReportPrintTest, PrintingShowsPageNumbersAndMarksTheLastRowBeforeEachBreak)
{
    TRecordingDevice& recorder = UseRecorder();
    std::vector<std::pair<int, int>> lastRows;
    // This handler wraps the view's own, so the cells keep their content. Looking at column 0
    // alone counts a row once.
    Report.Data().SetOnGetCell([&](TFairReport*, TReportCell& ACell) {
        View.GetCell(ACell);
        if (ACell.LastRow() && ACell.Col() == 0)
            lastRows.emplace_back(ACell.Group(), ACell.Row());
    });
    int newPages = 0;
    Report.SetOnNewPage([&](TFairReport*, TPrintInfo&) { ++newPages; });
    Report.SetJobName("Stock numbers");
    // The handlers are already in place here, so the exact results below also require that
    // counting pages marks no last row and reports no new page.
    EXPECT_EQ(Report.PageCount(), 3);
    Report.Print();

    EXPECT_EQ(recorder.Documents, 1);
    EXPECT_EQ(recorder.Title, "Stock numbers");
    ASSERT_EQ(recorder.Pages.size(), 3u);
    // The event belongs to the breaks, not to the pages: three pages have two.
    EXPECT_EQ(newPages, 2);
    EXPECT_EQ(View.Footers, (std::vector<QString>{"1 of 3", "2 of 3", "3 of 3"}));
    EXPECT_EQ(lastRows, (std::vector<std::pair<int, int>>{{0, 20}, {1, 9}}));
    EXPECT_FALSE(Report.Busy());
    if (const QString keep = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR"); !keep.isEmpty()) {
        for (std::size_t i = 0; i < recorder.Pages.size(); ++i)
            recorder.Pages[i].save(QDir(keep).filePath(QStringLiteral("sample-page-%1.png").arg(i + 1)));
    }
    // Print cells are shaded silver and show no selection.
    const QImage& page = recorder.Pages[0];
    EXPECT_EQ(page.pixel(300, 35 + 5), ColorToQColor(clSilver).rgb()) << "the group header";
}

TEST_F(ReportPrintTest, AGroupIsKeptWithItsFirstRowsUnlessIsRuvelo)
{
    Report.Title().SetRowCount(0);
    Report.Data().SetRowCount(3);
    TPlanDest dest(200);
    Report.DoPrint(dest);
    // Group 0 ends at 10 + 20 + 28 + 42 + 14 = 114; group 1 would need
    // 114 + 20 + 48 + 10 + 14 = 206.
    EXPECT_EQ(dest.PageOf(btGroupHeader, 1, 0), 2);
    // A group that starts on a new page gets neither the gap nor the continued band above it, so
    // its header is at the very top.
    EXPECT_EQ(dest.Find(btGroupHeader, 1, 0)->Top, 0);

    Report.SetIsRuvelo(true);
    // A second plan is needed, because rows of another run would be added to those of the first.
    TPlanDest together(200);
    Report.DoPrint(together);
    EXPECT_EQ(together.PageOf(btGroupHeader, 1, 0), 1) << "starts where it is";
    // 114 plus the full gap of 20. The headers end at 182, above the footer at 190, but a first
    // row would end at 196.
    EXPECT_EQ(together.Find(btGroupHeader, 1, 0)->Top, 134);
    EXPECT_EQ(together.PageOf(btData, 1, 0), 2) << "and breaks after its headers";
}

class SpanPrintTest : public ::testing::Test
{
protected:
    TFairReport Report;
    std::map<int, int> RowSpans;

    void SetUp() override
    {
        Report.Data().SetRowCount(20);
        Report.Data().SetColCount(2);
        Report.Total().SetRowCount(1);
        Report.Total().SetColCount(2);
        Report.PageFooter().SetRowCount(1);
        Report.SetOnGetCell([this](TFairReport*, TReportCell& ACell) {
            // The count comes first because operator[] would add a span of 0 for each row asked
            // about. The map is read during layout, so a test can change it between two plans.
            if (ACell.BandType() == btData && ACell.Col() == 0 && RowSpans.count(ACell.Row()))
                ACell.SetRowSpan(RowSpans[ACell.Row()]);
        });
    }

    // Rows of 14 from y 10 (half the gap) on pages of 200 with a footer of 10.
    std::unique_ptr<TPlanDest> Plan()
    {
        auto dest = std::make_unique<TPlanDest>(200);
        Report.DoPrint(*dest);
        return dest;
    }
};

TEST_F(SpanPrintTest, RowsOfASpanAreKeptTogetherUpToTen)
{
    // Row 10 starts at 150: alone it fits, with three rows it does not.
    EXPECT_EQ(Plan()->PageOf(btData, 0, 10), 1);
    // Three rows from 150 end at 192, past the footer's top at 190, so the whole span moves on.
    RowSpans[10] = 3;
    EXPECT_EQ(Plan()->PageOf(btData, 0, 10), 2);

    // Row 2 starts at 38: ten rows fit below it, fifteen would not.
    RowSpans.clear();
    // Ten rows from 38 end at 178 and fit, while fifteen would end at 248. Staying on page 1 shows
    // that no more than ten are kept together.
    RowSpans[2] = 15;
    EXPECT_EQ(Plan()->PageOf(btData, 0, 2), 1);
}

TEST_F(SpanPrintTest, ATotalThatDoesNotFitStartsANewPage)
{
    Report.Continued().SetRowCount(1);
    Report.Data().SetRowCount(12);
    // The twelfth row ends at 178; the total and the footer would end at 202.
    const auto dest = Plan();
    EXPECT_EQ(dest->PageOf(btData, 0, 11), 1);
    EXPECT_EQ(dest->PageOf(btTotal, 0, 0), 2);
    // The break falls inside the group, so the continued band leads the page even though only the
    // total is left.
    EXPECT_EQ(dest->TopsOn(2, btContinued), std::vector<int>{0});
    EXPECT_EQ(dest->Find(btTotal, 0, 0)->Top, 10) << "below the continued band";
}

TEST_F(ReportPrintTest, SubReportsContinueOnTheSamePages)
{
    TFairReport sub;
    // The sub-report also has a data row 0 in group 0. In the shared plan its first row is
    // therefore the second match, which Find() gives for occurrence 1.
    sub.Data().SetRowCount(3);
    sub.Data().SetColCount(2);
    Report.AddSubReport(&sub);
    EXPECT_EQ(sub.RootReport(), &Report);
    Report.Data().SetRowCount(2);
    TPlanDest dest(400);
    Report.DoPrint(dest);
    EXPECT_EQ(dest.PageNum(), 1);
    // The parent ends at 25 + 10 + 20 + 28 + 28 + 14 + 20 + 20 + 28 + 28 + 14 = 235; the sub-report
    // leaves a gap after what is on the page, and its group half a gap.
    EXPECT_EQ(dest.Find(btData, 0, 0, 1)->Top, 235 + 20 + 10);
    EXPECT_EQ(dest.TopsOn(1, btPageFooter), std::vector<int>{390}) << "one footer, the parent's";
}

TEST_F(ReportPrintTest, APageWithNoRoomGivesNoPages)
{
    TRecordingDevice& recorder = UseRecorder();
    recorder.Rect = QRect(0, 0, 600, 10); // all of it the page footer
    EXPECT_EQ(Report.PageCount(), 0);
    Report.Print();
    // With no pages to print, the device must not even be asked to begin a document.
    EXPECT_EQ(recorder.Documents, 0);
    EXPECT_TRUE(recorder.Pages.empty());
    TPlanDest dest(0);
    EXPECT_TRUE(TReportPrinter(Report).PageHasRoom(dest) == false);
}

TEST_F(ReportPrintTest, OneGroupOnACanvasAndABandInABitmap)
{
    // Room for the group, its gap and a page footer's height below it.
    QImage picture(600, Report.Groups(1).PixelsPerGroup1(1) + 40, QImage::Format_RGB32);
    picture.setDotsPerMeterX(2835);
    picture.setDotsPerMeterY(2835);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    Report.PrintGroupToCanvas(1, painter, picture.rect());
    painter.end();
    EXPECT_EQ(View.Footers.size(), 0u) << "no page footer for one group";
    // The group's own height is 482, its headers, thirty rows and total, without the gap before
    // it.
    EXPECT_EQ(Report.Groups(1).PixelsPerGroup1(1), 20 + 28 + 30 * 14 + 14);

    QImage band;
    Report.Groups(0).ColHeader().FillBitmap(band, 300, 40);
    EXPECT_EQ(band.size(), QSize(300, 40));
    EXPECT_EQ(band.pixel(100, 5), ColorToQColor(clSilver).rgb()) << "shaded as in print";
}

TEST(ReportPrint, AThreePagePdf)
{
    // Created before the view, so it is removed only after the report and its device are gone.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TSampleView view;
    auto device = std::make_unique<TPrinterDevice>();
    // The device is set up before it is moved into the report, as the pointer is empty afterwards.
    device->SetForcePdf(true);
    const QString file = folder.filePath("grid.pdf");
    device->SetOutputFileName(file);
    view.Report.SetPrintDevice(std::move(device));
    int rows = TSampleView::DataRows;
    // The page size comes from the printer device, so rows are added five at a time until three
    // pages are filled. The limit of 1000 ends the loop if that does not happen.
    while (view.Report.PageCount() < 3 && rows < 1000) {
        rows += 5;
        view.Report.Data().SetRowCount(rows);
    }
    ASSERT_EQ(view.Report.PageCount(), 3);
    view.Report.Print();

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The line end in the pattern keeps "/Type /Pages", the node above the pages, out of the
    // count.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 3);
    EXPECT_EQ(view.Footers.back(), "3 of 3");
    const QString keep = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR");
    // The folder is deleted with the test, so the file is copied out. QFile::copy() does not
    // overwrite, so a file already there stays.
    if (!keep.isEmpty())
        QFile::copy(file, QDir(keep).filePath("sample-grid.pdf"));
}

} // namespace
