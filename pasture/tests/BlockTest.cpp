/*
 * Exercises a single block: the limits on what may be written to it, the periods built from its
 * crops and nitrogen, its records in current and older layouts, and the operations that extend,
 * move or cut its years. Most tests add blocks to the fixture's plan, whose run is twelve months
 * from July 2012, and read results through the block's periods, which are rebuilt on demand after
 * a change. Tests of older records write the fields by hand in file order and read them under the
 * matching version.
 */
#include "pasture/land/Block.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/tests/LandFarm.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using TDays = std::vector<std::pair<int, int>>;

class Blocks : public ::testing::Test, protected TLandFarm
{
protected:
    static int DayInt(int Year, int Month, int DayOfMonth)
    {
        return static_cast<int>(Day(Year, Month, DayOfMonth));
    }

    // Gives the periods as start and end days in list order, so one comparison also catches a
    // missing or extra period.
    static TDays DaysOf(TFarmPeriodSet& Set)
    {
        TDays days;
        for (int i = 0; i < Set.Count(); ++i)
            days.emplace_back(Set.Periods(i)->StartDateInt(), Set.Periods(i)->EndDateInt());
        return days;
    }

    // A paddock record as files after 5540 hold it.
    static void WritePaddock(TStream& S, const QString& Name, float Area, float Cover)
    {
        // The reader takes the fields by position, so their order and widths must stay as they
        // are; one left out would shift all that follows.
        S.WriteString(Name);
        S.WriteSingle(Area);
        S.WriteSingle(Cover);
        S.WriteBoolean(true); // under control
        S.WriteBoolean(false);
        S.WriteInt32(0);
        S.WriteInt32(0);
    }
};

// With three pasture types a new block takes the second, with one the only one, and with none it
// has a null type. PastureOrNull reports that quietly, while Pasture throws and names the block.
TEST_F(Blocks, ANewBlockTakesThePastureTypeTheFarmCanGiveIt)
{
    TBlock* three = AddBlock(100);
    EXPECT_EQ(three->PastureOrNull(), Farm.Pastures().Pasture(1)) << "the second of three";
    EXPECT_EQ(three->Utilisation()->Name(), QStringLiteral("100%"));
    EXPECT_EQ(three->InitialControl(), 1);
    EXPECT_EQ(three->InitialPctGreen(), -1);
    EXPECT_EQ(three->InitialPctDead(), 0);
    EXPECT_FLOAT_EQ(three->Area(), 100);
    EXPECT_EQ(three->Name(), QStringLiteral("Block"));
    EXPECT_EQ(three->Caption(), QStringLiteral("[] Block")) << "the farm has no name";

    // Deleted from the end, so that index 1 still means the second type when its turn comes.
    Farm.Pastures().DeleteItem(2);
    Farm.Pastures().DeleteItem(1);
    TBlock* one = AddBlock(10);
    EXPECT_EQ(one->PastureOrNull(), Farm.Pastures().Pasture(0)) << "the only one";
    EXPECT_EQ(one->AreaAsString(), QStringLiteral("10 ha"));

    Farm.Pastures().DeleteItem(0);
    TBlock* none = AddBlock(2.25f);
    EXPECT_EQ(none->PastureOrNull(), nullptr);
    EXPECT_EQ(none->AreaAsString(), QStringLiteral("2.3 ha"));
    try {
        none->Pasture();
        ADD_FAILURE() << "no pasture type";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Block Block 3 has no Pasture Type.");
    }
}

