#pragma once

#include "core/stream/Errors.h"

#include <QString>

#include <exception>
#include <functional>

// Runs a command, a timer's work or any other handler that Qt's event loop
// calls. An error that escapes it stops there and is shown in a message box
// (a part that is not available as information): it never passes through
// the event loop, and the window stays usable. Answers false when the
// action failed.
bool RunGuarded(const std::function<void()>& Action);

// Runs a refresh of views, which computes the farm's results as it reads
// them. A result that cannot be computed raises an error; it is queued once
// among the user's messages (UserMessages), to be shown after the refresh,
// and the caller goes on with the other views. Answers false when the
// action failed.
bool RunReported(const std::function<void()>& Action);
