/*
 * Sums and limits a farm record's land areas and gives its growth per grazed hectare.
 * ValidateAreas changes the area fields, while the other methods here only read them.
 */
#include "pasture/periods/LandData.h"

#include "pasture/periods/DemandData.h"

#include <algorithm>

TLandData::TLandData(TDemandData* AParent)
    : FParent(AParent), FTotalArea(AParent), FCashCropArea(AParent), FConsCropArea(AParent),
      FFeedCropArea(AParent), FGrazeArea(AParent), FPGRAdjusted(AParent), FPGRSimple(AParent),
      FNArea(AParent), FNAmount(AParent), FNResponse(AParent), FNGrowth(AParent), FNGrowthArea(AParent),
      FRawCropArea(AParent), FRawNArea(AParent), FTargetCover(AParent), FTargetCoverMin(AParent),
      FTargetCoverMax(AParent)
{}

float TLandData::CropArea() const
{
    return FCashCropArea.Daily() + FFeedCropArea.Daily() + FConsCropArea.Daily();
}

float TLandData::EffectiveArea() const
{
    return std::max(FTotalArea.Daily() - FCashCropArea.Daily(), 0.0f);
}

float TLandData::PGRWithN() const
{
    return FPGRAdjusted.DailyPerGrazeHa() + FNGrowth.DailyPerGrazeHa();
}

void TLandData::ValidateAreas()
{
    const float total = FTotalArea.Daily();
    const float crops = CropArea();
    if (crops > total && crops > 0) {
        // A total of 100 and crops of 125 give 0.8, so the three crops keep their proportions to
        // each other.
        const float scale = total / crops;
        for (TCompoundField* area : {&FCashCropArea, &FFeedCropArea, &FConsCropArea})
            area->SetTotal(area->Total() * scale);
    }
    // Crops are summed again because they may just have shrunk. With 100 ha, 70 of crops and 40 of
    // nitrogen growth, the growth area is scaled by 30/40.
    const float free = total - CropArea();
    const float nitrogen = FNGrowthArea.Daily();
    if (nitrogen > free && nitrogen > 0)
        FNGrowthArea.SetTotal(FNGrowthArea.Total() * free / nitrogen);
}
