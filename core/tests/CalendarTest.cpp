/*
 * Checks TCalendar with its two month ranges, Run and Display, its current month and the flags
 * that split a month into thirds. A month is a code of year times 100 plus month, so 201207 is
 * July 2012, and the fixture starts both ranges there for twelve months. The tests go from single
 * ranges and months to what the calendar does across both: eras, expansion, plot widths, undo and
 * the stream. The clock stands still in March 2026, which fixes all that depends on today.
 */
#include "core/calendar/Calendar.h"

#include "LocaleScope.h"
#include "TestObjects.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/Errors.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// The order of the members matters: the locale and the clock are in force before Cal is built,
// since a new calendar takes its first month from today, and Farm exists before Cal is given its
// address.
class Calendar : public ::testing::Test
{
protected:
    Calendar()
    {
        Cal.Run().SetStart1Code(201207);
        Cal.Run().SetCount(12);
        Cal.Display().SetStart1Code(201207);
        Cal.Display().SetCount(12);
    }

    TLocaleScope English{QLocale(QLocale::English, QLocale::NewZealand)};
    // Noon of the day: dates count in days, so 0.5 is twelve hours.
    TManualClock Clock{EncodeDate(2026, 3, 10) + 0.5};
    TNotifyCounter Farm;
    TCalendar Cal{&Farm};
};

TEST_F(Calendar, NewCalendarRunsTwelveMonthsFromThisJulyWithoutCurrentMonth)
{
    TCalendar fresh;
    // July of the present calendar year, even though in March it still lies ahead.
    EXPECT_EQ(fresh.Run().Start1Code(), 202607);
    EXPECT_EQ(fresh.Run().Count(), 12);
    EXPECT_EQ(fresh.Display().Start1Code(), 202607);
    EXPECT_TRUE(fresh.CurrentIsNull());
    EXPECT_EQ(fresh.Current1Code(), 0);
}

TEST_F(Calendar, RangeOfTwelveAndTwentyFourMonths)
{
    TMonthRange& run = Cal.Run();
    EXPECT_EQ(run.Months().Count(), 12);
    EXPECT_EQ(run.Months().Last()->Code(), 201306);
    EXPECT_EQ(run.LastCode(), 201306);
    EXPECT_EQ(run.Caption(), QStringLiteral("Jul 12 - Jun 13"));
    EXPECT_EQ(run.StartDate(), EncodeDate(2012, 7, 1));
    // The end is the last day itself, not the day after, so Days is the difference plus one.
    EXPECT_EQ(run.EndDate(), EncodeDate(2013, 6, 30));
    EXPECT_EQ(run.Days(), 365);
    std::vector<int> years;
    run.FillYears(years);
    // Years run from July to June and bear the number of the year they end in, so July 2012 to
    // June 2013 is 2013 alone. The same vector is filled again below and holds 2013 only once.
    EXPECT_EQ(years, std::vector<int>({2013}));
    EXPECT_EQ(run.CalMonths(3)->Code(), 201303);
    EXPECT_EQ(run.CalMonths(7)->Code(), 201207);
    EXPECT_TRUE(run.MonthCodeInRange(201306));
    EXPECT_FALSE(run.MonthCodeInRange(201307));
    EXPECT_EQ(run.MonthByCode(201301), run.Months().Months(6));
    EXPECT_EQ(run.MonthByCode(201307), nullptr);

    run.SetCount(24);
    run.FillYears(years);
    EXPECT_EQ(years, std::vector<int>({2013, 2014}));
    EXPECT_EQ(run.Months().Count(), 24);
    // With 24 months March comes twice, 201303 and 201403, and the one before the last is wanted.
    EXPECT_EQ(run.SecondLastByCalMonth(3)->Code(), 201303);
    EXPECT_EQ(run.FirstByCalMonth(3), EncodeDate(2013, 3, 1));
    // The run now ends in December 2012 and has no March. The lookups answer that differently:
    // SecondLastByCalMonth gives nullptr, FirstByCalMonth falls back on the start of the run, and
    // CalMonths throws.
    run.SetCount(6);
    EXPECT_EQ(run.SecondLastByCalMonth(8)->Code(), 201208) << "the only one";
    EXPECT_EQ(run.SecondLastByCalMonth(3), nullptr);
    EXPECT_EQ(run.FirstByCalMonth(3), run.StartDate());
    EXPECT_THROW(run.CalMonths(3), std::out_of_range);
}

