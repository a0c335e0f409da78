/*
 * Checks that TFarmGenerator fills the standard farm and builds its fifteen standard enterprises
 * with the expected content. Tests on the FarmGeneratorTest fixture start from a farm that
 * FillStandardFarm has already filled, add enterprises by index and head count, then read mobs and
 * stored events back through small lookup helpers. Expected values sit in BuiltCases for the broad
 * sweep, and inline for ages, links, dates and rounding. The remaining tests build their own farm,
 * or use none and check that the names inside the StandardData tables resolve. The dates expected
 * fall in the twelve months that start at FirstCode.
 */
#include "lite/standard/FarmGenerator.h"

#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/prices/ContractLists.h"
#include "core/tests/TestObjects.h"
#include "events/EventList.h"
#include "events/acquire/Acquire.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/DisposeEvent.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/Price.h"
#include "lite/standard/StandardEnterpriseData.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"

#include <map>
#include <set>
#include <string>

namespace {

// A month code, year times 100 plus month, so this is July 2012. It is the start the filled farm's
// run is expected to have, and the month at which MobNamed looks names up.
constexpr int FirstCode = 201207;

// Steps month by month because codes are not contiguous across a year end: CodeAt(5) is 201212 and
// CodeAt(6) is 201301, where plain addition would give 201213. Zero months gives FirstCode itself.
int CodeAt(int Months)
{
    int code = FirstCode;
    for (int i = 0; i < Months; ++i)
        code = NextMonthCode(code);
    return code;
}

// Keeps the order of the enterprise's own list, which the sweep over BuiltCases compares as well
// as the names.
std::vector<TMob*> MobsOf(const TEnterprise& Enterprise)
{
    std::vector<TMob*> mobs;
    for (int i = 0; i < Enterprise.Mobs().Count(); ++i)
        mobs.push_back(Enterprise.Mobs().Mobs(i));
    return mobs;
}

// Throws on a missing mob, so a wrong name ends the test at the lookup with the name in the
// message, and callers can use the reference without a null check.
TMob& MobNamed(const TEnterprise& Enterprise, const QString& Name)
{
    TMob* mob = Enterprise.Mobs().FindByName(Name, FirstCode);
    if (!mob)
        throw std::logic_error("no mob " + Name.toStdString());
    return *mob;
}

// Filters without sorting, so the events stay in stored order. Tests that index the result, such
// as the first and second sale of the ewes, depend on that order.
std::vector<TMobEvent*> EventsOf(const TMob& Mob, TMobEventType Type)
{
    std::vector<TMobEvent*> events;
    for (TMobEvent* event : StoredEvents(Mob))
        if (event->EventType() == Type)
            events.push_back(event);
    return events;
}

// Adds up heads, not events: a year's deaths may be spread over several events. The cast relies on
// the filter having let through nothing but etDeath events, whose number is held in Sell.
int DeathTotal(const TMob& Mob)
{
    int total = 0;
    for (TMobEvent* event : EventsOf(Mob, etDeath))
        total += static_cast<TDisposeEvent*>(event)->Sell().Number();
    return total;
}

// Each test gets a fresh farm, already filled, so contracts and schedules are in place before an
// enterprise is added. Enterprises added within one test accumulate in that farm.
class FarmGeneratorTest : public StandardFarm
{
protected:
    // The base class, which supplies Farm, and the Generator member are both constructed before
    // this body runs, so the call can use them.
    FarmGeneratorTest() { Generator.FillStandardFarm(Farm); }
    TEnterprise& Add(int Index, int Count) { return *Generator.AddStandardEnterprise(Farm, Index, Count); }
    // Asking for the base count makes the scaling factor 1, so the numbers come out as the tables
    // give them. An index outside the table has a base count of 0; tests of such indexes call Add
    // with a count of their own.
    TEnterprise& AddBase(int Index) { return Add(Index, TFarmGenerator::StandardBaseCount(Index)); }
    // This is the plan even when the farm also has an actual, where new enterprises then go
    // instead.
    TPlan& Plan() { return *Farm.Plans().Plan(); }

