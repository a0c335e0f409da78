/*
 * Works out which animals a disposal takes from a running mob and writes the outcome back into the
 * disposal. DraftHist goes by the disposal's source: adults are cut from the mob's weight
 * histogram, offspring from the herd, and the pregnancy and lactation tables are reduced to match.
 * Both drafts finish by turning the drafted weights into a carcass weight and, for a works sale,
 * into grades. The numbers the drafts store are provisional, since DraftHist replaces them at the
 * end with what the lactation table lost.
 */
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/DressingOut.h"
#include "finance/Price.h"
#include "finance/ScheduleIncrement.h"
#include "finance/StockPriceClass.h"
#include "finance/StockPrices.h"
#include "livestock/Mob.h"
#include "livestock/run/MobState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A number of animals asked for as a real: not below 0 (nor a number that
// is none), not above Most.
double HeldCount(double Value, double Most)
{
    // The negated test also catches NaN, which fails every comparison; std::min would hand a NaN
    // in Value straight back.
    if (!(Value > 0))
        return 0;
    return std::min(Value, Most);
}

bool IsDeadTransfer(TDisposeEvent& Sale)
{
    // The cast gives null for other kinds of disposal, so they answer false. A dead transfer makes
    // both drafts return before they take any animal.
    auto* transfer = dynamic_cast<TTransferOut*>(&Sale);
    return transfer && transfer->DeadEvent();
}

bool IsWorksSale(TDisposeEvent& Sale)
{
    auto* sale = dynamic_cast<TSale*>(&Sale);
    return sale && sale->Dest() == sdWorks;
}

// The animals of the histogram above (below) a weight, for the rule types
// that draft by weight; 0 for the others.
double CountByRule(const THist& Hist, TSaleRuleType Rule, double Weight)
{
    switch (Rule) {
    case rtAboveWt:
        return Hist.CountAbove(Weight);
    case rtBelowWt:
        return Hist.CountBelow(Weight);
    default:
        return 0;
    }
}

// Where a carcass of a live weight falls among bins Width wide. A carcass
// weighs between nothing and the whole animal, whatever percentage (a
// weaning one may be typed beyond 100) or number that is none made it.
double CarcassBinOf(double Carcass, double LiveWt, double Width)
{
    if (!std::isfinite(Carcass))
        Carcass = 0;
    // std::clamp needs its low bound not above its high one, so the bounds are ordered for a
    // negative live weight too. A 40 kg animal with a computed carcass of 44 kg is held at 40.
    Carcass = std::clamp(Carcass, std::min(0.0, LiveWt), std::max(0.0, LiveWt));
    // The result is a place, not a bin number: 25 kg in bins 2 kg wide stands at 12.5, the middle
    // of bin 12.
    return Width > 0 ? Carcass / Width : 0;
}

