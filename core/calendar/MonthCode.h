#pragma once

#include "core/calendar/DateTime.h"

#include <QString>

// Month codes: year * 100 + month, month 1 to 12 (July 2012 is 201207). A code
// of year 0 (1 to 12) names a calendar month of no particular year. Beside a
// code, a sub-code names part of the month: 0 the whole month, 1 days 1 to
// 10, 2 days 11 to 20, 3 day 21 to the end.

// The code divided by 100, truncated toward zero.
int YearOfCode(int Code);
// The code minus its year * 100.
int MonthOfCode(int Code);
// Month 1 to 12 and a year from 0 (no particular year) to 9999: a code that
// can name a stored month.
bool IsValidMonthCode(int Code);

int NextMonthCode(int Code);
int PrevMonthCode(int Code);
// Months from Code1 to Code2; negative when Code2 is earlier.
int MonthCodeDiff(int Code1, int Code2);
// The code Months months after Code (before it when negative).
int AddMonthsToCode(int Code, int Months);
// The first code at or after Code whose month is Month. Raises
// std::invalid_argument for a month outside 1 to 12, which no code has.
int NextCodeOfMonth(int Code, int Month);
int DateToMonthCode(TDateTime Date);

// First and last day of the code's month; EConvertError for an invalid code.
TDateTime MonthStartDate(int Code);
TDateTime MonthEndDate(int Code);
// The first day of the month formatted "mmm yy" (Jul 12) in the user's locale.
QString MonthCodeToStr(int Code);
// The last day of a part of the month: kind 0 or 3 the month's last day, 1
// day 10, 2 day 20; any other kind date 0.
TDateTime SubPeriodEndDate(int Code, int Kind);
// B moved by whole years to the first such date on or after A.
TDateTime NextAnniversary(TDateTime A, TDateTime B);
