#include "pasture/periods/StockData.h"

#include "core/farm/Plan.h"
#include "livestock/MobPeriod.h"
#include "pasture/SupplementList.h"
#include "pasture/periods/DemandData.h"
#include "pasture/periods/Pools.h"

namespace {

constexpr std::array<TPeriodPos, 3> StockPositions{ppStart, ppMean, ppFinish};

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
      FTransferOut(this), FAdjust(this), FFinal(this, false, true), FDemandData(ADemandData),
      FOnFarm(AOnFarm), FFields{&FInitial,
                                &FFinal,
                                &FDM,
                                &FDMPot,
                                &FDMK,
                                &FDMSheep,
                                &FDMBeef,
                                &FDMDeer,
                                &FDMWaste,
                                &FMinCov,
                                &FNumber,
                                &FLiveWt,
                                &FBodyWtGain,
                                &FVelvet,
                                &FWoolShorn,
                                &FBought,
                                &FSold,
                                &FWeanIn,
                                &FWeanOut,
                                &FDied,
                                &FTransferIn,
                                &FTransferOut,
                                &FAgeIn,
                                &FAgeOut,
                                &FDenom.GrazeArea(),
                                &FDenom.TotalArea(),
                                &FAdjust}
{}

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

void TStockData::AddFrom(const TPeriodData& X)
{
    AddShare(static_cast<const TStockData&>(X), TSpanShare(Span(), X.Span()));
}

void TStockData::AddShare(const TStockData& X, const TSpanShare& Share)
{
    static_assert(FieldTotal == 27, "every field of the record is added here");
    for (auto [mine, theirs] :
         {std::pair{&FInitial, &X.FInitial}, std::pair{&FFinal, &X.FFinal}, std::pair{&FBought, &X.FBought},
          std::pair{&FSold, &X.FSold}, std::pair{&FWeanIn, &X.FWeanIn}, std::pair{&FWeanOut, &X.FWeanOut},
          std::pair{&FDied, &X.FDied}, std::pair{&FTransferIn, &X.FTransferIn},
          std::pair{&FTransferOut, &X.FTransferOut}, std::pair{&FAgeIn, &X.FAgeIn},
          std::pair{&FAgeOut, &X.FAgeOut}, std::pair{&FAdjust, &X.FAdjust}})
        mine->AddTransaction(*theirs, Share);
    FDM.AddDM(X.FDM, Share);
    for (auto [mine, theirs] :
         {std::pair{&FDMPot, &X.FDMPot}, std::pair{&FDMK, &X.FDMK}, std::pair{&FDMSheep, &X.FDMSheep},
          std::pair{&FDMBeef, &X.FDMBeef}, std::pair{&FDMDeer, &X.FDMDeer}, std::pair{&FDMWaste, &X.FDMWaste},
          std::pair{&FMinCov, &X.FMinCov}, std::pair{&FNumber, &X.FNumber}, std::pair{&FLiveWt, &X.FLiveWt},
          std::pair{&FDenom.GrazeArea(), &X.FDenom.GrazeArea()},
          std::pair{&FDenom.TotalArea(), &X.FDenom.TotalArea()}})
        mine->AddCompound(*theirs, Share);
    for (auto [mine, theirs] : {std::pair{&FBodyWtGain, &X.FBodyWtGain}, std::pair{&FVelvet, &X.FVelvet},
                                std::pair{&FWoolShorn, &X.FWoolShorn}})
        mine->AddSimple(*theirs, Share);
}

void TStockData::FillFromMobPeriod(const TMobPeriod& X)
{
    const float days = Days();
    const auto head = static_cast<float>(X.Number());

    FNumber.SetAllTotals(days * head);
    FLiveWt.Start().SetTotal(days * head * X.StartLiveWt());
    FLiveWt.Finish().SetTotal(X.EndLiveWt() * head * days);
    FLiveWt.SetTotal(X.MeanLiveWt() * head * days);
    FBodyWtGain.SetTotal(days * head * X.BodyWtGain());

    const TPlan* plan = GetPlanOf(ListOwner());
    const float suppShare = plan ? plan->Supps().PctOfDemand(X.MonthCode()) / 100 : 0;
    for (const TPeriodPos position : StockPositions) {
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
        const float access = At(FDMK, position).DailyPerHead();
        At(FMinCov, position)
            .SetTotal(access <= 0.000001f
                          ? 0
                          : At(net, position).DailyPerHead() * X.DailyDM(position) * days / access);
    }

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
