#pragma once

#include "core/undo/UndoValues.h"

#include <functional>

// A reference by name to an object that may live in another mob, enterprise
// or open farm: the name is stored and undoable, the object it names is
// looked up on first use through the owner's handler and cached until the
// reference is touched. Holding names rather than pointers, the two ends of
// a transfer find each other again after loading, renames and undo.
class TResolveObject : public TUndoObject
{
public:
    // Sets Target to the object the reference names, nullptr when none.
    using TResolveEvent = std::function<void(TResolveObject* Sender, TUndoObject*& Target)>;

    explicit TResolveObject(TUndoObject* AParent = nullptr);

    QString Name() const { return FName.Value(); }
    // A new name is stored and touches the reference.
    void SetName(const QString& Value);
    void SetOnGetTarget(TResolveEvent Handler) { FOnGetTarget = std::move(Handler); }

    // Asks the handler once after each touch; without a handler the
    // reference stays unresolved and answers what was last written.
    TUndoObject* Target();
    // Marks the reference resolved to an object found by another route.
    void SetTarget(TUndoObject* Value);
    bool Resolved() const { return FResolved; }
    bool Found() { return Target() != nullptr; }
    bool NotFound() { return Target() == nullptr; }

    // Forgets the target: the next use asks the handler again.
    void Touch();
    // No name, and touched.
    void Clear();

    // After an undo the name may name another object.
    void Undo(TDateTime BackTo) override;

    // The name alone.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    bool FResolved = false;
    TUndoString FName;
    TResolveEvent FOnGetTarget;
    TUndoObject* FTarget = nullptr;
};
