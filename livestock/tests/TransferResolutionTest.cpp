/*
 * Checks that the two ends of a stock transfer, the departing event in one mob and the arriving
 * event in another, stay matched while farms are resolved, undone, saved, closed, copied, renamed
 * and stripped of mobs. A test builds farms and mobs through the fixture, adds events whose far
 * end is given as text, makes one change, then compares pointers, names and head counts at both
 * ends. The undo tests take a Snapshot before the change, go back to it inside a TSuppressScope
 * and resolve afterwards. Event and mob pointers taken before an undo are used again after it, so
 * the tests also require undo to bring back the same objects.
 */
#include "core/farm/General.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Constraint.h"
#include "livestock/Mob.h"
#include "livestock/tests/LinkedFarms.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"

namespace {

// Resolution of the two ends of transfers over the open farms.
class TransferResolution : public LinkedFarms
{
protected:
    // The order of the two AddMob calls matters: Ewes takes place 0 and Hoggets place 1. The
    // copying test fetches Hoggets as Mob(1), and the constraint test counts mob places on from
    // these two.
    TransferResolution()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
        Hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
    }

    // Plain pointers that nothing here deletes. Tests that remove one of these mobs from its list
    // use the pointer again after undo, so a removed mob has to stay alive for as long as the undo
    // history can restore it.
    TFarm* Home = nullptr;
    TMob* Ewes = nullptr;
    TMob* Hoggets = nullptr;
};

// Each row puts a single hand-made arrival into Hoggets, resolves all farms and looks at whether
// it survived. No transfer out is ever made, so what varies is only whether its absence can be
// established.
TEST_F(TransferResolution,
       AnArrivingEventWithoutItsTransferOutGoesOnlyWhenItsSourceIsOpenOnTheFarmAndInItsRun)
{
    // Hill's run starts in July 2013, so the same source text is inside the run in August 2013 and
    // before it in September 2012. The last two Hill rows differ in nothing but that date.
    TFarm* hill = AddFarm(QStringLiteral("Hill"), 201307);
    AddMob(*hill, QStringLiteral("Wethers"));
    struct Case
    {
        // The text may carry a farm in square brackets and an enterprise before a colon; a bare
        // mob name is looked for on the arrival's own farm.
        const char* Source;
        TDateTime Date;
        bool Removed;
    };
    // An arrival is removed where its source farm is open and its run covers the date, for then a
    // missing transfer out proves it an orphan. Where the source cannot be looked into, the
    // arrival is kept as it stands.
    const Case cases[] = {
        {"Ewes", Day(2012, 9, 1), true},                   // this farm, no transfer out
        {"Sheep: Ewes", Day(2012, 9, 1), true},            // this farm, named enterprise
        {"", Day(2012, 9, 1), false},                      // off the farm
        {"[Coast] Sheep: Ewes", Day(2012, 9, 1), false},   // a farm that is not open
        {"[Hill] Sheep: Wethers", Day(2013, 8, 1), true},  // an open farm, in its run
        {"[Hill] Sheep: Wethers", Day(2012, 9, 1), false}, // before that farm's run
        {"Nobody", Day(2012, 9, 1), true},                 // no such mob on an open farm
    };
    for (const Case& c : cases) {
        TTransferIn* arriving = AddTransferIn(*Hoggets, c.Date, QString::fromLatin1(c.Source));
        Root.ResolveAllTransfers();
        const std::vector<TTransferIn*> left = ArrivingEvents(*Hoggets);
        EXPECT_EQ(left.empty(), c.Removed) << c.Source;
        // A surviving arrival is deleted before the next row. Left in place, the one kept by the
        // third row would make the list non-empty for all the rows after it.
        if (!left.empty())
            Hoggets->Events().DeleteEvent(arriving);
    }
}

// An arrival takes its transfer out's comment at every run: of a comment
// typed into it, a farm file keeps what the transfer out keeps.
TEST_F(TransferResolution, AnArrivalKeepsTheCommentItsTransferOutKeeps)
{
    // The arrival exists as soon as AddTransfer returns, with no resolve call in the test itself.
    TTransferOut* transfer = AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Hoggets"), 5);
    ASSERT_EQ(ArrivingEvents(*Hoggets).size(), 1U);
    TTransferIn* arriving = ArrivingEvents(*Hoggets).front();
    // With the flag below not yet set, the leading tilde is lost and "~x" is kept as "x".
    EXPECT_EQ(arriving->CommentAsKept(QStringLiteral("~x")), QStringLiteral("x"));
    // Only the transfer out is changed here, yet the arrival's answer for the same text changes
    // from "x" to "~x". What an arrival keeps therefore depends on the event it is linked to.
    transfer->SetSellDry1(true);
    EXPECT_EQ(arriving->CommentAsKept(QStringLiteral("~x")), QStringLiteral("~x"));
    // This arrival has no transfer out to follow, so its text stays as typed.
    TTransferIn* bought = AddTransferIn(*Hoggets, Day(2012, 11, 1), QString());
    EXPECT_EQ(bought->CommentAsKept(QStringLiteral("~x")), QStringLiteral("~x")) << "from off the farm";
}

