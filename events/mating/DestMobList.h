#pragma once

#include "core/undo/ItemlessList.h"

// The mobs that a breeding mob's newborn offspring go to. Destinations are
// not built yet: the list holds none and a file whose list holds some is
// refused. Files before 6341 are refused too: their lists are converted into
// a list that always holds an item.
class TDestMobList : public TItemlessList
{
public:
    explicit TDestMobList(TUndoObject* AParent = nullptr);

    // Set up by the user or by initialising the list.
    bool Initialised() const { return FInitialised.Value(); }
    void SetInitialised(bool Value) { FInitialised.SetValue(Value); }

    // The count, then the initialised flag.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoBoolean FInitialised;
};
