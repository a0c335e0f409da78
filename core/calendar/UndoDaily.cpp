/*
 * Keeps a value for each day as dated entries that hold until the next one, and reads and writes
 * it by day range, month or third of a month. MonthDayRange turns a month code into day numbers,
 * and IndexOnOrBefore finds the entry in force, from which look-ups and range reads start. Range
 * writes go through WriteRange, which adds entries with ItemOn and merges them with
 * DeleteIfRepeat. The binary search relies on ascending dates with no two alike, so code that
 * inserts, redates or loads entries has to leave them that way.
 */
#include "core/calendar/UndoDaily.h"

#include "core/calendar/MonthCode.h"
#include "core/stream/Stream.h"

#include <algorithm>
#include <cmath>

std::optional<TDayRange> MonthDayRange(int Code, int SubCode)
{
    if (Code == 0 || SubCode < 0 || SubCode > 3)
        return std::nullopt;
    int year = YearOfCode(Code);
    const int month = MonthOfCode(Code);
    // A month of no particular year counts its days within 2001, from
    // 1 January 2001 as day 1.
    const bool noYear = Code <= 99;
    if (noYear)
        year = 2001;
    // Taking off 31 December 2000 makes 1 January 2001 day 1: February (code 2) starts on day 32,
    // and its sub-code 3 gives days 52 to 59.
    const int offset = noYear ? static_cast<int>(EncodeDate(2000, 12, 31)) : 0;
    const int first = static_cast<int>(EncodeDate(year, month, 1)) - offset;
    const int days = DaysInMonth(year, month);
    switch (SubCode) {
    case 1:
        return TDayRange{first, first + 9};
    case 2:
        return TDayRange{first + 10, first + 19};
    // The last third takes what is left of the month, from 8 days in a 28-day February to 11 in a
    // month of 31.
    case 3:
        return TDayRange{first + 20, first + days - 1};
    default:
        return TDayRange{first, first + days - 1};
    }
}

TDailyItem::TDailyItem(TUndoObject* AParent) : TUndoObject(AParent), FDate(this) {}

void TDailyItem::ReadStream(TStream& Stream)
{
    FDate.ReadStream(Stream);
}

void TDailyItem::WriteStream(TStream& Stream)
{
    FDate.WriteStream(Stream);
}

TUndoDaily::TUndoDaily(TUndoObject* AParent, TUndoClass AClass, int MinEntryBytes)
    : TUndoObject(AParent), FList(this, AClass), FMinEntryBytes(MinEntryBytes)
{}

