/*
 * Finds the farm or calendar an object belongs to by climbing its parent chain, starting with the
 * object itself.
 */
#include "core/undo/FarmObject.h"

TFarm* FindFarm(TUndoObject* Object)
{
    for (; Object; Object = Object->Parent())
        if (TFarm* farm = Object->AsFarm())
            return farm;
    return nullptr;
}

TCalendar* FindCalendar(TUndoObject* Object)
{
    for (; Object; Object = Object->Parent())
        if (TCalendar* calendar = Object->OwnCalendar())
            return calendar;
    return nullptr;
}

namespace {

// Unlike FindCalendar, this stops at the first farm and returns that farm's calendar, so a
// calendar found above or below the farm is never used instead.
TCalendar* FarmCalendar(TUndoObject* Object)
{
    for (; Object; Object = Object->Parent())
        if (Object->AsFarm())
            return Object->OwnCalendar();
    return nullptr;
}

} // namespace

TFarm* TFarmObject::Farm()
{
    if (!FFarm)
        FFarm = FindFarm(this);
    return FFarm;
}

TFarm* TFarmList::Farm()
{
    if (!FFarm)
        FFarm = FindFarm(this);
    return FFarm;
}

TCalendar* TFarmObject::Cal()
{
    return FarmCalendar(this);
}

TCalendar* TFarmList::Cal()
{
    return FarmCalendar(this);
}
