/*
 * Exercises a plan's block list on a small test farm: reads are checked for how they weight the
 * blocks, and writes for how they are shared out among them. Later tests take the same blocks
 * through the plan's periods, year moves, saving and reading back. The expected figures rest on
 * the fixture's run of twelve months from July 2012. Month codes join year and month, as 201209; a
 * following 0 means the whole month and 1 to 3 a third of it.
 */
#include "pasture/BlockList.h"

#include "core/farm/General.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TestObjects.h"
#include "pasture/CoverData.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/tests/LandFarm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// TLandFarm is a base, so its plan exists before the List member is bound to that plan's blocks.
class BlockLists : public ::testing::Test, protected TLandFarm
{
protected:
    TBlockList& List = Plan->Blocks();

    // Both blocks' paddocks at one cover, so that the list's mean shows
    // the weights.
    void SetCovers(TBlock& Block, float Cover) { Block.Paddocks().SetInitialCover(Cover); }
};

// The mean is (40 * 20 + 60 * 30) / 100 = 26, where a plain mean would give 25. Writing 52 doubles
// it, so both blocks' rates double and keep their ratio of 2 to 3.
TEST_F(BlockLists, BaseRatesAreAreaWeightedAndWrittenInProportion)
{
    TBlock* a = AddBlock(40, 20);
    TBlock* b = AddBlock(60, 30);
    EXPECT_FLOAT_EQ(List.PGRBase(201209, 0), 26);
    EXPECT_FLOAT_EQ(List.PGRScaled(201209, 2), 26);
    EXPECT_FLOAT_EQ(List.PGRAdjusted(201209, 0), 26);
    List.SetPGRBase(201209, 0, 52);
    EXPECT_FLOAT_EQ(a->GetPGRBase(201209, 0), 40);
    EXPECT_FLOAT_EQ(b->GetPGRBase(201209, 0), 60);
    EXPECT_EQ(a->GetPGRBase(201210, 0), 20);

    // With both rates at 0 there is no proportion to keep, so the written 15 goes to both blocks
    // as it is, and to the first third alone.
    a->SetPGRBase(201211, 0, 0);
    b->SetPGRBase(201211, 0, 0);
    List.SetPGRBase(201211, 1, 15);
    EXPECT_EQ(a->GetPGRBase(201211, 1), 15);
    EXPECT_EQ(b->GetPGRBase(201211, 1), 15);
    EXPECT_EQ(b->GetPGRBase(201211, 2), 0);

    // Without crops the three means agree at 26. Writing 13 therefore halves the base rates, 20 to
    // 10, and writing 39 raises them by half, 30 to 45.
    List.SetPGRScaled(201212, 0, 13);
    EXPECT_FLOAT_EQ(a->GetPGRBase(201212, 0), 10);
    List.SetPGRAdjusted(201301, 0, 39);
    EXPECT_FLOAT_EQ(b->GetPGRBase(201301, 0), 45);
}

// The crop covers the first block's whole 40 ha through September, so the adjusted rate is the
// second block's own 30. The base rate takes no notice of crops and stays at 26.
TEST_F(BlockLists, TheAdjustedRateLeavesOutLandUnderCrops)
{
    TBlock* a = AddBlock(40, 20);
    AddBlock(60, 30);
    AddCrop(*a, Wheat, 40, Day(2012, 9, 1), Day(2012, 9, 30));
    EXPECT_FLOAT_EQ(List.PGRAdjusted(201209, 0), 30) << "all of the first block is cropped";
    EXPECT_FLOAT_EQ(List.PGRBase(201209, 0), 26);
    EXPECT_FLOAT_EQ(List.AvgUtil(201209), 100);

    const float adjusted = List.AnnualPastureAdjusted();
    List.SetAnnualPastureAdjusted(adjusted * 2);
    EXPECT_FLOAT_EQ(List.AnnualPastureAdjusted(), adjusted * 2);
    const float base = List.AnnualPastureBase();
    List.SetAnnualPastureBase(base / 4);
    EXPECT_FLOAT_EQ(List.AnnualPastureBase(), base / 4);
    List.SetAnnualPastureBase(-1);
    EXPECT_FLOAT_EQ(List.AnnualPastureBase(), base / 4);
}