// The orphans of 1 and 2 September are added one after the other on purpose. A forward pass that
// deleted by index and then stepped on would skip the second of them; the off-farm arrival and a
// last orphan then check that the pass goes on to the end.
TEST_F(TransferResolution, ConsecutiveOrphansAllGoAndALinkedEventStays)
{
    TTransferOut* transfer = AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Hoggets"), 25);
    // AddTransferIn makes only the arriving end. These name Ewes as their source, but Ewes has no
    // transfer out on these days.
    AddTransferIn(*Hoggets, Day(2012, 9, 1), QStringLiteral("Ewes"));
    AddTransferIn(*Hoggets, Day(2012, 9, 2), QStringLiteral("Ewes"));
    TTransferIn* offFarm = AddTransferIn(*Hoggets, Day(2012, 9, 3), QString());
    AddTransferIn(*Hoggets, Day(2012, 9, 4), QStringLiteral("Ewes"));
    // One arrival made by the transfer plus four added by hand: the orphans are still there until
    // the resolve below.
    ASSERT_EQ(Hoggets->Events().Count(), 5);

    Root.ResolveAllTransfers();
    const std::vector<TTransferIn*> left = ArrivingEvents(*Hoggets);
    ASSERT_EQ(left.size(), 2U);
    // The survivors come in the order they were added and not by date, so the linked arrival of
    // October stands before the off-farm one of September.
    EXPECT_EQ(left[0]->SourceEvent(), transfer);
    EXPECT_EQ(left[0]->Adult().Number(), 25) << "refilled";
    EXPECT_EQ(left[1], offFarm);
    // Count() on the events and All().Count() are read separately, because a removal that updated
    // only the list would leave the set still counting deleted events.
    EXPECT_EQ(Hoggets->Events().All().Count(), 2) << "the sets are rebuilt";
}

// Resolving one enterprise sees only part of the transfers. An arrival in it whose transfer out
// lies in another enterprise must not be taken for an orphan, while a true orphan from its own
// mobs must go.
TEST_F(TransferResolution, AnEnterpriseLinksItsOwnAndKeepsArrivalsFromOtherEnterprises)
{
    TEnterprise* second =
        Home->Plans().Plan()->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Sheep 2"), spSheep);
    TMob* rams = second->Mobs().AddSpeciesItem(spSheep);
    // The name is entered under month code 201207, July 2012, so the mob already has it when the
    // October transfer is made.
    rams->Names().SetByCode(201207, QStringLiteral("Rams"));
    TTransferOut* fromRams = AddTransfer(*rams, Day(2012, 10, 1), QStringLiteral("Sheep: Hoggets"), 5);
    TTransferOut* fromEwes = AddTransfer(*Ewes, Day(2012, 11, 1), QStringLiteral("Hoggets"), 7);
    Root.ResolveAllTransfers();
    ASSERT_EQ(ArrivingEvents(*Hoggets).size(), 2U);
    // Added after the full resolve, so that only the enterprise's own resolve below can be what
    // removes it.
    AddTransferIn(*Hoggets, Day(2012, 9, 1), QStringLiteral("Ewes"));

    // Called on the enterprise of Ewes and Hoggets, not on the one that holds the rams.
    Ewes->Enterprise()->ResolveTransfers();
    const std::vector<TTransferIn*> left = ArrivingEvents(*Hoggets);
    ASSERT_EQ(left.size(), 2U) << "the orphan goes";
    EXPECT_EQ(left[0]->SourceEvent(), fromRams) << "from the other enterprise";
    EXPECT_EQ(left[0]->Adult().Number(), 5) << "refilled";
    EXPECT_EQ(left[1]->SourceEvent(), fromEwes);
    EXPECT_EQ(left[1]->Adult().Number(), 7);
}

// The transfer out decides whether there is an arrival: deleting the arriving end alone does not
// cancel the transfer, and the next resolve makes a new one.
TEST_F(TransferResolution, AnArrivingEventTheUserDeletedIsMadeAgain)
{
    TTransferOut* transfer = AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Hoggets"), 25);
    Hoggets->Events().DeleteEvent(ArrivingEvents(*Hoggets).front());
    Root.ResolveAllTransfers();
    const std::vector<TTransferIn*> left = ArrivingEvents(*Hoggets);
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0]->SourceEvent(), transfer);
    // The link is checked from the other side too, since the transfer out must point at the new
    // arrival and not at the deleted one.
    EXPECT_EQ(transfer->Dest().Event().Target(), left[0]);
}

