/*
 * Checks two stores of exclusion flags. TExclusions is written and read by month code, by season
 * year or by flag index. TEntExclusions holds one byte of type bits for a year of the farm's run,
 * so the fixture's tests set the run before they touch a year. The record tests compare exact
 * bytes under several save modes, and the undo tests step a manual clock so that a snapshot falls
 * between two edits.
 */
#include "livestock/Exclusions.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace {

TEST(Exclusions, SeasonYearsRunFromJulyToJune)
{
    TExclusions exclusions;
    // A code is year times 100 plus month. One flagged month makes its whole season read as
    // excluded, so March has to be cleared before July is set, or 2013 would still read true.
    exclusions.SetFinancial(201303, true);
    EXPECT_TRUE(exclusions.FinancialByYear(2013));
    EXPECT_FALSE(exclusions.FinancialByYear(2014));
    exclusions.SetFinancial(201303, false);
    exclusions.SetFinancial(201307, true);
    EXPECT_FALSE(exclusions.FinancialByYear(2013)) << "July 2013 belongs to 2014";
    EXPECT_TRUE(exclusions.FinancialByYear(2014));

    exclusions.SetSupplyByYear(2013, true);
    // Season 2013 is July 2012 to June 2013: the checks take its first and last months and then
    // the month on either side.
    EXPECT_TRUE(exclusions.Supply(201207));
    EXPECT_TRUE(exclusions.Supply(201306));
    EXPECT_FALSE(exclusions.Supply(201206));
    EXPECT_FALSE(exclusions.Supply(201307));
    EXPECT_FALSE(exclusions.DemandByYear(2013));
    exclusions.SetSupplyByYear(2013, false);
    EXPECT_FALSE(exclusions.SupplyByYear(2013));

    TStockExclusions& deer = exclusions.Deer();
    deer.SetWeanByYear(2015, true);
    EXPECT_TRUE(deer.Wean(201501));
    EXPECT_FALSE(deer.TailByYear(2015));
    deer.SetPreg(201410, true);
    EXPECT_TRUE(deer.PregByYear(2015));
}

TEST(Exclusions, FifteenFlagsByIndex)
{
    TExclusions exclusions;
    for (int index = 0; index < TExclusions::FlagCount; ++index) {
        // Without the clear, flags from earlier passes would remain and the count would grow with
        // the index. A count of one shows that no two indexes share a flag.
        exclusions.Clear();
        exclusions.SetByIndex(index, 201402, true);
        int set = 0;
        for (int other = 0; other < TExclusions::FlagCount; ++other)
            set += exclusions.ByIndex(other, 201402) ? 1 : 0;
        EXPECT_EQ(set, 1) << index;
        EXPECT_TRUE(exclusions.ByIndexAndYear(index, 2014)) << index;
    }
    exclusions.Clear();
    exclusions.SetByIndex(0, 201402, true);
    exclusions.SetByIndex(2, 201402, true);
    exclusions.SetByIndex(4, 201402, true);
    exclusions.SetByIndex(10, 201402, true);
    exclusions.SetByIndex(11, 201402, true);
    // The index runs through supply, demand and financial (0 to 2), then four flags a species in
    // the order sheep, beef, deer: 4 is the sheep's tail flag, 10 the beef's financial one and 11
    // the deer's preg one.
    EXPECT_TRUE(exclusions.Supply(201402));
    EXPECT_TRUE(exclusions.Financial(201402));
    EXPECT_TRUE(exclusions.Sheep().Tail(201402));
    EXPECT_TRUE(exclusions.Beef().Financial(201402));
    EXPECT_TRUE(exclusions.Deer().Preg(201402));

    // Valid indexes are 0 to 14. Outside them a write is ignored and a read gives false.
    exclusions.SetByIndex(15, 201402, true);
    exclusions.SetByIndexAndYear(-1, 2014, true);
    EXPECT_FALSE(exclusions.ByIndex(15, 201402));
    EXPECT_FALSE(exclusions.ByIndexAndYear(-1, 2014));
    exclusions.SetByIndexAndYear(6, 2014, true);
    EXPECT_TRUE(exclusions.Sheep().Financial(201307));
}

TEST(Exclusions, RecordInEverySaveMode)
{
    TExclusions exclusions;
    exclusions.SetDemand(201401, true);
    exclusions.Beef().SetWean(201402, true);
    TStream expected;
    // Builds the expected bytes of one flag: a count, then for a flagged month its code, a zero
    // and true. A flag with no months is just the zero count.
    const auto array = [&expected](int Code) {
        if (Code == 0) {
            expected.WriteInt32(0);
            return;
        }
        expected.WriteInt32(1);
        expected.WriteInt32(Code);
        expected.WriteInt32(0);
        expected.WriteBoolean(true);
    };
    for (const int code :
         {0, 201401, 0, /* sheep */ 0, 0, 0, 0, /* beef */ 0, 0, 201402, 0, /* deer */ 0, 0, 0, 0})
        array(code);
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        exclusions.WriteStream(stream);
        EXPECT_EQ(stream.Data(), expected.Data()) << mode;
    }
    TExclusions copy;
    copy.ReadStream(expected);
    EXPECT_TRUE(expected.AtEnd());
    EXPECT_TRUE(copy.Demand(201401));
    EXPECT_TRUE(copy.Beef().Wean(201402));
    EXPECT_FALSE(copy.Beef().Tail(201402));

    // The first four bytes give a count of 5, but a single byte is left for the entries.
    TStream damaged = StreamOf({5, 0, 0, 0, 1});
    EXPECT_THROW(copy.ReadStream(damaged), EFileFormatError);
}

