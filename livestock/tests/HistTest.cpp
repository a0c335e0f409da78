/*
 * Pins down the arithmetic of THist, which keeps amounts in numbered bins of one width together
 * with a carry, the fraction of a bin by which the mean lies off the bins' own. Tests fill a
 * histogram with MakeHist, run one operation and compare the bins through BinsOf, often exactly,
 * since whole animals must neither appear nor vanish. Others cover drafting, growth through
 * TLwgSolver, the byte layout of the file, and the copies that keep or drop the carry and the
 * change handler. Where rounding draws at random, the seed outside has to come through unchanged.
 */
#include "livestock/Hist.h"

#include "core/stream/Errors.h"
#include "core/undo/Random.h"
#include "core/undo/UndoHist.h"
#include "livestock/LwgSolver.h"
#include "livestock/NumList.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

using TBins = std::map<std::int32_t, float>;

// Bins well beyond every test's.
constexpr std::int32_t ScanLow = -2000;
// Both ends are scanned, and a bin outside them would go unseen by BinsOf.
constexpr std::int32_t ScanHigh = 2000;

// The order matters: a later change of width would regroup the bins, and the discrete setting
// rounds what is already there. The result has no carry unless that rounding leaves one.
THist MakeHist(const TBins& Bins, float Width = 1, bool Discrete = false)
{
    THist hist;
    hist.SetUnitsPerBin(Width);
    for (const auto& [bin, amount] : Bins)
        hist.SetPrivateData(bin, amount);
    hist.SetDiscrete(Discrete);
    return hist;
}

// Every bin that holds something, negative amounts included.
TBins BinsOf(const THist& Hist)
{
    TBins bins;
    for (std::int32_t i = ScanLow; i <= ScanHigh; ++i)
        if (Hist.Data(i) != 0)
            bins[i] = Hist.Data(i);
    return bins;
}

// Both Low and High are filled, so 40 to 49 makes ten bins.
TBins Uniform(std::int32_t Low, std::int32_t High, float Amount)
{
    TBins bins;
    for (std::int32_t i = Low; i <= High; ++i)
        bins[i] = Amount;
    return bins;
}

// True for a histogram without amounts, so callers check the count or the bins as well.
bool AllWhole(const THist& Hist)
{
    for (const auto& [bin, amount] : BinsOf(Hist))
        if (amount != std::nearbyint(amount))
            return false;
    return true;
}

TEST(Hist, EmptyReadsZero)
{
    const THist hist;
    EXPECT_EQ(hist.Count(), 0);
    EXPECT_EQ(hist.Mean(), 0);
    EXPECT_EQ(hist.MinBin(), 0);
    EXPECT_EQ(hist.MaxBin(), 0);
    EXPECT_EQ(hist.Variance(), 0);
    EXPECT_EQ(hist.CV(), 0);
    EXPECT_FALSE(hist.NotEmpty());
    EXPECT_EQ(hist.UnitsPerBin(), 1);
}

TEST(Hist, NormalFillsFourStandardDeviations)
{
    struct TCase
    {
        float Width;
        std::int32_t MinBin;
        std::int32_t MaxBin;
    };
    // Four deviations of 5 on either side of 50 reach from 30 to 70, which is bins 30 to 70 at
    // width 1 and bins 3 to 7 at width 10.
    for (const TCase& c : {TCase{1, 30, 70}, TCase{10, 3, 7}}) {
        THist hist;
        hist.SetUnitsPerBin(c.Width);
        hist.SetNormal(50, 5, 100);
        EXPECT_EQ(hist.MinBin(), c.MinBin) << c.Width;
        EXPECT_EQ(hist.MaxBin(), c.MaxBin) << c.Width;
        EXPECT_NEAR(hist.Count(), 100, 1e-3) << c.Width;
        EXPECT_NEAR(hist.Mean(), 50, 1e-3) << c.Width;
        EXPECT_LE(std::abs(hist.Carry()), 1) << c.Width;
    }
    THist narrow;
    narrow.SetNormal(50, 5, 100);
    EXPECT_NEAR(narrow.StDev(), 5, 0.05);
}

TEST(Hist, NormalWithoutSpreadFillsOneBinAndNegativeSpreadNone)
{
    THist hist;
    hist.SetUnitsPerBin(10);
    // 47 falls in bin 4, whose middle is 45. The mean still reads 47 because the missing 2 units
    // are carried as 0.2 of a bin.
    hist.SetNormal(47, 0, 20);
    EXPECT_EQ(BinsOf(hist), (TBins{{4, 20}}));
    EXPECT_FLOAT_EQ(hist.Mean(), 47);
    // The earlier 20 animals must go too: a refused spread leaves an empty histogram, not the old
    // one.
    hist.SetNormal(47, -1, 20);
    EXPECT_FALSE(hist.NotEmpty());
}

TEST(Hist, DiscreteRoundingCarriesTheRemainder)
{
    THist hist = MakeHist({{3, 10.4f}, {4, 9.6f}});
    // 10.4 rounds to 10 and hands on 0.4, which lifts the 9.6 in the next bin to 10.
    hist.SetDiscrete(true);
    EXPECT_EQ(BinsOf(hist), (TBins{{3, 10}, {4, 10}}));
}

