/*
 * Checks the sections of the dump one at a time, against exact lines or patterns, on farms built
 * up in each test. ReportLines serves the reports that take their plan through SetPlan, while the
 * net growth and supply tables take it in their constructor and go straight to Lines. Either way
 * the plan has to be complete before the lines are asked for. The expected month names and decimal
 * points rest on the fixture's locale.
 */
#include "core/calendar/DateTime.h"
#include "finance/dump/DDNitrogen.h"
#include "finance/dump/DDPasture.h"
#include "finance/dump/DDStockRec.h"
#include "finance/dump/DDSupplements.h"
#include "finance/dump/NetGrowthTable.h"
#include "finance/dump/SupplyDemandTable.h"
#include "finance/dump/tests/DumpFarm.h"
#include "pasture/land/Nitrogen.h"

#include <QRegularExpression>

namespace {

class DumpSections : public TDumpFarm
{
protected:
    // TReport has to be default constructible, have SetPlan and derive from TReportTable. Each
    // call makes a new report, so nothing carries over from an earlier one.
    template<class TReport> QStringList ReportLines()
    {
        TReport report;
        report.SetPlan(F.Plan);
        return Lines(report);
    }

    // The twelve display months' texts as the first cell of a line.
    static QStringList MonthCells(const char* Format)
    {
        // September has four letters in this locale, which is why the month patterns further down
        // allow three or four.
        static const char* const names[] = {"Jul 12", "Aug 12", "Sept 12", "Oct 12", "Nov 12", "Dec 12",
                                            "Jan 13", "Feb 13", "Mar 13",  "Apr 13", "May 13", "Jun 13"};
        QStringList cells;
        for (const char* name : names)
            cells << QString::fromLatin1(Format).arg(QLatin1String(name));
        return cells;
    }
};

TEST_F(DumpSections, NitrogenWithoutApplicationsHasItsLabelsAndZeroTotals)
{
    F.AddBlock(100, 20);
    // Without applications there are just three columns. Area, amount and cost still show a zero
    // total; rate, response and duration have no total at all.
    EXPECT_EQ(ReportLines<TDDNitrogen>(),
              QStringList({",Units,Total", "Date,,", "Rate,kgN/ha,", "Response,kgDM/kgN,", "Duration,days,",
                           "Area,ha,0.0", "Amount,kgN,0", "Cost,$,0"}));
}

TEST_F(DumpSections, NitrogenHasAColumnPerApplicationShownBlockByBlock)
{
    TBlock* north = F.AddBlock(100, 20);
    TBlock* south = F.AddBlock(50, 20);
    TNitrogen* spring = F.AddNitrogen(*north, 30, TLandFarm::Day(2012, 9, 1));
    spring->SetName(QStringLiteral("Spring, early"));
    spring->SetRate(40);
    spring->SetResponse(10);
    TNitrogen* autumn = F.AddNitrogen(*south, 12.5f, TLandFarm::Day(2013, 3, 5));
    autumn->SetName(QStringLiteral("Autumn"));
    autumn->SetRate(30);
    autumn->SetResponse(8);
    // A cost given by hand is shown as it is, 99, while the spring application keeps its computed
    // cost.
    autumn->ActualCost().SetValue(99);
    // Outside the displayed months.
    F.AddNitrogen(*south, 10, TLandFarm::Day(2011, 9, 1))->SetName(QStringLiteral("Old"));
    const float springCost = spring->BestCost();
    const QStringList lines = ReportLines<TDDNitrogen>();
    // Amount is area times rate: 30 x 40 = 1200 and 12.5 x 30 = 375, together 1575. The total area
    // of 42.5 leaves out the 10 ha of the old application, which has no column either.
    EXPECT_EQ(lines,
              QStringList({
                  ",Units,Total,\"Spring, early\",Autumn",
                  "Date,,, 01 Sept, 05 Mar",
                  "Rate,kgN/ha,,40,30",
                  "Response,kgDM/kgN,,10,8",
                  QStringLiteral("Duration,days,,%1,%2").arg(spring->Duration()).arg(autumn->Duration()),
                  "Area,ha,42.5,30.0,12.5",
                  "Amount,kgN,1575,1200,375",
                  QStringLiteral("Cost,$,%1,%2,99").arg(qRound(springCost + 99)).arg(qRound(springCost)),
              }));
}

TEST_F(DumpSections, ASupplementEmptyOverTheDisplayHasNoColumn)
{
    TSupplement* nuts = F.Supp(F.Nuts);
    nuts->SetBought(Aug, 500);
    nuts->SetFedOut(Sep, false, 200);
    // Silage is in the plan but has no movement, so the header ends after the nuts.
    F.Supp(F.Silage);
    const QStringList lines = ReportLines<TDDSupplements>();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("Supplement,kg Nuts"));
    EXPECT_EQ(lines.mid(1, 3), QStringList({"%DM,100", "ME,11", "Open,0"}));
    EXPECT_EQ(lines[4], QStringLiteral("Buy,500"));
    EXPECT_EQ(lines[7], QStringLiteral("Feed,200"));
    // Opening 0, plus 500 bought, less 200 fed, leaves 300.
    EXPECT_EQ(lines[8], QStringLiteral("Close,300"));
}

