#pragma once

#include "pasture/periods/StockPeriodSet.h"
#include "pasture/periods/UnmetHeld.h"

// A mob's stock periods, one per mob period, filled by the mob's run.
class TStockPeriodList : public TDataPeriodList<TStockPeriod, TStockPeriodSet>
{
public:
    using TDataPeriodList::TDataPeriodList;

    // The whole month of the code.
    TStockPeriodSet* MonthsByCode(int Code) { return TDataPeriodList::MonthsByCode(Code, 0); }

    // What the pasture model left unmet, the list holds from which handing.
    TUnmetHeld& UnmetHeld() { return FUnmetHeld; }

private:
    TUnmetHeld FUnmetHeld;
};
