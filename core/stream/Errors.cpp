#include "core/stream/Errors.h"

QString InvalidNumberMessage(const QString& Text)
{
    return QStringLiteral("\"%1\" is not a valid number").arg(Text);
}

QString InvalidDateMessage(const QString& Text)
{
    return QStringLiteral("\"%1\" is not a valid date").arg(Text);
}
