/*
 * Stores and reloads one identifier string, through an undoable field, as its whole record.
 */
#include "events/CRSEvent.h"

TCRSEvent::TCRSEvent(TUndoObject* AParent) : TUndoObject(AParent), FID(this) {}

void TCRSEvent::ReadStream(TStream& Stream)
{
    FID.ReadStream(Stream);
}

void TCRSEvent::WriteStream(TStream& Stream)
{
    FID.WriteStream(Stream);
}
