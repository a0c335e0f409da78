/*
 * Checks series that hold a value for every day as a short list of changes: an entry gives a day
 * and the value in force from then until the next entry, and days before the first read 0. Writes
 * over a month, a third of a month or a range edit that list, restore what was in force after the
 * range and merge repeats. The manual clock times edits for undo, and the owner counts change
 * notices. Fixed arrays of 12 and 24 values come last.
 */
#include "core/calendar/UndoDaily.h"

#include "TestObjects.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/UndoSingleArray.h"
#include "core/stream/Errors.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {

// The entries of a series as (day, value) pairs.
template<class TSeries> auto EntriesOf(const TSeries& Series)
{
    std::vector<std::pair<int, decltype(Series.Items(0)->Value())>> entries;
    for (int i = 0; i < Series.Count(); ++i)
        entries.emplace_back(Series.Items(i)->Date(), Series.Items(i)->Value());
    return entries;
}

using TFloatEntries = std::vector<std::pair<int, float>>;

class UndoDaily : public ::testing::Test
{
protected:
    // A day's number, as the daily series count days: a member, so that it is
    // found before the moment that core/tests/TestDates.h names Day.
    static int Day(int Year, int Month, int DayOfMonth)
    {
        return static_cast<int>(EncodeDate(Year, Month, DayOfMonth));
    }

    // The order matters: Series is given the owner's address, so Owner has to be made before it
    // and destroyed after it.
    TManualClock Clock;
    TNotifyCounter Owner;
    TDailySingle Series{&Owner};
};

TEST_F(UndoDaily, DayRangesOfMonthsAndThirds)
{
    struct Case
    {
        int Code;
        int SubCode;
        int First;
        int Last;
    };
    // Sub-code 0 is the whole month, 1 and 2 are ten days each, and 3 runs from the 21st to the
    // month's end: 9 days in February 2012, 8 in 2013.
    const Case cases[] = {
        {201207, 0, Day(2012, 7, 1), Day(2012, 7, 31)},
        {201207, 1, Day(2012, 7, 1), Day(2012, 7, 10)},
        {201207, 2, Day(2012, 7, 11), Day(2012, 7, 20)},
        {201207, 3, Day(2012, 7, 21), Day(2012, 7, 31)},
        {201202, 3, Day(2012, 2, 21), Day(2012, 2, 29)},
        {201302, 3, Day(2013, 2, 21), Day(2013, 2, 28)},
        {7, 0, 182, 212}, // July of no year: numbered from 1 January 2001
        {1, 1, 1, 10},
    };
    for (const Case& c : cases) {
        const auto range = MonthDayRange(c.Code, c.SubCode);
        ASSERT_TRUE(range) << c.Code << "/" << c.SubCode;
        EXPECT_EQ(range->First, c.First) << c.Code << "/" << c.SubCode;
        EXPECT_EQ(range->Last, c.Last) << c.Code << "/" << c.SubCode;
    }
    // Code 0 and sub-code 4 name no range and give an empty result, while month 13 is an
    // impossible code and throws.
    EXPECT_FALSE(MonthDayRange(0, 0));
    EXPECT_FALSE(MonthDayRange(201207, 4));
    EXPECT_THROW(MonthDayRange(201213, 0), EConvertError);
}

TEST_F(UndoDaily, WritingAMonthWithAndWithoutCarryForward)
{
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 7, 15)), 0);
    Series.SetDailyByMonth(201207, 0, 30);
    // The write closes with the value that was in force before it, so 1 August returns to 0.
    EXPECT_EQ(EntriesOf(Series), (TFloatEntries{{Day(2012, 7, 1), 30}, {Day(2012, 8, 1), 0}}));
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 7, 31)), 30);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 6, 30)), 0);
    EXPECT_EQ(Series.ItemOnOrBefore(Day(2012, 6, 30)), nullptr);

    Series.SetDailyBetween(Day(2012, 7, 11), Day(2012, 7, 20), 30);
    EXPECT_EQ(Series.Count(), 2) << "writing the value in force adds nothing";

    TDailySingle carried;
    carried.SetCarryFwd(true);
    carried.SetDailyByMonth(201207, 0, 30);
    // With carry forward no closing entry is written, so the value holds on after July.
    EXPECT_EQ(EntriesOf(carried), (TFloatEntries{{Day(2012, 7, 1), 30}}));
    EXPECT_FLOAT_EQ(carried.ValueAt(Day(2013, 1, 1)), 30);
}

