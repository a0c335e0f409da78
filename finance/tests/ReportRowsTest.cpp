/*
 * Checks how report rows, a farm's list of rows and a comparison of several farms behave, on small
 * statements built in memory. ValuesOf flattens a farm into a vector, so one expectation covers
 * the number of rows, their order and their values together. The comparison tests share a fixture
 * that hands finished statements over to its Compare and keeps plain pointers to look at them
 * afterwards. The order of handing over matters there, because the difference is the second
 * statement less the first.
 */
#include "finance/reports/ReportRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The floats can be compared exactly because the tests use small whole numbers, which a float
// holds without rounding. A farm without rows gives an empty vector.
std::vector<float> ValuesOf(const TReportFarm& Farm)
{
    std::vector<float> values;
    for (int i = 0; i < Farm.Count(); ++i)
        values.push_back(Farm.Rows(i)->Value());
    return values;
}

TEST(ReportRow, ANewRowIsBlank)
{
    TReportFarm farm;
    // After the caption come the value, the decimals and the NA mark. The header, total and
    // removal marks are not arguments here and start out false.
    TReportRow* row = farm.AddRow(4, QStringLiteral("Wages"), 12, 1, true);
    EXPECT_EQ(row->Parent(), &farm);
    EXPECT_EQ(row->Category(), 4);
    EXPECT_EQ(row->Caption(1), "Wages");
    EXPECT_TRUE(row->Caption(2).isEmpty());
    EXPECT_EQ(row->Decimals(), 1);
    EXPECT_TRUE(row->NA());
    EXPECT_FALSE(row->IsHeader() || row->IsTotal() || row->CanDelete());
    EXPECT_EQ(row->Tag(), 0);
    // The NA mark does not stop a row from counting: 12 + 3 gives 15.
    row->Inc(3);
    EXPECT_EQ(row->Value(), 15);
}

TEST(ReportRow, EmptyMeansZeroAndRemovable)
{
    TReportFarm farm;
    TReportRow* row = farm.AddRow(0, QStringLiteral("A"), 0);
    EXPECT_FALSE(row->Empty()) << "not removable";
    row->SetCanDelete(true);
    EXPECT_TRUE(row->Empty());
    // A negative value shows that the test is for exactly 0, not for "nothing above 0".
    row->SetValue(-1);
    EXPECT_FALSE(row->Empty());
}

// A cell spans itself plus the unbroken run of empty captions right after it. With "a", "", "c"
// level 1 takes level 2 and stops at "c", which gives 2; with "a", "", "" it takes both and gives
// 3. An empty cell that is already covered still answers for itself, so level 2 gives 2 in that
// last case.
TEST(ReportRow, ColumnSpansTakeTheEmptyLevelsAfterThem)
{
    TReportFarm farm;
    const struct
    {
        const char* C2;
        const char* C3;
        int Span1, Span2, Span3;
    } cases[] = {{"b", "c", 1, 1, 1}, {"b", "", 1, 2, 1}, {"", "c", 2, 1, 1}, {"", "", 3, 2, 1}};
    for (const auto& c : cases) {
        TReportRow* row =
            farm.AddRow2(0, QStringLiteral("a"), QString::fromLatin1(c.C2), QString::fromLatin1(c.C3), 0);
        EXPECT_EQ(row->ColSpan(1), c.Span1) << c.C2 << "/" << c.C3;
        EXPECT_EQ(row->ColSpan(2), c.Span2) << c.C2 << "/" << c.C3;
        EXPECT_EQ(row->ColSpan(3), c.Span3) << c.C2 << "/" << c.C3;
    }
}

// A cell runs down over the following rows while its own caption and the captions to its left stay
// the same. The six rows repeat "Stock" and "Total" across such borders on purpose, so a span that
// looked at its own level alone would come out too long.
TEST(ReportRow, RowSpansStayInsideTheCellToTheirLeft)
{
    TReportFarm farm;
    farm.AddRow2(0, QStringLiteral("Revenue"), QStringLiteral("Total"), QString(), 0);
    TReportRow* wages =
        farm.AddRow2(1, QStringLiteral("Expenditure"), QStringLiteral("Wages"), QStringLiteral("Wages"), 0);
    farm.AddRow2(1, QStringLiteral("Expenditure"), QStringLiteral("Wages"), QStringLiteral("Mgt. Wage"), 0);
    farm.AddRow2(1, QStringLiteral("Expenditure"), QStringLiteral("Wages"), QStringLiteral("Total"), 0);
    TReportRow* stock =
        farm.AddRow2(2, QStringLiteral("Expenditure"), QStringLiteral("Stock"), QStringLiteral("Total"), 0);
    TReportRow* other =
        farm.AddRow2(3, QStringLiteral("Profit"), QStringLiteral("Stock"), QStringLiteral("Total"), 0);
    // Counted from the first Wages row: Expenditure holds for rows 1 to 4, which is 4, and Wages
    // at level 2 for rows 1 to 3, which is 3. At level 3 the next caption is "Mgt. Wage", so the
    // span is 1, although levels 2 and 3 of this row read the same.
    EXPECT_EQ(wages->RowSpan(1), 4);
    EXPECT_EQ(wages->RowSpan(2), 3);
    EXPECT_EQ(wages->RowSpan(3), 1);
    EXPECT_EQ(stock->RowSpan(2), 1) << "the same caption 2 goes on under another caption 1";
    EXPECT_EQ(farm.Rows(3)->RowSpan(3), 1) << "the merged Total of level 2 ends at the Wages cell";
    EXPECT_EQ(other->RowSpan(1), 1);
}

