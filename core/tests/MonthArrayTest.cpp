/*
 * Checks arrays that store values by month code, such as 201207, and sub-code: 0 for the whole
 * month, 1 to 3 for its thirds. The tests cover how month and thirds are derived from each other,
 * how lookup by key survives new, dropped and moved items, and how the contents are streamed,
 * undone and copied into daily series. Dropped and cleared items stay in the array but are no
 * longer valid, which is why Count and ValidCount are checked separately. Setters ignore a key
 * that no month has, whereas reading such a key from a stream throws.
 */
#include "core/calendar/MonthArray.h"

#include "TestObjects.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/UndoDaily.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class MonthArray : public ::testing::Test
{
protected:
    TManualClock Clock;
    TNotifyCounter Owner;
};

// The reading and writing rules of the float arrays, one case a row: the
// writes in order, then what the month and each third read.
TEST_F(MonthArray, FloatRulesByDataType)
{
    struct Write
    {
        int SubCode;
        float Value;
    };
    struct Case
    {
        // Worked numbers for the rows: a rate of 30 with one third at 60 reads (30 + 60 + 30) / 3
        // = 40 for the month; a total of 90 splits into 30 a third, and raising one to 60 gives
        // 120.
        const char* Name;
        TDataType Type;
        std::vector<Write> Writes;
        float Month;
        float Thirds[3];
    };
    const Case cases[] = {
        {"rate: a month's rate holds in each third", dtRate, {{0, 30}}, 30, {30, 30, 30}},
        {"rate: one third set, the others keep the month's rate",
         dtRate,
         {{0, 30}, {2, 60}},
         40,
         {30, 60, 30}},
        {"rate: the month written over thirds sets every third",
         dtRate,
         {{0, 30}, {2, 60}, {0, 45}},
         45,
         {45, 45, 45}},
        {"rate: a third set in an empty month", dtRate, {{1, 9}}, 3, {9, 0, 0}},
        {"rate: a sub-code above 3 is ignored", dtRate, {{0, 30}, {4, 99}}, 30, {30, 30, 30}},
        {"total: a third of the month's amount", dtTotal, {{0, 90}}, 90, {30, 30, 30}},
        {"total: the month sums its thirds", dtTotal, {{0, 90}, {1, 60}}, 120, {60, 30, 30}},
        {"end point: the last third stands for the month", dtEndPoint, {{3, 1500}}, 1500, {0, 0, 1500}},
        {"end point: the month stands for the last third", dtEndPoint, {{0, 1500}}, 1500, {0, 0, 1500}},
        {"end point: both kept apart", dtEndPoint, {{0, 1500}, {3, 1200}}, 1500, {0, 0, 1200}},
        {"simple: no rule links month and thirds", dtSimple, {{0, 10}, {2, 4}}, 10, {0, 4, 0}},
    };
    for (const Case& c : cases) {
        // A new array for each row, so no item from an earlier row can affect the rule under test.
        TMonthSingleArray array(&Owner);
        array.SetDataType(c.Type);
        for (const Write& w : c.Writes)
            array.SetByCode1(201207, w.SubCode, w.Value);
        EXPECT_FLOAT_EQ(array.ByCode(201207), c.Month) << c.Name;
        for (int third = 1; third <= 3; ++third)
            EXPECT_FLOAT_EQ(array.ByCode1(201207, third), c.Thirds[third - 1])
                << c.Name << ", third " << third;
        // Writing July must not show in August, the neighbour in the slot table.
        EXPECT_FLOAT_EQ(array.ByCode(201208), 0) << c.Name << ": a month never set";
    }
}

