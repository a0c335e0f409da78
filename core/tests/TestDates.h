#pragma once

#include "core/calendar/DateTime.h"

// A day's moment as the tests write it. Tests that count days by number have
// a Day of their own as a member of their fixture, found before this one.
inline TDateTime Day(int Year, int Month, int DayOfMonth)
{
    return EncodeDate(Year, Month, DayOfMonth);
}
