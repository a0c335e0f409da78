#pragma once

#include "events/MobEvent.h"

#include <cstdint>

class TEventList;

// How a sheep mob is shorn; one byte.
enum TShearType : std::uint8_t
{
    stNormal,
    stSplitFlock, // half the mob shorn
    stCrutch
};

inline constexpr int ShearTypeCount = 3;

// A sheep mob shorn, half of it shorn (a split flock) or crutched. The mob
// run sets the model's figures when it reaches the event and leaves the
// residual fleece on the animals; the user may enter the actual figures (0
// for none), which then take the model's place.
class TShear : public TMobEvent
{
public:
    explicit TShear(TUndoObject* AParent = nullptr);

    bool Any() const override { return true; }
    // "Shear 200", "Crutch 200".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Shearing"); }
    TMobEventType EventType() const override { return etShear; }
    int SortOrder() const override { return 20; }

    TShearType ShearType() const { return static_cast<TShearType>(FShearType.Value()); }
    void SetShearType(TShearType Value) { FShearType.SetValue(Value); }
    bool SplitFlock() const { return ShearType() == stSplitFlock; }
    bool Crutching() const { return ShearType() == stCrutch; }

    float ActualFleeceWeight() const { return FActualFleeceWeight.Value(); }
    void SetActualFleeceWeight(float Value) { FActualFleeceWeight.SetValue(Value); }
    std::int32_t ActualNumberShorn() const { return FActualNumberShorn.Value(); }
    void SetActualNumberShorn(std::int32_t Value) { FActualNumberShorn.SetValue(Value); }
    float ActualPricePerKg() const { return FActualPricePerKg.Value(); }
    void SetActualPricePerKg(float Value) { FActualPricePerKg.SetValue(Value); }
    float ActualShearCostPerHead() const { return FActualShearCostPerHead.Value(); }
    void SetActualShearCostPerHead(float Value) { FActualShearCostPerHead.SetValue(Value); }

    // Set by the mob run: fleece per head shorn, the adults on hand and
    // their fleece per head just before the event.
    float ModelFleeceWeight() const { return FModelFleeceWeight; }
    void SetModelFleeceWeight(float Value) { FModelFleeceWeight = Value; }
    std::int32_t InitialCount() const { return FInitialCount; }
    void SetInitialCount(std::int32_t Value) { FInitialCount = Value; }
    float InitialFleece() const { return FInitialFleece; }
    void SetInitialFleece(float Value) { FInitialFleece = Value; }

    // The mob on hand, half of it for a split flock.
    std::int32_t ModelNumberShorn() const;
    // The farm's local wool price for the mob's wool type and stock class,
    // and its shearing (crutching) cost; 0 outside a sheep mob of a farm.
    float ModelPricePerKg();
    float ModelShearCostPerHead();
    // The actual figure when entered, else the model's.
    float BestFleeceWeight() const;
    std::int32_t BestNumberShorn() const;
    float BestPricePerKg();
    float BestShearCostPerHead();
    float TotalFleece() const;
    float TotalShearCost();
    float PricePerHead();
    float TotalPrice();
    // Fleece per head left on the mob's adults after the event.
    float ResidualFleece() const;

    // After the base record: the actual fleece weight, number shorn (files
    // after 6134), price, cost (files after 6201) and the shear type, which
    // is refused as damaged outside its table.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The mob's stock class in the event's month; -1 outside a mob.
    int StockClass();

    TUndoSingle FActualFleeceWeight;
    TUndoInteger FActualNumberShorn;
    TUndoSingle FActualPricePerKg;
    TUndoSingle FActualShearCostPerHead;
    TUndoByte FShearType;
    float FModelFleeceWeight = 0;
    std::int32_t FInitialCount = 0;
    float FInitialFleece = 0;
};

// The shearing record of sheep mobs of files before 6114: a shearing on a
// half-month of the year.
class TOldShear : public TUndoObject
{
public:
    explicit TOldShear(TUndoObject* AParent = nullptr);

    bool Exists() const { return FExists.Value(); }
    void SetExists(bool Value) { FExists.SetValue(Value); }
    // Half-month 1 to 24; 1 when there is none.
    int ShearDate() const { return Exists() ? FShearDate.Value() : 1; }
    void SetShearDate(int Value) { FShearDate.SetValue(Value); }
    int ShearMonth() const { return (ShearDate() + 1) / 2; }
    int ShearDay() const { return ShearDate() % 2 == 1 ? 1 : 16; }

    // When the record exists: a shearing in the list on its day and month,
    // the sets not refreshed; nullptr when it does not exist.
    TShear* AddShearTo(TEventList& Events) const;

    // The half-month and the flag. A record that exists with a half-month
    // outside 1 to 24 is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoBoolean FExists;
    TUndoInteger FShearDate;
};
