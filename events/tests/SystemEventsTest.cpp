/*
 * Checks the events that a mob's event list keeps up for itself, such as month openings and
 * closings, mating stages, weanings and losses. Most tests change the calendar, a mating or the
 * user's events, call UpdateSystemEvents again and look at what was kept, added or dropped.
 * Results are compared by address as well as by value, because an event that still applies has to
 * stay the same object. The last tests turn to work on the whole list: extending it from a
 * template mob, scaling, listing weaning dates and moving by years.
 */
#include "events/acquire/MonthInitial.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Birth3.h"
#include "events/mating/MatingEvent.h"
#include "events/tests/MatingTesting.h"
#include "events/tests/PlanTesting.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

class SystemEvents : public MatingFarm
{
protected:
    TEventList& Events() { return Mob->Events(); }
    // Returns the matching events in list order without owning them. Comparing two results
    // therefore checks both the identity and the order of the events. A pointer kept from before
    // an update may name an event that has since been removed, so use it as an address until it is
    // found again.
    std::vector<TMobEvent*> OfType(TMobEventType Type)
    {
        std::vector<TMobEvent*> found;
        for (int i = 0; i < Events().Count(); ++i)
            if (Events().Events(i)->EventType() == Type)
                found.push_back(Events().Events(i));
        return found;
    }
    TMating* AddMating(TDateTime MateDate)
    {
        TMating* mating = Mob->Matings().AddMating();
        mating->SetMateDate(MateDate);
        return mating;
    }
};

TEST_F(SystemEvents, EveryRunMonthOpensAndClosesWithTheSameObjects)
{
    Events().UpdateSystemEvents();
    const std::vector<TMobEvent*> openings = OfType(etMonthInitial);
    const std::vector<TMobEvent*> closings = OfType(etMonthFinal);
    // The run covers July 2012 to June 2013, one opening and one closing for each month.
    ASSERT_EQ(openings.size(), 12U);
    ASSERT_EQ(closings.size(), 12U);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_TRUE(openings[i]->Temporary());
        EXPECT_TRUE(closings[i]->Temporary());
        // Of the 24 events the first opening alone can be edited, and no opening can be deleted.
        EXPECT_EQ(openings[i]->CanEdit(), i == 0) << i;
        EXPECT_FALSE(closings[i]->CanEdit());
        EXPECT_FALSE(openings[i]->CanDelete1());
    }
    EXPECT_EQ(openings[0]->EventDate(), Day(2012, 7, 1));
    EXPECT_EQ(closings[11]->EventDate(), Day(2013, 6, 30));
    // The list's set of all events must hold the 12 openings and 12 closings without a separate
    // refresh by the caller.
    EXPECT_EQ(Events().All().Count(), 24) << "the sets are refreshed";

    Events().UpdateSystemEvents();
    EXPECT_EQ(OfType(etMonthInitial), openings) << "the same objects";
    EXPECT_EQ(OfType(etMonthFinal), closings);

    // Starting a month later makes the run August 2012 to July 2013. Eleven openings are kept,
    // July 2012's goes and July 2013's is made.
    Farm.OwnCalendar()->Run().SetStart1Code(201208);
    Events().UpdateSystemEvents();
    const std::vector<TMobEvent*> moved = OfType(etMonthInitial);
    ASSERT_EQ(moved.size(), 12U);
    // The old addresses are kept as a set, to show that the last opening is a new object and not
    // July 2012's dated again.
    const std::set<TMobEvent*> before(openings.begin(), openings.end());
    EXPECT_EQ(std::find(moved.begin(), moved.end(), openings.front()), moved.end())
        << "July's opening is gone";
    EXPECT_EQ(before.count(moved.back()), 0U) << "July 2013 is new";
    // September was third in the old run and is second in the new one, so the same object moves up
    // a place.
    EXPECT_EQ(moved[1], openings[2]) << "September's stays";
    EXPECT_EQ(moved.back()->EventDate(), Day(2013, 7, 1));
    // August's opening was not editable before. It is now, as the right to edit goes with the
    // first place in the run and not with the object.
    EXPECT_TRUE(moved.front()->CanEdit());
    EXPECT_EQ(Events().All().Count(), 24);
}

