#pragma once

#include <QDateTime>

// A moment as the farm file stores it: days since 30 December 1899, the
// fraction being the time of day. Local time, no zone.
using TDateTime = double;

// 24 * 60 * 60 * 1000 milliseconds make one day.
inline constexpr double MillisecondsPerDay = 86400000.0;

TDateTime DateTimeFromQt(const QDateTime& Moment);
QDateTime DateTimeToQt(TDateTime Value);

// The day as a TDateTime (midnight). Raises EConvertError for a day that
// does not exist (month 13, 30 February, year 0), as every date built from a
// damaged month code must fail rather than stand for another day.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime DateTimeFromDate(const QDate& Date);
// The calendar day of a moment, the time of day dropped.
QDate DateOf(TDateTime Value);

// Days in a month of a year; 0 when there is no such month.
int DaysInMonth(int Year, int Month);
// The moment moved by whole calendar months, keeping the time of day and the
// day of the month where the target month has it, else taking its last day:
// 29 February plus 12 months is 28 February.
TDateTime IncMonth(TDateTime Value, int Months);
