/*
 * A bounded list of lines: room is made before a line is appended, so the list never grows beyond
 * MaxLines.
 */
#include "shell/printing/Trace.h"

void TTrace::Add(const QString& Line)
{
    if (FList.size() >= MaxLines)
        FList.removeFirst();
    FList.append(Line);
}

QString TTrace::AsString() const
{
    QString text;
    for (const QString& line : FList)
        text += QLatin1Char('\r') + line;
    return text +
           QStringLiteral("\r\r*** Use Ctrl-C to copy this infomation ready to paste into an email ***");
}
