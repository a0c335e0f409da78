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

void TAuditItem::SaveSnapshot()
{
    TStoreObject::SaveSnapshot();
    FItemApp.SaveSnapshot();
    FAction.SaveSnapshot();
    FItemDate.SaveSnapshot();
    FItemVersion.SaveSnapshot();
}

void TAuditItem::Purge(TDateTime Before)
{
    TStoreObject::Purge(Before);
    FItemApp.Purge(Before);
    FAction.Purge(Before);
    FItemDate.Purge(Before);
    FItemVersion.Purge(Before);
}

void TAuditItem::Undo(TDateTime BackTo)
{
    TStoreObject::Undo(BackTo);
    FItemApp.Undo(BackTo);
    FAction.Undo(BackTo);
    FItemDate.Undo(BackTo);
    FItemVersion.Undo(BackTo);
}

TAuditList::TAuditList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TAuditItem>()) {}

TRuveloHeader::TRuveloHeader(TUndoObject* AParent)
    : TStoreObject(AParent), FAuditList(this), FBureauEmail(this), FBureauName(this), FLockedUntil(this),
      FLockedBy(this), FFarmerID(this), FDescription(this), FIsArchive(this), FIsRuvelo(this), FLocked(this)
{}

void TRuveloHeader::ReadStream(TStream& Stream)
{
    const int version = ReadingFileVersion;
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

std::array<TUndoObject*, 9> TRuveloHeader::Values()
{
    return {&FBureauEmail, &FBureauName, &FLockedUntil, &FLockedBy, &FFarmerID,
            &FDescription, &FIsArchive,  &FIsRuvelo,    &FLocked};
}

void TRuveloHeader::SaveSnapshot()
{
    TStoreObject::SaveSnapshot();
    FAuditList.SaveSnapshot();
    for (TUndoObject* value : Values())
        value->SaveSnapshot();
}

void TRuveloHeader::Purge(TDateTime Before)
{
    TStoreObject::Purge(Before);
    FAuditList.Purge(Before);
    for (TUndoObject* value : Values())
        value->Purge(Before);
}

void TRuveloHeader::Undo(TDateTime BackTo)
{
    TStoreObject::Undo(BackTo);
    FAuditList.Undo(BackTo);
    for (TUndoObject* value : Values())
        value->Undo(BackTo);
}