// A cover written while the list is empty is kept for the first block to take. The next block
// takes the list's figure of that moment, 2100, not the 1500 written earlier.
TEST_F(BlockLists, NewBlocksAreNamedAndTakeThePlansInitialCover)
{
    List.SetInitialCover(1500);
    TBlock* first = List.AddItem();
    EXPECT_EQ(first->Name(), QStringLiteral("Block"));
    EXPECT_FLOAT_EQ(first->InitialCover(), 1500);
    SetCovers(*first, 2100);
    TBlock* second = List.AddItem();
    EXPECT_EQ(second->Name(), QStringLiteral("Block 2"));
    EXPECT_FLOAT_EQ(second->InitialCover(), 2100) << "every block takes the plan's cover";
    EXPECT_EQ(List.FindByName(QStringLiteral("Block 2")), second);
    EXPECT_EQ(List.FindByName(QStringLiteral("block 2")), nullptr);
}

TEST_F(BlockLists, TheStartingStateIsWeightedByGrazingArea)
{
    TBlock* a = AddBlock(40);
    TBlock* b = AddBlock(60);
    SetCovers(*a, 1000);
    SetCovers(*b, 2000);
    EXPECT_FLOAT_EQ(List.InitialCover(), 1600);
    a->SetInitialControl(0.5f);
    EXPECT_FLOAT_EQ(List.InitialControl(), 0.8f);
    a->SetInitialPctGreen(60);
    b->SetInitialPctGreen(70);
    EXPECT_FLOAT_EQ(List.InitialPctGreen(), 66);
    EXPECT_FLOAT_EQ(List.InitialPctStem(), 34);

    // A difference of 0.4 must not count as a change: a write levels both blocks, as that of 1800
    // does next, and would lose their separate covers.
    List.SetInitialCover(1600.4f);
    EXPECT_FLOAT_EQ(a->InitialCover(), 1000) << "too small a change";
    List.SetInitialCover(1800);
    EXPECT_FLOAT_EQ(a->InitialCover(), 1800);
    EXPECT_FLOAT_EQ(b->InitialCover(), 1800);
    List.SetInitialControl(0.9f);
    EXPECT_FLOAT_EQ(a->InitialControl(), 0.9f);
    List.SetInitialPctDead(20);
    EXPECT_FLOAT_EQ(b->InitialPctDead(), 20);
    List.SetInitialPctGreen(65);
    EXPECT_FLOAT_EQ(a->InitialPctGreen(), 65);
}

TEST_F(BlockLists, WithoutGrazingTheInitialCoverFallsBack)
{
    TNotifyCounter counter;
    TBlockList loose(&counter);
    loose.SetInitialCover(1750);
    EXPECT_EQ(loose.InitialCover(), 1750) << "no blocks: the last written";
    EXPECT_EQ(counter.Notifications, 1);

    // Two crops of 15 ha on a block of 20 leave no grazing area, so the weights add up to 0. A
    // single block then answers with cover 0, control 1 and green share 0.
    TBlock* a = AddBlock(20);
    AddCrop(*a, Wheat, 15, Day(2012, 7, 1), Day(2012, 7, 31));
    AddCrop(*a, Kale, 15, Day(2012, 7, 1), Day(2012, 7, 31));
    EXPECT_EQ(List.InitialCover(), 0) << "one block";
    EXPECT_EQ(List.InitialControl(), 1);
    EXPECT_EQ(List.InitialPctGreen(), 0);
    // The second block is all crop too. With two blocks and still no weight, the answer is neither
    // 0 nor the mean of 1400 and 2500.
    TBlock* b = AddBlock(10);
    AddCrop(*b, Wheat, 10, Day(2012, 7, 1), Day(2012, 7, 31));
    SetCovers(*a, 1400);
    SetCovers(*b, 2500);
    EXPECT_EQ(List.InitialCover(), 1400) << "the first block's";
}

