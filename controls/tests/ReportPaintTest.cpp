/*
 * Draws reports into images and checks single pixels, and counts which cells are asked for while
 * drawing. Render shows a report and grabs it; the expected places are worked out from the
 * report's own layout and column edges, so these are read after rendering. ReportPaintTest shares
 * one rendered sample view among its tests, while others build a report of their own or draw one
 * cell straight onto an image. Failing cell handlers, focus, paging styles and charts are covered
 * too.
 */
#include "TestReports.h"
#include "controls/ReportLayout.h"
#include "controls/widgets/tests/WidgetTestTools.h"
#include "core/tests/RecordingUserInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// Wide enough for the sample's columns but too low for its 30 rows, so the fixture's grid has an
// upright scroll bar.
constexpr int PanelWidth = 420;
constexpr int PanelHeight = 330;
// 96 dots per inch: 4/3 pixels per point, so a 14-point row is 18 pixels.
constexpr int RowPixels = 18;

// Resizes on each call, so a later call without sizes goes back to the standard panel. The fixed
// format lets pixels be compared with Rgb() values directly.
QImage Render(TFairReport& Report, int Width = PanelWidth, int Height = PanelHeight)
{
    Report.resize(Width, Height);
    Report.show();
    return Report.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class ReportPaintTest : public ::testing::Test
{
protected:
    TSampleView View;
    QImage Image;

    // Row 2, column 1 is selected before the first drawing; the pixel tests count on it.
    void SetUp() override
    {
        View.Report.SetSelRow(2);
        View.Report.SetSelCol(1);
        Image = Render(View.Report);
        Keep(Image, "sample-grid");
    }

    TFairReportBand& Data() { return View.Report.Groups(0).Data(); }
    const TLayout& Layout() { return View.Report.Layout(); }
    // Top pixel of data row Row on the panel.
    int RowTop(int Row) { return Layout().Height1 + Layout().Height2 - 1 + Row * RowPixels; }
    // Edges belong to the data band of group 0 and are pixels on the panel.
    int ColLeft(int Col) { return Data().ColLeft()[static_cast<std::size_t>(Col)]; }
    int ColRight(int Col) { return Data().ColRight()[static_cast<std::size_t>(Col)]; }
    // Reads the last image kept, not the report: a test that changes the report must assign Image
    // anew first.
    QRgb At(int X, int Y) { return Image.pixel(X, Y); }
};

TEST_F(ReportPaintTest, AreasAndColumnEdgesFollowTheLayout)
{
    EXPECT_EQ(Layout().Width1, PanelWidth);
    // 20 points are 26.67 pixels, cut to 26.
    EXPECT_EQ(Layout().Height1, 26) << "group header of one 20-point row";
    // 36 pixels for the rows and one for the closing line. The data starts on that line, which is
    // why RowTop takes 1 off: row 0 is at 26 + 37 - 1 = 62.
    EXPECT_EQ(Layout().Height2, 2 * RowPixels + 1);
    EXPECT_EQ(Layout().Height4, 0);
    EXPECT_TRUE(Layout().ScrollBar) << "30 rows do not fit";
    // The bar's width depends on the platform's style, so it is asked rather than fixed.
    const int barWidth = View.Report.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(Layout().Width2, PanelWidth - barWidth);

    std::vector<int> x1;
    std::vector<int> x2;
    ColumnEdges({2, 1, 1, 1}, 0, Layout().Width2, 0, x1, x2);
    EXPECT_EQ(Data().ColLeft(), x1);
    EXPECT_EQ(Data().ColRight(), x2);
    EXPECT_EQ(x2[0], static_cast<int>(2 * (Layout().Width2 - 1) / 5.0));
}

TEST_F(ReportPaintTest, FillsShadesSelectionAndEdges)
{
    const int middle0 = RowTop(0) + RowPixels / 2;
    // Three pixels in from the left edge, to be clear of the line drawn there.
    EXPECT_EQ(At(ColLeft(2) + 3, middle0), Rgb(PaleYellow)) << "a coloured cell";
    EXPECT_EQ(At(ColLeft(3) + 3, RowTop(1) + 4), Rgb(clBtnFace)) << "a shaded cell on screen";
    EXPECT_EQ(At(ColLeft(1) + 3, RowTop(2) + 4), Rgb(clSkyBlue)) << "selected, the grid unfocused";
    EXPECT_EQ(At(ColLeft(1) + 3, RowTop(3) + 4), Rgb(clWhite));

    // Edges lie on the right and bottom coordinates, over the coloured fill.
    EXPECT_EQ(At(ColRight(1), middle0), Rgb(clSilver));
    EXPECT_EQ(At(ColRight(1) + 1, middle0), Rgb(PaleYellow));
    // Neighbouring rows share one line: the bottom edge of row 0 lies on the top pixel of row 1.
    EXPECT_EQ(At(ColLeft(2) + 3, RowTop(1)), Rgb(clSilver)) << "the coloured cell's bottom edge";

    // Only the column moves; row 2 stays selected, so its white first cell shows that the kind of
    // cell decides.
    View.Report.SetSelCol(0);
    Image = Render(View.Report);
    EXPECT_EQ(At(ColLeft(0) + 3, RowTop(2) + 4), Rgb(clWhite)) << "a display cell is never drawn selected";
}

TEST_F(ReportPaintTest, SpanningHeaderCellsCoverTheirBlock)
{
    TFairReportBand& header = View.Report.Groups(0).ColHeader();
    const int top = Layout().Height1;
    const int between = top + RowPixels; // the line between the two header rows
    // The arguments are column, then row: this is the lower half of the two-row cell in column 0,
    // and the next is the middle column of the cell spanning three.
    EXPECT_TRUE(header.IsCovered(0, 1));
    EXPECT_TRUE(header.IsCovered(2, 0));
    EXPECT_EQ(At(ColLeft(0) + 20, between), Rgb(clBtnFace)) << "no line inside the two-row cell";
    EXPECT_EQ(At(ColLeft(1) + 20, between), Rgb(clSilver)) << "the three-column cell's bottom edge";
    // Column 1's right edge runs through the three-column cell in the upper row but separates two
    // cells in the lower one.
    EXPECT_EQ(At(ColRight(1), top + 4), Rgb(clBtnFace)) << "no line inside the three-column cell";
    EXPECT_EQ(At(ColRight(1), between + 9), Rgb(clSilver)) << "the second row has its column edges";
}

TEST_F(ReportPaintTest, BlackEdgesLieOverTheOthers)
{
    View.Report.SetScrollPos(View.Report.ScrollMax());
    Image = Render(View.Report);
    Keep(Image, "sample-grid-end");
    // The total's top edge is the last data row's bottom line.
    const int totalTop = RowTop(TSampleView::DataRows) - View.Report.ScrollPos();
    EXPECT_EQ(At(ColLeft(1) + 5, totalTop), Rgb(clBlack));
    EXPECT_EQ(At(ColRight(1), totalTop), Rgb(clBlack)) << "black lies on top where edges meet";
    EXPECT_EQ(At(ColRight(1), totalTop + 5), Rgb(clSilver));
    // Without a footnote the body ends at the panel's height: 26 + 37 + 267 = 330. The total
    // starts 18 pixels above that, at 312.
    EXPECT_EQ(totalTop + RowPixels, Layout().Height1 + Layout().Height2 + Layout().Height3)
        << "scrolled to the end, the total closes the body";
}

TEST(ReportPaint, SelectionColourFollowsTheFocus)
{
    QImage image(40, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawn without a report around it, so rectangle, state and colours all have to be set by
    // hand.
    TReportCellDraw cell(nullptr);
    cell.SetCanvas(&painter);
    cell.Reset();
    cell.SetRect(0, 0, 39, 79);
    cell.SetSelected(true);
    cell.SetFocused(true);
    // The cell must be editable to show its selection, since display cells are not drawn selected.
    cell.SetState(csEditable);
    cell.Draw();
    EXPECT_EQ(image.pixel(10, 10), Rgb(clHighlight));
    cell.SetFocused(false);
    cell.Draw();
    EXPECT_EQ(image.pixel(10, 10), Rgb(clSkyBlue));
    cell.SetSelected(false);
    cell.SetGradientFill(true);
    cell.SetColor(clRed);
    cell.Draw();
    // Green falls from 255 to 0 over 79 pixels: about 249 at y 2 and about 6 at y 77. The limits
    // leave some room for rounding.
    EXPECT_GE(QColor(image.pixel(10, 2)).green(), 240) << "gradient from white at the top";
    EXPECT_EQ(QColor(image.pixel(10, 77)).red(), 255);
    EXPECT_LT(QColor(image.pixel(10, 77)).green(), 16) << "to the colour at the bottom";
}

TEST(ReportPaint, MaxColWidthLeavesTheRestToTheFace)
{
    TSampleView view;
    view.Report.SetMaxColWidth(40);
    const QImage image = Render(view.Report);
    const TFairReportBand& data = view.Report.Groups(0).Data();
    // The weights 2, 1, 1 and 1 make five units of at most 40 pixels, so the table ends at 200,
    // and x 300 below lies beside it.
    EXPECT_EQ(data.ColRight().back(), 5 * 40);
    EXPECT_EQ(image.pixel(300, view.Report.Layout().Height1 + view.Report.Layout().Height2 + 5),
              Rgb(clBtnFace));
    EXPECT_GT(view.Report.Groups(0).GroupHeader().ColRight().back(), 300)
        << "the group header still stretches";
}

TEST(ReportPaint, OnlyVisibleRowsAreAsked)
{
    TFairReport report;
    report.Data().SetRowCount(10000);
    report.Data().SetColCount(40);
    report.Groups(0).Data().SetFastDraw(true);
    // A multiset keeps repeats, so its size can be compared with the number of questions.
    std::multiset<int> rows;
    int questions = 0;
    report.SetOnGetCell([&](TFairReport*, TReportCell& ACell) {
        ++questions;
        // Questions for other bands raise the count but are not recorded here; the comparison of
        // both further down relies on this.
        if (ACell.BandType() == btData)
            rows.insert(ACell.Row());
        ACell.SetAsInteger(ACell.Row());
    });
    Render(report, 800, 400);
    // 400 / 18 is 22, and two more allow for rows cut at top and bottom. That permits 25 * 40 =
    // 1000 questions for a table of 400000 cells.
    const int visible = 400 / RowPixels + 2;
    EXPECT_LE(questions, (visible + 1) * 40) << "weights from row 0, then the rows in view";

    rows.clear();
    questions = 0;
    // Row 5000 then starts exactly at the top, so no earlier row may be asked.
    report.SetScrollPos(5000 * RowPixels);
    Render(report, 800, 400);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.begin(), 5000);
    EXPECT_LE(*rows.rbegin(), 5000 + visible);
    // Equal counts mean that each question was for a data cell; row 0 is not asked again for the
    // weights.
    EXPECT_EQ(questions, static_cast<int>(rows.size()));
    // Whole rows of 40 columns are asked.
    EXPECT_EQ(questions % 40, 0);
}

TEST(ReportPaint, OneLongScrollDrawsGroupsBelowEachOther)
{
    TSampleView view;
    view.Report.SetPaging(rpScroll);
    // The first group and the gap take 646 pixels, so a height of 900 brings the second group's
    // header into the image.
    const QImage image = Render(view.Report, PanelWidth, 900);
    Keep(image, "sample-grid-scroll");
    const TLayout& layout = view.Report.Layout();
    EXPECT_EQ(layout.Height1 + layout.Height2, 0);
    // 26 + 36 + 540 + 18 = 620, without the extra closing line that a fixed column header has.
    const int groupHeight = 26 + 2 * RowPixels + TSampleView::DataRows * RowPixels + RowPixels;
    TFairReportBand& second = view.Report.Groups(1).GroupHeader();
    const int gap = static_cast<int>(20 * 96 / 72.0);
    // ScreenTop less ScrollTop is where the band lies on the panel, here the distance from the
    // top.
    EXPECT_EQ(second.ScreenTop() - second.ScrollTop(), groupHeight + gap);
}

} // namespace

