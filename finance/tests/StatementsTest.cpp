/*
 * Tests the profitability and operating expense statements of a plan, and their comparisons
 * between plans and farms, against money set by hand. A test gets a month's record through Month,
 * sets its amounts, calls Settle so that the sums over months follow, and only then fills a
 * statement. Land has to be added before the amounts are set, since a new block runs the money
 * again and wipes them. Most tests share SheepYear, whose amounts give a revenue of 1500, wages of
 * 150 and a profit of 1350.
 */
#include "core/calendar/MonthCode.h"
#include "finance/records/PlanFinancialData.h"
#include "finance/reports/OpexFarm.h"
#include "finance/reports/ProfitabilityFarm.h"
#include "pasture/tests/LandFarm.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Month codes are the year times 100 plus the month, so the next month after 201212 is 201301.
constexpr int Jul = 201207;
constexpr int Aug = 201208;
constexpr int Jan = 201301;

// A plan's money by month, run once and then set by hand: what the
// statements read of it.
TPlanFinancialData& Month(TPlan& Plan, int Code)
{
    return Plan.FinancialPeriods().ByDate(MonthStartDate(Code))->Data();
}

// After the records are set by hand: the sets are worked out again.
void Settle(TPlan& Plan)
{
    Plan.FinancialPeriods().RefreshSets();
}

std::vector<QString> Captions(const TReportFarm& Farm, int Level)
{
    std::vector<QString> captions;
    for (int i = 0; i < Farm.Count(); ++i)
        captions.push_back(Farm.Rows(i)->Caption(Level));
    return captions;
}

// Gives the first row with that caption at that level, or null if there is none. The profitability
// rows carry their line names at level 2, the default; the expense statement has them at level 1,
// so its tests pass 1.
const TReportRow* Row(const TReportFarm& Farm, const QString& Caption, int Level = 2)
{
    for (int i = 0; i < Farm.Count(); ++i)
        if (Farm.Rows(i)->Caption(Level) == Caption)
            return Farm.Rows(i);
    return nullptr;
}

class Statements : public ::testing::Test
{
protected:
    // Sheep sold in July, a rise in their value and wages in August.
    void SheepYear(TPlan& Plan)
    {
        TPlanFinancialData& july = Month(Plan, Jul);
        // The same 1000 goes into the sheep record and the whole stock record. The statements are
        // expected to count it once, so a test that changes one of the two changes the other with
        // it.
        july.Sheep().Store().SetValue(1000);
        july.Stock().Store().SetValue(1000);
        july.Stock().CapValStart().SetValue(5000);
        july.Stock().CapValEnd().SetValue(5000);
        TPlanFinancialData& august = Month(Plan, Aug);
        // July starts and ends at 5000 and August rises from 5000 to 5300, which makes the change
        // in livestock value 300 for the year.
        august.Stock().CapValStart().SetValue(5000);
        august.Stock().CapValEnd().SetValue(5300);
        august.Stock().Wool().SetValue(200);
        august.Expenses().Wages().SetValue(150);
        Settle(Plan);
    }

    TLandFarm F;
};

TEST_F(Statements, ASheepPlanShowsItsRowsAndKeepsTheChangeInLivestockValue)
{
    SheepYear(*F.Plan);
    TProfitabilityFarm statement;
    statement.SetCal(F.Farm.Cal());
    statement.Fill(*F.Plan, false);
    // Filling lays out the full set of 20 rows whatever the plan holds; the removal then leaves
    // the seven named below. The last has its name at level 1, hence the empty caption at level 2.
    EXPECT_EQ(statement.Count(), 20);
    statement.RemoveEmptyRows();
    EXPECT_EQ(Captions(statement, 2),
              (std::vector<QString>{"Net Sheep Sales", "Wool Sales", "Change in Livestock Value", "Total",
                                    "Wages", "Total Operating Expenses", ""}));
    EXPECT_EQ(Row(statement, QStringLiteral("Total"))->Value(), 1000 + 200 + 300);
    EXPECT_TRUE(Row(statement, QStringLiteral("Total"))->IsTotal());
    EXPECT_EQ(statement.Rows(statement.Count() - 1)->Caption(1), "Operating Profit");
    EXPECT_EQ(statement.Rows(statement.Count() - 1)->Value(), 1500 - 150);
    EXPECT_EQ(statement.Name(), F.Farm.CompareName());

    // With no money at all the livestock row stays, at 0.
    TLandFarm empty;
    TProfitabilityFarm none;
    none.SetCal(empty.Farm.Cal());
    none.Fill(*empty.Plan, false);
    none.RemoveEmptyRows();
    // Stops the test if the row is gone, before the next line reads through the pointer.
    ASSERT_NE(Row(none, QStringLiteral("Change in Livestock Value")), nullptr);
    EXPECT_EQ(Row(none, QStringLiteral("Change in Livestock Value"))->Value(), 0);
}

