#include "events/mating/MatingHistory.h"

#include "core/stream/Stream.h"
#include "events/acquire/Acquire.h"

TMatingHistory::TMatingHistory(TUndoObject* AParent)
    : TItemlessList(AParent, QStringLiteral("dairy matings")), FOnceADay(this)
{}

std::int32_t TMatingHistory::Number() const
{
    if (const auto* owner = dynamic_cast<const TAcquire*>(Parent()))
        return owner->Adult().Number();
    return FNumber;
}

void TMatingHistory::Clear()
{
    TItemlessList::Clear();
    SetOnceADay(false);
    FNumber = 0;
}

void TMatingHistory::ReadStream(TStream& Stream)
{
    TItemlessList::ReadStream(Stream);
    FOnceADay.ReadStream(Stream);
    Stream.Skip(8);
}

void TMatingHistory::WriteStream(TStream& Stream)
{
    TItemlessList::WriteStream(Stream);
    FOnceADay.WriteStream(Stream);
    Stream.WriteInt32(0);
    Stream.WriteInt32(0);
}
