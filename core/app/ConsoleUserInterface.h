#pragma once

#include "core/app/UserInterface.h"

// The answers when nobody is watching (the data dump of the command line):
// messages go to the error output, questions are answered Cancel (or No). It
// installs itself while it lives.
class TConsoleUserInterface : public IUserInterface
{
public:
    TConsoleUserInterface();
    ~TConsoleUserInterface() override;
    TConsoleUserInterface(const TConsoleUserInterface&) = delete;
    TConsoleUserInterface& operator=(const TConsoleUserInterface&) = delete;

    void ShowMessage(const QString& Text) override;
    TMessageButton AskOkCancel(const QString& Text, TMessageKind Kind) override;
    TMessageButton AskYesNoCancel(const QString& Text, TMessageKind Kind) override;
    TMessageButton AskYesNo(const QString& Text, TMessageKind Kind, TMessageButton Default) override;

private:
    IUserInterface* FPrevious;
};
