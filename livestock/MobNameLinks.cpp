/*
 * Gathers, while a mob still bears its old names, the transfer ends and calving destinations that
 * lead to it, and later writes the mob's names into them month by month. The constructor takes the
 * notes, the caller then changes the names, and CarryOver applies them. The notes are plain
 * pointers into events and lists owned elsewhere, so those must outlive the wait between the two.
 */
#include "livestock/MobNameLinks.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/remote/RemoteMob.h"
#include "events/EventList.h"
#include "events/mating/DestMobList.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

TMobNameLinks::TMobNameLinks(TMob& Mob) : FMob(Mob)
{
    NoteTransferEnds();
    NoteDestinations();
    NoteUnloadedFarms();
}

void TMobNameLinks::NoteTransferEnds()
{
    // Found by what each end resolves to, not through the mob's own events:
    // a transfer whose arriving event is not made yet names the mob too.
    TFarm* own = FMob.Farm();
    if (!own)
        return;
    for (TFarm* farm : own->OpenFarms())
        for (TMob* mob : MobsOfFarm(farm)) {
            TEventList& events = mob->Events();
            for (int i = 0; i < events.Count(); ++i) {
                TMobEvent& event = *events.Events(i);
                TRemoteMob* end = OtherEndOf(event);
                if (end && !end->OffFarm() && end->Mob().Target() == &FMob)
                    FEnds.push_back({end, event.MonthCode()});
            }
        }
}

void TMobNameLinks::NoteDestinations()
{
    TMobList* mobs = FMob.MobList();
    if (!mobs)
        return;
    for (int i = 0; i < mobs->Count(); ++i) {
        TMob& mob = *mobs->Mobs(i);
        for (TDestMobList* list : {&mob.CalvingMobFemale(), &mob.CalvingMobMale()})
            for (int j = 0; j < list->Count(); ++j) {
                TDestMobItem* item = list->Mobs(j);
                // A destination is matched by name alone, in the month it applies to. An empty one
                // is skipped, or it would match a month in which the mob has no name.
                if (!item->Name().isEmpty() && item->Name() == FMob.Names().MostRecent(item->MonthCode()))
                    FDestinations.push_back(item);
            }
    }
}

void TMobNameLinks::NoteUnloadedFarms()
{
    TFarm* farm = FMob.Farm();
    if (!farm || !farm->Active())
        return;
    TEventList& events = FMob.Events();
    for (int i = 0; i < events.Count(); ++i) {
        TMobEvent& event = *events.Events(i);
        // A wean in comes from this farm.
        if (event.IsNull() || event.EventType() == etWeanIn)
            continue;
        TRemoteMob* end = OtherEndOf(event);
        // An end whose event has a target is linked already, so its farm is not listed.
        if (!end || end->Event().Target())
            continue;
        const QString name = end->Farm().Name();
        if (!name.isEmpty() && end->Farm().NotFound() && !FUnloaded.contains(name))
            FUnloaded << name;
    }
}

void TMobNameLinks::CarryOver()
{
    const TMonthStringArray& names = FMob.Names();
    for (TDestMobItem* item : FDestinations) {
        const QString name = names.MostRecent(item->MonthCode());
        // With no name in force the reference keeps the one it has.
        if (!name.isEmpty() && item->Name() != name)
            item->SetName(name);
    }
    for (const TEnd& end : FEnds) {
        const QString name = names.MostRecent(end.MonthCode);
        if (name.isEmpty())
            continue;
        TResolveObject& reference = end.Remote->Mob();
        if (reference.Name() != name)
            reference.SetName(name);
        // Done even where the name is unchanged.
        reference.SetTarget(&FMob);
    }
    // Emptied so that a second call rewrites nothing.
    FEnds.clear();
    FDestinations.clear();
    if (TFarmData* root = FMob.Ancestor<TFarmData>())
        root->ResolveAllTransfers();
}
