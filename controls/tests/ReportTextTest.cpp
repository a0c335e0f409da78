#include "TestReports.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// How wide a test cell is, in the widths of its text: room for the text and
// its margin of a "0" at a size, or a little less than it needs at one.
enum TRoom
{
    rmFitsAt,  // the text fits at the size, no more
    rmShortAt, // one pixel short of what the text needs at the size
    rmFixed,   // a width in pixels
};

struct TTextCase
{
    const char* Name;
    const char* Text;
    int Size;
    bool Shrink;
    int MinShrink; // 0: the cell's default
    TRoom Room;
    int RoomSize; // the size the room is measured at, or the pixels
    bool Rotate;
    // What the grid draws.
    int DrawnSize;
    bool Cut;
};

class ReportTextTest : public ::testing::Test
{
protected:
    ReportTextTest() : Image(600, 200, QImage::Format_RGB32), Painter(&Image), Cell(&Report)
    {
        Image.fill(Qt::white);
        Report.SetOnTextDrawn([this](TFairReport*, const TDrawnCellText& AText) { Drawn.push_back(AText); });
    }

    // What the text needs in a cell at a size: its width and a "0".
    int Needs(const QString& Text, int Size)
    {
        const QFontMetrics metrics(ReportCellFont(Size), &Image);
        return metrics.horizontalAdvance(Text) + metrics.horizontalAdvance(QLatin1Char('0'));
    }
    int RoomOf(const TTextCase& Case)
    {
        switch (Case.Room) {
        case rmFitsAt:
            return Needs(Case.Text, Case.RoomSize);
        case rmShortAt:
            return Needs(Case.Text, Case.RoomSize) - 1;
        case rmFixed:
            break;
        }
        return Case.RoomSize;
    }

    TFairReport Report;
    QImage Image;
    QPainter Painter;
    TReportCellDraw Cell;
    std::vector<TDrawnCellText> Drawn;
};

// The grid's rule for a text wider than its cell: shrinking goes no lower
// than 6 points, and what does not fit there is cut with "...", as is a
// text that may not shrink; a size set below 6 is drawn at 6.
TEST_F(ReportTextTest, NoTextIsDrawnBelowSixPointsAndWhatCannotFitIsCut)
{
    const TTextCase cases[] = {
        {"fits at its size", "Conversion Efficiency", 10, true, 0, rmFitsAt, 10, false, 10, false},
        {"shrinks a point", "Conversion Efficiency", 10, true, 0, rmFitsAt, 9, false, 9, false},
        {"shrinks to six", "Conversion Efficiency", 10, true, 0, rmFitsAt, 6, false, 6, false},
        {"no lower than six", "Conversion Efficiency", 10, true, 0, rmShortAt, 6, false, 6, true},
        {"a figure in a narrow column", "1,234,567", 8, true, 0, rmFitsAt, 4, false, 6, true},
        {"hardly any room", "Intake (kgDM/h/d)", 8, true, 0, rmFixed, 12, false, 6, true},
        {"no room", "Date", 8, true, 0, rmFixed, 0, false, 6, true},
        {"not shrinking", "Breeding Ewes - Lambs Store", 8, false, 0, rmShortAt, 8, false, 8, true},
        {"a least size of its own", "Breeding Ewes - Lambs Store", 9, true, 7, rmFitsAt, 6, false, 7, true},
        {"a size set below six", "kg", 4, true, 0, rmFitsAt, 8, false, 6, false},
        {"set below six and narrow", "Weight kg", 3, true, 0, rmFitsAt, 3, false, 6, true},
        {"turned upwards", "Breeding Ewes", 9, true, 0, rmShortAt, 6, true, 6, true},
    };
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Drawn.clear();
        Cell.Reset();
        Cell.SetCanvas(&Painter);
        Cell.SetText(QString::fromLatin1(c.Text));
        Cell.SetSize(c.Size);
        Cell.SetShrinkText(c.Shrink);
        if (c.MinShrink > 0)
            Cell.SetMinShrinkSize(c.MinShrink);
        Cell.SetRotateText(c.Rotate);
        const int room = RoomOf(c);
        if (c.Rotate)
            Cell.SetRect(10, 10, 40, 10 + room);
        else
            Cell.SetRect(10, 10, 10 + room, 40);
        Cell.Draw();
        ASSERT_EQ(Drawn.size(), 1u);
        const TDrawnCellText& text = Drawn.front();
        EXPECT_EQ(text.Whole, c.Text);
        EXPECT_EQ(text.Font.pointSize(), c.DrawnSize);
        EXPECT_GE(text.Font.pointSize(), LeastCellTextSize);
        if (c.Cut) {
            EXPECT_TRUE(text.Shown.endsWith(QLatin1String("..."))) << text.Shown.toStdString();
            EXPECT_TRUE(text.Whole.startsWith(text.Shown.chopped(3))) << text.Shown.toStdString();
            EXPECT_LT(text.Shown.size() - 3, text.Whole.size());
        } else {
            EXPECT_EQ(text.Shown, text.Whole);
        }
        // What is drawn keeps within the cell, bar a cell too narrow even
        // for its dots.
        if (room >= Needs(QStringLiteral("..."), c.DrawnSize)) {
            if (c.Rotate) {
                EXPECT_GE(text.Drawn.top(), text.Room.top());
                EXPECT_LE(text.Drawn.bottom(), text.Room.bottom());
            } else {
                EXPECT_GE(text.Drawn.left(), text.Room.left());
                EXPECT_LE(text.Drawn.right(), text.Room.right());
            }
        }
    }
}

