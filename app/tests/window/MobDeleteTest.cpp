// A mob deleted from the farm tree takes with it only what hung on it.

#include "app/tests/window/SampleWindow.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
#include "livestock/tests/FiguresOfMobs.h"

namespace {

class MobDelete : public TSampleWindowTest
{};

} // namespace

// The sample's Mixed Lambs take the store ewes' male lambs at weaning:
// deleted, the lambs leave the farm on that day instead, and no figure of
// another mob moves, not the ewes' nor their female lambs' weaning. One
// Undo weans them into the mob again, and the user goes on.
TEST_F(MobDelete, AMobDeletedMovesNoFigureOfAMobThatDidNotHangOnIt)
{
    Open(SampleFile());
    TPlan& plan = *FarmData().Farms().Farms(0)->Plans().ActualOrPlan();
    const QString store = QStringLiteral("Breeding Ewes - Lambs Store");
    TEnterprise* sheep = nullptr;
    for (int e = 0; e < plan.Enterprises().Count(); ++e)
        if (plan.Enterprises().Enterprises(e)->Name() == store)
            sheep = plan.Enterprises().Enterprises(e);
    ASSERT_NE(sheep, nullptr);
    TMob* ewes = sheep->Mobs().FindByName(QStringLiteral("Ewes"), 201306);
    ASSERT_NE(ewes, nullptr);
    const auto before = FiguresOfMobs(plan);
    ASSERT_NE(MaleWeaningOf(*ewes), nullptr);
    ASSERT_EQ(MaleWeaningOf(*ewes)->Dest().Mob().Name(), "Mixed Lambs");
    const std::int32_t males = MaleWeaningOf(*ewes)->Offspring().Number();
    ASSERT_GT(males, 0);

    Select(Node(store, QStringLiteral("Mixed Lambs")));
    ASSERT_FALSE(HasFatalFailure());
    Run("itmDelete");
    SettleChanges();
    ASSERT_EQ(sheep->Mobs().FindByName(QStringLiteral("Mixed Lambs"), 201306), nullptr);
    auto expected = before;
    ASSERT_EQ(expected.erase(store + QStringLiteral(" / Mixed Lambs")), 1u);
    EXPECT_TRUE(SameFiguresOfMobs(expected, FiguresOfMobs(plan)));
    ASSERT_NE(MaleWeaningOf(*ewes), nullptr) << "the male lambs are still weaned";
    EXPECT_TRUE(MaleWeaningOf(*ewes)->Dest().OffFarm());
    EXPECT_EQ(MaleWeaningOf(*ewes)->Offspring().Number(), males);

    Run("itmUndo");
    SettleChanges();
    EXPECT_TRUE(SameFiguresOfMobs(before, FiguresOfMobs(plan)));
    ASSERT_NE(MaleWeaningOf(*ewes), nullptr);
    EXPECT_EQ(MaleWeaningOf(*ewes)->Dest().Mob().Name(), "Mixed Lambs");
    Select(Node(store, QStringLiteral("Mixed Lambs")));
    EXPECT_EQ(Window->SelObject(), sheep->Mobs().FindByName(QStringLiteral("Mixed Lambs"), 201306));
}
