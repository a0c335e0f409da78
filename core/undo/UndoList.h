#pragma once

#include "core/undo/UndoValues.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// The class of the items a list creates: the C++ form of a virtual
// constructor Create(AParent).
using TUndoClass = std::unique_ptr<TUndoObject> (*)(TUndoObject* AParent);

template<class T> TUndoClass ClassOf()
{
    return [](TUndoObject* AParent) -> std::unique_ptr<TUndoObject> { return std::make_unique<T>(AParent); };
}

// Undoable list of TUndoObject items of one class.
//
// The list never forgets an item it was given until undo can no longer bring
// it back. Each stored item has an undoable position: its index among the
// visible items, or -1 while it is hidden. Deleting sets the position to -1;
// undo restores the old position and the item reappears with its own content
// undone. The visible list is rebuilt from the positions after every
// structural change. Undoing an addition frees the added item (compaction).
// The list owns every stored item and is its parent.
class TUndoList : public TUndoObject
{
public:
    TUndoList(TUndoObject* AParent, TUndoClass AClass);
    ~TUndoList() override;

    int Count() const { return static_cast<int>(FApparent.size()); }
    bool Any() const { return !FApparent.empty(); }
    // The visible item at Index; std::out_of_range outside 0 to Count - 1.
    TUndoObject* Items(int Index) const { return FApparent.at(static_cast<std::size_t>(Index)); }

    // Every stored item, hidden ones included, in order of arrival.
    int InternalCount() const { return static_cast<int>(FData.size()); }
    TUndoObject* InternalItems(int Index) const;
    int Indices(int Index) const;
    void SetIndices(int Index, int Position);

    TUndoClass ItemClass() const { return FClass; }

    int ChildCount() const override { return Count(); }
    TUndoObject* ChildAt(int Index) const override { return Items(Index); }

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;

    virtual TUndoObject* AddItem();
    // Hides every item, undoably.
    virtual void Clear();
    // Removes the visible item at Index for good; the order can no longer be
    // undone past this moment.
    virtual void CloseItem(int Index);
    // Hides the visible item at Index, undoably.
    virtual void DeleteItem(int Index);
    virtual TUndoObject* InsertItem(int Index);

    TUndoObject* Add(std::unique_ptr<TUndoObject> Item);
    TUndoObject* Insert(int Index, std::unique_ptr<TUndoObject> Item);
    void ClearWithoutUndo();
    // The visible position of Item, -1 when it is not visible here.
    int IndexOf(const TUndoObject* Item) const;
    // Moves the item at FromIndex to stand just before the item at ToIndex
    // (ToIndex = Count moves it to the end).
    void Reposition(int FromIndex, int ToIndex);
    void SwapItems(int A, int B);

    // A stable, undoable sort: every swap goes through the positions.
    using TCompare = std::function<int(TUndoObject*, TUndoObject*)>;
    void Sort(const TCompare& Compare);

protected:
    // The fewest bytes an item's record takes in every layout read: a count
    // that the bytes left cannot hold is refused before any item is made.
    virtual qint64 MinItemBytes() const { return 1; }

    TUndoClass FClass;

private:
    struct TEntry
    {
        std::unique_ptr<TUndoObject> Item;
        std::unique_ptr<TUndoInteger> Position;
    };

    TUndoInteger* NewPosition();
    // The position of a stored item; nullptr for one the list does not hold.
    TUndoInteger* PositionOf(const TUndoObject* Item) const;
    // The same; std::out_of_range for an item the list does not hold.
    TUndoInteger& PositionAt(const TUndoObject* Item) const;
    TUndoObject* Store(std::unique_ptr<TUndoObject> Item, TUndoInteger* Position);
    void Rebuild();
    void Compact();
    // Compare orders any two different items (never answers 0 for them).
    void QuickSort(int L, int R, const TCompare& Compare);

    // Most lists hold a few items, where a look along them beats a hash:
    // only a list that grows to this many keeps the index of positions.
    static constexpr std::size_t IndexedFrom = 16;

    // The list's own blocks come from the record pool, as its items do.
    std::vector<TEntry, TPoolAllocator<TEntry>> FData;
    std::vector<TUndoObject*, TPoolAllocator<TUndoObject*>> FApparent;
    using TPositionIndex =
        std::unordered_map<const TUndoObject*, TUndoInteger*, std::hash<const TUndoObject*>,
                           std::equal_to<const TUndoObject*>,
                           TPoolAllocator<std::pair<const TUndoObject* const, TUndoInteger*>>>;
    bool Indexed() const { return FPositionOf && !FPositionOf->empty(); }

    // Every stored item's position once the list has grown to IndexedFrom
    // items, else none: most lists never grow so long, and an empty map
    // would take seven pointers of each.
    std::unique_ptr<TPositionIndex> FPositionOf;
};

// Typed access for lists whose items are all of one class.
template<class T, class Base = TUndoList> class TTypedList : public Base
{
public:
    using Base::Base;
    T* Items(int Index) const { return static_cast<T*>(Base::Items(Index)); }
    T* AddItem() override { return static_cast<T*>(Base::AddItem()); }
    T* InsertItem(int Index) override { return static_cast<T*>(Base::InsertItem(Index)); }
};
