/*
 * Checks the region kept for a plan: its name, its five stored bytes and its undo. The number is
 * stored as entered, and a name is looked up for it when the text is asked for, so an unknown
 * number reads as an empty text.
 */
#include "pasture/OverseerPlanFields.h"

#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(OverseerPlanFields, TheRegionIsNamedOnlyWhenEnteredAndKnown)
{
    TOverseerPlanFields fields;
    EXPECT_EQ(fields.RegionAsString(), QString()) << "blank";
    const struct
    {
        int Region;
        const char* Text;
    } cases[] = {
        {0, ""}, {1, "Northland"}, {3, "Waikato / Coromandel"}, {17, "High Country (> 300m)"}, {18, ""}};
    for (const auto& c : cases) {
        fields.Region().SetValue(c.Region);
        EXPECT_EQ(fields.RegionAsString(), QString::fromLatin1(c.Text)) << c.Region;
    }
}

TEST(OverseerPlanFields, StoresTheRegionWithItsFlag)
{
    TNotifyCounter owner;
    TOverseerPlanFields fields(&owner);
    TStream blank;
    fields.WriteStream(blank);
    // A flag byte, then the region as a four-byte integer, low byte first. A blank region still
    // takes its five bytes.
    EXPECT_EQ(BytesOf(blank), (std::vector<int>{0, 0, 0, 0, 0}));

    fields.Region().SetValue(14);
    EXPECT_GT(owner.Notifications, 0);
    TStream written;
    fields.WriteStream(written);
    EXPECT_EQ(BytesOf(written), (std::vector<int>{1, 14, 0, 0, 0}));
    TOverseerPlanFields read;
    read.ReadStream(written);
    EXPECT_EQ(read.RegionAsString(), QStringLiteral("Canterbury"));
}

TEST(OverseerPlanFields, AnUndoBlanksTheRegionAgain)
{
    TManualClock clock;
    TOverseerPlanFields fields;
    fields.SaveSnapshot();
    // The edit is made five seconds after this moment, so undoing to it brings back the blank
    // saved before.
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(5);
    fields.Region().SetValue(9);
    fields.Undo(moment);
    EXPECT_FALSE(fields.Region().Exists());
    EXPECT_EQ(fields.RegionAsString(), QString());
}

} // namespace