TEST(Hist, DiscreteRoundingRestoresTheTotalTheSameWayEveryTime)
{
    // 0.5 rounds to 0, 1.0 stays, 0.5 rounds to 0: one animal short of the
    // rounded total of 2, which goes to a bin drawn at random.
    std::optional<TBins> first;
    for (std::uint32_t seed : {1u, 77u, 123456u}) {
        const TRandSeedScope seeded(seed);
        THist hist = MakeHist({{0, 0.5f}, {1, 0.5f}, {2, 0.5f}});
        hist.SetDiscrete(true);
        EXPECT_EQ(RandSeed, seed) << "the seed is restored";
        EXPECT_EQ(hist.Count(), 2);
        EXPECT_TRUE(AllWhole(hist));
        // The first seed's result is the reference for the others, so the test does not fix which
        // bin gets the odd animal.
        if (!first)
            first = BinsOf(hist);
        EXPECT_EQ(BinsOf(hist), *first) << "whatever the seed before";
    }
}

TEST(Hist, DiscreteNormalIsWholeAndKeepsItsMean)
{
    THist hist;
    // Set before the fill, so that SetNormal itself has to deliver whole amounts that add up to
    // exactly 100.
    hist.SetDiscrete(true);
    const TRandSeedScope seeded(99);
    hist.SetNormal(50, 5, 100);
    EXPECT_EQ(RandSeed, 99u);
    EXPECT_EQ(hist.Count(), 100);
    EXPECT_TRUE(AllWhole(hist));
    EXPECT_NEAR(hist.Mean(), 50, 1e-3);
}

// Bins count at their middles, so 10 and 12 have a mean of 11.5. Going to 14 is 2.5 bins: two are
// moved and 0.5 is carried. Going on to 9 is 4.5 down from the bins' own mean of 13.5, so four are
// moved and -0.5 is carried; the split is towards nought.
TEST(Hist, SetMeanMovesWholeBinsAndKeepsTheFraction)
{
    THist hist = MakeHist({{10, 1}, {12, 1}});
    ASSERT_FLOAT_EQ(hist.Mean(), 11.5f);
    hist.SetMean(14);
    EXPECT_EQ(BinsOf(hist), (TBins{{12, 1}, {14, 1}}));
    EXPECT_FLOAT_EQ(hist.Carry(), 0.5f);
    EXPECT_FLOAT_EQ(hist.Mean(), 14);

    hist.SetMean(9);
    EXPECT_EQ(BinsOf(hist), (TBins{{8, 1}, {10, 1}}));
    EXPECT_FLOAT_EQ(hist.Carry(), -0.5f);
    EXPECT_FLOAT_EQ(hist.Mean(), 9);
}

// Moves bins one at a time: each step copies the occupied range one bin over
// and clears the old end.
TBins ShiftOneAtATime(TBins Bins, int Steps)
{
    // Only amounts above 0 count as occupied. With none, both ends read 0 and the step moves bin 0
    // alone: in the second shape -3 goes to bin 1, and the next step copies the nought now in bin
    // 0 over it.
    const auto occupied = [&Bins](bool Lowest) {
        std::optional<std::int32_t> found;
        for (const auto& [bin, amount] : Bins)
            if (amount > 0 && (!found || (Lowest ? bin < *found : bin > *found)))
                found = bin;
        return found.value_or(0);
    };
    const auto data = [&Bins](std::int32_t Bin) { return Bins.contains(Bin) ? Bins[Bin] : 0.0f; };
    for (int step = 0; step < std::abs(Steps); ++step) {
        const std::int32_t low = occupied(true);
        const std::int32_t high = occupied(false);
        if (Steps > 0) {
            // Starting at the far end reads each amount before its bin is written over. The other
            // direction, below, runs the opposite way for the same reason.
            for (std::int32_t a = high; a >= low; --a)
                Bins[a + 1] = data(a);
            Bins[low] = 0;
        } else {
            for (std::int32_t a = low; a <= high; ++a)
                Bins[a - 1] = data(a);
            Bins[high] = 0;
        }
    }
    // Bins left at nought are dropped, because BinsOf does not list them either.
    std::erase_if(Bins, [](const auto& Bin) { return Bin.second == 0; });
    return Bins;
}

TEST(Hist, MovingByManyBinsAtOnceEqualsMovingOneAtATime)
{
    // Negative amounts inside and beside the occupied range, and a
    // histogram without an occupied bin.
    const std::vector<TBins> shapes = {
        {{9, -0.5f}, {10, 2}, {11, -1}, {12, 3}, {14, -2}, {16, -4}},
        {{0, -3}, {5, -1}},
        {{-4, 1}, {-3, 0.25f}},
    };
    for (std::size_t s = 0; s < shapes.size(); ++s)
        for (int steps : {1, 2, 3, 5, 8, -1, -2, -3, -5, -8}) {
            THist hist = MakeHist(shapes[s]);
            const double raw = hist.RawMean();
            // The extra half bin lands in the carry, so the whole bins to move are exactly the
            // steps, in either direction.
            hist.SetMean(raw + (steps > 0 ? steps + 0.5 : steps - 0.5));
            EXPECT_EQ(BinsOf(hist), ShiftOneAtATime(shapes[s], steps)) << "shape " << s << " steps " << steps;
        }
}

// The range has to be checked before anything moves, as the bins must be unchanged after both
// exceptions.
TEST(Hist, AFarMeanIsARangeError)
{
    THist hist = MakeHist({{10, 1}});
    EXPECT_THROW(hist.SetMean(1e30), std::range_error);
    EXPECT_THROW(hist.SetMean(std::numeric_limits<double>::infinity()), std::range_error);
    EXPECT_EQ(BinsOf(hist), (TBins{{10, 1}}));
}

