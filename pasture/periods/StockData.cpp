/*
 * Holds one period's stock figures and works on them field by field. FillFromMobPeriod writes them
 * from a mob's period; AddFrom, CopyFrom and the keep methods go through ForEachField, which pairs
 * each field with its match in another record. Daily figures are stored as rates times days, so
 * the fill multiplies by days and readers divide again. Areas come from the farm record when there
 * is one, and the head count from FNumber.
 */
#include "pasture/periods/StockData.h"

#include "core/farm/Plan.h"
#include "livestock/MobPeriod.h"
#include "pasture/SupplementList.h"
#include "pasture/periods/DemandData.h"
#include "pasture/periods/Pools.h"

namespace {

constexpr std::array<TPeriodPos, 3> StockPositions{ppStart, ppMean, ppFinish};

// The field itself stands for the mean, so a position that is neither start nor finish ends there.
TSimpleField& At(TCompoundField& Field, TPeriodPos Position)
{
    return Position == ppStart ? Field.Start() : Position == ppFinish ? Field.Finish() : Field;
}

const TSimpleField& At(const TCompoundField& Field, TPeriodPos Position)
{
    return Position == ppStart ? Field.Start() : Position == ppFinish ? Field.Finish() : Field;
}

} // namespace

TStockData::TStockData(TPeriodDataOwner AParent, TDemandData* ADemandData, bool AOnFarm)
    : TPeriodData(AParent), FDenom(this), FDM(this), FDMPot(this), FDMK(this), FDMSheep(this), FDMBeef(this),
      FDMDeer(this), FDMWaste(this), FMinCov(this), FNumber(this), FLiveWt(this), FBodyWtGain(this),
      FVelvet(this), FWoolShorn(this), FAgeIn(this), FAgeOut(this), FBought(this), FSold(this),
      FInitial(this, true, false), FWeanIn(this), FWeanOut(this), FDied(this), FTransferIn(this),
      FTransferOut(this), FAdjust(this), FFinal(this, false, true), FDemandData(ADemandData), FOnFarm(AOnFarm)
{}

// Lists the same 27 fields as ForEachField in another order; a field added to the record belongs
// in both, and in FieldTotal.
std::span<TPeriodField* const> TStockData::FieldList(TFieldBuffer& Buffer) const
{
    return ListFields(Buffer, FInitial, FFinal, FDM, FDMPot, FDMK, FDMSheep, FDMBeef, FDMDeer, FDMWaste,
                      FMinCov, FNumber, FLiveWt, FBodyWtGain, FVelvet, FWoolShorn, FBought, FSold, FWeanIn,
                      FWeanOut, FDied, FTransferIn, FTransferOut, FAgeIn, FAgeOut, FDenom.GrazeArea(),
                      FDenom.TotalArea(), FAdjust);
}

float TStockData::GetGrazeArea(TPeriodPos Position) const
{
    if (FDemandData)
        return FDemandData->GrazeArea(Position);
    return FDenom.Supplied() ? FDenom.GrazeArea().DailyAt(Position) : 0;
}

float TStockData::GetTotalArea(TPeriodPos Position) const
{
    if (FDemandData)
        return FDemandData->TotalArea(Position);
    return FDenom.Supplied() ? FDenom.TotalArea().DailyAt(Position) : 0;
}

// Deaths and adjustments are in neither sum. Opening with 10000 kg, buying 2000, selling 3000 and
// closing with 9500 gives 12500 - 12000 = 500.
template<class TGet> float TStockData::WeightChange(TGet Weight) const
{
    const float out =
        Weight(FSold) + Weight(FFinal) + Weight(FTransferOut) + Weight(FWeanOut) + Weight(FAgeOut);
    const float in =
        Weight(FInitial) + Weight(FBought) + Weight(FTransferIn) + Weight(FWeanIn) + Weight(FAgeIn);
    return out - in;
}

float TStockData::LiveWtChange() const
{
    return WeightChange([](const TTransactionField& f) { return f.TotLiveWt(); });
}

