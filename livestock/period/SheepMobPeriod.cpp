/*
 * Works out a sheep mob's wool growth, maintenance energy and potential intake over a period.
 * EndFleeceWt takes FleeceGrowth, which for adults turns to AdultWoolGrowthRate, and adds it to
 * the starting fleece. The season comes from the half month, while the matings' states at the
 * middle of the period decide whether pregnancy or lactation changes wool growth and intake.
 * Maintenance and gain go to one of two sets of equations, as UseAusModel says.
 */
#include "livestock/period/SheepMobPeriod.h"

#include "core/calendar/DateTime.h"
#include "events/mating/Mating.h"
#include "livestock/mob/Sheep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double MJPerKgDM = 10.8;

// Share of wool growth that follows the gain, by half month.
double GainWoolFactor(int HalfMonth)
{
    if (HalfMonth <= 4 || HalfMonth >= 23)
        return 0.0375;
    if (HalfMonth <= 10 || HalfMonth >= 17)
        return 0.035;
    return 0.0175;
}

} // namespace

TSheepMobPeriod::TSheepMobPeriod(TPeriodList* AParent) : TMobPeriod(AParent, TModelsToCome{})
{
    SetAusModels(std::make_unique<TAusModelSheep>(), std::make_unique<TAusModelSheep>(),
                 std::make_unique<TAusModelSheep>());
}

float TSheepMobPeriod::AdultWoolGrowthRate() const
{
    const int half = HalfMonth();
    // The middle of the half month as an angle of the year. The curve is highest in January and
    // lowest in July: about 16.6 and 10.3 g for a 52 kg sheep, with 1.25% more for each kg above
    // that.
    const double theta = (half - 0.5) * 6.283 / 24;
    double base = (10.35 + 0.675 * std::sin(theta) + 2.303 * std::cos(theta)) / 0.77 *
                  (1 + 0.0125 * (StartBodyWt() - 52));
    // Pregnancy and lactation change the season's growth by the months since
    // mating: the last mating in either state at the middle date tells.
    double months = 0;
    double tailPct = 0;
    const TDateTime middle = MidDate();
    for (const TMatingState& state : Matings()) {
        if (!state.Pregnant[ppMean] && !state.Lactating[ppMean])
            continue;
        // Despite its name this counts half months, 15.2 days each, so a year is 24. A mating date
        // after the middle date is moved on by one year.
        months = (middle - state.Seen()->MateDate()) / 15.2;
        if (months < 0)
            months += 24;
        tailPct = state.Seen()->Birth().TailPct();
    }
    // At 0 the plain seasonal rate stands. A tailing percentage of 130 takes a further 2.1% off
    // the growth.
    if (months > 0) {
        const double phi = months * 2 * std::numbers::pi / 24;
        base *= (0.883 - 0.152 * std::sin(phi) + 0.04 * std::cos(phi) + 0.08 * std::sin(2 * phi) +
                 0.086 * std::cos(2 * phi)) *
                (1 - (tailPct - 100) * 0.0007);
    }
    // A loss of weight lowers the wool here, whereas FleeceGrowth holds the gain at 0 for young
    // sheep.
    return static_cast<float>(GainWoolFactor(half) / 0.77 * BodyWtGain() + base);
}

float TSheepMobPeriod::FleeceGrowth() const
{
    const double gain = std::max(BodyWtGain(), 0.0f);
    // Age is cut to whole months, so 6.9 still counts as 6, and a newborn as 1.
    const int age = std::max(static_cast<int>(std::trunc(AgeMonths(ppMean))), 1);
    const double days = Days();
    // In 30 days with 3 kg gained, a lamb of 5 months grows about 0.25 kg of fleece and one of 9
    // months about 0.33. Adults take the daily grams, divided by 1000 for kg.
    if (age <= 6)
        return static_cast<float>(0.041 * gain + days / DaysPerMonth * 0.125);
    if (age <= 12)
        return static_cast<float>(0.041 * gain + days / DaysPerMonth * 0.205);
    return static_cast<float>(days * AdultWoolGrowthRate() / 1000);
}

float TSheepMobPeriod::EndFleeceWt() const
{
    if (!Any())
        return 0;
    const TMob* mob = Mob();
    // Without a mob the scaler is 1, and without a sheep mob so is the adjustment; the cast gives
    // null in both cases.
    const float scaler = mob ? mob->MobClass().FleeceScaler() : 1;
    const auto* sheep = dynamic_cast<const TSheep*>(mob);
    const float adjust = sheep ? sheep->AdjustWool() : 1;
    return std::max(StartFleeceWt() + scaler * FleeceGrowth() * adjust, 0.0f);
}

