/*
 * Holds one age group of a disposal, with the mob run's figures beside those the user entered, and
 * picks which of the two applies. Numbers, weights and prices build on each other: the price per
 * kg and the totals use the number and weight in force, and the parent event decides whether that
 * weight is carcass or live. A group without a disposal event as parent is treated as live animals
 * with no model price.
 */
#include "events/dispose/DisposeAge.h"

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/dispose/DisposeEvent.h"
#include "livestock/ClusterStability.h"

TDisposeAge::TDisposeAge(TUndoObject* AParent, bool IsAdult)
    : TUndoObject(AParent), FActualCarcWt(this), FActualLiveWt(this), FActualNum(this), FActualPrice(this),
      FIsAdult(IsAdult), FModelNum(this), FUserField(this)
{
    TSuppressScope quiet(*this);
    FUserField.SetValue(pufPricePerHead);
}

TDisposeEvent* TDisposeAge::Event() const
{
    return dynamic_cast<TDisposeEvent*>(Parent());
}

void TDisposeAge::SetModelNum(std::int32_t Value)
{
    // A pass that finds 12 after 12 leaves the flag alone; 11 after 12 lowers it. Nothing here
    // raises it again.
    if (Value != FPassNum)
        ClusterStableS = false;
    FPassNum = Value;
    FModelNum.SetValue(Value);
}

std::int32_t TDisposeAge::Number() const
{
    // Presence is kept apart from the value, so an entered 0 overrides the model's number.
    return HasActualNum() ? FActualNum.Value() : ModelNum();
}

bool TDisposeAge::IsWorks() const
{
    const TDisposeEvent* event = Event();
    return event && event->IsWorksSale() && (FIsAdult || event->IsOffspring());
}

float TDisposeAge::LiveWt() const
{
    // Unlike the number, a weight has no separate presence mark: 0 means not entered.
    return ActualLiveWt() > 0 ? ActualLiveWt() : ModelLiveWt();
}

float TDisposeAge::CarcWt() const
{
    return ActualCarcWt() > 0 ? ActualCarcWt() : ModelCarcWt();
}

float TDisposeAge::Weight() const
{
    return IsWorks() ? CarcWt() : LiveWt();
}

float TDisposeAge::ModelWt() const
{
    // None asks for the number in force, so an entered 0 gives no weight even when the model took
    // animals.
    if (None())
        return 0;
    return IsWorks() ? ModelCarcWt() : ModelLiveWt();
}

float TDisposeAge::ActualWt() const
{
    return IsWorks() ? ActualCarcWt() : ActualLiveWt();
}

void TDisposeAge::SetActualWt(float Value)
{
    // The kind of sale is asked at the time of the call. If it changes later, the value stays in
    // its field and ActualWt reads the other one.
    if (IsWorks())
        SetActualCarcWt(Value);
    else
        SetActualLiveWt(Value);
}

float TDisposeAge::ModelPricePerHead()
{
    TDisposeEvent* event = Event();
    if (!event || !(FIsAdult || event->IsOffspring()))
        return 0;
    return event->BasePricePerHead();
}

float TDisposeAge::ModelPricePerKg()
{
    const float weight = Weight();
    // Without a weight the price per kg is 0 rather than a division by zero.
    return weight > 0 ? ModelPricePerHead() / weight : 0;
}

float TDisposeAge::ModelPriceTotal()
{
    return static_cast<float>(Number()) * ModelPricePerHead();
}

TPriceForms TDisposeAge::ActualForms() const
{
    // Worked out at each call from the one stored value, so the other forms follow later changes
    // of number or weight.
    return ConvertPrice(UserField(), FActualPrice.Value(), Weight(), TotalWeight(), Number());
}

float TDisposeAge::ActualPricePerKg() const
{
    return ActualForms().PerKg;
}

float TDisposeAge::ActualPricePerHead() const
{
    return ActualForms().PerHead;
}

float TDisposeAge::ActualPriceTotal() const
{
    return ActualForms().Total;
}

void TDisposeAge::EnterPrice(TPriceUserField Field, float Value)
{
    SetUserField(Field);
    FActualPrice.SetValue(Value);
}

float TDisposeAge::PricePerHead()
{
    return HasActualPrice() ? ActualPricePerHead() : ModelPricePerHead();
}

float TDisposeAge::PricePerKg()
{
    const float weight = Weight();
    return weight > 0 ? PricePerHead() / weight : 0;
}

float TDisposeAge::PriceTotal()
{
    // With 18 entered over a model number of 20, a price of 50 a head totals 900.
    return static_cast<float>(Number()) * PricePerHead();
}

void TDisposeAge::Clear()
{
    // Set directly, because SetModelNum could lower ClusterStableS. With the last pass at -1, the
    // next number found, even 0, counts as a change.
    FModelNum.SetValue(0);
    FPassNum = -1;
    FModelCarcWt = 0;
    FModelLiveWt = 0;
}

void TDisposeAge::ClearActuals()
{
    SetActualCarcWt(0);
    SetActualLiveWt(0);
    FActualNum.Annul();
    FActualPrice.Annul();
}

void TDisposeAge::ReadStream(TStream& Stream)
{
    FActualCarcWt.ReadStream(Stream);
    FActualLiveWt.ReadStream(Stream);
    // Older files go straight on to the price; reading a number there would shift every later
    // field.
    if (ReadingFileVersion > 6393)
        FActualNum.ReadStream(Stream);
    FActualPrice.ReadStream(Stream);
    FModelNum.ReadStream(Stream);
    // Read as a raw byte so that a value outside the table is refused before UserField can cast
    // it.
    const std::uint8_t field = Stream.ReadByte();
    if (field >= PriceUserFieldCount)
        TStream::Damaged(QStringLiteral("a price names an unknown form (%1)").arg(field));
    FUserField.SetValue(field);
}

void TDisposeAge::WriteStream(TStream& Stream)
{
    FActualCarcWt.WriteStream(Stream);
    FActualLiveWt.WriteStream(Stream);
    FActualNum.WriteStream(Stream);
    FActualPrice.WriteStream(Stream);
    FModelNum.WriteStream(Stream);
    FUserField.WriteStream(Stream);
}
