/*
 * Checks what a group's band answers for itself and what it takes from the report's band of the
 * same kind or from the report: row and column counts, spans, widths and event handlers. The tests
 * call the bands directly, some on a bare TFairReport and some on a TSampleView, which counts the
 * questions each kind of band puts to it. Spans and widths, once recorded, stay until a reset or a
 * touch, so the order of calls within a test matters. The last test sends clipboard texts through
 * the report's edit events and reads the messages from a recorder.
 */
#include "TestReports.h"
#include "core/stream/Errors.h"
#include "core/tests/RecordingUserInterface.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ReportBand, GroupBandsInheritFromTheGridsBands)
{
    TFairReport report;
    report.SetGroupCount(2);
    report.Data().SetRowCount(30);
    report.Data().SetColCount(4);
    TFairReportGroup& group = report.Groups(1);
    EXPECT_EQ(group.Data().RowCount(), 30);
    EXPECT_EQ(group.Data().ColCount(), 4);
    EXPECT_EQ(group.Data().RowHeight(), 14);
    EXPECT_EQ(group.GroupHeader().RowHeight(), 20);
    // A count of 0 has to differ from a count never set, or a group without rows would show the
    // grid's 30.
    group.Data().SetRowCount(0);
    EXPECT_EQ(group.Data().RowCount(), 0) << "0 is the group's own count";
    EXPECT_FALSE(group.Data().Exists());
    group.Data().SetColCount(0);
    EXPECT_EQ(group.Data().ColCount(), 1) << "never below one column";
    EXPECT_EQ(group.FootNote().ColCount(), 1) << "a footnote takes no columns from the grid";
    report.Data().SetHTMLClass("rows");
    EXPECT_EQ(group.Data().HTMLClass(), "rows");

    group.Data().SetOnDrawCell([](TFairReport*, TReportCellDraw&) {});
    // The reference taken above is read again after this call, so a call with the same count must
    // keep the group object and reset what it holds.
    report.SetGroupCount(2);
    EXPECT_EQ(group.Data().RowCount(), 30) << "same count still resets the groups";
    EXPECT_FALSE(group.Data().Events().OnDrawCell);
    EXPECT_THROW(report.Groups(2), std::out_of_range);
    // A count of 0 is ignored, and the two groups stay.
    report.SetGroupCount(0);
    EXPECT_EQ(report.GroupCount(), 2);
    EXPECT_EQ(report.Groups(0).Caption(), "Group 0");
}

TEST(ReportBand, EventsFallBackFromBandToGridBandToGrid)
{
    TFairReport report;
    report.SetGroupCount(2);
    QString who;
    report.SetOnGetCell([&](TFairReport*, TReportCell&) { who = "grid"; });
    TFairReportBand& band = report.Groups(1).Data();
    // Neither the band nor the grid's band has a handler yet, so the search ends at the grid. Each
    // later step sets one a level nearer, and the nearest wins.
    band.GetCell(band.Cell());
    EXPECT_EQ(who, "grid");
    report.Data().SetOnGetCell([&](TFairReport*, TReportCell&) { who = "grid band"; });
    band.GetCell(band.Cell());
    EXPECT_EQ(who, "grid band");
    band.SetOnGetCell([&](TFairReport* Sender, TReportCell&) {
        who = "band";
        EXPECT_EQ(Sender, &report);
    });
    band.GetCell(band.Cell());
    EXPECT_EQ(who, "band");
    EXPECT_FALSE(band.Notify(&TCellEvents::OnClick, band.Cell())) << "no handler anywhere: skipped";
}

TEST(ReportBand, SpansAreClippedAndCoveredCellsReadZero)
{
    TFairReport report;
    TFairReportBand& grid = report.Data();
    grid.SetRowCount(5);
    grid.SetColCount(4);
    TFairReportBand& band = report.Groups(0).Data();
    // Band calls take the column first, then the row, then the span.
    grid.SetColSpan(1, 0, 3);
    EXPECT_EQ(band.ColSpan(1, 0), 3) << "from the grid's band";
    // Of 4 columns, column 2 leaves two to span, so 9 becomes 2. Likewise row 3 of 5 cuts a row
    // span of 4 to 2 below.
    grid.SetColSpan(2, 1, 9);
    EXPECT_EQ(band.ColSpan(2, 1), 2) << "cut at the last column";
    band.SetRowSpan(0, 3, 4);
    EXPECT_EQ(band.RowSpan(0, 3), 2) << "cut at the last row";
    EXPECT_EQ(band.ColSpan(0, 3), 1);
    band.Cover(0, 3, 1, 2);
    EXPECT_TRUE(band.IsCovered(0, 4));
    EXPECT_EQ(band.RowSpan(0, 4), 0);
    band.ResetSpanInfo();
    EXPECT_FALSE(band.IsCovered(0, 4));
    EXPECT_EQ(band.RowSpan(0, 3), 1);
}