// Uses two farms, so deletion and undo have to reach an event on a farm other than the one being
// edited.
TEST_F(TransferResolution, UndoOfADeletedTransferOutLinksBothEndsAgain)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    TTransferOut* transfer =
        AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Hill] Sheep: Wethers"), 30);
    ASSERT_EQ(ArrivingEvents(*wethers).size(), 1U);
    TTransferIn* arriving = ArrivingEvents(*wethers).front();
    // Across farms the arrival names its source farm, whereas an end on the same farm leaves that
    // name empty, as AnEndOnTheSameFarmKeepsNamingNoFarm shows.
    EXPECT_EQ(arriving->Source().Farm().Name(), "Home");
    EXPECT_EQ(arriving->SourceEvent(), transfer);

    // Marks the point to go back to, so it must be taken after the transfer is made and before it
    // is deleted.
    const TDateTime before = Snapshot();
    Ewes->Events().DeleteEvent(transfer);
    EXPECT_TRUE(ArrivingEvents(*wethers).empty()) << "the arriving event goes with it";
    // As the undo command does it.
    {
        // The inner braces end the suppression before the transfers are resolved.
        TSuppressScope quiet(Root);
        Root.Undo(before);
    }
    Root.ResolveAllTransfers();
    ASSERT_EQ(Ewes->Events().Count(), 1);
    ASSERT_EQ(ArrivingEvents(*wethers).size(), 1U);
    // Pointer equality is meant: undo puts the original event objects back rather than equal
    // copies, which is why links held elsewhere can work again.
    EXPECT_EQ(Ewes->Events().Events(0), transfer);
    EXPECT_EQ(ArrivingEvents(*wethers).front(), arriving);
    EXPECT_EQ(transfer->Dest().Event().Target(), arriving);
    EXPECT_EQ(arriving->SourceEvent(), transfer);
    EXPECT_EQ(arriving->Adult().Number(), 30);
    EXPECT_TRUE(arriving->Updated());
}

TEST_F(TransferResolution, OpenedFarmsAreLinkedAndLoseTheirOrphans)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Hill] Sheep: Wethers"), 30);
    // An orphan with 4 head. Nothing resolves after this line, so the assertion below still finds
    // two arrivals and the orphan is there when the file is saved.
    AddTransferIn(*wethers, Day(2012, 9, 1), QStringLiteral("[Home] Sheep: Ewes"), 4);
    ASSERT_EQ(ArrivingEvents(*wethers).size(), 2U);
    const QString path = Settings.Root() + QStringLiteral("/linked.rvxg");
    Root.SaveGroupFile(path);

    // The file is read into a separate TFarmData, so the events checked are newly read objects and
    // links left over in Root cannot satisfy the test.
    TFarmData opened{std::make_unique<TIdleChangeTimer>()};
    opened.OpenGroupFile(path);
    ASSERT_EQ(opened.Farms().Count(), 2);
    // Farms and mobs are found by place: Hill was added second, hence 1, and Wethers is its only
    // mob, hence 0.
    TMob* readWethers = opened.Farms().Farms(1)->Plans().Plan()->Enterprises().Mob(0);
    const std::vector<TTransferIn*> left = ArrivingEvents(*readWethers);
    ASSERT_EQ(left.size(), 1U) << "the arriving event without its transfer out is gone";
    ASSERT_NE(left[0]->SourceEvent(), nullptr);
    // Goes from the arrival to its transfer out and back again, which holds only if both ends were
    // linked among the objects just read.
    EXPECT_EQ(left[0]->SourceEvent()->Dest().Event().Target(), left[0]);
    EXPECT_EQ(left[0]->Adult().Number(), 30);
}

// Here Hill sends and Home receives. Once Hill is closed its transfer out can no longer be found,
// but that is no proof of an orphan, so the arrival and its 30 head stay.
TEST_F(TransferResolution, ClosingTheSourceFarmKeepsItsArrivingEvents)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    AddTransfer(*wethers, Day(2012, 10, 1), QStringLiteral("[Home] Sheep: Hoggets"), 30);
    ASSERT_EQ(ArrivingEvents(*Hoggets).size(), 1U);
    Root.CloseByIndex(Root.Farms().IndexOf(hill));
    EXPECT_EQ(ArrivingEvents(*Hoggets).size(), 1U) << "its farm is no longer open";
    EXPECT_EQ(ArrivingEvents(*Hoggets).front()->Adult().Number(), 30);
}