// The boxes beside a figure are drawn as its text is: never below 6
// points, and their width is measured at that size, half a "0" each side
// of the text and a pixel for the box's edge.
TEST_F(ReportTextTest, PrefixAndSuffixBoxesKeepTheLeastSize)
{
    Cell.Reset();
    Cell.SetCanvas(&Painter);
    Cell.SetSize(3);
    Cell.SetText(QStringLiteral("12.5"));
    Cell.SetPrefix(QStringLiteral("$"));
    Cell.SetSuffix(QStringLiteral(" lw"));
    Cell.SetRect(10, 10, 200, 40);
    const int zero = Needs(QString(), 6);
    EXPECT_EQ(Cell.SuffixWidth(), Needs(QStringLiteral(" lw"), 6) - zero + 2 * (zero / 2) + 1);
    Cell.Draw();
    ASSERT_EQ(Drawn.size(), 3u);
    for (const TDrawnCellText& text : Drawn) {
        EXPECT_EQ(text.Font.pointSize(), LeastCellTextSize) << text.Shown.toStdString();
        EXPECT_EQ(text.Shown, text.Whole);
    }
}

// A table of long texts in a narrow grid. Column 0 holds names, the others
// figures under a long heading; the names may be cut (ShrinkText off).
class TNarrowTable
{
public:
    static constexpr int Cols = 6;

    TFairReport Report;
    std::vector<TDrawnCellText> Drawn;

    TNarrowTable()
    {
        Report.SetGroupCount(1);
        Report.ColHeader().SetRowCount(1);
        Report.ColHeader().SetColCount(Cols);
        Report.Data().SetRowCount(4);
        Report.Data().SetColCount(Cols);
        Report.SetOnGetCell([](TFairReport*, TReportCell& ACell) {
            ACell.SetSize(10);
            const int col = ACell.Col();
            if (col == 0)
                ACell.SetColWidth(2);
            if (ACell.BandType() == btColHeader) {
                static const char* const headings[] = {"Mob",    "31 Jul", "30 Sep", "Conversion Efficiency",
                                                       "31 May", "Total"};
                ACell.SetText(QLatin1String(headings[col]));
            } else if (col == 0) {
                ACell.SetShrinkText(false);
                ACell.SetText(QStringLiteral("Breeding Ewes - Lambs Store %1").arg(ACell.Row()));
            } else {
                ACell.SetText(QStringLiteral("1,234,56%1").arg(col));
                ACell.SetState(csSelectable);
            }
        });
        Report.SetOnTextDrawn([this](TFairReport*, const TDrawnCellText& AText) { Drawn.push_back(AText); });
    }

    void Paint(int Width)
    {
        Drawn.clear();
        Report.resize(Width, 200);
        Report.show();
        (void)Report.grab();
    }
    const TDrawnCellText* Find(TBandType Band, int Row, int Col) const
    {
        for (const TDrawnCellText& text : Drawn)
            if (text.BandType == Band && text.Row == Row && text.Col == Col)
                return &text;
        return nullptr;
    }
};

