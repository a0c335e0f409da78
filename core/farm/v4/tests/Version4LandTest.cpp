/*
 * Checks how the land, crop, feed and supplement records of a version 4 file turn into blocks,
 * crops, nitrogen, feeds and supplements of a farm. A typical test changes the shared Image,
 * passes it to Read and inspects the farm that comes back; the damage test edits the built bytes
 * instead and compares the message from Refusal. Crops and supplements name their feed by record
 * number, so those tests rest on the feed records that SetUp puts in place. Months and half-months
 * in the records count from July, while the farm is asked by calendar month.
 */
#include "core/calendar/DateTime.h"
#include "core/farm/v4/tests/Version4Fixture.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"

#include <QDate>

namespace {

// Holds the image that a test fills in before reading it. Each test gets a fresh one from the
// framework, so a change to Image never reaches the next test.
class Version4Land : public Version4
{
protected:
    TVersion4Image Image;

    void SetUp() override
    {
        // Records name feeds by a number counted from 1, so index 0 is feed 1 (Hay) and index 9 is
        // feed 10 (Kale). The crop and supplement tests depend on these positions.
        Image.Feeds[0] = {QStringLiteral("Hay"), QStringLiteral("bale"), 20, 85, 90, 0, 0, 5, 7, 0, true};
        Image.Feeds[9] = {
            QStringLiteral("Kale"), QStringLiteral("tonne"), 1000, 15, 115, 8, 300, 0, 0, 0, true};
        // A name alone does not make a feed: this record, number 11, is never marked as used, and
        // the tests expect it to be left out.
        Image.Feeds[10].Name = QStringLiteral("Unused");
    }
    // The run's month code of a calendar month.
    static int CodeOf(TFarm& Farm, int Month) { return Farm.OwnCalendar()->Run().CalMonths(Month)->Code(); }
    static TBlock& BlockOf(TFarm& Farm, int Index = 0) { return *PlanOf(Farm).Blocks().Blocks(Index); }
    // Index picks the crop, not the block; the crop is looked up in the first block.
    static TCrop* CropOf(TFarm& Farm, int Index = 0) { return BlockOf(Farm).Crops().Crops(Index); }
};

TEST_F(Version4Land, APaddockBecomesABlock)
{
    TVersion4Paddock paddock;
    paddock.Name = QStringLiteral("River");
    paddock.Area = 25;
    paddock.Pasture = 2;
    // Growth is stored in tenths and indexed from July as 1, so 123 at index 1 is expected as 12.3
    // for calendar month 7, and 456 at index 7 as 45.6 for month 1.
    paddock.Growth[1] = 123; // July
    paddock.Growth[7] = 456; // January
    Image.Paddocks = {paddock};
    const auto farm = Read(Image);
    TBlock& block = BlockOf(*farm);
    EXPECT_EQ(block.Name(), QStringLiteral("River"));
    EXPECT_FLOAT_EQ(block.Area(), 25);
    // The pasture number in the record counts from 1 and the farm's list from 0, so number 2 is
    // the pasture at index 1. Comparing addresses shows that the block refers to the farm's own
    // pasture and not to an equal copy.
    EXPECT_EQ(&block.Pasture(), farm->Pastures().Pasture(1));
    EXPECT_FLOAT_EQ(block.GetPGRBase(CodeOf(*farm, 7), 0), 12.3f);
    EXPECT_FLOAT_EQ(block.GetPGRBase(CodeOf(*farm, 1), 0), 45.6f);
    EXPECT_EQ(block.Crops().Count(), 0);
}

TEST_F(Version4Land, APastureNumberNamingNoTypeTakesTheFirst)
{
    // The farm has three pastures, so 0 lies below the valid numbers, 4 is the first above them
    // and 255 is far above. The count of 3 also shows that no pasture is added for an unknown
    // number.
    for (const int number : {0, 4, 255}) {
        TVersion4Paddock paddock;
        paddock.Pasture = number;
        Image.Paddocks = {paddock};
        const auto farm = Read(Image);
        EXPECT_EQ(farm->Pastures().Count(), 3);
        EXPECT_EQ(&BlockOf(*farm).Pasture(), farm->Pastures().Pasture(0)) << number;
    }
}

TEST_F(Version4Land, NitrogenIsAppliedOnlyInMonthsWithAnArea)
{
    TVersion4Paddock paddock;
    // The area is taken as it stands, while rate and response are in tenths: 300 becomes 30 and 95
    // becomes 9.5.
    paddock.NArea[3] = 8; // September
    paddock.NRate[3] = 300;
    paddock.NResponse[3] = 95;
    paddock.NRate[4] = 300; // October: a rate but no area
    Image.Paddocks = {paddock};
    const auto farm = Read(Image);
    TNitrogenList& nitrogen = BlockOf(*farm).Nitrogen();
    ASSERT_EQ(nitrogen.Count(), 1);
    EXPECT_EQ(nitrogen.Nitrogen(0)->Date1(), farm->OwnCalendar()->Run().CalMonths(9)->StartDate());
    EXPECT_FLOAT_EQ(nitrogen.Nitrogen(0)->Area(), 8);
    EXPECT_FLOAT_EQ(nitrogen.Nitrogen(0)->Rate(), 30);
    EXPECT_FLOAT_EQ(nitrogen.Nitrogen(0)->Response(), 9.5f);
}

TEST_F(Version4Land, TheInitialCoverGoesToTheBlocksOfADatedRunOnly)
{
    for (const int dated : {0, 1}) {
        Image.Dated = dated;
        Image.InitialCover = 1800;
        Image.Paddocks = {TVersion4Paddock{}};
        const auto farm = Read(Image);
        // Both sides are truth values: the dated run must have exactly 1800, and the undated one
        // must have anything else.
        EXPECT_EQ(BlockOf(*farm).InitialCover() == 1800, dated == 1) << dated;
    }
}

TEST_F(Version4Land, ACropRunsFromItsSowingToItsEndAYearOnWhenThatComesFirst)
{
    TVersion4Paddock paddock;
    // Sowing in half-month 13 is 1 January, six months after July. The end, half-month 2, is 16
    // July and would come before the sowing, so it moves on to the July of the next year. The
    // total of 900 over an area of 2 gives 450 per hectare.
    paddock.Crops = {{10, 13, 2, 0, 0, 2, 0, 900}};
    Image.Paddocks = {paddock};
    const auto farm = Read(Image);
    const int year = farm->OwnCalendar()->Run().Start1Year();
    TCrop* crop = CropOf(*farm);
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(DateOf(crop->Date1()), QDate(year + 1, 1, 1));
    EXPECT_EQ(DateOf(crop->Date2()), QDate(year + 1, 7, 16));
    EXPECT_EQ(crop->Feed(), farm->Feeds().FindByName(QStringLiteral("Kale")));
    EXPECT_EQ(crop->Name(), QStringLiteral("Kale"));
    EXPECT_FLOAT_EQ(crop->Area(), 2);
    EXPECT_FLOAT_EQ(crop->RawYieldPerHa(), 450) << "the total yield over the area, not the feed's default";
    EXPECT_EQ(PlanOf(*farm).Supps().Count(), 0) << "no feeding period";
}

TEST_F(Version4Land, ACropWithoutAnAreaTakesItsYieldPerHectare)
{
    TVersion4Paddock paddock;
    // With an area of 0 the total of 900 cannot be divided, so the 12 just before it is used as it
    // is.
    paddock.Crops = {{10, 1, 6, 0, 0, 0, 12, 900}};
    Image.Paddocks = {paddock};
    const auto farm = Read(Image);
    EXPECT_FLOAT_EQ(CropOf(*farm)->RawYieldPerHa(), 12);
}

TEST_F(Version4Land, TwoCropsOfOneFeedAreNumbered)
{
    TVersion4Paddock paddock;
    // The number counts crops of the same feed: the second Kale becomes "Kale 2", while Hay, third
    // in the list, keeps its plain name.
    paddock.Crops = {{10, 1, 6, 0, 0, 1, 0, 100}, {10, 7, 12, 0, 0, 1, 0, 100}, {1, 7, 12, 0, 0, 1, 0, 100}};
    Image.Paddocks = {paddock};
    const auto farm = Read(Image);
    TCropList& crops = BlockOf(*farm).Crops();
    ASSERT_EQ(crops.Count(), 3);
    EXPECT_EQ(crops.Crops(0)->Name(), QStringLiteral("Kale"));
    EXPECT_EQ(crops.Crops(1)->Name(), QStringLiteral("Kale 2"));
    EXPECT_EQ(crops.Crops(2)->Name(), QStringLiteral("Hay"));
}

TEST_F(Version4Land, ACropNamingNoFeedMadeIsLeftOut)
{
    // Record 11 is not used, 29 lies past the table; the sowing half-month
    // 0 and 25 name no half-month.
    TVersion4Paddock paddock;
    // Each of the first four entries has one fault, and the last is valid. A single crop left over
    // therefore shows that all four were dropped and that the good one after them was still read.
    paddock.Crops = {{11, 1, 6, 0, 0, 1, 0, 100},
                     {29, 1, 6, 0, 0, 1, 0, 100},
                     {10, 0, 6, 0, 0, 1, 0, 100},
                     {10, 25, 6, 0, 0, 1, 0, 100},
                     {10, 3, 6, 0, 0, 1, 0, 100}};
    Image.Paddocks = {paddock};
    const auto farm = Read(Image);
    TCropList& crops = BlockOf(*farm).Crops();
    ASSERT_EQ(crops.Count(), 1);
    EXPECT_EQ(crops.Crops(0)->Feed(), farm->Feeds().FindByName(QStringLiteral("Kale")))
        << "never the first feed made";
}

TEST_F(Version4Land, AFeedingPeriodRoundTheYearsEndSpreadsTheYield)
{
    // Half-months 20 to 24 are April to June, 1 to 4 July and August.
    TVersion4Paddock paddock;
    // Feeding from half-month 20 round to 4 covers 20 to 24 and 1 to 4, nine in all, so the 900
    // gives 100 for each. April holds only half-month 20 and gets 100; May to August hold two each
    // and get 200.
    paddock.Crops = {{10, 1, 24, 20, 4, 2, 0, 900}};
    Image.Paddocks = {paddock};
    const auto farm = Read(Image);
    TSupplementList& supplements = PlanOf(*farm).Supps();
    ASSERT_EQ(supplements.Count(), 1);
    TSupplement& kale = *supplements.Supps(0);
    EXPECT_EQ(kale.Feed(), farm->Feeds().FindByName(QStringLiteral("Kale")));
    const struct
    {
        // September and March lie just outside the period on either side, so they catch a spread
        // that runs one month too far.
        int Month;
        float Amount;
    } cases[] = {{4, 100}, {5, 200}, {6, 200}, {7, 200}, {8, 200}, {9, 0}, {3, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(kale.FedOut(CodeOf(*farm, c.Month), false), c.Amount) << c.Month;
}

TEST_F(Version4Land, ASupplementRecordFeedsItsAmountInEveryHalfMonth)
{
    // Only feed 1 exists among these numbers. Its 5 is fed in each half-month, which makes 10 for
    // a whole month.
    Image.Supplements = {{1, 5}, {11, 7}, {0, 7}, {29, 7}};
    const auto farm = Read(Image);
    TSupplementList& supplements = PlanOf(*farm).Supps();
    ASSERT_EQ(supplements.Count(), 1) << "feed numbers naming no feed made are left out";
    EXPECT_EQ(supplements.Supps(0)->Feed(), farm->Feeds().FindByName(QStringLiteral("Hay")));
    EXPECT_EQ(supplements.Supps(0)->Name(), QStringLiteral("Hay"));
    for (int month = 1; month <= 12; ++month)
        EXPECT_FLOAT_EQ(supplements.Supps(0)->FedOut(CodeOf(*farm, month), false), 10) << month;
}

TEST_F(Version4Land, ASupplementCountTheBytesLeftCannotHoldIsRefused)
{
    QByteArray bytes = Image.Build();
    // The image ends with the supplement count, low byte first. Setting the low byte claims one
    // record although no bytes follow.
    bytes[bytes.size() - 2] = 1; // one record, none there
    EXPECT_EQ(Refusal(bytes), QStringLiteral("The file is damaged: it ends early."));
    // The low byte is still 1, so the count now reads as 0xFF01, which is -255 as a signed 16-bit
    // number. The message has to change from the one for a short file to the one for a negative
    // count.
    bytes[bytes.size() - 1] = char(0xFF); // a negative count
    EXPECT_EQ(Refusal(bytes), QStringLiteral("The file is damaged: it holds a negative count of records."));
}

TEST_F(Version4Land, TheUsedFeedRecordsBecomeFeedsOfTheirPositionsClass)
{
    // All 28 records are put in use, replacing the names from SetUp, so that the class of every
    // position can be checked.
    for (std::size_t k = 0; k < 28; ++k) {
        Image.Feeds[k].Name = QStringLiteral("Feed %1").arg(k + 1);
        Image.Feeds[k].Used = true;
    }
    Image.Feeds[0].CashPrice = 0;
    Image.Feeds[0].CashPriceElse = 12;
    Image.Feeds[1].CashPrice = 9;
    Image.Feeds[1].CashPriceElse = 12;
    const auto farm = Read(Image);
    TFeedList& feeds = farm->Feeds();
    ASSERT_EQ(feeds.Count(), 28);
    for (int k = 1; k <= 28; ++k) {
        const TFeed* feed = feeds.FindByName(QStringLiteral("Feed %1").arg(k));
        ASSERT_NE(feed, nullptr) << k;
        // The classes come in groups of seven: 1 to 7 conserved, 8 to 14 feed, 15 to 21 bought
        // only, and 22 to 28 feed again.
        const TFeedClass expected = k <= 7 ? fcConserved : k <= 14 ? fcFeed : k <= 21 ? fcBuyOnly : fcFeed;
        EXPECT_EQ(feed->FeedClass(), expected) << k;
        EXPECT_EQ(feed->System(), k <= 2) << k;
    }
    const auto price = [&feeds](int K) {
        return feeds.FindByName(QStringLiteral("Feed %1").arg(K))->CashPrice();
    };
    EXPECT_FLOAT_EQ(price(1), 12) << "the second price when the first is 0";
    EXPECT_FLOAT_EQ(price(2), 9);
}

TEST_F(Version4Land, AFeedRecordsFieldsGoToTheFeed)
{
    const auto farm = Read(Image);
    // Three records have names but only two are in use, so two feeds are expected.
    ASSERT_EQ(farm->Feeds().Count(), 2);
    ASSERT_NE(farm->Feeds().FindByName(QStringLiteral("Kale")), nullptr);
    const TFeed& kale = *farm->Feeds().FindByName(QStringLiteral("Kale"));
    EXPECT_EQ(kale.Name(), QStringLiteral("Kale"));
    EXPECT_EQ(kale.UnitName(), QStringLiteral("tonne"));
    EXPECT_FLOAT_EQ(kale.UnitSize(), 1000);
    EXPECT_FLOAT_EQ(kale.DM(), 15);
    // This field is stored in tenths, so 115 becomes 11.5, whereas the 15, 8 and 300 of the same
    // record are taken unscaled.
    EXPECT_FLOAT_EQ(kale.MD(), 11.5f);
    EXPECT_FLOAT_EQ(kale.DefYield(), 8);
    EXPECT_FLOAT_EQ(kale.CostHa(), 300);
    EXPECT_EQ(kale.FeedClass(), fcFeed);
}

} // namespace