    TFarmGenerator Generator;
};

} // namespace

TEST(FillStandardFarm, SetsUpTheStandardFarmWithOneChangeAtTheEnd)
{
    // Locals are destroyed in reverse order, so the settings, the clock and the counter outlive
    // the farm, which is handed a pointer to the counter.
    TTempSettings settings;
    TManualClock clock;
    TNotifyCounter root;
    TFarm farm(&root);
    farm.Clear();
    farm.SetName(QStringLiteral("Hill"));
    // A block and an enterprise are put in first so that the later counts, one block and no
    // enterprises, show that filling replaces what the plan held instead of adding to it.
    farm.Plans().Plan()->Blocks().AddItem();
    farm.Plans().Plan()->Enterprises().AddItem();
    // Marked as saved so that the later check that the farm is unsaved can fail if filling does
    // not change the flag.
    farm.SetSaved(true);
    // Reset last, so that notifications from the setup above are not counted against the single
    // one expected of the fill.
    root.Notifications = 0;

    TFarmGenerator().FillStandardFarm(farm);

    EXPECT_EQ(root.Notifications, 1);
    const TCalendar& cal = *farm.OwnCalendar();
    EXPECT_EQ(cal.Run().Start1Code(), 201207);
    EXPECT_EQ(cal.Display().Start1Code(), 201207);
    EXPECT_EQ(cal.Run().Count(), 12);
    EXPECT_TRUE(farm.General().LongTerm());
    EXPECT_EQ(farm.Name(), "Farm");
    EXPECT_TRUE(farm.HasDefaultName());
    EXPECT_FALSE(farm.Saved());
    EXPECT_FALSE(farm.Converted());
    EXPECT_TRUE(farm.General().LastUsedFileName().isEmpty());
    // The farm defaults.
    EXPECT_GT(farm.Feeds().Count(), 0);
    EXPECT_EQ(farm.Pastures().Count(), 3);
    ASSERT_GT(farm.Schedules().Count(), 0);

    for (const auto& [name, fee] :
         {std::pair{"Heifers by month (Calves)", 5.0f}, std::pair{"Heifers by month (Yearlings)", 8.0f}}) {
        // The cast gives null both for a missing contract and for one of another type, so the
        // assertion below covers the two cases before the pointer is used.
        auto* contract =
            dynamic_cast<TMonthlyContract*>(farm.Contracts().FindByName(QString::fromLatin1(name)));
        ASSERT_NE(contract, nullptr) << name;
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(contract->MonthlyFee(month), fee) << name << " " << month;
    }
    EXPECT_NE(farm.Contracts().FindByName(QStringLiteral("Cows by month")), nullptr);

    ASSERT_EQ(farm.Plans().Count(), 1);
    TPlan& plan = *farm.Plans().Plan();
    EXPECT_EQ(plan.Schedule(), farm.Schedules().GetPrice(0));
    // June 2013, the last of the twelve months that start at 201207.
    EXPECT_EQ(plan.CapValMonthCode(), 201306);
    EXPECT_EQ(plan.Enterprises().Count(), 0);
    ASSERT_EQ(plan.Blocks().Count(), 1);
    TBlock& block = *plan.Blocks().Blocks(0);
    EXPECT_FLOAT_EQ(block.Area(), 100);
    EXPECT_FLOAT_EQ(block.InitialPctGreen(), 85);
    EXPECT_FLOAT_EQ(block.InitialPctDead(), 15);
    // Listed from July, not January, because index i is read at CodeAt(i): 18 belongs to 201207,
    // 51 at index 5 to 201212, and 26 at index 11 to 201306.
    const std::array<float, 12> rates = {18, 15, 30, 60, 65, 51, 53, 51, 46, 38, 31, 26};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(block.GetPGRBase(CodeAt(i), 0), rates[static_cast<std::size_t>(i)]) << CodeAt(i);
}

