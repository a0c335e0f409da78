/*
 * Checks how a plan's period lists cut a farm's run into thirds of months, split those at cover
 * assessments and tell when they are stale. The fixture gives the farm a twelve-month run and one
 * plan. Asking the plan for a list builds nothing, but counting its periods does, and a change to
 * the plan, the farm or the targets makes it stale again. The species lists lean on the whole-farm
 * list, which is brought up to date before them and whose target lines their run fills again.
 */
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "pasture/CoverData.h"
#include "pasture/periods/FarmPeriodList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TDays = std::vector<std::pair<int, int>>;

// A farm run from July 2012 for a year, its plan without blocks, enterprises
// or stock.
class PlanFarmPeriods : public ::testing::Test
{
protected:
    // A day's number, as the daily series count days: a member, so that it is
    // found before the moment that core/tests/TestDates.h names Day.
    static int Day(int Year, int Month, int DayOfMonth)
    {
        return static_cast<int>(EncodeDate(Year, Month, DayOfMonth));
    }

    // Declared before the farm, so the settings are in place when the farm is made and outlive it.
    TTempSettings Settings;
    TFarm Farm;
    TPlan* Plan = nullptr;

    // Run and display cover the same months, 201207 to 201306, so a list and its display set start
    // out equal in length.
    void SetUp() override
    {
        Farm.Cal()->Run().SetStart1Code(201207);
        Farm.Cal()->Run().SetCount(12);
        Farm.Cal()->Display().SetStart1Code(201207);
        Farm.Cal()->Display().SetCount(12);
        Plan = Farm.Plans().AddItem();
    }

    void AddAssessment(int Date) { Plan->Cover().Events().FindOrCreateOn(Date)->SetCover(1800); }

    static TDays DaysOf(TFarmPeriodSet& Set)
    {
        TDays days;
        for (int i = 0; i < Set.Count(); ++i)
            days.emplace_back(Set.Periods(i)->StartDateInt(), Set.Periods(i)->EndDateInt());
        return days;
    }
};

TEST_F(PlanFarmPeriods, ThreePeriodsAMonthAllZero)
{
    // A target other than zero, so that the zero target totals below can only come from there
    // being no grazed area.
    Farm.Target().SetTargetCover(201208, 2000);
    TRecordingUserInterface ui;
    // The recording interface has to exist before the list is built, or the one busy spell of the
    // build goes uncounted.
    TFarmPeriodList& list = Plan->Periods();
    ASSERT_EQ(list.Count(), 36);
    EXPECT_EQ(ui.BusyCount, 1);
    EXPECT_EQ(ui.BusyDepth, 0);
    // Third 0 asks for the whole month and 1 to 3 for one part of it. The last third takes what
    // days remain: 8 in this February, 11 in a month of 31 days.
    EXPECT_EQ(DaysOf(*list.MonthsByCode(201302, 0)), (TDays{{Day(2013, 2, 1), Day(2013, 2, 10)},
                                                            {Day(2013, 2, 11), Day(2013, 2, 20)},
                                                            {Day(2013, 2, 21), Day(2013, 2, 28)}}));
    EXPECT_EQ(list.MonthsByCode(201302, 3)->Count(), 1);
    EXPECT_EQ(list.Display()->Count(), 36);
    for (int i = 0; i < list.Count(); ++i) {
        const TDemandData& data = list.Periods(i)->Data();
        EXPECT_EQ(data.Land().GrazeArea().Total(), 0);
        EXPECT_EQ(data.StockOnFarm().Number().Total(), 0);
        EXPECT_EQ(data.Land().TargetCover().Start().Total(), 0) << "target times no grazed area";
        EXPECT_EQ(data.Land().TargetCoverMax().Finish().Total(), 0);
    }
    for (TFarmPeriodList* species :
         {&Plan->PeriodsSheep(), &Plan->PeriodsBeef(), &Plan->PeriodsDeer(), &Plan->PeriodsDairy()})
        EXPECT_EQ(species->Count(), 36);
}

// Of the three dates only 15 September falls inside a third, 11 to 20, and cuts it after that day:
// 36 + 1 = 37. The 10th already ends a third and September 2013 lies past the run. They are added
// out of date order on purpose.
TEST_F(PlanFarmPeriods, CoverAssessmentsSplitThePeriods)
{
    AddAssessment(Day(2012, 9, 15));
    AddAssessment(Day(2012, 9, 10));
    AddAssessment(Day(2013, 9, 1));
    TFarmPeriodList& list = Plan->Periods();
    EXPECT_EQ(list.Count(), 37) << "an assessment at the end of a third splits nothing";
    EXPECT_EQ(DaysOf(*list.MonthsByCode(201209, 2)),
              (TDays{{Day(2012, 9, 11), Day(2012, 9, 15)}, {Day(2012, 9, 16), Day(2012, 9, 20)}}));
}

TEST_F(PlanFarmPeriods, AnAssessmentBeforeTheRunDoesNotStopTheNextSplitting)
{
    // This date comes first and matches no period of the run. It has to be passed over for 5 July
    // to cut the first third in two.
    AddAssessment(Day(2012, 6, 20));
    AddAssessment(Day(2012, 7, 5));
    TFarmPeriodList& list = Plan->Periods();
    EXPECT_EQ(DaysOf(*list.MonthsByCode(201207, 1)),
              (TDays{{Day(2012, 7, 1), Day(2012, 7, 5)}, {Day(2012, 7, 6), Day(2012, 7, 10)}}));
    EXPECT_EQ(list.Count(), 37);
}

