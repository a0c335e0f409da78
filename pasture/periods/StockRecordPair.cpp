/*
 * Makes the second record only when it is needed and drops it when a copy or clear leaves one
 * enough.
 */
#include "pasture/periods/StockRecordPair.h"

TStockData& TStockRecordPair::OwnInclOffFarm()
{
    if (!FInclOffFarm) {
        FInclOffFarm = std::make_unique<TStockData>(FOnFarm.Parent(), FOnFarm.DemandData(), false);
        FInclOffFarm->CopyFrom(FOnFarm);
    }
    return *FInclOffFarm;
}

void TStockRecordPair::CopyFrom(const TStockRecordPair& X)
{
    FOnFarm.CopyFrom(X.FOnFarm);
    // Without the reset, a second record kept here would still answer with its old figures.
    if (X.FInclOffFarm)
        OwnInclOffFarm().CopyFrom(*X.FInclOffFarm);
    else
        FInclOffFarm.reset();
}

void TStockRecordPair::Clear()
{
    FOnFarm.Clear();
    FInclOffFarm.reset();
}
