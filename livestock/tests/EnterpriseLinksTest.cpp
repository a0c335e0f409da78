/*
 * Checks the links that tie enterprises and their mobs together: transfers, ageing, weaning and
 * the tallies kept for matings. The tests build mobs on the StockFarm fixture, join them by name
 * or pointer, then rename, merge or tally an enterprise and look at what the other ends hold.
 * Questions put to the user go through Ui, where an answer has to be queued before the call that
 * asks. A link made by name has to be followed through a rename, while one made by pointer has to
 * be moved to the new mob in a merge.
 */
#include "core/remote/RemoteMob.h"
#include "core/tests/TestDates.h"
#include "events/EventList.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateBirth.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/tests/StockFarm.h"

namespace {

class EnterpriseLinks : public StockFarm
{
protected:
    // Names the destination by text alone and refreshes the sets last, once the event has its
    // date. Nothing is made at the receiving end until a test calls UpdateDestEvent.
    TTransferOut* Transfer(TMob& From, const QString& To, TDateTime Date)
    {
        auto* transfer = From.Events().AddEvent<TTransferOut>();
        transfer->SetEventDate(Date);
        transfer->Dest().SetName(To);
        From.Events().RefreshSets();
        return transfer;
    }
    // A negative StartAge asks for a mixed-age mob, whose stored start age is then 0; any other
    // value is the age in months of a mob of one age.
    static TMob* Young(TEnterprise& Enterprise, const QString& Name, int StartAge)
    {
        TMob* mob = Enterprise.Mobs().AddSpeciesItem(Enterprise.Species());
        mob->Names().SetByCode(201207, Name);
        mob->SetMixedAge(StartAge < 0);
        mob->SetStartAge(std::max(StartAge, 0));
        return mob;
    }
};

TEST_F(EnterpriseLinks, RenamingAsksBeforeBreakingTransfersToFarmsNotOpen)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TEnterprise* sheep = ewes->Enterprise();
    // A farm in square brackets marks a destination outside this farm. Two transfers go to Hill
    // Farm but it is asked about once, and "Off-Farm" names no farm, so the question leaves it
    // out.
    Transfer(*ewes, QStringLiteral("[Hill Farm] Sheep: Hoggets"), Day(2012, 9, 1));
    Transfer(*ewes, QStringLiteral("[Hill Farm] Sheep: Twos"), Day(2012, 10, 1));
    Transfer(*ewes, QStringLiteral("Off-Farm"), Day(2012, 11, 1));

    Ui.Answers.push_back(mbCancel);
    sheep->SetName(QStringLiteral("Lowland"));
    ASSERT_EQ(Ui.Entries.size(), 1u) << "asked once for the farm";
    EXPECT_TRUE(Ui.Entries[0].Question);
    EXPECT_EQ(Ui.Entries[0].Kind, mkWarning);
    EXPECT_EQ(Ui.Entries[0].Text,
              QStringLiteral("Renaming this enterprise will break existing transfers between it "
                             "and Hill Farm. To avoid this, click Cancel and load Hill Farm "
                             "before renaming this enterprise."));
    EXPECT_EQ(sheep->Name(), QStringLiteral("Sheep")) << "Cancel keeps the name";

    Ui.Answers.push_back(mbOK);
    sheep->SetName(QStringLiteral("Lowland"));
    EXPECT_EQ(sheep->Name(), QStringLiteral("Lowland"));

    // With a second farm the wording changes to a list. Hill Farm is quoted there because its name
    // holds a space, while Downs stands bare.
    Transfer(*ewes, QStringLiteral("[Downs] Lowland: Lambs"), Day(2012, 12, 1));
    Ui.Entries.clear();
    Ui.Answers.push_back(mbOK);
    sheep->SetName(QStringLiteral("Sheep"));
    ASSERT_EQ(Ui.Entries.size(), 1u);
    EXPECT_EQ(Ui.Entries[0].Text,
              QStringLiteral("Renaming this enterprise will break existing transfers between it "
                             "and the following unloaded farms: \"Hill Farm\",Downs. To avoid "
                             "this, click Cancel and load the other farms before renaming this "
                             "enterprise."));

    // A farm being read checks nothing.
    Ui.Entries.clear();
    // No answer is queued here, so the rename has to go through without asking, although transfers
    // to both farms are still there.
    sheep->SetLoading(true);
    sheep->SetName(QStringLiteral("Read"));
    sheep->SetLoading(false);
    EXPECT_TRUE(Ui.Entries.empty());
    EXPECT_EQ(sheep->Name(), QStringLiteral("Read"));
}