TEST_F(MonthArray, WholeMonthWritesOfBooleanIntegerAndTextCreateNothingEmpty)
{
    TMonthIntegerArray numbers(&Owner);
    numbers.SetByCode(201207, 0);
    EXPECT_EQ(numbers.Count(), 0);
    // The item exists from here on, so the 0 written next is stored. The same 0 created nothing in
    // the empty array above.
    numbers.SetByCode(201207, 5);
    numbers.SetByCode(201207, 0);
    EXPECT_EQ(numbers.ValidCount(), 1) << "an existing item stores 0 and stays valid";
    EXPECT_EQ(numbers.ByCode(201207), 0);

    TMonthStringArray names(&Owner);
    names.SetByCode(201207, QString());
    EXPECT_EQ(names.Count(), 0);

    TMonthBooleanArray flags(&Owner);
    flags.SetByCode(201207, false);
    EXPECT_EQ(flags.Count(), 0);
    flags.SetByCode1(201207, 2, true);
    EXPECT_TRUE(flags.ByCode1(201207, 2));
    // For booleans a third does not make the whole month true; no value is derived as it is for
    // floats.
    EXPECT_FALSE(flags.ByCode(201207));
    // The 5 adds up as follows: writing 5 creates an item and changes its value, writing 0 changes
    // it again, and the flag of the second third is created and changed. The three empty writes
    // give no notice.
    EXPECT_EQ(Owner.Notifications, 5) << "each creation and each change of a value";
}

TEST_F(MonthArray, LookupStaysRightWhateverTheOrderOfYears)
{
    TMonthIntegerArray array;
    // Each later key lies in an earlier year, so the slot table is rebased
    // again and again; codes of no year have keys of their own.
    const int codes[] = {201307, 201207, 201212, 199001, 210012, 190001, 7, 3, 201306};
    int value = 1;
    for (const int code : codes)
        array.SetByCode(code, value++);
    // The lookups come after all the insertions, so an entry that a later change of the slot table
    // misplaced would be found here.
    value = 1;
    for (const int code : codes)
        EXPECT_EQ(array.ByCode(code), value++) << code;
    EXPECT_EQ(array.ByCode(201308), 0);
    EXPECT_EQ(array.ByCode(8), 0);
    EXPECT_EQ(array.ByCode(189912), 0);
    // Codes without a year compare as plain numbers, so 3 comes before 190001.
    EXPECT_EQ(array.EarliestNonEmptyCode(), 3);
    EXPECT_EQ(array.LatestNonEmptyCode(), 210012);

    // Keys that no month has are neither read nor written.
    for (const int code : {201213, 0, 250001, 189912}) {
        array.SetByCode(code, 9);
        EXPECT_EQ(array.ByCode(code), 0) << code;
    }
    EXPECT_EQ(array.ByCode(201301), 0) << "month 13 must not land on the next January";
    EXPECT_EQ(array.Count(), 9);
    TMonthSingleArray floats;
    // dtSimple keeps month and thirds independent, so no derived value can hide where a stray
    // write went.
    floats.SetDataType(dtSimple);
    floats.SetByCode1(201207, 5, 1);
    EXPECT_EQ(floats.Count(), 0);
    EXPECT_FLOAT_EQ(floats.ByCode1(201208, 0), 0);
}

TEST_F(MonthArray, ClearDropAndReuseKeepTheItems)
{
    TMonthIntegerArray array(&Owner);
    for (int code = 201207; code <= 201212; ++code)
        array.SetByCode(code, code);
    // Both limits are kept: of the six months, 201209 to 201211 remain valid.
    array.DropBefore(201209);
    array.DropAfter(201211);
    EXPECT_EQ(array.ValidCount(), 3);
    EXPECT_EQ(array.ValidItems(0)->MonthCode(), 201209);
    // An index past the valid items gives null, although the array still holds six items.
    EXPECT_EQ(array.ValidItems(3), nullptr);
    EXPECT_EQ(array.ByCode(201207), 0);
    EXPECT_EQ(array.EarliestNonEmptyCode(), 201209);
    EXPECT_EQ(array.LatestNonEmptyCode(), 201211);

    array.Clear();
    EXPECT_EQ(array.ValidCount(), 0);
    EXPECT_EQ(array.EarliestNonEmptyCode(), 0);
    // In an empty array this write of 0 would create nothing. Here the cleared item for July is
    // found and made valid again, so Count stays at 6.
    array.SetByCode(201207, 0);
    EXPECT_EQ(array.ValidCount(), 1) << "the old item comes back, even for 0";
    EXPECT_EQ(array.Count(), 6);
}

