/*
 * Turns band heights, column weights and scroll positions into the pixel areas of the panel, the
 * column edges and the range of rows to draw. No state is kept here: results come back as return
 * values or through the reference arguments. Needs of several bands can be gathered on one band's
 * columns by SpreadNeeds, cut by FitNeeds and laid out by TableMap, after which MappedEdges places
 * any band on that map. ColumnEdges, TableMap, LeastTableWidth and ColumnWeightToFit all count on
 * the same spare pixel, Width - 1, so a change to it has to be made in all four.
 */
#include "controls/ReportLayout.h"

#include "controls/ReportCell.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Rounds towards minus infinity where C++ division rounds towards zero: FloorDiv(-5, 20) is -1,
// not 0, so a position just above the first row does not count as lying in it.
int FloorDiv(int A, int B)
{
    const int q = A / B;
    return (A % B != 0 && (A < 0) != (B < 0)) ? q - 1 : q;
}

} // namespace

TLayout CalcLayout(const TLayoutInput& Input)
{
    TLayout layout;
    layout.LargeChange = Input.LargeChange;
    layout.Width1 = Input.PanelWidth;
    layout.Width2 = Input.PanelWidth;
    layout.Height1 = Input.GroupHeaderHeight;
    if (Input.Paging == rpButton && Input.GroupCount > 1)
        layout.Height1 = std::max(layout.Height1, 26);
    layout.Height2 = Input.ColHeaderHeight + 1;
    if (Input.Paging == rpScroll) {
        layout.Height1 = 0;
        layout.Height2 = 0;
    }
    layout.Height4 = Input.FootNoteHeight;
    // The body gets what the fixed bands leave, so the four heights add up to PanelHeight.
    layout.Height3 = Input.PanelHeight - layout.Height1 - layout.Height2 - layout.Height4;
    if (layout.Height3 < 0) {
        int shortfall = -layout.Height3;
        layout.Height3 = 0;
        // A panel too low for its bands takes the shortfall from the column header first, then the
        // footnote, then the group header. With a panel of 50 and bands of 30, 21 and 10 the
        // shortfall is 11, and the column header drops to 10.
        for (int* area : {&layout.Height2, &layout.Height4, &layout.Height1}) {
            const int taken = std::min(shortfall, *area);
            *area -= taken;
            shortfall -= taken;
        }
    }
    const bool plot = Input.IsPlot && Input.Paging != rpScroll;
    const auto placeScrollBar = [&] {
        // A body of no height gets no bar, nor does one whose content just fits.
        if (layout.Height3 > 0 && layout.Height3 < Input.ContentHeight && !plot) {
            layout.ScrollBar = true;
            // A page step leaves 20 pixels of the old view in sight: a body of 200 over content of
            // 500 steps by 180, with ScrollMax 299. A body of 20 or less keeps the step it was
            // given.
            layout.LargeChange = layout.Height3 > 20 ? layout.Height3 - 20 : Input.LargeChange;
            layout.Width2 = std::max(layout.Width1 - Input.ScrollBarWidth, 0);
            layout.ScrollMax = std::max(Input.ContentHeight - layout.Height3 - 1, 0);
            layout.ScrollPos = std::clamp(Input.ScrollPos, 0, layout.ScrollMax);
        }
    };
    placeScrollBar();
    // A table too wide for the panel scrolls sideways; the bar's room comes
    // out of the body, which may then need its own scroll bar.
    if (!plot && Input.TableWidth > layout.Width2 && layout.Height3 > 0) {
        layout.SideScrollBar = true;
        layout.SideBarHeight = std::min(Input.ScrollBarWidth, layout.Height3);
        layout.Height3 -= layout.SideBarHeight;
        // The first placing was worked out for the higher body, so everything it set is put back
        // before placeScrollBar runs again; otherwise an old Width2 or ScrollMax could survive.
        layout.ScrollBar = false;
        layout.LargeChange = Input.LargeChange;
        layout.Width2 = layout.Width1;
        layout.ScrollMax = 0;
        layout.ScrollPos = 0;
        placeScrollBar();
        // Has to follow the second placeScrollBar, which may have narrowed Width2 and so
        // lengthened the sideways run.
        layout.SideScrollMax = std::max(Input.TableWidth - layout.Width2, 0);
        layout.SideScrollPos = std::clamp(Input.SideScrollPos, 0, layout.SideScrollMax);
    }
    return layout;
}

bool ColumnEdges(const std::vector<double>& Weights, int Left, int Width, double MaxScale,
                 std::vector<int>& X1, std::vector<int>& X2)
{
    X1.assign(Weights.size(), Left);
    X2.assign(Weights.size(), Left);
    const double total = std::accumulate(Weights.begin(), Weights.end(), 0.0);
    if (total <= 0)
        return false;
    double scale = (Width - 1) / total;
    if (MaxScale > 0)
        scale = std::min(scale, MaxScale);
    // The running edge stays unrounded, so truncation errors do not add up and each column starts
    // on the pixel where the one before it ended. Weights 1, 1, 2 in a Width of 101 give a scale
    // of 25 and edges at 0, 25, 50 and 100.
    double x = Left;
    for (std::size_t c = 0; c < Weights.size(); ++c) {
        const double x2 = x + Weights[c] * scale;
        X1[c] = static_cast<int>(x);
        X2[c] = static_cast<int>(x2);
        x = x2;
    }
    return true;
}

