#pragma once

#include "core/StoreList.h"
#include "core/StoreObject.h"

class TFarm;

// The first farm found from Object up its parent chain (Object itself
// included), nullptr outside any farm.
TFarm* FindFarm(TUndoObject* Object);

// A store object that belongs to a farm. The farm is found through the parent
// chain on first use and cached for good (objects never move between farms);
// outside a farm it is looked up again on every call.
class TFarmObject : public TStoreObject
{
public:
    using TStoreObject::TStoreObject;
    TFarm* Farm();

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

private:
    TFarm* FFarm = nullptr;
};
