#pragma once

#include "core/calendar/RecordPool.h"
#include "pasture/periods/StockData.h"

#include <QString>

#include <memory>
#include <vector>

// The stock figures of one stock class inside a farm record, on the farm and
// including stock grazed off it.
//
// Most classes have no stock grazed off the farm, and then both records
// hold the same figures, to the bit: every figure added to one was added to
// the other in the same order. So a class keeps its record including stock
// off the farm apart only from the first figure that is not of stock on the
// farm, and until then answers its record on the farm for it. Every change
// to a class's figures goes through ForStock, PairWith or ForEachRecord,
// which work the records the class keeps alike, or through either record
// asked for to be written, which makes the class keep the two apart from
// that moment, each holding what it held.
class TStockClassData : public TPooledRecord
{
public:
    // AIndex is the class's place in the stock-class scheme.
    TStockClassData(TDemandData* AParent, const QString& AName, int AIndex);
    ~TStockClassData();
    TStockClassData(const TStockClassData&) = delete;
    TStockClassData& operator=(const TStockClassData&) = delete;

    TDemandData* Parent() const { return FParent; }
    const QString& Name() const { return FName; }
    // Line x 100 + rule of the class's first rule in the scheme; 0 when the
    // scheme does not make the class.
    int Index() const { return FIndex; }
    // Either record asked for to be written: both are kept apart from here
    // on.
    TStockData& StockOnFarm()
    {
        OwnStockInclOffFarm();
        return FStockOnFarm;
    }
    const TStockData& StockOnFarm() const { return FStockOnFarm; }
    TStockData& StockInclOffFarm() { return OwnStockInclOffFarm(); }
    const TStockData& StockInclOffFarm() const
    {
        return FStockInclOffFarm ? *FStockInclOffFarm : FStockOnFarm;
    }
    TStockData& Stock(bool IncludeOffFarm) { return IncludeOffFarm ? StockInclOffFarm() : StockOnFarm(); }
    const TStockData& Stock(bool IncludeOffFarm) const
    {
        return IncludeOffFarm ? StockInclOffFarm() : FStockOnFarm;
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
    // Do(mine, X's) for the record on the farm and for the one including
    // stock off it, each with X's of the same kind.
    template<class TDo> void PairWith(const TStockClassData& X, TDo Do)
    {
        // Apart before the record on the farm changes, when X's are apart.
        if (X.FStockInclOffFarm)
            OwnStockInclOffFarm();
        Do(FStockOnFarm, X.FStockOnFarm);
        if (FStockInclOffFarm)
            Do(*FStockInclOffFarm, X.StockInclOffFarm());
    }
    // Do(record) for each record the class keeps.
    template<class TDo> void ForEachRecord(TDo Do)
    {
        Do(FStockOnFarm);
        if (FStockInclOffFarm)
            Do(*FStockInclOffFarm);
    }

private:
    // The record including stock off the farm, made apart as a copy of the
    // one on the farm when it is not yet.
    TStockData& OwnStockInclOffFarm();

    QString FName;
    int FIndex;
    TStockData FStockOnFarm;
    // nullptr while it holds what FStockOnFarm holds.
    std::unique_ptr<TStockData> FStockInclOffFarm;
    TDemandData* FParent;
};

// The stock classes of a farm record in the order of the current
// stock-class scheme. Every period of every run adds its classes into many
// records, most of them fresh: a record holds a score of classes at most, so
// a class is found by reading the names in turn (names copied from one
// another share their text, and compare without reading it), with no table
// to build for each record, and a new one is put straight into its place
// rather than sorting the list again.
class TStockClassDataList
{
public:
    explicit TStockClassDataList(TDemandData* AParent) : FParent(AParent) {}
    TStockClassDataList(const TStockClassDataList&) = delete;
    TStockClassDataList& operator=(const TStockClassDataList&) = delete;

    TDemandData* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TStockClassData* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // The class of that name exactly; nullptr when the list has none.
    TStockClassData* FindByName(const QString& AName) const;
    // The class of that name exactly, made in its scheme place when missing;
    // among classes of one place it goes last.
    TStockClassData* FindOrCreateByName(const QString& AName);
    // FindOrCreateByName, looking first at the class at Next, where a list
    // of the same classes in the same order has its next one; Next moves on
    // past the class answered.
    TStockClassData& FindOrCreateFrom(const QString& AName, int& Next);
    // Frees every class.
    void Clear();
    // By scheme place, classes of one place in their present order: the
    // order the list keeps anyway.
    void Sort();

private:
    friend class TDemandData;
    // A new class after those of its place.
    TStockClassData* Insert(const QString& AName, int AIndex);

    std::vector<std::unique_ptr<TStockClassData>> FList;
    TDemandData* FParent;
};
