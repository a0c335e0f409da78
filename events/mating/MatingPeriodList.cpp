/*
 * Turns matings into reproduction figures by wean month. Fill lays out one period per run month,
 * puts each mating of the list's kind into the period of its wean month, then sorts the periods
 * and refreshes the sets. A period sums and averages its matings, a set does the same over its
 * periods, and the percentages, losses and efficiencies are ratios of those set figures. The
 * figures are worked out anew on each call, but a mating's place is decided only in Fill. Periods
 * and lists hold plain pointers, so the matings and mobs must outlive their use here.
 */
#include "events/mating/MatingPeriodList.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/undo/Random.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

namespace {

// Half a year in days: a birth date further than this from the mean is
// taken a year nearer.
constexpr double HalfYearDays = 182;
// A step of 365 takes no account of leap days, so a date moved across 29 February lands one day
// off its calendar day.
constexpr double YearDays = 365;

// Adds in 64 bits, so that many large counts cannot wrap before ClampCount holds the total within
// 32 bits. No matings give 0.
template<class TValue> std::int32_t SumOf(const std::vector<TMating*>& Matings, TValue Value)
{
    std::int64_t sum = 0;
    for (TMating* mating : Matings)
        sum += Value(*mating);
    return ClampCount(sum);
}

// Σ (weight × value) / Σ weight over the matings; 0 when the weights add up
// to nothing.
template<class TWeight, class TValue>
double WeightedOf(const std::vector<TMating*>& Matings, std::int32_t Total, TWeight Weight, TValue Value)
{
    // Total must be the sum of the same weights that Weight returns, because the mean divides by
    // it without adding them again. With 100 dams at 60 and 50 at 66, Total is 150 and the mean is
    // (6000 + 3300) / 150 = 62.
    if (Total <= 0)
        return 0;
    double sum = 0;
    for (TMating* mating : Matings)
        sum += double(Weight(*mating)) * Value(*mating);
    return sum / Total;
}

// The test also fails for NaN, so a zero, negative or undefined divisor gives 0 and never an
// infinite figure.
float Ratio(double Numerator, double Divisor)
{
    return Divisor > 0 ? static_cast<float>(Numerator / Divisor) : 0;
}

} // namespace

// Periods

std::int32_t TMatingPeriod::MateNum() const
{
    return SumOf(FMatings, [](TMating& M) { return M.Mate().MateNum(); });
}

std::int32_t TMatingPeriod::PregNum() const
{
    return SumOf(FMatings, [](TMating& M) { return M.Mate().PregNum(); });
}

std::int32_t TMatingPeriod::TailMatedNum() const
{
    return SumOf(FMatings, [](TMating& M) { return M.Birth().MatedCount(); });
}

std::int32_t TMatingPeriod::TailNum() const
{
    return SumOf(FMatings, [](TMating& M) { return M.Birth().TailNum(); });
}

std::int32_t TMatingPeriod::WeanMatedNum() const
{
    return SumOf(FMatings, [](TMating& M) { return M.Wean().MatedCount(); });
}

std::int32_t TMatingPeriod::WeanWinteredNum() const
{
    return SumOf(FMatings, [](TMating& M) { return M.Wean().WinteredCount(); });
}

std::int32_t TMatingPeriod::WeanNum() const
{
    return SumOf(FMatings, [](TMating& M) { return M.Wean().WeanNum(); });
}

std::int32_t TMatingPeriod::WinterNum() const
{
    return SumOf(FMatings, [](TMating& M) { return M.Numbers().MidWinter().Count(); });
}

float TMatingPeriod::MateWt() const
{
    return static_cast<float>(WeightedOf(
        FMatings, MateNum(), [](TMating& M) { return M.Mate().MateNum(); },
        [](TMating& M) { return M.Mate().MateWt(); }));
}

// Averages plain day numbers, weighted by offspring tailed, with no moving of years. That is left
// to the set's BirthDate.
TDateTime TMatingPeriod::BirthDate() const
{
    return WeightedOf(
        FMatings, TailNum(), [](TMating& M) { return M.Birth().TailNum(); },
        [](TMating& M) { return M.BirthDate(); });
}

float TMatingPeriod::WeanStdWt() const
{
    return static_cast<float>(WeightedOf(
        FMatings, WeanNum(), [](TMating& M) { return M.Wean().WeanNum(); },
        [](TMating& M) { return M.WeanStdWt(); }));
}

float TMatingPeriod::WeanGrowth() const
{
    return static_cast<float>(WeightedOf(
        FMatings, WeanNum(), [](TMating& M) { return M.Wean().WeanNum(); },
        [](TMating& M) { return M.LactLWG(); }));
}

