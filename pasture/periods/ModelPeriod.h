#pragma once

#include "core/app/DefaultColors.h"
#include "pasture/periods/DataPeriod.h"
#include "pasture/periods/EnergyPool.h"
#include "pasture/periods/ModelData.h"
#include "pasture/periods/PasturePoint.h"
#include "pasture/periods/Pools.h"

// One period of a plan's pasture model, a copy of one of the plan's farm
// periods: the pasture state at its start, over it and at its end, its
// record, its daily energy flows and its means.
class TModelPeriod : public TDataPeriod<TModelData>
{
public:
    explicit TModelPeriod(TPeriodList* AParent = nullptr);

    TPasturePoint& Finish() { return FFinish; }
    const TPasturePoint& Finish() const { return FFinish; }
    TPasturePoint& Start() { return FStart; }
    const TPasturePoint& Start() const { return FStart; }
    TPasturePoint& Mean() { return FMean; }
    const TPasturePoint& Mean() const { return FMean; }
    // The composition controlled pasture tends to, per cent.
    TPools& CtrlPct() { return FCtrlPct; }
    const TPools& CtrlPct() const { return FCtrlPct; }
    // The composition pasture out of control tends to, per cent.
    TPools& UnCtrlPct() { return FUnCtrlPct; }
    const TPools& UnCtrlPct() const { return FUnCtrlPct; }
    // kg DM a day.
    TEnergyPool& Supply() { return FSupply; }
    const TEnergyPool& Supply() const { return FSupply; }
    TEnergyPool& Pasture() { return FPasture; }
    const TEnergyPool& Pasture() const { return FPasture; }
    TEnergyPool& Supplement() { return FSupplement; }
    const TEnergyPool& Supplement() const { return FSupplement; }
    TEnergyPool& Demand() { return FDemand; }
    const TEnergyPool& Demand() const { return FDemand; }

    // Mean daily decay, kg DM per ha.
    float Decay() const { return FDecay; }
    void SetDecay(float Value) { FDecay = Value; }
    // The share of the ME demand met, 0 to 1.
    float DemandMet() const { return FDemandMet; }
    void SetDemandMet(float Value) { FDemandMet = Value; }
    // Mean daily DM and standard DM eaten per grazed ha.
    float Eaten() const { return FEaten; }
    void SetEaten(float Value) { FEaten = Value; }
    float EatenStdDM() const { return FEatenStdDM; }
    void SetEatenStdDM(float Value) { FEatenStdDM = Value; }
    // Per ha; the pasture model leaves them 0.
    float NetGrowth() const { return FNetGrowth; }
    void SetNetGrowth(float Value) { FNetGrowth = Value; }
    float NetGrowthStdDM() const { return FNetGrowthStdDM; }
    void SetNetGrowthStdDM(float Value) { FNetGrowthStdDM = Value; }
    // Nitrogen growth, kg DM per grazed ha a day.
    float NGR() const { return FNGR; }
    void SetNGR(float Value) { FNGR = Value; }
    // Head per grazed ha.
    float Number() const { return FNumber; }
    void SetNumber(float Value) { FNumber = Value; }
    // The share of the demand met by supplements.
    float PctSupp() const { return FPctSupp; }
    void SetPctSupp(float Value) { FPctSupp = Value; }
    // Pasture growth, kg DM per grazed ha a day.
    float PGR() const { return FPGR; }
    void SetPGR(float Value) { FPGR = Value; }
    // Residual times area, and area, of the crops ending on the period's
    // last day.
    float CropResidualTot() const { return FCropResidualTot; }
    void SetCropResidualTot(float Value) { FCropResidualTot = Value; }
    float CropResidualArea() const { return FCropResidualArea; }
    void SetCropResidualArea(float Value) { FCropResidualArea = Value; }

    // The whole demand was met.
    bool Feasible() const { return Data().Feed().DemandMetMean() >= 1; }
    // Blue when feasible, else red.
    TRgbColor Color() const;
    // The mean grazed area times the net growth in standard DM.
    float NetSupplyStdDM() const { return Data().GrazeArea(ppMean) * FNetGrowthStdDM; }
    float PGRWithN() const { return FPGR + FNGR; }

    // The target share of green (stem) of pasture controlled to the degree
    // AControlled, from the period's compositions; Day is not used.
    float TargetGreen1(int Day, float AControlled) const;
    float TargetStem1(int Day, float AControlled) const;
    // The same from the start and finish points, in a straight line over
    // the period's days; Day counts from 0.
    float TargetGreen2(int Day, float AControlled) const;
    float TargetStem2(int Day, float AControlled) const;

private:
    float Target2(int Day, float AControlled, float (TPastureGSD::*Pool)() const) const;

    TPasturePoint FFinish;
    TPasturePoint FStart;
    TPasturePoint FMean;
    TPools FCtrlPct;
    float FDecay = 0;
    float FDemandMet = 0;
    float FEaten = 0;
    float FEatenStdDM = 0;
    float FNetGrowth = 0;
    float FNetGrowthStdDM = 0;
    float FNGR = 0;
    float FNumber = 0;
    float FPctSupp = 0;
    float FPGR = 0;
    TPools FUnCtrlPct;
    TEnergyPool FSupply;
    TEnergyPool FPasture;
    TEnergyPool FSupplement;
    TEnergyPool FDemand;
    float FCropResidualTot = 0;
    float FCropResidualArea = 0;
};
