#pragma once

#include "core/undo/UndoProperty.h"

#include <cstdint>

// The typed undoable values. Each reads its value through its setter, so
// that equality, history and notification apply to loaded values as to edits.

class TUndoInteger : public TUndoValue<std::int32_t>
{
public:
    using TUndoValue::TUndoValue;

    QString AsString() const { return QString::number(FValue); }
    bool Any() const { return FValue != 0; }
    // 0 or more now, or in some history entry: a hidden list item whose
    // position answers false can never come back.
    bool AnyPositive() const;

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void WriteXMLContent(QXmlStreamWriter& Writer) override;

protected:
    bool NotifiesEachUndoStep() const override { return true; }
};

class TUndoSingle : public TUndoValue<float>
{
public:
    using TUndoValue::TUndoValue;
    // A NaN in the stream leaves the value held.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void WriteXMLContent(QXmlStreamWriter& Writer) override;
};

class TUndoDouble : public TUndoValue<double>
{
public:
    using TUndoValue::TUndoValue;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void WriteXMLContent(QXmlStreamWriter& Writer) override;
};

class TUndoDate : public TUndoValue<TDateTime>
{
public:
    using TUndoValue::TUndoValue;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void WriteXMLContent(QXmlStreamWriter& Writer) override;
};

class TUndoString : public TUndoValue<QString>
{
public:
    using TUndoValue::TUndoValue;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void WriteXMLContent(QXmlStreamWriter& Writer) override;
};

class TUndoBoolean : public TUndoValue<bool>
{
public:
    using TUndoValue::TUndoValue;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void WriteXMLContent(QXmlStreamWriter& Writer) override;
};

// Holds enumerations as their ordinal.
class TUndoByte : public TUndoValue<std::uint8_t>
{
public:
    using TUndoValue::TUndoValue;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void WriteXMLContent(QXmlStreamWriter& Writer) override;
};

// An undoable reference to another object. Never streamed as such:
// TUndoObjectPointer streams a reference into a list by index.
class TUndoPointer : public TUndoValue<TUndoObject*>
{
public:
    using TUndoValue::TUndoValue;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
};
