#pragma once

#include <QString>

class TStoreObject;

// What the Lite objects tree does to a block, crop, mob or supplement, on
// the model alone: the tree's handlers open the undo step and take the
// snapshot first.

// The name the tree's captions use: a supplement's is its feed's.
QString LiteObjectName(TStoreObject* Object);

// Deletes the object from the list that owns it, and with a crop (or a
// block's crops) the supplement that is left empty; a supplement whose feed
// the plan's crops grow comes back empty for their harvest. False for an
// object of another kind or one no list holds.
bool DeleteLiteObject(TStoreObject* Object);
// Why deleting the object would not take it away, said for the user before
// any question; empty when it would. A supplement holds the harvest of the
// plan's crops that grow its feed, and stays while one does.
QString WhyLiteObjectStays(TStoreObject* Object);

// Whether Dragged may be dropped on Target: both lie in one list and are
// not the same object.
bool CanMoveLiteObject(TStoreObject* Dragged, TStoreObject* Target);
// Moves Dragged to Target's place in their list, shifting those between:
// before Target when moving up, after it when moving down; false when
// refused.
bool MoveLiteObject(TStoreObject* Dragged, TStoreObject* Target);

// Whether the tree lets the object be renamed in place: it takes a new name
// and is not a supplement (which bears its feed's).
bool CanRenameLiteObject(TStoreObject* Object);
// Why the object may not take the name, said for the user; empty when it
// may. A mob may not share a name in force with another mob of its
// enterprise (`TMobNameClash`): the transfers that name either would find
// the first of the two.
QString WhyLiteRenameRefused(TStoreObject* Object, const QString& Name, int RunFirstCode);
// Gives the object the name: a mob its name from the month RunFirstCode
// on (its later names stay, and the transfers that name it follow),
// anything else its name. The name is taken as it reads, without the
// blanks around it (`TypedName`); a blank one is no name. Answers the name
// the object then shows; a supplement keeps its own, as does an object
// given a blank name, and a mob refused the name shows the names it
// showed.
QString RenameLiteObject(TStoreObject* Object, const QString& Name, int RunFirstCode);
