/*
 * Keeps a mob's dams counted by litter size, from dry to triplet, with offspring that no dam
 * carries counted as orphans. Adults and offspring are not stored but worked out from these
 * counts. Methods that build or scale the mob round the classes separately, give one class the
 * remainder so that the number of dams comes out right, and let TakeDeficitsFromLarger repair a
 * negative count. Offspring totals are then met by moving dams up a litter size (RaiseOffspring)
 * or down one (DraftLambs). The draft methods return the offspring that left with the draft, which
 * is 0 where they stay in the mob.
 */
#include "livestock/Lactation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

[[noreturn]] void Overflow()
{
    throw std::overflow_error("A tally of dams and offspring in the mob's run is beyond 32 bits");
}

// To the nearest whole number, halves to the even neighbour.
std::int32_t Round(double Value)
{
    const double rounded = std::nearbyint(Value);
    // The test is written as a negated "in range" so that a NaN, which fails both comparisons,
    // also ends in Overflow instead of reaching the cast.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        Overflow();
    return static_cast<std::int32_t>(rounded);
}

// A count from a sum taken wide.
std::int32_t Tally(std::int64_t Value)
{
    if (Value < std::numeric_limits<std::int32_t>::min() || Value > std::numeric_limits<std::int32_t>::max())
        Overflow();
    return static_cast<std::int32_t>(Value);
}

} // namespace

// Whether a dam with this litter can take one more: sheep carry up to three, other species one.
bool TLactation::CarriesMore(std::int32_t Litter) const
{
    return Litter < (FSpecies == spSheep ? 3 : 1);
}

std::int32_t TLactation::Adults() const
{
    // Widening the first operand makes the whole sum 64-bit, so it cannot wrap before Tally checks
    // it. Orphans have no dam here and are not part of the adults.
    return Tally(std::int64_t{FDries} + FSingles + FTwins + FTriplets);
}

std::int32_t TLactation::Lacts() const
{
    return Tally(std::int64_t{FSingles} + FTwins + FTriplets);
}

std::int32_t TLactation::Offspring() const
{
    // Orphans count as offspring, so a target set through SetOffspring includes them.
    return Tally(std::int64_t{FOrphans} + FSingles + 2 * std::int64_t{FTwins} + 3 * std::int64_t{FTriplets});
}

double TLactation::Percent() const
{
    const std::int32_t adults = Adults();
    return adults > 0 ? Offspring() * 100.0 / adults : 0;
}

void TLactation::Assign(const TLactation& X)
{
    FSpecies = X.FSpecies;
    FDries = X.FDries;
    FSingles = X.FSingles;
    FTwins = X.FTwins;
    FTriplets = X.FTriplets;
    FOrphans = X.FOrphans;
}

void TLactation::Clear()
{
    FDries = 0;
    ClearLacts();
}

// Orphans go too, so after this Offspring is 0 while the dries stay.
void TLactation::ClearLacts()
{
    FSingles = 0;
    FTwins = 0;
    FTriplets = 0;
    FOrphans = 0;
}

void TLactation::Combine(const TLactation& ALact)
{
    // All five sums are checked before the first field is written, so an overflow leaves this
    // tally as it was. The species is not taken over, unlike in Assign.
    const std::int32_t dries = Tally(std::int64_t{FDries} + ALact.FDries);
    const std::int32_t singles = Tally(std::int64_t{FSingles} + ALact.FSingles);
    const std::int32_t twins = Tally(std::int64_t{FTwins} + ALact.FTwins);
    const std::int32_t triplets = Tally(std::int64_t{FTriplets} + ALact.FTriplets);
    const std::int32_t orphans = Tally(std::int64_t{FOrphans} + ALact.FOrphans);
    FDries = dries;
    FSingles = singles;
    FTwins = twins;
    FTriplets = triplets;
    FOrphans = orphans;
}

// Each negative count is taken from the next larger litter, which keeps the number of dams: dries
// -2, singles 1 and twins 4 become 0, 0 and 3. Offspring may change, so callers that need a
// certain total correct it afterwards. Only a deficit that even the triplets cannot cover is
// dropped.
void TLactation::TakeDeficitsFromLarger()
{
    if (FDries < 0) {
        FSingles += FDries;
        FDries = 0;
    }
    if (FSingles < 0) {
        FTwins += FSingles;
        FSingles = 0;
    }
    if (FTwins < 0) {
        FTriplets += FTwins;
        FTwins = 0;
    }
    if (FTriplets < 0)
        FTriplets = 0;
}