int TUndoDaily::IndexOnOrBefore(int Day) const
{
    int low = 0;
    int high = Count();
    // low ends as the number of entries dated on or before the day, so low - 1 is the last of
    // them. With entries on days 10, 20 and 30, day 25 ends with low = 2 and gives index 1; day 5
    // gives -1.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Items(middle)->Date() <= Day)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

TDailyItem* TUndoDaily::ItemOnOrBefore(int Day) const
{
    const int index = IndexOnOrBefore(Day);
    return index < 0 ? nullptr : Items(index);
}

int TUndoDaily::IndexOn(int Day) const
{
    const int index = IndexOnOrBefore(Day);
    return index >= 0 && Items(index)->Date() == Day ? index : -1;
}

TDailyItem* TUndoDaily::ItemOn(int Day)
{
    const int index = IndexOnOrBefore(Day);
    if (index >= 0 && Items(index)->Date() == Day)
        return Items(index);
    // The new entry is dated and given its value before it joins the list, so the list does not
    // hold it half made. Before the first entry there is nothing to copy, and it keeps the value
    // it was created with.
    std::unique_ptr<TUndoObject> created = FList.ItemClass()(nullptr);
    auto* item = static_cast<TDailyItem*>(created.get());
    item->SetDate(Day);
    if (index >= 0)
        item->CopyValueFrom(*Items(index));
    // Right after the entry in force is the one place that keeps the dates ascending. The raw
    // pointer is taken earlier because the move empties created.
    FList.Insert(index + 1, std::move(created));
    return item;
}

void TUndoDaily::DeleteIfRepeat(int Index)
{
    // The first entry has none before it to repeat, so it stays even when it holds the default
    // value.
    if (Index > 0 && Index < Count() && Items(Index)->Equals(*Items(Index - 1)))
        DeleteAt(Index);
}

void TUndoDaily::Clear()
{
    FList.Clear();
}

void TUndoDaily::DropBefore(int Code)
{
    const auto range = MonthDayRange(Code, 0);
    if (!range)
        return;
    const int cut = range->First;
    const int index = IndexOnOrBefore(cut);
    if (index < 0)
        return;
    // Redating cannot collide with the next entry, which is dated after the cut. With entries on
    // days 90, 95 and 120 and a cut at 100, the entry of day 95 moves to 100 and the one of day 90
    // goes.
    Items(index)->SetDate(cut);
    for (int i = 0; i < index; ++i)
        DeleteAt(0);
}

void TUndoDaily::DropAfter(int Code)
{
    const auto range = MonthDayRange(Code, 0);
    if (!range)
        return;
    const int cut = range->Last + 1;
    // The index stays put because each deletion brings the next entry down to it. With entries on
    // days 10, 40, 50 and 60 and a month ending on day 31, those of days 40 and 50 go and that of
    // day 60 stays.
    for (int index = IndexOnOrBefore(cut - 1) + 1; index < Count() - 1;)
        DeleteAt(index);
}

void TUndoDaily::MoveYear(int Years)
{
    if (Years == 0)
        return;
    // Entries are reached by index here, not by day: while only some have moved, the dates may be
    // out of order and a binary search would go wrong.
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetDate(static_cast<int>(IncMonth(Items(i)->Date(), 12 * Years)));
    // Moving by whole years keeps the order, but 28 and 29 February meet in a
    // year without the 29th: the later entry is the one in force from then on.
    for (int i = Count() - 1; i > 0; --i)
        if (Items(i - 1)->Date() == Items(i)->Date())
            DeleteAt(i - 1);
}

void TUndoDaily::ReadStream(TStream& Stream)
{
    Clear();
    const std::int32_t count = Stream.ReadCount(FMinEntryBytes);
    // Entries are gathered outside the list first, as the stored order may not be ascending and
    // the list must receive them sorted.
    std::vector<std::unique_ptr<TUndoObject>> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        entries.push_back(FList.ItemClass()(nullptr));
        entries.back()->ReadStream(Stream);
    }
    const auto dateOf = [](const std::unique_ptr<TUndoObject>& entry) {
        return static_cast<const TDailyItem*>(entry.get())->Date();
    };
    // The sort has to be stable: entries of one day keep their stored order, so the loop below can
    // keep the last of them by skipping an entry whose successor has the same date.
    std::stable_sort(entries.begin(), entries.end(),
                     [&dateOf](const auto& a, const auto& b) { return dateOf(a) < dateOf(b); });
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (i + 1 == entries.size() || dateOf(entries[i]) != dateOf(entries[i + 1]))
            FList.Add(std::move(entries[i]));
}

void TUndoDaily::WriteStream(TStream& Stream)
{
    FList.WriteStream(Stream);
}

TDailyBoolean::TDailyBoolean(TUndoObject* AParent) : TUndoDailyOf(AParent, 5) {}

bool TDailyBoolean::ValueBetween(int Day1, int Day2) const
{
    if (Day2 < Day1)
        return !FTrueIfAny;
    bool value = ValueAt(Day1);
    // One day holding the value of FTrueIfAny settles the answer: a true day when any will do, a
    // false day when all must be true. Only if none is found does the opposite hold.
    if (value == FTrueIfAny)
        return value;
    for (int index = IndexAfter(Day1); index < Count() && Items(index)->Date() <= Day2; ++index)
        if (Items(index)->Value() == FTrueIfAny)
            return FTrueIfAny;
    return !FTrueIfAny;
}