// At width 10 the cut at 45 halves bin 4, which holds 7. Its 3.5 rounds to 4 on both sides, so the
// counts above and below come to 19 and 14, one more than the 32 present.
TEST(Hist, CutOffCountsRoundTheSplitBin)
{
    const THist hist = MakeHist({{3, 10}, {4, 7}, {5, 10}, {6, 5}}, 10);
    EXPECT_FLOAT_EQ(hist.CountAbove(45), 10 + 5 + 4) << "half of 7 rounds to 4";
    EXPECT_FLOAT_EQ(hist.CountBelow(45), 10 + 4);
    EXPECT_FLOAT_EQ(hist.CountAbove(50), 15);
    // The mean takes bin 4 whole and weighs the bins at their lower edges: 1080 over 22 animals.
    EXPECT_NEAR(hist.MeanWeightAbove(45), (7 * 40 + 10 * 50 + 5 * 60) / 22.0, 1e-4);
    // The width of 0 is refused and 1 stays, so bin 3 lies far below the cut.
    const THist flat = MakeHist({{3, 1}}, 0);
    EXPECT_EQ(flat.CountAbove(45), 0);
}

TEST(Hist, AnalyseRangeCountsFractionsOfTheEndBins)
{
    const THist hist = MakeHist(Uniform(0, 9, 10));
    float count = 0;
    float mean = 0;
    // The range takes half of bin 2, the whole of bins 3 and 4, and half of bin 5: 5 + 10 + 10 + 5
    // = 30. Weighed at the bin middles that is 120, hence a mean of 4.
    hist.AnalyseRange(2.5, 5.5, count, mean);
    EXPECT_FLOAT_EQ(count, 30);
    EXPECT_FLOAT_EQ(mean, 4);

    std::vector<float> fat;
    std::vector<float> fatCount;
    hist.AnalyseRangeEx(2.5, 5.5, count, mean, fat, fatCount);
    EXPECT_FLOAT_EQ(count, 30);
    // The weights returned are the middles of bins 2 to 5, and the counts beside them are the same
    // four parts that make up the 30.
    EXPECT_EQ(fat, (std::vector<float>{2.5f, 3.5f, 4.5f, 5.5f}));
    EXPECT_EQ(fatCount, (std::vector<float>{5, 10, 10, 5}));
}

// The squares about 11.5 come to 2 over 4 animals, so the variance divides by the number and not
// by one less. The carry of 0.3 shifts both outer edges, 10 and 13, but leaves the spread alone.
TEST(Hist, StatisticsDoNotDependOnTheCarry)
{
    THist hist = MakeHist({{10, 1}, {11, 2}, {12, 1}});
    const float variance = hist.Variance();
    EXPECT_FLOAT_EQ(variance, 0.5f);
    hist.SetMean(hist.Mean() + 0.3);
    EXPECT_NEAR(hist.Variance(), variance, 1e-5);
    EXPECT_NEAR(hist.Maximum(), 13.3, 1e-5);
    EXPECT_NEAR(hist.Minimum(), 10.3, 1e-5);
    EXPECT_EQ(hist.MaxCount(), 2);
    EXPECT_EQ(hist.YDecimals(), 1);
    EXPECT_EQ(hist.XDecimals(), 0);
}

// Num is counted from the heavy end and Keep of those stay behind, so Sold is Num less Keep as
// long as there are enough animals.
struct TDraftCase
{
    double Num;
    double Keep;
    float Sold;
    TBins Left;
    TBins Taken;
};

TEST(Hist, DraftAboveKeepsTheHeaviestBackAndTakesTheNext)
{
    // Ten bins of ten animals, 100 in all.
    const std::vector<TDraftCase> cases = {
        {30,
         10,
         20,
         [] {
             auto b = Uniform(40, 49, 10);
             b.erase(47);
             b.erase(48);
             return b;
         }(),
         {{47, 10}, {48, 10}}},
        {20,
         5,
         15,
         [] {
             auto b = Uniform(40, 49, 10);
             b[49] = 5;
             b.erase(48);
             return b;
         }(),
         {{48, 10}, {49, 5}}},
        {25,
         0,
         25,
         [] {
             auto b = Uniform(40, 46, 10);
             b[47] = 5;
             return b;
         }(),
         {{47, 5}, {48, 10}, {49, 10}}},
        {500, 0, 100, {}, Uniform(40, 49, 10)},
    };
    for (const TDraftCase& c : cases) {
        THist hist = MakeHist(Uniform(40, 49, 10), 1, true);
        THist sold;
        // Starts at a value that no draft gives, so a count left unset would show.
        float count = -1;
        hist.DraftAbove(c.Num, c.Keep, count, &sold);
        EXPECT_EQ(count, c.Sold) << c.Num << " keep " << c.Keep;
        EXPECT_EQ(BinsOf(hist), c.Left) << c.Num << " keep " << c.Keep;
        EXPECT_EQ(BinsOf(sold), c.Taken) << c.Num << " keep " << c.Keep;
    }
}

TEST(Hist, DraftBelowKeepsTheLightestBackAndTakesTheNext)
{
    THist hist = MakeHist(Uniform(40, 49, 10), 1, true);
    const float mean = hist.Mean();
    THist sold;
    float count = 0;
    // The mirror of drafting above: bin 40 stays and 41 and 42 go, which raises the mean of what
    // is left.
    hist.DraftBelow(30, 10, count, &sold);
    EXPECT_EQ(count, 20);
    auto left = Uniform(40, 49, 10);
    left.erase(41);
    left.erase(42);
    EXPECT_EQ(BinsOf(hist), left);
    EXPECT_EQ(BinsOf(sold), (TBins{{41, 10}, {42, 10}}));
    EXPECT_GT(hist.Mean(), mean);
}

