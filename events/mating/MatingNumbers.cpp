/*
 * Keeps the tally of one mating's dams from mating to weaning. During a pass of the run, movements
 * gather in the phases and UpdateCounts turns them into counts. CalculateMatedCounts then works
 * backwards from weaning to find a mated count not yet known, and forwards again to give each
 * stage its base. FillMissingWeights needs the owning mating and its mob, for their dates and body
 * weights, and does nothing without them. Storing and copying leave out the mid-winter count and
 * the late pregnancy phase, which belong to the run.
 */
#include "events/mating/MatingNumbers.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"

#include <algorithm>
#include <cmath>

TMatingNumbers::TMatingNumbers(TUndoObject* AParent)
    : TFarmObject(AParent), FMate(this), FMateWt(this), FPreg(this), FTail(this), FLact(this), FWean(this),
      FWeanWt(this)
{
    TSuppressScope quiet(*this);
    Clear();
}

TMating* TMatingNumbers::Mating() const
{
    // Gives nullptr both without a parent and when the parent is not a mating, so callers test the
    // result.
    return dynamic_cast<TMating*>(Parent());
}

void TMatingNumbers::Clear()
{
    FMate.Clear();
    FMateWt.Clear();
    FPreg.Clear();
    FTail.Clear();
    FLact.Clear();
    FWean.Clear();
    FWeanWt.Clear();
    FMidWinter.Clear();
    FLatePreg.Clear();
}

// Stage counts before the run's start can only have come from the older mob's run, so clearing
// them would lose them. With a run from 1 July, a mating on 10 April and tailing on 1 September,
// the mated count stays and everything else here is cleared. The weights are not touched.
void TMatingNumbers::Reset()
{
    TMating* mating = Mating();
    TMob* mob = mating ? mating->Ancestor<TMob>() : nullptr;
    TFarm* farm = Farm();
    TCalendar* cal = Cal();
    const bool aged =
        mob && farm && cal && farm->LongTerm() && !mob->MixedAge() && mob->OpenState() == osAged;
    // The comparison is strict: a stage dated on the run's first day is cleared. When aged is
    // false the test stops before cal is used, which may then be null.
    const auto keep = [&](TDateTime StageDate) { return aged && StageDate < cal->Run().StartDate(); };
    const TDateTime mated = aged ? mating->MateDate() : 0;
    const TDateTime tailed = aged ? mating->Birth().TailDate() : 0;
    const TDateTime weaned = aged ? mating->WeanDate() : 0;
    if (!keep(mated))
        FMate.Reset();
    // The pregnancy phases go by the date they end. One that began before the run but ends in it
    // is cleared whole, along with the mid-winter count.
    if (!keep(tailed)) {
        FPreg.Reset();
        FTail.Reset();
        FLatePreg.Reset();
        FMidWinter.Reset();
    }
    if (!keep(weaned)) {
        FLact.Reset();
        FWean.Reset();
    }
}

void TMatingNumbers::Forget()
{
    for (TMatingCount* count : {&FMate, &FTail, &FWean, &FMidWinter})
        count->Forget();
    for (TMatingPhase* phase : {&FPreg, &FLact, &FLatePreg})
        phase->Forget();
    FMateWt.Reset();
    FWeanWt.Reset();
}

void TMatingNumbers::UpdateCounts()
{
    FPreg.UpdateCounts();
    FLact.UpdateCounts();
    FLatePreg.UpdateCounts();
}

void TMatingNumbers::CalculateMatedCounts()
{
    using count = std::int64_t;
    // Going backwards, dams that left are added and those bought are taken off. Weaned 90, with 4
    // deaths, 1 dry and 5 wet sales in lactation, gives 100 at tailing; 5 deaths and 10 dry sales
    // in pregnancy then give 115 mated. The sums run in 64 bits, so they cannot overflow before
    // ClampCount.
    if (!FMate.CountKnown()) {
        if (!FTail.CountKnown())
            FTail.SetModelCount(ClampCount(count(FWean.Count()) + FLact.Deaths().Count() +
                                           FLact.DrySales().Count() + FLact.WetSales().Count() -
                                           FLact.DryPurchases().Count() - FLact.WetPurchases().Count()));
        FMate.SetModelCount(ClampCount(count(FPreg.Deaths().Count()) + FTail.ModelCount() +
                                       FPreg.DrySales().Count() + FPreg.WetSales().Count() -
                                       FPreg.DryPurchases().Count() - FPreg.WetPurchases().Count()));
    }
    // Going forwards, each stage builds on the one before, so the order matters. Wet sales and
    // purchases alone change the base; deaths and dry sales stay in it. In the example above,
    // tailing keeps 115 and weaning has 115 - 5 = 110.
    FMate.SetMatedCount(FMate.Count());
    FTail.SetMatedCount(
        ClampCount(count(FMate.MatedCount()) - FPreg.WetSales().Count() + FPreg.WetPurchases().Count()));
    FWean.SetMatedCount(
        ClampCount(count(FTail.MatedCount()) - FLact.WetSales().Count() + FLact.WetPurchases().Count()));
    // Mid-winter is worked back from tailing over late pregnancy, and the wintered count is
    // carried forward from it, so this must come first.
    FMidWinter.SetModelCount(ClampCount(count(FTail.Count()) + FLatePreg.WetSales().Count() -
                                        FLatePreg.WetPurchases().Count() + FLatePreg.DrySales().Count() -
                                        FLatePreg.DryPurchases().Count() + FLatePreg.Deaths().Count()));
    FWean.SetWinteredCount(ClampCount(count(FMidWinter.ModelCount()) - FLatePreg.WetSales().Count() +
                                      FLatePreg.WetPurchases().Count() - FLact.WetSales().Count() +
                                      FLact.WetPurchases().Count()));
}

