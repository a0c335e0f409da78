#pragma once

#include "core/calendar/PeriodSet.h"

#include <cstdint>
#include <functional>

class TUndoObject;

// The lazily run list of a model run's periods.
//
// Protocol. A list is either intact or out of date. Its owner marks it out of
// date (Touch) whenever something the run reads changes. Every typed reader
// (TTypedPeriodList) first calls RunIfNeeded: a list that is out of date runs
// its owner's model hook once and becomes intact. With the user setting
// "AutoCalc" off, a list runs only when it has no periods yet, so that every
// list is computed at least once, or when the user asked for a calculation
// (TFarmData::CalculateNow) after it went out of date: Calculate Now brings
// every result up to date as it is next read, and the changes after it wait
// for the next. An operation that decides what the farm holds from its
// results has every list it reads run as with "AutoCalc" on while it lasts
// (TCalculatingScope). A hook that raises leaves the list out of date, so the next
// read tries again. A Touch during the list's own run is ignored, so changes
// the run itself makes do not mark it out of date again.
//
// The hook rebuilds the periods with the base readers, which never run
// (ItemCount, FPeriods, FByDate...), and ends with RefreshSets.
class TPeriodList
{
public:
    using TRunModelEvent = std::function<void(TPeriodList* Sender)>;

    TPeriodList(TUndoObject* AParent, TPeriodSetClass ASetClass);
    virtual ~TPeriodList();
    TPeriodList(const TPeriodList&) = delete;
    TPeriodList& operator=(const TPeriodList&) = delete;

    TUndoObject* Parent() const { return FParent; }
    const TRunModelEvent& OnRunModel() const { return FOnRunModel; }
    void SetOnRunModel(TRunModelEvent Handler) { FOnRunModel = std::move(Handler); }
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value);
    bool Running() const { return FRunning; }
    // For owners that run the list themselves, outside RunIfNeeded.
    void SetRunning(bool Value) { FRunning = Value; }
    // Changes whenever the periods may have changed: at every run and every
    // change of the list itself. No two lists, nor one list at two times,
    // ever share a stamp, so a gathering that kept a list's stamp knows
    // whether it still holds what the list holds now.
    std::uint64_t Stamp() const { return FStamp; }

    // Frees every period. The sets are stale until the next RefreshSets.
    void Clear();
    TPeriod* AddPeriod(std::unique_ptr<TPeriod> Period);
    // Inserts NewPeriod directly after Period (appends after the last);
    // nothing when Period is not in the list.
    void InsertAfter(const TPeriod* Period, std::unique_ptr<TPeriod> NewPeriod);
    // Inserts NewPeriod at Index (0 to ItemCount), moving the later ones on.
    TPeriod* InsertAt(int Index, std::unique_ptr<TPeriod> NewPeriod);
    int ItemCount() const { return static_cast<int>(FList.size()); }
    int IndexOf(const TPeriod* Period) const;
    TPeriod* FPeriods(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // The first period holding the date, nullptr if none.
    TPeriod* FByDate(TDateTime Date) const;
    // The first period that starts (ends) on the date exactly.
    TPeriod* FByStartDate(TDateTime Date) const;
    TPeriod* FByEndDate(TDateTime Date) const;

    void SortByDate();
    // Frees the periods of no days.
    void RemoveEmpties();
    // Ends each period the day before the next one when that starts in the
    // same calendar month, else on the last day of its month.
    void UpdatePeriodLengths();
    // Refills the all, by-code and display sets from the periods.
    void RefreshSets();
    // The periods' records were changed in place (not the periods): every
    // set sums them again when next read, and holds the same periods.
    void RejoinSets();

    void Touch();
    virtual void RunIfNeeded();
    // Touch first when Always; a forced run still obeys "AutoCalc".
    void ForceRun(bool Always);

protected:
    TPeriodSet* FAll() const { return FAllSet.get(); }
    TPeriodSet* FDisplay() const { return FDisplaySet.get(); }
    TPeriodSet* FMonthsByCode(int Code, int SubCode) { return FByCode.Items(Code, SubCode); }

private:
    std::vector<std::unique_ptr<TPeriod>, TPoolAllocator<std::unique_ptr<TPeriod>>> FList;
    TUndoObject* FParent;
    TRunModelEvent FOnRunModel;
    std::unique_ptr<TPeriodSet> FAllSet;
    TPeriodSets FByCode;
    std::unique_ptr<TPeriodSet> FDisplaySet;
    bool FIntact = false;
    bool FRunning = false;
    std::uint64_t FStamp = 0;
    // The calculations the user had asked for when the list went out of
    // date: one asked for since lets it run while "AutoCalc" is off.
    std::uint64_t FOutOfDateAfter = 0;

    void Restamp();
    void GoOutOfDate();
    bool CalculationAskedSinceOutOfDate() const;
};

// A period list of one period and set class: its readers run the list when
// it is out of date and answer typed periods and sets.
template<class TP, class TS> class TTypedPeriodList : public TPeriodList
{
public:
    explicit TTypedPeriodList(TUndoObject* AParent) : TPeriodList(AParent, PeriodSetClassOf<TS>()) {}

    // A new period of the list's class, appended.
    TP* Add() { return static_cast<TP*>(AddPeriod(std::make_unique<TP>(this))); }

    int Count()
    {
        RunIfNeeded();
        return ItemCount();
    }
    TP* Periods(int Index)
    {
        RunIfNeeded();
        return static_cast<TP*>(FPeriods(Index));
    }
    TP* ByDate(TDateTime Date)
    {
        RunIfNeeded();
        return static_cast<TP*>(FByDate(Date));
    }
    TP* ByStartDate(TDateTime Date)
    {
        RunIfNeeded();
        return static_cast<TP*>(FByStartDate(Date));
    }
    TP* ByEndDate(TDateTime Date)
    {
        RunIfNeeded();
        return static_cast<TP*>(FByEndDate(Date));
    }
    TS* All()
    {
        RunIfNeeded();
        return static_cast<TS*>(FAll());
    }
    TS* Display()
    {
        RunIfNeeded();
        return static_cast<TS*>(FDisplay());
    }
    TS* MonthsByCode(int Code, int SubCode)
    {
        RunIfNeeded();
        return static_cast<TS*>(FMonthsByCode(Code, SubCode));
    }
};

enum TPeriodPos
{
    ppStart,
    ppMean,
    ppFinish
};

// A computed float kept until its inputs change: the caller computes it when
// not intact, stores it and sets Intact; the owner touches it.
class TCacheSingle
{
public:
    float Value() const { return FValue; }
    void SetValue(float Value) { FValue = Value; }
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value) { FIntact = Value; }
    void Touch()
    {
        FIntact = false;
        FValue = 0;
    }

private:
    float FValue = 0;
    bool FIntact = false;
};

// The caches of a value at the start, middle and end of a period.
class TCachePeriodSingle
{
public:
    TCacheSingle& Start() { return FStart; }
    TCacheSingle& Mean() { return FMean; }
    TCacheSingle& Finish() { return FFinish; }
    TCacheSingle& Field(TPeriodPos Position)
    {
        return Position == ppStart ? FStart : Position == ppMean ? FMean : FFinish;
    }
    void Touch()
    {
        FStart.Touch();
        FMean.Touch();
        FFinish.Touch();
    }

private:
    TCacheSingle FStart;
    TCacheSingle FMean;
    TCacheSingle FFinish;
};
