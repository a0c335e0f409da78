/*
 * Does the arithmetic of month codes and turns codes into dates and back. YearOfCode and
 * MonthOfCode take a code apart, and the arithmetic rests on them. Stepping and adding do not
 * check the code they are given.
 */
#include "core/calendar/MonthCode.h"

#include "core/calendar/DateText.h"

#include <algorithm>
#include <stdexcept>
#include <string>

int YearOfCode(int Code)
{
    return Code / 100;
}

int MonthOfCode(int Code)
{
    return Code - YearOfCode(Code) * 100;
}

bool IsValidMonthCode(int Code)
{
    const int month = MonthOfCode(Code);
    const int year = YearOfCode(Code);
    // A negative code fails on its month: -88 splits into year 0 and month -88.
    return month >= 1 && month <= 12 && year >= 0 && year <= 9999;
}

int NextMonthCode(int Code)
{
    if (MonthOfCode(Code) == 12)
        return (YearOfCode(Code) + 1) * 100 + 1;
    return Code + 1;
}

int PrevMonthCode(int Code)
{
    if (MonthOfCode(Code) == 1)
        return (YearOfCode(Code) - 1) * 100 + 12;
    return Code - 1;
}

int MonthCodeDiff(int Code1, int Code2)
{
    // From 201211 to 201302 this is 1 * 12 + 2 - 11 = 3.
    return (YearOfCode(Code2) - YearOfCode(Code1)) * 12 + MonthOfCode(Code2) - MonthOfCode(Code1);
}

int AddMonthsToCode(int Code, int Months)
{
    const int index = YearOfCode(Code) * 12 + MonthOfCode(Code) - 1 + Months;
    // Division rounds down, also below zero, so that the month stays 1 to 12: index -1 is month 12
    // of year -1, as PrevMonthCode(1) has it. 201207 plus 11 has index 24161, year 2013, and gives
    // 201306.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return year * 100 + index - year * 12 + 1;
}

int NextCodeOfMonth(int Code, int Month)
{
    if (Month < 1 || Month > 12)
        throw std::invalid_argument("NextCodeOfMonth: no month code has month " + std::to_string(Month));
    // Computed rather than stepped month by month, so that a damaged code (a
    // month of 13 or more, which stepping never leaves) still answers.
    const int year = YearOfCode(Code);
    // From 201209, month 9 gives 201209 itself and month 7 gives 201307.
    return (Month >= MonthOfCode(Code) ? year : year + 1) * 100 + Month;
}

int DateToMonthCode(TDateTime Date)
{
    const TDateParts date = DecodeDateParts(Date);
    return date.Year * 100 + date.Month;
}

TDateTime MonthStartDate(int Code)
{
    return EncodeDate(YearOfCode(Code), MonthOfCode(Code), 1);
}

TDateTime MonthEndDate(int Code)
{
    const int year = YearOfCode(Code);
    const int month = MonthOfCode(Code);
    return EncodeDate(year, month, std::max(DaysInMonth(year, month), 1));
}

QString MonthCodeToStr(int Code)
{
    return FormatDateTime(QStringLiteral("mmm yy"), MonthStartDate(Code));
}

TDateTime SubPeriodEndDate(int Code, int Kind)
{
    switch (Kind) {
    case 0:
    case 3:
        return MonthEndDate(Code);
    case 1:
        return EncodeDate(YearOfCode(Code), MonthOfCode(Code), 10);
    case 2:
        return EncodeDate(YearOfCode(Code), MonthOfCode(Code), 20);
    default:
        return 0;
    }
}

TDateTime NextAnniversary(TDateTime A, TDateTime B)
{
    // Going back first matters when B lies years after A; the second loop alone would return it
    // unmoved.
    while (B > A)
        B = IncMonth(B, -12);
    while (B < A)
        B = IncMonth(B, 12);
    return B;
}
