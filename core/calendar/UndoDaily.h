#pragma once

#include "core/undo/UndoList.h"

#include <optional>

// Day numbers are whole days of TDateTime (days since 30 December 1899).

// The days of a month code and sub-code, both ends included: sub-codes 0 and
// 1 start on day 1, 2 on day 11, 3 on day 21; 1 ends on day 10, 2 on day 20,
// 0 and 3 on the month's last day. A code of 99 or less is a calendar month of
// no particular year: its days are those of that month in 2001, numbered from
// 1 January 2001 as day 1. Nothing for code 0 or a sub-code outside 0 to 3;
// EConvertError for a code whose month does not exist.
struct TDayRange
{
    int First = 0;
    int Last = -1;
    int Days() const { return Last - First + 1; }
};
std::optional<TDayRange> MonthDayRange(int Code, int SubCode);

// One entry of a daily series: the value holds from its day until the next
// entry's.
class TDailyItem : public TUndoObject
{
public:
    explicit TDailyItem(TUndoObject* AParent = nullptr);

    int Date() const { return FDate.Value(); }
    void SetDate(int Value) { FDate.SetValue(Value); }

    // Both entries hold the same value (floats exactly).
    virtual bool Equals(const TDailyItem& Other) const = 0;
    virtual void CopyValueFrom(const TDailyItem& Other) = 0;

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FDate;
};

template<class TValueClass> class TDailyValueItem : public TDailyItem
{
public:
    using TValue = typename TValueClass::TValue;

    explicit TDailyValueItem(TUndoObject* AParent = nullptr) : TDailyItem(AParent), FValue(this) {}

    TValue Value() const { return FValue.Value(); }
    void SetValue(TValue Value) { FValue.SetValue(Value); }

    bool Equals(const TDailyItem& Other) const override
    {
        return FValue.Value() == static_cast<const TDailyValueItem&>(Other).Value();
    }
    void CopyValueFrom(const TDailyItem& Other) override
    {
        SetValue(static_cast<const TDailyValueItem&>(Other).Value());
    }

    void ReadStream(TStream& Stream) override
    {
        TDailyItem::ReadStream(Stream);
        FValue.ReadStream(Stream);
    }
    void WriteStream(TStream& Stream) override
    {
        TDailyItem::WriteStream(Stream);
        FValue.WriteStream(Stream);
    }

private:
    TValueClass FValue;
};

class TDailyBooleanItem : public TDailyValueItem<TUndoBoolean>
{
public:
    using TDailyValueItem::TDailyValueItem;
};

class TDailySingleItem : public TDailyValueItem<TUndoSingle>
{
public:
    using TDailyValueItem::TDailyValueItem;
};

// A value per day kept as a step function: entries in ascending day order, at
// most one a day, each holding from its day until the next. A value that
// stays the same for months costs one entry. Look-ups are binary searches.
// Inserting and deleting entries go through the undoable list, so they are
// undone like the values.
class TUndoDaily : public TUndoObject
{
public:
    // MinEntryBytes: what one stored entry takes at least, to check the count
    // read from a stream.
    TUndoDaily(TUndoObject* AParent, TUndoClass AClass, int MinEntryBytes);

    // Whether a range write lets its value carry on after the range (true) or
    // restores what the day after the range had (false).
    bool CarryFwd() const { return FCarryFwd; }
    void SetCarryFwd(bool Value) { FCarryFwd = Value; }

    int Count() const { return FList.Count(); }
    TDailyItem* Items(int Index) const { return static_cast<TDailyItem*>(FList.Items(Index)); }
    // The entry in force on the day; nullptr before the first entry.
    TDailyItem* ItemOnOrBefore(int Day) const;
    // The index of the entry dated on the day, -1 if none.
    int IndexOn(int Day) const;
    // The entry dated on the day, inserted (undoably) when there is none,
    // holding the value in force there.
    TDailyItem* ItemOn(int Day);

    // Hides every entry, undoably.
    void Clear();
    // Keeps the value in force on the first day of the code's month there and
    // deletes the entries before it. The last entry is never deleted.
    void DropBefore(int Code);
    // Deletes the entries dated after the code's month, except the last
    // entry of the series.
    void DropAfter(int Code);
    // Moves every entry by whole years; a 29 February lands on 28 February of
    // a year without it, and an entry that lands on the day of the entry after
    // it gives way to that entry.
    void MoveYear(int Years);

