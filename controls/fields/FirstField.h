#pragma once

class QWidget;

// The first field within Within that takes what the user types, in the
// order Tab visits them: shown, enabled, reached by Tab, not read-only, and
// no button or check box; a grid only where there is no other field;
// nullptr when there is none.
QWidget* FirstField(QWidget& Within);

// Puts the cursor in that field as Tab brings the user into it: its text
// selected, so that what is typed next replaces what it shows (a grid
// selects its first cell that takes a value). A list that makes an item
// gives the new item's editor the focus so, and the keys typed straight
// after New are the new item's. False, the focus left where it was, when
// Within has no such field.
bool FocusFirstField(QWidget& Within);
