#pragma once

#include "livestock/MobPeriod.h"

// A period of a sheep mob: it grows fleece on a seasonal curve, takes
// maintenance and gain from the sheep's equations, and can eat more in
// lactation and late pregnancy.
class TSheepMobPeriod : public TMobPeriod
{
public:
    explicit TSheepMobPeriod(TPeriodList* AParent = nullptr);

    TSpecies Species() const override { return spSheep; }
    // The start's fleece plus the period's growth, scaled by the class's
    // fleece scaler and the mob's wool adjustment; never below 0.
    float EndFleeceWt() const override;
    // Grams of wool per head and day of an adult.
    float AdultWoolGrowthRate() const;
    // Kg of fleece grown per head over the period before scaling.
    float FleeceGrowth() const;

protected:
    float GetMEMain(TPeriodPos When) const override;
    float GetMEGain(TPeriodPos When) const override;
    float GetAusMEMain(TPeriodPos When) const override;
    float GetMetabolicAge(TPeriodPos When) const override;
    float GetPotDailyDMForMinCoverPerHead(TPeriodPos When) const override;
    float GetPotDailyDMForLWGPerHead(TPeriodPos When) const override;

private:
    // What the ewe can eat, raised in lactation; kg DM a day.
    float PotIntake(TPeriodPos When) const;
};
