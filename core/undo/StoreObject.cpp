/*
 * Gives undoable objects a streamed name and builds captions and paths from the names up the
 * parent chain.
 */
#include "core/undo/StoreObject.h"

TStoreObject::TStoreObject(TUndoObject* AParent) : TUndoObject(AParent), FName(this) {}

void TStoreObject::ReadStream(TStream& Stream)
{
    FName.ReadStream(Stream);
}

void TStoreObject::WriteStream(TStream& Stream)
{
    FName.WriteStream(Stream);
}

QString TStoreObject::Caption()
{
    // The owner's caption is built the same way, so the recursion puts the outermost name first.
    if (Parent())
        if (auto* owner = Parent()->Ancestor<TStoreObject>())
            return owner->Caption() + QLatin1Char(' ') + Name();
    return Name();
}

QString TStoreObject::Ancestry() const
{
    QString result;
    for (const TUndoObject* object = Parent(); object; object = object->Parent()) {
        const auto* store = dynamic_cast<const TStoreObject*>(object);
        if (!store || store->Name().trimmed().isEmpty())
            continue;
        // The walk runs from the inside out, so each name goes in front of the result.
        result = result.isEmpty() ? store->Name() : store->Name() + QLatin1Char(':') + result;
    }
    return result;
}

QString StripExtension(const QString& FileName)
{
    // The first dot counts, so "Farm.old.dat" becomes "Farm".
    const qsizetype dot = FileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? FileName : FileName.left(dot);
}