// The bin below a carcass's place, the one that shares its amount with the
// bin after it: truncated toward zero, and held where both bins have
// numbers.
std::int32_t BinBelow(double X)
{
    // A bin's middle lies at its number plus 0.5, so place 12.8 becomes 12.3 and the lower bin is
    // 12.
    const double below = X - 0.5;
    // Converting a double outside the integer's range is undefined, hence the two limits; NaN ends
    // at the lower one. The upper limit stops one short of the maximum so that the caller can add
    // 1 without overflow.
    if (!(below > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (!(below < std::numeric_limits<std::int32_t>::max() - 1))
        return std::numeric_limits<std::int32_t>::max() - 1;
    return static_cast<std::int32_t>(below);
}

std::int32_t HerdCountByRule(THerd& Herd, TSaleRuleType Rule, double Weight)
{
    switch (Rule) {
    case rtAboveWt:
        return Herd.NumberAbove(Weight);
    case rtBelowWt:
        return Herd.NumberBelow(Weight);
    default:
        return 0;
    }
}

// Drafts offspring as Source with the sell number SellNumber in place of the
// disposal's own (a random sale split by sex drafts the females, then the
// males).
void DraftOffspringAs(TMob& Mob, TDisposeEvent& Sale, THerd& Herd, TSaleSource Source,
                      std::optional<std::int32_t> SellNumber)
{
    TDisposeAge& group = Sale.Offspring();
    // DraftHist comes here with offspring sources alone, so this exit serves a direct call of
    // DraftOffspring for a disposal of the whole mob.
    if (!Sale.Any() && Source == dpsAll) {
        group.Clear();
        return;
    }
    if (IsDeadTransfer(Sale))
        return;
    // Flags say which animals may be drafted, marks which of them go. Old flags must be cleared
    // first, because a split by sex runs this twice on the same herd. Percentages are of the
    // flagged animals: 25% of 80 is 20.
    Herd.UnflagAll();
    switch (Source) {
    case dpsOffspringAll:
        Herd.FlagByState(hsAll);
        break;
    case dpsOffspringFemale:
        Herd.FlagByState(hsFemale);
        break;
    case dpsOffspringMale:
        Herd.FlagByState(hsMale);
        break;
    default:
        break;
    }
    const std::int32_t flagged = Herd.FlaggedNum();
    const TSaleRuleType rule = Sale.RuleType();
    const TSaleRule& sellRule = Sale.Sell();
    // A given number replaces the sell rule's amount and, in the switch below, its verb. The keep
    // rule still applies as entered.
    const double sellAmount = SellNumber ? *SellNumber : sellRule.Amount();
    double sell = 0;
    switch (SellNumber ? svNumber : sellRule.Verb()) {
    case svNumber:
        sell = HeldCount(sellAmount, flagged);
        break;
    case svPercent:
        sell = HeldCount(sellAmount / 100 * flagged, flagged);
        break;
    case svCutOff:
        sell = HerdCountByRule(Herd, rule, sellAmount);
        break;
    case svAll:
        sell = flagged;
        break;
    default:
        break;
    }
    double keep = 0;
    const TSaleRule& keepRule = Sale.Keep();
    if (keepRule.Active())
        switch (keepRule.Verb()) {
        case svNumber:
            keep = HeldCount(keepRule.Amount(), flagged);
            break;
        case svPercent:
            keep = HeldCount(flagged * keepRule.Amount() / 100, flagged);
            break;
        case svCutOff:
            keep = HerdCountByRule(Herd, rule, keepRule.Amount());
            break;
        default:
            break;
        }
    std::int32_t keepCount = RunCount(keep);
    std::int32_t sellCount = RunCount(sell);
    // A cut-off counts everything beyond the weight, the kept animals included, so they come off
    // here: 30 beyond it with 10 kept leaves 20. The result can fall below 0, which the clamp then
    // catches.
    if (sellRule.Verb() == svCutOff && !SellNumber)
        sellCount -= keepCount;
    sellCount = std::clamp(sellCount, 0, flagged);
    // DraftMarked takes whatever is marked, so marks from before must go first.
    Herd.UnmarkAll();
    switch (rule) {
    case rtAboveWt:
        Herd.MarkForDrafting(keepCount, sellCount, drLwtHi);
        break;
    case rtBelowWt:
        Herd.MarkForDrafting(keepCount, sellCount, drLwtLo);
        break;
    case rtRandom:
        // Over both sexes the kept animals are simply taken off the number: 40 to sell with 10
        // kept marks 30. DraftHist sends a random sale by number through the split by sex instead.
        if (Source == dpsOffspringAll)
            Herd.MarkForDrafting1(sellCount - keepCount);
        else
            Herd.MarkForDrafting(keepCount, sellCount, drRandom);
        break;
    default:
        break;
    }
    // Both means have to be read before the marked animals leave the herd, as a random draft puts
    // them back afterwards.
    const double femaleMean = Herd.GetLwtMean(hsFemale);
    const double maleMean = Herd.GetLwtMean(hsMale);
    THerd sold;
    Herd.DraftMarked(&sold);
    if (rule == rtRandom) {
        // A draft at random leaves the mean of those left as it was.
        if (Source == dpsOffspringAll || Source == dpsOffspringFemale)
            Herd.SetLwtMean(hsFemale, femaleMean);
        if (Source == dpsOffspringAll || Source == dpsOffspringMale)
            Herd.SetLwtMean(hsMale, maleMean);
    }
    group.SetModelNum(sold.GetNumber(hsAll));
    Sale.SetKept(keepCount);
    group.SetModelLiveWt(static_cast<float>(sold.GetLwtMean(hsAll)));
    group.SetWeightCV(static_cast<float>(sold.GetLwtCV(hsAll)));
    // An entered actual number takes the place of the drafted count, while the live weight and
    // spread stay those of the animals drafted.
    if (group.HasActualNum())
        group.SetModelNum(group.ActualNum().Value());
    // A temporary disposal of one sex takes its spread from the mating's weaning settings; with
    // both sexes the drafted animals' own spread stands.
    if (Sale.Temporary())
        if (TMating* mating = Sale.Mating()) {
            if (Source == dpsOffspringFemale)
                group.SetWeightCV(mating->Wean().VariationFemale());
            else if (Source == dpsOffspringMale)
                group.SetWeightCV(mating->Wean().VariationMale());
        }
    Mob.CalcCarcassAndGrades(Sale, true, sold.GetAsHist(false), IsWorksSale(Sale));
}

} // namespace

// Moves adults out of the mob's weight histogram into a separate one and fills the adult group
// from that. AMaxNum caps the sale, so a caller drafting from part of the mob passes the size of
// that part.
void TMob::DraftAdults(TDisposeEvent& ASale, TMobHist& AMobHist, std::int32_t AMaxNum)
{
    TDisposeAge& group = ASale.Adult();
    if (!ASale.Any()) {
        group.Clear();
        return;
    }
    if (IsDeadTransfer(ASale))
        return;
    THist& hist = AMobHist.Hist();
    const std::int32_t number = AMobHist.Number();
    const double all = number;
    const TSaleRuleType rule = ASale.RuleType();
    double keep = 0;
    const TSaleRule& keepRule = ASale.Keep();
    if (keepRule.Active())
        switch (keepRule.Verb()) {
        case svNumber:
            keep = keepRule.Amount();
            break;
        case svPercent:
            keep = keepRule.Amount() / 100 * all;
            break;
        case svCutOff:
            keep = CountByRule(hist, rule, keepRule.Amount());
            break;
        default:
            break;
        }
    // The kept number is made whole before the sale is worked out, because a cut-off below takes
    // it off: 40 beyond the weight with 15 kept sells 25.
    const std::int32_t keepCount = RunCount(HeldCount(keep, all));
    const TSaleRule& sellRule = ASale.Sell();
    double sell = 0;
    switch (sellRule.Verb()) {
    case svNumber:
        sell = sellRule.Amount();
        break;
    case svPercent:
        sell = sellRule.Amount() / 100 * all;
        break;
    case svCutOff:
        sell = CountByRule(hist, rule, sellRule.Amount()) - keepCount;
        break;
    case svAll:
        sell = all;
        break;
    default:
        break;
    }
    // The sale is held first to the mob and then to the caller's maximum, where a negative maximum
    // counts as 0. Asking for 120 of 100 animals with a maximum of 60 gives 60.
    std::int32_t sellCount = RunCount(HeldCount(HeldCount(sell, all), std::max(AMaxNum, 0)));
    // Keeping goes before selling: of 100 animals with 30 kept, a sale of 80 is cut to 70.
    if (sellCount + keepCount > number)
        sellCount = number - keepCount;
    THist drafted;
    drafted.AssignSettings(hist);
    float sold = 0;
    // The weight rules are given the kept animals within the first count and again by themselves:
    // selling 20 and keeping 5 passes 25 and 5. A random draft is given the number to sell alone.
    switch (rule) {
    case rtAboveWt:
        hist.DraftAbove(sellCount + keepCount, keepCount, sold, &drafted);
        break;
    case rtBelowWt:
        hist.DraftBelow(sellCount + keepCount, keepCount, sold, &drafted);
        break;
    case rtRandom:
        hist.DraftRandom(sellCount, sold, &drafted);
        break;
    default:
        break;
    }
    group.SetModelNum(RunCount(drafted.Count()));
    ASale.SetKept(keepCount);
    ASale.SetKeepTop(keepCount);
    const float mean = drafted.Count() > 0 ? drafted.Mean() : 0;
    group.SetModelLiveWt(mean);
    // Without a positive mean the spread is none, as the herd gives it: the
    // group's spread is the run's, never one left by a run before.
    group.SetWeightCV(mean > 0 ? drafted.StDev() / mean : 0);
    CalcCarcassAndGrades(ASale, false, drafted, IsWorksSale(ASale));
}

void TMob::DraftOffspring(TDisposeEvent& ASale, THerd& AHerd)
{
    DraftOffspringAs(*this, ASale, AHerd, ASale.Source(), std::nullopt);
}

// Drafts by source and keeps the histogram, both tables and the herd in step. The counts are read
// before any draft, as the sold numbers are differences from them. Of the n adults drafted, p
// counts the pregnant and l the lactating.
void TMob::DraftHist(TDisposeEvent& ASale, TMobState& AState)
{
    TLactation& preg = AState.Preg();
    TLactation& lact = AState.Lact();
    THerd& herd = AState.Offspring();
    const std::int32_t adults0 = lact.Adults();
    const std::int32_t offspring0 = lact.Offspring();
    const std::int32_t females0 = herd.GetNumber(hsFemale);
    std::int32_t n = 0;
    std::int32_t p = 0;
    std::int32_t l = 0;
    bool excessAtRandom = false;
    const auto draftAdults = [&](std::int32_t Most) {
        DraftAdults(ASale, AState.Main(), Most);
        n = ASale.Adult().ModelNum();
    };
    const bool byNumber = ASale.Sell().Verb() == svNumber;
    switch (ASale.Source()) {
    case dpsAll:
        draftAdults(lact.Adults());
        if (ASale.SellDry1()) {
            // Both tables describe the same adults, so each has to lose the same n, whichever way
            // they are picked.
            p = preg.DraftDriesPlus(n);
            l = lact.DraftDriesPlus(n);
        } else {
            p = preg.DraftRandom(n);
            l = lact.DraftRandom(n);
        }
        // Adults that leave can take young out of the lactation table; the herd is brought down to
        // it after the switch.
        excessAtRandom = true;
        break;
    case dpsDry:
        // A sale by number may go beyond the dry animals, up to all adults; other verbs stop at
        // the dries. With 30 dries among 100, asking for 40 may give 40, while selling all gives
        // 30.
        draftAdults(byNumber ? lact.Adults() : lact.Dries());
        p = preg.DraftRandom(n);
        l = lact.DraftDriesPlus(n);
        break;
    case dpsLact:
        draftAdults(lact.Lacts());
        p = preg.DraftRandom(n);
        l = lact.DraftLact(n);
        excessAtRandom = true;
        break;
    case dpsAdult:
        break;
    case dpsPreg:
        draftAdults(preg.Lacts());
        p = preg.DraftLact(n);
        l = lact.DraftRandom(n);
        break;
    case dpsEmpty:
        draftAdults(byNumber ? preg.Adults() : preg.Dries());
        p = preg.DraftDriesPlus(n);
        l = lact.DraftRandom(n);
        break;
    case dpsOffspringAll:
        if (ASale.RuleType() == rtRandom && byNumber) {
            // A random number of offspring goes by sex, in the herd's
            // proportion.
            const std::int32_t asked = ASale.Sell().Number();
            const std::int32_t females = RunCount(asked * herd.PctFemale1() / 100);
            DraftOffspringAs(*this, ASale, herd, dpsOffspringFemale, females);
            // The males make up what the females did not supply. With 50 asked and 48% female, 24
            // females are asked for; if that draft reports 20, the males are asked for 30.
            const std::int32_t f = ASale.Offspring().ModelNum();
            DraftOffspringAs(*this, ASale, herd, dpsOffspringMale, asked - f);
            const std::int32_t m = ASale.Offspring().ModelNum();
            ASale.Offspring().SetModelNum(f + m);
        } else {
            DraftOffspring(ASale, herd);
        }
        l = lact.DraftLambs(ASale.Offspring().ModelNum());
        break;
    case dpsOffspringFemale:
    case dpsOffspringMale:
        DraftOffspring(ASale, herd);
        l = lact.DraftLambs(ASale.Offspring().ModelNum());
        break;
    }
    if (excessAtRandom) {
        // If the herd holds 90 young and the lactation table 75, then 15 picked at random leave
        // the herd, and their mean becomes the offspring's live weight.
        if (const std::int32_t excess = herd.GetNumber(hsAll) - lact.Offspring(); excess > 0) {
            herd.UnmarkAll();
            herd.MarkForDrafting1(excess);
            THerd taken;
            herd.DraftMarked(&taken);
            ASale.Offspring().SetModelLiveWt(static_cast<float>(taken.GetLwtMean(hsAll)));
        }
    }
    ASale.Adult().SetModelNum(adults0 - lact.Adults());
    const std::int32_t offspringSold = offspring0 - lact.Offspring();
    ASale.Offspring().SetModelNum(offspringSold);
    const std::int32_t femalesSold = females0 - herd.GetNumber(hsFemale);
    ASale.SetSoldFemPct(offspringSold > 0 ? static_cast<float>(femalesSold) * 100 / offspringSold : 0);
    // For offspring sources n stays 0, so both percentages are 0 rather than a division by zero.
    ASale.SetSoldPregPct(n > 0 ? static_cast<float>(p) * 100 / n : 0);
    ASale.SetSoldLactPct(n > 0 ? static_cast<float>(l) * 100 / n : 0);
    if (ASale.SellDry1() && Species() != spBeef) {
        const TDateTime date = ASale.EventDate();
        if (Matings().IsPregnantRetro(date))
            ASale.SetSoldPregPct(0);
        if (Matings().IsLactatingRetro(date))
            ASale.SetSoldLactPct(0);
    }
}

// Spreads the drafted weights over carcass weight bins, takes their mean as the model carcass
// weight and, where grades are wanted, cuts the same distribution by the schedule's bands.
// Offspring transferred out skip the bins and get one figure from the group's weight.
void TMob::CalcCarcassAndGrades(TDisposeEvent& ASale, bool AOffspring, const THist& AHist, bool AWithGrades)
{
    TDisposeAge& group = AOffspring ? ASale.Offspring() : ASale.Adult();
    TFarm* farm = Farm();
    if (!farm) {
        group.SetModelCarcWt(0);
        return;
    }
    const TSexType sex = Sex();
    if (AOffspring && dynamic_cast<TTransferOut*>(&ASale)) {
        group.SetModelCarcWt(farm->DressingOut().GetItem(sex, 3).GetCarcassWt(group.Weight(), true));
        return;
    }
    const TDateTime date = ASale.EventDate();
    const float age = AgeByDate(date);
    const bool weaning = ASale.IsOffspring() || Events().JustWeaned(date);
    const TDressingOutItem& item = farm->DressingOut().GetItem(sex, age);
    // The bins stand at the drafted animals' own weights: the offspring's
    // histogram is in 1 kg bins whatever the species.
    const float width = AHist.UnitsPerBin();
    THist carcass;
    carcass.SetUnitsPerBin(width);
    if (AHist.NotEmpty())
        for (std::int32_t bin = AHist.MinBin(); bin <= AHist.MaxBin(); ++bin) {
            const double amount = AHist.Data(bin);
            if (amount == 0)
                continue;
            const double weight = width * (bin + 0.5);
            const double x =
                CarcassBinOf(item.GetCarcassWt(static_cast<float>(weight), weaning), weight, width);
            const std::int32_t low = BinBelow(x);
            const std::int32_t high = low + 1;
            // Each bin is shared between two neighbours so that its mean is kept. Animals at 41 kg
            // dressing to 20.5 kg stand, in 2 kg bins, at 10.25: a quarter goes to bin 9 (middle
            // 19 kg) and three quarters to bin 10 (middle 21 kg), which averages 20.5 again.
            carcass.SetPrivateData(low, static_cast<float>(carcass.Data(low) + amount * (high - x + 0.5)));
            carcass.SetPrivateData(high, static_cast<float>(carcass.Data(high) + amount * (x - 0.5 - low)));
        }
    group.SetModelCarcWt(carcass.Count() > 0 ? carcass.Mean() : 0);
    auto* sale = dynamic_cast<TSale*>(&ASale);
    if (!AWithGrades || !sale)
        return;
    // An entered carcass weight moves the distribution before it is graded, while the model weight
    // set above stays as computed.
    if (group.ActualCarcWt() > 0 && carcass.Count() > 0)
        carcass.SetMean(group.ActualCarcWt());
    TSaleGrades& grades = sale->Grades();
    // Old grades go before the price class is looked up, so a sale without one ends with no bands.
    grades.Clear();
    TPlan* plan = GetPlanOf(this);
    TPrice* schedule = plan ? plan->Schedule() : nullptr;
    const TStockPriceClass* priceClass =
        schedule ? schedule->StockPrices().FindClass(sex, age, GetAgeClass(ASale.MonthCode()), true)
                 : nullptr;
    if (priceClass && priceClass->Increments())
        for (int i = 0; i < priceClass->Increments()->Count(); ++i) {
            const TScheduleIncrement* band = priceClass->Increments()->Increments(i);
            // A grade is added even for a band without carcasses, which keeps the grades in step
            // with the bands.
            TSaleGrade* grade = grades.Add();
            float count = 0;
            float mean = 0;
            carcass.AnalyseRange(band->MinCwt(), band->MaxCwt(), count, mean);
            if (count > 0) {
                grade->SetNumber(RunCount(count + 1));
                grade->SetCarcassWt(mean);
            }
        }
    grades.FixNumbers(group.Number());
}
