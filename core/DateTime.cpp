#include "core/DateTime.h"

#include <cmath>

namespace {

const QDate& Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

} // namespace

TDateTime EncodeDate(int Year, int Month, int Day)
{
    return static_cast<double>(Epoch().daysTo(QDate(Year, Month, Day)));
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
    const double whole = std::trunc(Value);
    const double fraction = std::abs(Value - whole);
    const QDate date = Epoch().addDays(static_cast<qint64>(whole));
    const int msecs = static_cast<int>(std::llround(fraction * MillisecondsPerDay));
    return QDateTime(date, QTime(0, 0).addMSecs(msecs));
}