// The Plan made a copy of the Actual has its transfers linked within itself
// at once: a transfer whose arrival the user deleted in the Actual arrives
// in the copy.
TEST_F(TransferResolution, CopyingTheActualToThePlanLinksItsTransfers)
{
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Hoggets"), 25);
    TPlanList& plans = Home->Plans();
    plans.Normalise(true);
    Root.ResolveAllTransfers();
    // Place 1 is Hoggets, from the order in the fixture's constructor. The Actual is given its own
    // arrival by the resolve above, and the next assertion confirms it.
    TMob* actualHoggets = plans.Actual()->Enterprises().Mob(1);
    ASSERT_EQ(ArrivingEvents(*actualHoggets).size(), 1U);
    // Nothing is resolved between this and the copy, so the copy is made from an Actual that holds
    // a transfer out without its arrival.
    actualHoggets->Events().DeleteEvent(ArrivingEvents(*actualHoggets).front());
    plans.CopyActualToPlan();
    // Plan and mob are looked up after the copy, so the test does not rely on the fixture's Ewes
    // and Hoggets still being the Plan's mobs.
    TPlan* plan = plans.Plan();
    TMob* hoggets = plan->Enterprises().Mob(1);
    ASSERT_EQ(hoggets->Name(), QStringLiteral("Hoggets"));
    const std::vector<TTransferIn*> arriving = ArrivingEvents(*hoggets);
    ASSERT_EQ(arriving.size(), 1U);
    ASSERT_NE(arriving[0]->SourceEvent(), nullptr);
    // The copied arrival must come from the transfer out in the Plan, not from the one in the
    // Actual that it was copied from.
    EXPECT_EQ(GetPlanOf(arriving[0]->SourceEvent()), plan);
    EXPECT_EQ(arriving[0]->SourceEvent()->Dest().Event().Target(), arriving[0]);
    EXPECT_EQ(arriving[0]->Adult().Number(), 25);
}

// Renaming a farm and the transfers that name it.
class FarmRename : public TransferResolution
{};

// Ui records the messages shown and takes its answers from Ui.Answers. With nothing queued, the
// first rename ends as a cancel and the name stays.
TEST_F(FarmRename, OneUnloadedPartnerAsksAndCancelKeepsTheName)
{
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Coast] Sheep: Ewes"));
    Home->SetName(QStringLiteral("Valley"));
    ASSERT_EQ(Ui.Entries.size(), 1U);
    EXPECT_TRUE(Ui.Entries[0].Question);
    EXPECT_EQ(Ui.Entries[0].Kind, mkWarning);
    EXPECT_EQ(Ui.Entries[0].Text,
              "Renaming this farm will break existing transfers between it and Coast. To avoid "
              "this, click Cancel and load Coast before renaming this farm.");
    EXPECT_EQ(Home->Name(), "Home");

    // With OK queued the same rename goes through, although Coast is still not open.
    Ui.Answers.push_back(mbOK);
    Home->SetName(QStringLiteral("Valley"));
    EXPECT_EQ(Home->Name(), "Valley");
}

// The partners are gathered from both kinds of event: Coast is named by two transfers out but
// listed once, and Ridge is found only through an arriving event. Two names also call for the
// plural wording of the message.
TEST_F(FarmRename, SeveralUnloadedPartnersAreListedOnce)
{
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Coast] Sheep: Ewes"));
    AddTransfer(*Ewes, Day(2012, 11, 1), QStringLiteral("[Coast] Sheep: Rams"));
    AddTransferIn(*Hoggets, Day(2012, 9, 1), QStringLiteral("[Ridge] Sheep: Hoggets"));
    TTransferOut* off = AddTransfer(*Ewes, Day(2012, 12, 1), QStringLiteral("[Bay] Sheep: Ewes"));
    // Bay is named by this event alone, so its absence from the message shows that null events are
    // passed over.
    off->SetIsNull(true);
    Home->SetName(QStringLiteral("Valley"));
    ASSERT_EQ(Ui.Entries.size(), 1U);
    EXPECT_EQ(Ui.Entries[0].Text,
              "Renaming this farm will break existing transfers between it and the following "
              "unloaded farms: Coast, Ridge. To avoid this, click Cancel and load the other "
              "farms before renaming this farm.")
        << "a null event counts for nothing";
    EXPECT_EQ(Home->Name(), "Home");
}

// Covers both directions between two open farms: out leaves Home for Hill, and in comes from Hill
// into Home. Each has an end on Hill that names Home and must follow the rename.
TEST_F(FarmRename, OkRepointsTheOtherFarmsEndsAndTouchesTheirMobs)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    TMob* rams = AddMob(*hill, QStringLiteral("Rams"));
    TTransferOut* out = AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Hill] Sheep: Wethers"), 30);
    TTransferOut* in = AddTransfer(*rams, Day(2012, 11, 1), QStringLiteral("[Home] Sheep: Hoggets"), 5);
    TTransferIn* arriving = ArrivingEvents(*wethers).front();
    AddTransfer(*Ewes, Day(2012, 12, 1), QStringLiteral("Hoggets"), 7);
    // Both mobs are marked intact by hand, so the checks for false below can pass only if the
    // rename itself clears the mark on each.
    wethers->MobPeriods().SetIntact(true);
    rams->MobPeriods().SetIntact(true);

    Home->SetName(QStringLiteral("Valley"));
    EXPECT_TRUE(Ui.Entries.empty()) << "every partner is open";
    EXPECT_EQ(Home->Name(), "Valley");
    EXPECT_EQ(arriving->Source().Farm().Name(), "Valley");
    // The name changes but the target is the same farm object as before.
    EXPECT_EQ(arriving->Source().Farm().Target(), Home);
    EXPECT_EQ(in->Dest().Farm().Name(), "Valley");
    EXPECT_FALSE(wethers->MobPeriods().Intact());
    EXPECT_FALSE(rams->MobPeriods().Intact());

    // Resolved again: nothing is lost on either farm.
    ASSERT_EQ(ArrivingEvents(*wethers).size(), 1U);
    EXPECT_EQ(ArrivingEvents(*wethers).front(), arriving);
    EXPECT_EQ(arriving->SourceEvent(), out);
    // One arrival from the rams with 5 head and one from Ewes with 7. The transfer from the rams
    // was made first, so its arrival is at the front.
    ASSERT_EQ(ArrivingEvents(*Hoggets).size(), 2U);
    EXPECT_EQ(in->Dest().Event().Target(), ArrivingEvents(*Hoggets).front());
    EXPECT_EQ(ArrivingEvents(*Hoggets).front()->Adult().Number(), 5);
}

