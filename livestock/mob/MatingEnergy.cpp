/*
 * Loads the mating's own energy model with the dams' figures, then asks it for the pregnancy
 * energy and averages that over all the dams; the model keeps the values set here.
 */
#include "livestock/mob/MatingEnergy.h"

#include "events/mating/MateMate.h"
#include "events/mating/Mating.h"
#include "livestock/Mob.h"
#include "livestock/energy/AusModel2.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest litter the equations are taken to.
constexpr float MaxLitter = 3;

} // namespace

float AusPregnancyEnergy(TMating& Mating, int DaysSinceMating)
{
    TAusModel2* model = Mating.AusModel();
    TMob* mob = Mating.Ancestor<TMob>();
    if (!model || !mob)
        return 0;
    const float offspring = Mating.Mate().PregPct() / 100;
    const float mature = mob->MatureLwt();
    const float dam = Mating.Mate().MateWt();
    // Written as negations so that NaN also fails; the finite test catches infinities.
    if (!(offspring > 0) || !(mature > 0) || !(dam > 0) || !std::isfinite(offspring + mature + dam))
        return 0;
    const float litter = std::clamp(offspring, 1.0f, MaxLitter);
    model->SetBodyWt(dam);
    model->SetBodyWtAverage(dam);
    model->SetMatureWt(mature);
    model->SetOffspringNumber(litter);
    model->SetDaysSinceMating(static_cast<float>(DaysSinceMating));
    // At 80 percent the litter is 1 and the energy is scaled by 0.8; at 150 percent the litter is
    // 1.5 and the factor is 1.
    const double energy = model->MEPreg() * std::min(offspring, MaxLitter) / litter;
    return std::isfinite(energy) ? static_cast<float>(energy) : 0;
}