float TMatingPeriod::WeanDamWt() const
{
    return static_cast<float>(WeightedOf(
        FMatings, WeanMatedNum(), [](TMating& M) { return M.Wean().MatedCount(); },
        [](TMating& M) { return M.WeanDamWt(); }));
}

bool TMatingPeriod::HasActualScan() const
{
    return std::all_of(FMatings.begin(), FMatings.end(), [](TMating* M) { return M->Scan().Scanned(); });
}

// One mating whose birth record has another user field than ufTailNum makes the whole period not
// actual.
bool TMatingPeriod::HasActualTail() const
{
    return std::all_of(FMatings.begin(), FMatings.end(),
                       [](TMating* M) { return M->Birth().UserField() == ufTailNum; });
}

bool TMatingPeriod::HasActualWean() const
{
    return std::all_of(FMatings.begin(), FMatings.end(),
                       [](TMating* M) { return M->Wean().UserField() == ufWeanNum; });
}

// Sets

namespace {

template<class TValue> std::int32_t SumOfPeriods(const TMatingPeriodSet& Set, TValue Value)
{
    std::int64_t sum = 0;
    for (int i = 0; i < Set.Count(); ++i)
        sum += Value(*Set.Periods(i));
    return ClampCount(sum);
}

// Adds up its own total in double, so the clamping of SumOfPeriods plays no part. Weighting by the
// count behind each period's mean brings back the mean over all matings: 100 dams at 60 and 300 at
// 64 give 25200 / 400 = 63, where a plain average of the two periods would give 62.
template<class TWeight, class TValue>
float WeightedOfPeriods(const TMatingPeriodSet& Set, TWeight Weight, TValue Value)
{
    double total = 0;
    double sum = 0;
    for (int i = 0; i < Set.Count(); ++i) {
        const double weight = Weight(*Set.Periods(i));
        total += weight;
        sum += weight * Value(*Set.Periods(i));
    }
    return total > 0 ? static_cast<float>(sum / total) : 0;
}

} // namespace

std::int32_t TMatingPeriodSet::MateNum() const
{
    return SumOfPeriods(*this, [](const TMatingPeriod& P) { return P.MateNum(); });
}

std::int32_t TMatingPeriodSet::PregNum() const
{
    return SumOfPeriods(*this, [](const TMatingPeriod& P) { return P.PregNum(); });
}

std::int32_t TMatingPeriodSet::TailNum() const
{
    return SumOfPeriods(*this, [](const TMatingPeriod& P) { return P.TailNum(); });
}

std::int32_t TMatingPeriodSet::TailMatedNum() const
{
    return SumOfPeriods(*this, [](const TMatingPeriod& P) { return P.TailMatedNum(); });
}

std::int32_t TMatingPeriodSet::WeanNum() const
{
    return SumOfPeriods(*this, [](const TMatingPeriod& P) { return P.WeanNum(); });
}

std::int32_t TMatingPeriodSet::WeanMatedNum() const
{
    return SumOfPeriods(*this, [](const TMatingPeriod& P) { return P.WeanMatedNum(); });
}

std::int32_t TMatingPeriodSet::WeanWinteredNum() const
{
    return SumOfPeriods(*this, [](const TMatingPeriod& P) { return P.WeanWinteredNum(); });
}

std::int32_t TMatingPeriodSet::WinterNum() const
{
    return SumOfPeriods(*this, [](const TMatingPeriod& P) { return P.WinterNum(); });
}

float TMatingPeriodSet::MateWt() const
{
    return WeightedOfPeriods(
        *this, [](const TMatingPeriod& P) { return P.MateNum(); },
        [](const TMatingPeriod& P) { return P.MateWt(); });
}

float TMatingPeriodSet::WeanDamWt() const
{
    return WeightedOfPeriods(
        *this, [](const TMatingPeriod& P) { return P.WeanMatedNum(); },
        [](const TMatingPeriod& P) { return P.WeanDamWt(); });
}

float TMatingPeriodSet::WeanGrowth() const
{
    return WeightedOfPeriods(
        *this, [](const TMatingPeriod& P) { return P.WeanNum(); },
        [](const TMatingPeriod& P) { return P.WeanGrowth(); });
}

float TMatingPeriodSet::WeanStdWt() const
{
    return WeightedOfPeriods(
        *this, [](const TMatingPeriod& P) { return P.WeanNum(); },
        [](const TMatingPeriod& P) { return P.WeanStdWt(); });
}

// The factor 100.0 makes the product a double before it can overflow a count. The result may pass
// 100: 150 over 100 dams gives 150.
float TMatingPeriodSet::PregPct() const
{
    return Ratio(PregNum() * 100.0, MateNum());
}

