/*
 * Checks the plan summary, whose lines are found by their position, and the production figures, of
 * which wool is also compared with the summary. Summary writes the plan's lines into a new list
 * through GetCSV1, and TFarmProductionData is built directly from the plan. A summary line with
 * nothing to tell keeps its place, so each plan tested here gives 34 lines. Each test builds up
 * its plan first and then reads the results.
 */
#include "finance/dump/ModelSummary.h"

#include "core/app/NumberText.h"
#include "core/app/ProgramVersion.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "finance/dump/FarmProductionData.h"
#include "finance/dump/tests/DumpFarm.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "pasture/land/Nitrogen.h"

namespace {

class ModelSummary : public TDumpFarm
{
protected:
    QStringList Summary()
    {
        QStringList lines;
        TModelSummary(*F.Plan).GetCSV1(lines);
        return lines;
    }
};

TEST_F(ModelSummary, OfAnEmptyPlanHasItsThirtyFourLines)
{
    F.Farm.SetName(QStringLiteral("Caf\u00e9, Nord"));
    // The version and the farm class are asked of the program, so this list need not change with
    // them. The position of an entry is the index the other tests use.
    const QStringList expected = {
        QStringLiteral("Version,") + ProgramVersionText(),
        QStringLiteral("Farm Name,\"Caf\u00e9, Nord\""),
        QStringLiteral("Start Month,7"),
        QStringLiteral("Start Year,2012"),
        QStringLiteral("Month Count,12"),
        QStringLiteral("CapVal Pricing Month,Jun 13"),
        QStringLiteral("Farm Class,") + F.Farm.FarmClassAsString(),
        QString(),
        QStringLiteral(",Total,Per Ha"),
        QStringLiteral("Pasture Eaten (kgDM),0,0.00"),
        QStringLiteral("Supplements Eaten (kgDM),0,0.00"),
        QStringLiteral("Effective SU,0,0.00"),
        QStringLiteral("SU Beef,0,0.00"),
        QStringLiteral("SU Sheep,0,0.00"),
        QStringLiteral("SU Deer,0,0.00"),
        QStringLiteral("% Beef as Males,0.00"),
        QStringLiteral("Wool Produced,0"),
        QStringLiteral("Velvet Produced,0"),
        QStringLiteral("Meat Produced Sheep,0"),
        QStringLiteral("Meat Produced Beef,0"),
        QStringLiteral("Meat Produced Deer,0"),
        QStringLiteral("Block Count,0"),
        QStringLiteral("Enterprise Count,0"),
        QStringLiteral("Mob Count,0"),
        QStringLiteral("Species,"),
        QStringLiteral("Block Areas"),
        QString(),
        QStringLiteral("Supplements Bought In"),
        QStringLiteral("Supplements Sold"),
        QStringLiteral("1 July Count Sheep,0"),
        QStringLiteral("1 July Count Beef,0"),
        QStringLiteral("1 July Count Deer,0"),
        QStringLiteral("1 Dec Count Total,0"),
        QStringLiteral("Urea N Applied,0"),
    };
    EXPECT_EQ(Summary(), expected);
}

TEST_F(ModelSummary, ListsBlocksSupplementsAndTheNitrogenPerHectare)
{
    TBlock* north = F.AddBlock(100, 20);
    F.AddBlock(60, 20)->SetName(QStringLiteral("South"));
    TNitrogen* nitrogen = F.AddNitrogen(*north, 50, TLandFarm::Day(2012, 9, 1));
    nitrogen->SetRate(40);
    // Outside the display, but counted all the same.
    F.AddNitrogen(*north, 10, TLandFarm::Day(2011, 9, 1))->SetRate(10);
    TSupplement* nuts = F.Supp(F.Nuts);
    nuts->SetBought(Aug, 500);
    nuts->SetFedOut(Sep, false, 200);
    nuts->SetSold(Sep, 100);
    F.Supp(F.Silage);
    // The mob brings its own sheep enterprise, so the counts of both become 1 and the species line
    // names sheep.
    F.AddMob();
    const QStringList lines = Summary();
    // The lines below are read by index from 0, so a line added to or taken from the summary
    // shifts those after it.
    ASSERT_EQ(lines.size(), 34);
    EXPECT_EQ(lines[21], QStringLiteral("Block Count,2"));
    EXPECT_EQ(lines[22], QStringLiteral("Enterprise Count,1"));
    EXPECT_EQ(lines[23], QStringLiteral("Mob Count,1"));
    EXPECT_EQ(lines[24], QStringLiteral("Species,Sheep"));
    EXPECT_EQ(lines[25], QStringLiteral("Block Areas,100.0,60.0"));
    // Silage was neither bought nor sold, yet it has a column with 0.0 here, whereas the
    // supplements section leaves such a supplement out.
    EXPECT_EQ(lines[26], QStringLiteral(",kg Nuts,tonnes Silage"));
    EXPECT_EQ(lines[27], QStringLiteral("Supplements Bought In,500.0,0.0"));
    EXPECT_EQ(lines[28], QStringLiteral("Supplements Sold,100.0,0.0"));
    // 50 ha at 40 is 2000 and 10 ha at 10 is 100. Divided by the 160 ha of both blocks, not just
    // the area applied to, 2100 gives 13.125, shown as 13.13.
    EXPECT_EQ(lines[33], QStringLiteral("Urea N Applied,13.13")) << "(2000 + 100) kg N over 160 ha";
}

TEST_F(ModelSummary, ProductionPrunesEmptyProductsAndCountsSalesInTheDisplay)
{
    TFarmProductionData production;
    production.Build(*F.Plan);
    ASSERT_EQ(production.RowCount(), 1) << "only the grand total";
    EXPECT_EQ(production.GrandTotal()->Caption(), QStringLiteral("Total"));

    TFedSheep* lambs = F.AddMob();
    // Adds a sale with its head count and carcass weight given as actual figures, so the meat can
    // be worked out by hand. The event is returned for the caller to change further.
    const auto sell = [lambs](TDateTime Date, int Head, float CarcassWt) {
        auto* sale = static_cast<TSale*>(lambs->Events().AddEvent(ClassOf<TSale>()));
        sale->SetEventDate(Date);
        sale->Adult().ActualNum().SetValue(Head);
        sale->Adult().SetActualCarcWt(CarcassWt);
        return sale;
    };
    sell(TLandFarm::Day(2012, 12, 1), 10, 18);
    // Would add 5 x 20 = 100, but a null event does not count, so the meat stays at 10 x 18 = 180.
    sell(TLandFarm::Day(2013, 2, 1), 5, 20)->SetIsNull(true);
    // Builds again on the same object, so the rows and totals of the earlier build have to be
    // replaced, not added to.
    production.Build(*F.Plan);
    EXPECT_EQ(production.TotSheepMeat(), 180);
    EXPECT_EQ(production.TotMeat(), 180);
    EXPECT_EQ(production.TotWool(), 0);
    QStringList captions;
    for (int i = 0; i < production.RowCount(); ++i)
        captions << production.Rows(i).Caption();
    // The species heading, its one product, the species total and the grand total.
    EXPECT_EQ(captions, QStringList({"Sheep", "Carcass", "Total", "Total"})) << "no wool, no beef total";

    // The same sale is still in the plan; the change of ownership alone takes the mob out of the
    // figures.
    lambs->SetOwnership(osGrazedOff);
    production.Build(*F.Plan);
    EXPECT_EQ(production.RowCount(), 1) << "mobs grazed off the farm do not count";
    EXPECT_EQ(production.TotSheepMeat(), 0);
}

TEST_F(ModelSummary, CountsTheRunsHeadOnTheFirstOfJulyAndDecemberAndWhatTheyProduced)
{
    TMob* ewes = F.Plan->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs().AddSpeciesItem(spSheep);
    // The opening event sets the mob's start: its 100 head are the July count checked below.
    TPurchase& opening = ewes->Events().Initial();
    opening.SetBaseNumber(100);
    opening.Adult().SetLiveWt(60);
    opening.Adult().SetLiveCV(0.1f);
    opening.Adult().SetWoolWt(2);
    // Covers each month from July 2012 to June 2013. Nothing is sold in this test, so the meat
    // checked below has to come from growth.
    for (int i = 0; i < 12; ++i)
        ewes->SetBwg(AddMonthsToCode(Jul, i), 0.05f);
    const QStringList lines = Summary();
    ASSERT_EQ(lines.size(), 34);
    EXPECT_EQ(lines[29], QStringLiteral("1 July Count Sheep,100"));
    EXPECT_EQ(lines[30], QStringLiteral("1 July Count Beef,0"));
    // No purchase or sale follows the opening one, so the hundred are still there in December.
    EXPECT_EQ(lines[32], QStringLiteral("1 Dec Count Total,100"));

    TFarmProductionData production;
    production.Build(*F.Plan);
    // Only the sign is checked, as the amounts come out of the model's run and not from figures
    // given here.
    EXPECT_GT(production.TotWool(), 0) << "fleece grown";
    EXPECT_GT(production.TotSheepMeat(), 0) << "carcass gained";
    // Ties the two together: the summary's wool has to be the production total, written without
    // decimals.
    EXPECT_EQ(lines[16],
              QStringLiteral("Wool Produced,") + FormatFloat(QStringLiteral("0"), production.TotWool()));
}

} // namespace
