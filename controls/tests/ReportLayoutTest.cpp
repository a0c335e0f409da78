/*
 * Checks the arithmetic behind the grid's layout with plain numbers, without a widget. CalcLayout
 * divides a panel's height and width among headers, body, footnote and scroll bars; ColumnEdges,
 * TableMap and MappedEdges turn weights and needs into pixel edges; the rest fit a column to a
 * text or convert between scroll positions and rows. Tests start from the input made by Panel and
 * change one thing at a time, so the order of the steps inside a test matters.
 */
#include "controls/ReportLayout.h"

#include <gtest/gtest.h>

namespace {

// At a height of 300 the body gets 300 - 20 - 37 - 13 = 230 pixels, so the content of 100 fits and
// no scroll bar appears until a test asks for more.
TLayoutInput Panel(int Width, int Height)
{
    TLayoutInput input;
    input.PanelWidth = Width;
    input.PanelHeight = Height;
    input.GroupHeaderHeight = 20;
    input.ColHeaderHeight = 36;
    input.FootNoteHeight = 13;
    input.ContentHeight = 100;
    input.ScrollBarWidth = 16;
    return input;
}

TEST(ReportLayout, AreasOfThePanel)
{
    TLayoutInput input = Panel(400, 300);
    TLayout layout = CalcLayout(input);
    EXPECT_EQ(layout.Height1, 20) << "one group: no room for the paging buttons";
    // One pixel more than the 36 asked for.
    EXPECT_EQ(layout.Height2, 37);
    EXPECT_EQ(layout.Height4, 13);
    EXPECT_EQ(layout.Height3, 300 - 20 - 37 - 13);
    EXPECT_FALSE(layout.ScrollBar);
    EXPECT_EQ(layout.Width2, 400);

    input.GroupCount = 2;
    EXPECT_EQ(CalcLayout(input).Height1, 26) << "buttons need 26 pixels";
    input.Paging = rpTab;
    EXPECT_EQ(CalcLayout(input).Height1, 20);
    input.Paging = rpScroll;
    layout = CalcLayout(input);
    EXPECT_EQ(layout.Height1 + layout.Height2, 0) << "one long scroll has no fixed headers";
}

TEST(ReportLayout, AShortPanelShrinksTheHeadersInTurn)
{
    // The fixed parts want 20 + 37 + 13 = 70 pixels. With 60 the body is gone and the column
    // header keeps 60 - 20 - 13 = 27.
    TLayoutInput input = Panel(400, 60);
    TLayout layout = CalcLayout(input);
    EXPECT_EQ(layout.Height3, 0);
    EXPECT_EQ(layout.Height2, 27) << "the column header gives first";
    EXPECT_EQ(layout.Height4, 13);
    EXPECT_EQ(layout.Height1, 20);
    // With 25 the group header keeps its 20, the footnote gets the last 5 and the column header
    // nothing.
    input.PanelHeight = 25;
    layout = CalcLayout(input);
    EXPECT_EQ(layout.Height2, 0);
    EXPECT_EQ(layout.Height4, 5);
    input.PanelHeight = 10;
    layout = CalcLayout(input);
    EXPECT_EQ(layout.Height4, 0);
    EXPECT_EQ(layout.Height1, 10);
    EXPECT_FALSE(layout.ScrollBar);
}

TEST(ReportLayout, ScrollBarWhenTheContentOverflows)
{
    TLayoutInput input = Panel(400, 300);
    input.ContentHeight = 1000;
    input.ScrollPos = 5000;
    TLayout layout = CalcLayout(input);
    ASSERT_TRUE(layout.ScrollBar);
    EXPECT_EQ(layout.Width2, 384);
    // A page is 230 - 20 = 210 pixels, so 20 pixels of the old view stay in sight.
    EXPECT_EQ(layout.LargeChange, layout.Height3 - 20);
    // 1000 - 230 - 1 = 769, to which the position of 5000 is brought back.
    EXPECT_EQ(layout.ScrollMax, 1000 - layout.Height3 - 1);
    EXPECT_EQ(layout.ScrollPos, layout.ScrollMax) << "a position beyond the end comes back";
    input.IsPlot = true;
    EXPECT_FALSE(CalcLayout(input).ScrollBar) << "a plot fills the body instead";
}

TEST(ReportLayout, ColumnEdgesFromWeights)
{
    std::vector<int> x1;
    std::vector<int> x2;
    // The last edge falls on Width - 1, so 400 pixels are shared by a weight of 5: 80 each, and
    // 160 for the first column.
    ASSERT_TRUE(ColumnEdges({2, 1, 1, 1}, 0, 401, 0, x1, x2));
    EXPECT_EQ(x1, (std::vector<int>{0, 160, 240, 320}));
    EXPECT_EQ(x2, (std::vector<int>{160, 240, 320, 400}));
    // Each column is due 33.33 pixels from 10 on: 43.33, 76.67 and 110 are cut to 43, 76 and 110.
    // Rounding the widths instead of the sums would lose the last pixel.
    ASSERT_TRUE(ColumnEdges({1, 1, 1}, 10, 101, 0, x1, x2));
    EXPECT_EQ(x2, (std::vector<int>{43, 76, 110})) << "edges truncate the running sum";
    // A unit would get 200 pixels but is held to 40. The column without weight has equal edges and
    // so no width.
    ASSERT_TRUE(ColumnEdges({1, 0, 1}, 0, 401, 40, x1, x2));
    EXPECT_EQ(x2, (std::vector<int>{40, 40, 80})) << "at most MaxColWidth per unit";
    // Weights that add up to 0 leave nothing to share by, which the result reports.
    EXPECT_FALSE(ColumnEdges({0, 0}, 0, 401, 0, x1, x2));
}

// Columns that need more than their weight's share take what they need,
// the others sharing the rest; needs past the width make the table wider
// than it, and the edges run on from where it is scrolled to.
TEST(ReportLayout, ColumnEdgesGiveEachColumnItsNeed)
{
    // In the third case the first column takes 200 of 400 pixels and the others share 200, 66.67
    // each, giving 266, 333 and 400. A need also overrides MaxScale: 40, then 40 + 70 = 110, then
    // 150.
    const struct
    {
        const char* Name;
        std::vector<double> Weights;
        std::vector<int> Needs;
        int Left;
        int Width;
        double MaxScale;
        std::vector<int> Right;
    } cases[] = {
        {"no needs: by weights", {2, 1, 1, 1}, {}, 0, 401, 0, {160, 240, 320, 400}},
        {"needs within the shares", {2, 1, 1, 1}, {100, 50, 50, 50}, 0, 401, 0, {160, 240, 320, 400}},
        {"one column takes its need", {1, 1, 1, 1}, {200, 0, 0, 0}, 0, 401, 0, {200, 266, 333, 400}},
        {"a need held against MaxColWidth", {1, 1, 1}, {0, 70, 0}, 0, 401, 40, {40, 110, 150}},
        {"needs past the width", {1, 1, 1}, {150, 150, 150}, 0, 301, 0, {150, 300, 450}},
        {"scrolled sideways", {1, 1, 1}, {150, 150, 150}, -100, 301, 0, {50, 200, 350}},
        {"a column of no weight takes no room", {1, 0, 1}, {0, 90, 0}, 0, 201, 0, {100, 100, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<int> x1;
        std::vector<int> x2;
        ASSERT_TRUE(ColumnEdges(c.Weights, c.Needs, c.Left, c.Width, c.MaxScale, x1, x2));
        EXPECT_EQ(x2, c.Right);
        EXPECT_EQ(x1.front(), c.Left);
        for (std::size_t i = 0; i < x1.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(x1[i], x2[i - 1]) << "columns meet";
            }
            // Needs may be shorter than Weights, and a column of no weight is exempt, as its need
            // is ignored.
            if (i < c.Needs.size() && c.Weights[i] > 0) {
                EXPECT_GE(x2[i] - x1[i], c.Needs[i]) << "column " << i << " has its need";
            }
        }
    }
    // The needs add up to 450, and one more pixel holds the last edge.
    EXPECT_EQ(LeastTableWidth({1, 1, 1}, {150, 150, 150}), 451);
    EXPECT_EQ(LeastTableWidth({1, 0, 1}, {10, 90, 10}), 21) << "a column of no weight needs nothing";
    EXPECT_EQ(LeastTableWidth({1, 1}, {}), 0);
}

// A header of fewer, wider columns lines up with the data under it: its
// needs go to the data columns it lies over, and its edges fall where the
// data's edges are.
TEST(ReportLayout, BandsOfFewerColumnsLineUpWithTheTable)
{
    const std::vector<double> data{1, 1, 1, 1, 1, 1};
    const std::vector<double> header{1, 1, 1};
    std::vector<int> needs{0, 0, 90, 0, 0, 0};
    // The third heading lies over the last two of the six data columns, so each gets 130 / 2 = 65.
    // The 90 already there is kept.
    SpreadNeeds(header, {0, 0, 130}, data, needs);
    EXPECT_EQ(needs, (std::vector<int>{0, 0, 90, 0, 65, 65})) << "the heading's need shared by its columns";
    // Needs only grow: 70 replaces 65, while the zeros lower nothing.
    SpreadNeeds(data, {0, 0, 0, 0, 0, 70}, data, needs);
    EXPECT_EQ(needs, (std::vector<int>{0, 0, 90, 0, 65, 70})) << "a band's own need as it is";

    // An even share would be 300 / 6 = 50. The columns needing 90, 65 and 70 take 225, and the
    // other three share 75, 25 each.
    const TTableMap map = TableMap(data, needs, 301, 0);
    std::vector<int> x1;
    std::vector<int> x2;
    ASSERT_TRUE(MappedEdges(map, data, -20, x1, x2));
    EXPECT_EQ(x2, (std::vector<int>{5, 30, 120, 145, 210, 280}));
    std::vector<int> h1;
    std::vector<int> h2;
    ASSERT_TRUE(MappedEdges(map, header, -20, h1, h2));
    // Each heading ends where its second data column ends: 30, 145 and 280.
    EXPECT_EQ(h2, (std::vector<int>{x2[1], x2[3], x2[5]}));
    EXPECT_EQ(h1.front(), -20);

    const TTableMap plain = TableMap(data, {}, 301, 0);
    ASSERT_TRUE(MappedEdges(plain, header, 0, h1, h2));
    ASSERT_TRUE(ColumnEdges(header, 0, 301, 0, x1, x2));
    EXPECT_EQ(h2, x2) << "without needs a band lies as its own weights lay it";
    EXPECT_FALSE(MappedEdges(TTableMap{}, header, 0, h1, h2));
}

// A table wider than the panel scrolls sideways: its bar takes its room
// from the body, which may then need the upright bar as well.
TEST(ReportLayout, AWideTableScrollsSideways)
{
    TLayoutInput input = Panel(400, 300);
    input.TableWidth = 400;
    TLayout layout = CalcLayout(input);
    EXPECT_FALSE(layout.SideScrollBar) << "a table as wide as the panel fits";
    EXPECT_EQ(layout.SideBarHeight, 0);

    input.TableWidth = 700;
    input.SideScrollPos = 1000;
    layout = CalcLayout(input);
    ASSERT_TRUE(layout.SideScrollBar);
    EXPECT_EQ(layout.SideBarHeight, 16);
    // The side bar takes 16 pixels from the body, leaving 214.
    EXPECT_EQ(layout.Height3, 300 - 20 - 37 - 13 - 16);
    EXPECT_EQ(layout.SideScrollMax, 300);
    EXPECT_EQ(layout.SideScrollPos, 300) << "a position beyond the end comes back";
    EXPECT_FALSE(layout.ScrollBar);

    // 222 pixels would fit the 230 of a body without side bar, but not the 214 left above it. The
    // upright bar then narrows the view, so the sideways range grows from 300 to 316.
    input.ContentHeight = layout.Height3 + 8;
    layout = CalcLayout(input);
    EXPECT_TRUE(layout.ScrollBar) << "the side bar's room leaves the body too short";
    EXPECT_EQ(layout.Width2, 384);
    EXPECT_EQ(layout.SideScrollMax, 700 - 384);
    EXPECT_EQ(layout.ScrollMax, input.ContentHeight - layout.Height3 - 1);

    input.IsPlot = true;
    EXPECT_FALSE(CalcLayout(input).SideScrollBar) << "a plot fills the panel";
}

// A column given the weight to fit a text gets at least its pixels where
// ColumnEdges lays the table out, never less than its own weight, and
// never more than the most it may take.
TEST(ReportLayout, AColumnWeighedToFitGetsItsPixels)
{
    const struct
    {
        int Pixels;
        double Others;
        int Width;
        double Least;
        double Most;
        double Weight; // 0: worked out, checked through ColumnEdges
    } cases[] = {
        {50, 14, 1001, 2, 28, 2},  // wide enough at its own weight
        {170, 14, 1001, 2, 28, 0}, // widened
        {170, 14, 560, 2, 28, 0},  // widened more in a narrow table
        {200, 8, 401, 2, 28, 0},   // half the table
        {400, 14, 401, 2, 28, 28}, // as wide as the table: at most Most
        {10, 14, 5, 2, 28, 28},    // no table to speak of
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pixels << " px of " << c.Width);
        // The weight w must make w / (w + Others) of the width reach Pixels. For 170 of 1000
        // pixels beside 14 that is about 2.87; for 170 of 559 about 6.12. As many pixels as the
        // table has cannot be reached by any weight, so Most is the answer.
        const double weight = ColumnWeightToFit(c.Pixels, c.Others, c.Width, c.Least, c.Most);
        if (c.Weight > 0) {
            EXPECT_DOUBLE_EQ(weight, c.Weight);
            // Where the weight is held at Least or Most the pixels may be missed, so only the
            // weight is checked.
            continue;
        }
        EXPECT_GT(weight, c.Least);
        EXPECT_LT(weight, c.Most);
        std::vector<int> x1;
        std::vector<int> x2;
        // The fitted column between two that share the other weight.
        ASSERT_TRUE(ColumnEdges({c.Others / 2, weight, c.Others / 2}, 0, c.Width, 0, x1, x2));
        EXPECT_GE(x2[1] - x1[1], c.Pixels);
        EXPECT_LE(x2[1] - x1[1], c.Pixels + 3) << "no wider than it needs";
    }
}

TEST(ReportLayout, VisibleRowsAndScrollRows)
{
    TRowWindow window = VisibleRows(10000, 18, 0, 200, 1);
    EXPECT_EQ(window.First, 0);
    EXPECT_EQ(window.Last, 11);
    // 9005 / 18 gives row 500, and 9206 / 18 gives 511 as the last.
    window = VisibleRows(10000, 18, 18 * 500 + 5, 200, 1);
    EXPECT_EQ(window.First, 500);
    EXPECT_EQ(window.Last, (200 + 18 * 500 + 5 + 1) / 18);
    window = VisibleRows(10000, 18, 18 * 500 + 5, 200, 3);
    EXPECT_EQ(window.First, 498) << "a span reaching into view starts earlier";
    // By the same sum the last row would be 30; it is held to the last of the 20 rows.
    window = VisibleRows(20, 18, 18 * 19, 200, 1);
    EXPECT_EQ(window.Last, 19);
    window = VisibleRows(20, 0, 0, 200, 1);
    EXPECT_GT(window.First, window.Last) << "rows of no height: none drawn";

    EXPECT_EQ(ScrollRowAt(100, 0, 1000, 200), 0);
    // 600 of 1000 + 200 is half of the way, hence row 50 of 100.
    EXPECT_EQ(ScrollRowAt(100, 600, 1000, 200), 50);
    // No scroll range at all gives row 0.
    EXPECT_EQ(ScrollRowAt(100, 600, 0, 0), 0);
    // By the proportion above, 603 leads back to row 50: 603 * 100 / 1200 = 50.25.
    EXPECT_EQ(ScrollPosOfRow(100, 50, 1000, 200), 603);
    EXPECT_EQ(ScrollPosOfRow(0, 50, 1000, 200), 0);
}

} // namespace
