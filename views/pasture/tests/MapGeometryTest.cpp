/*
 * Checks the arithmetic that ties crops and applications to a map with days across and hectares
 * down. One fixed scale and one set of limits serve several tests, chosen so that pixels, days and
 * hectares convert in round numbers. Drawing comes first (item to rectangle, kept inside the
 * block), then picking (rectangle and point to a zone), then dragging (stretch, move and snap to
 * neighbours), and last the placing of labels on the crop band. The functions return new values,
 * so the cases mostly run from tables of input and expected result.
 */
#include "views/pasture/MapGeometry.h"

#include <gtest/gtest.h>

namespace {

// A 40 ha block over a 365-day display range on a 365 x 400 pixel map: a
// pixel a day and ten a hectare, the map's top at row 10.
constexpr TDateTime S = 41821; // 1 Jul 2014
// Left and right column, top and bottom row, then the days and hectares they span: (385 - 20) /
// 365 is one pixel a day and (410 - 10) / 40 is ten a hectare.
const TMapScale Scale{20, 385, 10, 410, 365, 40};
// Display range, then the run that moves must stay in, then the block's area. Both ranges are the
// same year here; the move test narrows the run to tell them apart.
const TMapLimits Limits{S, S + 364, S, S + 364, 40};

// Dates are given as days from S, and To is the last day covered, not the day after: Item(100,
// 159, ...) lasts 60 days.
TMapItem Item(double From, double To, float Pos, float Area)
{
    return {S + From, S + To, Pos, Area};
}

TEST(MapGeometry, ScaleRoundTripsAndRectangleCoversDaysAndStrip)
{
    EXPECT_EQ(Scale.X(0), 20);
    EXPECT_EQ(Scale.X(365), 385);
    // Y counts hectares up from the bottom row, while an item's MapPos1 counts down from the top.
    // An item at 15 ha therefore starts on row 10 + 150 = 160, which is Y(25), not Y(15).
    EXPECT_EQ(Scale.Y(40), 10);
    EXPECT_EQ(Scale.Y(0), 410);
    EXPECT_DOUBLE_EQ(Scale.V(120), 100);
    EXPECT_DOUBLE_EQ(Scale.W(110), 30);

    // Days 100 to 199 at 15-25 ha: the last day's column and the lower
    // edge's row are in, the rectangle's right and bottom lie one past.
    EXPECT_EQ(ItemRect(Scale, S, Item(100, 199, 15, 10)), (TRect{120, 160, 221, 261}));
    // Clipped to the display range and moved inside the block, on a copy.
    const TMapItem wide = Item(-30, 400, -5, 30);
    // The days clip to 0 and 364, giving columns 20 and 385 + 1. The strip -5 to 25 keeps its 30
    // ha and moves to 0 to 30, giving rows 10 and 310 + 1.
    EXPECT_EQ(ItemRect(Scale, S, wide), (TRect{20, 10, 386, 311}));
    EXPECT_EQ(wide.MapPos1, -5);
}

TEST(MapGeometry, InsideBlockCutsTheFarEdgeThenMovesDown)
{
    struct Case
    {
        TMapItem In;
        float Pos;
        float Area;
    };
    // Cutting shortens the area and leaves the position alone: 35 + 10 passes 40 by 5, so 5 ha
    // remain. Moving does the opposite, so -4 becomes 0 with all 10 ha kept.
    const Case cases[] = {
        {Item(0, 9, 5, 10), 5, 10},  // inside: unchanged
        {Item(0, 9, 35, 10), 35, 5}, // runs off the bottom: cut
        {Item(0, 9, -4, 10), 0, 10}, // above the top: moved down
        {Item(0, 9, 45, 10), 45, 0}, // wholly off: no area left
    };
    for (const Case& c : cases) {
        const TMapItem out = InsideBlock(c.In, 40);
        EXPECT_EQ(out.MapPos1, c.Pos) << c.In.MapPos1;
        EXPECT_EQ(out.Area, c.Area) << c.In.MapPos1;
    }
}

TEST(MapGeometry, HitZonesAreThreePixelsLeftRightTopBottomThenInside)
{
    const TRect r{100, 200, 150, 260};
    struct Case
    {
        QPoint At;
        TCropDragging Zone;
    };
    // Each zone runs from two pixels before its edge to the edge itself. With edges at 100 and 150
    // that is 98 to 100 and 148 to 150, so the left grip hangs outside the rectangle and the right
    // one lies mostly within it.
    const Case cases[] = {
        {{98, 230}, cdStretchLeft}, {{100, 230}, cdStretchLeft},   {{97, 230}, cdNone},
        {{101, 230}, cdTranslate},  {{148, 230}, cdStretchRight},  {{150, 230}, cdStretchRight},
        {{151, 230}, cdNone},       {{120, 198}, cdStretchTop},    {{120, 200}, cdStretchTop},
        {{120, 197}, cdNone},       {{120, 258}, cdStretchBottom}, {{120, 260}, cdStretchBottom},
        {{120, 261}, cdNone},       {{100, 200}, cdStretchLeft}, // a corner goes to the side
        {{98, 260}, cdNone}, // left zone stops a row above the bottom border
        {{125, 230}, cdTranslate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitZone(r, c.At), c.Zone) << c.At.x() << "," << c.At.y();
}

TEST(MapGeometry, HoverTriesSelectedFirstThenLastToFirstSkippingEmpty)
{
    // The selected index is put in front without being taken out of the later sweep, so 1 comes up
    // twice. A selected item that is empty, as 2 is in the next case, is not tried at all.
    EXPECT_EQ(HoverOrder({1, 1, 0, 1}, 1), (std::vector<int>{1, 3, 1, 0}));
    EXPECT_EQ(HoverOrder({1, 1, 0, 1}, 2), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(HoverOrder({1, 1}, -1), (std::vector<int>{1, 0}));

    // Two overlapping rectangles: the later one is on top, unless the
    // earlier is selected.
    const std::vector<TRect> rects{{100, 100, 200, 200}, {150, 150, 250, 250}};
    TCropDragging zone = cdNone;
    EXPECT_EQ(HitTest(rects, HoverOrder({1, 1}, -1), {175, 175}, zone), 1);
    EXPECT_EQ(zone, cdTranslate);
    EXPECT_EQ(HitTest(rects, HoverOrder({1, 1}, 0), {175, 175}, zone), 0);
    // Column 199 is on the first rectangle's right grip and also well inside the second. The order
    // decides, so the selected one's grip can be caught beneath its neighbour.
    EXPECT_EQ(HitTest(rects, HoverOrder({1, 1}, 0), {199, 175}, zone), 0);
    EXPECT_EQ(zone, cdStretchRight);
    EXPECT_EQ(HitTest(rects, HoverOrder({1, 0}, -1), {175, 175}, zone), 0);
    // A miss must also reset the zone, which still holds a value from an earlier hit.
    EXPECT_EQ(HitTest(rects, HoverOrder({1, 1}, -1), {300, 300}, zone), -1);
    EXPECT_EQ(zone, cdNone);
}

TEST(MapGeometry, SnapsHoldTheOthersEdgesAndTenPixelsOfTolerance)
{
    // An item's right edge is the day after its last, so days 10 to 19 give 10 and 20, and the
    // display's own end is S + 365. The tolerance is in map units: 10 pixels are 10 days across
    // but only 1 ha down.
    const TMapSnaps snaps = PrepareSnaps({Item(10, 19, 5, 10), Item(50, 59, 20, 4)}, Scale, S, S + 364, 10);
    EXPECT_EQ(snaps.X, (std::vector<float>{S, S + 10, S + 20, S + 50, S + 60, S + 365}));
    EXPECT_EQ(snaps.Y, (std::vector<float>{0, 5, 15, 20, 24, 40}));
    EXPECT_FLOAT_EQ(snaps.DX, 10);
    EXPECT_FLOAT_EQ(snaps.DY, 1);
    // A map not laid out yet has no tolerance.
    EXPECT_EQ(PrepareSnaps({}, TMapScale{}, S, S + 364, 10).DX, 0);
}

TEST(MapGeometry, StretchesStopAtADayAndAHundredthOfTheBlock)
{
    const TMapItem crop = Item(100, 159, 10, 10);
    struct Case
    {
        TCropDragging Side;
        double Day;
        float Pos;
        TMapItem Out;
    };
    // Day matters to the left and right sides only and Pos to the top and bottom only; the unused
    // one is 0. A dragged day is cut to its whole day, 90.7 to 90. The side opposite the dragged
    // one never moves: the top at 4 keeps the lower edge at 20, so the area grows to 16.
    const Case cases[] = {
        {cdStretchLeft, S + 90.7, 0, Item(90, 159, 10, 10)},
        {cdStretchLeft, S + 300, 0, Item(158, 159, 10, 10)}, // past the end: Date2 - 1
        {cdStretchLeft, S - 50, 0, Item(0, 159, 10, 10)},    // display start
        {cdStretchRight, S + 200, 0, Item(100, 200, 10, 10)},
        {cdStretchRight, S + 900, 0, Item(100, 364, 10, 10)}, // display end
        {cdStretchRight, S + 20, 0, Item(100, 101, 10, 10)},
        {cdStretchTop, 0, 4, Item(100, 159, 4, 16)},
        {cdStretchTop, 0, 35, Item(100, 159, 19.6f, 0.4f)}, // A/100 above the lower edge
        {cdStretchTop, 0, -3, Item(100, 159, 0, 20)},
        {cdStretchBottom, 0, 30, Item(100, 159, 10, 20)},
        {cdStretchBottom, 0, 2, Item(100, 159, 10, 0.4f)},
        {cdStretchBottom, 0, 90, Item(100, 159, 10, 30)},
    };
    for (const Case& c : cases) {
        const TMapItem out = Stretch(crop, c.Side, c.Day, c.Pos, Limits);
        EXPECT_EQ(out.Date1, c.Out.Date1) << c.Side << " " << c.Day << " " << c.Pos;
        EXPECT_EQ(out.Date2, c.Out.Date2) << c.Side << " " << c.Day << " " << c.Pos;
        // The strip is worked out in floats, where 19.6 and 0.4 are not exact; the dates are whole
        // days and must match exactly.
        EXPECT_NEAR(out.MapPos1, c.Out.MapPos1, 1e-5) << c.Side << " " << c.Pos;
        EXPECT_NEAR(out.Area, c.Out.Area, 1e-5) << c.Side << " " << c.Pos;
    }
}

TEST(MapGeometry, MovesStayInTheRunAndBlockAndSnapToNeighbours)
{
    const TMapItem crop = Item(100, 129, 10, 5); // 30 days
    const TMapLimits run{S, S + 364, S + 31, S + 333, 40};
    const TMapSnaps none;
    // The other crop ends on day 59 (snap day 60) and starts on day 200,
    // strip 20-30 ha.
    const TMapSnaps snaps =
        PrepareSnaps({Item(40, 59, 20, 10), Item(200, 259, 20, 10)}, Scale, S, S + 364, 10);
    struct Case
    {
        const char* What;
        double Days;
        float Ha;
        const TMapSnaps& Snaps;
        TMapItem Out;
    };
    // Moving 35 days back puts the start on day 65, five from the snap at 60. Moving 66 on makes
    // the day after the end 196, four from 200, so the start becomes 170. Day 50 is exactly 10
    // from both 40 and 60 and stays, so the distance must be below the tolerance. Down the map,
    // 29.5 goes to 30, and a lower edge at 20.6 goes to 20.
    const Case cases[] = {
        {"plain", 20.6, 3, none, Item(120, 149, 13, 5)},
        {"before the run: Date1 pinned, length kept", -150, 0, none, Item(31, 60, 10, 5)},
        {"past the run: Date2 pinned", 300, 0, none, Item(304, 333, 10, 5)},
        {"above the block", 0, -30, none, Item(100, 129, 0, 5)},
        {"below the block", 0, 60, none, Item(100, 129, 35, 5)},
        {"start snaps the day after a harvest", -35, 0, snaps, Item(60, 89, 10, 5)},
        {"end snaps the day before a sowing", 66, 0, snaps, Item(170, 199, 10, 5)},
        {"outside the tolerance", -50, 0, snaps, Item(50, 79, 10, 5)},
        {"top edge snaps to a lower edge", 0, 19.5f, snaps, Item(100, 129, 30, 5)},
        {"lower edge snaps to an upper edge", 0, 5.6f, snaps, Item(100, 129, 15, 5)},
    };
    for (const Case& c : cases) {
        const TMapItem out = Translate(crop, c.Days, c.Ha, run, c.Snaps);
        EXPECT_EQ(out.Date1 - S, c.Out.Date1 - S) << c.What;
        EXPECT_EQ(out.Date2 - S, c.Out.Date2 - S) << c.What;
        EXPECT_NEAR(out.MapPos1, c.Out.MapPos1, 1e-4) << c.What;
        EXPECT_EQ(out.Area, c.Out.Area) << c.What;
    }
}

TEST(MapGeometry, DayLimitedStretchesMoveTheStartAndHoldTheEnd)
{
    const TMapItem fert = Item(100, 159, 10, 10); // 60 days
    struct Case
    {
        const char* What;
        TCropDragging Side;
        double Day;
        TMapItem Out;
    };
    // Lengths count both end days: 100 to 298 is 199 days and just allowed, 100 to 349 is 250 and
    // refused whole rather than cut back to the limit.
    const Case cases[] = {
        {"start 10 days earlier: 70 days, same last day", cdStretchLeft, S + 90, Item(90, 159, 10, 10)},
        {"start stops at the display start", cdStretchLeft, S - 39 + 0.5, Item(0, 159, 10, 10)},
        {"end to 199 days", cdStretchRight, S + 298, Item(100, 298, 10, 10)},
        {"end to 250 days stays", cdStretchRight, S + 349, Item(100, 159, 10, 10)},
        {"strip sides are not limited", cdStretchBottom, 0, Item(100, 159, 10, 20)},
    };
    for (const Case& c : cases) {
        const float pos = c.Side == cdStretchBottom ? 30 : 0;
        const TMapItem out = StretchDays(fert, c.Side, c.Day, pos, Limits, 199);
        EXPECT_EQ(out.Date1 - S, c.Out.Date1 - S) << c.What;
        EXPECT_EQ(out.Date2 - S, c.Out.Date2 - S) << c.What;
        EXPECT_NEAR(out.Area, c.Out.Area, 1e-5) << c.What;
    }
    // A start stretched 250 days before the end moves the whole item.
    const TMapItem late = Item(300, 359, 10, 10);
    // Days 110 to 359 would be 250 days, over the limit of 199. The start still goes to day 110,
    // and the item keeps its 60 days instead of its end.
    const TMapItem moved = StretchDays(late, cdStretchLeft, S + 110, 0, Limits, 199);
    EXPECT_EQ(moved.Date1 - S, 110);
    EXPECT_EQ(moved.Days(), 60);
}

TEST(MapGeometry, TheCropBandIsLabelledWhereItIsTallAndWideEnough)
{
    // The map's top at row 10; a label 40 x 12 pixels.
    struct Case
    {
        const char* What;
        std::vector<TBandStep> Steps;
        std::vector<QPoint> Labels;
    };
    // A step whose Y is the top row, 10, has no crop and parts two runs. The label is centred in
    // the run's width and its lowest height: 50 to 150 and 10 to 30 give x = (50 + 150 - 40) / 2 =
    // 80 and y = (10 + 30 - 12) / 2 = 14. A height of exactly 12 is still too short.
    const Case cases[] = {
        {"no crops", {{0, 100, 10}, {100, 200, 10}}, {}},
        {"one tall run across two periods",
         {{0, 50, 10}, {50, 100, 40}, {100, 150, 30}, {150, 200, 10}},
         {{80, 14}}},
        {"too short", {{0, 100, 22}}, {}},
        {"too narrow", {{0, 30, 60}}, {}},
        {"two runs", {{0, 50, 40}, {50, 60, 10}, {60, 120, 50}}, {{5, 19}, {70, 24}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandLabels(c.Steps, 10, 40, 12), c.Labels) << c.What;
}

} // namespace
