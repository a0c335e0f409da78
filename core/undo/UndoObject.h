#pragma once

#include "core/calendar/DateTime.h"
#include "core/calendar/RecordPool.h"

#include <QString>

#include <cstdint>
#include <type_traits>

class QXmlStreamWriter;
class TCalendar;
class TFarm;
class TFarmData;
class TMob;
class TPlan;
class TStream;

// Base of all farm data: one node of the ownership tree under the farm data
// root.
//
// Protocol. Every owner creates its children with itself as parent and
// destroys them with itself; a parent link is a plain pointer. A change of any
// undoable value calls NotifyChange, which climbs the parent chain to the root
// unless an object on the way is suppressed (the change is dropped) or
// suspended (one notification follows the resume that ends the suspension).
// Undo works by time: SaveSnapshot arms every value below an object, each
// value stamps its old value with the wall-clock time at its first change
// after that, and Undo(BackTo) restores what was in force at BackTo.
//
// An object made with a parent joins that parent's children when it is
// constructed and leaves them when it is destroyed (or when SetParent moves
// it), so an owner never lists its values by hand: SaveSnapshot, Purge and
// Undo go to every child in construction order. A class overrides them only
// where it does more than forward, calling the base for the forwarding. A
// value that must not be undone is made without a parent. Streams, in
// contrast, are written out field by field in ReadStream and WriteStream:
// their order and version gates are the file format.
class TUndoObject : public TPooledRecord
{
public:
    explicit TUndoObject(TUndoObject* AParent = nullptr);
    virtual ~TUndoObject();
    TUndoObject(const TUndoObject&) = delete;
    TUndoObject& operator=(const TUndoObject&) = delete;

    TUndoObject* Parent() const { return FParent; }
    // Moves the object to the end of AParent's children.
    void SetParent(TUndoObject* AParent);

    // The topmost object of the parent chain; the object itself without a parent.
    TUndoObject* Root();

    // The object itself when it is a T, else the nearest T up the parent chain.
    template<class T> T* Ancestor()
    {
        for (TUndoObject* object = this; object; object = object->FParent)
            if (T* found = Cast<T>(object))
                return found;
        return nullptr;
    }

    // True when AObject is this object or lies on its parent chain.
    bool IsDescendantOf(const TUndoObject* AObject) const;

    bool Suppressed() const { return FSuppressed > 0; }
    void SetSuppressed(bool Value);
    bool Suspended() const { return FSuspended > 0; }
    void SetSuspended(bool Value);

    std::int32_t UniqueID() const { return FUniqueID; }
    void SetUniqueID(std::int32_t Value) { FUniqueID = Value; }
    // The next identifier of the program's random sequence, as each object
    // draws at construction.
    static std::int32_t DrawUniqueID();

    virtual void NotifyChange();
    void ForceChange() { NotifyChange(); }

    // Makes this object a copy of Source through a stream at the current file
    // version: exactly what a save and a reload would give.
    virtual void Assign(TUndoObject& Source);

    // Reads the whole file, then ReadStream from it. Raises EInOutError.
    void LoadFromFile(const QString& FileName);
    // WriteStream, then the bytes written to the file in one piece; the old
    // file is replaced only when the whole write succeeded.
    void SaveToFile(const QString& FileName);

    virtual void ReadStream(TStream& Stream) = 0;
    virtual void WriteStream(TStream& Stream) = 0;
    // Each forwards to the children in construction order.
    virtual void SaveSnapshot();
    virtual void Purge(TDateTime Before);
    virtual void Undo(TDateTime BackTo);

    // The children joined with this object as parent, in construction order.
    TUndoObject* FirstChild() const { return FFirstChild; }
    TUndoObject* NextSibling() const { return FNextSibling; }

    void ReadUniqueID(TStream& Stream);
    void WriteUniqueID(TStream& Stream) const;
    // Reads Count single bytes and discards them.
    static void ReadStreamTest(TStream& Stream, int Count);

    // The farm this object is or belongs to is found through this hook, so
    // that the core does not depend on the farm's class.
    virtual TFarm* AsFarm() { return nullptr; }
    // The same for the classes the model's runs look for up the parent
    // chain many times a run: a virtual call, where a failed dynamic_cast
    // compares type names all the way down the object's class hierarchy.
    virtual TFarmData* AsFarmData() { return nullptr; }
    virtual TPlan* AsPlan() { return nullptr; }
    virtual TMob* AsMob() { return nullptr; }
    // The calendar that the objects below share: only the farm and the farm
    // data root answer one.
    virtual TCalendar* OwnCalendar() { return nullptr; }

    // Diagnostic dump of a subtree; nothing in the program depends on its form.
    virtual int ChildCount() const { return 0; }
    virtual TUndoObject* ChildAt(int /*Index*/) const { return nullptr; }
    void SaveToXMLFile(const QString& FileName, const QString& RootTag = QString());
    virtual void WriteXML(QXmlStreamWriter& Writer, const QString& Tag);
    virtual void WriteXMLContent(QXmlStreamWriter& Writer);

private:
    template<class T> static T* Cast(TUndoObject* Object)
    {
        if constexpr (std::is_same_v<T, TFarm>)
            return Object->AsFarm();
        else if constexpr (std::is_same_v<T, TFarmData>)
            return Object->AsFarmData();
        else if constexpr (std::is_same_v<T, TPlan>)
            return Object->AsPlan();
        else if constexpr (std::is_same_v<T, TMob>)
            return Object->AsMob();
        else
            return dynamic_cast<T*>(Object);
    }

    void JoinParent();
    void LeaveParent();

    // A farm is mostly values, one object each, so these are packed: the
    // nesting counters are short, and the fields end in seven bytes that a
    // value's own flag and a value of up to four bytes fill, so that such a
    // value takes one cache line. The children are a list whose first
    // child's FPrevSibling is the last child (the others' is the child
    // before), which spares every object a link to its last child.
    TUndoObject* FParent;
    TUndoObject* FFirstChild = nullptr;
    TUndoObject* FPrevSibling = nullptr;
    TUndoObject* FNextSibling = nullptr;
    std::int32_t FUniqueID;
    std::int16_t FSuppressed = 0;
    std::int16_t FSuspended = 0;
    bool FChangedWhileSuspended = false;
};

// Suspends notification of an object for a scope: the changes inside give one
// notification when the scope ends.
class TSuspendScope
{
public:
    explicit TSuspendScope(TUndoObject& Object) : FObject(Object) { FObject.SetSuspended(true); }
    ~TSuspendScope() { FObject.SetSuspended(false); }
    TSuspendScope(const TSuspendScope&) = delete;
    TSuspendScope& operator=(const TSuspendScope&) = delete;

private:
    TUndoObject& FObject;
};

// Suppresses notification of an object for a scope: the changes inside are
// never notified.
class TSuppressScope
{
public:
    explicit TSuppressScope(TUndoObject& Object) : FObject(Object) { FObject.SetSuppressed(true); }
    ~TSuppressScope() { FObject.SetSuppressed(false); }
    TSuppressScope(const TSuppressScope&) = delete;
    TSuppressScope& operator=(const TSuppressScope&) = delete;

private:
    TUndoObject& FObject;
};
