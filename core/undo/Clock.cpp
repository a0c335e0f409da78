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
    return DateTimeFromQt(QDateTime::currentDateTime());
}

TClockOverride::TClockOverride(TClockSource NewSource)
    : FPrevious(std::exchange(Source(), std::move(NewSource)))
{}

TClockOverride::~TClockOverride()
{
    Source() = std::move(FPrevious);
}
