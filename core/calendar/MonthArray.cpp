/*
 * Keeps undoable monthly values as items under a month code and sub-code, and reads, writes,
 * copies and streams them. FList owns the items in creation order; FHashList and FAside only point
 * to them, so a change of keys must be followed by Refile. Dropping a value clears the item's
 * valid flag and leaves the item in place, which lets undo bring it back. New items come from
 * FindOrCreate and look-ups go through Find, while the typed arrays add their own rules on top,
 * such as how a month and its thirds stand for each other.
 */
#include "core/calendar/MonthArray.h"

#include "core/calendar/MonthCode.h"
#include "core/calendar/RunYears.h"
#include "core/calendar/UndoDaily.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <algorithm>

namespace {

// Years whose codes are filed in the slot table.
constexpr int FirstSlotYear = FirstRunYear;
constexpr int LastSlotYear = LastRunYear;
// Twelve months of SlotsPerMonth slots; the two must change together.
constexpr int SlotsPerYear = 48;
// The whole month (sub-code 0) and its three thirds.
constexpr int SlotsPerMonth = 4;

// Keys of year 0 (a calendar month of no particular year) are kept aside:
// there are at most 48 of them.
bool IsAside(int Code)
{
    return YearOfCode(Code) == 0;
}

// The cast is unchecked, so Class must make objects derived from TMonthItem.
std::unique_ptr<TMonthItem> NewItem(TUndoClass Class, TUndoObject* Parent)
{
    return std::unique_ptr<TMonthItem>(static_cast<TMonthItem*>(Class(Parent).release()));
}

} // namespace

TMonthArray::TMonthArray(TUndoObject* AParent, TUndoClass AClass) : TUndoObject(AParent), FClass(AClass) {}

TMonthArray::~TMonthArray()
{
    // A large farm's items are out of the cache when it is freed: the next
    // items are fetched while one is destroyed, in the order of the list.
    constexpr std::size_t ahead = 4;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        if (i + ahead < FList.size())
            __builtin_prefetch(FList[i + ahead].get());
        FList[i].reset();
    }
}

int TMonthArray::ValidCount() const
{
    return static_cast<int>(
        std::count_if(FList.begin(), FList.end(), [](const auto& item) { return item->Valid(); }));
}

// Index counts down on valid items only, as the && skips the decrement for the others. Each call
// walks from the front, so a loop over all valid items is quadratic.
TMonthItem* TMonthArray::ValidItems(int Index) const
{
    for (const auto& item : FList)
        if (item->Valid() && Index-- == 0)
            return item.get();
    return nullptr;
}

bool TMonthArray::IsValidKey(int Code, int SubCode)
{
    const int year = YearOfCode(Code);
    return IsValidMonthCode(Code) && SubCode >= 0 && SubCode <= 3 &&
           (year == 0 || (year >= FirstSlotYear && year <= LastSlotYear));
}

// With 2020 as the first year, code 202103 and sub-code 2 give 1 * 48 + 2 * 4 + 2 = slot 58. Slots
// therefore rise with the code, which the searches for the earliest and latest code rely on.
int TMonthArray::SlotOf(int Code, int SubCode) const
{
    const int year = YearOfCode(Code);
    if (FHashMinYear == 0 || year < FHashMinYear)
        return -1;
    return (year - FHashMinYear) * SlotsPerYear + (MonthOfCode(Code) - 1) * SlotsPerMonth + SubCode;
}

// Several items can share a key after an undo, so a valid one wins and the first that is not valid
// is returned only when there is no other.
TMonthItem* TMonthArray::FindAside(int Code, int SubCode) const
{
    TMonthItem* found = nullptr;
    for (TMonthItem* item : FAside) {
        if (item->MonthCode() != Code || item->SubCode() != SubCode)
            continue;
        if (item->Valid())
            return item;
        if (!found)
            found = item;
    }
    return found;
}

// May return an item that is not valid; FindValid filters those out. A code below 0 fails the
// month test, as its remainder is never 1 to 12.
TMonthItem* TMonthArray::Find(int Code, int SubCode) const
{
    // The look-up of every read: the key is taken apart once.
    const int year = Code / 100;
    const int month = Code - year * 100;
    if (month < 1 || month > 12 || SubCode < 0 || SubCode > 3)
        return nullptr;
    if (year == 0)
        return FindAside(Code, SubCode);
    // FHashMinYear is 0 (nothing filed) or a slot year.
    if (FHashMinYear == 0 || year < FHashMinYear || year > LastSlotYear)
        return nullptr;
    const auto slot = static_cast<std::size_t>((year - FHashMinYear) * SlotsPerYear +
                                               (month - 1) * SlotsPerMonth + SubCode);
    // The table reaches only as far as the highest slot filed, so a later key can lie past its end
    // and has no item.
    return slot < FHashList.size() ? FHashList[slot] : nullptr;
}