// A view whose rows change shape resets the grid's band, which stands for
// the groups' own: the spans and covered cells each group's band recorded
// go with it, or rows moved into their place would draw under spans that
// are no longer there.
TEST(ReportBand, ResettingTheGridsBandResetsTheGroupsBands)
{
    TFairReport report;
    report.SetGroupCount(2);
    TFairReportBand& grid = report.Data();
    grid.SetRowCount(4);
    grid.SetColCount(3);
    for (int g = 0; g < 2; ++g) {
        TFairReportBand& band = report.Groups(g).Data();
        // Column 1 spans rows 0 to 2, so (1, 2) is the last cell covered.
        band.SetRowSpan(1, 0, 3);
        band.Cover(1, 0, 1, 3);
        ASSERT_TRUE(band.IsCovered(1, 2));
    }
    grid.ResetSpanInfo();
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        TFairReportBand& band = report.Groups(g).Data();
        EXPECT_FALSE(band.IsCovered(1, 2));
        EXPECT_EQ(band.RowSpan(1, 0), 1);
        EXPECT_EQ(band.MaxRowSpan(), 1);
        EXPECT_FALSE(band.HasSpanInfo());
    }
}

TEST(ReportBand, WeightsAndSpansAreGatheredOncePerLayout)
{
    TSampleView view;
    TFairReportBand& header = view.Report.Groups(0).ColHeader();
    header.CollectSpans(false);
    EXPECT_EQ(view.QuestionsByBand[btColHeader], 2 * TSampleView::Cols) << "every cell of every row";
    EXPECT_EQ(header.ColWidth(0), 2.0);
    EXPECT_EQ(header.ColWidth(3), 1.0);
    // Column 0 takes both header rows and column 1 spans the other three columns, so the tallest
    // span starting in row 0 is 2 and in row 1 it is 1.
    EXPECT_EQ(header.RowSpan(0, 0), 2);
    EXPECT_EQ(header.ColSpan(1, 0), 3);
    EXPECT_EQ(header.MaxRowSpan(), 2);
    EXPECT_EQ(header.RowSpanAt(0), 2);
    EXPECT_EQ(header.RowSpanAt(1), 1);
    header.CollectSpans(false);
    EXPECT_EQ(view.QuestionsByBand[btColHeader], 2 * TSampleView::Cols) << "kept until touched";
    view.Report.ColHeader().Touch();
    EXPECT_FALSE(header.HasSpanInfo()) << "the grid's band touches the groups' bands";

    TFairReportBand& data = view.Report.Groups(0).Data();
    data.SetFastDraw(true);
    data.CollectSpans(false);
    EXPECT_EQ(view.QuestionsByBand[btData], TSampleView::Cols) << "fast drawing asks row 0 only";
    // The widths are 2 + 1 + 1 + 1.
    EXPECT_EQ(data.TotalColWidth(), 5.0);
}

TEST(ReportBand, AnEditThatIsNoNumberShowsTheMessageAndWritesNothing)
{
    TSampleView view;
    TFairReport& report = view.Report;
    double model = 7;
    // The cell shows the text the view last kept.
    QString shown = QStringLiteral("7");
    // The report is never handed this recorder: constructing it puts it in place, so it has to
    // exist before the first paste.
    TRecordingUserInterface ui;
    report.SetOnAfterEdit([&](TFairReport*, TReportCellEdit& ACell) {
        // The conversion comes first because it throws on a text that is no number, which leaves
        // both the model and the shown text as they were.
        model = ACell.AsFloat();
        shown = ACell.Text();
    });
    report.Data().SetOnGetCell([&](TFairReport*, TReportCell& ACell) {
        view.GetCell(ACell);
        if (ACell.Row() == 3 && ACell.Col() == 1)
            ACell.SetText(shown);
    });
    report.SetSelRow(3);
    report.SetSelCol(1);
    ASSERT_TRUE(report.CanUseClipBoard()) << "the selected cell is editable";

    QGuiApplication::clipboard()->setText("12 kg");
    report.PasteFromClipboard();
    EXPECT_EQ(model, 7) << "nothing written, not even 0";
    EXPECT_EQ(ui.Messages(), std::vector<QString>{"\"12 kg\" is not a valid number"});

    QGuiApplication::clipboard()->setText("1,250.5");
    report.PasteFromClipboard();
    EXPECT_EQ(model, 1250.5);
    // The clipboard gets the shown text, separator included, before the empty text is stored.
    report.CutToClipboard();
    EXPECT_EQ(model, 0) << "a cut empties the cell, which reads 0";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1,250.5");
    EXPECT_EQ(ui.Messages().size(), 1u);
}

} // namespace
