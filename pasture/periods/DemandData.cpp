#include "pasture/periods/DemandData.h"

TDemandData::TDemandData(TPeriodDataOwner AParent)
    : TPeriodData(AParent), FLand(this), FStockOnFarm(AParent, this, true),
      FStockInclOffFarm(AParent, this, false), FDenom(this),
      FStockClasses1(this), FFields{&FLand.TotalArea(),      &FLand.CashCropArea(),   &FLand.ConsCropArea(),
                                    &FLand.FeedCropArea(),   &FLand.GrazeArea(),      &FLand.PGRAdjusted(),
                                    &FLand.PGRSimple(),      &FLand.NArea(),          &FLand.NAmount(),
                                    &FLand.NResponse(),      &FLand.NGrowth(),        &FLand.NGrowthArea(),
                                    &FLand.RawCropArea(),    &FLand.RawNArea(),       &FLand.TargetCover(),
                                    &FLand.TargetCoverMin(), &FLand.TargetCoverMax(), &FDenom.GrazeArea(),
                                    &FDenom.TotalArea()}
{
    Clear();
}

float TDemandData::GetGrazeArea(TPeriodPos Position) const
{
    return (FDenom.Supplied() ? FDenom.GrazeArea() : FLand.GrazeArea()).DailyAt(Position);
}

float TDemandData::GetTotalArea(TPeriodPos Position) const
{
    return (FDenom.Supplied() ? FDenom.TotalArea() : FLand.TotalArea()).DailyAt(Position);
}

// Operation(mine, theirs) for both stock records, then for every class of X
// in X's order with the class of its name here.
template<class TOperation> void TDemandData::ForEachStockOf(const TDemandData& X, TOperation Operation)
{
    Operation(FStockOnFarm, X.FStockOnFarm);
    Operation(FStockInclOffFarm, X.FStockInclOffFarm);
    const TStockClassDataList& theirs = X.FStockClasses1;
    for (int i = 0; i < theirs.Count(); ++i) {
        const TStockClassData& their = *theirs.Items(i);
        TStockClassData& mine = *FStockClasses1.FindOrCreateByName(their.Name());
        Operation(mine.StockOnFarm(), their.StockOnFarm());
        Operation(mine.StockInclOffFarm(), their.StockInclOffFarm());
    }
}

void TDemandData::AddFrom(const TPeriodData& X)
{
    TPeriodData::AddFrom(X);
    ForEachStockOf(static_cast<const TDemandData&>(X),
                   [](TStockData& Mine, const TStockData& Theirs) { Mine.AddFrom(Theirs); });
}

void TDemandData::AddAdjacent(const TPeriodData& X, bool IsFirst, bool IsLast)
{
    TPeriodData::AddAdjacent(X, IsFirst, IsLast);
    ForEachStockOf(static_cast<const TDemandData&>(X),
                   [IsFirst, IsLast](TStockData& Mine, const TStockData& Theirs) {
                       Mine.AddAdjacent(Theirs, IsFirst, IsLast);
                   });
}

void TDemandData::CopyFrom(const TPeriodData& X)
{
    const auto& x = static_cast<const TDemandData&>(X);
    TPeriodData::CopyFrom(X);
    FStockOnFarm.CopyFrom(x.FStockOnFarm);
    FStockInclOffFarm.CopyFrom(x.FStockInclOffFarm);
    FStockClasses1.Clear();
    for (int i = 0; i < x.FStockClasses1.Count(); ++i) {
        const TStockClassData& their = *x.FStockClasses1.Items(i);
        TStockClassData& mine = *FStockClasses1.Insert(their.Name(), their.Index());
        mine.StockOnFarm().CopyFrom(their.StockOnFarm());
        mine.StockInclOffFarm().CopyFrom(their.StockInclOffFarm());
    }
}

void TDemandData::KeepFirst(float ADays)
{
    TPeriodData::KeepFirst(ADays);
    FStockOnFarm.KeepFirst(ADays);
    FStockInclOffFarm.KeepFirst(ADays);
    for (int i = 0; i < FStockClasses1.Count(); ++i) {
        FStockClasses1.Items(i)->StockOnFarm().KeepFirst(ADays);
        FStockClasses1.Items(i)->StockInclOffFarm().KeepFirst(ADays);
    }
}

void TDemandData::KeepLast(float ADays)
{
    TPeriodData::KeepLast(ADays);
    FStockOnFarm.KeepLast(ADays);
    FStockInclOffFarm.KeepLast(ADays);
    for (int i = 0; i < FStockClasses1.Count(); ++i) {
        FStockClasses1.Items(i)->StockOnFarm().KeepLast(ADays);
        FStockClasses1.Items(i)->StockInclOffFarm().KeepLast(ADays);
    }
}

void TDemandData::Clear()
{
    TPeriodData::Clear();
    FStockOnFarm.Clear();
    FStockInclOffFarm.Clear();
    FStockClasses1.Clear();
    FDenom.SetSupplied(false);
}
