#pragma once

#include "core/farm/RuveloHeader.h"
#include "core/stream/Stream.h"
#include "events/acquire/OldPurchase.h"
#include "events/dispose/OldSale.h"
#include "events/mating/OldMating.h"
#include "finance/DressingOut.h"
#include "livestock/BreedObject.h"
#include "livestock/Mob.h"
#include "livestock/SexObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Whole farm files of versions 5550 to 6117, written field by field as the
// programs of those versions laid them out, with sheep mobs in them. The run
// starts in July (of 2012 where the version stores a year).

inline void WriteSingles(TStream& S, int Count, float Value = 0)
{
    for (int i = 0; i < Count; ++i)
        S.WriteSingle(Value);
}

// The general settings, of the farm (from 5600) or of the scenario.
inline void WriteOldGeneral(TStream& S, std::int16_t V, bool LongTerm)
{
    S.WriteString(QString());
    S.WriteInt32(7); // run from July
    if (V >= 5563)
        S.WriteInt32(2012);
    if (V > 5563)
        S.WriteString(QString()); // identifier
    S.WriteString(QStringLiteral("Old hill"));
    S.WriteInt32(0); // price index
    S.WriteBoolean(LongTerm);
    S.WriteBoolean(true);     // automatic run
    S.WriteByte(0);           // dropped
    WriteSingles(S, 24, 200); // range above
    if (V >= 5573) {
        WriteSingles(S, 24, 200); // range below
        WriteSingles(S, 48);      // target covers, start and end
    }
    if (V >= 5557)
        S.WriteInt32(0); // current month
}

// The scenario's copy of the farm's lists: dressing out of the oldest
// layout, no pastures or price schedules, and the feed Hay.
inline void WriteOldFarmLists(TStream& S, std::int16_t V)
{
    S.WriteString(QString());
    WriteSingles(S, 9 * TDressingOutItem::RangeCount);
    S.WriteInt32(0); // pastures
    S.WriteInt32(0); // price schedules
    S.WriteInt32(1);
    S.WriteString(QStringLiteral("Hay"));
    S.WriteString(QStringLiteral("bale"));
    S.WriteSingle(20); // unit size
    S.WriteSingle(85); // dry matter
    S.WriteSingle(9);  // energy
    S.WriteSingle(6);  // cost a unit
    S.WriteSingle(0);  // cost a hectare
    S.WriteSingle(0);  // yield
    S.WriteSingle(6);  // cash price
    S.WriteByte(0);    // conserved
    S.WriteBoolean(false);
    if (V > 5577) {
        S.WriteSingle(0); // on hand at the start
        S.WriteBoolean(false);
    }
    S.WriteInt32(0); // the default feed
}

// A mob's opening numbers as a purchase record of 5561 to 6117, dated by no
// day: the run's start.
inline void WriteOldOpening(TStream& S, std::int16_t V, std::int32_t Number, float LiveWt, float Wool)
{
    S.WriteString(QString());
    S.WriteByte(0);
    S.WriteByte(0);
    S.WriteBoolean(false);
    S.WriteInt32(0);
    if (V > 5602)
        S.WriteString(QString());
    S.WriteSingle(0); // price
    if (V > 5570)
        S.WriteSingle(Wool);
    S.WriteInt32(Number);
    S.WriteByte(0); // source
    S.WriteSingle(0.1f);
    S.WriteSingle(LiveWt);
}

// The one mating record of files before 6118, dated by half-months.
inline void WriteOldMating(TStream& S, std::int16_t V, std::int32_t MateHalf, std::int32_t WeanHalf)
{
    if (V > 5564)
        S.WriteSingle(1);
    if (V > 5566)
        S.WriteSingle(1);
    S.WriteSingle(50); // dams' weight at weaning
    S.WriteBoolean(true);
    S.WriteBoolean(true);
    S.WriteInt32(MateHalf);
    S.WriteSingle(55);
    if (V > 5566)
        S.WriteSingle(6);
    S.WriteInt32(WeanHalf);
    if (V < 5567)
        S.WriteInt32(0);
}

