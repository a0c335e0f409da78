/*
 * Keeps one process-wide interface pointer, which it does not own or delete, and hands out a
 * silent stand-by while none is installed.
 */
#include "core/UserInterface.h"

namespace {

class TSilentUserInterface : public IUserInterface
{
public:
    void ShowMessage(const QString& /*Text*/) override {}
};

IUserInterface* Installed = nullptr;

} // namespace

IUserInterface* SetUserInterface(IUserInterface* Interface)
{
    IUserInterface* previous = Installed;
    Installed = Interface;
    return previous;
}

IUserInterface& UserInterface()
{
    static TSilentUserInterface silent;
    return Installed ? *Installed : silent;
}
