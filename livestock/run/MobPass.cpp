/*
 * Takes one mob through a complete run in a fixed order. Counts are reset before the mob runs, the
 * matings' figures are derived from what it gathered, and the periods are marked intact last, so a
 * failure cannot leave them looking current.
 */
#include "livestock/run/MobPass.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "events/EventList.h"
#include "events/mating/MatingList.h"
#include "livestock/ClusterStability.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"

void RunMobAlone(TMob& Mob)
{
    TMobPeriodList& periods = Mob.MobPeriods();
    TMatingList& matings = Mob.Matings();
    const TFarm* farm = Mob.Farm();
    const bool longTerm = farm && farm->LongTerm();
    periods.MarkAsRunning();
    Mob.SaveBWGs();
    // The flags start true; the run lowers them where a finding moved.
    ClusterStableA = ClusterStableT = ClusterStableS = ClusterStableK = true;
    try {
        matings.ResetCounts();
        Mob.RunMob(true, true, true);
        if (longTerm)
            matings.CombineCounts();
        matings.UpdateCounts();
        matings.CalculateMatedCounts();
        matings.FillMissingWeights();
        periods.EstablishWeanWeights();
    } catch (...) {
        periods.SetRunning(false);
        periods.SetIntact(false);
        throw;
    }
    const TCalendar* cal = Mob.Cal();
    if (!longTerm && cal && cal->Current1Code() > 0)
        Mob.Events().SimplifyPastEvents();
    periods.MarkAsIntact();
    periods.RefreshSets();
    matings.UpdatePastMatings();
}