TEST_F(Blocks, StartingStateWritesKeepTheirRanges)
{
    TNotifyCounter counter;
    // This block belongs to no list, so the counter is what it notifies. The counter is declared
    // first and so outlives it, and is set back to 0 to leave out what construction may have
    // notified.
    auto owned = std::make_unique<TBlock>(&counter);
    TBlock* block = owned.get();
    counter.Notifications = 0;
    // 0.9996 is within the tolerance of 1 and is dropped without a notification. 1.5 is out of
    // range and leaves the value alone but does notify, hence a count of one after both.
    block->SetInitialControl(0.9996f);
    EXPECT_EQ(block->InitialControl(), 1) << "too small a change";
    block->SetInitialControl(1.5f);
    EXPECT_EQ(block->InitialControl(), 1);
    EXPECT_EQ(counter.Notifications, 1) << "refused, but notified";
    block->SetInitialControl(0.4f);
    EXPECT_EQ(block->InitialControl(), 0.4f);

    // Green, dead and stem make up 100, and stem is what the other two leave: 100 - 70 - 20 = 10.
    // When a write would push stem below 0, the other share gives way: green 90 cuts dead to 10,
    // and dead 30 cuts green to 70.
    block->SetInitialPctGreen(70);
    block->SetInitialPctDead(20);
    EXPECT_EQ(block->InitialPctStem(), 10);
    block->SetInitialPctGreen(90);
    EXPECT_EQ(block->InitialPctDead(), 10) << "the stem share would be below 0";
    block->SetInitialPctDead(30);
    EXPECT_EQ(block->InitialPctGreen(), 70);
    const int notified = counter.Notifications;
    block->SetInitialPctDead(101);
    block->SetInitialPctGreen(70.04f);
    EXPECT_EQ(block->InitialPctDead(), 30);
    EXPECT_EQ(block->InitialPctGreen(), 70);
    EXPECT_EQ(counter.Notifications, notified);
}

// Writing 50 to September's second third makes the month (20 + 50 + 20) / 3 = 30, as its thirds
// are ten days long. Rates of 1000 and -1 are refused, while 999 is taken.
TEST_F(Blocks, BaseRatesAreDailyValuesReadAndWrittenByMonthOrThird)
{
    TBlock* block = AddBlock(50, 20);
    block->SetPGRBase(201209, 2, 50);
    EXPECT_EQ(block->GetPGRBase(201209, 2), 50);
    EXPECT_EQ(block->GetPGRBase(201209, 3), 20) << "the days after keep theirs";
    EXPECT_FLOAT_EQ(block->GetPGRBase(201209, 0), 30);
    block->SetPGRBase(201209, 0, 1000);
    block->SetPGRBase(201209, 0, -1);
    EXPECT_FLOAT_EQ(block->GetPGRBase(201209, 0), 30);
    block->SetPGRBase(201210, 0, 999);
    EXPECT_EQ(block->GetPGRBase(201210, 1), 999);

    const float year = block->AnnualPastureBase();
    // Starts from 20 a day for 365 days, then swaps September's 30 days to a mean of 30 and
    // October's 31 days to 999, which gives 37949. Halving the year scales the rates in
    // proportion, so July falls from 20 to 10.
    EXPECT_FLOAT_EQ(year, 20 * 365 - 20 * 30 + 30 * 30 - 20 * 31 + 999 * 31);
    block->SetAnnualPastureBase(year / 2);
    EXPECT_FLOAT_EQ(block->AnnualPastureBase(), year / 2);
    EXPECT_FLOAT_EQ(block->GetPGRBase(201207, 0), 10);
}

