#pragma once

#include <QString>

#include <cstdint>

// Number parsers for fields read as the user types: a text that is not a
// number, or a number beyond the type, shows the message of
// ReadTypedNumber that quotes it ("\"abc\" is not a valid number", "\"1e39\"
// is out of range") through the user interface, and reads 0.

// The text as a number in the user's locale, truncated toward zero ("2.7"
// gives 2). A number beyond 32 bits is out of range.
std::int32_t StrToIntOrZero(const QString& Text);
// The text as a number in the user's locale, as a 32-bit float. A number
// beyond the float's range is out of range.
float StrToFloatOrZero(const QString& Text);

// The part of a file name after its last folder separator.
QString StripPath(const QString& FileName);
// A farm's name from its file name (without folder): the extension removed,
// then cut where a short month name followed by "0" begins ("Hill Farm
// Jul09.rvx" gives "Hill Farm "), as files are often saved under a name
// ending in the month they were saved.
QString FarmNameFromFileName(const QString& FileName);
