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

// A name as the user typed it for a mob, block, enterprise, supplement,
// crop or farm, as it is checked and stored: without the blanks around it
// ("Ewe Lambs " is "Ewe Lambs"), letters as a farm file keeps them
// (`CodePageText`: "Māhia" is "Mahia"). Blanks alone are the empty name.
// Every field and rename that takes a typed name reads it through here, so
// that two names that read alike are one name to the checks.
QString TypedName(const QString& Text);
// Whether two stored names read alike: the same once their surrounding
// blanks are left out.
bool NamesReadAlike(const QString& A, const QString& B);

// The part of a file name after its last folder separator.
QString StripPath(const QString& FileName);
// A farm's name from its file name (without folder): the extension removed,
// then cut where a short month name followed by "0" begins ("Hill Farm
// Jul09.rvx" gives "Hill Farm "), as files are often saved under a name
// ending in the month they were saved.
QString FarmNameFromFileName(const QString& FileName);
