/*
 * Tests how a list of monthly stock money is summed into sets: the whole list, a single month, and
 * a month the list does not have. Tests add months in order, fill their records, then call
 * Refresh, which works out the period lengths before the sets. A set keeps its figures until the
 * sets are refreshed again.
 */
#include "core/calendar/DateTime.h"
#include "finance/records/StockFinancialPeriodList.h"

#include <gtest/gtest.h>

namespace {

// A mob's money over months from July 2012, each month with a record the
// test sets.
class StockFinancialSets : public ::testing::Test
{
protected:
    TStockFinancialData& AddMonth()
    {
        // Read before Add, so the first month is number 0: July 2012. Number 6 gives 12 / 12 = 1
        // year more and 12 % 12 + 1 = 1, January 2013.
        const int month = List.ItemCount();
        TStockFinancialPeriod* period = List.Add();
        period->SetStartDate(EncodeDate(2012 + (6 + month) / 12, (6 + month) % 12 + 1, 1));
        return period->Data();
    }
    void Refresh()
    {
        // AddMonth gives only start dates, so the lengths are worked out here, once the last month
        // is in.
        List.UpdatePeriodLengths();
        List.SetIntact(true);
        List.RefreshSets();
    }

    TStockFinancialPeriodList List{nullptr};
};

TEST_F(StockFinancialSets, ASetOpensWithItsFirstMonthClosesWithItsLastAndSumsTheFlows)
{
    struct Month
    {
        float CapValStart, CapValEnd, Store, Head, DM;
    };
    // The middle month's 9s are out of line on purpose: a set that took its opening or closing
    // value from there would show it.
    for (const Month& m : {Month{50000, 52000, 300, 100, 1000}, Month{9, 9, 200, 120, 2000},
                           Month{53000, 54500, 100, 90, 3000}}) {
        TStockFinancialData& d = AddMonth();
        d.CapValStart().SetValue(m.CapValStart);
        d.CapValEnd().SetValue(m.CapValEnd);
        d.Store().AddValue2(100, m.Store);
        d.Store().SetTotNumber(2);
        d.GrazingOn().SetMaxNumber(m.Head);
        d.SetDMEaten(m.DM);
    }
    Refresh();
    const TStockFinancialData& all = List.All()->Data();
    EXPECT_EQ(all.CapValStart().Dollars(), 50000);
    EXPECT_EQ(all.CapValEnd().Dollars(), 54500) << "whatever the months between hold";
    EXPECT_EQ(all.Store().Dollars(), 600);
    EXPECT_EQ(all.Store().TotKg(), 300);
    EXPECT_EQ(all.Store().TotNumber(), 6);
    EXPECT_EQ(all.GrazingOn().MaxNumber(), 120) << "months follow each other: the largest";
    EXPECT_EQ(all.DMEaten(), 6000);
    // Closing less opening of the whole set, 54500 - 50000. Adding up the monthly changes would
    // give 2000 + 0 + 1500 = 3500.
    EXPECT_EQ(all.CapValChange().Dollars(), 4500);

    const TStockFinancialData& august = List.GetMonthByCode(201208, 0)->Data();
    EXPECT_EQ(august.CapValStart().Dollars(), 9);
    EXPECT_EQ(august.Store().Dollars(), 200);
    // The last day of September still belongs to the third month.
    EXPECT_EQ(List.GetByDate(EncodeDate(2012, 9, 30)), List.Periods(2));

    // Kept as worked out until the list rebuilds its sets.
    List.Periods(0)->Data().Store().SetValue(1000);
    EXPECT_EQ(List.All()->Data().Store().Dollars(), 600);
    List.RefreshSets();
    // SetValue replaced July's 300, so the sum is 1000 + 200 + 100.
    EXPECT_EQ(List.All()->Data().Store().Dollars(), 1300);
}

TEST_F(StockFinancialSets, ASetWithoutPeriodsReadsZero)
{
    TStockFinancialData& d = AddMonth();
    d.CapValStart().SetValue(50000);
    d.CapValEnd().SetValue(52000);
    Refresh();
    // A month outside the list gives a set without periods, not null. Its figures read 0 although
    // the list itself holds money.
    const TStockFinancialPeriodSet& outside = *List.GetMonthByCode(203001, 0);
    ASSERT_FALSE(outside.Any());
    const TStockFinancialData& none = outside.Data();
    EXPECT_EQ(none.CapValStart().Dollars(), 0);
    EXPECT_EQ(none.CapValEnd().Dollars(), 0);
    EXPECT_EQ(none.Margin().Dollars(), 0);
    EXPECT_EQ(none.DM(), 0);
}

} // namespace