float TStockData::CarcassWtChange() const
{
    return WeightChange([](const TTransactionField& f) { return f.TotCarcassWt(); });
}

float TStockData::WoolWtChange() const
{
    return WeightChange([](const TTransactionField& f) { return f.TotWoolWt(); });
}

template<class TDo> void TStockData::ForEachField(const TStockData& X, TDo Do)
{
    // In the order the fields lie in memory, so that a record is read and
    // written front to back; each field's cells are worked on their own.
    static_assert(FieldTotal == 27, "every field of the record is here");
    Do(FDenom.TotalArea(), X.FDenom.TotalArea());
    Do(FDenom.GrazeArea(), X.FDenom.GrazeArea());
    Do(FDM, X.FDM);
    Do(FDMPot, X.FDMPot);
    Do(FDMK, X.FDMK);
    Do(FDMSheep, X.FDMSheep);
    Do(FDMBeef, X.FDMBeef);
    Do(FDMDeer, X.FDMDeer);
    Do(FDMWaste, X.FDMWaste);
    Do(FMinCov, X.FMinCov);
    Do(FNumber, X.FNumber);
    Do(FLiveWt, X.FLiveWt);
    Do(FBodyWtGain, X.FBodyWtGain);
    Do(FVelvet, X.FVelvet);
    Do(FWoolShorn, X.FWoolShorn);
    Do(FAgeIn, X.FAgeIn);
    Do(FAgeOut, X.FAgeOut);
    Do(FBought, X.FBought);
    Do(FSold, X.FSold);
    Do(FInitial, X.FInitial);
    Do(FWeanIn, X.FWeanIn);
    Do(FWeanOut, X.FWeanOut);
    Do(FDied, X.FDied);
    Do(FTransferIn, X.FTransferIn);
    Do(FTransferOut, X.FTransferOut);
    Do(FAdjust, X.FAdjust);
    Do(FFinal, X.FFinal);
}

void TStockData::AddFrom(const TPeriodData& X)
{
    // X must be a TStockData, as the cast is unchecked; the share relates this record's span to
    // X's.
    AddShare(static_cast<const TStockData&>(X), TSpanShare(Span(), X.Span()));
}

void TStockData::AddShare(const TStockData& X, const TSpanShare& Share)
{
    ForEachField(X, [&Share](auto& Mine, const auto& Theirs) {
        if (!AddsNothing(Mine, Theirs))
            Mine.AddOf(Theirs, Share);
    });
}

void TStockData::AddAdjacent(const TPeriodData& X, bool IsFirst, bool IsLast)
{
    TPeriodData::AddAdjacent(X, IsFirst, IsLast);
    // The flag is only raised here: joining a record without supplied areas does not lower it.
    if (static_cast<const TStockData&>(X).FDenom.Supplied())
        FDenom.SetSupplied(true);
}

void TStockData::CopyFrom(const TPeriodData& X)
{
    // Only fields are copied; FDemandData and FOnFarm stay, so a record can take the figures of
    // one with another role.
    ForEachField(static_cast<const TStockData&>(X),
                 [](auto& Mine, const auto& Theirs) { Mine.CopyOf(Theirs); });
}

void TStockData::KeepFirst(float ADays)
{
    KeepFirst(TKeepShare(ADays, Days()));
}

void TStockData::KeepLast(float ADays)
{
    KeepLast(TKeepShare(ADays, Days()));
}

void TStockData::KeepFirst(const TKeepShare& Keep)
{
    ForEachField(*this, [&Keep](auto& Mine, const auto&) { Mine.KeepFirstOf(Keep); });
}

void TStockData::KeepLast(const TKeepShare& Keep)
{
    ForEachField(*this, [&Keep](auto& Mine, const auto&) { Mine.KeepLastOf(Keep); });
}

