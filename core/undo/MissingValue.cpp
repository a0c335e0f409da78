#include "core/undo/MissingValue.h"

#include "core/app/NumberText.h"
#include "core/stream/Errors.h"

TMissingObject::TMissingObject(TUndoObject* AParent) : TUndoObject(AParent), FExists(this) {}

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

namespace {

// An empty or blank text makes the value missing; else the text must convert
// to a number the value keeps.
template<class TMissing, class TConvert>
void SetFromText(TMissing& Value, const QString& Text, TConvert Convert)
{
    if (Text.trimmed().isEmpty()) {
        Value.SetMissing(true);
        return;
    }
    Value.SetValue(static_cast<typename TMissing::TValue>(Convert(Text)));
}

} // namespace

QString TMissingInteger::AsString() const
{
    return Exists() ? FValue.AsString() : QString();
}

void TMissingInteger::SetAsString(const QString& Text)
{
    // Typed as a whole number: "2.5" is none, and one beyond 32 bits is out
    // of range.
    SetFromText(*this, Text, [](const QString& Typed) {
        if (const std::optional<std::int32_t> whole = TextToInt(Typed))
            return *whole;
        (void)ReadTypedInteger(Typed, wrNearest);
        throw EConvertError(InvalidNumberMessage(Typed));
    });
}

QString TMissingSingle::AsString() const
{
    return Exists() ? FormatFloat(FFormat, FValue.Value()) : QString();
}

void TMissingSingle::SetAsString(const QString& Text)
{
    SetFromText(*this, Text, [](const QString& Typed) { return ReadTypedNumber(Typed); });
}

void TMissingSingle::ReadValueOnly(TStream& Stream)
{
    FValue.ReadStream(Stream);
    SetExists(FValue.Value() > 0);
}
