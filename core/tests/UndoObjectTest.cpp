#include "TestObjects.h"
#include "core/undo/Random.h"
#include "core/undo/UndoValues.h"

#include <gtest/gtest.h>

namespace {

struct Chain
{
    TNotifyCounter Root;
    TNotifyCounter Middle{&Root};
    TUndoInteger Value{&Middle};
};

TEST(UndoObject, NotificationClimbsTheParentChain)
{
    Chain chain;
    chain.Value.SetValue(1);
    EXPECT_EQ(chain.Middle.Notifications, 1);
    EXPECT_EQ(chain.Root.Notifications, 1);

    TUndoInteger orphan;
    orphan.SetValue(1); // an object without a parent notifies nobody
    EXPECT_EQ(chain.Root.Notifications, 1);
}

TEST(UndoObject, SuspendedChangeNotifiesOnceAtTheResumeThatEndsIt)
{
    Chain chain;
    chain.Middle.SetSuspended(true);
    chain.Middle.SetSuspended(true);
    chain.Value.SetValue(1);
    chain.Value.SetValue(2);
    EXPECT_EQ(chain.Root.Notifications, 0);
    chain.Middle.SetSuspended(false);
    EXPECT_EQ(chain.Root.Notifications, 0) << "still suspended once";
    chain.Middle.SetSuspended(false);
    EXPECT_EQ(chain.Root.Notifications, 1);
    chain.Middle.SetSuspended(true);
    chain.Middle.SetSuspended(false);
    EXPECT_EQ(chain.Root.Notifications, 1) << "nothing changed in the second suspension";
}

TEST(UndoObject, SuppressedChangeNeverNotifies)
{
    Chain chain;
    {
        TSuppressScope suppress(chain.Middle);
        chain.Value.SetValue(1);
    }
    EXPECT_EQ(chain.Root.Notifications, 0);
    chain.Middle.SetSuspended(true);
    chain.Middle.SetSuppressed(true);
    chain.Value.SetValue(2);
    chain.Middle.SetSuppressed(false);
    chain.Middle.SetSuspended(false);
    EXPECT_EQ(chain.Root.Notifications, 0) << "suppression wins over suspension";
}

TEST(UndoObject, CountersNeverGoNegative)
{
    Chain chain;
    chain.Middle.SetSuspended(false);
    chain.Middle.SetSuppressed(false);
    EXPECT_FALSE(chain.Middle.Suspended());
    EXPECT_FALSE(chain.Middle.Suppressed());
    chain.Middle.SetSuspended(true);
    EXPECT_TRUE(chain.Middle.Suspended()) << "one suspend after extra resumes suspends";
    chain.Middle.SetSuppressed(true);
    EXPECT_TRUE(chain.Middle.Suppressed());
}

TEST(UndoObject, RootAncestorAndDescent)
{
    Chain chain;
    TTestItem item(&chain.Middle);
    EXPECT_EQ(chain.Value.Root(), &chain.Root);
    EXPECT_EQ(chain.Root.Root(), &chain.Root);
    EXPECT_EQ(item.Ancestor<TNotifyCounter>(), &chain.Middle);
    EXPECT_EQ(item.Ancestor<TTestItem>(), &item) << "the object itself counts";
    EXPECT_EQ(chain.Value.Ancestor<TStoreObject>(), nullptr);
    EXPECT_TRUE(chain.Value.IsDescendantOf(&chain.Root));
    EXPECT_TRUE(chain.Value.IsDescendantOf(&chain.Value));
    EXPECT_FALSE(chain.Root.IsDescendantOf(&chain.Value));
}

TEST(Random, LinearCongruentialDrawsAndScopedSeeds)
{
    TRandSeedScope scope(0);
    EXPECT_EQ(Random(100), 0u); // seed 1: (1 * 100) >> 32
    EXPECT_EQ(RandSeed, 1u);
    EXPECT_EQ(Random(0x80000000u), (134775814ull * 0x80000000ull) >> 32);
    {
        TRandSeedScope inner(12345);
        Random(10);
    }
    EXPECT_EQ(RandSeed, 134775814u) << "the inner scope restores the seed";
}

TEST(UndoObject, UniqueIdentifiersAreDrawnFromTheGenerator)
{
    TRandSeedScope scope(42);
    const std::uint32_t next = 42u * 134775813u + 1u;
    TNotifyCounter object;
    EXPECT_EQ(object.UniqueID(), static_cast<std::int32_t>((std::uint64_t(next) * 2147483647u) >> 32));
    EXPECT_GE(object.UniqueID(), 0);
}

} // namespace