TEST_F(Calendar, MovingTheFirstMonthAcrossYearEnds)
{
    TMonthRange& display = Cal.Display();
    display.SetStart1Code(201201);
    display.Move(-1);
    EXPECT_EQ(display.Start1Code(), 201112);
    display.SetStart1Code(201212);
    display.Move(1);
    EXPECT_EQ(display.Start1Code(), 201301);
    // From 201301, 24 months back is 201101 and one more is 201012.
    display.Move(-25);
    EXPECT_EQ(display.Start1Code(), 201012);

    display.SetStart1Month(3);
    EXPECT_EQ(display.Start1Code(), 201003);
    display.SetStart1Year(2015);
    EXPECT_EQ(display.Start1Code(), 201503);
}

// SubCode 0 is the whole month; 1 and 2 are days 1 to 10 and 11 to 20, and 3 is the rest. The last
// third therefore varies: 9 days in February 2012, a leap year, 8 in February 2013 and 11 in July.
TEST_F(Calendar, MonthsAndThirdsHaveTheirDates)
{
    TMonthList list(&Cal);
    struct Case
    {
        int Code;
        int SubCode;
        TDateTime Start;
        int Days;
    };
    const Case cases[] = {
        {201202, 0, EncodeDate(2012, 2, 1), 29},  {201202, 1, EncodeDate(2012, 2, 1), 10},
        {201202, 2, EncodeDate(2012, 2, 11), 10}, {201202, 3, EncodeDate(2012, 2, 21), 9},
        {201302, 3, EncodeDate(2013, 2, 21), 8},  {201207, 3, EncodeDate(2012, 7, 21), 11},
    };
    for (const Case& c : cases) {
        TMonth* month = list.Add();
        month->SetCode(c.Code);
        month->SetSubCode(c.SubCode);
        EXPECT_EQ(month->StartDate(), c.Start) << c.Code << "/" << c.SubCode;
        EXPECT_EQ(month->Days(), c.Days) << c.Code << "/" << c.SubCode;
        EXPECT_EQ(month->EndDate(), c.Start + c.Days - 1);
        // The middle is the 16th of the month for a third as well, even where that day lies
        // outside the third.
        EXPECT_EQ(month->MidDate(), EncodeDate(YearOfCode(c.Code), MonthOfCode(c.Code), 16));
    }

    TMonth* july = Cal.Run().Months().First();
    EXPECT_EQ(july->JulJunYear(), 2013);
    EXPECT_EQ(Cal.Run().Months().Last()->JulJunYear(), 2013);
    EXPECT_EQ(Cal.Run().Months().Months(6)->DayNumber(), 0) << "1 January";
    // Days are counted from 0 at 1 January: 31 + 29 + 31 + 30 + 31 + 30 = 182 in the leap year
    // 2012.
    EXPECT_EQ(july->DayNumber(), 182);
    EXPECT_EQ(Cal.Run().Months().Months(1)->DaysSinceRunStart(), 31);
    // The share runs from the first day to the last, not to the day after: the 31st is 30 / 30 and
    // the 16th is 15 / 30.
    EXPECT_FLOAT_EQ(july->Proportion(EncodeDate(2012, 7, 31)), 1.0f);
    EXPECT_FLOAT_EQ(july->Proportion(EncodeDate(2012, 7, 16)), 0.5f);
    EXPECT_TRUE(july->InMonth(EncodeDate(2012, 7, 31)));
    EXPECT_FALSE(july->InMonth(EncodeDate(2012, 8, 1)));
    // Touching the month on a single day is enough, and the next line shows that the two dates may
    // come in either order.
    EXPECT_TRUE(july->FallsWithin(EncodeDate(2012, 6, 1), EncodeDate(2012, 7, 1)));
    EXPECT_TRUE(july->FallsWithin(EncodeDate(2012, 8, 1), EncodeDate(2012, 6, 1)));
    EXPECT_FALSE(july->FallsWithin(EncodeDate(2012, 8, 1), EncodeDate(2012, 9, 1)));

    july->SetYear(2014);
    EXPECT_EQ(july->Code(), 201407);
    july->SetMonth(2);
    EXPECT_EQ(july->Code(), 201402);
    // A null month reads 0 for its code, year and month alike.
    july->SetIsNull(true);
    EXPECT_EQ(july->Code(), 0);
    EXPECT_EQ(july->Year(), 0);
    EXPECT_EQ(july->Month(), 0);
}

