#pragma once

#include "core/undo/StoreObject.h"
#include "core/undo/UndoList.h"

// A list of store objects with unique naming and look-up by exact name.
class TStoreList : public TUndoList
{
public:
    using TUndoList::TUndoList;

    // The visible item at Index; std::bad_cast when it is not a store object.
    TStoreObject* StoreItems(int Index) const;

    // Trailing blanks and digits are stripped from Proposed, then " 1", " 2",
    // ... appended until no visible item has the name; with NoFirstNumber the
    // bare name is tried first.
    QString UniqueName(const QString& Proposed, bool NoFirstNumber = false) const;
    // The first visible item whose name equals Name exactly (case-sensitive).
    TStoreObject* FindByName(const QString& Name) const;
    bool ContainsThisName(const QString& Name) const { return FindByName(Name) != nullptr; }
    // The longest name (the first of equal lengths); empty for an empty list.
    QString LongestName() const;
};
