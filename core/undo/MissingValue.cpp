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

// An empty or blank text makes the value missing; else the text must convert.
template<class TMissing, class TConvert>
void SetFromText(TMissing& Value, const QString& Text, TConvert Convert)
{
    if (Text.trimmed().isEmpty()) {
        Value.SetMissing(true);
        return;
    }
    const auto number = Convert(Text);
    if (!number)
        throw EConvertError(InvalidNumberMessage(Text));
    Value.SetValue(static_cast<typename TMissing::TValue>(*number));
}

} // namespace

QString TMissingInteger::AsString() const
{
    return Exists() ? FValue.AsString() : QString();
}

void TMissingInteger::SetAsString(const QString& Text)
{
    SetFromText(*this, Text, TextToInt);
}

QString TMissingSingle::AsString() const
{
    return Exists() ? FormatFloat(FFormat, FValue.Value()) : QString();
}

void TMissingSingle::SetAsString(const QString& Text)
{
    SetFromText(*this, Text, TextToFloat);
}

void TMissingSingle::ReadValueOnly(TStream& Stream)
{
    FValue.ReadStream(Stream);
    SetExists(FValue.Value() > 0);
}
