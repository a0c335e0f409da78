/*
 * Implements events that bring animals into a mob, with an adult and an offspring part that each
 * hold weights and an entered price. The event keeps a single head count, the adults; the
 * offspring count is worked out from it through the FLact percentage, and setting either part's
 * number leads back to the event. A price the user entered goes before the model price, which
 * comes from the plan's price schedule. Reading accepts many older record layouts, while writing
 * knows two, the current one and the 6371 form.
 */
#include "events/acquire/Acquire.h"

#include "core/app/NumberText.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/BirthSpread.h"
#include "events/EventList.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingRound.h"
#include "finance/DressingOut.h"
#include "finance/StockPriceClass.h"
#include "livestock/Mob.h"

#include <cmath>

namespace {

// More adults than any farm holds: the number of a damaged record.
constexpr std::int32_t MaxAcquiredNumber = 1000000;

} // namespace

// The last resort when no weight is entered or preset. Offspring get a third of the adult figure,
// so beef gives 300 and 100; dairy mobs and a missing mob give 0.
float PlaceholderLiveWt(const TMob* Mob, bool IsAdult)
{
    if (!Mob)
        return 0;
    float weight = 0;
    switch (Mob->Species()) {
    case spSheep:
        weight = 30;
        break;
    case spBeef:
        weight = 300;
        break;
    case spDeer:
        weight = 150;
        break;
    case spDairy:
        break;
    }
    return IsAdult ? weight : weight / 3;
}

std::optional<TDamsOnDate> MoveEventDate(TMobEvent& Event, TDateTime Value)
{
    const bool moved = Value != Event.EventDate();
    // The qualified call runs the base version alone. A virtual call would come back here through
    // TAcquire::SetEventDate without end.
    Event.TMobEvent::SetEventDate(Value);
    TMob* mob = Event.Mob();
    if (!moved || !mob)
        return std::nullopt;
    TMatingList& matings = mob->Matings();
    return TDamsOnDate{matings.IsPregnant(Value), matings.IsLactating(Value)};
}

// TAcquireRepro

float TAcquireRepro::Pct() const
{
    // A carried percentage of 0 or more goes first, then the event's own value, kept as a fraction
    // (0.85 gives 85), then the default. A negative result counts as 0.
    const float pct = FCarriedPct >= 0 ? FCarriedPct : Exists() ? Value() * 100 : FDefPct;
    return pct < 0 ? 0 : pct;
}

QString TAcquireRepro::PctAsString() const
{
    return FormatFloat(QStringLiteral("0.0%"), Pct());
}

bool TAcquireRepro::ShowPct() const
{
    return FShowPct || InForce() > 0;
}

void TAcquireRepro::SetShowPct(bool Value)
{
    if (Value != FShowPct) {
        FShowPct = Value;
        NotifyChange();
    }
    // Runs even when the flag was already off, because ShowPct also answers true while InForce is
    // above 0.
    if (!Value)
        SetValue(0);
}

bool TAcquireRepro::Dry() const
{
    return InForce() <= 0;
}

// TAcquireAge

TAcquireAge::TAcquireAge(TUndoObject* AParent, bool IsAdult)
    : TUndoObject(AParent), FActualPrice(this), FUserField(this), FIsAdult(IsAdult), FLiveWt(this),
      FLiveCV(this), FWoolWt(this)
{
    TSuppressScope quiet(*this);
    // Clear leaves the price form alone, so it is set here.
    FUserField.SetValue(pufPricePerHead);
    Clear();
}

TAcquire* TAcquireAge::Event() const
{
    return dynamic_cast<TAcquire*>(Parent());
}

TMob* TAcquireAge::Mob()
{
    return Ancestor<TMob>();
}

std::int32_t TAcquireAge::Number() const
{
    const TAcquire* owner = Event();
    if (!owner)
        return 0;
    std::int32_t number = owner->BaseNumber();
    // 200 adults at 120 percent give 240 offspring.
    if (!FIsAdult)
        number = RoundCount(number * static_cast<double>(owner->Lact().Pct()) / 100);
    return number < 0 ? 0 : number;
}

