/*
 * Tests the base behaviour of undoable objects: how they link to a parent, how changes are
 * announced and how undo reaches them. A child joins its parent's list when it is given that
 * parent and leaves it when it is moved or destroyed. Notifications climb from child to parent and
 * can be held back or dropped on the way, while snapshot, undo and purge go down through the same
 * links. Two tests also fix the random generator, from which unique identifiers are drawn.
 */
#include "TestObjects.h"
#include "core/undo/Clock.h"
#include "core/undo/Random.h"
#include "core/undo/UndoValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Three levels, where a change of Value reaches Middle and then Root. The declaration order
// matters, because each initializer takes the address of the member above it.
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
    // Suspensions nest and are counted, so two of them need two resumes. A change made meanwhile
    // is remembered as one pending notification, however many changes there were: the two below
    // reach Root as one call.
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
    // This change happens under both states. Suppression drops its notification instead of leaving
    // it pending, so the final resume has nothing to send.
    chain.Value.SetValue(2);
    chain.Middle.SetSuppressed(false);
    chain.Middle.SetSuspended(false);
    EXPECT_EQ(chain.Root.Notifications, 0) << "suppression wins over suspension";
}

TEST(UndoObject, CountersNeverGoNegative)
{
    Chain chain;
    // These calls have no matching start, and the count must stop at 0. If it fell to -1, the next
    // suspend would only bring it back to 0 and have no effect.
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
    // The search begins at the object itself and climbs to the nearest match by type: the item is
    // no TNotifyCounter, so Middle is found before Root.
    EXPECT_EQ(item.Ancestor<TNotifyCounter>(), &chain.Middle);
    EXPECT_EQ(item.Ancestor<TTestItem>(), &item) << "the object itself counts";
    // No object from Value up to Root is a TStoreObject, so the climb ends in null.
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
    // Each draw first advances the seed to seed * 134775813 + 1, here from 1 to 134775814, and
    // then scales it to the range. A range of half of 2^32 gives half the seed, 67387907. The ull
    // suffix keeps the product from being cut to 32 bits.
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
    // The arithmetic is unsigned and wraps at 2^32, as the generator's does: the new seed is
    // 1365616851, which scales to the identifier 682808425.
    const std::uint32_t next = 42u * 134775813u + 1u;
    // The object has to be made after the seed is set, and no other draw may come between, or the
    // identifier would differ.
    TNotifyCounter object;
    EXPECT_EQ(object.UniqueID(), static_cast<std::int32_t>((std::uint64_t(next) * 2147483647u) >> 32));
    // The range ends below 2^31, so the conversion to a signed integer cannot give a negative
    // number.
    EXPECT_GE(object.UniqueID(), 0);
}

} // namespace

namespace {

// An owner that lists none of its values: undo reaches them because each
// joined it when it was made.
struct TOwner : TNotifyCounter
{
    using TNotifyCounter::TNotifyCounter;
    // Members are initialized in declaration order, so First joins the owner before Second; undo
    // and the tests below meet them in that order.
    TUndoInteger First{this};
    TUndoString Second{this};
    // Empty at first: this value joins the owner only when a test creates it, and then stands
    // last.
    std::unique_ptr<TUndoInteger> Later;
    TUndoInteger Loose; // no parent: never undone through the owner
};

// Follows the sibling links from the first child to the last. The pointers are borrowed and hold
// only until a child is freed; an object without children gives an empty vector.
std::vector<TUndoObject*> Children(const TUndoObject& Parent)
{
    std::vector<TUndoObject*> children;
    for (TUndoObject* child = Parent.FirstChild(); child; child = child->NextSibling())
        children.push_back(child);
    return children;
}

} // namespace

TEST(UndoObject, ChildrenJoinInConstructionOrderAndLeaveWhenDestroyed)
{
    TOwner owner;
    EXPECT_EQ(Children(owner), (std::vector<TUndoObject*>{&owner.First, &owner.Second}));
    owner.Later = std::make_unique<TUndoInteger>(&owner);
    EXPECT_EQ(Children(owner).back(), owner.Later.get());
    owner.Later.reset();
    EXPECT_EQ(Children(owner), (std::vector<TUndoObject*>{&owner.First, &owner.Second}));

    TNotifyCounter other;
    owner.First.SetParent(&other);
    EXPECT_EQ(Children(owner), std::vector<TUndoObject*>{&owner.Second});
    EXPECT_EQ(Children(other), std::vector<TUndoObject*>{&owner.First});
    // Coming back counts as joining anew: First now stands behind Second instead of regaining its
    // old place.
    owner.First.SetParent(&owner);
    EXPECT_EQ(Children(owner), (std::vector<TUndoObject*>{&owner.Second, &owner.First}));

    // A child that outlives its parent keeps no link into it.
    TUndoInteger survivor;
    {
        TNotifyCounter parent;
        survivor.SetParent(&parent);
    }
    EXPECT_EQ(survivor.Parent(), nullptr);
    survivor.SetValue(3); // would reach the freed parent
}

