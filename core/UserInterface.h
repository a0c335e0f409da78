#pragma once

#include <QString>

// What the model asks of the user interface. The model calls it; the shell
// installs the real one; tests install a recorder.
class IUserInterface
{
public:
    virtual ~IUserInterface() = default;
    // A message box with OK.
    virtual void ShowMessage(const QString& Text) = 0;
};

// Installs the process-wide user interface (nullptr: none) and returns the
// one installed before.
IUserInterface* SetUserInterface(IUserInterface* Interface);
// The installed user interface, or one that does nothing.
IUserInterface& UserInterface();
