#pragma once

#include "controls/plot/PlotTypes.h"
#include "core/calendar/DateTime.h"

#include <QPoint>

#include <vector>

// What a press on a block's map takes hold of: an edge of an event's
// rectangle, or the whole of it.
enum TCropDragging
{
    cdNone,
    cdStretchLeft,
    cdStretchRight,
    cdStretchTop,
    cdStretchBottom,
    cdTranslate
};

// The pixels of a block's map: days of the display range from Left to
// Right, the block's area from Bottom (0 ha) up to Top. Rounds as the
// chart's axes do, so a rectangle lands where the axes' grid puts its dates.
struct TMapScale
{
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    double Days = 0;
    double Area = 0;

    int X(double DaysFromStart) const;
    int Y(double Hectares) const;
    // The days from the start at a pixel column; the hectares at a row.
    double V(int X) const;
    double W(int Y) const;
};

// A crop or an application as the map sees it: its days and its strip,
// MapPos1 ha from the map's top edge.
struct TMapItem
{
    TDateTime Date1 = 0;
    TDateTime Date2 = 0;
    float MapPos1 = 0;
    float Area = 0;

    float MapPos2() const { return MapPos1 + Area; }
    int Days() const;
    bool operator==(const TMapItem&) const = default;
};

// The strip moved inside a block of Area ha: cut at its far edge, then
// moved down from above the top.
TMapItem InsideBlock(TMapItem Item, float Area);
// The rectangle of an item of a block that starts its display range on
// Start; the item is drawn inside the block however it is stored.
TRect ItemRect(const TMapScale& Scale, TDateTime Start, const TMapItem& Item);

// The edge zones of a rectangle (3 pixels, the right and bottom borders
// left out) in the order left, right, top, bottom; then its inside.
TCropDragging HitZone(const TRect& Rect, QPoint Point);
// The order the pointer tries the items in: the selected one first, then
// the others from the last to the first; items without area are passed.
std::vector<int> HoverOrder(const std::vector<float>& Areas, int Selected);
// The first of the candidates in Order whose rectangle the point hits, with
// the zone it hits; -1 and cdNone for none.
int HitTest(const std::vector<TRect>& Rects, const std::vector<int>& Order, QPoint Point,
            TCropDragging& Zone);

// What a moved item snaps to: dates (an item starts on one or ends the day
// before it) and map positions (an edge lies on one), within a tolerance.
struct TMapSnaps
{
    std::vector<float> X;
    std::vector<float> Y;
    float DX = 0;
    float DY = 0;
};

// The snaps of a drag among Others (the dragged item left out): the display
// start, the others' first days and days after their last, the day after
// the display end; the map's edges and the others' strip edges. The
// tolerance is Pixels pixels in days and in hectares.
TMapSnaps PrepareSnaps(const std::vector<TMapItem>& Others, const TMapScale& Scale, TDateTime Start,
                       TDateTime End, int Pixels);

// The limits of a drag: the display range for stretching, the run's for
// moving, and the block's area.
struct TMapLimits
{
    TDateTime DisplayStart = 0;
    TDateTime DisplayEnd = 0;
    TDateTime RunStart = 0;
    TDateTime RunEnd = 0;
    float Area = 0;
};

// A side stretched to the day or map position under the pointer. A date
// side keeps a day from the other side and stays in the display range; a
// strip side keeps a hundredth of the block from the other edge.
TMapItem Stretch(const TMapItem& Item, TCropDragging Side, double Day, float Position,
                 const TMapLimits& Limits);
// Stretch for an item whose days are limited to MaxDays: a start
// stretched past that moves the whole item (it keeps its days), an end
// stays where it was.
TMapItem StretchDays(const TMapItem& Item, TCropDragging Side, double Day, float Position,
                     const TMapLimits& Limits, int MaxDays);
// The item pressed as Start moved by Days and Hectares (down the map):
// within the run, keeping its length, and within the block, then snapped.
TMapItem Translate(const TMapItem& Start, double Days, float Hectares, const TMapLimits& Limits,
                   const TMapSnaps& Snaps);

// One step of the band a block's crops take across the top of its map: the
// pixel columns of a period and the row of the pasture grazed in it.
struct TBandStep
{
    int X0 = 0;
    int X1 = 0;
    int Y = 0;
};

// Where the label of the crop band goes: one label of Width x Height for
// each run of steps whose band (from Top down to their Y) is taller than
// the label, centred across the run and in its shortest band; a run too
// narrow or too short for the label gets none.
std::vector<QPoint> BandLabels(const std::vector<TBandStep>& Steps, int Top, int Width, int Height);
