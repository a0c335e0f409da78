/*
 * Turns numbers, dates and text into the bytes of a farm file and back. Writes append to FData and
 * leave FPosition alone; every read goes through Take, which checks the bytes left and then moves
 * FPosition, so a stream just written can be read from its start. Text passes through the code
 * page functions: a byte table lookup, then the plain letter of a marked one, then "?". Data that
 * cannot be right ends in Damaged, which throws EFileFormatError.
 */
#include "core/stream/Stream.h"

#include "core/stream/CodePage.h"
#include "core/stream/Errors.h"

#include <array>
#include <bit>
#include <cstring>

// Numbers are copied between memory and file byte for byte, so the file order holds only on such a
// machine: 201207 is 0x000311F7 and goes out as F7 11 03 00.
static_assert(std::endian::native == std::endian::little, "the farm file is little-endian");

namespace {

// Windows-1252 for 0x80 to 0x9F; the bytes it leaves undefined map to the
// control characters of the same number, as the Windows conversion does.
constexpr std::array<char16_t, 32> Ansi80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Fields follow each other without padding, so a number may start at any address; memcpy reads it
// where a cast pointer could be misaligned.
template<typename T> T Load(const char* Bytes)
{
    T value;
    std::memcpy(&value, Bytes, sizeof value);
    return value;
}

} // namespace

QChar CharFromAnsi(std::uint8_t Byte)
{
    if (Byte >= 0x80 && Byte <= 0x9F)
        return QChar(Ansi80To9F[Byte - 0x80]);
    return QChar(static_cast<char16_t>(Byte));
}

