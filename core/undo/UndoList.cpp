#include "core/undo/UndoList.h"

#include "core/calendar/Prefetch.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdint>

TUndoList::TUndoList(TUndoObject* AParent, TUndoClass AClass) : TUndoObject(AParent), FClass(AClass) {}

namespace {

// Asks for the cache lines of a span of memory that the previous span asked
// for did not already cover, so that items lying one after another in a
// page are not asked for again line by line.
class TPrefetchCursor
{
public:
    void Fetch(const void* Start, std::size_t Bytes)
    {
        const std::uintptr_t start =
            reinterpret_cast<std::uintptr_t>(Start) & ~std::uintptr_t{CacheLineBytes - 1};
        const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(Start) + Bytes;
        std::uintptr_t from = start;
        if (start >= FFrom && start < FTo) {
            from = FTo;
            FTo = std::max(FTo, to);
        } else {
            FFrom = start;
            FTo = to;
        }
        if (from < to)
            PrefetchLines(reinterpret_cast<const void*>(from), to - from);
    }

private:
    std::uintptr_t FFrom = 0;
    std::uintptr_t FTo = 0;
};

} // namespace

TUndoList::~TUndoList()
{
    // A large farm's items are out of the cache when it is freed, and an
    // item's destructor reads members all through it (an event is up to a
    // few kilobytes): while one item is destroyed, the first line of the
    // items a few places on and the first kilobytes of the next are asked
    // for. Each entry goes as the default destructor would take it:
    // position, then item.
    FPositionOf.reset();
    FApparent.clear();
    constexpr std::size_t ahead = 4;
    constexpr std::size_t nextBytes = 4096;
    TPrefetchCursor next;
    for (std::size_t i = 0; i < FData.size(); ++i) {
        if (i + ahead < FData.size()) {
            __builtin_prefetch(FData[i + ahead].Item.get());
            __builtin_prefetch(FData[i + ahead].Position.get());
        }
        if (i + 1 < FData.size())
            next.Fetch(FData[i + 1].Item.get(), nextBytes);
        FData[i].Position.reset();
        FData[i].Item.reset();
    }
}

TUndoInteger* TUndoList::PositionOf(const TUndoObject* Item) const
{
    if (Indexed()) {
        const auto found = FPositionOf->find(Item);
        return found == FPositionOf->end() ? nullptr : found->second;
    }
    for (const TEntry& entry : FData)
        if (entry.Item.get() == Item)
            return entry.Position.get();
    return nullptr;
}

TUndoInteger& TUndoList::PositionAt(const TUndoObject* Item) const
{
    TUndoInteger* position = PositionOf(Item);
    if (!position)
        throw std::out_of_range("the list does not hold the item");
    return *position;
}

TUndoObject* TUndoList::InternalItems(int Index) const
{
    return FData.at(static_cast<std::size_t>(Index)).Item.get();
}

int TUndoList::Indices(int Index) const
{
    return FData.at(static_cast<std::size_t>(Index)).Position->Value();
}

void TUndoList::SetIndices(int Index, int Position)
{
    FData.at(static_cast<std::size_t>(Index)).Position->SetValue(Position);
}

TUndoInteger* TUndoList::NewPosition()
{
    // The position records -1 whatever the list's own armed state, so undo
    // to a moment before the addition hides the item and frees it.
    auto* position = new TUndoInteger(this);
    position->SetValue(-1);
    position->SaveSnapshot();
    return position;
}

TUndoObject* TUndoList::Store(std::unique_ptr<TUndoObject> Item, TUndoInteger* Position)
{
    TUndoObject* item = Item.get();
    item->SetParent(this);
    FData.push_back(TEntry{std::move(Item), std::unique_ptr<TUndoInteger>(Position)});
    if (Indexed()) {
        (*FPositionOf)[item] = Position;
    } else if (FData.size() >= IndexedFrom) {
        if (!FPositionOf)
            FPositionOf = std::make_unique<TPositionIndex>();
        for (const TEntry& entry : FData)
            (*FPositionOf)[entry.Item.get()] = entry.Position.get();
    }
    return item;
}

TUndoObject* TUndoList::Add(std::unique_ptr<TUndoObject> Item)
{
    TUndoInteger* position = NewPosition();
    position->SetValue(Count());
    TUndoObject* item = Store(std::move(Item), position);
    FApparent.push_back(item);
    return item;
}

TUndoObject* TUndoList::Insert(int Index, std::unique_ptr<TUndoObject> Item)
{
    Index = std::clamp(Index, 0, Count());
    TUndoInteger* position = NewPosition();
    for (TEntry& entry : FData)
        if (entry.Position->Value() >= Index)
            entry.Position->SetValue(entry.Position->Value() + 1);
    position->SetValue(Index);
    TUndoObject* item = Store(std::move(Item), position);
    Rebuild();
    return item;
}

TUndoObject* TUndoList::AddItem()
{
    return Add(FClass(this));
}

TUndoObject* TUndoList::InsertItem(int Index)
{
    return Insert(Index, FClass(this));
}

void TUndoList::DeleteItem(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    for (TEntry& entry : FData) {
        const int position = entry.Position->Value();
        if (position == Index)
            entry.Position->SetValue(-1);
        else if (position > Index)
            entry.Position->SetValue(position - 1);
    }
    Rebuild();
    NotifyChange();
}

void TUndoList::Clear()
{
    for (TEntry& entry : FData)
        entry.Position->SetValue(-1);
    Rebuild();
}

