/*
 * Caches the object behind a name until the name changes, an undo runs or the reference is
 * touched.
 */
#include "core/remote/ResolveObject.h"

#include "core/stream/Stream.h"

TResolveObject::TResolveObject(TUndoObject* AParent) : TUndoObject(AParent), FName(this) {}

void TResolveObject::SetName(const QString& Value)
{
    if (Value == Name())
        return;
    FName.SetValue(Value);
    Touch();
}

TUndoObject* TResolveObject::Target()
{
    // The flag, not the pointer, marks the answer as cached, so a lookup that found nothing is not
    // repeated either.
    if (!FResolved && FOnGetTarget) {
        FOnGetTarget(this, FTarget);
        FResolved = true;
    }
    return FTarget;
}

void TResolveObject::SetTarget(TUndoObject* Value)
{
    FTarget = Value;
    FResolved = true;
}

void TResolveObject::Touch()
{
    FResolved = false;
    FTarget = nullptr;
}

void TResolveObject::Clear()
{
    SetName(QString());
    // SetName() returns early when the name is already empty, which would leave a target cached.
    Touch();
}

void TResolveObject::Undo(TDateTime BackTo)
{
    TUndoObject::Undo(BackTo);
    Touch();
}

void TResolveObject::ReadStream(TStream& Stream)
{
    SetName(Stream.ReadString());
}

void TResolveObject::WriteStream(TStream& Stream)
{
    Stream.WriteString(Name());
}
