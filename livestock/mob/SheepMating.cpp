/*
 * Works out what a ewe flock's mating yields and costs: birth spread, lamb and conceptus weights,
 * milk, fleece at weaning and the daily energy of pregnancy, lactation and lambs. BirthWt feeds
 * the conceptus and pregnancy figures, and MilkYield feeds both the ewe's lactation energy and the
 * milk set against the lambs' need. The energy methods return 0 outside their stage and pick their
 * equations from the settings. GetMEBaby is more than a query: it can lower the early lamb gain
 * and reset the later one, which changes what later calls find.
 */
#include "livestock/mob/SheepMating.h"

#include "core/calendar/DateTime.h"
#include "livestock/energy/AusModel2.h"
#include "livestock/energy/EnergySettings.h"
#include "livestock/mob/MatingDefaults.h"
#include "livestock/mob/MatingEnergy.h"

#include <algorithm>
#include <cmath>

namespace {

// Twins weigh this share of a single at birth.
constexpr double TwinWtFactor = 0.86;
// Days of lactation over which the lambs' early gain is kept apart.
constexpr int SheepEarlyLactationDays = 14;
// The pregnancy percentage the energy equations take above 200.
constexpr float TripletPregPct = 250;
// Kg a day by which GetMEBaby lowers the lambs' early gain per pass.
constexpr float GainStep = 0.001f;

// MJ of milk energy per kg of milk on a day of lactation.
double MilkEnergyPerKg(int DaysSinceBirth)
{
    return 0.0025 * DaysSinceBirth + 2.624 + 2.203;
}

} // namespace

TSheepMating::TSheepMating(TUndoObject* AParent) : TMating(AParent)
{
    SetAusModel(std::make_unique<TAusModelSheep>());
    SetMatingDefaults(*this, brRomney, 90, 4, 16);
}

int TSheepMating::BirthSpreadDays()
{
    const TDateTime mated = MateDate();
    if (mated != FSpreadMateDate) {
        const TDateTime newYear = EncodeDate(DateOf(mated).year(), 1, 1);
        // 1 January is day 0. A mating on 16 April of a common year is day 105: 84 x 10^-0.8925 is
        // 10.8, so 11 days. The clamp keeps the spread between 10 and 32 days.
        const double day = std::clamp(std::trunc(mated - newYear), 50.0, 110.0);
        FSpread = static_cast<int>(std::nearbyint(84 * std::pow(10.0, -0.0085 * day)));
        FSpreadMateDate = mated;
    }
    return FSpread;
}

float TSheepMating::BirthWt()
{
    // The part of the percentage above 100 is the ewes with twins, and from 200 on all have them.
    // Shares are then counted by lamb, not by ewe: 150% is 50 singles to 100 twin lambs, so a
    // third are singles. With ewes of 60 kg a single weighs 5.3 kg, a twin 4.56 and the mean is
    // 4.8.
    const double twins = std::clamp(static_cast<double>(Mate().PregPct()) - 100, 0.0, 100.0);
    const double singles = 100 - twins;
    const double singlePct = 100 * singles / (singles + 2 * twins);
    const double twinPct = 100 - singlePct;
    const double single = std::clamp(0.065 * Mate().MateWt() + 1.4, 3.8, 6.0);
    return static_cast<float>(singlePct * single / 100 + twinPct * TwinWtFactor * single / 100);
}

float TSheepMating::GetConceptusWt(TDateTime Date)
{
    // The day before is tested, so the weight still counts on the day after the last pregnant one,
    // unlike the energy in GetMEPreg.
    if (!IsPregnant(Date - 1))
        return 0;
    const int days = DaysSinceMating(Date);
    const double conceptus = days > 0 ? 0.06 * std::exp(0.0216 * days) * BirthWt() - 0.06 : 0;
    return static_cast<float>(Mate().PregPct() * conceptus / 100);
}

