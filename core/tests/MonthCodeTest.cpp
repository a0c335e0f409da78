/*
 * Checks the arithmetic on month codes, integers that hold year * 100 + month, and the date
 * helpers that work with them. Steps and differences run through tables, so a new case is one more
 * row; the other tests call the functions directly. Dates are TDateTime values counted in days,
 * and the times of day used here, 0.25 and 0.75, are exact in binary, so results can be compared
 * with EXPECT_EQ.
 */
#include "core/calendar/MonthCode.h"

#include "LocaleScope.h"
#include "core/stream/Errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(MonthCode, StepsAndDifferencesAcrossYears)
{
    struct Case
    {
        int Code;
        int Next;
        int Prev;
    };
    const Case steps[] = {
        {201212, 201301, 201211},
        {201301, 201302, 201212},
        {201207, 201208, 201206},
        {7, 8, 6}, // a month of no particular year
    };
    for (const Case& c : steps) {
        EXPECT_EQ(NextMonthCode(c.Code), c.Next) << c.Code;
        EXPECT_EQ(PrevMonthCode(c.Code), c.Prev) << c.Code;
    }

    struct Diff
    {
        int Code1;
        int Code2;
        int Months;
    };
    // Months counts from Code1 to Code2 and is negative when Code2 is the earlier: 199912 to
    // 201001 is 11 * 12 + 1 - 12 = 121. Each row is also checked the other way, since adding
    // Months to Code1 must land on Code2.
    const Diff diffs[] = {
        {201207, 201306, 11}, {201306, 201207, -11}, {201212, 201301, 1},
        {201201, 201201, 0},  {199912, 201001, 121},
    };
    for (const Diff& d : diffs) {
        EXPECT_EQ(MonthCodeDiff(d.Code1, d.Code2), d.Months) << d.Code1 << " " << d.Code2;
        EXPECT_EQ(AddMonthsToCode(d.Code1, d.Months), d.Code2) << d.Code1 << " + " << d.Months;
    }

    EXPECT_EQ(YearOfCode(201207), 2012);
    EXPECT_EQ(MonthOfCode(201207), 7);
    EXPECT_EQ(YearOfCode(7), 0);
    EXPECT_EQ(MonthOfCode(7), 7);
    EXPECT_EQ(DateToMonthCode(EncodeDate(2012, 2, 29) + 0.75), 201202);
}

TEST(MonthCode, NextCodeOfMonthFindsTheMonthAndRefusesAMonthThatIsNone)
{
    // The search begins at the code itself: 201207 already is a July, while its March has passed
    // and is found in 201303.
    EXPECT_EQ(NextCodeOfMonth(201207, 7), 201207);
    EXPECT_EQ(NextCodeOfMonth(201207, 12), 201212);
    EXPECT_EQ(NextCodeOfMonth(201207, 3), 201303);
    EXPECT_EQ(NextCodeOfMonth(201212, 1), 201301);
    EXPECT_THROW(NextCodeOfMonth(201207, 13), std::invalid_argument);
    EXPECT_THROW(NextCodeOfMonth(201207, 0), std::invalid_argument);
    // A damaged code: stepping from month 15 would never meet month 3.
    EXPECT_EQ(NextCodeOfMonth(201215, 3), 201303);
}

TEST(MonthCode, ValidCodesAndDatesOfDamagedOnes)
{
    EXPECT_TRUE(IsValidMonthCode(201207));
    EXPECT_TRUE(IsValidMonthCode(12));
    EXPECT_FALSE(IsValidMonthCode(0));
    EXPECT_FALSE(IsValidMonthCode(201213));
    EXPECT_FALSE(IsValidMonthCode(201200));
    EXPECT_FALSE(IsValidMonthCode(-201207));
    EXPECT_FALSE(IsValidMonthCode(1000001));
    EXPECT_THROW(MonthStartDate(201213), EConvertError);
    EXPECT_THROW(MonthStartDate(7), EConvertError) << "year 0 has no days";
    EXPECT_THROW(EncodeDate(2013, 2, 29), EConvertError);
}

TEST(MonthCode, SubPeriodEndsInLeapAndCommonFebruary)
{
    // Thirds 1 and 2 end on the 10th and the 20th; third 3 and the whole month, 0, end on the
    // month's last day. A third that does not exist gives 0 instead of raising.
    EXPECT_EQ(SubPeriodEndDate(201202, 0), EncodeDate(2012, 2, 29));
    EXPECT_EQ(SubPeriodEndDate(201202, 3), EncodeDate(2012, 2, 29));
    EXPECT_EQ(SubPeriodEndDate(201302, 0), EncodeDate(2013, 2, 28));
    EXPECT_EQ(SubPeriodEndDate(201202, 1), EncodeDate(2012, 2, 10));
    EXPECT_EQ(SubPeriodEndDate(201202, 2), EncodeDate(2012, 2, 20));
    EXPECT_EQ(SubPeriodEndDate(201202, 5), 0);
}

TEST(MonthCode, MovingByYearsKeepsTheDayOrTakesTheMonthsLast)
{
    const TDateTime leapDay = EncodeDate(2012, 2, 29) + 0.25;
    EXPECT_EQ(IncMonth(leapDay, 12), EncodeDate(2013, 2, 28) + 0.25);
    EXPECT_EQ(IncMonth(leapDay, 48), EncodeDate(2016, 2, 29) + 0.25);
    EXPECT_EQ(IncMonth(EncodeDate(2012, 1, 31), 1), EncodeDate(2012, 2, 29));

    EXPECT_EQ(NextAnniversary(EncodeDate(2013, 3, 15), EncodeDate(2009, 7, 1)), EncodeDate(2013, 7, 1));
    EXPECT_EQ(NextAnniversary(EncodeDate(2013, 3, 15), EncodeDate(2015, 3, 15)), EncodeDate(2013, 3, 15));
    // 29 February counts as the 28th in a common year, and that of 2013 is already past on 1
    // March, so the answer lies in 2014.
    EXPECT_EQ(NextAnniversary(EncodeDate(2013, 3, 1), EncodeDate(2008, 2, 29)), EncodeDate(2014, 2, 28));
}

TEST(MonthCode, CaptionsComeFromTheLocale)
{
    {
        TLocaleScope english(QLocale(QLocale::English, QLocale::NewZealand));
        EXPECT_EQ(MonthCodeToStr(201207), QStringLiteral("Jul 12"));
        EXPECT_EQ(MonthCodeToStr(200001), QStringLiteral("Jan 00"));
    }
    TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MonthCodeToStr(201203), QStringLiteral("März 12"));
}

} // namespace
