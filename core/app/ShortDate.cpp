/*
 * Keeps one program-wide date format that takes the place of the locale's; setting an empty one
 * brings the locale's back. Only the locale's pattern is widened: a format that was set is
 * returned as it stands.
 */
#include "core/app/ShortDate.h"

#include <QLocale>

namespace {

QString ProgramShortDate;

} // namespace

QString WidenShortDateYear(const QString& Format)
{
    if (Format.contains(QLatin1String("yyyy")))
        return Format;
    QString widened = Format;
    const qsizetype at = widened.indexOf(QLatin1String("yy"));
    if (at >= 0)
        widened.insert(at, QLatin1String("yy"));
    return widened;
}

QString ShortDateFormat()
{
    return ProgramShortDate.isEmpty() ? WidenShortDateYear(QLocale().dateFormat(QLocale::ShortFormat))
                                      : ProgramShortDate;
}

QString SetShortDateFormat(const QString& Format)
{
    QString previous = ProgramShortDate;
    ProgramShortDate = Format;
    return previous;
}
