/*
 * Checks how lists of farm and stock periods are split, extended and grouped by month. The
 * FarmPeriodList fixture fills a list with the thirds of two months, and FindOrCreateToMatch then
 * cuts periods so that a range of days is matched by whole ones. The matched periods are returned
 * in a set that belongs to the list and is refilled by the next call. The peak tests call
 * RefreshSets before asking for a month by its code, year * 100 + month, and then compare the
 * largest daily figures in that set.
 */
#include "pasture/periods/FarmPeriodList.h"

#include "core/calendar/DateTime.h"
#include "core/tests/TempSettings.h"
#include "pasture/periods/StockPeriodList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TDays = std::vector<std::pair<int, int>>;

// The thirds of July and August 2012, each period's daily demand its start
// day, so that a split shows where the days went.
class FarmPeriodList : public ::testing::Test
{
protected:
    // A day's number, as the daily series count days: a member, so that it is
    // found before the moment that core/tests/TestDates.h names Day.
    static int Day(int Year, int Month, int DayOfMonth)
    {
        return static_cast<int>(EncodeDate(Year, Month, DayOfMonth));
    }

    // Declared before List so that the settings exist before the list is built and outlive it.
    TTempSettings Settings;
    TFarmPeriodList List{nullptr};

    void SetUp() override
    {
        for (int month : {7, 8})
            for (const auto& [first, last] : TDays{{1, 10}, {11, 20}, {21, month == 7 ? 31 : 31}}) {
                TFarmPeriod* period = List.Add();
                // Both dates must be set before Days() is used below. The total is the start day
                // times the length, for example 21 * 11 = 231 for the last third, which reads back
                // as 21 a day.
                period->SetStartDate(Day(2012, month, first));
                period->SetEndDate(Day(2012, month, last));
                period->Data().StockToWrite(false).DM().Demand().SetAllTotals(
                    static_cast<float>(first * period->Days()));
            }
    }

    static TDays DaysOf(const TPeriodSet& Set)
    {
        TDays days;
        for (int i = 0; i < Set.Count(); ++i)
            days.emplace_back(Set.FPeriods(i)->StartDateInt(), Set.FPeriods(i)->EndDateInt());
        return days;
    }

    TDays ListDays() const
    {
        TDays days;
        for (int i = 0; i < List.ItemCount(); ++i)
            days.emplace_back(List.FPeriods(i)->StartDateInt(), List.FPeriods(i)->EndDateInt());
        return days;
    }
};