TEST_F(BlockLists, TheTotalAreaRescalesThePaddocks)
{
    TBlock* a = AddBlock(40);
    TBlock* b = AddBlock(60);
    List.SetTotalArea(200);
    EXPECT_FLOAT_EQ(a->Area(), 80);
    EXPECT_FLOAT_EQ(b->Area(), 120);
    EXPECT_FLOAT_EQ(Plan->TotalArea(), 200);
    List.SetTotalArea(200.04f);
    EXPECT_FLOAT_EQ(List.TotalArea(), 200);
    // With no area left there are no proportions to scale, so the 30 ha are divided evenly.
    a->Paddocks().SetArea(0);
    b->Paddocks().SetArea(0);
    List.SetTotalArea(30);
    EXPECT_FLOAT_EQ(a->Area(), 15);
    EXPECT_FLOAT_EQ(b->Area(), 15);
}

// The scenario's area changed and set back gives every block back its
// paddocks, as a block's own area does.
TEST_F(BlockLists, TheTotalAreaSetBackGivesBackEveryPaddock)
{
    TBlock* a = AddBlock(1000);
    for (int i = 0; i < a->Paddocks().Count(); ++i)
        a->Paddocks().Paddock(i)->SetArea(66.66667938f);
    TBlock* b = AddBlock(250);
    b->Paddocks().Paddock(3)->SetArea(1.3f);
    const auto areas = [this] {
        std::vector<float> all;
        for (int i = 0; i < List.Count(); ++i)
            for (int p = 0; p < List.Blocks(i)->Paddocks().Count(); ++p)
                all.push_back(List.Blocks(i)->Paddocks().Paddock(p)->Area());
        return all;
    };
    const std::vector<float> before = areas();
    const float total = List.TotalArea();
    // The last step returns to the total read at the start. The areas are compared exactly,
    // because scaling up and down in single precision could leave them a last digit off.
    for (const float area : {1100.0f, 700.0f, total})
        List.SetTotalArea(area);
    EXPECT_EQ(areas(), before);
    EXPECT_EQ(List.TotalArea(), total);
    // The scenario's, then the block's own.
    List.SetTotalArea(1100);
    List.SetTotalArea(total);
    a->Paddocks().SetArea(900);
    a->Paddocks().SetArea(1000);
    EXPECT_EQ(areas(), before);
}

// The second block has 60 - 20 = 40 ha of grazing in September, so a request for 500 ha is cut to
// 40 + 40 = 80. A block without an application gets one from the month's first day.
TEST_F(BlockLists, MonthlyNitrogenCoversTheGrazingAreaAndNoMore)
{
    TBlock* a = AddBlock(40, 20);
    TBlock* b = AddBlock(60, 30);
    AddCrop(*b, Wheat, 20, Day(2012, 8, 1), Day(2012, 10, 31));
    List.SetMonthlyNArea(201209, 500);
    ASSERT_EQ(a->Nitrogen().Count(), 1);
    ASSERT_EQ(b->Nitrogen().Count(), 1);
    EXPECT_FLOAT_EQ(a->Nitrogen().Nitrogen(0)->Area(), 40);
    EXPECT_FLOAT_EQ(b->Nitrogen().Nitrogen(0)->Area(), 40) << "its grazing area";
    EXPECT_EQ(b->Nitrogen().Nitrogen(0)->Date1(), Day(2012, 9, 1));
    EXPECT_FLOAT_EQ(List.MonthlyNArea(201209), 80);
    EXPECT_FLOAT_EQ(List.MonthlyNRate(201209), 40);
    EXPECT_FLOAT_EQ(List.MonthlyNResp(201209), 10);

    List.SetMonthlyNRate(201209, 25);
    List.SetMonthlyNResp(201209, 14);
    // The blocks' areas are equal, so 20 ha become 10 in both, and the rate and response just set
    // must survive.
    List.SetMonthlyNArea(201209, 20);
    EXPECT_FLOAT_EQ(a->Nitrogen().Nitrogen(0)->Area(), 10);
    EXPECT_FLOAT_EQ(b->Nitrogen().Nitrogen(0)->Area(), 10);
    EXPECT_FLOAT_EQ(b->Nitrogen().Nitrogen(0)->Rate(), 25) << "the month's rate";
    EXPECT_FLOAT_EQ(b->Nitrogen().Nitrogen(0)->Response(), 14);

    AddNitrogen(*a, 5, Day(2012, 10, 1));
    List.SetMonthlyNRate(201209, 0);
    EXPECT_EQ(a->Nitrogen().Count(), 1) << "September's removed, October's kept";
    EXPECT_EQ(b->Nitrogen().Count(), 0);
    EXPECT_EQ(List.MonthlyNArea(201209), 0);
}

