#pragma once

#include "livestock/Herd.h"
#include "livestock/Hist.h"
#include "livestock/Lactation.h"
#include "livestock/Species.h"

#include <cstdint>

class TAcquire;
class TMobEvent;

// A count of animals from a real number, to the nearest whole number with
// halves to the even neighbour. A value beyond 32 bits (or not a number)
// raises std::overflow_error: it ends the mob's run rather than turning into
// a count nobody can trust.
std::int32_t RunCount(double Value);

// The adults of a mob during its run: their live-weight histogram, with the
// wool and the conceptus each carries.
class TMobHist
{
public:
    explicit TMobHist(TSpecies ASpecies);

    THist& Hist() { return FHist; }
    const THist& Hist() const { return FHist; }
    TSpecies Species() const { return FSpecies; }

    // The histogram's count, rounded; writing scales the histogram to it.
    std::int32_t Number() const;
    void SetNumber(std::int32_t Value);
    bool Any() const { return Number() > 0; }
    // The histogram's mean. A weight of 2000 kg or more, or one that is not
    // a number, is ignored: a histogram moved there would spread nonsense
    // through every later period.
    float LiveWt() const { return FHist.Mean(); }
    void SetLiveWt(float Value);
    float BodyWt() const { return LiveWt() - FWoolWt - FPregWt; }
    float StDev() const { return FHist.StDev(); }
    float CV() const { return FHist.CV(); }
    // Kg a head.
    float WoolWt() const { return FWoolWt; }
    void SetWoolWt(float Value) { FWoolWt = Value; }
    float PregWt() const { return FPregWt; }
    void SetPregWt(float Value) { FPregWt = Value; }
    // The least weight an animal of the mob is held to while its loss is
    // held there (TMobPeriod::HoldLossToLeastWeight), else 0: the spread of
    // the weights keeps above it as the mean does (HoldSpread).
    float LeastWt() const { return FLeastWt; }
    void SetLeastWt(float Value) { FLeastWt = Value; }
    // Squeezes the spread about the mean so that no animal weighs less than
    // the least weight, or than nothing when the mean is not above it. The
    // mean and the number stay; a spread clear of it is left as it is.
    void HoldSpread();

    void Clear();

private:
    THist FHist;
    float FWoolWt = 0;
    float FPregWt = 0;
    float FLeastWt = 0;
    TSpecies FSpecies;
};

// What a mob holds at a moment of its run: the adults, the offspring at
// foot, and the adults' pregnancy and lactation tallies. It lives for one
// run.
class TMobState
{
public:
    // The tie-break seed of the run's offspring herd: fixed, so that a run
    // never depends on what ran before it.
    static constexpr std::uint32_t OffspringTieSeed = 0x5A17C3E1u;

    explicit TMobState(TSpecies ASpecies);

    TMobHist& Main() { return FMain; }
    const TMobHist& Main() const { return FMain; }
    THerd& Offspring() { return FOffspring; }
    const THerd& Offspring() const { return FOffspring; }
    TLactation& Preg() { return FPreg; }
    const TLactation& Preg() const { return FPreg; }
    TLactation& Lact() { return FLact; }
    const TLactation& Lact() const { return FLact; }
    TSpecies Species() const { return FSpecies; }

    // Some offspring are at foot.
    bool Lactating() const { return FOffspring.GetNumber(hsAll) > 0; }
    void Clear();
    // Spreads the adults' and the offspring's weights a little, once a
    // month; ADay seeds the offspring's spread.
    void Smooth(std::int32_t ADay);

    // The acquisition's animals join: the adults' histogram, wool and
    // tallies, and the offspring at their foot. The event learns the mob's
    // weights before they joined, as its defaults. Nothing happens for an
    // acquisition without animals.
    void AcquireStock(TAcquire& AEvent);
    // The event keeps the adults' and the offspring's distributions just
    // before and just after it.
    void SavePreEventData(TMobEvent& AEvent);
    void SavePostEventData(TMobEvent& AEvent);

private:
    void SaveEventData(TMobEvent& AEvent, bool Pre);

    TSpecies FSpecies;
    TMobHist FMain;
    THerd FOffspring;
    TLactation FPreg;
    TLactation FLact;
};
