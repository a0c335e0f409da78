#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/MissingValue.h"

// What the outside nutrient-budget model needs of a plan beyond its blocks:
// the farm's region, blank until entered. Nothing in the model reads it.
class TOverseerPlanFields : public TFarmObject
{
public:
    static constexpr int RegionCount = 17;

    explicit TOverseerPlanFields(TUndoObject* AParent = nullptr);

    // A region number 1 to 17, or blank.
    TMissingInteger& Region() { return FRegion; }
    const TMissingInteger& Region() const { return FRegion; }
    // The region's name; empty when blank or not 1 to 17.
    QString RegionAsString() const;
    // The name of region 1 to 17; empty for any other number.
    static QString RegionName(int Region);

    // The region's flag and number; no name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TMissingInteger FRegion;
};
