#pragma once

#include "core/calendar/MonthArray.h"
#include "core/calendar/MonthRange.h"

// A farm's calendar (or the one of all open farms): the months the model
// runs, the months the views show, and the current month that divides the
// past (actual records) from the future (plan). It also keeps which months
// are shown split into thirds, which is view state: not undoable, not
// stored, no change of the farm.
class TCalendar : public TUndoObject
{
public:
    // Both ranges at their default (12 months from July of this year), no
    // current month.
    explicit TCalendar(TUndoObject* AParent = nullptr);

    TMonthRange& Display() { return FDisplay; }
    const TMonthRange& Display() const { return FDisplay; }
    TMonthRange& Run() { return FRun; }
    const TMonthRange& Run() const { return FRun; }

    // 0 while the calendar has no current month.
    int Current1Code() const { return FCurrentIsNull ? 0 : FCurrent1Code.Value(); }
    void SetCurrent1Code(int Value) { FCurrent1Code.SetValue(Value); }
    // The stored current month, also while there is none to show.
    int StoredCurrent1Code() const { return FCurrent1Code.Value(); }
    // Set by the calendar's owner: in long-term mode or without both a plan
    // and an actual scenario there is no current month.
    bool CurrentIsNull() const { return FCurrentIsNull; }
    void SetCurrentIsNull(bool Value) { FCurrentIsNull = Value; }

    bool Expanded(int Code) const { return FExpanded.ByCode(Code); }
    void SetExpanded(int Code, bool Value);

    // mePast before the current month, mePresent on it, meFuture after it,
    // also when there is no current month (code 0).
    TMonthEra EraByCode(int Code) const;
    // The display can move a month later (earlier) within the run.
    bool CanMoveFwd() const { return FDisplay.LastCode() < FRun.LastCode(); }
    bool CanMoveBack() const { return FRun.Start1Code() < FDisplay.Start1Code(); }

    // The date lies in the run's first twelve months.
    bool InFirstYear(TDateTime Date) const;
    // The date lies after the run's twelfth month, up to its end.
    bool InSecondYear(TDateTime Date) const;
    // The date lies in the run's last Months months.
    bool InExtendedPart(int Months, TDateTime Date) const;
    // The whole months by which the date moves when taken by whole years past
    // the run's first twelve months and then back into the run.
    int ExtendMonths(TDateTime Date) const;
    int MonthsBetweenCodes(int Code1, int Code2) const;
    // "mmmm yy" and "mmmm yyyy" of the current month; empty without one.
    QString CurrentMonthAsString0() const;
    QString CurrentMonthAsString2() const;

    // Both ranges to their default, no current month code.
    void SetToDefault();
    // Both ranges 12 months, the display starting where the run starts.
    void Standardise();
    void EnsureValidStartYear();
    void TouchAll();

    // Current1Code (int32), the display range, the run range. A current code
    // other than 0 that names no month is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void Purge(TDateTime Before) override;

private:
    // The end of the run's month at Index (0 the first).
    TDateTime RunMonthEnd(int Index) const;
    QString CurrentMonthAs(const QString& Pattern) const;

    TMonthRange FDisplay;
    TMonthRange FRun;
    TUndoInteger FCurrent1Code;
    bool FCurrentIsNull = true;
    TMonthBooleanArray FExpanded;
};