namespace {

TEST(ReportPaint, TabsShowTheGroupCaptions)
{
    TSampleView view;
    view.Report.SetPaging(rpTab);
    // Set while group 0 is shown; it waits until the group's tab is opened.
    view.Report.Groups(1).SetTopRow(5);
    Render(view.Report);
    auto* tabs = view.Report.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Hoggets");
    // Choosing the tab selects the group at once, before any new drawing.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(view.Report.SelGroup(), 1);
    const QImage image = Render(view.Report);
    Keep(image, "sample-grid-tabs");
    EXPECT_GT(view.Report.PaintPanel()->y(), 0) << "the tabs lie above the table";
    // The 26 pixels are those of the header's own 20-point row, not room kept for buttons.
    EXPECT_EQ(view.Report.Layout().Height1, 26) << "no paging buttons with tabs";
    EXPECT_EQ(view.Report.ScrollRow(), 5) << "the group's tab opens at its top row";
    // The wish is used up once it is met, so a later drawing does not pull the user back to row 5.
    EXPECT_EQ(view.Report.Groups(1).TopRow(), -1);
}

} // namespace

namespace {

// Qt's warnings while a test paints, such as an unbalanced painter save.
class TQtWarnings
{
public:
    // The handler is one for the whole process. While this object lives, messages go to Record
    // alone; the destructor puts the earlier handler back, so nested objects must end in reverse
    // order.
    TQtWarnings() { FPrevious = qInstallMessageHandler(&Record); }
    ~TQtWarnings() { qInstallMessageHandler(FPrevious); }
    // A copy would put the earlier handler back too soon, when the first of the two ends.
    TQtWarnings(const TQtWarnings&) = delete;
    TQtWarnings& operator=(const TQtWarnings&) = delete;

