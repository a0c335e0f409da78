#pragma once

class QWidget;

// The window that is active now, or in a splash screen's place the window
// it stands over. A splash closes and frees itself on a timer, and a dialog
// it owned (a file refused on the command line is reported while it is up)
// would go with it.
QWidget* ActiveOwner();

// The window a dialog opened now belongs to: the active one (ActiveOwner),
// unless a window that stays on top (the print preview) is shown and the
// active one is not it nor one of its dialogs: then that window, so that
// the dialog, which blocks every window while it waits, opens above it
// rather than hidden beneath it.
QWidget* DialogOwner();
