#pragma once

#include <QDateTime>

// A moment as the farm file stores it: days since 30 December 1899, the
// fraction being the time of day. Local time, no zone.
using TDateTime = double;

// 24 * 60 * 60 * 1000 milliseconds make one day.
inline constexpr double MillisecondsPerDay = 86400000.0;

// The average month of the model's monthly rates and ages, in days.
inline constexpr double DaysPerMonth = 30.4;

// The moments the program handles: from 1 January 0001 up to, not including,
// 1 January 10000 (the years a date can be encoded in).
inline constexpr TDateTime MinDateTime = -693593.0;
inline constexpr TDateTime MaxDateTime = 2958466.0;

// A finite moment from MinDateTime up to MaxDateTime: what a farm file may
// hold as a date.
bool IsValidDateTime(TDateTime Value);
// The whole day of a moment, cut towards zero. A moment outside the dates the
// program handles (only a bug can make one: readers refuse them) counts as
// the nearest day handled, and a NaN as day 0, rather than overflowing.
int DayNumber(TDateTime Value);

TDateTime DateTimeFromQt(const QDateTime& Moment);
// The moment MSecs milliseconds after the start of 1970 on the same clock,
// exactly as DateTimeFromQt of that moment as a UTC QDateTime, without
// building one (the undo stamps of every change are read this way).
TDateTime DateTimeFromMSecs(qint64 MSecs);
QDateTime DateTimeToQt(TDateTime Value);

// The day as a TDateTime (midnight). Raises EConvertError for a day that
// does not exist (month 13, 30 February, year 0), as every date built from a
// damaged month code must fail rather than stand for another day.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime DateTimeFromDate(const QDate& Date);
// The calendar day of a moment, the time of day dropped.
QDate DateOf(TDateTime Value);

// A calendar day's year, month and day of the month.
struct TDateParts
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
};
// The parts of DateOf(Value), worked out by arithmetic: the model splits
// dates into months many times a run, and QDate's calendar does it through
// a general algorithm.
TDateParts DecodeDateParts(TDateTime Value);

// Days in a month of a year; 0 when there is no such month.
int DaysInMonth(int Year, int Month);
// The moment moved by whole calendar months, keeping the time of day and the
// day of the month where the target month has it, else taking its last day:
// 29 February plus 12 months is 28 February.
TDateTime IncMonth(TDateTime Value, int Months);
