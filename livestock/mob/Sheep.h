#pragma once

#include "livestock/Mob.h"

// A mob of sheep: a mob with wool.
class TSheep : public TMob
{
public:
    // A Romney ewe flock of crossbred wool, wool growth adjusted by 1.5.
    explicit TSheep(TUndoObject* AParent = nullptr);

    TSpecies Species() const override { return spSheep; }
    int GetAgeClass(int Code) override { return StandardAgeClass(Code); }
    int DisplayLwtDecimals() const override { return 1; }
    int DisplayRangeMax() const override { return 100; }
    float IParam() const override { return 0.00057f; }
    float PreferenceGreen() const override { return 0.9f; }
    float PreferenceDead() const override { return 0.1f; }
    float UnitsPerBin() const override { return 1; }
    int OverseerClass() override;

    // A factor of wool growth, 0 to 2: any other value is not stored, and
    // only a change is notified.
    float AdjustWool() const { return FAdjustWool.Value(); }
    void SetAdjustWool(float Value);
    TWoolType WoolType() const { return static_cast<TWoolType>(FWoolType.Value()); }
    void SetWoolType(TWoolType Value) { FWoolType.SetValue(Value); }
    // An opening fleece weight that only older files keep.
    float StartFwt() const { return FStartFwt.Value(); }

    // Sums over the shearings of the display range that are not null: the
    // most shorn at one shearing, kg of wool, dollars.
    std::int32_t NumberSheepShorn();
    float FleeceTotal();
    float ShearCost();
    float WoolIncome() override;
    // kg a head shorn; 0 when none are.
    float FleecePerHead();
    float TotalWool() override { return FleeceTotal(); }
    // The mob's and the wool's.
    float Income() override;
    float Expenses() override;

    // The mob's record, the sheep's own fields, then what older files
    // leave to a run of the mob.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    // The sheep's own fields alone: the shearings of files before 6114, the
    // opening fleece weight of files before 6405 (written only for 6.3.71),
    // the wool type and the wool adjustment, which files before 6131 get by
    // age.
    void ReadSheepFields(TStream& Stream);
    void WriteSheepFields(TStream& Stream);

private:
    TUndoSingle FAdjustWool;
    TUndoSingle FStartFwt;
    TUndoByte FWoolType;
};
