#pragma once

#include "pasture/periods/FarmPeriodSet.h"

// The farm periods of a block, an enterprise, a plan or all farms, built by
// the owner's run from the periods of its parts.
class TFarmPeriodList : public TDataPeriodList<TFarmPeriod, TFarmPeriodSet>
{
public:
    using TDataPeriodList::TDataPeriodList;
};
