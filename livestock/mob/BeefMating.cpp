/*
 * Supplies the birth weight, conceptus, energy and weaning weight equations of a beef mob's
 * mating. The class of the enclosing mob selects the dairy constants for birth weight and milk,
 * and birth weight in turn feeds the conceptus and weaning weights.
 */
#include "livestock/mob/BeefMating.h"

#include "livestock/Mob.h"
#include "livestock/energy/AusModel2.h"
#include "livestock/mob/MatingDefaults.h"
#include "livestock/mob/MatingEnergy.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double BeefConceptusGrowth = 0.0124;

} // namespace

TBeefMating::TBeefMating(TUndoObject* AParent) : TMating(AParent)
{
    SetAusModel(std::make_unique<TAusModelBeef>());
    SetMatingDefaults(*this, brBeefType, 154, 11, 6);
}

bool TBeefMating::DairyClass()
{
    // A mating outside a mob counts as not dairy.
    const TMob* mob = Ancestor<TMob>();
    return mob && mob->MobClass().IsDairy();
}

float TBeefMating::BirthWt()
{
    const float x = Mate().MatureWt() * 0.13f / 100;
    return (DairyClass() ? 33.2f : 28.0f) * x;
}

float TBeefMating::GetConceptusWt(TDateTime Date)
{
    // Testing the day before keeps the conceptus weight on the day after the last pregnant one.
    if (!IsPregnant(Date - 1))
        return 0;
    const int days = DaysSinceMating(Date);
    const double conceptus = days > 0 ? 0.06 * std::exp(BeefConceptusGrowth * days) * BirthWt() - 0.06 : 0;
    return static_cast<float>(Mate().PregPct() * conceptus / 100);
}

float TBeefMating::GetMEPreg(TDateTime Date, float)
{
    if (!IsPregnant(Date))
        return 0;
    const int days = DaysSinceMating(Date);
    if (UseAusModel())
        return AusPregnancyEnergy(*this, days);
    const double energy = days > 0 ? 0.3572 * std::exp(0.0151 * days) : 0;
    // PregPct above 100 adds no energy here, though it does add conceptus weight.
    return static_cast<float>(energy * std::min(Mate().PregPct(), 100.0f) / 100);
}

float TBeefMating::GetMELact(TDateTime Date, float MEBody, float LactPct)
{
    if (!(LactPct > 0))
        return 0;
    const int days = DaysSinceBirth(Date);
    const bool dairy = DairyClass();
    // For a beef dam with MEBody 60 on day 60, total is 94.4 and milk 34.4, under the cap of 38;
    // extra is 4.06% of 94.4, which brings milk to 38.2.
    const float total = dairy ? 1.19f * MEBody + 35 : 1.14f * MEBody + 26;
    const float cap = (days > 45 && days < 122 ? 38.0f : 32.0f) * (dairy ? 1.35f : 1.0f);
    float milk = std::min(total - MEBody, cap);
    const float extra = std::clamp(4.5f * static_cast<float>(days) / 15.2f - 13.7f, 0.0f, 40.0f);
    const float whole = std::min(milk + MEBody, 100.0f);
    milk += extra * whole / 100;
    return std::min(Wean().WeanPctBest(), 100.0f) / 100 * milk;
}

float TBeefMating::WeanWtModel()
{
    const double scale = Mate().MatureWt() / 742.857142857143;
    const double dam = std::max(static_cast<double>(WeanDam150DayWt()), 100.0);
    const double at150 = -0.0004 * dam * dam + 0.5477 * dam + 3.9008;
    // A 500 kg dam gives 177.8 kg at 150 days; with a 30 kg birth weight, four more days at 0.985
    // kg make 181.7 before scaling.
    const double weight = at150 + (LactDays() - 150) * (at150 - BirthWt()) / 150;
    return static_cast<float>(weight * scale);
}
