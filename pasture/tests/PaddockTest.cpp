/*
 * Checks paddocks and the list a block keeps of them: defaults, area and cover written to the
 * whole list, limits, undo and streaming. The list has no area or cover of its own: both are
 * worked out from the paddocks, and writing them changes the paddocks. Since shares are rounded to
 * floats, many tests compare exact values to show that rounding does not build up. The streaming
 * tests cover the current layout, older layouts and damaged counts.
 */
#include "pasture/land/Paddock.h"

#include "core/app/QuantityKind.h"
#include "core/farm/Farm.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "pasture/land/Block.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Leaves the list with one paddock per area, each at its cover.
void SetPaddocks(TPaddockList& List, std::initializer_list<std::pair<float, float>> AreasAndCovers)
{
    // A new list already holds fifteen paddocks, so they have to go before the wanted ones are
    // added.
    List.Clear();
    for (const auto& [area, cover] : AreasAndCovers) {
        TPaddock* paddock = List.AddItem();
        paddock->SetArea(area);
        paddock->SetInitialCover(cover);
    }
}

TEST(Paddocks, ANewListHoldsFifteenNamedPaddocksOfAHundredHectares)
{
    const TPaddockList list;
    ASSERT_EQ(list.Count(), 15);
    // The first name has no number, the second is Paddock 2.
    QStringList expected{QStringLiteral("Paddock")};
    for (int i = 2; i <= 15; ++i)
        expected << QStringLiteral("Paddock %1").arg(i);
    EXPECT_EQ(NamesOf(list), expected);
    for (int i = 0; i < list.Count(); ++i) {
        // The nearest float to 100 / 15. Fifteen of them need not add up to exactly 100, so the
        // sum is compared with a tolerance below.
        EXPECT_EQ(list.Paddock(i)->Area(), 6.6666665f);
        EXPECT_EQ(list.Paddock(i)->InitialCover(), 1000);
        EXPECT_TRUE(list.Paddock(i)->InitialControl());
        EXPECT_FALSE(list.Paddock(i)->HasMap());
        EXPECT_EQ(list.Paddock(i)->CornersX().Count(), 0);
    }
    EXPECT_FLOAT_EQ(list.Area(), 100);
    EXPECT_EQ(list.TotalArea(), list.Area());
    EXPECT_EQ(list.InitialCover(), 1000);
    EXPECT_EQ(list.Paddock(0)->Code(), QLatin1Char('K'));
}

TEST(Paddocks, MakingTheDefaultsIsNoChangeOfTheOwner)
{
    TNotifyCounter owner;
    // The list makes its fifteen paddocks while the owner is already attached, yet none of them
    // may reach the owner as a change.
    TPaddockList list(&owner);
    EXPECT_EQ(owner.Notifications, 0);
    list.SetArea(50);
    EXPECT_GT(owner.Notifications, 0);
}

TEST(Paddocks, WritingTheAreaScalesThePaddocksOrSharesItOut)
{
    TPaddockList list;
    list.SetArea(50);
    ASSERT_EQ(list.Count(), 15);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_FLOAT_EQ(list.Paddock(i)->Area(), 3.3333333f);

    // Paddocks keep their proportions: going from 40 ha to 20 halves both, 10 to 5 and 30 to 15.
    SetPaddocks(list, {{10, 1000}, {30, 1000}});
    list.SetArea(20);
    EXPECT_EQ(list.Paddock(0)->Area(), 5);
    EXPECT_EQ(list.Paddock(1)->Area(), 15);

    // With no area there are no proportions to keep, so the new area is shared equally, 30 / 3 =
    // 10.
    SetPaddocks(list, {{0, 1000}, {0, 1000}, {0, 1000}});
    list.SetArea(30);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Paddock(i)->Area(), 10);

    // An empty list has nothing to hold an area: the write makes no paddocks and the area stays 0.
    list.Clear();
    list.SetArea(30);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Area(), 0);
}