TEST_F(UndoDaily, RangeWritesKeepWhatFollowsAndDropRepeats)
{
    Series.SetDailyByMonth(201207, 0, 30);
    Series.SetDailyByMonth(201208, 0, 40);
    Series.SetDailyByMonth(201209, 0, 40);
    // September repeats August's 40 and adds no entry; the closing 0 moves from 1 September to 1
    // October.
    EXPECT_EQ(EntriesOf(Series),
              (TFloatEntries{{Day(2012, 7, 1), 30}, {Day(2012, 8, 1), 40}, {Day(2012, 10, 1), 0}}));

    // Over the change at 1 August: the entry inside the range goes.
    Series.SetDailyBetween(Day(2012, 7, 20), Day(2012, 8, 10), 50);
    // 40 was in force after the range, so it starts again on 11 August although its own entry of 1
    // August is gone.
    EXPECT_EQ(
        EntriesOf(Series),
        (TFloatEntries{
            {Day(2012, 7, 1), 30}, {Day(2012, 7, 20), 50}, {Day(2012, 8, 11), 40}, {Day(2012, 10, 1), 0}}));

    // Back to what was there: the series merges again.
    Series.SetDailyBetween(Day(2012, 7, 20), Day(2012, 7, 31), 30);
    // The write above removed the entry of 20 July and left 50 from 1 August. This one turns that
    // into 40, which makes the 40 of 11 August a repeat, so it goes.
    Series.SetDailyBetween(Day(2012, 8, 1), Day(2012, 8, 10), 40);
    EXPECT_EQ(EntriesOf(Series),
              (TFloatEntries{{Day(2012, 7, 1), 30}, {Day(2012, 8, 1), 40}, {Day(2012, 10, 1), 0}}));

    // An empty range writes no day.
    Series.SetDailyBetween(Day(2012, 7, 10), Day(2012, 7, 9), 99);
    EXPECT_EQ(Series.Count(), 3);
}

TEST_F(UndoDaily, TotalsMeansAndSingleDays)
{
    // The total is spread evenly: 90 over the nine days from 21 to 29 February is 10 a day.
    Series.SetTotalByMonth(201202, 3, 90);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 2, 21)), 10);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 2, 29)), 10);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 3, 1)), 0);
    EXPECT_FLOAT_EQ(Series.TotalByMonth(201202, 3), 90);
    EXPECT_FLOAT_EQ(Series.TotalByMonth(201202, 0), 90);
    EXPECT_FLOAT_EQ(Series.DailyByMonth(201202, 0), 90.0f / 29);
    // A range that ends before it starts has no days; its mean has to be 0, not a division by
    // zero.
    EXPECT_FLOAT_EQ(Series.TotalBetween(Day(2012, 3, 1), Day(2012, 2, 1)), 0);
    EXPECT_FLOAT_EQ(Series.DailyBetween(Day(2012, 3, 1), Day(2012, 2, 1)), 0);

    // The whole amount lands on the first day and the others get 0, so the mean over the ten days
    // is 50 / 10 = 5.
    Series.SetFirstByMonth(201207, 1, 50);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 7, 1)), 50);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 7, 2)), 0);
    EXPECT_FLOAT_EQ(Series.DailyByMonth(201207, 1), 5);
    Series.SetLastByMonth(201207, 2, 20);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 7, 19)), 0);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 7, 20)), 20);
    EXPECT_FLOAT_EQ(Series.ValueAt(Day(2012, 7, 21)), 0);

    TDailySingle carried;
    carried.SetCarryFwd(true);
    carried.SetDailyByMonth(201206, 0, 7);
    // June's 7 would run on through July. The write has to clear it from the other 30 days, or the
    // total would be 31 + 30 * 7 = 241.
    carried.SetFirstByMonth(201207, 0, 31);
    EXPECT_FLOAT_EQ(carried.ValueAt(Day(2012, 7, 2)), 0) << "the amount stays on its day";
    EXPECT_FLOAT_EQ(carried.TotalByMonth(201207, 0), 31);

    // Month code 0 names no month.
    Series.SetDailyByMonth(0, 0, 5);
    EXPECT_FLOAT_EQ(Series.DailyByMonth(0, 0), 0);
    EXPECT_FLOAT_EQ(Series.TotalByMonth(0, 0), 0);

    // A month of no particular year.
    TDailySingle calendarMonths;
    calendarMonths.SetDailyByMonth(7, 0, 3);
    EXPECT_EQ(calendarMonths.Items(0)->Date(), 182);
}

