#pragma once

#include "core/undo/UndoValues.h"

#include <cstdint>

// One count of the dams of a mating at a stage: what the run found or worked
// back to, and what the user entered (-1 for none). Once the run observes the
// count itself, the user's count gives way to it. Only the user's count is
// stored and undone; the rest is rebuilt by every run.
class TMatingCount : public TUndoObject
{
public:
    explicit TMatingCount(TUndoObject* AParent = nullptr);

    // The user's count unless the run observed the count, else the model's.
    std::int32_t Count() const;
    bool IsDefault() const { return UserCount() < 0 || FCountKnown; }

    bool CountKnown() const { return FCountKnown; }
    void SetCountKnown(bool Value) { FCountKnown = Value; }
    std::int32_t MatedCount() const { return FMatedCount; }
    void SetMatedCount(std::int32_t Value) { FMatedCount = Value; }
    std::int32_t WinteredCount() const { return FWinteredCount; }
    void SetWinteredCount(std::int32_t Value) { FWinteredCount = Value; }
    std::int32_t ModelCount() const { return FModelCount; }
    // A negative count is ignored: the count before stays.
    void SetModelCount(std::int32_t Value);
    std::int32_t TempCount() const { return FTempCount; }
    void SetTempCount(std::int32_t Value) { FTempCount = Value; }
    void AddToTempCount(std::int32_t N);
    std::int32_t UserCount() const { return FUserCount.Value(); }
    void SetUserCount(std::int32_t Value) { FUserCount.SetValue(Value); }

    // Model count 0, no user count, not observed.
    void Clear();
    // Before a run pass: temporary count 0, not observed.
    void Reset();
    // Before a cluster run: nothing a run found, the user's count kept.
    void Forget()
    {
        Reset();
        FModelCount = FMatedCount = FWinteredCount = 0;
    }
    void SetToDefault() { SetUserCount(-1); }
    // The pass's temporary count becomes the model count.
    void UpdateCount() { SetModelCount(FTempCount); }
    // A user count is scaled with the mob.
    void Scale(double Factor);
    // The count Scale scales; 0 without one.
    std::int32_t LargestCount() const { return UserCount() > 0 ? UserCount() : 0; }
    // The other's count in force becomes the user count.
    void CopyFrom(const TMatingCount& Other) { SetUserCount(Other.Count()); }

    // The user count, int32.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    bool FCountKnown = false;
    std::int32_t FMatedCount = 0;
    std::int32_t FWinteredCount = 0;
    std::int32_t FModelCount = 0;
    std::int32_t FTempCount = 0;
    TUndoInteger FUserCount;
};

// The live weight per dam at a stage of a mating: the run's and the user's
// (-1 for none). A weight that reads 0 gives the species' usual weight.
class TMatingWeight : public TUndoObject
{
public:
    // Weights of 1000 kg or more per dam are refused.
    static constexpr float MaxUserWeight = 1000;

    explicit TMatingWeight(TUndoObject* AParent = nullptr);

    // The user's weight unless the run observed the weight, else the model's;
    // 0 becomes 50 kg for sheep, 500 for beef, 100 for deer (dairy keeps 0).
    float Weight() const;
    // The same without the species' usual weight: 0 when neither the run
    // nor the user gave one.
    float TallyWeight() const { return UserWeight() >= 0 && !FWeightKnown ? UserWeight() : FModelWeight; }
    bool IsDefault() const { return !(UserWeight() >= 0 && !FWeightKnown); }

    bool WeightKnown() const { return FWeightKnown; }
    void SetWeightKnown(bool Value) { FWeightKnown = Value; }
    float ModelWeight() const { return FModelWeight; }
    // A negative weight is ignored.
    void SetModelWeight(float Value);
    float UserWeight() const { return FUserWeight.Value(); }
    // A weight of MaxUserWeight or more is ignored.
    void SetUserWeight(float Value);

    // Model weight 0, no user weight, not observed.
    void Clear();
    // Model weight 0, not observed.
    void Reset();
    void SetToDefault() { SetUserWeight(-1); }
    void CopyFrom(const TMatingWeight& Other) { SetUserWeight(Other.Weight()); }

    // The user weight, single.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    bool FWeightKnown = false;
    float FModelWeight = 0;
    TUndoSingle FUserWeight;
};

// The movements of the dams in one phase of a mating (mating to tailing,
// tailing to weaning, mid-winter to tailing): sales and purchases of wet
// dams, which carry or suckle the mating's offspring, and of dry ones, and
// deaths.
class TMatingPhase : public TUndoObject
{
public:
    explicit TMatingPhase(TUndoObject* AParent = nullptr);

    TMatingCount& WetSales() { return FWetSales; }
    const TMatingCount& WetSales() const { return FWetSales; }
    TMatingCount& DrySales() { return FDrySales; }
    const TMatingCount& DrySales() const { return FDrySales; }
    TMatingCount& WetPurchases() { return FWetPurchases; }
    const TMatingCount& WetPurchases() const { return FWetPurchases; }
    TMatingCount& DryPurchases() { return FDryPurchases; }
    const TMatingCount& DryPurchases() const { return FDryPurchases; }
    TMatingCount& Deaths() { return FDeaths; }
    const TMatingCount& Deaths() const { return FDeaths; }

    // Into the temporary counts of the run pass.
    void RecordDeaths(std::int32_t N) { FDeaths.AddToTempCount(N); }
    void RecordSale(std::int32_t N, bool Dry) { (Dry ? FDrySales : FWetSales).AddToTempCount(N); }
    void RecordPurchase(std::int32_t N, bool Dry) { (Dry ? FDryPurchases : FWetPurchases).AddToTempCount(N); }

    // Each of the five counts.
    void Clear();
    void Reset();
    void Forget();
    void SetToDefault();
    void Scale(double Factor);
    // The largest of the five counts Scale scales.
    std::int32_t LargestCount() const;
    void UpdateCounts();
    void CopyFrom(const TMatingPhase& Other);
    bool IsDefault() const;

    // The user counts of dry sales, wet sales, dry purchases, wet purchases
    // and deaths, int32 each.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TMatingCount FWetSales;
    TMatingCount FDrySales;
    TMatingCount FWetPurchases;
    TMatingCount FDryPurchases;
    TMatingCount FDeaths;
};
