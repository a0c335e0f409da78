#pragma once

#include <cstdint>

// The lie of a farm's land, which sets how far its animals walk and climb.
enum TSlope : std::uint8_t
{
    slFlat,
    slRolling,
    slSteep
};
