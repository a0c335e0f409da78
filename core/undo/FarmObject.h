#pragma once

#include "core/undo/StoreList.h"
#include "core/undo/StoreObject.h"

class TCalendar;
class TFarm;

// The first farm found from Object up its parent chain (Object itself
// included), nullptr outside any farm.
TFarm* FindFarm(TUndoObject* Object);
// The calendar of the first farm up the parent chain, or of the farm data
// root for objects outside every farm; nullptr when there is neither.
TCalendar* FindCalendar(TUndoObject* Object);

// A store object that belongs to a farm. The farm is found through the parent
// chain on first use and cached for good (objects never move between farms);
// outside a farm it is looked up again on every call.
class TFarmObject : public TStoreObject
{
public:
    using TStoreObject::TStoreObject;
    TFarm* Farm();
    // The owning farm's calendar; nullptr outside a farm.
    TCalendar* Cal();

private:
    TFarm* FFarm = nullptr;
};

// The list counterpart of TFarmObject: the base of every list of the farm
// model. (The data root's list of open farms is a different class.)
class TFarmList : public TStoreList
{
public:
    using TStoreList::TStoreList;
    TFarm* Farm();
    TCalendar* Cal();

private:
    TFarm* FFarm = nullptr;
};
