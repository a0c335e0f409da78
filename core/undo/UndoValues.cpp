/*
 * Moves each typed value between memory, the binary stream and the diagnostic XML. Reading goes
 * through SetValue, so a loaded value equal to the held one does nothing, while a different one is
 * recorded if the value is armed and then notified. Writing takes the current value alone; history
 * is never streamed.
 */
#include "core/undo/UndoValues.h"

#include "core/stream/Stream.h"

#include <QXmlStreamWriter>

#include <stdexcept>

bool TUndoInteger::AnyPositive() const
{
    // Zero counts as well. A value now at -1 that once held 3 still answers true, because Undo
    // could bring the 3 back; once Purge has dropped that entry the answer is false.
    if (FValue >= 0)
        return true;
    for (int i = 0; i < HistoryCount(); ++i)
        if (HistoryItems(i).Value >= 0)
            return true;
    return false;
}

void TUndoInteger::ReadStream(TStream& Stream)
{
    SetValue(Stream.ReadInt32());
}

void TUndoInteger::WriteStream(TStream& Stream)
{
    Stream.WriteInt32(FValue);
}

void TUndoInteger::WriteXMLContent(QXmlStreamWriter& Writer)
{
    Writer.writeAttribute(QStringLiteral("value"), AsString());
}

void TUndoSingle::ReadStream(TStream& Stream)
{
    const float value = Stream.ReadSingle();
    // The four bytes are consumed either way, so the fields that follow stay aligned.
    if (!std::isnan(value))
        SetValue(value);
}

void TUndoSingle::WriteStream(TStream& Stream)
{
    Stream.WriteSingle(FValue);
}

void TUndoSingle::WriteXMLContent(QXmlStreamWriter& Writer)
{
    Writer.writeAttribute(QStringLiteral("value"), QString::number(FValue));
}

void TUndoDouble::ReadStream(TStream& Stream)
{
    SetValue(Stream.ReadDouble());
}

void TUndoDouble::WriteStream(TStream& Stream)
{
    Stream.WriteDouble(FValue);
}

void TUndoDouble::WriteXMLContent(QXmlStreamWriter& Writer)
{
    // Seventeen significant digits identify any double exactly, at the cost of forms such as
    // 0.10000000000000001 for 0.1.
    Writer.writeAttribute(QStringLiteral("value"), QString::number(FValue, 'g', 17));
}

void TUndoDate::ReadStream(TStream& Stream)
{
    SetValue(Stream.ReadDate());
}

void TUndoDate::WriteStream(TStream& Stream)
{
    Stream.WriteDate(FValue);
}

void TUndoDate::WriteXMLContent(QXmlStreamWriter& Writer)
{
    // Qt::ISODate leaves out milliseconds, so two different times can look alike in the dump.
    Writer.writeAttribute(QStringLiteral("value"), DateTimeToQt(FValue).toString(Qt::ISODate));
}

void TUndoString::ReadStream(TStream& Stream)
{
    SetValue(Stream.ReadString());
}

void TUndoString::WriteStream(TStream& Stream)
{
    Stream.WriteString(FValue);
}

void TUndoString::WriteXMLContent(QXmlStreamWriter& Writer)
{
    Writer.writeAttribute(QStringLiteral("value"), FValue);
}

void TUndoBoolean::ReadStream(TStream& Stream)
{
    SetValue(Stream.ReadBoolean());
}

void TUndoBoolean::WriteStream(TStream& Stream)
{
    Stream.WriteBoolean(FValue);
}

void TUndoBoolean::WriteXMLContent(QXmlStreamWriter& Writer)
{
    Writer.writeAttribute(QStringLiteral("value"), FValue ? QStringLiteral("true") : QStringLiteral("false"));
}

void TUndoByte::ReadStream(TStream& Stream)
{
    SetValue(Stream.ReadByte());
}

void TUndoByte::WriteStream(TStream& Stream)
{
    Stream.WriteByte(FValue);
}

void TUndoByte::WriteXMLContent(QXmlStreamWriter& Writer)
{
    // The byte is promoted to int, so 65 is written as "65" and not as a character.
    Writer.writeAttribute(QStringLiteral("value"), QString::number(FValue));
}

void TUndoPointer::ReadStream(TStream& /*Stream*/)
{
    // A raw address means nothing in a file. These overrides only make the class concrete; a
    // reference that is to be saved needs TUndoObjectPointer.
    throw std::logic_error("TUndoPointer is not streamed");
}

void TUndoPointer::WriteStream(TStream& /*Stream*/)
{
    throw std::logic_error("TUndoPointer is not streamed");
}
