#pragma once

#include "pasture/periods/CompoundField.h"
#include "pasture/periods/CoverField.h"

class TDemandData;

// The land figures of a farm record: areas (hectares times days), growth
// rates (kg DM a day times days over the grazed area), nitrogen, and the
// target cover lines (kg DM per ha times the grazed area). The fields live in
// the farm record.
class TLandData
{
public:
    explicit TLandData(TDemandData* AParent);
    TLandData(const TLandData&) = delete;
    TLandData& operator=(const TLandData&) = delete;

    TDemandData* Parent() const { return FParent; }
    TCompoundField& TotalArea() { return FTotalArea; }
    const TCompoundField& TotalArea() const { return FTotalArea; }
    TCompoundField& CashCropArea() { return FCashCropArea; }
    const TCompoundField& CashCropArea() const { return FCashCropArea; }
    // Conservation crops.
    TCompoundField& ConsCropArea() { return FConsCropArea; }
    const TCompoundField& ConsCropArea() const { return FConsCropArea; }
    TCompoundField& FeedCropArea() { return FFeedCropArea; }
    const TCompoundField& FeedCropArea() const { return FFeedCropArea; }
    TCompoundField& GrazeArea() { return FGrazeArea; }
    const TCompoundField& GrazeArea() const { return FGrazeArea; }
    TCompoundField& PGRAdjusted() { return FPGRAdjusted; }
    const TCompoundField& PGRAdjusted() const { return FPGRAdjusted; }
    TCompoundField& PGRSimple() { return FPGRSimple; }
    const TCompoundField& PGRSimple() const { return FPGRSimple; }
    TCompoundField& NArea() { return FNArea; }
    const TCompoundField& NArea() const { return FNArea; }
    // kg N.
    TCompoundField& NAmount() { return FNAmount; }
    const TCompoundField& NAmount() const { return FNAmount; }
    TCompoundField& NResponse() { return FNResponse; }
    const TCompoundField& NResponse() const { return FNResponse; }
    TCompoundField& NGrowth() { return FNGrowth; }
    const TCompoundField& NGrowth() const { return FNGrowth; }
    TCompoundField& NGrowthArea() { return FNGrowthArea; }
    const TCompoundField& NGrowthArea() const { return FNGrowthArea; }
    // The crop and nitrogen areas before ValidateAreas.
    TCompoundField& RawCropArea() { return FRawCropArea; }
    const TCompoundField& RawCropArea() const { return FRawCropArea; }
    TCompoundField& RawNArea() { return FRawNArea; }
    const TCompoundField& RawNArea() const { return FRawNArea; }
    TCoverField& TargetCover() { return FTargetCover; }
    const TCoverField& TargetCover() const { return FTargetCover; }
    TCoverField& TargetCoverMin() { return FTargetCoverMin; }
    const TCoverField& TargetCoverMin() const { return FTargetCoverMin; }
    TCoverField& TargetCoverMax() { return FTargetCoverMax; }
    const TCoverField& TargetCoverMax() const { return FTargetCoverMax; }

    // Cash, feed and conservation crop hectares.
    float CropArea() const;
    // The total hectares less cash crops, not below 0.
    float EffectiveArea() const;
    // Adjusted and nitrogen growth, kg DM per grazed ha a day.
    float PGRWithN() const;

    // Crops larger than the land shrink to it, and nitrogen growth to the
    // land the crops leave free; only the totals change.
    void ValidateAreas();

private:
    TDemandData* FParent;
    TCompoundField FTotalArea;
    TCompoundField FCashCropArea;
    TCompoundField FConsCropArea;
    TCompoundField FFeedCropArea;
    TCompoundField FGrazeArea;
    TCompoundField FPGRAdjusted;
    TCompoundField FPGRSimple;
    TCompoundField FNArea;
    TCompoundField FNAmount;
    TCompoundField FNResponse;
    TCompoundField FNGrowth;
    TCompoundField FNGrowthArea;
    TCompoundField FRawCropArea;
    TCompoundField FRawNArea;
    TCoverField FTargetCover;
    TCoverField FTargetCoverMin;
    TCoverField FTargetCoverMax;
};