void TAcquireAge::SetNumber(std::int32_t Value)
{
    TAcquire* owner = Event();
    if (!owner)
        return;
    // A head count past what a mob holds is no number of head.
    if (!WithinKind(qkHeadCount, Value)) {
        NotifyChange();
        return;
    }
    if (FIsAdult) {
        owner->SetBaseNumber(Value);
        return;
    }
    // Offspring are stored as a percentage of the adults: 150 on a base of 200 becomes 75. Without
    // adults there is nothing to divide by, and the number is dropped.
    const std::int32_t base = owner->BaseNumber();
    if (base != 0)
        owner->Lact().SetPct(static_cast<float>(Value) / static_cast<float>(base) * 100);
}

void TAcquireAge::SetNonNegative(TUndoSingle& Field, float Value)
{
    if (Value < 0)
        NotifyChange();
    else
        Field.SetValue(Value);
}

float TAcquireAge::LiveWt()
{
    // A stored weight of 0 means none was entered, so the preset default is tried next and the
    // placeholder last.
    if (EnteredLiveWt() != 0)
        return EnteredLiveWt();
    if (FDefaultLiveWt != 0)
        return FDefaultLiveWt;
    return PlaceholderLiveWt(Mob(), FIsAdult);
}

void TAcquireAge::SetLiveWt(float Value)
{
    if (!WithinKind(qkLiveWeight, Value)) {
        NotifyChange();
        return;
    }
    // A mob without a mature weight (no class yet) cuts nothing.
    if (TMob* mob = Mob(); mob && mob->MatureLwt() > 0 && Value > mob->MatureLwt())
        Value = mob->MatureLwt();
    // Storing a weight resets FLiveWtM and FLiveWtF, so a caller that wants them must set them
    // afterwards.
    FLiveWt.SetValue(Value);
    FLiveWtM = 0;
    FLiveWtF = 0;
}

void TAcquireAge::SetLiveCV(float Value)
{
    SetNonNegative(FLiveCV, Value);
}

void TAcquireAge::SetWoolWt(float Value)
{
    SetNonNegative(FWoolWt, Value);
}

float TAcquireAge::ModelPricePerHead()
{
    TAcquire* owner = Event();
    // Offspring have no model price: without an entered price they count as 0.
    return FIsAdult && owner ? owner->BasePricePerHead() : 0;
}

float TAcquireAge::ModelPricePerKg()
{
    const float weight = LiveWt();
    return weight > 0 ? ModelPricePerHead() / weight : 0;
}

float TAcquireAge::ModelPriceTotal()
{
    return static_cast<float>(Number()) * ModelPricePerHead();
}

TPriceForms TAcquireAge::ActualForms()
{
    // The price is kept once, in the form it was entered, and the other forms follow the present
    // weight and number. A total of 2000 for 20 head is 100 per head, and 50 once the number
    // becomes 40.
    return ConvertPrice(UserField(), FActualPrice.Value(), LiveWt(), TotLiveWt(), Number());
}

float TAcquireAge::ActualPricePerKg()
{
    return ActualForms().PerKg;
}

float TAcquireAge::ActualPricePerHead()
{
    return ActualForms().PerHead;
}

float TAcquireAge::ActualPriceTotal()
{
    return ActualForms().Total;
}

void TAcquireAge::EnterPrice(TPriceUserField Field, float Value)
{
    SetUserField(Field);
    FActualPrice.SetValue(Value);
}

float TAcquireAge::PricePerHead()
{
    return HasActualPrice() ? ActualPricePerHead() : ModelPricePerHead();
}

float TAcquireAge::PricePerKg()
{
    const float weight = LiveWt();
    return weight > 0 ? PricePerHead() / weight : 0;
}

float TAcquireAge::PriceTotal()
{
    return static_cast<float>(Number()) * PricePerHead();
}