// The rename changes the farm's own name and text held in Hill's events. One step back has to
// restore both, and the resolve that follows must link the old pair rather than make a new
// arrival.
TEST_F(FarmRename, UndoGivesBothFarmsTheirNamesBack)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    TTransferOut* out = AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Hill] Sheep: Wethers"), 30);
    TTransferIn* arriving = ArrivingEvents(*wethers).front();
    const TDateTime before = Snapshot();
    Home->SetName(QStringLiteral("Valley"));
    ASSERT_EQ(arriving->Source().Farm().Name(), "Valley");
    {
        TSuppressScope quiet(Root);
        Root.Undo(before);
    }
    Root.ResolveAllTransfers();
    EXPECT_EQ(Home->Name(), "Home");
    EXPECT_EQ(arriving->Source().Farm().Name(), "Home");
    ASSERT_EQ(ArrivingEvents(*wethers).size(), 1U);
    EXPECT_EQ(ArrivingEvents(*wethers).front(), arriving);
    EXPECT_EQ(arriving->SourceEvent(), out);
}

// An empty farm name is what marks an end as staying on the farm, and rssNone goes with it. A
// rename that wrote the new name into these ends would turn an internal move into a sale.
TEST_F(FarmRename, AnEndOnTheSameFarmKeepsNamingNoFarm)
{
    TTransferOut* transfer = AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Hoggets"), 7);
    TTransferIn* arriving = ArrivingEvents(*Hoggets).front();
    ASSERT_EQ(transfer->Dest().Farm().Name(), "");
    ASSERT_EQ(transfer->Dest().SaleStatus(), rssNone);
    Home->SetName(QStringLiteral("Valley"));
    EXPECT_EQ(transfer->Dest().Farm().Name(), "") << "not valued as a sale to another farm";
    EXPECT_EQ(transfer->Dest().SaleStatus(), rssNone);
    EXPECT_EQ(arriving->Source().Farm().Name(), "");
    EXPECT_EQ(arriving->Source().SaleStatus(), rssNone);
    EXPECT_EQ(ArrivingEvents(*Hoggets).size(), 1U);
}

// The copy carries the same Coast transfer that makes an active farm ask, so the lack of a message
// comes from the farm's state and not from a lack of partners.
TEST_F(FarmRename, AnInactiveOrLoadingFarmAsksNothing)
{
    AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("[Coast] Sheep: Ewes"));
    TFarm* copy = AddFarm(QStringLiteral("Home"));
    TMob* copyEwes = AddMob(*copy, QStringLiteral("Ewes"));
    AddTransfer(*copyEwes, Day(2012, 10, 1), QStringLiteral("[Coast] Sheep: Ewes"));
    ASSERT_FALSE(copy->Active());
    copy->SetName(QStringLiteral("Home 2"));
    EXPECT_TRUE(Ui.Entries.empty());
    EXPECT_EQ(copy->Name(), "Home 2");

    // Home is active and has an unloaded partner, so the loading flag alone keeps this rename
    // silent.
    Home->SetLoading(true);
    Home->SetName(QStringLiteral("Valley"));
    Home->SetLoading(false);
    EXPECT_TRUE(Ui.Entries.empty());
    EXPECT_EQ(Home->Name(), "Valley");
}

// Deleting a mob, and renaming an enterprise, with the transfers that name
// them.
class MobDeletion : public TransferResolution
{
protected:
    // Reached through Ewes, and called even after Ewes has been taken out of the list, so a
    // deleted mob must still know its enterprise.
    TMobList& Mobs() { return Ewes->Enterprise()->Mobs(); }
    // October opens after the September transfers and before the November one, so its start number
    // shows just what moved in September.
    TMobPeriodSet* October(TMob& Mob) { return Mob.MobPeriods().MonthsByCode(201210, 0); }
    // Touches everything before resolving, beyond what the undo blocks in the tests above do, as
    // tests here go on to read period numbers that depend on the restored mobs.
    void Undo(TDateTime Before)
    {
        // As the undo command does it.
        {
            TSuppressScope quiet(Root);
            Root.Undo(Before);
        }
        Root.TouchAll();
        Root.ResolveAllTransfers();
    }
};

