#include "events/acquire/Acquire.h"

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/BirthSpread.h"

#include <cmath>

namespace {

// More adults than any farm holds: the number of a damaged record.
constexpr std::int32_t MaxAcquiredNumber = 1000000;

} // namespace

// TAcquireRepro

float TAcquireRepro::Pct() const
{
    const float pct = Exists() ? Value() * 100 : FDefPct;
    return pct < 0 ? 0 : pct;
}

bool TAcquireRepro::Dry() const
{
    return (Exists() ? Value() : FDefPct) <= 0;
}

// TAcquireAge

TAcquireAge::TAcquireAge(TUndoObject* AParent, bool IsAdult)
    : TUndoObject(AParent), FActualPrice(this), FUserField(this), FIsAdult(IsAdult), FLiveWt(this),
      FLiveCV(this), FWoolWt(this)
{
    TSuppressScope quiet(*this);
    FUserField.SetValue(pufPricePerHead);
    Clear();
}

std::int32_t TAcquireAge::Number() const
{
    const auto* owner = dynamic_cast<const TAcquire*>(Parent());
    if (!owner)
        return 0;
    std::int32_t number = owner->BaseNumber();
    if (!FIsAdult)
        number = static_cast<std::int32_t>(std::nearbyint(number * owner->Lact().Pct() / 100));
    return number < 0 ? 0 : number;
}

void TAcquireAge::SetNonNegative(TUndoSingle& Field, float Value)
{
    if (Value < 0)
        NotifyChange();
    else
        Field.SetValue(Value);
}

void TAcquireAge::SetEnteredLiveWt(float Value)
{
    SetNonNegative(FLiveWt, Value);
    if (Value >= 0) {
        FLiveWtM = 0;
        FLiveWtF = 0;
    }
}

void TAcquireAge::SetLiveCV(float Value)
{
    SetNonNegative(FLiveCV, Value);
}

void TAcquireAge::SetWoolWt(float Value)
{
    SetNonNegative(FWoolWt, Value);
}

void TAcquireAge::Clear()
{
    FActualPrice.Annul();
    FLiveWt.SetValue(0);
    FLiveCV.SetValue(0.1f);
    FWoolWt.SetValue(0);
    FLiveWtM = 0;
    FLiveWtF = 0;
}

void TAcquireAge::ReadStream(TStream& Stream)
{
    FActualPrice.ReadStream(Stream);
    const std::uint8_t field = Stream.ReadByte();
    if (field >= PriceUserFieldCount)
        TStream::Damaged(QStringLiteral("a price names an unknown form (%1)").arg(field));
    FUserField.SetValue(field);
    FLiveWt.ReadStream(Stream);
    FLiveCV.ReadStream(Stream);
    FWoolWt.ReadStream(Stream);
}

void TAcquireAge::WriteStream(TStream& Stream)
{
    FActualPrice.WriteStream(Stream);
    FUserField.WriteStream(Stream);
    FLiveWt.WriteStream(Stream);
    FLiveCV.WriteStream(Stream);
    FWoolWt.WriteStream(Stream);
}

// TAcquire

TAcquire::TAcquire(TUndoObject* AParent)
    : TMobEvent(AParent), FAdult(this, true), FOffspring(this, false), FBuyDry(this), FMatings(this),
      FSource1(this), FSourceMobNameNotUsed(this), FNumber(this), FPreg(this), FLact(this)
{
    TSuppressScope quiet(*this);
    SetSource1(psStore);
    Clear();
}

void TAcquire::SetBaseNumber(std::int32_t Value)
{
    if (Value != BaseNumber() && FOnChangeNumber) {
        bool go = true;
        FOnChangeNumber(this, go);
        if (!go)
            return;
    }
    if (Value < 0)
        NotifyChange();
    else
        FNumber.SetValue(Value);
}

void TAcquire::Clear()
{
    FNumber.SetValue(0);
    FPreg.Annul();
    FLact.Annul();
    FAdult.Clear();
    FOffspring.Clear();
}

void TAcquire::ReadSource(TStream& Stream)
{
    const std::uint8_t source = Stream.ReadByte();
    if (source >= PurchaseSrcCount)
        TStream::Damaged(QStringLiteral("an acquisition names an unknown source (%1)").arg(source));
    FSource1.SetValue(source);
}

void TAcquire::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    const int version = ReadingFileVersion;
    if (version > 6374) {
        FNumber.ReadStream(Stream);
        if (version < 6393) {
            FAdult.FLiveWt.ReadStream(Stream);
            FAdult.FLiveCV.ReadStream(Stream);
            FAdult.FWoolWt.ReadStream(Stream);
        }
        if (version > 6385) {
            FPreg.ReadStream(Stream);
            FLact.ReadStream(Stream);
        } else {
            Stream.Skip(16);
        }
    }
    if (version < 6393) {
        if (version < 6356)
            FAdult.FActualPrice.ReadValueOnly(Stream);
        else
            FAdult.FActualPrice.ReadStream(Stream);
    }
    if (version > 6132 && version < 6386) {
        FBuyDry.ReadStream(Stream);
        if (BuyDry()) {
            FPreg.SetPct(0);
            FLact.SetPct(0);
        }
    }
    if (version > 5570 && version < 6375)
        FAdult.FWoolWt.ReadStream(Stream);
    if (version < 6375)
        FNumber.ReadStream(Stream);
    ReadSource(Stream);
    if (version > 6302 && version < 6309)
        FSourceMobNameNotUsed.ReadStream(Stream);
    if (version > 6207 && version < 6393) {
        const std::uint8_t field = Stream.ReadByte();
        if (field >= PriceUserFieldCount)
            TStream::Damaged(QStringLiteral("a price names an unknown form (%1)").arg(field));
        FAdult.FUserField.SetValue(field);
    }
    if (version < 6375) {
        FAdult.FLiveCV.ReadStream(Stream);
        FAdult.FLiveWt.ReadStream(Stream);
    }
    if (version > 6315) {
        if (version < 6393)
            Stream.Skip(8);
        if (version == 6316) {
            // A calving spread kept with the purchase by that version alone.
            Stream.Skip(16);
            TBirthSpread spread;
            spread.ReadStream(Stream);
            Stream.Skip(1);
        } else if (version <= 6385) {
            FMatings.ReadStream(Stream);
        }
    }
    if (BaseNumber() < 0 || BaseNumber() > MaxAcquiredNumber)
        FNumber.SetValue(0);
    if (Source1() == psWeanNotUsed)
        SetSource1(psTransfer);
    if (version >= 6393) {
        FAdult.ReadStream(Stream);
        FOffspring.ReadStream(Stream);
    }
}

void TAcquire::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    if (SaveAs6371) {
        FAdult.FActualPrice.WriteStream(Stream);
        FBuyDry.WriteStream(Stream);
        FAdult.FWoolWt.WriteStream(Stream);
        FNumber.WriteStream(Stream);
        FSource1.WriteStream(Stream);
        FAdult.FUserField.WriteStream(Stream);
        FAdult.FLiveCV.WriteStream(Stream);
        FAdult.FLiveWt.WriteStream(Stream);
        Stream.WriteInt32(0);
        Stream.WriteInt32(0);
        FMatings.WriteStream(Stream);
        return;
    }
    FNumber.WriteStream(Stream);
    FPreg.WriteStream(Stream);
    FLact.WriteStream(Stream);
    FSource1.WriteStream(Stream);
    FAdult.WriteStream(Stream);
    FOffspring.WriteStream(Stream);
}