TEST_F(FarmPeriodList, MatchSplitsWhereTheDaysBeginAndEnd)
{
    struct TCase
    {
        const char* Name;
        int First;
        int Last;
        TDays Matched;
        // Periods in the list afterwards. It starts with 6, and each cut that falls inside a
        // period adds one.
        int Count;
    };
    // From 5 to 15 July there is a cut before the 5th and another after the 15th, hence 8. A range
    // that starts on the 15th and ends on the 14th has both limits at the same cut, so the list
    // grows to 7 although nothing matches.
    const std::vector<TCase> cases{
        {"across two periods",
         Day(2012, 7, 5),
         Day(2012, 7, 15),
         {{Day(2012, 7, 5), Day(2012, 7, 10)}, {Day(2012, 7, 11), Day(2012, 7, 15)}},
         8},
        {"inside one", Day(2012, 7, 12), Day(2012, 7, 14), {{Day(2012, 7, 12), Day(2012, 7, 14)}}, 8},
        {"on period ends",
         Day(2012, 7, 11),
         Day(2012, 7, 31),
         {{Day(2012, 7, 11), Day(2012, 7, 20)}, {Day(2012, 7, 21), Day(2012, 7, 31)}},
         6},
        {"across months",
         Day(2012, 7, 25),
         Day(2012, 8, 3),
         {{Day(2012, 7, 25), Day(2012, 7, 31)}, {Day(2012, 8, 1), Day(2012, 8, 3)}},
         8},
        {"a single day", Day(2012, 8, 31), Day(2012, 8, 31), {{Day(2012, 8, 31), Day(2012, 8, 31)}}, 7},
        {"before the list", Day(2012, 6, 1), Day(2012, 6, 30), {}, 6},
        {"overlapping the list's start",
         Day(2012, 6, 20),
         Day(2012, 7, 4),
         {{Day(2012, 7, 1), Day(2012, 7, 4)}},
         7},
        {"ending before it starts", Day(2012, 7, 15), Day(2012, 7, 14), {}, 7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Matching changes the list, so each case works on a fresh copy of the dates; otherwise
        // the cuts of one case would alter the counts of the next.
        TFarmPeriodList list{nullptr};
        for (int i = 0; i < List.ItemCount(); ++i) {
            TFarmPeriod* period = list.Add();
            period->SetStartDate(List.FPeriods(i)->StartDate());
            period->SetEndDate(List.FPeriods(i)->EndDate());
        }
        EXPECT_EQ(DaysOf(*list.FindOrCreateToMatch(c.First, c.Last)), c.Matched);
        EXPECT_EQ(list.ItemCount(), c.Count);
        // The list still covers its days in order, without gaps.
        for (int i = 1; i < list.ItemCount(); ++i)
            EXPECT_EQ(list.FPeriods(i)->StartDateInt(), list.FPeriods(i - 1)->EndDateInt() + 1);
    }
}

TEST_F(FarmPeriodList, SplitPeriodsShareTheRecord)
{
    // Only the middle piece is matched, but the pieces on either side must keep their share of the
    // record. The total of 110 over ten days becomes 33, 22 and 55 for 3, 2 and 5 days, still 11 a
    // day.
    TFarmPeriodSet* matched = List.FindOrCreateToMatch(Day(2012, 7, 14), Day(2012, 7, 15));
    ASSERT_EQ(matched->Count(), 1);
    // 11 to 13, 14 to 15, 16 to 20 from one period of a daily demand of 11.
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(
            static_cast<TFarmPeriod*>(List.FPeriods(i))->Data().StockOnFarm().DM().Demand().Daily(), 11);
    // The set refers to the list's own periods, not to copies, so a change made through it changes
    // the list.
    EXPECT_EQ(static_cast<TFarmPeriod*>(List.FPeriods(2)), matched->Periods(0));
    EXPECT_EQ(&List.TempSet(), matched);

    // The next call refills the same set.
    EXPECT_EQ(List.FindOrCreateToMatch(Day(2012, 8, 1), Day(2012, 8, 31)), matched);
    // August's three thirds already fit the range and need no cut. The earlier July match is gone
    // from the set, so a caller must finish with one result before asking for another.
    EXPECT_EQ(matched->Count(), 3);
}

TEST_F(FarmPeriodList, AddAfter)
{
    TFarmPeriod* second = static_cast<TFarmPeriod*>(List.FPeriods(1));
    TFarmPeriod* added = List.AddAfter(second);
    EXPECT_EQ(List.IndexOf(added), 2);
    // With no period to follow, the new one goes to the end.
    TFarmPeriod* last = List.AddAfter(nullptr);
    EXPECT_EQ(List.IndexOf(last), List.ItemCount() - 1);
}

TEST_F(FarmPeriodList, PeaksIncludeTheFirstPeriod)
{
    List.RefreshSets();
    TFarmPeriodSet* july = List.MonthsByCode(201207, 0);
    ASSERT_EQ(july->Count(), 3);
    // The daily demands are 1, 11 and 21: make the first the largest.
    july->First()->Data().StockToWrite(false).DM().Demand().SetAllTotals(50 * 10);
    // The peak of 70 comes from an initial count, while the last period averages 60 over its 11
    // days. MaxNumber therefore has to look at initial counts as well as daily numbers.
    july->First()->Data().StockToWrite(true).Initial().SetCount(70);
    july->Last()->Data().StockToWrite(true).Number().SetAllTotals(60 * 11);
    EXPECT_FLOAT_EQ(july->MaxDailyDM(), 50);
    EXPECT_FLOAT_EQ(july->MaxNumber(), 70);
    EXPECT_EQ(july->MaxDailyPGR(), 0);
    EXPECT_EQ(july->MaxDailyDMPerGrazeHa(), 0) << "no grazed area";

    // A set without periods must give zeros and a null first period instead of failing.
    TFarmPeriodSet empty;
    EXPECT_EQ(empty.MaxDailyDM(), 0);
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Data().Days(), 0);
}

TEST(StockPeriodList, WholeMonthsAndPeaks)
{
    TTempSettings settings;
    TStockPeriodList list{nullptr};
    // The periods run from 1 to 15 and from 16 to 30. Demand is highest in the first (100 - 1 = 99
    // against 84) and the count in the second (16 against 1), so neither peak can come from always
    // reading the same period.
    for (int start : {1, 16}) {
        TStockPeriod* period = list.Add();
        period->SetStartDate(EncodeDate(2012, 7, start));
        period->SetEndDate(EncodeDate(2012, 7, start + 14));
        period->Data().DM().Demand().SetAllTotals(static_cast<float>(100 - start) * 15);
        period->Data().Initial().SetCount(static_cast<float>(start));
    }
    list.RefreshSets();
    TStockPeriodSet* july = list.MonthsByCode(201207);
    ASSERT_EQ(july->Count(), 2);
    EXPECT_FLOAT_EQ(july->MaxDailyDM(), 99);
    EXPECT_FLOAT_EQ(july->MaxNumber(), 16);
    EXPECT_EQ(july->MaxTargetCover(), 0);
    // The month opens with the first period's count; the 16 of the second is neither added nor
    // preferred.
    EXPECT_EQ(july->Data().Initial().Count(), 1);
}

} // namespace