TEST_F(SystemEvents, AMatingBringsItsStagesIntoTheRun)
{
    TMating* mating = AddMating(Day(2012, 9, 1));
    mating->Scan().SetScanned(true);
    mating->SetCompatibilityMode(false);
    Events().UpdateSystemEvents();
    ASSERT_EQ(OfType(etMate).size(), 1U);
    auto* mate = static_cast<TMate*>(OfType(etMate)[0]);
    EXPECT_EQ(mate->EventDate(), Day(2012, 9, 1));
    EXPECT_EQ(mate->Mating(), mating);
    EXPECT_TRUE(mate->CanEditDate());
    EXPECT_EQ(OfType(etScan).size(), 1U);
    ASSERT_EQ(OfType(etBirth3).size(), 1U);
    auto* birth = static_cast<TBirth3*>(OfType(etBirth3)[0]);
    EXPECT_EQ(birth->EventDate(), mating->BirthDate());
    EXPECT_FLOAT_EQ(birth->BirthWt(), 5);
    EXPECT_EQ(birth->Mating(), mating);
    ASSERT_EQ(OfType(etTail3).size(), 1U);
    // No weaning destination is set, so the losses to tailing are the one death event here.
    ASSERT_EQ(OfType(etDeath).size(), 1U);
    auto* losses = static_cast<TDeath*>(OfType(etDeath)[0]);
    EXPECT_EQ(losses->Comment(), "Losses to tailing.");
    EXPECT_TRUE(losses->Repro());
    EXPECT_TRUE(losses->ReproTailing());
    // A target of -1 stands for no entered number. Entering 80 tailed below has to give the same
    // event a real target, so an update must also refresh the events it keeps.
    EXPECT_EQ(losses->ReproTarget(), -1) << "no actual tailing number";
    EXPECT_EQ(losses->EventDate(), OfType(etTail3)[0]->EventDate());
    EXPECT_TRUE(losses->Temporary());

    mating->Birth().SetTailNumActual(80);
    Events().UpdateSystemEvents();
    EXPECT_EQ(OfType(etDeath)[0], losses) << "reused";
    EXPECT_NE(losses->ReproTarget(), -1);

    // Clearing the scan takes its event away again at the next update and leaves the mating event
    // in place.
    mating->Scan().SetScanned(false);
    Events().UpdateSystemEvents();
    EXPECT_TRUE(OfType(etScan).empty()) << "not scanned";
    EXPECT_EQ(OfType(etMate).size(), 1U);
}

TEST_F(SystemEvents, AMatingAfterTheRunHasNoEventsUnlessTheYearRepeats)
{
    // The run ends on 30 June 2013, so this mating is past it and brings no events, although it is
    // marked as scanned.
    TMating* mating = AddMating(Day(2013, 8, 1));
    mating->Scan().SetScanned(true);
    Events().UpdateSystemEvents();
    EXPECT_TRUE(OfType(etMate).empty());
    EXPECT_TRUE(OfType(etBirth3).empty());
    EXPECT_TRUE(OfType(etTail3).empty());

    // For a mixed-age mob in the long term the year repeats, so a date past the run is brought
    // back into it: 1 August 2013 becomes 1 August 2012.
    SetLongTerm(true);
    Mob->IsMixedAge = true;
    Events().UpdateSystemEvents();
    ASSERT_EQ(OfType(etMate).size(), 1U);
    EXPECT_EQ(OfType(etMate)[0]->EventDate(), Day(2012, 8, 1)) << "in the run's first year";
    ASSERT_EQ(OfType(etBirth3).size(), 1U);
    EXPECT_TRUE(Farm.OwnCalendar()->Run().DateInRange(OfType(etBirth3)[0]->EventDate()));
    ASSERT_EQ(OfType(etTail3).size(), 1U);
    EXPECT_TRUE(Farm.OwnCalendar()->Run().DateInRange(OfType(etTail3)[0]->EventDate()));
    EXPECT_TRUE(OfType(etScan).empty()) << "a long-term mating is not scanned in the list";
    // The mate event carries the moved date, but that date must not be written back into the
    // mating, which keeps the one the user entered.
    EXPECT_EQ(mating->StoredMateDate(), Day(2013, 8, 1)) << "dating the event left the mating";
}