TEST_F(DumpSections, StockReconciliationWithoutSheepHasNoEmptyLeadingColumn)
{
    // One head more each month: 40 in July is 51 in June, eleven months on.
    SetClassStock({{QStringLiteral("Cow"), 40, 1}});
    const QStringList lines = ReportLines<TDDStockRec>();
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("Month (end),Cow,Total Beef"));
    EXPECT_EQ(lines[1], QStringLiteral(" Jul 12,40,40"));
    EXPECT_EQ(lines[12], QStringLiteral(" Jun 13,51,51"));
}

TEST_F(DumpSections, StockReconciliationPutsAnEmptyColumnBetweenSpecies)
{
    // Given out of order on purpose of the check: the columns come as sheep, beef, deer, and the
    // hogget before the ewe. Hinds keep their column and total with no head at all, since the
    // class exists.
    SetClassStock({{QStringLiteral("Steer Calf"), 20},
                   {QStringLiteral("Ewe"), 300, -10},
                   {QStringLiteral("Ewe Hogget"), 100},
                   {QStringLiteral("Hind"), 0}});
    const QStringList lines = ReportLines<TDDStockRec>();
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("Month (end),Ewe Hogget,Ewe,Total Sheep,,Steer Calf,Total Beef,,Hind,"
                                       "Total Deer"));
    EXPECT_EQ(lines[1], QStringLiteral(" Jul 12,100,300,400,,20,20,,0,0"));
    // Ewes fall by 10 a month, so 300 becomes 290 and the sheep total goes from 400 to 390, while
    // the other species stay as they were.
    EXPECT_EQ(lines[2], QStringLiteral(" Aug 12,100,290,390,,20,20,,0,0"));
}

TEST_F(DumpSections, StockReconciliationOfAPlanWithoutStockIsItsMonths)
{
    const QStringList lines = ReportLines<TDDStockRec>();
    // The header shrinks to its first cell, with no species and no totals, and each month line to
    // its name.
    EXPECT_EQ(lines, QStringList(QStringLiteral("Month (end)")) + MonthCells(" %1"));
}

TEST_F(DumpSections, GrowthRatesShowOneDecimalAndTheAnnualTotalNone)
{
    F.AddBlock(100, 20)->SetName(QStringLiteral("North, Hill"));
    F.AddBlock(40, 25.25f)->SetName(QStringLiteral("Flat"));
    const QStringList lines = ReportLines<TDDPastureGrowth>();
    // A header, twelve months and the total.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("Month,\"North, Hill\",Flat"));
    // Checks the shape, not the values: a leading space, the month, then exactly one decimal for
    // each block.
    const QRegularExpression month(QStringLiteral("^ [A-Z][a-z]{2,3} 1[23],\\d+\\.\\d,\\d+\\.\\d$"));
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(month.match(lines[i]).hasMatch()) << lines[i].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" Jul 12,")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Total,\\d+,\\d+$")).match(lines[13]).hasMatch())
        << lines[13].toStdString();
}