// Moves dams up one litter size at a time, each move adding one offspring and leaving the adults
// alone. Dams just moved up can move again in the next step: 10 dry ewes with 25 wanted become 10
// singles, then 10 twins, then 5 twins and 5 triplets. Returns what no dam could take; the caller
// decides whether that becomes orphans.
std::int32_t TLactation::RaiseOffspring(std::int32_t Wanted)
{
    std::int32_t shortfall = Tally(std::max<std::int64_t>(0, std::int64_t{Wanted} - Offspring()));
    std::int32_t n = std::min(shortfall, FDries);
    FDries -= n;
    FSingles += n;
    shortfall -= n;
    if (CarriesMore(1)) {
        n = std::min(shortfall, FSingles);
        FSingles -= n;
        FTwins += n;
        shortfall -= n;
    }
    if (CarriesMore(2)) {
        n = std::min(shortfall, FTwins);
        FTwins -= n;
        FTriplets += n;
        shortfall -= n;
    }
    return shortfall;
}

void TLactation::SetAdults(std::int32_t Value)
{
    // The whole difference falls on the dries. With 2 dries and 5 singles, setting 4 adults gives
    // -1 dries, which then costs one single and its offspring.
    FDries = Tally(std::int64_t{FDries} + Value - Adults());
    TakeDeficitsFromLarger();
}

void TLactation::SetOffspring(std::int32_t Value)
{
    const std::int64_t difference = std::int64_t{Value} - Offspring();
    // A fall goes through DraftLambs, which keeps the dams; a rise fills the dams first and only
    // the rest becomes orphans.
    if (difference < 0)
        DraftLambs(Tally(-difference));
    else
        FOrphans = Tally(std::int64_t{FOrphans} + RaiseOffspring(Value));
}

void TLactation::Add(std::int32_t AAdults, double APct)
{
    // Built apart with the same species, because Build clears the tally it works on.
    TLactation built(FSpecies);
    built.Build(AAdults, Round(static_cast<double>(AAdults) * APct / 100));
    Combine(built);
}

void TLactation::Build(std::int32_t AAdults, std::int32_t AOffspring)
{
    const bool sheep = FSpecies == spSheep;
    // Three a ewe of a mob near the 32-bit limit is beyond it.
    const std::int64_t most = sheep ? std::int64_t{3} * AAdults : AAdults;
    // Held between none and the most the dams can carry, so that the ratio below stays within 0 to
    // 3 for sheep and 0 to 1 otherwise.
    const auto carried =
        static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(AOffspring, most)));
    Clear();
    if (AAdults <= 0)
        return;
    const auto r = static_cast<float>(static_cast<double>(carried) / AAdults);
    if (!sheep) {
        FSingles = std::min(carried, AAdults);
        FDries = AAdults - FSingles;
        return;
    }
    // The share of triplet, twin and single dams at r offspring a dam.
    const double rr = static_cast<double>(r) * r;
    // For 100 ewes and 120 offspring, r is 1.2 and the shares are about -0.017, 0.236 and 0.755,
    // giving 0 triplets, 24 twins, 75 singles and 1 dry. That is 123 offspring, so the steps below
    // turn 3 twins into singles and reach 120.
    const auto t = static_cast<float>(r >= 1 ? 0.3035 * rr - 0.7095 * r + 0.3973 : 0.0);
    const auto w = static_cast<float>(r >= 1 ? -0.604 * rr + 2.4069 * r - 1.7821 : 0.025 * r);
    const auto s = static_cast<float>(r >= 1 ? 0.2769 * rr - 1.5837 * r + 2.2566 : 0.95 * r);
    FTriplets = std::max(0, Round(static_cast<double>(AAdults) * t));
    FTwins = std::max(0, Round(static_cast<double>(AAdults) * w));
    // May be negative near three offspring a dam; TakeDeficitsFromLarger then takes it from the
    // twins, so it needs no floor here.
    FSingles = Round(static_cast<double>(AAdults) * s);
    FDries = Tally(std::int64_t{AAdults} - FTriplets - FTwins - FSingles);
    TakeDeficitsFromLarger();
    // The rounded mix moves toward the offspring asked for, one dam at a time.
    const std::int32_t shortfall = RaiseOffspring(AOffspring);
    // At most one of shortfall and excess is above 0. Orphans are still 0 here, so Offspring
    // counts only what the dams carry.
    std::int32_t excess = Tally(std::max<std::int64_t>(0, std::int64_t{Offspring()} - AOffspring));
    std::int32_t n = std::min(excess, FTriplets);
    FTriplets -= n;
    FTwins += n;
    excess -= n;
    n = std::min(excess, FTwins);
    FTwins -= n;
    FSingles += n;
    excess -= n;
    n = std::min(excess, FSingles);
    FSingles -= n;
    FDries += n;
    // Added last, since orphans counted earlier would distort the excess.
    FOrphans += shortfall;
}

