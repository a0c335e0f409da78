/*
 * Checks the plans of a farm: their defaults, the one or two plans that normalising leaves,
 * copying between Plan and Actual, and the stream in its current and older layouts. The fixture
 * makes a farm with a name and a calendar, because captions come from the one and the default
 * valuation month from the other. Tests of a single plan add it straight to the list, where it is
 * neither Plan nor Actual; the tests of that pair normalise first, which gives the two their
 * roles. The last tests cover how a change below a plan clears its results, and two static rules.
 */
#include "core/farm/Plan.h"

#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestObjects.h"
#include "finance/AccountList.h"
#include "finance/QAIssueList.h"
#include "livestock/EnterpriseList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/OverseerPlanFields.h"
#include "pasture/SupplementList.h"

#include <gtest/gtest.h>

namespace {

class Plan : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TFarm Farm;
    // Bound to the farm's own list, so it has to be declared after the farm.
    TPlanList& Plans = Farm.Plans();

    void SetUp() override
    {
        Farm.SetName("Hill");
        Farm.Cal()->Run().SetStart1Code(201207);
        Farm.Cal()->Run().SetCount(12);
        Farm.Cal()->Display().SetStart1Code(201207);
        Farm.Cal()->Display().SetCount(12);
    }
};

TEST_F(Plan, ANewPlanHasItsDefaults)
{
    TPlan* plan = Plans.AddItem();
    EXPECT_EQ(plan->Name(), "Plan");
    EXPECT_TRUE(plan->Show());
    EXPECT_FALSE(plan->Locked());
    EXPECT_FALSE(plan->IsActual() || plan->IsPlan());
    EXPECT_EQ(plan->CapValMethod(), cmTax);
    // Twelve months from 201207 end with 201306.
    EXPECT_EQ(plan->CapValMonthCode(), 201306) << "the last month of the run";
    EXPECT_EQ(plan->Code(), QLatin1Char('P'));
    EXPECT_FALSE(plan->CanDelete() || plan->CanDuplicate() || plan->CanRename());
}

TEST_F(Plan, NormaliseNamesAndCaptions)
{
    // Without an Actual there is a single plan called Farm, and its caption is the farm's name
    // alone.
    Plans.Normalise(false);
    ASSERT_EQ(Plans.Count(), 1);
    EXPECT_EQ(Plans.Plans(0)->Name(), "Farm");
    EXPECT_EQ(Plans.Plans(0)->Caption(), "Hill");
    EXPECT_FALSE(Plans.IsRuvelo());
    EXPECT_TRUE(Farm.Cal()->CurrentIsNull());

    // Differs from the default 201306, so finding it in the Actual proves a copy and not a fresh
    // plan.
    Plans.Plans(0)->SetCapValMonthCode(201212);
    Plans.Normalise(true);
    ASSERT_EQ(Plans.Count(), 2);
    TPlan* plan = Plans.Plan();
    TPlan* actual = Plans.Actual();
    EXPECT_EQ(plan->Name(), "Plan");
    EXPECT_EQ(actual->Name(), "Actual");
    EXPECT_EQ(actual->CapValMonthCode(), 201212) << "the Actual is a copy of the Plan";
    EXPECT_EQ(plan->Caption(), "Hill-Plan");
    EXPECT_EQ(actual->Caption(), "Hill");
    EXPECT_EQ(plan->OverrideLabel(), "Override");
    EXPECT_EQ(actual->OverrideLabel(), "Actual");
    EXPECT_TRUE(Plans.IsRuvelo());
    EXPECT_EQ(Plans.ActualOrPlan(), actual);
    // A part leads to the plan that holds it. The farm stands above the plans, so it leads to
    // none.
    EXPECT_EQ(GetPlanOf(&actual->ActualMilk()), actual);
    EXPECT_EQ(GetPlanOf(&Farm), nullptr);
}

// A copy carries the settings, here the valuation method and the lock, but each plan keeps its own
// name and role. Without that, the list would end up with two Actuals or two Plans.
TEST_F(Plan, CopiesBetweenPlanAndActual)
{
    Plans.Normalise(true);
    Plans.Actual()->SetCapValMethod(cmStore);
    Plans.CopyActualToPlan();
    EXPECT_EQ(Plans.Plan()->CapValMethod(), cmStore);
    EXPECT_TRUE(Plans.Plan()->IsPlan());
    EXPECT_EQ(Plans.Plan()->Name(), "Plan");
    Plans.Plan()->SetLocked(true);
    Plans.CopyPlanToActual();
    EXPECT_TRUE(Plans.Actual()->Locked());
    EXPECT_TRUE(Plans.Actual()->IsActual());
    EXPECT_FALSE(Plans.Actual()->IsPlan());
    Plans.LockAll(false);
    EXPECT_FALSE(Plans.Plan()->Locked() || Plans.Actual()->Locked());
}

// The parts a plan streams.
std::vector<TUndoObject*> PartsOf(TPlan& Plan)
{
    // The first five have to be the parts written ahead of the valuation method, since the test of
    // a damaged method adds up their sizes to find its byte.
    return {&Plan.Blocks(), &Plan.Cover(),    &Plan.Enterprises(), &Plan.Supps(),
            &Plan.QA(),     &Plan.Accounts(), &Plan.Overseer()};
}

