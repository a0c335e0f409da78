#pragma once

#include "core/calendar/MonthArray.h"
#include "core/undo/ItemlessList.h"

// A plan's blocks of land. Blocks themselves are not built yet: the list
// holds none and a file whose plan holds blocks is refused. What the list
// keeps of its own is here: the measured end-of-month covers of older files,
// waiting to become cover events, and the plan's initial cover.
class TBlockList : public TItemlessList
{
public:
    explicit TBlockList(TUndoObject* AParent = nullptr);

    // With no blocks, the initial cover last set on the list (kg DM per ha).
    float InitialCover() const { return FInitialCover; }
    // Kept for the blocks to come; with no blocks only a change notification.
    void SetInitialCover(float Value);

    // The end-of-month covers read from files of 6112 to 6383.
    TMonthSingleArray& ActualEndCoverTmp() { return FActualEndCoverTmp; }
    // Each kept cover above 0 of a real month becomes the plan's cover event
    // on the end day of its month part, an average-only cover of that value.
    void ConvertCovers();

    // The count of blocks (refused when not 0); then, for files of 6112 to
    // 6135, twelve end covers by calendar month, for 6136 to 6383 the end
    // covers as a month array, which only the 6.3.71 layout writes.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TMonthSingleArray FActualEndCoverTmp;
    float FInitialCover = 0;
};
