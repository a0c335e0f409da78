/*
 * Derives calendar figures from a period's two stored dates, decoded anew at each call, so a
 * changed date shows at once.
 */
#include "core/calendar/Period.h"

#include <QDate>

#include <cmath>

int TPeriod::Year() const
{
    return DecodeDateParts(FStartDate).Year;
}

int TPeriod::Month() const
{
    return DecodeDateParts(FStartDate).Month;
}

int TPeriod::MonthCode() const
{
    const TDateParts start = DecodeDateParts(FStartDate);
    return start.Year * 100 + start.Month;
}

int TPeriod::SubCode() const
{
    const int day = StartDay();
    return day <= 10 ? 1 : day <= 20 ? 2 : 3;
}

int TPeriod::StartDay() const
{
    return DecodeDateParts(FStartDate).Day;
}

int TPeriod::EndDay() const
{
    return DecodeDateParts(FEndDate).Day;
}

int TPeriod::DayNumber() const
{
    const TDateTime newYear = DateTimeFromDate(QDate(Year(), 1, 1));
    // The difference counts from 0, so 1 February gives 31 + 1 = 32.
    return static_cast<int>(std::lround(FStartDate - newYear)) + 1;
}

int TPeriod::HalfMonth() const
{
    const TDateParts ymd = DecodeDateParts(FStartDate);
    // 15 March gives 5, 16 March gives 6.
    return ymd.Day <= 15 ? ymd.Month * 2 - 1 : ymd.Month * 2;
}

int TPeriod::HalfMonthDay() const
{
    const int day = StartDay();
    return day < 16 ? day : day - 15;
}

TDateTime TPeriod::MidDate() const
{
    // Truncating drops the half day of an even span: dates 10 and 13 average 11.5, giving 11.
    return std::trunc((FStartDate + FEndDate) / 2);
}
