/*
 * Checks how births are spread over the weeks from a start date, and the list that owns such
 * spreads. A spread normally holds percentages; dropping, merging or switching validation on
 * scales them back to a total of 100, while writing a single week does not. With validation off
 * the weeks can hold plain numbers instead. Most worked figures start from the default spread of
 * ten weeks, 7, 15, 19, 17, 12, 10, 8, 6, 4 and 2 %.
 */
#include "events/BirthSpread.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Copies the weeks out, so that one comparison covers their number as well as their values.
std::vector<float> WeeksOf(const TBirthSpread& Spread)
{
    std::vector<float> weeks;
    for (int w = 0; w < Spread.Weeks(); ++w)
        weeks.push_back(Spread.PctByWeek(w));
    return weeks;
}

float Sum(const std::vector<float>& Values)
{
    float sum = 0;
    for (float v : Values)
        sum += v;
    return sum;
}

class BirthSpread : public ::testing::Test
{
protected:
    // Month names in the date strings depend on the default locale, which belongs to the whole
    // program. TearDown puts the C locale back so that later tests do not inherit this one.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The owner is declared before the list, so it is built first and destroyed last and outlives
    // the list that notifies it.
    TNotifyCounter Owner;
    TBirthSpreadList List{&Owner};
    // Each call adds another default spread, so a test can change two of them independently.
    TBirthSpread& Default() { return *List.AddDefaultSpread(); }
};

TEST_F(BirthSpread, NewSpreadIsOneWeekOfAll)
{
    TBirthSpread spread;
    EXPECT_EQ(WeeksOf(spread), std::vector<float>{100});
    EXPECT_EQ(spread.EmptyPct(), 0);
    EXPECT_TRUE(spread.AutoValidate());
    EXPECT_EQ(spread.Code(), QLatin1Char('J'));
    EXPECT_FALSE(spread.IsInUse());
    EXPECT_TRUE(spread.CanDelete());
}

TEST_F(BirthSpread, WritingAWeekBeyondTheListAddsEmptyWeeks)
{
    TBirthSpread spread;
    // Weeks 1 to 4 are filled with 0 to reach week 5. The 100 of week 0 stays although the total
    // is now 103.
    spread.SetPctByWeek(5, 3);
    EXPECT_EQ(WeeksOf(spread), (std::vector<float>{100, 0, 0, 0, 0, 3}));
    spread.SetPctByWeek(2, -4);
    EXPECT_EQ(spread.PctByWeek(2), 0) << "a negative share counts as none";
    EXPECT_EQ(spread.PctByWeek(9), 0);
    // A day belongs to week day / 7, so 13 and 8 both add their 1.5 to week 1.
    spread.AddPctByDay(13, 1.5f);
    spread.AddPctByDay(8, 1.5f);
    EXPECT_EQ(spread.PctByWeek(1), 3) << "days 7 to 13 are week 1";
    // The share of a week is spread evenly over its days: day 35 is the first of week 5, with 3 /
    // 7.
    EXPECT_FLOAT_EQ(spread.PctByDay(35), 3.0f / 7);
}

TEST_F(BirthSpread, FiguresOfTheDefaultSpread)
{
    TBirthSpread& spread = Default();
    EXPECT_EQ(spread.Name(), "Default");
    EXPECT_EQ(WeeksOf(spread), (std::vector<float>{7, 15, 19, 17, 12, 10, 8, 6, 4, 2}));
    // Each week counts at its middle: the week numbers weighted by their shares give 3.42, and
    // half a week more gives 3.92. Times 7, that is the 27.44 days behind the mean date below.
    EXPECT_NEAR(spread.MeanWeek(), 3.92, 1e-9);
    EXPECT_EQ(spread.MeanWeekAsString(), "3.9");
    EXPECT_EQ(spread.CumPctByWeek(2), 41);
    EXPECT_EQ(spread.MaxPct(), 19);
    EXPECT_EQ(spread.EmptyPct(), 0);

    const TDateTime start = EncodeDate(2013, 7, 15);
    spread.SetStartDate(start);
    EXPECT_EQ(spread.EndDate(), start + 70);
    EXPECT_EQ(spread.StartMonth(), 7);
    // Ten weeks from 15 July end on 23 September, and the axis covers each month touched in full.
    EXPECT_EQ(spread.MonthAxisDays(), 31 + 31 + 30) << "July to September";
    EXPECT_EQ(spread.StartDateAsString(), "15 Jul 13");
    EXPECT_EQ(spread.MeanDateAsString(), "11 Aug 13") << "27.44 days on";
    // Ten days hold all of week 0 and three days of week 1, so 3 / 7 of its 15 % are added to the
    // 7. PctAfter gives the rest up to 100.
    EXPECT_FLOAT_EQ(spread.PctBefore(start + 10), 7 + 15.0f * 3 / 7);
    EXPECT_FLOAT_EQ(spread.PctAfter(start + 10), 100 - (7 + 15.0f * 3 / 7));
}