TMonthItem* TMonthArray::FindValid(int Code, int SubCode) const
{
    TMonthItem* item = Find(Code, SubCode);
    return item && item->Valid() ? item : nullptr;
}

// Enters an item under its present key. The item must already be in FList, because an earlier year
// than the table's first leads to Refile, which files only what the list holds.
void TMonthArray::File(TMonthItem* Item)
{
    const int code = Item->MonthCode();
    const int subCode = Item->SubCode();
    // An item moved off every key (a year move past the slot years) is
    // reached by no key and filed nowhere.
    if (!IsValidKey(code, subCode))
        return;
    if (IsAside(code)) {
        FAside.push_back(Item);
        return;
    }
    // Every slot index counts from FHashMinYear, so an earlier year shifts them all and the table
    // has to be built anew.
    if (FHashMinYear == 0 || YearOfCode(code) < FHashMinYear) {
        Refile();
        return;
    }
    const auto slot = static_cast<std::size_t>(SlotOf(code, subCode));
    if (slot >= FHashList.size())
        FHashList.resize(slot + 1, nullptr);
    // Undo can leave an item that is no longer valid on the key of one that
    // is; the valid one holds the slot.
    TMonthItem*& holder = FHashList[slot];
    if (!holder || (!holder->Valid() && Item->Valid()))
        holder = Item;
}

// Rebuilds both look-ups from FList. The earliest year is settled in a first pass, so that File
// finds no earlier year in the second and does not call back here.
void TMonthArray::Refile()
{
    FHashList.clear();
    FAside.clear();
    FHashMinYear = 0;
    for (const auto& item : FList) {
        const int code = item->MonthCode();
        if (IsValidKey(code, item->SubCode()) && !IsAside(code)) {
            const int year = YearOfCode(code);
            if (FHashMinYear == 0 || year < FHashMinYear)
                FHashMinYear = year;
        }
    }
    for (const auto& item : FList)
        File(item.get());
}

TMonthItem* TMonthArray::FindOrCreate(int Code, int SubCode)
{
    if (!IsValidKey(Code, SubCode))
        return nullptr;
    // An item marked not valid is reused, which keeps one item per key and leaves pointers to it
    // good.
    TMonthItem* item = Find(Code, SubCode);
    if (!item) {
        FList.push_back(NewItem(FClass, this));
        item = FList.back().get();
        {
            // Setting the key must leave no undo step of its own: undoing it would take the item
            // off its key.
            TSuppressScope quiet(*item);
            item->SetMonthCode(Code);
            item->SetSubCode(SubCode);
            item->SetValid(false);
        }
        // Armed, so that the creation (the flag going valid) and the first
        // value are undone like any edit.
        item->SaveSnapshot();
        // Comes after the key is set, as the slot follows from it, and after the item has joined
        // FList, as File may refile the whole list.
        File(item);
    }
    item->SetValid(true);
    return item;
}

// The items stay in the list and in their slots, so a later write to the same key finds its item
// again.
void TMonthArray::Clear()
{
    for (const auto& item : FList)
        item->SetValid(false);
}

bool TMonthArray::AnyNonZeroSubCodes(int Code) const
{
    for (int subCode = 1; subCode <= FSubCount; ++subCode)
        if (FindValid(Code, subCode))
            return true;
    return false;
}

// Slots run in code order, so the first valid item in the table is its lowest. The items kept
// aside are in no order and need a full scan; their codes, 1 to 12, are below any code in the
// table.
int TMonthArray::EarliestNonEmptyCode() const
{
    int earliest = 0;
    for (const TMonthItem* item : FHashList) {
        if (item && item->Valid() && item->MonthCode() > 0) {
            earliest = item->MonthCode();
            break;
        }
    }
    for (const TMonthItem* item : FAside)
        if (item->Valid() && item->MonthCode() > 0 && (earliest == 0 || item->MonthCode() < earliest))
            earliest = item->MonthCode();
    return earliest;
}

int TMonthArray::LatestNonEmptyCode() const
{
    int latest = 0;
    for (auto i = FHashList.rbegin(); i != FHashList.rend(); ++i) {
        if (*i && (*i)->Valid() && (*i)->MonthCode() > 0) {
            latest = (*i)->MonthCode();
            break;
        }
    }
    // A code kept aside is at most 12, so it counts only when the table gave nothing.
    for (const TMonthItem* item : FAside)
        if (item->Valid() && item->MonthCode() > latest)
            latest = item->MonthCode();
    return latest;
}

