/*
 * Checks what land events and their list do with dates and map strips: overlap, moving an event
 * off others, cutting and purging at the ends of the run, and visibility. TTestLandEvent supplies
 * the storage that TLandEvent leaves to its kinds, with undoable values so that snapshots and Undo
 * cover them. The fixture's Add places an event through the setters, and the tests then call the
 * list and look at the same pointers. The run covers July 2023 to June 2025, the display range
 * January to March 2024.
 */
#include "pasture/land/LandEvent.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/stream/Stream.h"
#include "core/tests/TestDates.h"
#include "core/undo/Clock.h"
#include "pasture/land/Block.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A land event that keeps both ends of its rectangle: its dates and where its
// strip starts and ends. Moving a start keeps the end, in time as on the map,
// so its days and area change unless they are set again. A frozen event
// refuses every move, as a kind may refuse a place.
class TTestLandEvent : public TLandEvent
{
public:
    explicit TTestLandEvent(TUndoObject* AParent = nullptr)
        : TLandEvent(AParent), FDate1(this), FDate2(this), FMapPos1(this), FMapPos2(this)
    {}

    // A plain value, neither undone nor streamed. Set it after the event has been placed, since
    // the setters do nothing once it is true.
    bool Frozen = false;

    float Area() const override { return MapPos2() - MapPos1(); }
    TDateTime Date1() const override { return FDate1.Value(); }
    TDateTime Date2() const override { return FDate2.Value(); }
    std::int32_t Days() const override
    {
        // Both end days count, so 1 to 30 March is 30 days. Dates are floating-point numbers,
        // hence the rounding before the cast.
        return static_cast<std::int32_t>(std::lround(Date2() - Date1() + 1));
    }
    float MapPos1() const override { return FMapPos1.Value(); }
    float MapPos2() const override { return FMapPos2.Value(); }
    // Moves the end of the strip relative to the present start, so the start has to be right
    // before this is called.
    void SetArea(float Value) override { SetMapPos2(MapPos1() + Value); }
    void SetDate1(TDateTime Value) override
    {
        if (!Frozen)
            FDate1.SetValue(Value);
    }
    void SetDate2(TDateTime Value) override
    {
        if (!Frozen)
            FDate2.SetValue(Value);
    }
    // The reverse of Days: 30 days from d end on d + 29.
    void SetDays(std::int32_t Value) override { SetDate2(Date1() + Value - 1); }
    void SetMapPos1(float Value) override
    {
        if (!Frozen)
            FMapPos1.SetValue(Value);
    }
    void SetMapPos2(float Value) override
    {
        if (!Frozen)
            FMapPos2.SetValue(Value);
    }

    // The base part comes first, then the four values in the order in which WriteStream puts them;
    // the two methods must change together.
    void ReadStream(TStream& Stream) override
    {
        TLandEvent::ReadStream(Stream);
        FDate1.ReadStream(Stream);
        FDate2.ReadStream(Stream);
        FMapPos1.ReadStream(Stream);
        FMapPos2.ReadStream(Stream);
    }
    void WriteStream(TStream& Stream) override
    {
        TLandEvent::WriteStream(Stream);
        FDate1.WriteStream(Stream);
        FDate2.WriteStream(Stream);
        FMapPos1.WriteStream(Stream);
        FMapPos2.WriteStream(Stream);
    }

private:
    TUndoDate FDate1;
    TUndoDate FDate2;
    TUndoSingle FMapPos1;
    TUndoSingle FMapPos2;
};

class TTestLandEventList : public TLandEventList
{
public:
    // The class passed here decides what AddItem creates, and Add in the fixture relies on it for
    // its static_cast.
    explicit TTestLandEventList(TUndoObject* AParent) : TLandEventList(AParent, ClassOf<TTestLandEvent>()) {}
    void DropBefore(int /*Code*/) override {}
};

class LandEvents : public ::testing::Test
{
protected:
    LandEvents()
    {
        TCalendar& calendar = *Farm.OwnCalendar();
        calendar.Run().SetStart1Code(202307);
        calendar.Run().SetCount(24);
        calendar.Display().SetStart1Code(202401);
        calendar.Display().SetCount(3);
    }

    // The position goes in before the area. With start 5 and area 5 the strip ends at 10; the
    // other way round the end would be set to 5 first, and moving the start there would leave an
    // area of 0.
    TTestLandEvent* Add(TDateTime Date1, TDateTime Date2, float MapPos1, float Area)
    {
        auto* event = static_cast<TTestLandEvent*>(List.AddItem());
        event->SetDate1(Date1);
        event->SetDate2(Date2);
        event->SetMapPos1(MapPos1);
        event->SetArea(Area);
        return event;
    }

