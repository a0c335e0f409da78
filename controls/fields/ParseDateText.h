#pragma once

#include "core/calendar/DateTime.h"

#include <QLocale>
#include <QString>

// How a locale's short date format orders day, month and year.
enum TDateOrder
{
    doMDY,
    doDMY,
    doYMD
};

// The order of a short date format: the first of the letters D, E, Y and M
// in it (any case) decides; month first when there is none.
TDateOrder DateOrderOf(const QString& ShortDateFormat);
// The character between the parts of the locale's short date: the first
// character of its short date format that is neither a letter nor a quote;
// "/" when there is none.
QChar DateSeparatorOf(const QLocale& Locale);

// A date typed as free text, read in the locale: month names and ordinals
// ("1st Jan 2014", "22nd of February"), any of ". / \ - ," or spaces between the parts, bare
// runs of digits ("010513"), and day and month in either order where the
// numbers tell them apart ("5/13/2013" is 13 May in a day-first locale). A
// missing year is the current year of the model clock and a missing day the
// first; a one- or two-digit year goes to the century that puts it nearest
// the current year.
//
// A month is named by the locale's long or short name or, in every locale,
// by the usual English one ("Sep" and "Sept" alike), in any case. Any other
// word than a month name, an ordinal or "of" makes the text no date: a
// misspelt month left out would leave digits that read as another date.
//
// Text that does not make a date raises EConvertError "'<text>' is not a
// valid date", quoting the text as typed; so does a part above 9999.
TDateTime ParseDateText(const QString& Text, const QLocale& Locale = QLocale());
