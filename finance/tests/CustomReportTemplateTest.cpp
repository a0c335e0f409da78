/*
 * Checks the list of values a custom report can show: three for the farm and fourteen for the
 * mobs, each with a code, caption, units and decimals. A value counts as chosen only while it is
 * both selected and enabled, and SelItems numbers just those.
 */
#include "finance/reports/CustomReportTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomReportTemplate, NamesSeventeenValuesNoneChosen)
{
    TCustomReportTemplate report;
    EXPECT_EQ(report.Caption(), QStringLiteral("Custom Report"));
    ASSERT_EQ(report.Farms().Count(), 3);
    ASSERT_EQ(report.Mobs().Count(), 14);
    EXPECT_EQ(report.Farms().SelCount(), 0);
    EXPECT_EQ(report.Mobs().SelCount(), 0);
    EXPECT_EQ(report.Farms().SelItems(0), nullptr);

    // The codes run from A through the farm's values into the mobs'.
    QString codes;
    // The casts give both pointers one type, which the braced list needs. Farms takes A to C and
    // mobs D to Q, so adding or moving a value shifts the codes after it.
    for (const TCustomReportFieldList* list : {static_cast<TCustomReportFieldList*>(&report.Farms()),
                                               static_cast<TCustomReportFieldList*>(&report.Mobs())})
        for (int i = 0; i < list->Count(); ++i)
            codes += list->Items(i)->Code();
    EXPECT_EQ(codes, QStringLiteral("ABCDEFGHIJKLMNOPQ"));

    const TCustomReportField& growth = *report.Farms().PastureGrowth();
    EXPECT_EQ(growth.Caption(), QStringLiteral("Past. Gr. (kgDM/ha/d)"));
    EXPECT_EQ(growth.Units(), QStringLiteral("kg/ha/d"));
    EXPECT_EQ(growth.Decimals(), 1);
    EXPECT_EQ(report.Mobs().Intake()->Units(), QStringLiteral("kg/h/d"));
    EXPECT_EQ(report.Mobs().SalePrice()->Caption(), QStringLiteral("Sale $/hd"));
    EXPECT_TRUE(report.Mobs().EndNumber()->Units().isEmpty());
    EXPECT_EQ(report.Mobs().Deaths()->Code(), QLatin1Char('Q'));
}

TEST(CustomReportTemplate, CountsOnlyChosenValuesThatMayBeChosen)
{
    TCustomReportTemplate report;
    TCustomReportMobFields& mobs = report.Mobs();
    mobs.Items(1)->SetSelected(true);
    mobs.Items(3)->SetSelected(true);
    // Item 3 stays selected but is disabled, so it drops out of the count and position 1 is empty.
    // Positions out of range on either side give null.
    mobs.Items(3)->SetEnabled(false);
    EXPECT_EQ(mobs.SelCount(), 1);
    EXPECT_EQ(mobs.SelItems(0), mobs.Items(1));
    EXPECT_EQ(mobs.SelItems(1), nullptr);
    EXPECT_EQ(mobs.SelItems(-1), nullptr);
}

} // namespace