namespace {

// What one standard enterprise should contain when built at its base count. Counts cover the whole
// enterprise, so an event moving from one mob to another would not show here.
struct TBuiltCase
{
    // The number passed to AddStandardEnterprise. It also decides the species expected in the
    // sweep.
    int Index;
    const char* Name;
    // Mob names in order, with their opening heads.
    std::vector<std::pair<const char*, int>> Mobs;
    // Events over all the mobs by type: sales, purchases, shearings,
    // deaths, transfers out, transfers in.
    std::array<int, 6> Events;
    int Matings;
};

// One row for each index from 0 to 14. In the first row, {5, 1, 6, 29, 4, 4} means 5 sales, 1
// purchase, 6 shearings, 29 deaths, 4 transfers out and 4 in. A mob added to or dropped from a row
// also changes the total of 42 checked after the sweep.
const TBuiltCase BuiltCases[] = {
    {0,
     "Breeding Ewes - Lambs Store",
     {{"Ewes", 1000}, {"Ewe Hoggets", 300}, {"Ewe Lambs", 0}, {"Mixed Lambs", 0}, {"Rams", 10}},
     {5, 1, 6, 29, 4, 4},
     1},
    {1,
     "Breeding Ewes - Lambs Prime",
     {{"Ewes", 1000}, {"Ewe Hoggets", 300}, {"Ewe Lambs", 0}, {"Mixed Lambs", 0}, {"Rams", 10}},
     {10, 1, 6, 34, 4, 4},
     1},
    {2,
     "Breeding Cows - Breed Replacements",
     {{"Cows", 100},
      {"2-Year Heifers", 31},
      {"1-Year Heifers", 40},
      {"Heifer Calves", 0},
      {"Steer Calves", 0},
      {"Bulls", 4}},
     {6, 1, 0, 4, 1, 1},
     2},
    {3,
     "Breeding Cows - Buy Replacements",
     {{"Cows", 100}, {"Heifer Calves", 0}, {"Steer Calves", 0}, {"Bulls", 2}},
     {5, 2, 0, 2, 0, 0},
     1},
    {4, "Bulls - 100 kg Calves to 18 mths", {{"Bull Calves", 0}, {"1-Year Bulls", 0}}, {3, 1, 0, 2, 0, 0}, 0},
    {5,
     "Bulls - 200 kg Weaners to 18 mths",
     {{"Bull Calves", 0}, {"1-Year Bulls", 0}},
     {3, 1, 0, 2, 0, 0},
     0},
    {6, "Bulls - Yearlings to 2 year old", {{"1-Year Bulls", 0}, {"2-Year Bulls", 0}}, {4, 2, 0, 2, 0, 0}, 0},
    {7, "Bulls - 18 mth to 2 year old", {{"1-Year Bulls", 0}, {"2-Year Bulls", 0}}, {4, 2, 0, 2, 0, 0}, 0},
    {8, "Heifers - Weaners to 18 mths", {{"Heifer Calves", 0}, {"1-Year Heifers", 0}}, {3, 1, 0, 1, 0, 0}, 0},
    {9,
     "Steers - Weaners to 2 year olds",
     {{"Steer Calves", 0}, {"1-Year Steers", 0}, {"2-Year Steers", 0}},
     {6, 1, 0, 2, 0, 0},
     0},
    {10, "Trading Lambs - Summer", {{"Mixed Lambs", 0}}, {10, 1, 1, 4, 0, 0}, 0},
    {11, "Trading Lambs - Winter", {{"Mixed Lambs", 0}, {"Mixed Hoggets", 0}}, {9, 2, 1, 6, 0, 0}, 0},
    {12, "Dairy Grazers - Calves", {{"Heifer Calves", 0}}, {0, 0, 0, 1, 1, 1}, 0},
    {13,
     "Dairy Grazers - Yearlings",
     {{"Heifer Calves", 0}, {"1-Year Heifers", 0}, {"Bulls", 0}},
     {0, 0, 0, 1, 3, 2},
     1},
    {14, "Dairy Grazers - Winter Cows", {{"Cows", 0}, {"Cows2", 100}}, {0, 0, 0, 0, 1, 1}, 1},
};

} // namespace