TEST_F(DumpSections, PastureCoverStartsWithTheStartThenEachMonthEnd)
{
    F.AddBlock(100, 20)->Paddocks().SetInitialCover(1800);
    const QStringList lines = ReportLines<TDDPastureCover>();
    // A header, the opening line and twelve month ends. The opening line carries the initial cover
    // of 1800 unchanged in its last column.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("Month (end),Minimum,Model"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Start,"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",1800"))) << lines[1].toStdString();
    // The minimum may be negative, the model's cover may not.
    const QRegularExpression month(QStringLiteral("^ [A-Z][a-z]{2,3} 1[23],-?\\d+,\\d+$"));
    for (int i = 2; i <= 13; ++i)
        EXPECT_TRUE(month.match(lines[i]).hasMatch()) << lines[i].toStdString();
}

TEST_F(DumpSections, NetGrowthHasThreeHeaderLinesTheMonthsAndTotals)
{
    F.AddBlock(100, 20);
    TNetGrowthTable table(*F.Plan);
    const QStringList lines = Lines(table);
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0], QStringLiteral("Month,kgDM/ha/d,,,,,,,,kgDM/ha,"));
    EXPECT_EQ(lines[1], QStringLiteral("kgDM/ha/d,Rate of, + Nitrogen,Base + N, - Loss of,Gross, - Decay,Net,"
                                       "Standardised,Net,Standardised"));
    EXPECT_EQ(lines[2],
              QStringLiteral(",Growth,Boost,,Potential,Growth,,Growth,Net Growth,Growth,Net Growth"));
    // These month cells have no leading space, unlike those of the growth and cover reports. The
    // three header lines put July at index 3 and the total at 15.
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(lines[3 + i].startsWith(MonthCells("%1,")[i])) << lines[3 + i].toStdString();
    // Without nitrogen the boost is left empty instead of 0.0, and base plus nitrogen repeats the
    // growth rate of 20.0.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Jul 12,20.0,,20.0,"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[15].startsWith(QStringLiteral("Total/ha,"))) << lines[15].toStdString();
    // Ten commas make eleven columns, the same as in the header lines.
    EXPECT_EQ(lines[15].count(QLatin1Char(',')), 10);
}

TEST_F(DumpSections, SupplyAndDemandIsPerGrazingHectareOrPerDayWithoutArea)
{
    // Asks for figures per total hectare while the plan has no block, so the header has to show
    // the plain daily unit instead.
    TSupplyDemandTable bare(*F.Plan, adTotal);
    QStringList lines = Lines(bare);
    // Three header lines, twelve months, the average and the total.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], QStringLiteral("Date,Standardised Daily kgDM,,,,,,"));
    EXPECT_EQ(lines[1], QStringLiteral(",Supply,,,Demand,,,Difference"));
    EXPECT_EQ(lines[2], QStringLiteral(",Pasture,Supplements,Total,Pasture,Supplements,Total,"));
    // A month's zeros are left empty, while the average and the total below write theirs out.
    EXPECT_EQ(lines[3], QStringLiteral("Jul 12,,,,,,,"));
    EXPECT_EQ(lines[15], QStringLiteral("Average,0.0,0.0,0.0,0.0,0.0,0.0,0.0"));
    EXPECT_EQ(lines[16], QStringLiteral("Total,0,0,0,0,0,0,0"));

    // With area in the plan, each denominator asked for stays in force, and the last line's label
    // gains its per-hectare part.
    F.AddBlock(100, 20);
    for (const TAreaDenom denom : {adGraze, adTotal}) {
        TSupplyDemandTable table(*F.Plan, denom);
        lines = Lines(table);
        EXPECT_EQ(lines[0], denom == adGraze
                                ? QStringLiteral("Date,Standardised Daily kgDM/ha (grazing area),,,,,,")
                                : QStringLiteral("Date,Standardised Daily kgDM/ha (total area),,,,,,"));
        EXPECT_TRUE(lines[16].startsWith(QStringLiteral("Total/ha,"))) << lines[16].toStdString();
    }
}

} // namespace