// Children leave from the front, the middle and the end of their parent's
// list, by being freed or moved: the rest keep their order, and a child
// joining afterwards stands after the last of them.
TEST(UndoObject, ChildrenLeavingFromAnyPlaceKeepTheOthersInOrder)
{
    struct TCase
    {
        int Count;
        int Leaving;
        bool Moved;
    };
    // The cases cover an only child, whose leaving empties the list, and the first, middle and
    // last of several. Losing the last one matters for the next child to join, which must be
    // linked behind the new last.
    const TCase cases[] = {{1, 0, false}, {2, 0, false}, {2, 1, false}, {3, 0, false}, {3, 1, false},
                           {3, 2, false}, {4, 3, false}, {3, 0, true},  {3, 1, true},  {3, 2, true}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Count << " children, leaving " << test.Leaving
                                        << (test.Moved ? " moved" : " freed"));
        TNotifyCounter parent;
        TNotifyCounter elsewhere;
        std::vector<std::unique_ptr<TUndoInteger>> children;
        for (int i = 0; i < test.Count; ++i)
            children.push_back(std::make_unique<TUndoInteger>(&parent));
        std::vector<TUndoObject*> expected;
        for (const auto& child : children)
            expected.push_back(child.get());
        expected.erase(expected.begin() + test.Leaving);
        // This refers to the value itself, not to its place in the vector, so it survives the
        // vector growing. In the freed case it is dead after the erase, and only the moved case
        // may use it further on.
        TUndoInteger& leaving = *children[static_cast<std::size_t>(test.Leaving)];
        if (test.Moved) {
            leaving.SetParent(&elsewhere);
            EXPECT_EQ(Children(elsewhere), std::vector<TUndoObject*>{&leaving});
        } else {
            children.erase(children.begin() + test.Leaving);
        }
        EXPECT_EQ(Children(parent), expected);

        // Joining after the departure shows whether the end of the list is still right. In the
        // case {3, 2} the new child must follow the second one, not the freed third.
        children.push_back(std::make_unique<TUndoInteger>(&parent));
        expected.push_back(children.back().get());
        EXPECT_EQ(Children(parent), expected);
        if (test.Moved) {
            leaving.SetParent(&parent);
            expected.push_back(&leaving);
            EXPECT_EQ(Children(parent), expected);
            EXPECT_TRUE(Children(elsewhere).empty());
        }

        // Every child still hears the snapshot and the undo through the list.
        TManualClock clock;
        parent.SaveSnapshot();
        // The clock has not moved since the save, so this is the snapshot's own moment, when the
        // values were still 0.
        const TDateTime moment = clock.Value();
        clock.AdvanceSeconds(1);
        for (TUndoObject* child : expected)
            static_cast<TUndoInteger*>(child)->SetValue(7);
        parent.Undo(moment);
        for (TUndoObject* child : expected)
            EXPECT_EQ(static_cast<TUndoInteger*>(child)->Value(), 0);
    }
}

// A parent freed before its children (a value that a member outlives, a
// subtree of several levels) leaves none of them linked to it or to each
// other, whichever the order they then go in.
TEST(UndoObject, ATreeFreedParentFirstLeavesItsChildrenFree)
{
    std::vector<std::unique_ptr<TUndoInteger>> children;
    std::unique_ptr<TUndoInteger> grandchild;
    {
        auto parent = std::make_unique<TNotifyCounter>();
        for (int i = 0; i < 3; ++i)
            children.push_back(std::make_unique<TUndoInteger>(parent.get()));
        grandchild = std::make_unique<TUndoInteger>(children[1].get());
        // Frees the parent while its three children live on in the vector; each must lose its
        // links to the parent and to its siblings.
        parent.reset();
    }
    for (const auto& child : children) {
        EXPECT_EQ(child->Parent(), nullptr);
        EXPECT_EQ(child->NextSibling(), nullptr);
    }
    EXPECT_EQ(grandchild->Parent(), children[1].get()) << "only the freed parent's own children are let go";
    // Frees the grandchild's parent, which releases the grandchild in turn. Afterwards index 1
    // names the former third child.
    children.erase(children.begin() + 1);
    EXPECT_EQ(grandchild->Parent(), nullptr);
    // Each left alone, so each can join a new parent as its only child.
    TNotifyCounter adopter;
    children[1]->SetParent(&adopter);
    grandchild->SetParent(&adopter);
    EXPECT_EQ(Children(adopter), (std::vector<TUndoObject*>{children[1].get(), grandchild.get()}));
    // Freeing the adopter's first child must leave the grandchild, its second, as the only one.
    children.clear();
    EXPECT_EQ(Children(adopter), std::vector<TUndoObject*>{grandchild.get()});
}

TEST(UndoObject, SnapshotPurgeAndUndoReachEveryChildWithoutAList)
{
    TManualClock clock;
    TOwner owner;
    owner.Later = std::make_unique<TUndoInteger>(&owner);
    owner.First.SetValue(1);
    owner.Second.SetValue(QStringLiteral("one"));
    owner.Later->SetValue(10);
    owner.Loose.SetValue(100);
    // The owner's snapshot cannot reach a value without a parent, so this one needs its own call.
    owner.Loose.SaveSnapshot();

    clock.AdvanceSeconds(1);
    owner.SaveSnapshot();
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(1);
    owner.First.SetValue(2);
    owner.Second.SetValue(QStringLiteral("two"));
    owner.Later->SetValue(20);
    owner.Loose.SetValue(200);

    clock.AdvanceSeconds(1);
    owner.Undo(moment);
    EXPECT_EQ(owner.First.Value(), 1);
    EXPECT_EQ(owner.Second.Value(), QStringLiteral("one"));
    EXPECT_EQ(owner.Later->Value(), 10);
    EXPECT_EQ(owner.Loose.Value(), 200) << "a value without a parent is its holder's to undo";

    owner.Loose.SetValue(300);
    // The limit is a day ahead, so the histories of the owner's children are emptied. Loose keeps
    // its entry, because purging travels through the same child links as undo.
    owner.Purge(clock.Value() + 1);
    EXPECT_EQ(owner.First.HistoryCount(), 0);
    EXPECT_EQ(owner.Loose.HistoryCount(), 1);
}
