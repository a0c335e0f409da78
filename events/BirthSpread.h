#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoTypedLists.h"
#include "core/undo/UndoValues.h"

// How the births of a herd fall over the weeks after a start date: one value
// per week, percentages that add up to 100 while AutoValidate is set, or
// numbers of cows after ConvertToNumbers. Days count from the start date
// (day d lies in week d / 7), and a week's value falls evenly on its days.
class TBirthSpread : public TFarmObject
{
public:
    // One week of 100 %, validated, starting on day 0.
    explicit TBirthSpread(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('J'); }

    bool AutoValidate() const { return FAutoValidate; }
    // Switching it on scales the weeks to add up to 100 (when they add up to
    // more than 0); switching it off only clears the flag.
    void SetAutoValidate(bool Value);

    int Weeks() const { return FPctByWeek.Count(); }
    // 0 for a week beyond the list.
    float PctByWeek(int Week) const;
    // A negative value counts as 0; weeks of 0 are added up to Week first.
    void SetPctByWeek(int Week, float Value);
    // The week's value spread over its seven days; 0 beyond the list.
    float PctByDay(int Day) const;
    // Adds Value to the week that holds the day.
    void AddPctByDay(int Day, float Value);
    // The positive values of weeks 0 to Week.
    float CumPctByWeek(int Week) const;
    // 100 less all the weeks' values.
    float EmptyPct() const;
    // The largest week value; 0 when none is above 0.
    float MaxPct() const;

    TDateTime StartDate() const { return FStartDate.Value(); }
    void SetStartDate(TDateTime Value) { FStartDate.SetValue(Value); }
    TDateTime EndDate() const { return StartDate() + 7.0 * Weeks(); }
    // The calendar month of the start date.
    int StartMonth() const;
    // The mean week, counting each week at its middle.
    double MeanWeek() const;
    TDateTime MeanDate() const { return StartDate() + 7 * MeanWeek(); }
    // Days of the calendar months from the start date's through the end
    // date's, both included.
    int MonthAxisDays() const;
    // The share that falls on days before Date (on or after it).
    float PctBefore(TDateTime Date) const;
    float PctAfter(TDateTime Date) const;
    // "dd mmm yy" in the user's locale.
    QString StartDateAsString() const;
    QString MeanDateAsString() const;
    // "0.0".
    QString MeanWeekAsString() const;

    bool System() const { return FSystem.Value(); }
    void SetSystem(bool Value) { FSystem.SetValue(Value); }

    // Deletes every week, undoably or for good.
    void Clear() { FPctByWeek.Clear(); }
    void ClearWithoutUndo() { FPctByWeek.ClearWithoutUndo(); }
    // From percentages to numbers of cows of a herd of Total, and back.
    void ConvertToNumbers(float Total);
    void ConvertToPercentages(float Total);
    // Drops whole weeks until the start date is on or after Date, scaling
    // what is left back to 100.
    void DropBefore(TDateTime Date);
    // Takes Pct off the earliest (latest) calvings, then scales to 100.
    void DropEarliestPct(float Pct);
    void DropLatestPct(float Pct);
    // Joins Other, weighted by Ratio, on the calendar: the result starts at
    // the earlier start date and adds up to 100. A start date of 0 takes the
    // other's.
    void Merge(TBirthSpread& Other, float Ratio);

    // The week in which animal I of Count falls: the first week whose running
    // total passes I / Count × 100. 0 when Count is 0; the last week (0 when
    // there is none) when the weeks never pass it.
    int NonRandomWeek(int Count, int I) const;
    // The day number on which animal I of Count falls, counted from the start
    // date rounded to whole weeks; the spread's last day (its first when
    // empty) when its days never reach the share.
    int NonRandomDay(int Count, int I) const;

    TUndoSingleList& XmlPctByWeek() { return FPctByWeek; }

    // The name; files after 6313 then hold the week list and the start date,
    // older ones 24 weeks (trailing weeks without calvings dropped); then
    // System.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    float SumOfWeeks() const;
    void ScaleWeeks(float Factor);
    // The days of the spread, seven a week.
    int Days() const { return 7 * Weeks(); }

    bool FAutoValidate = true;
    TUndoSingleList FPctByWeek;
    TUndoBoolean FSystem;
    TUndoDate FStartDate;
};

// A farm's named calving spreads (older farm files only).
class TBirthSpreadList : public TTypedList<TBirthSpread, TFarmList>
{
public:
    explicit TBirthSpreadList(TUndoObject* AParent = nullptr);

    TBirthSpread* BirthSpreads(int Index) const { return Items(Index); }
    // A spread named "Calving Spread", "Calving Spread 2", ...
    TBirthSpread* AddItem() override;
    // Adds the default spread to an empty list; the first spread.
    TBirthSpread* DefaultSpread();
    // A spread named "Default" with the usual calvings of a herd over ten
    // weeks.
    TBirthSpread* AddDefaultSpread();

protected:
    qint64 MinItemBytes() const override;
};
