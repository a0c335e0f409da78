#pragma once

#include <QChar>
#include <QString>

#include <vector>

class TUndoObject;

// One line of the view list: a view's caption with its picture (an index
// into the view list's pictures), or a divider whose caption, when it has
// one, heads a group.
struct TViewListItem
{
    QString Caption;
    int ImageIndex = -1;
    bool Divider = false;
    bool Enabled = true;
};

// The kind of a selected object: its one-character class code; a null
// character for nothing or an object that answers none.
QChar KindOf(TUndoObject* Object);

// The views offered for the selected object, in order: those of the
// all-farms root, a block, an enterprise, a farm, a mob or a plan; none for
// every other kind. The counts of a block's crops and nitrogen, the mob's
// species, sex and age at the end of the display range and the setting
// "ShowExclusions" shape the lists.
std::vector<TViewListItem> ViewListItems(TUndoObject* Selection);
