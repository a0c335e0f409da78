#pragma once

#include "core/undo/StoreObject.h"

// One charge for the three ways stock changes hands: bought in, sold as store
// stock and sold to the works.
class TSaleChargeItem : public TStoreObject
{
public:
    explicit TSaleChargeItem(TUndoObject* AParent = nullptr);

    float Purchase() const { return FPurchase.Value(); }
    void SetPurchase(float Value) { FPurchase.SetValue(Value); }
    float Store() const { return FStore.Value(); }
    void SetStore(float Value) { FStore.SetValue(Value); }
    float Works() const { return FWorks.Value(); }
    void SetWorks(float Value) { FWorks.SetValue(Value); }

    void Scale(float Proportion);

    // Purchase, store, works: three singles, no name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FPurchase;
    TUndoSingle FStore;
    TUndoSingle FWorks;
};

// The charges of a species price group: commission in percent of the gross
// value, headage and transport in dollars per head, and the kill charge of
// works sales in dollars per head.
class TSaleCharges : public TStoreObject
{
public:
    explicit TSaleCharges(TUndoObject* AParent = nullptr);

    TSaleChargeItem& Commission() { return FCommission; }
    const TSaleChargeItem& Commission() const { return FCommission; }
    TSaleChargeItem& Headage() { return FHeadage; }
    const TSaleChargeItem& Headage() const { return FHeadage; }
    TSaleChargeItem& Transport() { return FTransport; }
    const TSaleChargeItem& Transport() const { return FTransport; }
    float KillCharge() const { return FKillCharge.Value(); }
    void SetKillCharge(float Value) { FKillCharge.SetValue(Value); }

    // Every charge, the commission percentages included.
    void Scale(float Proportion);

    // Commission, headage, kill charge, transport: 40 bytes, no name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TSaleChargeItem FCommission;
    TSaleChargeItem FHeadage;
    TUndoSingle FKillCharge;
    TSaleChargeItem FTransport;
};
