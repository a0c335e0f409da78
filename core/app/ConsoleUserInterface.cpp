/*
 * Sends messages to the error output and answers questions with a refusal. The object installs
 * itself on construction and puts back the interface it found when destroyed.
 */
#include "core/app/ConsoleUserInterface.h"

#include <cstdio>

// The previous interface is fetched before the body replaces it. Nested instances have to end in
// reverse order, or an ended one is installed again.
TConsoleUserInterface::TConsoleUserInterface() : FPrevious(&UserInterface())
{
    SetUserInterface(this);
}

TConsoleUserInterface::~TConsoleUserInterface()
{
    SetUserInterface(FPrevious);
}

void TConsoleUserInterface::ShowMessage(const QString& Text)
{
    std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
}

TMessageButton TConsoleUserInterface::AskOkCancel(const QString& Text, TMessageKind)
{
    ShowMessage(Text);
    return mbCancel;
}

TMessageButton TConsoleUserInterface::AskYesNoCancel(const QString& Text, TMessageKind)
{
    ShowMessage(Text);
    return mbCancel;
}

TMessageButton TConsoleUserInterface::AskYesNo(const QString& Text, TMessageKind, TMessageButton)
{
    ShowMessage(Text);
    return mbNo;
}
