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
    // The least width the table's columns take (LeastTableWidth), and how
    // far it is scrolled sideways; 0 for a table that takes any width.
    int TableWidth = 0;
    int SideScrollPos = 0;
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
    // A table wider than Width2 scrolls sideways: its bar lies under the
    // body, SideBarHeight high, above the footnote area.
    bool SideScrollBar = false;
    int SideBarHeight = 0;
    int SideScrollMax = 0;
    int SideScrollPos = 0;
};

TLayout CalcLayout(const TLayoutInput& Input);

// Column edges from weights: Scale = (Width - 1) / total weight, cut to
// MaxScale when that is above 0; each column runs from Trunc(x) to
// Trunc(x + weight x Scale). False when the weights sum to 0 or less.
bool ColumnEdges(const std::vector<double>& Weights, int Left, int Width, double MaxScale,
                 std::vector<int>& X1, std::vector<int>& X2);

// ColumnEdges with a least width for each column: Needs[c] pixels (none
// where Needs is shorter). A column whose share of the width falls short
// of its need takes its need, and the others share what is left by their
// weights; where the needs together pass the width, each column takes its
// need and the edges run past Left + Width. A column of weight 0 or less
// takes no room, whatever its need.
bool ColumnEdges(const std::vector<double>& Weights, const std::vector<int>& Needs, int Left, int Width,
                 double MaxScale, std::vector<int>& X1, std::vector<int>& X2);
// The least width a table of such columns takes: the needs added, and the
// pixel ColumnEdges leaves to the frame.
int LeastTableWidth(const std::vector<double>& Weights, const std::vector<int>& Needs);

// Cuts the needs of a table too wide for Width, the largest first, to the
// highest level at which the table fits: the columns whose texts need little
// keep it all, and only the longest texts are cut. A table that fits keeps
// its needs.
void FitNeeds(const std::vector<double>& Weights, std::vector<int>& Needs, int Width);

// Where a table's edges lie, laid out by the band of the most columns, so
// that its other bands (a header of fewer, wider columns) line up with it:
// each edge's share of the band's weight before it, and its place from the
// table's left, unrounded.
struct TTableMap
{
    std::vector<double> Fractions;
    std::vector<double> Places;
};
// The map of a band laid out as ColumnEdges lays it out with its needs;
// empty for weights that add up to nothing.
TTableMap TableMap(const std::vector<double>& Weights, const std::vector<int>& Needs, int Width,
                   double MaxScale);
// A band's edges on a table map: each edge lies where the map puts its
// share of the band's weight. False for no weight or an empty map.
bool MappedEdges(const TTableMap& Map, const std::vector<double>& Weights, int Left, std::vector<int>& X1,
                 std::vector<int>& X2);
// Adds the needs of a band's columns to those of the map band's columns
// they lie over, each shared by how much of it a map column covers.
void SpreadNeeds(const std::vector<double>& Weights, const std::vector<int>& Needs,
                 const std::vector<double>& MapWeights, std::vector<int>& MapNeeds);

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
