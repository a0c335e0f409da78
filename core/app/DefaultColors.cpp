/*
 * Maps a plot series number to a fixed colour. Both public functions go through Pick, each with
 * its own table and its own fallback colour for numbers outside it.
 */
#include "core/app/DefaultColors.h"

#include <array>

namespace {

constexpr std::array<TRgbColor, 18> AllocationColors = {{
    {240, 128, 128},
    {46, 139, 87},
    {100, 149, 237},
    {255, 248, 220},
    {238, 130, 238},
    {127, 255, 212},
    {255, 99, 71},
    {50, 205, 50},
    {135, 206, 250},
    {255, 215, 0},
    {255, 105, 180},
    {0, 206, 209},
    {178, 34, 34},
    {34, 139, 34},
    {0, 0, 128},
    {255, 255, 0},
    {255, 0, 255},
    {0, 255, 255},
}};
constexpr TRgbColor OtherAllocationColor = {192, 192, 192};

// The allocation colours in the same order with four left out, so one series number can differ
// between the plots: series 3 is {255, 248, 220} there and {238, 130, 238} here.
constexpr std::array<TRgbColor, 14> CoverReportColors = {{
    {240, 128, 128},
    {46, 139, 87},
    {100, 149, 237},
    {238, 130, 238},
    {255, 99, 71},
    {50, 205, 50},
    {135, 206, 250},
    {255, 105, 180},
    {0, 206, 209},
    {178, 34, 34},
    {34, 139, 34},
    {0, 0, 128},
    {255, 0, 255},
    {0, 255, 255},
}};
constexpr TRgbColor OtherCoverReportColor = {0, 0, 0};

template<std::size_t N> TRgbColor Pick(const std::array<TRgbColor, N>& Table, int Series, TRgbColor Other)
{
    // With 18 entries, series 17 gets the last colour, while 18 and -1 both get Other.
    if (Series < 0 || static_cast<std::size_t>(Series) >= N)
        return Other;
    return Table[static_cast<std::size_t>(Series)];
}

} // namespace

TRgbColor AllocationColor(int Series)
{
    return Pick(AllocationColors, Series, OtherAllocationColor);
}

TRgbColor CoverReportColor(int Series)
{
    return Pick(CoverReportColors, Series, OtherCoverReportColor);
}
