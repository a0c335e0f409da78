#pragma once

#include "core/remote/RemoteMob.h"
#include "events/acquire/Acquire.h"
#include "events/dispose/SaleRule.h"

class TPurchase;
class TStockPriceClass;
class TTransferOut;

// The arriving side of a movement of animals from another mob, of this or
// another enterprise or open farm, or from off the farm. A source mob's
// transfer out makes it and keeps it up to date; one from off the farm the
// user owns like a purchase.
class TTransferIn : public TAcquire
{
public:
    explicit TTransferIn(TUndoObject* AParent = nullptr);

    bool Any() const override { return true; }
    // "Transfer In 20", short "Tfr In 20".
    QString Caption() override;
    QString ShortCaption() override;
    QString Description() const override { return QStringLiteral("Transfer In"); }
    TMobEventType EventType() const override { return etTransferIn; }
    int SortOrder() const override { return 40; }
    // Only from off the farm, or when the sending side is not there: the
    // event otherwise goes with its transfer out.
    bool CanDelete() override;
    // "[Hill Farm] Sheep: Ewes", "Off-Farm".
    QString SourceAsString() override { return FSource->Name(); }
    // The sending transfer out looks for its arriving event again.
    void AboutToBeDeleted() override;

    // The farm, enterprise, mob and transfer out the animals come from.
    TRemoteMob& Source() const { return *FSource; }
    // The price per head the sending side gave; from off the farm the
    // schedule's store value of the adults at their live weight, without
    // charges.
    float BasePricePerHead() override;
    float UpdatedPricePerHead() const { return FUpdatedPricePerHead.Value(); }
    void SetUpdatedPricePerHead(float Value) { FUpdatedPricePerHead.SetValue(Value); }
    // The sending transfer out's value of these adults at their live weight,
    // without charges; nothing while that transfer is not found.
    void UpdatePrice();
    // The value of these adults by the sending side's price class (none
    // without a class): what UpdatePrice stores, and what the transfer out
    // gives the event it fills.
    void UpdatePriceBy(const TStockPriceClass* PriceClass);
    // The transfer out that sends the animals; nullptr when none is found.
    TTransferOut* SourceEvent();
    // The sending transfer out gives its comment to this event at each run:
    // what it keeps of Text.
    QString CommentAsKept(const QString& Text) override;
    // The source kind of the sending transfer out.
    TSaleSource SaleSource() const { return static_cast<TSaleSource>(FSaleSource.Value()); }
    void SetSaleSource(TSaleSource Value) { FSaleSource.SetValue(Value); }
    // Read from a file before 6312 with no source: it may be the arriving
    // side of a transfer out of the other scenario.
    bool CouldBeDodgy() const { return FCouldBeDodgy; }
    // Refilled by its transfer out since the last marking: resolution
    // deletes an arriving event that no transfer out refilled. Not stored.
    bool Updated() const { return FUpdatedFlag; }
    void SetUpdated(bool Value) { FUpdatedFlag = Value; }

    // The date, comment, numbers, weights, prices and shares of a purchase
    // that becomes a transfer in.
    void CopyFromPurchase(TPurchase& Purchase);

    // The acquisition's record, the source, the sending side's price and,
    // but for the 6.3.71 layout, the source kind. Older layouts are read and
    // converted; a source kind outside its table is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    // The record after the acquisition's.
    void ReadTransferFields(TStream& Stream);
    void WriteTransferFields(TStream& Stream);
    void SetCouldBeDodgy(bool Value) { FCouldBeDodgy = Value; }

private:
    // The handlers of the source's references.
    void ResolveSourceFarm(TUndoObject*& Target);
    void ResolveSourceEnterprise(TUndoObject*& Target);
    void ResolveSourceMob(TUndoObject*& Target);
    void ResolveSourceEvent(TUndoObject*& Target);

    TUndoInteger FTargetNotUsed;
    TUndoSingle FInternalPriceNotUsed;
    TUndoByte FScopeNotUsed;
    TUndoInteger FSourceFarmUniqueIDNotUsed;
    std::unique_ptr<TRemoteMob> FSource;
    TUndoSingle FUpdatedPricePerHead;
    TUndoInteger FFutureExpansion;
    bool FCouldBeDodgy = false;
    TUndoByte FSaleSource;
    bool FUpdatedFlag = false;
};
