/*
 * Turns typed text into numbers and names, and file names into farm names. The two parsers catch
 * EConvertError, show its message and go on with 0, so a caller cannot tell a refused text from a
 * typed 0.
 */
#include "core/app/TextRoutines.h"

#include "core/app/CodePageText.h"
#include "core/app/NumberText.h"
#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <limits>

std::int32_t StrToIntOrZero(const QString& Text)
{
    try {
        return ReadTypedInteger(Text, wrTruncate);
    } catch (const EConvertError& error) {
        UserInterface().ShowMessage(error.Message());
        return 0;
    }
}

float StrToFloatOrZero(const QString& Text)
{
    try {
        return static_cast<float>(ReadTypedNumber(Text));
    } catch (const EConvertError& error) {
        UserInterface().ShowMessage(error.Message());
        return 0;
    }
}

QString TypedName(const QString& Text)
{
    return CodePageText(Text.trimmed());
}

bool NamesReadAlike(const QString& A, const QString& B)
{
    return A == B || TypedName(A) == TypedName(B);
}

QString StripPath(const QString& FileName)
{
    // lastIndexOf gives -1 when a separator is missing, so a bare file name yields mid(0), the
    // whole text.
    const qsizetype separator =
        std::max(FileName.lastIndexOf(QLatin1Char('\\')), FileName.lastIndexOf(QLatin1Char('/')));
    return FileName.mid(separator + 1);
}

QString FarmNameFromFileName(const QString& FileName)
{
    QString name = FileName;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last separator belongs to a folder name and must stay.
    if (dot >= 0 && dot > std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/'))))
        name.truncate(dot);
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) {
        // The year and day are arbitrary, as only the month's name in the user's locale is taken.
        const QString mark = locale.toString(QDate(2001, month, 1), QStringLiteral("MMM")) + QLatin1Char('0');
        const qsizetype at = name.indexOf(mark);
        if (at >= 0)
            name.remove(at, 99);
    }
    return name;
}