TEST_F(MonthArray, UndoTakesBackCreationsAndValues)
{
    TMonthSingleArray array(&Owner);
    array.SetByCode(201207, 30);
    array.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    // Setting one third also creates the other two with the month's rate of 30, which gives (30 +
    // 60 + 30) / 3 = 40. Undo has to take back all three as well as August.
    array.SetByCode1(201207, 2, 60);
    array.SetByCode(201208, 5);
    EXPECT_FLOAT_EQ(array.ByCode(201207), 40);

    array.Undo(before);
    EXPECT_FLOAT_EQ(array.ByCode(201207), 30) << "the thirds made by the edit are gone again";
    EXPECT_FALSE(array.AnyNonZeroSubCodes(201207));
    EXPECT_FLOAT_EQ(array.ByCode1(201207, 2), 30);
    EXPECT_FLOAT_EQ(array.ByCode(201208), 0);
    EXPECT_EQ(array.ValidCount(), 1);
}

TEST_F(MonthArray, MovingByYearsKeepsLookupRightAlsoAfterUndo)
{
    TMonthIntegerArray array;
    array.SetByCode(201007, 1);
    array.SetByCode(201207, 2);
    array.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    // Moving changes the keys of existing items, so the lookup has to follow: 201207 no longer
    // finds anything.
    array.MoveYear(1);
    EXPECT_EQ(array.ByCode(201107), 1);
    EXPECT_EQ(array.ByCode(201307), 2);
    EXPECT_EQ(array.ByCode(201207), 0);

    // Undo puts the old codes back into the items. The lookup must be brought into line with them,
    // or the moved months would still be found.
    array.Undo(before);
    EXPECT_EQ(array.ByCode(201007), 1);
    EXPECT_EQ(array.ByCode(201207), 2);
    EXPECT_EQ(array.ByCode(201307), 0);
    EXPECT_EQ(array.ByCode(201107), 0);

    // The second item moves to 201007, the code that the first one held until now. A stale lookup
    // entry would return 1 here instead of 2.
    array.MoveYear(-2);
    EXPECT_EQ(array.ByCode(200807), 1);
    EXPECT_EQ(array.ByCode(201007), 2);
}

TEST_F(MonthArray, CopyAndUpdateIntoAnotherRun)
{
    TMonthSingleArray source;
    source.SetDataType(dtTotal);
    source.SetByCode(201206, 1);     // before the source run: left out
    source.SetByCode(201304, 2);     // April of the first year
    source.SetByCode1(201309, 2, 3); // September of the second year: 12 months on
    source.SetByCode(201406, 4);     // lands on the destination's last month
    source.SetByCode(201407, 5);     // 24 months on: still only one year added

    TMonthSingleArray copy;
    copy.SetDataType(dtTotal);
    copy.SetByCode(201101, 9);
    copy.CopyFrom(source);
    // A third set in an empty month of type dtTotal adds only itself, so the five writes make five
    // items.
    EXPECT_EQ(copy.ValidCount(), 5);
    EXPECT_FLOAT_EQ(copy.ByCode1(201309, 2), 3);
    EXPECT_FLOAT_EQ(copy.ByCode(201101), 0);

    TMonthSingleArray dest;
    dest.SetDataType(dtTotal);
    dest.SetByCode(201101, 9);
    // The arguments are the source's start, the destination's end and the destination's start. An
    // item goes to its calendar month in the destination's first year, plus one year if it lies 12
    // or more months after the source's start. September 2013 is 14 months on, so it goes to
    // 201309 plus a year, 201409; July 2014 is 24 months on and goes to 201407.
    dest.UpdateFrom(source, 201207, 201506, 201307);
    EXPECT_EQ(dest.ValidCount(), 4);
    EXPECT_FLOAT_EQ(dest.ByCode(201404), 2);
    EXPECT_FLOAT_EQ(dest.ByCode(201506), 4);
    EXPECT_FLOAT_EQ(dest.ByCode1(201409, 2), 3);
    EXPECT_FLOAT_EQ(dest.ByCode(201407), 5);
    EXPECT_FLOAT_EQ(dest.ByCode(201101), 0);

    // With the end one month earlier, the item for 201506 falls outside. The 4 from the previous
    // update must go too, since each update replaces the contents.
    dest.UpdateFrom(source, 201207, 201505, 201307);
    EXPECT_FLOAT_EQ(dest.ByCode(201506), 0) << "after the destination's end";
    EXPECT_EQ(dest.ValidCount(), 3);

    // Into itself: every item is read before any is overwritten.
    source.UpdateFrom(source, 201207, 201406, 201207);
    EXPECT_FLOAT_EQ(source.ByCode(201304), 2);
    EXPECT_FLOAT_EQ(source.ByCode(201309), 3);
    EXPECT_FLOAT_EQ(source.ByCode(201406), 4);
    // July 2014 lands on 201207 plus one year. September 2013 and June 2014 land on their own
    // months again.
    EXPECT_FLOAT_EQ(source.ByCode(201307), 5);
}

