#pragma once

#include "livestock/Mob.h"

// A mob of beef cattle. It stores nothing beyond the mob's record.
class TBeef : public TMob
{
public:
    // A beef-type heifer mob.
    explicit TBeef(TUndoObject* AParent = nullptr);

    TSpecies Species() const override { return spBeef; }
    int GetAgeClass(int Code) override { return StandardAgeClass(Code); }
    int DisplayLwtDecimals() const override { return 0; }
    int DisplayRangeMax() const override { return 1000; }
    float IParam() const override { return 0.0004f; }
    float PreferenceGreen() const override { return 0.7f; }
    float PreferenceDead() const override { return 0.2f; }
    float UnitsPerBin() const override { return 10; }
    int OverseerClass() override;
    // The mob's record, then what older files leave to a run of the mob.
    void ReadStream(TStream& Stream) override;
};