// Three dates add a period to the 36 thirds: 3 March, when the crop starts; 16 September, when
// nitrogen is applied; and 16 November, the day after its 61 days of response, which run 15 days
// in September, 31 in October and 15 in November. The crop outside the run adds none.
TEST_F(Blocks, CropsAndApplicationsSplitThePeriods)
{
    TBlock* block = AddBlock(50, 20);
    AddCrop(*block, Kale, 10, Day(2013, 3, 3), Day(2013, 4, 20));
    AddCrop(*block, Kale, 10, Day(2013, 8, 3), Day(2013, 9, 20)); // outside the run
    AddNitrogen(*block, 5, Day(2012, 9, 16));
    TFarmPeriodList& periods = block->Periods();
    EXPECT_EQ(periods.Count(), 36 + 3) << "21 April starts a third already";
    EXPECT_EQ(DaysOf(*periods.MonthsByCode(201303, 0)), (TDays{{DayInt(2013, 3, 1), DayInt(2013, 3, 2)},
                                                               {DayInt(2013, 3, 3), DayInt(2013, 3, 10)},
                                                               {DayInt(2013, 3, 11), DayInt(2013, 3, 20)},
                                                               {DayInt(2013, 3, 21), DayInt(2013, 3, 31)}}));
    EXPECT_EQ(DaysOf(*periods.MonthsByCode(201304, 3)), (TDays{{DayInt(2013, 4, 21), DayInt(2013, 4, 30)}}));
    EXPECT_EQ(DaysOf(*periods.MonthsByCode(201209, 2)), (TDays{{DayInt(2012, 9, 11), DayInt(2012, 9, 15)},
                                                               {DayInt(2012, 9, 16), DayInt(2012, 9, 20)}}));
    EXPECT_EQ(DaysOf(*periods.MonthsByCode(201211, 2)), (TDays{{DayInt(2012, 11, 11), DayInt(2012, 11, 15)},
                                                               {DayInt(2012, 11, 16), DayInt(2012, 11, 20)}}))
        << "the day after the response";
}

// The two crops take 10 + 5 = 15 of the 50 ha, leaving 35 to graze. The adjusted growth is 35 * 20
// = 700 a day, while the simple one ignores crops and gives 50 * 20 = 1000.
TEST_F(Blocks, PeriodsCarryTheAreasGrowthAndNitrogen)
{
    TBlock* block = AddBlock(50, 20);
    AddCrop(*block, Kale, 10, Day(2013, 3, 3), Day(2013, 4, 20));
    AddCrop(*block, Wheat, 5, Day(2013, 3, 3), Day(2013, 4, 20))->SetMapPos1(20);
    AddNitrogen(*block, 10, Day(2012, 9, 1));
    TFarmPeriodList& periods = block->Periods();

    const TLandData& crops = periods.ByDate(Day(2013, 3, 5))->Data().Land();
    EXPECT_FLOAT_EQ(crops.TotalArea().Daily(), 50);
    EXPECT_FLOAT_EQ(crops.TotalArea().Start().Daily(), 50);
    EXPECT_EQ(crops.FeedCropArea().Daily(), 10);
    EXPECT_EQ(crops.CashCropArea().Daily(), 5);
    EXPECT_EQ(crops.RawCropArea().Daily(), 15);
    EXPECT_FLOAT_EQ(crops.GrazeArea().Daily(), 35);
    EXPECT_FLOAT_EQ(crops.PGRAdjusted().Daily(), 35 * 20);
    EXPECT_FLOAT_EQ(crops.PGRAdjusted().DailyPerGrazeHa(), 20);
    EXPECT_FLOAT_EQ(crops.PGRSimple().Daily(), 50 * 20);

    // 10 ha at a rate of 40 make 400, and a response of 10 makes that 4000, spread over 61 days as
    // 65.57 a day. Area and amount count only in the period of application, but growth goes on
    // until 31 October, so November has none.
    const TFarmPeriod& applied = *periods.ByDate(Day(2012, 9, 1));
    EXPECT_EQ(applied.Data().Land().NArea().Total(), 10);
    EXPECT_EQ(applied.Data().Land().NAmount().Total(), 400);
    EXPECT_EQ(applied.Data().Land().NResponse().Total(), 4000);
    EXPECT_NEAR(applied.Data().Land().NGrowth().Daily(), 65.57f, 0.005f);
    EXPECT_EQ(applied.Data().Land().NGrowthArea().Daily(), 10);
    const TFarmPeriod& next = *periods.ByDate(Day(2012, 9, 15));
    EXPECT_EQ(next.Data().Land().NArea().Total(), 0) << "applied in the period before";
    EXPECT_NEAR(next.Data().Land().NGrowth().Daily(), 65.57f, 0.005f);
    EXPECT_EQ(periods.ByDate(Day(2012, 11, 5))->Data().Land().NGrowth().Total(), 0);
}

