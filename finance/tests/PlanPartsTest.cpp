/*
 * Checks parts of a plan on a farm of its own: how the block list reads end covers in two older
 * layouts and writes them in two save modes, what cover a list without blocks reports, and how
 * ignored quality issues and a cleared plan behave. The stream tests build the expected bytes by
 * hand and set the reading version or save mode around the single call it applies to.
 */
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "finance/AccountList.h"
#include "finance/QAIssueList.h"
#include "finance/tests/PriceImages.h"
#include "livestock/EnterpriseList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class PlanParts : public ::testing::Test
{
protected:
    PlanParts()
    {
        Farm.Clear();
        // The run covers 202307 to 202506, so every month of the year occurs twice in it. A bare
        // month number from an old file goes to the first one: 8 becomes 202308 and 2 becomes
        // 202402.
        Farm.OwnCalendar()->Run().SetStart1Code(202307);
        Farm.OwnCalendar()->Run().SetCount(24);
    }

    TTempSettings Settings;
    TFarm Farm;
    TPlan& Plan() { return *Farm.Plans().Plan(); }
};

TEST_F(PlanParts, TheBlockListKeepsTheEndCoversOfOlderFiles)
{
    TBlockList& blocks = Plan().Blocks();
    TStream monthly;
    // No blocks, then twelve covers in calendar order from January; the place alone gives the
    // month. The 6350 layout below stores month codes instead.
    monthly.WriteInt32(0);
    for (int month = 1; month <= 12; ++month)
        monthly.WriteSingle(month == 8 ? 1900.0f : (month == 2 ? 1500.0f : 0.0f));
    {
        TReadingVersionScope version(6130);
        blocks.ReadStream(monthly);
    }
    EXPECT_TRUE(monthly.AtEnd());
    EXPECT_EQ(blocks.ActualEndCoverTmp().ByCode(202308), 1900) << "August of the run's first year";
    EXPECT_EQ(blocks.ActualEndCoverTmp().ByCode(202402), 1500) << "February of the run's first year";

    TStream array;
    array.WriteInt32(0);
    WriteMonthArray(array, 6350, {{202310, 2000}});
    {
        TReadingVersionScope version(6350);
        blocks.ReadStream(array);
    }
    EXPECT_TRUE(array.AtEnd());
    EXPECT_EQ(blocks.ActualEndCoverTmp().ByCode(202310), 2000);
    EXPECT_EQ(blocks.ActualEndCoverTmp().ByCode(202308), 0) << "a read starts afresh";

    TStream current;
    blocks.WriteStream(current);
    // Only the count of blocks is left: the current format does not store the end covers here.
    EXPECT_EQ(BytesOf(current), (std::vector<int>{0, 0, 0, 0}));
    TStream older;
    {
        TSaveModeScope scope(sm6371);
        blocks.WriteStream(older);
    }
    TStream expected;
    expected.WriteInt32(0);
    WriteMonthArray(expected, CurrentFileVersion, {{202310, 2000}});
    EXPECT_EQ(BytesOf(older), BytesOf(expected)) << "6.3.71 reads the end covers";

    // The covers move into the plan's cover events, marked as averages because they tell nothing
    // of single paddocks.
    blocks.ConvertCovers();
    EXPECT_EQ(Plan().Cover().Events().CoverByEndMonth(202310, 0), 2000);
    EXPECT_TRUE(Plan().Cover().Events().Events(0)->AverageOnly());
}

TEST_F(PlanParts, WithoutBlocksTheInitialCoverIsTheLastSet)
{
    TNotifyCounter counter;
    TBlockList blocks(&counter);
    EXPECT_EQ(blocks.InitialCover(), 0);
    blocks.SetInitialCover(1750);
    EXPECT_EQ(blocks.InitialCover(), 1750);
    // The two reads notify nobody; the one change does so once.
    EXPECT_EQ(counter.Notifications, 1);
}

TEST_F(PlanParts, IgnoredQualityIssuesAreKeptAndUndone)
{
    // Times are in days, so this starts the clock one second ahead, after the fixture's set-up.
    TManualClock clock(Now() + 1.0 / 86400);
    TQAIssueList& qa = Plan().QA();
    qa.Exceptions().Add(QStringLiteral("Sheep: no growth"));
    TStream written;
    qa.WriteStream(written);
    TStream expected;
    expected.WriteInt32(1);
    expected.WriteString(QStringLiteral("Sheep: no growth"));
    EXPECT_EQ(BytesOf(written), BytesOf(expected));

    TQAIssueList read;
    read.ReadStream(written);
    ASSERT_EQ(read.Exceptions().Count(), 1);
    EXPECT_EQ(read.Exceptions().Items(0), QStringLiteral("Sheep: no growth"));

    clock.AdvanceSeconds(5);
    // The snapshot is taken through the farm, so both it and the undo have to reach down to the
    // issue list.
    Farm.SaveSnapshot();
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(5);
    qa.Exceptions().Add(QStringLiteral("Beef: see-saw weights"));
    EXPECT_FALSE(Farm.Saved());
    Farm.Undo(moment);
    EXPECT_EQ(qa.Exceptions().Count(), 1);
}

TEST_F(PlanParts, ClearingAPlanEmptiesItsBlocksCoversAndEnterprises)
{
    // Covers and paddocks are filled first, so that their counts of 0 show the clearing at work.
    Plan().Cover().Paddocks().AddItem()->SetName(QStringLiteral("North"));
    Plan().Cover().Events().SetCoverByEndMonth(202308, 0, 1800);
    Plan().Clear();
    EXPECT_EQ(Plan().Cover().Events().Count(), 0);
    EXPECT_EQ(Plan().Cover().Paddocks().Count(), 0);
    EXPECT_EQ(Plan().Blocks().Count(), 0);
    EXPECT_EQ(Plan().Enterprises().Count(), 0);
}

} // namespace
