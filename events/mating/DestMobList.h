#pragma once

#include "core/undo/FarmObject.h"

#include <cstdint>
#include <vector>

class TCalvingRecordList;
class TMobList;

// How a destination takes the offspring, stored as one byte.
enum TDestMobRule : std::uint8_t
{
    dmrAll,    // all that are left
    dmrNumber, // the next Number
    dmrDate    // those born on or before UntilDate
};

inline constexpr int DestMobRuleCount = 3;

// The offspring a destination received on one day.
struct TWeanDay
{
    TDateTime Date = 0;
    std::int32_t Weaned = 0;
};

// One destination of a breeding mob's newborn offspring: the mob they go to
// and the rule by which it takes them.
class TDestMobItem : public TUndoObject
{
public:
    explicit TDestMobItem(TUndoObject* AParent = nullptr);

    QString Name() const { return FName.Value(); }
    void SetName(const QString& Value) { FName.SetValue(Value); }
    TDestMobRule Rule() const { return static_cast<TDestMobRule>(FRule.Value()); }
    void SetRule(TDestMobRule Value) { FRule.SetValue(Value); }
    // 0 for none.
    TDateTime UntilDate() const { return FUntilDate.Value(); }
    void SetUntilDate(TDateTime Value) { FUntilDate.SetValue(Value); }
    std::int32_t Number() const { return FNumber.Value(); }
    void SetNumber(std::int32_t Value) { FNumber.SetValue(Value); }
    // "dd mmm yy".
    QString UntilDateAsString() const;
    // The month of UntilDate; for an item without one the run's first.
    int MonthCode();
    // "All", "First" or "Born by" for the list's first item; "Remainder",
    // "Next" or "Born by" for any later one.
    QString RuleAsString() const;

    // The offspring received by day in the allocation under way; not stored.
    void AddCalves(std::int32_t Number, TDateTime Date);
    int DayCount() const { return static_cast<int>(FDays.size()); }
    const TWeanDay& Days(int Index) const { return FDays.at(static_cast<std::size_t>(Index)); }
    void ClearDays() { FDays.clear(); }
    std::int32_t Weaned() const;
    // Received from D1 to D2, both included.
    std::int32_t WeanedInRange(TDateTime D1, TDateTime D2) const;
    // The rule is met in the allocation under way.
    bool Complete() const { return FComplete; }
    void SetComplete(bool Value) { FComplete = Value; }
    // Added by Extend and not yet tidied.
    bool NewlyCreated() const { return FNewlyCreated; }
    void SetNewlyCreated(bool Value) { FNewlyCreated = Value; }

    // Name, until date, rule and number.
    void Assign(const TDestMobItem& Other);

    // Name, until date; files from 6341 on also the rule (refused as damaged
    // outside its table) and the number.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoString FName;
    TUndoByte FRule;
    TUndoDate FUntilDate;
    TUndoInteger FNumber;
    std::vector<TWeanDay> FDays;
    bool FComplete = false;
    bool FNewlyCreated = false;
};

// The mobs that a breeding mob's newborn offspring go to, in order: the
// first takes them until its rule is met, then the next, and the last takes
// whatever is left. A mob keeps three: for cows not used, for females and
// for males.
class TDestMobList : public TTypedList<TDestMobItem, TFarmList>
{
public:
    explicit TDestMobList(TUndoObject* AParent = nullptr);

    // Set up by the user or by Initialise.
    bool Initialised() const { return FInitialised.Value(); }
    void SetInitialised(bool Value) { FInitialised.SetValue(Value); }

    TDestMobItem* Mobs(int Index) const { return Items(Index); }
    // nullptr for an empty list.
    TDestMobItem* Last() const;
    // A new item, and the list is set up.
    TDestMobItem* AddMob();
    // A copy of each of the other's items in place of the list's own.
    void Assign(const TDestMobList& Other);
    bool Includes(const QString& Name) const;
    std::int32_t Weaned() const;
    void ClearDays();
    // The name of the item with the latest until date not after the date;
    // empty when none.
    QString MobOn(TDateTime Date) const;
    // Some item's until date is the day after the date.
    bool IsEndOfPeriod(TDateTime Date) const;
    // The first item until the date (a new one when none) takes the name.
    void Update(const QString& Name, TDateTime Date);
    // Nothing after the first item that takes all; one that takes all
    // appended when there is none.
    void TidyUp();
    // For females, 28 % of the calves to the heifer mob, the rest to the
    // bobby calves' mob; for males all to the bobby calves' mob.
    void Initialise(bool IsFemale, std::int32_t NCalves, const QString& HfrName, const QString& BobbyName);

    // A day's offspring to the items in order.
    void AddCalves(std::int32_t Number, TDateTime Date);
    // The records of one sex to the items in order, each record's ToMob the
    // mob of the item's name at the record's month; a record that fills a
    // number only in part is split.
    void ApplyToCalvingRecords(TCalvingRecordList& ACalvingRecords, bool AIsFemale);

    // The run gains a year: the template's destinations of the last year,
    // a year later.
    void Extend(TDestMobList& Template, int Months);
    // The run starts after (ends with) the month.
    void DropBefore(int Code);
    void DropAfter(int Code);
    // The items Extend made take the names of the mobs made from the mobs
    // they name.
    void FindWeanMobs();
    void TidyUpAfterExtend();
    // Lists of files before 6341 held the dates from which each item took
    // the offspring: each now takes them until the next one's date.
    void ConvertScheme();

    // The items, then the initialised flag (from 6341; older lists are
    // converted).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    qint64 MinItemBytes() const override { return 12; }

private:
    TDestMobItem* Append(TDestMobRule ARule, const QString& AName);
    void SetLastToAll();
    // The list that holds the mob that holds this list.
    TMobList* MobList() const;

    TUndoBoolean FInitialised;
};
