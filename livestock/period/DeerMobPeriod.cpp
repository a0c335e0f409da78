/*
 * Supplies the deer's growth-curve terms and potential intake, by sex, season and age. Values are
 * worked out on first request and kept; TouchCache must run when their inputs change, or stale
 * ones are returned.
 */
#include "livestock/period/DeerMobPeriod.h"

#include "livestock/Mob.h"

#include <cmath>

namespace {

// The pace of the deer's growth curve by half month: slow in spring and
// summer, fastest in early winter.
float SeasonPace(int HalfMonth)
{
    // The order matters: half months 9, 10, 15 and 16 match no test and fall through to 1.5.
    if (HalfMonth <= 6 || HalfMonth >= 17)
        return 1.3f;
    if (HalfMonth <= 8)
        return 1.4f;
    if (HalfMonth >= 11 && HalfMonth <= 14)
        return 1.65f;
    return 1.5f;
}

// What a stag eats in March and April, by age in whole months.
float RutFactor(float AgeMonths)
{
    // Rounding first leaves no gap between the bands: 36.4 months counts as 36 and gives 0.8, 36.6
    // as 37 and gives 0.6.
    const double age = std::nearbyint(AgeMonths);
    if (age >= 24 && age <= 36)
        return 0.8f;
    if (age >= 37 && age <= 48)
        return 0.6f;
    if (age >= 49 && age <= 999)
        return 0.45f;
    return 1;
}

} // namespace

TDeerMobPeriod::TDeerMobPeriod(TPeriodList* AParent) : TMobPeriod(AParent, TModelsToCome{})
{
    SetAusModels(std::make_unique<TAusModelDeer>(), std::make_unique<TAusModelDeer>(),
                 std::make_unique<TAusModelDeer>());
}

float TDeerMobPeriod::AB() const
{
    const float rate = Sex() == sxHind ? 0.018f : 0.026f;
    // Weight loss runs at half the rate of gain.
    return BodyWtGain() < 0 ? rate / 2 : rate;
}

float TDeerMobPeriod::TZero() const
{
    // A faster season pace shortens this value: 1.65 gives about 3.6 where 1.3 gives 4.6, at a
    // mature weight of 240.
    if (FTZero < 0)
        FTZero = (5.95f / SeasonPace(HalfMonth())) * (MatureLiveWt027() / std::pow(240.0f, 0.27f));
    return FTZero;
}

float TDeerMobPeriod::SC027() const
{
    if (FSC027 < 0)
        FSC027 = MatureLiveWt027() / std::pow(260.0f, 0.27f);
    return FSC027;
}

void TDeerMobPeriod::TouchCache()
{
    TMobPeriod::TouchCache();
    FTZero = -1;
    FSC027 = -1;
}

float TDeerMobPeriod::GetMetabolicAge(TPeriodPos When) const
{
    return GrowthCurveMetabolicAge(When);
}

float TDeerMobPeriod::GetPotDailyDMForMinCoverPerHead(TPeriodPos When) const
{
    TCacheSingle& cache = PotCovCache().Field(When);
    if (cache.Intact())
        return cache.Value();
    float value = StandardPotIntake(When, 24, 36, 0.003f / 12, 0.0013f);
    const int month = Month();
    if (Sex() == sxStag && (month == 3 || month == 4))
        value *= RutFactor(AgeMonths(When));
    // The value is stored with the rut factor already in it, so a cached result must not be
    // reduced again.
    cache.SetValue(value);
    cache.SetIntact(true);
    return value;
}
