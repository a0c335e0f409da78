#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Whole numbers of animals by the program's rounding: halves to the even
// neighbour. A figure beyond the range of a count (a user's typing, a
// division by a tiny number) is held at the range's end, and NaN counts as
// 0, rather than overflowing.
inline std::int32_t RoundCount(double Value)
{
    if (std::isnan(Value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(Value), lowest, highest));
}

// A sum of counts back in the range of a count.
inline std::int32_t ClampCount(std::int64_t Value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