float TSheepMating::GetMEPreg(TDateTime Date, float)
{
    if (!IsPregnant(Date))
        return 0;
    const int days = DaysSinceMating(Date);
    // The mating's own switch comes first and takes neither the triplet percentage nor the
    // settings' equations below.
    if (UseAusModel())
        return AusPregnancyEnergy(*this, days);
    float pregPct = Mate().PregPct();
    if (pregPct > 200)
        pregPct = TripletPregPct;
    if (EnergySettings().AusModel) {
        const double decay = std::exp(-0.00643 * days);
        const double conceptus = std::pow(10.0, 3.32 - 4.984783 * decay);
        const double lambs = BirthWt() * pregPct / 100;
        return static_cast<float>(decay * (0.0737 * conceptus) * (0.25 * lambs) / 0.13);
    }
    if (days <= 0)
        return 0;
    const double n = days;
    // Per ewe, with the litter as a multiplier: on day 140 with 4.8 kg lambs one lamb takes 5.42
    // MJ, and at 150% the ewe needs 8.1.
    return static_cast<float>((BirthWt() * (n * 0.00006 * n) - n * 0.0016) * pregPct / 100);
}

float TSheepMating::MilkYield(TDateTime Date)
{
    // Counting from 1 keeps the logarithm finite on the day of birth. The curve peaks near day 14,
    // at about 2 kg for a single lamb.
    const double day = DaysSinceBirth(Date) + 1;
    const double early = 1.01 * std::exp(0.41 * std::log(day) - 0.0287 * day);
    const double lambs = std::min(Mate().PregPct() / 100.0, 2.5);
    const double litter = 1.4 * (1 - std::exp(-1.26 * lambs));
    const int level = EnergySettings().MilkProd;
    const double k = level == 1 ? 0.1 : level == 2 ? 0.2 : 0;
    // The production level acts through litter size: it changes nothing at one lamb a ewe, and at
    // two it multiplies the yield by 1 + k.
    const double production = (lambs - 1) * 3 / (lambs + 1) * k + 1;
    return static_cast<float>(early * litter * production);
}

float TSheepMating::GetMELact(TDateTime Date, float MEBody, float)
{
    if (!IsLactating(Date))
        return 0;
    const int days = DaysSinceBirth(Date);
    const TEnergySettings& settings = EnergySettings();
    if (settings.AusModel)
        return static_cast<float>(MilkEnergyPerKg(days) * MilkYield(Date) / settings.Kl);
    const float weaned = Wean().WeanPctBest();
    // The equations run at 100% or more; a lower weaning percentage scales the result at the end
    // instead, so 80% gives 0.8 of the single-lamb energy.
    const float pct = std::max(weaned, 100.0f);
    const float high = 0.08f * pct + 8;
    const float low = 0.035f * pct + 4;
    float energy = (pct - 100) / 10 + 3.75f - 7.5f + 2.5f * MEBody - MEBody;
    if (energy < 0)
        energy = 0;
    // The floor holds for the first 45 days, the ceiling throughout. At 130% and MEBody 4 the sum
    // is 5.25, raised to 8.55 early on; the ceiling there is 18.4.
    if (days < 45 && energy < low)
        energy = low;
    if (energy > high)
        energy = high;
    return weaned < 100 ? energy * weaned / 100 : energy;
}