TEST_F(UndoDaily, LookupIsRightOverManyEntries)
{
    // Alternating values every day: one entry a day over four years.
    const int first = Day(2010, 1, 1);
    const int last = Day(2013, 12, 31);
    // Neighbouring days differ, so nothing merges and the lookup has 1461 entries to search.
    for (int day = first; day <= last; ++day)
        Series.SetValueAt(day, static_cast<float>(day % 2));
    EXPECT_EQ(Series.Count(), last - first + 1);
    // Three days beyond either end are read too: before the first entry the value is 0, after the
    // last it stays in force, and on neither side is there an index.
    for (int day = first - 3; day <= last + 3; ++day) {
        const float expected = day < first ? 0.0f : static_cast<float>(std::min(day, last) % 2);
        ASSERT_FLOAT_EQ(Series.ValueAt(day), expected) << day;
        ASSERT_EQ(Series.IndexOn(day), day < first || day > last ? -1 : day - first) << day;
    }
    EXPECT_FLOAT_EQ(Series.TotalBetween(first, first + 9), 5);
}

TEST_F(UndoDaily, BooleanRangesReadAnyOrEvery)
{
    TDailyBoolean flags;
    // By default a range is true when all its days are, and with TrueIfAny when at least one is.
    // An empty range is therefore true in the first mode and false in the second.
    flags.SetByMonth(201207, 2, true);
    EXPECT_FALSE(flags.ByMonth(201207, 0)) << "not every day";
    EXPECT_TRUE(flags.ByMonth(201207, 2));
    EXPECT_TRUE(flags.ValueBetween(Day(2012, 7, 5), Day(2012, 7, 4))) << "empty range: not TrueIfAny";
    flags.SetTrueIfAny(true);
    EXPECT_TRUE(flags.ByMonth(201207, 0));
    EXPECT_FALSE(flags.ByMonth(201207, 1));
    EXPECT_FALSE(flags.ValueBetween(Day(2012, 7, 5), Day(2012, 7, 4)));
    EXPECT_FALSE(flags.ByMonth(0, 0));
    EXPECT_FALSE(flags.ValueAt(Day(2012, 7, 21)));
}

TEST_F(UndoDaily, DroppingKeepsTheValueInForceAndTheLastEntry)
{
    Series.SetCarryFwd(true);
    Series.SetValueAt(Day(2012, 6, 1), 20);
    Series.SetValueAt(Day(2012, 8, 1), 40);
    // The entry of 1 June goes, but its 20 was still in force, so it is set down again on 1 July.
    Series.DropBefore(201207);
    EXPECT_EQ(EntriesOf(Series), (TFloatEntries{{Day(2012, 7, 1), 20}, {Day(2012, 8, 1), 40}}));

    Series.SetValueAt(Day(2012, 9, 1), 50);
    Series.DropAfter(201207);
    EXPECT_EQ(EntriesOf(Series), (TFloatEntries{{Day(2012, 7, 1), 20}, {Day(2012, 9, 1), 50}}))
        << "the last entry is never dropped";

    TDailySingle later;
    later.SetValueAt(Day(2013, 1, 1), 5);
    later.DropAfter(201207);
    EXPECT_EQ(later.Count(), 1);
    later.DropBefore(201301);
    EXPECT_EQ(EntriesOf(later), (TFloatEntries{{Day(2013, 1, 1), 5}}));
}

TEST_F(UndoDaily, MovingByYearsNeverMakesAnInvalidDate)
{
    Series.SetCarryFwd(true);
    Series.SetValueAt(Day(2012, 2, 28), 1);
    Series.SetValueAt(Day(2012, 2, 29), 2);
    Series.SetValueAt(Day(2012, 3, 1), 3);
    // 29 February becomes 28 February 2013 and meets the entry moved there from the 28th; the
    // later value, 2, wins. Moving back does not bring the 29th back.
    Series.MoveYear(1);
    EXPECT_EQ(EntriesOf(Series), (TFloatEntries{{Day(2013, 2, 28), 2}, {Day(2013, 3, 1), 3}}));
    Series.MoveYear(-1);
    EXPECT_EQ(EntriesOf(Series), (TFloatEntries{{Day(2012, 2, 28), 2}, {Day(2012, 3, 1), 3}}));
}