// The deleted mob is at the sending end of one transfer and at the receiving end of the other, and
// the two are treated differently: its own arrival in Hoggets vanishes, while the transfer Hoggets
// makes into it remains.
TEST_F(MobDeletion, ItsTransfersGoAtBothEndsAndOneUndoBringsThemBack)
{
    Open(*Ewes, 100, 60);
    Open(*Hoggets, 50, 30);
    AddTransfer(*Ewes, Day(2012, 9, 15), QStringLiteral("Hoggets"), 20);
    TTransferOut* back = AddTransfer(*Hoggets, Day(2012, 11, 15), QStringLiteral("Ewes"), 5);
    // 50 opening head plus the 20 that arrive from Ewes on 15 September. The transfer back is in
    // November and does not count yet.
    ASSERT_EQ(October(*Hoggets)->StartNumber(), 70);

    const TDateTime before = Snapshot();
    Mobs().DeleteItem(Mobs().IndexOf(Ewes));
    ASSERT_EQ(Mobs().Count(), 1);
    // Checked before any resolve call, so the deletion itself must remove the arrival and bring
    // October back to 50.
    EXPECT_TRUE(ArrivingEvents(*Hoggets).empty());
    EXPECT_EQ(October(*Hoggets)->StartNumber(), 50);
    // The transfer the user made into the mob stays and sends its animals
    // off the farm, as it did in effect: no event names a mob that is not
    // there.
    Root.ResolveAllTransfers();
    ASSERT_GE(Hoggets->Events().IndexOf(back), 0);
    EXPECT_EQ(back->Dest().Status(), rsOffFarm);
    EXPECT_EQ(back->Dest().Name(), QStringLiteral("Off-Farm"));

    Undo(before);
    ASSERT_EQ(Mobs().Count(), 2);
    ASSERT_EQ(ArrivingEvents(*Hoggets).size(), 1U);
    EXPECT_EQ(October(*Hoggets)->StartNumber(), 70);
    ASSERT_EQ(ArrivingEvents(*Ewes).size(), 1U);
    EXPECT_EQ(back->Dest().Event().Target(), ArrivingEvents(*Ewes).front());
}

// A transfer into the deleted mob from any mob of the open farms goes off
// the farm in the delete's step, the animals leaving the sender as before;
// one undo names the mob again.
TEST_F(MobDeletion, TransfersIntoItFromAnyOpenFarmGoOffTheFarm)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    Open(*Ewes, 100, 60);
    Open(*Hoggets, 50, 30);
    Open(*wethers, 40, 50);
    TTransferOut* fromEwes = AddTransfer(*Ewes, Day(2012, 9, 15), QStringLiteral("Hoggets"), 20);
    TTransferOut* fromHill =
        AddTransfer(*wethers, Day(2012, 9, 20), QStringLiteral("[Home] Sheep: Hoggets"), 8);
    TTransferOut* elsewhere =
        AddTransfer(*wethers, Day(2012, 9, 25), QStringLiteral("[Home] Sheep: Ewes"), 3);
    Root.ResolveAllTransfers();
    ASSERT_EQ(fromEwes->Dest().Mob().Target(), Hoggets);
    ASSERT_EQ(fromHill->Dest().Mob().Target(), Hoggets);
    // 50 opening head, plus 20 from Ewes and 8 from the wethers on Hill.
    ASSERT_EQ(October(*Hoggets)->StartNumber(), 78);
    const auto octoberOf = [this](TMob& Mob) {
        return Mob.MobPeriods().MonthsByCode(201210, 0)->StartNumber();
    };
    // Ewes: 100 less 20 sent, plus 3 received from Hill, is 83. Wethers: 40 less 8 and less 3 is
    // 29. Both must read the same after the deletion, or animals would have come back to their
    // senders.
    ASSERT_EQ(octoberOf(*Ewes), 83);
    ASSERT_EQ(octoberOf(*wethers), 29);

    const TDateTime before = Snapshot();
    Mobs().DeleteItem(Mobs().IndexOf(Hoggets));
    Root.ResolveAllTransfers();
    for (TTransferOut* gone : {fromEwes, fromHill}) {
        EXPECT_TRUE(gone->Dest().OffFarm());
        EXPECT_EQ(gone->Dest().StatusAsString(), QString());
    }
    EXPECT_EQ(elsewhere->Dest().Mob().Target(), Ewes) << "a transfer to another mob stays";
    EXPECT_EQ(octoberOf(*Ewes), 83) << "the animals still leave";
    EXPECT_EQ(octoberOf(*wethers), 29);

    Undo(before);
    EXPECT_EQ(fromEwes->Dest().Mob().Target(), Hoggets);
    EXPECT_EQ(fromHill->Dest().Mob().Target(), Hoggets);
    EXPECT_EQ(October(*Hoggets)->StartNumber(), 78);
}

