/*
 * Works out a plan's stock figures by walking its mobs and farm periods afresh at each call;
 * nothing is stored here between calls. The birth and weaning averages share one weighted mean and
 * differ only in the figure they hand it. That mean, the replacement rate, and the wool and velvet
 * totals start from the mobs of one species that are not grazed off. The last two methods instead
 * go through the whole mob list, whatever its species or ownership, and change state rather than
 * report it.
 */
#include "core/calendar/Calendar.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/dispose/DisposeEvent.h"
#include "events/mating/MateBirth.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingYear.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/FarmPeriodList.h"

#include <vector>

namespace {

// The mobs of a species' enterprises that are not grazed off the farm.
std::vector<TMob*> MobsOnFarmOf(const TEnterpriseList& Enterprises, TSpecies Species)
{
    std::vector<TMob*> mobs;
    for (int i = 0; i < Enterprises.MobCount(); ++i) {
        TMob* mob = Enterprises.Mob(i);
        if (mob->Species() == Species && mob->Ownership() != osGrazedOff)
            mobs.push_back(mob);
    }
    return mobs;
}

// The mean of a figure of the matings whose young are born or weaned in the
// display range, of the species' female mobs on the farm, weighted by the
// dams mated; 0 without one.
template<class TFigure> double MatedMean(TPlan& Plan, TSpecies Species, TFigure Figure)
{
    const TCalendar* cal = Plan.Cal();
    if (!cal)
        return 0;
    const TMonthRange& display = cal->Display();
    double sum = 0;
    double mated = 0;
    for (TMob* mob : MobsOnFarmOf(Plan.Enterprises(), Species)) {
        if (!mob->MobClass().Sex()->IsFemale())
            continue;
        for (const auto& year : mob->Matings().Apparent()) {
            TMating& mating = *year->Mating();
            // One date inside the range is enough, so a mating with young born before the range
            // but weaned within it still counts towards the birth figures too.
            if (!display.DateInRange(mating.BirthDate()) && !display.DateInRange(mating.WeanDate()))
                continue;
            // Weighting by dams keeps a small mating from pulling as hard as a large one: 100 dams
            // at 120 and 300 dams at 140 give (12000 + 42000) / 400 = 135, not 130.
            const double weight = mating.Birth().MatedCount();
            sum += weight * static_cast<double>(Figure(mating));
            mated += weight;
        }
    }
    return mated > 0 ? sum / mated : 0;
}

// The DM a species ate on the farm over the display range, kg.
float DisplayDMEaten(TFarmPeriodList& Periods)
{
    return Periods.Display()->Data().StockOnFarm().DM().Demand().Total();
}

} // namespace

float TPlan::BirthPct(TSpecies Species)
{
    return static_cast<float>(MatedMean(*this, Species, [](TMating& M) { return M.Birth().TailPct(); }));
}

// Averages the dates as numbers, so the result can carry a part of a day. A result of 0 means that
// no mating matched, and callers must not show it as a date.
TDateTime TPlan::BirthDate(TSpecies Species)
{
    return MatedMean(*this, Species, [](TMating& M) { return M.BirthDate(); });
}

TDateTime TPlan::WeanDate(TSpecies Species)
{
    return MatedMean(*this, Species, [](TMating& M) { return M.WeanDate(); });
}

float TPlan::WeanWt(TSpecies Species)
{
    return static_cast<float>(MatedMean(*this, Species, [](TMating& M) { return M.Wean().WtMean(); }));
}

float TPlan::ReplacementPct(TSpecies Species)
{
    double gone = 0;
    double opening = 0;
    for (TMob* mob : MobsOnFarmOf(*FEnterprises, Species)) {
        if (!mob->MobClass().Sex()->IsFemale() || !mob->MixedAge())
            continue;
        TMobPeriodSet& shown = *mob->MobPeriods().Display();
        // A mob with no periods in the display range has no opening number, so its events are left
        // out as well.
        if (!shown.Any())
            continue;
        TEventList& events = mob->Events();
        // The display set is read just below, so stale sets must be rebuilt first or the counts
        // would miss recent changes to the events.
        if (events.SetsStale())
            events.RefreshSets();
        const TEventSet& display = events.Display();
        gone +=
            display.DeathNumber1(saMain) + display.SaleNumber(saMain) + display.TransferOutNumber1(saMain);
        opening += shown.InitialNumber();
    }
    // Mobs are pooled before dividing, not averaged as percentages: 100 gone from an opening 400
    // in total gives 25.
    return opening > 0 ? static_cast<float>(gone * 100 / opening) : 0;
}

// Follows the total eaten and is not scaled to a year, so a longer display range gives a larger
// result: 500,000 kg gives 900.
float TPlan::RevisedStockUnits()
{
    return (DisplayDMEaten(*FPeriodsSheep) + DisplayDMEaten(*FPeriodsBeef) + DisplayDMEaten(*FPeriodsDeer)) *
           0.0018f;
}

float TPlan::DisplayTotalWool()
{
    float sum = 0;
    for (TMob* mob : MobsOnFarmOf(*FEnterprises, spSheep))
        sum += mob->TotalWool();
    return sum;
}

float TPlan::DisplayTotalVelvet()
{
    float sum = 0;
    for (TMob* mob : MobsOnFarmOf(*FEnterprises, spDeer))
        sum += mob->TotalVelvet();
    return sum;
}

// Returns 2 for sheep, 3 for beef and 4 for deer, whichever ate most. Sheep must beat both others
// outright: level with beef, and both above deer, the answer is 3. With nothing eaten at all it is
// 4.
int TPlan::OverseerAnimalTypeFedTo()
{
    const float sheep = DisplayDMEaten(*FPeriodsSheep);
    const float beef = DisplayDMEaten(*FPeriodsBeef);
    const float deer = DisplayDMEaten(*FPeriodsDeer);
    if (sheep > beef && sheep > deer)
        return 2;
    return beef > deer ? 3 : 4;
}

// Asks the enterprises rather than their mobs, so ownership plays no part in this test.
bool TPlan::AnyStockOf(TSpecies Species)
{
    for (int i = 0; i < FEnterprises->Count(); ++i)
        if (TEnterprise* enterprise = FEnterprises->Enterprises(i);
            enterprise->Species() == Species && enterprise->AnyStock())
            return true;
    return false;
}

void TPlan::RunAllMobs(bool Always)
{
    for (int i = 0; i < FEnterprises->MobCount(); ++i)
        FEnterprises->Mob(i)->MobPeriods().ForceRun(Always);
}

void TPlan::ClearSoldNumbers()
{
    for (int i = 0; i < FEnterprises->MobCount(); ++i) {
        TEventList& events = FEnterprises->Mob(i)->Events();
        // The cast picks out the disposals; events of other kinds give null and are left as they
        // are.
        for (int j = 0; j < events.Count(); ++j)
            if (auto* disposal = dynamic_cast<TDisposeEvent*>(events.Events(j)))
                disposal->ClearSold();
    }
}
