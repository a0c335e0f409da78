/*
 * Models a deer mating's conceptus weight, energy needs and weaning weight as curves over days,
 * scaled by the dams' mature weight. BirthWt feeds the conceptus, pregnancy and weaning curves, so
 * a change to it moves all three.
 */
#include "livestock/mob/DeerMating.h"

#include "livestock/energy/AusModel2.h"
#include "livestock/mob/MatingDefaults.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DeerConceptusGrowth = 0.0154;

} // namespace

TDeerMating::TDeerMating(TUndoObject* AParent) : TMating(AParent)
{
    SetAusModel(std::make_unique<TAusModelDeer>());
    // Species already answers spDeer in this constructor's body, so the helper also sets the
    // user's pregnancy figure to -1.
    SetMatingDefaults(*this, brRedDeer, 112, 4, 1);
}

float TDeerMating::BirthWt()
{
    return Mate().MatureWt() * 0.076f;
}

float TDeerMating::GetConceptusWt(TDateTime Date)
{
    if (!IsPregnant(Date - 1))
        return 0;
    const int days = DaysSinceMating(Date);
    // With a birth weight of 7.6, day 229 gives about 15.4 before the pregnancy percentage is
    // applied.
    const double conceptus = days > 0 ? 0.06 * std::exp(DeerConceptusGrowth * days) * BirthWt() - 0.06 : 0;
    return static_cast<float>(Mate().PregPct() * conceptus / 100);
}

float TDeerMating::GetMEPreg(TDateTime Date, float)
{
    if (!IsPregnant(Date))
        return 0;
    const double n = DaysSinceMating(Date);
    const double energy = n > 0 ? BirthWt() * 0.0000001 * n * n * n - 0.00002 * n * n + 0.0016 * n : 0;
    return static_cast<float>(energy * std::min(Mate().PregPct(), 100.0f) / 100);
}

float TDeerMating::GetMELact(TDateTime Date, float, float LactPct)
{
    if (!(LactPct > 0))
        return 0;
    const double t = DaysSinceBirth(Date);
    const double milk =
        -0.00001 * t * t * t * (Mate().MatureWt() / 120.0) + 0.0003 * t * t + 0.1745 * t + 12.265;
    // The floor matters late on: at a mature weight of 120 the cubic gives 22.7 on day 100 but
    // -20.8 on day 200.
    return std::max(static_cast<float>(std::min(this->LactPct(), 100.0f) / 100 * milk), 0.0f);
}

float TDeerMating::WeanWtModel()
{
    const double scale = Mate().MatureWt() / 120.0;
    const double dam = std::clamp(WeanDamWt() / scale, 70.0, 110.0);
    const double at100 = 0.62 * dam - 16.9;
    const double birth = BirthWt();
    const double days = LactDays();
    // The two lines meet at day 100. For a mature weight of 120 and dams of 100, at100 is 45.1 and
    // day 112 gives 46.3.
    const double weight = days < 100 ? birth + days * (at100 - birth) / 100 : at100 + 0.1 * (days - 100);
    return static_cast<float>(weight * scale);
}
