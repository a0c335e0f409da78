/*
 * Works out what a correction does to a mob's head count, weights, condition and fleece. Each
 * quantity holds an action and an amount, and derives the value after the event from a before
 * value that is not saved with it. The before values must therefore be set before the results, the
 * caption or the totals are asked for. The event multiplies the results into changes of the mob's
 * totals.
 */
#include "events/husbandry/Adjust.h"

#include "core/app/NumberText.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "finance/DressingOut.h"
#include "livestock/Mob.h"

#include <cmath>

namespace {

// Must match the enums in the header: a value added there without raising its count is refused on
// loading.
inline constexpr int AdjustActionCount = 4;
inline constexpr int AdjustReasonCount = 4;

std::uint8_t ReadAdjustOrdinal(TStream& Stream, int Count, const char* What)
{
    const std::uint8_t value = Stream.ReadByte();
    if (value >= Count)
        TStream::Damaged(
            QStringLiteral("an adjustment names an unknown %1 (%2)").arg(QLatin1String(What)).arg(value));
    return value;
}

} // namespace

// TAdjustField

TAdjustField::TAdjustField(TUndoObject* AParent) : TUndoObject(AParent), FAction(this), FAmount(this) {}

float TAdjustField::Post() const
{
    float post = Pre();
    switch (Action()) {
    case aaNone:
        break;
    case aaAdd:
        post = Pre() + Amount();
        break;
    case aaRemove:
        post = Pre() - Amount();
        break;
    case aaReset:
        post = Amount();
        break;
    }
    // A removal larger than the value before stops at zero: 3 less 5 gives 0, and Delta then
    // reports -3.
    return post < 0 ? 0 : post;
}

void TAdjustField::SetAction(TAdjustAction Value)
{
    if (Value == Action())
        return;
    // Taken before the action changes, since Post depends on it. With 100 before and 30 removed it
    // is 70: a switch to aaReset stores 70, while a switch to aaAdd stores 0 because no addition
    // reaches 70.
    const float post = Post();
    FAction.SetValue(Value);
    switch (Value) {
    case aaNone:
        break;
    case aaAdd:
        SetAmount(post > Pre() ? post - Pre() : 0);
        break;
    case aaRemove:
        SetAmount(post < Pre() ? Pre() - post : 0);
        break;
    case aaReset:
        SetAmount(post);
        break;
    }
}

void TAdjustField::SetDelta(float Value)
{
    if (Value == 0) {
        FAction.SetValue(aaNone);
        return;
    }
    // The action is set directly because the amount follows from Value alone, not from the earlier
    // result: -4 becomes aaRemove with 4.
    FAction.SetValue(Value > 0 ? aaAdd : aaRemove);
    SetAmount(std::fabs(Value));
}

void TAdjustField::ReadStream(TStream& Stream)
{
    FAction.SetValue(ReadAdjustOrdinal(Stream, AdjustActionCount, "action"));
    FAmount.ReadStream(Stream);
}

void TAdjustField::WriteStream(TStream& Stream)
{
    FAction.WriteStream(Stream);
    FAmount.WriteStream(Stream);
}

// TAdjust

TAdjust::TAdjust(TUndoObject* AParent)
    : TMobEvent(AParent), FNumber(this), FWeight(this), FWeightCV(this), FBCS(this), FBCSCV(this),
      FFleeceWt(this), FReason(this), FApplyTo(this)
{}

QString TAdjust::Caption()
{
    const float delta = FNumber.Delta();
    switch (Reason()) {
    case arLost:
        return QStringLiteral("Lost ") + FormatFloat(QStringLiteral("0"), -delta);
    case arFound:
        return QStringLiteral("Found ") + FormatFloat(QStringLiteral("0"), delta);
    case arReinstated:
        return QStringLiteral("Reinstated ") + FormatFloat(QStringLiteral("0"), delta);
    case arNone:
        break;
    }
    return QStringLiteral("Adjust ") + FormatFloat(QStringLiteral("0"), delta);
}

float TAdjust::DeltaTotLwt() const
{
    // Subtracts whole totals so that changes of head and of weight both count: 100 head at 50
    // becoming 98 at 51 give 4998 - 5000 = -2.
    return FNumber.Post() * FWeight.Post() - FNumber.Pre() * FWeight.Pre();
}

float TAdjust::DeltaTotFwt() const
{
    return FNumber.Post() * FFleeceWt.Post() - FNumber.Pre() * FFleeceWt.Pre();
}

float TAdjust::DeltaTotCwt()
{
    TMob* mob = Mob();
    TFarm* farm = Farm();
    if (!mob || !farm)
        return 0;
    TDressingOutItem& item = farm->DressingOut().GetItem(mob->Sex(), mob->AgeByDate(EventDate()));
    const TEventList* list = List();
    // One flag serves both sides, so the difference comes from number and weight alone.
    const bool weaning = list && list->JustWeaned(EventDate());
    return FNumber.Post() * item.GetCarcassWt(FWeight.Post(), weaning) -
           FNumber.Pre() * item.GetCarcassWt(FWeight.Pre(), weaning);
}

void TAdjust::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    for (TAdjustField* field : {&FNumber, &FWeight, &FWeightCV, &FBCS, &FBCSCV, &FFleeceWt})
        field->ReadStream(Stream);
    FReason.SetValue(ReadAdjustOrdinal(Stream, AdjustReasonCount, "reason"));
    // Older files lack this byte; reading it regardless would shift everything after it.
    if (ReadingFileVersion > 6375)
        FApplyTo.SetValue(ReadAdjustOrdinal(Stream, StockAgeCount, "part of the mob"));
}

void TAdjust::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    for (TAdjustField* field : {&FNumber, &FWeight, &FWeightCV, &FBCS, &FBCSCV, &FFleeceWt})
        field->WriteStream(Stream);
    FReason.WriteStream(Stream);
    if (!SaveAs6371)
        FApplyTo.WriteStream(Stream);
}