namespace {

// The body weight at the start of the run's first month for a date before
// the run, at the end of its last month for a date after it; 0 for a date in
// the run or without periods.
float RunEndBodyWt(TMob& Mob, const TCalendar& Cal, TDateTime Date)
{
    const TMonthRange& run = Cal.Run();
    if (run.Count() <= 0 || (Date >= run.StartDate() && Date <= run.EndDate()))
        return 0;
    const bool before = Date < run.StartDate();
    TMobPeriodSet* set = Mob.MobPeriods().GetMonthByCode(before ? run.Start1Code() : run.LastCode(), 0);
    if (!set || set->Count() == 0)
        return 0;
    const float weight = before ? set->StartBodyWt() : set->EndBodyWt();
    // A weight that is not finite or not positive becomes 0, which the caller takes as none found.
    return std::isfinite(weight) && weight > 0 ? weight : 0;
}

} // namespace

void TMatingNumbers::FillMissingWeights(std::span<TMating* const> ListMatings,
                                        std::span<TMating* const> Apparent)
{
    TMating* mating = Mating();
    TMob* mob = mating ? mating->Ancestor<TMob>() : nullptr;
    if (!mob)
        return;
    TFarm* farm = Farm();
    const TCalendar* cal = Cal();
    const bool longTerm = farm && farm->LongTerm();
    // Takes the first known weight in the order of the span, skipping null entries; 0 means that
    // none is known.
    const auto firstKnown = [](std::span<TMating* const> Matings, TMatingWeight& (TMatingNumbers::*Which)()) {
        for (TMating* other : Matings)
            if (other && (other->Numbers().*Which)().WeightKnown())
                return (other->Numbers().*Which)().ModelWeight();
        return 0.0f;
    };
    // A mixed-age mob's matings stand for one another; any other mob takes
    // the weight the run has nearest the day.
    if (!FMateWt.WeightKnown()) {
        float weight = mob->MixedAge() && longTerm ? firstKnown(ListMatings, &TMatingNumbers::MateWt) : 0;
        // Also reached by a mixed-age mob when none of its matings has a known weight. If this
        // gives 0 too, as for a date within the run, the weight stays unknown.
        if (weight <= 0 && cal)
            weight = RunEndBodyWt(*mob, *cal, mating->MateDate());
        if (weight > 0)
            FMateWt.SetModelWeight(weight);
    }
    if (!FWeanWt.WeightKnown()) {
        float weight = mob->MixedAge() ? firstKnown(Apparent, &TMatingNumbers::WeanWt) : 0;
        if (weight <= 0 && cal)
            weight = RunEndBodyWt(*mob, *cal, mating->WeanDate());
        if (weight > 0)
            FWeanWt.SetModelWeight(weight);
    }
}

// Weights are not looked at, so numbers with only a weight overridden still count as default.
bool TMatingNumbers::IsDefault() const
{
    return FMate.IsDefault() && FPreg.IsDefault() && FTail.IsDefault() && FLact.IsDefault() &&
           FWean.IsDefault();
}

void TMatingNumbers::SetToDefault()
{
    FMate.SetToDefault();
    FPreg.SetToDefault();
    FTail.SetToDefault();
    FLact.SetToDefault();
    FWean.SetToDefault();
    // The mated counts were derived from figures that may just have changed, so they are worked
    // out again.
    CalculateMatedCounts();
}

// Weights are left alone, as they do not depend on the number of dams. LargestCount must cover the
// same members as this.
void TMatingNumbers::Scale(double Factor)
{
    FMate.Scale(Factor);
    FPreg.Scale(Factor);
    FTail.Scale(Factor);
    FLact.Scale(Factor);
    FWean.Scale(Factor);
    FLatePreg.Scale(Factor);
    FMidWinter.Scale(Factor);
}

std::int32_t TMatingNumbers::LargestCount() const
{
    return std::max({FMate.LargestCount(), FPreg.LargestCount(), FTail.LargestCount(), FLact.LargestCount(),
                     FWean.LargestCount(), FLatePreg.LargestCount(), FMidWinter.LargestCount()});
}

void TMatingNumbers::CopyFrom(const TMatingNumbers& Other)
{
    FMate.CopyFrom(Other.FMate);
    FMateWt.CopyFrom(Other.FMateWt);
    FPreg.CopyFrom(Other.FPreg);
    FTail.CopyFrom(Other.FTail);
    FLact.CopyFrom(Other.FLact);
    FWean.CopyFrom(Other.FWean);
    FWeanWt.CopyFrom(Other.FWeanWt);
}

// The fields follow one another in a fixed order, which must stay the same as in WriteStream.
void TMatingNumbers::ReadStream(TStream& Stream)
{
    FMate.ReadStream(Stream);
    FMateWt.ReadStream(Stream);
    FPreg.ReadStream(Stream);
    FTail.ReadStream(Stream);
    FLact.ReadStream(Stream);
    FWean.ReadStream(Stream);
    FWeanWt.ReadStream(Stream);
}

void TMatingNumbers::WriteStream(TStream& Stream)
{
    FMate.WriteStream(Stream);
    FMateWt.WriteStream(Stream);
    FPreg.WriteStream(Stream);
    FTail.WriteStream(Stream);
    FLact.WriteStream(Stream);
    FWean.WriteStream(Stream);
    FWeanWt.WriteStream(Stream);
}
