#pragma once

#include "core/app/UserInterface.h"

#include <QApplication>

// The program's answers to the model's questions: message boxes captioned
// with the edition's name, the dialogs of the model's own questions, the
// hourglass cursor and text measured on the screen. It installs itself while it lives.
class TShellUserInterface : public IUserInterface
{
public:
    TShellUserInterface();
    ~TShellUserInterface() override;
    TShellUserInterface(const TShellUserInterface&) = delete;
    TShellUserInterface& operator=(const TShellUserInterface&) = delete;

    void ShowMessage(const QString& Text) override;
    void ShowMessageBox(const QString& Text, TMessageKind Kind) override;
    TMessageButton AskOkCancel(const QString& Text, TMessageKind Kind) override;
    TMessageButton AskYesNoCancel(const QString& Text, TMessageKind Kind) override;
    TMessageButton AskYesNo(const QString& Text, TMessageKind Kind, TMessageButton Default) override;
    // The window "Edit Initial Number".
    void AskMateNumWarning(TMateNumWarning& Warning) override;
    void BeginBusy() override;
    void EndBusy() override;
    int TextWidth(const QString& Text, const TTextFont& Font) override;

private:
    IUserInterface* FPrevious;
    int FBusyDepth = 0;
};

// The application: an error that escapes an event handler stops at the
// event it came with and is shown; the program goes on.
class TRuveloApplication : public QApplication
{
public:
    TRuveloApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};