// Empty when the code page has no byte for Char. U+20AC is entry 0 and gives 0x80, while U+0080 is
// not in the table and gives nothing.
std::optional<std::uint8_t> CodePageByte(char32_t Char)
{
    if (Char < 0x80 || (Char >= 0xA0 && Char <= 0xFF))
        return static_cast<std::uint8_t>(Char);
    // The reverse of CharFromAnsi, so that whatever it reads is written back
    // as the same byte; U+0080 to U+009F only where the code page leaves the
    // byte undefined.
    for (std::size_t i = 0; i < Ansi80To9F.size(); ++i)
        if (Ansi80To9F[i] == Char)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

// Answers 0 when there is no plain letter. U+0151 splits into "o" and a combining mark, so "o" is
// the answer; U+0141 does not split and gives 0, as does a Cyrillic letter, whose base the code
// page lacks.
char32_t PlainLetterOf(char32_t Char)
{
    if (Char < 0x80 || CodePageByte(Char))
        return 0;
    const QList<uint> parts = QString::fromUcs4(&Char, 1).normalized(QString::NormalizationForm_D).toUcs4();
    if (parts.size() < 2 || !QChar::isLetter(parts.front()) || !CodePageByte(parts.front()))
        return 0;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (QChar::category(parts[i]) != QChar::Mark_NonSpacing &&
            QChar::category(parts[i]) != QChar::Mark_SpacingCombining &&
            QChar::category(parts[i]) != QChar::Mark_Enclosing)
            return 0;
    return parts.front();
}

std::uint8_t AnsiFromChar(char32_t Char)
{
    if (const std::optional<std::uint8_t> byte = CodePageByte(Char))
        return *byte;
    // PlainLetterOf answers only letters that have a byte, so the result can be dereferenced.
    if (const char32_t plain = PlainLetterOf(Char))
        return *CodePageByte(plain);
    return '?';
}

void TStream::Damaged(const QString& Why)
{
    throw EFileFormatError(QStringLiteral("The file is damaged: %1.").arg(Why));
}

void TStream::SetPosition(qint64 Position)
{
    if (Position < 0 || Position > FData.size())
        Damaged(QStringLiteral("a position lies outside the data"));
    FPosition = Position;
}

// The pointer leads into FData and holds only until the data changes. A refused read leaves
// FPosition where it was.
const char* TStream::Take(qint64 Count)
{
    if (Count < 0 || Count > BytesLeft())
        Damaged(QStringLiteral("it ends early"));
    const char* at = FData.constData() + FPosition;
    FPosition += Count;
    return at;
}

void TStream::WriteBytes(const char* Bytes, qint64 Count)
{
    FData.append(Bytes, Count);
}

void TStream::WriteInt32(std::int32_t Value)
{
    WriteBytes(reinterpret_cast<const char*>(&Value), sizeof Value);
}

void TStream::WriteInt16(std::int16_t Value)
{
    WriteBytes(reinterpret_cast<const char*>(&Value), sizeof Value);
}

void TStream::WriteByte(std::uint8_t Value)
{
    FData.append(static_cast<char>(Value));
}

void TStream::WriteBoolean(bool Value)
{
    WriteByte(Value ? 1 : 0);
}

void TStream::WriteSingle(float Value)
{
    WriteBytes(reinterpret_cast<const char*>(&Value), sizeof Value);
}

void TStream::WriteDouble(double Value)
{
    WriteBytes(reinterpret_cast<const char*>(&Value), sizeof Value);
}

void TStream::WriteString(const QString& Text)
{
    // One byte per character: a letter with marks the code page lacks
    // becomes its plain letter; a character outside the BMP, two UTF-16
    // units, a single "?".
    QByteArray bytes;
    bytes.reserve(Text.size());
    for (const char32_t c : Text.toUcs4())
        bytes.append(static_cast<char>(AnsiFromChar(c)));
    // The count is taken after conversion, as it may be smaller than Text.size(), which counts
    // UTF-16 units.
    WriteInt32(static_cast<std::int32_t>(bytes.size()));
    FData.append(bytes);
}

std::int32_t TStream::ReadInt32()
{
    return Load<std::int32_t>(Take(4));
}

std::int16_t TStream::ReadInt16()
{
    return Load<std::int16_t>(Take(2));
}

std::uint8_t TStream::ReadByte()
{
    return static_cast<std::uint8_t>(*Take(1));
}

bool TStream::ReadBoolean()
{
    // Any byte but 0 is true, so a 255 read here is written back as 1.
    return ReadByte() != 0;
}

float TStream::ReadSingle()
{
    return Load<float>(Take(4));
}

double TStream::ReadDouble()
{
    return Load<double>(Take(8));
}

TDateTime TStream::ReadDate()
{
    const TDateTime date = ReadDouble();
    if (!IsValidDateTime(date))
        Damaged(QStringLiteral("a date is %1").arg(date));
    return date;
}

QString TStream::ReadString()
{
    const std::int32_t count = ReadInt32();
    // A negative length reads as an empty text and is not refused, unlike in ReadCount.
    if (count <= 0)
        return {};
    if (count > BytesLeft())
        Damaged(QStringLiteral("a text is longer than the data left"));
    const char* bytes = Take(count);
    QString text(count, Qt::Uninitialized);
    for (std::int32_t i = 0; i < count; ++i)
        text[i] = CharFromAnsi(static_cast<std::uint8_t>(bytes[i]));
    return text;
}

QByteArray TStream::ReadBytes(qint64 Count)
{
    return QByteArray(Take(Count), Count);
}

void TStream::Skip(qint64 Count)
{
    Take(Count);
}

std::int32_t TStream::ReadCount(qint64 MinRecordBytes)
{
    const std::int32_t count = ReadInt32();
    if (count < 0)
        Damaged(QStringLiteral("a count is negative"));
    // Dividing cannot overflow as a product could. With 10 bytes left and records of 4, 10 / 4 is
    // 2, so a count of 3 is refused. A MinRecordBytes of 0 turns the check off.
    if (MinRecordBytes > 0 && static_cast<qint64>(count) > BytesLeft() / MinRecordBytes)
        Damaged(QStringLiteral("a count is larger than the data left can hold"));
    return count;
}
