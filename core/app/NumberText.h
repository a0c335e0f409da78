#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Numbers as the user types and reads them. Parsing follows the user's
// locale (its decimal separator; group separators are refused, as a typed
// "1,5" in a point locale is a mistake, not fifteen, but a typed number
// grouped by threes as a grid shows it, "1,000", reads); patterns are fixed.

// The text as a whole 32-bit integer, or nothing when it is not one.
std::optional<std::int32_t> TextToInt(const QString& Text);
// The text as a real number in the user's locale, or nothing when it is not one.
std::optional<double> TextToFloat(const QString& Text);

// What a typed number may be to be written to a field: at least Min and at
// most Max.
struct TNumberLimits
{
    double Min = 0;
    double Max = 0;
};
// Any finite 32-bit float: what a float field of the model keeps.
TNumberLimits FloatLimits();
// Any 32-bit integer.
TNumberLimits IntegerLimits();
// A field's own limits; an infinite one leaves that side to the type's.
TNumberLimits FieldLimits(double Min, double Max);

// How a whole-number field takes a typed fraction.
enum TWholeRounding
{
    wrNearest, // halves away from zero
    wrTruncate // toward zero
};

// The one reading of a number the user typed, for every field that writes
// one: the text in the user's locale as the value the field keeps. A text
// that is no number ("abc", "nan", "inf", an empty text) raises
// EConvertError "\"abc\" is not a valid number"; a number beyond Limits
// or beyond the type (any double: "1e999"; the float's range; 32 bits for a
// whole number) raises "\"139\" is out of range (at most 80)" or "\"-20\"
// is out of range (at least 0)", naming the nearer of the field's limit and
// the type's as it was written (9999.9, not the float's 9999.9004); past the
// float's own range it is "\"1e39\" is out of range". Quoted is the text the
// message quotes when it is not Text (a grid quotes its cell as typed).
// ShownDecimals, when not negative, are the places the field shows its
// numbers with: the limit is named so, the nearest such number within it
// (853.1 for a limit of 853.1755 in a field of one decimal). "-0" reads 0.
double ReadTypedNumber(const QString& Text, const TNumberLimits& Limits = FloatLimits(),
                       const QString* Quoted = nullptr, int ShownDecimals = -1);
// The same for a whole-number field: the number taken to a whole one, then
// held to Limits and to 32 bits.
std::int32_t ReadTypedInteger(const QString& Text, TWholeRounding Rounding,
                              const TNumberLimits& Limits = IntegerLimits(), const QString* Quoted = nullptr);
// "\"<text>\" is out of range": the message of a number beyond its type.
QString OutOfRangeMessage(const QString& Text);
// The message of Value, typed as Text, beyond Limits: the limit it passed is
// named unless it is the float's range, as a field of ShownDecimals places
// shows it where they are given (ReadTypedNumber).
QString OutOfRangeMessage(const QString& Text, double Value, const TNumberLimits& Limits,
                          int ShownDecimals = -1);

// A number formatted by a picture of '0' (a digit always shown), '#' (a digit
// shown when significant), '.' (the locale's decimal separator), ',' (group
// the integer part with the locale's separator) and literal text (quoted or
// not). Halves round away from zero. "0.0" formats 12.45 as "12.5".
QString FormatFloat(const QString& Format, double Value);
// The most decimal places a FormatFloat picture shows.
int FormatDecimals(const QString& Format);