// On screen a table's texts that may shrink are neither shrunk nor cut:
// where the grid is too narrow for them at their size, the table scrolls
// sideways, its headers with it, and the cells are found where they show.
TEST(ReportTextDrawn, ANarrowGridScrollsSidewaysRatherThanShrinkOrCut)
{
    TNarrowTable table;
    table.Paint(200);
    TFairReport& report = table.Report;
    ASSERT_TRUE(report.HasSideScrollBar());
    ASSERT_FALSE(table.Drawn.empty());
    for (const TDrawnCellText& text : table.Drawn) {
        SCOPED_TRACE(text.Whole.toStdString());
        EXPECT_EQ(text.Font.pointSize(), 10);
        if (text.BandType == btData && text.Col == 0) {
            EXPECT_TRUE(text.Shown.endsWith(QLatin1String("..."))) << "a name that may not shrink is cut";
        } else {
            EXPECT_EQ(text.Shown, text.Whole);
        }
    }
    int names = 0;
    for (const TDrawnCellText& text : table.Drawn)
        names += text.BandType == btData && text.Col == 0 ? 1 : 0;
    EXPECT_EQ(names, 4) << "the names are drawn before the table is scrolled";

    TFairReportBand& data = report.Groups(0).Data();
    EXPECT_GT(data.ColRight().back(), report.PaintPanel()->width()) << "the table runs past the grid";
    report.SetSideScrollPos(report.SideScrollMax());
    table.Paint(200);
    EXPECT_LT(data.ColRight().back(), report.Layout().Width2) << "scrolled to its end";
    EXPECT_EQ(report.Groups(0).ColHeader().ColRight().back(), data.ColRight().back())
        << "the headers scroll with the data";
    const TDrawnCellText* total = table.Find(btData, 2, TNarrowTable::Cols - 1);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Shown, QStringLiteral("1,234,565"));
    const TCellHit hit = report.CellAtPos(data, total->Drawn.center().x(), total->Drawn.center().y());
    EXPECT_EQ(hit.Col, TNarrowTable::Cols - 1) << "a press finds the cell where it shows";

    table.Paint(1400);
    EXPECT_FALSE(report.HasSideScrollBar()) << "a grid wide enough shows the table whole";
    for (const TDrawnCellText& text : table.Drawn)
        EXPECT_EQ(text.Shown, text.Whole);
}

// A table scrolled sideways and down draws its column headers no further
// than its body: the upright scroll bar lies beyond, and a heading drawn
// under it would show through as the bar moves or hides.
TEST(ReportTextDrawn, HeadersStopWhereTheBodyStops)
{
    TNarrowTable table;
    table.Report.Data().SetRowCount(40);
    table.Paint(200);
    TFairReport& report = table.Report;
    ASSERT_TRUE(report.HasSideScrollBar());
    ASSERT_TRUE(report.HasScrollBar());
    const TLayout& layout = report.Layout();
    ASSERT_GT(layout.Height2, 1);
    ASSERT_GT(report.Groups(0).ColHeader().ColRight().back(), layout.Width2)
        << "headings run on past the body";

    // The panel alone, without the scroll bars over it.
    QWidget& panel = *report.PaintPanel();
    QImage image(panel.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // Beyond the body the header rows, below the panel's top line, look as
    // the body's rows do there, where nothing is drawn.
    const int bodyRow = layout.Height1 + layout.Height2 + 2;
    int drawn = 0;
    for (int y = layout.Height1 + 1; y < layout.Height1 + layout.Height2 - 1; ++y)
        for (int x = layout.Width2 + 2; x < image.width(); ++x)
            drawn += image.pixel(x, y) != image.pixel(x, bodyRow) ? 1 : 0;
    EXPECT_EQ(drawn, 0) << "nothing of the headings under the scroll bar";
}

// A cell the selection moves to out of sight, as the arrow keys move it,
// scrolls the table sideways to show it, and back.
TEST(ReportTextDrawn, TheSelectionScrollsItsCellIntoSight)
{
    TNarrowTable table;
    table.Paint(200);
    TFairReport& report = table.Report;
    ASSERT_TRUE(report.HasSideScrollBar());
    TFairReportBand& data = report.Groups(0).Data();
    report.SetSelRow(1);
    report.SetSelCol(TNarrowTable::Cols - 1);
    EXPECT_GT(report.SideScrollPos(), 0);
    QRect cell = report.CellRect(data, TNarrowTable::Cols - 1, 1, true);
    EXPECT_LE(cell.right(), report.Layout().Width2 - 1) << "the cell shows whole";
    EXPECT_GE(cell.left(), 0);
    table.Paint(200);
    EXPECT_EQ(report.CellRect(data, TNarrowTable::Cols - 1, 1, true), cell) << "where it is painted";

    report.SetSelCol(1);
    cell = report.CellRect(data, 1, 1, true);
    EXPECT_GE(cell.left(), 0) << "back in sight at the left";
}

// A row of headers reads in one size: the size at which its tightest cell
// fits, not each cell its own. On paper, where a table cannot scroll, its
// long heading shrinks and the row with it.
TEST(ReportTextDrawn, AHeaderRowReadsInOneSize)
{
    TNarrowTable table;
    QImage page(360, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        table.Report.PrintGroupToCanvas(0, painter, QRect(0, 0, 359, 299));
    }
    std::vector<int> sizes;
    for (const TDrawnCellText& text : table.Drawn)
        if (text.BandType == btColHeader)
            sizes.push_back(text.Font.pointSize());
    ASSERT_EQ(sizes.size(), static_cast<std::size_t>(TNarrowTable::Cols));
    EXPECT_LT(sizes.front(), 10) << "the long heading needs a smaller size";
    EXPECT_GE(sizes.front(), LeastCellTextSize);
    for (const int size : sizes)
        EXPECT_EQ(size, sizes.front());
}

} // namespace