TEST(ReportFarm, IncOrCreateRowAddsToTheLastRowOfTheCaption)
{
    TReportFarm farm;
    farm.AddRow(1, QStringLiteral("Other"), 1);
    farm.AddRow(2, QStringLiteral("Other"), 2);
    // The category passed in plays no part in the search: 9 matches neither row, yet the second
    // "Other" is found and goes from 2 to 12. It is used only when a row has to be made, as below.
    TReportRow* found = farm.IncOrCreateRow(9, QStringLiteral("Other"), 10);
    EXPECT_EQ(found, farm.Rows(1));
    EXPECT_EQ(ValuesOf(farm), (std::vector<float>{1, 12}));
    TReportRow* made = farm.IncOrCreateRow(9, QStringLiteral("other"), 5);
    EXPECT_EQ(farm.Count(), 3) << "captions are compared exactly";
    EXPECT_EQ(made->Category(), 9);
}

TEST(ReportFarm, AddFromCopiesMissingRowsAndAddsValuesByIndex)
{
    TReportFarm longer;
    longer.AddRow2(0, QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("x"), 1, 2, true);
    longer.AddRow(1, QStringLiteral("B"), 2);
    longer.AddRow(2, QStringLiteral("C"), 3);

    TReportFarm empty;
    // Rows the target lacks are copied whole, with captions, decimals, NA mark and category, not
    // just their values.
    empty.AddFrom(longer);
    ASSERT_EQ(empty.Count(), 3);
    EXPECT_EQ(ValuesOf(empty), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(empty.Rows(0)->Caption(2), "a");
    EXPECT_EQ(empty.Rows(0)->Caption(3), "x");
    EXPECT_EQ(empty.Rows(0)->Decimals(), 2);
    EXPECT_TRUE(empty.Rows(0)->NA());
    EXPECT_EQ(empty.Rows(2)->Category(), 2);

    TReportFarm shorter;
    shorter.AddRow(0, QStringLiteral("A"), 10);
    // Rows are paired by position, so 10 goes onto row 0 (1 + 10 = 11), and the rows beyond the
    // shorter farm keep their 2 and 3.
    longer.AddFrom(shorter);
    EXPECT_EQ(ValuesOf(longer), (std::vector<float>{11, 2, 3}));
}

TEST(ReportFarm, RemovingEmptyRowsKeepsTotalsAndOrder)
{
    TReportFarm farm;
    farm.AddRow(0, QStringLiteral("A"), 0)->SetCanDelete(true);
    farm.AddRow(0, QStringLiteral("B"), 5)->SetCanDelete(true);
    TReportRow* total = farm.AddRow(0, QStringLiteral("Total"), 0);
    total->SetIsTotal(true);
    farm.AddRow(1, QStringLiteral("C"), 0)->SetCanDelete(true);
    // A and C go, being 0 and removable. B stays for its 5, and the total stays at 0 because it
    // was never marked removable. Category 1 had only C, so its count drops to 0.
    farm.RemoveEmptyRows();
    ASSERT_EQ(farm.Count(), 2);
    EXPECT_EQ(farm.Rows(0)->Caption(1), "B");
    EXPECT_EQ(farm.Rows(1), total);
    EXPECT_EQ(farm.CategoryCount(0), 2);
    EXPECT_EQ(farm.CategoryCount(1), 0);
    farm.Delete(0);
    // The pointer taken before the removals still names the same row: deleting moves a row's index
    // but not the row itself.
    EXPECT_EQ(farm.Rows(0), total);
    EXPECT_THROW(farm.Delete(5), std::out_of_range);
}

class ReportCompareTest : public ::testing::Test
{
protected:
    // Builds one statement with a row per value, the index serving as category and as the number
    // in the caption, so a test can tell which rows are left after a removal. Rows are removable
    // by default; a test that needs a fixed row unmarks it. Compare takes over the farm, and the
    // pointer returned is for looking only.
    TReportFarm* Statement(const std::vector<float>& Values)
    {
        auto farm = std::make_unique<TReportFarm>();
        for (std::size_t i = 0; i < Values.size(); ++i)
            farm->AddRow(static_cast<int>(i), QStringLiteral("Row %1").arg(i), Values.at(i))
                ->SetCanDelete(true);
        return Compare.Add(std::move(farm));
    }

    TReportCompare Compare;
};

TEST_F(ReportCompareTest, ARowStaysWhileAnyStatementHasIt)
{
    EXPECT_EQ(Compare.RowCount(), 0);
    // With no statements at all there is nothing to remove, and the call must simply pass.
    Compare.RemoveEmptyRows();
    TReportFarm* a = Statement({0, 0, 3, 0});
    TReportFarm* b = Statement({0, 2, 0, 0});
    // Rows are judged across the statements and removed from both together. Rows 0 and 3 are 0 in
    // both and go; row 1 stays for b's 2 and row 2 for a's 3. The zeros beside them stay too,
    // which keeps the indexes in step.
    Compare.RemoveEmptyRows();
    EXPECT_EQ(ValuesOf(*a), (std::vector<float>{0, 3}));
    EXPECT_EQ(ValuesOf(*b), (std::vector<float>{2, 0}));
    EXPECT_EQ(Compare.RowCount(), 2);
    EXPECT_EQ(Compare.CategoryCount(1), 1);
}

TEST_F(ReportCompareTest, TheDifferenceIsTheSecondLessTheFirst)
{
    TReportFarm* a = Statement({10, 5});
    Statement({4, 8});
    // One NA mark, here in the first statement only, is enough to mark the row of the difference.
    a->Rows(1)->SetNA(true);
    TReportFarm difference;
    Compare.FillDifference(difference);
    EXPECT_EQ(difference.Name(), "Difference");
    EXPECT_EQ(ValuesOf(difference), (std::vector<float>{-6, 3}));
    EXPECT_EQ(difference.Rows(1)->Caption(1), "Row 1");
    EXPECT_TRUE(difference.Rows(1)->NA());
    EXPECT_FALSE(difference.Rows(0)->CanDelete());
    Compare.Delete(0);
    EXPECT_EQ(Compare.Count(), 1);
    TReportFarm alone;
    // A difference needs two statements; with one left the call throws rather than taking the
    // other as 0.
    EXPECT_THROW(Compare.FillDifference(alone), std::out_of_range);
}

// A statement without rows (a farm whose run misses the months shown),
// first or not, leaves the rows to one that has them: their count, their
// categories, the removal of empty rows and the difference.
TEST_F(ReportCompareTest, AStatementWithoutRowsLeavesTheRowsToOneThatHasThem)
{
    const struct
    {
        bool EmptyFirst;
        // The empty statement counts as 0, so its place decides the sign: 2 - 0 = 2 when it comes
        // first, 0 - 2 = -2 when it comes second.
        std::vector<float> Difference;
    } cases[] = {{true, {0, 2, 0}}, {false, {0, -2, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.EmptyFirst ? "empty first" : "empty second");
        // Both cases share the fixture's Compare, so the statements of the case before must go
        // first. Their pointers are not used after this.
        Compare.Clear();
        TReportFarm* empty = c.EmptyFirst ? Statement({}) : nullptr;
        TReportFarm* full = Statement({0, 2, 0});
        // Stands in for a total: a row at 0 that the removal below must leave alone.
        full->Rows(2)->SetCanDelete(false);
        if (!empty)
            empty = Statement({});
        EXPECT_EQ(Compare.Governing(), full);
        EXPECT_EQ(Compare.RowCount(), 3);
        EXPECT_EQ(Compare.CategoryCount(1), 1);
        TReportFarm difference;
        Compare.FillDifference(difference);
        EXPECT_EQ(ValuesOf(difference), c.Difference);
        ASSERT_EQ(difference.Count(), 3);
        EXPECT_EQ(difference.Rows(1)->Caption(1), "Row 1");
        EXPECT_EQ(difference.Rows(2)->Category(), 2);
        Compare.RemoveEmptyRows();
        EXPECT_EQ(ValuesOf(*full), (std::vector<float>{2, 0})) << "the removable 0 goes, the total stays";
        EXPECT_EQ(empty->Count(), 0);
        EXPECT_EQ(Compare.RowCount(), 2);
    }
}

} // namespace
