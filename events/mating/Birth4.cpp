/*
 * Links a record of births to the birth event it belongs to. The link is not stored but searched
 * for on each call: first the dam mob is found through the matings and transfers of the whole mob
 * list, then its birth events are compared by date. Changes to matings, transfers or dates
 * therefore show at the next call.
 */
#include "events/mating/Birth4.h"

#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Birth3.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <cmath>

TBirth4::TBirth4(TUndoObject* AParent) : TMobEvent(AParent), FNumber(this), FWeight(this) {}

QString TBirth4::Caption()
{
    return QStringLiteral("Births Recorded ") + QString::number(Number());
}

QString TBirth4::BirthLabel() const
{
    const TEventList* list = List();
    const TMob* mob = list ? list->Mob() : nullptr;
    return mob && mob->Species() == spSheep ? QStringLiteral("Lambing") : QStringLiteral("Calving");
}

TMob* TBirth4::DamMob()
{
    TMob* own = Mob();
    const TMobList* mobs = own ? own->MobList() : nullptr;
    if (!mobs)
        return nullptr;
    // All mobs are searched for a weaning before any transfer is looked at, so a weaning match in
    // the last mob still wins over an offspring transfer in the first.
    for (int i = 0; i < mobs->Count(); ++i) {
        const TMatingList& matings = mobs->Mobs(i)->Matings();
        for (int m = 0; m < matings.Count(); ++m)
            if (matings.Matings(m)->Wean().MobFemale() == own)
                return mobs->Mobs(i);
    }
    for (int i = 0; i < mobs->Count(); ++i)
        for (TMobEvent* event : mobs->Mobs(i)->Events().All()) {
            // The cast also serves as the type test: it gives nullptr for an event that is not a
            // transfer out.
            auto* transfer = dynamic_cast<TTransferOut*>(event);
            if (transfer && !transfer->IsNull() && transfer->IsOffspring() &&
                transfer->Dest().Mob().Target() == own)
                return mobs->Mobs(i);
        }
    return nullptr;
}

TBirth3* TBirth4::NearestBirth3()
{
    TMob* dam = DamMob();
    if (!dam)
        return nullptr;
    TBirth3* nearest = nullptr;
    double gap = 0;
    for (TMobEvent* event : dam->Events().All())
        if (event->EventType() == etBirth3 && !event->IsNull()) {
            const double distance = std::fabs(event->EventDate() - EventDate());
            // The strict comparison keeps the first event met when two are equally near. For a
            // record on day 100 and births on days 90 and 110, that is the earlier one as long as
            // All() runs in date order. Testing nearest first lets the opening gap of 0 do no
            // harm.
            if (!nearest || distance < gap) {
                nearest = static_cast<TBirth3*>(event);
                gap = distance;
            }
        }
    return nearest;
}

void TBirth4::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    FNumber.ReadStream(Stream);
    FWeight.ReadStream(Stream);
}

void TBirth4::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    FNumber.WriteStream(Stream);
    FWeight.WriteStream(Stream);
}