TEST_F(PlanFarmPeriods, RunningChangesNothingOfTheFarm)
{
    AddAssessment(Day(2012, 9, 15));
    AddAssessment(Day(2012, 8, 15));
    // Marked as saved only after the assessments, which are changes themselves, so that a lost
    // mark can only come from the run.
    Farm.SetSaved(true);
    // Both dates fall inside a middle third, so 36 + 2 = 38. The run needs them by date, yet the
    // later one must stay first in the plan's own list.
    ASSERT_EQ(Plan->Periods().Count(), 38);
    EXPECT_EQ(Plan->Cover().Events().Events(0)->DateInt(), Day(2012, 9, 15)) << "the events keep their order";
    EXPECT_TRUE(Farm.Saved());
    EXPECT_TRUE(Plan->Periods().Intact());
}

TEST_F(PlanFarmPeriods, SpeciesRunsRefillTheWholeFarmTargetLines)
{
    TTarget& target = Farm.Target();
    target.SetTargetCover(201206, 1600);
    target.SetTargetCover(201207, 2000);
    target.SetRangeBelow(201207, 500);
    target.SetRangeAbove(201207, 200);
    target.SetRangeAbove(201206, 100);

    TFarmPeriodList& whole = Plan->Periods();
    EXPECT_FALSE(whole.Intact());
    Plan->PeriodsSheep().RunIfNeeded1();
    EXPECT_TRUE(whole.Intact()) << "built first, being stale";

    // 100 ha grazed in the middle third of July: its lines run from
    // 21/31 of June's value and 10/31 of July's to 11/31 and 20/31.
    TFarmPeriod& middle = *whole.MonthsByCode(201207, 2)->First();
    // Totals add up over the days of a period: 100 ha on each of 10 days. The area is put in by
    // hand, as the farm has no stock to graze it.
    middle.Data().Land().GrazeArea().SetAllTotals(100 * 10);
    // Only the sheep list is forced. The whole-farm periods must stay the same objects, or the
    // reference and the area set on it would be lost.
    Plan->PeriodsSheep().ForceRun(true);
    const TLandData& land = middle.Data().Land();
    const float s = 10.0f / 31;
    const float f = 20.0f / 31;
    // About 1729 at the start and 1858 at the finish. The lower line starts from 1600 and 1500,
    // giving 1568; the upper one ends between 1700 and 2200 at 2023 a hectare, times 100 ha.
    EXPECT_FLOAT_EQ(land.TargetCover().Start().PerGrazeHa(), 1600 * (1 - s) + 2000 * s);
    EXPECT_FLOAT_EQ(land.TargetCover().Finish().PerGrazeHa(), 1600 * (1 - f) + 2000 * f);
    EXPECT_FLOAT_EQ(land.TargetCoverMin().Start().PerGrazeHa(), 1600 * (1 - s) + 1500 * s);
    EXPECT_FLOAT_EQ(land.TargetCoverMax().Finish().Total(), (1700 * (1 - f) + 2200 * f) * 100);
    EXPECT_FLOAT_EQ(whole.MonthsByCode(201207, 2)->MaxTargetCover(), 1600 * (1 - s) + 2000 * s);
}

TEST_F(PlanFarmPeriods, ChangesMakeTheListsStale)
{
    const auto lists = {&Plan->Periods(), &Plan->PeriodsSheep(), &Plan->PeriodsBeef(), &Plan->PeriodsDeer(),
                        &Plan->PeriodsDairy()};
    const auto runAll = [&] {
        for (TFarmPeriodList* list : lists)
            list->RunIfNeeded1();
    };
    // Asks each list for its state only. Counting the periods would rebuild a stale list and hide
    // what is tested.
    const auto noneIntact = [&] {
        for (TFarmPeriodList* list : lists)
            if (list->Intact())
                return false;
        return true;
    };

    runAll();
    AddAssessment(Day(2012, 9, 15));
    EXPECT_TRUE(noneIntact()) << "a change below the plan";
    EXPECT_EQ(Plan->Periods().Count(), 37);

    // Everything is built again before each change, since a list still stale from the last one
    // would pass without proving anything.
    runAll();
    Plan->TouchAll();
    EXPECT_TRUE(noneIntact());

    runAll();
    Farm.TouchAll();
    EXPECT_TRUE(noneIntact());

    runAll();
    Farm.Target().SetTargetCover(201209, 1900);
    EXPECT_FALSE(Plan->Periods().Intact()) << "the whole-farm periods carry the target lines";
}

TEST_F(PlanFarmPeriods, RefreshSetsFollowsTheDisplay)
{
    TFarmPeriodList& list = Plan->Periods();
    ASSERT_EQ(list.Display()->Count(), 36);
    // The display set is kept as it was gathered, so a shorter display shows only after a refresh:
    // 2 months of 3 thirds make 6.
    Farm.Cal()->Display().SetCount(2);
    EXPECT_EQ(list.Display()->Count(), 36) << "until the sets are refreshed";
    Plan->RefreshSets();
    EXPECT_EQ(list.Display()->Count(), 6);
    EXPECT_EQ(Plan->PeriodsDairy().Display()->Count(), 6);
}

TEST(PlanFarmPeriodsOutsideAFarm, HasNoPeriods)
{
    TTempSettings settings;
    // Made on its own and not added to a farm's plans, so there is no run to divide, and the
    // answer must be zero and not a failure.
    TPlan plan;
    EXPECT_EQ(plan.Periods().Count(), 0);
    EXPECT_EQ(plan.TotalArea(), 0);
}

} // namespace
