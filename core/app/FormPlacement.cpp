/*
 * Works out where windows go and how large windows and panels start. Names are looked up in fixed
 * tables with a general fallback; DefaultFormPlacement centres the size found there, and
 * FitFormToScreen corrects a given placement by running FitSpan once for each direction.
 */
#include "core/app/FormPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct TWindowSize
{
    QLatin1String Name;
    int Width;
    int Height;
};

// Names here and in the panel table have to be in upper case, because the lookups convert the
// requested name and then compare exactly.
constexpr TWindowSize WindowSizes[] = {
    {QLatin1String("MAIN"), 1000, 800},
    {QLatin1String("UTIL12"), 250, 350},
    {QLatin1String("CSVCOVERS"), 450, 540},
    {QLatin1String("COVERCALC"), 500, 500},
};
constexpr QSize OtherWindowSize(640, 480);

struct TPanelMargin
{
    QLatin1String Name;
    int Margin;
};

constexpr TPanelMargin PanelMargins[] = {
    {QLatin1String("MAIN"), 240},           {QLatin1String("MAINBOTTOM"), 240},
    {QLatin1String("MAINRIGHT"), 330},      {QLatin1String("LITE"), 350},
    {QLatin1String("PREVIEW"), 200},        {QLatin1String("PGR"), 250},
    {QLatin1String("TARGET"), 300},         {QLatin1String("COVER"), 180},
    {QLatin1String("COVEREVENTS"), 200},    {QLatin1String("MAINMENU"), 160},
    {QLatin1String("FRAMEWEDGEBASE"), 200},
};
constexpr int OtherHorizontalPanelMargin = 320; // docked to the top or bottom
constexpr int OtherPanelMargin = 150;

constexpr int ScreenGap = 5;

// One direction of the fit, in 64 bits so that stored numbers near the ends
// of the 32-bit range cannot overflow.
void FitSpan(std::int64_t& Start, std::int64_t& Length, std::int64_t ScreenStart, std::int64_t ScreenLength)
{
    // The order matters: move back from the far edge, then in from the near edge, and shrink only
    // if it still does not fit. On a screen from 0 to 1000, start 900 with length 300 moves to 695
    // and keeps its length.
    const std::int64_t end = ScreenStart + ScreenLength;
    if (Start + Length > end)
        Start = end - Length - ScreenGap;
    // A span too long for the screen was pushed past the near edge by the step above: length 1200
    // at 0 gives start -205, which becomes 5 here, and the last step cuts the length to 990.
    if (Start < ScreenStart)
        Start = ScreenStart + ScreenGap;
    if (Start + Length > end)
        Length = end - Start - ScreenGap;
}

int ToInt(std::int64_t Value)
{
    // Clamps first, as a plain cast would wrap a value outside the 32-bit range.
    return static_cast<int>(std::clamp<std::int64_t>(Value, INT32_MIN, INT32_MAX));
}

} // namespace

QSize BuiltInWindowSize(const QString& Name)
{
    const QString name = Name.toUpper();
    for (const TWindowSize& size : WindowSizes) {
        if (name == size.Name)
            return {size.Width, size.Height};
    }
    return OtherWindowSize;
}

int BuiltInPanelMargin(const QString& Name, TPanelAlign Align)
{
    const QString name = Name.toUpper();
    for (const TPanelMargin& margin : PanelMargins) {
        if (name == margin.Name)
            return margin.Margin;
    }
    return (Align == alTop || Align == alBottom) ? OtherHorizontalPanelMargin : OtherPanelMargin;
}

TFormPlacement DefaultFormPlacement(const QString& Name, const QSize& Screen)
{
    const QSize size = BuiltInWindowSize(Name);
    TFormPlacement placement;
    placement.Width = size.width();
    placement.Height = size.height();
    // Each direction shrinks by itself: MAIN (1000 by 800) on a 900 by 1000 screen becomes 720 by
    // 800, placed at left 90 and top 100.
    if (Screen.width() < placement.Width)
        placement.Width = static_cast<int>(std::nearbyint(Screen.width() * 0.8));
    if (Screen.height() < placement.Height)
        placement.Height = static_cast<int>(std::nearbyint(Screen.height() * 0.8));
    placement.Left = (Screen.width() - placement.Width) / 2;
    placement.Top = (Screen.height() - placement.Height) / 2;
    return placement;
}

TFormPlacement FitFormToScreen(TFormPlacement Placement, const QRect& VirtualScreen)
{
    std::int64_t left = Placement.Left;
    std::int64_t width = Placement.Width;
    std::int64_t top = Placement.Top;
    std::int64_t height = Placement.Height;
    // Takes x and width rather than right(), which in QRect is one less than their sum. Maximised
    // passes through unchanged.
    FitSpan(left, width, VirtualScreen.x(), VirtualScreen.width());
    FitSpan(top, height, VirtualScreen.y(), VirtualScreen.height());
    Placement.Left = ToInt(left);
    Placement.Width = ToInt(width);
    Placement.Top = ToInt(top);
    Placement.Height = ToInt(height);
    return Placement;
}
