#pragma once

#include "pasture/periods/DataPeriod.h"
#include "pasture/periods/DemandData.h"

// One farm period of a block, an enterprise, a plan or all farms.
class TFarmPeriod : public TDataPeriod<TDemandData>
{
public:
    using TDataPeriod::TDataPeriod;
};
