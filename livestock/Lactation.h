#pragma once

#include "livestock/Species.h"

#include <cstdint>

// A mob's adults by the offspring each carries or rears: dry, single, twin
// and triplet dams, and the orphans that no dam carries. A mob run holds one
// for pregnancy and one for lactation.
//
// Sheep carry up to three, other species one. Drafting adults or offspring
// keeps the mix of litter sizes plausible and every count whole and at least
// 0. Counts from real numbers are rounded to the nearest whole number with
// halves to the even neighbour; the factors of the litter mix are single
// precision, so that the counts come out as the breeding tables give them.
// A count that would pass 32 bits (a herd of a damaged file) raises
// std::overflow_error: it ends the mob's run, as an overflowing herd does.
class TLactation
{
public:
    explicit TLactation(TSpecies ASpecies = spSheep) : FSpecies(ASpecies) {}

    TSpecies Species() const { return FSpecies; }
    std::int32_t Dries() const { return FDries; }
    std::int32_t Singles() const { return FSingles; }
    std::int32_t Twins() const { return FTwins; }
    std::int32_t Triplets() const { return FTriplets; }
    std::int32_t Orphans() const { return FOrphans; }
    void SetDries(std::int32_t Value) { FDries = Value; }
    void SetSingles(std::int32_t Value) { FSingles = Value; }
    void SetTwins(std::int32_t Value) { FTwins = Value; }
    void SetTriplets(std::int32_t Value) { FTriplets = Value; }
    void SetOrphans(std::int32_t Value) { FOrphans = Value; }

    // The sums are taken wide: one that passes 32 bits raises
    // std::overflow_error, as a count of the run does, rather than wrapping.
    std::int32_t Adults() const;
    // The difference goes to or comes from the dries first, then the singles,
    // twins and triplets.
    void SetAdults(std::int32_t Value);
    std::int32_t Lacts() const;
    std::int32_t Offspring() const;
    // Fewer: DraftLambs. More: dries become singles, then singles twins, then
    // twins triplets; what no dam can carry becomes orphans.
    void SetOffspring(std::int32_t Value);
    // Offspring per 100 adults, 0 without adults.
    double Percent() const;

    // Copies the species and the five counts.
    void Assign(const TLactation& X);
    void Clear();
    // Zeroes all but the dries.
    void ClearLacts();
    // Adds the five counts; a sum beyond 32 bits raises std::overflow_error
    // and leaves the counts as they were.
    void Combine(const TLactation& ALact);
    // Combines a state built for AAdults at APct offspring per 100.
    void Add(std::int32_t AAdults, double APct);
    // The litter mix that AAdults dams with AOffspring offspring have.
    void Build(std::int32_t AAdults, std::int32_t AOffspring);
    // AAdults dams in the proportions of a scan of empty (N0), single (N1),
    // twin (N2) and triplet (N3) bearing dams.
    void BuildFromScan(std::int32_t AAdults, std::int32_t N0, std::int32_t N1, std::int32_t N2,
                       std::int32_t N3);
    // Loses APct per cent of the offspring.
    void ApplyLoss(double APct);

    // Each removes X dams (X offspring for DraftLambs) and returns the
    // offspring removed.
    std::int32_t DraftRandom(std::int32_t X);
    std::int32_t DraftDries(std::int32_t X);
    std::int32_t DraftDriesPlus(std::int32_t X);
    // Keeps every offspring: the remaining dams carry more, or orphans.
    std::int32_t DraftAdults(std::int32_t X);
    std::int32_t DraftLact(std::int32_t X);
    std::int32_t DraftLambs(std::int32_t X);

private:
    // Whether a dam of this litter size can carry one more.
    bool CarriesMore(std::int32_t Litter) const;
    // A count below 0 is made up from the next larger litter: dries from
    // singles, singles from twins, twins from triplets; triplets below 0
    // become 0.
    void TakeDeficitsFromLarger();
    // Dries become singles, then singles twins, then twins triplets, each as
    // far as the species allows, until the offspring reach Wanted; returns
    // the shortfall left.
    std::int32_t RaiseOffspring(std::int32_t Wanted);
    // Makes at once the steps of DraftLambs's loop that are all alike.
    void SkipWholeSteps(std::int32_t Excess);

    TSpecies FSpecies;
    std::int32_t FDries = 0;
    std::int32_t FSingles = 0;
    std::int32_t FTwins = 0;
    std::int32_t FTriplets = 0;
    std::int32_t FOrphans = 0;
};