TEST_F(Statements, OnlyDisplayMonthsInsideTheRunCount)
{
    SheepYear(*F.Plan);
    Month(*F.Plan, Jan).Stock().Works().SetValue(70);
    Month(*F.Plan, Jan).Sheep().Works().SetValue(70);
    Settle(*F.Plan);
    TCalendar shown;
    shown.Display().SetStart1Code(Jan);
    // Display months run from January to December 2013. July and August 2012 lie before them, so
    // of the amounts set only January's 70 counts, and with no expenses it is also the profit in
    // row 19.
    shown.Display().SetCount(12); // half of it after the run
    TProfitabilityFarm statement;
    statement.SetCal(&shown);
    statement.Fill(*F.Plan, false);
    EXPECT_EQ(Row(statement, QStringLiteral("Total"))->Value(), 70);
    EXPECT_EQ(statement.Rows(19)->Value(), 70);

    TOpexFarm opex;
    shown.Display().SetStart1Code(201401);
    opex.SetCal(&shown);
    opex.Fill(*F.Plan);
    // Unlike the profitability statement, which lays out its rows even when no month is filled,
    // the expense statement then has no rows at all.
    EXPECT_EQ(opex.Count(), 0) << "no display month in the run";
}

TEST_F(Statements, TheExtendedStatementCountsCash)
{
    SheepYear(*F.Plan);
    TPlanFinancialData& july = Month(*F.Plan, Jul);
    july.Expenses().Inventory().SetValue(40);
    july.Expenses().Conservation().SetValue(10);
    july.Expenses().Depreciation().SetValue(25);
    Settle(*F.Plan);
    TProfitabilityFarm statement;
    // Chooses the long layout of 48 rows. It is set before Fill, which builds the rows.
    statement.SetCompact(false);
    statement.SetCal(F.Farm.Cal());
    statement.Fill(*F.Plan, true);
    ASSERT_EQ(statement.Count(), 48);
    // In the long layout the tag equals the row's index at filling, so a row can be recognised by
    // its tag.
    for (int i = 0; i < statement.Count(); ++i)
        EXPECT_EQ(statement.Rows(i)->Tag(), i);
    EXPECT_EQ(statement.Rows(7)->Caption(2), "Total Cash Revenue");
    EXPECT_EQ(statement.Rows(7)->Value(), 1200) << "no change in value";
    EXPECT_EQ(statement.Rows(20)->Caption(3), "Total");
    EXPECT_EQ(statement.Rows(20)->Value(), 10) << "feed paid for, inventory left out";
    EXPECT_TRUE(statement.Rows(20)->IsTotal());
    // Wages of 150 plus conservation of 10; the 25 of depreciation and the 40 of inventory are no
    // cash.
    EXPECT_EQ(statement.Rows(45)->Value(), 160) << "no depreciation, no inventory";
    EXPECT_EQ(statement.Rows(46)->Caption(1), "Cash Surplus/Deficit");
    EXPECT_EQ(statement.Rows(46)->Value(), 1200 - 160);
    EXPECT_EQ(statement.Rows(47)->Value(), 0) << "no area";
    F.AddBlock(100);
    // Filling the same statement again starts afresh: had it added to the old rows, the surplus of
    // 1040 would still be there.
    statement.Fill(*F.Plan, true); // the block reran the money: nothing set by hand
    EXPECT_EQ(statement.Rows(46)->Value(), 0);

    TLandFarm empty;
    TProfitabilityFarm none;
    none.SetCompact(false);
    none.SetCal(empty.Farm.Cal());
    none.Fill(*empty.Plan, false);
    EXPECT_TRUE(none.Rows(20)->IsTotal()) << "a month filled, if with nothing";
    TCalendar later;
    later.Display().SetStart1Code(203001);
    none.SetCal(&later);
    none.Fill(*empty.Plan, false);
    EXPECT_FALSE(none.Rows(20)->IsTotal()) << "totals are marked once a month is filled";
    EXPECT_TRUE(none.Rows(45)->IsTotal());
    none.SetCal(nullptr);
    // Filling without a calendar is allowed and still lays out the rows, but row 10 carries no
    // total mark.
    none.Fill(*empty.Plan, false);
    EXPECT_FALSE(none.Rows(10)->IsTotal());
}