// Crops are numbered through the blocks in order: hay 0, kale 1, wheat 2, and null past the end.
// The wheat lies after the run, which ends in June 2013, so two are visible.
TEST_F(BlockLists, CropsAndNitrogenOfAllBlocks)
{
    Farm.Prices().SetNPrice(2);
    TBlock* a = AddBlock(40);
    TBlock* b = AddBlock(60);
    EXPECT_FALSE(List.AnyCrops());
    AddCrop(*a, Hay, 4, Day(2012, 10, 1), Day(2012, 12, 20));
    AddCrop(*b, Kale, 5, Day(2012, 8, 1), Day(2012, 9, 30));
    AddCrop(*b, Wheat, 6, Day(2013, 8, 1), Day(2013, 9, 30));
    AddNitrogen(*a, 10, Day(2012, 7, 1));
    AddNitrogen(*b, 5, Day(2012, 7, 20));
    EXPECT_TRUE(List.AnyCrops());
    EXPECT_EQ(List.CropCount(), 3);
    EXPECT_EQ(List.Crops(1), b->Crops().Crops(0));
    EXPECT_EQ(List.Crops(3), nullptr);
    EXPECT_EQ(List.VisibleCropCount(), 2);
    EXPECT_EQ(List.VisibleCrops(1), b->Crops().Crops(0));
    EXPECT_EQ(List.VisibleCrops(2), nullptr);
    // The hay gives its conserved feed in December, when the crop ends, and nothing in November
    // while it still grows.
    EXPECT_FLOAT_EQ(List.ConsDM(201212), 20 * 4 * 80 * 85 / 100.0f);
    EXPECT_EQ(List.ConsDM(201211), 0);
    EXPECT_EQ(List.ConsValue(), 8 * 400);
    EXPECT_EQ(List.GrainValue(), 300 * 48);
    EXPECT_EQ(List.ForageValue(), 0);
    // The two applications cover 15 ha at a rate of 40 and a price of 2, so 15 * 40 * 2 = 1200,
    // and both fall in July.
    EXPECT_EQ(List.NCost(), 1200);
    EXPECT_EQ(List.NitrogenCostByMonth(201207), 1200) << "applied from the run's first day on";
    EXPECT_EQ(List.NitrogenCostByMonth(201208), 0);
    EXPECT_FLOAT_EQ(List.ControlledQuality(1), Farm.Pastures().Pasture(1)->ControlledQualM(1))
        << "both blocks of one type";
}

TEST_F(BlockLists, TheModelsRatesAreHandedOverButReadFromTheModel)
{
    AddBlock(40, 20);
    EXPECT_EQ(List.PGRModifiedHandedOver(), nullptr);
    List.ResetPGRModified();
    ASSERT_NE(List.PGRModifiedHandedOver(), nullptr);
    EXPECT_FLOAT_EQ(List.PGRModifiedHandedOver()->ByCode1(201302, 3), 20);
    List.SetPGRModified(201302, 3, 31);
    // This has to be checked before PGRModified is called, which replaces the 31.
    EXPECT_EQ(List.PGRModifiedHandedOver()->ByCode1(201302, 3), 31);
    // Reading runs the model, which hands over what it read back: without
    // measured covers, the rate it was given.
    EXPECT_NEAR(List.PGRModified(201302, 3), 20, 0.01f);
    EXPECT_FLOAT_EQ(List.PGRModifiedHandedOver()->ByCode1(201302, 3), List.PGRModified(201302, 3));
}