// Divides by the dams counted at tailing, not by MateNum. PregPct, TailPct and WeanPct each have
// their own base, so they can differ even where the offspring numbers agree.
float TMatingPeriodSet::TailPct() const
{
    return Ratio(TailNum() * 100.0, TailMatedNum());
}

float TMatingPeriodSet::WeanPct() const
{
    return Ratio(WeanNum() * 100.0, WeanMatedNum());
}

// The pregnancy percentage per unit of mean mating weight: 150 at a weight of 60 gives 2.5.
float TMatingPeriodSet::ScanningIndex() const
{
    return Ratio(PregPct(), MateWt());
}

// Compares two rates per dam, not two head counts: 120 weaned against 150 pregnant gives 80. Apart
// from rounding, this and LossesPregToWean add up to 100 whenever PregPct is above 0.
float TMatingPeriodSet::Survival() const
{
    return Ratio(WeanPct() * 100.0, PregPct());
}

// The loss is a share of the earlier rate, not a difference in points: from 150 to 135 is 10. It
// turns negative when the later rate is the higher one.
float TMatingPeriodSet::LossesPregToTail() const
{
    const double pregnant = PregPct();
    return Ratio((pregnant - TailPct()) * 100, pregnant);
}

float TMatingPeriodSet::LossesPregToWean() const
{
    const double pregnant = PregPct();
    return Ratio((pregnant - WeanPct()) * 100, pregnant);
}

// The base here is the tailing rate, so the two stage losses do not add up to LossesPregToWean.
// Rates of 150, 135 and 121.5 give 10 and 10 for the stages, but 19 overall.
float TMatingPeriodSet::LossesTailToWean() const
{
    const double tailed = TailPct();
    return Ratio((tailed - WeanPct()) * 100, tailed);
}

// Weight weaned per 100 of dam weight, with the dams counted at weaning but weighed at mating: 120
// weaned at 30 from 100 dams at 60 gives 360000 / 6000 = 60.
float TMatingPeriodSet::EweEfficiency() const
{
    return Ratio(double(WeanNum()) * WeanStdWt() * 100, double(WeanMatedNum()) * MateWt());
}

// Differs from EweEfficiency only in taking the dams' weight at weaning. If those 100 dams weigh
// 72 by then, the same weaners give 50.
float TMatingPeriodSet::DamEfficiency() const
{
    return Ratio(double(WeanNum()) * WeanStdWt() * 100, double(WeanMatedNum()) * WeanDamWt());
}

// PregNum is not asked, so a set with nothing but pregnancies counts as empty.
bool TMatingPeriodSet::Any() const
{
    return MateNum() > 0 || TailNum() > 0 || WeanNum() > 0;
}

bool TMatingPeriodSet::HasActualScan() const
{
    for (int i = 0; i < Count(); ++i)
        if (!Periods(i)->HasActualScan())
            return false;
    return true;
}

bool TMatingPeriodSet::HasActualTail() const
{
    for (int i = 0; i < Count(); ++i)
        if (!Periods(i)->HasActualTail())
            return false;
    return true;
}

bool TMatingPeriodSet::HasActualWean() const
{
    for (int i = 0; i < Count(); ++i)
        if (!Periods(i)->HasActualWean())
            return false;
    return true;
}

// Works in two passes: a raw mean first, then a second mean with each period's date brought within
// about half a year of the raw one. With 300 offspring at day 1010 and 100 at day 1350 the raw
// mean is 1095. Day 1350 lies 255 days after it and becomes 985, so the result is (303000 + 98500)
// / 400 = 1003.75.
TDateTime TMatingPeriodSet::BirthDate() const
{
    const std::int32_t total = TailNum();
    if (total <= 0)
        return 0;
    double mean = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TMatingPeriod* period = Periods(i); period->TailNum() > 0 && period->BirthDate() > 0)
            mean += double(period->TailNum()) * period->BirthDate();
    // The raw mean stays fixed through the second pass, so the order of the periods does not
    // affect which dates are moved.
    mean /= total;
    double sum = 0;
    for (int i = 0; i < Count(); ++i) {
        const TMatingPeriod* period = Periods(i);
        if (period->TailNum() <= 0 || period->BirthDate() <= 0)
            continue;
        double birth = period->BirthDate();
        // A loop and not a single step, since a date may lie several years off: 800 days past the
        // mean becomes 435, then 70.
        while (birth - mean > HalfYearDays)
            birth -= YearDays;
        while (birth - mean < -HalfYearDays)
            birth += YearDays;
        sum += birth * period->TailNum();
    }
    return sum / total;
}