void TLactation::BuildFromScan(std::int32_t AAdults, std::int32_t N0, std::int32_t N1, std::int32_t N2,
                               std::int32_t N3)
{
    Clear();
    const double total = static_cast<double>(N0) + N1 + N2 + N3;
    // A scan without animals gives no proportions, and dividing by it would fail; all dams are
    // taken as dry.
    if (total == 0) {
        FDries = AAdults;
        return;
    }
    FTriplets = Round(N3 * static_cast<double>(AAdults) / total);
    FTwins = Round(N2 * static_cast<double>(AAdults) / total);
    FSingles = Round(N1 * static_cast<double>(AAdults) / total);
    // Dries are the remainder, not N0 scaled, so the adults add up. With 3 adults and a scan of
    // one single and one twin, both round from 1.5 to 2, dries become -1 and the repair leaves 1
    // single and 2 twins.
    FDries = Tally(std::int64_t{AAdults} - FTriplets - FTwins - FSingles);
    TakeDeficitsFromLarger();
}

void TLactation::ApplyLoss(double APct)
{
    // The loss applies to orphans and carried offspring alike, and the dams stay: 10 percent of
    // 120 leaves 108.
    SetOffspring(Round(Offspring() * ((100 - APct) / 100)));
}

// Takes X adults and the same share of the offspring. Scaling the classes fixes the adults, and
// SetOffspring then removes the rounding error in the offspring. With 3 singles and 3 twins and X
// of 3, the target is 4 (4.5 to even); the classes come to 1 single and 2 twins, or 5 offspring,
// and one twin dam becomes a single.
std::int32_t TLactation::DraftRandom(std::int32_t X)
{
    const std::int32_t adults = Adults();
    if (X <= 0 || adults == 0)
        return 0;
    const std::int32_t before = Offspring();
    if (X >= adults) {
        Clear();
        return before;
    }
    const auto f = static_cast<float>(1 - static_cast<double>(X) / adults);
    const std::int32_t target = Round(static_cast<double>(before) * f);
    FTriplets = Round(static_cast<double>(FTriplets) * f);
    FTwins = Round(static_cast<double>(FTwins) * f);
    FSingles = Round(static_cast<double>(FSingles) * f);
    FDries = Tally(std::int64_t{adults} - X - Lacts());
    TakeDeficitsFromLarger();
    SetOffspring(target);
    return before - Offspring();
}

std::int32_t TLactation::DraftDries(std::int32_t X)
{
    if (X > 0)
        FDries -= std::min(X, FDries);
    return 0;
}

std::int32_t TLactation::DraftDriesPlus(std::int32_t X)
{
    if (X <= 0)
        return 0;
    // Dries go first; only when they run out does DraftAdults take the rest from the other dams,
    // whose offspring remain in the mob.
    if (FDries > X) {
        FDries -= X;
        return 0;
    }
    const std::int32_t rest = X - FDries;
    FDries = 0;
    DraftAdults(rest);
    return 0;
}

// Takes X adults but leaves all offspring behind. Dams that remain move up a litter size, then
// dries take litters, and what is still left becomes orphans; when X equals the adults, that is
// every offspring.
std::int32_t TLactation::DraftAdults(std::int32_t X)
{
    const std::int32_t adults = Adults();
    if (X <= 0 || adults == 0)
        return 0;
    const std::int32_t offspring = Offspring();
    const auto f = static_cast<float>(static_cast<double>(adults - X) / adults);
    FTriplets = Round(static_cast<double>(FTriplets) * f);
    FTwins = Round(static_cast<double>(FTwins) * f);
    FSingles = Round(static_cast<double>(FSingles) * f);
    FDries = Tally(std::int64_t{adults} - X - Lacts());
    TakeDeficitsFromLarger();
    // The dams left carry the offspring of the dams taken.
    std::int32_t shortfall = offspring - Offspring();
    if (CarriesMore(1)) {
        const std::int32_t n = std::max(0, std::min(shortfall, FSingles));
        FSingles -= n;
        FTwins += n;
        shortfall -= n;
    }
    if (CarriesMore(2)) {
        const std::int32_t n = std::max(0, std::min(shortfall, FTwins));
        FTwins -= n;
        FTriplets += n;
        shortfall -= n;
    }
    // Then dries take up the rest as far as a dam can carry, a dam at a
    // time: each takes a full litter but the last, which takes what is left.
    const std::int32_t litter = CarriesMore(1) ? 3 : 1;
    // The upper bound is held at 0 or more because std::clamp needs bounds in order. For sheep, a
    // shortfall of 7 with 4 dries makes 2 triplet dams, and the 1 left makes a single.
    const std::int32_t full = std::clamp(shortfall / litter, 0, std::max(FDries, 0));
    FDries -= full;
    (litter == 3 ? FTriplets : FSingles) += full;
    shortfall -= full * litter;
    if (shortfall > 0 && FDries > 0) {
        --FDries;
        // Reached only with a litter of 3, where 1 or 2 are left; with a litter of 1, dries remain
        // only when the shortfall is already gone.
        ++(shortfall == 1 ? FSingles : FTwins);
        shortfall = 0;
    }
    if (shortfall > 0)
        FOrphans = Tally(std::int64_t{FOrphans} + shortfall);
    return 0;
}

