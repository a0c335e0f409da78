/*
 * Turns stored values into what the dialogs and the update need: a model's line for the list box,
 * and a mob record's month and item code as whole numbers.
 */
#include "integration/DBRecords.h"

#include "core/app/ShortDate.h"
#include "core/calendar/MonthCode.h"
#include "integration/CorpDatabase.h"

#include <QLocale>

namespace {

// The first character of a format that is no letter of its fields.
QString Separator(const QString& Format, const QString& Fields, const QString& Fallback)
{
    // The first hit decides: "dd.MM.yyyy" gives ".", and a format of field letters alone gives the
    // fallback.
    for (const QChar c : Format)
        if (!Fields.contains(c) && !c.isSpace() && c != QLatin1Char('\''))
            return QString(c);
    return Fallback;
}

QString TwoDigits(int Value)
{
    return QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString TDBFarmModel::ListBoxText() const
{
    const QString dateSeparator = Separator(ShortDateFormat(), QStringLiteral("dMy"), QStringLiteral("/"));
    const QString timeSeparator = Separator(QLocale().timeFormat(QLocale::ShortFormat),
                                            QStringLiteral("hHmsaApPtz"), QStringLiteral(":"));
    const QDateTime moment = DateTimeToQt(ModelDate);
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Only the separators follow the locale. The order stays day, month, year with a 24-hour time,
    // so under "M-d-yyyy" 5 March 2013 still shows as 05-03-2013.
    QString text = TwoDigits(date.day()) + dateSeparator + TwoDigits(date.month()) + dateSeparator +
                   QString::number(date.year()) + QLatin1Char(' ') + TwoDigits(time.hour()) + timeSeparator +
                   TwoDigits(time.minute()) + QStringLiteral("   ") + ModelName;
    if (IsCanonical)
        text += QStringLiteral(" *");
    return text;
}

int TDBCorpMob::MonthCode() const
{
    return DateToMonthCode(MobEventDate);
}

int TDBCorpMob::TM1Code() const
{
    return SafeStrToInt(MobItemCode);
}