TEST(Hist, DraftingNoMoreThanIsKeptTakesNothing)
{
    THist hist = MakeHist(Uniform(40, 49, 10));
    // Filled beforehand, since an early return that leaves the old contents in place would
    // otherwise pass unnoticed.
    THist sold = MakeHist({{1, 5}});
    float count = -1;
    hist.DraftAbove(30, 40, count, &sold);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(hist.Count(), 100);
    EXPECT_FALSE(sold.NotEmpty()) << "the sold histogram is cleared";
    sold = MakeHist({{1, 5}});
    hist.DraftBelow(30, 40, count, &sold);
    EXPECT_FALSE(sold.NotEmpty());
}

TEST(Hist, DraftRandomScalesEveryBinAndKeepsTheMean)
{
    THist hist = MakeHist({{40, 20}, {41, 50}, {45, 30}});
    const float mean = hist.Mean();
    THist sold;
    float count = 0;
    // 30 of 100 is a share of 0.3 from every bin, so bin 41 gives 15 of its 50 and keeps 35. Equal
    // shares are what hold the mean.
    hist.DraftRandom(30, count, &sold);
    EXPECT_EQ(count, 30);
    EXPECT_FLOAT_EQ(hist.Data(40), 14);
    EXPECT_FLOAT_EQ(hist.Data(41), 35);
    EXPECT_FLOAT_EQ(hist.Data(45), 21);
    EXPECT_NEAR(hist.Mean(), mean, 1e-4);
    EXPECT_NEAR(sold.Count(), 30, 1e-4);
    EXPECT_FLOAT_EQ(sold.Data(41), 15);

    // Only 70 are left, so the count reports 70 and not 150. The sold histogram then holds 70 and
    // not 100: a draft replaces its contents and does not add to them.
    hist.DraftRandom(150, count, &sold);
    EXPECT_FLOAT_EQ(count, 70);
    EXPECT_FALSE(hist.NotEmpty());
    EXPECT_NEAR(sold.Count(), 70, 1e-4);
}

// The middles give (21 + 123) / 8 = 18, far from either histogram. Subtracting the same histogram
// has to undo the addition.
TEST(Hist, CombineAddsBinsAtTheWeightedMean)
{
    THist hist = MakeHist({{10, 2}});
    const THist other = MakeHist({{20, 6}});
    hist.Combine(other);
    EXPECT_EQ(hist.Count(), 8);
    EXPECT_FLOAT_EQ(hist.Mean(), (2 * 10.5f + 6 * 20.5f) / 8);
    hist.Subtract(other);
    EXPECT_EQ(BinsOf(hist), (TBins{{10, 2}}));
    // Source and target are one object here, so the amounts must be doubled without reading a bin
    // that has been changed already.
    hist.Combine(hist);
    EXPECT_EQ(BinsOf(hist), (TBins{{10, 4}}));
}

// Both fill bin 10, whose middle is 10.5, one with a carry of 0.25 and one with -0.25. Equal
// numbers average these out, so the mean must come to 10.5 and not keep either carry.
TEST(Hist, CombineOfMeansWithDifferentCarries)
{
    THist hist = MakeHist({{10, 1}});
    hist.SetMean(10.75);
    THist other = MakeHist({{10, 1}});
    other.SetMean(10.25);
    hist.Combine(other);
    EXPECT_FLOAT_EQ(hist.Mean(), 10.5f);
    EXPECT_EQ(hist.Count(), 2);
}

TEST(Hist, WiderBinsGatherTheirNarrowBins)
{
    THist hist = MakeHist({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}});
    // Pairs of old bins make one new bin: 1 + 2, 3 + 4 and 5 + 6.
    hist.SetUnitsPerBin(2);
    EXPECT_EQ(BinsOf(hist), (TBins{{0, 3}, {1, 7}, {2, 11}}));
    EXPECT_EQ(hist.UnitsPerBin(), 2);
    hist.SetUnitsPerBin(0);
    hist.SetUnitsPerBin(-1);
    EXPECT_EQ(hist.UnitsPerBin(), 2) << "a width not above 0 is refused";
}

TEST(Hist, SmoothKeepsTheCountAndTrimAndTruncateClearBins)
{
    THist hist = MakeHist({{10, 9}});
    hist.Smooth();
    EXPECT_EQ(BinsOf(hist), (TBins{{9, 3}, {10, 3}, {11, 3}}));
    hist.SetPrivateData(12, 0.5f);
    // The limit itself is trimmed, as bin 12 holds exactly 0.5.
    hist.Trim(0.5f);
    EXPECT_EQ(hist.Data(12), 0);
    // The upper bound is not kept: bins 9 and 11 both go and bin 10 alone remains.
    hist.Truncate(10, 11);
    EXPECT_EQ(BinsOf(hist), (TBins{{10, 3}}));
}

