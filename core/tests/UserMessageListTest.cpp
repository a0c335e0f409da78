/*
 * These tests queue messages during a run and show them together with ShowAll, which empties the
 * queue. The recording interface in the fixture receives what is shown, so order, repetition and
 * leftovers can be checked.
 */
#include "core/app/UserMessageList.h"

#include "RecordingUserInterface.h"

#include <gtest/gtest.h>

namespace {

class UserMessageListTest : public ::testing::Test
{
protected:
    TRecordingUserInterface UI;
    TUserMessageList List;
};

TEST_F(UserMessageListTest, AnEmptyQueueShowsNothing)
{
    List.ShowAll();
    EXPECT_TRUE(UI.Entries.empty());
}

TEST_F(UserMessageListTest, MessagesOfARunAreShownOnceInOrder)
{
    List.Add("Added a sale to Ewes");
    List.Add("Added a sale to Hoggets");
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Messages(1).Content(), "Added a sale to Hoggets");

    List.ShowAll();
    EXPECT_EQ(UI.Messages(), (std::vector<QString>{"Added a sale to Ewes", "Added a sale to Hoggets"}));
    EXPECT_EQ(UI.Entries[0].Kind, mkInformation);
    EXPECT_EQ(List.Count(), 0);

    List.ShowAll();
    EXPECT_EQ(UI.Entries.size(), 2u) << "shown once";
}

TEST_F(UserMessageListTest, AMessageQueuedWhileShowingWaitsForTheNextShowAll)
{
    List.Add("first");
    List.Add("second");
    // The callback runs in the middle of ShowAll and adds to the very list being shown. The new
    // text must neither appear in this round nor be lost when the queue is emptied.
    UI.OnMessage = [this](const QString& Text) {
        if (Text == "first")
            List.Add("queued meanwhile");
    };
    List.ShowAll();
    EXPECT_EQ(UI.Messages(), (std::vector<QString>{"first", "second"}));
    ASSERT_EQ(List.Count(), 1);
    List.ShowAll();
    EXPECT_EQ(UI.Messages().back(), "queued meanwhile");
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(UserMessageListTest, AddOnceQueuesATextThatIsNotWaitingAlready)
{
    List.AddOnce("Ewes cannot be run");
    List.Add("Hoggets short of feed");
    List.AddOnce("Ewes cannot be run");
    // A text queued with plain Add also counts as waiting, so this adds nothing.
    List.AddOnce("Hoggets short of feed");
    EXPECT_EQ(List.Count(), 2);
    List.ShowAll();
    List.AddOnce("Ewes cannot be run");
    EXPECT_EQ(List.Count(), 1) << "once shown, told again when met again";
}

TEST_F(UserMessageListTest, ClearDropsTheQueue)
{
    // This is the shared global list, not the fixture's own.
    UserMessages.Add("x");
    UserMessages.Clear();
    UserMessages.ShowAll();
    EXPECT_TRUE(UI.Entries.empty());
}

} // namespace
