#pragma once

#include "core/undo/Clock.h"
#include "core/undo/UndoObject.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

// One history entry of an undoable value: the value it held until ToDate, the
// wall-clock time at which it was replaced.
struct TUndoItem
{
    TDateTime ToDate = 0;
};

template<typename T> struct TUndoValueItem : TUndoItem
{
    T Value{};
};

// Base of the typed undoable values.
//
// A value is disarmed at construction. SaveSnapshot arms it; its first change
// after that records the old value stamped with the time of the change and
// disarms it, so one snapshot gives at most one entry. Undo(BackTo) restores
// the value in force at BackTo and always re-arms; Purge(Before) forgets
// entries older than Before. Until its first recorded change a value holds no
// heap memory for its history.
class TUndoProperty : public TUndoObject
{
public:
    using TUndoObject::TUndoObject;

    void SaveSnapshot() override { FSaveFlag = true; }
    bool Armed() const { return FSaveFlag; }
    virtual int HistoryCount() const = 0;

protected:
    bool FSaveFlag = false;
};

template<typename T> class TUndoValue : public TUndoProperty
{
public:
    using TValue = T;
    using TItem = TUndoValueItem<T>;

    using TUndoProperty::TUndoProperty;

    const T& Value() const { return FValue; }
    void SetValue(T NewValue)
    {
        if (Same(FValue, NewValue))
            return;
        if (FSaveFlag) {
            if (!FHistory)
                FHistory = std::make_unique<THistory>();
            FHistory->Items.push_back(TItem{{Now()}, FValue});
            FSaveFlag = false;
        }
        FValue = std::move(NewValue);
        NotifyChange();
    }
    const T& V() const { return FValue; }
    void SetV(T NewValue) { SetValue(std::move(NewValue)); }

    int HistoryCount() const override { return FHistory ? static_cast<int>(FHistory->Items.size()) : 0; }
    const TItem& HistoryItems(int Index) const
    {
        if (!FHistory)
            throw std::out_of_range("an undoable value has no history");
        return FHistory->Items.at(static_cast<std::size_t>(Index));
    }

    void Purge(TDateTime Before) override
    {
        if (FHistory)
            std::erase_if(FHistory->Items, [Before](const TItem& item) { return item.ToDate < Before; });
        ReleaseIfEmpty();
    }

    void Undo(TDateTime BackTo) override
    {
        const T remembered = FValue;
        // Newest first, so the value ends as the oldest applied entry's: the
        // value in force at BackTo.
        for (auto i = FHistory ? FHistory->Items.size() : 0; i-- > 0;) {
            auto& history = FHistory->Items;
            if (history[i].ToDate < BackTo)
                continue;
            FValue = std::move(history[i].Value);
            history.erase(history.begin() + static_cast<std::ptrdiff_t>(i));
            if (NotifiesEachUndoStep())
                NotifyChange();
        }
        if (!Same(FValue, remembered))
            NotifyChange();
        ReleaseIfEmpty();
        FSaveFlag = true;
    }

    // Exact equality; for floats a NaN counts as equal to anything, so
    // setting NaN changes nothing.
    static bool Same(const T& A, const T& B)
    {
        if constexpr (std::is_floating_point_v<T>)
            return A == B || std::isnan(A) || std::isnan(B);
        else
            return A == B;
    }

protected:
    virtual bool NotifiesEachUndoStep() const { return false; }

    T FValue{};

private:
    void ReleaseIfEmpty()
    {
        if (FHistory && FHistory->Items.empty())
            FHistory.reset();
    }

    // Most values are never edited: an empty history costs one pointer,
    // not a vector's three. The holder and the entries come from the record
    // pool: a farm read from a file stamps a history on every month value
    // and list position it makes.
    struct THistory : TPooledRecord
    {
        std::vector<TItem, TPoolAllocator<TItem>> Items;
    };
    std::unique_ptr<THistory> FHistory;
};
