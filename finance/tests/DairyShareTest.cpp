/*
 * Checks how income and cost lines are split between milker and farmer, and the list that holds
 * such schemes. A line stores the milker's percentage and derives the farmer's from it. Each
 * scheme reaches its lines by name, by storage index or by display position, and all three must
 * lead to the same object. ShareImage builds a record by hand with the line count of a given file
 * version, and the streaming tests compare it with what is written or read it back.
 */
#include "finance/DairyShare.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class DairyShare : public ::testing::Test
{
protected:
    // Declared before List, which is given its address, so that it is built first and destroyed
    // last.
    TNotifyCounter Owner;
    TDairyShareList List{&Owner};
};

TEST_F(DairyShare, SharesAreKeptWithinLimits)
{
    TShareItem item;
    // The milker's percentage is kept from 0 to 100; a value outside goes to the nearer end.
    item.SetMilker(120);
    EXPECT_EQ(item.Milker(), 100);
    item.SetMilker(-5);
    EXPECT_EQ(item.Milker(), 0);
    item.SetMilker(50);
    EXPECT_EQ(item.Farmer(), 50);
    // Setting the farmer's part sets the milker's to the rest: 30 leaves 70. At -10 the farmer is
    // held at 0, so the milker gets 100.
    item.SetFarmer(30);
    EXPECT_EQ(item.Milker(), 70);
    item.SetFarmer(-10);
    EXPECT_EQ(item.Milker(), 100);
    // Comparisons with NaN are false, so a plain range check could let it through; it has to end
    // up as 0.
    item.SetMilker(std::nanf(""));
    EXPECT_EQ(item.Milker(), 0) << "not a number";
    item.SetMilker(20);
    item.Clear();
    EXPECT_EQ(item.Milker(), 0);
}

TEST_F(DairyShare, LinesByStorageAndDisplayPosition)
{
    TDairyShare share;
    struct Case
    {
        std::function<TShareItem&(const TDairyShare&)> Line;
        int Index;
        int Display;
    };
    // Each entry gives an accessor, its storage index and its display position. The two orders
    // differ: Wages is stored at 21 but shown at 6. The storage index fixes the place in the file,
    // so it must not change when the display is rearranged.
    const std::vector<Case> lines{{&TDairyShare::MilkIncome, 0, 0},     {&TDairyShare::CalfIncome, 1, 1},
                                  {&TDairyShare::FeedIncome, 2, 2},     {&TDairyShare::CropIncome, 3, 3},
                                  {&TDairyShare::GrazeIncome, 4, 4},    {&TDairyShare::SellStockIncome, 5, 5},
                                  {&TDairyShare::HealthCost, 6, 8},     {&TDairyShare::AICost, 7, 9},
                                  {&TDairyShare::ShedCost, 8, 10},      {&TDairyShare::InterestStock, 9, 37},
                                  {&TDairyShare::InterestFeed, 10, 38}, {&TDairyShare::NitrogenCost, 11, 21},
                                  {&TDairyShare::ForageCost, 12, 14},   {&TDairyShare::ConsCost, 13, 12},
                                  {&TDairyShare::CashCropCost, 14, 13}, {&TDairyShare::RegrassCost, 15, 23},
                                  {&TDairyShare::GrazeCost, 16, 17},    {&TDairyShare::CapValStock, 19, 35},
                                  {&TDairyShare::CapValCrop, 20, 36},   {&TDairyShare::BoughtFeed, 17, 15},
                                  {&TDairyShare::BuyStock, 18, 39},     {&TDairyShare::Wages, 21, 6},
                                  {&TDairyShare::MgtWage, 22, 7},       {&TDairyShare::Electricity, 23, 11},
                                  {&TDairyShare::CalfFeed, 24, 16},     {&TDairyShare::RunOffLease, 25, 18},
                                  {&TDairyShare::RunOffAdj, 26, 19},    {&TDairyShare::Fertiliser, 27, 20},
                                  {&TDairyShare::Irrigation, 28, 22},   {&TDairyShare::WeedAndPest, 29, 24},
                                  {&TDairyShare::Vehicles, 30, 25},     {&TDairyShare::Fuel, 31, 26},
                                  {&TDairyShare::RMBuildings, 32, 27},  {&TDairyShare::RMPlant, 33, 28},
                                  {&TDairyShare::Freight, 34, 29},      {&TDairyShare::Admin, 35, 30},
                                  {&TDairyShare::Insurance, 36, 31},    {&TDairyShare::ACC, 37, 32},
                                  {&TDairyShare::Rates, 38, 33},        {&TDairyShare::Depreciation, 39, 34}};
    for (const Case& c : lines) {
        // Addresses are compared, not values, since all lines of a new scheme are equal.
        EXPECT_EQ(&c.Line(share), share.ByIndex(c.Index)) << c.Index;
        EXPECT_EQ(&c.Line(share), share.ByDisplayIndex(c.Display)) << c.Display;
    }
    // Storage has 43 lines, 0 to 42, but only 40 display positions, as the reserve lines are not
    // shown. An index outside gives the fallback, or null if none was passed.
    TShareItem fallback;
    EXPECT_EQ(share.ByIndex(43, &fallback), &fallback);
    EXPECT_EQ(share.ByIndex(-1), nullptr);
    EXPECT_NE(share.ByIndex(42), nullptr) << "a reserve line";
    EXPECT_EQ(share.ByDisplayIndex(40, &fallback), &fallback);
    EXPECT_EQ(share.Count(), 43);
}

