/*
 * Checks the two totals a TFarmData keeps over its farms, Plan() and Actual(): which plans feed
 * them, and whether areas, covers and nitrogen costs add up month by month. AddFarm builds a farm
 * with one block and one nitrogen dressing, and the tests compare the totals with that farm's own
 * plan or with sums worked out by hand. The tests of GetMaxSupplyDemand use no farm: they fill the
 * period lists of the total themselves, so that the daily figures are known exactly. The last test
 * covers a root without farms or months.
 */
#include "core/farm/AggregatePlan.h"

#include "core/calendar/MonthCode.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "finance/records/PlanFinancialData.h"
#include "pasture/BlockList.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodSet.h"

#include <gtest/gtest.h>

namespace {

// Drops the callback it is given, so nothing is ever run later through the timer and a test sees
// only what its own calls bring about.
class TIdleTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

// Open farms of pasture blocks, each run from July 2012.
class AggregatePlan : public ::testing::Test
{
protected:
    // The run is set before the block, because the growth rate is entered once for each month of
    // the run, by that month's code. The nitrogen is dated 10 September 2012, so its whole cost
    // belongs to month 201209. Root.UpdateRunRange comes last, once the farm has its months, so
    // that the root's run can take them in.
    TFarm* AddFarm(int Months, float Area, float Rate, float NitrogenCost)
    {
        TFarm* farm = Root.AddFarm();
        farm->Clear();
        farm->Cal()->Run().SetStart1Code(201207);
        farm->Cal()->Run().SetCount(Months);
        farm->Cal()->Display().SetStart1Code(201207);
        farm->Cal()->Display().SetCount(12);
        farm->Pastures().LoadDefaults();
        LoadDefaultUtilisations(farm->Utilisations());
        TPlan& plan = *farm->Plans().Plans(0);
        TBlock* block = plan.Blocks().AddItem();
        block->Paddocks().SetArea(Area);
        for (int i = 0; i < Months; ++i)
            block->SetPGRBase(farm->Cal()->Run().Months().Months(i)->Code(), 0, Rate);
        TNitrogen* nitrogen = block->Nitrogen().AddItem();
        nitrogen->SetArea(Area);
        nitrogen->SetDate1(EncodeDate(2012, 9, 10));
        nitrogen->ActualCost().SetValue(NitrogenCost);
        nitrogen->ActualCost().SetExists(true);
        Root.UpdateRunRange();
        return farm;
    }
    // The nitrogen dollars of one month. The month must be in List, as the result of the lookup is
    // used at once.
    static float Nitrogen(TPlanFinancialPeriodList& List, int Code)
    {
        return List.MonthsByCode(Code, 0)->Data().Feed().NitrogenCost().Dollars();
    }

