#include "TestReports.h"
#include "controls/ReportLayout.h"
#include "core/tests/RecordingUserInterface.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr int PanelWidth = 420;
constexpr int PanelHeight = 330;
// 96 dots per inch: 4/3 pixels per point, so a 14-point row is 18 pixels.
constexpr int RowPixels = 18;

QRgb Rgb(TColor Color)
{
    return ColorToQColor(Color).rgb();
}

QImage Render(TFairReport& Report, int Width = PanelWidth, int Height = PanelHeight)
{
    Report.resize(Width, Height);
    Report.show();
    return Report.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves a picture to look at when RUVELO_SCREENSHOT_DIR names a folder.
void Keep(const QImage& Image, const QString& Name)
{
    const QString folder = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        Image.save(QDir(folder).filePath(Name + QStringLiteral(".png")));
}

class ReportPaintTest : public ::testing::Test
{
protected:
    TSampleView View;
    QImage Image;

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
    int ColLeft(int Col) { return Data().ColLeft()[static_cast<std::size_t>(Col)]; }
    int ColRight(int Col) { return Data().ColRight()[static_cast<std::size_t>(Col)]; }
    QRgb At(int X, int Y) { return Image.pixel(X, Y); }
};

TEST_F(ReportPaintTest, AreasAndColumnEdgesFollowTheLayout)
{
    EXPECT_EQ(Layout().Width1, PanelWidth);
    EXPECT_EQ(Layout().Height1, 26) << "group header of one 20-point row";
    EXPECT_EQ(Layout().Height2, 2 * RowPixels + 1);
    EXPECT_EQ(Layout().Height4, 0);
    EXPECT_TRUE(Layout().ScrollBar) << "30 rows do not fit";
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
    EXPECT_EQ(At(ColLeft(2) + 3, middle0), Rgb(PaleYellow)) << "a coloured cell";
    EXPECT_EQ(At(ColLeft(3) + 3, RowTop(1) + 4), Rgb(clBtnFace)) << "a shaded cell on screen";
    EXPECT_EQ(At(ColLeft(1) + 3, RowTop(2) + 4), Rgb(clSkyBlue)) << "selected, the grid unfocused";
    EXPECT_EQ(At(ColLeft(1) + 3, RowTop(3) + 4), Rgb(clWhite));

    // Edges lie on the right and bottom coordinates, over the coloured fill.
    EXPECT_EQ(At(ColRight(1), middle0), Rgb(clSilver));
    EXPECT_EQ(At(ColRight(1) + 1, middle0), Rgb(PaleYellow));
    EXPECT_EQ(At(ColLeft(2) + 3, RowTop(1)), Rgb(clSilver)) << "the coloured cell's bottom edge";

    View.Report.SetSelCol(0);
    Image = Render(View.Report);
    EXPECT_EQ(At(ColLeft(0) + 3, RowTop(2) + 4), Rgb(clWhite)) << "a display cell is never drawn selected";
}

TEST_F(ReportPaintTest, SpanningHeaderCellsCoverTheirBlock)
{
    TFairReportBand& header = View.Report.Groups(0).ColHeader();
    const int top = Layout().Height1;
    const int between = top + RowPixels; // the line between the two header rows
    EXPECT_TRUE(header.IsCovered(0, 1));
    EXPECT_TRUE(header.IsCovered(2, 0));
    EXPECT_EQ(At(ColLeft(0) + 20, between), Rgb(clBtnFace)) << "no line inside the two-row cell";
    EXPECT_EQ(At(ColLeft(1) + 20, between), Rgb(clSilver)) << "the three-column cell's bottom edge";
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
    EXPECT_EQ(totalTop + RowPixels, Layout().Height1 + Layout().Height2 + Layout().Height3)
        << "scrolled to the end, the total closes the body";
}

TEST(ReportPaint, SelectionColourFollowsTheFocus)
{
    QImage image(40, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TReportCellDraw cell(nullptr);
    cell.SetCanvas(&painter);
    cell.Reset();
    cell.SetRect(0, 0, 39, 79);
    cell.SetSelected(true);
    cell.SetFocused(true);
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
    std::multiset<int> rows;
    int questions = 0;
    report.SetOnGetCell([&](TFairReport*, TReportCell& ACell) {
        ++questions;
        if (ACell.BandType() == btData)
            rows.insert(ACell.Row());
        ACell.SetAsInteger(ACell.Row());
    });
    Render(report, 800, 400);
    const int visible = 400 / RowPixels + 2;
    EXPECT_LE(questions, (visible + 1) * 40) << "weights from row 0, then the rows in view";

    rows.clear();
    questions = 0;
    report.SetScrollPos(5000 * RowPixels);
    Render(report, 800, 400);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.begin(), 5000);
    EXPECT_LE(*rows.rbegin(), 5000 + visible);
    EXPECT_EQ(questions, static_cast<int>(rows.size()));
    EXPECT_EQ(questions % 40, 0);
}

TEST(ReportPaint, OneLongScrollDrawsGroupsBelowEachOther)
{
    TSampleView view;
    view.Report.SetPaging(rpScroll);
    const QImage image = Render(view.Report, PanelWidth, 900);
    Keep(image, "sample-grid-scroll");
    const TLayout& layout = view.Report.Layout();
    EXPECT_EQ(layout.Height1 + layout.Height2, 0);
    const int groupHeight = 26 + 2 * RowPixels + TSampleView::DataRows * RowPixels + RowPixels;
    TFairReportBand& second = view.Report.Groups(1).GroupHeader();
    const int gap = static_cast<int>(20 * 96 / 72.0);
    EXPECT_EQ(second.ScreenTop() - second.ScrollTop(), groupHeight + gap);
}

} // namespace

namespace {

TEST(ReportPaint, TabsShowTheGroupCaptions)
{
    TSampleView view;
    view.Report.SetPaging(rpTab);
    view.Report.Groups(1).SetTopRow(5);
    Render(view.Report);
    auto* tabs = view.Report.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Hoggets");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(view.Report.SelGroup(), 1);
    const QImage image = Render(view.Report);
    Keep(image, "sample-grid-tabs");
    EXPECT_GT(view.Report.PaintPanel()->y(), 0) << "the tabs lie above the table";
    EXPECT_EQ(view.Report.Layout().Height1, 26) << "no paging buttons with tabs";
    EXPECT_EQ(view.Report.ScrollRow(), 5) << "the group's tab opens at its top row";
    EXPECT_EQ(view.Report.Groups(1).TopRow(), -1);
}

} // namespace

namespace {

TEST(ReportPaint, AFailingHandlerBecomesAMessageNotACrash)
{
    TSampleView view;
    TRecordingUserInterface ui;
    view.Report.Data().SetOnGetCell([](TFairReport*, TReportCell& ACell) {
        ACell.SetText("n/a");
        ACell.SetAsFloat(ACell.AsFloat() + 1);
    });
    Render(view.Report);
    ASSERT_FALSE(ui.Messages().empty());
    EXPECT_EQ(ui.Messages().front(), "\"n/a\" is not a valid number");
}

TEST(ReportPaint, HiddenSelectionWithoutFocus)
{
    TSampleView view;
    view.Report.SetSelRow(2);
    view.Report.SetSelCol(1);
    view.Report.SetHideSelection(true);
    const QImage image = Render(view.Report);
    const TFairReportBand& data = view.Report.Groups(0).Data();
    const int y = view.Report.Layout().Height1 + view.Report.Layout().Height2 - 1 + 2 * RowPixels + 4;
    EXPECT_EQ(image.pixel(data.ColLeft()[1] + 3, y), Rgb(clWhite));
}

} // namespace