TEST_F(FarmGeneratorTest, EachStandardEnterpriseHasItsMobsOpeningsEventsAndMatings)
{
    // Must stay in the order of TBuiltCase::Events, since the two are matched by position alone.
    constexpr std::array<TMobEventType, 6> types = {etSale,  etPurchase,    etShear,
                                                    etDeath, etTransferOut, etTransferIn};
    int mobs = 0;
    for (const TBuiltCase& c : BuiltCases) {
        SCOPED_TRACE(c.Name);
        TEnterprise& enterprise = AddBase(c.Index);
        EXPECT_EQ(enterprise.Name(), c.Name);
        // Indexes 0, 1, 10 and 11 are the sheep enterprises. The dairy grazers, 12 to 14, count as
        // beef.
        EXPECT_EQ(enterprise.Species(), (c.Index <= 1 || c.Index == 10 || c.Index == 11) ? spSheep : spBeef);
        std::vector<std::pair<QString, int>> built;
        std::array<int, 6> events{};
        int matings = 0;
        for (TMob* mob : MobsOf(enterprise)) {
            built.emplace_back(mob->Name(), mob->Events().Initial().Adult().Number());
            for (std::size_t t = 0; t < types.size(); ++t)
                events[t] += static_cast<int>(EventsOf(*mob, types[t]).size());
            matings += mob->Matings().Count();
        }
        // The table holds C strings, so the names are converted to QString first; comparing the
        // vectors then checks names, openings, order and number of mobs at once.
        std::vector<std::pair<QString, int>> expected;
        for (const auto& [name, opening] : c.Mobs)
            expected.emplace_back(QString::fromLatin1(name), opening);
        EXPECT_EQ(built, expected);
        EXPECT_EQ(events, c.Events);
        EXPECT_EQ(matings, c.Matings);
        mobs += static_cast<int>(built.size());
    }
    EXPECT_EQ(mobs, 42);
    // All the enterprises went into the one plan of this test's farm, so none replaced an earlier
    // one.
    EXPECT_EQ(Plan().Enterprises().Count(), 15);
}

TEST_F(FarmGeneratorTest, MobsTakeTheirClassesAgesLinksAndGains)
{
    TEnterprise& ewes = AddBase(0);
    TMob& ewe = MobNamed(ewes, QStringLiteral("Ewes"));
    EXPECT_TRUE(ewe.MixedAge());
    EXPECT_EQ(ewe.Sex(), sxEwe);
    EXPECT_FLOAT_EQ(ewe.Events().Initial().Adult().LiveWt(), 65);
    // Casting to a reference throws if the mob is not a TSheep, so this line also checks the mob's
    // type.
    EXPECT_FLOAT_EQ(dynamic_cast<TSheep&>(ewe).AdjustWool(), 1.1f);
    EXPECT_FLOAT_EQ(ewe.Bwg(201207), -0.025f);
    EXPECT_FLOAT_EQ(ewe.Bwg(201306), -0.027f);
    TMob& hoggets = MobNamed(ewes, QStringLiteral("Ewe Hoggets"));
    EXPECT_EQ(hoggets.StartAge(), 10);
    // Links are compared by address, which shows that they point to the mob in this same
    // enterprise and not to another of the same name.
    EXPECT_EQ(hoggets.OtherMob(), &MobNamed(ewes, QStringLiteral("Ewe Lambs")));
    EXPECT_EQ(hoggets.OpenState(), osAged);
    // January still has a gain and February has none, which agrees with the hoggets' transfers to
    // the ewes dated 31 January 2013.
    EXPECT_FLOAT_EQ(hoggets.Bwg(201301), 0.01f);
    EXPECT_FLOAT_EQ(hoggets.Bwg(201302), 0);
    EXPECT_EQ(MobNamed(ewes, QStringLiteral("Mixed Lambs")).Sex(), sxMixedSheep);

    ASSERT_EQ(ewe.Matings().Count(), 1);
    TMating& mating = *ewe.Matings().Matings(0);
    EXPECT_EQ(mating.MateDate(), EncodeDate(2013, 3, 16));
    EXPECT_EQ(mating.LactDays(), 100);
    // Weaned males and females go to different mobs: the males join the mixed lambs, while the
    // females go to the ewe lambs.
    EXPECT_EQ(mating.Wean().MobMale(), &MobNamed(ewes, QStringLiteral("Mixed Lambs")));
    EXPECT_EQ(mating.Wean().MobFemale(), &MobNamed(ewes, QStringLiteral("Ewe Lambs")));

    TEnterprise& cows = AddBase(2);
    TMob& cow = MobNamed(cows, QStringLiteral("Cows"));
    const TMobClass& cowClass = cow.MobClass();
    EXPECT_EQ(cowClass.SireBreed().Breed(), brHereford);
    EXPECT_EQ(cowClass.DamBreed().Breed(), brAngus);
    ASSERT_EQ(cow.Matings().Count(), 1);
    EXPECT_EQ(cow.Matings().Matings(0)->Mate().SireBreed().Breed(), brHereford);
    TMob& bulls = MobNamed(cows, QStringLiteral("Bulls"));
    const std::vector<TMobEvent*> bought = EventsOf(bulls, etPurchase);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_TRUE(static_cast<TAcquire*>(bought[0])->Adult().HasActualPrice());
}

