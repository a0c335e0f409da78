#pragma once

#include "pasture/periods/CompoundField.h"
#include "pasture/periods/DMField.h"
#include "pasture/periods/DenomData.h"
#include "pasture/periods/PeriodData.h"
#include "pasture/periods/TransactionField.h"

#include <array>

class TDemandData;
class TMobPeriod;

// The stock figures of one period: numbers, weights, dry matter demand and
// its supplement share, and the stock movements. A mob's run fills one per
// stock period; every farm record holds two (on the farm, and including
// stock grazed off it) and two per stock class. Totals hold rates times
// days unless said otherwise.
class TStockData : public TPeriodData
{
public:
    // ADemandData is the farm record this one lives in, nullptr for a mob's
    // stock period; its areas are this record's areas.
    explicit TStockData(TPeriodDataOwner AParent, TDemandData* ADemandData = nullptr, bool AOnFarm = true);

    static constexpr int FieldTotal = 27;

    TDenomData& Denom() { return FDenom; }
    const TDenomData& Denom() const { return FDenom; }
    TDMField& DM() { return FDM; }
    const TDMField& DM() const { return FDM; }
    // Potential DM intake for live-weight gain.
    TCompoundField& DMPot() { return FDMPot; }
    const TCompoundField& DMPot() const { return FDMPot; }
    // The stock's accessibility: per head times head.
    TCompoundField& DMK() { return FDMK; }
    const TCompoundField& DMK() const { return FDMK; }
    TCompoundField& DMSheep() { return FDMSheep; }
    const TCompoundField& DMSheep() const { return FDMSheep; }
    TCompoundField& DMBeef() { return FDMBeef; }
    const TCompoundField& DMBeef() const { return FDMBeef; }
    TCompoundField& DMDeer() { return FDMDeer; }
    const TCompoundField& DMDeer() const { return FDMDeer; }
    // Wasted energy in standard DM: ME per head / 10.8 times head.
    TCompoundField& DMWaste() { return FDMWaste; }
    const TCompoundField& DMWaste() const { return FDMWaste; }
    // The demand-weighted minimum cover term.
    TCompoundField& MinCov() { return FMinCov; }
    const TCompoundField& MinCov() const { return FMinCov; }
    TCompoundField& Number() { return FNumber; }
    const TCompoundField& Number() const { return FNumber; }
    TCompoundField& LiveWt() { return FLiveWt; }
    const TCompoundField& LiveWt() const { return FLiveWt; }
    TSimpleField& BodyWtGain() { return FBodyWtGain; }
    const TSimpleField& BodyWtGain() const { return FBodyWtGain; }
    // kg harvested in the period.
    TSimpleField& Velvet() { return FVelvet; }
    const TSimpleField& Velvet() const { return FVelvet; }
    TSimpleField& WoolShorn() { return FWoolShorn; }
    const TSimpleField& WoolShorn() const { return FWoolShorn; }
    TTransactionField& AgeIn() { return FAgeIn; }
    const TTransactionField& AgeIn() const { return FAgeIn; }
    TTransactionField& AgeOut() { return FAgeOut; }
    const TTransactionField& AgeOut() const { return FAgeOut; }
    TTransactionField& Bought() { return FBought; }
    const TTransactionField& Bought() const { return FBought; }
    TTransactionField& Sold() { return FSold; }
    const TTransactionField& Sold() const { return FSold; }
    TTransactionField& Initial() { return FInitial; }
    const TTransactionField& Initial() const { return FInitial; }
    TTransactionField& WeanIn() { return FWeanIn; }
    const TTransactionField& WeanIn() const { return FWeanIn; }
    TTransactionField& WeanOut() { return FWeanOut; }
    const TTransactionField& WeanOut() const { return FWeanOut; }
    TTransactionField& Died() { return FDied; }
    const TTransactionField& Died() const { return FDied; }
    TTransactionField& TransferIn() { return FTransferIn; }
    const TTransactionField& TransferIn() const { return FTransferIn; }
    TTransactionField& TransferOut() { return FTransferOut; }
    const TTransactionField& TransferOut() const { return FTransferOut; }
    TTransactionField& Adjust() { return FAdjust; }
    const TTransactionField& Adjust() const { return FAdjust; }
    TTransactionField& Final() { return FFinal; }
    const TTransactionField& Final() const { return FFinal; }
    TDemandData* DemandData() const { return FDemandData; }
    bool OnFarm() const { return FOnFarm; }

    // The period has animals.
    bool Any() const { return FNumber.Daily() > 0; }
    // The weight of what left or closed the period less what opened or
    // came in.
    float LiveWtChange() const;
    float CarcassWtChange() const;
    float WoolWtChange() const;

    // Fills the record from the mob period of the same days: numbers,
    // weights, demand and its supplement share, the species' demand and
    // harvest, and every movement but those in by transfer and by age, which
    // the mob's run adds itself.
    void FillFromMobPeriod(const TMobPeriod& X);

    // Every field of X, cell by cell as the record's fields would, without
    // a virtual call per cell: farm records add, split and copy tens of
    // thousands of these in a run.
    void AddFrom(const TPeriodData& X) override;
    // A set's record joined from records whose areas were supplied has them
    // supplied too.
    void AddAdjacent(const TPeriodData& X, bool IsFirst, bool IsLast) override;
    void CopyFrom(const TPeriodData& X) override;
    void KeepFirst(float ADays) override;
    void KeepLast(float ADays) override;
    // AddFrom, given how the two records share their days.
    void AddShare(const TStockData& X, const TSpanShare& Share);
    void KeepFirst(const TKeepShare& Keep);
    void KeepLast(const TKeepShare& Keep);

protected:
    std::span<TPeriodField* const> FieldList(TFieldBuffer& Buffer) const override;
    // The farm record's areas; else the supplied ones; else 0.
    float GetGrazeArea(TPeriodPos Position) const override;
    float GetTotalArea(TPeriodPos Position) const override;
    float GetHeadCount(TPeriodPos Position) const override { return FNumber.DailyAt(Position); }

private:
    // Do(mine, X's) for every field at its own type.
    template<class TDo> void ForEachField(const TStockData& X, TDo Do);
    template<class TGet> float WeightChange(TGet Weight) const;

    TDenomData FDenom;
    TDMField FDM;
    TCompoundField FDMPot;
    TCompoundField FDMK;
    TCompoundField FDMSheep;
    TCompoundField FDMBeef;
    TCompoundField FDMDeer;
    TCompoundField FDMWaste;
    TCompoundField FMinCov;
    TCompoundField FNumber;
    TCompoundField FLiveWt;
    TSimpleField FBodyWtGain;
    TSimpleField FVelvet;
    TSimpleField FWoolShorn;
    TTransactionField FAgeIn;
    TTransactionField FAgeOut;
    TTransactionField FBought;
    TTransactionField FSold;
    TTransactionField FInitial;
    TTransactionField FWeanIn;
    TTransactionField FWeanOut;
    TTransactionField FDied;
    TTransactionField FTransferIn;
    TTransactionField FTransferOut;
    TTransactionField FAdjust;
    TTransactionField FFinal;
    TDemandData* FDemandData;
    bool FOnFarm;
};
