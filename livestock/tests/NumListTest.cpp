/*
 * Pins down the figures a plain and a weighted list of numbers give: bin size and decimals suited
 * to the spread, statistics, percentile means and formatted text. Each test builds its own list,
 * so no state passes between them. Empty lists are asked first, before values are added, to fix
 * their answers.
 */
#include "livestock/NumList.h"

#include <gtest/gtest.h>

namespace {

TNumList Spanning(float Low, float High)
{
    TNumList list;
    list.Add(Low);
    list.Add(High);
    return list;
}

TEST(NumList, DefaultBinSizeSuitsTheSpread)
{
    struct TCase
    {
        float Low;
        float High;
        float Size;
    };
    // The size steps from 1 to 2 between spreads of 30 and 31; a zero spread, 7 to 7, still gets
    // 0.1, never a bin of no width.
    for (const TCase& c : {TCase{0, 100, 10}, TCase{0, 1000, 100}, TCase{5, 6, 0.1f}, TCase{7, 7, 0.1f},
                           TCase{0, 30, 1}, TCase{0, 31, 2}, TCase{0, 4, 0.5f}}) {
        EXPECT_FLOAT_EQ(Spanning(c.Low, c.High).DefaultBinSize(), c.Size) << c.Low << " to " << c.High;
    }
    TNumList single;
    single.Add(42);
    EXPECT_FLOAT_EQ(single.DefaultBinSize(), 0.1f);
}

TEST(NumList, DefaultDecimalsSuitTheSpread)
{
    struct TCase
    {
        float Range;
        int Dps;
    };
    for (const TCase& c : {TCase{150, 0}, TCase{10, 0}, TCase{5, 1}, TCase{0.5f, 2}, TCase{0, 1}})
        EXPECT_EQ(Spanning(0, c.Range).DefaultDps(), c.Dps) << c.Range;
}

TEST(NumList, Statistics)
{
    TNumList list;
    EXPECT_EQ(list.Mean(), 0);
    EXPECT_EQ(list.Min(), 0);
    EXPECT_EQ(list.VarianceS(), 0);
    for (float v : {4.0f, 2.0f, 6.0f, 8.0f})
        list.Add(v);
    EXPECT_EQ(list.Total(), 20);
    EXPECT_EQ(list.Mean(), 5);
    EXPECT_EQ(list.Min(), 2);
    EXPECT_EQ(list.Max(), 8);
    EXPECT_EQ(list.Range(), 6);
    // Squared deviations from the mean of 5 are 1, 9, 1 and 9, total 20: over 4 items 5, over 3
    // for the sample figure.
    EXPECT_DOUBLE_EQ(list.Variance(), 5);
    EXPECT_DOUBLE_EQ(list.VarianceS(), 20.0 / 3);
    list.Sort();
    EXPECT_EQ(list.Data(0), 2);
    EXPECT_EQ(list.Data(3), 8);

    TNumList copy;
    copy.SetHeader(QStringLiteral("Old"));
    list.SetHeader(QStringLiteral("Weight"));
    copy.Assign(list);
    // Appending a list to itself must add only the four items it held at the start, giving 8.
    copy.Append(copy);
    EXPECT_EQ(copy.Count(), 8);
    EXPECT_EQ(copy.Header(), QStringLiteral("Weight"));
}

TEST(NumList, PercentileMeanTakesTheItemThatCrosses)
{
    TWeightedNumList list;
    EXPECT_EQ(list.GetPercentileMean(true, 10), 0);
    for (int i = 10; i >= 1; --i)
        list.Add(static_cast<float>(i), 1);
    // Ten per cent of the total weight of 10 is 1. Item 10 only reaches that, so 9 is taken too:
    // (10 + 9) / 2.
    EXPECT_DOUBLE_EQ(list.GetPercentileMean(true, 10), 9.5) << "the highest two";
    EXPECT_DOUBLE_EQ(list.GetPercentileMean(false, 10), 1.5) << "the lowest two";
    EXPECT_DOUBLE_EQ(list.GetPercentileMean(true, 0), 0);
    EXPECT_DOUBLE_EQ(list.GetPercentileMean(true, 100), 5.5);
    EXPECT_EQ(list.Items(0).Obs(), 1) << "sorted";
}

TEST(NumList, WeightedFiguresAndFormat)
{
    TWeightedNumList list;
    EXPECT_EQ(list.Format(QStringLiteral("0.0"), 12.34), QStringLiteral("-"));
    EXPECT_EQ(list.Mean(), 0);
    list.Add(10, 1);
    list.Add(20, 3);
    EXPECT_EQ(list.TotalWeight(), 4);
    EXPECT_EQ(list.TotalProduct(), 70);
    // (10 x 1 + 20 x 3) / 4; the range below ignores the weights.
    EXPECT_DOUBLE_EQ(list.Mean(), 17.5);
    EXPECT_EQ(list.Range(), 10);
    EXPECT_EQ(list.Items(1).Product(), 60);
    EXPECT_EQ(list.Format(QStringLiteral("0"), 12), QStringLiteral("12"));
}

} // namespace