// Dams of another enterprise whose mating weaned young into the deleted
// mob wean them off the farm instead, on the same day, and their mating
// lets go of the mob; one undo names the mob again.
TEST_F(MobDeletion, DamsOfAnotherEnterpriseWeaningIntoItWeanOffTheFarm)
{
    TEnterprise* hill =
        Home->Plans().Plan()->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Hill"), spSheep);
    ASSERT_NE(hill, Ewes->Enterprise());
    TMob* hillEwes = hill->Mobs().AddSpeciesItem(spSheep);
    hillEwes->Names().SetByCode(201207, QStringLiteral("Hill Ewes"));
    hillEwes->SetMixedAge(true);
    Open(*hillEwes, 100, 60);
    Open(*Hoggets, 50, 30);
    TMating* mating = hillEwes->Matings().AddMating();
    mating->SetMateDate(Day(2012, 3, 15));
    mating->SetWeanDate(Day(2012, 12, 15));
    mating->Wean().SetMobFemale(Hoggets);
    // The weaning events are made from the mating, so this call has to come before they are looked
    // for, and again after the mating has changed.
    hillEwes->Events().UpdateSystemEvents();
    // Searches the events afresh at each call instead of holding a pointer, so the later checks do
    // not depend on UpdateSystemEvents keeping the same event object. Null events are passed over.
    const auto femaleWeaning = [hillEwes]() -> TTransferOut* {
        for (int i = 0; i < hillEwes->Events().Count(); ++i)
            if (auto* out = dynamic_cast<TTransferOut*>(hillEwes->Events().Events(i));
                out && !out->IsNull() && out->Source() == dpsOffspringFemale)
                return out;
        return nullptr;
    };
    ASSERT_NE(femaleWeaning(), nullptr);
    ASSERT_EQ(femaleWeaning()->Dest().Mob().Target(), Hoggets);
    // The date is copied before the deletion, to be compared with that of the event found
    // afterwards.
    const TDateTime weaned = femaleWeaning()->EventDate();

    const TDateTime before = Snapshot();
    Mobs().DeleteItem(Mobs().IndexOf(Hoggets));
    Root.ResolveAllTransfers();
    EXPECT_EQ(mating->Wean().MobFemale(), nullptr) << "no link to a mob that is gone";
    hillEwes->Events().UpdateSystemEvents();
    ASSERT_NE(femaleWeaning(), nullptr) << "the young are still weaned";
    EXPECT_TRUE(femaleWeaning()->Dest().OffFarm());
    EXPECT_EQ(femaleWeaning()->EventDate(), weaned);

    Undo(before);
    EXPECT_EQ(mating->Wean().MobFemale(), Hoggets);
}

// Constraints refer to a mob by its place in the list, so deleting a mob must drop the constraints
// on its place and lower the higher places by one. With places 1, 2, 2, 3 and mob 2 deleted, both
// 2s go and the 3 becomes 2, leaving 1, 2. The neighbouring pair would expose a removal that skips
// an item.
TEST_F(MobDeletion, TheBlocksConstraintsFollowTheMobsPlaces)
{
    AddMob(*Home, QStringLiteral("Rams"));
    AddMob(*Home, QStringLiteral("Lambs"));
    TConstraintList& constraints = Home->Plans().Plan()->Blocks().AddItem()->Constraints();
    for (const int mob : {1, 2, 2, 3})
        constraints.AddConstraint(mob, 5, ctAbsolute);
    const auto mobsOf = [&constraints] {
        std::vector<int> mobs;
        for (int i = 0; i < constraints.Count(); ++i)
            mobs.push_back(constraints.Constraints(i)->Mob());
        return mobs;
    };

    const TDateTime before = Snapshot();
    Mobs().DeleteItem(2);
    EXPECT_EQ(mobsOf(), (std::vector<int>{1, 2}));
    Undo(before);
    EXPECT_EQ(Mobs().Count(), 4);
    EXPECT_EQ(mobsOf(), (std::vector<int>{1, 2, 2, 3}));
}