void TUndoList::CloseItem(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    const TUndoObject* closing = FApparent[static_cast<std::size_t>(Index)];
    for (TEntry& entry : FData)
        if (entry.Position->Value() > Index)
            entry.Position->SetValue(entry.Position->Value() - 1);
    const auto at = std::find_if(FData.begin(), FData.end(),
                                 [closing](const TEntry& e) { return e.Item.get() == closing; });
    if (FPositionOf)
        FPositionOf->erase(closing);
    FData.erase(at);
    const TDateTime now = Now();
    for (TEntry& entry : FData)
        entry.Position->Purge(now);
    Rebuild();
    NotifyChange();
}

void TUndoList::ClearWithoutUndo()
{
    FApparent.clear();
    FPositionOf.reset();
    FData.clear();
}

int TUndoList::IndexOf(const TUndoObject* Item) const
{
    const TUndoInteger* stored = PositionOf(Item);
    if (!stored)
        return -1;
    const int position = stored->Value();
    if (position >= 0 && position < Count() && FApparent[static_cast<std::size_t>(position)] == Item)
        return position;
    // Positions and the visible list disagree only after an inconsistent
    // undo; answer from the visible list itself.
    const auto visible = std::find(FApparent.begin(), FApparent.end(), Item);
    return visible == FApparent.end() ? -1 : static_cast<int>(visible - FApparent.begin());
}

void TUndoList::Reposition(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    for (TEntry& entry : FData) {
        int a = entry.Position->Value();
        if (a < 0)
            continue;
        if (a == FromIndex)
            a = ToIndex;
        else if (a >= ToIndex)
            ++a;
        if (a > FromIndex)
            --a;
        entry.Position->SetValue(a);
    }
    Rebuild();
}

void TUndoList::SwapItems(int A, int B)
{
    TUndoObject* first = Items(A);
    TUndoObject* second = Items(B);
    PositionAt(first).SetValue(B);
    PositionAt(second).SetValue(A);
    std::swap(FApparent[static_cast<std::size_t>(A)], FApparent[static_cast<std::size_t>(B)]);
}

void TUndoList::Sort(const TCompare& Compare)
{
    if (Count() < 2)
        return;
    // Items that compare equal are ordered by their position before the
    // sort, which makes the quicksort stable.
    std::unordered_map<const TUndoObject*, int> before;
    for (int i = 0; i < Count(); ++i)
        before.emplace(Items(i), i);
    const TCompare stable = [&Compare, &before](TUndoObject* item, TUndoObject* pivot) {
        if (item == pivot)
            return 0;
        if (const int result = Compare(item, pivot))
            return result;
        return before.at(item) > before.at(pivot) ? 1 : -1;
    };
    QuickSort(0, Count() - 1, stable);
}

void TUndoList::QuickSort(int L, int R, const TCompare& Compare)
{
    int i;
    do {
        i = L;
        int j = R;
        TUndoObject* pivot = Items((L + R) / 2);
        do {
            while (Compare(Items(i), pivot) < 0)
                ++i;
            while (Compare(Items(j), pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    SwapItems(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (L < j)
            QuickSort(L, j, Compare);
        L = i;
    } while (i < R);
}

void TUndoList::Rebuild()
{
    std::size_t visible = 0;
    for (const TEntry& entry : FData)
        if (entry.Position->Value() >= 0)
            ++visible;
    FApparent.assign(visible, nullptr);
    bool consistent = true;
    for (const TEntry& entry : FData) {
        const int position = entry.Position->Value();
        if (position < 0)
            continue;
        auto& slot = FApparent[std::min(static_cast<std::size_t>(position), visible - 1)];
        if (static_cast<std::size_t>(position) >= visible || slot) {
            consistent = false;
            break;
        }
        slot = entry.Item.get();
    }
    if (consistent)
        return;
    // Positions with gaps or duplicates (a value changed without a snapshot
    // and then undone): keep every visible item, ordered by position and
    // then by arrival, rather than leave holes in the list.
    std::vector<const TEntry*> shown;
    for (const TEntry& entry : FData)
        if (entry.Position->Value() >= 0)
            shown.push_back(&entry);
    std::stable_sort(shown.begin(), shown.end(), [](const TEntry* a, const TEntry* b) {
        return a->Position->Value() < b->Position->Value();
    });
    FApparent.clear();
    for (const TEntry* entry : shown)
        FApparent.push_back(entry->Item.get());
}

void TUndoList::Compact()
{
    std::erase_if(FData, [this](const TEntry& entry) {
        if (entry.Position->AnyPositive())
            return false;
        if (FPositionOf)
            FPositionOf->erase(entry.Item.get());
        return true;
    });
}

void TUndoList::Purge(TDateTime Before)
{
    TUndoObject::Purge(Before);
    Compact();
    Rebuild();
}

void TUndoList::Undo(TDateTime BackTo)
{
    TUndoObject::Undo(BackTo);
    Compact();
    Rebuild();
}

void TUndoList::ReadStream(TStream& Stream)
{
    Clear();
    const std::int32_t count = Stream.ReadCount(MinItemBytes());
    for (std::int32_t i = 0; i < count; ++i) {
        TUndoObject* item = Add(FClass(this));
        item->ReadStream(Stream);
    }
}

void TUndoList::WriteStream(TStream& Stream)
{
    Stream.WriteInt32(Count());
    for (TUndoObject* item : FApparent)
        item->WriteStream(Stream);
}