TEST_F(Plan, StreamAndTheOlderLayouts)
{
    TPlan* plan = Plans.AddItem();
    // Role, method and month are set away from their defaults, so a value the reader skips shows
    // up in the copy.
    plan->SetIsActual(true);
    plan->SetCapValMethod(cmStore);
    plan->SetCapValMonthCode(201301);
    plan->ActualMilk().SetByCode(201208, 1500);
    TStream stream;
    plan->WriteStream(stream);

    TPlan* copy = Plans.AddItem();
    copy->ReadStream(stream);
    // Reader and writer must agree to the byte: anything left over would be taken for the start of
    // whatever follows the plan.
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_TRUE(copy->IsActual());
    EXPECT_EQ(copy->CapValMethod(), cmStore);
    EXPECT_EQ(copy->CapValMonthCode(), 201301);
    EXPECT_EQ(copy->ActualMilk().ByCode(201208), 1500);

    // 6.3.71 knows no store valuation and no valuation month: the plan
    // itself turns to the fixed store valuation, undoably.
    TStream old;
    {
        // The older mode holds only inside these braces, so what is written afterwards has the
        // current layout again.
        TSaveModeScope mode(sm6371);
        plan->WriteStream(old);
    }
    EXPECT_EQ(plan->CapValMethod(), cmStoreFixed);
    const auto partBytes = [plan](TSaveMode Mode) {
        TSaveModeScope scope(Mode);
        TStream parts;
        for (TUndoObject* part : PartsOf(*plan))
            part->WriteStream(parts);
        return parts.Size();
    };
    // The month takes 4 bytes and the rest of the difference lies in the parts. Were they 100
    // bytes now and 88 in the older layout, the old stream would be 4 + 12 = 16 bytes shorter.
    EXPECT_EQ(old.Size(), stream.Size() - 4 - (partBytes(smCurrent) - partBytes(sm6371)))
        << "no valuation month, and the parts in their own older layouts";
    TPlan* fromOld = Plans.AddItem();
    {
        // The version must be set while reading, as the bytes are in the older layout and hold no
        // month. The 201301 of the written plan is therefore lost and the run's end, 201306, takes
        // its place.
        TReadingVersionScope version(6371);
        fromOld->ReadStream(old);
    }
    EXPECT_TRUE(old.AtEnd());
    EXPECT_EQ(fromOld->CapValMethod(), cmStoreFixed);
    EXPECT_EQ(fromOld->CapValMonthCode(), 201306) << "files before 6386 value at the last run month";
}

TEST_F(Plan, ADamagedValuationMethodIsRefused)
{
    TPlan* plan = Plans.AddItem();
    TStream stream;
    plan->WriteStream(stream);
    QByteArray bytes = stream.Data();
    // The name, four flags, the schedule index and five empty parts come
    // first.
    TStream parts;
    const std::vector<TUndoObject*> all = PartsOf(*plan);
    for (auto part = all.begin(); part != all.begin() + 5; ++part)
        (*part)->WriteStream(parts);
    // The method follows 16 bytes of name, flags and index and the five parts, whose size is
    // measured and not written down here.
    const qsizetype method = 4 + 4 + 4 + 4 + parts.Size();
    // Stops the test if the layout has moved, before it damages some other byte and passes or
    // fails for the wrong reason.
    ASSERT_EQ(bytes[method], char(cmTax));
    bytes[method] = char(3);
    TStream damaged(bytes);
    EXPECT_THROW(Plans.AddItem()->ReadStream(damaged), EFileFormatError);
}

TEST_F(Plan, ChangesBelowTouchTheResults)
{
    TPlan* plan = Plans.AddItem();
    // The results are marked intact by hand, with no calculation behind them. The milk entry has
    // to come last, as it is what clears them.
    plan->DenomAreaCache().SetValue(3);
    plan->DenomAreaCache().SetIntact(true);
    plan->ModelCost(TPlan::mcGrazing).SetIntact(true);
    plan->SetJustOptimised(true);
    plan->ActualMilk().SetByCode(201208, 10);
    EXPECT_FALSE(plan->DenomAreaCache().Intact());
    EXPECT_FALSE(plan->ModelCost(TPlan::mcGrazing).Intact());
    EXPECT_FALSE(plan->JustOptimised());
}

TEST_F(Plan, SustainableAndGrowthAxis)
{
    TPlan* plan = Plans.AddItem();
    EXPECT_TRUE(plan->Sustainable()) << "short-term plans always are";
    EXPECT_FALSE(TPlan::CoversInBalance(1500, 1520)) << "a difference of 20 is not below 20";
    EXPECT_TRUE(TPlan::CoversInBalance(1500, 1519.5f));
    // The same gap of 19.5 the other way round: the order of the two covers does not matter.
    EXPECT_TRUE(TPlan::CoversInBalance(1520, 1500.5f));

    EXPECT_EQ(plan->PGRAxisRange(), 80) << "no block grows pasture";
    // The axis never ends below 80, and its top stays above the value: 80 itself already moves it
    // to 90.
    EXPECT_EQ(TPlan::GrowthAxisTop(0), 80);
    EXPECT_EQ(TPlan::GrowthAxisTop(69.9f), 80);
    EXPECT_EQ(TPlan::GrowthAxisTop(80), 90);
    EXPECT_EQ(TPlan::GrowthAxisTop(200), 210);
}

} // namespace
