/*
 * Checks the log of undo steps, first alone and then beside a tree of undoable values. A step is
 * added with a caption and the current moment, and ratifying it marks that a change followed; a
 * step left unratified gives way to the next. The tree ratifies the open step of the global
 * UndoLog from its NotifyChange, but log and tree keep separate histories and must be undone and
 * purged by separate calls with the same moment. The closing tests check the real clock, whose
 * readings must strictly rise.
 */
#include "core/undo/UndoLog.h"

#include "TestObjects.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoTypedLists.h"

#include <gtest/gtest.h>

namespace {

class UndoLogTest : public ::testing::Test
{
protected:
    TManualClock Clock;
    TUndoLog Log;
    int Changes = 0;

    void SetUp() override
    {
        Log.SetOnChange([this](TUndoLog*) { ++Changes; });
    }
};

TEST_F(UndoLogTest, AStepWithoutChangeIsReplaced)
{
    Log.Add("A");
    // A was not ratified, so B takes its place instead of following it.
    Log.Add("B");
    ASSERT_EQ(Log.Count(), 1);
    EXPECT_EQ(Log.Items(0).Caption, "B");
    EXPECT_EQ(Changes, 0) << "Add fires nothing";
}

TEST_F(UndoLogTest, RatifiedStepStaysAndUndoGoesBackToItsStart)
{
    const TDateTime startA = Clock.Value();
    Log.Add("A");
    Log.Ratify();
    Log.Ratify(); // already ratified: nothing
    EXPECT_EQ(Changes, 1);
    Clock.AdvanceSeconds(5);
    Log.Add("B");
    ASSERT_EQ(Log.Count(), 2);
    EXPECT_TRUE(Log.Items(0).Ratified);
    EXPECT_FALSE(Log.Items(1).Ratified);
    EXPECT_EQ(Log.RatifiedCount(), 1);
    EXPECT_EQ(Log.RatifiedItems(0).Caption, "A");
    EXPECT_EQ(Log.LastRatifiedDate(), startA);
    EXPECT_EQ(Log.LastRatifiedMessage(), "A");

    // The step that began at exactly this moment is removed too: A goes along with the unratified
    // B. Both leave in one notification, the second after the one from Ratify.
    Log.Undo(Log.LastRatifiedDate());
    EXPECT_EQ(Log.Count(), 0);
    EXPECT_EQ(Changes, 2);
}

TEST_F(UndoLogTest, AddIfNewAndNoRatify)
{
    EXPECT_TRUE(Log.AddIfNew("Edit Cover"));
    Log.Ratify();
    // The log already ends with this caption, so no step is added; the different caption after it
    // does start one.
    EXPECT_FALSE(Log.AddIfNew("Edit Cover"));
    EXPECT_TRUE(Log.AddIfNew("Edit Mob"));
    Log.SetNoRatify(true);
    // While NoRatify is set, the call leaves the open step unratified, even though its caption is
    // new.
    Log.Ratify();
    EXPECT_FALSE(Log.Items(1).Ratified);
    Log.SetNoRatify(false);
}

TEST_F(UndoLogTest, EmptyAndPurge)
{
    // With no ratified step to report, the date is 0 and the message is empty.
    EXPECT_EQ(Log.LastRatifiedDate(), 0);
    EXPECT_EQ(Log.LastRatifiedMessage(), "");
    Log.Ratify(); // empty log: nothing
    EXPECT_EQ(Changes, 0);

    Log.Add("A");
    Log.Ratify();
    Clock.AdvanceSeconds(1);
    Log.Add("B");
    Log.Ratify();
    Changes = 0;
    // The limit lies a day ahead, so both steps fall before it; they go with a single
    // notification.
    Log.Purge(Clock.Value() + 1);
    EXPECT_EQ(Log.Count(), 0);
    EXPECT_EQ(Changes, 1);
}

// A small farm tree: values and lists below one root.
class TTree : public TTestItem
{
public:
    // The base class is complete before the members are built, so each of them can take this
    // object as its parent while it is being constructed.
    TTree() : TTestItem(nullptr), Items(MakeItemList(this)), Tags(this), Note(this) {}
    std::unique_ptr<TTestItemList> Items;
    TUndoStringList Tags;
    TUndoString Note;

