#pragma once

#include "livestock/Mob.h"

// A mob of deer. It stores nothing beyond the mob's record; older files
// add a velveting record.
class TDeer : public TMob
{
public:
    // A red deer hind mob, not breeding.
    explicit TDeer(TUndoObject* AParent = nullptr);

    TSpecies Species() const override { return spDeer; }
    // By the age at the season's start in October: from October to February
    // a deer still counts in the younger class.
    int GetAgeClass(int Code) override;
    int DisplayLwtDecimals() const override { return 0; }
    int DisplayRangeMax() const override { return 300; }
    float IParam() const override { return 0.00057f; }
    float PreferenceGreen() const override { return 0.8f; }
    float PreferenceDead() const override { return 0.2f; }
    float UnitsPerBin() const override { return 3; }
    int OverseerClass() override;

    // Sums over the velveting events of the display range that are not
    // null: dollars, kg and head.
    float VelvetIncome();
    float VelvetingCost();
    float VelvetWeight();
    std::int32_t NumberVelveted();
    float TotalVelvet() override { return VelvetWeight(); }
    // The mob's and the velvet's.
    float Income() override;
    float Expenses() override;

    // The mob's record, the deer's own part, then what older files leave
    // to a run of the mob.
    void ReadStream(TStream& Stream) override;
    // The deer's own part alone: files of 5547 to 6201 hold a velveting
    // record, which becomes a velveting event when it exists.
    void ReadDeerFields(TStream& Stream);
};
