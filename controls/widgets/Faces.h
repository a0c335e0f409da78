#pragma once

#include <QColor>

class QWidget;

// The faces the program paints in colours of its own (a page, a pane, a
// card, a bar) and the texts out of use on them.

// The colour of a text out of use on a face: it reads fainter than the
// texts in use there, and still reads. The desktop's grey text where it
// keeps on the face the contrast it has on the desktop's button face, else
// the grey nearest it that does: the same grey on a light pane reads
// hardly at all on a mid-tone page.
QColor GreyedTextOn(const QColor& Face);

// Paints a widget's face in a colour, and greys its texts out of use, and
// those of its children that paint no face of their own, as that face
// asks (GreyedTextOn). Every face the program colours is set here, so
// that a disabled caption reads on each.
void SetFace(QWidget& Widget, const QColor& Face);
// SetFace on a widget that fills its own background with that face.
void FillFace(QWidget& Widget, const QColor& Face);
