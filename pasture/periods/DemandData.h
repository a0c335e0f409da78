#pragma once

#include "pasture/periods/DenomData.h"
#include "pasture/periods/LandData.h"
#include "pasture/periods/StockClassData.h"
#include "pasture/periods/StockData.h"
#include "pasture/periods/StockRecordPair.h"

// The farm record of one period of a block, an enterprise, a plan or all
// farms: the land, the stock on the farm and including stock grazed off it
// (kept as one record until stock off the farm comes, TStockRecordPair),
// the stock of each class, and supplied area denominators. The stock
// records are read as they stand and written through ForStock,
// ForEachRecord or StockToWrite.
class TDemandData : public TPeriodData
{
public:
    explicit TDemandData(TPeriodDataOwner AParent);

    static constexpr int FieldTotal = 19;

    TLandData& Land() { return FLand; }
    const TLandData& Land() const { return FLand; }
    const TStockData& StockOnFarm() const { return FStock.OnFarm(); }
    const TStockData& StockInclOffFarm() const { return FStock.InclOffFarm(); }
    const TStockData& Stock(bool IncludeOffFarm) const { return FStock.Stock(IncludeOffFarm); }
    // Either record to be written as it stands: both are kept apart from
    // here on.
    TStockData& StockToWrite(bool IncludeOffFarm) { return FStock.Write(IncludeOffFarm); }
    bool KeepsOffFarmApart() const { return FStock.KeepsApart(); }
    template<class TDo> void ForStock(bool OnFarm, TDo Do) { FStock.ForStock(OnFarm, Do); }
    template<class TDo> void ForEachRecord(TDo Do) { FStock.ForEachRecord(Do); }
    TDenomData& Denom() { return FDenom; }
    const TDenomData& Denom() const { return FDenom; }
    TStockClassDataList& StockClasses1() { return FStockClasses1; }
    const TStockClassDataList& StockClasses1() const { return FStockClasses1; }

    // Each stock record, and each of every class, takes as unmet the shares
    // of its net demand not met at the start, at the finish and over the
    // period (TDMField::CalculateDeficits).
    void CalculateDeficits(float StartMet, float FinishMet, float MeanMet);

    // The fields, both stock records, then each class of X into the class
    // of its name here, made when missing.
    void AddFrom(const TPeriodData& X) override;
    // A set's record joined from records whose areas were supplied has them
    // supplied too.
    void AddAdjacent(const TPeriodData& X, bool IsFirst, bool IsLast) override;
    // The classes become copies of X's.
    void CopyFrom(const TPeriodData& X) override;
    void KeepFirst(float ADays) override;
    void KeepLast(float ADays) override;
    // Also empties the classes and forgets supplied denominators.
    void Clear() override;

protected:
    std::span<TPeriodField* const> FieldList(TFieldBuffer& Buffer) const override;
    // The supplied areas, else the land's.
    float GetGrazeArea(TPeriodPos Position) const override;
    float GetTotalArea(TPeriodPos Position) const override;
    float GetHeadCount(TPeriodPos Position) const override
    {
        return FStock.OnFarm().Number().DailyAt(Position);
    }

private:
    template<class TOperation> void ForEachStockOf(const TDemandData& X, TOperation Operation);
    // Do(mine, X's) for every field at its own type.
    template<class TDo> void ForEachField(const TDemandData& X, TDo Do);
    // Both stock records and those of every class.
    template<class TDo> void ForEachStock(TDo Do);

    TLandData FLand;
    TStockRecordPair FStock;
    TDenomData FDenom;
    TStockClassDataList FStockClasses1;
};
