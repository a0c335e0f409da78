/*
 * Sets a mob's planned daily gain for the months of a run in layers, a later one overwriting an
 * earlier. SetWizardGains first has the model fill its own gains, then goes month by month,
 * writing a gain picked by the mob's age from a band table and after it, for mated sheep, one
 * picked by the months since mating. A lookup that finds no value writes nothing, which is how the
 * earlier layer's gain survives.
 */
#include "lite/WizardGains.h"

#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "lite/MobTemplate.h"
#include "livestock/Mob.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

// A gain from FirstAge months of age (or months since mating) on, one a
// month, until the next band.
struct TGainBand
{
    int FirstAge;
    float Gain;
};

// The gain of the band that holds Age; none below the first band or from
// LastAge + 1 on.
template<std::size_t N>
std::optional<float> GainAtAge(const std::array<TGainBand, N>& Bands, int LastAge, int Age)
{
    if (Age < Bands.front().FirstAge || Age > LastAge)
        return std::nullopt;
    float gain = Bands.front().Gain;
    // The last band that starts at or before Age wins, so a table must list its bands in rising
    // FirstAge. For hinds aged 9 the bands from 0, 4, 7 and 8 all match, and the gain ends as
    // 0.05.
    for (const TGainBand& band : Bands)
        if (band.FirstAge <= Age)
            gain = band.Gain;
    return gain;
}

constexpr std::array<TGainBand, 6> ReplacementHindGains = {
    {{0, 0.07f}, {4, 0.12f}, {7, 0.2f}, {8, 0.05f}, {11, 0.25f}, {17, 0.04f}}};
constexpr int ReplacementHindLastAge = 25;

constexpr std::array<TGainBand, 6> ReplacementBeefGains = {
    {{0, 0.4f}, {9, 0.2f}, {11, 0.7f}, {14, 1.0f}, {16, 0.5f}, {21, 0.3f}}};
constexpr int ReplacementBeefLastAge = 24;

constexpr std::array<TGainBand, 14> ReplacementSheepGains = {{{3, 0.2f},
                                                              {4, 0.15f},
                                                              {5, 0.12f},
                                                              {6, 0.08f},
                                                              {7, 0.05f},
                                                              {9, 0.03f},
                                                              {10, 0.01f},
                                                              {11, 0.015f},
                                                              {12, 0.02f},
                                                              {13, 0.05f},
                                                              {14, 0.075f},
                                                              {15, 0.065f},
                                                              {16, 0.05f},
                                                              {18, 0.03f}}};
constexpr int ReplacementSheepLastAge = 24;

constexpr std::array<TGainBand, 7> FinishingSheepGains = {
    {{3, 0.22f}, {4, 0.18f}, {6, 0.15f}, {7, 0.13f}, {8, 0.12f}, {10, 0.1f}, {12, 0.12f}}};
constexpr int FinishingSheepLastAge = 19;

// Months 0 to 11 since the latest mating.
constexpr std::array<float, 12> MatedEweGains = {0.015f, 0.01f,  -0.015f, -0.045f, -0.04f, -0.005f,
                                                 0.01f,  0.035f, 0.055f,  0.025f,  0.005f, 0.005f};

// Days from a mating to a month's start that stand for no mating.
constexpr double NoMatingDays = 1000000;

// The model's defaults, worked out for ten head when the mob opens empty.
void ModelGains(TMob& Mob)
{
    TAcquireAge& opening = Mob.Events().Initial().Adult();
    if (opening.Number() != 0) {
        Mob.InitialiseLwgs();
        return;
    }
    // The number goes back to 0 on both ways out, also when the initialisation throws, so the ten
    // head never outlast this call.
    opening.SetNumber(10);
    try {
        Mob.InitialiseLwgs();
    } catch (...) {
        opening.SetNumber(0);
        throw;
    }
    opening.SetNumber(0);
}

} // namespace

void SetWizardGains(TMob& Mob, const TMobTemplate& Template, const TMonthRange& Run, TWizardGainTables Tables)
{
    ModelGains(Mob);
    const TSpecies species = Mob.Species();
    // A mixed-age mob is neither replacement nor finishing, so no age table applies to it; it can
    // still take the mated-ewe gains.
    const bool replacement = !Mob.MixedAge() && !Mob.Finishing();
    const bool finishing = !Mob.MixedAge() && Mob.Finishing();
    const bool mated = species == spSheep && Tables != gtOffspringMob && !Template.NotMated();
    int code = Run.Start1Code();
    // The month code advances in the loop header, so the continue for unmated mobs still moves on
    // a month.
    for (int i = 0; i < Run.Count(); ++i, code = NextMonthCode(code)) {
        const int age = static_cast<int>(std::trunc(Mob.Age1(code)));
        std::optional<float> gain;
        if (replacement && Mob.Sex() == sxHind)
            gain = GainAtAge(ReplacementHindGains, ReplacementHindLastAge, age);
        if (replacement && species == spBeef)
            gain = GainAtAge(ReplacementBeefGains, ReplacementBeefLastAge, age);
        if (replacement && species == spSheep)
            gain = GainAtAge(ReplacementSheepGains, ReplacementSheepLastAge, age);
        if (finishing && species == spSheep && Tables != gtPrediction)
            gain = GainAtAge(FinishingSheepGains, FinishingSheepLastAge, age);
        // Written before the mating gain, so a mated replacement mob keeps its age gain only in
        // months the mating table does not cover.
        if (gain)
            Mob.SetBwg(code, *gain);
        if (!mated)
            continue;
        // Whole months since the latest mating begun before the month (the
        // first mating's when the second is still to come).
        const TDateTime start = MonthStartDate(code);
        double days = Template.Mated1 ? start - Template.MateDate1 : NoMatingDays;
        const double second = Template.Mated2 ? start - Template.MateDate2 : NoMatingDays;
        // A second mating counts only once it lies before the month's start and is nearer than the
        // first: with 100 days since the first and 10 since the second, days becomes 10.
        if (second > 0 && second < days)
            days = second;
        // 100 days give 3 whole months and the gain -0.045. Truncation goes toward zero, so a
        // month that starts 10 days before the first mating also counts as month 0. NoMatingDays
        // gives over 32000 months, which the range check turns away.
        const int months = static_cast<int>(std::trunc(static_cast<float>(days) / 30.4f));
        if (months >= 0 && months < static_cast<int>(MatedEweGains.size()))
            Mob.SetBwg(code, MatedEweGains.at(static_cast<std::size_t>(months)));
    }
}
