/*
 * Keeps the reinstated mark as a word inside the event's own comment text, so an edit of that text
 * can also set or clear the mark.
 */
#include "events/acquire/Found.h"

namespace {

const QString ReinstatedWord = QStringLiteral("Reinstated");

} // namespace

QString TFound::Caption()
{
    return QStringLiteral("Found ") + QString::number(Adult().Number());
}

bool TFound::Reinstated() const
{
    return Comment().contains(ReinstatedWord);
}

void TFound::SetReinstated(bool Value)
{
    if (Value) {
        if (!Reinstated())
            SetComment(ReinstatedWord + QLatin1Char(' ') + Comment());
    } else {
        SetComment(QString(Comment()).remove(ReinstatedWord));
    }
}
