/*
 * Loads and stores an old farm-file header and its audit trail as a plain sequence of values.
 * Nothing in the stream marks a field, so the calls must follow the layout exactly, and
 * ReadingFileVersion must be set before reading because it decides which fields are present.
 * Writing ignores that version and produces one fixed layout.
 */
#include "core/farm/RuveloHeader.h"

#include "core/farm/BureauPerson.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

TAuditItem::TAuditItem(TUndoObject* AParent)
    : TStoreObject(AParent), FItemApp(this), FAction(this), FItemDate(this), FItemVersion(this)
{}

void TAuditItem::ReadStream(TStream& Stream)
{
    TStoreObject::ReadStream(Stream);
    FItemApp.ReadStream(Stream);
    FAction.ReadStream(Stream);
    FItemDate.ReadStream(Stream);
    FItemVersion.ReadStream(Stream);
}

void TAuditItem::WriteStream(TStream& Stream)
{
    TStoreObject::WriteStream(Stream);
    FItemApp.WriteStream(Stream);
    FAction.WriteStream(Stream);
    FItemDate.WriteStream(Stream);
    FItemVersion.WriteStream(Stream);
}

TAuditList::TAuditList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TAuditItem>()) {}

TRuveloHeader::TRuveloHeader(TUndoObject* AParent)
    : TStoreObject(AParent), FAuditList(this), FBureauEmail(this), FBureauName(this), FLockedUntil(this),
      FLockedBy(this), FFarmerID(this), FDescription(this), FIsArchive(this), FIsRuvelo(this), FLocked(this)
{}

void TRuveloHeader::ReadStream(TStream& Stream)
{
    const int version = ReadingFileVersion;
    // The return comes before the base class reads its part: such files hold no header, so not one
    // byte may be consumed.
    if (version <= 5574)
        return;
    TStoreObject::ReadStream(Stream);
    if (version > 5575)
        FAuditList.ReadStream(Stream);
    if (version > 5601) {
        FBureauEmail.ReadStream(Stream);
        FBureauName.ReadStream(Stream);
    }
    if (version >= 5601 && version <= 5605) {
        // Both records go into one local and are dropped; only the stream's advance past them
        // counts.
        TBureauPerson person;
        person.ReadStream(Stream);
        person.ReadStream(Stream);
    }
    if (version < 5607)
        Stream.Skip(1 + 8);
    FLockedBy.ReadStream(Stream);
    FLockedUntil.ReadStream(Stream);
    FFarmerID.ReadStream(Stream);
    FDescription.ReadStream(Stream);
    // Before 5578 a byte still stands in this place and must be passed, or FIsRuvelo would be read
    // from it. FLocked then keeps the value it had.
    if (version >= 5578)
        FLocked.ReadStream(Stream);
    else
        Stream.Skip(1);
    FIsRuvelo.ReadStream(Stream);
}

void TRuveloHeader::WriteStream(TStream& Stream)
{
    TStoreObject::WriteStream(Stream);
    FAuditList.WriteStream(Stream);
    FBureauEmail.WriteStream(Stream);
    FBureauName.WriteStream(Stream);
    FLockedBy.WriteStream(Stream);
    FLockedUntil.WriteStream(Stream);
    FFarmerID.WriteStream(Stream);
    FDescription.WriteStream(Stream);
    FLocked.WriteStream(Stream);
    FIsRuvelo.WriteStream(Stream);
}
