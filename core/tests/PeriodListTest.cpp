/*
 * Checks a list of periods that fills itself through a hook when it is read while out of date, and
 * the lookups, sets and derived values built on its periods. The fixture's hook counts its runs,
 * so most of the early tests change something, read the list and compare the count. The order of
 * steps matters in them: a touch only marks the list, and the work happens at the next read. Later
 * tests cover sets by month and third, searches by date, sorting, and single periods and caches
 * without a list.
 */
#include "core/calendar/PeriodList.h"

#include "TempSettings.h"
#include "TestObjects.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/FarmData.h"
#include "core/tests/TestDates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The list's sets carry a sum of their own here; Clear has to call the base as well, or the
// periods of the last run would stay in the set.
class TSumSet : public TPeriodSet
{
public:
    double Sum = 0;
    void Clear() override
    {
        TPeriodSet::Clear();
        Sum = 0;
    }
};

using TTestPeriodList = TTypedPeriodList<TPeriod, TSumSet>;

// An owner that answers a calendar, as a farm does.
class TCalendarOwner : public TNotifyCounter
{
public:
    TCalendar Cal{this};
    TCalendar* OwnCalendar() override { return &Cal; }
};

class PeriodList : public ::testing::Test
{
protected:
    // Declared before the list, so the temporary settings are in place before it is built and
    // until after it is gone.
    TTempSettings Settings;
    TCalendarOwner Owner;
    TTestPeriodList List{&Owner};
    int Runs = 0;

    void SetUp() override
    {
        // The hook works on the sender and not on List, so another list can borrow it and still
        // count in Runs. Starts come first, then the lengths that are worked out from them, and
        // last the sets that sort the finished periods.
        List.SetOnRunModel([this](TPeriodList* sender) {
            ++Runs;
            auto& list = static_cast<TTestPeriodList&>(*sender);
            list.Clear();
            for (int start : {1, 11, 21})
                list.Add()->SetStartDate(Day(2012, 7, start));
            list.Add()->SetStartDate(Day(2012, 8, 1));
            list.UpdatePeriodLengths();
            list.RefreshSets();
        });
    }
    void SetAutoCalc(bool Value) { RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), Value); }
};

TEST_F(PeriodList, RunsOnceWhenReadOutOfDate)
{
    EXPECT_EQ(List.Count(), 4);
    EXPECT_EQ(List.Count(), 4);
    EXPECT_EQ(Runs, 1) << "an intact list answers without running";
    List.Touch();
    List.Periods(0);
    EXPECT_EQ(Runs, 2);
    // The base readers never run.
    List.Touch();
    // The four periods of the last run are still there although the list is out of date.
    EXPECT_EQ(List.ItemCount(), 4);
    EXPECT_EQ(Runs, 2);
}

TEST_F(PeriodList, AutoCalcOffRunsOnlyAnEmptyList)
{
    SetAutoCalc(false);
    EXPECT_EQ(List.Count(), 4) << "an empty list runs whatever the setting";
    List.Touch();
    List.Count();
    // With the setting off, neither the read nor the forced run reaches the hook. The list stays
    // out of date, which is why the first read after switching on runs it.
    List.ForceRun(true);
    EXPECT_EQ(Runs, 1);
    SetAutoCalc(true);
    List.Count();
    EXPECT_EQ(Runs, 2);
}

// A change timer that never fires: the root's announcements play no part.
class TSilentChangeTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

