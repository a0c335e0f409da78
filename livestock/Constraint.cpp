/*
 * Stores feeding constraints as a flat list that is searched from the front by mob and half-month.
 * Because a mob is known by its position, DeleteMob has to renumber the constraints when a mob
 * goes. Level and SetLevel treat a missing entry as ctNone.
 */
#include "livestock/Constraint.h"

#include "core/stream/Stream.h"

namespace {

// The name's count, the mob, the half-month and the level.
constexpr qint64 MinConstraintBytes = 4 + 4 + 4 + 1;

} // namespace

TConstraint::TConstraint(TUndoObject* AParent)
    : TStoreObject(AParent), FHalfMonth(this), FLevel(this), FMob(this)
{}

void TConstraint::ReadStream(TStream& Stream)
{
    // The stream order is name, mob, half-month, level, which differs from the order of the fields
    // in the class. WriteStream must keep the same order.
    TStoreObject::ReadStream(Stream);
    FMob.ReadStream(Stream);
    FHalfMonth.ReadStream(Stream);
    const std::uint8_t level = Stream.ReadByte();
    if (level >= ConstraintTypeCount)
        TStream::Damaged(QStringLiteral("it names an unknown feeding constraint (%1)").arg(level));
    FLevel.SetValue(level);
}

void TConstraint::WriteStream(TStream& Stream)
{
    TStoreObject::WriteStream(Stream);
    FMob.WriteStream(Stream);
    FHalfMonth.WriteStream(Stream);
    FLevel.WriteStream(Stream);
}

// The static casts in Constraints and AddItem rely on TConstraint being the item class given here.
TConstraintList::TConstraintList(TUndoObject* AParent) : TStoreList(AParent, ClassOf<TConstraint>()) {}

TConstraint* TConstraintList::AddItem()
{
    auto* constraint = static_cast<TConstraint*>(TStoreList::AddItem());
    NotifyChange();
    return constraint;
}

TConstraint* TConstraintList::AddConstraint(int AMob, int AHalfMonth, TConstraintType ALevel)
{
    TConstraint* constraint = AddItem();
    constraint->SetMob(AMob);
    constraint->SetHalfMonth(AHalfMonth);
    constraint->SetLevel(ALevel);
    return constraint;
}

void TConstraintList::ClearThisMob(int AMob)
{
    // Runs backwards so that a deletion does not shift the entries still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (Constraints(i)->Mob() == AMob)
            DeleteItem(i);
}

void TConstraintList::DeleteMob(int AMob)
{
    // Backwards for the same reason as in ClearThisMob. With constraints for mobs 1, 2 and 4,
    // deleting mob 2 leaves 1 alone, drops 2 and turns 4 into 3.
    for (int i = Count() - 1; i >= 0; --i) {
        TConstraint* constraint = Constraints(i);
        if (constraint->Mob() == AMob)
            DeleteItem(i);
        else if (constraint->Mob() > AMob)
            constraint->SetMob(constraint->Mob() - 1);
    }
}

TConstraintType TConstraintList::Level(int AMob, int AHalfMonth) const
{
    for (int i = 0; i < Count(); ++i)
        if (Constraints(i)->Mob() == AMob && Constraints(i)->HalfMonth() == AHalfMonth)
            return Constraints(i)->Level();
    return ctNone;
}

void TConstraintList::SetLevel(int AMob, int AHalfMonth, TConstraintType ALevel)
{
    bool found = false;
    for (int i = 0; i < Count(); ++i) {
        TConstraint* constraint = Constraints(i);
        if (constraint->Mob() != AMob || constraint->HalfMonth() != AHalfMonth)
            continue;
        found = true;
        if (ALevel == ctNone) {
            DeleteItem(i);
            // Returns at once, because after the deletion the index stands for another entry.
            return;
        }
        if (ALevel != constraint->Level()) {
            constraint->SetLevel(ALevel);
            return;
        }
    }
    if (!found && ALevel != ctNone) {
        AddConstraint(AMob, AHalfMonth, ALevel);
        // AddItem notified before the mob, half-month and level were set; this notification comes
        // once the constraint is complete.
        NotifyChange();
    }
}

qint64 TConstraintList::MinItemBytes() const
{
    return MinConstraintBytes;
}
