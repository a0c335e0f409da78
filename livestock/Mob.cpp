#include "livestock/Mob.h"

#include "events/EventList.h"

TMob::TMob(TUndoObject* AParent) : TFarmObject(AParent), FEvents(std::make_unique<TEventList>(this)) {}

TMob::~TMob() = default;
