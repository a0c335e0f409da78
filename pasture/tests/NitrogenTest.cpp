/*
 * Exercises single nitrogen applications and the list that holds them on a 20 ha block: defaults,
 * the daily growth an application gives, refused writes, costs and sums, year operations and
 * streaming. The fixture's farm has a run starting in July 2012, so what a date counts for depends
 * on which side of that start it lies. Tests fill the list through AddNitrogen or List.AddItem,
 * then check the item and the totals the list makes from its items.
 */
#include "pasture/land/Nitrogen.h"

#include "core/farm/General.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "pasture/tests/LandFarm.h"

#include <gtest/gtest.h>

namespace {

class Nitrogen : public ::testing::Test, protected TLandFarm
{
protected:
    // The order of these two members matters: List binds to the block's own list, so Block has to
    // be set first. The TLandFarm base is built before either, which lets AddBlock run here.
    TBlock* Block = AddBlock(20);
    TNitrogenList& List = Block->Nitrogen();
};

TEST_F(Nitrogen, ANewApplicationIsFortyKilogramsInSeptember)
{
    TNitrogen* n = List.AddItem();
    EXPECT_EQ(n->Name(), QStringLiteral("Nitrogen"));
    EXPECT_EQ(List.AddItem()->Name(), QStringLiteral("Nitrogen 2"));
    EXPECT_EQ(n->Date1(), Day(2012, 9, 1));
    // The list helper's applications rely on these defaults too: 61 days, 40 kg per hectare and a
    // response of 10 feed the figures in the tests below.
    EXPECT_EQ(n->Days(), 61);
    EXPECT_EQ(n->Rate(), 40);
    EXPECT_EQ(n->Response(), 10);
    EXPECT_EQ(n->Area(), 0);
    EXPECT_EQ(n->DatedCaption(), QStringLiteral("[Sep 12]   Nitrogen"));
    EXPECT_EQ(n->Date1AsString(), QStringLiteral("[Sep 12]"));
    EXPECT_EQ(n->Year1AsString(), QStringLiteral("12"));
}

TEST_F(Nitrogen, TheResponseIsSpreadOverItsDays)
{
    TNitrogen* n = AddNitrogen(*Block, 10, Day(2012, 9, 1));
    EXPECT_EQ(n->Amount(), 400);
    // GrowthOn is for the whole area, not per hectare: 400 kg times a response of 10 is 4000, and
    // over 61 days that is 65.57 a day.
    EXPECT_NEAR(n->GrowthOn(Day(2012, 9, 1)), 65.57f, 0.005f);
    EXPECT_NEAR(n->GrowthOn(Day(2012, 10, 31)), 65.57f, 0.005f) << "the 61st day";
    EXPECT_EQ(n->GrowthOn(Day(2012, 11, 1)), 0) << "the 62nd day";
    EXPECT_EQ(n->GrowthOn(Day(2012, 8, 31)), 0);
    EXPECT_EQ(n->GrowthAreaOn(Day(2012, 10, 1)), 10);
    EXPECT_EQ(n->GrowthAreaOn(Day(2012, 11, 1)), 0);
    EXPECT_EQ(n->Date2(), Day(2012, 10, 31));
    // Days counts both end dates and Duration is the difference between them, so 1 September to 31
    // October is 61 days but a duration of 60.
    EXPECT_EQ(n->Duration(), 60);
    n->SetRate(0);
    EXPECT_EQ(n->GrowthOn(Day(2012, 9, 1)), 0);
}

TEST_F(Nitrogen, WritesOutOfRangeAreIgnored)
{
    TNitrogen* n = AddNitrogen(*Block, 10, Day(2012, 9, 1));
    // Writing the end date changes the number of days: 1 September to 30 October, both counted, is
    // 60. The refused values after it must leave that 60, not the default 61.
    n->SetDate2(Day(2012, 10, 30));
    EXPECT_EQ(n->Days(), 60);
    EXPECT_EQ(n->Date2(), Day(2012, 10, 30));
    for (const int days : {200, 0, -5}) {
        n->SetDays(days);
        EXPECT_EQ(n->Days(), 60) << days;
    }
    // A rate of 100 or -1 is dropped and the 40 stays, while 0 is a valid rate.
    n->SetRate(100);
    n->SetRate(-1);
    EXPECT_EQ(n->Rate(), 40);
    n->SetRate(0);
    EXPECT_EQ(n->Rate(), 0);
    // Unlike the rate, a response of 0 is refused. The upper end is open: 100 is refused, 99.5 is
    // kept.
    n->SetResponse(0);
    n->SetResponse(100);
    EXPECT_EQ(n->Response(), 10);
    n->SetResponse(99.5f);
    EXPECT_EQ(n->Response(), 99.5f);
    // The map position is limited so that the application fits in the block: 20 ha less its 8 ha
    // leaves 12. The 15 is written while the area is still 10 and must not be cut to 10 at that
    // point, or the last line would read 10.
    n->SetMapPos1(15);
    n->SetArea(8);
    EXPECT_EQ(n->MapPos1(), 12);
}

TEST_F(Nitrogen, InLongTermRunsALateApplicationCarriesIntoTheStart)
{
    TNitrogen* june = AddNitrogen(*Block, 10, Day(2013, 6, 1));
    EXPECT_EQ(june->GrowthOn(Day(2012, 7, 1)), 0);
    // A long-term run repeats its year, so the June at its end also comes just before its start.
    // Counted from 1 June the 61 days end on 31 July: 1 July has growth, 1 August is the 62nd day.
    Farm.General().SetLongTerm(true);
    EXPECT_NEAR(june->GrowthOn(Day(2012, 7, 1)), 65.57f, 0.005f);
    EXPECT_EQ(june->GrowthOn(Day(2012, 8, 1)), 0) << "past its 61 days";
}

TEST_F(Nitrogen, CostsApplyFromTheRunsFirstDay)
{
    Farm.Prices().SetNPrice(2);
    TNitrogen* opening = AddNitrogen(*Block, 10, Day(2012, 7, 1));
    TNitrogen* before = AddNitrogen(*Block, 10, Day(2012, 6, 30));
    TNitrogen* later = AddNitrogen(*Block, 5, Day(2012, 9, 20));
    EXPECT_TRUE(opening->CostApplies());
    // 10 ha at 40 kg is 400 kg, at a price of 2 that is 800. The application of the day before the
    // run starts has the same amount but no cost.
    EXPECT_EQ(opening->ModelCost(), 800);
    EXPECT_EQ(before->ModelCost(), 0);
    // An entered actual cost takes the place of the model's, which would be 5 x 40 x 2 = 400. The
    // list's cost is then 800 + 0 + 150 = 950.
    later->ActualCost().SetValue(150);
    EXPECT_EQ(later->BestCost(), 150);
    EXPECT_EQ(List.CostByMonth(201207), 800);
    EXPECT_EQ(List.CostByMonth(201209), 150);
    EXPECT_EQ(List.Cost(), 950);
    // Amount and area include the June application, 400 + 400 + 200 kg and 10 + 10 + 5 ha, while
    // the display amount leaves its 400 kg out.
    EXPECT_EQ(List.Amount(), 1000);
    EXPECT_EQ(List.TotArea(), 25);
    EXPECT_EQ(List.DisplayAmount(), 600) << "the June one lies before the display";
    EXPECT_EQ(List.DisplayCost(), 950);
    // The 600 kg on display over the block's 20 ha make 30 kg per hectare.
    EXPECT_EQ(List.QAString(), QStringLiteral("30"));

    // The first day is treated differently for crops: nitrogen applied on 1 July is charged above,
    // a crop sown that day is not.
    TCrop* sown = AddCrop(*Block, Kale, 5, Day(2012, 7, 1), Day(2012, 9, 30));
    EXPECT_EQ(sown->ProductionCostModel(), 0) << "a crop sown on the first day costs nothing";
}

TEST_F(Nitrogen, SumsOnADay)
{
    TNitrogen* first = AddNitrogen(*Block, 10, Day(2012, 9, 1));
    TNitrogen* half = AddNitrogen(*Block, 4, Day(2012, 9, 16));
    half->SetResponse(20);
    EXPECT_EQ(List.NAreaAppliedOn(Day(2012, 9, 1)), 10);
    // 4 ha at 40 kg is 160 kg, and weighting it by the response of 20 gives 3200.
    EXPECT_EQ(List.NAmountAppliedOn(Day(2012, 9, 16)), 160);
    EXPECT_EQ(List.NResponseAppliedOn(Day(2012, 9, 16)), 3200);
    // The second argument picks the half of the month, 0 or 1. The 16th already belongs to the
    // second half.
    EXPECT_EQ(List.Area(201209, 0), 10);
    EXPECT_EQ(List.Area(201209, 1), 4);
    EXPECT_EQ(List.NAreaOn(Day(2012, 9, 20)), 14);
    EXPECT_FLOAT_EQ(List.GrowthOn(Day(2012, 9, 20)), first->GrowthOn(Day(2012, 9, 20)) + 160.0f * 20 / 61);
    EXPECT_EQ(List.GrowthAreaOn(Day(2012, 9, 10)), 10);
}

TEST_F(Nitrogen, FoundOrCreatedByMonth)
{
    // An application made this way starts with a rate of 0 instead of 40, so it adds no nitrogen
    // until a rate is entered. Asking again for the same month returns the same item.
    TNitrogen* made = List.FindOrCreateNitrogen(201210);
    EXPECT_TRUE(made->AutoCreated());
    EXPECT_EQ(made->Name(), QStringLiteral("1 Oct 12"));
    EXPECT_EQ(made->Date1(), Day(2012, 10, 1));
    EXPECT_EQ(made->Rate(), 0);
    EXPECT_EQ(List.FindOrCreateNitrogen(201210), made);
    AddNitrogen(*Block, 3, Day(2012, 11, 1));
    EXPECT_NE(List.FindOrCreateNitrogen(201211), List.Nitrogen(1)) << "only those it made";
}

TEST_F(Nitrogen, YearOperations)
{
    AddNitrogen(*Block, 10, Day(2012, 5, 1))->SetName(QStringLiteral("May"));
    AddNitrogen(*Block, 10, Day(2012, 9, 1))->SetName(QStringLiteral("Sept"));
    AddNitrogen(*Block, 6, Day(2013, 3, 20))->SetComment(QStringLiteral("late"));
    List.SortByDate();

    // 61 days from 1 May end on 30 June, before August, so that item goes. What counts is the end
    // of the response, not the date of application.
    List.DropBefore(201208);
    ASSERT_EQ(List.Count(), 2) << "the May response ended in June";

    // The run is made two years long first, so that copies dated a year later still lie inside it.
    Farm.Cal()->Run().SetCount(24);
    // The list is its own source here: just the two items it held at the start may be copied, not
    // the copies being added. A copy keeps its area, gets a numbered name and loses the comment.
    List.Extend(List, 12);
    ASSERT_EQ(List.Count(), 4);
    EXPECT_EQ(List.Nitrogen(2)->Name(), QStringLiteral("Sept 2"));
    EXPECT_EQ(List.Nitrogen(2)->Date1(), Day(2013, 9, 1));
    EXPECT_EQ(List.Nitrogen(3)->Date1(), Day(2014, 3, 20));
    EXPECT_EQ(List.Nitrogen(3)->Area(), 6);
    EXPECT_EQ(List.Nitrogen(3)->Comment(), QString());

    List.MoveYear(1);
    EXPECT_EQ(List.Nitrogen(0)->Date1(), Day(2013, 9, 1));
    EXPECT_EQ(List.Nitrogen(0)->Days(), 61);
}

TEST_F(Nitrogen, ARecordOf6135CountsHalfMonths)
{
    // A record of this version has no dates: the name is followed by a length in half-months and
    // the number of the starting half-month, then rate, response, an integer list with its count,
    // and the area.
    TStream s;
    s.WriteString(QStringLiteral("Spring"));
    s.WriteInt32(4); // half-months
    s.WriteInt32(6); // the second half of March
    s.WriteSingle(30);
    s.WriteSingle(12);
    s.WriteInt32(1); // an older integer list
    s.WriteInt32(9);
    s.WriteSingle(8);
    TNitrogen* n = List.AddItem();
    {
        TReadingVersionScope version(6135);
        n->ReadStream(s);
    }
    EXPECT_TRUE(s.AtEnd());
    // Half-month 6 is the second half of March, and the March inside the run is that of 2013. Four
    // half-months from the 16th reach 15 May: 16 + 30 + 15 = 61 days.
    EXPECT_EQ(n->Date1(), Day(2013, 3, 16));
    EXPECT_EQ(n->Days(), 61);
    EXPECT_EQ(n->Rate(), 30);
    EXPECT_EQ(n->Response(), 12);
    EXPECT_EQ(n->Area(), 8);

    TStream huge;
    huge.WriteString(QStringLiteral("Spring"));
    // The same item is read again, so the 61 days expected below are those left by the first
    // record. A length this large cannot be turned into days and must not overflow into a wrong
    // span.
    huge.WriteInt32(2147483647); // half-months
    huge.WriteInt32(6);
    huge.WriteSingle(30);
    huge.WriteSingle(12);
    huge.WriteInt32(0);
    huge.WriteSingle(8);
    {
        TReadingVersionScope version(6135);
        n->ReadStream(huge);
    }
    EXPECT_EQ(n->Days(), 61) << "no such span: the days stay";

    TStream bad;
    bad.WriteString(QStringLiteral("Spring"));
    bad.WriteInt32(4);
    // A year has 24 half-months, so 25 names none. The record stops here, which means the refusal
    // has to come before the rate is read.
    bad.WriteInt32(25);
    TReadingVersionScope version(6135);
    try {
        n->ReadStream(bad);
        ADD_FAILURE() << "read";
    } catch (const EFileFormatError& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("The file is damaged: it names an unknown half-month (25)."));
    }
}

