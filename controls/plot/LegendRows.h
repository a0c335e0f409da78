#pragma once

#include <vector>

// How the entries of a legend stand in rows. Each entry needs its swatch,
// its whole caption and its share of the space between entries; a column is
// as wide as the widest entry in it. The entries stand in one row while
// they fit the room side by side; narrower, in as many rows as it takes,
// each as full as fits, and one to a row at the least. No caption is cut or
// overlaps its neighbour while one entry fits across the room.
struct TLegendRows
{
    int PerRow = 0;
    int Rows = 0;
    std::vector<int> ColumnWidths;

    // The pixels the columns take side by side.
    int Width() const;
    // The row and column of an entry.
    int RowOf(int Entry) const { return PerRow > 0 ? Entry / PerRow : 0; }
    int ColumnOf(int Entry) const { return PerRow > 0 ? Entry % PerRow : 0; }
};

TLegendRows ArrangeLegendRows(const std::vector<int>& Needs, int Width);
