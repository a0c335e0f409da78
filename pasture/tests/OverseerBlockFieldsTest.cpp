/*
 * Checks the optional values kept for a block: their texts, their stream layout and how an undo
 * treats them. Each value carries a flag telling whether it was entered, so a blank differs from a
 * zero. Next to the values stands one mark, Any, which is set by writing the fields out and is not
 * part of what an undo restores.
 */
#include "pasture/OverseerBlockFields.h"

#include "core/calendar/DateText.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(OverseerBlockFields, TextsNameOnlyValuesInTheirTables)
{
    TOverseerBlockFields fields;
    EXPECT_EQ(fields.SoilOrderAsString(), QString()) << "blank";
    EXPECT_EQ(fields.IrrigMonth1AsString(), QString());
    // One value is written to both fields although their tables differ in length: 4 is the last
    // topography and 13 the last soil order. 0 and 14 check both edges, where the text is empty
    // instead of an error.
    const struct
    {
        int Value;
        const char* Soil;
        const char* Topography;
    } cases[] = {{0, "", ""},
                 {1, "Allophanic", "Flat"},
                 {3, "Gley", "Easy Hill"},
                 {4, "Granular", "Steep Hill"},
                 {5, "Melanic", ""},
                 {13, "Ultic", ""},
                 {14, "", ""}};
    for (const auto& c : cases) {
        fields.SoilOrder().SetValue(c.Value);
        fields.Topography().SetValue(c.Value);
        EXPECT_EQ(fields.SoilOrderAsString(), QString::fromLatin1(c.Soil)) << c.Value;
        EXPECT_EQ(fields.TopographyAsString(), QString::fromLatin1(c.Topography)) << c.Value;
    }
    fields.IrrigMonth1().SetValue(2);
    // The expected name comes from the date formatter, as month names can depend on the locale.
    // Just the month of the date matters.
    EXPECT_EQ(fields.IrrigMonth1AsString(), FormatDateTime(QStringLiteral("mmmm"), EncodeDate(2024, 2, 1)));
    fields.IrrigMonth2().SetValue(13);
    EXPECT_EQ(fields.IrrigMonth2AsString(), QString());
    fields.Temperature().SetValue(12.46f);
    EXPECT_EQ(fields.Temperature().AsString(), QStringLiteral("12.5"));
    fields.Rainfall().SetValue(1200.4f);
    EXPECT_EQ(fields.Rainfall().AsString(), QStringLiteral("1200"));
    try {
        fields.FertK().SetAsString(QStringLiteral("lots"));
        ADD_FAILURE() << "not a number";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("\"lots\" is not a valid number"));
    }
    // The spare fields are numbered from 1: integer 8 is used in the next test while 9 throws, and
    // so does 0.
    EXPECT_THROW(fields.FutureInteger(9), std::out_of_range);
    EXPECT_THROW(fields.FutureSingle(0), std::out_of_range);
}

TEST(OverseerBlockFields, EveryValueIsStoredWithItsFlagAndWritingMarksThemAny)
{
    TNotifyCounter owner;
    TOverseerBlockFields fields(&owner);
    EXPECT_FALSE(fields.Any());
    TStream blank;
    fields.WriteStream(blank);
    EXPECT_TRUE(fields.Any());
    EXPECT_EQ(owner.Notifications, 0) << "writing out is no change";
    // One byte for Any, then 32 values of five bytes each, a flag byte and four bytes of value:
    // 161 bytes. The leading 1 shows that the mark is set before it is written, even when every
    // value is blank.
    std::vector<int> expected(1 + 32 * 5, 0);
    expected[0] = 1;
    EXPECT_EQ(BytesOf(blank), expected);

    fields.KmFromCoast().SetValue(12);
    fields.IrrigMonth2().SetValue(3);
    fields.FutureInteger(8).SetValue(5);
    fields.FutureSingle(10).SetValue(2.5f);
    TStream written;
    fields.WriteStream(written);
    TOverseerBlockFields read;
    read.ReadStream(written);
    EXPECT_TRUE(written.AtEnd());
    EXPECT_TRUE(read.Any());
    EXPECT_EQ(read.KmFromCoast().Value(), 12);
    EXPECT_EQ(read.IrrigMonth2().Value(), 3);
    EXPECT_FALSE(read.IrrigMonth1().Exists());
    EXPECT_EQ(read.FutureInteger(8).Value(), 5);
    EXPECT_EQ(read.FutureSingle(10).Value(), 2.5f);
    // Comparing the bytes of both objects also covers the values not checked one by one above.
    TStream again;
    read.WriteStream(again);
    TStream original;
    fields.WriteStream(original);
    EXPECT_EQ(BytesOf(again), BytesOf(original));
}

TEST(OverseerBlockFields, AnUndoBlanksTheValuesButNotAny)
{
    TManualClock clock;
    TOverseerBlockFields fields;
    fields.SaveSnapshot();
    // The clock has to move on between this moment and the edit, so that the edit counts as later
    // than the moment and is taken back.
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(5);
    fields.FertS().SetValue(20);
    TStream written;
    fields.WriteStream(written);
    fields.Undo(moment);
    EXPECT_FALSE(fields.FertS().Exists());
    EXPECT_TRUE(fields.Any());
}

} // namespace
