/*
 * These tests pin down how the undoable values record, undo, purge, compare and stream. Each value
 * starts disarmed; SaveSnapshot arms it, and the next real change stores the old value with the
 * current time and disarms it again. The fixture's hand-wound clock supplies those times, so a
 * test can name the exact moment to undo or purge to. Most values are given the fixture's counter
 * as parent, which tallies the change notifications they send.
 */
#include "core/undo/UndoValues.h"

#include "TestObjects.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class UndoValues : public ::testing::Test
{
protected:
    TManualClock Clock;
    TNotifyCounter Owner;
};

// Three notifications come from 0 to 5, 5 to 6 and 6 to 7, so notifying does not depend on arming.
// Only the change to 6 finds the value armed, so the single entry holds 5, stamped before the
// second advance.
TEST_F(UndoValues, FirstChangeAfterSnapshotRecordsOneEntryWithOldValueAndTime)
{
    TUndoInteger value(&Owner);
    value.SetValue(5);
    EXPECT_EQ(value.HistoryCount(), 0) << "a disarmed value records nothing";

    value.SaveSnapshot();
    Clock.AdvanceSeconds(10);
    const TDateTime changedAt = Clock.Value();
    value.SetValue(6);
    Clock.AdvanceSeconds(10);
    value.SetValue(7);

    ASSERT_EQ(value.HistoryCount(), 1);
    EXPECT_EQ(value.HistoryItems(0).Value, 5);
    EXPECT_EQ(value.HistoryItems(0).ToDate, changedAt);
    EXPECT_EQ(value.Value(), 7);
    EXPECT_FALSE(value.Armed());
    EXPECT_EQ(Owner.Notifications, 3);
}

TEST_F(UndoValues, EqualValueRecordsAndNotifiesNothingEvenWhenArmed)
{
    TUndoString value(&Owner);
    value.SetValue(QStringLiteral("Farm"));
    Owner.Notifications = 0;
    value.SaveSnapshot();
    value.SetValue(QStringLiteral("Farm"));
    EXPECT_EQ(value.HistoryCount(), 0);
    EXPECT_EQ(Owner.Notifications, 0);
    EXPECT_TRUE(value.Armed());

    value.SetValue(QStringLiteral("farm"));
    EXPECT_EQ(value.HistoryCount(), 1) << "string comparison is case-sensitive";
}

// NaN compares unequal to everything, itself included, so a plain inequality test would take it
// for a change. The value must ignore it and stay as it was.
TEST_F(UndoValues, NaNNeverChangesAFloatValue)
{
    TUndoSingle single(&Owner);
    TUndoDouble dbl(&Owner);
    single.SetValue(2.5f);
    dbl.SetValue(2.5);
    single.SaveSnapshot();
    dbl.SaveSnapshot();
    Owner.Notifications = 0;
    single.SetValue(std::numeric_limits<float>::quiet_NaN());
    dbl.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(single.Value(), 2.5f);
    EXPECT_EQ(dbl.Value(), 2.5);
    EXPECT_EQ(single.HistoryCount() + dbl.HistoryCount(), 0);
    EXPECT_EQ(Owner.Notifications, 0);
}

TEST_F(UndoValues, UndoRestoresTheValueInForceAtTheMomentAndRearms)
{
    TUndoDouble value(&Owner);
    std::vector<TDateTime> moments;
    for (int i = 1; i <= 4; ++i) {
        moments.push_back(Clock.Value());
        // Armed anew on each pass, because the previous change disarmed the value and an unarmed
        // change would leave no entry.
        value.SaveSnapshot();
        value.SetValue(i);
        Clock.AdvanceSeconds(60);
    }
    // Values 0 -> 1 -> 2 -> 3 -> 4, each change a minute apart.
    value.Undo(moments[2]);
    // The entries hold 0, 1, 2 and 3, stamped at moments 0 to 3. Undo takes back those stamped at
    // or after moment 2, first 3 and then 2, and leaves two.
    EXPECT_EQ(value.Value(), 2.0);
    EXPECT_EQ(value.HistoryCount(), 2);
    EXPECT_TRUE(value.Armed());

    value.Undo(moments[0] - 1);
    EXPECT_EQ(value.Value(), 0.0) << "earlier than every entry restores the oldest recorded value";
    EXPECT_EQ(value.HistoryCount(), 0);
}

