/*
 * Builds mobs on the farm fixture and reads back two kinds of derived figures: the class number
 * for a sex and age, and the velvet totals a deer mob gathers from its harvest events. The
 * expected totals are worked out from the event inputs, not taken from another getter.
 */
#include "events/EventList.h"
#include "events/husbandry/Velvet.h"
#include "livestock/mob/Deer.h"
#include "livestock/tests/StockFarm.h"

namespace {

using SpeciesMob = StockFarm;

TEST_F(SpeciesMob, NutrientBudgetClassesBySexAndAge)
{
    struct TCase
    {
        TSpecies Species;
        TSexType Sex;
        int StartAge; // -1 mixed ages
        int Class;
    };
    // A mob without matings, aged at the first display month.
    const TCase cases[] = {
        {spSheep, sxEwe, 0, 5},         {spSheep, sxEwe, 3, 6},      {spSheep, sxEwe, 12, 2},
        {spSheep, sxEwe, 30, 4},        {spSheep, sxEwe, -1, 4},     {spSheep, sxRam, 3, 7},
        {spSheep, sxMixedSheep, 40, 9}, {spSheep, sxWether, 17, 2},  {spSheep, sxWether, 18, 8},
        {spBeef, sxHeifer, 10, 7},      {spBeef, sxHeifer, 24, 3},   {spBeef, sxBull, 3, 6},
        {spBeef, sxSteer, 20, 8},       {spBeef, sxMixedBeef, 0, 4}, {spDeer, sxHind, 12, 2},
        {spDeer, sxHind, 20, 3},        {spDeer, sxStag, 20, 7},     {spDeer, sxMixedDeer, 5, 6},
    };
    for (const TCase& c : cases) {
        TMob* mob = AddMob(c.Species, QStringLiteral("Mob"));
        mob->MobClass().Sex()->SetSex(c.Sex);
        // A row with -1 leaves the mob mixed-age, as AddMob made it; a ewe mob then gets class 4,
        // the same as at 30 months.
        if (c.StartAge >= 0) {
            mob->SetMixedAge(false);
            mob->SetStartAge(c.StartAge);
        }
        EXPECT_EQ(mob->OverseerClass(), c.Class) << SexName(c.Sex).toStdString() << " " << c.StartAge;
    }
}

TEST_F(SpeciesMob, DeerVelvetSumsOverTheDisplayedHarvests)
{
    auto* deer = static_cast<TDeer*>(AddMob(spDeer, QStringLiteral("Stags")));
    // Answers the event so that a caller can change it further, as the third harvest does to
    // become null.
    const auto harvest = [&](TDateTime Date, int Number, float Weight, float Price, float Cost) {
        auto* velvet = deer->Events().AddEvent<TVelvet>();
        velvet->SetEventDate(Date);
        velvet->SetActualNumberVelveted(Number);
        velvet->SetActualVelvetWeight(Weight);
        velvet->SetActualPricePerKg(Price);
        velvet->SetActualCostPerHead(Cost);
        return velvet;
    };
    harvest(EncodeDate(2012, 11, 1), 10, 2, 100, 5);
    harvest(EncodeDate(2013, 1, 10), 20, 1.5f, 80, 4);
    harvest(EncodeDate(2013, 2, 1), 7, 1, 50, 3)->SetIsNull(true);
    harvest(EncodeDate(2013, 11, 1), 30, 2, 100, 5); // after the display
    deer->Events().RefreshSets();
    // The null harvest and the one after the display drop out, leaving 10 + 20 = 30 head. Weight
    // counts per head, so it is 20 + 30 = 50, the income 2000 + 2400 = 4400 and the cost 50 + 80 =
    // 130.
    EXPECT_EQ(deer->NumberVelveted(), 30);
    EXPECT_FLOAT_EQ(deer->VelvetWeight(), 10 * 2 + 20 * 1.5f);
    EXPECT_FLOAT_EQ(deer->VelvetIncome(), 10 * 2 * 100 + 20 * 1.5f * 80);
    EXPECT_FLOAT_EQ(deer->VelvetingCost(), 10 * 5 + 20 * 4);
    EXPECT_FLOAT_EQ(deer->TotalVelvet(), deer->VelvetWeight());

    // The margin holds the velvet beside the sales, purchases and health.
    EXPECT_FLOAT_EQ(deer->Income(), deer->TMob::Income() + 10 * 2 * 100 + 20 * 1.5f * 80);
    // The TMob:: prefix calls the base version past the deer's own, so what remains is the
    // velveting cost alone.
    EXPECT_FLOAT_EQ(deer->Expenses(), deer->TMob::Expenses() + 10 * 5 + 20 * 4);
}

} // namespace