    TFarm Farm;
    TBlock Block{&Farm};
    TTestLandEventList List{&Block};
};

// Two events overlap when one side of their rectangles is identical and the other intersects. When
// dates and strips both differ there is no overlap, even if the rectangles cross. Ranges that
// merely touch do not count: an event ending on d + 10 is clear of one starting that day, but not
// of one starting on d + 9.
TEST_F(LandEvents, OverlapNeedsTheSameDatesOrTheSameStrip)
{
    const TDateTime d = Day(2024, 3, 1);
    const struct
    {
        const char* Case;
        TDateTime Date1A, Date2A;
        float Pos1A, AreaA;
        TDateTime Date1B, Date2B;
        float Pos1B, AreaB;
        bool Overlap;
    } cases[] = {
        {"same dates, stacked 0-5 and 5-10 ha", d, d + 30, 0, 5, d, d + 30, 5, 5, false},
        {"same dates, the second moved to start at 4 ha", d, d + 30, 0, 5, d, d + 30, 4, 5, true},
        {"same dates, one strip inside the other", d, d + 30, 0, 10, d, d + 30, 2, 3, true},
        {"same strip, dates that only touch", d, d + 10, 0, 5, d + 10, d + 20, 0, 5, false},
        {"same strip, one day more", d, d + 10, 0, 5, d + 9, d + 20, 0, 5, true},
        {"same strip, the same dates", d, d + 10, 0, 5, d, d + 10, 0, 5, true},
        {"different dates and strips, rectangles intersecting", d, d + 10, 0, 5, d + 5, d + 15, 3, 5, false},
        {"one date the same, strips intersecting", d, d + 10, 0, 5, d, d + 15, 3, 5, false},
    };
    for (const auto& c : cases) {
        TTestLandEvent* a = Add(c.Date1A, c.Date2A, c.Pos1A, c.AreaA);
        TTestLandEvent* b = Add(c.Date1B, c.Date2B, c.Pos1B, c.AreaB);
        EXPECT_EQ(a->Overlays(*b), c.Overlap) << c.Case;
        EXPECT_EQ(b->Overlays(*a), c.Overlap) << c.Case << ", asked the other way";
        // Deletes both events, so the next case starts with an empty list and a and b must not be
        // used after this.
        List.Clear();
    }
}

TEST_F(LandEvents, AnEventOnTopOfOthersMovesUntilItOverlapsNone)
{
    const TDateTime d = Day(2024, 3, 1);
    // One step on the map is a thirty-fifth of the block's area; a step in time is 10 days.
    const float across = Block.Area() / 35;
    ASSERT_GT(across, 2.8f);
    // The second landing place comes first in the list, so a single pass
    // does not find it: the move needs a second pass.
    TTestLandEvent* second = Add(d + 10, d + 39, across, 10);
    TTestLandEvent* first = Add(d, d + 29, 0, 10);
    TTestLandEvent* placed = Add(d, d + 29, 0, 10);

    // In the first pass the event differs from second, then meets first and moves to d + 10,
    // exactly onto second. The next pass moves it on to d + 20 and two steps across, where it is
    // clear.
    List.OffsetIfNecessary(placed);
    EXPECT_EQ(placed->Date1(), d + 20);
    // Moving a start keeps the end, so the list has to set days and area again after each move;
    // otherwise the event would shrink.
    EXPECT_EQ(placed->Days(), 30);
    EXPECT_EQ(placed->MapPos1(), across + across);
    EXPECT_FLOAT_EQ(placed->Area(), 10);
    for (const TTestLandEvent* other : {first, second})
        EXPECT_FALSE(placed->Overlays(*other));
    EXPECT_EQ(first->Date1(), d) << "the others stay";
    EXPECT_EQ(second->MapPos1(), across);
}

TEST_F(LandEvents, AnEventOverlappingNoneStaysAndOneThatCannotMoveEndsTheSearch)
{
    const TDateTime d = Day(2024, 3, 1);
    Add(d, d + 29, 0, 10);
    TTestLandEvent* apart = Add(d, d + 29, 10, 10);
    List.OffsetIfNecessary(apart);
    EXPECT_EQ(apart->Date1(), d);
    EXPECT_EQ(apart->MapPos1(), 10);

    // It lies exactly on the first event and refuses to move. The search must notice this and
    // stop, or it would go round forever.
    TTestLandEvent* stuck = Add(d, d + 29, 0, 10);
    stuck->Frozen = true;
    List.OffsetIfNecessary(stuck);
    EXPECT_EQ(stuck->Date1(), d);
}

