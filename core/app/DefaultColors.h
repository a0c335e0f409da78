#pragma once

#include <cstdint>

// A colour as red, green and blue from 0 to 255: the model names colours
// without the drawing library.
struct TRgbColor
{
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const TRgbColor&, const TRgbColor&) = default;
};

// The colour of a feed allocation plot series; silver past the table.
TRgbColor AllocationColor(int Series);
// The colour of a pasture cover report plot series; black past the table.
TRgbColor CoverReportColor(int Series);
