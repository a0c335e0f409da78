#pragma once

#include "events/mating/MateModule.h"

#include <cstdint>

// The scanning (pregnancy testing) stage: the dams found carrying no, one,
// two or three foetuses, and when.
class TMateScan : public TMateModule
{
public:
    // A stored count above this (or below 0) is no count.
    static constexpr std::int32_t MaxNumber = 100000;

    explicit TMateScan(TMating* AMating);

    bool Scanned() const { return FScanned.Value(); }
    void SetScanned(bool Value) { FScanned.SetValue(Value); }
    // Dams scanned with 0 to 3 foetuses; a stored count out of range reads 0.
    std::int32_t Number0() const { return Checked(FNumber0); }
    std::int32_t Number1() const { return Checked(FNumber1); }
    std::int32_t Number2() const { return Checked(FNumber2); }
    std::int32_t Number3() const { return Checked(FNumber3); }
    void SetNumber0(std::int32_t Value) { FNumber0.SetValue(Value); }
    void SetNumber1(std::int32_t Value) { FNumber1.SetValue(Value); }
    void SetNumber2(std::int32_t Value) { FNumber2.SetValue(Value); }
    void SetNumber3(std::int32_t Value) { FNumber3.SetValue(Value); }
    std::int32_t NumberScanned() const;
    // Foetuses counted.
    std::int32_t NumberOffspring() const;
    bool Any() const { return NumberScanned() > 0; }
    // Foetuses per 100 dams scanned; 0 when none were.
    float CalculatedScanPct() const;

    // A stored date outside mating to birth first becomes the species'
    // interval after mating: 90 days for sheep, 110 for deer, 115 for
    // cattle.
    TDateTime ScanDate();
    void SetScanDate(TDateTime Value);
    // The stored date as YearsBack makes it read, not made valid.
    TDateTime ScanDateAsStored() const;
    void EnsureValidScanDate();
    int MonthCode();
    bool ScannedThisYear();
    // etNever when the mob is not scanned.
    TEventTiming Timing();

    // The other stage's figures, its date Years years earlier.
    void CopyFrom(TMateScan& Other, int Years);
    void Scale(double) {}

    // Scanned flag (not in files before 6132, which read as scanned), the
    // counts of 0, 3, 1 and 2 foetuses, the scan date.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    static std::int32_t Checked(const TUndoInteger& Number);

    TUndoInteger FNumber0;
    TUndoInteger FNumber1;
    TUndoInteger FNumber2;
    TUndoInteger FNumber3;
    TUndoDate FScanDate;
    TUndoBoolean FScanned;
};