TEST_F(Calendar, CaptionsFollowTheLocaleWithFixedPatterns)
{
    const TMonth* july = Cal.Run().Months().First();
    // The 12 is the year in two digits; only StartCaption and EndCaption show a day.
    EXPECT_EQ(july->ShortCaption(), QStringLiteral("Jul 12"));
    EXPECT_EQ(july->LongCaption(), QStringLiteral("July 12"));
    EXPECT_EQ(july->AsString1(), QStringLiteral("July"));
    EXPECT_EQ(july->AsString2(), QStringLiteral("July 2012"));
    EXPECT_EQ(july->StartCaption(), QStringLiteral("1 Jul"));
    EXPECT_EQ(july->EndCaption(), QStringLiteral("31 Jul"));
    EXPECT_EQ(july->Initial(), QStringLiteral("J"));
    EXPECT_EQ(july->AsExcelString(), QStringLiteral(" Jul 12"));

    Cal.SetCurrentIsNull(false);
    Cal.SetCurrent1Code(201301);
    EXPECT_EQ(Cal.CurrentMonthAsString0(), QStringLiteral("January 13"));
    EXPECT_EQ(Cal.CurrentMonthAsString2(), QStringLiteral("January 2013"));
    Cal.SetCurrentIsNull(true);
    EXPECT_EQ(Cal.CurrentMonthAsString0(), QString()) << "no current month, no caption";
}

TEST_F(Calendar, CurrentMonthDividesPastFromFuture)
{
    const TMonthList& months = Cal.Run().Months();
    EXPECT_EQ(months.Months(0)->Era(), meNone) << "no current month yet";
    // The month and the calendar differ here: without a current month Era answers meNone, but
    // EraByCode answers meFuture.
    EXPECT_EQ(Cal.EraByCode(201207), meFuture) << "with no current month every month reads future";

    // The code is kept behind the null flag: it reads 0 now and appears once the flag is cleared.
    Cal.SetCurrent1Code(201301);
    EXPECT_EQ(Cal.Current1Code(), 0) << "still null";
    Cal.SetCurrentIsNull(false);
    EXPECT_EQ(Cal.Current1Code(), 201301);
    struct Case
    {
        int Index;
        TMonthEra Era;
        bool Past;
        bool Current;
        bool Future;
    };
    // Index 6 is January 2013, the current month, so 5 and 7 are its neighbours on either side.
    const Case cases[] = {
        {5, mePast, true, false, false},
        {6, mePresent, false, true, false},
        {7, meFuture, false, false, true},
    };
    for (const Case& c : cases) {
        const TMonth* month = months.Months(c.Index);
        EXPECT_EQ(month->Era(), c.Era) << month->Code();
        EXPECT_EQ(Cal.EraByCode(month->Code()), c.Era) << month->Code();
        EXPECT_EQ(month->IsPast(), c.Past);
        EXPECT_EQ(month->IsCurrent(), c.Current);
        EXPECT_EQ(month->IsFuture(), c.Future);
        EXPECT_EQ(month->CurrentMonthCode(), 201301);
    }
}

