#include "lite/LiteObjectEdits.h"

#include "core/undo/UndoObject.h"
#include "lite/tests/LiteTesting.h"
#include "pasture/Feed.h"
#include "pasture/land/Crop.h"

#include <functional>

namespace {

class LiteObjectEdits : public TLiteFarmTest
{
protected:
    // Opens a step and snapshots as the tree's handlers do.
    void Step(const QString& Caption)
    {
        Clock.AdvanceSeconds(1);
        UndoLog.Add(Caption);
        FarmData().SaveSnapshot();
    }
    // Undoes the last ratified step as the window's Undo does.
    static void UndoLast()
    {
        UndoLog.Ratify();
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            TSuppressScope suppress(FarmData());
            FarmData().Undo(before);
        }
        UndoLog.Undo(before);
        FarmData().TouchAll();
    }
    QStringList BlockNames() const
    {
        QStringList names;
        for (int i = 0; i < Plan->Blocks().Count(); ++i)
            names << Plan->Blocks().Blocks(i)->Name();
        return names;
    }
};

TEST_F(LiteObjectEdits, DraggingTheThirdBlockOntoTheFirstMovesItFirstAndOneUndoRestores)
{
    TBlock* third = Plan->Blocks().AddItem();
    third->SetName(QStringLiteral("Block 3"));
    ForgetSteps();
    const QStringList before = BlockNames();
    ASSERT_EQ(before, (QStringList{"Home Block", "Back Block", "Block 3"}));

    Step(QStringLiteral("Move ") + third->Name());
    ASSERT_TRUE(MoveLiteObject(third, Plan->Blocks().Blocks(0)));
    EXPECT_EQ(BlockNames(), (QStringList{"Block 3", "Home Block", "Back Block"}));
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, "Move Block 3");
    UndoLast();
    EXPECT_EQ(BlockNames(), before);
}

// A dragged object takes the place of the object it is dropped on, moving
// up or down, so that it reaches every place, the last among them; each
// move is undone by its one step.
TEST_F(LiteObjectEdits, AnObjectTakesThePlaceItIsDroppedOnUpOrDown)
{
    Plan->Blocks().AddItem()->SetName(QStringLiteral("Block 3"));
    ForgetSteps();
    const struct
    {
        int Dragged;
        int Target;
        QStringList Order;
    } moves[] = {
        {0, 1, {"Back Block", "Home Block", "Block 3"}}, {0, 2, {"Back Block", "Block 3", "Home Block"}},
        {1, 2, {"Home Block", "Block 3", "Back Block"}}, {2, 1, {"Home Block", "Block 3", "Back Block"}},
        {2, 0, {"Block 3", "Home Block", "Back Block"}}, {1, 0, {"Back Block", "Home Block", "Block 3"}}};
    const QStringList before = BlockNames();
    for (const auto& move : moves) {
        TBlock* dragged = Plan->Blocks().Blocks(move.Dragged);
        SCOPED_TRACE(dragged->Name().toStdString() + " onto " + std::to_string(move.Target));
        Step(QStringLiteral("Move ") + dragged->Name());
        ASSERT_TRUE(MoveLiteObject(dragged, Plan->Blocks().Blocks(move.Target)));
        EXPECT_EQ(BlockNames(), move.Order);
        EXPECT_EQ(Plan->Blocks().IndexOf(dragged), move.Target);
        UndoLast();
        EXPECT_EQ(BlockNames(), before);
    }
}

TEST_F(LiteObjectEdits, AnObjectMovesOnlyWithinItsOwnList)
{
    EXPECT_TRUE(CanMoveLiteObject(Lambs, Ewes));
    EXPECT_FALSE(CanMoveLiteObject(Ewes, Steers)) << "another enterprise's mob";
    EXPECT_FALSE(CanMoveLiteObject(Ewes, Ewes));
    EXPECT_FALSE(CanMoveLiteObject(Ewes, Plan->Blocks().Blocks(0)));
    EXPECT_FALSE(CanMoveLiteObject(Ewes, nullptr));
    EXPECT_FALSE(MoveLiteObject(Ewes, Steers));
    EXPECT_EQ(Sheep->Mobs().Mobs(0), Ewes);
    ASSERT_TRUE(MoveLiteObject(Lambs, Ewes));
    EXPECT_EQ(Sheep->Mobs().Mobs(0), Lambs);
}

TEST_F(LiteObjectEdits, RenamingAMobNamesOnlyTheRunsFirstMonth)
{
    const int first = Farm->Cal()->Run().Start1Code();
    EXPECT_TRUE(CanRenameLiteObject(Lambs));
    EXPECT_EQ(RenameLiteObject(Lambs, QStringLiteral("Calves"), first), "Calves");
    EXPECT_EQ(Lambs->Names().ByCode(first), "Calves");
    EXPECT_EQ(Lambs->Names().MostRecent(201504), "Hoggets") << "the later name stays";

    TBlock* block = Plan->Blocks().Blocks(1);
    EXPECT_EQ(RenameLiteObject(block, QStringLiteral("Flats"), first), "Flats");
    EXPECT_EQ(block->Name(), "Flats");

    // A supplement bears its feed's name.
    const QString feed = Supp->Feed()->Name();
    EXPECT_FALSE(CanRenameLiteObject(Supp));
    EXPECT_EQ(RenameLiteObject(Supp, QStringLiteral("Other"), first), feed);
    EXPECT_EQ(Supp->Feed()->Name(), feed);
    EXPECT_EQ(LiteObjectName(Supp), feed);
}

