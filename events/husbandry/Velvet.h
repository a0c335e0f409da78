#pragma once

#include "events/MobEvent.h"

class TEventList;

// The velvet weight per head, kg, that the model gives a deer of an age in
// months and a live weight; a mixed-age mob counts as 48 months old.
float VelvetModelWeight(bool MixedAge, float AgeMonths, float LiveWt);

// The harvest of velvet antler from a deer mob. The model gives the weight
// per head from the animals' age and live weight, which the mob run sets when
// it reaches the event; the user may enter the actual figures (0 for none).
class TVelvet : public TMobEvent
{
public:
    explicit TVelvet(TUndoObject* AParent = nullptr);

    bool Any() const override { return true; }
    // "Velvet 40".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Velveting"); }
    TMobEventType EventType() const override { return etVelvet; }
    int SortOrder() const override { return 50; }

    float ActualVelvetWeight() const { return FActualVelvetWeight.Value(); }
    void SetActualVelvetWeight(float Value) { FActualVelvetWeight.SetValue(Value); }
    std::int32_t ActualNumberVelveted() const { return FActualNumberVelveted.Value(); }
    void SetActualNumberVelveted(std::int32_t Value) { FActualNumberVelveted.SetValue(Value); }
    float ActualPricePerKg() const { return FActualPricePerKg.Value(); }
    void SetActualPricePerKg(float Value) { FActualPricePerKg.SetValue(Value); }
    float ActualCostPerHead() const { return FActualCostPerHead.Value(); }
    void SetActualCostPerHead(float Value) { FActualCostPerHead.SetValue(Value); }

    // Set by the mob run from the mob's adults.
    std::int32_t ModelNumberVelveted() const { return FModelNumberVelveted; }
    void SetModelNumberVelveted(std::int32_t Value) { FModelNumberVelveted = Value; }
    float LiveWt() const { return FLiveWt; }
    void SetLiveWt(float Value) { FLiveWt = Value; }
    // A yield factor of an older file still to be applied.
    float Adjust() const { return FAdjust; }
    void SetAdjust(float Value) { FAdjust = Value; }

    // By the mob's age on the event date and LiveWt; an event outside a mob
    // counts as mixed-age.
    float ModelVelvetWeight();
    // The farm's local velvet price for the mob's age in whole months, and
    // its harvesting cost; 0 outside a farm.
    float ModelPricePerKg();
    float ModelCostPerHead();
    // The actual figure when entered, else the model's.
    float BestVelvetWeight();
    float BestPricePerKg();
    float BestCostPerHead();
    std::int32_t BestNumberVelveted() const;

    // Kg per head taken off the mob's animals: no more than the velvet of
    // each animal velveted, spread over the mob.
    float AvgVelvetRemoved();
    float TotalVelvet();
    float TotalCost();
    float PricePerHead();
    float TotalPrice();

    // Applies an older file's yield factor (neither 0 nor 1) to the model
    // weight once, as an actual weight, unless one is entered.
    void AdjustYield();

    // After the base record: the four actual figures.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The mob's age in months on the event date; 99 when mixed-age or
    // outside a mob.
    float Age();

    TUndoSingle FActualVelvetWeight;
    TUndoInteger FActualNumberVelveted;
    TUndoSingle FActualPricePerKg;
    TUndoSingle FActualCostPerHead;
    std::int32_t FModelNumberVelveted = 0;
    float FLiveWt = 0;
    float FAdjust = 0;
};

// The velvet record of deer mobs of files 5547 to 6201: one harvest a year
// on a half-month, with a yield factor.
class TOldVelvet : public TUndoObject
{
public:
    explicit TOldVelvet(TUndoObject* AParent = nullptr);

    bool Exists() const { return FExists.Value(); }
    void SetExists(bool Value) { FExists.SetValue(Value); }
    float AdjustVelvet() const { return FAdjustVelvet.Value(); }
    void SetAdjustVelvet(float Value) { FAdjustVelvet.SetValue(Value); }
    // Half-month 1 to 24 of the harvest; 1 when there is none.
    int VelvetDate() const { return Exists() ? FVelvetDate.Value() : 1; }
    void SetVelvetDate(int Value) { FVelvetDate.SetValue(Value); }
    int NumberVelveted() const { return Exists() ? FNumberVelveted : 0; }
    void SetNumberVelveted(int Value) { FNumberVelveted = Value; }
    // The half-month before the harvest.
    int PreVelvetHm() const { return VelvetDate() == 1 ? 24 : VelvetDate() - 1; }
    float YieldPerHead() const { return Exists() ? FYieldPerHead : 0; }
    float YieldTotal() const { return Exists() ? NumberVelveted() * FYieldPerHead : 0; }
    // The model's yield per head times the factor.
    void CalculateYield(bool MixedAge, float AgeMonths, float LiveWt);

    // When the record exists: a velveting in the list, dated at the start of
    // the run's month of the half-month (15 days later for a second half),
    // with the factor still to apply; the sets are refreshed. nullptr when
    // it does not exist.
    TVelvet* AddVelvetTo(TEventList& Events) const;

    // The factor, the half-month, the flag; files of 5547 then hold 20 bytes
    // more. A record that exists with a half-month outside 1 to 24 is
    // refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FAdjustVelvet;
    TUndoBoolean FExists;
    int FNumberVelveted = 0;
    TUndoInteger FVelvetDate;
    float FYieldPerHead = 0;
};
