/*
 * Builds the opening and closing captions from the event's number of adults.
 */
#include "events/acquire/MonthInitial.h"

QString TMonthInitial::Caption()
{
    return QStringLiteral("Open ") + QString::number(Number());
}

QString TMonthFinal::Caption()
{
    return QStringLiteral("Close ") + QString::number(Number());
}
