/*
 * Checks how a herd, a list of cells with a number, a weight and a sex, is filled, marked,
 * drafted, scaled, sorted and smoothed. Tests build a herd either by hand through AddCell, where
 * the expected split can be worked out, or by a normal fill, and read it back through totals and
 * means or as a View of its cells. Several set RandSeed first, to show that the herd's own random
 * draws neither depend on the seed outside nor disturb it. Where drafting goes by flagged animals,
 * FlagByState or SetFlagged has to come before the marking.
 */
#include "livestock/Herd.h"

#include "core/undo/Random.h"
#include "livestock/Hist.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// A copy of a cell's values that outlives its herd, so that lambdas can return it. The defaulted
// comparison is exact, weights and tie-breaks included.
struct TCellView
{
    std::int32_t Number;
    float Lwt;
    bool Female;
    bool Marked;
    std::int32_t RandomNum;
    bool operator==(const TCellView&) const = default;
};

std::vector<TCellView> View(const THerd& Herd)
{
    std::vector<TCellView> cells;
    for (int i = 0; i < Herd.Count(); ++i) {
        const THerdCell* c = Herd.Cells(i);
        cells.push_back({c->Number(), c->Lwt(), c->IsFemale(), c->Marked(), c->RandomNum()});
    }
    return cells;
}

// The cell is returned so that a caller can go on to flag it; it belongs to the herd's list.
THerdCell* AddCell(THerd& Herd, std::int32_t Number, float Lwt, bool Female = true)
{
    THerdCell* cell = Herd.Add();
    cell->SetNumber(Number);
    cell->SetLwt(Lwt);
    cell->SetIsFemale(Female);
    return cell;
}

// Ten animals give thirty cells, and the whole animals land in every third one: 0, 0, 1 ten times
// over. A fill of nought afterwards has to leave no cells at all.
TEST(Herd, NormalFillPlacesAThirtiethACellAlternatingSex)
{
    THerd herd;
    const TRandSeedScope seeded(5);
    herd.SetNormal(10, 0.1, 30);
    EXPECT_EQ(RandSeed, 5u) << "the seed is restored";
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < herd.Count(); ++i) {
        numbers.push_back(herd.Cells(i)->Number());
        EXPECT_EQ(herd.Cells(i)->IsFemale(), i % 2 == 0) << i;
    }
    std::vector<std::int32_t> expected;
    for (int i = 0; i < 10; ++i)
        expected.insert(expected.end(), {0, 0, 1});
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(herd.GetNumber(hsAll), 10);
    EXPECT_NEAR(herd.GetLwtMean(hsAll), 30, 1e-4);

    herd.SetNormal(0, 0.1, 30);
    EXPECT_EQ(herd.Count(), 0);
}

TEST(Herd, NormalFillHoldsTheCvWithinBounds)
{
    const auto weights = [](double Cv) {
        THerd herd;
        herd.SetNormal(60, Cv, 30);
        std::vector<float> lwts;
        for (int i = 0; i < herd.Count(); ++i)
            lwts.push_back(herd.Cells(i)->Lwt());
        return lwts;
    };
    // A variation of 2 is held to 1 and one of 0 to 0.01. The last check shows that values in
    // between do make a difference.
    EXPECT_EQ(weights(2), weights(1));
    EXPECT_EQ(weights(0), weights(0.01));
    EXPECT_NE(weights(0.1), weights(0.2));
}

TEST(Herd, MarkTopSplitsTheCellWhereTheNumberEnds)
{
    THerd herd;
    AddCell(herd, 4, 20);
    AddCell(herd, 8, 30);
    herd.FlagByState(hsAll);
    // The heaviest cell holds 8 animals and 5 are wanted, so it keeps 5 marked ones and the other
    // 3 move to a new unmarked cell of the same weight.
    herd.MarkTop(5, true);
    ASSERT_EQ(herd.Count(), 3);
    EXPECT_EQ(herd.Cells(1)->Number(), 5);
    EXPECT_TRUE(herd.Cells(1)->Marked());
    EXPECT_EQ(herd.Cells(2)->Number(), 3) << "the rest at the end";
    EXPECT_FALSE(herd.Cells(2)->Marked());
    EXPECT_EQ(herd.Cells(2)->Lwt(), 30);
    EXPECT_FALSE(herd.Cells(0)->Marked());

    herd.UnmarkAll();
    // From the light end this takes the 4 animals at 20 and 2 of those at 30, so a cell has to be
    // split again.
    herd.MarkBottom(6, true);
    EXPECT_EQ(herd.MarkedNum(), 6);
}