    // Members are built in this order and destroyed in reverse, so the settings, the clock and the
    // user interface are there before Root and outlive it.
    TTempSettings Settings;
    TManualClock Clock;
    TRecordingUserInterface Ui;
    TFarmData Root{std::make_unique<TIdleTimer>()};
};

TEST_F(AggregatePlan, OneFarmOfOneScenarioIsBothTotalsMonthByMonth)
{
    TFarm* farm = AddFarm(12, 100, 30, 500);
    TPlan& plan = *farm->Plans().Plans(0);
    // The farm has a single plan and no separate actual, so the same plan feeds both totals and
    // each must equal it.
    for (TAggregatePlan* total : {&Root.Plan(), &Root.Actual()}) {
        ASSERT_EQ(total->ContributingPlans(), std::vector<TPlan*>{&plan});
        EXPECT_FLOAT_EQ(total->TotalArea(), 100);
        // The code cannot simply be counted up: after 201212 comes 201301, which NextMonthCode
        // sees to.
        for (int i = 0, code = 201207; i < 12; ++i, code = NextMonthCode(code)) {
            TFarmPeriodSet& mine = *plan.Periods().MonthsByCode(code, 0);
            TFarmPeriodSet& all = *total->Periods().MonthsByCode(code, 0);
            EXPECT_FLOAT_EQ(all.Data().Land().GrazeArea().Total(), mine.Data().Land().GrazeArea().Total())
                << code;
            EXPECT_FLOAT_EQ(all.Data().Land().PGRAdjusted().Total(), mine.Data().Land().PGRAdjusted().Total())
                << code;
            TModelPeriodSet& model = *plan.Model().Periods().MonthsByCode(code, 0);
            TModelPeriodSet& allModel = *total->ModelPeriods().MonthsByCode(code, 0);
            EXPECT_NEAR(allModel.Data().Pasture().StartCover(), model.Data().Pasture().StartCover(), 0.01)
                << code;
            EXPECT_FLOAT_EQ(Nitrogen(total->FinancialPeriods(), code),
                            Nitrogen(plan.FinancialPeriods(), code))
                << code;
        }
        EXPECT_FLOAT_EQ(Nitrogen(total->FinancialPeriods(), 201209), 500);
    }
}

// The farms run 12 and 24 months from July 2012, so the root takes the longer run. In September
// 2012 both dressings count, 500 + 200 = 700. Once the second is moved to September 2013, 500
// stays in the first year and 200 stands alone in the second, where only the 50 of area of the
// longer farm is left.
TEST_F(AggregatePlan, AFarmAddsNothingToAMonthOutsideItsRun)
{
    AddFarm(12, 100, 30, 500);
    TFarm* longer = AddFarm(24, 50, 30, 200);
    ASSERT_EQ(Root.Cal().Run().Count(), 24);
    TPlanFinancialPeriodList& money = Root.Plan().FinancialPeriods();
    ASSERT_EQ(money.Count(), 24);
    EXPECT_FLOAT_EQ(Nitrogen(money, 201209), 700);
    longer->Plans().Plans(0)->Blocks().Blocks(0)->Nitrogen().Nitrogen(0)->SetDate1(EncodeDate(2013, 9, 10));
    // The date was changed deep inside a plan; after this call the totals are read again through
    // the reference taken before the change.
    Root.TouchAll();
    EXPECT_FLOAT_EQ(Nitrogen(money, 201209), 500);
    EXPECT_FLOAT_EQ(Nitrogen(money, 201309), 200) << "the first farm's run ends before";
    EXPECT_FLOAT_EQ(Root.Plan().Periods().MonthsByCode(201309, 0)->Data().Land().GrazeArea().Daily(), 50);
}

TEST_F(AggregatePlan, ThePlansAndTheActualsOfPairedFarms)
{
    TFarm* farm = AddFarm(12, 100, 30, 500);
    // Gives the farm an actual beside its plan. Each has its own blocks: setting the cost to 300
    // in the actual leaves the 500 of the plan, and each total takes only its own side.
    farm->Plans().Normalise(true);
    TPlan* plan = farm->Plans().Plan();
    TPlan* actual = farm->Plans().Actual();
    ASSERT_NE(actual, nullptr);
    actual->Blocks().Blocks(0)->Nitrogen().Nitrogen(0)->ActualCost().SetValue(300);
    EXPECT_EQ(Root.Plan().ContributingPlans(), std::vector<TPlan*>{plan});
    EXPECT_EQ(Root.Actual().ContributingPlans(), std::vector<TPlan*>{actual});
    EXPECT_FLOAT_EQ(Nitrogen(Root.Plan().FinancialPeriods(), 201209), 500);
    EXPECT_FLOAT_EQ(Nitrogen(Root.Actual().FinancialPeriods(), 201209), 300);
}

TEST_F(AggregatePlan, TheLargestSupplyOrDemandOfAPeriodsEnds)
{
    TAggregatePlan& total = Root.Plan();
    TModelPeriodList& model = total.ModelPeriods();
    TFarmPeriodList& farm = total.Periods();
    // The lists are emptied and marked intact so that the periods added by hand below are the ones
    // the total works with.
    for (TPeriodList* list : std::initializer_list<TPeriodList*>{&model, &farm}) {
        list->Clear();
        list->SetIntact(true);
    }
    for (int i = 0; i < 2; ++i) {
        const TDateTime start = EncodeDate(2012, 7, 1) + 10 * i;
        for (TPeriod* period : std::initializer_list<TPeriod*>{model.Add(), farm.Add()}) {
            period->SetStartDate(start);
            // Both dates belong to the period, so it has ten days and each daily figure is a tenth
            // of the total set: 450 at the finish is 45 a day.
            period->SetEndDate(start + 9);
        }
    }
    model.RefreshSets();
    farm.RefreshSets();
    // Daily: growth 10 and 30 with supplement 5 and 0; demand 20 and 45.
    model.Periods(0)->Data().Feed().NetGrowthStdDM().Start().SetTotal(100);
    model.Periods(0)->Data().Feed().NetGrowthStdDM().Finish().SetTotal(300);
    farm.Periods(0)->Data().StockToWrite(false).DM().Supp().Start().SetTotal(50);
    farm.Periods(0)->Data().StockToWrite(false).DM().Demand().Start().SetTotal(200);
    farm.Periods(1)->Data().StockToWrite(false).DM().Demand().Finish().SetTotal(450);
    // Supply is growth plus supplement, 10 + 5 = 15 at the start and 30 + 0 = 30 at the finish of
    // the first period. The largest demand, 45, beats both; with that lowered to 10, the supply of
    // 30 is the largest.
    EXPECT_FLOAT_EQ(total.GetMaxSupplyDemand(adNone), 45);
    farm.Periods(1)->Data().StockToWrite(false).DM().Demand().Finish().SetTotal(100);
    EXPECT_FLOAT_EQ(total.GetMaxSupplyDemand(adNone), 30);
    EXPECT_FLOAT_EQ(total.GetMaxSupplyDemand(static_cast<TAreaDenom>(7)), 0) << "no such denominator";
}

// The pasture model writes a period's net growth as its total only: the
// period's own supply counts, as the plots draw it.
TEST_F(AggregatePlan, APeriodsOwnSupplyCountsWhereOnlyItsTotalIsWritten)
{
    TAggregatePlan& total = Root.Plan();
    TModelPeriodList& model = total.ModelPeriods();
    TFarmPeriodList& farm = total.Periods();
    for (TPeriodList* list : std::initializer_list<TPeriodList*>{&model, &farm}) {
        list->Clear();
        list->SetIntact(true);
    }
    for (TPeriod* period : std::initializer_list<TPeriod*>{model.Add(), farm.Add()}) {
        period->SetStartDate(EncodeDate(2012, 9, 1));
        period->SetEndDate(EncodeDate(2012, 9, 10));
    }
    model.RefreshSets();
    farm.RefreshSets();
    // Daily: growth 22 with supplement 5 over the period; demand 10 at its
    // start.
    model.Periods(0)->Data().Feed().NetGrowthStdDM().SetTotal(220);
    farm.Periods(0)->Data().StockToWrite(false).DM().Supp().SetTotal(50);
    farm.Periods(0)->Data().StockToWrite(false).DM().Demand().Start().SetTotal(100);
    // Ten days again: supply is 22 + 5 = 27 against a demand of 10. Raising the demand to 400
    // makes it 40 a day, which then wins.
    EXPECT_FLOAT_EQ(total.GetMaxSupplyDemand(adNone), 27);
    farm.Periods(0)->Data().StockToWrite(false).DM().Demand().Start().SetTotal(400);
    EXPECT_FLOAT_EQ(total.GetMaxSupplyDemand(adNone), 40);
}

TEST(AggregatePlanEmpty, NoFarmGivesNoPeriods)
{
    TTempSettings settings;
    TFarmData root{std::make_unique<TIdleTimer>()};
    // The root has a run of its own even without farms, so it is set to no months here; the lists
    // must then be empty and the largest value 0.
    root.Cal().Run().SetCount(0);
    EXPECT_EQ(root.Plan().Periods().Count(), 0);
    EXPECT_EQ(root.Plan().FinancialPeriods().Count(), 0);
    EXPECT_EQ(root.Plan().GetMaxSupplyDemand(adGraze), 0);
}

} // namespace
