/*
 * Links objects into a tree and passes work along it in both directions: SaveSnapshot, Purge and
 * Undo go down through the child list, while NotifyChange climbs the parent chain until a
 * suppressed or suspended object stops it. Construction and destruction keep the sibling links,
 * which hold no ownership. Copying and file access are built on each class's own ReadStream and
 * WriteStream, with the whole content held in memory between object and file.
 */
#include "core/undo/UndoObject.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/FileWrite.h"
#include "core/stream/Stream.h"
#include "core/undo/Random.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <typeinfo>

TUndoObject::TUndoObject(TUndoObject* AParent) : FParent(AParent), FUniqueID(DrawUniqueID())
{
    JoinParent();
}

std::int32_t TUndoObject::DrawUniqueID()
{
    return static_cast<std::int32_t>(Random(2147483647u));
}

TUndoObject::~TUndoObject()
{
    // Unlinks while the parent pointer is still set; the parent's list would otherwise keep a
    // dangling child.
    LeaveParent();
    // Children that outlive their parent (none that it owns) keep no link
    // into it.
    for (TUndoObject* child = FFirstChild; child;) {
        // Read before the child's links are cleared, since the loop could not go on from a null
        // FNextSibling.
        TUndoObject* next = child->FNextSibling;
        child->FParent = nullptr;
        child->FPrevSibling = child->FNextSibling = nullptr;
        child = next;
    }
}

void TUndoObject::JoinParent()
{
    if (!FParent)
        return;
    FNextSibling = nullptr;
    TUndoObject* first = FParent->FFirstChild;
    if (!first) {
        FParent->FFirstChild = this;
        // An only child is its own last child, so its FPrevSibling points to itself and is never
        // null while it is joined.
        FPrevSibling = this;
        return;
    }
    // Appends without walking the list. With children A and B, joining C finds B through A's back
    // link, sets B's next to C and C's back link to B, then points A's back link at C.
    TUndoObject* last = first->FPrevSibling;
    last->FNextSibling = this;
    FPrevSibling = last;
    first->FPrevSibling = this;
}

void TUndoObject::LeaveParent()
{
    if (!FParent)
        return;
    TUndoObject* first = FParent->FFirstChild;
    // From A, B, C, removing A makes B first and hands it A's back link to C, the last child.
    // Removing C ends the list at B and turns A's back link to B.
    if (this == first)
        FParent->FFirstChild = FNextSibling;
    else
        FPrevSibling->FNextSibling = FNextSibling;
    // The child after takes this one's link back; without one, the first
    // child's link to the last passes to the child before (or goes with the
    // only child).
    if (FNextSibling)
        FNextSibling->FPrevSibling = FPrevSibling;
    else if (this != first)
        first->FPrevSibling = FPrevSibling;
    FPrevSibling = FNextSibling = nullptr;
}

void TUndoObject::SetParent(TUndoObject* AParent)
{
    // Returning here keeps the object's place among its siblings; leaving and joining again would
    // move it to the end.
    if (AParent == FParent)
        return;
    LeaveParent();
    FParent = AParent;
    JoinParent();
}

void TUndoObject::SaveSnapshot()
{
    for (TUndoObject* child = FFirstChild; child; child = child->FNextSibling)
        child->SaveSnapshot();
}

void TUndoObject::Purge(TDateTime Before)
{
    for (TUndoObject* child = FFirstChild; child; child = child->FNextSibling)
        child->Purge(Before);
}

void TUndoObject::Undo(TDateTime BackTo)
{
    for (TUndoObject* child = FFirstChild; child; child = child->FNextSibling)
        child->Undo(BackTo);
}

TUndoObject* TUndoObject::Root()
{
    TUndoObject* object = this;
    while (object->FParent)
        object = object->FParent;
    return object;
}

bool TUndoObject::IsDescendantOf(const TUndoObject* AObject) const
{
    // The walk starts at the object itself, so an object counts as its own descendant; a null
    // AObject gives false.
    for (const TUndoObject* object = this; object; object = object->FParent)
        if (object == AObject)
            return true;
    return false;
}

void TUndoObject::SetSuppressed(bool Value)
{
    // Calls nest: after two with true, it takes two with false to lift the suppression. A surplus
    // false is ignored, so the count never drops below zero.
    if (Value)
        ++FSuppressed;
    else if (FSuppressed > 0)
        --FSuppressed;
}

void TUndoObject::SetSuspended(bool Value)
{
    if (Value) {
        ++FSuspended;
    } else if (FSuspended > 0) {
        --FSuspended;
        // The count is lowered first, because NotifyChange would otherwise take its suspended
        // branch and only set the flag again. However many changes were held back, one
        // notification goes up.
        if (FSuspended == 0 && FChangedWhileSuspended)
            NotifyChange();
    }
}

void TUndoObject::NotifyChange()
{
    // Tested before suspension, so a change made while both hold is dropped and not remembered for
    // the resume.
    if (FSuppressed > 0)
        return;
    if (FSuspended > 0) {
        FChangedWhileSuspended = true;
        return;
    }
    if (FParent)
        FParent->NotifyChange();
    // Cleared once the notification has gone up, so a later suspension without changes ends
    // silently.
    FChangedWhileSuspended = false;
}

void TUndoObject::Assign(TUndoObject& Source)
{
    // Covers both the write and the read, so that version gates in the two see the same file
    // version.
    TReadingVersionScope version(CurrentFileVersion);
    TStream stream;
    Source.WriteStream(stream);
    ReadStream(stream);
}

void TUndoObject::LoadFromFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open \"%1\": %2").arg(FileName, file.errorString()));
    TStream stream(file.readAll());
    // readAll returns whatever bytes it got and reports no failure itself, so the file's error
    // state is asked before ReadStream touches the object.
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(FileName, file.errorString()));
    ReadStream(stream);
}

void TUndoObject::SaveToFile(const QString& FileName)
{
    // The stream is filled in memory first; if WriteStream throws, the file has not been touched.
    TStream stream;
    WriteStream(stream);
    SaveWholeFile(FileName, stream.Data());
}

void TUndoObject::ReadUniqueID(TStream& Stream)
{
    FUniqueID = Stream.ReadInt32();
}

void TUndoObject::WriteUniqueID(TStream& Stream) const
{
    Stream.WriteInt32(FUniqueID);
}

void TUndoObject::ReadStreamTest(TStream& Stream, int Count)
{
    Stream.Skip(Count);
}

void TUndoObject::SaveToXMLFile(const QString& FileName, const QString& RootTag)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    WriteXML(writer, RootTag.isEmpty() ? QStringLiteral("ROOT") : RootTag);
    writer.writeEndDocument();
    SaveWholeFile(FileName, text);
}

void TUndoObject::WriteXML(QXmlStreamWriter& Writer, const QString& Tag)
{
    Writer.writeStartElement(Tag);
    Writer.writeAttribute(QStringLiteral("class"), QString::fromLatin1(typeid(*this).name()));
    // Must come before the children: overrides add attributes, which QXmlStreamWriter accepts only
    // right after the start tag.
    WriteXMLContent(Writer);
    for (int i = 0; i < ChildCount(); ++i)
        if (TUndoObject* child = ChildAt(i))
            child->WriteXML(Writer, QStringLiteral("Item"));
    Writer.writeEndElement();
}

void TUndoObject::WriteXMLContent(QXmlStreamWriter& /*Writer*/) {}
