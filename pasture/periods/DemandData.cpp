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
    int next = 0;
    for (int i = 0; i < theirs.Count(); ++i) {
        const TStockClassData& their = *theirs.Items(i);
        TStockClassData& mine = FStockClasses1.FindOrCreateFrom(their.Name(), next);
        Operation(mine.StockOnFarm(), their.StockOnFarm());
        Operation(mine.StockInclOffFarm(), their.StockInclOffFarm());
    }
}

void TDemandData::AddFrom(const TPeriodData& X)
{
    // The spans, read once: the classes' records share this record's days.
    const auto& x = static_cast<const TDemandData&>(X);
    const TSpanShare share(Span(), X.Span());
    static_assert(FieldTotal == 19, "every field of the record is added here");
    for (auto [mine, theirs] :
         {std::pair{&FLand.TotalArea(), &x.FLand.TotalArea()},
          std::pair{&FLand.CashCropArea(), &x.FLand.CashCropArea()},
          std::pair{&FLand.ConsCropArea(), &x.FLand.ConsCropArea()},
          std::pair{&FLand.FeedCropArea(), &x.FLand.FeedCropArea()},
          std::pair{&FLand.GrazeArea(), &x.FLand.GrazeArea()},
          std::pair{&FLand.PGRAdjusted(), &x.FLand.PGRAdjusted()},
          std::pair{&FLand.PGRSimple(), &x.FLand.PGRSimple()}, std::pair{&FLand.NArea(), &x.FLand.NArea()},
          std::pair{&FLand.NAmount(), &x.FLand.NAmount()},
          std::pair{&FLand.NResponse(), &x.FLand.NResponse()},
          std::pair{&FLand.NGrowth(), &x.FLand.NGrowth()},
          std::pair{&FLand.NGrowthArea(), &x.FLand.NGrowthArea()},
          std::pair{&FLand.RawCropArea(), &x.FLand.RawCropArea()},
          std::pair{&FLand.RawNArea(), &x.FLand.RawNArea()},
          std::pair{&FDenom.GrazeArea(), &x.FDenom.GrazeArea()},
          std::pair{&FDenom.TotalArea(), &x.FDenom.TotalArea()}})
        mine->AddCompound(*theirs, share);
    for (auto [mine, theirs] : {std::pair{&FLand.TargetCover(), &x.FLand.TargetCover()},
                                std::pair{&FLand.TargetCoverMin(), &x.FLand.TargetCoverMin()},
                                std::pair{&FLand.TargetCoverMax(), &x.FLand.TargetCoverMax()}})
        mine->AddCover(*theirs, share);
    ForEachStockOf(x, [&share](TStockData& Mine, const TStockData& Theirs) { Mine.AddShare(Theirs, share); });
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
