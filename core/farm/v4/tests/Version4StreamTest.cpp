/*
 * Checks how the version 4 reader decodes old number, text and count fields. Bytes come from hex
 * images or from TVersion4Writer, go into a TStream, and are decoded by a TVersion4Stream laid
 * over it with a file version. Expected values, stream positions and exceptions then pin down the
 * layout.
 */
#include "core/farm/v4/Version4Stream.h"

#include "core/farm/v4/tests/Version4Image.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"

#include <gtest/gtest.h>

namespace {

double Real6Of(const QByteArray& Bytes)
{
    TStream stream(Bytes);
    TVersion4Stream in(stream, 4080);
    return in.Real6();
}

TEST(Version4Stream, Real6ReadsTheOldFloatingPoint)
{
    // The first byte is the exponent, biased by 129, and the top bit of the last byte is the sign:
    // 82 hex is 130, so the value is 2 to the power 1.
    EXPECT_EQ(Real6Of(QByteArray::fromHex("810000000000")), 1.0);
    EXPECT_EQ(Real6Of(QByteArray::fromHex("810000000080")), -1.0);
    EXPECT_EQ(Real6Of(QByteArray::fromHex("00ffffffffff")), 0.0) << "exponent 0 is 0 whatever follows";
    EXPECT_EQ(Real6Of(QByteArray::fromHex("820000000000")), 2.0);
    EXPECT_EQ(Real6Of(QByteArray::fromHex("800000000000")), 0.5);
    EXPECT_EQ(Real6Of(QByteArray::fromHex("810000000040")), 1.5) << "the fraction's top bit is half";
}

TEST(Version4Stream, Real6OfTheWriterReadsBack)
{
    for (const double value : {0.0, 1.0, -1.0, 0.1, 62.5, -3.25, 1500.0, 1234.5678, 1e-9, 1e30}) {
        TVersion4Writer writer(4080);
        writer.Real6(value);
        ASSERT_EQ(writer.Bytes().size(), 6);
        // The tolerance is relative, so for 0.0 it is 0 and zero must come back exactly.
        EXPECT_NEAR(Real6Of(writer.Bytes()), value, std::fabs(value) * 1e-11) << value;
    }
}

TEST(Version4Stream, Str12KeepsItsLengthAndRefusesALongerOne)
{
    TVersion4Writer writer(4080);
    writer.Str12(QStringLiteral("Ewes"));
    // Twelve bytes follow the bad length, so the field is complete and the refusal must come from
    // the length itself.
    writer.U8(13);
    writer.Zeros(12);
    TStream stream(writer.Bytes());
    TVersion4Stream in(stream, 4080);
    EXPECT_EQ(in.Str12(), QStringLiteral("Ewes"));
    // One length byte and 12 of text are consumed, though "Ewes" fills four.
    EXPECT_EQ(stream.Position(), 13);
    try {
        in.Str12();
        FAIL() << "a length of 13 is refused";
    } catch (const EFileFormatError& Error) {
        EXPECT_EQ(Error.Message(), QStringLiteral("The file is damaged: a text of 13 characters stands in a "
                                                  "field of 12."));
    }
}

TEST(Version4Stream, NumbersOfClassRecordsWidenFrom4080)
{
    // Bytes are little-endian: feff is -2 when signed and 65534 when unsigned, and 70110100 is
    // 0x11170, or 70000.
    const struct
    {
        int Version;
        QByteArray Bytes;
        std::int32_t Number;
        std::int32_t MonthNumber;
    } cases[] = {{4079,
                  QByteArray::fromHex("feff"
                                      "feff"),
                  -2, 65534},
                 {4080,
                  QByteArray::fromHex("feffffff"
                                      "70110100"),
                  -2, 70000}};
    for (const auto& c : cases) {
        TStream stream(c.Bytes);
        TVersion4Stream in(stream, c.Version);
        EXPECT_EQ(in.Number(), c.Number) << c.Version;
        EXPECT_EQ(in.MonthNumber(), c.MonthNumber) << c.Version;
        EXPECT_TRUE(stream.AtEnd());
    }
}

TEST(Version4Stream, CountsAreCheckedAgainstTheBytesLeft)
{
    // Two records of 165 bytes fit 330 exactly; three would need 495.
    TStream stream(QByteArray(330, '\0'));
    TVersion4Stream in(stream, 4080);
    EXPECT_NO_THROW(in.CheckCount(2, 165));
    EXPECT_THROW(in.CheckCount(3, 165), EFileFormatError);
    EXPECT_THROW(in.CheckCount(-1, 165), EFileFormatError);
}

} // namespace