TEST_F(Calendar, DisplayMovesOnlyWithinTheRun)
{
    Cal.Run().SetCount(24);
    // The run goes to June 2014 and the display to June 2013, so there is room ahead only. Twelve
    // months on, the display ends with the run and the room is behind it.
    EXPECT_TRUE(Cal.CanMoveFwd());
    EXPECT_FALSE(Cal.CanMoveBack());
    Cal.Display().Move(12);
    EXPECT_FALSE(Cal.CanMoveFwd());
    EXPECT_TRUE(Cal.CanMoveBack());
}

TEST_F(Calendar, ExpandingAMonthSplitsItIntoThirdsAndWidens)
{
    TMonthRange& run = Cal.Run();
    EXPECT_EQ(run.SubMonths().Count(), 12);
    // The fixture's own edits of the ranges notify as well, so the count starts afresh.
    Farm.Notifications = 0;
    Cal.Run().Months().Months(2)->SetExpanded(true);
    EXPECT_EQ(Farm.Notifications, 0) << "expanding is no change of the farm";
    EXPECT_TRUE(Cal.Expanded(201209));

    const TMonthList& sub = run.SubMonths();
    // One month out of twelve becomes three: 11 + 3 = 14. A whole month is 1 wide and a third 0.7,
    // so the total is 11 + 3 * 0.7 = 13.1.
    ASSERT_EQ(sub.Count(), 14);
    EXPECT_EQ(sub.Months(2)->Code(), 201209);
    EXPECT_EQ(sub.Months(2)->SubCode(), 1);
    EXPECT_EQ(sub.Months(4)->SubCode(), 3);
    EXPECT_EQ(sub.Months(5)->Code(), 201210);
    EXPECT_DOUBLE_EQ(sub.Months(3)->Width(), 0.7);
    EXPECT_NEAR(sub.TotalWidth(), 13.1, 1e-9);
    EXPECT_EQ(Cal.Display().SubMonths().Count(), 14) << "both ranges follow the flags";

    Cal.SetExpanded(201209, false);
    EXPECT_EQ(run.SubMonths().Count(), 12);
}

TEST_F(Calendar, PlotWidthsAndDatesMapBothWaysAndStopAtTheBounds)
{
    Cal.SetExpanded(201209, true);
    const TMonthList& sub = Cal.Run().SubMonths();
    const TDateTime start = EncodeDate(2012, 7, 1);
    const TDateTime end = EncodeDate(2013, 6, 30);

    EXPECT_EQ(sub.WidthByDate(start), 0);
    EXPECT_EQ(sub.WidthByDate(start - 5), 0);
    EXPECT_DOUBLE_EQ(sub.WidthByDate(end + 1), sub.TotalWidth());
    // The time of day is dropped: 15 whole days of July's 31 have gone by, whatever the hour.
    EXPECT_DOUBLE_EQ(sub.WidthByDate(EncodeDate(2012, 7, 16) + 0.9), 15.0 / 31);
    // July and August take 1 each and the first third of September 0.7, so 11 September starts at
    // 2.7.
    EXPECT_NEAR(sub.WidthByDate(EncodeDate(2012, 9, 11)), 2.7, 1e-9) << "second third of the expanded month";
    EXPECT_EQ(sub.DateByWidth(-1), start);
    // Beyond the right edge the answer is the last day of the run, whereas the width of a date
    // past the end is the full width.
    EXPECT_EQ(sub.DateByWidth(sub.TotalWidth() + 1), end);
    for (TDateTime day = start; day <= end; day += 7)
        EXPECT_NEAR(sub.DateByWidth(sub.WidthByDate(day)), day, 1e-6) << day;

    EXPECT_EQ(sub.MonthByDate(EncodeDate(2012, 9, 15) + 0.5), sub.Months(3));
    // Unlike the widths, which stop at the bounds, a date outside the run has no month.
    EXPECT_EQ(sub.MonthByDate(end + 1), nullptr);
    EXPECT_EQ(sub.MonthByDate(start - 1), nullptr);
    // Days count from 0 at the start of the run, so July is 0 to 30 and 31 is 1 August.
    EXPECT_EQ(sub.MonthByDay(31), sub.Months(1));
    EXPECT_EQ(sub.MonthByCode(201209), sub.Months(2)) << "the first of the thirds";
}

