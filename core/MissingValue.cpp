/*
 * Holds numbers that may be missing, as a value paired with a flag that says whether it exists.
 * The base class looks after the flag and the integer and float classes add the value, calling the
 * base first, so in a stream the flag stands before the number. Both are undoable children and get
 * each snapshot, purge and undo together. Setting a number makes it exist; blank text makes it
 * missing.
 */
#include "core/MissingValue.h"

#include "core/Errors.h"
#include "core/NumberText.h"

TMissingObject::TMissingObject(TUndoObject* AParent) : TUndoObject(AParent), FExists(this) {}

// The handler, if one is set, runs after the inherited notification.
void TMissingObject::NotifyChange()
{
    TUndoObject::NotifyChange();
    if (FOnChange)
        FOnChange(this);
}

void TMissingObject::ReadStream(TStream& Stream)
{
    FExists.ReadStream(Stream);
}

void TMissingObject::WriteStream(TStream& Stream)
{
    FExists.WriteStream(Stream);
}

void TMissingObject::SaveSnapshot()
{
    FExists.SaveSnapshot();
}

void TMissingObject::Purge(TDateTime Before)
{
    FExists.Purge(Before);
}

void TMissingObject::Undo(TDateTime BackTo)
{
    FExists.Undo(BackTo);
}

TMissingInteger::TMissingInteger(TUndoObject* AParent) : TMissingObject(AParent), FValue(this) {}

void TMissingInteger::SetValue(std::int32_t Value)
{
    // The number goes in before the flag, so it is already there once the object counts as
    // existing.
    FValue.SetValue(Value);
    SetExists(true);
}

QString TMissingInteger::AsString() const
{
    return Exists() ? FValue.AsString() : QString();
}

// Text that is no number throws before the value or the flag is touched. Text of spaces alone
// counts as blank.
void TMissingInteger::SetAsString(const QString& Text)
{
    if (Text.trimmed().isEmpty()) {
        SetMissing(true);
        return;
    }
    const auto value = TextToInt(Text);
    if (!value)
        throw EConvertError(InvalidNumberMessage(Text));
    SetValue(*value);
}

void TMissingInteger::Annul()
{
    SetExists(false);
    // Goes to FValue directly: this class's own SetValue would mark the number as existing again.
    FValue.SetValue(0);
}

void TMissingInteger::Assign(TMissingObject& Other)
{
    // An object of another kind gives no number: FValue then stays, and only the base's part is
    // assigned.
    if (auto* other = dynamic_cast<TMissingInteger*>(&Other))
        FValue.SetValue(other->Value());
    TMissingObject::Assign(Other);
}

TUndoObject* TMissingInteger::ChildAt(int Index) const
{
    if (Index == 0)
        return const_cast<TUndoBoolean*>(&FExists);
    return Index == 1 ? const_cast<TUndoInteger*>(&FValue) : nullptr;
}

void TMissingInteger::ReadStream(TStream& Stream)
{
    TMissingObject::ReadStream(Stream);
    FValue.ReadStream(Stream);
}

void TMissingInteger::WriteStream(TStream& Stream)
{
    TMissingObject::WriteStream(Stream);
    // The number is written even when it is missing, so ReadStream can read both fields without
    // looking at the flag.
    FValue.WriteStream(Stream);
}

void TMissingInteger::SaveSnapshot()
{
    TMissingObject::SaveSnapshot();
    FValue.SaveSnapshot();
}

void TMissingInteger::Purge(TDateTime Before)
{
    TMissingObject::Purge(Before);
    FValue.Purge(Before);
}

void TMissingInteger::Undo(TDateTime BackTo)
{
    TMissingObject::Undo(BackTo);
    FValue.Undo(BackTo);
}

TMissingSingle::TMissingSingle(TUndoObject* AParent) : TMissingObject(AParent), FValue(this) {}

void TMissingSingle::SetValue(float Value)
{
    FValue.SetValue(Value);
    SetExists(true);
}

QString TMissingSingle::AsString() const
{
    return Exists() ? FormatFloat(FFormat, FValue.Value()) : QString();
}

void TMissingSingle::SetAsString(const QString& Text)
{
    if (Text.trimmed().isEmpty()) {
        SetMissing(true);
        return;
    }
    const auto value = TextToFloat(Text);
    if (!value)
        throw EConvertError(InvalidNumberMessage(Text));
    // The parsed number is narrowed to float here.
    SetValue(static_cast<float>(*value));
}

void TMissingSingle::Annul()
{
    SetExists(false);
    FValue.SetValue(0);
}

void TMissingSingle::Assign(TMissingObject& Other)
{
    if (auto* other = dynamic_cast<TMissingSingle*>(&Other))
        FValue.SetValue(other->Value());
    TMissingObject::Assign(Other);
}

TUndoObject* TMissingSingle::ChildAt(int Index) const
{
    if (Index == 0)
        return const_cast<TUndoBoolean*>(&FExists);
    return Index == 1 ? const_cast<TUndoSingle*>(&FValue) : nullptr;
}

void TMissingSingle::ReadStream(TStream& Stream)
{
    TMissingObject::ReadStream(Stream);
    FValue.ReadStream(Stream);
}

void TMissingSingle::WriteStream(TStream& Stream)
{
    TMissingObject::WriteStream(Stream);
    FValue.WriteStream(Stream);
}

void TMissingSingle::SaveSnapshot()
{
    TMissingObject::SaveSnapshot();
    FValue.SaveSnapshot();
}

void TMissingSingle::Purge(TDateTime Before)
{
    TMissingObject::Purge(Before);
    FValue.Purge(Before);
}

void TMissingSingle::Undo(TDateTime BackTo)
{
    TMissingObject::Undo(BackTo);
    FValue.Undo(BackTo);
}

// For streams that hold the number without a flag: the flag is worked out from it. 2.5 exists,
// while 0 or -1 counts as missing, though FValue keeps the number read.
void TMissingSingle::ReadValueOnly(TStream& Stream)
{
    FValue.ReadStream(Stream);
    SetExists(FValue.Value() > 0);
}