TEST_F(Statements, TwoPlansGetTheirDifferenceThreeDoNot)
{
    TPlan* second = F.Farm.Plans().AddItem();
    SheepYear(*F.Plan);
    SheepYear(*second);
    Month(*second, Jul).Sheep().Store().SetValue(1600);
    Month(*second, Jul).Stock().Store().SetValue(1600);
    Settle(*second);
    TProfitabilityCompare compare;
    // Two plans give three statements, the third being the difference: 1600 - 1000 = 600 in the
    // sheep sales row.
    compare.FillPlans(F.Farm);
    ASSERT_EQ(compare.Count(), 3);
    EXPECT_EQ(compare.Farms(2)->Name(), "Difference");
    EXPECT_EQ(Row(*compare.Farms(0), QStringLiteral("Net Sheep Sales"))->Value(), 1000);
    EXPECT_EQ(compare.Farms(2)->Rows(0)->Value(), 600) << "second less first";
    EXPECT_EQ(compare.Farms(1)->Name(), second->Name());

    F.Farm.Plans().AddItem();
    SheepYear(*F.Farm.Plans().Plans(2));
    // A refill replaces what the comparison held. Its count is 3 again, but now for three plans,
    // so the name of the last one tells the two cases apart.
    compare.FillPlans(F.Farm);
    EXPECT_EQ(compare.Count(), 3) << "no difference of three";
    EXPECT_NE(compare.Farms(2)->Name(), "Difference");
}

TEST_F(Statements, FarmsComparedPerHectareAndCombined)
{
    TLandFarm other;
    other.Farm.TFarmObject::SetName(QStringLiteral("Other"));
    F.Farm.TFarmObject::SetName(QStringLiteral("Home"));
    // The areas come before the amounts: a block added after SheepYear would set the money back to
    // what the run gives.
    F.AddBlock(100);
    other.AddBlock(300);
    SheepYear(*F.Plan);
    SheepYear(*other.Plan);

    TProfitabilityCompare compare;
    compare.FillFarms({&F.Farm, &other.Farm}, F.Farm.Cal());
    ASSERT_EQ(compare.Count(), 3);
    const TReportFarm& home = *compare.Farms(0);
    EXPECT_EQ(home.Name(), "Home");
    // The row per hectare comes after the profit, so the profit is the last but one here, where it
    // was the last in the plain statement.
    EXPECT_EQ(home.Rows(home.Count() - 2)->Value(), 1350) << "the profit stays the total";
    EXPECT_EQ(home.Rows(home.Count() - 1)->Caption(1), "Operating Profit / ha");
    EXPECT_FLOAT_EQ(home.Rows(home.Count() - 1)->Value(), 13.5f);
    // 1350 over 300 ha is 4.5, against 1350 over 100 ha at home. Statements in one comparison have
    // the same rows, so home's count serves as the index here too.
    EXPECT_FLOAT_EQ(compare.Farms(1)->Rows(home.Count() - 1)->Value(), 4.5f);

    // A farm of no area shows 0 an hectare.
    TLandFarm bare;
    SheepYear(*bare.Plan);
    compare.FillFarms({&bare.Farm}, bare.Farm.Cal());
    ASSERT_EQ(compare.Count(), 1);
    const TReportFarm& none = *compare.Farms(0);
    EXPECT_EQ(none.Rows(none.Count() - 2)->Value(), 1350);
    EXPECT_EQ(none.Rows(none.Count() - 1)->Value(), 0);

    TProfitabilityFarm combined;
    // The plans are added up into one statement: sales of 1000 + 1000 and an area of 100 + 300 ha,
    // so 2000 / 400 = 5 an hectare.
    combined.FillCombined({F.Plan, other.Plan});
    EXPECT_FLOAT_EQ(combined.DenomArea(), 400);
    EXPECT_EQ(Row(combined, QStringLiteral("Net Sheep Sales"))->Value(), 2000);
    EXPECT_FLOAT_EQ(
        PerDivisor(Row(combined, QStringLiteral("Net Sheep Sales"))->Value(), combined.DenomArea()), 5);
    // A divisor of 0 gives 0, not infinity, which is what lets a farm without land show a figure.
    EXPECT_EQ(PerDivisor(100, 0), 0);
    EXPECT_EQ(combined.Count(), 20) << "empty rows stay";
}

