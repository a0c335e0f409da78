/*
 * Exercises the crops of a 20 ha block on the farm that TLandFarm provides, with a run from July
 * 2012 to June 2013. The first tests show how a crop's place, area, feed, dates and costs depend
 * on each other, the middle ones how a list sums, steps through, copies, shifts and drops its
 * crops. The rest build records by hand in the layouts of several file versions and read them
 * back. Reading goes by a version held outside the stream, so those tests set it in a scope around
 * the read.
 */
#include "pasture/land/Crop.h"

#include "core/prices/LocalPrices.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "pasture/tests/LandFarm.h"

#include <gtest/gtest.h>

namespace {

// TLandFarm is a base class and not a member, so the farm, its feeds and its clock exist before
// the members below are initialised.
class Crops : public ::testing::Test, protected TLandFarm
{
protected:
    // List is bound to the crops of Block, so Block has to be declared first.
    TBlock* Block = AddBlock(20);
    TCropList& List = Block->Crops();
};

// An area is cut to between 0 and the block, and the crop then moves back until it fits. At 15
// with 8 ha it would end at 23 on a block of 20, so it starts at 12; 25 ha becomes 20 from
// position 0. A negative area gives 0 and leaves the place alone.
TEST_F(Crops, AreaWritesKeepTheCropOnItsBlock)
{
    const struct
    {
        float MapPos;
        float Area;
        float StoredArea;
        float StoredMapPos;
    } cases[] = {{5, 25, 20, 0}, {15, 8, 8, 12}, {3, 10, 10, 3}, {4, -2, 0, 4}};
    for (const auto& c : cases) {
        TCrop* crop = List.AddItem();
        crop->SetMapPos1(c.MapPos);
        crop->SetArea(c.Area);
        EXPECT_EQ(crop->Area(), c.StoredArea) << c.MapPos << " " << c.Area;
        EXPECT_EQ(crop->MapPos1(), c.StoredMapPos) << c.MapPos << " " << c.Area;
    }
    TCrop* crop = List.AddItem();
    crop->SetMapPos1(2);
    // Moving the far edge changes the area and not the start: 9.5 - 2 = 7.5. The text has a
    // decimal for 7.5 but is a whole number for 12.4.
    crop->SetMapPos2(9.5f);
    EXPECT_EQ(crop->Area(), 7.5f);
    EXPECT_EQ(crop->AreaAsString(), QStringLiteral("7.5"));
    crop->SetArea(12.4f);
    EXPECT_EQ(crop->AreaAsString(), QStringLiteral("12"));
}

// A new crop's area is the figure its fields show: a quarter of the block
// to one decimal, exactly, so that typing that figure back, or another and
// then that one, leaves the crop and the farm's results as they were.
TEST_F(Crops, AProposedAreaIsTheRoundFigureItShows)
{
    // The quarters that do not come out round show the rule: 10.03 / 4 = 2.5075 gives 2.5, 7 / 4 =
    // 1.75 gives 1.8 and 0.3 / 4 = 0.075 gives 0.1.
    const struct
    {
        float Block;
        float Area;
    } cases[] = {{20, 5}, {1000.0002f, 250}, {10.03f, 2.5f}, {7, 1.8f}, {0.3f, 0.1f}};
    for (const auto& c : cases) {
        Block->Paddocks().SetArea(c.Block);
        TCrop* crop = List.AddCrop(Wheat);
        crop->ProposePlace();
        EXPECT_EQ(crop->Area(), c.Area) << "a block of " << c.Block << " ha";
        // Three eighths centres a crop of a quarter of the block. The place is worked out from the
        // exact quarter, not the rounded area: on 7 ha it is 2.625, where 1.8 ha would give 2.6.
        EXPECT_FLOAT_EQ(crop->MapPos1(), c.Block * 3 / 8) << "a block of " << c.Block << " ha";
    }

    Block->Paddocks().SetArea(1000.0002f);
    TCrop* crop = List.AddCrop(Wheat);
    crop->SetDate1(Day(2012, 8, 1));
    crop->SetDate2(Day(2012, 11, 30));
    crop->ProposePlace();
    TStream proposed;
    crop->WriteStream(proposed);
    // The crop starts at about 375, so 300 ha still fits on the block and the start is not moved.
    // Only the area changes and changes back, which is why the bytes can match.
    crop->SetArea(300);
    crop->SetArea(250);
    TStream typed;
    crop->WriteStream(typed);
    EXPECT_EQ(BytesOf(typed), BytesOf(proposed)) << "300, then 250 as shown, is the crop proposed";
}

// A plain new crop takes the first feed with its default yield, and both of its dates are the
// first day of the run. A name already in the list gets a number, starting from 2.
TEST_F(Crops, ANewCropGrowsTheFirstFeedAndIsNamedUniquely)
{
    TCrop* first = List.AddItem();
    EXPECT_EQ(first->Name(), QStringLiteral("Crop"));
    EXPECT_EQ(List.AddItem()->Name(), QStringLiteral("Crop 2"));
    EXPECT_EQ(first->Feed(), Farm.Feeds().Feeds(0));
    EXPECT_EQ(first->RawYieldPerHa(), Farm.Feeds().Feeds(0)->DefYield());
    EXPECT_EQ(first->Date1(), Day(2012, 7, 1));
    EXPECT_EQ(first->Date2(), Day(2012, 7, 1));

    TCrop* kale = List.AddCrop(Kale);
    EXPECT_EQ(kale->Name(), QStringLiteral("Kale"));
    EXPECT_EQ(kale->RawYieldPerHa(), 10);
    EXPECT_EQ(List.AddCrop(Kale)->Name(), QStringLiteral("Kale 2"));

    kale->SetRawYieldPerHa(14);
    kale->SetFeed(Kale);
    EXPECT_EQ(kale->RawYieldPerHa(), 14) << "the same feed keeps the yield";
    kale->SetFeed(Hay);
    EXPECT_EQ(kale->RawYieldPerHa(), 100) << "another feed brings its default";
    // Yields out of range are ignored rather than cut to a limit, so the 100 that came with the
    // feed stays after both calls.
    kale->SetRawYieldPerHa(100000);
    kale->SetRawYieldPerHa(-1);
    EXPECT_EQ(kale->RawYieldPerHa(), 100);
}

// The words are found in any case and anywhere in the name, and the more specific name decides:
// Globe with turnips is 2 and not 1, rape with kale is 3 and not 4. Code 0 means no fodder, either
// because no word matches or because the feed is not a forage, as with maize silage.
TEST_F(Crops, FodderKindsGoByTheWordsOfAForageFeedsName)
{
    const struct
    {
        const char* Name;
        TFeedClass Class;
        int Code;
    } cases[] = {{"Turnips", fcForage, 1},       {"Globe TURNIPS", fcForage, 2},
                 {"Rape and Kale", fcForage, 3}, {"Rape", fcForage, 4},
                 {"Swedes", fcForage, 5},        {"Oats", fcForage, 6},
                 {"Triticale", fcForage, 7},     {"Maize", fcForage, 8},
                 {"Chicory", fcForage, 0},       {"Maize silage", fcConserved, 0}};
    TCrop* crop = List.AddItem();
    for (const auto& c : cases) {
        TFeed* feed = Farm.Feeds().AddItem();
        feed->SetName(QString::fromLatin1(c.Name));
        feed->SetFeedClass(c.Class);
        crop->SetFeed1(feed);
        EXPECT_EQ(crop->FodderCode(), c.Code) << c.Name;
        EXPECT_EQ(crop->IsFodder(), c.Code > 0) << c.Name;
    }
    // A crop may be without a feed, and then it is no fodder crop.
    crop->SetFeed1(nullptr);
    EXPECT_EQ(crop->FodderCode(), 0);
}

// A forage is fed from its sowing date plus the feed's delay: 1 August and 20 days give 21 August.
// A conserved feed counts from its harvest, 15 November and 10 days. The delay falls away for a
// crop sown on the run's first day, and for one sown the day after another ended on the same
// ground.
TEST_F(Crops, FeedingStartsAfterTheDelayUnlessTheCropOpensTheRunOrFollowsAnother)
{
    Hay->SetFeedDelay(10);
    TCrop* opening = AddCrop(*Block, Kale, 5, Day(2012, 7, 1), Day(2012, 9, 30));
    TCrop* later = AddCrop(*Block, Kale, 5, Day(2012, 8, 1), Day(2012, 9, 30));
    later->SetMapPos1(10);
    TCrop* follows = AddCrop(*Block, Kale, 5, Day(2012, 10, 1), Day(2012, 11, 30));
    // Puts the crop on the ground of the one harvested on 30 September. The shared place and the
    // adjoining dates together make that crop its predecessor.
    follows->SetMapPos1(10);
    TCrop* hay = AddCrop(*Block, Hay, 2, Day(2012, 9, 1), Day(2012, 11, 15));

    EXPECT_EQ(opening->FeedingDate(), Day(2012, 7, 1));
    EXPECT_EQ(later->FeedingDate(), Day(2012, 8, 21));
    EXPECT_TRUE(follows->HasPredecessor());
    EXPECT_FALSE(later->HasPredecessor());
    EXPECT_EQ(follows->FeedingDate(), Day(2012, 10, 1));
    EXPECT_EQ(hay->FeedingDate(), Day(2012, 11, 25)) << "fed after the harvest";

    // The crops that skip the delay also carry no production cost, so the model gives 0 for them
    // whatever the feed's rates are.
    EXPECT_FALSE(opening->CostApplies()) << "sown on the run's first day";
    EXPECT_FALSE(follows->CostApplies());
    EXPECT_EQ(follows->ProductionCostModel(), 0);
    EXPECT_TRUE(later->CostApplies());
    // The model adds a cost per hectare to a cost per unit of yield. Kale has 5 ha at 900 and 50
    // units at 0, which is 4500; the hay below has 2 ha at 300 and 200 units at 2, which is 1000.
    // An actual cost, once entered, takes the place of the model.
    EXPECT_EQ(later->ProductionCostModel(), 900 * 5 + 0 * 50);
    later->ProductionCostActual().SetValue(3000);
    EXPECT_EQ(later->ProductionCostBest(), 3000);
    EXPECT_EQ(hay->ProductionCostModel(), 300 * 2 + 2 * 200);
}

// With 4 ha at 100 the raw yield is 400, and its dry matter is 20 * 400 * 85 / 100 = 6800. Of each
// 100 units 80 are utilised, so that figure is 320 units and 5440 of dry matter. The cash value is
// taken on the raw yield, 8 * 400 = 3200.
TEST_F(Crops, YieldsAndValuesFollowTheFeed)
{
    TCrop* hay = AddCrop(*Block, Hay, 4, Day(2012, 9, 1), Day(2012, 11, 15));
    EXPECT_EQ(hay->RawYield(), 400);
    EXPECT_FLOAT_EQ(hay->RawYieldDM(), 20 * 400 * 85 / 100.0f);
    EXPECT_EQ(hay->UtilisedYieldPerHa(), 80);
    EXPECT_FLOAT_EQ(hay->UtilisedYieldDM(), 20 * 320 * 85 / 100.0f);
    EXPECT_EQ(hay->CashValue(), 8 * 400);

    EXPECT_EQ(hay->RegrassingCostModel(), 0);
    // The price alone costs nothing until the crop is marked for regrassing; then it is 250 * 4 ha
    // = 1000, and an actual figure replaces it.
    Farm.Prices().SetRegrassCost(250);
    hay->SetRegrassing(true);
    EXPECT_EQ(hay->RegrassingCostModel(), 1000);
    hay->RegrassingCostActual().SetValue(700);
    EXPECT_EQ(hay->RegrassingCostBest(), 700);

    // Without a feed there is no dry matter content and no price to work with, so these figures
    // have to come out as 0 and not fail.
    hay->SetFeed1(nullptr);
    EXPECT_EQ(hay->RawYieldDM(), 0);
    EXPECT_EQ(hay->UtilisedYieldDM(), 0);
    EXPECT_EQ(hay->CashValue(), 0);
}

TEST_F(Crops, AreasByFeedClassCountCropsOverTheYearEndAtBothEnds)
{
    AddCrop(*Block, Kale, 3, Day(2012, 8, 1), Day(2012, 8, 31));
    // The harvest lies before the sowing, which stands for a crop that runs over the end of the
    // year. It is on the ground from July to January and again from March to June, so it counts on
    // 10 August and 10 March but not on 10 February.
    AddCrop(*Block, Kale, 4, Day(2013, 3, 1), Day(2013, 1, 31));
    AddCrop(*Block, Wheat, 6, Day(2012, 8, 15), Day(2013, 2, 1));
    EXPECT_EQ(List.CropAreaOn(fcForage, Day(2012, 8, 10)), 7);
    EXPECT_EQ(List.CropAreaOn(fcForage, Day(2013, 2, 10)), 0);
    EXPECT_EQ(List.CropAreaOn(fcForage, Day(2013, 3, 10)), 4);
    EXPECT_EQ(List.CropAreaOn(fcCashCrop, Day(2012, 8, 10)), 0);
    EXPECT_EQ(List.CashCropTotalArea(), 6);
    EXPECT_EQ(List.FeedCropTotalArea(), 7);
    EXPECT_EQ(List.ConservationTotalArea(), 0);
    // 6 ha at 8 give the 48 units of Production, and each is worth 300.
    EXPECT_EQ(List.CashCropValue(), 6 * 8 * 300);
    EXPECT_EQ(List.Production(Wheat), 48);
    EXPECT_TRUE(List.FeedInUse(Kale));
    EXPECT_FALSE(List.FeedInUse(Hay));
}

// The unit in brackets after the feed's name is not part of the search. One crop gives its area
// alone, while several give the sum and their number, 4 + 6.5 = 10.5 (2). A crop sown in the run
// counts even when its harvest comes after it; one sown after the run does not.
TEST_F(Crops, QualityTextsSumTheVisibleCropsOfAFeed)
{
    AddCrop(*Block, Kale, 4, Day(2012, 8, 1), Day(2012, 9, 30));
    EXPECT_EQ(List.QAString(QStringLiteral("Kale (ha)")), QStringLiteral("4.0"));
    AddCrop(*Block, Kale, 6.5f, Day(2013, 5, 1), Day(2013, 9, 30));
    AddCrop(*Block, Kale, 3, Day(2013, 8, 1), Day(2013, 9, 30)); // after the display
    EXPECT_EQ(List.QAString(QStringLiteral("Kale")), QStringLiteral("10.5 (2)"));
    EXPECT_EQ(List.QAString(QStringLiteral("Hay")), QString());
    EXPECT_EQ(List.VisibleCount(), 2);
    EXPECT_EQ(List.VisibleCrops(1), List.Crops(1));
    // The index runs over visible crops only. The list holds a third crop, but as it is hidden the
    // index 2 is past the end and gives null.
    EXPECT_EQ(List.VisibleCrops(2), nullptr);
}

// The steps wrap at both ends. Null stands for no current crop: going forward it leads to the
// first and going back to the last, and in an empty list the answer is null, which has to be
// checked before the crops are added.
TEST_F(Crops, NextAndPreviousGoRound)
{
    EXPECT_EQ(List.NextCrop(nullptr), nullptr);
    TCrop* a = List.AddItem();
    TCrop* b = List.AddItem();
    EXPECT_EQ(List.NextCrop(a), b);
    EXPECT_EQ(List.NextCrop(b), a);
    EXPECT_EQ(List.NextCrop(nullptr), a);
    EXPECT_EQ(List.PrevCrop(a), b);
    EXPECT_EQ(List.PrevCrop(nullptr), b);
    EXPECT_EQ(List.PrevCrop(b), a);
}

// Three crops show the three outcomes of a new first month, July 2013. One harvested in May goes,
// one still standing is cut to start on 1 July, and a later one is left alone. The cut crop would
// have been fed from 21 May, 20 days after sowing, so its yield becomes 0 while its area stays.
TEST_F(Crops, DroppingTheFirstYearDeletesCutsAndEmptiesUndoably)
{
    Farm.Cal()->Run().SetCount(24);
    TCrop* before = AddCrop(*Block, Kale, 3, Day(2012, 9, 1), Day(2013, 5, 31));
    TCrop* fedBefore = AddCrop(*Block, Kale, 4, Day(2013, 5, 1), Day(2013, 8, 31));
    TCrop* after = AddCrop(*Block, Hay, 5, Day(2013, 9, 1), Day(2013, 11, 30));
    // The clock is advanced on both sides of the snapshot so that the changes below carry a later
    // time than the moment to go back to.
    Clock.AdvanceSeconds(10);
    Farm.SaveSnapshot();
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(10);

    // The run is moved first, as it would be when a year is dropped, and the crops are then
    // brought into line with it.
    Farm.Cal()->Run().SetStart1Code(201307);
    Farm.Cal()->Run().SetCount(12);
    List.DropBefore(201307);
    ASSERT_EQ(List.Count(), 2) << "harvested before the new first month";
    EXPECT_EQ(List.Crops(0), fedBefore);
    EXPECT_EQ(fedBefore->Area(), 4);
    EXPECT_EQ(fedBefore->RawYieldPerHa(), 0) << "fed before the new first month";
    EXPECT_EQ(fedBefore->Date1(), Day(2013, 7, 1));
    EXPECT_EQ(after->RawYieldPerHa(), 100);

    Clock.AdvanceSeconds(10);
    Farm.Undo(moment);
    ASSERT_EQ(List.Count(), 3);
    // Undo brings back the same objects, not copies: the deleted crop is found again at its old
    // address and position.
    EXPECT_EQ(List.Crops(0), before);
    EXPECT_EQ(fedBefore->RawYieldPerHa(), 10);
    EXPECT_EQ(fedBefore->Date1(), Day(2013, 5, 1));
}

// A crop from March round to January becomes two ordinary ones. The original keeps its harvest and
// is sown a year earlier, in March 2012, and the copy has both dates a year after that. The copy
// stands directly after its original, so the crop that was second is now third, and one that does
// not wrap is left alone.
TEST_F(Crops, WrappedCropsBecomeTwoAYearApart)
{
    TCrop* wrapped = AddCrop(*Block, Kale, 4, Day(2013, 3, 1), Day(2013, 1, 31));
    wrapped->SetName(QStringLiteral("Kale"));
    wrapped->ProductionCostActual().SetValue(120);
    wrapped->SetRegrassing(true);
    wrapped->SetRawYieldPerHa(12);
    TCrop* plain = AddCrop(*Block, Hay, 2, Day(2012, 9, 1), Day(2012, 10, 31));
    List.DuplicateWrappedCrops();
    ASSERT_EQ(List.Count(), 3);
    EXPECT_EQ(wrapped->Date1(), Day(2012, 3, 1));
    EXPECT_EQ(wrapped->Date2(), Day(2013, 1, 31));
    const TCrop* copy = List.Crops(1);
    EXPECT_EQ(copy->Name(), QStringLiteral("Kale 2"));
    EXPECT_EQ(copy->Feed(), Kale);
    EXPECT_EQ(copy->Date1(), Day(2013, 3, 1));
    EXPECT_EQ(copy->Date2(), Day(2014, 1, 31));
    EXPECT_EQ(copy->Area(), 4);
    EXPECT_EQ(copy->RawYieldPerHa(), 12);
    EXPECT_TRUE(copy->Regrassing());
    // The accessor is not const, so the cast is needed to read the cost through a const pointer;
    // nothing is changed.
    EXPECT_EQ(const_cast<TCrop*>(copy)->ProductionCostActual().Value(), 120);
    EXPECT_EQ(List.Crops(2), plain);
}

// Here the list is both source and target. The result must be four crops, so the copies added on
// the way must not be copied again.
TEST_F(Crops, ExtendingCopiesTheFirstYearsCropsAndMovingShiftsThem)
{
    AddCrop(*Block, Kale, 4, Day(2012, 8, 10), Day(2012, 10, 31))->SetComment(QStringLiteral("wet"));
    AddCrop(*Block, Hay, 2, Day(2013, 6, 1), Day(2013, 6, 20));
    Farm.Cal()->Run().SetCount(24);
    List.Extend(List, 12);
    ASSERT_EQ(List.Count(), 4);
    const TCrop* kale = List.Crops(2);
    EXPECT_EQ(kale->Name(), QStringLiteral("Kale 2"));
    EXPECT_EQ(kale->Feed(), Kale);
    EXPECT_EQ(kale->Date1(), Day(2013, 8, 10));
    EXPECT_EQ(kale->Date2(), Day(2013, 10, 31));
    // The copy takes the feed and the dates, shifted by 12 months, but not the comment.
    EXPECT_EQ(kale->Comment(), QString());
    EXPECT_EQ(List.Crops(3)->Date1(), Day(2014, 6, 1));

    // Moving shifts every crop of the list, copies included, and leaves the run as it is.
    List.MoveYear(-1);
    EXPECT_EQ(List.Crops(0)->Date1(), Day(2011, 8, 10));
    EXPECT_EQ(List.Crops(3)->Date2(), Day(2013, 6, 20));
}

// The record of a crop as files of version 6204 hold it.
TStream Crop6204(std::int32_t Feed)
{
    // The feed is written as its position in the farm's list, with -1 for none. This layout has no
    // identifier, production cost or comment, and ends with the area, a reserved number and the
    // place on the block.
    TStream s;
    s.WriteString(QStringLiteral("Old kale"));
    s.WriteInt32(Feed);
    s.WriteBoolean(true); // regrassing
    s.WriteInt32(0);      // reserved
    s.WriteSingle(12);
    s.WriteDate(TLandFarm::Day(2012, 9, 1));
    s.WriteDate(TLandFarm::Day(2013, 1, 31));
    s.WriteSingle(7);
    s.WriteInt32(0); // reserved
    s.WriteSingle(3);
    return s;
}

TEST_F(Crops, ARecordOf6204IsReadWithItsFeed)
{
    TStream s = Crop6204(1);
    TCrop* crop = List.AddItem();
    {
        // The record carries no version of its own, so it has to be set before the read; the
        // layout is chosen by it.
        TReadingVersionScope version(6204);
        crop->ReadStream(s);
    }
    // All bytes must be used up. A field left over would shift everything that follows this crop
    // in a whole file.
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(crop->Name(), QStringLiteral("Old kale"));
    EXPECT_EQ(crop->Feed(), Farm.Feeds().Feeds(1)) << "a loaded crop keeps its feed";
    EXPECT_EQ(crop->RawYieldPerHa(), 12);
    EXPECT_TRUE(crop->Regrassing());
    EXPECT_EQ(crop->Date1(), Day(2012, 9, 1));
    EXPECT_EQ(crop->Date2(), Day(2013, 1, 31));
    EXPECT_EQ(crop->Area(), 7);
    EXPECT_EQ(crop->MapPos1(), 3);
    EXPECT_FALSE(crop->ProductionCostActual().Exists());
    EXPECT_EQ(Farm.Feeds().Count(), 3) << "no generic crop was needed";
}

// A record without a feed gets the generic crop, which is added to the farm's three feeds as the
// fourth. The valid positions are then 0 to 3, which makes 4 the first one too far.
TEST_F(Crops, ARecordNamingNoFeedGrowsTheGenericCropAndOneNamingTooFarIsRefused)
{
    TStream none = Crop6204(-1);
    TCrop* crop = List.AddItem();
    TReadingVersionScope version(6204);
    crop->ReadStream(none);
    ASSERT_NE(crop->Feed(), nullptr);
    EXPECT_EQ(crop->Feed()->Name(), QStringLiteral("Generic Crop"));
    EXPECT_EQ(crop->RawYieldPerHa(), 12) << "the record's yield";

    TStream far = Crop6204(4);
    try {
        crop->ReadStream(far);
        ADD_FAILURE() << "read";
    } catch (const EFileFormatError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The file is damaged: it names an unknown feed (4)."));
    }
}

TEST_F(Crops, GrowingFlagsOfOlderFilesGiveTheDatesInTheRun)
{
    // Run months July to June; flags on from the second half of August to
    // the first half of October, in the order of the run's months.
    TStream s;
    s.WriteString(QStringLiteral("Rape"));
    s.WriteInt32(1);
    s.WriteBoolean(false); // regrassing
    s.WriteInt32(0);       // reserved
    s.WriteSingle(9);
    // Each month has two flags, counted from July: 3 is the second half of August and so starts on
    // the 16th, and 6 is the first half of October and ends on the 15th.
    for (int half = 0; half < 24; ++half)
        s.WriteBoolean(half >= 3 && half <= 6);
    s.WriteInt32(2); // an older integer list
    s.WriteInt32(7);
    s.WriteInt32(8);
    s.WriteSingle(5); // area
    s.WriteInt32(0);  // reserved
    TCrop* crop = List.AddItem();
    {
        TReadingVersionScope version(6130);
        crop->ReadStream(s);
    }
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(crop->Date1(), Day(2012, 8, 16));
    EXPECT_EQ(crop->Date2(), Day(2012, 10, 15));
    EXPECT_EQ(crop->Area(), 5);

    TStream damaged;
    damaged.WriteString(QStringLiteral("Rape"));
    damaged.WriteInt32(1);
    damaged.WriteBoolean(false);
    damaged.WriteInt32(0);
    damaged.WriteSingle(9);
    for (int half = 0; half < 24; ++half)
        damaged.WriteBoolean(false);
    // The count promises far more than is left in the stream, and the reader has to report a
    // damaged file. The flags before it are all off, so they play no part in the failure.
    damaged.WriteInt32(1000); // more integers than the data holds
    TReadingVersionScope version(6130);
    EXPECT_THROW(crop->ReadStream(damaged), EFileFormatError);
}

// This layout opens with an identifier and has a cost but no flag to say whether someone entered
// it. The 450 is read to keep the place in the stream and then dropped, so the crop has no actual
// cost.
TEST_F(Crops, CostsOfFilesBefore6356AreNotEntered)
{
    TStream s;
    s.WriteInt32(77); // identifier
    s.WriteString(QStringLiteral("Barley"));
    s.WriteInt32(2);
    s.WriteSingle(450); // production cost without a flag
    s.WriteBoolean(false);
    s.WriteSingle(6);
    s.WriteDate(Day(2012, 9, 1));
    s.WriteDate(Day(2013, 2, 1));
    s.WriteSingle(8);
    s.WriteSingle(0);
    s.WriteString(QStringLiteral("note"));
    s.WriteInt32(0);
    TCrop* crop = List.AddItem();
    {
        TReadingVersionScope version(6340);
        crop->ReadStream(s);
    }
    EXPECT_TRUE(s.AtEnd());
    EXPECT_FALSE(crop->ProductionCostActual().Exists());
    EXPECT_EQ(crop->Comment(), QStringLiteral("note"));
    EXPECT_EQ(crop->UniqueID(), 77);
}

// Writing the crop that was read and comparing all bytes also covers fields that are not checked
// by name.
TEST_F(Crops, TheRecordRoundTrips)
{
    TCrop* crop = AddCrop(*Block, Wheat, 6, Day(2012, 10, 1), Day(2013, 3, 30));
    crop->ProductionCostActual().SetValue(900);
    crop->SetComment(QStringLiteral("dry"));
    crop->SetMapPos1(2);
    TStream first;
    crop->WriteStream(first);

    TCrop* read = List.AddItem();
    TStream copy(first.Data());
    read->ReadStream(copy);
    EXPECT_TRUE(copy.AtEnd());
    EXPECT_EQ(read->Feed(), Wheat);
    EXPECT_EQ(read->ProductionCostActual().Value(), 900);
    TStream again;
    read->WriteStream(again);
    EXPECT_EQ(BytesOf(again), BytesOf(first));
}

// A harvest may lie up to one year past the end of the run: 30 June 2014 is kept, but a day later
// is too far and falls back to the run's last day, 30 June 2013. A sowing date is held within the
// run at both ends, so a crop wholly after it shrinks to that last day.
TEST_F(Crops, ReadDatesStayInTheRunButAHarvestWithinAYearAfterIt)
{
    // The run is July 2012 to June 2013.
    const struct
    {
        TDateTime Sown;
        TDateTime Harvested;
        TDateTime ReadSown;
        TDateTime ReadHarvested;
    } cases[] = {
        {Day(2012, 10, 1), Day(2013, 9, 30), Day(2012, 10, 1), Day(2013, 9, 30)},
        {Day(2013, 1, 1), Day(2014, 6, 30), Day(2013, 1, 1), Day(2014, 6, 30)},
        {Day(2013, 1, 1), Day(2014, 7, 1), Day(2013, 1, 1), Day(2013, 6, 30)},
        {Day(2013, 8, 1), Day(2013, 9, 30), Day(2013, 6, 30), Day(2013, 6, 30)},
        {Day(2012, 3, 1), Day(2012, 9, 30), Day(2012, 7, 1), Day(2012, 9, 30)},
    };
    for (const auto& c : cases) {
        // A block of its own, where no other crop moves it aside.
        TBlock* block = AddBlock(20);
        // The dates are set here as given; it is the reading below that brings them into range.
        TCrop* crop = AddCrop(*block, Wheat, 6, c.Sown, c.Harvested);
        TStream stream;
        crop->WriteStream(stream);
        TCrop* read = block->Crops().AddItem();
        TStream copy(stream.Data());
        read->ReadStream(copy);
        const std::string dates = DateOf(c.Sown).toString(Qt::ISODate).toStdString() + " to " +
                                  DateOf(c.Harvested).toString(Qt::ISODate).toStdString();
        EXPECT_EQ(read->Date1(), c.ReadSown) << dates;
        EXPECT_EQ(read->Date2(), c.ReadHarvested) << dates;
    }
}

// The harvest decides: 30 June 2012 is the day before the run and the crop is left out, while 1
// July is its first day and the crop is kept. The stream begins with the number of crops written,
// so reading one integer is enough.
TEST_F(Crops, CropsWhollyBeforeTheRunAreNotWritten)
{
    AddCrop(*Block, Kale, 2, Day(2012, 3, 1), Day(2012, 6, 30));
    AddCrop(*Block, Kale, 2, Day(2012, 3, 1), Day(2012, 7, 1));
    TStream s;
    List.WriteStream(s);
    EXPECT_EQ(s.ReadInt32(), 1);
}

} // namespace
