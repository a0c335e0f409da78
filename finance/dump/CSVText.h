#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Comma-separated text as a spreadsheet reads it.

// A field as written: a text holding a comma, a double quote or a line break
// is put in double quotes with its quotes doubled, so that a decimal comma or
// a block named "North, Hill" stays one cell; any other text is unchanged
// (leading blanks included).
QString CSVField(const QString& Text);

// The fields as one line: each written by CSVField and joined by ",".
QString CSVLine(const QStringList& Fields);

// A line that holds nothing once every "," and every " " is taken out.
bool IsBlankCSVLine(const QString& Line);

// The lines, each ended by CR LF, in the single-byte code page of the farm
// file's strings (Windows-1252), "?" for a character it lacks.
QByteArray CSVFileBytes(const QStringList& Lines);
