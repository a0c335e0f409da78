#include "core/undo/Clock.h"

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
    return DateTimeFromQt(QDateTime::fromMSecsSinceEpoch(utc + offsetMs, Qt::UTC));
}

TClockOverride::TClockOverride(TClockSource NewSource)
    : FPrevious(std::exchange(Source(), std::move(NewSource)))
{}

TClockOverride::~TClockOverride()
{
    Source() = std::move(FPrevious);
}