TEST_F(SystemEvents, AMatingWeansEachSexIntoItsMob)
{
    TMating* mating = AddMating(Day(2012, 9, 1));
    mating->SetCompatibilityMode(false);
    Events().UpdateSystemEvents();
    EXPECT_TRUE(OfType(etTransferOut).empty()) << "offspring without a destination stay at foot";
    // Offspring left at foot have no weaning, and so no weaning losses either.
    EXPECT_EQ(OfType(etDeath).size(), 1U) << "the tailing losses alone";

    TMatingMob* eweLambs = AddMob();
    eweLambs->Names().SetByCode(201207, QStringLiteral("Ewe Lambs"));
    TMatingMob* ramLambs = AddMob();
    ramLambs->Names().SetByCode(201207, QStringLiteral("Ram Lambs"));
    mating->Wean().SetMobFemale(eweLambs);
    mating->Wean().SetMobMale(ramLambs);
    Events().UpdateSystemEvents();
    // Read after the update, and then checked to lie in the run, since a weaning outside it would
    // bring no transfers to compare.
    const TDateTime weaned = mating->WeanDate();
    ASSERT_TRUE(Farm.OwnCalendar()->Run().DateInRange(weaned));
    const std::vector<TMobEvent*> transfers = OfType(etTransferOut);
    ASSERT_EQ(transfers.size(), 2U);
    // The females' transfer is expected before the males', and the loop below matches them by
    // position.
    const std::array<std::pair<TSaleSource, const char*>, 2> expected{
        {{dpsOffspringFemale, "Ewe Lambs"}, {dpsOffspringMale, "Ram Lambs"}}};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* out = static_cast<TTransferOut*>(transfers[i]);
        EXPECT_TRUE(out->Temporary());
        EXPECT_EQ(out->EventDate(), weaned);
        EXPECT_EQ(out->Source(), expected[i].first);
        EXPECT_EQ(out->Sell().Verb(), svAll);
        EXPECT_EQ(out->Dest().Mob().Name(), expected[i].second);
        EXPECT_EQ(out->Mating(), mating);
        EXPECT_FALSE(out->CanDelete1());
        EXPECT_EQ(out->SortOrder(), 51);
    }
    // The tailing losses stand first in the list and the weaning losses second.
    const std::vector<TMobEvent*> deaths = OfType(etDeath);
    ASSERT_EQ(deaths.size(), 2U);
    auto* losses = static_cast<TDeath*>(deaths[1]);
    EXPECT_EQ(losses->Comment(), "Losses to weaning.");
    EXPECT_EQ(losses->EventDate(), weaned);
    EXPECT_TRUE(losses->Repro());
    EXPECT_FALSE(losses->ReproTailing());
    EXPECT_FLOAT_EQ(losses->ReproLoss(), mating->Wean().WeanLoss());
    EXPECT_EQ(losses->ReproTarget(), -1) << "no actual number weaned";
    // The losses must come off before the transfers, because these take all that is left. The
    // other way round there would be no offspring to lose.
    EXPECT_LT(losses->SortOrder(), transfers[0]->SortOrder()) << "the losses first on the day";

    Events().UpdateSystemEvents();
    EXPECT_EQ(OfType(etTransferOut), transfers) << "the same objects";

    // The user's own weaning of the females that day stands in for the
    // system's; the males are still weaned by the system.
    auto* own = Events().AddEvent<TTransferOut>();
    // The user's event stands in only when day and sex both match, so it is given the weaning date
    // and the female source.
    own->SetEventDate(weaned);
    own->SetSource(dpsOffspringFemale);
    Events().UpdateSystemEvents();
    const std::vector<TMobEvent*> after = OfType(etTransferOut);
    ASSERT_EQ(after.size(), 2U);
    EXPECT_NE(std::find(after.begin(), after.end(), own), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), transfers[1]), after.end()) << "the males'";
    // A source of all offspring covers both sexes, so the males' system transfer goes too, and the
    // weaning losses go with it.
    own->SetSource(dpsOffspringAll);
    Events().UpdateSystemEvents();
    EXPECT_EQ(OfType(etTransferOut), std::vector<TMobEvent*>{own});
    EXPECT_EQ(OfType(etDeath).size(), 1U) << "no system weaning, no weaning losses";

    // The user's weaning has to go first, or it would still stand in for the system's and no
    // transfer would be made below.
    Events().DeleteEvent(own);
    mating->Wean().SetMobFemale(Mob);
    mating->Wean().SetMobMale(nullptr);
    Events().UpdateSystemEvents();
    // Named into their dams' own mob (as an older file has it), the females
    // reach no mob: the weaning takes them off the farm, and the mating
    // says so; the males, named into none, stay at foot.
    const std::vector<TMobEvent*> toNoMob = OfType(etTransferOut);
    ASSERT_EQ(toNoMob.size(), 1U);
    auto* out = static_cast<TTransferOut*>(toNoMob[0]);
    EXPECT_EQ(out->Source(), dpsOffspringFemale);
    EXPECT_TRUE(out->Dest().OffFarm()) << out->Dest().Name().toStdString();
    // The argument picks the sex, true for females. Their answer is the mob they were named into,
    // the dams' own, while the males, named into none, give null.
    EXPECT_EQ(mating->YoungToNoMob(true), Mob);
    EXPECT_EQ(mating->YoungToNoMob(false), nullptr);
    EXPECT_TRUE(mating->YoungToNoMobNote().contains(QStringLiteral("go to no mob")))
        << mating->YoungToNoMobNote().toStdString();
}

