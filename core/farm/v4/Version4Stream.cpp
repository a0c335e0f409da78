/*
 * Decodes one version-4 value at a time from the farm stream it borrows, so callers have to ask
 * for fields in file order. Reads and skips move the stream's position on, while Need and
 * CheckCount compare sizes and leave it alone. Refusals made here go through TStream::Damaged.
 */
#include "core/farm/v4/Version4Stream.h"

#include "core/stream/Stream.h"

#include <cmath>

std::uint8_t TVersion4Stream::U8()
{
    return FStream.ReadByte();
}

std::int16_t TVersion4Stream::I16()
{
    return FStream.ReadInt16();
}

std::uint16_t TVersion4Stream::U16()
{
    return static_cast<std::uint16_t>(FStream.ReadInt16());
}

std::int32_t TVersion4Stream::I32()
{
    return FStream.ReadInt32();
}

double TVersion4Stream::Real6()
{
    const QByteArray bytes = FStream.ReadBytes(6);
    const auto byte = [&bytes](int Index) {
        return static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[Index]));
    };
    const std::uint64_t exponent = byte(0);
    if (exponent == 0)
        return 0;
    // For -2.5 the bytes are 130, 0, 0, 0, 0 and 0xA0: the fraction is 0x20 << 32, a quarter of
    // 2^39, so the magnitude is 1.25 * 2^(130 - 129) and the bit 0x80 makes it negative.
    const std::uint64_t fraction =
        ((byte(5) & 0x7F) << 32) | (byte(4) << 24) | (byte(3) << 16) | (byte(2) << 8) | byte(1);
    const double magnitude =
        std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39), static_cast<int>(exponent) - 129);
    return (byte(5) & 0x80) ? -magnitude : magnitude;
}

QString TVersion4Stream::Str12()
{
    const std::uint8_t length = FStream.ReadByte();
    if (length > 12)
        TStream::Damaged(QStringLiteral("a text of %1 characters stands in a field of 12").arg(length));
    const QByteArray bytes = FStream.ReadBytes(12);
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(CharFromAnsi(static_cast<std::uint8_t>(bytes[i])));
    return text;
}

void TVersion4Stream::Skip(qint64 Count)
{
    FStream.Skip(Count);
}

void TVersion4Stream::Need(qint64 Bytes) const
{
    if (Bytes > FStream.BytesLeft())
        TStream::Damaged(QStringLiteral("it ends early"));
}

void TVersion4Stream::CheckCount(int Count, qint64 MinRecordBytes) const
{
    if (Count < 0)
        TStream::Damaged(QStringLiteral("it holds a negative count of records"));
    // The qint64 factor makes this a 64-bit product, so a large count cannot wrap round and pass.
    Need(Count * MinRecordBytes);
}
