#pragma once

#include <QString>

#include <cstdint>

class TStream;

// The encodings of the fixed-size records of a version-4 farm file, read
// from the farm stream after its version word. Every read past the end is
// refused by the stream as damaged; a text longer than its field is refused
// too.
class TVersion4Stream
{
public:
    TVersion4Stream(TStream& Stream, int Version) : FStream(Stream), FVersion(Version) {}

    // The file's version word, 4000 to 4999.
    int Version() const { return FVersion; }
    // From 4080 the class records hold 32-bit numbers and the records end in
    // four bytes instead of three.
    bool Wide() const { return FVersion >= 4080; }

    std::uint8_t U8();
    std::int16_t I16();
    std::uint16_t U16();
    std::int32_t I32();
    // The 6-byte floating point: an exponent byte (0 for the value 0), then a
    // 39-bit fraction, least significant byte first, and the sign in the top
    // bit of the last byte.
    double Real6();
    // A length byte (at most 12) and twelve characters, of which the first
    // that many count.
    QString Str12();
    void Skip(qint64 Count);

    // A class record's number: 16-bit below 4080, else 32-bit.
    std::int32_t Number() { return Wide() ? I32() : I16(); }
    // A class record's monthly number: unsigned 16-bit below 4080, else
    // 32-bit.
    std::int32_t MonthNumber() { return Wide() ? I32() : U16(); }
    // The tail of a stock body: 3 bytes below 4080, else 4.
    void SkipTail() { Skip(Wide() ? 4 : 3); }

    // Refuses the file when fewer than Bytes bytes are left.
    void Need(qint64 Bytes) const;
    // Refuses a count of records of at least MinRecordBytes each that is
    // negative or that the bytes left cannot hold.
    void CheckCount(int Count, qint64 MinRecordBytes) const;

private:
    TStream& FStream;
    int FVersion;
};