// Holding the animals above a least weight squeezes them towards the mean:
// the number, the mean and their order stay, no bin stands below the bin of
// the least weight, with or without the carry, and a spread already clear of
// it is left to the last bit.
TEST(Hist, HeldAboveALeastWeightNoBinStandsBelowIt)
{
    // Moves tells whether the spread reaches below Least and can be squeezed. Where the mean
    // itself is not above Least there is no room to squeeze towards it, so that histogram is
    // expected back unchanged.
    const struct
    {
        const char* What;
        float Width;
        bool Centred;
        double Mean;
        double StDev;
        double Number;
        double Least;
        bool Moves;
    } cases[] = {
        {"sheep held at their least", 1, false, 8.6, 7, 828, 6, true},
        {"none below nothing", 1, false, 9, 6, 300, 0, true},
        {"cattle in wide bins", 10, false, 58, 25, 120, 50, true},
        {"centred bins", 2, true, 7.3, 4, 55, 5, true},
        {"clear of the least", 1, false, 60, 7, 400, 6, false},
        {"a mean not above it", 1, false, 5.5, 3, 100, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        THist hist;
        hist.SetUnitsPerBin(c.Width);
        hist.SetCenterBin(c.Centred);
        hist.SetDiscrete(true);
        hist.SetNormal(c.Mean, c.StDev, c.Number);
        // Taken after the fill, since rounding to whole animals already shifts the bins a little
        // from the plain normal curve.
        const THist before(hist);
        hist.HoldAbove(c.Least);
        if (!c.Moves) {
            EXPECT_EQ(BinsOf(hist), BinsOf(before));
            EXPECT_EQ(hist.Carry(), before.Carry());
            continue;
        }
        EXPECT_NE(BinsOf(hist), BinsOf(before));
        EXPECT_EQ(hist.Count(), before.Count());
        EXPECT_NEAR(hist.Mean(), before.Mean(), 1e-3);
        EXPECT_TRUE(AllWhole(hist));
        EXPECT_LE(hist.StDev(), before.StDev());
        EXPECT_LE(hist.MaxBin(), before.MaxBin());
        // A centred bin reaches half a width to either side of its number times the width. For 5
        // at width 2 that gives floor(2.5 + 0.5) = 3, the bin from 5 to 7.
        const auto lowest = static_cast<std::int32_t>(std::floor(c.Least / c.Width + (c.Centred ? 0.5 : 0)));
        EXPECT_GE(hist.MinBin(), lowest);
        // Dropping the carry moves the bins to the nearest whole bin, so a large negative carry
        // could push the lowest one below the limit even when the bins themselves stand clear of
        // it.
        THist shown;
        shown.AssignWithoutCarry(hist);
        EXPECT_GE(shown.MinBin(), lowest) << "as the events keep it";
        // Held again, it stays as it is.
        const THist held(hist);
        hist.HoldAbove(c.Least);
        EXPECT_EQ(BinsOf(hist), BinsOf(held));
        EXPECT_EQ(hist.Carry(), held.Carry());
    }

    // Two animals far apart meet next to the mean.
    THist two = MakeHist({{3, 1}, {9, 1}}, 1, true);
    ASSERT_FLOAT_EQ(two.Mean(), 6.5f);
    two.HoldAbove(6);
    // The middles 3.5 and 9.5 have a mean of 6.5, the middle of bin 6, which is also the lowest
    // bin allowed. One animal cannot come up to it without the other coming down.
    EXPECT_EQ(BinsOf(two), (TBins{{6, 2}}));
    EXPECT_FLOAT_EQ(two.Mean(), 6.5f);
}

TEST(Hist, BuildFromSamplesUsesTheDefaultBinSize)
{
    TNumList weights;
    weights.SetHeader(QStringLiteral("Weight"));
    weights.SetUnits(QStringLiteral("kg"));
    for (float w : {0.0f, 5.0f, 15.0f, 25.0f, 100.0f})
        weights.Add(w);
    THist hist;
    // With both numbers at 0 the width becomes 10, so 0 and 5 share bin 0 and 100 goes to bin 10.
    hist.BuildFromNumList(weights, nullptr, 0, 0, false);
    EXPECT_EQ(hist.UnitsPerBin(), 10);
    EXPECT_EQ(BinsOf(hist), (TBins{{0, 2}, {1, 1}, {2, 1}, {10, 1}}));
    EXPECT_EQ(hist.Header(), QStringLiteral("Weight"));
    EXPECT_EQ(hist.Units(), QStringLiteral("kg"));

    // A centred bin 1 at width 20 runs from 10 to 30 and so takes both 15 and 25, while 100 lands
    // in bin 5.
    hist.BuildFromNumList(weights, nullptr, 20, 0, true);
    EXPECT_EQ(hist.UnitsPerBin(), 20);
    EXPECT_EQ(BinsOf(hist), (TBins{{0, 2}, {1, 2}, {5, 1}}));
    EXPECT_TRUE(hist.CenterBin());

    TWeightedNumList weighted;
    weighted.Add(5, 2);
    weighted.Add(95, 3);
    // The first number is 0, so the second gives the width: 5 goes to bin 1 and 95 to bin 19, with
    // their weights as amounts. The earlier bins are replaced.
    hist.BuildFromWeightedNumList(weighted, 0, 5, false);
    EXPECT_EQ(hist.UnitsPerBin(), 5);
    EXPECT_EQ(BinsOf(hist), (TBins{{1, 2}, {19, 3}}));
}

TEST(Hist, ConvolutionByTransformEqualsTheDirectSum)
{
    // Bins at and below 0, and sums far beyond either histogram's bins.
    const THist first = MakeHist({{-3, 1}, {-2, 2}, {-1, 1}, {0, 4}});
    const THist second = MakeHist({{60, 1}, {61, 3}, {75, 2}});
    THist direct = first;
    direct.Convolute(second, true);
    THist transformed = first;
    transformed.Convolute(second, false);
    // The lowest sum is -3 + 60 and the highest 0 + 75. Middles add up to half a bin more than the
    // middle of the summed bin, so the means can agree only if that half is carried.
    EXPECT_EQ(direct.MinBin(), 57);
    EXPECT_EQ(direct.MaxBin(), 75);
    EXPECT_NEAR(direct.Count(), first.Count() * second.Count(), 1e-4);
    EXPECT_NEAR(direct.Mean(), first.Mean() + second.Mean(), 1e-3);
    const TBins expected = BinsOf(direct);
    const TBins got = BinsOf(transformed);
    // BinsOf lists any amount other than 0, so a tiny remainder left by the transform in an empty
    // bin would fail here. Equal sizes also help to keep the lookup below from missing a bin.
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [bin, amount] : expected)
        EXPECT_NEAR(got.at(bin), amount, 1e-4) << bin;
    EXPECT_NEAR(transformed.Mean(), direct.Mean(), 1e-3);
}