// The raw crop area keeps the full 15 + 15 = 30 ha so the excess can be reported, while CropArea
// is held to the block's 20. Nitrogen likewise keeps its raw 10 ha but grows nothing, as no
// grazing land is left to take it.
TEST_F(Blocks, CropsLargerThanTheBlockLeaveNoGrazingAndNoRoomForNitrogen)
{
    TBlock* block = AddBlock(20, 30);
    AddCrop(*block, Kale, 15, Day(2012, 7, 1), Day(2012, 8, 31));
    AddCrop(*block, Wheat, 15, Day(2012, 7, 1), Day(2012, 8, 31));
    AddNitrogen(*block, 10, Day(2012, 7, 1));
    const TLandData& land = block->Periods().ByDate(Day(2012, 7, 5))->Data().Land();
    EXPECT_EQ(land.RawCropArea().Daily(), 30);
    EXPECT_EQ(land.GrazeArea().Daily(), 0);
    EXPECT_EQ(land.PGRAdjusted().Total(), 0);
    EXPECT_FLOAT_EQ(land.CropArea(), 20) << "scaled down to the block";
    EXPECT_EQ(land.RawNArea().Daily(), 10);
    EXPECT_EQ(land.NGrowthArea().Total(), 0);
    EXPECT_EQ(land.NGrowth().Total(), 0);
    EXPECT_TRUE(block->Crops().BlockAreaExceeded());
    EXPECT_EQ(block->Crops().WarningMonth(), QStringLiteral("Jul 12"));
    EXPECT_TRUE(block->Nitrogen().PastureAreaExceeded());
}

// Counting the periods first builds both lists, without which there would be nothing to
// invalidate. A crop in one block leaves the other's list intact, while TouchAll reaches blocks
// that did not change themselves.
TEST_F(Blocks, PeriodsAreRebuiltOnlyAfterTheBlockChanged)
{
    TBlock* first = AddBlock(40, 20);
    TBlock* second = AddBlock(60, 30);
    ASSERT_GT(first->Periods().Count(), 0);
    ASSERT_GT(second->Periods().Count(), 0);
    AddCrop(*second, Kale, 5, Day(2012, 9, 3), Day(2012, 9, 30));
    EXPECT_TRUE(first->Periods().Intact());
    EXPECT_FALSE(second->Periods().Intact());
    Farm.TouchAll();
    EXPECT_FALSE(first->Periods().Intact());
}

// The farm has pasture types 0 to 2 and schedules 0 and 1, so 3 and 2 are the first indexes past
// the end. A pasture index of -1 is allowed and means none, but -2 is refused.
TEST_F(Blocks, IndexesThatNameNothingAreRefused)
{
    TBlock* block = AddBlock(10);
    // The literals decay to pointers when the tuples are deduced, so all three have one type and
    // can share a list despite their different lengths.
    for (const auto& [pasture, utilisation, message] :
         {std::tuple{3, 0, "it names an unknown pasture type (3)"},
          std::tuple{-2, 0, "it names an unknown pasture type (-2)"},
          std::tuple{-1, 2, "it names an unknown utilisation schedule (2)"}}) {
        TStream s;
        s.WriteInt32(1);
        s.WriteString(QStringLiteral("B"));
        s.WriteInt32(0); // no rates
        s.WriteInt32(pasture);
        s.WriteInt32(utilisation);
        try {
            block->ReadStream(s);
            ADD_FAILURE() << message;
        } catch (const EFileFormatError& error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("The file is damaged: ") + QLatin1String(message) + QStringLiteral("."));
        }
    }
}

