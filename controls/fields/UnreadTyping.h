#pragma once

class QLineEdit;
class QWidget;

// What the user types into a field is read when they leave it (Tab, Enter,
// a click elsewhere), and then the field shows what the model holds. A value
// shown from code in between (the window's refresh, which an earlier change
// brings a tenth of a second later) would take the keys typed so far and
// leave the rest to run into its text. So a field being typed into keeps
// its typing: the date field (TTavlDateEdit::SetDate), the number field
// (TNumPanel::SetValue, and its decimals and range) and the text field
// (TStringPanel::SetText) take the value shown as the one a refused text
// puts back, and show it once the typing is read.

// The field has the focus, its window's (also while another window is
// active): where the keys go. A comment box's view, which reads the box
// when it is left, keeps its own mark of what was typed since it showed it.
bool HasTypingFocus(const QWidget& Field);

// The edit is being typed into: it has the focus and holds keys typed since
// its text was last shown or read.
bool HoldsUnreadTyping(const QLineEdit& Edit);

// Takes that mark off every edit within Widget: what was typed there and
// not read belonged to what the widget showed, and the next value shown
// replaces it (an editor given another object, or whose object has gone).
void ForgetUnreadTyping(QWidget& Within);
