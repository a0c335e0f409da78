/*
 * Supplies the growth-curve rate and start time for beef cattle, keeping the latter until
 * TouchCache drops it.
 */
#include "livestock/period/BeefMobPeriod.h"

bool UseOldBeef = false;

TBeefMobPeriod::TBeefMobPeriod(TPeriodList* AParent) : TMobPeriod(AParent, TModelsToCome{})
{
    SetAusModels(std::make_unique<TAusModelBeef>(), std::make_unique<TAusModelBeef>(),
                 std::make_unique<TAusModelBeef>());
}

float TBeefMobPeriod::AB() const
{
    if (BodyWtGain() >= 0)
        return 0.025f;
    return UseOldBeef ? 0.0125f : 0.05f;
}

float TBeefMobPeriod::TZero() const
{
    // Negative means not yet worked out. Half months 17 to 22, September to November, take the
    // higher factor.
    if (FTZero < 0) {
        const int half = HalfMonth();
        FTZero = MatureLiveWt027() * (half >= 17 && half <= 22 ? 1.07f : 0.9f);
    }
    return FTZero;
}

void TBeefMobPeriod::TouchCache()
{
    TMobPeriod::TouchCache();
    FTZero = -1;
}

float TBeefMobPeriod::GetMetabolicAge(TPeriodPos When) const
{
    return GrowthCurveMetabolicAge(When);
}
