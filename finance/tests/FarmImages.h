#pragma once

#include "core/calendar/Calendar.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "finance/DressingOut.h"
#include "finance/Price.h"
#include "finance/tests/PriceImages.h"
#include "livestock/Exclusions.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// Byte images of farm files as the programs of versions 6300 to 6406 wrote
// them, built row by row for the tests. The records whose layout those
// versions share with this program's (calendar, general settings, dressing
// out, exclusions) are taken from a farm made for the purpose; every other
// field is written here.

// A scenario record.
struct TPlanImage
{
    QString Name = QStringLiteral("Plan");
    bool IsActual = false;
    bool IsPlan = true;
    std::int32_t Schedule = -1;
    std::int32_t Blocks = 0;
    std::int32_t Supplements = 0;
    std::int32_t Accounts = 0;
    // The accounts' records, after their count.
    QByteArray AccountRecords = {};
    // The blocks' end-of-month covers of files of 6136 to 6383.
    std::vector<std::pair<int, float>> EndCovers = {};

    void Write(TStream& S, std::int16_t V) const
    {
        if (V > 6111) {
            S.WriteString(Name);
            S.WriteBoolean(true); // unlocked
            S.WriteBoolean(IsActual);
            S.WriteBoolean(IsPlan);
            S.WriteBoolean(false); // current
            S.WriteInt32(Schedule);
        }
        S.WriteInt32(Blocks);
        if (V >= 6136 && V <= 6383)
            WriteMonthArray(S, V, EndCovers);
        if (V > 6133) {
            S.WriteInt32(0); // master paddocks
            S.WriteInt32(0); // cover events
        }
        S.WriteInt32(0); // enterprises
        if (V > 6121)
            S.WriteInt32(Supplements);
        if (V > 6212)
            S.WriteInt32(0); // ignored quality issues
        if (V > 6308)
            S.WriteByte(1); // cmTax
        if (V > 6385)
            S.WriteInt32(202306);
        if (V > 6336) {
            S.WriteInt32(-1); // expenses
            S.WriteInt32(-1); // sharing
        }
        if (V > 6305) {
            S.WriteInt32(Accounts);
            S.WriteBytes(AccountRecords);
            S.WriteInt32(0);
            S.WriteInt32(0);
        }
        if (V > 6345)
            for (int array = 0; array < 4; ++array)
                WriteMonthArray(S, V);
        if (V > 6361) {
            S.WriteBoolean(false); // region blank
            S.WriteInt32(0);
        }
    }
};

// The farm's local prices as files of the version hold them, all at Value
// but the nitrogen price.
inline void WriteLocalPrices(TStream& S, std::int16_t V, float NPrice, float Value = 1)
{
    WriteSingles(S, 9, Value); // wool
    WriteSingles(S, 3, Value); // shearing
    if (V > 6373)
        WriteSingles(S, 3, Value); // crutching
    WriteSingles(S, V > 6319 ? 38 : 30, Value);
    WriteSingles(S, 5, Value); // velvet
    S.WriteSingle(Value);      // velveting
    S.WriteSingle(Value);      // interest
    S.WriteSingle(NPrice);
    S.WriteSingle(Value); // regrassing
    if (V > 6319) {
        S.WriteSingle(Value); // AI
        S.WriteSingle(Value); // shed
    }
}

struct TFarmImage
{
    std::int16_t Version = CurrentFileVersion;
    std::int32_t FileCode = 42;
    // The name the general settings carry.
    QString Name = QStringLiteral("Stored");
    std::int32_t FarmClass = 0;
    std::int32_t PriceRegion = 0;
    std::vector<TPlanImage> Plans = {TPlanImage{}};
    // The price schedules' list record; none when empty.
    TStream Schedules = {};
    float NPrice = 1.5f;
    std::uint8_t DairyRegion = 0;
    bool HideMinCover = false;
    std::uint8_t Terrain = 0;
    QString FileName = QStringLiteral("Stored.rvl");

    TStream Build() const
    {
        const std::int16_t v = Version;
        TFarm source;
        source.TFarmObject::SetName(Name);
        TStream s;
        s.WriteInt16(v);
        if (v > 6309)
            for (int b : {0xA9, 0, 0x52, 0, 0x55, 0, 0x56, 0, 0x45, 0, 0x4C, 0})
                s.WriteByte(static_cast<std::uint8_t>(b));
        if (v > 6305) {
            s.WriteInt32(FileCode);
            s.WriteInt32(0);
        }
        if (v > 6337)
            s.WriteString(QStringLiteral("6.3.99.1"));
        if (v > 6302)
            s.WriteInt32(4321);
        if (v > 6135)
            source.OwnCalendar()->WriteStream(s);
        if (v >= 6208)
            s.WriteInt32(FarmClass);
        if (v >= 6305)
            s.WriteInt32(PriceRegion);
        if (v >= 6300)
            for (int list = 0; list < (v >= 6306 ? 6 : 4); ++list)
                s.WriteInt32(0); // contracts
        if (v >= 6336)
            s.WriteInt32(0); // utilisations
        if (v >= 6337 && v <= 6404) {
            s.WriteInt32(0); // expenses
            s.WriteInt32(0); // dairy shares
        }
        source.General().WriteStream(s);
        s.WriteInt32(0); // pastures
        if (Schedules.Size() > 0)
            s.WriteBytes(Schedules.Data());
        else
            s.WriteInt32(0);
        s.WriteInt32(0); // feeds
        s.WriteInt32(0); // default feed
        auto& dressing = source.DressingOut();
        for (int code = 0; code < (v >= 6333 ? TDressingOut::ItemCount : 8); ++code)
            dressing.Items(code).WriteStream(s);
        if (v >= 6313 && v <= 6404)
            s.WriteInt32(0); // birth spreads
        s.WriteInt32(static_cast<std::int32_t>(Plans.size()));
        for (const TPlanImage& plan : Plans)
            plan.Write(s, v);
        for (int array = 0; array < 3; ++array)
            s.WriteInt32(0); // target
        s.WriteInt32(0);     // notes
        if (v >= 6302)
            WriteLocalPrices(s, v, NPrice);
        if (v >= 6309)
            s.WriteInt32(0); // tax years
        if (v >= 6325 && v <= 6404)
            s.WriteInt32(0); // milk contracts, or the older milk price years
        if (v >= 6304)
            source.Exclusions().WriteStream(s);
        if (v >= 6306) {
            s.WriteInt32(0); // contacts
            s.WriteByte(DairyRegion);
        }
        if (v >= 6321 && v <= 6336)
            s.WriteInt32(0); // dairy shares
        if (v >= 6306) {
            s.WriteBoolean(HideMinCover);
            s.WriteInt16(0);
            s.WriteInt32(0);
        }
        if (v >= 6344)
            s.WriteByte(Terrain);
        if (v >= 6350) {
            s.WriteString(FileName);
            s.WriteString(QStringLiteral("/farms/") + FileName);
        }
        if (v >= 6372)
            s.WriteString(QString());
        if (v >= 6378)
            source.Corp().WriteStream(s);
        return s;
    }
};

// A farm as the New command leaves it, with the defaults of a new farm; with
// two scenarios, as the program makes a Plan and an Actual of it, pricing by
// the automatic schedule.
inline void MakeNewFarm(TFarm& Farm, bool TwoScenarios)
{
    Farm.Clear();
    LoadFarmDefaults(Farm);
    if (TwoScenarios) {
        Farm.Plans().Normalise(true);
        Farm.Schedules().EnsureAutoPriceExists();
    }
}