    void NotifyChange() override
    {
        // A change in a child climbs to this point, so the open step is ratified without the child
        // knowing about the log. The base call then continues the notification.
        UndoLog.Ratify();
        TTestItem::NotifyChange();
    }
};

TEST_F(UndoLogTest, UndoAcrossATreeRestoresEveryValueAndList)
{
    TTree tree;
    tree.SetName("Farm");
    tree.SetNumber(1);
    tree.Items->AddItem()->SetName("A");
    tree.Items->AddItem()->SetName("B");
    tree.Tags.Add("x");
    tree.Note.SetValue("first");
    // The log is global and may hold steps from earlier work; emptying it lets the counts below
    // start from zero.
    UndoLog.Purge(Clock.Value() + 1);

    Clock.AdvanceSeconds(60);
    UndoLog.Add("Edit Farm");
    // The clock stands still between adding the step and saving the tree, so the step's date leads
    // back to exactly this state.
    tree.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    tree.SetName("Renamed");
    tree.SetNumber(2);
    tree.Items->Items(0)->SetNumber(9);
    tree.Items->DeleteItem(1);
    tree.Items->AddItem()->SetName("C");
    tree.Tags.Add("y");
    tree.Note.SetValue("second");
    EXPECT_EQ(UndoLog.RatifiedCount(), 1);

    Clock.AdvanceSeconds(1);
    UndoLog.Add("Edit More");
    // No change has followed Edit More, so the date is that of Edit Farm. It is copied because
    // undoing the log removes that step.
    const TDateTime backTo = UndoLog.LastRatifiedDate();
    {
        // The tree stays silent while the old values are put back, so that they do not count as a
        // new edit.
        TSuppressScope suppress(tree);
        tree.Undo(backTo);
    }
    UndoLog.Undo(backTo);

    EXPECT_EQ(tree.Name(), "Farm");
    EXPECT_EQ(tree.Number(), 1);
    EXPECT_EQ(NamesOf(*tree.Items), (QStringList{"A", "B"}));
    EXPECT_EQ(tree.Items->Items(0)->Number(), 0);
    EXPECT_EQ(tree.Items->InternalCount(), 2) << "the undone addition is freed";
    EXPECT_EQ(tree.Tags.Count(), 1);
    EXPECT_EQ(tree.Note.Value(), "first");
    EXPECT_EQ(UndoLog.Count(), 0);
}

TEST_F(UndoLogTest, PurgeOfHistoryOlderThanFiveMinutes)
{
    TTree tree;
    UndoLog.Purge(Clock.Value() + 1);
    UndoLog.Add("Edit Old");
    tree.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    tree.SetNumber(5);
    // The change is now six minutes old and its step a second older, so both lie before the
    // five-minute limit. A day has 1440 minutes, which gives the fraction below.
    Clock.AdvanceSeconds(6 * 60);

    // What a farm snapshot does first.
    const TDateTime before = Clock.Value() - 5.0 / 1440;
    UndoLog.Purge(before);
    tree.Purge(before);
    EXPECT_EQ(UndoLog.Count(), 0);
    // Moment 0 lies before all the others, so this asks for the furthest undo possible and must
    // still find nothing to restore.
    tree.Undo(0);
    EXPECT_EQ(tree.Number(), 5) << "nothing older than five minutes can be undone";
}

} // namespace

// Without a clock of the tests' own, the stamps are the local wall time.
TEST(Clock, NowIsTheLocalTime)
{
    const TDateTime before = DateTimeFromQt(QDateTime::currentDateTime());
    const TDateTime now = Now();
    const TDateTime after = DateTimeFromQt(QDateTime::currentDateTime());
    // A second as a fraction of a day. This slack on either side allows for rounding and for a
    // reading moved slightly ahead to stay unique.
    const double second = 1.0 / 86400;
    EXPECT_GE(now, before - second);
    EXPECT_LE(now, after + second);
}

// The wall clock reads whole milliseconds; a step begun in the same one as
// the last change must still begin after it, or its undo takes that change
// back too.
TEST(Clock, ReadingsInOneMillisecondStillFollowEachOther)
{
    TDateTime previous = Now();
    for (int i = 0; i < 5000; ++i) {
        const TDateTime now = Now();
        // The comparison is strict, since equal stamps would already break the order of step and
        // change. So many readings in a tight loop are sure to share milliseconds.
        ASSERT_GT(now, previous) << "reading " << i;
        previous = now;
    }
}
