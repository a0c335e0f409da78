/*
 * Checks the fertiliser applications of a block: names and dates of new items, the area setter,
 * the saved bytes, and the refusal of a damaged count. The fixture builds a farm, sets its run and
 * display ranges to different starts, and takes the list from a block on that farm. Expected bytes
 * are written by hand, then compared with the list's output and with a second save after reading
 * them into another block.
 */
#include "pasture/land/Fertiliser.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "pasture/land/Block.h"

#include <gtest/gtest.h>

namespace {

class Fertilisers : public ::testing::Test
{
protected:
    // The run starts in July 2023 and the display range in February 2024, so a date taken from the
    // wrong range shows up as the wrong month.
    Fertilisers()
    {
        TCalendar& calendar = *Farm.OwnCalendar();
        calendar.Run().SetStart1Code(202307);
        calendar.Run().SetCount(24);
        calendar.Display().SetStart1Code(202402);
        calendar.Display().SetCount(12);
    }

    // The block needs the farm and List refers into the block, so these three must stay in this
    // order.
    TFarm Farm;
    TBlock Block{&Farm};
    TFertiliserList& List = Block.Fertilisers();
};

TEST_F(Fertilisers, ANewApplicationIsNamedAndDatedOnTheFirstDayShown)
{
    TNotifyCounter owner;
    // This list has an owner but no block, and adding an item must still work and reach the owner.
    TFertiliserList counted(&owner);
    counted.AddItem();
    EXPECT_GT(owner.Notifications, 0);

    const TFertiliser* first = List.AddItem();
    const TFertiliser* second = List.AddItem();
    EXPECT_EQ(first->Name(), QStringLiteral("Fertiliser"));
    EXPECT_EQ(second->Name(), QStringLiteral("Fertiliser 2"));
    EXPECT_EQ(first->Date(), EncodeDate(2024, 2, 1));
    EXPECT_EQ(first->Area(), 0);
    EXPECT_EQ(first->Cost(), 0);
    EXPECT_EQ(first->Rate(), 0);
    EXPECT_EQ(first->Product(), QString());
    EXPECT_EQ(first->Code(), QLatin1Char('Q'));
    EXPECT_EQ(List.Fertiliser(1), second);
    EXPECT_EQ(List.Block(), &Block);
}

// A negative area is stored as 0, not ignored: the last step takes 12 down to 0.
TEST_F(Fertilisers, ANegativeAreaIsNoneAndTheSameAreaIsNoChange)
{
    TNotifyCounter owner;
    TFertiliser fertiliser(&owner);
    fertiliser.SetArea(-3);
    EXPECT_EQ(fertiliser.Area(), 0);
    fertiliser.SetArea(12);
    const int before = owner.Notifications;
    fertiliser.SaveSnapshot();
    // The snapshot comes first so that a real change would have something to be recorded against.
    fertiliser.SetArea(12);
    EXPECT_EQ(owner.Notifications, before) << "nothing reaches the undo log";
    fertiliser.SetArea(-0.5f);
    EXPECT_EQ(fertiliser.Area(), 0);
}

TEST_F(Fertilisers, AListStreamsByteExactInEverySaveMode)
{
    TFertiliser* fertiliser = List.AddItem();
    fertiliser->SetProduct(QStringLiteral("Superphosphate 30% K"));
    fertiliser->SetArea(25);
    fertiliser->SetCost(1875.5f);
    fertiliser->SetDate(EncodeDate(2024, 3, 14));
    fertiliser->SetRate(250);
    TStream expected;
    expected.WriteInt32(1);
    expected.WriteInt32(fertiliser->UniqueID());
    expected.WriteString(QStringLiteral("Fertiliser"));
    expected.WriteSingle(25);
    expected.WriteSingle(1875.5f);
    expected.WriteDate(EncodeDate(2024, 3, 14));
    expected.WriteString(QStringLiteral("Superphosphate 30% K"));
    expected.WriteSingle(250);

    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TStream written;
        {
            // The inner block ends the save mode before the bytes are read back.
            TSaveModeScope scope(mode);
            List.WriteStream(written);
        }
        EXPECT_EQ(BytesOf(written), BytesOf(expected)) << mode;
        TBlock other(&Farm);
        other.Fertilisers().ReadStream(written);
        ASSERT_EQ(other.Fertilisers().Count(), 1);
        EXPECT_EQ(other.Fertilisers().Fertiliser(0)->UniqueID(), fertiliser->UniqueID());
        EXPECT_EQ(other.Fertilisers().Fertiliser(0)->Product(), fertiliser->Product());
        TStream again;
        other.Fertilisers().WriteStream(again);
        EXPECT_EQ(BytesOf(again), BytesOf(expected)) << mode;
    }
}

// The list holds one record, so a count of 2 asks for more bytes than there are, and -1 must not
// pass as a small number.
TEST_F(Fertilisers, ACountTheBytesCannotHoldIsRefused)
{
    List.AddItem();
    TStream written;
    List.WriteStream(written);
    for (const std::int32_t count : {2, -1}) {
        QByteArray bytes = written.Data();
        TStream head;
        head.WriteInt32(count);
        // Only the first four bytes, the count, are replaced; the record behind them stays intact.
        bytes.replace(0, 4, head.Data());
        TStream damaged(bytes);
        EXPECT_THROW(List.ReadStream(damaged), EFileFormatError) << count;
    }
}

} // namespace
