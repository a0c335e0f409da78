/*
 * Checks how price schedules are named, dated, saved, read back and undone, both on their own and
 * under a farm. The tests change a schedule through its setters or a stream, then compare names,
 * month codes (201006 is June 2010) or whole byte streams. Files of older versions are built in
 * memory and read inside a TReadingVersionScope, which has to surround the read. The undo tests
 * step a manual clock between snapshot, remembered moment and change, so that the moment lies
 * strictly between the two. The farm fixture also covers how the current tax year is chosen.
 */
#include "finance/Price.h"

#include "PriceImages.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "finance/TaxYears.h"

#include <gtest/gtest.h>

namespace {

// The list has no farm here, so its schedules use their own default months. Members are built in
// declared order, so the clock exists before the list and outlives it.
class Prices : public ::testing::Test
{
protected:
    TManualClock Clock;
    TPriceList List;
};

TEST_F(Prices, NewSchedulesTakeTheNextFreeNumberedName)
{
    // Numbering starts at 2 even in an empty list: the bare name "Schedule" is what a schedule
    // outside a list gets, as shown below.
    EXPECT_EQ(List.AddItem()->Name(), QStringLiteral("Schedule 2"));
    EXPECT_EQ(List.AddItem()->Name(), QStringLiteral("Schedule 3"));
    TPrice lone;
    EXPECT_EQ(lone.Name(), QStringLiteral("Schedule"));
    EXPECT_FALSE(lone.Auto());
    EXPECT_FALSE(lone.System());
    EXPECT_EQ(lone.AutoLastUpdated(), 0);
    EXPECT_EQ(lone.LocalPrices(), nullptr);
    EXPECT_EQ(lone.Code(), QLatin1Char('Z'));
}

TEST_F(Prices, TheAutomaticScheduleStandsFirstAndCannotBeChanged)
{
    List.EnsureAutoPriceExists();
    ASSERT_EQ(List.Count(), 1);
    TPrice* automatic = List.Prices(0);
    EXPECT_EQ(automatic->Name(), QStringLiteral("Auto-Prices"));
    EXPECT_TRUE(automatic->Auto());
    EXPECT_TRUE(automatic->System());
    EXPECT_EQ(automatic->AutoLastUpdated(), EncodeDate(2011, 7, 1));
    // Twelve months from June 2010 end in May 2011, shortly before the update date of 1 July 2011.
    EXPECT_EQ(automatic->PriceCal().Display().Start1Code(), 201006);
    EXPECT_EQ(automatic->PriceCal().Display().Count(), 12);
    EXPECT_FALSE(automatic->CanDelete());
    EXPECT_FALSE(automatic->CanRename());
    EXPECT_FALSE(automatic->CanScale());
    EXPECT_EQ(List.AutoPrices(), automatic);

    List.EnsureAutoPriceExists();
    EXPECT_EQ(List.Count(), 1) << "a first automatic schedule is enough";

    TPrice* own = List.AddItem();
    EXPECT_TRUE(own->CanDelete() && own->CanRename() && own->CanScale());
    // This puts the user's schedule at 0 and the automatic one at 1. The next call looks only at
    // the first place, so it adds another in front and the order becomes automatic, own,
    // automatic.
    List.Reposition(1, 0);
    List.EnsureAutoPriceExists();
    ASSERT_EQ(List.Count(), 3) << "an automatic schedule that is not first gets a second one in front";
    EXPECT_TRUE(List.Prices(0)->Auto());
    EXPECT_EQ(List.Prices(1), own);
}

TEST_F(Prices, WritingAutoNamesTheScheduleAgain)
{
    List.EnsureAutoPriceExists();
    TPrice* copy = List.AddItem();
    copy->Assign(*List.Prices(0));
    EXPECT_EQ(copy->Name(), QStringLiteral("Auto-Prices"));
    // Clearing the flag strips the "Auto-" prefix, so "Auto-Prices" becomes "Prices".
    copy->SetAuto(false);
    EXPECT_EQ(copy->Name(), QStringLiteral("Prices"));
    // The flag is already false, yet the setter names the schedule afresh. The only "Prices" in
    // the list is this schedule itself, so its own name counts as taken and it moves on to "Prices
    // 2".
    copy->SetAuto(false);
    EXPECT_EQ(copy->Name(), QStringLiteral("Prices 2")) << "a name already in the list moves on";

    // "Prices" is free at this point because the copy has moved on to "Prices 2", so the first
    // schedule can take it without a number.
    List.RemoveAutoPrices();
    EXPECT_FALSE(List.Prices(0)->Auto());
    EXPECT_EQ(List.Prices(0)->Name(), QStringLiteral("Prices"));
    EXPECT_EQ(List.AutoPrices(), nullptr);

    // Nothing is left once the prefix is taken off, so the name falls back to "Schedule" before
    // "Auto-" is put in front.
    copy->SetName(QStringLiteral("Auto-"));
    copy->SetAuto(true);
    EXPECT_EQ(copy->Name(), QStringLiteral("Auto-Schedule"));
    copy->SetName(QStringLiteral("Hill"));
    // Setting the update date renames too: the flag is still true from above, so "Hill" gains the
    // prefix.
    copy->SetAutoLastUpdated(5);
    EXPECT_EQ(copy->Name(), QStringLiteral("Auto-Hill"));
}

TEST_F(Prices, WritesItsRecordInEverySaveMode)
{
    TPrice* price = List.AddItem();
    price->SetUniqueID(0x01020304);
    price->SetSystem(true);
    TStream stock;
    price->StockPrices().WriteStream(stock);
    // The order of these writes is the record format. The stock prices come last and are taken
    // from their own stream, so this test pins only the fields around them.
    TStream expected;
    expected.WriteInt32(0x01020304);
    expected.WriteString(QStringLiteral("Schedule 2"));
    expected.WriteBoolean(false);
    expected.WriteDate(0);
    expected.WriteInt32(0);
    expected.WriteInt32(12);
    expected.WriteInt32(202310);
    expected.WriteInt32(12);
    expected.WriteInt32(202310);
    expected.WriteBoolean(true);
    expected.WriteBytes(stock.Data());
    // The three modes must give identical bytes; the scope puts each mode in force for one pass of
    // the loop.
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream written;
        price->WriteStream(written);
        EXPECT_EQ(BytesOf(written), BytesOf(expected)) << "save mode " << mode;
    }