void TLactation::SkipWholeSteps(std::int32_t Excess)
{
    // A step of DraftLambs's loop, with Excess offspring too many, makes a
    // triplet dam dry while there are triplets (three fewer), else a twin
    // dam dry (two fewer), else a single (one fewer). So many steps alike
    // are made at once; the last of a kind, and the last step, which may
    // take less than a whole one, are left to the loop.
    if (FTriplets > 0) {
        // Subtracting 1 from the excess leaves at least one offspring for the loop to remove. With
        // 5 triplets and an excess of 7, 2 steps are made and the excess falls to 1.
        const std::int32_t steps = std::min(FTriplets - 1, (Excess - 1) / 3);
        FTriplets -= steps;
        FDries += steps;
    } else if (FTwins > 0) {
        const std::int32_t steps = std::min(FTwins - 1, (Excess - 1) / 2);
        FTwins -= steps;
        FDries += steps;
    } else if (FSingles > 0) {
        const std::int32_t steps = std::min(FSingles - 1, Excess - 1);
        FSingles -= steps;
        FDries += steps;
    }
}

// Takes X dams with offspring, along with their litters; dries stay, and orphans stay too unless
// every such dam goes.
std::int32_t TLactation::DraftLact(std::int32_t X)
{
    const std::int32_t lacts = Lacts();
    if (X <= 0 || lacts == 0)
        return 0;
    const std::int32_t before = Offspring();
    if (X >= lacts) {
        ClearLacts();
        return before;
    }
    const auto f = static_cast<float>(1 - static_cast<double>(X) / lacts);
    FTriplets = Round(static_cast<double>(FTriplets) * f);
    FTwins = Round(static_cast<double>(FTwins) * f);
    // Singles take the remainder. Of 3 twins and 3 triplets with X of 3, each class rounds from
    // 1.5 to 2, singles become -1 and the repair leaves 1 twin and 2 triplets.
    FSingles = lacts - X - (FTwins + FTriplets);
    TakeDeficitsFromLarger();
    return before - Offspring();
}

// Removes X offspring and keeps every dam. The same share of each class moves down one litter
// size, and dams just moved down are counted in the next class. The loops then settle the
// difference: 10 triplets losing 15 first come to 22 offspring, and end as 2 triplets, 4 twins, 1
// single and 3 dries, which carry 15.
std::int32_t TLactation::DraftLambs(std::int32_t X)
{
    const std::int32_t before = Offspring();
    if (X <= 0 || before <= 0)
        return 0;
    if (X >= before) {
        // Must come before ClearLacts, which sets the counts that Lacts adds up to 0.
        FDries += Lacts();
        ClearLacts();
        return before;
    }
    const std::int32_t target = std::max(0, before - X);
    const auto f = static_cast<float>(static_cast<double>(X) / before);
    std::int32_t d = Round(static_cast<double>(FTriplets) * f);
    FTriplets -= d;
    FTwins += d;
    d = Round(static_cast<double>(FTwins) * f);
    FTwins -= d;
    FSingles += d;
    d = Round(static_cast<double>(FSingles) * f);
    FSingles -= d;
    FDries += d;
    while (Offspring() > target) {
        SkipWholeSteps(Offspring() - target);
        if (FTriplets > 0) {
            --FTriplets;
            ++FTwins;
        }
        if (Offspring() > target && FTwins > 0) {
            --FTwins;
            ++FSingles;
        }
        if (Offspring() > target && FSingles > 0) {
            --FSingles;
            ++FDries;
        }
        // Orphans are reduced only once no dam has offspring left; without this step the loop
        // could not end.
        if (Offspring() > target && Lacts() == 0)
            FOrphans -= Offspring() - target;
    }
    // The share can remove too much: one triplet dam losing 2 rounds down through every class to
    // dry, and is raised here to a single.
    while (Offspring() < target) {
        if (FDries > 0) {
            --FDries;
            ++FSingles;
        }
        if (Offspring() < target && FSingles > 0 && CarriesMore(1)) {
            --FSingles;
            ++FTwins;
        }
        if (Offspring() < target && FTwins > 0 && CarriesMore(2)) {
            --FTwins;
            ++FTriplets;
        }
        // When no dam can take more, the rest becomes orphans, so each pass makes progress and the
        // loop ends.
        const bool full =
            FDries == 0 && (FSingles == 0 || !CarriesMore(1)) && (FTwins == 0 || !CarriesMore(2));
        if (Offspring() < target && full)
            FOrphans += target - Offspring();
    }
    return before - Offspring();
}
