#pragma once

#include "core/undo/FarmObject.h"

#include <cstdint>

class TDairyMating;

// The dairy matings kept with a purchase of dairy cows (the 6.3.71 layout
// keeps them in the purchase's record), copied, wrapped and moved by years
// with it.
class TMatingHistory : public TFarmList
{
public:
    explicit TMatingHistory(TUndoObject* AParent = nullptr);

    TDairyMating* Matings(int Index) const;
    TDairyMating* AddMating();
    // Deletes the mating, undoably, when it is in the history.
    void DeleteMating(TDairyMating* Mating);
    // No matings, OnceADay false, Number 0.
    void Clear() override;

    bool OnceADay() const { return FOnceADay.Value(); }
    void SetOnceADay(bool Value) { FOnceADay.SetValue(Value); }
    // The owning purchase's adult number, else the number written here.
    std::int32_t Number() const;
    void SetNumber(std::int32_t Value) { FNumber = Value; }

    // The source's matings from a year before the run on, each Years years
    // earlier, after the history's own unless Years is 1 (then in place of
    // them); its OnceADay and Number.
    void AssignWithWrap(TMatingHistory& Source, int Years);
    void ExtendBy(int Months);
    void MoveYear(int Years) { ExtendBy(12 * Years); }
    // The mating dated nearest before Date, less than 140 days before (the
    // first of equally near ones); else a new mating on Date with an empty
    // spread that is not scaled to 100 %.
    TDairyMating* FindOrCreateByNearestDate(TDateTime Date);
    void SortByDate();
    // Each mating's spread and submissions from numbers of cows to percents
    // of the cows it mated.
    void ConvertToPercentages();
    // The numbers mated grow or shrink from a herd of Old to one of New.
    void Scale(double Old, double New);

    // The matings (a count, then each dairy mating's record), OnceADay, and
    // two int32 kept for later use.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    qint64 MinItemBytes() const override;

private:
    // A new mating holding what Source holds, with its own identifier.
    TDairyMating* AddCopyOf(TDairyMating& Source);

    TUndoBoolean FOnceADay;
    std::int32_t FNumber = 0;
};