// Relies on the fixture's fill, which puts the contracts looked up here into the farm.
TEST_F(FarmGeneratorTest, DairyGrazersAreGrazedOnUnderTheirContracts)
{
    TEnterprise& calves = AddBase(12);
    TMob& calf = MobNamed(calves, QStringLiteral("Heifer Calves"));
    EXPECT_EQ(calf.Ownership(), osGrazedOn);
    ASSERT_NE(calf.Contract(), nullptr);
    EXPECT_EQ(calf.Contract()->Name(), "Heifers by month (Calves)");

    TEnterprise& cows = AddBase(14);
    TMob& cow = MobNamed(cows, QStringLiteral("Cows2"));
    ASSERT_NE(cow.Contract(), nullptr);
    EXPECT_EQ(cow.Contract()->Name(), "Cows by month");
    EXPECT_TRUE(cow.ExcludeHealth());
    EXPECT_EQ(cow.OtherMob(), &MobNamed(cows, QStringLiteral("Cows")));
    // Off the farm: the transfers name no mob.
    const std::vector<TMobEvent*> out = EventsOf(cow, etTransferOut);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(static_cast<TTransferOut*>(out[0])->Dest().OffFarm());
}

// Uses a farm that is only cleared, not filled, because the fixture would supply the contract. The
// mob must still be built and marked as grazed on, with a null contract.
TEST(FarmGenerator, AContractTheFarmLacksLeavesTheMobWithout)
{
    TTempSettings settings;
    TManualClock clock;
    TFarm farm;
    farm.Clear();
    TFarmGenerator generator;
    TEnterprise& calves = *generator.AddStandardEnterprise(farm, 12, 100);
    ASSERT_EQ(calves.Mobs().Count(), 1);
    EXPECT_EQ(calves.Mobs().Mobs(0)->Contract(), nullptr);
    EXPECT_EQ(calves.Mobs().Mobs(0)->Ownership(), osGrazedOn);
}

TEST_F(FarmGeneratorTest, QuirksOfTheStandardDataAreKept)
{
    // The second transfer of each pair is there, though nothing is left for
    // it to move.
    TEnterprise& ewes = AddBase(0);
    const std::vector<TMobEvent*> hoggetsOut =
        EventsOf(MobNamed(ewes, QStringLiteral("Ewe Hoggets")), etTransferOut);
    ASSERT_EQ(hoggetsOut.size(), 2u);
    for (TMobEvent* event : hoggetsOut) {
        EXPECT_EQ(event->EventDate(), EncodeDate(2013, 1, 31));
        EXPECT_EQ(static_cast<TTransferOut*>(event)->Dest().Mob().Name(), "Ewes");
    }
    EXPECT_EQ(EventsOf(MobNamed(ewes, QStringLiteral("Ewe Lambs")), etTransferOut).size(), 2u);

    // The yearlings' calves leave on 30 April and arrive on 1 May.
    TEnterprise& yearlings = AddBase(13);
    TMob& calves = MobNamed(yearlings, QStringLiteral("Heifer Calves"));
    const std::vector<TMobEvent*> in = EventsOf(calves, etTransferIn);
    const std::vector<TMobEvent*> out = EventsOf(calves, etTransferOut);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(in[0]->EventDate(), EncodeDate(2013, 5, 1));
    EXPECT_EQ(out[0]->EventDate(), EncodeDate(2013, 4, 30));
    EXPECT_LT(out[0]->EventDate(), in[0]->EventDate());
}