    TPriceList read;
    TStream stream;
    List.WriteStream(stream);
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    // Writing the list that was read and comparing bytes covers the whole record without naming
    // its fields. A field lost or altered in reading would show up as a difference.
    TStream again;
    read.WriteStream(again);
    EXPECT_EQ(BytesOf(again), BytesOf(stream));
}

TEST_F(Prices, SchedulesBefore6302CarryTheirOwnLocalPrices)
{
    // The schedule and the stock prices inside it are built for the same version, since one
    // reading scope governs both.
    TPriceImage image{6301};
    image.StockPrices = TOldImage{6301}.Build();
    TStream stream = image.Build();
    TPrice price;
    {
        // The version applies only inside this block, so the checks below run after it has been
        // restored.
        TReadingVersionScope version(6301);
        price.ReadStream(stream);
    }
    EXPECT_TRUE(stream.AtEnd());
    ASSERT_NE(price.LocalPrices(), nullptr);
    EXPECT_EQ(price.LocalPrices()->NPrice(), 2.5f);
    EXPECT_EQ(price.LocalPrices()->RegrassCost(), 650);
    EXPECT_EQ(price.LocalPrices()->WoolPrice(3, 3), 4);
    EXPECT_EQ(price.LocalPrices()->AnHealth(29), 9);
    EXPECT_EQ(price.LocalPrices()->VelvetPrice(5), 55);
    EXPECT_EQ(price.LocalPrices()->InterestRate(), 9.5f);
    EXPECT_EQ(price.Name(), QStringLiteral("Old"));
    EXPECT_TRUE(price.System());
    price.FreeLocalPrices();
    EXPECT_EQ(price.LocalPrices(), nullptr);
}

TEST_F(Prices, Version6211AutomaticSchedulesTakeCorrectedBaseIndicators)
{
    // The two images differ only in the automatic flag, so the indicators checked below must come
    // from the reader and not from the file.
    for (bool automatic : {false, true}) {
        TPriceImage image{6211, automatic};
        image.StockPrices = TOldImage{6211}.Build();
        TStream stream = image.Build();
        TPrice price;
        {
            TReadingVersionScope version(6211);
            price.ReadStream(stream);
        }
        EXPECT_TRUE(stream.AtEnd());
        TStockPrices& stock = price.StockPrices();
        if (automatic) {
            EXPECT_EQ(price.Name(), QStringLiteral("Auto-Old"));
            EXPECT_EQ(stock.Bull().BaseIndicator(), 4.1f);
            EXPECT_EQ(stock.Deer().BaseIndicator(), 7.35f);
            EXPECT_EQ(stock.Prime().BaseIndicator(), 4.2f);
            EXPECT_EQ(stock.Sheep().BaseIndicator(), 4.4f);
            EXPECT_EQ(stock.Dairy().BaseIndicator(), 4.0f);
        } else {
            EXPECT_EQ(price.Name(), QStringLiteral("Old"));
            EXPECT_EQ(stock.Sheep().BaseIndicator(), 0) << "no indicators in the file";
        }
    }
}

