#pragma once

#include "pasture/periods/DenomData.h"
#include "pasture/periods/LandData.h"
#include "pasture/periods/StockClassData.h"
#include "pasture/periods/StockData.h"

#include <memory>

// The farm record of one period of a block, an enterprise, a plan or all
// farms: the land, the stock on the farm and including stock grazed off it,
// the stock of each class, and supplied area denominators.
//
// As a stock class does, the record keeps its stock including stock grazed
// off the farm apart only from the first figure that is not of stock on the
// farm: most farms graze nothing off, and then the two hold the same
// figures, to the bit. The stock records are read as they are; they are
// written through ForStock and ForEachRecord, which work the records the
// farm record keeps alike, or through StockToWrite, which makes the record
// keep the two apart from that moment, each holding what it held.
class TDemandData : public TPeriodData
{
public:
    explicit TDemandData(TPeriodDataOwner AParent);

    static constexpr int FieldTotal = 19;

    TLandData& Land() { return FLand; }
    const TLandData& Land() const { return FLand; }
    const TStockData& StockOnFarm() const { return FStockOnFarm; }
    const TStockData& StockInclOffFarm() const
    {
        return FStockInclOffFarm ? *FStockInclOffFarm : FStockOnFarm;
    }
    const TStockData& Stock(bool IncludeOffFarm) const
    {
        return IncludeOffFarm ? StockInclOffFarm() : FStockOnFarm;
    }
    // Either record to be written as it stands: both are kept apart from
    // here on.
    TStockData& StockToWrite(bool IncludeOffFarm)
    {
        TStockData& inclOffFarm = OwnStockInclOffFarm();
        return IncludeOffFarm ? inclOffFarm : FStockOnFarm;
    }
    // The record including stock off the farm is kept apart: it may hold
    // other figures than the one on the farm.
    bool KeepsOffFarmApart() const { return FStockInclOffFarm != nullptr; }

    // Do(record) for each record that stock of a period counts in: both
    // when it is on the farm, else only the one including stock off it.
    template<class TDo> void ForStock(bool OnFarm, TDo Do)
    {
        if (!OnFarm) {
            Do(OwnStockInclOffFarm());
            return;
        }
        Do(FStockOnFarm);
        if (FStockInclOffFarm)
            Do(*FStockInclOffFarm);
    }
    // Do(record) for each stock record the farm record keeps.
    template<class TDo> void ForEachRecord(TDo Do)
    {
        Do(FStockOnFarm);
        if (FStockInclOffFarm)
            Do(*FStockInclOffFarm);
    }
    TDenomData& Denom() { return FDenom; }
    const TDenomData& Denom() const { return FDenom; }
    TStockClassDataList& StockClasses1() { return FStockClasses1; }
    const TStockClassDataList& StockClasses1() const { return FStockClasses1; }

    // The fields, both stock records, then each class of X into the class
    // of its name here, made when missing.
    void AddFrom(const TPeriodData& X) override;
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
    float GetHeadCount(TPeriodPos Position) const override { return FStockOnFarm.Number().DailyAt(Position); }

private:
    template<class TOperation> void ForEachStockOf(const TDemandData& X, TOperation Operation);
    // Do(mine, X's) for every field at its own type.
    template<class TDo> void ForEachField(const TDemandData& X, TDo Do);
    // Both stock records and those of every class.
    template<class TDo> void ForEachStock(TDo Do);
    // The record including stock off the farm, made apart as a copy of the
    // one on the farm when it is not yet.
    TStockData& OwnStockInclOffFarm();

    TLandData FLand;
    TStockData FStockOnFarm;
    // nullptr while it holds what FStockOnFarm holds.
    std::unique_ptr<TStockData> FStockInclOffFarm;
    TDenomData FDenom;
    TStockClassDataList FStockClasses1;
};