TEST(Herd, MarkForDraftingByWeightKeepsTheHeaviestBack)
{
    THerd herd;
    for (int i = 0; i < 5; ++i)
        AddCell(herd, 2, 20.0f + static_cast<float>(i));
    herd.FlagByState(hsAll);
    // Two are kept back and three taken. The cell at 24 stays, both animals at 23 go and one at 22
    // makes up the third, giving a mean of 68 / 3.
    herd.MarkForDrafting(2, 3, drLwtHi);
    THerd sold;
    herd.DraftMarked(&sold);
    EXPECT_EQ(sold.GetNumber(hsAll), 3);
    EXPECT_EQ(herd.GetNumber(hsAll), 7);
    EXPECT_EQ(herd.NumberAbove(23.5), 2) << "the two heaviest stayed";
    EXPECT_NEAR(sold.GetLwtMean(hsAll), (23 * 2 + 22) / 3.0, 1e-5);
}

TEST(Herd, RandomDraftingMarksTheNumberTheSameWayEveryTime)
{
    // The checks inside the lambda run for either seed; the views returned then show that the same
    // cells were marked, not just the same number.
    const auto draft = [](std::uint32_t Seed) {
        THerd herd;
        herd.SetNormal(40, 0.2, 25);
        const TRandSeedScope seeded(Seed);
        herd.FlagByState(hsAll);
        herd.MarkForDrafting(5, 12, drRandom);
        EXPECT_EQ(RandSeed, Seed);
        EXPECT_EQ(herd.MarkedNum(), 12);
        EXPECT_EQ(herd.GetNumber(hsAll), 40);
        return View(herd);
    };
    EXPECT_EQ(draft(1), draft(987654));
}

TEST(Herd, MarkForDrafting1TakesBothSexesInProportion)
{
    THerd herd;
    AddCell(herd, 30, 20, true);
    AddCell(herd, 10, 22, false);
    // No flagging comes first here. The herd is 30 to 10, so 8 animals split into 6 females and 2
    // males.
    herd.MarkForDrafting1(8);
    std::int32_t females = 0;
    std::int32_t males = 0;
    for (int i = 0; i < herd.Count(); ++i)
        if (herd.Cells(i)->Marked())
            (herd.Cells(i)->IsFemale() ? females : males) += herd.Cells(i)->Number();
    EXPECT_EQ(females, 6);
    EXPECT_EQ(males, 2);
}

TEST(Herd, ScaleToAnEmptyHerdMakesHalfFemales)
{
    struct TCase
    {
        std::int32_t Total;
        std::int32_t Females;
        std::int32_t Males;
    };
    // The odd animal of 7 goes to the males. The herd has no cells to take a mean from, so the
    // weight passed in, 10, is used.
    for (const TCase& c : {TCase{6, 3, 3}, TCase{7, 3, 4}}) {
        THerd herd;
        herd.ScaleTo(c.Total, 10);
        EXPECT_EQ(herd.GetNumber(hsFemale), c.Females) << c.Total;
        EXPECT_EQ(herd.GetNumber(hsMale), c.Males) << c.Total;
        EXPECT_NEAR(herd.GetLwtMean(hsFemale), 10, 1e-4);
        EXPECT_NEAR(herd.GetLwtMean(hsMale), 10, 1e-4);
        EXPECT_LT(herd.GetLwtCV(hsAll), 0.3);
    }
}

TEST(Herd, ScaleToReachesTheTotalAndKeepsTheMean)
{
    THerd herd;
    herd.SetNormal(30, 0.2, 25);
    const double mean = herd.GetLwtMean(hsAll);
    const TRandSeedScope seeded(3);
    herd.ScaleTo(47, 10);
    EXPECT_EQ(RandSeed, 3u);
    EXPECT_EQ(herd.GetNumber(hsAll), 47);
    EXPECT_NEAR(herd.GetLwtMean(hsAll), mean, 1e-4);
    herd.ScaleTo(11, 10);
    EXPECT_EQ(herd.GetNumber(hsAll), 11);

    // Scaling to nought keeps the cells and sets their numbers to 0.
    herd.ScaleTo(0, 10);
    EXPECT_GT(herd.Count(), 0);
    for (int i = 0; i < herd.Count(); ++i)
        EXPECT_EQ(herd.Cells(i)->Number(), 0) << i;
}