TEST_F(Prices, FilesBefore6208ConvertTheOlderSchedules)
{
    TStream stream = TPriceImage{6131}.Build();
    TPrice price;
    {
        TReadingVersionScope version(6131);
        price.ReadStream(stream);
    }
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(price.OldSchedules().Lamb().Range(), 10);
    EXPECT_EQ(price.OldSchedules().Lamb().Name(), QStringLiteral("Lamb"));

    TSheepPrices& sheep = price.StockPrices().Sheep();
    // The 15 kg sample weight lies in range 6: prices 6.1 to 6.6, mean 6.35.
    EXPECT_FLOAT_EQ(sheep.InitialRawIndicator(), 6.35f);
    EXPECT_EQ(sheep.InitialCode(), 202309);
    // October's indicator is 6.35 * 1.12 = 7.112. Relativities are a class's price divided by the
    // indicator of the same month, so the lamb price of 6.5 gives about 0.914.
    const float october = sheep.Indicators(202310);
    EXPECT_FLOAT_EQ(october, 6.35f * 1.12f);
    TStockPriceClass& lamb = sheep.ClassByIndex(TSheepPrices::WorksLambIndex);
    EXPECT_FLOAT_EQ(lamb.Relativity(202310), 6.5f / october) << "October prices from the column of Sep-Oct";
    EXPECT_FLOAT_EQ(lamb.Relativity(202401), 6.1f / sheep.Indicators(202401));
    TStockPriceClass& eweLamb = sheep.ClassByIndex(TSheepPrices::EweLambIndex);
    EXPECT_FLOAT_EQ(eweLamb.Relativity(202310), 2.5f / october);
    EXPECT_FALSE(sheep.ClassByIndex(TSheepPrices::EweHoggetIndex).HasRelativity(202310))
        << "a store price of 0 gives no relativity";

    const TScheduleIncrementList& bands = *lamb.Increments();
    ASSERT_EQ(bands.Count(), 10);
    const float minimums[] = {0, 9, 11, 13, 14, 15, 16, 17, 18, 19};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(bands.Increments(i)->MinCwt(), minimums[i]) << i;
        // Increments are counted from the sixth range, which starts at 15 kg and holds the sample
        // weight: index 0 gives -5, index 5 gives 0 and index 9 gives 4.
        EXPECT_FLOAT_EQ(bands.Increments(i)->Increment(), (i + 1) - 6.0f) << i;
    }
    EXPECT_EQ(price.StockPrices().Dairy().ClassByIndex(0).Increments()->Count(), 9)
        << "the dairy group keeps its own";

    ASSERT_NE(price.LocalPrices(), nullptr);
    EXPECT_EQ(price.LocalPrices()->ShearCost().Adult(), 3.5f);
}

TEST_F(Prices, UndoRestoresTheSchedule)
{
    TPrice* price = List.AddItem();
    TStream before;
    List.WriteStream(before);
    List.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    // The moment is a second after the snapshot and a second before the first change, so it
    // belongs clearly to the state before the changes.
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(1);
    price->SetAuto(true);
    price->SetSystem(true);
    price->SetAutoLastUpdated(41000);
    price->Scale(2);
    price->StockPrices().Sheep().SetRawIndicators(202401, 7);
    List.AddItem();
    List.Undo(moment);
    TStream after;
    List.WriteStream(after);
    EXPECT_EQ(BytesOf(after), BytesOf(before));
    // The pointer is still used after the undo, so undoing must restore the existing schedule in
    // place and not replace it with a new object.
    EXPECT_EQ(price->Name(), QStringLiteral("Schedule 2"));
}

// A farm whose run starts in February 2015 and lasts 24 months, showing
// 2016.
class PricesInAFarm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // February 2015 plus 24 months ends in January 2017, the date the tax year tests below
        // rely on.
        Farm.Cal()->Run().SetStart1Code(201502);
        Farm.Cal()->Run().SetCount(24);
        Farm.Cal()->Display().SetStart1Code(201601);
        Farm.Cal()->Display().SetCount(12);
    }

    TManualClock Clock;
    TFarm Farm;
    // The list holds the farm's address, so it must be declared after the farm and be destroyed
    // before it.
    TPriceList List{&Farm};
};