float TSheepMating::LambNeed(int DaysSinceBirth, float LambWt, float Gain, float MilkEnergy)
{
    const TEnergySettings& settings = EnergySettings();
    const double km = settings.Km;
    const double years = std::min(DaysSinceBirth / 365.0, 3.0);
    const double maintenance =
        0.26 * std::pow(static_cast<double>(LambWt), 0.75) * std::exp(-0.03 * years) * 1.07 / km;
    const double reference = settings.MatWt * 1.2;
    const double adjustment = Gain * 0.92 / (4 * std::pow(reference, 0.75)) - 1;
    const double maturity = std::min(LambWt / reference, 1.0);
    // Energy per kg of gain climbs with maturity along an S-curve: with a 72 kg reference, about
    // 9.9 MJ for a 12 kg lamb and 26.4 at full size.
    const double perKg = (20.3 - adjustment) / (1 + std::exp(-6 * (maturity - 0.4))) + (6.7 + adjustment);
    double gain = 0.92 * perKg * Gain;
    if (Gain < 0)
        gain *= 0.8;
    const double steepness = settings.Steepness == 1 ? 1.5 : settings.Steepness == 2 ? 2 : 1;
    const double activity =
        (0.05 * ((maintenance + gain) / 10.8) * 0.2 + 0.05 * steepness / 4.5) * LambWt / km;
    const double other = 0.09 * (maintenance + gain);
    // The need of one lamb is multiplied up to the ewe's litter before the milk comes off, because
    // the milk is per ewe. A negative result means the milk more than covers it.
    return static_cast<float>(((maintenance + activity + other) + gain) * Mate().PregPct() / 100 -
                              MilkEnergy);
}

float TSheepMating::GetMEBaby(TDateTime Date)
{
    if (!IsLactating(Date) || !EnergySettings().AusModel)
        return 0;
    const int days = DaysSinceBirth(Date);
    const float lambWt = OffspringWt(Date);
    const float milk = static_cast<float>(MilkEnergyPerKg(days) * 0.8 * MilkYield(Date));
    const bool early = days < SheepEarlyLactationDays;
    // The lamb weight stays fixed during the search below; only the gain falls, until the milk
    // suffices or the gain is no longer positive.
    float need = LambNeed(days, lambWt, early ? LWG1() : LWG2(), milk);
    if (early && need > 0) {
        float gain = LWG1();
        do {
            const float lower = gain - GainStep;
            // A gain too large to move by a step cannot come down this way.
            if (lower == gain)
                break;
            gain = lower;
            need = LambNeed(days, lambWt, gain, milk);
        } while (need > 0 && gain > 0);
        SetLWG1(gain);
        const std::int32_t lactDays = LactDays();
        // The later gain makes up what the early one lost, so the lambs still reach their mean
        // wean weight: 4.8 kg at birth plus 14 days at 0.2 is 7.6, and reaching 28 kg at day 90
        // takes 20.4 / 76, or 0.27 a day.
        SetLWG2(lactDays > SheepEarlyLactationDays
                    ? (Wean().WtMean() - (BirthWt() + SheepEarlyLactationDays * gain)) /
                          static_cast<float>(lactDays - SheepEarlyLactationDays)
                    : 0);
    }
    return std::max(need, 0.0f);
}

float TSheepMating::WeanFleece(float WeanWt)
{
    // A 28 kg lamb weaned at 90 days carries about 0.77 kg; very light lambs would come out
    // negative and are held at 0.
    return std::max(static_cast<float>(0.041 * WeanWt + (LactDays() / DaysPerMonth * 0.125 - 0.75)), 0.0f);
}

float TSheepMating::WeanFleeceFemale()
{
    return WeanFleece(Wean().WtFemale());
}

float TSheepMating::WeanFleeceMale()
{
    return WeanFleece(Wean().WtMale());
}

float TSheepMating::WeanWtModel()
{
    // Scales for breed size: 1 at a mature weight of 80 kg, 0.845 at 60.
    const double size = (Mate().MatureWt() / 80.0 - 1) * 0.62 + 1;
    const double lactPct = LactPct();
    const double days = LactDays();
    double weight = 20;
    if (lactPct > 0) {
        const double pct = std::max(lactPct, 100.0);
        // A 60 kg dam at 90 days and 150% gives 31.2 - 1.75 - 2.33, about 27.1 kg before the size
        // factor. With no lactation percentage the 20 kg start value stands.
        weight = 0.52 * WeanDamWt() + (0.332 * days - 23.5 - 0.001004 * days * days) - (pct - 100) * 7 / pct;
    }
    // The floor of 10 kg comes before the size factor, so small breeds can end below it.
    return static_cast<float>(std::max(weight, 10.0) * size);
}
