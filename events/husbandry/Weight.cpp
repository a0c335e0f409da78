/*
 * Judges how closely the model matches an entered weighing, and loads and saves the weighing.
 */
#include "events/husbandry/Weight.h"

#include "core/stream/FileVersion.h"

#include <cmath>

TWeight::TWeight(TUndoObject* AParent)
    : TMobEvent(AParent), FEstimate(this), FLiveWeight(this), FNumberWeighed(this)
{}

bool TWeight::WithinCooey() const
{
    // The first test excludes a missing weight and a division by zero. At 400 kg, a difference of
    // 27 kg either way (6.75 %) passes and 30 kg (7.5 %) does not.
    return LiveWeight() > 0 && std::fabs(FDelta) / LiveWeight() < 0.07f;
}

void TWeight::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    FLiveWeight.ReadStream(Stream);
    if (ReadingFileVersion >= 6213) {
        FEstimate.ReadStream(Stream);
        FNumberWeighed.ReadStream(Stream);
    }
}

void TWeight::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    FLiveWeight.WriteStream(Stream);
    FEstimate.WriteStream(Stream);
    FNumberWeighed.WriteStream(Stream);
}
