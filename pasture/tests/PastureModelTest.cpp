/*
 * Checks the pasture model at two levels: its static daily steps on bare numbers, then whole runs
 * on small farms built within each test. A run test sets up land, crops, measured covers and stock
 * first; reading the periods then starts the run, and an edit afterwards makes the next read run
 * again. Results are compared at several depths, from single days through periods and months to
 * the rates handed back to the blocks. UserMessages, UndoLog and the control toggles are shared by
 * the whole process, so a test that changes them has to put them back.
 */
#include "core/app/UserMessageList.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/undo/UndoLog.h"
#include "pasture/model/ModelError.h"
#include "pasture/model/PastureToggle.h"
#include "pasture/tests/CoverBalance.h"
#include "pasture/tests/ModelFarm.h"
#include "pasture/tests/ReferenceFarm.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Deriving from the model farm lets each test call its helpers and reach Plan, Farm and Ui
// directly, with a new farm for every test.
class PastureModel : public ::testing::Test, protected TModelFarm
{
protected:
    // The message queue is not part of the farm and outlives it. Without this, a message left by
    // one test would be shown by the next test's run and upset its count.
    void TearDown() override { UserMessages.Clear(); }
};

// The daily steps

TEST(PastureModelSteps, SpringCoverTakesControlAwayBetweenTheToggles)
{
    // Control falls in a straight line between the toggles at 2400 and 3000: 2550 gives (3000 -
    // 2550) / 600 = 0.75 and 2700 gives 0.5. Below and above it stays at 1 and 0.
    const struct
    {
        float Total;
        float Limit;
    } cases[] = {{1000, 1}, {2400, 1}, {2550, 0.75f}, {2700, 0.5f}, {3000, 0}, {4500, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TPastureModel::ControlLimit(c.Total), c.Limit) << c.Total;

    // Equal toggles leave no slope to interpolate on, only a step: 2800 itself still counts as
    // controlled.
    SetPToggleMin(2800);
    SetPToggleMax(2800);
    EXPECT_EQ(TPastureModel::ControlLimit(2800), 1) << "equal toggles: out of control only above";
    EXPECT_EQ(TPastureModel::ControlLimit(2801), 0);
    // The toggles are global, so the values the other tests rely on are put back. The checks above
    // are EXPECT, not ASSERT, so that a failure still reaches these lines.
    SetPToggleMin(2400);
    SetPToggleMax(3000);
}

TEST(PastureModelSteps, PoolsMoveAtMostAThousandADay)
{
    // The pools are given in the order green, stem, dead. Material only moves that way along the
    // chain, which is why 200 of green can fill the gap in stem here.
    TPools mass;
    mass.SetPools(1200, 100, 700);
    TPools target;
    target.SetPools(1000, 300, 700);
    TPastureModel::MovePools(mass, target);
    EXPECT_EQ(mass.Green(), 1000);
    EXPECT_EQ(mass.Stem(), 300) << "the 200 above the target went to stem";
    EXPECT_EQ(mass.Dead(), 700);

    // Green is 1500 above its target but hands on only 1000, so it needs a second day to reach
    // 1000. Stem lands exactly on its target and passes nothing to dead.
    mass.SetPools(2500, 0, 500);
    target.SetPools(1000, 1000, 500);
    TPastureModel::MovePools(mass, target);
    EXPECT_EQ(mass.Green(), 1500) << "1500 above, 1000 moved";
    EXPECT_EQ(mass.Stem(), 1000);

    // Each pool hands its excess on; dead above its target is lost.
    mass.SetPools(600, 900, 800);
    // The moves run in sequence within one day: green gives 100, making stem 1000; stem gives 500,
    // making dead 1300; dead loses 800. The total falls from 2300 to 1500 by just that 800. The
    // limit of 1000 holds for each move, not for their sum of 1400.
    target.SetPools(500, 500, 500);
    TPastureModel::MovePools(mass, target);
    EXPECT_EQ(mass.Green(), 500);
    EXPECT_EQ(mass.Stem(), 500);
    EXPECT_EQ(mass.Dead(), 500);
    EXPECT_EQ(mass.Total(), 1500);
}

TEST(PastureModelSteps, DemandMetRoundsUpFromJustAbove99Percent)
{
    // 995 of 1000 is 0.995 and counts as fully met, while 0.99 itself is left as it is. The result
    // never passes 1, and a demand of nothing gives 1 instead of a division by zero.
    EXPECT_EQ(TPastureModel::DemandMetOf(995, 1000), 1);
    EXPECT_FLOAT_EQ(TPastureModel::DemandMetOf(990, 1000), 0.99f);
    EXPECT_EQ(TPastureModel::DemandMetOf(1200, 1000), 1) << "a shortfall made up later";
    EXPECT_EQ(TPastureModel::DemandMetOf(0, 0), 1) << "no demand";
}

// The run

TEST_F(PastureModel, WithoutGrazingAreaNothingGrowsAndNoDemandIsMet)
{
    // Queued to show that a run without grazing area neither displays nor discards what is
    // waiting: the count is still 1 at the end.
    UserMessages.Add(QStringLiteral("queued before"));
    TModelPeriodList& periods = Periods();
    ASSERT_EQ(periods.Count(), 36);
    for (int i = 0; i < periods.Count(); ++i) {
        const TModelPeriod& period = *periods.Periods(i);
        // There is no stock either, so nothing is asked for and the demand counts as met. The next
        // test adds ewes to the same empty farm and gets 0.
        EXPECT_EQ(period.DemandMet(), 1);
        EXPECT_TRUE(period.Feasible());
        EXPECT_EQ(period.Data().Feed().RateOfGrowth().Total(), 0);
        EXPECT_EQ(period.Data().Feed().NetGrowth().Total(), 0);
        EXPECT_EQ(period.Data().Pasture().StartCover(), 0);
        EXPECT_EQ(period.Data().Pasture().FinishCover(), 0);
    }
    EXPECT_EQ(Model().Cycles(), 0);
    EXPECT_EQ(Plan->Status(), QStringLiteral("Feasible"));
    EXPECT_TRUE(Ui.Messages().empty()) << "a run with nothing to simulate shows nothing";
    EXPECT_EQ(UserMessages.Count(), 1);
}

TEST_F(PastureModel, WithoutGrazingAreaTheStocksDemandGoesUnmet)
{
    AddEwes(500, 1.4f);
    SetStock(TStockRow{500, 1.4f, 2.1f, 0.001f});
    const TModelPeriodSet& year = *Periods().All();
    ASSERT_EQ(year.Count(), 36);
    for (int i = 0; i < year.Count(); ++i) {
        const TModelPeriod& period = *year.Periods(i);
        EXPECT_EQ(period.DemandMet(), 0);
        // With no pasture to eat from, the deficit is the whole net demand.
        EXPECT_FLOAT_EQ(period.Data().Feed().Deficit().Total(), period.Data().Feed().DMNet().Total());
    }
    EXPECT_FALSE(year.Feasible());
    EXPECT_EQ(Plan->Status(), QStringLiteral("Not Feasible")) << "the display months are the year";
}

TEST_F(PastureModel, ShortTermRunsStartFromTheBlocksLongTermFrom3000)
{
    // The make-up given below splits the 2000 into 70 % green, 1400, and 20 % dead, 400. Stem is
    // never set by itself: it is the remaining 10 %, 200.
    AddGrazed(100, 0, 2000);
    Plan->Blocks().SetInitialPctGreen(70);
    Plan->Blocks().SetInitialPctDead(20);
    const TPastureData& start = Periods().Periods(0)->Data().Pasture();
    EXPECT_FLOAT_EQ(start.GreenCover().Start().PerGrazeHa(), 1400);
    EXPECT_FLOAT_EQ(start.DeadCover().Start().PerGrazeHa(), 400);
    EXPECT_FLOAT_EQ(start.StemCover().Start().PerGrazeHa(), 200);
    EXPECT_EQ(Model().Cycles(), 1);

    // The year ends on 3000: only a start from 3000 makes it sustainable
    // at once.
    Farm.General().SetLongTerm(true);
    // The measurement on the last day forces the finish to 3000. The first cycle then ends where
    // it began, so one more cycle completes the run, 2 in all; a start from the block's 2000 would
    // need more.
    Assess(Day(2013, 6, 30), 3000);
    EXPECT_EQ(Model().Cycles(), 2) << "whatever the blocks say";
    EXPECT_NEAR(Periods().Periods(0)->Data().Pasture().StartCover(), 3000, 0.01f);
}

TEST_F(PastureModel, ABlockWithoutItsShareOfGreenTakesTheFirstPeriodsTarget)
{
    // A negative share means that none was given. This has to be checked before the periods are
    // first read, because the run replaces it.
    TBlock* block = AddGrazed(100, 20, 1800);
    ASSERT_LT(block->InitialPctGreen(), 0);
    const TPools& target = Periods().Periods(0)->CtrlPct();
    EXPECT_FLOAT_EQ(block->InitialPctGreen(), target.Green());
    EXPECT_FLOAT_EQ(block->InitialPctDead(), target.Dead());
    // Changing a block normally makes the results out of date. If the run's own writing did so
    // too, every read would start another run.
    EXPECT_TRUE(Periods().Intact()) << "what the run fills in leaves its results standing";
}

TEST_F(PastureModel, ALongTermYearRepeatsUntilItIsSustainableThenOnceMore)
{
    Farm.General().SetLongTerm(true);
    TBlock* block = AddGrazed(100, 30, 1500);
    // Its whole area is cropped over the first ten days: the year starts
    // from nothing and never ends there.
    AddCrop(*block, Kale, 100, Day(2012, 7, 1), Day(2012, 7, 10));
    EXPECT_EQ(Periods().Periods(0)->Data().GrazeArea(ppMean), 0);
    // Start and finish can never agree here, so the cycles stop at their upper limit of 12 and the
    // plan is reported as not sustainable.
    EXPECT_EQ(Model().Cycles(), 12);
    EXPECT_FALSE(Plan->Sustainable());
    const auto [start, finish] = Plan->ModelStartFinishCover();
    EXPECT_EQ(start, 0);
    EXPECT_EQ(finish, Periods().All()->Last()->Data().Pasture().FinishCover());
    EXPECT_GT(finish, 20);

    // Without the crop the land is grazed from the first day, and a finish measured at 3000
    // matches the long-term start. The same farm now settles at once.
    block->Crops().DeleteItem(0);
    Assess(Day(2013, 6, 30), 3000);
    EXPECT_EQ(Model().Cycles(), 2) << "sustainable after the first";
    EXPECT_TRUE(Plan->Sustainable());
    EXPECT_NEAR(Plan->ModelStartFinishCover().second, 3000, 0.01f);
}

TEST_F(PastureModel, AShortTermRunIsOneCycle)
{
    // The same plan that runs to the limit in long-term mode. In short-term mode the finish is not
    // compared with the start, so the crop makes no difference.
    TBlock* block = AddGrazed(100, 30, 1500);
    AddCrop(*block, Kale, 100, Day(2012, 7, 1), Day(2012, 7, 10));
    EXPECT_EQ(Model().Cycles(), 1);
    EXPECT_TRUE(Plan->Sustainable()) << "short-term plans always are";
}

TEST_F(PastureModel, SpringCoverTakesControlAwayAndSeptemberGivesItBack)
{
    AddGrazed(100, 0, 3500);
    // The two measurements hold the cover at 3500, above the upper toggle, on both sides of early
    // September. Full control in those ten days therefore cannot come from a low cover; only the
    // period after them shows control lost.
    Assess(Day(2012, 8, 31), 3500);
    Assess(Day(2012, 9, 10), 3500);
    const TModelPeriod& early = PeriodOn(Day(2012, 9, 5));
    EXPECT_EQ(early.Start().Controlled(), 1);
    EXPECT_EQ(early.Finish().Controlled(), 1) << "full control every day from 1 September";
    const TModelPeriod& later = PeriodOn(Day(2012, 9, 15));
    EXPECT_EQ(later.Start().Controlled(), 1);
    EXPECT_EQ(later.Finish().Controlled(), 0) << "3500 is wholly out of control";
}

TEST_F(PastureModel, OctoberCoverOf2700HalvesControl)
{
    // The days since 1 September are bent up to the measured cover, so the
    // control falls on the way and is left where the measurement puts it.
    for (const auto& [cover, control] :
         {std::pair{2000.0f, 1.0f}, std::pair{2700.0f, 0.5f}, std::pair{3000.0f, 0.0f}}) {
        SCOPED_TRACE(cover);
        // A new farm for each cover, hiding the fixture's own, so that the measurements do not
        // pile up on one plan.
        TModelFarm farm;
        farm.AddGrazed(100, 0, 1500);
        farm.Assess(Day(2012, 10, 10), cover);
        const TModelPeriod& period = farm.PeriodOn(Day(2012, 10, 15));
        // The measurement closes the ten days before this period. Control may still be above its
        // limit at the start, as it is on its way down, but must have reached it by the finish.
        EXPECT_GE(period.Start().Controlled(), control);
        EXPECT_NEAR(period.Finish().Controlled(), control, 1e-5f);
        EXPECT_EQ(farm.PeriodOn(Day(2012, 8, 15)).Finish().Controlled(), 1) << "no spring in August";
    }
}

TEST_F(PastureModel, AMeasuredCoverResetsTheMassATooSmallOneIsIgnored)
{
    AddGrazed(100, 20, 1500);
    Assess(Day(2012, 11, 15), 1800);
    Assess(Day(2012, 12, 5), 150);
    EXPECT_NEAR(DayOn(Day(2012, 11, 15)).CoverPost2(), 1800, 0.01f);
    // CoverPost2 is the cover a day closes with and CoverPre1 the one it opens with. Comparing
    // neighbouring days shows that the measurement replaced the mass itself and not just the
    // figure reported.
    EXPECT_NEAR(DayOn(Day(2012, 11, 16)).CoverPre1(), 1800, 0.01f) << "the mass went on from the measurement";
    // The measured day closes its period, so the period's finish is the measurement and not the
    // cover of 20 November.
    EXPECT_NEAR(PeriodOn(Day(2012, 11, 15)).Data().Pasture().FinishCover(), 1800, 0.01f);
    // The 150 is ignored: the day keeps its modelled cover, and the next day opens with exactly
    // that.
    const float unmeasured = DayOn(Day(2012, 12, 5)).CoverPost2();
    EXPECT_GT(unmeasured, 200);
    EXPECT_FLOAT_EQ(DayOn(Day(2012, 12, 6)).CoverPre1(), unmeasured);
}

TEST_F(PastureModel, MeasurementsBendTheDaysAndTheRatesTheyGiveBack)
{
    AddGrazed(100, 25, 1500);
    GrazeEwes(12);
    // Read from an unmeasured farm first, so that the second farm can be measured at a known 310
    // above what the model gives by itself.
    const float before = DayOn(Day(2012, 10, 31)).CoverPost2();
    const float rate = Plan->Blocks().PGRModified(201210, 0);
    EXPECT_NEAR(rate, 25, 0.05f) << "unmeasured, the rates come back as given";

    TModelFarm measured;
    measured.AddGrazed(100, 25, 1500);
    measured.Assess(Day(2012, 10, 31), before + 310);
    measured.GrazeEwes(12);
    EXPECT_NEAR(measured.DayOn(Day(2012, 10, 31)).CoverPost2(), before + 310, 0.01f);
    // Even spread over all 123 days since 1 July, 310 kg is about 2.5 kg a ha a day, which leaves
    // room for the margin of 2.
    EXPECT_GT(measured.Plan->Blocks().PGRModified(201210, 0), rate + 2) << "more cover needs more growth";
}

TEST_F(PastureModel, GrazingAreaLostToACropEmptiesThePasture)
{
    TBlock* block = AddGrazed(100, 20, 1500);
    AddCrop(*block, Kale, 100, Day(2012, 9, 11), Day(2012, 9, 20));
    const TModelPeriod& cropped = PeriodOn(Day(2012, 9, 15));
    EXPECT_EQ(cropped.Data().GrazeArea(ppMean), 0);
    EXPECT_EQ(cropped.DemandMet(), 1);
    EXPECT_GT(PeriodOn(Day(2012, 9, 5)).Data().Pasture().FinishCover(), 0);
    // The kale has no residual set here, so the land comes back bare. The cover from before the
    // crop is not carried across it.
    EXPECT_EQ(PeriodOn(Day(2012, 9, 25)).Data().Pasture().StartCover(), 0);
    EXPECT_EQ(DayOn(Day(2012, 9, 21)).CoverPre1(), 0) << "the next grazed period starts from nothing";
}

TEST_F(PastureModel, StockOnLandWithNothingToGrazeGoHungry)
{
    TBlock* block = AddGrazed(100, 20, 1500);
    AddCrop(*block, Kale, 100, Day(2012, 9, 11), Day(2012, 9, 20));
    AddEwes(1000, 1.4f);
    // The ewes stay on the farm while the block is cropped.
    SetStock(TStockRow{1000, 1.4f, 2.1f, 0.001f});
    // The whole block is under kale in these ten days, as in the test before, but now there are
    // ewes to feed. Demand met therefore drops from 1 to 0.
    const TModelPeriod& cropped = PeriodOn(Day(2012, 9, 15));
    EXPECT_EQ(cropped.DemandMet(), 0);
    const TFeedData& feed = cropped.Data().Feed();
    EXPECT_FLOAT_EQ(feed.Deficit().Total(), feed.DMNet().Total()) << "all of it unmet";
    EXPECT_FLOAT_EQ(feed.Deficit().Start().Total(), feed.DMNet().Start().Total());
    EXPECT_EQ(feed.DemandMetMean(), 0);
    EXPECT_FALSE(cropped.Feasible());
    EXPECT_EQ(PeriodOn(Day(2012, 9, 5)).DemandMet(), 1);
}

TEST_F(PastureModel, ACropEndingHandsBackItsAreaWithItsResidual)
{
    Kale->SetHasResidual(true);
    Kale->SetResidual(500);
    TBlock* block = AddGrazed(100, 20, 1500);
    AddCrop(*block, Kale, 20, Day(2012, 8, 1), Day(2012, 9, 20));
    const TModelPeriod& last = PeriodOn(Day(2012, 9, 15));
    // Only the crop's last period carries the area and residual to hand back. The one before,
    // still cropped, reports none.
    EXPECT_EQ(last.CropResidualArea(), 20);
    EXPECT_EQ(last.CropResidualTot(), 20 * 500);
    EXPECT_EQ(PeriodOn(Day(2012, 9, 5)).CropResidualArea(), 0);
    const float grazed = DayOn(Day(2012, 9, 20)).CoverPost2();
    // The two covers are weighted by area: had the 80 ha closed at 1500, the 100 ha would open at
    // (120000 + 10000) / 100 = 1300.
    EXPECT_NEAR(DayOn(Day(2012, 9, 21)).CoverPre1(), (80 * grazed + 20 * 500) / 100, 0.01f);
}

// Dry matter is kept. A crop handing back its area and a measured cover
// that bends the days before it are where it was lost.
TEST_F(PastureModel, EveryPeriodsCoverAddsUp)
{
    Kale->SetHasResidual(true);
    Kale->SetResidual(500);
    TBlock* block = AddGrazed(100, 25, 2000);
    AddCrop(*block, Kale, 20, Day(2012, 8, 1), Day(2012, 9, 20));
    Assess(Day(2012, 12, 15), 2600);
    GrazeEwes(12);
    const TModelPeriodSet& all = *Periods().All();
    // Guards against a check that passes because there are no periods to look at.
    ASSERT_GT(all.Count(), 24);
    ExpectCoversAddUp(all);
}

// The kale's last period ends with the cover of the 80 ha grazed in it; the
// next starts on 100 ha with the kale's 20 ha of residual mixed in.
TEST_F(PastureModel, ACropsHandBackStartsTheNextPeriodNotEndsItsOwn)
{
    Kale->SetHasResidual(true);
    Kale->SetResidual(500);
    TBlock* block = AddGrazed(100, 20, 1500);
    AddCrop(*block, Kale, 20, Day(2012, 8, 1), Day(2012, 9, 20));
    const float grazed = DayOn(Day(2012, 9, 20)).CoverPost2();
    const TPastureData& last = PeriodOn(Day(2012, 9, 15)).Data().Pasture();
    // The crop's area joins between the two periods. At a grazed cover of 1500 this one finishes
    // with 120000 kg on 80 ha and the next starts with 130000 kg on 100 ha. Counting the 20 ha
    // already here would show a fall in cover that no day had.
    EXPECT_NEAR(last.FinishCover(), grazed, 0.01f);
    EXPECT_NEAR(last.FinishCoverTotal(), 80 * grazed, 1) << "the DM on the grazed area, no more, no less";
    const TPastureData& next = PeriodOn(Day(2012, 9, 25)).Data().Pasture();
    EXPECT_NEAR(next.StartCover(), (80 * grazed + 20 * 500) / 100, 0.01f);
    EXPECT_NEAR(next.StartCoverTotal(), 80 * grazed + 20 * 500, 1);
}

// The reference plan's kale hands its 12 ha back at 600 kg DM per ha on
// 20 February: every period adds up, short- and long-term.
TEST(PastureModelReference, EveryPeriodsCoverAddsUp)
{
    for (const bool longTerm : {false, true}) {
        SCOPED_TRACE(longTerm ? "long-term" : "short-term");
        TReferenceFarm farm(longTerm);
        ExpectCoversAddUp(*farm.Periods().All());
        const TPastureData& kale = farm.PeriodOn(TLandFarm::Day(2013, 2, 15)).Data().Pasture();
        const TPastureData& after = farm.PeriodOn(TLandFarm::Day(2013, 2, 25)).Data().Pasture();
        EXPECT_GT(kale.FinishCover(), kale.StartCover()) << "it grew more than was eaten";
        // For a finish of 2000 on the 88 ha still grazed, the next start is (176000 + 7200) / 100
        // = 1832.
        EXPECT_NEAR(after.StartCover(), (88 * kale.FinishCover() + 12 * 600) / 100, 0.05f);
    }
}

TEST_F(PastureModel, TheStocksDemandComesFromTheFarmPeriods)
{
    AddGrazed(80, 20, 1800);
    TSupplement* nuts = Supp(Nuts);
    // A quarter of what the ewes eat in August: 400 x 1.5 x 31 = 18600 kg, of which 4650 are nuts.
    // This is the 0.25 expected of PctSupp below; September has none.
    nuts->SetFedOutStdDM(201208, true, 400 * 1.5f * 31 / 4);
    AddEwes(400, 1.5f);
    SetStock(TStockRow{400, 1.5f, 1.2f, 0.0011f});
    const TModelPeriod& period = PeriodOn(Day(2012, 8, 15));
    EXPECT_FLOAT_EQ(period.Number(), 5) << "head per grazed ha";
    // The 1.2 kg of standard DM wanted from pasture, at 10.8 MJ per kg, is 12.96 MJ a head a day:
    // 11.664 from green and 1.296 from dead. Over the ten days it comes to 129.6 MJ.
    const float me = 1.2f * 10.8f;
    EXPECT_FLOAT_EQ(period.Mean().Demand().Green().Total(), 0.9f * me) << "sheep eat green";
    EXPECT_FLOAT_EQ(period.Mean().Demand().Dead().Total(), 0.1f * me);
    EXPECT_EQ(period.Mean().Demand().Stem().Total(), 0);
    EXPECT_FLOAT_EQ(period.Start().Demand().TotalTotal(), me * 10) << "a head's demand over the period";
    EXPECT_FLOAT_EQ(period.Data().Pasture().Accessibility().Total(), 0.0011f);
    EXPECT_FLOAT_EQ(period.Demand().MeanDM().Total(), 400 * 1.5f);
    EXPECT_FLOAT_EQ(period.PctSupp(), 0.25f);
    EXPECT_FLOAT_EQ(PeriodOn(Day(2012, 9, 15)).PctSupp(), 0);
    EXPECT_GT(period.Eaten(), 0);
    // Eaten is in kg of the actual pasture and EatenStdDM in kg at 10.8 MJ. Five head a ha at 1.2
    // kg make 6 kg of standard DM, and poorer pasture takes more kg for the same energy.
    EXPECT_NEAR(period.EatenStdDM(), 5 * 1.2f, 1e-4f) << "plenty of pasture: the demand on it is eaten";
    EXPECT_GT(period.Eaten(), period.EatenStdDM()) << "pasture of less energy than standard DM";
    EXPECT_EQ(period.DemandMet(), 1);
}

TEST_F(PastureModel, AnOvergrazedFarmFallsShort)
{
    AddGrazed(100, 5, 1200);
    GrazeEwes(40, 1.6f);
    const TModelPeriodSet& year = *Periods().All();
    EXPECT_FALSE(year.Feasible());
    const TModelPeriod& winter = PeriodOn(Day(2012, 8, 25));
    EXPECT_LT(winter.DemandMet(), 1);
    EXPECT_GT(winter.Data().Feed().Deficit().Total(), 0);
    // The deficit is the unmet share of the net demand: at a demand met of 0.8 it would be a fifth
    // of it.
    EXPECT_FLOAT_EQ(winter.Data().Feed().Deficit().Total(),
                    (1 - winter.DemandMet()) * winter.Data().Feed().DMNet().Total());
}

TEST_F(PastureModel, TheBlocksRatesAreTheModelsRatesOfEachThird)
{
    TBlock* a = AddGrazed(60, 20, 1600);
    TBlock* b = AddGrazed(40, 35, 1600);
    // Measurements that pull the cover up and then down make the modified rates differ from the
    // given ones; otherwise the scaling checked below could pass without doing anything.
    Assess(Day(2012, 11, 30), 2400);
    Assess(Day(2013, 3, 10), 1400);
    GrazeEwes(14);
    const TFarmDayList& days = Model().Days();
    const TBlockList& blocks = Plan->Blocks();
    const TMonthSingleArray& handed = *blocks.PGRModifiedHandedOver();
    for (int i = 0; i < 12; ++i) {
        const int code = AddMonthsToCode(201207, i);
        for (int third = 1; third <= 3; ++third) {
            SCOPED_TRACE(testing::Message() << code << " third " << third);
            const float mean = days.BySubMonth(fdcGrowthRate2, code, third);
            // The handed-over rate must be the very mean of the days, hence the exact comparison.
            // The rate read back through the blocks is allowed a small error.
            EXPECT_EQ(handed.ByCode1(code, third), mean);
            EXPECT_NEAR(Plan->Blocks().PGRModified(code, third), mean, 1e-3f * (1 + mean));
        }
    }
    const float modified = Plan->Blocks().PGRModified(201301, 0);
    const float adjusted = Plan->Blocks().PGRAdjusted(201301, 0);
    // The given rates weighted by area: 0.6 x 20 + 0.4 x 35 = 26. Each block is scaled by modified
    // / adjusted, so a modified 39 would give 30 and 52.5, which weigh back to 39.
    EXPECT_FLOAT_EQ(adjusted, 26);
    EXPECT_FLOAT_EQ(a->GetPGRModified(201301, 0), 20 * modified / adjusted);
    EXPECT_FLOAT_EQ(b->GetPGRModified(201301, 0), 35 * modified / adjusted);

    float year = 0;
    for (int i = 0; i < 12; ++i) {
        const int code = AddMonthsToCode(201207, i);
        // Third 0 stands for the whole month. The monthly rates are per day, so each is multiplied
        // by the month's days before they are added up.
        year += Plan->Blocks().PGRModified(code, 0) * static_cast<float>(DaysOf(code));
    }
    EXPECT_FLOAT_EQ(Plan->Blocks().AnnualPastureModified(), year);
    EXPECT_NEAR(a->AnnualPastureModified() * 0.6f + b->AnnualPastureModified() * 0.4f, year, 1e-3f * year);
}

TEST_F(PastureModel, EndCoversAreMeasuredElseModelled)
{
    AddGrazed(100, 25, 1600);
    Assess(Day(2012, 11, 30), 2200);
    GrazeEwes(10);
    // The measured value is returned exactly. January has no measurement, so its end cover comes
    // from the run.
    EXPECT_EQ(Plan->Blocks().DisplayEndCover(201211, 0), 2200);
    const float modelled = Plan->Blocks().DisplayEndCover(201301, 0);
    EXPECT_EQ(modelled, Periods().MonthsByCode(201301, 0)->Data().Pasture().FinishCover());
    EXPECT_NEAR(modelled, DayOn(Day(2013, 1, 31)).CoverPost2(), 0.01f);
    // The second third of a month closes on the 20th, whatever the month's length.
    EXPECT_NEAR(Plan->Blocks().DisplayEndCover(201301, 2), DayOn(Day(2013, 1, 20)).CoverPost2(), 0.01f);
}

TEST_F(PastureModel, TheGrowthAxisOfABlockReachesPastItsLargestRate)
{
    TBlock* block = AddGrazed(100, 83, 1500);
    GrazeEwes(15, 1.6f);
    // The largest rate is about 83, so the axis goes on to 90. The farm below, with wheat on all
    // its land all year, has no growth and still gets 80.
    EXPECT_EQ(block->PGRAxisRange(), 90);

    TModelFarm bare;
    TBlock* cropped = bare.AddGrazed(100, 83, 1500);
    bare.AddCrop(*cropped, bare.Wheat, 100, Day(2012, 7, 1), Day(2013, 6, 30));
    EXPECT_EQ(cropped->PGRAxisRange(), 80) << "no growth at all";
}

TEST_F(PastureModel, ABlockWithoutAPastureTypeStopsTheRunAndLeavesTheFarmAsItWas)
{
    TBlock* block = AddGrazed(100, 20, 1500);
    block->SetPasture(nullptr);
    UserMessages.Add(QStringLiteral("Ewes short of feed"));
    try {
        // The first read starts the run, which throws out of Count. The checks after the catch
        // show that the farm, the undo log and the busy display were all released on the way out.
        Periods().Count();
        FAIL() << "the run went on";
    } catch (const EModelError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Block Block has no Pasture Type."));
    }
    EXPECT_FALSE(Farm.Suspended());
    EXPECT_FALSE(UndoLog.NoRatify());
    EXPECT_EQ(Ui.BusyDepth, 0);
    EXPECT_FALSE(Periods().Intact()) << "the next read tries again";
    // ItemCount looks at the list without starting a run, where Count would throw again.
    EXPECT_EQ(Periods().ItemCount(), 36) << "as far as the run got";
    EXPECT_TRUE(Ui.Messages().empty()) << "shown only after a complete run";

    // Mending the block is enough: the next read runs to the end, shows the message that had been
    // waiting and empties the queue.
    block->SetPasture(Farm.Pastures().Pasture(0));
    EXPECT_EQ(Periods().Count(), 36);
    ASSERT_EQ(Ui.Messages().size(), 1u);
    EXPECT_EQ(Ui.Messages()[0], QStringLiteral("Ewes short of feed"));
    EXPECT_EQ(UserMessages.Count(), 0);
}

TEST_F(PastureModel, MessagesOfTheRunAreShownOnceItIsComplete)
{
    AddGrazed(100, 20, 1500);
    GrazeEwes(10);
    UserMessages.Add(QStringLiteral("Ewes short of feed"));
    const int busy = Ui.BusyCount;
    Periods().Count();
    EXPECT_EQ(Ui.Messages(), std::vector<QString>{QStringLiteral("Ewes short of feed")});
    EXPECT_GT(Ui.BusyCount, busy);
    EXPECT_EQ(Ui.BusyDepth, 0);
    // The results are intact and the queue is empty, so a second read shows nothing again.
    Periods().Count();
    EXPECT_EQ(Ui.Messages().size(), 1u);
}

TEST_F(PastureModel, LeavingLongTermStartsTheBlocksFromTheSteadyState)
{
    Farm.General().SetLongTerm(true);
    AddGrazed(100, 22, 1500);
    GrazeEwes(12);
    const TPastureData& start = Periods().All()->Data().Pasture();
    // Copied out before the mode changes, since the switch makes these results out of date and a
    // later run may replace them.
    const float cover = start.StartCover();
    const float green = start.StartPctGreen();
    const float dead = start.StartPctDead();
    const float control = Model().FinalControl();
    ASSERT_GT(Model().Cycles(), 1);
    EXPECT_NE(cover, 3000) << "the last cycle started where the one before ended";
    // Leaving long-term mode writes the steady state into the blocks. The tolerances below let
    // through values rounded to a whole kg, a tenth of a percent and a thousandth of control.
    Farm.General().SetLongTerm(false);
    TBlockList& blocks = Plan->Blocks();
    EXPECT_NEAR(blocks.InitialCover(), cover, 0.5f);
    EXPECT_NEAR(blocks.InitialPctGreen(), green, 0.05f);
    EXPECT_NEAR(blocks.InitialPctDead(), dead, 0.05f);
    EXPECT_NEAR(blocks.InitialControl(), control, 0.0005f);
}

// The change timer of the data root, fired by the test.
class TManualChangeTimer : public IChangeTimer
{
public:
    // The delay is ignored: the action is kept until the test calls Fire.
    void Start(int, std::function<void()> Fired) override
    {
        FFired = std::move(Fired);
        FRunning = true;
    }
    void Stop() override { FRunning = false; }
    void Fire()
    {
        // The flag is cleared before the action is called, so an action that starts the timer
        // again leaves it running. Fire does nothing when no change is waiting.
        if (FRunning) {
            FRunning = false;
            FFired();
        }
    }

private:
    bool FRunning = false;
    std::function<void()> FFired;
};

TEST(PastureModelRun, AddsNoUndoStepAndRaisesNoChange)
{
    TTempSettings settings;
    TManualClock clock;
    TRecordingUserInterface ui;
    // The data root takes ownership of the timer; this pointer only lets the test fire it and is
    // good for as long as the root lives.
    auto* timer = new TManualChangeTimer;
    TFarmData root{std::unique_ptr<IChangeTimer>(timer)};
    int changes = 0;
    root.SetOnChange([&changes](TFarmData*) { ++changes; });
    TFarm* farm = root.AddFarm();
    farm->Clear();
    farm->Pastures().LoadDefaults();
    LoadDefaultUtilisations(farm->Utilisations());
    TPlan* plan = farm->Plans().Plan();
    TBlock* block = plan->Blocks().AddItem();
    block->Paddocks().SetInitialCover(1600);
    block->SetPGRBase(farm->Cal()->Run().Start1Code(), 0, 30);
    // Setting up the farm counts as a change. It is let through here, and then the saved mark and
    // the counter are set, so that whatever follows comes from the run alone.
    timer->Fire();
    farm->SetSaved(true);
    changes = 0;
    // The undo log is shared with other tests, so it is emptied first. The step added next is
    // still unratified, and the run must not ratify it.
    UndoLog.Purge(clock.Value() + 1);
    clock.AdvanceSeconds(5);
    UndoLog.Add(QStringLiteral("Edit"));
    root.SaveSnapshot();
    clock.AdvanceSeconds(5);

    ASSERT_GT(plan->Model().Periods().Count(), 0);
    // The run filled in the block's make-up, never given, from its first
    // period's controlled pasture.
    const TPools& first = plan->Model().Periods().Periods(0)->CtrlPct();
    EXPECT_EQ(block->InitialPctGreen(), first.Green());
    EXPECT_EQ(block->InitialPctDead(), first.Dead());
    // Had the run reported a change, the timer would be running and this would raise the count.
    timer->Fire();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);
    EXPECT_TRUE(farm->Saved());
    EXPECT_FALSE(UndoLog.NoRatify());
    // Removes this test's step from the shared log before another test uses it.
    UndoLog.Purge(clock.Value() + 1);
}

} // namespace
