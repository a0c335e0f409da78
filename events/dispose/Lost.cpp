/*
 * Builds the caption from one group's number, never from both added.
 */
#include "events/dispose/Lost.h"

QString TLost::Caption()
{
    const bool adults = !IsOffspring() && Adult().Any();
    return QStringLiteral("Lost ") + QString::number(adults ? Adult().Number() : Offspring().Number());
}