TEST_F(EnterpriseLinks, RenamingRepointsTheOtherEndsInThisFarm)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TEnterprise* hill = Enterprises().FindOrCreateEnterprise1(QStringLiteral("Hill"), spSheep);
    Young(*hill, QStringLiteral("Hoggets"), 15);
    TTransferOut* transfer = Transfer(*ewes, QStringLiteral("Hill: Hoggets"), Day(2012, 9, 1));
    transfer->Sell().SetVerb(svNumber);
    transfer->Sell().SetNumber(10);
    // The cached head and weight are filled in by hand, as no run is set up in this test, and have
    // to be in place before UpdateDestEvent makes the arriving event.
    transfer->CacheMain().SetNumber(10);
    transfer->CacheMain().SetWeight(40);
    transfer->SetCacheInitialised(true);
    transfer->UpdateDestEvent();
    // The cast gives null both when there is no arriving event and when it is of another type, so
    // the assertion below covers either case.
    auto* arriving = dynamic_cast<TTransferIn*>(transfer->Dest().Event().Target());
    ASSERT_NE(arriving, nullptr);
    ASSERT_EQ(arriving->Source().Enterprise().Name(), QStringLiteral("Sheep"));

    Ui.Entries.clear();
    ewes->Enterprise()->SetName(QStringLiteral("Lowland"));
    EXPECT_TRUE(Ui.Entries.empty()) << "every other end is open";
    EXPECT_EQ(arriving->Source().Enterprise().Name(), QStringLiteral("Lowland"));
    EXPECT_EQ(arriving->Source().Enterprise().Target(), ewes->Enterprise());

    // The rename works from the receiving side too: the enterprise part of the destination's name
    // changes and the mob part stays.
    hill->SetName(QStringLiteral("Top"));
    EXPECT_EQ(transfer->Dest().Enterprise().Name(), QStringLiteral("Top"));
    EXPECT_EQ(transfer->Dest().Name(), QStringLiteral("Top: Hoggets"));
}

TEST_F(EnterpriseLinks, AMergeKeepsAgeingAndWeaningLinks)
{
    Farm.General().SetLongTerm(true);
    TEnterprise* into = Enterprises().FindOrCreateEnterprise(spSheep);
    TEnterprise* from = Enterprises().FindOrCreateEnterprise1(QStringLiteral("Hill"), spSheep);
    TMob* keep = Young(*into, QStringLiteral("Kept"), -1);
    TMob* ewes = Young(*from, QStringLiteral("Ewes"), -1);
    TMob* lambs = Young(*from, QStringLiteral("Lambs"), 3);
    TMob* hoggets = Young(*from, QStringLiteral("Hoggets"), 15);
    // The link is given by the mob's name, so the lambs have to be in the enterprise already.
    // After the merge it must lead to the new lambs, not to the ones in the old enterprise.
    hoggets->SetOpenStateAsString(QStringLiteral("Lambs"));
    TMating* mating = ewes->Matings().AddMating();
    // One weaning link points to a mob that is merged too and the other to a mob already in the
    // receiving enterprise. Only the first has a counterpart among the merged mobs, so the second
    // ends up null.
    mating->Wean().SetMobFemale(lambs);
    mating->Wean().SetMobMale(keep);

    into->MergeFrom(*from);
    // The kept mob stays at index 0 and the three merged ones follow in their old order, which is
    // what the indexes 1 to 3 below rely on.
    ASSERT_EQ(into->Mobs().Count(), 4);
    TMob* newEwes = into->Mobs().Mobs(1);
    TMob* newLambs = into->Mobs().Mobs(2);
    TMob* newHoggets = into->Mobs().Mobs(3);
    EXPECT_EQ(newHoggets->OtherMob(), newLambs);
    EXPECT_EQ(newHoggets->OpenState(), osAged);
    ASSERT_EQ(newEwes->Matings().Count(), 1);
    EXPECT_EQ(newEwes->Matings().Matings(0)->Wean().MobFemale(), newLambs);
    EXPECT_EQ(newEwes->Matings().Matings(0)->Wean().MobMale(), nullptr) << "a mob outside the merge";
    EXPECT_EQ(newLambs->Names().MostRecent(201207), QStringLiteral("Lambs"));
    EXPECT_EQ(from->Name(), into->Name()) << "the merged one takes the name, for its transfers";
    EXPECT_FALSE(from->Merging());
}

