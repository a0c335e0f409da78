#pragma once

#include "pasture/periods/CompoundField.h"

class TModelData;

// The feed part of a model record: areas (hectares times days), head times
// days, growth and decay (kg DM over the grazed area), supplement and net
// demand (kg DM times days) and the demand not met. The fields live in the
// model record.
class TFeedData
{
public:
    explicit TFeedData(TModelData* AParent);
    TFeedData(const TFeedData&) = delete;
    TFeedData& operator=(const TFeedData&) = delete;

    TModelData* Parent() const { return FParent; }
    TCompoundField& GrazeArea() { return FGrazeArea; }
    const TCompoundField& GrazeArea() const { return FGrazeArea; }
    TCompoundField& TotalArea() { return FTotalArea; }
    const TCompoundField& TotalArea() const { return FTotalArea; }
    TCompoundField& HeadCount() { return FHeadCount; }
    const TCompoundField& HeadCount() const { return FHeadCount; }
    TCompoundField& GrossGrowth() { return FGrossGrowth; }
    const TCompoundField& GrossGrowth() const { return FGrossGrowth; }
    TCompoundField& Decay() { return FDecay; }
    const TCompoundField& Decay() const { return FDecay; }
    TCompoundField& NetGrowth() { return FNetGrowth; }
    const TCompoundField& NetGrowth() const { return FNetGrowth; }
    TCompoundField& NetGrowthStdDM() { return FNetGrowthStdDM; }
    const TCompoundField& NetGrowthStdDM() const { return FNetGrowthStdDM; }
    TCompoundField& SuppDM() { return FSuppDM; }
    const TCompoundField& SuppDM() const { return FSuppDM; }
    // The net demand copied from the farm period.
    TCompoundField& DMNet() { return FDMNet; }
    const TCompoundField& DMNet() const { return FDMNet; }
    TCompoundField& RateOfGrowth() { return FRateofGrowth; }
    const TCompoundField& RateOfGrowth() const { return FRateofGrowth; }
    // The boost of nitrogen.
    TCompoundField& NBoost() { return FNBoost; }
    const TCompoundField& NBoost() const { return FNBoost; }
    TCompoundField& Deficit() { return FDeficit; }
    const TCompoundField& Deficit() const { return FDeficit; }

    // 1 less the deficit over the net demand, daily, at the start, at the
    // finish and over the period; 1 when there is no net demand.
    float DemandMetStart() const;
    float DemandMetFinish() const;
    float DemandMetMean() const;

private:
    TModelData* FParent;
    TCompoundField FGrazeArea;
    TCompoundField FTotalArea;
    TCompoundField FHeadCount;
    TCompoundField FGrossGrowth;
    TCompoundField FDecay;
    TCompoundField FNetGrowth;
    TCompoundField FNetGrowthStdDM;
    TCompoundField FSuppDM;
    TCompoundField FDMNet;
    TCompoundField FRateofGrowth;
    TCompoundField FNBoost;
    TCompoundField FDeficit;
};
