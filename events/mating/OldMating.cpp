/*
 * Reads and writes the single mating record of old files, with half-month numbers for dates.
 * ReadStream takes the fields that the file's version holds and passes the weights, factors and
 * weeks through the range-checking setters, so an implausible value leaves the default in place.
 */
#include "events/mating/OldMating.h"

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

namespace {

bool IsHalfMonth(std::int32_t Value)
{
    return 1 <= Value && Value <= 24;
}

} // namespace

TOldMating::TOldMating(TUndoObject* AParent)
    : TUndoObject(AParent), FAdjustWeanWt(this), FAdjustWeanPct(this), FDamWeanWt(this), FMatedLastYear(this),
      FMatedThisYear(this), FMateDate(this), FMateWt(this), FMateWeeks(this), FWeanDate(this)
{
    TSuppressScope quiet(*this);
    FAdjustWeanWt.SetValue(1);
    FAdjustWeanPct.SetValue(1);
    FMateDate.SetValue(1);
    FWeanDate.SetValue(1);
    // Cleared last: until then SetChecked refuses a value without notifying.
    FCreating = false;
}

void TOldMating::SetChecked(TUndoSingle& Field, float Value, bool Plausible)
{
    if (Plausible)
        Field.SetValue(Value);
    else if (!FCreating)
        NotifyChange();
}

// NaN fails both comparisons and is refused like a value out of range.
void TOldMating::SetAdjustWeanWt(float Value)
{
    SetChecked(FAdjustWeanWt, Value, Value >= 0 && Value <= 2);
}

void TOldMating::SetAdjustWeanPct(float Value)
{
    SetChecked(FAdjustWeanPct, Value, Value >= 0 && Value <= 2);
}

void TOldMating::SetDamWeanWt(float Value)
{
    SetChecked(FDamWeanWt, Value, Value > 0 && Value < 1000);
}

void TOldMating::SetMateWt(float Value)
{
    SetChecked(FMateWt, Value, Value > 0);
}

void TOldMating::SetMateWeeks(float Value)
{
    SetChecked(FMateWeeks, Value, Value > 0 && Value < 20);
}

// Number 7 gives month (7 + 1) / 2 = 4 and is odd, so 1 April; 24 gives month 12 and is even, so
// 16 December.
TDateTime TOldMating::HalfMonthDate(int Year, std::int32_t HalfMonth)
{
    return EncodeDate(Year, HalfMonthMonth(HalfMonth), HalfMonth % 2 == 1 ? 1 : 16);
}

// The order of reads is the file's layout. A refused value has still been read from the stream, so
// the fields after it stay aligned.
void TOldMating::ReadStream(TStream& Stream)
{
    const std::int16_t version = ReadingFileVersion;
    if (version > 5564)
        SetAdjustWeanWt(Stream.ReadSingle());
    if (version > 5566)
        SetAdjustWeanPct(Stream.ReadSingle());
    if (version > 5539)
        SetDamWeanWt(Stream.ReadSingle());
    if (version < 5541)
        FTmpExists = Stream.ReadBoolean();
    if (version > 5540) {
        FMatedLastYear.ReadStream(Stream);
        FMatedThisYear.ReadStream(Stream);
    }
    const std::int32_t mated = Stream.ReadInt32();
    SetMateDate(IsHalfMonth(mated) ? mated : 1);
    SetMateWt(Stream.ReadSingle());
    if (version > 5566)
        SetMateWeeks(Stream.ReadSingle());
    // A wean half-month out of range would date weaning on no day at all;
    // it reads as the mating's does.
    const std::int32_t weaned = Stream.ReadInt32();
    SetWeanDate(IsHalfMonth(weaned) ? weaned : 1);
    if (version < 5567)
        Stream.Skip(4);
}

// Writes the layout that ReadStream expects for versions above 5566; FTmpExists has no place in
// it.
void TOldMating::WriteStream(TStream& Stream)
{
    FAdjustWeanWt.WriteStream(Stream);
    FAdjustWeanPct.WriteStream(Stream);
    FDamWeanWt.WriteStream(Stream);
    FMatedLastYear.WriteStream(Stream);
    FMatedThisYear.WriteStream(Stream);
    FMateDate.WriteStream(Stream);
    FMateWt.WriteStream(Stream);
    FMateWeeks.WriteStream(Stream);
    FWeanDate.WriteStream(Stream);
}