float TSheepMobPeriod::GetMEMain(TPeriodPos When) const
{
    // Without a mature weight neither set of equations is tried and the result is 0; GetMEGain
    // does the same.
    if (!Any() || !HasMatureWt())
        return 0;
    return UseAusModel() ? static_cast<float>(AusModel(When).MEMaintenance()) : TavlMEMain(When);
}

float TSheepMobPeriod::GetMEGain(TPeriodPos When) const
{
    if (!Any() || !HasMatureWt())
        return 0;
    return UseAusModel() ? static_cast<float>(AusModel(When).MEGain()) : TavlMEGain(When);
}

float TSheepMobPeriod::GetAusMEMain(TPeriodPos When) const
{
    if (!Any())
        return 0;
    const double weight = BodyWt(When);
    // The energy eaten is turned into kg of dry matter, so this maintenance rises with intake and
    // needs DailyMEPerHead to be available first.
    const double intake = DailyMEPerHead(efTotal, When) / MJPerKgDM;
    const double km = 0.5 + 0.02 * MJPerKgDM;
    const double digestibility = (MJPerKgDM / 0.156 + 0.535) * 0.01;
    const TSexType sex = Sex();
    const double scaler = sex == sxRam || sex == sxBull || sex == sxStag ? 1.15 : 1.0;
    // The fall with age stops at 1825 days, five years, where the basal part is about 0.86 of a
    // newborn's at the same weight.
    const double ageDays = std::min(AgeMonths(When) * DaysPerMonth, 1825.0);
    const double eating = 0.02 * weight * intake * (0.9 - digestibility) / km;
    const double moving = (std::tan(0.0) + 1) * 0.0026 * weight / (0.000052 * 1800 + 0.16) / km;
    const double walking = 0.0026 * 0.5 * weight / km;
    const double grazing = (eating + moving + walking) / km;
    // The male factor of 1.15 acts on this part alone. A 60 kg ewe of five years needs about 7.3
    // MJ here.
    const double basal =
        weight > 0 ? scaler * 0.28 * std::pow(weight, 0.75) * std::exp(-0.00008 * ageDays) / km : 0;
    return static_cast<float>(grazing + basal);
}

float TSheepMobPeriod::GetMetabolicAge(TPeriodPos When) const
{
    // At least one month: at age 0 the young-sheep factor in PotIntake would be 0.
    return std::max(AgeMonths(When), 1.0f);
}

float TSheepMobPeriod::PotIntake(TPeriodPos When) const
{
    const float age = GetMetabolicAge(When);
    // The two forms meet at 4 months: the young curve reaches 0.07289 there, so intake does not
    // jump. At 2 months it is 0.0616.
    const float factor = age >= 4 ? 0.07289f : (1 - std::exp(-3 * age / 5.107f)) * (0.684f - 0.03f * age) / 7;
    float intake = factor * MatureLiveWt073();
    float lactation = 1;
    const TDateTime date = PositionDate(When);
    for (const TMatingState& state : Matings()) {
        if (!state.Lactating[ppMean])
            continue;
        const int days = state.Seen()->DaysSinceBirth(date);
        // The state is that of the period's middle, but the date asked for may lie before the
        // birth; no rise applies then. When several matings are lactating, the last one decides.
        if (days < 0) {
            lactation = 1;
            continue;
        }
        const float t = static_cast<float>(days);
        const float q = days < 29 ? 0.54f : days < 100 ? 0.00533f * t + 0.397f : 0.93f;
        const float weaned = state.Seen()->Wean().WeanPctBest();
        // Both forms give 1 at 100%. On day 50 at 130%, q is 0.66 and r is 1.21, so intake rises
        // by about 80%.
        const float r = weaned < 100 ? weaned / 100 : 0.7f * weaned / 100 + 0.3f;
        lactation = 1 + q * r;
    }
    if (lactation > 1)
        intake *= lactation;
    return std::max(intake, 0.0f);
}

float TSheepMobPeriod::GetPotDailyDMForMinCoverPerHead(TPeriodPos When) const
{
    // Pregnancy feed counts for more here than in the live-weight-gain figure below: with 0.4 kg
    // of it and an intake of 1.5, this gives 2.0 and the other 1.62.
    return 1.25f * DailyDMPerHead(efPreg, When) + PotIntake(When);
}

float TSheepMobPeriod::GetPotDailyDMForLWGPerHead(TPeriodPos When) const
{
    return 0.3f * DailyDMPerHead(efPreg, When) + PotIntake(When);
}
