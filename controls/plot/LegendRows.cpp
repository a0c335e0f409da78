/*
 * Arranges legend entries in as few rows as the width allows, trying one row first and then ever
 * fewer columns.
 */
#include "controls/plot/LegendRows.h"

#include <algorithm>
#include <numeric>

namespace {

std::vector<int> LegendColumnWidths(const std::vector<int>& Needs, int PerRow)
{
    std::vector<int> widths(static_cast<std::size_t>(std::min<int>(PerRow, static_cast<int>(Needs.size()))),
                            0);
    for (std::size_t i = 0; i < Needs.size(); ++i) {
        int& width = widths[i % widths.size()];
        width = std::max(width, Needs[i]);
    }
    return widths;
}

} // namespace

int TLegendRows::Width() const
{
    return std::accumulate(ColumnWidths.begin(), ColumnWidths.end(), 0);
}

TLegendRows ArrangeLegendRows(const std::vector<int>& Needs, int Width)
{
    TLegendRows rows;
    const int count = static_cast<int>(Needs.size());
    if (count == 0)
        return rows;
    rows.PerRow = count;
    rows.ColumnWidths = LegendColumnWidths(Needs, count);
    // Needs of 50, 30, 40, 60 and 20 in a width of 140 take 200 with five columns, 180 with four
    // and 130 with three, so three stand in a row and the rounded-up division gives two rows. One
    // column is kept even when too wide.
    while (rows.PerRow > 1 && rows.Width() > Width) {
        --rows.PerRow;
        rows.ColumnWidths = LegendColumnWidths(Needs, rows.PerRow);
    }
    rows.Rows = (count + rows.PerRow - 1) / rows.PerRow;
    return rows;
}
