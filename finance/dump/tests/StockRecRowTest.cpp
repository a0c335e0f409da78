/*
 * Tests how reconciliation rows are filled from a plan's periods, joined into one list and rounded
 * to whole head. Each test first puts class stock on the fixture's farm, then fills a row list for
 * one species and reads its rows by position, so the class order and the closing total row are
 * part of what is checked. Stock must be set before Fill, since the rows are read straight
 * afterwards without another fill.
 */
#include "finance/dump/StockRecRow.h"

#include "finance/dump/tests/DumpFarm.h"

#include <limits>
#include <stdexcept>

namespace {

class StockRecRows : public TDumpFarm
{
protected:
    TCalendar& Cal() { return *F.Farm.Cal(); }

    // Each of the first month's thirds ages Head head into class Name (and
    // out of From), so that the month closes with them.
    void AgeInFirstMonth(const QString& Name, const QString& From, float Head)
    {
        // Only the first July of the plan is touched, so ageing lands in the month the
        // reconciliation opens with.
        TFarmPeriodSet& july = *F.Plan->Periods().MonthsByCode(Jul, 0);
        for (int i = 0; i < july.Count(); ++i) {
            TDemandData& data = july.Periods(i)->Data();
            // With the month's three periods, a Head of 90 gives 30 into Name and 30 out of From
            // in each, 90 for the month. Both sides get the same count, so the species' total does
            // not move.
            data.StockClasses1().FindOrCreateByName(Name)->StockOnFarm().AgeIn().SetCount(Head / 3);
            data.StockClasses1().FindOrCreateByName(From)->StockOnFarm().AgeOut().SetCount(Head / 3);
        }
    }
};

TEST_F(StockRecRows, FillGivesTheSpeciesClassesInSchemeOrderAndTheirTotal)
{
    // Ewes stand at 300 in July and lose 10 in each of the 11 months after it, so August reads 290
    // and June 300 - 110 = 190. The cows are there to show that a sheep fill leaves other species
    // out.
    SetClassStock(
        {{QStringLiteral("Ewe"), 300, -10}, {QStringLiteral("Ewe Lamb"), 0.5f}, {QStringLiteral("Cow"), 40}});
    TStockRecRowList sheep;
    sheep.Fill(Cal(), F.Plan->Periods(), spSheep, false, true);
    ASSERT_EQ(sheep.Count(), 3);
    EXPECT_EQ(sheep.GetRow(0)->Caption(), QStringLiteral("Ewe Lamb"));
    EXPECT_EQ(sheep.GetRow(0)->Open(), 0) << "half a head rounds to the even 0";
    EXPECT_EQ(sheep.GetRow(1)->Caption(), QStringLiteral("Ewe"));
    EXPECT_EQ(sheep.GetRow(1)->Open(), 300);
    EXPECT_EQ(sheep.GetRow(1)->Close(), 190);
    EXPECT_EQ(sheep.GetRow(1)->GetByMonth(Aug), 290);
    const TStockRecRow& total = *sheep.GetRow(2);
    EXPECT_TRUE(total.IsTotal());
    EXPECT_EQ(total.Caption(), QStringLiteral("Total Sheep"));
    EXPECT_EQ(total.Open(), 300);
    EXPECT_EQ(total.GetByMonth(Jun), 190);

    TStockRecRowList deer;
    deer.Fill(Cal(), F.Plan->Periods(), spDeer, false, true);
    EXPECT_EQ(deer.Count(), 0) << "no total row without a class";
}

TEST_F(StockRecRows, WithoutInitialAgeingTheFirstMonthsAgeingOpens)
{
    // Both classes start at zero, so every figure below comes from the ageing alone.
    SetClassStock({{QStringLiteral("Ewe"), 0}, {QStringLiteral("Ewe Hogget"), 0}});
    AgeInFirstMonth(QStringLiteral("Ewe"), QStringLiteral("Ewe Hogget"), 90);
    TStockRecRowList with;
    with.Fill(Cal(), F.Plan->Periods(), spSheep, false, true);
    TStockRecRowList without;
    without.Fill(Cal(), F.Plan->Periods(), spSheep, false, false);
    const TStockRecRow& ewesWith = *with.GetRow(1);
    const TStockRecRow& ewesWithout = *without.GetRow(1);
    EXPECT_EQ(ewesWith.Open(), 0);
    EXPECT_EQ(ewesWith.AgeIn(), 90);
    EXPECT_EQ(ewesWithout.Open(), 90);
    EXPECT_EQ(ewesWithout.AgeIn(), 0);
    // The hoggets' 90 leaving moves into the opening as 0 - 90 = -90, mirroring the ewes' +90. An
    // opening may therefore be negative in this mode, while the close stays the same.
    EXPECT_EQ(without.GetRow(0)->Open(), -90);
    EXPECT_EQ(without.GetRow(0)->AgeOut(), 0);
    EXPECT_EQ(ewesWith.Close(), ewesWithout.Close());
}

TEST_F(StockRecRows, AddFromPutsASeparatorBetweenNonEmptyLists)
{
    SetClassStock({{QStringLiteral("Ewe"), 10}, {QStringLiteral("Hind"), 5}});
    TStockRecRowList sheep;
    TStockRecRowList beef;
    TStockRecRowList deer;
    sheep.Fill(Cal(), F.Plan->Periods(), spSheep, false, false);
    beef.Fill(Cal(), F.Plan->Periods(), spBeef, false, false);
    deer.Fill(Cal(), F.Plan->Periods(), spDeer, false, false);
    TStockRecRowList all;
    // Beef is empty and comes both first and between the two filled lists, so neither a leading
    // nor a doubled separator may appear: 2 sheep rows + 1 blank + 2 deer rows = 5.
    for (const TStockRecRowList* list : {&beef, &sheep, &beef, &deer})
        all.AddFrom(Cal(), *list);
    ASSERT_EQ(all.Count(), 5);
    EXPECT_EQ(all.GetRow(1)->Caption(), QStringLiteral("Total Sheep"));
    EXPECT_TRUE(all.GetRow(2)->IsBlank());
    EXPECT_EQ(all.GetRow(2)->GetByMonth(Jul), 0);
    EXPECT_EQ(all.GetRow(3)->Caption(), QStringLiteral("Hind"));
    EXPECT_EQ(all.GetRow(3)->GetByMonth(Jul), 5);
    EXPECT_TRUE(all.GetRow(4)->IsTotal());
}

TEST_F(StockRecRows, CountsBeyond32BitsRaiseAnErrorRatherThanWrap)
{
    // Halves go to the even neighbour: 2.5 gives 2 and -3.5 gives -4.
    EXPECT_EQ(TStockRecRow::HeadCount(2.5), 2);
    EXPECT_EQ(TStockRecRow::HeadCount(-3.5), -4);
    EXPECT_EQ(TStockRecRow::HeadCount(2147483647.0), std::numeric_limits<std::int32_t>::max());
    EXPECT_THROW(TStockRecRow::HeadCount(3e9), std::overflow_error);
    EXPECT_THROW(TStockRecRow::HeadCount(-3e9), std::overflow_error);
    EXPECT_THROW(TStockRecRow::HeadCount(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);

    // Each class fits on its own, as 2 000 000 000 is below 2 147 483 647, but their sum of 4 000
    // 000 000 does not.
    SetClassStock({{QStringLiteral("Ewe"), 2e9f}, {QStringLiteral("Ewe Hogget"), 2e9f}});
    TStockRecRowList sheep;
    EXPECT_THROW(sheep.Fill(Cal(), F.Plan->Periods(), spSheep, false, false), std::overflow_error)
        << "the total of two classes passes 32 bits";
}

} // namespace
