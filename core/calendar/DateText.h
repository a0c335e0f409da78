#pragma once

#include "core/calendar/DateTime.h"

#include <QString>

// A date formatted by a picture of "d", "dd" (day), "ddd", "dddd" (weekday
// name), "m", "mm" (month number), "mmm", "mmmm" (month name), "yy", "yyyy"
// (year), "h", "hh" (hour), "n", "nn" (minute), "s", "ss" (second), "am/pm"
// (a 12-hour clock and its marker) and literal text (quoted or not). Names
// follow the user's locale.
// "dd mmm yyyy" formats 45000 as "15 Mar 2023".
QString FormatDateTime(const QString& Format, TDateTime Value);
