#pragma once

#include "core/calendar/MonthItem.h"
#include "core/undo/UndoList.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDailyBoolean;
class TDailySingle;

// How the whole month (sub-code 0) and its thirds (1 to 3) of a float array
// stand for each other.
enum TDataType : std::uint8_t
{
    dtRate,     // a value per day: the month is the mean of its thirds; a third
                // without a value of its own has the month's
    dtEndPoint, // a value at the end of a period: the month and its last third
                // stand for each other
    dtSimple,   // a value of exactly the key it was set for
    dtTotal     // an amount: the month is the sum of its thirds; a third
                // without a value of its own has a third of the month's
};

// Undoable values keyed by month code and sub-code. Only keys that were ever
// set have an item. Items are found in constant time through a slot table of
// 48 slots a year (four per month) from the earliest year filed; the codes of
// year 0 (a calendar month of no particular year) are kept aside, each under
// its own key.
//
// A key is a code of month 1 to 12 and of year 0 or 1900 to 2100, with a
// sub-code of 0 to 3. Reading any other key gives the empty value and writing
// it is ignored; a stream holding one is refused as damaged, as it would
// otherwise stand for another month.
class TMonthArray : public TUndoObject
{
public:
    TMonthArray(TUndoObject* AParent, TUndoClass AClass);
    ~TMonthArray() override;

    TDataType DataType() const { return FDataType; }
    void SetDataType(TDataType Value) { FDataType = Value; }
    // Thirds per month looked at by the reading rules; 3 unless set.
    int SubCount() const { return FSubCount; }
    void SetSubCount(int Value) { FSubCount = Value; }

    // Every item ever created, valid or not, in order of creation.
    int Count() const { return static_cast<int>(FList.size()); }
    TMonthItem* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    int ValidCount() const;
    // The Index-th valid item in creation order; nullptr past the end.
    TMonthItem* ValidItems(int Index) const;

    static bool IsValidKey(int Code, int SubCode);
    // The item of a key, valid or not; nullptr when there is none.
    TMonthItem* Find(int Code, int SubCode) const;
    // The item of a key when it is valid, else nullptr.
    TMonthItem* FindValid(int Code, int SubCode) const;
    // The item of a key, created when missing, and marked valid; nullptr
    // for a key that no month has. Creating an item is undone like a value.
    TMonthItem* FindOrCreate(int Code, int SubCode);

    // Marks every item not valid.
    virtual void Clear();
    // Any of the sub-codes 1 to SubCount of the code has a valid item.
    bool AnyNonZeroSubCodes(int Code) const;
    // The lowest (highest) code above 0 that has a valid item, whatever its
    // value; 0 when none.
    int EarliestNonEmptyCode() const;
    int LatestNonEmptyCode() const;
    // Marks not valid every item whose code is below (above) Code.
    void DropBefore(int Code);
    void DropAfter(int Code);
    // Moves every item by whole years.
    void MoveYear(int Years);
    // Clears, then takes every valid item of Source (an array of the same
    // item class) under the same key.
    void CopyFrom(const TMonthArray& Source);
    // Clears, then takes the valid items of Source from SrcStartCode on into
    // the run that starts at DestStartCode: each lands on the first code of
    // its calendar month at or after DestStartCode, a year later when it lay
    // 12 months or more after SrcStartCode; items that land after DestEndCode
    // are left out.
    void UpdateFrom(const TMonthArray& Source, int SrcStartCode, int DestEndCode, int DestStartCode);

    // An int32 count of the valid items, then each: month code, sub-code
    // (files of version 6339 on), value. Reading replaces the contents
    // undoably and keeps the items of keys that existed before.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void Undo(TDateTime BackTo) override;

protected:
    TUndoClass ItemClass() const { return FClass; }

private:
    // Index into FHashList; -1 when the code has no slot there.
    int SlotOf(int Code, int SubCode) const;
    void File(TMonthItem* Item);
    void Refile();
    TMonthItem* FindAside(int Code, int SubCode) const;

    TDataType FDataType = dtRate;
    // From the record pool, as the items are.
    std::vector<std::unique_ptr<TMonthItem>, TPoolAllocator<std::unique_ptr<TMonthItem>>> FList;
    int FSubCount = 3;
    std::vector<TMonthItem*, TPoolAllocator<TMonthItem*>> FHashList;
    int FHashMinYear = 0;
    std::vector<TMonthItem*, TPoolAllocator<TMonthItem*>> FAside;
    TUndoClass FClass;
};

