#pragma once

#include "core/remote/RemoteMob.h"
#include "core/undo/MissingValue.h"
#include "events/dispose/DisposeEvent.h"

#include <memory>

class TMob;
class TMobList;
class TSale;
class TStockPriceClass;
class TTransferIn;

// What a transfer out delivered of one age part, as its mob's run found it:
// the number, the live weight per head with its variation and the fleece
// per head. The arriving event is filled from it.
class TTransferCache : public TUndoObject
{
public:
    explicit TTransferCache(TUndoObject* AParent = nullptr);

    std::int32_t Number() const { return FNumber.Value(); }
    void SetNumber(std::int32_t Value) { FNumber.SetValue(Value); }
    float Weight() const { return FWeight.Value(); }
    void SetWeight(float Value) { FWeight.SetValue(Value); }
    float WeightCV() const { return FWeightCV.Value(); }
    void SetWeightCV(float Value) { FWeightCV.SetValue(Value); }
    float FleeceWt() const { return FFleeceWt.Value(); }
    void SetFleeceWt(float Value) { FFleeceWt.SetValue(Value); }

    // Weight, number, fleece weight, variation; the condition scores of
    // files 6359 to 6376 are read, and written only in the 6.3.71 layout.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FNumber;
    TUndoSingle FWeight;
    TUndoSingle FWeightCV;
    TUndoSingle FFleeceWt;
    TUndoSingle FBCS;
    TUndoSingle FBCSCV;
};

// Animals moved to another mob, of this or another enterprise or open farm,
// or off the farm. For a destination mob the transfer owns the arriving
// event there: it makes it, refills it with what left on every run of its own
// mob, and deletes it with itself. The two mobs therefore run together until
// what one sends and the other receives agree.
class TTransferOut : public TDisposeEvent
{
public:
    explicit TTransferOut(TUndoObject* AParent = nullptr);
    ~TTransferOut() override;

    // "Wean 30", "Wean Female 15", "Wean Male 15" for offspring, else
    // "Transfer Out 20"; short "Tfr Out 20".
    QString Caption() override;
    QString ShortCaption() override;
    QString Description() const override { return QStringLiteral("Transfer Out"); }
    TMobEventType EventType() const override { return etTransferOut; }
    // Offspring before adults; moving all but a kept number after the
    // others of its kind.
    int SortOrder() const override;
    bool CanDelete() override;
    // Deletes the arriving event with the transfer.
    void AboutToBeDeleted() override;

    // The farm, enterprise, mob and arriving event the animals go to.
    TRemoteMob& Dest() const { return *FDest; }
    TTransferCache& CacheMain() { return FCacheMain; }
    TTransferCache& CacheOffspring() { return FCacheOffspring; }
    bool CacheInitialised() const { return FCacheInitialised; }
    void SetCacheInitialised(bool Value) { FCacheInitialised = Value; }
    TPriceUserField UserField() const { return static_cast<TPriceUserField>(FUserField.Value()); }
    void SetUserField(TPriceUserField Value) { FUserField.SetValue(Value); }
    std::int32_t Target() const { return FTarget.Value(); }
    // Read from a file before 6311: a destination farm may be named by the
    // beginning of its name.
    bool Pre6311() const { return FPre6311; }
    // Read from a file of 6303 to 6306: the destination mob is found by its
    // identifier once.
    bool ResolveByID() const { return FResolveByID; }

    // Off the farm while "OffFarmTransfers" is off, from a mob of this farm:
    // the mob run ignores the transfer.
    bool DeadEvent();
    // The plan's store class of the mob at the event; nullptr when none.
    TStockPriceClass* PriceClass();
    // The value of the group moved (the offspring for an offspring
    // transfer), without sale charges; 0 without animals or weight.
    float BasePricePerHead() override;
    // The offspring moved for an offspring transfer, else the adults.
    std::int32_t Transferred() const;
    float TransferWt() const { return Adult().LiveWt(); }
    // This transfer's place among the mob's transfers out of its day to the
    // same destination, from 0.
    int SameDayIndex();

    // The arriving event: made in the destination mob when that mob is
    // found and the event is not; nullptr when the mob is not found.
    TTransferIn* FindOrCreateDestEvent();
    // Refills the arriving event with what left; a delivered number or
    // weight that changed asks the cluster run for another pass.
    void UpdateDestEvent();
    // The caches from the arriving event, when it is found (after loading,
    // before the first run).
    void UpdateFromDestEvent();
    // A sale to a transfer of older files becomes this transfer.
    void CopyFromSale(TSale& Sale);

    // The disposal record, the destination, the internal price, the target,
    // the price form, the adults' cache and reserved fields; older layouts
    // are read and converted. A price form outside its table is refused as
    // damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The handlers of the destination's references.
    void ResolveDestFarm(TUndoObject*& Target);
    void ResolveDestMob(TUndoObject*& Target);
    void ResolveDestEvent(TUndoObject*& Target);
    // The destination mob of files 6303 to 6306, by its identifier.
    TMob* ResolveMobByID(TMobList& Mobs);
    // The mob a "??" name means: the one that bore the name a year before
    // the event, or the last mob continuing it.
    TMob* ResolveMarkedMob(TMobList& Mobs, const QString& Name);
    // The arriving event's source: this farm, enterprise, mob and event,
    // the farm and enterprise unnamed when they are the arriving event's
    // own.
    void PointSourceAt(TTransferIn& Arriving);
    // The shares of pregnant and lactating dams that arrive.
    void CopyReproShares(TTransferIn& Arriving);
    TMob* DestMob();

    TUndoInteger FTarget;
    TMissingSingle FActualInternalPrice;
    TUndoInteger FDestFarmUniqueIDNotUsed;
    TUndoInteger FDestMobUniqueIDNotUsed;
    TUndoInteger FDestEventUniqueIDNotUsed;
    TUndoBoolean FIgnoreReproNotUsed;
    TUndoByte FUserField;
    std::unique_ptr<TRemoteMob> FDest;
    TUndoInteger FFutureExpansion;
    TTransferCache FCacheMain;
    TTransferCache FCacheOffspring;
    bool FResolveByID = false;
    bool FPre6311 = false;
    bool FCacheInitialised = false;
};
