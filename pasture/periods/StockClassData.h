#pragma once

#include "core/calendar/RecordPool.h"
#include "pasture/periods/StockRecordPair.h"

#include <QString>

#include <memory>
#include <vector>

// The stock figures of one stock class inside a farm record, on the farm and
// including stock grazed off it, kept as one record until stock off the
// farm comes (TStockRecordPair). Either record asked for to be written makes
// the class keep the two apart from that moment.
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
    TStockData& StockOnFarm() { return FStock.Write(false); }
    const TStockData& StockOnFarm() const { return FStock.OnFarm(); }
    TStockData& StockInclOffFarm() { return FStock.Write(true); }
    const TStockData& StockInclOffFarm() const { return FStock.InclOffFarm(); }
    TStockData& Stock(bool IncludeOffFarm) { return FStock.Write(IncludeOffFarm); }
    const TStockData& Stock(bool IncludeOffFarm) const { return FStock.Stock(IncludeOffFarm); }
    bool KeepsOffFarmApart() const { return FStock.KeepsApart(); }

    template<class TDo> void ForStock(bool OnFarm, TDo Do) { FStock.ForStock(OnFarm, Do); }
    template<class TDo> void PairWith(const TStockClassData& X, TDo Do) { FStock.PairWith(X.FStock, Do); }
    template<class TDo> void ForEachRecord(TDo Do) { FStock.ForEachRecord(Do); }

private:
    QString FName;
    int FIndex;
    TStockRecordPair FStock;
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