// Gives the unscaled figures, 50 deaths and sales of 180 and 30, that the half-count test below
// divides by two.
TEST_F(FarmGeneratorTest, AtItsBaseCountAnEnterpriseIsUnscaled)
{
    TEnterprise& ewes = AddBase(0);
    TMob& ewe = MobNamed(ewes, QStringLiteral("Ewes"));
    EXPECT_EQ(DeathTotal(ewe), 50);
    const std::vector<TMobEvent*> sales = EventsOf(ewe, etSale);
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(static_cast<TDisposeEvent*>(sales[0])->Sell().Number(), 180);
    EXPECT_EQ(static_cast<TDisposeEvent*>(sales[1])->Sell().Number(), 30);
}

// The base count is 1000 ewes, so 500 scales by 0.5: 300 hoggets become 150, 10 rams become 5, and
// sales of 180 and 30 become 90 and 15.
TEST_F(FarmGeneratorTest, AtHalfItsBaseCountEveryNumberHalves)
{
    TEnterprise& ewes = Add(0, 500);
    TMob& ewe = MobNamed(ewes, QStringLiteral("Ewes"));
    EXPECT_EQ(ewe.Events().Initial().Adult().Number(), 500);
    EXPECT_EQ(MobNamed(ewes, QStringLiteral("Ewe Hoggets")).Events().Initial().Adult().Number(), 150);
    EXPECT_EQ(MobNamed(ewes, QStringLiteral("Rams")).Events().Initial().Adult().Number(), 5);
    const std::vector<TMobEvent*> sales = EventsOf(ewe, etSale);
    EXPECT_EQ(static_cast<TDisposeEvent*>(sales[0])->Sell().Number(), 90);
    EXPECT_EQ(static_cast<TDisposeEvent*>(sales[1])->Sell().Number(), 15);
    // 50 deaths a year halve to 25, though each month's halves to the even
    // number (2.5 to 2, 1.5 to 2) and those sum to 24.
    EXPECT_EQ(DeathTotal(ewe), 25);
    // 15 halves to 7.5, and to the even number 8.
    EXPECT_EQ(DeathTotal(MobNamed(ewes, QStringLiteral("Ewe Hoggets"))), 8);
    EXPECT_EQ(DeathTotal(MobNamed(ewes, QStringLiteral("Rams"))), 2);
    const std::vector<TMobEvent*> rams = EventsOf(MobNamed(ewes, QStringLiteral("Rams")), etPurchase);
    EXPECT_EQ(static_cast<TAcquire*>(rams[0])->Adult().Number(), 2);
    // The sale event of the ewe lambs also records how many are kept. The 150 kept equal the
    // halved opening of the ewe hoggets.
    const std::vector<TMobEvent*> kept = EventsOf(MobNamed(ewes, QStringLiteral("Ewe Lambs")), etSale);
    EXPECT_EQ(static_cast<TDisposeEvent*>(kept[0])->Keep().Number(), 150);
}

