/*
 * Keeps a mob's animals during a run: a weight histogram for the adults, a herd for the offspring,
 * and tallies of pregnancy and lactation. Stock that joins is merged into all four, after its
 * event has been given the mob's current mean weights as defaults. Steps that move or widen the
 * adults' weights end by holding the spread above a floor. One routine copies both distributions
 * and their means into an event, before or after it.
 */
#include "livestock/run/MobState.h"

#include "events/MobEvent.h"
#include "events/acquire/Acquire.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The histogram's bin width by species; dairy keeps the default.
float BinWidth(TSpecies Species)
{
    switch (Species) {
    case spSheep:
        return 1;
    case spBeef:
        return 10;
    case spDeer:
        return 3;
    case spDairy:
        break;
    }
    return THist().UnitsPerBin();
}

} // namespace

std::int32_t RunCount(double Value)
{
    const double rounded = std::nearbyint(Value);
    // The test is negated so that a NaN, which fails both comparisons, throws too. Rounding comes
    // first: 2147483647.4 still fits, while 2147483647.5 becomes 2147483648 and throws.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        throw std::overflow_error("A number of animals in the mob's run is beyond 32 bits");
    return static_cast<std::int32_t>(rounded);
}

// TMobHist

TMobHist::TMobHist(TSpecies ASpecies) : FSpecies(ASpecies)
{
    FHist.SetDiscrete(true);
    FHist.SetUnitsPerBin(BinWidth(ASpecies));
}

std::int32_t TMobHist::Number() const
{
    return RunCount(FHist.Count());
}

void TMobHist::SetNumber(std::int32_t Value)
{
    FHist.SetCount(static_cast<float>(Value));
}

void TMobHist::SetLiveWt(float Value)
{
    if (!std::isfinite(Value) || Value >= 2000)
        return;
    FHist.SetMean(Value);
    HoldSpread();
}

void TMobHist::HoldSpread()
{
    // With a least weight of 40, a mean of 45 gives a floor of 40, but a mean of 38 gives 0.
    FHist.HoldAbove(FHist.Mean() > FLeastWt ? FLeastWt : 0);
}

void TMobHist::Clear()
{
    FHist.Clear();
    FWoolWt = 0;
    FPregWt = 0;
    FLeastWt = 0;
}

// TMobState

TMobState::TMobState(TSpecies ASpecies)
    : FSpecies(ASpecies), FMain(ASpecies), FOffspring(OffspringTieSeed), FPreg(ASpecies), FLact(ASpecies)
{}

void TMobState::Clear()
{
    FMain.Clear();
    FOffspring.Clear();
    FPreg.Clear();
    FLact.Clear();
}

void TMobState::Smooth(std::int32_t ADay)
{
    FMain.Hist().Smooth();
    // Smoothing can push the tail of the weights under the floor, so the spread is held again.
    FMain.HoldSpread();
    FOffspring.Smooth(ADay);
}

void TMobState::AcquireStock(TAcquire& AEvent)
{
    if (!AEvent.Any())
        return;
    TAcquireAge& adult = AEvent.Adult();
    adult.SetDefaultLiveWt(FMain.LiveWt());
    // The mob's total wool, taken before the histograms combine, because Number() counts the
    // newcomers afterwards.
    const double wool = static_cast<double>(FMain.Number()) * FMain.WoolWt();
    const std::int32_t adults = adult.Number();
    {
        THist joining;
        joining.AssignSettings(FMain.Hist());
        joining.SetNormal(adult.LiveWt(), adult.LiveSD(), adults);
        FMain.Hist().Combine(joining);
        FMain.HoldSpread();
    }
    // 100 head at 2 kg and 50 joining with 150 kg in all give 350 / 150 = 2.33 kg a head.
    if (const std::int32_t number = FMain.Number(); number > 0)
        FMain.SetWoolWt(static_cast<float>((adult.TotWoolWt() + wool) / number));
    FPreg.Add(adults, AEvent.Preg().Pct());
    FLact.Add(adults, AEvent.Lact().Pct());

    TAcquireAge& young = AEvent.Offspring();
    young.SetDefaultLiveWt(static_cast<float>(FOffspring.GetLwtMean(hsAll)));
    const double mean = young.LiveWt();
    double cv = young.LiveCV();
    // The variation comes from the event, else from the offspring already at foot, else it is 0.1.
    if (cv == 0)
        cv = FOffspring.GetLwtCV(hsAll);
    if (cv == 0)
        cv = 0.1;
    const double female = young.LiveWtF() > 0 ? young.LiveWtF() : mean;
    const double male = young.LiveWtM() > 0 ? young.LiveWtM() : mean;
    const std::int32_t born = RunCount(static_cast<double>(adults) * AEvent.Lact().Pct() / 100);
    // 50 adults at 130 percent bring 65 young: 32 females and, as the odd one goes to the males,
    // 33 males.
    const std::int32_t females = born / 2;
    FOffspring.AddNormal(female, cv, females, true);
    FOffspring.AddNormal(male, cv, born - females, false);
}

void TMobState::SavePreEventData(TMobEvent& AEvent)
{
    SaveEventData(AEvent, true);
}

void TMobState::SavePostEventData(TMobEvent& AEvent)
{
    SaveEventData(AEvent, false);
}

void TMobState::SaveEventData(TMobEvent& AEvent, bool Pre)
{
    // Only the low seven bits of the type are compared, so a set eighth bit does not hide these
    // two types.
    const TMobEventType type = static_cast<TMobEventType>(AEvent.EventType() & 0x7F);
    if (type == etOnceADay || type == etNewDryOff)
        return;
    TMobSubEvent& main = AEvent.Main();
    (Pre ? main.HistPre() : main.HistPost()).AssignWithoutCarry(FMain.Hist());
    const float mean = FMain.LiveWt();
    Pre ? main.SetMeanPre(mean) : main.SetMeanPost(mean);

    TMobSubEvent& young = AEvent.Lamb();
    THist& hist = Pre ? young.HistPre() : young.HistPost();
    hist = FOffspring.GetAsHist(false);
    hist.SetOnChange(nullptr);
    const auto youngMean = static_cast<float>(FOffspring.GetLwtMean(hsAll));
    Pre ? young.SetMeanPre(youngMean) : young.SetMeanPost(youngMean);
}
