#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Numbers as the user types and reads them. Parsing follows the user's
// locale (its decimal separator; group separators are refused, as a typed
// "1,5" in a point locale is a mistake, not fifteen); patterns are fixed.

// The text as a whole 32-bit integer, or nothing when it is not one.
std::optional<std::int32_t> TextToInt(const QString& Text);
// The text as a real number in the user's locale, or nothing when it is not one.
std::optional<double> TextToFloat(const QString& Text);

// A number formatted by a picture of '0' (a digit always shown), '#' (a digit
// shown when significant), '.' (the locale's decimal separator), ',' (group
// the integer part with the locale's separator) and literal text (quoted or
// not). Halves round away from zero. "0.0" formats 12.45 as "12.5".
QString FormatFloat(const QString& Format, double Value);
