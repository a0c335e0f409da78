#pragma once

#include "core/calendar/MonthArray.h"
#include "core/undo/FarmObject.h"

// The farm's target pasture cover by month (kg DM per ha at the end of the
// month) with the range allowed above and below it. The month before the run
// holds the lines' starting point.
class TTarget : public TFarmObject
{
public:
    explicit TTarget(TUndoObject* AParent = nullptr);

    // Also marks every scenario's whole-farm farm periods out of date: they
    // carry the target lines.
    void NotifyChange() override;

    // The target whose months fill those added at the end of the run.
    TTarget* ExtendTemplate() const { return FExtendTemplate; }
    void SetExtendTemplate(TTarget* Value) { FExtendTemplate = Value; }

    float TargetCover(int Code) const { return FTargetCover.ByCode(Code); }
    void SetTargetCover(int Code, float Value) { FTargetCover.SetByCode(Code, Value); }
    float TargetCover1(int Code, int SubCode) const { return FTargetCover.ByCode1(Code, SubCode); }
    void SetTargetCover1(int Code, int SubCode, float Value)
    {
        FTargetCover.SetByCode1(Code, SubCode, Value);
    }
    float RangeAbove(int Code) const { return FRangeAbove.ByCode(Code); }
    void SetRangeAbove(int Code, float Value) { FRangeAbove.SetByCode(Code, Value); }
    float RangeBelow(int Code) const { return FRangeBelow.ByCode(Code); }
    void SetRangeBelow(int Code, float Value) { FRangeBelow.SetByCode(Code, Value); }
    // The target plus the range above.
    float MaxCover(int Code) const;
    // The target less the range below, not below 0.
    float MinCover(int Code) const;

    TMonthSingleArray& XmlTargetCover() { return FTargetCover; }
    TMonthSingleArray& XmlRangeBelow() { return FRangeBelow; }
    TMonthSingleArray& XmlRangeAbove() { return FRangeAbove; }

    void Clear();
    void MoveYear(int Years);
    // Drops the months after Code.
    void DropAfter(int Code);
    // Drops the months before the one preceding Code, so that a run that
    // now starts at Code keeps its starting point.
    void DropBefore(int Code);
    // Fills the last Months months of the farm's run with the template's
    // values for the same calendar month a year earlier.
    void Extend(int Months);

    // Files from 6136 hold the three month arrays (target, below, above);
    // older ones thirteen points: the month before the run, then the run's
    // months by calendar month 1 to 12.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    void SetMonth(int Code, float Above, float Below, float Cover);

    TTarget* FExtendTemplate = nullptr;
    TMonthSingleArray FTargetCover;
    TMonthSingleArray FRangeAbove;
    TMonthSingleArray FRangeBelow;
};

// One month of the target as files before 6136 hold it.
class TOldTargetPoint : public TFarmObject
{
public:
    explicit TOldTargetPoint(TUndoObject* AParent = nullptr);

    float RangeAbove() const { return FRangeAbove.Value(); }
    float RangeBelow() const { return FRangeBelow.Value(); }
    float TargetCover() const { return FTargetCover.Value(); }

    // Range above, range below, target cover; no name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FRangeAbove;
    TUndoSingle FRangeBelow;
    TUndoSingle FTargetCover;
};