TEST(Hist, GrowMovesByTheGainAndSpreads)
{
    THist hist;
    hist.SetNormal(40, 3, 100);
    const float variance = hist.Variance();
    // Thirty times 0.2 is a gain of 6, from 40 to 46. The loss further down takes the same 6 off
    // and ends at 34.
    hist.Grow(30, 0.2, 0.5, false);
    EXPECT_NEAR(hist.Mean(), 46, 1e-3);
    EXPECT_NEAR(hist.Count(), 100, 1e-2);
    EXPECT_GT(hist.Variance(), variance);

    THist lose;
    lose.SetNormal(40, 3, 100);
    lose.Grow(30, -0.2, 0.5, true);
    EXPECT_NEAR(lose.Mean(), 34, 1e-3) << "a loss gives no growth spread and only moves";
}

TEST(Hist, EvolveMovesByTheGainAndKeepsTheCount)
{
    THist hist;
    hist.SetDiscrete(true);
    hist.SetNormal(40, 3, 100);
    const float variance = hist.Variance();
    // The amounts have to be whole again afterwards with none lost, and the histogram must still
    // be discrete.
    hist.Evolve(30, 0.2);
    EXPECT_TRUE(hist.Discrete());
    EXPECT_TRUE(AllWhole(hist));
    EXPECT_EQ(hist.Count(), 100);
    EXPECT_NEAR(hist.Mean(), 46, 1e-3);
    EXPECT_GT(hist.Variance(), variance);
}

TEST(Hist, EvolveWithALossEndsAndMirrorsAGain)
{
    // Lopsided on purpose: with a symmetrical shape, a loss worked out in the wrong direction
    // could still look right.
    const TBins skewed = {{40, 1}, {41, 2}, {42, 3}, {43, 4}, {44, 5}, {45, 6}};
    TBins mirrored;
    for (const auto& [bin, amount] : skewed)
        mirrored[-bin] = amount;
    THist losing = MakeHist(skewed);
    const float mean = losing.Mean();
    losing.Evolve(30, -0.2);
    EXPECT_NEAR(losing.Mean(), mean - 6, 1e-3);
    EXPECT_NEAR(losing.Count(), 21, 1e-3);

    THist gaining = MakeHist(mirrored);
    gaining.Evolve(30, 0.2);
    std::vector<float> down;
    // The losing histogram is read upwards and the gaining one downwards, so that the same animals
    // meet at the same index. The bins differ in number and sign, hence the comparison by place.
    for (std::int32_t i = losing.MinBin(); i <= losing.MaxBin(); ++i)
        down.push_back(losing.Data(i));
    std::vector<float> up;
    for (std::int32_t i = gaining.MaxBin(); i >= gaining.MinBin(); --i)
        up.push_back(gaining.Data(i));
    ASSERT_EQ(down.size(), up.size());
    for (std::size_t k = 0; k < down.size(); ++k)
        EXPECT_NEAR(down[k], up[k], 1e-4) << k;
}

TEST(Hist, EvolveOfAHistogramWiderThanTheGridIsARangeError)
{
    // Bins 0 to 500 are 501 in number and still fit; one more is refused.
    THist fits = MakeHist({{0, 1}, {500, 1}});
    fits.Evolve(10, 0.1);
    EXPECT_NEAR(fits.Count(), 2, 1e-4);

    THist wide = MakeHist({{0, 1}, {501, 1}}, 1, false);
    wide.SetDiscrete(true);
    const TBins before = BinsOf(wide);
    EXPECT_THROW(wide.Evolve(10, 0.1), std::range_error);
    EXPECT_EQ(BinsOf(wide), before) << "nothing is lost";
    // The setting is checked along with the bins, because the exception must leave the whole
    // histogram as it was.
    EXPECT_TRUE(wide.Discrete());
}

TEST(Hist, SolverStepIsLimitedByDiffusionAndAdvection)
{
    THist hist = MakeHist({{50, 1}, {51, 2}, {52, 1}});
    TLwgSolver solver(30, 0.2, 1);
    // Loading changes the histogram passed in: its 4 animals are scaled to a total of 1. The
    // second solver below therefore loads one that is already scaled.
    solver.LoadHist(hist);
    EXPECT_FLOAT_EQ(hist.Count(), 1) << "loading normalises the histogram";
    EXPECT_DOUBLE_EQ(solver.Beta(), (0.2 / 30) * (0.2 / 30));
    solver.Run();
    // At a gain of 0.2, a step of one bin would be as long as 5, so the limit of 0.25 holds. At a
    // gain of 8 one bin takes 1/8, which is shorter and sets the step.
    EXPECT_DOUBLE_EQ(solver.Dt0(), 0.25);
    // The time reached may run past 30, since the steps need not divide it evenly.
    EXPECT_GE(solver.Ti(), 30);
    EXPECT_NEAR(solver.Total(), 1, 1e-12);

    TLwgSolver fast(30, 8, 1);
    fast.LoadHist(hist);
    fast.Run();
    EXPECT_DOUBLE_EQ(fast.Dt0(), 1.0 / 8) << "a bin a step at the gain";
    EXPECT_THROW(TLwgSolver(30, 0.2, 0), std::range_error);
}