TEST_F(PricesInAFarm, ANewScheduleCalendarStartsInTheOctoberBeforeTheFarmsRun)
{
    TPrice* price = List.AddItem();
    EXPECT_EQ(price->PriceCal().Display().Start1Code(), 201410);
    EXPECT_EQ(price->PriceCal().Run().Start1Code(), 201410);
    EXPECT_EQ(price->PriceCal().Run().Count(), 12);
    // Addresses are compared: the stock prices refer to the farm's own run, while the schedule's
    // calendar keeps a separate run of 12 months.
    EXPECT_EQ(&price->StockPrices().RunRange(), &Farm.Cal()->Run());

    // Its parent is the farm and not a list, so there is no default name, and setting the flag
    // adds no prefix either.
    TPrice held(&Farm);
    EXPECT_EQ(held.Name(), QString()) << "a schedule held by the farm itself is never renamed";
    held.SetAuto(true);
    EXPECT_EQ(held.Name(), QString());
}

TEST_F(PricesInAFarm, OlderRecordsFillTheFarmsRunMonthsAndShowItsDisplay)
{
    TOldImage stock{6208};
    stock.OldBase = 3;
    TPrice* price = List.AddItem();
    {
        TReadingVersionScope version(6208);
        TStream old = TPriceImage{6208, false, stock.Build()}.Build();
        price->ReadStream(old);
        EXPECT_TRUE(old.AtEnd());
    }
    // Counting the months proves the callback ran. With an empty run the checks inside it would
    // pass without testing anything.
    int months = 0;
    ForEachMonthCode(Farm.Cal()->Run(), [&](int Code) {
        EXPECT_EQ(price->StockPrices().Sheep().RawIndicators(Code), 3) << Code;
        ++months;
    });
    EXPECT_EQ(months, 24);
    EXPECT_EQ(price->PriceCal().Display().Start1Code(), 201601)
        << "the farm's display, whatever the file held";
    EXPECT_EQ(price->PriceCal().Display().Count(), 12);
}

TEST_F(PricesInAFarm, TheCurrentTaxYearIsTheOneNearestTheEndOfTheRun)
{
    TTaxYearList years(&Farm);
    // An empty list gives null, as does a list without a farm further down, so callers have to
    // allow for it.
    EXPECT_EQ(years.CurrentYear(), nullptr);
    years.AddDefaultYears();
    EXPECT_EQ(years.CurrentYear()->Year(), 2012) << "the run ends in January 2017";
    TTaxYearList outside;
    outside.AddDefaultYears();
    EXPECT_EQ(outside.CurrentYear(), nullptr) << "no run, no year";
}

// The run's start year moved as the farm's properties move it, then undone:
// the stock is valued in the year nearest the run's end again, as before
// the move, not in the year the move had looked up.
TEST_F(PricesInAFarm, AnUndoThatMovesTheRunBackMovesTheTaxYearBack)
{
    TTaxYearList& years = Farm.TaxYears();
    if (years.Count() == 0)
        years.AddDefaultYears();
    ASSERT_EQ(years.CurrentYear()->Year(), 2012) << "the run ends in January 2017";
    Farm.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(1);
    TCalendar& calendar = *Farm.Cal();
    // Only the year changes, so the run starts in February 2007 and its 24 months end in January
    // 2009.
    calendar.Run().SetStart1Year(2007);
    calendar.Display().SetStart1Year(2007);
    Farm.MoveYear(2007 - 2015);
    years.TouchCurrentYear();
    // Reading the year here also makes 2009 the one last looked up, so a result kept across the
    // undo would be noticed below.
    ASSERT_EQ(years.CurrentYear()->Year(), 2009) << "the run ends in January 2009";
    Clock.AdvanceSeconds(1);
    Farm.Undo(moment);
    ASSERT_EQ(calendar.Run().Start1Code(), 201502);
    EXPECT_EQ(years.CurrentYear()->Year(), 2012);

    // An undo that leaves the run where it was keeps the year looked up.
    Farm.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    const TDateTime shown = Clock.Value();
    Clock.AdvanceSeconds(1);
    // Only the display moves; the run, on which the tax year depends, stays as it is.
    calendar.Display().SetStart1Code(201502);
    Clock.AdvanceSeconds(1);
    Farm.Undo(shown);
    ASSERT_EQ(calendar.Display().Start1Code(), 201601);
    // The cached value is read directly, because CurrentYear could look the year up again and hide
    // that the undo had dropped it.
    EXPECT_EQ(years.CachedCurrentYear(), years.FindByYear(2012));
}

} // namespace
