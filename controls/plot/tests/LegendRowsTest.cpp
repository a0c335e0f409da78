/*
 * Checks how legend entries are spread over rows, first as bare arithmetic on widths, then on a
 * real legend with measured text. The second test follows the order a legend needs: fonts and
 * entries first, then the panel's height for a width, then a canvas and rectangles of that size,
 * and only then the row count and the places.
 */
#include "controls/plot/LegendRows.h"

#include "controls/plot/LegendPanel.h"
#include "controls/plot/tests/PlotTestTools.h"

#include <QPainter>

#include <gtest/gtest.h>

// Entries stand in one row while they fit, else in as many rows as it
// takes, as full as fits, each column as wide as its widest entry.
TEST(LegendRows, EntriesTakeRowsWhereOneRowIsTooNarrow)
{
    struct TCase
    {
        std::vector<int> Needs;
        int Width;
        int PerRow;
        int Rows;
        std::vector<int> Columns;
    };
    // At 180 the three entries fit exactly; at 179 they go two to a row, and the third stands
    // under the first and widens that column to 70. With {100, 10, 10, 100}, three to a row need
    // 120, while two would need 200, so at 119 the count falls straight to one.
    const TCase cases[] = {
        {{50, 60, 70}, 200, 3, 1, {50, 60, 70}},
        {{50, 60, 70}, 180, 3, 1, {50, 60, 70}},
        {{50, 60, 70}, 179, 2, 2, {70, 60}},
        {{50, 60, 70}, 129, 1, 3, {70}},
        {{50, 60, 70}, 10, 1, 3, {70}},
        {{100, 10, 10, 100}, 120, 3, 2, {100, 10, 10}},
        {{100, 10, 10, 100}, 119, 1, 4, {100}},
        {{60, 40, 50, 70}, 130, 2, 2, {60, 70}},
        {{40}, 30, 1, 1, {40}},
        {{}, 100, 0, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.Width << ", " << c.Needs.size() << " entries");
        const TLegendRows rows = ArrangeLegendRows(c.Needs, c.Width);
        EXPECT_EQ(rows.PerRow, c.PerRow);
        EXPECT_EQ(rows.Rows, c.Rows);
        EXPECT_EQ(rows.ColumnWidths, c.Columns);
        // A single column may be wider than the room there is, as 70 in 10, so the limit holds
        // only for rows of two or more.
        if (rows.PerRow > 1) {
            EXPECT_LE(rows.Width(), c.Width);
        }
        for (std::size_t i = 0; i < c.Needs.size(); ++i)
            EXPECT_GE(rows.ColumnWidths[static_cast<std::size_t>(rows.ColumnOf(static_cast<int>(i)))],
                      c.Needs[i]);
    }
}

// A legend too narrow for its captions side by side takes more rows: no
// caption runs into the next entry's box, every entry lies within the
// legend, and the panel grows by a line for each row more.
TEST(LegendRows, ALegendsEntriesNeverOverlapAtAnyWidth)
{
    const QStringList captions = {QStringLiteral("Cover"), QStringLiteral("Min (feasible)"),
                                  QStringLiteral("Min (not feasible)")};
    struct TCase
    {
        int Width;
        int FontSize;
        int Rows;
    };
    const TCase cases[] = {{600, 10, 1}, {280, 10, 2}, {200, 10, 3},
                           {600, 14, 1}, {330, 14, 2}, {200, 14, 3}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.Width << ", " << c.FontSize << " points");
        TLegendPanel panel;
        TPlotLegend& legend = panel.Legend();
        legend.SetFontSize(c.FontSize);
        for (const QString& caption : captions)
            legend.ColorList().Add(caption, clRed);
        // The height follows from the width, so it is asked for before the canvas is made.
        const int height = panel.heightForWidth(c.Width);
        TCanvasImage canvas(c.Width + 1, height + 1);
        legend.SetCanvas(&canvas.Painter);
        legend.SetPaintRect({0, 0, c.Width, height});
        legend.SetSourceRect({0, 0, c.Width, height});
        EXPECT_EQ(legend.RowCount(), c.Rows);
        const int s = 5;
        // A row is as high as its text or as twice s, whichever is more.
        const int line = std::max(QFontMetrics(ArialFont(c.FontSize), &canvas.Image).height(), 2 * s);
        // One row takes 32 pixels. With a line of 16, three rows take 32 + 2 * 21 = 74.
        EXPECT_EQ(height, 32 + (c.Rows - 1) * (line + s)) << "a line for each row more";
        const std::vector<TLegendPlace> places = legend.Layout();
        ASSERT_EQ(places.size(), 3u);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const TLegendPlace& a = places[i];
            // The whole entry, from the left of its box to the end of its caption.
            const QRect entry(a.Box.topLeft(), QPoint(a.CaptionAt.x() + a.CaptionWidth, a.Box.bottom()));
            EXPECT_GE(entry.left(), 0) << i;
            EXPECT_LE(entry.right(), c.Width) << i;
            EXPECT_GE(a.CaptionAt.y(), 0) << i;
            EXPECT_LE(a.CaptionAt.y() + line - 1, height) << i;
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                const TLegendPlace& b = places[j];
                // Tops less than a line apart count as the same row. There the later entry has to
                // start at least s pixels after the earlier caption ends; otherwise it has to
                // stand a full line lower.
                const bool sameRow = std::abs(a.Box.top() - b.Box.top()) < line;
                if (sameRow)
                    EXPECT_GE(b.Box.left(), a.CaptionAt.x() + a.CaptionWidth + s) << i << " and " << j;
                else
                    EXPECT_GE(b.Box.top() - a.Box.top(), line) << i << " and " << j;
            }
        }
        // The canvas is destroyed before the panel at the end of the round, so the legend has to
        // let go of its painter first.
        legend.SetCanvas(nullptr);
    }
}
