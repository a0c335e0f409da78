/*
 * Tests a list whose entries give a level to a pair of mob and half month. Levels are set and read
 * by that pair, entries are removed by mob, and the owning block receives the notifications and
 * carries snapshots and undo for the list. The last test fixes the stream layout and the input it
 * refuses.
 */
#include "livestock/Constraint.h"

#include "core/stream/Errors.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

namespace {

class Constraints : public ::testing::Test
{
protected:
    // Returns the mob numbers in list order, so one comparison checks both which entries remain
    // and their sequence.
    std::vector<int> MobsOf() const
    {
        std::vector<int> mobs;
        for (int i = 0; i < List.Count(); ++i)
            mobs.push_back(List.Constraints(i)->Mob());
        return mobs;
    }

    TManualClock Clock;
    TNotifyCounter Block;
    TConstraintList List{&Block};
};

TEST_F(Constraints, ALevelIsAddedChangedAndDeleted)
{
    EXPECT_EQ(List.Level(2, 5), ctNone);
    List.SetLevel(2, 5, ctNone);
    EXPECT_EQ(List.Count(), 0) << "nothing to clear";
    EXPECT_EQ(Block.Notifications, 0);

    List.SetLevel(2, 5, ctAbsolute);
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Level(2, 5), ctAbsolute);
    EXPECT_EQ(List.Level(2, 6), ctNone);
    EXPECT_EQ(List.Level(3, 5), ctNone);
    EXPECT_GT(Block.Notifications, 0);

    Block.Notifications = 0;
    List.SetLevel(2, 5, ctAbsolute);
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(Block.Notifications, 0) << "an equal level changes nothing";

    List.SetLevel(2, 5, ctPreference);
    EXPECT_EQ(List.Level(2, 5), ctPreference);
    EXPECT_EQ(List.Count(), 1);
    EXPECT_GT(Block.Notifications, 0);

    List.SetLevel(2, 5, ctNone);
    EXPECT_EQ(List.Count(), 0);
}

// AddConstraint allows a second entry with the same key. SetLevel skips the first, which already
// has the level, and changes the second from ctPreference to ctAbsolute.
TEST_F(Constraints, AnEqualLevelPassesOnToALaterConstraintOfTheSameKey)
{
    List.AddConstraint(1, 3, ctAbsolute);
    List.AddConstraint(1, 3, ctPreference);
    List.SetLevel(1, 3, ctAbsolute);
    EXPECT_EQ(List.Constraints(0)->Level(), ctAbsolute);
    EXPECT_EQ(List.Constraints(1)->Level(), ctAbsolute);
}

TEST_F(Constraints, TheConstraintsOfAMobAreCleared)
{
    List.AddConstraint(1, 1, ctAbsolute);
    List.AddConstraint(2, 1, ctAbsolute);
    List.AddConstraint(1, 2, ctPreference);
    Clock.AdvanceSeconds(1);
    // The snapshot is taken on the owner, and the clock moves on before the clearing so that the
    // undo moment precedes it.
    Block.SaveSnapshot();
    const TDateTime before = Clock.Value();
    Clock.AdvanceSeconds(1);
    List.ClearThisMob(1);
    EXPECT_EQ(MobsOf(), std::vector<int>{2});
    Block.Undo(before);
    EXPECT_EQ(MobsOf(), (std::vector<int>{1, 2, 1}));
}

TEST_F(Constraints, ADeletedMobsConstraintsGoAndLaterMobsMoveDown)
{
    for (int mob : {1, 2, 2, 3})
        List.AddConstraint(mob, 4, ctAbsolute);
    List.DeleteMob(2);
    // Both entries of mob 2 go and mob 3 is renumbered, so the 2 left here is the former 3.
    EXPECT_EQ(MobsOf(), (std::vector<int>{1, 2}));
}

TEST_F(Constraints, RecordByteForByte)
{
    TConstraint* constraint = List.AddConstraint(3, 7, ctPreference);
    constraint->SetName(QStringLiteral("C"));
    TStream stream;
    List.WriteStream(stream);
    // Little-endian layout: count 1, name length 1, the name, mob 3, half month 7, then the level
    // in one byte.
    EXPECT_EQ(BytesOf(stream), (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0, 'C', 3, 0, 0, 0, 7, 0, 0, 0, 2}));

    TConstraintList read;
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Constraints(0)->Mob(), 3);
    EXPECT_EQ(read.Constraints(0)->HalfMonth(), 7);
    EXPECT_EQ(read.Constraints(0)->Level(), ctPreference);

    // Level 3 is out of range here; the next stream promises two entries but holds one.
    TStream damaged = StreamOf({1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 3});
    EXPECT_THROW(read.ReadStream(damaged), EFileFormatError);
    TStream tooShort = StreamOf({2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 1});
    EXPECT_THROW(read.ReadStream(tooShort), EFileFormatError);
}

} // namespace