// 30 September ends both the month and its last third, and 10 September the first third. Nothing
// was measured on the 20th, so the second third has no value rather than 0.
TEST_F(BlockLists, EndCoversAreMeasuredOnTheLastDayOfTheMonthPart)
{
    EXPECT_FALSE(List.MeasuredEndCover(201209, 0).has_value());
    Plan->Cover().Events().FindOrCreateOn(static_cast<int>(Day(2012, 9, 30)))->SetBestCover(1900);
    Plan->Cover().Events().FindOrCreateOn(static_cast<int>(Day(2012, 9, 10)))->SetBestCover(1700);
    EXPECT_EQ(List.MeasuredEndCover(201209, 0), 1900);
    EXPECT_EQ(List.MeasuredEndCover(201209, 1), 1700);
    EXPECT_FALSE(List.MeasuredEndCover(201209, 2).has_value());
}

TEST_F(BlockLists, YearOperationsReachEveryBlockAndTheKeptCovers)
{
    Farm.Cal()->Run().SetCount(24);
    TBlock* a = AddBlock(40, 20);
    TBlock* b = AddBlock(60, 30);
    AddCrop(*b, Kale, 5, Day(2013, 9, 1), Day(2013, 10, 30));
    List.ActualEndCoverTmp().SetByCode(201211, 1800);
    List.MoveYear(1);
    EXPECT_EQ(List.ActualEndCoverTmp().ByCode(201311), 1800);
    EXPECT_EQ(b->Crops().Crops(0)->Date1(), Day(2014, 9, 1));
    // The run start follows the moved data by a year. The crop, now from September 2014, begins
    // after August 2014, the last month kept.
    Farm.Cal()->Run().SetStart1Code(201307);
    List.DropAfter(201408);
    EXPECT_EQ(b->Crops().Count(), 0);
    List.DropBefore(201307);
    EXPECT_EQ(a->GetPGRBase(201307, 0), 20);
}

// In a long-term run a crop may go from March over the year end to January. Leaving that setting
// makes two dated crops, March 2012 to January 2013 and March 2013 to January 2014, so both ends
// of the run are covered.
TEST_F(BlockLists, LeavingLongTermRunsDoublesCropsOverTheYearEnd)
{
    Farm.General().SetLongTerm(true);
    TBlock* block = AddBlock(40);
    AddCrop(*block, Kale, 5, Day(2013, 3, 1), Day(2013, 1, 31));
    EXPECT_EQ(block->Crops().Count(), 1);
    TRecordingUserInterface ui;
    Farm.General().SetLongTerm(false);
    ASSERT_EQ(block->Crops().Count(), 2);
    EXPECT_EQ(block->Crops().Crops(0)->Date1(), Day(2012, 3, 1));
    EXPECT_EQ(block->Crops().Crops(1)->Date2(), Day(2014, 1, 31));
}

TEST_F(BlockLists, ThePlansPeriodsGatherTheBlocks)
{
    EXPECT_FALSE(Plan->HasContent());
    EXPECT_EQ(Plan->PGRAxisRange(), 80);
    TBlock* a = AddBlock(40, 20);
    TBlock* b = AddBlock(60, 30);
    EXPECT_TRUE(Plan->HasContent());
    AddCrop(*a, Wheat, 10, Day(2012, 9, 3), Day(2012, 9, 30));
    a->SetPGRBase(201301, 0, 80);
    b->SetPGRBase(201301, 0, 80);
    TFarmPeriodList& periods = Plan->Periods();
    // Twelve months in thirds give 36 periods, and sowing on 3 September splits one. The crop ends
    // with the month and adds none.
    EXPECT_EQ(periods.Count(), 37) << "split where the crop is sown";
    const TLandData& sown = periods.ByDate(Day(2012, 9, 5))->Data().Land();
    EXPECT_FLOAT_EQ(sown.TotalArea().Daily(), 100);
    EXPECT_FLOAT_EQ(sown.GrazeArea().Daily(), 90);
    // The first block grazes 40 - 10 = 30 ha once sown, so growth is 600 + 1800 = 2400 over 90 ha.
    EXPECT_FLOAT_EQ(sown.PGRAdjusted().DailyPerGrazeHa(), (30 * 20 + 60 * 30) / 90.0f);
    EXPECT_FLOAT_EQ(periods.ByDate(Day(2012, 9, 1))->Data().Land().GrazeArea().Daily(), 100);
    EXPECT_EQ(Plan->PGRAxisRange(), 90) << "the next ten above a largest rate of 80";
}

