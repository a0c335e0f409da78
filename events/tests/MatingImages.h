/*
 * Builds byte images of one mating record for a chosen file version, so that reading tests can be
 * fed old layouts. TFigures carries the values, Image writes them in the field order of a version
 * from 6129 on, and OldImage does the same for earlier versions with mostly fixed numbers. The
 * streams hold neither a version nor a record count, so a caller joins records itself and has to
 * read them back as the version they were built for.
 */
#pragma once

#include "core/stream/Stream.h"
#include "events/mating/MateModule.h"
#include "events/tests/EventTesting.h"
#include "livestock/BreedObject.h"

#include <cstdint>

// Mating records as the writers of older versions laid them out.

// The figures of one mating record.
struct TFigures
{
    std::int32_t ID = 77;
    std::uint8_t Sire = brTexel;
    std::int32_t MateCount = 100;
    float MateWeight = 55.5f;
    float MateAmount = 2.5f;
    std::uint8_t MateField = ufBreedEffic;
    float PregActual = -1;
    bool Scanned = true;
    std::int32_t Number0 = 5, Number1 = 40, Number2 = 30, Number3 = 1;
    TDateTime ScanDate = Day(2013, 3, 21);
    TDateTime TailDate = 0;
    float BirthAmount = 12;
    std::uint8_t BirthField = ufTailLoss;
    std::int32_t TailActual = -1;
    std::int32_t FemaleMob = -1, MaleMob = -1;
    float WeanAmount = -1;
    std::uint8_t WeanField = ufWeanLoss;
    std::int32_t WeanActual = 80;
    float WtFemaleActual = -1, WtMaleActual = -1;
    float PctFemale = 48;
    float WtFemaleUser = 0, WtMaleUser = 0;
    float VariationMale = 0.15f, VariationFemale = 0.2f;
    bool HasEvents = true;
    std::int32_t LactDays = 90;
    bool OldMated = true;
    TDateTime MateDate = Day(2013, 3, 1);
    bool Compat = false;
};

// The record as the writer of a version from 6129 on laid it out; the
// layout of 6371 is that of the 6.3.71 writing mode.
inline TStream Image(const TFigures& F, int Version)
{
    TStream s;
    if (Version > 6302)
        s.WriteInt32(F.ID);
    // The mated count and weight go out once in each version, at one of three places: here from
    // 6207, after the sire byte from 6133 to 6206, and after the mating date up to 6132. A changed
    // bound must be matched at the other places, or some version gets the pair twice or not at
    // all.
    if (Version >= 6207) {
        s.WriteInt32(F.MateCount);
        s.WriteSingle(F.MateWeight);
        for (int i = 0; i < 12; ++i)
            s.WriteInt32(-1);
        s.WriteSingle(-1);
    }
    if (Version > 6129)
        s.WriteByte(F.Sire);
    if (Version > 6132 && Version < 6207) {
        s.WriteInt32(F.MateCount);
        s.WriteSingle(F.MateWeight);
    }
    s.WriteSingle(F.MateAmount);
    s.WriteByte(F.MateField);
    if (Version > 6307)
        s.WriteSingle(F.PregActual);
    if (Version >= 6132)
        s.WriteBoolean(F.Scanned);
    // The stored order is not that of the names: the defaults go out as 5, 1, 40, 30, whereas
    // OldImage writes 5, 40, 30, 1.
    for (std::int32_t n : {F.Number0, F.Number3, F.Number1, F.Number2})
        s.WriteInt32(n);
    s.WriteDate(F.ScanDate);
    if (Version > 6132) {
        s.WriteInt32(0);
        s.WriteDate(F.TailDate);
    }
    s.WriteSingle(F.BirthAmount);
    s.WriteByte(F.BirthField);
    if (Version > 6307)
        s.WriteInt32(F.TailActual);
    if (Version > 6132)
        s.WriteInt32(0);
    s.WriteInt32(F.FemaleMob);
    s.WriteInt32(F.MaleMob);
    s.WriteSingle(F.WeanAmount);
    s.WriteByte(F.WeanField);
    if (Version > 6307) {
        s.WriteInt32(F.WeanActual);
        s.WriteSingle(F.WtFemaleActual);
        s.WriteSingle(F.WtMaleActual);
    }
    // Within the versions this function covers, 999 goes out just for 6129, and F.PctFemale is
    // then ignored.
    s.WriteSingle(Version >= 6130 ? F.PctFemale : 999);
    s.WriteSingle(F.WtFemaleUser);
    s.WriteSingle(F.WtMaleUser);
    if (Version > 6304) {
        s.WriteSingle(F.VariationMale);
        s.WriteSingle(F.VariationFemale);
    }
    if (Version > 6376)
        s.WriteBoolean(F.HasEvents);
    s.WriteInt32(F.LactDays);
    if (Version > 6118 && Version < 6133) {
        s.WriteInt32(123);
        s.WriteInt32(456);
    }
    // From 6206 on the flag is not in the image, so clearing OldMated in the figures has an effect
    // just for earlier versions.
    if (Version < 6206)
        s.WriteBoolean(F.OldMated);
    s.WriteDate(F.MateDate);
    if (Version < 6133) {
        s.WriteInt32(F.MateCount);
        s.WriteSingle(F.MateWeight);
    }
    if (Version > 6402)
        s.WriteBoolean(F.Compat);
    return s;
}

// The record of a file before 6129, whose user figures followed the mating
// date, with the numbers the test reads back.
inline TStream OldImage(std::int16_t Version, TDateTime ScanDate, TDateTime MateDate = Day(2013, 3, 1),
                        std::int32_t FemaleMob = 1, std::int32_t MaleMob = 2)
{
    TStream s;
    s.WriteInt32(90); // lactation days
    if (Version > 6118) {
        s.WriteInt32(0);
        s.WriteInt32(0);
    }
    s.WriteBoolean(true);
    s.WriteDate(MateDate);
    s.WriteInt32(100);
    s.WriteSingle(55.5f);
    s.WriteDate(ScanDate);
    s.WriteByte(0);
    if (Version > 6118) {
        s.WriteInt32(0);
        s.WriteByte(0);
    }
    for (std::int32_t n : {5, 40, 30, 1})
        s.WriteInt32(n);
    s.WriteSingle(2.4f); // breeding efficiency
    // An image has either this pair or the three closing figures written from 6121 on, never both.
    if (Version < 6121) {
        s.WriteInt32(0);
        s.WriteInt32(0);
    }
    s.WriteSingle(15); // tail loss
    s.WriteSingle(26); // female wean weight
    s.WriteSingle(31); // male wean weight
    s.WriteSingle(12); // wean loss
    if (Version > 6118)
        s.WriteSingle(30); // mean wean weight
    s.WriteInt32(FemaleMob);
    s.WriteInt32(MaleMob);
    if (Version > 6120) {
        s.WriteInt32(0);  // weaned
        s.WriteInt32(95); // tailed
        s.WriteSingle(0); // pregnant
    }
    return s;
}
