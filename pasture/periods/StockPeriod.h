#pragma once

#include "pasture/periods/DataPeriod.h"
#include "pasture/periods/StockData.h"

// One stock period of a mob's run: its record is on the farm and in no farm
// record.
class TStockPeriod : public TDataPeriod<TStockData>
{
public:
    using TDataPeriod::TDataPeriod;
};
