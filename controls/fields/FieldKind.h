#pragma once

#include "core/app/QuantityKind.h"

#include <optional>

class QLineEdit;
class QWidget;

// What a plain line edit holds, said by the view that makes it, so that it
// reads its limits from its kind and a test finds a field that says
// nothing: a quantity of a kind, or a text of its own (a name, a comment).
// (A number field says it itself: TNumPanel::SetKind.)
void SetFieldKind(QWidget& Field, TQuantityKind Kind);
std::optional<TQuantityKind> FieldKind(const QWidget& Field);
void SetTextField(QWidget& Field);
bool IsTextField(const QWidget& Field);

// The line edit's text as its kind's number, within Limits as well (its own
// rules): an empty text is 0. A text that is no number, or a number beyond
// them, shows the message of ReadTypedNumber that quotes it, puts back the
// text the edit had before the typing (Before), returns the user to the
// edit (ReturnToRefusedField) and answers nothing.
std::optional<double> ReadFieldNumber(QLineEdit& Edit, const QString& Before,
                                      const TNumberLimits& Limits = FloatLimits());

// Puts the user back in a field whose text was refused, once the message
// that said why has closed: the text the field shows now (what it held
// before the typing) is selected, and the focus comes back to it from
// wherever the user was leaving for (the next field, a button), so that the
// next keys type over it. The focus moves once the events that the
// message's closing set off have run, since closing it gives the window's
// focus back to the widget that had it; a field that has gone, or is hidden
// by then (its view closed), takes nothing. A field a scroll area moved out
// of sight on the way out comes back into it.
void ReturnToRefusedField(QLineEdit& Edit);
// The field refused its text, the user is not back in it yet and it shows
// the text the refusal put back: what the same key or click goes on to do
// (Enter's or a click's Next in a wizard, which reads the page's fields
// first) must take that as a refusal too and stay where it is. A text put
// in since is read as ever.
bool ReturningToRefusedField(const QLineEdit& Edit);