TEST_F(LiteObjectEdits, DeleteTakesEachKindFromItsOwnList)
{
    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    // The supplement is of a feed no crop grows (one that a crop grows comes
    // back: see below).
    crop->SetFeed(Farm->Feeds().Feeds(1));
    const struct
    {
        TStoreObject* Object;
        std::function<int()> Count;
    } cases[] = {{Supp, [this] { return Plan->Supps().Count(); }},
                 {crop, [this] { return Plan->Blocks().Blocks(0)->Crops().Count(); }},
                 {Lambs, [this] { return Sheep->Mobs().Count(); }},
                 {Plan->Blocks().Blocks(1), [this] { return Plan->Blocks().Count(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Object->Name().toStdString());
        const int before = c.Count();
        ASSERT_TRUE(DeleteLiteObject(c.Object));
        EXPECT_EQ(c.Count(), before - 1);
        EXPECT_FALSE(DeleteLiteObject(c.Object)) << "gone already";
    }
    EXPECT_FALSE(DeleteLiteObject(Sheep)) << "not an object of the tree";
    EXPECT_FALSE(DeleteLiteObject(nullptr));
}

} // namespace

// Deleting the crop that fills a supplement, or its block, takes the
// supplement it leaves empty in the same step, so that no view's refresh has
// it to purge later; one undo brings both back.
TEST_F(LiteObjectEdits, DeletingACropTakesTheSupplementItLeavesEmpty)
{
    TFeed* generic = Farm->Feeds().GenericFeed();
    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    crop->SetFeed(generic);
    crop->SetArea(5);
    Plan->Supps().IncludeCrops();
    ForgetSteps();
    const int supps = Plan->Supps().Count();
    ASSERT_NE(Plan->Supps().FindByFeed(generic), nullptr);
    ASSERT_FALSE(Plan->Supps().FindByFeed(generic)->IsEmpty()) << "the harvest";

    for (const bool wholeBlock : {false, true}) {
        SCOPED_TRACE(wholeBlock);
        TBlock* home = Plan->Blocks().Blocks(0);
        ASSERT_EQ(home->Crops().Count(), 1);
        TStoreObject* deleted = wholeBlock ? static_cast<TStoreObject*>(home) : home->Crops().Crops(0);
        Step(QStringLiteral("Delete ") + deleted->Name());
        ASSERT_TRUE(DeleteLiteObject(deleted));
        EXPECT_EQ(Plan->Supps().FindByFeed(generic), nullptr);
        EXPECT_EQ(Plan->Supps().Count(), supps - 1);
        EXPECT_NE(Plan->Supps().FindByFeed(Supp->Feed()), nullptr)
            << "another supplement stays, empty or not";

        UndoLast();
        EXPECT_EQ(Plan->Blocks().Blocks(0)->Crops().Count(), 1);
        EXPECT_NE(Plan->Supps().FindByFeed(generic), nullptr);
        EXPECT_EQ(Plan->Supps().Count(), supps);
    }
}

// The supplement of a feed a crop grows holds the crop's harvest: deleted,
// it comes back in the same step with the harvest alone, without what was
// on hand, fed, bought or sold, so that no view's refresh has it to make
// later; one undo brings back the one deleted.
TEST_F(LiteObjectEdits, DeletingASupplementACropGrowsBringsItBackEmptyInTheSameStep)
{
    TFeed* feed = Supp->Feed();
    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    ASSERT_EQ(crop->Feed(), feed) << "the crop grows it";
    crop->SetArea(5);
    Supp->SetOpenOnHand(10);
    ForgetSteps();
    const int supps = Plan->Supps().Count();

    Step(QStringLiteral("Delete ") + LiteObjectName(Supp));
    ASSERT_TRUE(DeleteLiteObject(Supp));
    TSupplement* back = Plan->Supps().FindByFeed(feed);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, Supp);
    EXPECT_FLOAT_EQ(back->OpenOnHand(), 0);
    EXPECT_FALSE(back->IsEmpty()) << "the harvest";
    EXPECT_EQ(Plan->Supps().Count(), supps);
    Plan->Supps().Refresh();
    EXPECT_EQ(Plan->Supps().FindByFeed(feed), back) << "nothing left for a view to do";

    UndoLast();
    EXPECT_EQ(Plan->Supps().FindByFeed(feed), Supp);
    EXPECT_FLOAT_EQ(Supp->OpenOnHand(), 10);
    EXPECT_EQ(Plan->Supps().Count(), supps);
}
