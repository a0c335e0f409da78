#include "livestock/Lactation.h"

#include <gtest/gtest.h>

namespace {

struct TCounts
{
    std::int32_t Dries;
    std::int32_t Singles;
    std::int32_t Twins;
    std::int32_t Triplets;
    std::int32_t Orphans;
    bool operator==(const TCounts&) const = default;
};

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
    const TCase cases[] = {
        {spSheep, 100, 150, {1, 50, 47, 2, 0}}, {spSheep, 100, 50, {51, 48, 1, 0, 0}},
        {spSheep, 10, 40, {0, 0, 0, 10, 10}},   {spSheep, 10, 0, {10, 0, 0, 0, 0}},
        {spSheep, 0, 5, {0, 0, 0, 0, 0}},       {spBeef, 10, 12, {0, 10, 0, 0, 0}},
        {spDeer, 10, 7, {3, 7, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        TLactation lactation(c.Species);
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

} // namespace