TEST(Herd, ScaleToRebuildsAHerdWithoutAnimals)
{
    THerd herd;
    AddCell(herd, 0, 15);
    AddCell(herd, 0, 16, false);
    // Cells without animals give no mean to keep, so the herd is rebuilt at the weight passed in.
    herd.ScaleTo(10, 12);
    EXPECT_EQ(herd.GetNumber(hsAll), 10);
    EXPECT_EQ(herd.GetNumber(hsFemale), 5);
    EXPECT_NEAR(herd.GetLwtMean(hsAll), 12, 1e-4);

    // Thirty single animals scaled to ten round to none in every cell.
    THerd singles;
    for (int i = 0; i < 30; ++i)
        AddCell(singles, 1, 20.0f + static_cast<float>(i % 3), i % 2 == 0);
    // Here there are animals, at 20, 21 and 22 in equal shares, so their mean of 21 has to survive
    // and not the 12 passed in.
    singles.ScaleTo(10, 12);
    EXPECT_EQ(singles.GetNumber(hsAll), 10);
    EXPECT_NEAR(singles.GetLwtMean(hsAll), 21, 1e-4);
}

TEST(Herd, TieBreaksDependOnlyOnTheHerd)
{
    const auto fill = [](std::uint32_t Seed) {
        const TRandSeedScope seeded(Seed);
        THerd herd;
        herd.AddNormal(20, 0.1, 30, true);
        // This draw moves the outer sequence on between the fills, so tie-breaks taken from it
        // would differ from one seed to the other.
        Random(1000);
        herd.AddNormal(20, 0.1, 30, true);
        herd.Sort();
        return View(herd);
    };
    const std::vector<TCellView> first = fill(1);
    EXPECT_EQ(first, fill(424242)) << "however much was drawn before";
    // The two fills have cells of equal weights with different tie-breaks.
    int ties = 0;
    for (std::size_t i = 1; i < first.size(); ++i)
        if (first[i].Lwt == first[i - 1].Lwt) {
            ++ties;
            EXPECT_LT(first[i - 1].RandomNum, first[i].RandomNum);
        }
    // Without a tie the loop above would have checked nothing.
    EXPECT_GT(ties, 0);
}

TEST(Herd, SmoothKeepsTheMeansOfEachSex)
{
    THerd herd;
    herd.AddNormal(20, 0.1, 30, true);
    herd.AddNormal(24, 0.1, 30, false);
    const double females = herd.GetLwtMean(hsFemale);
    const double sd = herd.GetLwtSD(hsAll);
    const TRandSeedScope seeded(17);
    herd.Smooth(40000);
    EXPECT_EQ(RandSeed, 17u);
    EXPECT_NEAR(herd.GetLwtMean(hsFemale), females, 1e-4);
    EXPECT_NEAR(herd.GetLwtMean(hsMale), 24, 1e-4);
    // The means alone would hold if smoothing did nothing, so the spread has to change as well.
    EXPECT_NE(herd.GetLwtSD(hsAll), sd);
}

TEST(Herd, HistogramOfTheCells)
{
    THerd herd;
    AddCell(herd, 3, 20.7f)->SetFlagged(true);
    AddCell(herd, 2, 20.2f);
    AddCell(herd, 4, 25.0f)->SetFlagged(true);
    // Weights 20.7 and 20.2 share bin 20, which gives 3 + 2 = 5; the flagged histogram has just
    // the 3. NumberBelow leaves out the unflagged 2 as well.
    const THist& all = herd.GetAsHist(false);
    EXPECT_EQ(all.Data(20), 5);
    EXPECT_EQ(all.Data(25), 4);
    EXPECT_EQ(herd.GetAsHist(true).Data(20), 3);
    EXPECT_EQ(herd.NumberBelow(21), 3);
}

TEST(Herd, CountOverflowEndsTheOperationAndRestoresTheSeed)
{
    THerd herd;
    // The two large cells overflow a 32-bit sum. The one flagged cell holds a mere 10, yet the
    // drafting throws too, and the seed has to be back in place after the exception.
    AddCell(herd, std::numeric_limits<std::int32_t>::max(), 20);
    AddCell(herd, std::numeric_limits<std::int32_t>::max(), 21);
    AddCell(herd, 10, 22)->SetFlagged(true);
    const TRandSeedScope seeded(11);
    EXPECT_THROW(herd.MarkForDrafting(0, 5, drRandom), std::overflow_error);
    EXPECT_EQ(RandSeed, 11u);
    EXPECT_THROW((void)herd.GetNumber(hsAll), std::overflow_error);
}

} // namespace