TEST_F(MonthArray, TextInForceAndItsChanges)
{
    TMonthStringArray names(&Owner);
    names.SetByCode(201207, QStringLiteral("Ewes"));
    names.SetByCode(201303, QStringLiteral("Old Ewes"));
    EXPECT_EQ(names.MostRecent(201302), QStringLiteral("Ewes"));
    EXPECT_EQ(names.MostRecent(201306), QStringLiteral("Old Ewes"));
    EXPECT_EQ(names.MostRecent(201206), QString());
    EXPECT_EQ(names.ComboString(201207, 201306), QStringLiteral("Ewes -> Old Ewes"));
    // With the range reversed, only the text in force at the first month is given; Duration
    // likewise answers 1.
    EXPECT_EQ(names.ComboString(201303, 201207), QStringLiteral("Old Ewes"));
    // Counts the months for which the first text holds, both ends included: July to February is 8,
    // however far beyond that the range goes.
    EXPECT_EQ(names.Duration(201207, 201306), 8);
    EXPECT_EQ(names.Duration(201207, 201302), MonthCodeDiff(201207, 201302) + 1);
    EXPECT_EQ(names.Duration(201306, 201207), 1);
    EXPECT_FALSE(names.HasMultipleValues(201207, 201302));
    EXPECT_TRUE(names.HasMultipleValues(201207, 201303));

    // A repeated text is no change.
    names.SetByCode(201305, QStringLiteral("Old Ewes"));
    EXPECT_EQ(names.ComboString(201207, 201306), QStringLiteral("Ewes -> Old Ewes"));
    // Removes the repeat in May but keeps the item in March where the text began, so the text in
    // force stays the same.
    names.RemoveDuplicates(201207, 201306);
    EXPECT_EQ(names.ByCode(201305), QString());
    EXPECT_EQ(names.ByCode(201303), QStringLiteral("Old Ewes"));
    EXPECT_EQ(names.MostRecent(201305), QStringLiteral("Old Ewes"));

    // The text in force at the new start is carried over to it before the earlier items are
    // dropped; otherwise January and February would have no text.
    names.MakeStartMonth(201301);
    EXPECT_EQ(names.ByCode(201301), QStringLiteral("Ewes"));
    EXPECT_EQ(names.ByCode(201207), QString());
    EXPECT_EQ(names.MostRecent(201212), QString()) << "dropped texts are no longer in force";
    EXPECT_EQ(names.ComboString(201301, 201306), QStringLiteral("Ewes -> Old Ewes"));

    names.Clear();
    EXPECT_EQ(names.MostRecent(201306), QString());
}

TEST_F(MonthArray, StreamHoldsExactlyTheValidItems)
{
    TMonthSingleArray array(&Owner);
    array.SetByCode(201207, 30);
    array.SetByCode1(201208, 2, 60);
    array.SetByCode(201209, 1);
    // Leaves September in the array as an item that is not valid, which must not reach the stream.
    array.DropAfter(201208);
    TStream stream;
    array.WriteStream(stream);

    TStream expected;
    expected.WriteInt32(4);
    const struct
    {
        int Code;
        int SubCode;
        // Setting the second third first fills the other two with the month's value, here 0, and
        // then adds its own item. The stream keeps this order of creation: 1, 3, 2.
        float Value;
    } items[] = {{201207, 0, 30}, {201208, 1, 0}, {201208, 3, 0}, {201208, 2, 60}};
    for (const auto& item : items) {
        expected.WriteInt32(item.Code);
        expected.WriteInt32(item.SubCode);
        expected.WriteSingle(item.Value);
    }
    EXPECT_EQ(BytesOf(stream), BytesOf(expected));

    TMonthSingleArray copy;
    copy.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(copy.ValidCount(), 4);
    EXPECT_EQ(copy.Count(), 4) << "the dropped item is not stored";
    // The month is derived again from the thirds that were read: (0 + 60 + 0) / 3 = 20.
    EXPECT_FLOAT_EQ(copy.ByCode(201208), 20);
    EXPECT_FLOAT_EQ(copy.ByCode(201209), 0);
}