// Keeps the date in a local, as each call of BirthDate goes through the periods and their matings
// again.
QString TMatingPeriodSet::BirthDateAsString() const
{
    const TDateTime date = BirthDate();
    return date == 0 ? QString() : FormatDateTime(QStringLiteral("dd mmm"), date);
}

QString TMatingPeriodSet::BirthDateYearAsString() const
{
    const TDateTime date = BirthDate();
    return date == 0 ? QString() : FormatDateTime(QStringLiteral("dd mmm yy"), date);
}

// Lists

TMatingPeriodList::TMatingPeriodList(TUndoObject* AParent, TMatingPeriodKind AKind)
    : TTypedPeriodList(AParent), FKind(AKind)
{}

TMatingPeriod* TMatingPeriodList::ByCode(int Code)
{
    for (int i = 0; i < Count(); ++i)
        if (Periods(i)->MonthCode() == Code)
            return Periods(i);
    return nullptr;
}

void TMatingPeriodList::Fill(TMobList& AMobs)
{
    std::vector<TMob*> mobs;
    for (int i = 0; i < AMobs.Count(); ++i)
        mobs.push_back(AMobs.Mobs(i));
    // Mobs without a calendar give no run to lay out: the list then takes the mobs but adds no
    // periods and places no matings. With a calendar, mobs excluded from reproduction figures
    // still place theirs.
    if (const TCalendar* cal = AMobs.Cal()) {
        Fill(mobs, cal->Run(), false);
        return;
    }
    Clear();
    ClearMobsAndBlocks();
    for (TMob* mob : mobs)
        AddMob(mob);
    RefreshSets();
}

void TMatingPeriodList::Fill(const std::vector<TMob*>& AMobs, const TMonthRange& Run, bool SkipExcluded)
{
    Clear();
    ClearMobsAndBlocks();
    for (TMob* mob : AMobs)
        AddMob(mob);
    const TMonthList& months = Run.Months();
    // The periods must exist before the matings are placed, because placing looks them up by month
    // code.
    for (int i = 0; i < months.Count(); ++i) {
        TMatingPeriod* period = Add();
        period->SetStartDate(MonthStartDate(months.Months(i)->Code()));
        period->SetEndDate(MonthEndDate(months.Months(i)->Code()));
    }
    for (TMob* mob : FMobs) {
        // An excluded mob stays in FMobs and in MobCount; only its matings are passed over.
        if (SkipExcluded && mob->ExcludeRepro())
            continue;
        TMatingList& matings = mob->Matings();
        for (int k = 0; k < matings.Count(); ++k) {
            TMating* mating = matings.Matings(k);
            // A list of kind mpAll meets neither condition and so keeps both sorts of mating.
            if ((FKind == mpAdult && mating->IsHoggetMating()) ||
                (FKind == mpHogget && !mating->IsHoggetMating()))
                continue;
            // The wean month decides for all figures, so a period's mated and tailed numbers
            // belong to matings weaned in that month, whenever the mating or birth took place.
            const int code = mating->Wean().MonthCode();
            for (int p = 0; p < ItemCount(); ++p)
                if (auto* period = static_cast<TMatingPeriod*>(FPeriods(p)); period->MonthCode() == code) {
                    // Leaving the search at the first match keeps a mating from being counted in
                    // two periods.
                    period->AddMating(mating);
                    break;
                }
        }
    }
    SortByDate();
    RefreshSets();
}

// The group

TMatingPeriodGroup::TMatingPeriodGroup(TUndoObject* AParent)
    : TUndoObject(AParent), FAll(std::make_unique<TMatingPeriodList>(this, mpAll)),
      FHogget(std::make_unique<TMatingPeriodList>(this, mpHogget)),
      FAdult(std::make_unique<TMatingPeriodList>(this, mpAdult))
{}

TMatingPeriodGroup::~TMatingPeriodGroup() = default;

std::unique_ptr<TMatingPeriodGroup> TMatingPeriodGroup::MakeUnstored(TUndoObject* AParent)
{
    // The scope must be a named local. It then lasts until the return value is built, so the group
    // and the three lists its constructor makes are all created within it.
    TRandSeedScope aside(RandSeed);
    return std::make_unique<TMatingPeriodGroup>(AParent);
}

void TMatingPeriodGroup::RefreshSets()
{
    for (TMatingPeriodList* list : {FAll.get(), FHogget.get(), FAdult.get()})
        list->RefreshSets();
}

// Passes the call on to the three lists and does nothing for the group object itself.
void TMatingPeriodGroup::Touch()
{
    for (TMatingPeriodList* list : {FAll.get(), FHogget.get(), FAdult.get()})
        list->Touch();
}
