/*
 * Checks a histogram that keeps amounts by bin index, in the order the bins were first written,
 * plus a carry: the part of a bin by which the whole distribution is shifted. Setting the mean
 * moves bins and carry, setting the count scales the amounts, and the discrete setting rounds them
 * to whole numbers, with random draws where needed. The tests compare bins, stored bytes and the
 * global RandSeed, which the rounding has to leave as it was.
 */
#include "core/undo/UndoHist.h"

#include "TestObjects.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "core/undo/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace {

using TBins = std::map<std::int32_t, float>;

// Sorted by index, so comparisons ignore the stored order; IndicesOf keeps that order for the
// tests that depend on it.
TBins BinsOf(const TUndoHist& Hist)
{
    TBins bins;
    for (int i = 0; i < Hist.InternalCount(); ++i)
        bins[Hist.InternalItems(i)->Index()] = Hist.InternalItems(i)->Amount();
    return bins;
}

std::vector<std::int32_t> IndicesOf(const TUndoHist& Hist)
{
    std::vector<std::int32_t> indices;
    for (int i = 0; i < Hist.InternalCount(); ++i)
        indices.push_back(Hist.InternalItems(i)->Index());
    return indices;
}

QByteArray Written(TUndoHist& Hist)
{
    TStream stream;
    Hist.WriteStream(stream);
    return stream.Data();
}

// An owner that refuses the changes made while the generator's seed is not
// Outside: those made inside a seeded step.
class TRefusingOwner : public TNotifyCounter
{
public:
    using TNotifyCounter::TNotifyCounter;
    std::optional<std::uint32_t> Outside;
    void NotifyChange() override
    {
        // While Outside is unset each change passes, so a test can fill its bins first and turn
        // the refusals on later.
        if (Outside && RandSeed != *Outside)
            throw std::runtime_error("refused");
        TNotifyCounter::NotifyChange();
    }
};

TEST(UndoHist, EmptyReadsZero)
{
    TUndoHist hist;
    EXPECT_EQ(hist.Count(), 0);
    EXPECT_EQ(hist.Mean(), 0);
    EXPECT_EQ(hist.MinBin(), 0);
    EXPECT_EQ(hist.MaxBin(), 0);
    EXPECT_EQ(hist.UnitsPerBin(), 1);
}

TEST(UndoHist, StreamIsByteExact)
{
    TUndoHist hist;
    hist.SetUnitsPerBin(2);
    hist.SetData(3, 6);
    hist.SetData(-5, 2);
    // The bins average (3 * 6 - 5 * 2) / 8 = 1, and a bin counts at its middle, so the mean is (1
    // + 0.5) * 2 = 3. Going on to 3.5 takes 0.25 of a bin, which becomes the carry without moving
    // a bin.
    hist.SetMean(3.5f);
    hist.SetCenterBin(true);
    hist.SetHeader(QStringLiteral("Wt"));
    hist.SetUnits(QStringLiteral("kg"));
    const QByteArray expected = QByteArray::fromHex("0000803e"           // carry 0.25
                                                    "01"                 // centred
                                                    "00"                 // not discrete
                                                    "020000005774"       // "Wt"
                                                    "020000006b67"       // "kg"
                                                    "00000040"           // width 2
                                                    "02000000"           // two bins
                                                    "030000000000c040"   // bin 3: 6
                                                    "fbffffff00000040"); // bin -5: 2
    EXPECT_EQ(Written(hist).toHex(), expected.toHex());

    TUndoHist read;
    read.SetData(9, 1);
    TStream stream(expected);
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(Written(read).toHex(), expected.toHex());
    EXPECT_EQ(IndicesOf(read), (std::vector<std::int32_t>{3, -5})) << "bin 9 is gone";
}

TEST(UndoHist, DamagedStreamsAreRefused)
{
    TUndoHist source;
    source.SetData(3, 2);
    const QByteArray good = Written(source);
    // Carry 4, flags 2, header 4, units 4, width 4, then the count.
    const qsizetype countAt = 4 + 2 + 4 + 4 + 4;
    QByteArray tooMany = good;
    tooMany[countAt] = 2;
    QByteArray negative = good;
    // The count is little-endian, so its fourth byte holds the sign: 1 becomes a large negative
    // number.
    negative[countAt + 3] = static_cast<char>(0x80);
    for (const QByteArray& bytes : {tooMany, negative, good.left(good.size() - 1)}) {
        TUndoHist hist;
        TStream stream(bytes);
        EXPECT_THROW(hist.ReadStream(stream), EFileFormatError) << bytes.toHex().toStdString();
    }
}

// A flag byte is read as every stored flag is: any byte but 0 sets it, and
// it is written back as 1.
TEST(UndoHist, AnyFlagByteButNoughtSetsTheFlag)
{
    TUndoHist source;
    source.SetData(3, 2);
    const QByteArray good = Written(source);
    const struct
    {
        char Centring;
        char Discrete;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {0, 7}, {static_cast<char>(0xff), static_cast<char>(0x80)}};
    for (const auto& c : cases) {
        QByteArray bytes = good;
        // The flags follow the four bytes of the carry: centring at 4, discrete at 5.
        bytes[4] = c.Centring;
        bytes[5] = c.Discrete;
        SCOPED_TRACE(bytes.left(6).toHex().toStdString());
        TUndoHist hist;
        TStream stream(bytes);
        hist.ReadStream(stream);
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(hist.CenterBin(), c.Centring != 0);
        EXPECT_EQ(hist.Discrete(), c.Discrete != 0);
        EXPECT_EQ(BinsOf(hist), (TBins{{3, 2}}));
        const QByteArray again = Written(hist);
        EXPECT_EQ(again[4], c.Centring != 0 ? 1 : 0);
        EXPECT_EQ(again[5], c.Discrete != 0 ? 1 : 0);
    }
}

