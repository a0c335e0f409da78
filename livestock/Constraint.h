#pragma once

#include "core/undo/StoreList.h"

#include <cstdint>

// How strongly a mob is tied to a block in a half-month, stored as one byte.
enum TConstraintType : std::uint8_t
{
    ctNone,
    ctAbsolute,
    ctPreference
};

inline constexpr int ConstraintTypeCount = 3;

// A mob's tie to a block in one half-month. The mob is its position in the
// mob list it belongs to.
class TConstraint : public TStoreObject
{
public:
    explicit TConstraint(TUndoObject* AParent = nullptr);

    int Mob() const { return FMob.Value(); }
    void SetMob(int Value) { FMob.SetValue(Value); }
    int HalfMonth() const { return FHalfMonth.Value(); }
    void SetHalfMonth(int Value) { FHalfMonth.SetValue(Value); }
    TConstraintType Level() const { return static_cast<TConstraintType>(FLevel.Value()); }
    void SetLevel(TConstraintType Value) { FLevel.SetValue(Value); }

    // The name, the mob, the half-month, the level (refused as damaged
    // when it names no level).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FHalfMonth;
    TUndoByte FLevel;
    TUndoInteger FMob;
};

// A block's feeding constraints, keyed by mob and half-month.
class TConstraintList : public TStoreList
{
public:
    explicit TConstraintList(TUndoObject* AParent = nullptr);

    TConstraint* Constraints(int Index) const { return static_cast<TConstraint*>(Items(Index)); }
    TConstraint* GetConstraint(int Index) const { return Constraints(Index); }

    // Adds undoably and notifies.
    TConstraint* AddItem() override;
    TConstraint* AddConstraint(int AMob, int AHalfMonth, TConstraintType ALevel);
    // Deletes, undoably, every constraint of the mob.
    void ClearThisMob(int AMob);
    // After the mob at AMob left its list: its constraints go, and those of
    // the mobs after it move down one position.
    void DeleteMob(int AMob);

    // The first constraint's level; ctNone when there is none.
    TConstraintType Level(int AMob, int AHalfMonth) const;
    // At the first constraint of the mob and half-month: ctNone deletes it
    // and another level is set; an equal level passes on to the next one.
    // With none, a level other than ctNone is added. An equal level thus
    // changes and notifies nothing.
    void SetLevel(int AMob, int AHalfMonth, TConstraintType ALevel);

protected:
    qint64 MinItemBytes() const override;
};