TEST_F(UndoDaily, EditsAreUndoneWithTheirEntries)
{
    Series.SetDailyByMonth(201207, 0, 30);
    Series.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    // Zeroed so that the count covers the two edits below and not the earlier write.
    Owner.Notifications = 0;
    Series.SetDailyBetween(Day(2012, 7, 11), Day(2012, 7, 20), 60);
    Series.DropBefore(201208);
    EXPECT_GT(Owner.Notifications, 0);
    // The snapshot is a second older than this moment, and the edits were made at the moment
    // itself. Undoing to it brings back the snapshot, dropped entries included.
    Series.Undo(before);
    EXPECT_EQ(EntriesOf(Series), (TFloatEntries{{Day(2012, 7, 1), 30}, {Day(2012, 8, 1), 0}}));
    EXPECT_FLOAT_EQ(Series.DailyByMonth(201207, 2), 30);
}

TEST_F(UndoDaily, StreamRoundTripAndDisorderedEntries)
{
    Series.SetDailyByMonth(201207, 0, 30);
    TStream stream;
    Series.WriteStream(stream);
    TStream expected;
    // A count, then day and value for each entry, four bytes apiece: 4 + 2 * 8 = 20 bytes.
    expected.WriteInt32(2);
    expected.WriteInt32(Day(2012, 7, 1));
    expected.WriteSingle(30);
    expected.WriteInt32(Day(2012, 8, 1));
    expected.WriteSingle(0);
    EXPECT_EQ(BytesOf(stream), BytesOf(expected));
    TDailySingle copy;
    copy.ReadStream(stream);
    EXPECT_EQ(EntriesOf(copy), EntriesOf(Series));

    // Entries out of order, and two on one day: put in order, the later kept.
    TStream disordered;
    disordered.WriteInt32(3);
    for (const auto& [day, value] : TFloatEntries{{20, 2}, {10, 1}, {20, 3}}) {
        disordered.WriteInt32(day);
        disordered.WriteSingle(value);
    }
    copy.ReadStream(disordered);
    EXPECT_EQ(EntriesOf(copy), (TFloatEntries{{10, 1}, {20, 3}}));

    TStream tooMany;
    // The count promises 1000 entries but just four bytes follow, so the record has to be refused.
    tooMany.WriteInt32(1000);
    tooMany.WriteInt32(1);
    TDailyBoolean flags;
    EXPECT_THROW(flags.ReadStream(tooMany), EFileFormatError);
}

TEST(UndoSingleArray, FixedArraysIndexFromOneAndStreamTheirValues)
{
    TManualClock clock;
    TNotifyCounter owner;
    TUndoSingleArray24 halves(&owner);
    for (int i = 1; i <= 24; ++i)
        halves.SetValue(i, i * 1.5f);
    EXPECT_EQ(owner.Notifications, 24);
    EXPECT_THROW(halves.Value(25), std::out_of_range);
    EXPECT_THROW(halves.SetValue(0, 1), std::out_of_range);

    TStream stream;
    halves.WriteStream(stream);
    // The array writes its values alone, with no count: 24 * 4 = 96 bytes, and 12 * 4 = 48 for the
    // shorter one below.
    EXPECT_EQ(stream.Size(), 96);
    TUndoSingleArray24 copy;
    copy.ReadStream(stream);
    for (int i = 1; i <= 24; ++i)
        EXPECT_FLOAT_EQ(copy.Value(i), i * 1.5f) << i;

    TUndoSingleArray12 months;
    months.SetValue(12, 7);
    months.SaveSnapshot();
    clock.AdvanceSeconds(1);
    const TDateTime before = clock.Value();
    months.SetValue(12, 8);
    months.Undo(before);
    EXPECT_FLOAT_EQ(months.Value(12), 7);
    EXPECT_THROW(months.Value(13), std::out_of_range);
    TStream twelve;
    months.WriteStream(twelve);
    EXPECT_EQ(twelve.Size(), 48);
}

} // namespace
