#pragma once

#include "app/tests/layout/LayoutCheck.h"

#include <QColor>

#include <vector>

class QWidget;
class TTextRecorder;

// How what a window shows looks, from the texts and areas it drew on the
// recorder and from its widgets: a text's colour against what lies under
// it (a disabled label's, box's or button's on any face too), the captions of a
// wizard's page at the wizard's size, a drop-down's list at the size of
// its box, a field's text in the middle of its box with its unit beside
// it, not inside it, the boxes of fields one above the other clear of each
// other, and a view's title clear of the buttons of its header and within
// the part of the header in sight. Where names the view, node and setting.
void CheckLooks(QWidget& Window, const TTextRecorder& Recorder, std::vector<TLayoutFault>& Faults,
                const TLayoutFault& Where);

// The contrast of two colours, 1 for the same to 21 for black on white.
double ContrastOf(const QColor& A, const QColor& B);

// The least contrast a text keeps with what lies under it: enough for a
// grey on white, not for a grey on a mid-tone.
inline constexpr double LeastContrast = 3.0;

// The least contrast of a disabled label's, box's or button's caption with
// the face under it: it reads fainter than the others, as the desktop's
// grey text on a button's face does (128 on 192, 2.2), and is still read.
inline constexpr double LeastDisabledContrast = 2.0;
