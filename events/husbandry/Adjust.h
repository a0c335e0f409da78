#pragma once

#include "events/MobEvent.h"
#include "events/StockAge.h"

#include <cstdint>

// How an adjustment changes a quantity.
enum TAdjustAction : std::uint8_t
{
    aaNone,
    aaAdd,
    aaRemove,
    aaReset
};

// Why the mob's number was adjusted.
enum TAdjustReason : std::uint8_t
{
    arNone,
    arLost,
    arFound,
    arReinstated
};

// One adjusted quantity: an amount added, removed or set, against the value
// just before the event (Pre), which the caller that evaluates the
// adjustment supplies.
class TAdjustField : public TUndoObject
{
public:
    explicit TAdjustField(TUndoObject* AParent = nullptr);

    bool Any() const { return Action() != aaNone; }
    TAdjustAction Action() const { return static_cast<TAdjustAction>(FAction.Value()); }
    // A new action keeps the value after the event where it can: the amount
    // is worked out again from it.
    void SetAction(TAdjustAction Value);
    float Amount() const { return FAmount.Value(); }
    void SetAmount(float Value) { FAmount.SetValue(Value); }
    float Pre() const { return FPre; }
    void SetPre(float Value) { FPre = Value; }
    // The value after the event, never below 0.
    float Post() const;
    float Delta() const { return Post() - Pre(); }
    // An addition or removal of the size of Value; none for 0.
    void SetDelta(float Value);

    // The action (a byte, refused as damaged outside the table) and the
    // amount.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoByte FAction;
    TUndoSingle FAmount;
    float FPre = 0;
};

// Corrections found on the farm: the mob's number, live weight and its
// variation, body condition and its variation and fleece weight, with the
// reason for a change of number. The mob run does not apply them.
class TAdjust : public TMobEvent
{
public:
    explicit TAdjust(TUndoObject* AParent = nullptr);

    bool Any() const override { return true; }
    // "Adjust 3", "Lost 4", "Found 2", "Reinstated 1".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Adjustment"); }
    TMobEventType EventType() const override { return etAdjust; }
    int SortOrder() const override { return 20; }

    TAdjustField& Number() { return FNumber; }
    TAdjustField& Weight() { return FWeight; }
    TAdjustField& WeightCV() { return FWeightCV; }
    TAdjustField& BCS() { return FBCS; }
    TAdjustField& BCSCV() { return FBCSCV; }
    TAdjustField& FleeceWt() { return FFleeceWt; }
    TAdjustReason Reason() const { return static_cast<TAdjustReason>(FReason.Value()); }
    void SetReason(TAdjustReason Value) { FReason.SetValue(Value); }
    TStockAge ApplyTo() const { return static_cast<TStockAge>(FApplyTo.Value()); }
    void SetApplyTo(TStockAge Value) { FApplyTo.SetValue(Value); }

    // The changes of the mob's totals: head, live weight, fleece weight and
    // carcass weight (through the farm's dressing-out tables for the mob's
    // sex and age on the event date; 0 outside a mob or farm).
    float DeltaTotNum() const { return FNumber.Delta(); }
    float DeltaTotLwt() const;
    float DeltaTotFwt() const;
    float DeltaTotCwt();

    // After the base record: the six quantities; the reason; the part
    // adjusted (read from files after 6375, not written for 6.3.71). A
    // reason or part outside its table is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TAdjustField FNumber;
    TAdjustField FWeight;
    TAdjustField FWeightCV;
    TAdjustField FBCS;
    TAdjustField FBCSCV;
    TAdjustField FFleeceWt;
    TUndoByte FReason;
    TUndoByte FApplyTo;
};
