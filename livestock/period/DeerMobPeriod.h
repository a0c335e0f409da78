#pragma once

#include "livestock/MobPeriod.h"

// A period of a deer mob: maintenance and gain by the deer's growth curve,
// whose pace follows the season; stags eat less in the autumn rut.
class TDeerMobPeriod : public TMobPeriod
{
public:
    explicit TDeerMobPeriod(TPeriodList* AParent = nullptr);

    TSpecies Species() const override { return spDeer; }
    float AB() const override;
    // Both kept until touched.
    float TZero() const override;
    float SC027() const override;
    void TouchCache() override;

protected:
    float GetMetabolicAge(TPeriodPos When) const override;
    float GetPotDailyDMForMinCoverPerHead(TPeriodPos When) const override;

private:
    mutable float FTZero = -1;
    mutable float FSC027 = -1;
};
