/*
 * Puts the operation and the reason into one message and throws it.
 */
#include "integration/IntegrationError.h"

void ThrowUnreadableAnswer(const QString& Operation, const QString& Why)
{
    throw ECorpServiceError(
        QStringLiteral("The corporate database's answer to %1 cannot be read: %2").arg(Operation, Why));
}
