#pragma once

#include "events/mating/MateModule.h"

#include <cstdint>

// The birth and tailing (marking) stage: the offspring lost from pregnancy
// to tailing, the number tailed and when tailing happens.
class TMateBirth : public TMateModule
{
public:
    explicit TMateBirth(TMating* AMating);

    TBirthUserField UserField() const { return static_cast<TBirthUserField>(FUserField.Value()); }
    void SetUserField(TBirthUserField Value) { FUserField.SetValue(Value); }
    float UserAmount() const { return FUserAmount.Value(); }
    void SetUserAmount(float Value) { FUserAmount.SetValue(Value); }

    // The tail date as YearsBack makes it read; writing stores it moved
    // forward again.
    TDateTime TailDate() const;
    void SetTailDate(TDateTime Value);
    TDateTime StoredTailDate() const { return FTailDate.Value(); }
    // Moves the tail date by whole years, then by months, into the four
    // months after birth.
    void EnsureValidTailDate();
    int TailMonthCode() const;
    TEventTiming TailTiming();
    TEventTiming BirthTiming();
    bool TailedThisYear();
    bool TailedThisYearOrBefore();

    // The dams carried to tailing, wet sales and purchases counted.
    std::int32_t MatedCount() const;

    // Percent of the foetuses lost from pregnancy to tailing.
    float TailLossModel();
    float TailLossActual();
    float TailLossUser();
    float TailLossPredicted();
    float TailLoss();
    void SetTailLossUser(float Value);

    // Offspring tailed per 100 dams mated.
    float TailPctModel();
    float TailPctActual() const;
    float TailPctUser();
    float TailPctPredicted();
    float TailPct();
    void SetTailPctUser(float Value);

    std::int32_t TailNumActual() const { return FTailNumActual.Value(); }
    void SetTailNumActual(std::int32_t Value) { FTailNumActual.SetValue(Value); }
    std::int32_t TailNumModel();
    std::int32_t TailNumUser();
    std::int32_t TailNumPredicted();
    std::int32_t TailNum();
    void SetTailNumUser(float Value);

    // The other stage's figures, its tail date Years years earlier.
    void CopyFrom(TMateBirth& Other, int Years);
    // A user number tailed grows or shrinks with the mob.
    void Scale(double Factor);
    // The user number Scale scales; 0 without one.
    double LargestCount() const;

    // An unused count and the tail date (files after 6132), amount,
    // selector, the actual number tailed (files after 6307). A selector out
    // of range is refused as damaged. The owning mating makes the tail date
    // valid once its own date is read.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    float PregPct();

    TUndoInteger FMatedNum;
    TUndoByte FUserField;
    TUndoSingle FUserAmount;
    TUndoDate FTailDate;
    TUndoInteger FTailNumActual;
};
