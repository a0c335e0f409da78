#pragma once

#include "core/app/NumberText.h"

#include <QString>

class QKeyEvent;
class QLineEdit;

// The number fields of the crop and supplement wizards.

// A key a number field refuses: anything that types a character other than
// a digit or the first decimal point. Backspace and keys that type nothing
// (arrows, Delete, Tab) pass.
bool LiteNumberKeyRefused(const QLineEdit& Edit, const QKeyEvent& Key);

// Reads a typed number into Value: an empty text is 0. A text that is no
// number, or a number beyond Limits, shows the message of ReadTypedNumber
// that quotes it and leaves Value as it was; answers whether Value was read.
bool ReadLiteNumber(const QString& Text, float& Value, const TNumberLimits& Limits = FloatLimits());

// Shows Value in the picture, empty for 0; a text that already reads as
// the value (such as "12." while 12.5 is typed) stands.
void ShowLiteNumber(QLineEdit& Edit, float Value, const QString& Picture);
