#pragma once

#include "core/calendar/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The byte stream every farm object reads and writes itself through.
//
// There are no tags or record lengths in the farm file: the order of the
// fields is the format. Writing appends at the end; reading consumes from the
// front. Numbers are little-endian; a string is a signed 32-bit character
// count followed by one byte per character in the Windows-1252 code page; a
// character it lacks as its plain letter ("ā" as "a", CodePage.h), else "?".
//
// Reading never trusts the data: a read past the end, or a count that the
// bytes left cannot hold, raises EFileFormatError before anything is
// allocated or looped.
class TStream
{
public:
    TStream() = default;
    explicit TStream(QByteArray Data) : FData(std::move(Data)) {}

    const QByteArray& Data() const { return FData; }
    qint64 Size() const { return FData.size(); }
    qint64 Position() const { return FPosition; }
    void SetPosition(qint64 Position);
    qint64 BytesLeft() const { return FData.size() - FPosition; }
    bool AtEnd() const { return FPosition >= FData.size(); }

    void WriteInt32(std::int32_t Value);
    void WriteInt16(std::int16_t Value);
    void WriteByte(std::uint8_t Value);
    void WriteBoolean(bool Value);
    void WriteSingle(float Value);
    void WriteDouble(double Value);
    void WriteDate(TDateTime Value) { WriteDouble(Value); }
    void WriteString(const QString& Text);
    void WriteBytes(const char* Bytes, qint64 Count);
    void WriteBytes(const QByteArray& Bytes) { WriteBytes(Bytes.constData(), Bytes.size()); }

    std::int32_t ReadInt32();
    std::int16_t ReadInt16();
    std::uint8_t ReadByte();
    bool ReadBoolean();
    float ReadSingle();
    double ReadDouble();
    // A date that is not finite or lies outside the dates the program handles
    // is refused as damaged.
    TDateTime ReadDate();
    QString ReadString();
    QByteArray ReadBytes(qint64 Count);
    void Skip(qint64 Count);

    // A signed 32-bit count of records, each taking at least MinRecordBytes
    // bytes of what is left: a negative count or one the bytes left cannot
    // hold is refused as a damaged file.
    std::int32_t ReadCount(qint64 MinRecordBytes = 1);

    // Refuses the stream as damaged with a message.
    [[noreturn]] static void Damaged(const QString& Why);

private:
    const char* Take(qint64 Count);

    QByteArray FData;
    qint64 FPosition = 0;
};

// The text a Windows-1252 byte stands for.
QChar CharFromAnsi(std::uint8_t Byte);

// The Windows-1252 byte of a character, else its plain letter's, else "?".
std::uint8_t AnsiFromChar(char32_t Char);