// The ewes wean both sexes into Lambs, and Hoggets age from Lambs. Once a
// save has purged the history the deleted mob is freed: the ewes' next run
// must find nothing that still names it.
TEST_F(MobDeletion, EveryLinkThatNamesItLetsGoAndOneUndoBringsThemBack)
{
    Home->General().SetLongTerm(true);
    Ewes->SetMixedAge(true);
    Open(*Ewes, 100, 60);
    TMob* lambs = AddMob(*Home, QStringLiteral("Lambs"));
    Open(*lambs, 0, 30);
    Hoggets->SetMixedAge(false);
    Hoggets->SetStartAge(13);
    Hoggets->SetOtherMob(lambs);
    Hoggets->SetOpenState(osAged);
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(Day(2013, 3, 16));
    mating->Wean().SetMobFemale(lambs);
    mating->Wean().SetMobMale(lambs);
    // Builds the list anew at each call, so one comparison covers all three links as they stand at
    // that moment.
    const auto links = [&] {
        return std::vector<TMob*>{mating->Wean().MobFemale(), mating->Wean().MobMale(), Hoggets->OtherMob()};
    };

    const TDateTime before = Snapshot();
    Mobs().DeleteItem(Mobs().IndexOf(lambs));
    EXPECT_EQ(links(), (std::vector<TMob*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(Hoggets->OpenState(), osNone);
    Undo(before);
    ASSERT_GE(Mobs().IndexOf(lambs), 0);
    EXPECT_EQ(links(), (std::vector<TMob*>{lambs, lambs, lambs}));
    EXPECT_EQ(Hoggets->OpenState(), osAged);

    // The result is dropped because this second deletion is never undone; the mob is to be lost
    // for good.
    Snapshot();
    Mobs().DeleteItem(Mobs().IndexOf(lambs));
    // The clock is moved on so that the purge time lies after the deletion. From here on lambs may
    // be freed, and its pointer must not be followed.
    Clock.AdvanceSeconds(5);
    UndoLog.Purge(Clock.Value());
    Root.Purge(Clock.Value());
    EXPECT_EQ(links(), (std::vector<TMob*>{nullptr, nullptr, nullptr}));
    // Changing the date gives the run that follows a changed mating to work from, one that named
    // the deleted mob at both weaning links.
    mating->SetMateDate(Day(2013, 3, 20));
    Root.RunMobs(*Ewes);
    EXPECT_EQ(Ewes->FinalNumber(), 100);
}

// A year added to the run leaves each mob knowing the mob it went on from,
// by which a copied transfer finds the mob of its year. A deleted mob is
// let go of there too: once the history is purged, finding a transfer's
// mob reads nothing freed.
TEST_F(MobDeletion, AMobAnotherWentOnFromIsLetGoOf)
{
    // Twenty-four months from July 2012 reach to June 2014, so the copied transfer of October 2013
    // falls in the second year.
    TFarm* hill = AddFarm(QStringLiteral("Hill"), 201207, 24);
    TMob* ewes = AddMob(*hill, QStringLiteral("Ewes"));
    TMob* hoggets = AddMob(*hill, QStringLiteral("Hoggets"));
    TMob* lambs = AddMob(*hill, QStringLiteral("Lambs"));
    hoggets->SetMixedAge(false);
    // Sets the link by hand, in place of an actual extension of the run.
    hoggets->SetExtendTemplate(lambs);
    TMobList& mobs = lambs->Enterprise()->Mobs();

    Snapshot();
    mobs.DeleteItem(mobs.IndexOf(lambs));
    EXPECT_EQ(hoggets->ExtendTemplate(), nullptr);
    Clock.AdvanceSeconds(5);
    UndoLog.Purge(Clock.Value());
    Root.Purge(Clock.Value());
    // As the extension copies a transfer of the year before.
    TTransferOut* copied = AddTransfer(*ewes, Day(2013, 10, 1), QStringLiteral("??Hoggets"));
    Root.ResolveAllTransfers();
    EXPECT_EQ(copied->Dest().Mob().Target(), nullptr) << "no mob went on from the hoggets";
}

// The transfer is written for an enterprise called Lowland before one exists. Renaming Second to
// Lowland must complete it without a resolve call from the test, and undo must take the arrival
// away again and leave the destination unresolved.
TEST_F(MobDeletion, RenamingAnEnterpriseLinksTheTransfersThatNameIt)
{
    TEnterprise* second =
        Home->Plans().Plan()->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Second"), spSheep);
    TMob* hoggets = second->Mobs().AddSpeciesItem(spSheep);
    hoggets->Names().SetByCode(201207, QStringLiteral("Hoggets"));
    TTransferOut* transfer = AddTransfer(*Ewes, Day(2012, 10, 1), QStringLiteral("Lowland: Hoggets"), 12);
    EXPECT_EQ(transfer->Dest().Status(), rsNoEnterprise);
    ASSERT_TRUE(ArrivingEvents(*hoggets).empty());

    const TDateTime before = Snapshot();
    second->SetName(QStringLiteral("Lowland"));
    ASSERT_EQ(ArrivingEvents(*hoggets).size(), 1U);
    EXPECT_EQ(ArrivingEvents(*hoggets).front()->SourceEvent(), transfer);
    EXPECT_EQ(ArrivingEvents(*hoggets).front()->Adult().Number(), 12);

    Undo(before);
    EXPECT_EQ(second->Name(), QStringLiteral("Second"));
    EXPECT_TRUE(ArrivingEvents(*hoggets).empty());
    EXPECT_EQ(transfer->Dest().Status(), rsNoEnterprise);
}

} // namespace
