/*
 * Two wrappers that run an action and turn whatever it throws into a message and a false result:
 * RunGuarded shows the message at once, RunReported queues it.
 */
#include "shell/main/Guard.h"

#include "core/app/UserInterface.h"
#include "core/app/UserMessageList.h"
#include "core/stream/Errors.h"
#include "shell/main/ShellHooks.h"

bool RunGuarded(const std::function<void()>& Action)
{
    // Handlers are tried in order, so ENotAvailable stands ahead of std::exception to keep its
    // information icon.
    try {
        Action();
        return true;
    } catch (const ENotAvailable& error) {
        UserInterface().ShowMessageBox(ErrorMessage(error), mkInformation);
    } catch (const std::exception& error) {
        UserInterface().ShowMessageBox(ErrorMessage(error), mkError);
    } catch (...) {
        UserInterface().ShowMessageBox(QStringLiteral("An unexpected error occurred."), mkError);
    }
    return false;
}

bool RunReported(const std::function<void()>& Action)
{
    try {
        Action();
        return true;
    } catch (const std::exception& error) {
        UserMessages.AddOnce(ErrorMessage(error));
    } catch (...) {
        UserMessages.AddOnce(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
