/*
 * Turns rows of text into comma-separated lines and then into the bytes of a file, quoting only
 * the fields that need it.
 */
#include "finance/dump/CSVText.h"

#include "core/stream/Stream.h"

QString CSVField(const QString& Text)
{
    bool quote = false;
    for (const QChar c : Text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            quote = true;
    if (!quote)
        return Text;
    QString quoted = Text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: 5" pipe becomes "5"" pipe".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CSVLine(const QStringList& Fields)
{
    QString line;
    for (qsizetype i = 0; i < Fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += CSVField(Fields.at(i));
    }
    return line;
}

bool IsBlankCSVLine(const QString& Line)
{
    for (const QChar c : Line)
        if (c != QLatin1Char(',') && c != QLatin1Char(' '))
            return false;
    return true;
}

QByteArray CSVFileBytes(const QStringList& Lines)
{
    QByteArray bytes;
    for (const QString& line : Lines) {
        // Going by whole code points gives one byte for a character that takes two QChars.
        for (const char32_t c : line.toUcs4())
            bytes.append(static_cast<char>(AnsiFromChar(c)));
        bytes.append("\r\n");
    }
    return bytes;
}
