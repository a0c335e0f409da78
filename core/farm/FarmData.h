#pragma once

#include "core/calendar/Calendar.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/undo/StoreList.h"

#include <cstdint>
#include <functional>
#include <memory>

// The list of open farms. (The farm objects' list base, TFarmList, is a
// different class.) Written and read as a whole, it is the farm group file.
class TOpenFarmList : public TTypedList<TFarm, TStoreList>
{
public:
    explicit TOpenFarmList(TUndoObject* AParent);

    TFarm* Farms(int Index) const { return Items(Index); }
    // The farm at Index counting only the farms included in reports;
    // nullptr past the end.
    TFarm* Included(int Index) const;
    int IncludedCount() const;
    // The first active farm whose name equals Name ignoring case.
    TFarm* FindByName(const QString& Name) const;
    // The first active farm whose name begins Text, ignoring case.
    TFarm* FindByName1(const QString& Text) const;

    // The open farms are hidden and those of the stream added. A farm that
    // cannot be read is closed again; the farms read before it stay.
    void ReadStream(TStream& Stream) override;

protected:
    // A farm's record holds at least its version.
    qint64 MinItemBytes() const override { return 2; }
};

class TAggregatePlan;
enum TAreaDenom : std::uint8_t;
class TMob;
class TMobCluster;
class TTransferIndex;
class TRecovery;
class TRecoveryFile;

// The root of the object tree: the open farms, the farm being worked on, a
// calendar spanning all of them and the change notification of the whole
// model.
//
// Every change anywhere below arrives at NotifyChange, which ratifies the
// pending undo step and restarts a 100 ms one-shot timer; when it fires
// (after a pause in the changes) the shared run range is renewed and
// OnChange is raised once. Changes while the root is suppressed (undo, mob
// cluster runs), suspended (loading: one notification follows the end) or
// being constructed are not announced.
class TFarmData : public TStoreObject
{
public:
    using TChangeEvent = std::function<void(TFarmData* Sender)>;

    explicit TFarmData(std::unique_ptr<IChangeTimer> Timer = CreateChangeTimer());
    ~TFarmData() override;

    TCalendar* OwnCalendar() override { return &FCal; }
    TFarmData* AsFarmData() override { return this; }
    void NotifyChange() override;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void SaveSnapshot() override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;
    QString Caption() override { return QStringLiteral("All Farms"); }
    bool CanDelete() override { return false; }
    bool CanDuplicate() override { return false; }
    QChar Code() const override { return QLatin1Char('A'); }