TEST_F(Calendar, YearTestsAgainstTheRun)
{
    Cal.Run().SetCount(24);
    EXPECT_TRUE(Cal.InFirstYear(EncodeDate(2013, 3, 15)));
    EXPECT_FALSE(Cal.InFirstYear(EncodeDate(2013, 7, 1)));
    EXPECT_TRUE(Cal.InSecondYear(EncodeDate(2014, 3, 15)));
    EXPECT_FALSE(Cal.InSecondYear(EncodeDate(2013, 6, 30)));
    // The first argument is how many months at the end of the run count as extended: 12 of the 24
    // begin in July 2013, and 1 is June 2014 alone.
    EXPECT_TRUE(Cal.InExtendedPart(12, EncodeDate(2014, 3, 15)));
    EXPECT_FALSE(Cal.InExtendedPart(12, EncodeDate(2013, 3, 15)));
    EXPECT_TRUE(Cal.InExtendedPart(1, EncodeDate(2014, 6, 2)));
    EXPECT_FALSE(Cal.InExtendedPart(1, EncodeDate(2014, 5, 31)));
    // Counts the months from the end of the date's July to June year to the end of the run: the
    // year of August 2012 ends 12 months before June 2014, that of August 2016 ends 36 months
    // after it.
    EXPECT_EQ(Cal.ExtendMonths(EncodeDate(2012, 8, 1)), 12);
    EXPECT_EQ(Cal.ExtendMonths(EncodeDate(2013, 8, 1)), 0);
    EXPECT_EQ(Cal.ExtendMonths(EncodeDate(2016, 8, 1)), -36);
    // A difference, not a count: the twelve months of the run are 11 apart.
    EXPECT_EQ(Cal.MonthsBetweenCodes(201207, 201306), 11);
}

TEST_F(Calendar, MakeInRangeAndStartYears)
{
    TMonthRange& run = Cal.Run();
    // Day and month are kept and the year is changed to one the run covers: March falls in 2013,
    // September in 2012.
    EXPECT_EQ(run.MakeInRange(EncodeDate(2020, 3, 5)), EncodeDate(2013, 3, 5));
    EXPECT_EQ(run.MakeInRange(EncodeDate(2020, 9, 5)), EncodeDate(2012, 9, 5));
    EXPECT_EQ(run.MakeInRange(EncodeDate(2016, 2, 29)), EncodeDate(2013, 2, 28)) << "never an invalid date";
    run.SetStart1Code(201107);
    // This run holds February 2012, which has a 29th, so the day need not be cut.
    EXPECT_EQ(run.MakeInRange(EncodeDate(2016, 2, 29)), EncodeDate(2012, 2, 29));

    // Today is 10 March 2026.
    run.SetStart1Code(1);
    // A code below 100 is a month without a year; the year is filled in here and then left alone.
    run.EnsureValidStartYear();
    EXPECT_EQ(run.Start1Code(), 202601);
    run.SetStart1Code(7);
    run.EnsureValidStartYear();
    EXPECT_EQ(run.Start1Code(), 202707);
    run.EnsureValidStartYear();
    EXPECT_EQ(run.Start1Code(), 202707) << "a real year stays";

    Cal.Display().SetStart1Code(201301);
    Cal.Standardise();
    EXPECT_EQ(Cal.Display().Start1Code(), 202707);
    EXPECT_EQ(Cal.Display().Count(), 12);
    Cal.SetCurrent1Code(202801);
    Cal.SetToDefault();
    EXPECT_EQ(Cal.Run().Start1Code(), 202607);
    EXPECT_EQ(Cal.Display().Start1Code(), 202607);
    // A null current month reads 0 in any case, so the flag must be cleared to see that
    // SetToDefault wiped the 202801 itself.
    Cal.SetCurrentIsNull(false);
    EXPECT_EQ(Cal.Current1Code(), 0);
}

