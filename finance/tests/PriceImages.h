#pragma once

#include "core/Stream.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// Byte images of price records as files of a given version hold them, built
// field by field for the tests.

// A month array: its count, then each item's code, sub-code (files of 6339
// on) and value.
inline void WriteMonthArray(TStream& S, std::int16_t Version,
                            const std::vector<std::pair<int, float>>& Items = {})
{
    S.WriteInt32(static_cast<std::int32_t>(Items.size()));
    for (const auto& [code, value] : Items) {
        S.WriteInt32(code);
        if (Version >= 6339)
            S.WriteInt32(0);
        S.WriteSingle(value);
    }
}

inline void WriteSingles(TStream& S, int Count, float Value = 0)
{
    for (int i = 0; i < Count; ++i)
        S.WriteSingle(Value);
}

// Sale charges: commission, headage (purchase, store, works each), kill
// charge, transport.
inline void WriteCharges(TStream& S, float Value = 0)
{
    WriteSingles(S, 10, Value);
}

// A class record of the version with the given relativities, an empty
// override array, long-term relativities of 1, no long-term overrides and,
// for a works class, one band from 0 without increment.
inline void WriteClass(TStream& S, std::int16_t Version, bool Works,
                       const std::vector<std::pair<int, float>>& Relativities = {})
{
    WriteMonthArray(S, Version, Relativities);
    if (Version >= 6354) {
        WriteMonthArray(S, Version);
        WriteSingles(S, 12, 1);
    }
    if (Version >= 6360)
        WriteSingles(S, 12);
    if (Works) {
        S.WriteInt32(1);
        S.WriteSingle(0);
        S.WriteSingle(0);
    }
}

// Class count and works count of the bull, deer, prime, sheep and dairy
// groups, in their stream order.
inline const std::vector<std::pair<int, int>>& GroupShapes()
{
    static const std::vector<std::pair<int, int>> shapes = {{4, 1}, {8, 2}, {9, 3}, {11, 2}, {10, 3}};
    return shapes;
}