    TOpenFarmList& Farms() { return *FFarms; }
    // The transfers between the mobs of the open farms, kept for the
    // clusters until the farms change.
    TTransferIndex& Transfers() { return *FTransfers; }
    // The open farms' Plans summed, and their Actuals.
    TAggregatePlan& Plan() const { return *FPlan; }
    TAggregatePlan& Actual() const { return *FActual; }
    TCalendar& Cal() { return FCal; }
    bool Any() const { return FFarms->Any(); }
    bool None() const { return !Any(); }
    TFarm* Base() const { return Any() ? FFarms->Farms(0) : nullptr; }
    TFarm* Current();
    void SetCurrent(TFarm* Farm) { FCurrent = Farm; }
    TFarm* NextCurrent();
    bool AllSaved() const;
    bool AllSameFarm() const;
    // Some open farm has an enterprise of a species in the set; some
    // enterprise of an open farm is not a dairy one.
    bool AnyBySpecies(TSpeciesSet Species) const;
    bool AnyNonDairy() const;
    bool HideMinCover() const;
    // The largest daily supply or demand per hectare of the denominator of
    // any open farm's Actual (its Plan when it has none), for the plots'
    // axes; 0 with no farm open.
    float MaxSupplyDemand(TAreaDenom ADenom);
    bool RangeWarning() const;
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }
    QString LastUsedDir() const { return FLastUsedDir; }
    void SetLastUsedDir(const QString& Value) { FLastUsedDir = Value; }
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }
    // A change has restarted the pause and OnChange is still to come: what
    // waits for the model to settle (a test, a command that must see every
    // view refreshed) waits until this is false.
    bool ChangePending() const { return FChangePending; }
    // Calculate Now: every result of the open farms that is out of date
    // is computed when it is next read, also while "AutoCalc" is off, so
    // that each reads as with automatic calculation on. The count of such
    // requests tells a period list whether one came after it went out of
    // date.
    void CalculateNow() { ++FCalculationsAsked; }
    std::uint64_t CalculationsAsked() const { return FCalculationsAsked; }
    // While an operation decides what a farm holds from its results (which
    // mobs go on into months added to the run), every result out of date is
    // computed when it is read, as with automatic calculation on: what it
    // decides is the farm's own. Held by TCalculatingScope.
    bool Calculating() const { return FCalculating > 0; }
    void BeginCalculating() { ++FCalculating; }
    void EndCalculating() { --FCalculating; }

    // A new empty farm named "Farm 1", "Farm 2" ..., made current.
    TFarm* AddFarm();
    void CloseAll();
    // Closes every farm but Keep, which becomes the current one: a farm that
    // replaces the others is read before they close, so that one that cannot
    // be read leaves them open.
    void CloseAllBut(TFarm& Keep);
    void CloseCurrent();
    void CloseByIndex(int Index);
    void TouchAll();
    void RefreshSets();
    void MarkAllAsSaved();
    // The shared run range spans every open farm's run.
    void UpdateRunRange();
    // Links the two ends of every transfer between mobs again, over every
    // mob of every scenario of every open farm, in three phases each
    // complete before the next: after opening, closing, renaming and undo.
    void ResolveAllTransfers();
    // The model hook of every mob's run periods: the mobs linked to the one
    // read, over all open farms, run together until they settle, with the
    // root's change notification suppressed.
    void RunMobs(TMob& Mob);

    // Opens a farm file as a new current farm, the root suspended: one
    // notification follows. A file that cannot be read leaves no farm behind.
    TFarm* OpenFarm(const QString& FileName);
    // Closes every farm and opens the farms of a group file.
    void OpenGroupFile(const QString& FileName);
    // Writes every open farm into one group file and marks them saved.
    void SaveGroupFile(const QString& FileName);
    // Writes a new rotating backup of the open farms and prunes old ones.
    TRecoveryFile* WriteBackup(TRecovery& Recovery);
    // Opens the farms of a backup; refused with a message while any farm is
    // open.
    bool RestoreBackup(const TRecoveryFile& Backup);

private:
    void ChangeTimerFired();

    std::unique_ptr<IChangeTimer> FChangeTimer;
    bool FChangePending = false;
    bool FCreating = true;
    TFarm* FCurrent = nullptr;
    bool FExpanded = true;
    std::uint64_t FCalculationsAsked = 0;
    int FCalculating = 0;
    std::unique_ptr<TOpenFarmList> FFarms;
    TCalendar FCal;
    std::unique_ptr<TAggregatePlan> FPlan;
    std::unique_ptr<TAggregatePlan> FActual;
    std::unique_ptr<TMobCluster> FCluster;
    std::unique_ptr<TTransferIndex> FTransfers;
    TChangeEvent FOnChange;
    QString FLastUsedDir;
};

// Results read while it lives are computed as with automatic calculation
// on (TFarmData::Calculating), exception-safely; nothing without a root.
class TCalculatingScope
{
public:
    explicit TCalculatingScope(TFarmData* Root) : FRoot(Root)
    {
        if (FRoot)
            FRoot->BeginCalculating();
    }
    ~TCalculatingScope()
    {
        if (FRoot)
            FRoot->EndCalculating();
    }
    TCalculatingScope(const TCalculatingScope&) = delete;
    TCalculatingScope& operator=(const TCalculatingScope&) = delete;

private:
    TFarmData* FRoot;
};
