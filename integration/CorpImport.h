#pragma once

#include "core/calendar/DateTime.h"
#include "integration/DBRecords.h"

#include <functional>
#include <memory>
#include <vector>

class TCorpImport;
class TDisposeEvent;
class TFarm;
class TMob;
class TMobEvent;
class TPlan;

// The stock recording system's mobs of the farm being updated, each linked
// to the model mob that carries its code, when one does.
class TDBMobList
{
public:
    explicit TDBMobList(TCorpImport& Import) : FImport(Import) {}

    TFarm* Farm() const;
    TPlan* Plan() const;
    int Count() const { return static_cast<int>(FList.size()); }
    TDBCorpMob& Mobs(int Index) const { return *FList.at(static_cast<std::size_t>(Index)); }
    // Every mob has a model mob.
    bool OK() const;

    // The farm's mobs changed since the last update: the dairy codes 1400 to
    // 1409 read as the beef codes a hundred lower, each linked to the model
    // mob carrying its code; a repeated code keeps its first mob, and mobs
    // whose code lies outside 1100 to 1799 are dropped.
    void LoadFromDB();
    // Each mob on agistment without a model mob gets the grazed-on mob of
    // its home farm and stock class, in the enterprise of its species (both
    // made when missing), which then carries its record, once.
    void AssignMobsAuto();

private:
    TCorpImport& FImport;
    std::vector<std::unique_ptr<TDBCorpMob>> FList;
};

// The stock recording system's event changes since the farm's last update,
// and applying them to the model: each becomes a new or changed event of
// the model mob carrying its mob's code, or switches events off by its key.
class TDBEventList
{
public:
    explicit TDBEventList(TCorpImport& Import) : FImport(Import) {}

    TFarm* Farm() const;
    TPlan* Plan() const;
    int Count() const { return static_cast<int>(FList.size()); }
    TDBFarmEvent& Events(int Index) const { return *FList.at(static_cast<std::size_t>(Index)); }
    bool Any() const { return !FList.empty(); }
    // Changes applied by the last ApplyToFarm, switching off not counted.
    int NumAdded() const { return FNumAdded; }
    // Changes that named a model mob but could not be applied: a split into
    // a mob that no model mob stands for.
    int NumSkipped() const { return FNumSkipped; }

    // The changes, by event date, and of one day "Delete" before "Insert"
    // before "Update".
    void LoadFromDB();
    // Every change in turn. Changes of a mob no model mob carries, of
    // another change type or event type, and agistments of a mob of the
    // wrong ownership are passed over.
    void ApplyToFarm();

private:
    void Apply(const TDBFarmEvent& Change, TMob& Mob, bool Update);
    void ApplyAgistment(const TDBFarmEvent& Change, TMob& Mob, bool Update);
    void SwitchOffByKey(const TDBFarmEvent& Change, TMob& Mob);
    // The model event this change became (with Update), else a new one.
    template<class T> T& Target(TMob& Mob, const TDBFarmEvent& Change, bool Update, int QORCode = 0);
    // Dates, keys and comments the event, and counts it.
    void Applied(TMobEvent& Event, const TDBFarmEvent& Change);
    TDisposeEvent& Removal(TDisposeEvent& Event, int Number);

    TCorpImport& FImport;
    std::vector<std::unique_ptr<TDBFarmEvent>> FList;
    int FNumAdded = 0;
    int FNumSkipped = 0;
};

// One update of a farm's Actual scenario (its Plan when it has none) from
// the stock recording system. The caller sets the farm, then calls
// InitialiseDates, Mobs().LoadFromDB and AssignMobsAuto, has the user link
// the mobs left, then FillMobs, RecordMobCounts(1), NullifyExistingEvents,
// Events().LoadFromDB and ApplyToFarm, FillMobs and RecordMobCounts(2).
//
// Every change to the farm is undoable; the marks for the review
// (TMobEvent::TempByte: 1 switched off, 2 added or changed; TMob::TempCount1
// and TempCount2: the numbers before and after) are not.
class TCorpImport
{
public:
    TCorpImport();
    ~TCorpImport();
    TCorpImport(const TCorpImport&) = delete;
    TCorpImport& operator=(const TCorpImport&) = delete;

    TFarm* Farm() const { return FFarm; }
    void SetFarm(TFarm* Value) { FFarm = Value; }
    // The farm's Actual, else its Plan; std::logic_error without a farm or
    // scenario.
    TPlan* Plan() const;
    TDBMobList& Mobs() { return FMobs; }
    TDBEventList& Events() { return FEvents; }
    // Every model mob of Plan, as FillMobs found them.
    const std::vector<TMob*>& AllMobs() const { return FAllMobs; }

    TDateTime LastUpdate() const { return FLastUpdate; }
    TDateTime ThisUpdate() const { return FThisUpdate; }
    TDateTime StartDate() const { return FStartDate; }
    TDateTime EndDate() const { return FEndDate; }
    // The month of this update.
    int ToCode() const;

    // 20 to 40 while the mobs are linked, to 60 while the numbers before are
    // taken, to 80 while the events are applied, to 100 while the numbers
    // after are taken. A change is told to OnProgress.
    int Progress() const { return FProgress; }
    void SetProgress(int Value);
    void SetOnProgress(std::function<void(TCorpImport&)> Handler) { FOnProgress = std::move(Handler); }
    // Progress through Count items of the step that runs from First to
    // First + 20, after item Index.
    void StepProgress(int First, int Index, int Count);

    // The run's first day to the last second of its last day; the last
    // update as the farm keeps it; now, which the farm keeps as its last
    // update from here on.
    void InitialiseDates();
    void FillMobs();
    // Each mob's number on the day of this update, with the births recorded
    // up to it, into TempCount1 (K = 1) or TempCount2 (K = 2); the mobs run
    // first when out of date.
    void RecordMobCounts(int K);
    // The user's own events of the kinds the stock recording system keeps,
    // not permanent and dated up to the day of this update, are switched
    // off (mark 1); those from the system have its key and are left to its
    // changes, and those the model remakes on every run are not the user's.
    // Every other event's mark is cleared.
    void NullifyExistingEvents();

private:
    TFarm* FFarm = nullptr;
    TDBMobList FMobs{*this};
    TDBEventList FEvents{*this};
    std::vector<TMob*> FAllMobs;
    TDateTime FLastUpdate = 0;
    TDateTime FThisUpdate = 0;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    int FProgress = 0;
    std::function<void(TCorpImport&)> FOnProgress;
};
