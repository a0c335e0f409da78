#pragma once

#include "pasture/periods/CoverField.h"

class TModelData;

// The pasture part of a model record: the covers of the three pools (kg DM
// per ha times the grazed area), their qualities (MJ ME per kg DM times the
// grazed area, summed over blocks), the minimum cover, and the stock's
// accessibility per head and day. The fields live in the model record.
class TPastureData
{
public:
    explicit TPastureData(TModelData* AParent);
    TPastureData(const TPastureData&) = delete;
    TPastureData& operator=(const TPastureData&) = delete;

    TModelData* Parent() const { return FParent; }
    TCoverField& GreenCover() { return FGreenCover; }
    const TCoverField& GreenCover() const { return FGreenCover; }
    TCoverField& DeadCover() { return FDeadCover; }
    const TCoverField& DeadCover() const { return FDeadCover; }
    TCoverField& StemCover() { return FStemCover; }
    const TCoverField& StemCover() const { return FStemCover; }
    TCoverField& GreenQuality() { return FGreenQuality; }
    const TCoverField& GreenQuality() const { return FGreenQuality; }
    TCoverField& DeadQuality() { return FDeadQuality; }
    const TCoverField& DeadQuality() const { return FDeadQuality; }
    TCoverField& StemQuality() { return FStemQuality; }
    const TCoverField& StemQuality() const { return FStemQuality; }
    TCoverField& MinCover() { return FMinCover; }
    const TCoverField& MinCover() const { return FMinCover; }
    TCoverField& Accessibility() { return FAccessibility; }
    const TCoverField& Accessibility() const { return FAccessibility; }

    // kg DM per grazed ha. Writing scales the three pools to the new cover;
    // with no cover, or the cover it has, nothing changes.
    float StartCover() const;
    void SetStartCover(float Value);
    float FinishCover() const;
    void SetFinishCover(float Value);
    // kg DM over the grazed area.
    float StartCoverTotal() const;
    float FinishCoverTotal() const;
    // The cover's quality, MJ ME per kg DM; 0 without cover.
    float StartMD() const;
    float FinishMD() const;
    // Cover less stem, per grazed ha.
    float StartNonStem() const;
    float FinishNonStem() const;
    // The pool's share of the start cover in per cent; 0 without cover.
    float StartPctGreen() const;
    float StartPctDead() const;
    float StartPctStem() const;

private:
    TCoverField FGreenCover;
    TCoverField FDeadCover;
    TCoverField FStemCover;
    TCoverField FGreenQuality;
    TCoverField FDeadQuality;
    TCoverField FStemQuality;
    TCoverField FMinCover;
    TCoverField FAccessibility;
    TModelData* FParent;
};