    // The stream is the list's: an int32 count, then each entry. Entries out
    // of order are put in order; of several on one day the last stored wins.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    // The index of the entry in force on the day, -1 before the first.
    int IndexOnOrBefore(int Day) const;
    // The index of the first entry dated after the day.
    int IndexAfter(int Day) const { return IndexOnOrBefore(Day) + 1; }
    void DeleteAt(int Index) { FList.DeleteItem(Index); }
    // Deletes the entry at Index when it holds the value of the entry before
    // it, as it changes nothing. Nothing for an index of -1.
    void DeleteIfRepeat(int Index);

private:
    bool FCarryFwd = false;
    TUndoList FList;
    int FMinEntryBytes;
};

// The value rules every daily series shares.
template<class TItem> class TUndoDailyOf : public TUndoDaily
{
public:
    using TValue = typename TItem::TValue;

    TUndoDailyOf(TUndoObject* AParent, int MinEntryBytes)
        : TUndoDaily(AParent, ClassOf<TItem>(), MinEntryBytes)
    {}

    TItem* Items(int Index) const { return static_cast<TItem*>(TUndoDaily::Items(Index)); }

    // The value in force on the day; the default (false, 0) before the first entry.
    TValue ValueAt(int Day) const
    {
        const int index = IndexOnOrBefore(Day);
        return index < 0 ? TValue{} : Items(index)->Value();
    }

    // The value holds from the day until the next entry.
    void SetValueAt(int Day, TValue Value)
    {
        if (TUndoValue<TValue>::Same(ValueAt(Day), Value))
            return;
        static_cast<TItem*>(ItemOn(Day))->SetValue(Value);
        DeleteIfRepeat(IndexOn(Day));
    }

protected:
    // Every day from Day1 to Day2 gets the value. With Carry the value holds
    // on until the next existing change; without it the days after the range
    // keep what they had. An empty range writes no day.
    void WriteRange(int Day1, int Day2, TValue Value, bool Carry)
    {
        const TValue after = ValueAt(Day2 + 1);
        if (Day1 <= Day2) {
            SetValueAt(Day1, Value);
            // Writing each later day of the range would set every entry inside
            // to the value and delete it as a repeat; an entry already holding
            // the value is left as it is.
            int index = IndexAfter(Day1);
            while (index < Count() && Items(index)->Date() <= Day2) {
                if (TUndoValue<TValue>::Same(Items(index)->Value(), Value))
                    ++index;
                else
                    DeleteAt(index);
            }
        }
        if (Carry) {
            DeleteIfRepeat(IndexOn(Day2 + 1));
        } else {
            SetValueAt(Day2 + 1, after);
            DeleteIfRepeat(IndexOn(Day2 + 1));
            DeleteIfRepeat(IndexOn(Day2 + 2));
        }
    }
};

class TDailyBoolean : public TUndoDailyOf<TDailyBooleanItem>
{
public:
    explicit TDailyBoolean(TUndoObject* AParent = nullptr);

    // How a range reads: true when any day is true (true) or only when every
    // day is (false).
    bool TrueIfAny() const { return FTrueIfAny; }
    void SetTrueIfAny(bool Value) { FTrueIfAny = Value; }

    // An empty range reads the negation of TrueIfAny.
    bool ValueBetween(int Day1, int Day2) const;
    void SetValueBetween(int Day1, int Day2, bool Value);
    // The same over the days of a month or third; false and nothing for code 0.
    bool ByMonth(int Code, int SubCode) const;
    void SetByMonth(int Code, int SubCode, bool Value);

private:
    bool FTrueIfAny = false;
};

class TDailySingle : public TUndoDailyOf<TDailySingleItem>
{
public:
    explicit TDailySingle(TUndoObject* AParent = nullptr);

    // The mean of the daily values over the days, both ends included (0 for an
    // empty range); writing gives every day of the range the value.
    float DailyBetween(int Day1, int Day2) const;
    void SetDailyBetween(int Day1, int Day2, float Value);
    // The sum of the daily values; writing spreads the amount evenly.
    float TotalBetween(int Day1, int Day2) const;
    void SetTotalBetween(int Day1, int Day2, float Value);

    // The same over the days of a month or third; 0 and nothing for code 0.
    float DailyByMonth(int Code, int SubCode) const;
    void SetDailyByMonth(int Code, int SubCode, float Value);
    float TotalByMonth(int Code, int SubCode) const;
    void SetTotalByMonth(int Code, int SubCode, float Value);
    // The whole amount on the first (last) day of the month or third, 0 on
    // every other day of it.
    void SetFirstByMonth(int Code, int SubCode, float Value);
    void SetLastByMonth(int Code, int SubCode, float Value);

private:
    double SumBetween(int Day1, int Day2) const;
};
