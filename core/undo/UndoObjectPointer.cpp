/*
 * Turns a reference into a list index for the stream and back into a pointer once the list's items
 * exist.
 */
#include "core/undo/UndoObjectPointer.h"

#include "core/stream/Stream.h"
#include "core/undo/UndoList.h"

void TUndoObjectPointer::ReadStream(TStream& Stream)
{
    FIndex = Stream.ReadInt32();
}

void TUndoObjectPointer::WriteStream(TStream& Stream)
{
    FIndex = (FDataList && FValue) ? FDataList->IndexOf(FValue) : -1;
    Stream.WriteInt32(FIndex);
}

void TUndoObjectPointer::Resolve()
{
    if (FDataList && FIndex >= 0 && FIndex < FDataList->Count())
        SetValue(FDataList->Items(FIndex));
    else
        SetValue(nullptr);
}

void TUndoObjectPointer::ResolveChecked(const char* What)
{
    const int count = FDataList ? FDataList->Count() : 0;
    // With three items, -1 to 2 pass and 3 is refused; plain Resolve would quietly turn it into
    // null.
    if (FIndex < -1 || FIndex >= count)
        TStream::Damaged(QStringLiteral("it names an unknown %1 (%2)").arg(QLatin1String(What)).arg(FIndex));
    Resolve();
}