TEST_F(MonthArray, ReadingReplacesTheContentsUndoably)
{
    TMonthIntegerArray array(&Owner);
    array.SetByCode(201207, 5);
    array.SetByCode(201208, 6);
    // The pointer is kept to show that reading reuses the item of a known key instead of replacing
    // the object.
    TMonthItem* july = array.Find(201207, 0);
    array.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();

    TStream stream;
    // The record is a count, then code, sub-code and value for each item. August is left out, so
    // reading must drop it.
    stream.WriteInt32(2);
    stream.WriteInt32(201207);
    stream.WriteInt32(0);
    stream.WriteInt32(7);
    stream.WriteInt32(201209);
    stream.WriteInt32(0);
    stream.WriteInt32(8);
    array.ReadStream(stream);
    EXPECT_EQ(array.Find(201207, 0), july) << "the item of a known key is kept";
    EXPECT_EQ(array.ByCode(201207), 7);
    EXPECT_EQ(array.ByCode(201208), 0);
    EXPECT_EQ(array.ByCode(201209), 8);

    // One undo must reverse three kinds of change: the new value in July, the dropped August and
    // the added September.
    array.Undo(before);
    EXPECT_EQ(array.ByCode(201207), 5);
    EXPECT_EQ(array.ByCode(201208), 6);
    EXPECT_EQ(array.ByCode(201209), 0);
}

TEST_F(MonthArray, OlderFilesHaveNoSubCodes)
{
    TStream stream;
    stream.WriteInt32(2);
    stream.WriteInt32(201207);
    stream.WriteSingle(30);
    stream.WriteInt32(201208);
    stream.WriteSingle(std::numeric_limits<float>::quiet_NaN());
    // This version has only code and value per item, so eight bytes each. A reader that expected a
    // sub-code would take the value for one.
    TReadingVersionScope version(6338);
    TMonthSingleArray array;
    array.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_FLOAT_EQ(array.ByCode(201207), 30);
    EXPECT_FLOAT_EQ(array.ByCode(201208), 0) << "a NaN reads empty, not the record before";
    EXPECT_EQ(array.Find(201207, 0)->SubCode(), 0);
}

TEST_F(MonthArray, DamagedKeysAndCountsAreRefused)
{
    struct Case
    {
        int Count;
        int Code;
        int SubCode;
    };
    const Case cases[] = {
        {1, 201213, 0},  // month 13 would be the next January's slot
        {1, 201200, 0},  // month 0
        {1, 201207, 4},  // sub-code 4 would be the next month's slot
        {1, 201207, -1}, // sub-code -1 the previous month's
        {1, 0, 0},       // no month at all
        {1, 1000001, 0}, // year 10000
        {1, 250001, 0},  // years beyond the slot table
        {1, 189912, 0},  {100000, 201207, 0}, {-1, 201207, 0},
    };
    for (const Case& c : cases) {
        TStream stream;
        stream.WriteInt32(c.Count);
        stream.WriteInt32(c.Code);
        stream.WriteInt32(c.SubCode);
        // The value itself is in order, so the refusal must come from the key or the count.
        stream.WriteInt32(1);
        TMonthIntegerArray array;
        EXPECT_THROW(array.ReadStream(stream), EFileFormatError)
            << c.Count << " " << c.Code << "/" << c.SubCode;
    }
}

