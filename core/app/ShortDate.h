#pragma once

#include <QString>

// A short date format (Qt's pattern letters) widened to four-digit years:
// "yy" is put in front of the first "yy" unless the format already holds
// "yyyy". "dd/MM/yy" becomes "dd/MM/yyyy".
QString WidenShortDateYear(const QString& Format);

// The short date format the program shows dates in: the one start-up set,
// else the locale's, widened.
QString ShortDateFormat();
// Returns the format it replaces (empty when none was set).
QString SetShortDateFormat(const QString& Format);