    // Static because Qt calls a plain function without an object. The list is shared by all
    // instances and is not emptied between them.
    static QStringList& Texts()
    {
        static QStringList texts;
        return texts;
    }

private:
    static void Record(QtMsgType Type, const QMessageLogContext&, const QString& Text)
    {
        // Debug and info texts are dropped; warnings and worse are kept.
        if (Type != QtDebugMsg && Type != QtInfoMsg)
            Texts() << Text;
    }

    QtMessageHandler FPrevious;
};

TEST(ReportPaint, AFailingHandlerBecomesOneMessageNotACrash)
{
    TSampleView view;
    TRecordingUserInterface ui;
    // Reading "n/a" as a number fails in each data cell, at every drawing.
    view.Report.Data().SetOnGetCell([](TFairReport*, TReportCell& ACell) {
        ACell.SetText("n/a");
        ACell.SetAsFloat(ACell.AsFloat() + 1);
    });
    const QImage image = Render(view.Report);
    EXPECT_TRUE(ui.Messages().empty()) << "never inside a paint";
    // The message waits in the event queue, since a dialog opened inside a paint could start
    // another one. However many cells failed, one text arrives.
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.Messages(), std::vector<QString>{"\"n/a\" is not a valid number"});
    const TFairReportBand& data = view.Report.Groups(0).Data();
    // The failed cell is still drawn with its plain background.
    EXPECT_EQ(image.pixel(data.ColLeft()[1] + 3, data.ScreenTop() + 4), Rgb(clWhite));