// The rates are 5 times the calendar month, so March has 15 and July 35 in whichever year of the
// run they fall. The version scope has to surround the read, since the record is laid out as 6135
// wrote it.
TEST_F(Blocks, ARecordOf6135HasMonthlyRatesGrowingFlagsAndHalfMonths)
{
    TStream s;
    s.WriteString(QStringLiteral("Flat"));
    for (int month = 1; month <= 12; ++month)
        s.WriteSingle(5.0f * month);
    s.WriteInt32(2);      // the third pasture type
    s.WriteBoolean(true); // control priority
    s.WriteInt32(1);      // one crop, from March over the year end to January
    s.WriteString(QStringLiteral("Kale"));
    s.WriteInt32(1);
    s.WriteBoolean(false);
    s.WriteInt32(0);
    s.WriteSingle(11);
    // The flags count half months from July, so the two left false, 14 and 15, are February. The
    // crop therefore grows from 1 March to 31 January.
    for (int half = 0; half < 24; ++half)
        s.WriteBoolean(half < 14 || half >= 16);
    s.WriteInt32(0); // older integers
    s.WriteSingle(8);
    s.WriteInt32(0);
    s.WriteInt32(1); // one application
    s.WriteString(QStringLiteral("Spring N"));
    s.WriteInt32(4);
    s.WriteInt32(6);
    s.WriteSingle(30);
    s.WriteSingle(12);
    s.WriteInt32(0);
    s.WriteSingle(9);
    s.WriteInt32(0); // constraints
    s.WriteInt32(2); // paddocks
    WritePaddock(s, QStringLiteral("North"), 30, 1800);
    WritePaddock(s, QStringLiteral("South"), 10, 2200);
    s.WriteSingle(0.8f);
    s.WriteSingle(60);
    s.WriteSingle(25);
    TBlock* block = Plan->Blocks().AddItem();
    {
        TReadingVersionScope version(6135);
        block->ReadStream(s);
    }
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(block->Name(), QStringLiteral("Flat"));
    EXPECT_EQ(block->GetPGRBase(201303, 0), 15);
    EXPECT_EQ(block->GetPGRBase(201207, 2), 35);
    EXPECT_EQ(block->PastureOrNull(), Farm.Pastures().Pasture(2));
    EXPECT_EQ(block->Utilisation(), Farm.Utilisations().Utilisation(0)) << "older files take the first";
    EXPECT_TRUE(block->ControlPriority());
    EXPECT_EQ(block->Area(), 40);
    // Weighted by paddock area: (30 * 1800 + 10 * 2200) / 40 = 1900.
    EXPECT_EQ(block->InitialCover(), 1900);
    EXPECT_EQ(block->InitialControl(), 0.8f);
    EXPECT_EQ(block->InitialPctStem(), 15);

    ASSERT_EQ(block->Crops().Count(), 2) << "the crop over the year end is doubled";
    const TCrop* kale = block->Crops().Crops(0);
    EXPECT_EQ(kale->Feed(), Kale);
    EXPECT_EQ(kale->Date1(), Day(2012, 3, 1));
    EXPECT_EQ(kale->Date2(), Day(2013, 1, 31));
    EXPECT_EQ(kale->MapPos1(), 0);
    const TCrop* copy = block->Crops().Crops(1);
    EXPECT_EQ(copy->Date1(), Day(2013, 3, 1));
    EXPECT_EQ(copy->Date2(), Day(2014, 1, 31));
    // The first crop is 8 ha wide from position 0, so the copy starts at 8.
    EXPECT_EQ(copy->MapPos1(), 8) << "laid out beside the first";

    ASSERT_EQ(block->Nitrogen().Count(), 1);
    const TNitrogen* n = block->Nitrogen().Nitrogen(0);
    EXPECT_EQ(n->Date1(), Day(2013, 3, 16));
    // From 16 March these 61 days run to 15 May.
    EXPECT_EQ(n->Days(), 61);
    EXPECT_EQ(n->Area(), 9);
}

