#pragma once

#include "core/stream/Stream.h"
#include "events/PriceUserField.h"
#include "events/dispose/SaleRule.h"
#include "events/tests/EventTesting.h"

#include <cstdint>

// Records of events as the writers of older versions laid them out, for the
// readers' tests.

// The base record of an event with ID 99 dated 1 September 2012: current
// layout, 6.3.71 layout (four zero bytes for the QOR ID, nothing after the
// comment), layouts of files 6118 to 6302 and 6303 to 6380, and of 6390.
enum TBaseLayout
{
    blCurrent,
    bl6371,
    bl6200,
    bl6305,
    bl6390
};

inline void WriteBase(TStream& S, TBaseLayout Layout, const QString& Comment = QString())
{
    if (Layout != bl6200)
        S.WriteInt32(99);
    S.WriteString(QString());
    S.WriteDate(Day(2012, 9, 1));
    S.WriteBoolean(false);
    if (Layout == blCurrent || Layout == bl6390)
        S.WriteString(QString());
    else
        S.WriteInt32(0);
    S.WriteString(Comment);
    if (Layout == blCurrent || Layout == bl6390) {
        S.WriteInt32(0);
        S.WriteBoolean(false);
    }
    if (Layout == blCurrent)
        S.WriteString(QString());
}

// The base record of an event as the reader of Version takes it; before
// 6118 the date is a day and a month, and before 5603 there is no comment.
inline void WriteBaseOf(TStream& S, int Version, const QString& Comment = QString())
{
    if (Version < 6118) {
        S.WriteString(QString());
        S.WriteByte(1);
        S.WriteByte(9);
        S.WriteBoolean(false);
        S.WriteInt32(0);
        if (Version > 5602)
            S.WriteString(Comment);
    } else if (Version >= 6406)
        WriteBase(S, blCurrent, Comment);
    else if (Version >= 6390)
        WriteBase(S, bl6390, Comment);
    else if (Version > 6302)
        WriteBase(S, bl6305, Comment);
    else
        WriteBase(S, bl6200, Comment);
}

// One age part of an acquisition of files from 6393 on.
inline void WritePart(TStream& S, bool HasPrice, float Price, std::uint8_t UserField, float Lwt, float CV,
                      float Wool)
{
    S.WriteBoolean(HasPrice);
    S.WriteSingle(Price);
    S.WriteByte(UserField);
    S.WriteSingle(Lwt);
    S.WriteSingle(CV);
    S.WriteSingle(Wool);
}

// An acquisition's record after the base record as the writer of Version
// laid it out: Number adults of live weight Lwt (variation 0.1, no wool),
// no price, no shares, no dairy matings; MobName where that version kept
// one.
inline void WriteAcquireFields(TStream& S, int Version, std::int32_t Number, float Lwt, std::uint8_t Source,
                               const QString& MobName = QString())
{
    const int v = Version;
    if (v > 6374) {
        S.WriteInt32(Number);
        if (v < 6393) {
            S.WriteSingle(Lwt);
            S.WriteSingle(0.1f);
            S.WriteSingle(0);
        }
        if (v > 6385)
            S.WriteBytes(QByteArray(10, '\0'));
        else
            S.WriteBytes(QByteArray(16, '\0'));
    }
    if (v < 6393) {
        if (v >= 6356)
            S.WriteBoolean(false);
        S.WriteSingle(0);
    }
    if (v > 6132 && v < 6386)
        S.WriteBoolean(false);
    if (v > 5570 && v < 6375)
        S.WriteSingle(0);
    if (v < 6375)
        S.WriteInt32(Number);
    S.WriteByte(Source);
    if (v > 6302 && v < 6309)
        S.WriteString(MobName);
    if (v > 6207 && v < 6393)
        S.WriteByte(1); // per head
    if (v < 6375) {
        S.WriteSingle(0.1f);
        S.WriteSingle(Lwt);
    }
    if (v > 6315 && v < 6393)
        S.WriteBytes(QByteArray(8, '\0'));
    if (v > 6316 && v < 6386)
        S.WriteBytes(QByteArray(4 + 1 + 8, '\0')); // an empty mating history
    if (v >= 6393) {
        WritePart(S, false, 0, 1, Lwt, 0.1f, 0);
        WritePart(S, false, 0, 1, 0, 0.1f, 0);
    }
}

// A disposal of 12 from the bottom weights of the lactating dams, keeping 3,
// with every stored value set: 8 adults of 41 kg at $2.50 a kg entered, 9
// adults and 4 offspring by the model.
template<class T> T* MakeDisposal(TEventList& Events)
{
    auto* event = Events.AddEvent<T>();
    event->SetEventDate(Day(2012, 9, 1));
    event->SetUniqueID(99);
    event->SetRuleType(rtBelowWt);
    event->Sell().SetNumber(12);
    event->Keep().SetActive(true);
    event->Keep().SetVerb(svNumber);
    event->Keep().SetNumber(3);
    event->SetSource(dpsLact);
    event->SetSoldPregPct(150);
    event->SetSoldLactPct(120);
    event->Adult().SetActualLiveWt(41);
    event->Adult().ActualNum().SetValue(8);
    event->Adult().SetActualPricePerKg(2.5f);
    event->Adult().SetModelNum(9);
    event->Offspring().SetModelNum(4);
    return event;
}

inline void WriteRule(TStream& S, bool Active, float CutOff, std::int32_t Number, float Percent,
                      TSaleVerb Verb, bool WithActive = true)
{
    if (WithActive)
        S.WriteBoolean(Active);
    S.WriteSingle(CutOff);
    S.WriteInt32(Number);
    S.WriteSingle(Percent);
    S.WriteByte(Verb);
}

inline void WriteGroup(TStream& S, float LiveWt, bool HasNum, std::int32_t Num, bool HasPrice, float Price,
                       std::int32_t ModelNum, TPriceUserField Field, bool WithNum = true)
{
    S.WriteSingle(0);
    S.WriteSingle(LiveWt);
    if (WithNum) {
        S.WriteBoolean(HasNum);
        S.WriteInt32(Num);
    }
    S.WriteBoolean(HasPrice);
    S.WriteSingle(Price);
    S.WriteInt32(ModelNum);
    S.WriteByte(Field);
}

// MakeDisposal's disposal record after the base record as the writer of
// Version (after 6127) laid it out, marked sell-dry where that version has
// the flag.
inline void WriteDisposalFields(TStream& S, int Version)
{
    const int v = Version;
    if (v < 6392)
        S.WriteSingle(41);
    S.WriteByte(rtBelowWt);
    WriteRule(S, true, 0, 12, 0, svNumber, v > 6384);
    if (v > 6382)
        WriteRule(S, true, 0, 3, 0, svNumber, v > 6384);
    if (v > 6108 && v < 6387)
        S.WriteBoolean(true);
    if (v > 6352 && v < 6392)
        S.WriteInt32(9);
    if (v > 6385 && v < 6392)
        S.WriteInt32(4);
    if (v > 6374)
        S.WriteByte(dpsLact);
    if (v > 6385) {
        S.WriteSingle(150);
        S.WriteSingle(120);
    }
    if (v > 6391) {
        WriteGroup(S, 41, true, 8, true, 2.5f, 9, pufPricePerKg, v > 6393);
        WriteGroup(S, 0, false, 0, false, 0, 4, pufPricePerHead, v > 6393);
    }
}