// Helper for the typed arrays: the valid item of a key as its class.
template<class TItem> class TTypedMonthArray : public TMonthArray
{
public:
    using TValue = typename TItem::TValue;

    explicit TTypedMonthArray(TUndoObject* AParent) : TMonthArray(AParent, ClassOf<TItem>()) {}

    TItem* Items(int Index) const { return static_cast<TItem*>(TMonthArray::Items(Index)); }
    TItem* ValidItems(int Index) const { return static_cast<TItem*>(TMonthArray::ValidItems(Index)); }
    TItem* Find(int Code, int SubCode) const { return static_cast<TItem*>(TMonthArray::Find(Code, SubCode)); }
    TItem* FindValid(int Code, int SubCode) const
    {
        return static_cast<TItem*>(TMonthArray::FindValid(Code, SubCode));
    }
    TItem* FindOrCreate(int Code, int SubCode)
    {
        return static_cast<TItem*>(TMonthArray::FindOrCreate(Code, SubCode));
    }

protected:
    // The value of the key's valid item, the empty value when none.
    TValue ValueOf(int Code, int SubCode) const
    {
        const TItem* item = FindValid(Code, SubCode);
        return item ? item->Value() : TValue{};
    }
    // The whole-month write of the Boolean, integer and text arrays: an item
    // that exists takes any value; a missing one is created only for a value
    // that is not empty.
    void SetWholeMonth(int Code, const TValue& Value)
    {
        if (TItem* item = Find(Code, 0)) {
            item->SetValue(Value);
            item->SetValid(true);
        } else if (Value != TValue{}) {
            if (TItem* created = FindOrCreate(Code, 0))
                created->SetValue(Value);
        }
    }
};

class TMonthSingleArray : public TTypedMonthArray<TMonthSingle>
{
public:
    explicit TMonthSingleArray(TUndoObject* AParent = nullptr) : TTypedMonthArray(AParent) {}

    float ByCode(int Code) const { return ByCode1(Code, 0); }
    void SetByCode(int Code, float Value) { SetByCode1(Code, 0, Value); }
    // Read and written by the rules of the data type.
    float ByCode1(int Code, int SubCode) const;
    void SetByCode1(int Code, int SubCode, float Value);

    // Clears the series and sets it from every valid item of a real month
    // (codes of year 0 are left out) over the days of its month or third:
    // dtRate and dtSimple as daily values, dtTotal as an amount spread evenly
    // (Code2 0), put on the first day (1) or on the last day (2) with 0 on
    // the others. dtEndPoint items are not copied. A month of a dtRate or
    // dtTotal array that has thirds is copied third by third as it reads.
    void CopyToDaily(TDailySingle& Daily, int Code2) const;

    // Walking the items in creation order from the first whose code is at or
    // after Code, valid or not, until one whose value differs from A:
    // multiplies each value by X (sets it to X).
    void ScaleWhile(int Code, float X, float A);
    void SetWhile(int Code, float X, float A);
};

class TMonthBooleanArray : public TTypedMonthArray<TMonthBoolean>
{
public:
    explicit TMonthBooleanArray(TUndoObject* AParent = nullptr) : TTypedMonthArray(AParent) {}

    bool ByCode(int Code) const { return ValueOf(Code, 0); }
    void SetByCode(int Code, bool Value) { SetWholeMonth(Code, Value); }
    bool ByCode1(int Code, int SubCode) const { return ValueOf(Code, SubCode); }
    void SetByCode1(int Code, int SubCode, bool Value);
    // Clears the series and sets it over the days of every valid item.
    void CopyToDaily(TDailyBoolean& Daily) const;
};

class TMonthIntegerArray : public TTypedMonthArray<TMonthInteger>
{
public:
    explicit TMonthIntegerArray(TUndoObject* AParent = nullptr) : TTypedMonthArray(AParent) {}

    std::int32_t ByCode(int Code) const { return ValueOf(Code, 0); }
    void SetByCode(int Code, std::int32_t Value) { SetWholeMonth(Code, Value); }
};

// A text in force from a month on, such as a mob's name: a month's own text
// when it has one, else the latest earlier text.
class TMonthStringArray : public TTypedMonthArray<TMonthString>
{
public:
    explicit TMonthStringArray(TUndoObject* AParent = nullptr) : TTypedMonthArray(AParent) {}

    QString ByCode(int Code) const { return ValueOf(Code, 0); }
    void SetByCode(int Code, const QString& Value) { SetWholeMonth(Code, Value); }

    // The non-empty text of the valid item with the latest code not after
    // Code (of equal codes the first created); empty when none.
    QString MostRecent(int Code) const;
    // The text in force at Code1, then " -> " and each later text that takes
    // over up to Code2.
    QString ComboString(int Code1, int Code2) const;
    // A month after Code1 up to Code2 holds a text other than the one in force
    // at Code1.
    bool HasMultipleValues(int Code1, int Code2) const;
    // Months from Code1, counting it, until the text changes, at most to
    // Code2; 1 when Code1 is not before Code2.
    int Duration(int Code1, int Code2) const;
    // Stores the text in force at Code under Code, then drops every item
    // before it.
    void MakeStartMonth(int Code);
    // Empties every month's text from Code1 to Code2 that repeats the last
    // text before it, so that only changes remain.
    void RemoveDuplicates(int Code1, int Code2);
};