// Two blocks with something in every part of their records.
void FillTwoBlocks(TLandFarm& Land)
{
    // The second block differs from the first in pasture type, schedule and starting state, so a
    // reader that mixed the two up would show.
    TBlock* a = Land.AddBlock(40, 20);
    TBlock* b = Land.AddBlock(60, 30);
    a->SetPGRBase(201209, 2, 44);
    b->SetPasture(Land.Farm.Pastures().Pasture(2));
    b->SetUtilisation(Land.Farm.Utilisations().Utilisation(1));
    b->SetControlPriority(true);
    b->SetInitialControl(0.7f);
    b->SetInitialPctGreen(55);
    b->SetInitialPctDead(30);
    b->SetPGRComment(QStringLiteral("from the neighbour"));
    for (TBlock* block : {a, b}) {
        TCrop* crop =
            Land.AddCrop(*block, Land.Hay, 5, TLandFarm::Day(2012, 10, 1), TLandFarm::Day(2012, 12, 1));
        crop->ProductionCostActual().SetValue(900);
        crop->SetComment(QStringLiteral("silage"));
        Land.AddCrop(*block, Land.Wheat, 7, TLandFarm::Day(2013, 2, 1), TLandFarm::Day(2013, 4, 30))
            ->SetRegrassing(true);
        TNitrogen* n = Land.AddNitrogen(*block, 12, TLandFarm::Day(2012, 8, 16));
        n->ActualCost().SetValue(320);
        n->SetComment(QStringLiteral("urea"));
        block->Fertilisers().AddItem()->SetProduct(QStringLiteral("Super"));
        block->Constraints().AddConstraint(1, 7, ctAbsolute);
        block->Overseer().SoilOrder().SetValue(4);
        block->Overseer().FertP().SetValue(30);
        block->Overseer().FutureSingle(10).SetValue(1);
    }
    Land.Plan->Blocks().ActualEndCoverTmp().SetByCode(201211, 1800);
    Land.Plan->Blocks().ConvertCovers();
}

// A save mode is paired with the version its record is read under; the two must match for the
// layout to be understood.
TEST_F(BlockLists, APlanWithTwoFullBlocksRoundTripsInEverySaveMode)
{
    FillTwoBlocks(*this);
    const struct
    {
        TSaveMode Mode;
        std::int16_t Version;
    } cases[] = {{smCurrent, CurrentFileVersion}, {sm645, 6405}, {sm6371, 6371}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TStream first;
        {
            TSaveModeScope mode(c.Mode);
            Plan->WriteStream(first);
        }
        // The copy joins the same farm, so its references resolve to the very objects the first
        // plan uses and can be compared as pointers.
        TPlan* copy = Farm.Plans().AddItem();
        {
            TReadingVersionScope version(c.Version);
            copy->ReadStream(first);
        }
        EXPECT_TRUE(first.AtEnd());
        ASSERT_EQ(copy->Blocks().Count(), 2);
        const TBlock& b = *copy->Blocks().Blocks(1);
        EXPECT_EQ(b.PastureOrNull(), Farm.Pastures().Pasture(2));
        EXPECT_EQ(b.Utilisation(), Farm.Utilisations().Utilisation(1));
        EXPECT_EQ(b.Crops().Count(), 2);
        EXPECT_EQ(b.Crops().Crops(0)->Feed(), Hay);
        EXPECT_EQ(copy->Blocks().Blocks(0)->GetPGRBase(201209, 2), 44);

        TStream second;
        {
            TSaveModeScope mode(c.Mode);
            copy->WriteStream(second);
        }
        // The first plan is written again once the copy exists, so both streams compared come from
        // the same state of the farm.
        TStream again;
        {
            TSaveModeScope mode(c.Mode);
            Plan->WriteStream(again);
        }
        EXPECT_EQ(BytesOf(second), BytesOf(again));
        Farm.Plans().DeleteItem(Farm.Plans().IndexOf(copy));
    }
}

