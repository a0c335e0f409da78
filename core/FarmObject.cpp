/*
 * Climbs the parent chain to the farm; objects and lists keep a found farm but retry after
 * nullptr.
 */
#include "core/FarmObject.h"

TFarm* FindFarm(TUndoObject* Object)
{
    for (; Object; Object = Object->Parent())
        if (TFarm* farm = Object->AsFarm())
            return farm;
    return nullptr;
}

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