TEST_F(Calendar, EditsOfARangeNotifyTheFarmAndAreUndone)
{
    Farm.Notifications = 0;
    Cal.SaveSnapshot();
    const TDateTime before = Clock.Value();
    // Undo goes by time, so the edits must be later than the moment it returns to. Going back to
    // it undoes both edits at once.
    Clock.AdvanceSeconds(1);
    Cal.Run().SetCount(24);
    Cal.Run().SetStart1Code(201107);
    EXPECT_EQ(Farm.Notifications, 2);
    EXPECT_EQ(Cal.Run().Months().Count(), 24);
    EXPECT_EQ(Cal.Run().Months().First()->Code(), 201107);

    Cal.Undo(before);
    EXPECT_EQ(Cal.Run().Count(), 12);
    EXPECT_EQ(Cal.Run().Months().Count(), 12) << "the month list is rebuilt after undo";
    EXPECT_EQ(Cal.Run().Months().First()->Code(), 201207);
}

TEST_F(Calendar, StreamRoundTripKeepsRangesAndCurrentButNotExpansion)
{
    Cal.Run().SetCount(24);
    Cal.Display().SetStart1Code(201301);
    Cal.SetCurrent1Code(201303);
    Cal.SetExpanded(201301, true);
    TStream stream;
    Cal.WriteStream(stream);

    // Five numbers in this order: the current month, then count and start of the display, then
    // those of the run. The null flag and the expansion have no place in them, so the current
    // month is written although it is null.
    TStream expected;
    for (const int value : {201303, 12, 201301, 24, 201207})
        expected.WriteInt32(value);
    EXPECT_EQ(BytesOf(stream), BytesOf(expected));

    TCalendar copy;
    // Writing did not move the read position, so the same stream is read from its first byte.
    copy.ReadStream(stream);
    copy.SetCurrentIsNull(false);
    EXPECT_EQ(copy.Current1Code(), 201303);
    EXPECT_EQ(copy.Run().Count(), 24);
    EXPECT_EQ(copy.Run().Start1Code(), 201207);
    EXPECT_EQ(copy.Display().Start1Code(), 201301);
    EXPECT_EQ(copy.Display().Count(), 12);
    EXPECT_FALSE(copy.Expanded(201301));
    EXPECT_EQ(copy.Display().SubMonths().Count(), 12);
}

TEST_F(Calendar, DamagedRangesAreRefused)
{
    struct Case
    {
        int Current;
        int Count;
        int Start;
    };
    const Case cases[] = {
        {0, -1, 201207},         // negative count
        {0, 2000000000, 201207}, // a count that would build months for ever
        {0, 12, 201213},         // month 13
        {0, 12, 201200},         // month 0
        {0, 12, 0},              // no month at all
        {0, 12, 1000007},        // year 10000
        {201213, 12, 201207},    // a current month that is none
    };
    for (const Case& c : cases) {
        TStream stream;
        stream.WriteInt32(c.Current);
        // The display and the run get the same values. All five numbers must be there: a stream
        // that ends early raises EFileFormatError too, and the test would pass without the values
        // being looked at.
        for (int i = 0; i < 2; ++i) {
            stream.WriteInt32(c.Count);
            stream.WriteInt32(c.Start);
        }
        TCalendar calendar;
        EXPECT_THROW(calendar.ReadStream(stream), EFileFormatError)
            << c.Current << " " << c.Count << " " << c.Start;
    }
}

TEST_F(Calendar, RangeBelongsToACalendarOrToNothing)
{
    TNotifyCounter other;
    // An owner is accepted only if it is a calendar; with no owner at all the range still builds
    // its twelve months, none of them split and all without an era to check against.
    EXPECT_THROW(TMonthRange{&other}, std::bad_cast);
    TMonthRange alone;
    EXPECT_EQ(alone.Cal(), nullptr);
    EXPECT_EQ(alone.SubMonths().Count(), 12);
    EXPECT_EQ(alone.Months().First()->Era(), meNone);
}

} // namespace
