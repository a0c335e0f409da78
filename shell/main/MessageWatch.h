#pragma once

#include "core/app/UserInterface.h"

// Watches, while it lives, whether a message is shown to the user: it
// installs itself and hands every message, question and cursor on to the
// user interface installed before it. A command that stores what the user
// left typed learns so that a text was refused (every refusal is told with
// a message), and stops, leaving the user to put it right.
class TMessageWatch : public IUserInterface
{
public:
    TMessageWatch();
    ~TMessageWatch() override;
    TMessageWatch(const TMessageWatch&) = delete;
    TMessageWatch& operator=(const TMessageWatch&) = delete;

    // A message was shown (a question is none).
    bool Shown() const { return FShown; }

    void ShowMessage(const QString& Text) override;
    void ShowMessageBox(const QString& Text, TMessageKind Kind) override;
    TMessageButton AskOkCancel(const QString& Text, TMessageKind Kind) override;
    TMessageButton AskYesNoCancel(const QString& Text, TMessageKind Kind) override;
    TMessageButton AskYesNo(const QString& Text, TMessageKind Kind, TMessageButton Default) override;
    void AskMateNumWarning(TMateNumWarning& Warning) override;
    void BeginBusy() override;
    void EndBusy() override;
    int TextWidth(const QString& Text, const TTextFont& Font) override;

private:
    IUserInterface& FPrevious;
    bool FShown = false;
};