// Shares the width by weight, round by round, until no sharing column falls below its need. For
// weights 1, 1, 2, a Width of 101 and a need of 40 on the first column, round one gives scale 25,
// so that column takes 40; the other 60 pixels then give scale 20. Places end as 0, 40, 60, 100
// and Fractions as 0, 0.25, 0.5, 1.
TTableMap TableMap(const std::vector<double>& Weights, const std::vector<int>& Needs, int Width,
                   double MaxScale)
{
    TTableMap map;
    const std::size_t count = Weights.size();
    double total = 0;
    for (const double weight : Weights)
        total += std::max(weight, 0.0);
    if (total <= 0)
        return map;
    const auto need = [&](std::size_t Col) {
        return Col < Needs.size() && Weights[Col] > 0 ? std::max(Needs[Col], 0) : 0;
    };
    // Columns that take their need drop out of the sharing, which leaves
    // the others less; at most one round for each column.
    std::vector<bool> atNeed(count, false);
    double scale = 0;
    for (std::size_t round = 0; round <= count; ++round) {
        double shared = 0;
        double room = Width - 1;
        for (std::size_t c = 0; c < count; ++c) {
            if (atNeed[c])
                room -= need(c);
            else if (Weights[c] > 0)
                shared += Weights[c];
        }
        // Needs larger than the width make room negative; the scale then stops at 0 rather than
        // giving columns a negative width.
        scale = shared > 0 ? std::max(room / shared, 0.0) : 0;
        if (MaxScale > 0)
            scale = std::min(scale, MaxScale);
        // A round that moves a column to its need changes the scale for the rest, so they must be
        // tested again. Columns never go back to sharing, which is what ends the loop.
        bool settled = true;
        for (std::size_t c = 0; c < count; ++c) {
            if (!atNeed[c] && Weights[c] > 0 && Weights[c] * scale < need(c)) {
                atNeed[c] = true;
                settled = false;
            }
        }
        if (settled)
            break;
    }
    map.Fractions.push_back(0);
    map.Places.push_back(0);
    double before = 0;
    for (std::size_t c = 0; c < count; ++c) {
        const double weight = std::max(Weights[c], 0.0);
        before += weight;
        map.Fractions.push_back(before / total);
        map.Places.push_back(map.Places.back() + (atNeed[c] ? need(c) : weight * scale));
    }
    return map;
}

bool MappedEdges(const TTableMap& Map, const std::vector<double>& Weights, int Left, std::vector<int>& X1,
                 std::vector<int>& X2)
{
    X1.assign(Weights.size(), Left);
    X2.assign(Weights.size(), Left);
    double total = 0;
    for (const double weight : Weights)
        total += std::max(weight, 0.0);
    if (total <= 0 || Map.Fractions.size() < 2)
        return false;
    // The place of the edge a fraction of the way along the table, between
    // the map's edges around it.
    std::size_t segment = 0;
    // The segment only moves forward, so fractions must be asked for in ascending order, as the
    // loop below does. On places 0, 40, 60, 100 at fractions 0, 0.25, 0.5, 1, a header of two
    // equal columns gets its middle edge at 60.
    const auto place = [&](double Fraction) {
        while (segment + 2 < Map.Fractions.size() && Map.Fractions[segment + 1] < Fraction)
            ++segment;
        const double from = Map.Fractions[segment];
        const double to = Map.Fractions[segment + 1];
        // A map column of no weight has equal fractions at both ends; taking its far end avoids a
        // division by zero.
        const double along = to > from ? std::clamp((Fraction - from) / (to - from), 0.0, 1.0) : 1.0;
        return Map.Places[segment] + along * (Map.Places[segment + 1] - Map.Places[segment]);
    };
    double before = 0;
    double x = Left + place(0);
    for (std::size_t c = 0; c < Weights.size(); ++c) {
        before += std::max(Weights[c], 0.0);
        const double x2 = Left + place(before / total);
        X1[c] = static_cast<int>(x);
        X2[c] = static_cast<int>(x2);
        x = x2;
    }
    return true;
}

