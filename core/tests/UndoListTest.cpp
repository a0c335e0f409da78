/*
 * Exercises an undoable list under a manual clock: deleting hides an item but keeps its slot, and
 * a later undo, purge or close decides whether it returns or is freed. The undo tests fill the
 * list, take a snapshot, change the list at a later moment and go back to the snapshot's moment.
 * Two numberings run through the checks: visible positions (Count, Items, IndexOf) and internal
 * slots that include hidden items (InternalCount, InternalItems, Indices). Further tests cover the
 * stream form, lists of plain values and a pointer that is stored as an index.
 */
#include "TestObjects.h"
#include "core/stream/Errors.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoObjectPointer.h"
#include "core/undo/UndoTypedLists.h"

#include <gtest/gtest.h>

namespace {

// Owner stands before List because the list's initializer takes its address, and members are built
// in the order they are declared.
class UndoList : public ::testing::Test
{
protected:
    TManualClock Clock;
    TNotifyCounter Owner;
    std::unique_ptr<TTestItemList> List = MakeItemList(&Owner);

    void Fill(const QStringList& Names)
    {
        for (const QString& name : Names)
            List->AddItem()->SetName(name);
    }
    // A snapshot, then a later moment for the next change.
    TDateTime Snapshot()
    {
        // The clock moves before and after the save, so the returned moment is later than what was
        // done before and earlier than the next change. Undoing to it takes back only what came
        // afterwards.
        Clock.AdvanceSeconds(1);
        const TDateTime moment = Clock.Value();
        List->SaveSnapshot();
        Clock.AdvanceSeconds(1);
        return moment;
    }
};

TEST_F(UndoList, DeletionHidesAndUndoBringsBackInPlace)
{
    Fill({"A", "B", "C"});
    const TDateTime before = Snapshot();
    List->DeleteItem(1);
    EXPECT_EQ(List->Count(), 2);
    // The hidden item keeps its slot: three slots remain for two visible items, and slot 1 maps to
    // the visible position -1.
    EXPECT_EQ(List->InternalCount(), 3);
    EXPECT_EQ(List->Indices(1), -1);
    EXPECT_EQ(NamesOf(*List), (QStringList{"A", "C"}));

    List->Undo(before);
    EXPECT_EQ(NamesOf(*List), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(List->Items(1)->Parent(), List.get());
}

TEST_F(UndoList, UndoneAdditionIsFreed)
{
    Fill({"A"});
    const TDateTime before = Snapshot();
    struct TWatched : TTestItem
    {
        using TTestItem::TTestItem;
        bool* Destroyed = nullptr;
        // The destructor writes through Destroyed, so the pointer has to be set before an instance
        // can be freed.
        ~TWatched() override { *Destroyed = true; }
    };
    bool destroyed = false;
    auto watched = std::make_unique<TWatched>();
    watched->Destroyed = &destroyed;
    List->Add(std::move(watched));
    EXPECT_EQ(List->Count(), 2);

    // The added item did not exist at that moment, so it is freed and loses its slot as well,
    // unlike a deleted item, which is merely hidden.
    List->Undo(before);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(List->Count(), 1);
    EXPECT_EQ(List->InternalCount(), 1);
}

TEST_F(UndoList, PurgeAfterADeletionFreesTheHiddenItem)
{
    Fill({"A", "B"});
    Snapshot();
    List->DeleteItem(0);
    EXPECT_EQ(List->InternalCount(), 2);
    // Moments are counted in days, so adding 1 puts the limit a day ahead and the whole history
    // falls before it. The deletion can then no longer be undone, and the hidden A gives up its
    // slot.
    List->Purge(Clock.Value() + 1);
    EXPECT_EQ(List->InternalCount(), 1);
    EXPECT_EQ(NamesOf(*List), QStringList{"B"});
}

TEST_F(UndoList, UndoRestoresTheItemsContentAsWell)
{
    Fill({"A", "B"});
    List->Items(1)->SetNumber(5);
    const TDateTime before = Snapshot();
    // The item's change and its deletion both follow the snapshot, so one undo of the list must
    // also reach into the item: B is visible again and its number goes from 6 back to 5.
    List->Items(1)->SetNumber(6);
    List->DeleteItem(1);
    List->Undo(before);
    ASSERT_EQ(List->Count(), 2);
    EXPECT_EQ(List->Items(1)->Number(), 5);
}

TEST_F(UndoList, InsertShiftsTheLaterItems)
{
    Fill({"A", "C"});
    List->InsertItem(1)->SetName("B");
    List->InsertItem(99)->SetName("D"); // beyond the end appends
    EXPECT_EQ(NamesOf(*List), (QStringList{"A", "B", "C", "D"}));
    // C stood at 1 before B was inserted; asking for its position shows that the lookup follows
    // the shift.
    EXPECT_EQ(List->IndexOf(List->Items(2)), 2);
}

TEST_F(UndoList, Reposition)
{
    struct Case
    {
        // To is counted before the item is taken out, and the item lands in front of whatever
        // stood there. Moving 0 to 3 puts A before D, at the final position 2; a To equal to the
        // count, here 4, puts it last.
        int From, To;
        QStringList Expected;
    };
    const Case cases[] = {
        {0, 3, {"B", "C", "A", "D"}}, {3, 0, {"D", "A", "B", "C"}}, {0, 4, {"B", "C", "D", "A"}},
        {2, 2, {"A", "B", "C", "D"}}, {1, 0, {"B", "A", "C", "D"}},
    };
    for (const Case& c : cases) {
        auto list = MakeItemList();
        for (const char* name : {"A", "B", "C", "D"})
            list->AddItem()->SetName(name);
        list->Reposition(c.From, c.To);
        EXPECT_EQ(NamesOf(*list), c.Expected) << c.From << " -> " << c.To;
    }
}

TEST_F(UndoList, RepositionIsUndoneAndLeavesHiddenItemsAlone)
{
    Fill({"A", "B", "C", "D"});
    List->DeleteItem(1);
    const TDateTime before = Snapshot();
    // Positions count visible items here: A, C and D are 0 to 2, so 3 means the end. The hidden B
    // is not counted and stays hidden.
    List->Reposition(0, 3);
    EXPECT_EQ(NamesOf(*List), (QStringList{"C", "D", "A"}));
    EXPECT_EQ(List->Indices(1), -1);
    // B was deleted before the snapshot, so going back to that moment restores the order but not
    // B.
    List->Undo(before);
    EXPECT_EQ(NamesOf(*List), (QStringList{"A", "C", "D"}));
}

TEST_F(UndoList, SortIsStableAndUndoable)
{
    // Equal numbers must keep the order in which their items were added: the ones stand at 1, 3
    // and 6, the twos at 2 and 5, the threes at 0 and 4. Since each name is the item's first
    // position, the expected names can be read off directly.
    const int numbers[] = {3, 1, 2, 1, 3, 2, 1};
    for (int i = 0; i < 7; ++i) {
        auto* item = List->AddItem();
        item->SetName(QString::number(i));
        item->SetNumber(numbers[i]);
    }
    const TDateTime before = Snapshot();
    // A negative result puts a first. The plain difference serves for numbers this small, where
    // the subtraction cannot overflow.
    List->Sort([](TUndoObject* a, TUndoObject* b) {
        return static_cast<TTestItem*>(a)->Number() - static_cast<TTestItem*>(b)->Number();
    });
    EXPECT_EQ(NamesOf(*List), (QStringList{"1", "3", "6", "2", "5", "0", "4"}));
    for (int i = 0; i < List->Count(); ++i)
        EXPECT_EQ(List->IndexOf(List->Items(i)), i);

    List->Undo(before);
    EXPECT_EQ(NamesOf(*List), (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
}

// Short lists find an item's position by looking along them, long ones
// through an index: both answer alike through sorting, deleting, closing,
// undoing an addition and clearing, on either side of the length where the
// index is made.
TEST_F(UndoList, PositionsAreFoundInShortAndLongLists)
{
    for (const int length : {3, 15, 16, 40}) {
        SCOPED_TRACE(length);
        List = MakeItemList(&Owner);
        for (int i = 0; i < length; ++i) {
            auto* item = List->AddItem();
            item->SetName(QString::number(i));
            // The numbers fall as the positions rise, so sorting reverses the list and the item
            // added last comes first.
            item->SetNumber(length - i);
        }
        const TDateTime full = Snapshot();
        List->Sort([](TUndoObject* a, TUndoObject* b) {
            return static_cast<TTestItem*>(a)->Number() - static_cast<TTestItem*>(b)->Number();
        });
        ASSERT_EQ(List->Items(0)->Name(), QString::number(length - 1));
        TTestItem* deleted = List->Items(1);
        List->DeleteItem(1);
        EXPECT_EQ(List->IndexOf(deleted), -1) << "a hidden item has no place";
        Clock.AdvanceSeconds(1);
        TTestItem* closed = List->Items(0);
        List->CloseItem(0);
        EXPECT_EQ(List->IndexOf(closed), -1);
        const TDateTime beforeAdding = Snapshot();
        TTestItem* added = List->AddItem();
        EXPECT_EQ(List->IndexOf(added), List->Count() - 1);
        // The undos run from the newest change backwards: first the addition goes, then the list
        // is taken to the moment before the sort.
        List->Undo(beforeAdding);
        List->Undo(full);
        // With length 3 the sort gives 2, 1, 0; then 1 is hidden and 2 is closed, so 0 alone
        // remains, visibly and internally.
        ASSERT_EQ(List->Count(), length - 2) << "the close took the deletion's undo with it";
        EXPECT_EQ(List->InternalCount(), length - 2) << "and the undo freed the hidden item";
        for (int i = 0; i < List->Count(); ++i)
            EXPECT_EQ(List->IndexOf(List->Items(i)), i);
        List->SwapItems(0, List->Count() - 1);
        EXPECT_EQ(List->IndexOf(List->Items(0)), 0);
        EXPECT_EQ(List->IndexOf(List->Items(List->Count() - 1)), List->Count() - 1);
        EXPECT_EQ(List->IndexOf(&Owner), -1) << "an object the list never held";
        List->ClearWithoutUndo();
        EXPECT_EQ(List->Count(), 0);
        // After clearing, the new item must be found at 0, with no positions left over from the
        // items just dropped.
        List->AddItem();
        EXPECT_EQ(List->IndexOf(List->Items(0)), 0);
    }
}

TEST_F(UndoList, ClearHidesEverythingUndoably)
{
    Fill({"A", "B"});
    const TDateTime before = Snapshot();
    List->Clear();
    EXPECT_FALSE(List->Any());
    List->Undo(before);
    EXPECT_EQ(NamesOf(*List), (QStringList{"A", "B"}));
}

TEST_F(UndoList, CloseItemRemovesForGoodAndFixesTheOrder)
{
    Fill({"A", "B", "C"});
    const TDateTime before = Snapshot();
    List->Reposition(2, 0); // C A B
    Clock.AdvanceSeconds(1);
    List->CloseItem(1); // A goes for good
    EXPECT_EQ(NamesOf(*List), (QStringList{"C", "B"}));
    EXPECT_EQ(List->InternalCount(), 2);
    // Had the move been undone, the two remaining items would read B, C.
    List->Undo(before);
    EXPECT_EQ(NamesOf(*List), (QStringList{"C", "B"})) << "the order cannot be undone past a close";
}

TEST_F(UndoList, DeletionNotifiesTheOwner)
{
    Fill({"A", "B"});
    // Filling the list may already have notified the owner, so counting starts afresh. How many
    // calls one deletion makes is left open; the check asks only for at least one.
    Owner.Notifications = 0;
    List->DeleteItem(0);
    EXPECT_GT(Owner.Notifications, 0);
    const int before = Owner.Notifications;
    List->DeleteItem(5); // outside the list: nothing
    EXPECT_EQ(Owner.Notifications, before);
}

TEST_F(UndoList, StreamWritesVisibleItemsAndReadingHidesTheOldOnes)
{
    Fill({"A", "B", "C"});
    List->DeleteItem(0);
    TStream stream;
    List->WriteStream(stream);
    EXPECT_EQ(stream.ReadInt32(), 2);
    // Reading the count moved the position past its four bytes, which the target list needs again.
    stream.SetPosition(0);

    auto target = MakeItemList();
    target->AddItem()->SetName("Old");
    // The target's former item is hidden rather than freed and keeps slot 0, so the two items read
    // bring the slots to three.
    target->ReadStream(stream);
    EXPECT_EQ(NamesOf(*target), (QStringList{"B", "C"}));
    EXPECT_EQ(target->InternalCount(), 3);
    EXPECT_EQ(target->Indices(0), -1);
    EXPECT_EQ(static_cast<TStoreObject*>(target->InternalItems(0))->Name(), "Old");
}

TEST_F(UndoList, ImpossibleCountIsRefused)
{
    // The count is a 32-bit integer, low byte first: these four bytes say 1,000,000 with only
    // three bytes behind them, and those of the second stream say -2.
    TStream stream = StreamOf({0x40, 0x42, 0x0F, 0x00, 1, 2, 3});
    EXPECT_THROW(List->ReadStream(stream), EFileFormatError);
    TStream negative = StreamOf({0xFE, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(List->ReadStream(negative), EFileFormatError);

    // Three floats need twelve bytes: eight bytes left are refused before any
    // value is made.
    TUndoSingleList singles;
    TStream shortSingles = StreamOf({3, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F});
    EXPECT_THROW(singles.ReadStream(shortSingles), EFileFormatError);
    EXPECT_EQ(singles.InternalCount(), 0);
}

TEST_F(UndoList, TypedLists)
{
    TUndoIntegerList integers;
    for (int v : {4, 7, 4})
        integers.Add(v);
    // Among the integers the first match wins, 0 of the positions 0 and 2, while the string lookup
    // below gives the last.
    EXPECT_EQ(integers.IndexOf(4), 0);
    EXPECT_EQ(integers.IndexOf(5), -1);
    integers.SetItems(1, 8);
    EXPECT_EQ(integers.Items(1), 8);

    TUndoSingleList singles;
    // Both values are exact in binary floating point, so finding one by equality is reliable.
    singles.Add(0.5f);
    singles.Add(1.5f);
    EXPECT_EQ(singles.IndexOf(1.5f), 1);

    TUndoStringList strings;
    for (const char* s : {"x", "y", "x"})
        strings.Add(s);
    EXPECT_EQ(strings.IndexOfString("x"), 2) << "the later of two equal texts";
    EXPECT_EQ(strings.IndexOfString("X"), -1);

    TStream stream;
    strings.WriteStream(stream);
    TUndoStringList copy;
    // No rewind is needed after writing: the read still starts at the first byte written.
    copy.ReadStream(stream);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(1), "y");
}

TEST_F(UndoList, ObjectPointerStreamsTheVisibleIndex)
{
    Fill({"A", "B", "C"});
    TUndoObjectPointer pointer(&Owner);
    pointer.SetDataList(List.get());
    pointer.SetValue(List->Items(2));

    TStream stream;
    // C is written as 2, then as 1 once A is hidden, and as -1 once it is hidden itself. The
    // pointer still holds C after A's deletion, which lets IndexOf find the position to delete.
    pointer.WriteStream(stream);
    List->DeleteItem(0);
    pointer.WriteStream(stream);
    List->DeleteItem(List->IndexOf(pointer.Value()));
    pointer.WriteStream(stream);
    EXPECT_EQ(BytesOf(stream), (std::vector<int>{2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    TUndoObjectPointer read(&Owner);
    read.SetDataList(List.get());
    // Skips the first four-byte index, so reading starts at the second one, which is 1.
    stream.SetPosition(4);
    read.ReadStream(stream);
    EXPECT_EQ(read.PIndex(), 1);
    EXPECT_EQ(read.Value(), nullptr) << "not resolved yet";
    // Reading stores just the index; Resolve looks it up among the visible items, so the list must
    // be in its final state by then. Only B is visible now, at position 0.
    read.Resolve();
    EXPECT_EQ(read.Value(), nullptr) << "index 1 lies beyond the one item left";
    TStream first = StreamOf({0, 0, 0, 0});
    read.ReadStream(first);
    read.Resolve();
    EXPECT_EQ(read.Value(), List->Items(0));
}

} // namespace