// Goes by the bare code, so with a Code of a real year the items of year 0 are dropped as well.
void TMonthArray::DropBefore(int Code)
{
    for (const auto& item : FList)
        if (item->MonthCode() < Code)
            item->SetValid(false);
}

void TMonthArray::DropAfter(int Code)
{
    for (const auto& item : FList)
        if (item->MonthCode() > Code)
            item->SetValid(false);
}

void TMonthArray::MoveYear(int Years)
{
    if (Years == 0)
        return;
    for (const auto& item : FList)
        item->MoveYear(Years);
    // Every key has changed, so the slots are rebuilt once, after the last item has moved.
    Refile();
}

void TMonthArray::CopyFrom(const TMonthArray& Source)
{
    // Clear would otherwise mark the source's own items not valid before they are read.
    if (&Source == this)
        return;
    Clear();
    // An item whose year was moved off the valid keys gets no target and is left out.
    for (const auto& item : Source.FList)
        if (item->Valid())
            if (TMonthItem* target = FindOrCreate(item->MonthCode(), item->SubCode()))
                target->CopyValueFrom(*item);
}

void TMonthArray::UpdateFrom(const TMonthArray& Source, int SrcStartCode, int DestEndCode, int DestStartCode)
{
    if (&Source == this) {
        // Items land on other items' keys; read from a copy.
        TMonthArray copy(nullptr, FClass);
        copy.CopyFrom(*this);
        UpdateFrom(copy, SrcStartCode, DestEndCode, DestStartCode);
        return;
    }
    Clear();
    for (const auto& item : Source.FList) {
        const int code = item->MonthCode();
        if (!item->Valid() || code < SrcStartCode || !IsValidMonthCode(code))
            continue;
        // With a source start of 202307 and a destination start of 202407, code 202401 lands on
        // 202501, the first January from the new start.
        int destination = NextCodeOfMonth(DestStartCode, MonthOfCode(code));
        // For the same starts, 202408 lies 13 months after the source start, so it moves from
        // 202408 to 202508 and does not land on the place of 202308.
        if (MonthCodeDiff(SrcStartCode, code) >= 12)
            destination += 100;
        if (destination > DestEndCode)
            continue;
        if (TMonthItem* target = FindOrCreate(destination, item->SubCode()))
            target->CopyValueFrom(*item);
    }
}

void TMonthArray::ReadStream(TStream& Stream)
{
    Clear();
    // The least size of a record's key: two 32-bit numbers with the sub-code, one without it.
    const int keyBytes = ReadingFileVersion >= 6339 ? 8 : 4;
    const std::int32_t count = Stream.ReadCount(keyBytes + NewItem(FClass, nullptr)->MinValueBytes());
    for (std::int32_t i = 0; i < count; ++i) {
        // A fresh item for each record, as a value the stream leaves unset
        // (a NaN) must read as empty, not as the record before. (Each object
        // made draws a unique ID from the program's random sequence, which
        // the objects made after the read number by: one item a record.)
        const std::unique_ptr<TMonthItem> scratch = NewItem(FClass, nullptr);
        scratch->ReadStream(Stream);
        const int code = scratch->MonthCode();
        const int subCode = scratch->SubCode();
        // Checked before the store, as FindOrCreate gives nullptr for such a key and its result is
        // used at once.
        if (!IsValidKey(code, subCode))
            TStream::Damaged(QStringLiteral("a monthly value is kept under month code %1, part %2")
                                 .arg(code)
                                 .arg(subCode));
        // When a key occurs twice in the stream, the later record's value replaces the earlier
        // one.
        FindOrCreate(code, subCode)->CopyValueFrom(*scratch);
    }
}

void TMonthArray::WriteStream(TStream& Stream)
{
    // The count must match the records that follow, so it uses the same Valid test as the loop.
    Stream.WriteInt32(ValidCount());
    for (const auto& item : FList)
        if (item->Valid())
            item->WriteStream(Stream);
}

void TMonthArray::Undo(TDateTime BackTo)
{
    TUndoObject::Undo(BackTo);
    // Codes and flags may have gone back (a year move, a creation): the
    // slots follow the items.
    Refile();
}