void SpreadNeeds(const std::vector<double>& Weights, const std::vector<int>& Needs,
                 const std::vector<double>& MapWeights, std::vector<int>& MapNeeds)
{
    // Needs already in MapNeeds are kept, so several bands can be spread onto the same map one
    // after another.
    MapNeeds.resize(MapWeights.size(), 0);
    double total = 0;
    for (const double weight : Weights)
        total += std::max(weight, 0.0);
    double mapTotal = 0;
    for (const double weight : MapWeights)
        mapTotal += std::max(weight, 0.0);
    if (total <= 0 || mapTotal <= 0)
        return;
    double from = 0;
    for (std::size_t c = 0; c < Weights.size(); ++c) {
        const double to = from + std::max(Weights[c], 0.0) / total;
        const int need = c < Needs.size() ? Needs[c] : 0;
        if (need > 0 && to > from) {
            // Each column of the map under this one takes its share of the
            // need by how much of this one it lies under.
            double mapFrom = 0;
            for (std::size_t m = 0; m < MapWeights.size(); ++m) {
                const double mapTo = mapFrom + std::max(MapWeights[m], 0.0) / mapTotal;
                const double overlap = std::min(to, mapTo) - std::max(from, mapFrom);
                if (overlap > 0) {
                    // Rounded up so that the shares together cover the need; the 1e-9 stops
                    // floating point noise from turning an exact 30 into 31. A need of 90 over map
                    // columns weighing 1 and 2 splits into 30 and 60.
                    const int share = static_cast<int>(std::ceil(need * overlap / (to - from) - 1e-9));
                    // The larger need wins; needs from different bands are not summed.
                    MapNeeds[m] = std::max(MapNeeds[m], share);
                }
                mapFrom = mapTo;
            }
        }
        from = to;
    }
}

bool ColumnEdges(const std::vector<double>& Weights, const std::vector<int>& Needs, int Left, int Width,
                 double MaxScale, std::vector<int>& X1, std::vector<int>& X2)
{
    // With no need above 0, an empty list included, the plain weights decide.
    if (std::none_of(Needs.begin(), Needs.end(), [](int Need) { return Need > 0; }))
        return ColumnEdges(Weights, Left, Width, MaxScale, X1, X2);
    return MappedEdges(TableMap(Weights, Needs, Width, MaxScale), Weights, Left, X1, X2);
}

int LeastTableWidth(const std::vector<double>& Weights, const std::vector<int>& Needs)
{
    int width = 0;
    for (std::size_t c = 0; c < Weights.size() && c < Needs.size(); ++c)
        if (Weights[c] > 0)
            width += std::max(Needs[c], 0);
    // 0 means that no column asks for room, so the table takes any width.
    return width > 0 ? width + 1 : 0;
}

// Searches by halving for the cutting level, which works because the table's width never shrinks
// as the level rises. Needs of 30, 50 and 100 in a Width of 141 come down to 30, 50 and 60.
void FitNeeds(const std::vector<double>& Weights, std::vector<int>& Needs, int Width)
{
    if (LeastTableWidth(Weights, Needs) <= Width)
        return;
    const auto widthAt = [&](int Level) {
        std::vector<int> cut = Needs;
        for (int& need : cut)
            need = std::min(need, Level);
        return LeastTableWidth(Weights, cut);
    };
    // The highest level at which the cut table still fits.
    int low = 0;
    int high = *std::max_element(Needs.begin(), Needs.end());
    while (low < high) {
        // Rounded up so that low moves on even when high is only one above it; rounded down, the
        // loop would not end.
        const int middle = (low + high + 1) / 2;
        if (widthAt(middle) <= Width)
            low = middle;
        else
            high = middle - 1;
    }
    for (int& need : Needs)
        need = std::min(need, low);
}

// Solves weight x (Width - 1) / (weight + Others) = need for the weight. For 49 pixels, Others 3
// and Width 201, need is 50 and rest 150, which gives weight 1: a quarter of 200 pixels.
double ColumnWeightToFit(int Pixels, double Others, int Width, double Least, double Most)
{
    // One pixel more than asked: each edge truncates its running sum.
    const int need = Pixels + 1;
    const int rest = Width - 1 - need;
    // No weight can win the column this much room while the others keep any, so it gets the upper
    // limit.
    if (rest <= 0)
        return std::max(Least, Most);
    return std::clamp(need * Others / rest, Least, std::max(Least, Most));
}

// Without rows or a row height the window stays at 0 to -1, which a loop from First to Last passes
// over. With rows of 20 pixels, ScrollTop 45, a height of 100 and spans up to 3, the window runs
// from row 0 to row 7, given enough rows.
TRowWindow VisibleRows(int RowCount, int RowPixels, int ScrollTop, int AvailableHeight, int MaxRowSpan)
{
    TRowWindow window;
    if (RowCount <= 0 || RowPixels <= 0)
        return window;
    window.First = std::max(FloorDiv(ScrollTop, RowPixels) - std::max(MaxRowSpan, 1) + 1, 0);
    window.Last = std::min(FloorDiv(AvailableHeight + ScrollTop + 1, RowPixels), RowCount - 1);
    return window;
}

int ScrollRowAt(int DataRows, int Position, int ScrollMax, int LargeChange)
{
    // The full range stands for all the rows: with 100 rows, ScrollMax 400 and LargeChange 100,
    // position 250 comes to row 50.
    const int range = ScrollMax + LargeChange;
    if (range <= 0)
        return 0;
    return Near(static_cast<double>(DataRows) * Position / range);
}

int ScrollPosOfRow(int DataRows, int Row, int ScrollMax, int LargeChange)
{
    if (DataRows <= 0)
        return 0;
    // The same proportion turned round, plus 3: row 50 of 100 over a range of 500 gives 253.
    return Near(static_cast<double>(Row) * (ScrollMax + LargeChange) / DataRows) + 3;
}
