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

} // namespace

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
    const QDate date(Year, Month, Day);
    if (!date.isValid() || Year < 1 || Year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return DateTimeFromDate(date);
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
    const QDate first(Year, Month, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

TDateTime IncMonth(TDateTime Value, int Months)
{
    const QDate date = DateOf(Value);
    const double time = Value - std::trunc(Value);
    // QDate::addMonths takes the target month's last day when the day is
    // missing there.
    return DateTimeFromDate(date.addMonths(Months)) + time;
}

TDateTime DateTimeFromQt(const QDateTime& Moment)
{
    const double days = static_cast<double>(Epoch().daysTo(Moment.date()));
    return days + Moment.time().msecsSinceStartOfDay() / MillisecondsPerDay;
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
