#include "core/undo/Clock.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

TClockSource& Source()
{
    static TClockSource source;
    return source;
}

} // namespace

TDateTime Now()
{
    if (const TClockSource& source = Source())
        return source();
    // Every undoable change is stamped, and asking for the local time reads
    // the time-zone file each time: the zone's offset is asked for again
    // only once a minute.
    static qint64 offsetAsked = 0;
    static qint64 offsetMs = 0;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    if (offsetAsked == 0 || utc < offsetAsked || utc - offsetAsked >= 60000) {
        offsetMs = qint64{QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()} * 1000;
        offsetAsked = utc;
    }
    // The clock reads whole milliseconds, and an undo goes back to the moment
    // its step began: a step begun in the same millisecond as the previous
    // step's changes would take those back too. So a reading is always just
    // after the last one, unless the clock was set back by more than a second
    // (the end of daylight saving), which is read as it stands.
    static qint64 lastLocal = 0;
    static TDateTime last = 0;
    const qint64 local = utc + offsetMs;
    const TDateTime now = DateTimeFromMSecs(local);
    const bool setBack = local < lastLocal - 1000;
    last = now > last || setBack ? now : std::nextafter(last, std::numeric_limits<TDateTime>::infinity());
    lastLocal = local;
    return last;
}

TClockOverride::TClockOverride(TClockSource NewSource)
    : FPrevious(std::exchange(Source(), std::move(NewSource)))
{}

TClockOverride::~TClockOverride()
{
    Source() = std::move(FPrevious);
}
