#pragma once

#include "events/mating/Mating.h"

// The mating of a beef mob: beef-type bulls put out on 6 November, calves
// weaned at 154 days.
class TBeefMating : public TMating
{
public:
    explicit TBeefMating(TUndoObject* AParent = nullptr);

    int BirthSpreadDays() override { return 21; }
    // 28 kg per 100 kg of 0.13 of the cross's mature weight; 33.2 for a
    // dairy class.
    float BirthWt() override;
    float GetConceptusWt(TDateTime Date) override;
    int GestationDays() const override { return 279; }
    // The percentages passed are not used: the mating's own stages are.
    float GetMEPreg(TDateTime Date, float PregPct) override;
    float GetMELact(TDateTime Date, float MEBody, float LactPct) override;
    float GetMEBaby(TDateTime) override { return 0; }
    TSpecies Species() const override { return spBeef; }
    float TailToWeanSurvivalPct() const override { return 99; }
    float WeanWtSexFactor() const override { return 1.07f; }
    float WeanWtModel() override;

private:
    bool DairyClass();
};