TEST_F(BirthSpread, ValidationAndConversions)
{
    TBirthSpread spread;
    // With validation off the two weeks may total 40; switching it on again scales them by 100 /
    // 40, to 75 and 25.
    spread.SetAutoValidate(false);
    spread.SetPctByWeek(0, 30);
    spread.SetPctByWeek(1, 10);
    spread.SetAutoValidate(true);
    EXPECT_EQ(WeeksOf(spread), (std::vector<float>{75, 25}));

    // Of 200 animals 75 % are 150. Validation has to go off with the conversion, or the numbers
    // would be scaled back to a total of 100.
    spread.ConvertToNumbers(200);
    EXPECT_FALSE(spread.AutoValidate());
    EXPECT_EQ(WeeksOf(spread), (std::vector<float>{150, 50}));
    spread.ConvertToPercentages(200);
    EXPECT_TRUE(spread.AutoValidate());
    EXPECT_EQ(WeeksOf(spread), (std::vector<float>{75, 25}));

    TBirthSpread empty;
    empty.SetAutoValidate(false);
    empty.SetPctByWeek(0, 0);
    empty.SetAutoValidate(true);
    EXPECT_EQ(WeeksOf(empty), std::vector<float>{0}) << "nothing to scale";
}

TEST_F(BirthSpread, DroppingTheEarliestOrLatestCalvings)
{
    TBirthSpread& earliest = Default();
    // The 20 % take the 7 of week 0 and 13 of the 15 in week 1. The emptied week stays in place as
    // 0, so the later weeks keep their dates.
    earliest.DropEarliestPct(20);
    const std::vector<float> weeks = WeeksOf(earliest);
    EXPECT_EQ(weeks[0], 0);
    EXPECT_FLOAT_EQ(weeks[1], 2 * 100.0f / 80) << "2 of the 15 left, scaled back to 100";
    EXPECT_FLOAT_EQ(weeks[2], 19 * 100.0f / 80);
    EXPECT_FLOAT_EQ(Sum(weeks), 100);
    EXPECT_TRUE(earliest.AutoValidate());

    TBirthSpread& latest = Default();
    // The 5 % take the 2 of week 9 and 3 of the 4 in week 8, and the 1 left is scaled by 100 / 95.
    latest.DropLatestPct(5);
    EXPECT_EQ(latest.PctByWeek(9), 0);
    EXPECT_FLOAT_EQ(latest.PctByWeek(8), 1 * 100.0f / 95);
    EXPECT_FLOAT_EQ(Sum(WeeksOf(latest)), 100);
}

TEST_F(BirthSpread, DropBeforeMovesTheStartByWholeWeeks)
{
    TBirthSpread& spread = Default();
    const TDateTime start = EncodeDate(2013, 8, 1);
    spread.SetStartDate(start);
    // The cut falls on the second day of week 1, and a week that has begun goes as a whole. The
    // start moves on by 14 days, and the remaining 100 - 22 = 78 % are scaled to 100.
    spread.DropBefore(start + 8);
    EXPECT_EQ(spread.StartDate(), start + 14);
    EXPECT_EQ(spread.Weeks(), 8);
    EXPECT_FLOAT_EQ(spread.PctByWeek(0), 19 * 100.0f / 78);
    EXPECT_FLOAT_EQ(Sum(WeeksOf(spread)), 100);

    // From the new start it is 86 days to the cut, rounded up to 13 weeks or 91 days. The start
    // moves all that way although only 8 weeks were there to drop.
    spread.DropBefore(start + 100);
    EXPECT_EQ(spread.Weeks(), 0);
    EXPECT_EQ(spread.StartDate(), start + 105) << "whole weeks on";
}