// With "AutoCalc" off, Calculate Now lets every list that went out of date
// before it run as it is next read, a change made meanwhile with it; a
// change after it waits for the next.
TEST_F(PeriodList, CalculateNowRunsWhatWentOutOfDateBeforeIt)
{
    TFarmData root{std::make_unique<TSilentChangeTimer>()};
    // Declared after root, its owner, so it is destroyed first.
    TTestPeriodList held{&root};
    held.SetOnRunModel(List.OnRunModel());
    SetAutoCalc(false);
    held.Count();
    ASSERT_EQ(Runs, 1) << "an empty list runs whatever the setting";
    // Runs is the total after the step and the read that follows it, so the rows depend on their
    // order. Calculate Now is not saved up: given with nothing out of date, it does not cover the
    // change after it, which waits for the next one. Two in a row let the waiting list run once,
    // from 3 to 4.
    const struct
    {
        const char* Step;
        std::function<void()> Do;
        int Runs;
    } steps[] = {
        {"a change", [&] { held.Touch(); }, 1},
        {"Calculate Now", [&] { root.CalculateNow(); }, 2},
        {"another read", [] {}, 2},
        {"a change after it", [&] { held.Touch(); }, 2},
        {"a forced run", [&] { held.ForceRun(false); }, 2},
        {"Calculate Now and a change before the read",
         [&] {
             root.CalculateNow();
             held.Touch();
         },
         3},
        {"Calculate Now with nothing out of date", [&] { root.CalculateNow(); }, 3},
        {"a change after that", [&] { held.SetIntact(false); }, 3},
        {"Calculate Now twice",
         [&] {
             root.CalculateNow();
             root.CalculateNow();
         },
         4},
    };
    for (const auto& step : steps) {
        step.Do();
        held.Count();
        EXPECT_EQ(Runs, step.Runs) << step.Step;
    }
    SetAutoCalc(true);
}

TEST_F(PeriodList, TouchDuringItsOwnRunIsIgnored)
{
    // This hook adds nothing, so the list is still empty after its run. It counts as intact all
    // the same, and the second read does not run it again.
    List.SetOnRunModel([this](TPeriodList* sender) {
        ++Runs;
        sender->Touch();
        EXPECT_EQ(static_cast<TTestPeriodList*>(sender)->Count(), 0)
            << "a read from inside the run does not nest";
    });
    List.Count();
    List.Count();
    EXPECT_EQ(Runs, 1);
    EXPECT_TRUE(List.Intact());
}

TEST_F(PeriodList, AHookThatRaisesLeavesTheListOutOfDate)
{
    bool fail = true;
    List.SetOnRunModel([&](TPeriodList*) {
        ++Runs;
        if (fail)
            throw std::runtime_error("model failed");
    });
    EXPECT_THROW(List.Count(), std::runtime_error);
    // The failed run must clear its running mark as well; left on, it would make later reads look
    // like reads from inside the run, which do not start another.
    EXPECT_FALSE(List.Intact());
    EXPECT_FALSE(List.Running());
    fail = false;
    List.Count();
    EXPECT_EQ(Runs, 2);
    EXPECT_TRUE(List.Intact());
}

