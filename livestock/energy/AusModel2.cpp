/*
 * Computes one animal's daily ME from the plain inputs held in the object; nothing is cached, so a
 * changed input shows in the next read. Maintenance, gain and pregnancy each work out their own ME
 * and then add the cost of eating it through GetMEEating. MEMaintenance and MEGain are shared by
 * the species but call virtual methods, so the sheep's overrides take effect inside them too.
 * DietME must be positive: it divides in GetMEEating and sets the efficiencies Km and Kg.
 */
#include "livestock/energy/AusModel2.h"

#include "core/calendar/DateTime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double MaxAgeDays = 2100;
// The last day of pregnancy the curves cover: cattle and deer, sheep.
constexpr double LastPregnancyDay = 285;
constexpr double LastSheepPregnancyDay = 150;

double Degrees(double Value)
{
    return Value * std::numbers::pi / 180;
}

} // namespace

double TAusModel2::AgeDays() const
{
    // The cap ends the decline of basal maintenance with age: at 2100 days its factor is
    // exp(-0.168) = 0.845, and it falls no further.
    return std::min(FAgeMonths * DaysPerMonth, MaxAgeDays);
}

double TAusModel2::Km() const
{
    return 0.02 * FDietME + 0.5;
}

double TAusModel2::Kg() const
{
    return 0.042 * FDietME + 0.006;
}

double TAusModel2::PastureDDM() const
{
    // The default diet of 10.8 MJ per kg gives (69.2 + 0.5) x 0.01 = 0.70.
    return (FDietME / 0.156 + 0.535) * 0.01;
}

double TAusModel2::Maturity() const
{
    // Without a mature weight the animal counts as grown.
    return FMatureWt > 0 ? static_cast<double>(FBodyWt) / FMatureWt : 1;
}

double TAusModel2::HorizontalDistance() const
{
    switch (FSlope) {
    case slFlat:
        break;
    case slRolling:
        return 1;
    case slSteep:
        return 2;
    }
    return 0.5;
}

double TAusModel2::VerticalDistance() const
{
    switch (FSlope) {
    case slFlat:
        break;
    case slRolling:
        return 0.1;
    case slSteep:
        return 0.2;
    }
    return 0;
}

double TAusModel2::SlopeRadians() const
{
    switch (FSlope) {
    case slFlat:
        break;
    case slRolling:
        return Degrees(20);
    case slSteep:
        return Degrees(35);
    }
    return 0;
}

double TAusModel2::SexScaler() const
{
    return FGender == gndMale ? 1.15 : 1.0;
}

double TAusModel2::MEBaseMaintenance() const
{
    // Written as a negation so that a NaN weight also gives 0.
    if (!(FBodyWt > 0))
        return 0;
    return std::pow(static_cast<double>(FBodyWt), 0.75) * 0.392 * std::exp(-0.00008 * AgeDays()) *
           SexScaler() / Km();
}

double TAusModel2::BirthWt() const
{
    return BirthWtOfSize(0.07);
}

// A 50 kg ewe with a mature weight of 60 kg and a factor of 0.085 gives (40.2 + 16.5) x 0.085 =
// 4.8 kg.
double TAusModel2::BirthWtOfSize(double Factor) const
{
    // Mature weight x (1 - 0.33 x (1 - body weight / mature weight)), kept
    // finite without a mature weight.
    return (0.67 * FMatureWt + 0.33 * static_cast<double>(FBodyWt)) * Factor;
}

double TAusModel2::GetConceptusWt() const
{
    const double t = FDaysSinceMating;
    if (t < 0 || t > LastPregnancyDay)
        return 0;
    // On day 285 the inner exponential is 1, so the result is exactly BirthWt; on day 0 it is
    // about 0.00002 of it.
    return BirthWt() * std::exp(2.2 * (1 - std::exp(1.77 * (1 - t / LastPregnancyDay))));
}

double TAusModel2::GetMEEating(double MEIntake) const
{
    return (0.9 - PastureDDM()) * (FBodyWt * 0.0025 * (MEIntake / FDietME)) / Km();
}

double TAusModel2::MEMove() const
{
    double m = 1;
    switch (FSlope) {
    case slFlat:
        break;
    case slRolling:
        m = 1.5;
        break;
    case slSteep:
        m = 2;
        break;
    }
    // Sparse pasture costs more: the divisor is 0.254 at 1800 kg DM per ha but 0.16 on bare
    // ground, about 1.6 times the cost.
    return 0.0026 * FBodyWt * m / (0.000052 * FGreenHerbageMass + 0.16);
}

