#pragma once

#include <QString>

// The years a farm's run lies within: its monthly values are kept for
// these years only, so no path sets a run's month outside them.
inline constexpr int FirstRunYear = 1900;
inline constexpr int LastRunYear = 2100;

// "the years 1900 to 2100", for the messages that refuse a year.
inline QString RunYearsText()
{
    return QStringLiteral("the years %1 to %2").arg(FirstRunYear).arg(LastRunYear);
}

// Whether the month code names a month within the run's years.
inline bool WithinRunYears(int Code)
{
    const int month = Code % 100;
    const int year = Code / 100;
    return month >= 1 && month <= 12 && year >= FirstRunYear && year <= LastRunYear;
}
