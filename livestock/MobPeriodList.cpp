#include "livestock/MobPeriodList.h"

#include "livestock/Mob.h"

TMobPeriodList::TMobPeriodList(TMob* AMob) : TTypedPeriodList(AMob) {}