double TAusModel2::MEPreg() const
{
    const double t = FDaysSinceMating;
    if (t < 0 || t > LastPregnancyDay)
        return 0;
    const double u = 1 - t / LastPregnancyDay;
    const double e = std::exp(343.5 * (1 - std::exp(0.0164 * u)) + 0.0164 * u);
    const double me = BirthWt() * 1 * 4.11 * 1.8 * 0.0197663157894736842 * e / Kp();
    return me + GetMEEating(me);
}

double TAusModel2::MEWalk() const
{
    return (0.0026 * HorizontalDistance() + 0.028 * VerticalDistance()) * FBodyWt / Km();
}

double TAusModel2::MEMaintenance() const
{
    const double a = MEBaseMaintenance() + MEWalk() + MEMove();
    // The eating cost is proportional to the intake, so charging each part separately adds up to
    // the charge on their sum.
    return a + GetMEEating(a);
}

double TAusModel2::LWGAdjustment() const
{
    // Without a mature weight the animal's own weight stands for it.
    const double reference = FMatureWt > 0 ? FMatureWt : FBodyWt;
    // The same value as for zero gain, without dividing by 0.
    if (!(reference > 0))
        return -1;
    // A gain of 0.5 kg a day at a reference weight of 900 kg gives 460 / (4 x 164.3) - 1 = -0.30.
    return FBodyWtGain * 1000 * 0.92 / (4 * std::pow(reference, 0.75)) - 1;
}

double TAusModel2::MEGain() const
{
    const double l = LWGAdjustment();
    // The logistic term below is one half at a maturity of 0.4 and 0.973 at 1, so gain holds more
    // energy in a grown animal: with l = -0.30, 20.6 x 0.973 + 6.4 = 26.5 MJ per kg.
    const double z = Maturity();
    // MJ per kg of gain.
    const double evg = (20.3 - l) / (1 + std::exp(-6 * (z - 0.4))) + (6.7 + l);
    const double ne = evg * FBodyWtGain * 0.92;
    const double me = 1.1 * ne / Kg();
    return me + GetMEEating(me);
}

double TAusModel2::OffspringLWG() const
{
    // WeaningWt and LactDays both start at 0, so set them before this is read; the days are the
    // divisor.
    return (FWeaningWt - BirthWt()) / FLactDays;
}

double TAusModelSheep::MEBaseMaintenance() const
{
    const double km = Km();
    if (!(km > 0) || !(BodyWt() > 0))
        return 0;
    return std::pow(static_cast<double>(BodyWt()), 0.75) * 0.28 * std::exp(-0.00008 * AgeDays()) *
           SexScaler() / km;
}

double TAusModelSheep::BirthWt() const
{
    const float n = OffspringNumber();
    // The number may be a fraction and falls into the band below it: 1.5 lambs use the single's
    // 0.085.
    return BirthWtOfSize(n < 1 ? 0.1 : n < 2 ? 0.085 : 0.07);
}

double TAusModelSheep::GetConceptusWt() const
{
    const double t = DaysSinceMating();
    if (t < 0 || t > LastSheepPregnancyDay)
        return 0;
    return BirthWt() * std::exp(1.3 * (1 - std::exp(2.65 * (1 - t / LastSheepPregnancyDay))));
}

double TAusModelSheep::GetMEEating(double MEIntake) const
{
    return (0.9 - PastureDDM()) * (BodyWt() * 0.02 * (MEIntake / DietME())) / Km();
}

double TAusModelSheep::MEMove() const
{
    // The slope factor is 1 on flat ground, 1.36 at 20 degrees and 1.70 at 35.
    return (std::tan(SlopeRadians()) + 1) * (BodyWt() * 0.0026) / (0.000052 * GreenHerbageMass() + 0.16) /
           Km();
}

double TAusModelSheep::MEPreg() const
{
    const double t = DaysSinceMating();
    if (t < 0 || t > LastSheepPregnancyDay)
        return 0;
    const double u = 1 - t / LastSheepPregnancyDay;
    const double e = std::exp(4.37 * (1 - std::exp(0.965 * u)) + 0.965 * u);
    // BirthWt is per lamb and drops with the number, so twins cost 2 x 0.07 / 0.085 = 1.65 times a
    // single, not double.
    const double me = BirthWt() * (OffspringNumber() * 1) * 1.43 * 4.33 * 0.0227 * e / Kp();
    return me + GetMEEating(me);
}
