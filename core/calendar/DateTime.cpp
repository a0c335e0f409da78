#include "core/calendar/DateTime.h"

#include "core/stream/Errors.h"

#include <algorithm>
#include <cmath>

namespace {

const QDate& Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// Days from 1 March of year 0 of the proleptic Gregorian calendar (with a
// year 0, so that every 400 years repeat) to 30 December 1899.
constexpr int EpochFromMarch0 = 693899;

// The civil date of a day counted from 1 March of year 0: 400-year eras of
// 146097 days, within an era years that begin on 1 March, so that the leap
// day falls last.
TDateParts CivilFromDays(int Days)
{
    const int era = (Days >= 0 ? Days : Days - 146096) / 146097;
    const int dayOfEra = Days - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    TDateParts parts;
    parts.Day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    parts.Month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    parts.Year = yearOfEra + era * 400 + (parts.Month <= 2 ? 1 : 0);
    return parts;
}

int DaysFromCivil(int Year, int Month, int Day)
{
    const int year = Month <= 2 ? Year - 1 : Year;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

bool IsLeapYear(int Year)
{
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

// Days in a month of the years 1 to 9999, the only ones a date is made in.
int DaysInMonthOf(int Year, int Month)
{
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

bool IsEncodableYear(int Year)
{
    return Year >= 1 && Year <= 9999;
}

} // namespace

TDateParts DecodeDateParts(TDateTime Value)
{
    // DayNumber keeps the day within the years 1 to 9999.
    return CivilFromDays(DayNumber(Value) + EpochFromMarch0);
}

bool IsValidDateTime(TDateTime Value)
{
    return std::isfinite(Value) && Value >= MinDateTime && Value < MaxDateTime;
}

int DayNumber(TDateTime Value)
{
    if (std::isnan(Value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(Value, MinDateTime, MaxDateTime - 1)));
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    if (!IsEncodableYear(Year) || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonthOf(Year, Month))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return static_cast<double>(DaysFromCivil(Year, Month, Day) - EpochFromMarch0);
}

TDateTime DateTimeFromDate(const QDate& Date)
{
    return static_cast<double>(Epoch().daysTo(Date));
}

QDate DateOf(TDateTime Value)
{
    return Epoch().addDays(DayNumber(Value));
}

int DaysInMonth(int Year, int Month)
{
    if (IsEncodableYear(Year) && Month >= 1 && Month <= 12)
        return DaysInMonthOf(Year, Month);
    const QDate first(Year, Month, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

TDateTime IncMonth(TDateTime Value, int Months)
{
    const double time = Value - std::trunc(Value);
    const TDateParts parts = DecodeDateParts(Value);
    // Months counted from January of year 0; only within the years 1 to 9999
    // is the arithmetic the calendar's own.
    const long long month = static_cast<long long>(parts.Year) * 12 + (parts.Month - 1) + Months;
    if (month >= 12 && month < 10000LL * 12) {
        const int year = static_cast<int>(month / 12);
        const int monthOfYear = static_cast<int>(month % 12) + 1;
        const int day = std::min(parts.Day, DaysInMonthOf(year, monthOfYear));
        return static_cast<double>(DaysFromCivil(year, monthOfYear, day) - EpochFromMarch0) + time;
    }
    const QDate date = DateOf(Value);
    // QDate::addMonths takes the target month's last day when the day is
    // missing there.
    return DateTimeFromDate(date.addMonths(Months)) + time;
}

TDateTime DateTimeFromQt(const QDateTime& Moment)
{
    const double days = static_cast<double>(Epoch().daysTo(Moment.date()));
    return days + Moment.time().msecsSinceStartOfDay() / MillisecondsPerDay;
}

TDateTime DateTimeFromMSecs(qint64 MSecs)
{
    constexpr qint64 msecsPerDay = 86400000;
    // 1 January 1970 is day 25569 of the farm file's count.
    constexpr qint64 unixEpochDay = 25569;
    const qint64 day = MSecs >= 0 ? MSecs / msecsPerDay : -((-MSecs + msecsPerDay - 1) / msecsPerDay);
    const int msecsOfDay = static_cast<int>(MSecs - day * msecsPerDay);
    return static_cast<double>(day + unixEpochDay) + msecsOfDay / MillisecondsPerDay;
}

QDateTime DateTimeToQt(TDateTime Value)
{
    // Negative values count whole days backwards but the fraction still runs
    // forwards from midnight, as in the farm file's dates.
    const int whole = DayNumber(Value);
    const double fraction = IsValidDateTime(Value) ? std::abs(Value - whole) : 0.0;
    const QDate date = Epoch().addDays(whole);
    const int msecs = static_cast<int>(std::llround(fraction * MillisecondsPerDay));
    return QDateTime(date, QTime(0, 0).addMSecs(msecs));
}