// The rates are numbered 1 to 24 by half months from January, so January is the mean of 1 and 2
// and December that of 23 and 24. Both halves are averaged, so a third of the month reads the same
// value.
TEST_F(Blocks, ARecordOf6111HasHalfMonthlyRates)
{
    TStream s;
    s.WriteString(QStringLiteral("Hill"));
    for (int half = 1; half <= 24; ++half)
        s.WriteSingle(static_cast<float>(half));
    s.WriteInt32(-1);      // no pasture type
    s.WriteBoolean(false); // control priority
    s.WriteInt32(0);       // crops
    s.WriteInt32(0);       // nitrogen
    s.WriteInt32(0);       // constraints
    s.WriteInt32(1);
    WritePaddock(s, QStringLiteral("All"), 12, 1500);
    TBlock* block = Plan->Blocks().AddItem();
    {
        TReadingVersionScope version(6111);
        block->ReadStream(s);
    }
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(block->GetPGRBase(201301, 0), 1.5f) << "the mean of January's halves";
    EXPECT_EQ(block->GetPGRBase(201212, 3), 23.5f);
    EXPECT_EQ(block->PastureOrNull(), nullptr);
    EXPECT_EQ(block->InitialControl(), 1) << "not in files before 6125";
    EXPECT_EQ(block->Area(), 12);
}

// Comparing the bytes of a second write catches lost fields that the single checks do not look at.
// Reading from a second stream leaves the first one whole for that.
TEST_F(Blocks, TheRecordRoundTripsThirdByThird)
{
    TBlock* block = AddBlock(30, 25);
    block->SetPGRBase(201208, 2, 41);
    block->SetPGRComment(QStringLiteral("measured"));
    block->Overseer().Rainfall().SetValue(1200);
    block->Fertilisers().AddItem()->SetProduct(QStringLiteral("Super"));
    block->Constraints().AddConstraint(2, 5, ctPreference);
    AddCrop(*block, Hay, 6, Day(2012, 10, 1), Day(2012, 12, 15));
    AddNitrogen(*block, 4, Day(2012, 8, 1));
    TStream first;
    block->WriteStream(first);

    TBlock* read = Plan->Blocks().AddItem();
    TStream copy(first.Data());
    read->ReadStream(copy);
    EXPECT_TRUE(copy.AtEnd());
    EXPECT_EQ(read->GetPGRBase(201208, 2), 41);
    EXPECT_EQ(read->GetPGRBase(201208, 3), 25);
    EXPECT_EQ(read->PGRComment(), QStringLiteral("measured"));
    EXPECT_EQ(read->Overseer().Rainfall().Value(), 1200);
    EXPECT_TRUE(read->Overseer().Any());
    EXPECT_EQ(read->Fertilisers().Count(), 1);
    EXPECT_EQ(read->Constraints().Level(2, 5), ctPreference);
    EXPECT_EQ(read->Crops().Count(), 1);
    EXPECT_EQ(read->Nitrogen().Count(), 1);
    EXPECT_EQ(read->PastureOrNull(), block->PastureOrNull());
    TStream again;
    read->WriteStream(again);
    EXPECT_EQ(BytesOf(again), BytesOf(first));
}