TEST(Hist, ChangesNotifyTheHolderButCopiesDoNot)
{
    int notified = 0;
    THist hist;
    hist.SetOnChange([&notified](THist&) { ++notified; });
    hist.SetData(3, 2);
    // The number of calls for one change is left open; what counts is that there is a call, and
    // none when the same amount is set again.
    EXPECT_GT(notified, 0);
    notified = 0;
    hist.SetData(3, 2);
    EXPECT_EQ(notified, 0) << "no change, no notification";

    // A copy that kept the handler would call the holder of the original for changes that are not
    // its own.
    THist copy(hist);
    EXPECT_FALSE(copy.OnChange());
    EXPECT_EQ(BinsOf(copy), (TBins{{3, 2}}));
    copy.SetData(4, 1);
    EXPECT_EQ(notified, 0);
    // Assignment brings in the bins but not the copy's empty handler, so the holder stays
    // connected.
    hist = copy;
    EXPECT_TRUE(hist.OnChange()) << "an assigned histogram keeps its own handler";
    EXPECT_EQ(BinsOf(hist), (TBins{{3, 2}, {4, 1}}));
}

QByteArray FileOf(const THist& Hist)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Hist.SaveToFile(buffer);
    return bytes;
}

// The bytes are taken by value because QBuffer works on an array it can point to, which has to
// last until the load is done.
void LoadFrom(THist& Hist, QByteArray Bytes)
{
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    Hist.LoadFromFile(buffer);
}

TEST(Hist, FileLayoutIsByteExact)
{
    // The middles are 7 and -9 at width 2, so the mean is (42 - 18) / 8 = 3. Moving it by 0.5 is a
    // quarter of a bin, the carry expected in the file.
    THist hist = MakeHist({{3, 6}, {-5, 2}}, 2);
    ASSERT_FLOAT_EQ(hist.Mean(), 3);
    hist.SetMean(3.5);
    hist.SetDiscrete(true);
    // Set after the mean, so that the carry stays 0.25; a centred bin has its middle half a width
    // lower, and SetMean would work out another one.
    hist.SetCenterBin(true);
    hist.SetHeader(QStringLiteral("Weight"));
    // Numbers are stored low byte first and the bins in rising order. The text lengths are 0
    // although a header is set, which is why loading leaves the reader's own header alone.
    const QByteArray expected = QByteArray::fromHex("0000803e" // carry 0.25
                                                    "01"       // centred
                                                    "01"       // discrete
                                                    "00000000" // no header text
                                                    "00000000" // no units text
                                                    "00000040" // width 2
                                                    "02000000" // two bins
                                                    "fbffffff"
                                                    "00000040" // bin -5: 2
                                                    "03000000"
                                                    "0000c040"); // bin 3: 6
    EXPECT_EQ(FileOf(hist).toHex(), expected.toHex());

    THist loaded;
    loaded.SetHeader(QStringLiteral("Kept"));
    LoadFrom(loaded, expected);
    EXPECT_EQ(BinsOf(loaded), BinsOf(hist));
    EXPECT_FLOAT_EQ(loaded.Carry(), 0.25f);
    EXPECT_TRUE(loaded.CenterBin());
    EXPECT_TRUE(loaded.Discrete());
    EXPECT_EQ(loaded.UnitsPerBin(), 2);
    EXPECT_EQ(loaded.Header(), QStringLiteral("Kept")) << "the header is not in the file";
}

TEST(Hist, DamagedFilesAreRefusedAndLoseNothing)
{
    THist source = MakeHist({{3, 2}});
    const QByteArray good = FileOf(source);
    struct TCase
    {
        const char* What;
        QByteArray Bytes;
    };
    QByteArray tooMany = good;
    // Byte 18 is the lowest of the bin count, after the carry, two flags, two text lengths and the
    // width. It now claims three bins where the data hold one.
    tooMany[18] = 3;
    QByteArray negative = good;
    // Byte 21 is the highest of the count, so its top bit makes the count negative.
    negative[21] = static_cast<char>(0x80);
    QByteArray zeroWidth = good;
    zeroWidth.replace(14, 4, QByteArray(4, 0));
    QByteArray wide = good;
    // The count is raised to match the added bin, so the length is right and it is the distance
    // between the two bins that must be refused.
    wide.replace(18, 4, QByteArray::fromHex("02000000"));
    wide.append(QByteArray::fromHex("ffffff7f0000803f"));
    const std::vector<TCase> cases = {
        {"count beyond the data", tooMany}, {"negative count", negative}, {"width 0", zeroWidth},
        {"cut short", good.left(10)},       {"bins far apart", wide},
    };
    for (const TCase& c : cases) {
        // Starts with contents and a width of its own, to show that a failed load changes neither,
        // however far the reading got.
        THist hist = MakeHist({{7, 1}}, 3);
        EXPECT_THROW(LoadFrom(hist, c.Bytes), EFileFormatError) << c.What;
        EXPECT_EQ(BinsOf(hist), (TBins{{7, 1}})) << c.What;
        EXPECT_EQ(hist.UnitsPerBin(), 3) << c.What;
    }
}

