/*
 * Passes each call to the interface found at construction and returns its answer unchanged; the
 * message calls also raise a flag that nothing lowers. Nested watches must end in reverse order,
 * since each reinstates what it found.
 */
#include "shell/main/MessageWatch.h"

TMessageWatch::TMessageWatch() : FPrevious(UserInterface())
{
    // FPrevious is bound before this line; the other way round, the watch would call itself
    // without end.
    SetUserInterface(this);
}

TMessageWatch::~TMessageWatch()
{
    SetUserInterface(&FPrevious);
}

void TMessageWatch::ShowMessage(const QString& Text)
{
    FShown = true;
    FPrevious.ShowMessage(Text);
}

void TMessageWatch::ShowMessageBox(const QString& Text, TMessageKind Kind)
{
    FShown = true;
    FPrevious.ShowMessageBox(Text, Kind);
}

TMessageButton TMessageWatch::AskOkCancel(const QString& Text, TMessageKind Kind)
{
    return FPrevious.AskOkCancel(Text, Kind);
}

TMessageButton TMessageWatch::AskYesNoCancel(const QString& Text, TMessageKind Kind)
{
    return FPrevious.AskYesNoCancel(Text, Kind);
}

TMessageButton TMessageWatch::AskYesNo(const QString& Text, TMessageKind Kind, TMessageButton Default)
{
    return FPrevious.AskYesNo(Text, Kind, Default);
}

void TMessageWatch::AskMateNumWarning(TMateNumWarning& Warning)
{
    FPrevious.AskMateNumWarning(Warning);
}

void TMessageWatch::BeginBusy()
{
    FPrevious.BeginBusy();
}

void TMessageWatch::EndBusy()
{
    FPrevious.EndBusy();
}

int TMessageWatch::TextWidth(const QString& Text, const TTextFont& Font)
{
    return FPrevious.TextWidth(Text, Font);
}