void TAcquireAge::Assign(TAcquireAge& Other)
{
    FActualPrice.Assign(Other.FActualPrice);
    SetUserField(Other.UserField());
    // Takes the entered weight, not LiveWt, so that a default or placeholder of the other part
    // does not turn into an entered weight here. The setter still cuts it to this mob's mature
    // weight.
    SetLiveWt(Other.EnteredLiveWt());
    SetLiveCV(Other.LiveCV());
    SetWoolWt(Other.WoolWt());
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
    // ConvertPrice has no case for other values and would turn the price into zeros, so an unknown
    // form is refused before it is stored.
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

void TAcquire::SetEventDate(TDateTime Value)
{
    // Empty when the date did not change or there is no mob, and the percentages then stay.
    // Otherwise an own percentage that no longer fits the mob's matings on the new date is
    // dropped, and Pct falls back on its carried or default figure.
    if (const std::optional<TDamsOnDate> dams = MoveEventDate(*this, Value)) {
        if (!dams->Pregnant)
            FPreg.SetExists(false);
        if (!dams->Lactating)
            FLact.SetExists(false);
    }
}

TStockFigures TAcquire::Figures(TStockAge Part)
{
    TAcquireAge& part = ByAge(Part);
    return {FAdult.Number(), part.Number(),   part.LiveWt(),   part.LiveCV(), part.WoolWt(), FPreg.Pct(),
            FLact.Pct(),     FPreg.ShowPct(), FLact.ShowPct(), Any(),         CanEdit(),     EventDate()};
}

void TAcquire::SetBaseNumber(std::int32_t Value)
{
    // The handler is asked before anything is written, and only when the number really changes.
    if (Value != BaseNumber() && FOnChangeNumber) {
        bool go = true;
        FOnChangeNumber(this, go);
        // Held back (the user cancelled the question), nothing is written,
        // and no change is heard: it would make the step the user is in one
        // that undoes nothing.
        if (!go)
            return;
    }
    if (Value < 0) {
        NotifyChange();
        return;
    }
    FNumber.SetValue(Value);
    TMob* mob = Mob();
    TCalendar* cal = Cal();
    if (Value > 0 && FAdult.LiveWt() == 0 && mob && cal) {
        FAdult.SetLiveWt(mob->DefaultLwt1(cal->Run().Start1Code()));
        FAdult.SetWoolWt(mob->Species() == spSheep ? FAdult.LiveWt() / 20 : 0);
    }
}

void TAcquire::Scale(double Factor)
{
    // Only the adults are scaled; the offspring follow through their percentage. The handler in
    // SetBaseNumber may still hold the change back.
    SetBaseNumber(RoundCount(FAdult.Number() * Factor));
}

float TAcquire::BasePricePerHead()
{
    if (!Any())
        return 0;
    const TStockPriceClass* priceClass = FindPriceClass(false);
    return priceClass ? priceClass->PricePerHead(MonthCode(), FAdult.LiveWt(), true, false) : 0;
}

float TAcquire::CarcWt()
{
    TMob* mob = Mob();
    TFarm* farm = Farm();
    if (!mob || !farm)
        return 0;
    const TEventList* list = List();
    // Animals weaned in by this event, or just weaned by the list's account on its date, are
    // dressed out as weaners.
    const bool weaning = EventType() == etWeanIn || (list && list->JustWeaned(EventDate()));
    return farm->DressingOut()
        .GetItem(mob->Sex(), mob->AgeByDate(EventDate()))
        .GetCarcassWt(FAdult.LiveWt(), weaning);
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
    // The layout changed twice: from 6375 the number comes first, and from 6393 weights and prices
    // stand in the two part records at the end. Each branch must consume exactly the bytes its
    // versions wrote, since one wrong bound shifts all later fields.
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
        // The old flag lives on as two percentages of 0. Files with this flag hold no percentages
        // that ReadStream takes, so nothing read earlier is overwritten.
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
        // The older layout puts FLiveCV before FLiveWt, the reverse of the order used from 6375.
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
            // Read into a local only to move the stream past it; the spread is not kept.
            spread.ReadStream(Stream);
            Stream.Skip(1);
        } else if (version <= 6385) {
            FMatings.ReadStream(Stream);
        }
    }
    // An impossible number is set to 0 instead of refusing the whole file, unlike an unknown
    // source or price form.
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
    // This order matches what ReadStream takes for version 6371, with the two zeros filling the
    // eight bytes it skips. The percentages and the offspring part have no place in that form and
    // are left out.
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