// A flag byte of the file is read as every stored flag is: any byte but 0
// sets it.
TEST(Hist, AnyFlagByteButNoughtSetsTheFlag)
{
    const QByteArray good = FileOf(MakeHist({{3, 2}}));
    const struct
    {
        char Centring;
        char Discrete;
    } cases[] = {{0, 0}, {2, 0}, {0, 7}, {static_cast<char>(0xff), 1}};
    for (const auto& c : cases) {
        QByteArray bytes = good;
        bytes[4] = c.Centring;
        bytes[5] = c.Discrete;
        SCOPED_TRACE(bytes.left(6).toHex().toStdString());
        THist hist;
        LoadFrom(hist, bytes);
        EXPECT_EQ(hist.CenterBin(), c.Centring != 0);
        EXPECT_EQ(hist.Discrete(), c.Discrete != 0);
        EXPECT_EQ(BinsOf(hist), (TBins{{3, 2}}));
        // Saving does not give back the byte that was read: a 2 or a 7 is written as 01.
        EXPECT_EQ(FileOf(hist).mid(4, 2), QByteArray::fromHex(c.Centring != 0 ? "01" : "00") +
                                              QByteArray::fromHex(c.Discrete != 0 ? "01" : "00"));
    }
}

TEST(Hist, UndoableHistogramCopiesAgree)
{
    THist hist;
    hist.SetDiscrete(true);
    hist.SetUnitsPerBin(2);
    hist.SetHeader(QStringLiteral("Weight"));
    hist.SetUnits(QStringLiteral("kg"));
    hist.SetNormal(61, 4, 37);

    TUndoHist stored;
    stored.CopyFromHist(hist);
    EXPECT_TRUE(stored.Discrete());
    EXPECT_EQ(stored.UnitsPerBin(), 2);
    EXPECT_EQ(stored.Header(), QStringLiteral("Weight"));
    EXPECT_EQ(stored.Count(), 37);
    EXPECT_NEAR(stored.Mean(), hist.Mean(), 1e-4);
    // The amounts are compared bin by bin and exactly, while the means may differ by the rounding
    // of the conversion.
    for (std::int32_t i = hist.MinBin(); i <= hist.MaxBin(); ++i)
        EXPECT_EQ(stored.Data(i), hist.Data(i)) << i;

    THist back;
    stored.CopyIntoHist(back);
    EXPECT_EQ(BinsOf(back), BinsOf(hist));
    EXPECT_NEAR(back.Mean(), hist.Mean(), 1e-4);
    // The carry has to survive the way there and back, otherwise the mean would slip by a fraction
    // of a bin.
    EXPECT_NEAR(back.Carry(), hist.Carry(), 1e-5);
    EXPECT_TRUE(back.Discrete());
    EXPECT_EQ(back.UnitsPerBin(), 2);
    EXPECT_EQ(back.Units(), QStringLiteral("kg"));
}

// A run keeps each event's histograms without their carry: the occupied
// span moves by the whole bin the carry is nearest to; what lies outside it
// is dropped, a bin of nought inside it reads as a plain nought, and the
// copy's own handler is neither called nor kept.
TEST(Hist, CopiedWithoutCarryTheOccupiedBinsMoveToTheNearestWholeBin)
{
    for (const auto& [carry, shift] : {std::pair{0.7, 1}, std::pair{-0.7, -1}, std::pair{0.3, 0}}) {
        SCOPED_TRACE(carry);
        // The occupied span runs from 2 to 5, the bins above 0. The -2 in bin 1 lies outside and
        // goes; the -1 in bin 3 lies inside and stays.
        THist from = MakeHist({{1, -2}, {2, 1}, {3, -1}, {5, 4}}, 2);
        // A negative nought equals 0 in a comparison, so its sign has to be tested on its own,
        // before and after the copy.
        from.SetPrivateData(4, -0.0f);
        ASSERT_TRUE(std::signbit(from.Data(4)));
        from.SetCenterBin(true);
        from.SetHeader(QStringLiteral("Weight"));
        // The carry counts in bins and the mean in units, hence the factor of 2 for the width.
        from.SetMean(from.RawMean() + carry * 2);
        ASSERT_NEAR(from.Carry(), carry, 1e-6);
        THist copy = MakeHist({{40, 9}});
        int notified = 0;
        copy.SetOnChange([&notified](THist&) { ++notified; });
        // The target's old bin 40 has to vanish as well. Its handler is dropped without a call,
        // unlike in a plain assignment, where the target keeps it.
        copy.AssignWithoutCarry(from);
        EXPECT_EQ(BinsOf(copy), (TBins{{2 + shift, 1}, {3 + shift, -1}, {5 + shift, 4}}));
        EXPECT_FALSE(std::signbit(copy.Data(4 + shift)));
        EXPECT_EQ(copy.Carry(), 0);
        EXPECT_EQ(copy.UnitsPerBin(), 2);
        EXPECT_TRUE(copy.CenterBin());
        EXPECT_EQ(copy.Header(), QStringLiteral("Weight"));
        EXPECT_EQ(notified, 0);
        EXPECT_FALSE(copy.OnChange());
    }
}

TEST(Hist, SettingsTakenAloneAreAnAssignedHistogramCleared)
{
    THist from = MakeHist({{3, 6}, {5, 2}}, 3, true);
    // Gives the source a carry, so that the comparison also covers what becomes of it.
    from.SetMean(from.Mean() + 0.5);
    from.SetCenterBin(true);
    from.SetHeader(QStringLiteral("Weight"));
    from.SetUnits(QStringLiteral("kg"));
    THist assigned = MakeHist({{-7, 1}}, 2);
    assigned.Assign(from);
    assigned.Clear();
    // Both targets start with the same bin and width, so anything left over from before would have
    // to be left by both ways alike.
    THist taken = MakeHist({{-7, 1}}, 2);
    taken.AssignSettings(from);
    // The file covers carry, flags, width and bins but not the texts, so header and units are
    // compared separately.
    EXPECT_EQ(FileOf(taken), FileOf(assigned));
    EXPECT_EQ(taken.Header(), assigned.Header());
    EXPECT_EQ(taken.Units(), assigned.Units());
}

} // namespace
