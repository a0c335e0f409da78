#pragma once

#include <QString>

// The program's version texts, made from the farm file format version and the
// build number of the program file.

// The four numbers of the program file's version, "major.minor.release.build".
QString FileVersionText();

// The version as shown and stored in farm files: the format version's digits
// as "6.4.6" (or "6.3.71" when the third digit is not 0), then "." and the
// build number with at least two digits: "6.4.6.22", "6.4.6.07".
QString ProgramVersionText();
QString ProgramVersionText(int FileFormatVersion, const QString& FileVersion);

// The format version followed by the padded build number ("640622"), compared
// as one number with what the update site publishes.
QString UpdateVersionCode();
QString UpdateVersionCode(int FileFormatVersion, const QString& FileVersion);

// The running edition's name and the version, for print footers.
QString ProductNameAndVersion();