TEST_F(BlockLists, AFarmWithBlocksSavesAndOpens)
{
    FillTwoBlocks(*this);
    // A farm read has its feeds in the order of their classes and its
    // scenarios named.
    Farm.Feeds().SortByFeedClass();
    Farm.Plans().Normalise(false);
    TStream first;
    Farm.WriteStream(first);
    TFarm read;
    TStream copy(first.Data());
    read.ReadStream(copy);
    EXPECT_TRUE(copy.AtEnd());
    ASSERT_EQ(read.Plans().Count(), 1);
    TBlockList& blocks = read.Plans().Plans(0)->Blocks();
    ASSERT_EQ(blocks.Count(), 2);
    EXPECT_EQ(blocks.CropCount(), 4);
    EXPECT_EQ(blocks.Blocks(1)->Crops().Crops(1)->Feed()->Name(), QStringLiteral("Wheat"));
    TStream second;
    read.WriteStream(second);
    EXPECT_EQ(BytesOf(second), BytesOf(first));
}

TEST_F(BlockLists, AFarmOfTheVersionThatSpoiltCropTypesWarnsOnlyWhenItHasCrops)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Crops.rvx"));
    // Opens the saved file in a fresh farm and returns the messages shown meanwhile. The check
    // inside is an EXPECT, since ASSERT needs a function that returns nothing.
    const auto saveAndOpen = [&]() {
        Farm.SetSavedBy(QStringLiteral("6.3.60.4"));
        TStream written;
        Farm.WriteStream(written);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(written.Data());
        // Closing writes out buffered bytes, without which the load could find a short file.
        out.close();
        TRecordingUserInterface ui;
        TFarm opened;
        opened.LoadFromFile(file);
        return ui.Messages();
    };
    AddBlock(10);
    EXPECT_TRUE(saveAndOpen().empty());
    AddCrop(*List.Blocks(0), Kale, 2, Day(2012, 8, 1), Day(2012, 9, 1));
    const auto messages = saveAndOpen();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("Warning - this farm was last saved by Ruvelo version 6.3.60.4")));
}

// Reading a list again replaces its objects, so the plan's old pointer is no longer found in it
// and is only compared, not followed. ResolveFeedsEtc then finds pasture type 1 and feed 2, the
// wheat, in the new lists.
TEST_F(BlockLists, StoredIndexesAreResolvedAgainAfterTheFarmsListsAreRead)
{
    TBlock* block = AddBlock(10);
    AddCrop(*block, Wheat, 2, Day(2012, 8, 1), Day(2012, 9, 1));
    TStream written;
    Plan->WriteStream(written);
    TPlan* copy = Farm.Plans().AddItem();
    copy->ReadStream(written);
    TBlock* read = copy->Blocks().Blocks(0);
    // The farm's lists are read again, as each plan of an older file brings
    // its own copy: the plan's references are found in the new lists.
    TStream pastures;
    Farm.Pastures().WriteStream(pastures);
    Farm.Pastures().ReadStream(pastures);
    TStream feeds;
    Farm.Feeds().WriteStream(feeds);
    Farm.Feeds().ReadStream(feeds);
    EXPECT_EQ(Farm.Pastures().IndexOf(read->PastureOrNull()), -1);
    copy->ResolveFeedsEtc();
    EXPECT_EQ(read->PastureOrNull(), Farm.Pastures().Pasture(1));
    EXPECT_EQ(read->Crops().Crops(0)->Feed(), Farm.Feeds().Feeds(2));
}

} // namespace