TEST_F(EnterpriseLinks, MobsToAgeInto)
{
    TEnterprise* sheep = Enterprises().FindOrCreateEnterprise(spSheep);
    TMob* lambs = Young(*sheep, QStringLiteral("Lambs"), 3);
    TMob* hoggets = Young(*sheep, QStringLiteral("Hoggets"), 15);
    TMob* ewes = Young(*sheep, QStringLiteral("Ewes"), -1);
    Young(*sheep, QStringLiteral("Babies"), 1);
    // The rams have the same start age as the hoggets, so only their sex can keep them off the
    // lists. The babies, at 1 month, are too young for any of the mobs asked about.
    TMob* rams = Young(*sheep, QStringLiteral("Rams"), 15);
    rams->MobClass().Sex()->SetSex(sxRam);
    // Drops the texts and keeps the mobs in the order FillAgeingList gave them, so a comparison
    // checks the order as well.
    const auto names = [&](TMob* Mob) {
        std::vector<std::pair<QString, TMob*>> items;
        sheep->FillAgeingList(items, Mob);
        std::vector<TMob*> mobs;
        for (const auto& item : items)
            mobs.push_back(item.second);
        return mobs;
    };
    EXPECT_EQ(names(lambs), (std::vector<TMob*>{hoggets})) << "below 6 months no mixed-age mob";
    EXPECT_EQ(names(hoggets), (std::vector<TMob*>{ewes}));
    EXPECT_EQ(names(ewes), (std::vector<TMob*>{ewes}));
    std::vector<std::pair<QString, TMob*>> items;
    sheep->FillAgeingList(items, lambs);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first, hoggets->NameWithPlan());
}

TEST_F(EnterpriseLinks, TalliesCountOffspringAgainstTheMatingOfTheirPhase)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TEnterprise& sheep = *ewes->Enterprise();
    TMating* mating = ewes->Matings().AddMating();
    mating->SetMateDate(Day(2013, 4, 1));
    // The later dates are all counted from the birth date, which follows from the mate date, so
    // the mate date has to be set first. The assertions make sure that the tailing and weaning
    // dates were taken as given, since the events below are placed around them.
    const TDateTime birth = mating->BirthDate();
    mating->Birth().SetTailDate(birth + 30);
    mating->SetWeanDate(birth + 90);
    ASSERT_EQ(mating->Birth().TailDate(), birth + 30);
    ASSERT_EQ(mating->WeanDate(), birth + 90);

    // Sets the head sold or dead as model numbers directly, so no run of the mob is needed. Every
    // event has half its offspring female and 150 young to 100 pregnant adults.
    const auto add = [&](auto* Event, TDateTime Date, TSaleSource Source, std::int32_t Adults,
                         std::int32_t Offspring) {
        Event->SetEventDate(Date);
        Event->SetSource(Source);
        Event->Sold(saMain).SetModelNum(Adults);
        Event->Sold(saMinor).SetModelNum(Offspring);
        Event->SetSoldFemPct(50);
        Event->SetSoldPregPct(150);
        return Event;
    };
    // Tailing is at 30 days and weaning at 90, so the sale at day 60 belongs to the phase before
    // weaning. The other three events fall in pregnancy or on the tailing day, which still counts
    // as before tailing.
    add(ewes->Events().AddEvent<TSale>(), birth + 60, dpsOffspringAll, 0, 11);
    add(ewes->Events().AddEvent<TSale>(), birth - 10, dpsOffspringAll, 0, 11);
    add(ewes->Events().AddEvent<TDeath>(), birth - 20, dpsAll, 10, 0);
    add(ewes->Events().AddEvent<TDeath>(), birth + 30, dpsOffspringAll, 0, 4);
    ewes->Events().RefreshSets();

    sheep.UpdateMatingTallies();
    EXPECT_TRUE(sheep.TallyIntact());
    const TMatingTallies& tallies = mating->Tallies();
    EXPECT_EQ(tallies.PreWean().Weaned().Female(), 6) << "5.5 to the even 6";
    // The males are what is left after the females are rounded: 11 less 6 is 5, so the two always
    // add up to the head sold.
    EXPECT_EQ(tallies.PreWean().Weaned().Male(), 5);
    EXPECT_EQ(tallies.PreTail().Weaned().Offspring(), 0) << "a sale while pregnant counts nothing";
    EXPECT_EQ(tallies.PreTail().Died().Female(), 8 + 2)
        << "10 x 150 / 200 = 7.5 to 8; 2 of 4 on the tail day";
    // Ten pregnant adults at 150 percent carry 15 young, of which 8 count as female and 7 as male.
    // The 4 lost on the tailing day add 2 to each, making 19 in all.
    EXPECT_EQ(tallies.PreTail().Died().Male(), 7 + 2);
    EXPECT_EQ(tallies.PreWean().Died().Offspring(), 0);

    // A change to any one mob is enough to make the enterprise's tallies out of date.
    ewes->Touch();
    EXPECT_FALSE(sheep.TallyIntact());
}

} // namespace
