/*
 * Names the stages of a mating by the species of the mob that holds them and lets a moved event
 * re-date its stage. Each date setter stores the date through TMobEvent first, then passes it on
 * if editing is allowed and a mating is attached.
 */
#include "events/mating/MatingEvent.h"

#include "events/EventList.h"
#include "events/mating/Mating.h"
#include "livestock/Mob.h"

TMatingEvent::TMatingEvent(TUndoObject* AParent) : TMobEvent(AParent) {}

bool TMatingEvent::InSheepMob() const
{
    const TEventList* list = List();
    // Without a list or a mob the answer is false, so such an event gets the cattle wording.
    const TMob* mob = list ? list->Mob() : nullptr;
    return mob && mob->Species() == spSheep;
}

void TMate::SetEventDate(TDateTime Value)
{
    TMobEvent::SetEventDate(Value);
    if (CanEditDate() && Mating())
        Mating()->SetMateDate(Value);
}

QString TScan::Description() const
{
    return InSheepMob() ? QStringLiteral("Scanning") : QStringLiteral("Preg. Testing");
}

void TScan::SetEventDate(TDateTime Value)
{
    TMobEvent::SetEventDate(Value);
    if (CanEditDate() && Mating())
        Mating()->Scan().SetScanDate(Value);
}

QString TBirth::Description() const
{
    return InSheepMob() ? QStringLiteral("Lambing") : QStringLiteral("Calving");
}

void TWeanOut::SetEventDate(TDateTime Value)
{
    TMobEvent::SetEventDate(Value);
    if (CanEditDate() && Mating())
        Mating()->SetWeanDate(Value);
}

float TWeanOut::TotWeight() const
{
    TMating* mating = Mating();
    if (!mating)
        return 0;
    TMateWean& wean = mating->Wean();
    return static_cast<float>(wean.NumMale()) * wean.WtMale() +
           static_cast<float>(wean.NumFemale()) * wean.WtFemale();
}
