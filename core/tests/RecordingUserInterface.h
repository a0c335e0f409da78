#pragma once

#include "core/UserInterface.h"

#include <QStringList>

// Installs itself as the user interface for its lifetime and records every
// message the model shows.
class TRecordingUserInterface : public IUserInterface
{
public:
    TRecordingUserInterface() : FPrevious(SetUserInterface(this)) {}
    ~TRecordingUserInterface() override { SetUserInterface(FPrevious); }
    TRecordingUserInterface(const TRecordingUserInterface&) = delete;
    TRecordingUserInterface& operator=(const TRecordingUserInterface&) = delete;

    void ShowMessage(const QString& Text) override { Messages << Text; }

    QStringList Messages;

private:
    IUserInterface* FPrevious;
};
