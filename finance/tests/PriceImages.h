#pragma once

#include "core/stream/Stream.h"
#include "finance/StockPriceGroup.h"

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

// A stock prices record of an older version: every group empty but for the
// values a test gives.
struct TOldImage
{
    std::int16_t Version;
    float OldBase = 10;
    std::vector<std::pair<int, float>> Indicators = {};
    std::vector<std::pair<int, float>> SheepEweLambRelativities = {};
    std::vector<std::pair<int, float>> SheepIndicatorRelativities = {};
    std::vector<std::pair<int, float>> PrimeR1SteerRelativities = {};
    float PrimeCharges = 0;

    TStream Build() const
    {
        TStream s;
        const bool withDairy = Version >= 6354;
        for (std::size_t g = 0; g < (withDairy ? 5u : 4u); ++g) {
            const auto [classes, works] = GroupShapes()[g];
            WriteCharges(s, g == 2 ? PrimeCharges : 0);
            if (Version < 6211)
                s.WriteSingle(OldBase);
            if (Version >= 6209)
                WriteMonthArray(s, Version, Indicators);
            if (Version >= 6358) {
                s.WriteBoolean(false);
                s.WriteSingle(3);
                WriteMonthArray(s, Version);
                WriteMonthArray(s, Version);
                WriteSingles(s, 12);
            }
            for (int i = 0; i < classes; ++i) {
                std::vector<std::pair<int, float>> relativities;
                if (g == 3 && i == TSheepPrices::EweLambIndex)
                    relativities = SheepEweLambRelativities;
                if (g == 3 && i == 0)
                    relativities = SheepIndicatorRelativities;
                if (g == 2 && i == TPrimePrices::R1SteerIndex)
                    relativities = PrimeR1SteerRelativities;
                WriteClass(s, Version, i < works, relativities);
            }
            if (g == 1 && Version < 6210)
                WriteClass(s, Version, false, {{202312, 0.9f}}); // read into MA Stag
            if (g == 2 && Version >= 6335 && Version <= 6353)
                WriteClass(s, Version, false, {{202312, 0.3f}}); // read into the bobby calf
        }
        return s;
    }
};

// The record of a schedule as files of a version before 6302 hold it, with
// the stock prices given.
struct TPriceImage
{
    std::int16_t Version;
    bool Auto = false;
    TStream StockPrices = {};
    QString Name = QStringLiteral("Old");
    float NPrice = 2.5f;

    TStream Build() const
    {
        TStream s;
        if (Version > 6302)
            s.WriteInt32(77);
        s.WriteString(Name);
        if (Version > 6210) {
            s.WriteBoolean(Auto);
            s.WriteDate(40000);
            s.WriteInt32(0);  // calendar: no current month
            s.WriteInt32(12); // display range
            s.WriteInt32(201507);
            s.WriteInt32(12); // run range
            s.WriteInt32(201507);
        }
        if (Version < 6208) {
            for (const char* name : {"Cow", "Bull", "Deer", "Lamb", "Heifer", "Sheep", "Steer"}) {
                s.WriteString(QString::fromLatin1(name));
                const bool lamb = QLatin1String(name) == QLatin1String("Lamb");
                const float minimums[] = {0, 9, 11, 13, 14, 15, 16, 17, 18, 19, 0, 0};
                for (float minimum : minimums)
                    s.WriteSingle(lamb ? minimum : 0);
                for (int range = 1; range <= 12; ++range)
                    for (int column = 1; column <= 6; ++column)
                        s.WriteSingle(lamb ? range + column / 10.0f : 0);
                s.WriteInt32(lamb ? 10 : 1);
            }
            s.WriteString(QStringLiteral("Store"));
            for (int storeClass = 0; storeClass < 30; ++storeClass)
                for (int column = 1; column <= 6; ++column)
                    s.WriteSingle(storeClass == 0 ? 2 + column / 10.0f : 0);
        }
        if (Version < 6302) {
            s.WriteSingle(NPrice); // nitrogen
            s.WriteSingle(650);    // regrassing
        }
        s.WriteBoolean(true); // system
        if (Version < 6302) {
            WriteSingles(s, 9, 4);    // wool
            WriteSingles(s, 3, 3.5f); // shearing
            WriteSingles(s, 30, 9);   // health 0..29
            s.WriteSingle(16);        // velveting
            WriteSingles(s, 5, 55);   // velvet
            s.WriteSingle(9.5f);      // interest
        }
        s.WriteBytes(StockPrices.Data());
        return s;
    }
};
