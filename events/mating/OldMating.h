#pragma once

#include "core/undo/UndoValues.h"

#include <cstdint>

// The one mating record of files before 6118, whose dates are half-month
// numbers: n is day 1 (n odd) or day 16 (n even) of calendar month
// (n + 1) / 2, so 1 is 1 January and 24 is 16 December. The mating list
// reads it and makes current matings of it (TMating::ConvertFromOldMating);
// nothing else keeps one.
class TOldMating : public TUndoObject
{
public:
    explicit TOldMating(TUndoObject* AParent = nullptr);

    // Each writer keeps only a plausible value; for any other only the
    // change is notified.
    // 0 to 2.
    float AdjustWeanWt() const { return FAdjustWeanWt.Value(); }
    void SetAdjustWeanWt(float Value);
    float AdjustWeanPct() const { return FAdjustWeanPct.Value(); }
    void SetAdjustWeanPct(float Value);
    // Above 0 and below 1000.
    float DamWeanWt() const { return FDamWeanWt.Value(); }
    void SetDamWeanWt(float Value);
    // Above 0.
    float MateWt() const { return FMateWt.Value(); }
    void SetMateWt(float Value);
    // Above 0 and below 20.
    float MateWeeks() const { return FMateWeeks.Value(); }
    void SetMateWeeks(float Value);

    bool MatedLastYear() const { return FMatedLastYear.Value(); }
    void SetMatedLastYear(bool Value) { FMatedLastYear.SetValue(Value); }
    bool MatedThisYear() const { return FMatedThisYear.Value(); }
    void SetMatedThisYear(bool Value) { FMatedThisYear.SetValue(Value); }
    // Half-month numbers.
    std::int32_t MateDate() const { return FMateDate.Value(); }
    void SetMateDate(std::int32_t Value) { FMateDate.SetValue(Value); }
    std::int32_t WeanDate() const { return FWeanDate.Value(); }
    void SetWeanDate(std::int32_t Value) { FWeanDate.SetValue(Value); }
    // The presence flag of records before 5541.
    bool TmpExists() const { return FTmpExists; }

    // The day of a half-month number in a year: day 1 or 16 of its month.
    static TDateTime HalfMonthDate(int Year, std::int32_t HalfMonth);
    // The calendar month of a half-month number.
    static int HalfMonthMonth(std::int32_t HalfMonth) { return (HalfMonth + 1) / 2; }

    // The fields of the version read; a half-month outside 1 to 24 reads
    // as 1.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // Stores Value when it passes Plausible, else only notifies.
    void SetChecked(TUndoSingle& Field, float Value, bool Plausible);

    TUndoSingle FAdjustWeanWt;
    TUndoSingle FAdjustWeanPct;
    bool FCreating = true;
    TUndoSingle FDamWeanWt;
    TUndoBoolean FMatedLastYear;
    TUndoBoolean FMatedThisYear;
    TUndoInteger FMateDate;
    TUndoSingle FMateWt;
    TUndoSingle FMateWeeks;
    TUndoInteger FWeanDate;
    bool FTmpExists = false;
};
