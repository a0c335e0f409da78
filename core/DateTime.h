#pragma once

#include <QDateTime>

// A moment as the farm file stores it: days since 30 December 1899, the
// fraction being the time of day. Local time, no zone.
using TDateTime = double;

// 24 * 60 * 60 * 1000 milliseconds make one day.
inline constexpr double MillisecondsPerDay = 86400000.0;

TDateTime DateTimeFromQt(const QDateTime& Moment);
QDateTime DateTimeToQt(TDateTime Value);
TDateTime EncodeDate(int Year, int Month, int Day);
