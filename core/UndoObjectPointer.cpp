/*
 * Streams an object reference as its index in a list; ReadStream restores only the number, so
 * Resolve has to run afterwards to set the pointer.
 */
#include "core/UndoObjectPointer.h"

#include "core/Stream.h"
#include "core/UndoList.h"

void TUndoObjectPointer::ReadStream(TStream& Stream)
{
    FIndex = Stream.ReadInt32();
}

void TUndoObjectPointer::WriteStream(TStream& Stream)
{
    // -1 stands for no object, which Resolve turns back into null.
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
