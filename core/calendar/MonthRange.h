#pragma once

#include "core/calendar/Month.h"
#include "core/undo/UndoValues.h"

#include <vector>

// A run of consecutive months: the first month's code and the number of
// months, with the month lists built from them on demand.
class TMonthRange : public TUndoObject
{
public:
    // The parent, when given, must be a TCalendar (std::bad_cast otherwise):
    // its expansion flags split the sub-month list. A new range is cleared.
    explicit TMonthRange(TUndoObject* AParent = nullptr);

    // The most months a stored range may hold: a stream asking for more is
    // damaged.
    static constexpr int MaxCount = 2400;

    TCalendar* Cal() const { return FCal; }

    // The first month July of this year, 12 months.
    void Clear();

    int Count() const { return FCount.Value(); }
    void SetCount(int Value);
    int Start1Code() const { return FStart1Code.Value(); }
    void SetStart1Code(int Value);
    int Start1Month() const;
    void SetStart1Month(int Value);
    int Start1Year() const;
    void SetStart1Year(int Value);
    int StartMonth() const { return Start1Month(); }
    // The code of the last month.
    int LastCode() const;

    // The months of the range, rebuilt after any change.
    TMonthList& Months() const;
    // The months again, each expanded month as its three thirds.
    TMonthList& SubMonths() const;

    // First day of the first month, last day of the last.
    TDateTime StartDate() const;
    TDateTime EndDate() const;
    int StartDateInt() const { return static_cast<int>(StartDate()); }
    int EndDateInt() const { return static_cast<int>(EndDate()); }
    int Days() const;
    // "mmm yy - mmm yy" of the start and end dates.
    QString Caption() const;

    // nullptr when the code is not in the range.
    TMonth* MonthByCode(int Code) const { return Months().MonthByCode(Code); }
    // The month of calendar month Month among the range's first twelve;
    // std::out_of_range when the range is too short to hold it.
    TMonth* CalMonths(int Month) const;
    // The start of the first month of the range in calendar month Month, or
    // the range's start when it has none.
    TDateTime FirstByCalMonth(int Month) const;
    // The second-last month of the range in calendar month Month; the only
    // one when there is one; nullptr when none.
    TMonth* SecondLastByCalMonth(int Month) const;
    bool DateInRange(TDateTime Date) const { return StartDate() <= Date && Date <= EndDate(); }
    bool DateInRangeOrBefore(TDateTime Date) const { return Date <= EndDate(); }
    bool MonthCodeInRange(int Code) const { return Start1Code() <= Code && Code <= LastCode(); }
    // The date's day and month in the range's first year; 29 February in a
    // year without it becomes 28 February.
    TDateTime MakeInRange(TDateTime Date) const;
    // Moves the first month by Months months, keeping the count.
    void Move(int Months);
    // A first year of 0 or below becomes this year when the first month comes
    // before today's month, else next year.
    void EnsureValidStartYear();
    // The July-to-June years of the range's months, each once, in order.
    void FillYears(std::vector<int>& List) const;
    // Marks both month lists for rebuilding.
    void Touch();
    void TouchSubMonths() { FSubMonths.SetIntact(false); }

    // Count and Start1Code, int32 each. A count outside 0 to MaxCount or a
    // first code that names no month is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void Undo(TDateTime BackTo) override;

private:
    TCalendar* FCal;
    TUndoInteger FCount;
    mutable TMonthList FMonths;
    mutable TMonthList FSubMonths;
    TUndoInteger FStart1Code;
};
