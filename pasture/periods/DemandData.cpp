/*
 * Carries each operation on a farm record, such as adding, joining, copying or cutting, through
 * three groups: the land and denominator fields, the pair of stock records, and the stock classes
 * matched by name. The public methods work out what the operation needs once, such as a span or
 * keep share, and hand it in a lambda to the ForEach helpers. Stock stays outside FieldList, so
 * the methods here deal with it explicitly. The Supplied flag decides whose areas the per-hectare
 * figures divide by.
 */
#include "pasture/periods/DemandData.h"

TDemandData::TDemandData(TPeriodDataOwner AParent)
    : TPeriodData(AParent), FLand(this), FStock(AParent, this), FDenom(this), FStockClasses1(this)
{
    // Called here because a base constructor could not reach this class's override, nor the stock
    // members, which do not exist yet at that point.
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
    FStock.PairWith(X.FStock, Operation);
    const TStockClassDataList& theirs = X.FStockClasses1;
    int next = 0;
    for (int i = 0; i < theirs.Count(); ++i) {
        // The classes' records lie apart: the next one is fetched while
        // this one is worked.
        if (i + 1 < theirs.Count())
            __builtin_prefetch(theirs.Items(i + 1));
        const TStockClassData& their = *theirs.Items(i);
        FStockClasses1.FindOrCreateFrom(their.Name(), next).PairWith(their, Operation);
    }
}

template<class TDo> void TDemandData::ForEachField(const TDemandData& X, TDo Do)
{
    // Checks only the constant, not the calls below: a new field needs its own line here, an entry
    // in FieldList and a higher FieldTotal.
    static_assert(FieldTotal == 19, "every field of the record is here");
    Do(FLand.TotalArea(), X.FLand.TotalArea());
    Do(FLand.CashCropArea(), X.FLand.CashCropArea());
    Do(FLand.ConsCropArea(), X.FLand.ConsCropArea());
    Do(FLand.FeedCropArea(), X.FLand.FeedCropArea());
    Do(FLand.GrazeArea(), X.FLand.GrazeArea());
    Do(FLand.PGRAdjusted(), X.FLand.PGRAdjusted());
    Do(FLand.PGRSimple(), X.FLand.PGRSimple());
    Do(FLand.NArea(), X.FLand.NArea());
    Do(FLand.NAmount(), X.FLand.NAmount());
    Do(FLand.NResponse(), X.FLand.NResponse());
    Do(FLand.NGrowth(), X.FLand.NGrowth());
    Do(FLand.NGrowthArea(), X.FLand.NGrowthArea());
    Do(FLand.RawCropArea(), X.FLand.RawCropArea());
    Do(FLand.RawNArea(), X.FLand.RawNArea());
    Do(FLand.TargetCover(), X.FLand.TargetCover());
    Do(FLand.TargetCoverMin(), X.FLand.TargetCoverMin());
    Do(FLand.TargetCoverMax(), X.FLand.TargetCoverMax());
    Do(FDenom.GrazeArea(), X.FDenom.GrazeArea());
    Do(FDenom.TotalArea(), X.FDenom.TotalArea());
}

template<class TDo> void TDemandData::ForEachStock(TDo Do)
{
    ForEachRecord(Do);
    for (int i = 0; i < FStockClasses1.Count(); ++i)
        FStockClasses1.Items(i)->ForEachRecord(Do);
}

void TDemandData::AddFrom(const TPeriodData& X)
{
    // The spans, read once: the classes' records share this record's days.
    const auto& x = static_cast<const TDemandData&>(X);
    const TSpanShare share(Span(), X.Span());
    ForEachField(x, [&share](auto& Mine, const auto& Theirs) {
        // The lambda is generic, so each field's own AddOf is chosen at compile time.
        if (!AddsNothing(Mine, Theirs))
            Mine.AddOf(Theirs, share);
    });
    ForEachStockOf(x, [&share](TStockData& Mine, const TStockData& Theirs) { Mine.AddShare(Theirs, share); });
}

void TDemandData::CalculateDeficits(float StartMet, float FinishMet, float MeanMet)
{
    ForEachStock([=](TStockData& Stock) { Stock.DM().CalculateDeficits(StartMet, FinishMet, MeanMet); });
}

void TDemandData::AddAdjacent(const TPeriodData& X, bool IsFirst, bool IsLast)
{
    TPeriodData::AddAdjacent(X, IsFirst, IsLast);
    const auto& x = static_cast<const TDemandData&>(X);
    ForEachStockOf(x, [IsFirst, IsLast](TStockData& Mine, const TStockData& Theirs) {
        Mine.AddAdjacent(Theirs, IsFirst, IsLast);
    });
    // One supplied part is enough: later parts without supplied areas do not reset the flag, only
    // Clear does.
    if (x.FDenom.Supplied())
        FDenom.SetSupplied(true);
}

void TDemandData::CopyFrom(const TPeriodData& X)
{
    const auto& x = static_cast<const TDemandData&>(X);
    ForEachField(x, [](auto& Mine, const auto& Theirs) { Mine.CopyOf(Theirs); });
    FStock.CopyFrom(x.FStock);
    // Emptied first so that classes X lacks do not survive the copy.
    FStockClasses1.Clear();
    for (int i = 0; i < x.FStockClasses1.Count(); ++i) {
        const TStockClassData& their = *x.FStockClasses1.Items(i);
        FStockClasses1.Insert(their.Name(), their.Index())
            ->PairWith(their, [](TStockData& Mine, const TStockData& Theirs) { Mine.CopyFrom(Theirs); });
    }
}

void TDemandData::KeepFirst(float ADays)
{
    // Days() must still give the uncut length, so the period's dates may change only afterwards.
    // Keeping the first 4 of 10 days on a line from rate 20 to 30 ends at 20 + 0.4 * 10 = 24.
    const TKeepShare keep(ADays, Days());
    // The record stands in as its own partner, and the second argument is ignored.
    ForEachField(*this, [&keep](auto& Mine, const auto&) { Mine.KeepFirstOf(keep); });
    ForEachStock([&keep](TStockData& Stock) { Stock.KeepFirst(keep); });
}

void TDemandData::KeepLast(float ADays)
{
    // The counterpart of KeepFirst: keeping the last 6 of those 10 days starts at 30 - 0.6 * 10 =
    // 24, so the two parts meet at the same rate.
    const TKeepShare keep(ADays, Days());
    ForEachField(*this, [&keep](auto& Mine, const auto&) { Mine.KeepLastOf(keep); });
    ForEachStock([&keep](TStockData& Stock) { Stock.KeepLast(keep); });
}

void TDemandData::Clear()
{
    TPeriodData::Clear();
    FStock.Clear();
    FStockClasses1.Clear();
    // From here the areas come from the land again until others are supplied.
    FDenom.SetSupplied(false);
}

// Lists the same fields in the same order as ForEachField, but as base pointers for code that
// needs no concrete type.
std::span<TPeriodField* const> TDemandData::FieldList(TFieldBuffer& Buffer) const
{
    return ListFields(Buffer, FLand.TotalArea(), FLand.CashCropArea(), FLand.ConsCropArea(),
                      FLand.FeedCropArea(), FLand.GrazeArea(), FLand.PGRAdjusted(), FLand.PGRSimple(),
                      FLand.NArea(), FLand.NAmount(), FLand.NResponse(), FLand.NGrowth(), FLand.NGrowthArea(),
                      FLand.RawCropArea(), FLand.RawNArea(), FLand.TargetCover(), FLand.TargetCoverMin(),
                      FLand.TargetCoverMax(), FDenom.GrazeArea(), FDenom.TotalArea());
}