TEST_F(UndoValues, UndoLaterThanEveryEntryRestoresNothingButRearms)
{
    TUndoBoolean value(&Owner);
    value.SaveSnapshot();
    value.SetValue(true);
    Owner.Notifications = 0;
    // Times count in days, so this is a day after the only entry, which therefore stays in the
    // history.
    value.Undo(Clock.Value() + 1);
    EXPECT_TRUE(value.Value());
    EXPECT_EQ(Owner.Notifications, 0);
    EXPECT_TRUE(value.Armed());
    EXPECT_EQ(value.HistoryCount(), 1);
}

// Going back from 3 to 0 passes through three entries. The integer notifies for each and once more
// at the end; the byte notifies once for the net change.
TEST_F(UndoValues, IntegerUndoNotifiesForEveryEntryOthersOnlyWhenChanged)
{
    TUndoInteger integer(&Owner);
    TUndoByte byte(&Owner);
    const TDateTime start = Clock.Value();
    for (int i = 1; i <= 3; ++i) {
        integer.SaveSnapshot();
        byte.SaveSnapshot();
        integer.SetValue(i);
        byte.SetValue(static_cast<std::uint8_t>(i));
        Clock.AdvanceSeconds(1);
    }
    Owner.Notifications = 0;
    integer.Undo(start);
    EXPECT_EQ(Owner.Notifications, 4) << "three entries applied, then one for the changed value";
    Owner.Notifications = 0;
    byte.Undo(start);
    EXPECT_EQ(Owner.Notifications, 1);
    EXPECT_EQ(byte.Value(), 0);
}

TEST_F(UndoValues, PurgeDropsOnlyOlderEntriesAndKeepsValueAndArming)
{
    TUndoInteger value(&Owner);
    const TDateTime first = Clock.Value();
    value.SaveSnapshot();
    value.SetValue(1);
    Clock.AdvanceSeconds(60);
    const TDateTime second = Clock.Value();
    value.SaveSnapshot();
    value.SetValue(2);
    // Armed without a further change, so that the last check can show that purging leaves the
    // arming alone.
    value.SaveSnapshot();

    // The entry stamped exactly at the purge moment is kept; only the one from a minute earlier
    // goes.
    value.Purge(second);
    ASSERT_EQ(value.HistoryCount(), 1);
    EXPECT_EQ(value.HistoryItems(0).Value, 1);
    EXPECT_EQ(value.HistoryItems(0).ToDate, second);

    value.Purge(second + 1);
    EXPECT_EQ(value.HistoryCount(), 0);
    EXPECT_EQ(value.Value(), 2);
    EXPECT_TRUE(value.Armed());
    (void)first;
}

TEST_F(UndoValues, AnyPositiveLooksIntoHistory)
{
    TUndoInteger value;
    value.SetValue(-1);
    EXPECT_FALSE(value.AnyPositive());
    value.SetValue(0);
    // Zero counts as positive here; only negative numbers do not.
    EXPECT_TRUE(value.AnyPositive());
    value.SaveSnapshot();
    value.SetValue(-1);
    EXPECT_TRUE(value.AnyPositive()) << "history holds 0";
    value.Purge(Clock.Value() + 1);
    EXPECT_FALSE(value.AnyPositive());
}

TEST_F(UndoValues, BooleanStoresTrueForAnyNonZeroByte)
{
    TStream stream = StreamOf({7});
    TUndoBoolean value;
    value.ReadStream(stream);
    EXPECT_TRUE(value.Value());
    TStream out;
    value.WriteStream(out);
    EXPECT_EQ(BytesOf(out), std::vector<int>{1});
}

TEST_F(UndoValues, PointerHoldsIdentityAndIsNotStreamed)
{
    TNotifyCounter a, b;
    TUndoPointer pointer(&Owner);
    pointer.SaveSnapshot();
    pointer.SetValue(&a);
    pointer.SetValue(&b);
    // The clock has not moved, so the entry's stamp equals the undo moment and is still taken
    // back. Setting b recorded nothing, so the entry restores the initial null.
    pointer.Undo(Clock.Value());
    EXPECT_EQ(pointer.Value(), nullptr);
    TStream stream;
    EXPECT_THROW(pointer.WriteStream(stream), std::logic_error);
}

} // namespace