// The block is its own template. September's thirds are kept as 31, 32 and 33, and October as one
// 44. Extending by 12 months gives these to the second year, 201309 taking what was kept for
// 201209, while the first year keeps its 25.
TEST_F(Blocks, KeptModifiedRatesGiveAnAddedYearItsBaseRates)
{
    TBlock* block = AddBlock(30, 25);
    // Thirds that agree are kept as one value for the month.
    block->KeepExtendPGR([](int Code, int SubCode) {
        if (Code == 201209)
            return 30.0f + static_cast<float>(SubCode);
        return Code == 201210 ? 44.0f : 12.0f;
    });
    block->SetExtendTemplate(block);
    // The run must be lengthened before Extend, so that the months to be filled lie within it.
    Farm.Cal()->Run().SetCount(24);
    block->Extend(12);
    EXPECT_EQ(block->GetPGRBase(201309, 1), 31);
    EXPECT_EQ(block->GetPGRBase(201309, 3), 33);
    EXPECT_EQ(block->GetPGRBase(201310, 0), 44);
    EXPECT_EQ(block->GetPGRBase(201406, 0), 12);
    EXPECT_EQ(block->GetPGRBase(201209, 1), 25) << "the template's own year stays";
    EXPECT_FALSE(block->Periods().Intact());

    TBlock* plain = AddBlock(10, 5);
    plain->Extend(12);
    EXPECT_EQ(plain->GetPGRBase(201309, 0), 5) << "no template, no change";
}

TEST_F(Blocks, ExtendingCopiesTheTemplatesCropsAndNitrogen)
{
    TBlock* block = AddBlock(30, 25);
    AddCrop(*block, Hay, 6, Day(2012, 10, 1), Day(2012, 12, 15));
    AddNitrogen(*block, 4, Day(2012, 8, 1));
    // A kept rate of 0 is a real value: the added July must become 0, not be passed over as if
    // nothing had been kept.
    block->KeepExtendPGR([](int Code, int) { return Code == 201207 ? 0.0f : 20.0f; });
    block->SetExtendTemplate(block);
    // The clock is moved on before and after the snapshot so that the moment undone to lies
    // clearly between it and the changes.
    Clock.AdvanceSeconds(10);
    Farm.SaveSnapshot();
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(10);

    Farm.Cal()->Run().SetCount(24);
    block->Extend(12);
    ASSERT_EQ(block->Crops().Count(), 2);
    EXPECT_EQ(block->Crops().Crops(1)->Date1(), Day(2013, 10, 1));
    ASSERT_EQ(block->Nitrogen().Count(), 2);
    EXPECT_EQ(block->Nitrogen().Nitrogen(1)->Date1(), Day(2013, 8, 1));
    EXPECT_EQ(block->GetPGRBase(201307, 0), 0);
    EXPECT_EQ(block->GetPGRBase(201308, 0), 20);

    Clock.AdvanceSeconds(10);
    Farm.Undo(moment);
    EXPECT_EQ(block->Crops().Count(), 1);
    EXPECT_EQ(block->Nitrogen().Count(), 1);
    EXPECT_EQ(block->GetPGRBase(201308, 0), 0) << "after the run, as before";
}

// Only July to December 2012 were in the run when the rates were kept. The extension covers
// January to December 2013, so July 2013 takes the kept 40, while January has nothing to take and
// holds its own 33.
TEST_F(Blocks, AShortTemplateLeavesTheMonthsItKeptNothingFor)
{
    Farm.Cal()->Run().SetCount(6);
    TBlock* block = AddBlock(30, 25);
    block->KeepExtendPGR([](int, int) { return 40.0f; });
    block->SetExtendTemplate(block);
    Farm.Cal()->Run().SetCount(18);
    block->SetPGRBase(201301, 0, 33);
    block->Extend(12);
    EXPECT_EQ(block->GetPGRBase(201307, 0), 40);
    EXPECT_EQ(block->GetPGRBase(201301, 0), 33) << "nothing was kept for a January";
}

// The block's rate is scaled by the ratio of the other two figures: 20 * 30 / 24 = 25. A divisor
// of 0 gives no ratio, so the middle figure is returned as it is.
TEST_F(Blocks, ModifiedRatesScaleTheBaseByThePlansRatio)
{
    EXPECT_EQ(TBlock::ModifiedRate(20, 30, 24), 25);
    EXPECT_EQ(TBlock::ModifiedRate(20, 30, 0), 30);
    TBlock* block = AddBlock(10, 5);
    AddBlock(30, 15);
    EXPECT_NEAR(block->GetPGRModified(201207, 0), 5, 0.01f) << "the model gives back what it was given";
    EXPECT_NO_THROW(block->BeforeExtend());
}