// Applies the data type's rule for a missing value. Recursion goes one level deep at most: a month
// asks for its thirds, and a third falls back on ValueOf, which reads the stored item without any
// rule.
float TMonthSingleArray::ByCode1(int Code, int SubCode) const
{
    if (!IsValidKey(Code, SubCode))
        return 0;
    switch (DataType()) {
    case dtRate:
        // One valid third is enough to set the month's own item aside. With a month of 6 and a
        // first third of 9, the others read 6 and the mean is 7.
        if (SubCode == 0 && AnyNonZeroSubCodes(Code)) {
            double sum = 0;
            for (int third = 1; third <= SubCount(); ++third)
                sum += ByCode1(Code, third) / 3.0;
            return static_cast<float>(sum);
        }
        if (const TMonthSingle* item = FindValid(Code, SubCode))
            return item->Value();
        return SubCode > 0 ? ValueOf(Code, 0) : 0.0f;
    case dtEndPoint:
        if (const TMonthSingle* item = FindValid(Code, SubCode))
            return item->Value();
        if (SubCode == 0)
            return ValueOf(Code, 3);
        return SubCode == 3 ? ValueOf(Code, 0) : 0.0f;
    case dtSimple:
        return ValueOf(Code, SubCode);
    case dtTotal:
        // A month of 30 whose second third is set to 4 reads 10 + 4 + 10 = 24, as the missing
        // thirds each take a third of the month's amount.
        if (SubCode == 0 && AnyNonZeroSubCodes(Code)) {
            double sum = 0;
            for (int third = 1; third <= SubCount(); ++third)
                sum += ByCode1(Code, third);
            return static_cast<float>(sum);
        }
        if (const TMonthSingle* item = FindValid(Code, SubCode))
            return item->Value();
        return SubCode > 0 ? ValueOf(Code, 0) / 3.0f : 0.0f;
    }
    return 0;
}

void TMonthSingleArray::SetByCode1(int Code, int SubCode, float Value)
{
    if (!IsValidKey(Code, SubCode))
        return;
    if (DataType() == dtRate) {
        if (SubCode > 0) {
            // The first third set: the other two keep the month's rate.
            if (!AnyNonZeroSubCodes(Code)) {
                // Read before any third is created, while ByCode still gives the month's own
                // value. A month of 6 with its second third set to 9 then holds 6, 9 and 6.
                const float month = ByCode(Code);
                for (int third = 1; third <= 3; ++third)
                    if (third != SubCode)
                        FindOrCreate(Code, third)->SetValue(month);
            }
            // Cannot be nullptr, as the key was checked on entry.
            FindOrCreate(Code, SubCode)->SetValue(Value);
        } else if (AnyNonZeroSubCodes(Code)) {
            // The month is read from its thirds by now, so a whole-month write has to reach each
            // of them. The null test covers a SubCount above 3.
            for (int third = 1; third <= SubCount(); ++third)
                if (TMonthSingle* item = FindOrCreate(Code, third))
                    item->SetValue(Value);
        } else {
            FindOrCreate(Code, 0)->SetValue(Value);
        }
        return;
    }
    // The other types store under the exact key alone and leave the combining to ByCode1.
    FindOrCreate(Code, SubCode)->SetValue(Value);
}

// The series is cleared even for dtEndPoint, which leaves it without values.
void TMonthSingleArray::CopyToDaily(TDailySingle& Daily, int Code2) const
{
    Daily.Clear();
    const TDataType type = DataType();
    if (type == dtEndPoint)
        return;
    // Code2 matters for dtTotal alone; any value other than 1 or 2 spreads the amount.
    const auto put = [&Daily, type, Code2](int Code, int SubCode, float Value) {
        if (type != dtTotal)
            Daily.SetDailyByMonth(Code, SubCode, Value);
        else if (Code2 == 1)
            Daily.SetFirstByMonth(Code, SubCode, Value);
        else if (Code2 == 2)
            Daily.SetLastByMonth(Code, SubCode, Value);
        else
            Daily.SetTotalByMonth(Code, SubCode, Value);
    };
    for (int i = 0; i < Count(); ++i) {
        const TMonthSingle* item = Items(i);
        const int code = item->MonthCode();
        if (!item->Valid() || code <= 99999)
            continue;
        // Once a month has thirds its whole-month item is no longer read; the
        // series gets what the thirds read, whichever item came first.
        if (type != dtSimple && AnyNonZeroSubCodes(code)) {
            // For the amounts of 30 and 4 above, the thirds are put as 10, 4 and 10. Each valid
            // item of the month repeats the same three puts, so the order of the items makes no
            // difference.
            for (int third = 1; third <= 3; ++third)
                put(code, third, ByCode1(code, third));
        } else {
            put(code, item->SubCode(), item->Value());
        }
    }
}