TEST_F(BirthSpread, MergeWithAnEarlierSpreadStartsAtItsStart)
{
    TBirthSpread& spread = Default();
    const TDateTime start = EncodeDate(2013, 8, 15);
    spread.SetStartDate(start);
    TBirthSpread earlier;
    earlier.SetStartDate(start - 14);

    // The other spread starts two weeks earlier, so the ten weeks move back by two and make
    // twelve. The weight of 1 gives both equal parts: 100 / 2 = 50 in week 0 and 7 / 2 = 3.5 in
    // week 2.
    spread.Merge(earlier, 1);
    EXPECT_EQ(spread.StartDate(), start - 14);
    EXPECT_TRUE(spread.AutoValidate());
    ASSERT_EQ(spread.Weeks(), 12);
    EXPECT_FLOAT_EQ(spread.PctByWeek(0), 50);
    EXPECT_FLOAT_EQ(spread.PctByWeek(1), 0);
    EXPECT_FLOAT_EQ(spread.PctByWeek(2), 3.5f);
    EXPECT_FLOAT_EQ(Sum(WeeksOf(spread)), 100);

    TBirthSpread later;
    TBirthSpread undated;
    later.SetStartDate(start + 7);
    undated.Merge(later, 3);
    EXPECT_EQ(undated.StartDate(), start + 7) << "a spread without a start takes the other's";
    EXPECT_EQ(WeeksOf(undated), std::vector<float>{100});
}

TEST_F(BirthSpread, NonRandomPlacesAnimalsByTheRunningTotal)
{
    TBirthSpread& spread = Default();
    spread.SetStartDate(EncodeDate(2013, 8, 15));
    // An animal's place in the total is turned into a percentage, and it goes to the first week
    // whose running total is above that. With no animals there is no percentage, and week 0 is the
    // answer.
    EXPECT_EQ(spread.NonRandomWeek(100, 0), 0);
    EXPECT_EQ(spread.NonRandomWeek(100, 7), 1) << "7 is not below the 7 of week 0";
    EXPECT_EQ(spread.NonRandomWeek(100, 99), 9);
    EXPECT_EQ(spread.NonRandomWeek(0, 3), 0);

    // Days are counted from the start date rounded to the nearest multiple of 7, not from the date
    // itself.
    const int base = static_cast<int>(std::nearbyint(spread.StartDate() / 7)) * 7;
    EXPECT_EQ(spread.NonRandomDay(100, 0), base);
    EXPECT_EQ(spread.NonRandomDay(100, 7), base + 6) << "week 0 reaches 7 % on its last day";
}

TEST_F(BirthSpread, NonRandomEndsOnASpreadThatNeverReachesTheShare)
{
    // The weeks reach only 40 %, while animal 9 of 10 stands at 90 %, so the search must end at
    // the last week and day. Start date 70 is a multiple of 7, so rounding does not move it.
    TBirthSpread spread;
    spread.SetAutoValidate(false);
    spread.SetPctByWeek(0, 20);
    spread.SetPctByWeek(1, 20);
    spread.SetStartDate(70);
    EXPECT_EQ(spread.NonRandomWeek(10, 9), 1) << "the last week";
    EXPECT_EQ(spread.NonRandomDay(10, 9), 70 + 13) << "the last day";

    spread.Clear();
    EXPECT_EQ(spread.NonRandomWeek(10, 9), 0);
    EXPECT_EQ(spread.NonRandomDay(10, 9), 70);
}