TEST(UndoHist, WritingZeroDeletesTheBinWhereverItStands)
{
    TUndoHist hist;
    for (std::int32_t bin : {7, 5, 9})
        hist.SetData(bin, 1);
    // Writing to a bin that exists changes it in place, so 5 stays second in the order.
    hist.SetData(5, 3);
    EXPECT_EQ(IndicesOf(hist), (std::vector<std::int32_t>{7, 5, 9}));
    EXPECT_EQ(hist.Data(5), 3);
    hist.SetData(5, 0);
    EXPECT_EQ(IndicesOf(hist), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(hist.Data(5), 0);
    EXPECT_EQ(hist.MinBin(), 7);
    EXPECT_EQ(hist.MaxBin(), 9);
}

TEST(UndoHist, SetMeanMovesWholeBinsAndKeepsTheFraction)
{
    TUndoHist hist;
    hist.SetData(10, 1);
    hist.SetData(12, 1);
    ASSERT_FLOAT_EQ(hist.Mean(), 11.5f);
    // From 11.5 to 14 is 2.5 bins: the bins move by 2 and the carry takes 0.5.
    hist.SetMean(14);
    EXPECT_EQ(BinsOf(hist), (TBins{{12, 1}, {14, 1}}));
    EXPECT_FLOAT_EQ(hist.Carry(), 0.5f);
    // A step of -5 and the carry of 0.5 make -4.5: the bins move by -4, which leaves a carry of
    // -0.5.
    hist.SetMean(9);
    EXPECT_EQ(BinsOf(hist), (TBins{{8, 1}, {10, 1}}));
    // No 32-bit bin index reaches that far, so the call throws instead of overflowing.
    EXPECT_THROW(hist.SetMean(1e30f), std::range_error);
}

TEST(UndoHist, DiscreteNormalIsWholeAndTheSameEveryRun)
{
    std::optional<TBins> first;
    for (std::uint32_t seed : {3u, 4000u}) {
        // The outer seed differs between the two runs but the bins must not, so the result cannot
        // depend on the caller's RandSeed.
        const TRandSeedScope seeded(seed);
        TUndoHist hist;
        hist.SetDiscrete(true);
        hist.SetNormal(100, 5, 50);
        EXPECT_EQ(hist.Count(), 100);
        EXPECT_NEAR(hist.Mean(), 50, 1e-3);
        for (const auto& [bin, amount] : BinsOf(hist)) {
            EXPECT_EQ(amount, std::nearbyint(amount)) << bin;
            EXPECT_GT(amount, 0) << bin;
        }
        if (!first)
            first = BinsOf(hist);
        EXPECT_EQ(BinsOf(hist), *first);
    }
}

TEST(UndoHist, CountScalesAndRounds)
{
    TUndoHist hist;
    hist.SetData(1, 1);
    hist.SetData(2, 3);
    hist.SetCount(8);
    EXPECT_EQ(BinsOf(hist), (TBins{{1, 2}, {2, 6}}));
    // Scaling 8 to 5 gives 1.25 and 3.75. Discrete is set afterwards and has to round them to
    // whole numbers that still add up to 5.
    hist.SetCount(5);
    hist.SetDiscrete(true);
    EXPECT_EQ(hist.Count(), 5);
    EXPECT_EQ(BinsOf(hist).size(), 2u);
}

TEST(UndoHist, UndoBeforeSetNormalRestoresEverything)
{
    TManualClock clock;
    TNotifyCounter owner;
    TUndoHist hist(&owner);
    hist.SetData(4, 2);
    hist.SetData(6, 1);
    // The bytes cover carry, flags, texts, width and bins, so one comparison after the undo checks
    // them all.
    const QByteArray before = Written(hist);

    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    hist.SaveSnapshot();
    clock.AdvanceSeconds(1);
    hist.SetDiscrete(true);
    hist.SetCenterBin(true);
    hist.SetNormal(30, 2, 20);
    ASSERT_NE(Written(hist), before);

    hist.Undo(moment);
    EXPECT_EQ(Written(hist).toHex(), before.toHex());
    EXPECT_FALSE(hist.Discrete());
    EXPECT_FALSE(hist.CenterBin());
    EXPECT_EQ(hist.Carry(), 0);
}

TEST(UndoHist, RoundingRestoresTheSeed)
{
    TUndoHist hist;
    for (std::int32_t bin : {0, 1, 2})
        hist.SetData(bin, 0.5f);
    const TRandSeedScope seeded(8);
    // The amounts total 1.5, which becomes 2 when whole; any draws this takes must leave the
    // caller's seed of 8 in place.
    hist.SetDiscrete(true);
    EXPECT_EQ(RandSeed, 8u);
    EXPECT_EQ(hist.Count(), 2);
}

TEST(UndoHist, SeedIsRestoredWhenAnErrorPassesTheRounding)
{
    TRefusingOwner owner;
    TUndoHist hist(&owner);
    hist.SetData(0, 0.5f);
    hist.SetData(1, 0.5f);
    hist.SetData(2, 0.5f);
    // The rounding leaves one animal in bin 1, one short of the total of 2:
    // the random animal is added inside the seeded step, and refused.
    const TRandSeedScope seeded(8);
    // Set last, after the bins and the seed, so that the owner refuses just the changes made under
    // another seed.
    owner.Outside = 8;
    EXPECT_THROW(hist.SetDiscrete(true), std::runtime_error);
    // The exception leaves through the seeded step, which has to restore the seed on the way out.
    // The amounts are not rolled back with it.
    EXPECT_EQ(RandSeed, 8u);
    EXPECT_EQ(hist.Data(1), 2) << "the change was made before it was refused";
}

} // namespace
