#pragma once

#include "core/undo/UndoValues.h"

#include <cmath>
#include <type_traits>

// One value of a month-keyed array: a month code, a sub-code (0 the whole
// month, 1 to 3 a third) and a valid flag. An array never frees an item
// while it lives: clearing marks items not valid (undoably) and a later write
// of the same key makes the item valid again.
class TMonthItem : public TUndoObject
{
public:
    explicit TMonthItem(TUndoObject* AParent = nullptr);

    int MonthCode() const { return FMonthCode.Value(); }
    void SetMonthCode(int Value) { FMonthCode.SetValue(Value); }
    int SubCode() const { return FSubCode.Value(); }
    void SetSubCode(int Value) { FSubCode.SetValue(Value); }
    bool Valid() const { return FValid.Value(); }
    void SetValid(bool Value) { FValid.SetValue(Value); }

    // The value is the type's empty one (false, 0, NaN or the empty text).
    virtual bool IsEmpty() const = 0;
    // Key, flag and value of another item of the same class.
    virtual void CopyFrom(const TMonthItem& Item);
    // The value alone; std::bad_cast for an item of another class.
    virtual void CopyValueFrom(const TMonthItem& Item) = 0;
    void MoveYear(int Years) { SetMonthCode(MonthCode() + Years * 100); }

    // The fewest bytes the value takes in a stream.
    virtual int MinValueBytes() const = 0;

    // Month code, sub-code (files of version 6339 on), then the value; the
    // flag is not stored.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FMonthCode;
    TUndoInteger FSubCode;
    TUndoBoolean FValid;
};

template<class TValueClass> class TMonthValueItem : public TMonthItem
{
public:
    using TValue = typename TValueClass::TValue;

    explicit TMonthValueItem(TUndoObject* AParent = nullptr) : TMonthItem(AParent), FValue(this) {}

    const TValue& Value() const { return FValue.Value(); }
    void SetValue(TValue Value) { FValue.SetValue(std::move(Value)); }

    bool IsEmpty() const override
    {
        if constexpr (std::is_floating_point_v<TValue>)
            return Value() == 0 || std::isnan(Value());
        else
            return Value() == TValue{};
    }
    void CopyFrom(const TMonthItem& Item) override
    {
        TMonthItem::CopyFrom(Item);
        CopyValueFrom(Item);
    }
    void CopyValueFrom(const TMonthItem& Item) override
    {
        SetValue(dynamic_cast<const TMonthValueItem&>(Item).Value());
    }
    int MinValueBytes() const override { return std::is_same_v<TValue, bool> ? 1 : 4; }

    void ReadStream(TStream& Stream) override
    {
        TMonthItem::ReadStream(Stream);
        FValue.ReadStream(Stream);
    }
    void WriteStream(TStream& Stream) override
    {
        TMonthItem::WriteStream(Stream);
        FValue.WriteStream(Stream);
    }

private:
    TValueClass FValue;
};

class TMonthBoolean : public TMonthValueItem<TUndoBoolean>
{
public:
    using TMonthValueItem::TMonthValueItem;
};

class TMonthInteger : public TMonthValueItem<TUndoInteger>
{
public:
    using TMonthValueItem::TMonthValueItem;
};

class TMonthSingle : public TMonthValueItem<TUndoSingle>
{
public:
    using TMonthValueItem::TMonthValueItem;
};

class TMonthString : public TMonthValueItem<TUndoString>
{
public:
    using TMonthValueItem::TMonthValueItem;
};