TEST_F(SystemEvents, AYearRepeatingMobWeansALateMatingInsideTheRun)
{
    TMating* mating = AddMating(Day(2013, 3, 16));
    TMatingMob* lambs = AddMob();
    lambs->Names().SetByCode(201207, QStringLiteral("Lambs"));
    mating->Wean().SetMobFemale(lambs);
    Events().UpdateSystemEvents();
    // Guards the case: the weaning date has to fall after the run, or the empty list below would
    // show nothing.
    ASSERT_GT(mating->WeanDate(), Farm.OwnCalendar()->Run().EndDate());
    EXPECT_TRUE(OfType(etTransferOut).empty()) << "weaned after the run";

    SetLongTerm(true);
    Mob->IsMixedAge = true;
    Events().UpdateSystemEvents();
    ASSERT_EQ(OfType(etTransferOut).size(), 1U) << "no male destination, no male weaning";
    const TDateTime date = OfType(etTransferOut)[0]->EventDate();
    EXPECT_EQ(date, Farm.OwnCalendar()->Run().MakeInRange(mating->WeanDate()));
    // The run starts in July 2012, so a date in it before January 2013 lies in its first
    // half-year. The weaning has thus been brought back from after the end of the run.
    EXPECT_LT(date, Day(2013, 1, 1)) << "in the run's first year";
}

TEST_F(SystemEvents, ExtendingCopiesTheTemplatesEventsAYearOn)
{
    // The run is made two years long so that the copies, dated March and April 2014, still fall
    // inside it.
    Farm.OwnCalendar()->Run().SetCount(24);
    TMatingMob* next = AddMob();
    next->SetExtendTemplate(Mob);
    auto* sale = Mob->Events().AddEvent<TSale>();
    sale->SetEventDate(Day(2013, 3, 10));
    sale->Sell().SetNumber(20);
    sale->SetComment(QStringLiteral("first year"));
    // A weighing is a record of what happened to the template's own animals, and extending leaves
    // it out, so two events are expected and not three.
    Mob->Events().AddEvent<TWeight>()->SetEventDate(Day(2013, 3, 12));
    auto* transfer = Mob->Events().AddEvent<TTransferOut>();
    transfer->SetEventDate(Day(2013, 4, 1));
    transfer->Dest().SetName(QStringLiteral("Hoggets"));
    // The events were added and dated one by one, so the list's sets are brought up to date before
    // the template is read.
    Mob->Events().RefreshSets();

    next->Events().Extend(12);
    ASSERT_EQ(next->Events().Count(), 2) << "not the weighing";
    auto* copy = dynamic_cast<TSale*>(next->Events().All().FindByType(etSale));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->EventDate(), Day(2014, 3, 10));
    EXPECT_EQ(copy->Sell().Number(), 20);
    // The copy takes the date a year on and the sell rule, but not the comment, and it has an
    // identity of its own.
    EXPECT_EQ(copy->Comment(), "");
    EXPECT_NE(copy->UniqueID(), sale->UniqueID());
    auto* transferCopy = dynamic_cast<TTransferOut*>(next->Events().All().FindByType(etTransferOut));
    ASSERT_NE(transferCopy, nullptr);
    // The destination's name comes over with two question marks in front, so the copy does not
    // point to the same name as the template's transfer.
    EXPECT_EQ(transferCopy->Dest().Mob().Name(), "??Hoggets");
    EXPECT_EQ(transferCopy->EventDate(), Day(2014, 4, 1));
}

