/*
 * Gives the undo and stream tests small objects to work on, and helpers that turn lists and
 * streams into plain values to compare. A changed value reports to its owner, and a TNotifyCounter
 * in that place counts the notice before passing it on.
 */
#pragma once

#include "core/stream/Stream.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"

#include <vector>

// Small owners of undoable values for the tests: what a model class looks
// like to the core.

// Counts the notifications that reach it.
class TNotifyCounter : public TUndoObject
{
public:
    using TUndoObject::TUndoObject;
    int Notifications = 0;
    void NotifyChange() override
    {
        ++Notifications;
        TUndoObject::NotifyChange();
    }
    void ReadStream(TStream&) override {}
    void WriteStream(TStream&) override {}
};

// A named item with one number, as list items are.
class TTestItem : public TFarmObject
{
public:
    explicit TTestItem(TUndoObject* AParent = nullptr) : TFarmObject(AParent), FNumber(this) {}
    std::int32_t Number() const { return FNumber.Value(); }
    void SetNumber(std::int32_t Value) { FNumber.SetValue(Value); }
    QChar Code() const override { return QLatin1Char('t'); }

    void ReadStream(TStream& Stream) override
    {
        // The inherited fields come first, then the number; WriteStream has to keep the same
        // order.
        TFarmObject::ReadStream(Stream);
        FNumber.ReadStream(Stream);
    }
    void WriteStream(TStream& Stream) override
    {
        TFarmObject::WriteStream(Stream);
        FNumber.WriteStream(Stream);
    }

private:
    TUndoInteger FNumber;
};

using TTestItemList = TTypedList<TTestItem, TFarmList>;

inline std::unique_ptr<TTestItemList> MakeItemList(TUndoObject* Parent = nullptr)
{
    return std::make_unique<TTestItemList>(Parent, ClassOf<TTestItem>());
}

// The cast below is unchecked, so the list has to hold TStoreObject items.
inline QStringList NamesOf(const TUndoList& List)
{
    QStringList names;
    for (int i = 0; i < List.Count(); ++i)
        names << static_cast<TStoreObject*>(List.Items(i))->Name();
    return names;
}

// Bytes come as int so that values from 128 to 255 can stand in the braces without a narrowing
// error where char is signed.
inline TStream StreamOf(std::initializer_list<int> Bytes)
{
    QByteArray data;
    for (int b : Bytes)
        data.append(static_cast<char>(b));
    return TStream(data);
}

inline std::vector<int> BytesOf(const TStream& Stream)
{
    std::vector<int> bytes;
    // Going through unsigned char makes byte 0xFF read 255, not -1 where char is signed.
    for (char c : Stream.Data())
        bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
}