TEST_F(BirthSpread, RecordOfTheCurrentLayoutInEverySaveMode)
{
    TBirthSpread spread;
    spread.SetName("Ab");
    spread.SetPctByWeek(1, 0.5f);
    spread.SetStartDate(2);
    spread.SetSystem(true);
    const std::vector<int> expected{2, 0, 0, 0, 'A', 'b',                            // name
                                    2, 0, 0, 0, 0,   0,   0xC8, 0x42, 0, 0, 0, 0x3F, // 100, 0.5
                                    0, 0, 0, 0, 0,   0,   0,    0x40,                // day 2
                                    1};
    // The save mode makes no difference to this record, so the same bytes are expected in each.
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        spread.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), expected) << mode;
    }

    TStream stream;
    spread.WriteStream(stream);
    TBirthSpread copy;
    copy.ReadStream(stream);
    EXPECT_EQ(copy.Name(), "Ab");
    EXPECT_EQ(WeeksOf(copy), (std::vector<float>{100, 0.5f}));
    EXPECT_EQ(copy.StartDate(), 2);
    EXPECT_TRUE(copy.System());
    EXPECT_TRUE(stream.AtEnd());
}

// The old layout has a fixed 24 weeks, with neither a count nor a start date.
TEST_F(BirthSpread, OlderFilesHoldTwentyFourWeeks)
{
    TStream stream;
    stream.WriteString("Old");
    for (const float week : {40.0f, 0.0f, 60.0f})
        stream.WriteSingle(week);
    // The -1 in week 10 must be read as none, or it would keep the spread from being shortened to
    // three weeks. The 0 of week 1 stays, as it lies between weeks with calvings.
    for (int w = 3; w < 24; ++w)
        stream.WriteSingle(w == 10 ? -1.0f : 0.0f);
    stream.WriteBoolean(true);

    // The version has to be in force while ReadStream runs, since the stream itself does not tell
    // which layout it holds.
    TReadingVersionScope version(6313);
    TBirthSpread spread;
    spread.ReadStream(stream);
    EXPECT_EQ(WeeksOf(spread), (std::vector<float>{40, 0, 60})) << "weeks without calvings at the end go";
    EXPECT_TRUE(spread.System());
    EXPECT_TRUE(stream.AtEnd());
}

TEST_F(BirthSpread, DamagedRecordsAreRefused)
{
    TStream stream;
    stream.WriteString("X");
    // A thousand weeks would take 4000 bytes, so the count has to be held against what is left in
    // the stream.
    stream.WriteInt32(1000); // weeks, with 9 bytes left
    stream.WriteDouble(0);
    stream.WriteBoolean(false);
    TBirthSpread spread;
    EXPECT_THROW(spread.ReadStream(stream), EFileFormatError);

    // The same for the list: a count of 200 with three bytes behind it.
    TStream list = StreamOf({200, 0, 0, 0, 1, 2, 3});
    EXPECT_THROW(List.ReadStream(list), EFileFormatError);
}

TEST_F(BirthSpread, UndoRestoresEveryValue)
{
    TManualClock clock;
    TBirthSpread& spread = Default();
    spread.SetStartDate(100);
    const std::vector<float> before = WeeksOf(spread);
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    spread.SaveSnapshot();
    clock.AdvanceSeconds(1);

    spread.SetName("Changed");
    spread.SetSystem(true);
    // This drops weeks 0 and 1 and moves the start to 114, and the next line lengthens the spread
    // again to 13 weeks. Undo thus has to restore the number of weeks as well as their values.
    spread.DropBefore(108);
    spread.SetPctByWeek(12, 4);
    spread.Undo(moment);

    EXPECT_EQ(spread.Name(), "Default");
    EXPECT_FALSE(spread.System());
    EXPECT_EQ(spread.StartDate(), 100);
    EXPECT_EQ(WeeksOf(spread), before);
}

TEST_F(BirthSpread, ListNamesNewSpreads)
{
    EXPECT_EQ(List.AddItem()->Name(), "Calving Spread");
    // The name is taken already, so a number is added to keep the two apart.
    EXPECT_EQ(List.AddItem()->Name(), "Calving Spread 2");
    EXPECT_GT(Owner.Notifications, 0);

    TBirthSpreadList empty;
    // An empty list makes its default spread when first asked for it; the second call returns the
    // same one and adds nothing.
    TBirthSpread* spread = empty.DefaultSpread();
    EXPECT_EQ(spread->Name(), "Default");
    EXPECT_EQ(empty.DefaultSpread(), spread);
    EXPECT_EQ(empty.Count(), 1);
}

} // namespace