    // A handler failing otherwise leaves the cell as it stood.
    view.Report.Data().SetOnGetCell([](TFairReport*, TReportCell& ACell) {
        ACell.SetColor(PaleYellow);
        // The colour is set before the throw, so column 1 must show it as well, and column 3 shows
        // that the cells after it are still drawn.
        if (ACell.Col() == 1)
            throw std::runtime_error("No such mob");
    });
    view.Report.Invalidate();
    const QImage failed = Render(view.Report);
    QCoreApplication::processEvents();
    // The list still holds the earlier message, hence the last one is compared.
    EXPECT_EQ(ui.Messages().back(), "No such mob");
    EXPECT_EQ(failed.pixel(data.ColLeft()[1] + 3, data.ScreenTop() + 4), Rgb(PaleYellow));
    EXPECT_EQ(failed.pixel(data.ColLeft()[3] + 3, data.ScreenTop() + 4), Rgb(PaleYellow));
}

// Ten rows of four number cells, a footnote and the border; the handler
// colours a cell by its value, as views mark what lies out of range, and the
// middle cell answers "12 kg" for a number.
TEST(ReportPaint, ACellThatCannotConvertNeverBlanksTheView)
{
    constexpr int Rows = 10;
    constexpr int Cols = 4;
    TRecordingUserInterface ui;
    TQtWarnings warnings;
    TFairReport report;
    report.Data().SetRowCount(Rows);
    report.Data().SetColCount(Cols);
    report.FootNote().SetRowCount(1);
    report.FootNote().SetColCount(1);
    report.SetOnGetCell([](TFairReport*, TReportCell& ACell) {
        if (ACell.BandType() == btFootNote) {
            ACell.SetText("Weights in kg");
            ACell.SetColor(PaleYellow);
        } else if (ACell.BandType() == btData) {
            // Row 5, column 2. The other cells hold 1 to 40 by place, such as 22 in row 5, column
            // 1.
            const bool bad = ACell.Row() == Rows / 2 && ACell.Col() == Cols / 2;
            ACell.SetText(bad ? QStringLiteral("12 kg")
                              : QString::number(ACell.Row() * Cols + ACell.Col() + 1));
            // The other values are above 0 and give yellow. "12 kg" reads as 0 and gives blue, so
            // the colour tells what the handler got back after the failed conversion.
            ACell.SetColor(ACell.AsFloat() > 0 ? PaleYellow : clSkyBlue);
        }
    });
    QImage image = Render(report);
    // Paints at once instead of waiting for the event loop, so the bad cell fails several times
    // before any message can be delivered.
    report.PaintPanel()->repaint();
    image = Render(report);
    Keep(image, "bad-cell");
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.Messages(), std::vector<QString>{"\"12 kg\" is not a valid number"})
        << "once after two repaints";

    const TFairReportBand& data = report.Groups(0).Data();
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            const bool bad = r == Rows / 2 && c == Cols / 2;
            const int x = data.ColLeft()[static_cast<std::size_t>(c)] + 3;
            const int y = data.ScreenTop() + r * RowPixels + 4;
            EXPECT_EQ(image.pixel(x, y), Rgb(bad ? clSkyBlue : PaleYellow))
                << "row " << r << " col " << c << (bad ? ": the value read as 0" : "");
        }
    }
    const TLayout& layout = report.Layout();
    const int footTop = layout.Height1 + layout.Height2 + layout.Height3;
    // Makes sure that the pixel read three below the footnote's top lies inside it.
    ASSERT_GT(layout.Height4, 4);
    EXPECT_EQ(image.pixel(layout.Width1 - 5, footTop + 3), Rgb(PaleYellow)) << "the footnote";
    // Halfway down the data rows, where a drawing broken off at the bad cell would miss the
    // border.
    const int below = data.ScreenTop() + Rows * RowPixels / 2;
    EXPECT_EQ(image.pixel(0, below), Rgb(clBtnShadow)) << "the border";
    EXPECT_EQ(image.pixel(layout.Width1 - 1, below), Rgb(clBtnShadow));
    // An exception that skipped a painter's restore would leave a Qt warning here.
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Texts().join('\n').toStdString();
}

