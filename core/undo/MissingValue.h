#pragma once

#include "core/undo/UndoValues.h"

#include <functional>

// An optional value: an undoable number and an undoable flag that says
// whether it exists. A blank is not zero: the model falls back to its own
// estimate when the user entered nothing. The number is kept (and streamed)
// whether or not it exists.
class TMissingObject : public TUndoObject
{
public:
    using TChangeEvent = std::function<void(TMissingObject* Sender)>;

    explicit TMissingObject(TUndoObject* AParent = nullptr);

    bool Exists() const { return FExists.Value(); }
    void SetExists(bool Value) { FExists.SetValue(Value); }
    bool Missing() const { return !Exists(); }
    void SetMissing(bool Value) { SetExists(!Value); }
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }

    // Passes the change on as every object does, then always tells OnChange,
    // even while notifications to the parent are suppressed or suspended.
    void NotifyChange() override;

    // The empty text when missing.
    virtual QString AsString() const = 0;
    // An empty or blank text makes the value missing; any other text must be a
    // number, else EConvertError quoting it, and nothing changes.
    virtual void SetAsString(const QString& Text) = 0;
    virtual void Annul() { SetExists(false); }
    using TUndoObject::Assign;
    virtual void Assign(TMissingObject& Other) { SetExists(Other.Exists()); }

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    TUndoBoolean FExists;

private:
    TChangeEvent FOnChange;
};

// The number part shared by the two kinds: the typed undoable value beside
// the flag, streamed after it.
template<class TNumber> class TMissingNumber : public TMissingObject
{
public:
    using TValue = typename TNumber::TValue;

    explicit TMissingNumber(TUndoObject* AParent = nullptr) : TMissingObject(AParent), FValue(this) {}

    TValue Value() const { return FValue.Value(); }
    // Stores the number and makes it exist.
    void SetValue(TValue Value)
    {
        FValue.SetValue(Value);
        SetExists(true);
    }
    // Blank again: flag false and number 0.
    void Annul() override
    {
        SetExists(false);
        FValue.SetValue(0);
    }
    // Copies the other's number (without touching the flag through SetValue),
    // then its flag.
    void Assign(TMissingObject& Other) override
    {
        if (auto* other = dynamic_cast<TMissingNumber*>(&Other))
            FValue.SetValue(other->Value());
        TMissingObject::Assign(Other);
    }

    int ChildCount() const override { return 2; }
    TUndoObject* ChildAt(int Index) const override
    {
        if (Index == 0)
            return const_cast<TUndoBoolean*>(&FExists);
        return Index == 1 ? const_cast<TNumber*>(&FValue) : nullptr;
    }

    void ReadStream(TStream& Stream) override
    {
        TMissingObject::ReadStream(Stream);
        FValue.ReadStream(Stream);
    }
    void WriteStream(TStream& Stream) override
    {
        TMissingObject::WriteStream(Stream);
        FValue.WriteStream(Stream);
    }

protected:
    TNumber FValue;
};

class TMissingInteger : public TMissingNumber<TUndoInteger>
{
public:
    using TMissingNumber::TMissingNumber;
    QString AsString() const override;
    void SetAsString(const QString& Text) override;
};

class TMissingSingle : public TMissingNumber<TUndoSingle>
{
public:
    using TMissingNumber::TMissingNumber;

    // The picture of the text form ("0" at construction); not stored.
    const QString& Format() const { return FFormat; }
    void SetFormat(const QString& Format) { FFormat = Format; }

    QString AsString() const override;
    void SetAsString(const QString& Text) override;

    // The layout of older files, which had no flag: a number above 0 exists.
    void ReadValueOnly(TStream& Stream);

private:
    QString FFormat = QStringLiteral("0");
};
