#pragma once

#include "core/undo/FarmObject.h"
#include "pasture/land/Fertiliser.h"
#include "pasture/land/Paddock.h"

// A named area of land in a plan. Its paddocks give it its area; it keeps
// the fertiliser applications spread on it.
class TBlock : public TFarmObject
{
public:
    // 15 paddocks of 100 ha in all, no fertiliser.
    explicit TBlock(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('B'); }

    TFertiliserList& Fertilisers() { return FFertilisers; }
    const TFertiliserList& Fertilisers() const { return FFertilisers; }
    TPaddockList& Paddocks() { return FPaddocks; }
    const TPaddockList& Paddocks() const { return FPaddocks; }

    // The sum of the paddocks' areas, ha.
    float Area() const { return FPaddocks.Area(); }

    // A block's record holds parts this version does not make yet (the
    // plan's block list refuses stored blocks), so a block is neither read
    // nor written: std::logic_error.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TFertiliserList FFertilisers;
    TPaddockList FPaddocks;
};