TEST(ReportPaint, TheFocusRectangleShowsAllFourSides)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TReportCellDraw cell(nullptr);
    cell.SetCanvas(&painter);
    cell.Reset();
    cell.SetRect(0, 0, 39, 19);
    cell.SetColor(clWhite);
    // Without the highlight fill the inside stays white, so black pixels can only come from the
    // focus rectangle.
    cell.SetHighlight(false);
    cell.SetSelected(true);
    cell.SetFocused(true);
    cell.SetState(csEditable);
    cell.Draw();
    // The painter must let go of the image before it is kept and read.
    painter.end();
    Keep(image, "focus-rectangle");
    // Counts black pixels in a strip, both ends included. The limits below are well under the full
    // lengths, so a dotted line passes too.
    const auto blackAlong = [&](int X1, int Y1, int X2, int Y2) {
        int count = 0;
        for (int x = X1; x <= X2; ++x)
            for (int y = Y1; y <= Y2; ++y)
                count += image.pixel(x, y) == Rgb(clBlack) ? 1 : 0;
        return count;
    };
    // One pixel inside the edges, which lie on x 39 and y 19.
    EXPECT_GE(blackAlong(1, 1, 1, 18), 5) << "left";
    EXPECT_GE(blackAlong(1, 1, 38, 1), 10) << "top";
    EXPECT_GE(blackAlong(38, 1, 38, 18), 5) << "right";
    EXPECT_GE(blackAlong(1, 18, 38, 18), 10) << "bottom";
    EXPECT_EQ(image.pixel(39, 10), Rgb(clSilver)) << "the right edge";
    EXPECT_EQ(image.pixel(20, 19), Rgb(clSilver)) << "the bottom edge";
    // From 2 to 37 across and 2 to 17 down: all that lies within the rectangle.
    EXPECT_EQ(blackAlong(2, 2, 37, 17), 0) << "nothing inside";
}