TEST_F(Statements, OpexOfZeroExpensesKeepsOnlyTheTotal)
{
    Month(*F.Plan, Jul); // runs the money: every expense is 0
    TOpexFarm opex;
    opex.SetCal(F.Farm.Cal());
    opex.Fill(*F.Plan);
    ASSERT_EQ(opex.Count(), 40);
    EXPECT_EQ(opex.Rows(0)->Caption(1), "Wages");
    // Row 2 is marked as a total and still goes in the removal below: being a total does not
    // protect a row, only being unremovable does, as for row 39.
    EXPECT_TRUE(opex.Rows(2)->IsTotal());
    EXPECT_TRUE(opex.Rows(38)->CanDelete());
    EXPECT_FALSE(opex.Rows(39)->CanDelete());
    opex.RemoveEmptyRows();
    ASSERT_EQ(opex.Count(), 1);
    EXPECT_EQ(opex.Rows(0)->Caption(1), "Total Operating Expenses");
    EXPECT_EQ(opex.Rows(0)->Value(), 0);
    EXPECT_EQ(opex.Rows(0)->Category(), 10);
}

TEST_F(Statements, OpexCountsTheChangeInFeedInventory)
{
    TPlanFinancialData& july = Month(*F.Plan, Jul);
    // A negative change in inventory lowers the cost of feed: 100 + 50 - 40 = 110. With the lease
    // of 7 the grand total is 117.
    july.Expenses().Inventory().SetValue(-40);
    july.Expenses().BoughtFeed().SetValue(100);
    july.Expenses().Lease().SetValue(7);
    Month(*F.Plan, Aug).Expenses().BoughtFeed().SetValue(50);
    Settle(*F.Plan);
    TOpexFarm opex;
    opex.SetCal(F.Farm.Cal());
    opex.Fill(*F.Plan);
    opex.RemoveEmptyRows();
    EXPECT_EQ(Captions(opex, 1),
              (std::vector<QString>{"Purchased Feeds", "Change in Feed Inventory", "Total Feeds", "Lease",
                                    "Total Other", "Total Operating Expenses"}));
    EXPECT_EQ(Row(opex, QStringLiteral("Purchased Feeds"), 1)->Value(), 150);
    EXPECT_EQ(Row(opex, QStringLiteral("Total Feeds"), 1)->Value(), 110);
    EXPECT_EQ(Row(opex, QStringLiteral("Total Operating Expenses"), 1)->Value(), 117);
}

TEST_F(Statements, TwoFarmsOpexSideBySide)
{
    TLandFarm other;
    Month(*F.Plan, Jul).Expenses().Wages().SetValue(10);
    Settle(*F.Plan);
    Month(*other.Plan, Jul).Expenses().Wages().SetValue(25);
    Settle(*other.Plan);
    TOpexCompare compare;
    compare.FillFarms({&F.Farm, &other.Farm}, F.Farm.Cal());
    ASSERT_EQ(compare.Count(), 3);
    EXPECT_EQ(compare.Farms(2)->Name(), "Difference");
    // Wages are row 0, so this is 25 - 10 = 15.
    EXPECT_EQ(compare.Farms(2)->Rows(0)->Value(), 15);

    // A farm whose run misses the months shown has no rows: it counts 0.
    TLandFarm later(201407);
    compare.FillFarms({&F.Farm, &later.Farm}, F.Farm.Cal());
    ASSERT_EQ(compare.Count(), 3);
    EXPECT_EQ(compare.Farms(1)->Count(), 0);
    // The difference takes its rows from the farm that has them, and the second farm counts as 0:
    // 0 - 10 = -10.
    EXPECT_EQ(compare.Farms(2)->Rows(0)->Value(), -10);

    compare.FillPlans(F.Farm);
    // The farm has a single plan, so there is one statement and no difference.
    EXPECT_EQ(compare.Count(), 1);
}

} // namespace