void TStockData::FillFromMobPeriod(const TMobPeriod& X)
{
    const float days = Days();
    const auto head = static_cast<float>(X.Number());

    // Set first, because the per-head figures below divide by the head count, which GetHeadCount
    // takes from FNumber. With 50 head over 30 days the total is 1500, and 1500 / 30 gives 50
    // again.
    FNumber.SetAllTotals(days * head);
    // Weighted by head and days: 50 head of 400 kg over 30 days store 600000, which DailyPerHead
    // turns back into 400.
    FLiveWt.Start().SetTotal(days * head * X.StartLiveWt());
    FLiveWt.Finish().SetTotal(X.EndLiveWt() * head * days);
    FLiveWt.SetTotal(X.MeanLiveWt() * head * days);
    FBodyWtGain.SetTotal(days * head * X.BodyWtGain());

    const TPlan* plan = GetPlanOf(ListOwner());
    // A percentage of 20 gives a share of 0.2; without a plan the share is 0.
    const float suppShare = plan ? plan->Supps().PctOfDemand(X.MonthCode()) / 100 : 0;
    for (const TPeriodPos position : StockPositions) {
        // DailyDM is used as the whole mob's rate, so head is not multiplied in as it is for the
        // per-head figures below.
        const float demand = days * X.DailyDM(position);
        At(FDM.Demand(), position).SetTotal(demand);
        At(FDMWaste, position).SetTotal(X.DailyMEWastePerHead(position) * head * days / StdMJPerKg);
        At(FDM.Supp(), position).SetTotal(suppShare * demand);
        At(FDMPot, position).SetTotal(X.PotDailyDMForLWGPerHead(position) * head * days);
        At(FDMK, position).SetTotal(X.Accessibility(position) * head * days);
    }
    // The minimum cover the stock need, weighted by what they eat off
    // pasture; stock with no access to pasture need none.
    const TCompoundField& net = FDM.Net();
    for (const TPeriodPos position : StockPositions) {
        // Reads back the accessibility stored in FDMK above; with no head DailyPerHead gives 0,
        // and the cover becomes 0 too.
        const float access = At(FDMK, position).DailyPerHead();
        // With net demand 8 per head, access 0.5, mob demand 500 a day and 30 days the total is 8
        // * 500 * 30 / 0.5 = 240000; over the 15000 of demand that is 16, the unweighted 8 / 0.5.
        // The threshold keeps a near-zero access from being a divisor.
        At(FMinCov, position)
            .SetTotal(access <= 0.000001f
                          ? 0
                          : At(net, position).DailyPerHead() * X.DailyDM(position) * days / access);
    }

    // FTransferIn, FAgeIn and FAgeOut are not in this table and keep what they held. The wool
    // weights of sheep are filled from the same table further down.
    const std::array<std::pair<TTransactionField*, TStockTransaction>, 9> moves{{{&FBought, stBought},
                                                                                 {&FSold, stSold},
                                                                                 {&FInitial, stInitial},
                                                                                 {&FFinal, stFinal},
                                                                                 {&FWeanIn, stWeanIn},
                                                                                 {&FWeanOut, stWeanOut},
                                                                                 {&FTransferOut, stTrOut},
                                                                                 {&FDied, stDied},
                                                                                 {&FAdjust, stAdjust}}};
    for (const auto& [field, transaction] : moves) {
        field->SetCount(X.TotalNumber(transaction));
        field->SetTotLiveWt(X.TotalLiveWt(transaction));
        field->SetTotCarcassWt(X.TotalCarcassWt(transaction));
    }

    const auto fillSpeciesDemand = [&](TCompoundField& Field) {
        for (const TPeriodPos position : StockPositions)
            At(Field, position).SetTotal(days * X.DailyDM(position));
    };
    // Only the field of the mob's own species is written; the others are not cleared. Dairy has no
    // field of its own here, so its demand is in FDM alone.
    switch (X.Species()) {
    case spSheep:
        fillSpeciesDemand(FDMSheep);
        FWoolShorn.SetTotal(X.WoolShorn());
        for (const auto& [field, transaction] : moves)
            field->SetTotWoolWt(X.TotalWoolWt(transaction));
        break;
    case spBeef:
        fillSpeciesDemand(FDMBeef);
        break;
    case spDeer:
        fillSpeciesDemand(FDMDeer);
        FVelvet.SetTotal(X.Velvet());
        break;
    case spDairy:
        break;
    }
}
