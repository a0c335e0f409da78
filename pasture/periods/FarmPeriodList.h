#pragma once

#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/UnmetHeld.h"

// The farm periods of a block, an enterprise, a plan or all farms, built by
// the owner's run from the periods of its parts.
class TFarmPeriodList : public TDataPeriodList<TFarmPeriod, TFarmPeriodSet>
{
public:
    using TDataPeriodList::TDataPeriodList;

    // What the pasture model left unmet, the list holds from which handing
    // (the lists of the plan and its enterprises).
    TUnmetHeld& UnmetHeld() { return FUnmetHeld; }

private:
    TUnmetHeld FUnmetHeld;
};
