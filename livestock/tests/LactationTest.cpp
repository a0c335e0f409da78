/*
 * Checks how TLactation spreads offspring over dams as dry, single, twin and triplet counts plus
 * orphans, and how building, drafting and direct writes move animals between them. A test sets a
 * state with Made or Build, runs operations on it and compares all five counts at once through
 * CountsOf. Lamb drafting is also held against a plain step-by-step model over many small mobs.
 * Counts near the 32-bit limit must come out right or raise an error.
 */
#include "livestock/Lactation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

struct TCounts
{
    // The tests fill these by position, so their order matters: {1, 50, 47, 2, 0} is 100 dams with
    // 50 + 94 + 6 = 150 offspring. The first four count dams, the last counts young.
    std::int32_t Dries;
    std::int32_t Singles;
    std::int32_t Twins;
    std::int32_t Triplets;
    std::int32_t Orphans;
    bool operator==(const TCounts&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TCounts
// for failures to show labelled counts.
void PrintTo(const TCounts& C, std::ostream* Out)
{
    *Out << "(" << C.Dries << " dry, " << C.Singles << " single, " << C.Twins << " twin, " << C.Triplets
         << " triplet, " << C.Orphans << " orphan)";
}

TCounts CountsOf(const TLactation& L)
{
    return {L.Dries(), L.Singles(), L.Twins(), L.Triplets(), L.Orphans()};
}

TLactation Made(const TCounts& C, TSpecies Species = spSheep)
{
    TLactation lactation(Species);
    lactation.SetDries(C.Dries);
    lactation.SetSingles(C.Singles);
    lactation.SetTwins(C.Twins);
    lactation.SetTriplets(C.Triplets);
    lactation.SetOrphans(C.Orphans);
    return lactation;
}

TEST(Lactation, BuildGivesTheLitterMix)
{
    struct TCase
    {
        TSpecies Species;
        std::int32_t Adults;
        std::int32_t Offspring;
        TCounts Counts;
    };
    // Forty lambs on 10 ewes fill ten triplet litters and leave 10 orphans. Beef cows take one
    // calf each, and the 2 calves beyond ten cows are dropped, not orphaned. Without adults no
    // offspring are kept at all.
    const TCase cases[] = {
        {spSheep, 100, 150, {1, 50, 47, 2, 0}}, {spSheep, 100, 50, {51, 48, 1, 0, 0}},
        {spSheep, 10, 40, {0, 0, 0, 10, 10}},   {spSheep, 10, 0, {10, 0, 0, 0, 0}},
        {spSheep, 0, 5, {0, 0, 0, 0, 0}},       {spBeef, 10, 12, {0, 10, 0, 0, 0}},
        {spDeer, 10, 7, {3, 7, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        TLactation lactation(c.Species);
        // Orphans from before must not survive Build, or every row would be off by 3.
        lactation.SetOrphans(3);
        lactation.Build(c.Adults, c.Offspring);
        EXPECT_EQ(CountsOf(lactation), c.Counts) << c.Adults << " with " << c.Offspring;
    }
    TLactation sheep;
    sheep.Build(100, 150);
    EXPECT_EQ(sheep.Offspring(), 150);
    EXPECT_DOUBLE_EQ(sheep.Percent(), 150);
}

TEST(Lactation, BuildFromScanTakesTheScannedShares)
{
    TLactation lactation;
    lactation.BuildFromScan(200, 10, 50, 30, 10);
    // The shares are percentages of the 200 adults, so 10, 50, 30 and 10 give 20, 100, 60 and 20.
    // The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(CountsOf(lactation), (TCounts{20, 100, 60, 20, 0}));
    lactation.BuildFromScan(15, 0, 0, 0, 0);
    EXPECT_EQ(CountsOf(lactation), (TCounts{15, 0, 0, 0, 0}));
}

TEST(Lactation, AddCombinesABuiltState)
{
    TLactation lactation = Made({1, 0, 0, 0, 0});
    lactation.Add(100, 150);
    EXPECT_EQ(CountsOf(lactation), (TCounts{2, 50, 47, 2, 0}));
}

TEST(Lactation, DraftingAllAdultsTakesEveryOffspring)
{
    TLactation lactation = Made({5, 20, 10, 2, 3});
    EXPECT_EQ(lactation.DraftRandom(37), 49);
    EXPECT_EQ(CountsOf(lactation), (TCounts{0, 0, 0, 0, 0}));
    EXPECT_EQ(lactation.DraftRandom(5), 0) << "nothing left";
}

TEST(Lactation, DraftRandomTakesAShareOfEveryLitter)
{
    TLactation lactation = Made({10, 40, 40, 10, 0});
    const std::int32_t taken = lactation.DraftRandom(50);
    EXPECT_EQ(lactation.Adults(), 50);
    EXPECT_EQ(taken, 75);
    EXPECT_EQ(lactation.Offspring(), 75);
    EXPECT_EQ(CountsOf(lactation), (TCounts{5, 20, 20, 5, 0}));
}

TEST(Lactation, DraftingAllOffspringLeavesEveryDamDry)
{
    TLactation lactation = Made({5, 20, 10, 2, 3});
    EXPECT_EQ(lactation.DraftLambs(100), 49);
    EXPECT_EQ(CountsOf(lactation), (TCounts{37, 0, 0, 0, 0}));
}

TEST(Lactation, DraftLambsReachesTheTarget)
{
    TLactation lactation = Made({0, 10, 10, 10, 0});
    EXPECT_EQ(lactation.DraftLambs(25), 25);
    EXPECT_EQ(lactation.Offspring(), 35);
    EXPECT_EQ(lactation.Adults(), 30);
    TLactation orphans = Made({4, 0, 0, 0, 6});
    EXPECT_EQ(orphans.DraftLambs(2), 2);
    EXPECT_EQ(CountsOf(orphans), (TCounts{4, 0, 0, 0, 4}));
}

TEST(Lactation, DraftAdultsKeepsEveryOffspring)
{
    TLactation lactation = Made({10, 40, 40, 10, 0});
    // The result is the number of offspring taken, none here. The 50 ewes left hold all 150 lambs
    // only as triplets, three each, which is why no orphan appears.
    EXPECT_EQ(lactation.DraftAdults(50), 0);
    EXPECT_EQ(lactation.Adults(), 50);
    EXPECT_EQ(lactation.Offspring(), 150);
    EXPECT_EQ(lactation.Orphans(), 0);

    TLactation cattle = Made({2, 8, 0, 0, 0}, spBeef);
    cattle.DraftAdults(6);
    EXPECT_EQ(cattle.Adults(), 4);
    EXPECT_EQ(cattle.Twins(), 0) << "one calf a cow";
    EXPECT_EQ(cattle.Offspring(), 8);
    EXPECT_EQ(cattle.Orphans(), 4);
}

TEST(Lactation, DraftLactAndDries)
{
    TLactation lactation = Made({10, 20, 20, 0, 2});
    // Half of the 40 rearing dams go, 10 with singles and 10 with twins, taking 30 young. The
    // orphans leave only with the last rearing dams: 10 + 20 + 2 = 32 in the second call.
    EXPECT_EQ(lactation.DraftLact(20), 30);
    EXPECT_EQ(CountsOf(lactation), (TCounts{10, 10, 10, 0, 2}));
    EXPECT_EQ(lactation.DraftLact(50), 32);
    EXPECT_EQ(CountsOf(lactation), (TCounts{10, 0, 0, 0, 0}));
    lactation.DraftDries(4);
    EXPECT_EQ(lactation.Dries(), 6);
    TLactation plus = Made({3, 10, 0, 0, 0});
    plus.DraftDriesPlus(5);
    EXPECT_EQ(plus.Adults(), 8);
    EXPECT_EQ(plus.Dries(), 0);
    EXPECT_EQ(plus.Offspring(), 10);
}

TEST(Lactation, WritingAdultsAndOffspring)
{
    TLactation lactation = Made({2, 5, 3, 0, 0});
    // Going from 10 adults to 6 removes the 2 dries first and then 2 singles with their lambs, so
    // offspring fall from 11 to 9.
    lactation.SetAdults(6);
    EXPECT_EQ(CountsOf(lactation), (TCounts{0, 3, 3, 0, 0}));
    lactation.SetOffspring(14);
    EXPECT_EQ(CountsOf(lactation), (TCounts{0, 0, 4, 2, 0}));
    lactation.SetOffspring(20);
    EXPECT_EQ(CountsOf(lactation), (TCounts{0, 0, 0, 6, 2}));
    lactation.ApplyLoss(50);
    EXPECT_EQ(lactation.Offspring(), 10);

    TLactation cattle = Made({4, 2, 0, 0, 0}, spBeef);
    cattle.SetOffspring(9);
    EXPECT_EQ(CountsOf(cattle), (TCounts{0, 6, 0, 0, 3}));
}

TEST(Lactation, AMobNearTheLimitOfACountIsBuiltWithoutOverflow)
{
    TLactation ewes(spSheep);
    ewes.Build(2'000'000'000, 0);
    EXPECT_EQ(ewes.Dries(), 2'000'000'000);
    EXPECT_EQ(ewes.Offspring(), 0);
}

TEST(Lactation, DriesTakeUpWhatTheDamsTakenCarriedALitterAtATime)
{
    TLactation partial = Made({10, 1, 0, 10, 0});
    // The 9 taken are 5 dries, the single and 3 triplet dams, leaving 5 dries and 10 lambs to
    // place. Whole litters go first: three dries take three lambs each and a fourth takes the last
    // one, so one stays dry.
    partial.DraftAdults(9);
    EXPECT_EQ(CountsOf(partial), (TCounts{1, 1, 0, 10, 0})) << "three full litters and one of one";
    TLactation short_ = Made({10, 0, 0, 10, 0});
    // Nine ewes remain for 30 lambs; at three each they hold 27, and 3 become orphans.
    short_.DraftAdults(11);
    EXPECT_EQ(CountsOf(short_), (TCounts{0, 0, 0, 9, 3})) << "the dries run out: orphans";

    // Hundreds of millions of dams are no slower than ten.
    TLactation large = Made({1'000'000'000, 0, 0, 300'000'000, 0});
    large.DraftAdults(650'000'000);
    EXPECT_EQ(large.Adults(), 650'000'000);
    EXPECT_EQ(large.Offspring(), 900'000'000);
}

// DraftLambs as a sheep's tallies make it one step at a time, to hold the
// tallies' own against.
TCounts DraftLambsStepByStep(TCounts C, std::int32_t X)
{
    const auto offspring = [&C] { return C.Orphans + C.Singles + 2 * C.Twins + 3 * C.Triplets; };
    const std::int32_t before = offspring();
    if (X <= 0 || before <= 0)
        return C;
    if (X >= before)
        return {C.Dries + C.Singles + C.Twins + C.Triplets, 0, 0, 0, 0};
    const std::int32_t target = before - X;
    const auto f = static_cast<float>(static_cast<double>(X) / before);
    const auto round = [](double Value) { return static_cast<std::int32_t>(std::nearbyint(Value)); };
    // Each class hands its share f down to the next, and dams just moved down count in the next
    // share. Drafting 25 from {0, 10, 10, 10, 0} gives f = 25/60, moves of 4, 6 and 7, and so {7,
    // 9, 8, 6, 0} with 43 offspring, still above the target of 35.
    std::int32_t d = round(static_cast<double>(C.Triplets) * f);
    C.Triplets -= d;
    C.Twins += d;
    d = round(static_cast<double>(C.Twins) * f);
    C.Twins -= d;
    C.Singles += d;
    d = round(static_cast<double>(C.Singles) * f);
    C.Singles -= d;
    C.Dries += d;
    // Rounding can leave too many offspring. Every single move removes exactly one, so testing the
    // total before each move stops on the target; the example ends at {9, 10, 8, 3, 0}. Orphans
    // are touched only once no litter is left.
    while (offspring() > target) {
        if (C.Triplets > 0) {
            --C.Triplets;
            ++C.Twins;
        }
        if (offspring() > target && C.Twins > 0) {
            --C.Twins;
            ++C.Singles;
        }
        if (offspring() > target && C.Singles > 0) {
            --C.Singles;
            ++C.Dries;
        }
        if (offspring() > target && C.Singles + C.Twins + C.Triplets == 0)
            C.Orphans -= offspring() - target;
    }
    // The opposite case, where rounding took too many: each move up a class gives one offspring
    // back.
    while (offspring() < target) {
        if (C.Dries > 0) {
            --C.Dries;
            ++C.Singles;
        }
        if (offspring() < target && C.Singles > 0) {
            --C.Singles;
            ++C.Twins;
        }
        if (offspring() < target && C.Twins > 0) {
            --C.Twins;
            ++C.Triplets;
        }
        if (offspring() < target && C.Dries == 0 && C.Singles == 0 && C.Twins == 0)
            C.Orphans += target - offspring();
    }
    return C;
}

TEST(Lactation, DraftLambsTakesItsStepsAtOnceAsOneByOne)
{
    for (int set = 0; set < 6 * 6 * 6 * 6 * 3; ++set) {
        // The digits of set are the counts, base 6 for the dams and 0 to 2 for orphans: set 1000
        // gives {4, 4, 3, 4, 0}. This covers all 3888 mixes.
        const TCounts counts{set % 6, set / 6 % 6, set / 36 % 6, set / 216 % 6, set / 1296 % 3};
        const std::int32_t offspring = Made(counts).Offspring();
        for (std::int32_t x = 0; x <= offspring; ++x) {
            TLactation lactation = Made(counts);
            lactation.DraftLambs(x);
            ASSERT_EQ(CountsOf(lactation), DraftLambsStepByStep(counts, x))
                << ::testing::PrintToString(counts) << " less " << x;
        }
    }
    // Half of a billion lambs goes in a few steps.
    TLactation large = Made({0, 200'000'000, 150'000'000, 100'000'000, 0});
    const std::int32_t before = large.Offspring();
    EXPECT_EQ(large.DraftLambs(400'000'000), 400'000'000);
    EXPECT_EQ(large.Offspring(), before - 400'000'000);
    EXPECT_EQ(large.Adults(), 450'000'000);
}

TEST(Lactation, TalliesBeyond32BitsRaiseAnErrorRatherThanWrap)
{
    const TCounts half{1'500'000'000, 0, 0, 0, 0};
    TLactation herd = Made(half);
    EXPECT_THROW(herd.Combine(Made(half)), std::overflow_error);
    // Two halves make 3,000,000,000, above the limit of 2,147,483,647. The failed Combine must not
    // leave some counts already added.
    EXPECT_EQ(CountsOf(herd), half) << "left as it was";
    EXPECT_THROW(herd.Add(1'500'000'000, 0), std::overflow_error);

    TLactation triplets = Made({0, 0, 0, 800'000'000, 0});
    EXPECT_EQ(triplets.Adults(), 800'000'000);
    EXPECT_THROW((void)triplets.Offspring(), std::overflow_error);
    EXPECT_THROW((void)Made({2'000'000'000, 200'000'000, 0, 0, 0}).Adults(), std::overflow_error);

    TLactation ewes(spSheep);
    EXPECT_THROW(ewes.Add(2'000'000'000, 1e10), std::overflow_error) << "a percentage no count can hold";
}

} // namespace
