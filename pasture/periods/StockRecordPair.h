#pragma once

#include "pasture/periods/StockData.h"

#include <memory>

// The stock figures of a farm record or of one of its stock classes twice:
// on the farm, and including stock grazed off it.
//
// Most stock grazes on the farm, and then both records hold the same
// figures, to the bit: every figure added to one was added to the other in
// the same order. So the pair keeps its record including stock off the farm
// apart only from the first figure that is not of stock on the farm, and
// until then answers its record on the farm for it. The records are read as
// they stand; every change goes through ForStock, PairWith or
// ForEachRecord, which work the records the pair keeps alike, or through
// Write, which makes the pair keep the two apart from that moment, each
// holding what it held.
class TStockRecordPair
{
public:
    // ADemandData is the farm record whose areas are the records' areas.
    TStockRecordPair(TPeriodDataOwner AParent, TDemandData* ADemandData) : FOnFarm(AParent, ADemandData, true)
    {}

    const TStockData& OnFarm() const { return FOnFarm; }
    const TStockData& InclOffFarm() const { return FInclOffFarm ? *FInclOffFarm : FOnFarm; }
    const TStockData& Stock(bool IncludeOffFarm) const { return IncludeOffFarm ? InclOffFarm() : FOnFarm; }
    // The record including stock off the farm is kept apart: it may hold
    // other figures than the one on the farm.
    bool KeepsApart() const { return FInclOffFarm != nullptr; }
    // Either record to be written as it stands: both are kept apart from
    // here on.
    TStockData& Write(bool IncludeOffFarm)
    {
        TStockData& inclOffFarm = OwnInclOffFarm();
        return IncludeOffFarm ? inclOffFarm : FOnFarm;
    }

    // Do(record) for each record that stock of a period counts in: both
    // when it is on the farm, else only the one including stock off it.
    template<class TDo> void ForStock(bool OnFarm, TDo Do)
    {
        if (!OnFarm) {
            Do(OwnInclOffFarm());
            return;
        }
        Do(FOnFarm);
        if (FInclOffFarm)
            Do(*FInclOffFarm);
    }
    // Do(mine, X's) for the record on the farm and for the one including
    // stock off it, each with X's of the same kind.
    template<class TDo> void PairWith(const TStockRecordPair& X, TDo Do)
    {
        // Apart before the record on the farm changes, when X's are apart.
        if (X.FInclOffFarm)
            OwnInclOffFarm();
        Do(FOnFarm, X.FOnFarm);
        if (FInclOffFarm)
            Do(*FInclOffFarm, X.InclOffFarm());
    }
    // Do(record) for each record the pair keeps.
    template<class TDo> void ForEachRecord(TDo Do)
    {
        Do(FOnFarm);
        if (FInclOffFarm)
            Do(*FInclOffFarm);
    }
    // Both records X's, kept apart as X's are.
    void CopyFrom(const TStockRecordPair& X);
    // Both records empty, and one again.
    void Clear();

private:
    // The record including stock off the farm, made apart as a copy of the
    // one on the farm when it is not yet.
    TStockData& OwnInclOffFarm();

    TStockData FOnFarm;
    // nullptr while it holds what FOnFarm holds.
    std::unique_ptr<TStockData> FInclOffFarm;
};