TEST(Exclusions, UndoRestoresEveryFlag)
{
    TManualClock clock;
    TExclusions exclusions;
    exclusions.SetSupply(201401, true);
    clock.AdvanceSeconds(1);
    // The moment equals the snapshot's time and lies a second from the edits on both sides, so the
    // undo has one state to return to.
    const TDateTime moment = clock.Value();
    exclusions.SaveSnapshot();
    clock.AdvanceSeconds(1);
    exclusions.SetSupplyByYear(2014, false);
    exclusions.Sheep().SetFinancialByYear(2014, true);
    exclusions.Deer().SetTail(201402, true);
    exclusions.Undo(moment);
    EXPECT_TRUE(exclusions.Supply(201401));
    EXPECT_FALSE(exclusions.Sheep().FinancialByYear(2014));
    EXPECT_FALSE(exclusions.Deer().Tail(201402));
}

class EntExclusions : public ::testing::Test
{
protected:
    void SetRun(int Start, int Months)
    {
        Farm.Cal()->Run().SetStart1Code(Start);
        Farm.Cal()->Run().SetCount(Months);
    }

    // Farm is declared before Years, which takes its address, so it is built first and destroyed
    // last.
    TFarm Farm;
    TEntExclusions Years{&Farm};
};

TEST_F(EntExclusions, TypesByYearOfTheRun)
{
    // These 24 months cover seasons 2014 and 2015, which are bytes 0 and 1.
    SetRun(201307, 24);
    Years.SetExclusion(TExclusionType::etAll, 2014, true);
    for (const TExclusionType type :
         {TExclusionType::etAll, TExclusionType::etFinancial, TExclusionType::etScan, TExclusionType::etBirth,
          TExclusionType::etWean})
        EXPECT_TRUE(Years.Exclusion(type, 2014)) << static_cast<int>(type);
    Years.SetExclusion(TExclusionType::etWean, 2015, true);
    EXPECT_TRUE(Years.Exclusion(TExclusionType::etWean, 2015));
    EXPECT_FALSE(Years.Exclusion(TExclusionType::etBirth, 2015));
    EXPECT_FALSE(Years.Exclusion(TExclusionType::etAll, 2015));
    EXPECT_EQ(Years.Years(1), 16);

    Years.SetExclusion(TExclusionType::etFinancial, 2014, true);
    Years.SetExclusion(TExclusionType::etFinancial, 2014, false);
    EXPECT_TRUE(Years.Exclusion(TExclusionType::etFinancial, 2014)) << "clearing a type leaves etAll";
    // etAll is stored as its own bit, 1, and not spread over the other types, so clearing a type
    // cannot remove it.
    EXPECT_EQ(Years.Years(0), 1);

    Years.SetExclusion(TExclusionType::etScan, 2016, true);
    EXPECT_FALSE(Years.Exclusion(TExclusionType::etScan, 2016)) << "a year outside the run";
    EXPECT_EQ(Years.Years(2), 0);
}

TEST_F(EntExclusions, YearsBeyondTheFourthHaveNoByte)
{
    // Six seasons, 2014 to 2019, but four bytes: 2017 is the last with a place, at index 3, and
    // 2018 is dropped though it lies in the run.
    SetRun(201307, 72);
    Years.SetExclusion(TExclusionType::etScan, 2018, true);
    EXPECT_FALSE(Years.Exclusion(TExclusionType::etScan, 2018));
    Years.SetExclusion(TExclusionType::etScan, 2017, true);
    EXPECT_TRUE(Years.Exclusion(TExclusionType::etScan, 2017));
    EXPECT_EQ(Years.Years(3), 4);

    TEntExclusions alone;
    alone.SetExclusion(TExclusionType::etScan, 2014, true);
    EXPECT_FALSE(alone.Exclusion(TExclusionType::etScan, 2014)) << "no run outside a farm";
}

TEST_F(EntExclusions, ExtendAndDropByWholeYears)
{
    SetRun(201307, 24);
    Years.SetExclusion(TExclusionType::etFinancial, 2015, true);
    // The run has to reach 2016 first, or the year would read false whatever Extend did.
    Farm.Cal()->Run().SetCount(36);
    Years.Extend(6);
    EXPECT_FALSE(Years.Exclusion(TExclusionType::etFinancial, 2016));
    Years.Extend(12);
    EXPECT_TRUE(Years.Exclusion(TExclusionType::etFinancial, 2016)) << "the new year inherits the one before";

    TStream bytes = StreamOf({1, 2, 4, 8});
    Years.ReadStream(bytes);
    // Six months make no whole year, so nothing moves. Twelve shift the bytes down one place and
    // the last keeps its value: 1, 2, 4, 8 becomes 2, 4, 8, 8.
    Years.Drop(6);
    EXPECT_EQ(Years.Years(0), 1);
    Years.Drop(12);
    EXPECT_EQ(Years.Years(0), 2);
    EXPECT_EQ(Years.Years(1), 4);
    EXPECT_EQ(Years.Years(2), 8);
    EXPECT_EQ(Years.Years(3), 8);
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        Years.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), (std::vector<int>{2, 4, 8, 8})) << mode;
    }
}

TEST_F(EntExclusions, UndoRestoresEveryYear)
{
    TManualClock clock;
    SetRun(201307, 24);
    Years.SetExclusion(TExclusionType::etBirth, 2014, true);
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    Years.SaveSnapshot();
    clock.AdvanceSeconds(1);
    Years.SetExclusion(TExclusionType::etBirth, 2014, false);
    Years.SetExclusion(TExclusionType::etAll, 2015, true);
    Years.Undo(moment);
    // 8 is the etBirth bit set before the snapshot; the zero below shows that the later etAll on
    // 2015 is gone.
    EXPECT_EQ(Years.Years(0), 8);
    EXPECT_EQ(Years.Years(1), 0);
}

} // namespace
