#pragma once

#include "events/mating/Mating.h"

// The mating of a deer mob: red deer stags put out on 1 April, fawns weaned
// at 112 days.
class TDeerMating : public TMating
{
public:
    explicit TDeerMating(TUndoObject* AParent = nullptr);

    int BirthSpreadDays() override { return 17; }
    // 0.076 of the cross's mature weight.
    float BirthWt() override;
    float GetConceptusWt(TDateTime Date) override;
    int GestationDays() const override { return 229; }
    // The percentages passed are not used, but for lactation's being above 0.
    float GetMEPreg(TDateTime Date, float PregPct) override;
    float GetMELact(TDateTime Date, float MEBody, float LactPct) override;
    float GetMEBaby(TDateTime) override { return 0; }
    TSpecies Species() const override { return spDeer; }
    float TailToWeanSurvivalPct() const override { return 95; }
    float WeanWtSexFactor() const override { return 1; }
    float WeanWtModel() override;
};
