#pragma once

class QWidget;

// The window a dialog opened now belongs to: the active window, or in a
// splash screen's place the window it stands over. A splash closes and frees
// itself on a timer, and a dialog it owned (a file refused on the command
// line is reported while it is up) would go with it.
QWidget* DialogOwner();
