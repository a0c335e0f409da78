#pragma once

#include "livestock/MobPeriod.h"

// Set by the settings dialog for the rest of the session, never stored: a
// beef period losing weight takes the older, slower growth-curve rate.
extern bool UseOldBeef;

// A period of a beef mob: maintenance and gain by the cattle's growth
// curve.
class TBeefMobPeriod : public TMobPeriod
{
public:
    explicit TBeefMobPeriod(TPeriodList* AParent = nullptr);

    TSpecies Species() const override { return spBeef; }
    float AB() const override;
    // Kept until touched.
    float TZero() const override;
    void TouchCache() override;

protected:
    float GetMetabolicAge(TPeriodPos When) const override;

private:
    mutable float FTZero = -1;
};