// A sheep mob's record of a version before 6118, and the sheep's fields.
struct TOldSheep
{
    QString Name = QStringLiteral("Ewes");
    TSexType Sex = sxEwe;
    bool MixedAge = true;
    std::int32_t StartAge = 0;
    // Kg a head a day by calendar month, January first.
    std::array<float, 12> Gains = {};
    // The half-months of the mating and weaning; none when 0.
    std::int32_t MateHalf = 0;
    std::int32_t WeanHalf = 0;
    // Bales of hay a head a day fed in one half-month; none when 0.
    int RationHalf = 0;
    float RationAmount = 0;
    float DeathPct = 0;
    std::int32_t Opening = 0;
    float OpeningLwt = 0;
    float OpeningWool = 0;
    bool WeanedThisYear = false;
    std::int32_t WeaningHalf = 0;
    TOpenState OpenState = osNone;
    std::int32_t OtherMob = -1;
    // The half-month of a shearing; none when 0.
    std::int32_t ShearHalf = 0;
    // Files before 5560: the fixed sales and purchases of each half-month.
    std::function<void(int, TOldSale&)> Sales;
    std::function<void(int, TOldPurchase&)> Purchases;

    void Write(TStream& S, std::int16_t V) const
    {
        S.WriteByte(spSheep);
        S.WriteString(Name);
        S.WriteByte(brRomney);
        S.WriteByte(brRomney);
        if (V < 5560)
            S.WriteBytes(QByteArray(9, '\0'));
        S.WriteByte(Sex);
        if (V < 5560)
            for (int half = 1; half <= 24; ++half) {
                TOldSale sale;
                if (Sales)
                    Sales(half, sale);
                sale.WriteStream(S);
            }
        for (int half = 1; half <= 24; ++half)
            S.WriteSingle(half % 2 == 0 ? Gains[static_cast<std::size_t>(half / 2 - 1)] : 0);
        S.WriteBoolean(MixedAge);
        S.WriteInt32(WeaningHalf);
        if (MateHalf > 0)
            WriteOldMating(S, V, MateHalf, WeanHalf);
        else
            WriteOldMating(S, V, 1, 1);
        if (V < 5561) {
            TOldPurchase opening;
            opening.SetUnitsPerBin(1);
            if (Opening > 0)
                opening.SetNormal(static_cast<float>(Opening), 0.1f * OpeningLwt, OpeningLwt);
            opening.WriteStream(S);
        }
        for (int half = 1; half <= 24; ++half) {
            const bool fed = half == RationHalf;
            S.WriteInt32(fed ? 1 : 0);
            if (fed) {
                S.WriteInt32(0); // Hay
                if (V > 5555)
                    S.WriteByte(1); // a head a day
                S.WriteSingle(RationAmount);
            }
        }
        S.WriteInt32(StartAge);
        if (V < 5560)
            for (int half = 1; half <= 24; ++half) {
                TOldPurchase purchase;
                purchase.SetUnitsPerBin(1);
                if (Purchases)
                    Purchases(half, purchase);
                purchase.WriteStream(S);
            }
        S.WriteBoolean(WeanedThisYear);
        S.WriteInt32(0);
        S.WriteSingle(DeathPct);
        WriteSingles(S, 24);
        if (V > 5120)
            S.WriteInt32(0);
        S.WriteSingle(1); // mature weight factor
        if (V > 5540 && V < 5567)
            S.WriteBytes(QByteArray(8, '\0'));
        S.WriteByte(OpenState);
        S.WriteInt32(OtherMob);
        if (V > 5556) {
            S.WriteInt32(0); // no events
            WriteOldOpening(S, V, Opening, OpeningLwt, OpeningWool);
        }
        // The sheep's fields: two shearing records, the opening fleece, the
        // wool type and its adjustment.
        S.WriteInt32(ShearHalf);
        S.WriteBoolean(ShearHalf > 0);
        S.WriteInt32(0);
        S.WriteBoolean(false);
        S.WriteSingle(OpeningWool);
        S.WriteByte(0);
        S.WriteSingle(1);
    }
};

// A farm file of version V (5550 to 6111) with one sheep enterprise of the
// mobs given.
inline TStream OldFarmImage(std::int16_t V, bool LongTerm, const std::vector<TOldSheep>& Mobs)
{
    TStream s;
    s.WriteInt16(V);
    const auto scenario = [&](bool WithStock) {
        if (V < 5600)
            WriteOldGeneral(s, V, LongTerm);
        WriteOldFarmLists(s, V);
        s.WriteInt32(0); // blocks
        s.WriteInt32(WithStock ? 1 : 0);
        if (WithStock) {
            s.WriteString(QStringLiteral("Sheep"));
            s.WriteInt32(static_cast<std::int32_t>(Mobs.size()));
            for (const TOldSheep& mob : Mobs)
                mob.Write(s, V);
        }
    };
    if (V >= 5600) {
        TRuveloHeader().WriteStream(s);
        WriteOldGeneral(s, V, LongTerm);
        // The plan, empty, and the farm's stock in the second record.
        scenario(false);
    }
    scenario(true);
    return s;
}
