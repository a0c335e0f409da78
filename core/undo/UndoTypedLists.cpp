/*
 * Gives lists of undoable value objects an interface of plain integers, floats and strings. Adding
 * and setting go through the item's SetValue, so history and notification work per item, and the
 * searches compare current values only.
 */
#include "core/undo/UndoTypedLists.h"

namespace {

template<class TValue> TValue* ValueAt(const TUndoList& List, int Index)
{
    // The qualified name picks the base's Items, which returns the item object and not its plain
    // value. The cast is unchecked: TValue must be the class the list was constructed with.
    return static_cast<TValue*>(List.TUndoList::Items(Index));
}

} // namespace

void TUndoIntegerList::Add(std::int32_t Value)
{
    static_cast<TUndoInteger*>(AddItem())->SetValue(Value);
}

std::int32_t TUndoIntegerList::Items(int Index) const
{
    return ValueAt<TUndoInteger>(*this, Index)->Value();
}

void TUndoIntegerList::SetItems(int Index, std::int32_t Value)
{
    ValueAt<TUndoInteger>(*this, Index)->SetValue(Value);
}

int TUndoIntegerList::IndexOf(std::int32_t Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == Value)
            return i;
    return -1;
}

void TUndoSingleList::Add(float Value)
{
    static_cast<TUndoSingle*>(AddItem())->SetValue(Value);
}

float TUndoSingleList::Items(int Index) const
{
    return ValueAt<TUndoSingle>(*this, Index)->Value();
}

void TUndoSingleList::SetItems(int Index, float Value)
{
    ValueAt<TUndoSingle>(*this, Index)->SetValue(Value);
}

int TUndoSingleList::IndexOf(float Value) const
{
    // A NaN equals nothing under ==, so searching for one gives -1.
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == Value)
            return i;
    return -1;
}

void TUndoStringList::Add(const QString& Text)
{
    static_cast<TUndoString*>(AddItem())->SetValue(Text);
}

QString TUndoStringList::Items(int Index) const
{
    return ValueAt<TUndoString>(*this, Index)->Value();
}

int TUndoStringList::IndexOfString(const QString& Text) const
{
    // Searches from the end: in "a", "b", "a" the text "a" is found at 2, where the numeric lists
    // would give the first match.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i) == Text)
            return i;
    return -1;
}
