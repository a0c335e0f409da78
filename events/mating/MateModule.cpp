/*
 * Gives the stages of a mating what they share: the way to the mating's numbers, the placing of a
 * date against the run and the checked reading of a selector byte.
 */
#include "events/mating/MateModule.h"

#include "core/calendar/Calendar.h"
#include "core/stream/Stream.h"
#include "events/mating/Mating.h"

TMateModule::TMateModule(TMating* AMating) : TFarmObject(AMating), FMating(AMating) {}

TMatingNumbers& TMateModule::Numbers() const
{
    return FMating->Numbers();
}

TEventTiming TMateModule::TimingOf(TDateTime Date)
{
    const TCalendar* cal = Cal();
    if (!cal)
        return etFuture;
    if (Date < cal->Run().StartDate())
        return etPast;
    if (Date < cal->Run().EndDate())
        return etPresent;
    return etFuture;
}

std::uint8_t TMateModule::ReadUserField(TStream& Stream)
{
    const std::uint8_t field = Stream.ReadByte();
    // Checked here because callers cast the byte straight to their enum.
    if (field >= UserFieldCount)
        TStream::Damaged(
            QStringLiteral("a mating stage names an unknown form of its figure (%1)").arg(field));
    return field;
}