// Each paddock's share is rounded to a float, and the shares may add up to
// a little more than was asked: never past what an area can be, whatever
// the paddocks were before.
TEST(Paddocks, ScaledTheyAddUpToNoMoreThanAnAreasLimit)
{
    const float most = static_cast<float>(KindLimits(qkArea).Max);
    // The starting areas lead to different roundings on the way up: the default, one a hair below
    // it, none at all, which shares equally, and an ordinary one.
    const std::vector<float> befores = {100, 99.99999f, 0, 37.5f};
    for (const float before : befores) {
        SCOPED_TRACE(before);
        TPaddockList list;
        list.SetArea(before);
        ASSERT_EQ(list.Count(), 15);
        list.SetArea(most);
        // The sum must be the limit itself, so the rounding of fifteen shares may leave it neither
        // above nor below.
        EXPECT_EQ(list.Area(), most);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_GT(list.Paddock(i)->Area(), 600000) << "a share each";
    }
}

std::vector<float> AreasOf(const TPaddockList& List)
{
    std::vector<float> areas;
    for (int i = 0; i < List.Count(); ++i)
        areas.push_back(List.Paddock(i)->Area());
    return areas;
}

// An area changed and set back, through any number of other areas, gives
// back the very paddocks it had, though each share scaled back would round
// to a neighbouring float (the sample's paddocks of 66.666679 ha came back
// as 66.666664, then 66.666656). An area typed as the paddocks add up to
// it, to a float's precision, on the way leaves them as they are.
TEST(Paddocks, AnAreaSetBackGivesBackThePaddocksItHad)
{
    // Fifteen of these add up to about 1000.0002, not 1000. Setting 1000 again therefore has to be
    // recognised within a float's precision, an exact comparison would miss it.
    const std::vector<std::pair<float, float>> sample(15, {66.66667938f, 1000});
    const struct
    {
        const char* What;
        std::vector<std::pair<float, float>> Paddocks;
        // The last area is the one the paddocks had at first, those before it are the detours.
        std::vector<float> Areas;
    } cases[] = {
        {"the sample's block, up and back", sample, {1100, 1000}},
        {"down and back", sample, {900, 1000}},
        {"a little down and back", sample, {990, 1000}},
        {"through several", sample, {1100, 37.5f, 2500, 999.9f, 1000}},
        {"to nothing and back", sample, {0, 1000}},
        {"the same area, typed as shown on the way", sample, {1100, 1100, 1000}},
        {"uneven paddocks", {{12.3f, 1000}, {0.7f, 1500}, {0, 900}, {40.125f, 2000}}, {61.2f, 0.5f, 53.125f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPaddockList list;
        list.Clear();
        for (const auto& [area, cover] : c.Paddocks) {
            TPaddock* paddock = list.AddItem();
            paddock->SetArea(area);
            paddock->SetInitialCover(cover);
        }
        const std::vector<float> before = AreasOf(list);
        const float cover = list.InitialCover();
        std::vector<float> shares;
        // Stops one short of the end, since the last area is the way back and is checked after the
        // loop.
        for (std::size_t i = 0; i + 1 < c.Areas.size(); ++i) {
            list.SetArea(c.Areas[i]);
            EXPECT_FLOAT_EQ(list.Area(), c.Areas[i]);
            // Applies to the case that enters 1100 twice. The second write must leave each float
            // untouched, not scale it by a factor close to 1.
            if (i > 0 && c.Areas[i] == c.Areas[i - 1]) {
                EXPECT_EQ(AreasOf(list), shares) << "the area they add up to, typed again";
            }
            shares = AreasOf(list);
        }
        list.SetArea(c.Areas.back());
        // Compared exactly, with no tolerance. After the detour through 0 the proportions can no
        // longer be read from the paddocks themselves, so the list has to have kept them.
        EXPECT_EQ(AreasOf(list), before);
        EXPECT_EQ(list.InitialCover(), cover);
    }
}

// What the paddocks were given in between, by an edit or an undo, is what
// an area is then set from: the paddocks before are not brought back over
// it.
TEST(Paddocks, AnAreaIsSetFromWhatThePaddocksHoldAfterAnEditOrAnUndo)
{
    TManualClock clock;
    TPaddockList list;
    list.SetArea(50);
    const std::vector<float> fifty = AreasOf(list);
    list.SetArea(60);
    // At 60 ha each paddock has 4 ha, so this edit makes the total 66. Scaling that to 50 gives
    // this paddock about 7.58 ha and the others about 3.03, where bringing back the earlier state
    // would give each 3.33.
    list.Paddock(0)->SetArea(10);
    list.SetArea(50);
    EXPECT_NE(AreasOf(list), fifty) << "the edited paddock keeps its larger share";
    EXPECT_FLOAT_EQ(list.Area(), 50);
    EXPECT_GT(list.Paddock(0)->Area(), list.Paddock(1)->Area());

    list.SetArea(50);
    const std::vector<float> before = AreasOf(list);
    clock.AdvanceSeconds(10);
    list.SaveSnapshot();
    // The clock moves on both before and after this moment, so the change to 80 is clearly later
    // than the snapshot that the undo returns to.
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(10);
    list.SetArea(80);
    clock.AdvanceSeconds(10);
    list.Undo(moment);
    ASSERT_EQ(AreasOf(list), before);
    // The undone state is the new starting point: a detour to 20 and back must give exactly its
    // paddocks.
    list.SetArea(20);
    list.SetArea(50);
    EXPECT_EQ(AreasOf(list), before) << "set back from the undone state";
}

TEST(Paddocks, TheInitialCoverIsAreaWeighted)
{
    TPaddockList list;
    SetPaddocks(list, {{10, 1000}, {30, 2000}});
    // (10 x 1000 + 30 x 2000) / 40 = 1750, where a plain average would give 1500.
    EXPECT_EQ(list.InitialCover(), 1750);
    // Without any area the weights add up to 0, so there is nothing to divide by and the first
    // paddock's cover is taken, not the mean of 1600.
    SetPaddocks(list, {{0, 1200}, {0, 2000}});
    EXPECT_EQ(list.InitialCover(), 1200) << "no area: the first paddock's";
    list.Clear();
    EXPECT_EQ(list.InitialCover(), 0);

    SetPaddocks(list, {{10, 1000}, {30, 2000}});
    // Writing the list's cover gives each paddock the same value, the differences between them are
    // lost.
    list.SetInitialCover(2500);
    EXPECT_EQ(list.Paddock(0)->InitialCover(), 2500);
    EXPECT_EQ(list.Paddock(1)->InitialCover(), 2500);
    list.SetInitialCover(12000);
    EXPECT_EQ(list.InitialCover(), 2500) << "each paddock refuses it";
}

TEST(Paddocks, ValuesOutOfRangeAreRefusedWithANotification)
{
    TNotifyCounter owner;
    TPaddock paddock(&owner);
    paddock.SetArea(4);
    paddock.SetInitialCover(1500);
    // The cases share one paddock and depend on their order: what a case keeps is what the ones
    // before it left. Covers run from 0 to just below 10000, areas from 0. Even a case that
    // changes nothing has to notify the owner.
    const struct
    {
        const char* Case;
        float Area, Cover;
        float KeptArea, KeptCover;
    } cases[] = {
        {"a cover of 10000", 4, 10000, 4, 1500},
        {"a negative cover", 4, -1, 4, 1500},
        {"a cover just below 10000", 4, 9999.5f, 4, 9999.5f},
        {"no cover", 4, 0, 4, 0},
        {"a negative area", -3, 0, 4, 0},
        {"no area", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const int before = owner.Notifications;
        paddock.SetArea(c.Area);
        paddock.SetInitialCover(c.Cover);
        EXPECT_EQ(paddock.Area(), c.KeptArea) << c.Case;
        EXPECT_EQ(paddock.InitialCover(), c.KeptCover) << c.Case;
        EXPECT_GT(owner.Notifications, before) << c.Case;
    }
    paddock.SetInitialControl(false);
    EXPECT_FALSE(paddock.InitialControl());
}

TEST(Paddocks, ABlocksAreaIsItsPaddocks)
{
    TFarm farm;
    TBlock block(&farm);
    EXPECT_FLOAT_EQ(block.Area(), 100);
    // The block keeps no area of its own, so a change made through its paddocks shows at once.
    block.Paddocks().SetArea(40);
    EXPECT_FLOAT_EQ(block.Area(), 40);
    EXPECT_EQ(block.Fertilisers().Count(), 0);
    EXPECT_EQ(block.Fertilisers().Block(), &block);
    EXPECT_EQ(block.Code(), QLatin1Char('B'));
}

TEST(Paddocks, AnUndoRestoresTheList)
{
    TManualClock clock;
    TPaddockList list;
    clock.AdvanceSeconds(10);
    list.SaveSnapshot();
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(10);
    list.SetArea(50);
    list.SetInitialCover(2000);
    // Deleting one and adding one leaves the count at 15, so the count alone would not show a
    // failed undo. The name at index 3 does: it would be Paddock 5.
    list.DeleteItem(3);
    list.AddItem();
    clock.AdvanceSeconds(10);
    list.Undo(moment);
    ASSERT_EQ(list.Count(), 15);
    EXPECT_EQ(list.Paddock(3)->Name(), QStringLiteral("Paddock 4"));
    EXPECT_EQ(list.Paddock(3)->Area(), 6.6666665f);
    EXPECT_EQ(list.InitialCover(), 1000);
}

// The list of one paddock with an outline of three corners, as written.
TStream OnePaddockRecord()
{
    TStream stream;
    stream.WriteInt32(1);
    stream.WriteString(QStringLiteral("Creek"));
    stream.WriteSingle(12.5f);
    stream.WriteSingle(1850);
    // Control is false and the map flag true, the opposite of a new paddock's defaults, so a flag
    // that was not read shows up.
    stream.WriteBoolean(false);
    stream.WriteBoolean(true);
    stream.WriteInt32(3);
    for (int x : {10, 20, 15})
        stream.WriteInt32(x);
    stream.WriteInt32(3);
    for (int y : {-5, -5, 7})
        stream.WriteInt32(y);
    return stream;
}

TEST(Paddocks, AListStreamsByteExactInEverySaveMode)
{
    TStream record = OnePaddockRecord();
    TPaddockList read;
    read.ReadStream(record);
    ASSERT_EQ(read.Count(), 1) << "the default paddocks are gone";
    const TPaddock* creek = read.Paddock(0);
    EXPECT_EQ(creek->Name(), QStringLiteral("Creek"));
    EXPECT_EQ(creek->Area(), 12.5f);
    EXPECT_EQ(creek->InitialCover(), 1850);
    EXPECT_FALSE(creek->InitialControl());
    EXPECT_TRUE(creek->HasMap());
    EXPECT_EQ(creek->CornersX().Items(2), 15);
    EXPECT_EQ(creek->CornersY().Items(0), -5);
    // The save mode must make no difference to this record: each mode gives the same bytes as were
    // read.
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream written;
        read.WriteStream(written);
        EXPECT_EQ(BytesOf(written), BytesOf(OnePaddockRecord())) << mode;
    }

    TPaddockList made;
    made.SetArea(45);
    made.Paddock(2)->SetInitialCover(2300);
    // Gives an X corner without a Y one. Each of the two lists is stored with its own count, so
    // unequal lengths survive.
    made.Paddock(4)->CornersX().Add(3);
    TStream first;
    made.WriteStream(first);
    TPaddockList again;
    TStream stream(first.Data());
    again.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    TStream second;
    again.WriteStream(second);
    EXPECT_EQ(BytesOf(second), BytesOf(first));
}

TEST(Paddocks, OlderRecordsReadAsTheirLayoutSays)
{
    // Three parts of the record depend on the version: a reserved number still present in 5449 and
    // gone in 5450, the outline missing in 5150, and the control flag present in 5541 but not in
    // 5450.
    const struct
    {
        int Version;
        bool Reserved, Control, Outline;
    } layouts[] = {
        {5150, true, false, false},
        {5449, true, false, true},
        {5450, false, false, true},
        {5541, false, true, true},
    };
    for (const auto& layout : layouts) {
        TStream stream;
        stream.WriteInt32(1);
        stream.WriteString(QStringLiteral("Top"));
        stream.WriteSingle(8);
        stream.WriteSingle(2100);
        if (layout.Reserved)
            stream.WriteInt32(0x7F7F7F7F);
        // Written as false, against the default of true, so the check below can tell a flag that
        // was read from one left alone.
        if (layout.Control)
            stream.WriteBoolean(false);
        if (layout.Outline) {
            stream.WriteBoolean(true);
            stream.WriteInt32(1);
            stream.WriteInt32(42);
            stream.WriteInt32(1);
            stream.WriteInt32(-42);
        }
        // Read back after the list, this number shows that the reader took exactly the bytes of
        // the layout. One part too many or too few would shift it.
        stream.WriteInt32(0x12345678); // what follows the list
        TPaddockList list;
        TReadingVersionScope version(static_cast<std::int16_t>(layout.Version));
        list.ReadStream(stream);
        ASSERT_EQ(list.Count(), 1) << layout.Version;
        const TPaddock* paddock = list.Paddock(0);
        EXPECT_EQ(paddock->Name(), QStringLiteral("Top")) << layout.Version;
        EXPECT_EQ(paddock->Area(), 8) << layout.Version;
        EXPECT_EQ(paddock->InitialCover(), 2100) << layout.Version;
        EXPECT_EQ(paddock->InitialControl(), !layout.Control)
            << layout.Version << ": the default without one";
        EXPECT_EQ(paddock->HasMap(), layout.Outline) << layout.Version;
        EXPECT_EQ(paddock->CornersX().Count(), layout.Outline ? 1 : 0) << layout.Version;
        EXPECT_EQ(stream.ReadInt32(), 0x12345678) << layout.Version;
    }
}

TEST(Paddocks, DamagedCountsAreRefusedBeforeAnythingIsMade)
{
    const struct
    {
        const char* Case;
        // After the corner count twelve bytes are left, room for three corners of four bytes, so
        // four are too many. For the largest count the size in bytes no longer fits 32 bits, so a
        // check must not multiply in that width.
        std::int32_t Paddocks, Corners;
    } cases[] = {
        {"a negative corner count", 1, -1},
        {"more corners than the bytes left hold", 1, 4},
        {"a corner count far beyond the bytes", 1, 0x7FFFFFFF},
        {"more paddocks than the bytes left hold", 3, 1},
        {"a negative paddock count", -2, 1},
    };
    for (const auto& c : cases) {
        QByteArray bytes = OnePaddockRecord().Data();
        TStream stream;
        stream.WriteInt32(c.Paddocks);
        // Takes the good record without its paddock count: four bytes of name length, the five
        // letters of Creek, area, cover and the two flags. Both counts can then be replaced by the
        // case's own.
        stream.WriteBytes(bytes.mid(4, 4 + 5 + 4 + 4 + 1 + 1));
        stream.WriteInt32(c.Corners);
        stream.WriteInt32(1);
        stream.WriteInt32(2);
        stream.WriteInt32(3);
        TPaddockList list;
        TStream damaged(stream.Data());
        EXPECT_THROW(list.ReadStream(damaged), EFileFormatError) << c.Case;
    }
}

} // namespace