void TMonthSingleArray::ScaleWhile(int Code, float X, float A)
{
    for (int i = 0; i < Count(); ++i) {
        TMonthSingle* item = Items(i);
        if (item->MonthCode() < Code)
            continue;
        // Compared before the item is changed, and exactly. The first mismatch ends the whole
        // walk: with A 2 and X 1.5, the values 2, 2, 3, 2 become 3, 3, 3, 2.
        if (item->Value() != A)
            return;
        item->SetValue(item->Value() * X);
    }
}

void TMonthSingleArray::SetWhile(int Code, float X, float A)
{
    for (int i = 0; i < Count(); ++i) {
        TMonthSingle* item = Items(i);
        if (item->MonthCode() < Code)
            continue;
        // Items that already hold X stop the walk too, unless X equals A.
        if (item->Value() != A)
            return;
        item->SetValue(X);
    }
}

// Creates the item even for false, where SetByCode leaves a missing month without one.
void TMonthBooleanArray::SetByCode1(int Code, int SubCode, bool Value)
{
    if (TMonthBoolean* item = FindOrCreate(Code, SubCode))
        item->SetValue(Value);
}

void TMonthBooleanArray::CopyToDaily(TDailyBoolean& Daily) const
{
    // Items are then applied in creation order, so where a whole month and one of its thirds cover
    // the same days, the one created later is written last.
    Daily.Clear();
    for (int i = 0; i < Count(); ++i) {
        const TMonthBoolean* item = Items(i);
        if (item->Valid())
            Daily.SetByMonth(item->MonthCode(), item->SubCode(), item->Value());
    }
}

// Scans every item, as the list is in creation order and not by code. The strict comparison keeps
// the first created of equal codes.
QString TMonthStringArray::MostRecent(int Code) const
{
    const TMonthString* best = nullptr;
    for (int i = 0; i < Count(); ++i) {
        const TMonthString* item = Items(i);
        if (item->Valid() && item->MonthCode() <= Code && !item->Value().isEmpty() &&
            (!best || item->MonthCode() > best->MonthCode()))
            best = item;
    }
    return best ? best->Value() : QString();
}

// Compares with the text last added, so a return to an earlier one shows: A, B, an empty month, B,
// A gives "A -> B -> A". When nothing is in force at Code1, the first later text opens the result
// without an arrow.
QString TMonthStringArray::ComboString(int Code1, int Code2) const
{
    QString current = MostRecent(Code1);
    QString combined = current;
    for (int code = NextMonthCode(Code1); code <= Code2; code = NextMonthCode(code)) {
        const QString text = ByCode(code);
        if (text.isEmpty() || text == current)
            continue;
        combined += combined.isEmpty() ? text : QStringLiteral(" -> ") + text;
        current = text;
    }
    return combined;
}

// Empty months count as no change. When no text is in force at Code1, any later text is enough.
bool TMonthStringArray::HasMultipleValues(int Code1, int Code2) const
{
    const QString first = MostRecent(Code1);
    for (int code = NextMonthCode(Code1); code <= Code2; code = NextMonthCode(code)) {
        const QString text = ByCode(code);
        if (!text.isEmpty() && text != first)
            return true;
    }
    return false;
}

// From 202401 with a new text in 202404, February and March raise the count to 3 and April returns
// it.
int TMonthStringArray::Duration(int Code1, int Code2) const
{
    const QString first = MostRecent(Code1);
    int months = 1;
    for (int code = NextMonthCode(Code1); code <= Code2; code = NextMonthCode(code)) {
        const QString text = ByCode(code);
        if (!text.isEmpty() && text != first)
            return months;
        ++months;
    }
    return months;
}

void TMonthStringArray::MakeStartMonth(int Code)
{
    // Must come before the drop, as the text in force may belong to an item that DropBefore marks
    // not valid.
    SetByCode(Code, MostRecent(Code));
    DropBefore(Code);
}

// Texts A, A, B, A become A, empty, B, A, and MostRecent still finds the same text for each month,
// as it skips empty ones.
void TMonthStringArray::RemoveDuplicates(int Code1, int Code2)
{
    // Starts empty, so the first text in the range is kept even when it repeats the one in force
    // before Code1.
    QString last;
    for (int code = Code1; code <= Code2; code = NextMonthCode(code)) {
        const QString text = ByCode(code);
        if (text.isEmpty())
            continue;
        if (text == last)
            SetByCode(code, QString());
        else
            last = text;
    }
}
