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
// text the edit had before the typing (Before) and answers nothing.
std::optional<double> ReadFieldNumber(QLineEdit& Edit, const QString& Before,
                                      const TNumberLimits& Limits = FloatLimits());
