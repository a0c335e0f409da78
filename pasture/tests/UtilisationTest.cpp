/*
 * Checks a list of monthly utilisation schedules through its public calls: values set and refused,
 * the built-in pair, the byte layout of a record and undo. The tests share a fixture whose list
 * reports to a notification counter, and gtest builds that fixture anew for each test, so
 * schedules and counts don't carry over.
 */
#include "pasture/Utilisation.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace {

class Utilisation : public ::testing::Test
{
protected:
    TNotifyCounter Owner;
    TUtilisationList List{&Owner};
};

TEST_F(Utilisation, MonthsTakePercentagesOnly)
{
    TUtilisation* schedule = List.AddItem();
    EXPECT_EQ(schedule->Name(), "Utilisation");
    EXPECT_EQ(schedule->Code(), QLatin1Char('@'));
    EXPECT_EQ(schedule->ByMonth(3), 0);
    schedule->SetByMonth(3, 100);
    EXPECT_EQ(schedule->ByMonth(3), 100);
    // The two values lie just outside 0 to 100. The count is read anew for each, so each refusal
    // must notify exactly once by itself.
    for (const float wrong : {101.0f, -1.0f}) {
        const int before = Owner.Notifications;
        schedule->SetByMonth(3, wrong);
        EXPECT_EQ(schedule->ByMonth(3), 100) << wrong;
        EXPECT_EQ(Owner.Notifications, before + 1) << "the views show the old value again";
    }
    EXPECT_EQ(List.AddItem()->Name(), "Utilisation 2");
}

TEST_F(Utilisation, BuiltInSchedules)
{
    // This schedule must be gone after the load: the count below is 2, not 3.
    List.AddItem();
    LoadDefaultUtilisations(List);
    ASSERT_EQ(List.Count(), 2);
    const TUtilisation& all = *List.Utilisation(0);
    const TUtilisation& dairy = *List.Utilisation(1);
    EXPECT_EQ(all.Name(), "100%");
    EXPECT_EQ(dairy.Name(), "Dairy Default");
    // January is at index 0, so month 6 reads index 5, which is 90.
    const std::array<float, 12> dairyMonths{100, 100, 100, 100, 95, 90, 90, 90, 95, 100, 100, 100};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(all.ByMonth(m), 100);
        EXPECT_EQ(dairy.ByMonth(m), dairyMonths[static_cast<std::size_t>(m - 1)]) << m;
    }
    EXPECT_FALSE(List.Utilisation(0)->CanDelete());
    EXPECT_FALSE(List.Utilisation(1)->CanDelete());
    EXPECT_TRUE(List.AddItem()->CanDelete());
}

TEST_F(Utilisation, RecordInEverySaveMode)
{
    TUtilisation* schedule = List.AddItem();
    schedule->SetName("U");
    schedule->SetByMonth(2, 0.5f);
    schedule->SetSystem(true);
    // Little-endian layout: a four-byte name length of 1, the letter, four zero bytes for month 1,
    // then 0.5f as 00 00 00 3F for month 2. Ten zero months and the system flag bring the record
    // to 54 bytes.
    std::vector<int> expected{1, 0, 0, 0, 'U', 0, 0, 0, 0, 0, 0, 0, 0x3F};
    for (int m = 3; m <= 12; ++m)
        expected.insert(expected.end(), {0, 0, 0, 0});
    expected.push_back(1);
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        schedule->WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), expected) << mode;
    }

    TStream stream;
    List.WriteStream(stream);
    TReadingVersionScope version(6336);
    TUtilisationList copy;
    copy.ReadStream(stream);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Utilisation(0)->ByMonth(2), 0.5f);
    EXPECT_TRUE(copy.Utilisation(0)->System());

    // Only three bytes follow the leading 2, too few for even one record.
    TStream tooMany = StreamOf({2, 0, 0, 0, 1, 2, 3});
    EXPECT_THROW(copy.ReadStream(tooMany), EFileFormatError);
}

TEST_F(Utilisation, UndoRestoresEveryValue)
{
    TManualClock clock;
    LoadDefaultUtilisations(List);
    TUtilisation& schedule = *List.Utilisation(1);
    // Moving the clock on both sides of the snapshot gives it a time apart from the load and the
    // edits.
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    List.SaveSnapshot();
    clock.AdvanceSeconds(1);

    schedule.SetName("Changed");
    schedule.SetSystem(false);
    schedule.SetByMonth(6, 20);
    List.Undo(moment);

    // The reference predates the undo, so the values must come back in the same object.
    EXPECT_EQ(schedule.Name(), "Dairy Default");
    EXPECT_TRUE(schedule.System());
    EXPECT_EQ(schedule.ByMonth(6), 90);
}

} // namespace
