#pragma once

#include "core/calendar/Month.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TCalendar;
class TEnterprise;
class TMob;
class TMobEvent;
class TPlan;
class TSaleGroup;
class TSaleRow;

// The kinds of trade, in the order the list shows them; stTotal marks the
// summary group and, as a row type, the all-kinds total.
enum TSaleType
{
    stStore,
    stWorks,
    stInternal,
    stTotal
};

// The adults or the offspring of a trade.
enum TSaleAge
{
    atEwe,
    atLamb
};

// One age part of one traded event.
class TSaleSubRow
{
public:
    explicit TSaleSubRow(TSaleRow* AParent) : FParent(AParent) {}

    TMobEvent* Event() const;
    TSaleRow* Parent() const { return FParent; }
    std::int32_t Number() const { return FNumber; }
    void SetNumber(std::int32_t Value) { FNumber = Value; }
    // The value of the part in total.
    float Income() const { return FIncome; }
    void SetIncome(float Value) { FIncome = Value; }
    // Kg a head: carcass weight for works sales, else live weight.
    float Weight() const { return FWeight; }
    void SetWeight(float Value) { FWeight = Value; }

    float TotWt() const { return static_cast<float>(FNumber) * FWeight; }
    std::int32_t NumberWithWt() const { return FWeight > 0 ? FNumber : 0; }
    float IncomePerHead() const { return FNumber > 0 ? FIncome / static_cast<float>(FNumber) : 0; }
    float IncomePerKg() const { return TotWt() > 0 ? FIncome / TotWt() : 0; }

private:
    TSaleRow* FParent;
    std::int32_t FNumber = 0;
    float FIncome = 0;
    float FWeight = 0;
};

// One traded event, or one summary line of its kind.
class TSaleRow
{
public:
    explicit TSaleRow(TSaleGroup* AParent) : FParent(AParent) {}
    TSaleRow(const TSaleRow&) = delete;
    TSaleRow& operator=(const TSaleRow&) = delete;

    // nullptr on a summary row.
    TMobEvent* Event() const { return FEvent; }
    void SetEvent(TMobEvent* Value) { FEvent = Value; }
    TSaleType RowType() const { return FRowType; }
    void SetRowType(TSaleType Value) { FRowType = Value; }
    TSaleGroup* Parent() const { return FParent; }
    TSaleSubRow& Ewes() { return FEwes; }
    const TSaleSubRow& Ewes() const { return FEwes; }
    TSaleSubRow& Lambs() { return FLambs; }
    const TSaleSubRow& Lambs() const { return FLambs; }
    const TSaleSubRow& SubRows(TSaleAge Age) const { return Age == atEwe ? FEwes : FLambs; }

    TSaleType GroupType() const;
    bool First() const;
    bool Last() const;
    // The mob that owns the event; nullptr on a summary row.
    TMob* Mob() const;
    TMonthEra Era() const;
    // The far end of a transfer, else "Store" or "Works" by kind.
    QString Destination() const;

private:
    TSaleGroup* FParent;
    TMobEvent* FEvent = nullptr;
    TSaleType FRowType = stStore;
    TSaleSubRow FEwes{this};
    TSaleSubRow FLambs{this};
};

// The rows of one enterprise's mob name and one kind of trade, in the order
// added.
class TSaleGroup
{
public:
    explicit TSaleGroup(TSaleType AType) : FGroupType(AType) {}

    TSaleType GroupType() const { return FGroupType; }
    const QString& Mob() const { return FMob; }
    void SetMob(const QString& Value) { FMob = Value; }
    // A plan's enterprises may each have a mob of the same name; nullptr on
    // the summary group.
    TEnterprise* Enterprise() const { return FEnterprise; }
    void SetEnterprise(TEnterprise* Value) { FEnterprise = Value; }
    bool SameMob(const TSaleGroup& Other) const
    {
        return FEnterprise == Other.FEnterprise && FMob == Other.FMob;
    }
    TSaleRow* AddRow();
    void Clear();
    int RowCount() const { return static_cast<int>(FRows.size()); }
    // std::out_of_range outside 0 to RowCount - 1.
    TSaleRow* Rows(int Index) const { return FRows.at(static_cast<std::size_t>(Index)).get(); }
    int IndexOf(const TSaleRow* Row) const;

private:
    std::vector<std::unique_ptr<TSaleRow>> FRows;
    TSaleType FGroupType;
    QString FMob;
    TEnterprise* FEnterprise = nullptr;
};

// The aggregates of the rows of one kind (or all kinds) and one age part.
struct TSaleTotals
{
    std::int32_t Number = 0;
    std::int32_t NumberWithWt = 0;
    float TotWt = 0;
    float Income = 0;
    float Weight = 0;
    float IncomePerHead = 0;
    float IncomePerKg = 0;
};

// Every sale (or purchase) of a mob, an enterprise or a plan over the
// displayed months, grouped by the mob's enterprise and name and the kind of
// trade, with a summary group at the end. It reads the model and never
// changes it; its rows point at events and must not outlive the refresh that
// built them.
// Number sums past 32 bits raise std::overflow_error.
class TSaleData
{
public:
    TSaleGroup* Add(TSaleType AType);
    // The first group of that exact name, kind and enterprise, else a new one
    // at the end.
    TSaleGroup* FindOrCreate(const QString& AMob, TSaleType AType, TEnterprise* AEnterprise = nullptr);
    // The summary group: a row per kind that has rows (store, works,
    // internal), then an all-kinds row when there is more than one.
    void AddSummary();
    void Clear() { FList.clear(); }
    // One pass over neighbours: a mob's group of a lower kind moves before
    // the one of a higher kind of the same name and enterprise.
    void Sort();
    int Count() const { return static_cast<int>(FList.size()); }
    TSaleGroup* Groups(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    int RowCount() const;
    // The row at a flat index over all groups; nullptr beyond the last.
    TSaleRow* Rows(int Index) const;
    int GetRowCountByType(TSaleType AType) const;

    bool AnyCwt() const;
    bool AnyLwt() const;
    bool AnyLambs() const;

    // Over the event rows whose type is AType (all of them for stTotal).
    TSaleTotals Totals(TSaleType AType, TSaleAge Age) const;
    std::int32_t Number(TSaleType AType, TSaleAge Age) const { return Totals(AType, Age).Number; }
    float Income(TSaleType AType, TSaleAge Age) const { return Totals(AType, Age).Income; }
    float Weight(TSaleType AType, TSaleAge Age) const { return Totals(AType, Age).Weight; }
    // The adults' number-weighted mean event date; 0 without adults.
    TDateTime MeanDate(TSaleType AType) const;
    // "[dd mmm yy]" of MeanDate; empty when it is 0.
    QString MeanDateAsString(TSaleType AType) const;

    // Collects the sales and transfers out (or the purchases and transfers
    // in) of the display range of the calendar.
    void CollectMob(TMob& Mob, const TCalendar& Calendar, bool Purchases);
    void CollectEnterprise(TEnterprise& Enterprise, const TCalendar& Calendar, bool Purchases);
    void CollectPlan(TPlan& Plan, const TCalendar& Calendar, bool Purchases);
    // Clear, collect for a mob, an enterprise or a plan, AddSummary, Sort.
    void Rebuild(TMob* Mob, TEnterprise* Enterprise, TPlan* Plan, const TCalendar& Calendar, bool Purchases);

private:
    bool AnyGroupOf(std::initializer_list<TSaleType> Types) const;

    std::vector<std::unique_ptr<TSaleGroup>> FList;
};