// With August 2013 as the last month kept, the October crop goes, but nitrogen from 1 July stays,
// as its 61 days end on 30 August. The move then adds a year to what is left, and one undo brings
// back rates, crop and nitrogen together.
TEST_F(Blocks, YearOperationsMoveRatesCropsAndNitrogenUndoably)
{
    Farm.Cal()->Run().SetCount(24);
    TBlock* block = AddBlock(30, 25);
    block->SetPGRBase(201308, 0, 40);
    block->SetPGRBase(201309, 0, 60);
    AddCrop(*block, Hay, 6, Day(2013, 10, 1), Day(2013, 12, 15));
    AddNitrogen(*block, 4, Day(2013, 7, 1));
    Clock.AdvanceSeconds(10);
    Farm.SaveSnapshot();
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(10);

    Farm.Cal()->Run().SetCount(14);
    block->DropAfter(201308);
    EXPECT_EQ(block->GetPGRBase(201308, 0), 40);
    EXPECT_EQ(block->Crops().Count(), 0);
    EXPECT_EQ(block->Nitrogen().Nitrogen(0)->Date2(), Day(2013, 8, 30));

    block->MoveYear(1);
    EXPECT_EQ(block->GetPGRBase(201408, 0), 40);
    EXPECT_EQ(block->Nitrogen().Nitrogen(0)->Date1(), Day(2014, 7, 1));

    Clock.AdvanceSeconds(10);
    Farm.Undo(moment);
    EXPECT_EQ(block->GetPGRBase(201309, 0), 60);
    EXPECT_EQ(block->Crops().Count(), 1);
    EXPECT_EQ(block->Nitrogen().Nitrogen(0)->Date1(), Day(2013, 7, 1));
    EXPECT_EQ(block->Nitrogen().Nitrogen(0)->Days(), 61);

    // The run now begins in July 2013, so dropping what lies before leaves the October 2013 crop
    // in place.
    Farm.Cal()->Run().SetStart1Code(201307);
    Farm.Cal()->Run().SetCount(12);
    block->DropBefore(201307);
    EXPECT_EQ(block->GetPGRBase(201307, 0), 25);
    EXPECT_EQ(block->Crops().Count(), 1);
}

// A new block takes the second pasture type, which is then in use and cannot be deleted. Feeds
// count their crops, not blocks, so two kale crops in one block make 2.
TEST_F(Blocks, PastureTypesSchedulesAndFeedsInUseByABlock)
{
    TPasture* second = Farm.Pastures().Pasture(1);
    TUtilisation* dairy = Farm.Utilisations().Utilisation(1);
    EXPECT_FALSE(second->IsInUse());
    TBlock* block = AddBlock(10);
    EXPECT_TRUE(second->IsInUse());
    EXPECT_FALSE(second->CanDelete());
    EXPECT_FALSE(Farm.Pastures().Pasture(0)->IsInUse());
    EXPECT_FALSE(dairy->IsInUse());
    block->SetUtilisation(dairy);
    EXPECT_TRUE(dairy->IsInUse());
    EXPECT_FALSE(Kale->IsInUse());
    EXPECT_TRUE(Kale->CanDelete());
    AddCrop(*block, Kale, 2, Day(2012, 8, 1), Day(2012, 9, 1));
    AddCrop(*block, Kale, 2, Day(2012, 10, 1), Day(2012, 11, 1));
    EXPECT_EQ(Kale->InUseByCrops(), 2);
    EXPECT_FALSE(Kale->CanDelete());

    // Counting builds the periods, so that the change of schedule has something to invalidate.
    ASSERT_GT(block->Periods().Count(), 0);
    dairy->SetByMonth(3, 80);
    EXPECT_FALSE(block->Periods().Intact()) << "a schedule in use changes the farm's results";
}

} // namespace
