#pragma once

class QWidget;

// Cuts a view's own handlers from its controls. A view calls it first in
// its destructor: closing the window takes the focus from the field being
// typed in, and that field must not write through a view that is going.
void DetachControls(QWidget& View);
