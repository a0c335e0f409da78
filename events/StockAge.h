#pragma once

#include <cstdint>

// The adult or the offspring part of a mob's animals, as an event takes or
// gives them.
enum TStockAge : std::uint8_t
{
    saMain,
    saMinor
};

inline constexpr int StockAgeCount = 2;
