/*
 * Builds the text in one pass over the picture, from left to right. At each position a quoted part
 * is copied, a run of one picture letter is replaced by the value its length selects, and other
 * characters go through unchanged. Letters count in either case, and "m" is the month while "n" is
 * the minute. Each branch moves the position past what it has used.
 */
#include "core/calendar/DateText.h"

#include <QLocale>

#include <cmath>

namespace {

// The run of Letter (case-insensitive) starting at At.
qsizetype RunLength(const QString& Format, qsizetype At, QChar Letter)
{
    // Letter must be lower case, as only the format's side is lowered. Callers start on a matching
    // letter, so the length is at least 1 and their loop moves on.
    qsizetype end = At;
    while (end < Format.size() && Format.at(end).toLower() == Letter)
        ++end;
    return end - At;
}

QString TwoDigits(int Value)
{
    return QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FormatDateTime(const QString& Format, TDateTime Value)
{
    // The day and the time of day as they are stored, no zone: a local
    // QDateTime would ask the C library for the time zone (which reads the
    // zone file) on every date an event list shows.
    const QDate date = DateOf(Value);
    // The fraction runs forwards from midnight also for negative values: -1.25 is day -1 at 06:00,
    // hence the absolute value. A value outside the valid range gets midnight.
    const double fraction = IsValidDateTime(Value) ? std::abs(Value - DayNumber(Value)) : 0.0;
    const QTime time = QTime(0, 0).addMSecs(static_cast<int>(std::llround(fraction * MillisecondsPerDay)));
    const QLocale locale;
    // Looked up in advance, because the hour usually stands before the marker that changes it.
    const bool twelveHour = Format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString result;
    qsizetype at = 0;
    while (at < Format.size()) {
        const QChar c = Format.at(at);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = Format.indexOf(c, at + 1);
            // A quote that is never closed takes the rest of the format as literal text.
            const qsizetype end = close < 0 ? Format.size() : close;
            result += Format.mid(at + 1, end - at - 1);
            at = end + 1;
            continue;
        }
        if (lower == QLatin1Char('d')) {
            const qsizetype n = RunLength(Format, at, lower);
            if (n == 1)
                result += QString::number(date.day());
            else if (n == 2)
                result += TwoDigits(date.day());
            else if (n == 3)
                result += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                result += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            at += n;
        } else if (lower == QLatin1Char('m')) {
            const qsizetype n = RunLength(Format, at, lower);
            if (n == 1)
                result += QString::number(date.month());
            else if (n == 2)
                result += TwoDigits(date.month());
            else if (n == 3)
                result += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                result += locale.monthName(date.month(), QLocale::LongFormat);
            at += n;
        } else if (lower == QLatin1Char('y')) {
            const qsizetype n = RunLength(Format, at, lower);
            // A single "y" gives two digits like "yy"; three or more give the full year.
            if (n <= 2)
                result += TwoDigits(date.year() % 100);
            else
                result += QString::number(date.year());
            at += n;
        } else if (lower == QLatin1Char('h')) {
            const qsizetype n = RunLength(Format, at, lower);
            int hour = time.hour();
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            result += n == 1 ? QString::number(hour) : TwoDigits(hour);
            at += n;
        } else if (lower == QLatin1Char('n') || lower == QLatin1Char('s')) {
            const qsizetype n = RunLength(Format, at, lower);
            const int value = lower == QLatin1Char('n') ? time.minute() : time.second();
            result += n == 1 ? QString::number(value) : TwoDigits(value);
            at += n;
        } else if (Format.mid(at, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // The first letter decides the case: "AM/PM" gives "PM" at 15:00. All five characters
            // are skipped together, or the "m" in the marker would be read as a month.
            const QString marker = time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            result += c.isUpper() ? marker.toUpper() : marker;
            at += 5;
        } else {
            // Separators arrive here, but an unquoted "d" or "h" inside a word does not: such
            // words need quotes.
            result += c;
            ++at;
        }
    }
    return result;
}
