#pragma once

class QWidget;

// Keeps a field that takes a farm's text (a name, a comment, any text a farm
// file stores) to what a farm file can keep (core/app/CodePageText.h). When
// the user leaves the field, or presses Enter in a one-line field, before
// the field's own handling reads it:
// - a letter the file lacks but whose plain letter it holds ("ā") becomes
//   that letter in the field, and a message says so, once for that text;
// - a character with no such letter refuses the text with the message that
//   names it: the field goes back to what it held before the typing and the
//   user is back in it, as a number field does with a text that is no
//   number.
// Field is a QLineEdit or a QPlainTextEdit. Install it after the view's own
// event filter on the field, so that it runs first.
void GuardCodePage(QWidget& Field);