TEST_F(FarmGeneratorTest, TwoCallsGiveTwoEnterprisesOfOneNameAndTraceEach)
{
    // The trace accumulates, so it is emptied first to leave just what the two calls below write.
    Farm.SetTrace(QString());
    TEnterprise& first = Add(9, 100);
    TEnterprise& second = Add(9, 100);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Name(), "Steers - Weaners to 2 year olds");
    EXPECT_EQ(second.Name(), first.Name());
    EXPECT_EQ(Plan().Enterprises().Count(), 2);
    // Each call appends SE1SE1ASE2SE3SE4, so two calls give that sequence twice, with no steps
    // interleaved or skipped.
    EXPECT_EQ(Farm.Trace(), "SE1SE1ASE2SE3SE4SE1SE1ASE2SE3SE4");
}

TEST_F(FarmGeneratorTest, AnIndexOutsideTheTableAddsAnEmptyEnterpriseNamedByTheList)
{
    // The nearest indexes outside the valid 0 to 14, one on each side.
    for (int index : {-1, 15}) {
        Farm.SetTrace(QString());
        TEnterprise& enterprise = Add(index, 100);
        // Only the start of the name is checked, since the rest is left to the list that names it.
        EXPECT_TRUE(enterprise.Name().startsWith(QLatin1String("Enterprise"))) << index;
        EXPECT_EQ(enterprise.Mobs().Count(), 0) << index;
        EXPECT_EQ(Farm.Trace(), "SE1SE1ASE2SE3SE4") << index;
    }
    EXPECT_TRUE(TFarmGenerator::StandardEnterpriseName(15).isEmpty());
    EXPECT_EQ(TFarmGenerator::StandardBaseCount(-1), 0);
}

TEST_F(FarmGeneratorTest, EnterprisesGoToTheActualWhenTheFarmHasOne)
{
    // Has to come before the enterprise is added, as the generator chooses between actual and plan
    // when it is called.
    Farm.Plans().Normalise(true);
    ASSERT_TRUE(Farm.Plans().HasActual());
    AddBase(4);
    EXPECT_EQ(Farm.Plans().Actual()->Enterprises().Count(), 1);
    EXPECT_EQ(Farm.Plans().Plan()->Enterprises().Count(), 0);
}

// Reads the tables directly, with no farm, so a misspelt mob name is reported with its enterprise
// even if no other test looks at that row.
TEST(StandardData, EveryMobTheTablesNameIsAMobOfTheVariant)
{
    using namespace StandardData;
    for (const TEnterpriseRow& row : Enterprises()) {
        SCOPED_TRACE(row.Name);
        // Variants is a bit mask and row.Variant a bit number: for variant 1 the test is against 1
        // << 1, which is 2, so a mask of 3 matches variants 0 and 1, and a mask of 1 matches
        // variant 0 alone.
        const auto in = [&](std::uint8_t Variants) { return (Variants & (1 << row.Variant)) != 0; };
        // Holds std::string so that names are compared by their text; a set of const char* would
        // compare addresses. A name may recur in a group under different variants, but not twice
        // within one.
        std::set<std::string> mobs;
        for (const TMobRow& m : row.Group->Mobs) {
            if (in(m.Variants)) {
                EXPECT_TRUE(mobs.insert(m.Name).second) << "twice: " << m.Name;
            }
        }
        // Gathered only after the mob set is complete, and over the rows of this variant, so a row
        // may name a mob that stands later in the table.
        std::vector<const char*> named;
        for (const TMobRow& m : row.Group->Mobs) {
            if (in(m.Variants) && m.AgesFrom)
                named.push_back(m.AgesFrom);
        }
        for (const TEventRow& e : row.Group->Events) {
            if (in(e.Variants))
                named.insert(named.end(), {e.Mob, e.DestMob});
        }
        for (const TMatingRow& m : row.Group->Matings) {
            if (in(m.Variants))
                named.insert(named.end(), {m.Mob, m.MobMale, m.MobFemale});
        }
        for (const TGainRow& g : row.Group->Gains) {
            if (in(g.Variants))
                named.push_back(g.Mob);
        }
        for (const char* name : named) {
            // Event and mating rows may leave a mob name null, and those are passed over here
            // instead of at each place where names are gathered.
            if (name) {
                EXPECT_EQ(mobs.count(name), 1u) << name;
            }
        }
    }
}
