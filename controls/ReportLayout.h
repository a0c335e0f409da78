#pragma once

#include "controls/ReportTypes.h"

#include <vector>

// The grid's layout arithmetic, apart from any widget: how the paint panel
// divides into header, body and footnote areas, where columns fall, and
// which data rows can be seen.

struct TLayoutInput
{
    TReportPaging Paging = rpButton;
    int GroupCount = 1;
    int PanelWidth = 0;
    int PanelHeight = 0;
    // Heights of the selected group's bands, in pixels.
    int GroupHeaderHeight = 0;
    int ColHeaderHeight = 0;
    int FootNoteHeight = 0;
    // What the body scrolls over: data and total, or in rpScroll every group.
    int ContentHeight = 0;
    bool IsPlot = false;
    int ScrollBarWidth = 0;
    int ScrollPos = 0;
    int LargeChange = 100;
};

struct TLayout
{
    int Width1 = 0;  // paint panel
    int Width2 = 0;  // left for the table
    int Height1 = 0; // group header area
    int Height2 = 0; // column header area
    int Height3 = 0; // scrolling body
    int Height4 = 0; // footnote area
    bool ScrollBar = false;
    int ScrollMax = 0;
    int ScrollPos = 0;
    int LargeChange = 100;
};

TLayout CalcLayout(const TLayoutInput& Input);

// Column edges from weights: Scale = (Width - 1) / total weight, cut to
// MaxScale when that is above 0; each column runs from Trunc(x) to
// Trunc(x + weight x Scale). False when the weights sum to 0 or less.
bool ColumnEdges(const std::vector<double>& Weights, int Left, int Width, double MaxScale,
                 std::vector<int>& X1, std::vector<int>& X2);

// The weight that gives one column at least Pixels of a table Width pixels
// wide whose other columns weigh Others together, as ColumnEdges divides
// it: Least when that already does, and never above Most, so that a column
// too wide for the table leaves the others their share.
double ColumnWeightToFit(int Pixels, double Others, int Width, double Least, double Most);

struct TRowWindow
{
    int First = 0;
    int Last = -1;
};

// The data rows drawn when a band of RowCount rows of RowPixels, scrolled by
// ScrollTop, shows through AvailableHeight; rows start up to MaxRowSpan - 1
// earlier so that a spanning cell reaching into view is drawn.
TRowWindow VisibleRows(int RowCount, int RowPixels, int ScrollTop, int AvailableHeight, int MaxRowSpan);

// The data row at the top for a scroll position, and the position for a row.
int ScrollRowAt(int DataRows, int Position, int ScrollMax, int LargeChange);
int ScrollPosOfRow(int DataRows, int Row, int ScrollMax, int LargeChange);