TEST_F(DairyShare, AnyAndClear)
{
    TDairyShare share;
    EXPECT_FALSE(share.Any());
    share.Fertiliser().SetMilker(10);
    EXPECT_TRUE(share.Any());
    share.Clear();
    EXPECT_FALSE(share.Any());
}

TEST_F(DairyShare, ListAlwaysHasNoSharing)
{
    // The entry at 0 is there without AddItem having been called, and asking again returns the
    // same object without adding another.
    TDairyShare* first = List.Shares(0);
    EXPECT_EQ(first->Name(), "No Sharing");
    EXPECT_EQ(List.Shares(0), first);
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(List.AddItem()->Name(), "Sharing Scheme");
    // A name already taken gets a number, starting with 2.
    EXPECT_EQ(List.AddItem()->Name(), "Sharing Scheme 2");
    EXPECT_GT(Owner.Notifications, 0);
    EXPECT_EQ(first->Code(), QLatin1Char('^'));
}

TStream ShareImage(int Lines)
{
    TStream s;
    s.WriteString(QStringLiteral("Ab"));
    // Each line holds its own index as its value, so a shifted read is noticed at once. The flag
    // follows the last line directly.
    for (int i = 0; i < Lines; ++i)
        s.WriteSingle(static_cast<float>(i));
    s.WriteBoolean(true);
    return s;
}

TEST_F(DairyShare, RecordInTheCurrentLayoutAndEverySaveMode)
{
    TDairyShare share;
    // The values 0 to 42 lie within the percentage limits, so SetMilker keeps them unchanged.
    for (int i = 0; i < share.Count(); ++i)
        share.ByIndex(i)->SetMilker(static_cast<float>(i));
    share.SetName("Ab");
    share.SetIsCurrent(true);
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        share.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), BytesOf(ShareImage(43))) << mode;
    }

    TStream stream = ShareImage(43);
    TDairyShare read;
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(read.ByIndex(42)->Milker(), 42);
    EXPECT_TRUE(read.IsCurrent());
}

TEST_F(DairyShare, OlderFilesHoldTwentyOneLines)
{
    TStream stream = ShareImage(21);
    TReadingVersionScope version(6330);
    TDairyShare share;
    share.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(share.ByIndex(20)->Milker(), 20);
    EXPECT_EQ(share.ByIndex(21)->Milker(), 0);
    EXPECT_TRUE(share.IsCurrent());

    // The versions on both sides of the change: 21 lines up to 6336 and 43 from 6337. A wrong
    // count would leave bytes over, run past the end or misread the flag.
    for (const auto& [version, lines] :
         std::vector<std::pair<int, int>>{{6321, 21}, {6336, 21}, {6337, 43}, {6404, 43}}) {
        TStream image = ShareImage(lines);
        TReadingVersionScope scope(static_cast<std::int16_t>(version));
        TDairyShare read;
        read.ReadStream(image);
        EXPECT_TRUE(image.AtEnd()) << version;
        EXPECT_TRUE(read.IsCurrent()) << version;
    }

    TStream list = StreamOf({2, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(List.ReadStream(list), EFileFormatError);
}

TEST_F(DairyShare, UndoRestoresEveryValue)
{
    TManualClock clock;
    TDairyShare* share = List.Shares(0);
    share->Wages().SetMilker(20);
    TStream before;
    share->WriteStream(before);
    // The snapshot is taken at exactly the moment later passed to Undo, so one with an equal time
    // must count. The edits come a second later.
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    share->SaveSnapshot();
    clock.AdvanceSeconds(1);

    share->SetName("Changed");
    share->Wages().SetMilker(50);
    // A reserve line is changed as well, because undo must cover all 43 lines and not just the
    // named ones.
    share->ByIndex(42)->SetMilker(5);
    share->SetIsCurrent(true);
    share->Undo(moment);

    TStream after;
    share->WriteStream(after);
    EXPECT_EQ(after.Data(), before.Data());
}

} // namespace
