/*
 * Chooses the caption's leading word by source, with the unused weaning source shown as a
 * transfer, and puts the number of adults after it.
 */
#include "events/acquire/Purchase.h"

QString TPurchase::Caption()
{
    QString caption;
    switch (Source1()) {
    case psInitial:
        caption = QStringLiteral("Initial");
        break;
    case psTransfer:
    case psWeanNotUsed:
        caption = QStringLiteral("Transfer");
        break;
    case psStore:
        caption = QStringLiteral("Buy");
        break;
    }
    return caption + QLatin1Char(' ') + QString::number(Adult().Number());
}
