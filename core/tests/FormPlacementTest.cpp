/*
 * Checks where a form opens and how wide its panels start, using tables of inputs with the exact
 * numbers expected. The built-in placement supplies a first position from the form's name and the
 * screen size, and fitting then corrects a stored placement against the whole desktop rectangle.
 * Both are compared as complete placements, so a wrong edge or size fails the row, and the row's
 * name is printed with it.
 */
#include "core/app/FormPlacement.h"

#include "PrintTo.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TFormPlacement Placement(int Left, int Top, int Width, int Height)
{
    return {Left, Top, Width, Height, false};
}

TEST(FormPlacementTest, BuiltInPlacementIsCentredAndShrunkToTheScreen)
{
    struct TCase
    {
        const char* Name;
        QSize Screen;
        TFormPlacement Expected;
    };
    // Each axis is worked out by itself: a size that fits is kept, otherwise it becomes 80% of the
    // screen, rounded to the nearest pixel, and the form is then centred. For 768 high, 614.4
    // gives 614 and the top is (768 - 614) / 2 = 77. "MAIN" shows that the case of the name does
    // not matter.
    const TCase cases[] = {
        // 1000 fits in 1024; 800 does not fit in 768, so 80% of it.
        {"Main", {1024, 768}, Placement(12, 77, 1000, 614)},
        {"MAIN", {1920, 1080}, Placement(460, 140, 1000, 800)},
        {"util12", {1024, 768}, Placement(387, 209, 250, 350)},
        {"CsvCovers", {1024, 768}, Placement(287, 114, 450, 540)},
        {"CoverCalc", {1024, 768}, Placement(262, 134, 500, 500)},
        {"Scale", {1024, 768}, Placement(192, 144, 640, 480)},
        {"Scale", {601, 401}, Placement(60, 40, 481, 321)},  // 480.8 and 320.8 round up
        {"Main", {1023, 768}, Placement(11, 77, 1000, 614)}, // 11.5 is halved toward zero
        {"Main", {805, 600}, Placement(80, 60, 644, 480)},   // 644 = 805 * 0.8
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DefaultFormPlacement(c.Name, c.Screen), c.Expected) << c.Name;
}

TEST(FormPlacementTest, FittingToTheVirtualScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const QRect twoMonitors(-1280, 0, 2304, 1024); // a monitor left of the main one
    struct TCase
    {
        const char* What;
        TFormPlacement Stored;
        QRect Screen;
        TFormPlacement Expected;
    };
    // A form that sticks out is moved before it is shrunk: 1024 - 5 - 750 = 269 puts its right
    // edge 5 inside. Only one larger than the screen loses size, down to 1024 - 10 = 1014. The
    // last row would overflow an int if left and width were simply added.
    const TCase cases[] = {
        {"inside stays", Placement(100, 100, 750, 550), screen, Placement(100, 100, 750, 550)},
        {"beyond the right edge ends 5 inside", Placement(3000, 100, 750, 550), screen,
         Placement(269, 100, 750, 550)},
        {"beyond the bottom ends 5 inside", Placement(100, 900, 750, 550), screen,
         Placement(100, 213, 750, 550)},
        {"left of the screen starts 5 inside", Placement(-400, -50, 750, 550), screen,
         Placement(5, 5, 750, 550)},
        {"too big shrinks", Placement(0, 0, 2000, 1000), screen, Placement(5, 5, 1014, 758)},
        {"on the other monitor stays", Placement(-1000, 100, 750, 550), twoMonitors,
         Placement(-1000, 100, 750, 550)},
        {"left of both monitors", Placement(-2000, 100, 750, 550), twoMonitors,
         Placement(-1275, 100, 750, 550)},
        {"numbers at the ends of the range", Placement(INT_MAX, INT_MIN, INT_MAX, INT_MAX), screen,
         Placement(5, 5, 1014, 758)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FitFormToScreen(c.Stored, c.Screen), c.Expected) << c.What;
}

TEST(FormPlacementTest, BuiltInPanelMargins)
{
    struct TCase
    {
        const char* Name;
        TPanelAlign Align;
        int Margin;
    };
    // The margin depends on the side as well as the name: "Events" has 320 at top and bottom but
    // 150 at left and right.
    const TCase cases[] = {
        {"Main", alLeft, 240},     {"MainBottom", alBottom, 240},  {"MainRight", alRight, 330},
        {"Lite", alBottom, 350},   {"Preview", alLeft, 200},       {"PGR", alLeft, 250},
        {"Target", alLeft, 300},   {"Cover", alLeft, 180},         {"CoverEvents", alBottom, 200},
        {"MainMenu", alLeft, 160}, {"FrameWedgeBase", alTop, 200}, {"Events", alTop, 320},
        {"Events", alBottom, 320}, {"Events", alLeft, 150},        {"Events", alRight, 150},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(BuiltInPanelMargin(c.Name, c.Align), c.Margin) << c.Name << " " << c.Align;
}

} // namespace