TEST_F(Nitrogen, TheRecordRoundTripsAndLongPastApplicationsAreNotWritten)
{
    TNitrogen* n = AddNitrogen(*Block, 10, Day(2012, 9, 1));
    n->SetComment(QStringLiteral("urea"));
    n->ActualCost().SetValue(420);
    n->SetMapPos1(4);
    // 61 days from 1 October 2011 end on 30 November, and six months before the run's start is 1
    // January 2012. The next one ends after that day and is written.
    AddNitrogen(*Block, 10, Day(2011, 10, 1)); // ended in November, more than six months before
    AddNitrogen(*Block, 10, Day(2011, 12, 1)); // ends on 30 January
    TStream written;
    List.WriteStream(written);

    TStream expected;
    // The count at the head has to be that of the items written, 2, not the 3 the list holds, or a
    // reader would run past the last record.
    expected.WriteInt32(2);
    n->WriteStream(expected);
    List.Nitrogen(2)->WriteStream(expected);
    EXPECT_EQ(BytesOf(written), BytesOf(expected));

    TNitrogenList read(Block);
    TStream copy(written.Data());
    read.ReadStream(copy);
    EXPECT_TRUE(copy.AtEnd());
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Nitrogen(0)->Comment(), QStringLiteral("urea"));
    EXPECT_EQ(read.Nitrogen(0)->MapPos1(), 4);
    EXPECT_EQ(read.Nitrogen(0)->ActualCost().Value(), 420);
    TStream again;
    read.WriteStream(again);
    EXPECT_EQ(BytesOf(again), BytesOf(written));
}

} // namespace