void TDailyBoolean::SetValueBetween(int Day1, int Day2, bool Value)
{
    WriteRange(Day1, Day2, Value, CarryFwd());
}

bool TDailyBoolean::ByMonth(int Code, int SubCode) const
{
    const auto range = MonthDayRange(Code, SubCode);
    return range ? ValueBetween(range->First, range->Last) : false;
}

void TDailyBoolean::SetByMonth(int Code, int SubCode, bool Value)
{
    if (const auto range = MonthDayRange(Code, SubCode))
        SetValueBetween(range->First, range->Last, Value);
}

TDailySingle::TDailySingle(TUndoObject* AParent) : TUndoDailyOf(AParent, 8) {}

double TDailySingle::SumBetween(int Day1, int Day2) const
{
    if (Day2 < Day1)
        return 0;
    double sum = 0;
    int from = Day1;
    double value = ValueAt(Day1);
    // Each step adds the stretch before an entry, and the return adds the last one with Day2
    // included. With 2 from day 1 and 5 from day 4, days 1 to 6 give 2 * 3 + 5 * 3 = 21.
    for (int index = IndexAfter(Day1); index < Count() && Items(index)->Date() <= Day2; ++index) {
        const int date = Items(index)->Date();
        sum += value * (date - from);
        from = date;
        value = Items(index)->Value();
    }
    return sum + value * (Day2 - from + 1);
}

float TDailySingle::DailyBetween(int Day1, int Day2) const
{
    if (Day2 < Day1)
        return 0;
    return static_cast<float>(SumBetween(Day1, Day2) / (Day2 - Day1 + 1.0));
}

void TDailySingle::SetDailyBetween(int Day1, int Day2, float Value)
{
    WriteRange(Day1, Day2, Value, CarryFwd());
}

float TDailySingle::TotalBetween(int Day1, int Day2) const
{
    return static_cast<float>(SumBetween(Day1, Day2));
}

void TDailySingle::SetTotalBetween(int Day1, int Day2, float Value)
{
    const int days = Day2 - Day1 + 1;
    // The test keeps an empty range from dividing by zero. A total of 60 over 30 days writes 2 on
    // each.
    WriteRange(Day1, Day2, days > 0 ? Value / static_cast<float>(days) : 0.0f, CarryFwd());
}

float TDailySingle::DailyByMonth(int Code, int SubCode) const
{
    const auto range = MonthDayRange(Code, SubCode);
    return range ? DailyBetween(range->First, range->Last) : 0.0f;
}

void TDailySingle::SetDailyByMonth(int Code, int SubCode, float Value)
{
    if (const auto range = MonthDayRange(Code, SubCode))
        SetDailyBetween(range->First, range->Last, Value);
}

float TDailySingle::TotalByMonth(int Code, int SubCode) const
{
    const auto range = MonthDayRange(Code, SubCode);
    return range ? TotalBetween(range->First, range->Last) : 0.0f;
}

void TDailySingle::SetTotalByMonth(int Code, int SubCode, float Value)
{
    if (const auto range = MonthDayRange(Code, SubCode))
        SetTotalBetween(range->First, range->Last, Value);
}

void TDailySingle::SetFirstByMonth(int Code, int SubCode, float Value)
{
    const auto range = MonthDayRange(Code, SubCode);
    if (!range)
        return;
    // The zeros first, then the one day, which keeps the zero after it
    // whatever CarryFwd says.
    WriteRange(range->First, range->Last, 0.0f, CarryFwd());
    WriteRange(range->First, range->First, Value, false);
}

void TDailySingle::SetLastByMonth(int Code, int SubCode, float Value)
{
    const auto range = MonthDayRange(Code, SubCode);
    if (!range)
        return;
    WriteRange(range->First, range->Last, 0.0f, CarryFwd());
    // Without carry, the day after the range gets back what the first write left there: zero if
    // CarryFwd let the zeros run on, else its earlier value. The amount therefore stays on one
    // day.
    WriteRange(range->Last, range->Last, Value, false);
}