TEST(ReportPaint, HiddenSelectionWithoutFocus)
{
    TSampleView view;
    view.Report.SetSelRow(2);
    view.Report.SetSelCol(1);
    view.Report.SetHideSelection(true);
    const QImage image = Render(view.Report);
    const TFairReportBand& data = view.Report.Groups(0).Data();
    // Four pixels into row 2: 26 + 37 - 1 + 36 + 4 = 102. The same cell is sky blue when the
    // selection is not hidden.
    const int y = view.Report.Layout().Height1 + view.Report.Layout().Height2 - 1 + 2 * RowPixels + 4;
    EXPECT_EQ(image.pixel(data.ColLeft()[1] + 3, y), Rgb(clWhite));
}

} // namespace

// A chart's row fills what its legend leaves of the panel, and the grid
// finds its cell anywhere on the chart, as it draws it.
TEST(ReportPlotRow, TheCellOfAChartIsAllItsDrawing)
{
    TFairReport report;
    report.SetGroupCount(1);
    // With no header rows, only the chart and its legend share the panel.
    report.GroupHeader().SetRowCount(0);
    TFairReportGroup& group = report.Groups(0);
    group.SetIsPlot(true);
    group.ColHeader().SetRowCount(0);
    // The chart is a single data cell, and the total row below serves as its legend.
    group.Data().SetRowCount(1);
    group.Data().SetColCount(1);
    group.Total().SetRowCount(1);
    group.Total().SetColCount(2);
    report.SetOnGetCell([](TFairReport*, TReportCell& ACell) {
        if (ACell.BandType() == btTotal)
            ACell.SetText(ACell.Col() == 0 ? QStringLiteral("Supply") : QStringLiteral("Demand"));
    });
    Render(report);
    TFairReportBand& chart = group.Data();
    const TFairReportBand& legend = group.Total();
    const int chartTop = chart.ScreenTop() - chart.ScrollTop();
    const int legendTop = legend.ScreenTop() - legend.ScrollTop();
    // One row of ordinary height would be far smaller; more than five rows shows that the chart
    // was stretched.
    ASSERT_GT(legendTop - chartTop, 5 * chart.PixelsPerRow(report.ScreenDest()))
        << "the chart fills the panel";
    const QRect cell = report.CellRect(chart, 0, 0, true);
    EXPECT_EQ(cell.top(), chartTop);
    // The bottom of a QRect is its last pixel, so the cell reaches onto the line it shares with
    // the legend.
    EXPECT_EQ(cell.bottom(), legendTop);
    // A point low on the chart, far below the height of an ordinary row, must still find the same
    // cell.
    EXPECT_EQ(report.CellRectAtPos(PanelWidth / 2, legendTop - 10), cell);
}