TEST_F(MonthArray, CopyToDailyFollowsTheDataType)
{
    // Dates are turned into whole day numbers, so adding 30 to the first of July gives the 31st.
    const int july1 = static_cast<int>(EncodeDate(2012, 7, 1));
    const int aug1 = static_cast<int>(EncodeDate(2012, 8, 1));
    const int aug31 = static_cast<int>(EncodeDate(2012, 8, 31));

    TMonthSingleArray rates;
    rates.SetByCode(201207, 30);
    rates.SetByCode1(201208, 1, 10);
    rates.SetByCode1(201208, 3, 40);
    rates.SetByCode(7, 99); // no particular year: not copied
    TDailySingle daily;
    // An old value outside the copied months, there to show that the copy empties the series.
    daily.SetDailyByMonth(201301, 0, 5);
    rates.CopyToDaily(daily, 0);
    EXPECT_FLOAT_EQ(daily.ValueAt(july1), 30);
    EXPECT_FLOAT_EQ(daily.ValueAt(aug1), 10);
    // The thirds cover days 1 to 10, 11 to 20 and 21 to the end of the month, so this is the first
    // day of the second third.
    EXPECT_FLOAT_EQ(daily.ValueAt(aug1 + 10), 0) << "the second third kept the month's rate, none";
    EXPECT_FLOAT_EQ(daily.ValueAt(aug31), 40);
    EXPECT_FLOAT_EQ(daily.DailyByMonth(201301, 0), 0) << "the series is cleared first";
    for (int third = 1; third <= 3; ++third)
        EXPECT_FLOAT_EQ(daily.DailyByMonth(201208, third), rates.ByCode1(201208, third)) << third;

    // Cleared, the month set again, then a third: the whole-month item now
    // comes after the thirds but is no longer read.
    rates.Clear();
    rates.SetByCode(201208, 20);
    rates.SetByCode1(201208, 2, 50);
    rates.CopyToDaily(daily, 0);
    for (int third = 1; third <= 3; ++third)
        EXPECT_FLOAT_EQ(daily.DailyByMonth(201208, third), rates.ByCode1(201208, third)) << third;

    TMonthSingleArray totals;
    totals.SetDataType(dtTotal);
    totals.SetByCode(201207, 31);
    // The second argument chooses where a total goes: 0 spreads it over the days, 31 / 31 = 1 a
    // day; 1 puts it on the first day and 2 on the last.
    totals.CopyToDaily(daily, 0);
    EXPECT_FLOAT_EQ(daily.ValueAt(july1 + 5), 1);
    totals.CopyToDaily(daily, 1);
    EXPECT_FLOAT_EQ(daily.ValueAt(july1), 31);
    EXPECT_FLOAT_EQ(daily.ValueAt(july1 + 1), 0);
    totals.CopyToDaily(daily, 2);
    EXPECT_FLOAT_EQ(daily.ValueAt(july1 + 30), 31);
    EXPECT_FLOAT_EQ(daily.TotalByMonth(201207, 0), 31);

    TMonthSingleArray ends;
    ends.SetDataType(dtEndPoint);
    ends.SetByCode(201207, 1500);
    // An end point has no daily form here. The series still holds the totals copied before, and
    // they must be gone.
    ends.CopyToDaily(daily, 0);
    EXPECT_EQ(daily.Count(), 0);

    TMonthBooleanArray flags;
    flags.SetByCode(201207, true);
    flags.SetByCode1(201208, 2, true);
    TDailyBoolean days;
    flags.CopyToDaily(days);
    EXPECT_TRUE(days.ValueAt(july1 + 30));
    // 10 August is the last day before the second third and 21 August the first day after it; both
    // must stay false.
    EXPECT_FALSE(days.ValueAt(aug1 + 9));
    EXPECT_TRUE(days.ValueAt(aug1 + 10));
    EXPECT_FALSE(days.ValueAt(aug1 + 20));
}

TEST_F(MonthArray, ScaleAndSetWhileTheValueHolds)
{
    TMonthSingleArray array;
    array.SetDataType(dtSimple);
    for (const int code : {201207, 201208, 201209, 201210})
        array.SetByCode(code, 10);
    // Breaks the run of tens in the middle, so October holds a 10 that the loop must not reach.
    array.SetByCode(201209, 20);
    // Starting at August, multiplies by 2 for as long as the month holds 10. August becomes 20 and
    // September, already 20, ends the run.
    array.ScaleWhile(201208, 2, 10);
    EXPECT_FLOAT_EQ(array.ByCode(201207), 10);
    EXPECT_FLOAT_EQ(array.ByCode(201208), 20);
    EXPECT_FLOAT_EQ(array.ByCode(201209), 20) << "stopped at the first other value";
    EXPECT_FLOAT_EQ(array.ByCode(201210), 10);
    // July changes from 10 to 5; August now holds 20, so the run ends after one month.
    array.SetWhile(201207, 5, 10);
    EXPECT_FLOAT_EQ(array.ByCode(201207), 5);
    EXPECT_FLOAT_EQ(array.ByCode(201208), 20);
}

} // namespace