TEST_F(SystemEvents, ScalingTakesNumbersToTheEvenNeighbour)
{
    auto* byNumber = Mob->Events().AddEvent<TSale>();
    byNumber->Sell().SetNumber(25);
    auto* byPercent = Mob->Events().AddEvent<TSale>();
    byPercent->Sell().SetVerb(svPercent);
    byPercent->Sell().SetPercent(30);
    Mob->Events().Initial().SetBaseNumber(101);
    // Halving 25 gives 12.5 and halving 101 gives 50.5, and both go to the even number, 12 and 50.
    // The 30 percent stays as it is, since a share already follows the size of the mob.
    Mob->Events().Scale(0.5);
    EXPECT_EQ(byNumber->Sell().Number(), 12);
    EXPECT_FLOAT_EQ(byPercent->Sell().Percent(), 30);
    EXPECT_EQ(Mob->Events().Initial().BaseNumber(), 50);
}

TEST_F(SystemEvents, WeaningDatesAfterADay)
{
    // The later date is entered first, so the order of the result shows that the dates are sorted
    // and not listed as entered.
    for (const TDateTime date : {Day(2013, 3, 15), Day(2013, 3, 1)}) {
        auto* sale = Mob->Events().AddEvent<TSale>();
        sale->SetEventDate(date);
        sale->SetSource(dpsOffspringAll);
        // Entered, as the mob's run would find no offspring to take.
        sale->Offspring().ActualNum().SetValue(10);
    }
    // This sale is later than both weanings but takes adults, so its date must stay out of the
    // list.
    auto* adults = Mob->Events().AddEvent<TSale>();
    adults->SetEventDate(Day(2013, 4, 1));
    adults->Adult().ActualNum().SetValue(10);
    Mob->Events().RefreshSets();
    EXPECT_EQ(Mob->Events().WeaningDatesAfter(Day(2012, 7, 1)), "01 Mar 13-15 Mar 13");
    EXPECT_EQ(Mob->Events().All().WeaningDatesAfter(Day(2012, 7, 1)), "01 Mar 13-15 Mar 13");
    // The given day itself is left out: after 1 March only the 15th remains, and after the 15th
    // nothing does.
    EXPECT_EQ(Mob->Events().WeaningDatesAfter(Day(2013, 3, 1)), "15 Mar 13");
    EXPECT_EQ(Mob->Events().WeaningDatesAfter(Day(2013, 3, 15)), "") << "none after the day";
}

TEST_F(SystemEvents, MovingByYearsLeavesTheSystemsEvents)
{
    auto* sale = Mob->Events().AddEvent<TSale>();
    sale->SetEventDate(Day(2012, 9, 1));
    Mob->Events().Initial().SetEventDate(Day(2012, 7, 1));
    Events().UpdateSystemEvents();
    // The user's sale and the mob's initial event move on a year. The month openings belong to the
    // run, which has not moved, so the first stays at July 2012.
    Mob->Events().MoveYear(1);
    EXPECT_EQ(sale->EventDate(), Day(2013, 9, 1));
    EXPECT_EQ(OfType(etMonthInitial)[0]->EventDate(), Day(2012, 7, 1));
    EXPECT_EQ(Mob->Events().Initial().EventDate(), Day(2013, 7, 1));
}

} // namespace