// An event that crosses the new end is shortened, one that starts after it is deleted, and one
// that ends earlier is untouched. Undo must bring back both the old date and the deleted event in
// its old place.
TEST_F(LandEvents, DroppingTheLastMonthsCutsAndDeletesUndoably)
{
    TManualClock clock;
    TTestLandEvent* across = Add(Day(2024, 5, 10), Day(2024, 8, 20), 0, 5);
    TTestLandEvent* inside = Add(Day(2024, 2, 1), Day(2024, 3, 31), 5, 5);
    Add(Day(2024, 7, 1), Day(2024, 7, 31), 0, 5);
    clock.AdvanceSeconds(10);
    List.SaveSnapshot();
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(10);

    // Twelve months from July 2023 end in June 2024, the same month that is passed to DropAfter.
    Farm.OwnCalendar()->Run().SetCount(12); // the run now ends with June 2024
    List.DropAfter(202406);
    ASSERT_EQ(List.Count(), 2) << "the event starting in July is deleted";
    EXPECT_EQ(List.Events(0), across);
    EXPECT_EQ(across->Date1(), Day(2024, 5, 10));
    EXPECT_EQ(across->Date2(), Day(2024, 6, 30)) << "cut to the run's last day";
    EXPECT_EQ(inside->Date2(), Day(2024, 3, 31));

    clock.AdvanceSeconds(10);
    List.Undo(moment);
    ASSERT_EQ(List.Count(), 3);
    EXPECT_EQ(across->Date2(), Day(2024, 8, 20));
    EXPECT_EQ(List.Events(2)->Date1(), Day(2024, 7, 1));
}

// The run goes from 1 July 2023 to 30 June 2025, and a single shared day at either end is enough
// to keep an event.
TEST_F(LandEvents, PurgingDeletesOnlyEventsWhollyOutsideTheRun)
{
    TManualClock clock;
    Add(Day(2023, 5, 1), Day(2023, 6, 30), 0, 5);                        // before the run
    TTestLandEvent* start = Add(Day(2023, 6, 1), Day(2023, 7, 1), 0, 5); // ends on its first day
    TTestLandEvent* end = Add(Day(2025, 6, 30), Day(2025, 8, 1), 0, 5);  // starts on its last day
    Add(Day(2025, 7, 1), Day(2025, 7, 20), 0, 5);                        // after the run
    clock.AdvanceSeconds(10);
    List.SaveSnapshot();
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(10);

    List.PurgeOutOfRange();
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Events(0), start);
    EXPECT_EQ(List.Events(1), end);
    clock.AdvanceSeconds(10);
    List.Undo(moment);
    EXPECT_EQ(List.Count(), 4);
}

// Both end days of the range count as inside, so the cases sit one day apart on either side of
// each end.
TEST_F(LandEvents, AnEventIsVisibleWhenAnyDayLiesInTheDisplayRange)
{
    // The display range runs from 1 January to 31 March 2024.
    const struct
    {
        const char* Case;
        TDateTime Date1, Date2;
        bool Visible;
    } cases[] = {
        {"spanning the whole range", Day(2023, 11, 1), Day(2024, 6, 1), true},
        {"ending on its first day", Day(2023, 12, 1), Day(2024, 1, 1), true},
        {"ending the day before", Day(2023, 12, 1), Day(2023, 12, 31), false},
        {"starting on its last day", Day(2024, 3, 31), Day(2024, 4, 30), true},
        {"starting the day after", Day(2024, 4, 1), Day(2024, 4, 30), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Add(c.Date1, c.Date2, 0, 1)->Visible(), c.Visible) << c.Case;
}

// The code is the year times 100 plus the month. This event lasts two days but crosses a month
// end, so its two codes differ.
TEST_F(LandEvents, MonthCodesAndTheBlock)
{
    const TTestLandEvent* event = Add(Day(2024, 1, 31), Day(2024, 2, 1), 0, 1);
    EXPECT_EQ(event->MonthCode1(), 202401);
    EXPECT_EQ(event->MonthCode2(), 202402);
    EXPECT_EQ(List.Block(), &Block);
}

} // namespace
