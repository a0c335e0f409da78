/*
 * Holds a scan as four counts, of dry, single, twin and triplet dams, and derives the total and
 * the percentage from them.
 */
#include "events/mating/OldScan.h"

#include "core/stream/Stream.h"
#include "events/mating/MatingRound.h"

TOldScan::TOldScan(TUndoObject* AParent)
    : TMobEvent(AParent), FNumberDry(this), FNumberSingle(this), FNumberTwin(this), FNumberTriplet(this)
{}

QString TOldScan::Caption()
{
    const std::int32_t scanned = NumberScanned();
    return scanned > 0 ? QStringLiteral("Scan ") + QString::number(scanned) : QStringLiteral("Scan None");
}

// A negative count is not stored; the field keeps its value and only the change is notified.
void TOldScan::SetCount(TUndoInteger& Field, std::int32_t Value)
{
    if (Value < 0)
        NotifyChange();
    else
        Field.SetValue(Value);
}

std::int32_t TOldScan::NumberScanned() const
{
    // The first term is widened, so the whole sum runs in 64 bits before it is clamped.
    return ClampCount(std::int64_t{NumberDry()} + NumberSingle() + NumberTwin() + NumberTriplet());
}

float TOldScan::PregPercent() const
{
    const std::int32_t scanned = NumberScanned();
    if (scanned <= 0)
        return 0;
    // With 10 dry, 40 single, 45 twin and 5 triplet, 40 + 90 + 15 = 145 foetuses over 100 scanned
    // give 145.
    const double foetuses = static_cast<double>(NumberSingle()) + 2.0 * NumberTwin() + 3.0 * NumberTriplet();
    return static_cast<float>(foetuses * 100 / scanned);
}

void TOldScan::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    FNumberDry.ReadStream(Stream);
    FNumberSingle.ReadStream(Stream);
    FNumberTwin.ReadStream(Stream);
    FNumberTriplet.ReadStream(Stream);
}

void TOldScan::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    FNumberDry.WriteStream(Stream);
    FNumberSingle.WriteStream(Stream);
    FNumberTwin.WriteStream(Stream);
    FNumberTriplet.WriteStream(Stream);
}
