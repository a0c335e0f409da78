/*
 * Keeps the open farms in a list under one root object, which announces changes, runs linked mobs
 * and opens, closes and saves farms. An edit below the root climbs to NotifyChange, which starts a
 * timer; when it fires, the shared run range is renewed, the two totals are touched and the
 * handler is called. Loading suspends the root, lets the list or a farm read the file, then links
 * the mobs' transfers across farms. FCurrent owns nothing, so Current() checks it against the list
 * before handing it out.
 */
#include "core/farm/FarmData.h"

#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/farm/AggregatePlan.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/Recovery.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "core/undo/Random.h"
#include "core/undo/UndoLog.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobCluster.h"

#include <algorithm>
#include <vector>

TOpenFarmList::TOpenFarmList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TFarm>()) {}

TFarm* TOpenFarmList::Included(int Index) const
{
    // The count moves on only at included farms, as && stops before seen++ for the others. With
    // farms A and C included and B not, Index 1 gives C.
    int seen = 0;
    for (int i = 0; i < Count(); ++i)
        if (Farms(i)->IncludeInReports() && seen++ == Index)
            return Farms(i);
    return nullptr;
}

int TOpenFarmList::IncludedCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Farms(i)->IncludeInReports() ? 1 : 0;
    return count;
}

TFarm* TOpenFarmList::FindByName(const QString& Name) const
{
    // Of several open farms with the same name only the active one can match, so an inactive
    // namesake earlier in the list is passed over.
    for (int i = 0; i < Count(); ++i)
        if (TFarm* farm = Farms(i); farm->Active() && farm->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return farm;
    return nullptr;
}

TFarm* TOpenFarmList::FindByName1(const QString& Text) const
{
    for (int i = 0; i < Count(); ++i) {
        TFarm* farm = Farms(i);
        // Text is cut to the length of the farm's name before comparing, so "Hilltop Plan" finds a
        // farm named "Hilltop". A Text shorter than the name stays whole and does not match.
        if (farm->Active() && Text.left(farm->Name().size()).compare(farm->Name(), Qt::CaseInsensitive) == 0)
            return farm;
    }
    return nullptr;
}

void TOpenFarmList::ReadStream(TStream& Stream)
{
    Clear();
    const std::int32_t count = Stream.ReadCount(MinItemBytes());
    for (std::int32_t i = 0; i < count; ++i) {
        TFarm* farm = AddItem();
        try {
            farm->ReadStream(Stream);
        } catch (...) {
            // The index is looked up at this point because CloseItem takes a position, and the
            // error goes on to the caller once the half-read farm is out of the list.
            CloseItem(IndexOf(farm));
            throw;
        }
    }
}

namespace {

// The totals are never stored: their identifiers are drawn aside, so that
// those of the farms' objects do not depend on them.
std::unique_ptr<TAggregatePlan> MakeAggregate(TFarmData* Root, bool Actual)
{
    TRandSeedScope aside(RandSeed);
    return std::make_unique<TAggregatePlan>(Root, Actual);
}

} // namespace

TFarmData::TFarmData(std::unique_ptr<IChangeTimer> Timer)
    : TStoreObject(nullptr), FChangeTimer(std::move(Timer)), FFarms(std::make_unique<TOpenFarmList>(this)),
      FCal(this), FPlan(MakeAggregate(this, false)), FActual(MakeAggregate(this, true)),
      FCluster(std::make_unique<TMobCluster>()), FTransfers(std::make_unique<TTransferIndex>()),
      FLastUsedDir(RuveloPersist().AsString(QStringLiteral("DataDir")))
{
    // Until here NotifyChange tests FCreating first and so never reaches FCluster or FTransfers,
    // which are built after the farm list, the calendar and the totals.
    FCreating = false;
}

TFarmData::~TFarmData()
{
    // The timer's callback holds a bare pointer to this root, so a pending one must not fire
    // during destruction.
    FChangeTimer->Stop();
    // The farms go first: their destruction must not reach a half-destroyed root.
    FFarms.reset();
}

void TFarmData::NotifyChange()
{
    // Any change may add, move or rename an end of a transfer; a cluster
    // run changes only what it made itself, and some edits say they change
    // no transfer.
    if (!FCreating && !FCluster->Running() && !FTransfers->KeptThroughChanges())
        FTransfers->Forget();
    TStoreObject::NotifyChange();
    // The transfer index is dropped above this test, so it is also renewed after changes that are
    // suppressed or suspended; only the undo step and the timer are skipped.
    if (Suppressed() || Suspended() || FCreating)
        return;
    UndoLog.Ratify();
    FChangePending = true;
    // Each change starts the 100 ms again: changes at 0, 60 and 120 ms give one call at about 220
    // ms.
    FChangeTimer->Start(100, [this] { ChangeTimerFired(); });
}

void TFarmData::ChangeTimerFired()
{
    FChangeTimer->Stop();
    // Cleared before the handler runs, so a change that the handler itself makes sets it again and
    // is still delivered.
    FChangePending = false;
    {
        // The shared range follows the farms as part of the change being
        // delivered: were it another change, a second burst would follow
        // this one and everything shown would be refreshed twice.
        TSuppressScope quiet(*this);
        UpdateRunRange();
    }
    FPlan->TouchAll();
    FActual->TouchAll();
    if (FOnChange)
        FOnChange(this);
}

void TFarmData::RunMobs(TMob& Mob)
{
    TSuppressScope quiet(*this);
    // A cluster reaches the mobs of every open farm.
    TFarmRunScope computing(nullptr);
    for (int i = 0; i < FFarms->Count(); ++i)
        computing.Add(FFarms->Farms(i));
    // A mob outside the cluster under way that its run reads runs with its
    // own.
    if (FCluster->Running()) {
        // The shared cluster is in the middle of its own set, which building another on it would
        // disturb. Since it still counts as running, NotifyChange keeps the transfer index through
        // the nested run too.
        TMobCluster nested;
        nested.BuildLinkedSet(&Mob);
        nested.RunMobs();
        return;
    }
    FCluster->BuildLinkedSet(&Mob);
    FCluster->RunMobs();
}

void TFarmData::UpdateRunRange()
{
    // With no farm open there is nothing to span, and the calendar keeps its last range.
    if (None())
        return;
    int start = 0;
    int last = 0;
    for (int i = 0; i < FFarms->Count(); ++i) {
        const TMonthRange& run = FFarms->Farms(i)->Cal()->Run();
        // The first farm seeds both ends; starting from the zeros would let 0 win every minimum.
        start = i == 0 ? run.Start1Code() : std::min(start, run.Start1Code());
        last = i == 0 ? run.LastCode() : std::max(last, run.LastCode());
    }
    FCal.Run().SetStart1Code(start);
    // Both end months belong to the run, hence the 1: ends 23 months apart make a run of 24.
    FCal.Run().SetCount(FCal.MonthsBetweenCodes(start, last) + 1);
    FCal.SetCurrent1Code(0);
    const TMonthRange& display = FCal.Display();
    // If either end of the display falls outside the new run, the display is reset to the whole
    // run rather than clipped to it.
    if (!FCal.Run().MonthCodeInRange(display.Start1Code()) ||
        !FCal.Run().MonthCodeInRange(display.LastCode())) {
        FCal.Display().SetStart1Code(start);
        FCal.Display().SetCount(FCal.Run().Count());
    }
}

TFarm* TFarmData::Current()
{
    if (None()) {
        FCurrent = nullptr;
        return nullptr;
    }
    // A remembered farm that has left the list, or none at all, gives way to the first one, so the
    // result is null only when no farm is open.
    if (FFarms->Count() == 1 || !FCurrent || FFarms->IndexOf(FCurrent) < 0)
        FCurrent = FFarms->Farms(0);
    return FCurrent;
}

TFarm* TFarmData::NextCurrent()
{
    if (FFarms->Count() <= 1)
        return nullptr;
    // The first farm in list order that is not FCurrent, which need not be the one that follows
    // it.
    for (int i = 0; i < FFarms->Count(); ++i)
        if (FFarms->Farms(i) != FCurrent)
            return FFarms->Farms(i);
    return nullptr;
}

bool TFarmData::AllSaved() const
{
    for (int i = 0; i < FFarms->Count(); ++i)
        if (FFarms->Farms(i)->HasChangesToSave())
            return false;
    return true;
}

bool TFarmData::AllSameFarm() const
{
    // Each name is compared with the first farm's, here with case counting, unlike FindByName. No
    // farm or a single one gives true.
    for (int i = 1; i < FFarms->Count(); ++i)
        if (FFarms->Farms(i)->Name() != FFarms->Farms(0)->Name())
            return false;
    return true;
}

bool TFarmData::AnyBySpecies(TSpeciesSet Species) const
{
    for (int i = 0; i < FFarms->Count(); ++i)
        if (FFarms->Farms(i)->AnyBySpecies(Species))
            return true;
    return false;
}

bool TFarmData::AnyNonDairy() const
{
    // The species are listed by hand, so another non-dairy species would count only once it is
    // named here.
    return AnyBySpecies({spSheep, spBeef, spDeer});
}

float TFarmData::MaxSupplyDemand(TAreaDenom ADenom)
{
    float largest = 0;
    for (int i = 0; i < FFarms->Count(); ++i)
        if (TPlan* plan = FFarms->Farms(i)->Plans().ActualOrPlan())
            largest = std::max(largest, plan->GetMaxSupplyDemand(ADenom));
    return largest;
}

bool TFarmData::HideMinCover() const
{
    for (int i = 0; i < FFarms->Count(); ++i)
        if (FFarms->Farms(i)->HideMinCover())
            return true;
    return false;
}

bool TFarmData::RangeWarning() const
{
    const TMonthRange& display = FCal.Display();
    for (int i = 0; i < FFarms->Count(); ++i) {
        const TMonthRange& run = FFarms->Farms(i)->Cal()->Run();
        // The shared run is the span of all farms, so a display inside it can still pass one
        // farm's end. With runs of 100 to 111 and 106 to 123, a display of 100 to 111 warns, as
        // the second farm starts at 106.
        if (display.Start1Code() < run.Start1Code() || display.LastCode() > run.LastCode())
            return true;
    }
    return false;
}

TFarm* TFarmData::AddFarm()
{
    TFarm* farm = FFarms->AddItem();
    farm->SetLoading(true);
    try {
        farm->SetName(FFarms->UniqueName(QStringLiteral("Farm")));
    } catch (...) {
        // The loading flag covers only the naming and must come off on this path too, or the farm
        // would stay marked as loading.
        farm->SetLoading(false);
        throw;
    }
    farm->SetLoading(false);
    // Set after the name, because naming is a change that marks the farm unsaved.
    farm->SetSaved(true);
    FCurrent = farm;
    return farm;
}

void TFarmData::CloseAll()
{
    while (FFarms->Any())
        FFarms->DeleteItem(0);
    FCurrent = nullptr;
    UpdateRunRange();
}

void TFarmData::CloseAllBut(TFarm& Keep)
{
    // Runs backwards so that a deletion does not shift the positions still to be visited.
    for (int i = FFarms->Count() - 1; i >= 0; --i)
        if (FFarms->Farms(i) != &Keep)
            FFarms->DeleteItem(i);
    // If Keep is not in the list, every farm has been closed and none is current.
    FCurrent = FFarms->IndexOf(&Keep) >= 0 ? &Keep : nullptr;
    UpdateRunRange();
}

void TFarmData::CloseCurrent()
{
    if (TFarm* current = Current())
        CloseByIndex(FFarms->IndexOf(current));
}

void TFarmData::CloseByIndex(int Index)
{
    // Also takes in the -1 that IndexOf gives for a farm not in the list, so callers can pass its
    // result straight on.
    if (Index < 0 || Index >= FFarms->Count())
        return;
    // Dropped before the close, so that nothing running during it can reach the farm through
    // FCurrent.
    if (FFarms->Farms(Index) == FCurrent)
        FCurrent = nullptr;
    FFarms->CloseItem(Index);
    FCurrent = nullptr;
    UpdateRunRange();
    ResolveAllTransfers();
}

void TFarmData::ResolveAllTransfers()
{
    FTransfers->Forget();
    // Linking transfers is no edit of any farm.
    TFarmRunScope linking(nullptr);
    for (int i = 0; i < FFarms->Count(); ++i)
        linking.Add(FFarms->Farms(i));
    // The mobs of all farms are gathered first because a transfer may lead to a farm later in the
    // list; going farm by farm would resolve ends whose partners had not been marked yet.
    std::vector<TMob*> mobs;
    for (int i = 0; i < FFarms->Count(); ++i) {
        const std::vector<TMob*> ofFarm = MobsOfFarm(FFarms->Farms(i));
        mobs.insert(mobs.end(), ofFarm.begin(), ofFarm.end());
    }
    for (TMob* mob : mobs)
        mob->MarkTransfersIn();
    for (TMob* mob : mobs)
        mob->ResolveTransfersOut();
    for (TMob* mob : mobs)
        mob->ResolveTransfersIn();
}

void TFarmData::TouchAll()
{
    FTransfers->Forget();
    for (int i = 0; i < FFarms->Count(); ++i)
        FFarms->Farms(i)->TouchAll();
    FPlan->TouchAll();
    FActual->TouchAll();
}

void TFarmData::RefreshSets()
{
    for (int i = 0; i < FFarms->Count(); ++i)
        FFarms->Farms(i)->RefreshSets();
    FPlan->RefreshSets();
    FActual->RefreshSets();
}

void TFarmData::MarkAllAsSaved()
{
    // MarkSaved rather than SetSaved, so that each farm also notes its display range, which
    // HasChangesToSave compares.
    for (int i = 0; i < FFarms->Count(); ++i)
        FFarms->Farms(i)->MarkSaved();
}

void TFarmData::ReadStream(TStream& Stream)
{
    // Only the farms are stored; the totals, the shared calendar and the current farm have no
    // place in the stream.
    FFarms->ReadStream(Stream);
}

void TFarmData::WriteStream(TStream& Stream)
{
    FFarms->WriteStream(Stream);
}

void TFarmData::SaveSnapshot()
{
    FFarms->SaveSnapshot();
}

void TFarmData::Purge(TDateTime Before)
{
    FFarms->Purge(Before);
}

void TFarmData::Undo(TDateTime BackTo)
{
    FFarms->Undo(BackTo);
    // What undo restores or frees tells no one.
    FTransfers->Forget();
}

TFarm* TFarmData::OpenFarm(const QString& FileName)
{
    // Declared first and so released last: the notification comes when the farm is current and its
    // transfers are linked, or when a failed one has been closed.
    TSuspendScope suspend(*this);
    TFarm* farm = FFarms->AddItem();
    try {
        farm->LoadFromFile(FileName);
    } catch (...) {
        CloseByIndex(FFarms->IndexOf(farm));
        throw;
    }
    FCurrent = farm;
    ResolveAllTransfers();
    return farm;
}

void TFarmData::OpenGroupFile(const QString& FileName)
{
    // The open farms go before the file is read, so they are closed even when reading then fails.
    // FCurrent stays null until Current() picks the first farm read.
    CloseAll();
    TSuspendScope suspend(*this);
    FFarms->LoadFromFile(FileName);
    ResolveAllTransfers();
}

void TFarmData::SaveGroupFile(const QString& FileName)
{
    FFarms->SaveToFile(FileName);
    // Reached only when the write did not throw, so after a failure the farms still count as
    // unsaved.
    MarkAllAsSaved();
}

TRecoveryFile* TFarmData::WriteBackup(TRecovery& Recovery)
{
    TSuppressScope suppress(*this);
    TRecoveryFile* backup = Recovery.AddFile();
    backup->SetDate(Now());
    {
        // The destructor clears the flag on every way out, a failed write included.
        struct TWritingBackup
        {
            TWritingBackup() { WritingBackup = true; }
            ~TWritingBackup() { WritingBackup = false; }
        } writing;
        try {
            FFarms->SaveToFile(backup->FileNameWithDir());
        } catch (...) {
            // Delete takes a position, so the new entry is searched for by its pointer; a backup
            // that was not written leaves no entry behind.
            for (int i = 0; i < Recovery.Count(); ++i)
                if (Recovery.Files(i) == backup)
                    Recovery.Delete(i);
            throw;
        }
    }
    // Runs only after a complete write. The farms are not marked saved, since a backup does not
    // replace their own files.
    Recovery.Update();
    return backup;
}

bool TFarmData::RestoreBackup(const TRecoveryFile& Backup)
{
    if (FFarms->Count() == 1) {
        UserInterface().ShowMessage(QStringLiteral("Close the current farm before restoring a backup."));
        return false;
    }
    if (FFarms->Count() > 1) {
        UserInterface().ShowMessage(QStringLiteral("Close all farms before restoring a backup."));
        return false;
    }
    TSuspendScope suspend(*this);
    // A file that cannot be read leaves by exception; false means only that a farm was open.
    FFarms->LoadFromFile(Backup.FileNameWithDir());
    ResolveAllTransfers();
    return true;
}