TEST_F(PeriodList, LengthsAndSetsByMonthThirdAndDisplay)
{
    // Set before the first read, because the run started by that read is what fills the sets.
    Owner.Cal.Display().SetStart1Code(201207);
    Owner.Cal.Display().SetCount(1);
    ASSERT_EQ(List.Count(), 4);
    // Each period ends the day before the next begins, and the last one, with none after it, ends
    // with August.
    const TDateTime ends[] = {Day(2012, 7, 10), Day(2012, 7, 20), Day(2012, 7, 31), Day(2012, 8, 31)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(List.Periods(i)->EndDate(), ends[i]) << i;

    EXPECT_EQ(List.All()->Count(), 4);
    // Third 0 is the whole month; the July periods start on the 1st, 11th and 21st, one in each
    // third.
    EXPECT_EQ(List.MonthsByCode(201207, 0)->Count(), 3);
    for (int third = 1; third <= 3; ++third)
        EXPECT_EQ(List.MonthsByCode(201207, third)->Count(), 1);
    EXPECT_EQ(List.MonthsByCode(201208, 0)->Days(), 31);
    EXPECT_EQ(List.Display()->Count(), 3) << "August lies outside the display range";

    // Asking for a month without periods makes an empty set and keeps it, so the pointer stays the
    // same. An empty set has no first period to take a date from, hence the exception below.
    TSumSet* empty = List.MonthsByCode(201301, 0);
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_EQ(List.MonthsByCode(201301, 0), empty) << "an asked-for set is kept";
    EXPECT_THROW(empty->StartDate(), std::out_of_range);
}

TEST_F(PeriodList, LookupsByDate)
{
    List.Count();
    EXPECT_EQ(List.ByDate(Day(2012, 7, 15)), List.Periods(1));
    EXPECT_EQ(List.ByDate(Day(2012, 9, 1)), nullptr);
    EXPECT_EQ(List.ByStartDate(Day(2012, 7, 21)), List.Periods(2));
    // 21 July starts a period but ends none: the start and end lookups want the exact day, while
    // ByDate takes any day inside.
    EXPECT_EQ(List.ByEndDate(Day(2012, 7, 21)), nullptr);
    EXPECT_EQ(List.ByEndDate(Day(2012, 8, 31)), List.Periods(3));
}

TEST_F(PeriodList, InsertSortAndRemoveEmpties)
{
    TTestPeriodList list(&Owner);
    TPeriod* late = list.Add();
    late->SetStartDate(Day(2013, 2, 1));
    late->SetEndDate(Day(2013, 2, 5));
    TPeriod* early = list.Add();
    early->SetStartDate(Day(2013, 1, 1));
    early->SetEndDate(Day(2013, 1, 1) - 1); // no days
    auto middle = std::make_unique<TPeriod>();
    // Taken before the move, since the list owns the period afterwards.
    TPeriod* middlePtr = middle.get();
    middle->SetStartDate(Day(2013, 1, 15));
    middle->SetEndDate(Day(2013, 1, 20));
    list.InsertAfter(late, std::move(middle));
    EXPECT_EQ(list.IndexOf(middlePtr), 1);
    EXPECT_EQ(middlePtr->Parent(), &list);
    list.InsertAfter(nullptr, std::make_unique<TPeriod>()); // not in the list: nothing
    list.SortByDate();
    EXPECT_EQ(list.FPeriods(0), early);
    list.RemoveEmpties();
    // Of late, middle and early only the last has no days, its end lying before its start. It led
    // the list after sorting, so middle now comes first.
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.FPeriods(0), middlePtr);
}

TEST(Period, DerivedValues)
{
    TPeriod period;
    period.SetStartDate(EncodeDate(2012, 2, 21));
    period.SetEndDate(EncodeDate(2012, 2, 29));
    // Both ends count: 29 - 21 + 1 = 9. Half months are numbered through the year, so late
    // February is 2 + 2 = 4 and its 21st is day 21 - 15 = 6 of that half. The day number is 31 +
    // 21 = 52.
    EXPECT_EQ(period.Days(), 9);
    EXPECT_EQ(period.SubCode(), 3);
    EXPECT_EQ(period.HalfMonth(), 4);
    EXPECT_EQ(period.HalfMonthDay(), 6);
    EXPECT_EQ(period.MonthCode(), 201202);
    EXPECT_EQ(period.MonthSubCode(), 20120203);
    EXPECT_EQ(period.DayNumber(), 52);
    EXPECT_EQ(period.StartDay(), 21);
    EXPECT_EQ(period.EndDay(), 29);
    EXPECT_EQ(period.MidDate(), EncodeDate(2012, 2, 25));

    // Only the start moves, past the old end; the values checked from here on depend on the start
    // alone. The 15th still belongs to the first half, 6 * 2 + 1 = 13.
    period.SetStartDate(EncodeDate(2012, 7, 15));
    EXPECT_EQ(period.HalfMonth(), 13);
    EXPECT_EQ(period.SubCode(), 2);
    period.SetStartDate(EncodeDate(2012, 7, 16));
    EXPECT_EQ(period.HalfMonth(), 14);
    EXPECT_EQ(period.HalfMonthDay(), 1);
}

TEST(PeriodCache, TouchClearsValueAndIntact)
{
    TCachePeriodSingle cache;
    cache.Field(ppMean).SetValue(3);
    cache.Field(ppMean).SetIntact(true);
    // Compares addresses: the lookup by key and the named accessor must give the same field, or a
    // change through one would not show in the other.
    EXPECT_EQ(&cache.Field(ppFinish), &cache.Finish());
    cache.Touch();
    EXPECT_FALSE(cache.Mean().Intact());
    EXPECT_EQ(cache.Mean().Value(), 0);
}

} // namespace
