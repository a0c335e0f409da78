/*
 * Sets up a deer mob and works out its age class, overseer class and velvet totals. The velvet
 * totals share one visitor, which runs the mob if needed and refreshes stale event sets before
 * walking them, so asking for a total can set off a run. Income and Expenses add two of these
 * totals to the base mob's figures.
 */
#include "livestock/mob/Deer.h"

#include "core/stream/FileVersion.h"
#include "events/EventList.h"
#include "events/husbandry/Velvet.h"
#include "events/mating/MatingList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/DeerMating.h"

#include <array>

namespace {

// The velveting events of the mob's display range that are not null.
template<class TVisit> void VisitVelvetings(TMob& Mob, TVisit Visit)
{
    // The weights and prices are the run's.
    Mob.MobPeriods().RunIfNeeded();
    TEventList& Events = Mob.Events();
    // Tested after the run, so that sets the run leaves stale are rebuilt before the walk.
    if (Events.SetsStale())
        Events.RefreshSets();
    for (TMobEvent* event : Events.Display())
        if (event->EventType() == etVelvet && !event->IsNull())
            Visit(*static_cast<TVelvet*>(event));
}

} // namespace

TDeer::TDeer(TUndoObject* AParent) : TMob(AParent)
{
    TSuppressScope quiet(*this);
    Matings().SetMatingClass(ClassOf<TDeerMating>());
    MobClass().SireBreed()->SetBreed(brRedDeer);
    MobClass().DamBreed()->SetBreed(brRedDeer);
    MobClass().Sex()->SetSex(sxHind);
    MobClass().SetCategory(tcRed);
    MobClass().SetIsBreeding(false);
}

int TDeer::GetAgeClass(int Code)
{
    if (MixedAge())
        return 3;
    // At a = 12, m = 5 gives class 1 and m = 6 gives 2; a = 13 with m = 5 is still 2. Above 24 the
    // month no longer counts.
    const int a = AgeSinceOctober(Code);
    const int m = MonthsFromOctober(Code);
    if (a == 0)
        return 1;
    if (a <= 12)
        return m < 6 ? 1 : 2;
    if (a <= 24)
        return m < 6 ? 2 : 3;
    return 3;
}

void TDeer::ReadStream(TStream& Stream)
{
    TMob::ReadStream(Stream);
    ReadDeerFields(Stream);
    ConvertByRun();
}

void TDeer::ReadDeerFields(TStream& Stream)
{
    const int v = ReadingFileVersion;
    // Both bounds still hold the record. Outside them nothing may be read, or the stream would be
    // out of step for what follows.
    if (v < 5547 || v > 6201)
        return;
    TOldVelvet old;
    old.ReadStream(Stream);
    old.AddVelvetTo(Events());
}

int TDeer::OverseerClass()
{
    using TRow = std::array<int, 5>;
    TRow row{};
    switch (Sex()) {
    case sxHind:
        // A mating changes only the last two age bands: 1 and 0 in place of 3 and 3.
        row = Matings().Count() > 0 ? TRow{4, 5, 2, 1, 0} : TRow{4, 5, 2, 3, 3};
        break;
    case sxStag:
    case sxMixedDeer:
        row = {4, 6, 8, 7, 7};
        break;
    default:
        return 0;
    }
    return row.at(static_cast<std::size_t>(OverseerAgeBand()));
}

float TDeer::VelvetIncome()
{
    float sum = 0;
    VisitVelvetings(*this, [&](TVelvet& Velvet) { sum += Velvet.TotalPrice(); });
    return sum;
}

float TDeer::VelvetingCost()
{
    float sum = 0;
    VisitVelvetings(*this, [&](TVelvet& Velvet) { sum += Velvet.TotalCost(); });
    return sum;
}

float TDeer::VelvetWeight()
{
    float sum = 0;
    VisitVelvetings(*this, [&](TVelvet& Velvet) { sum += Velvet.TotalVelvet(); });
    return sum;
}

std::int32_t TDeer::NumberVelveted()
{
    std::int32_t sum = 0;
    VisitVelvetings(*this, [&](TVelvet& Velvet) { sum += Velvet.BestNumberVelveted(); });
    return sum;
}

float TDeer::Income()
{
    return TMob::Income() + VelvetIncome();
}

float TDeer::Expenses()
{
    return TMob::Expenses() + VelvetingCost();
}
