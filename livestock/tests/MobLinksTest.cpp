/*
 * Exercises the ways one mob's numbers, names and dated data depend on another: ageing links,
 * transfers, weaning, extend templates and shifts by a year. The fixture adds mobs to the farm it
 * inherits, and each test links them by name, by direct setters or by a transfer's destination. It
 * then asks the mobs who depends on whom and checks what changed. Ageing links are set up here
 * after the farm is made long-term. Steps that read modelled numbers need either a run of the mob
 * or numbers put in by hand first.
 */
#include "core/app/UserMessageList.h"
#include "core/calendar/MonthCode.h"
#include "core/tests/TestDates.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/tests/StockFarm.h"

#include <cmath>

namespace {

// Sheep mobs of one enterprise in a farm that may run long-term.
class MobLinks : public StockFarm
{
protected:
    // Makes a mob of one age. The ages passed in this file are mostly 3, 15 and 27, which lie
    // twelve apart, so each such mob is a year older than the one before and can age from it.
    TMob* Young(const QString& Name, int StartAge)
    {
        TMob* mob = AddMob(spSheep, Name);
        mob->SetMixedAge(false);
        mob->SetStartAge(StartAge);
        return mob;
    }
    void LongTerm() { Farm.General().SetLongTerm(true); }
    // Adds a transfer of the whole mob, with the receiver given by name and not by pointer. The
    // event sets are refreshed last, once the date, destination and verb are in place. A caller
    // that changes the verb afterwards, as one test does, starts from "All".
    TTransferOut* Transfer(TMob& From, const QString& To, TDateTime Date)
    {
        auto* transfer = From.Events().AddEvent<TTransferOut>();
        transfer->SetEventDate(Date);
        transfer->Dest().SetName(To);
        transfer->Sell().SetVerb(svAll);
        From.Events().RefreshSets();
        return transfer;
    }
    // A is B's other mob and B is A's: a circle no menu would make.
    static void AgeInCircle(TMob& A, TMob& B)
    {
        // The setters are used directly because the menu leaves out mobs that already depend on
        // the one choosing, so going by its choices could not close the ring.
        A.SetOtherMob(&B);
        A.SetOpenState(osAged);
        B.SetOtherMob(&A);
        B.SetOpenState(osAged);
    }
};

// Follows one chain, Lambs into Hoggets into Twos, as it is built by name and then cut. Naming a
// mob sets both the other mob and the aged state, while the name "None" clears both.
TEST_F(MobLinks, OpenStateByNameAndTheMenuOfMobsToAgeFrom)
{
    LongTerm();
    TMob* lambs = Young(QStringLiteral("Lambs"), 3);
    TMob* hoggets = Young(QStringLiteral("Hoggets"), 15);
    TMob* twos = Young(QStringLiteral("Twos"), 27);
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* rams = Young(QStringLiteral("Rams"), 15);
    // Rams have the same start age as Hoggets, so sex is what keeps them out of the menu for Twos.
    rams->MobClass().Sex()->SetSex(sxRam);

    EXPECT_EQ(hoggets->OpenStateAsString(), QStringLiteral("None"));
    hoggets->SetOpenStateAsString(QStringLiteral("Lambs"));
    EXPECT_EQ(hoggets->OtherMob(), lambs);
    EXPECT_EQ(hoggets->OpenState(), osAged);
    EXPECT_EQ(hoggets->OpenStateAsString(), QStringLiteral("Lambs"));
    EXPECT_EQ(lambs->AgesInto(), hoggets);
    EXPECT_EQ(hoggets->Predecessor1(), lambs);
    hoggets->SetOpenStateAsString(QStringLiteral("Nobody"));
    EXPECT_EQ(hoggets->OtherMob(), lambs) << "no mob of that name: unchanged";

    // The same list is filled twice. On the second call it still holds two entries and must come
    // back with "None" alone, so filling replaces the old content and does not add to it.
    QStringList menu;
    twos->FillOpenStateMenu(menu);
    EXPECT_EQ(menu, QStringList({QStringLiteral("Hoggets"), QStringLiteral("None")}))
        << "Lambs ages into Hoggets already, Ewes are mixed-age, Rams another sex";
    twos->SetOpenStateAsString(QStringLiteral("Hoggets"));
    lambs->FillOpenStateMenu(menu);
    EXPECT_EQ(menu, QStringList({QStringLiteral("None")})) << "both others depend on Lambs";
    EXPECT_TRUE(twos->DependsOn(lambs));
    EXPECT_FALSE(lambs->DependsOn(twos));
    // Predecessor2 looks two steps back: Twos age from Hoggets, which age from Lambs.
    EXPECT_EQ(twos->Predecessor2(), lambs);

    // Cutting the link between Hoggets and Lambs also ends the dependence of Twos on Lambs,
    // although the link of Twos itself is untouched.
    hoggets->SetOpenStateAsString(QStringLiteral("None"));
    EXPECT_EQ(hoggets->OtherMob(), nullptr);
    EXPECT_EQ(hoggets->OpenState(), osNone);
    EXPECT_FALSE(twos->DependsOn(lambs));
    EXPECT_EQ(ewes->OpenStateAsString(), QStringLiteral("None"));
}

// Reaching the end of this test is part of the check, since a walk that kept following A to B to A
// would not return. C stands outside the ring, so a search for it has to go right round and find
// nothing.
TEST_F(MobLinks, EveryWalkEndsOnACircleOfAgeingLinks)
{
    LongTerm();
    TMob* a = Young(QStringLiteral("A"), 15);
    TMob* b = Young(QStringLiteral("B"), 27);
    TMob* c = Young(QStringLiteral("C"), 3);
    AgeInCircle(*a, *b);
    EXPECT_TRUE(a->DependsOn(b));
    EXPECT_FALSE(a->DependsOn(c));
    EXPECT_FALSE(a->DependsOn1(c));
    // In this file each call of DependsOn2 comes straight after the plan's temporary flags are
    // cleared. Keep the two together when adding cases.
    Plan().ClearTempFlags();
    EXPECT_FALSE(a->DependsOn2(c));
    EXPECT_FALSE(a->AffectsNumbersOf(c, 0, false));
    a->Touch(); // the mobs ageing from it are touched once each

    // A transfer out of the circle still reaches beyond it.
    Transfer(*b, QStringLiteral("C"), Day(2012, 9, 1));
    // A's numbers age into B and B's transfer carries them to C, so the walk must look at
    // transfers from each mob in the ring and not from the first one alone.
    EXPECT_TRUE(a->AffectsNumbersOf(c, 0, false));
    EXPECT_TRUE(a->DependsOn(a));
}

// Compares three questions on the same links. DependsOn follows ageing links alone, while
// DependsOn1 and DependsOn2 count transfers too, including one received by a mob further back in
// the ageing chain.
TEST_F(MobLinks, TransfersMakeADependenceOnlyForTheWaysThatCountThem)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* hoggets = Young(QStringLiteral("Hoggets"), 15);
    TMob* twos = Young(QStringLiteral("Twos"), 27);
    Transfer(*ewes, QStringLiteral("Hoggets"), Day(2012, 9, 1));
    EXPECT_TRUE(hoggets->HasTransfersFromMob(ewes));
    EXPECT_FALSE(ewes->HasTransfersFromMob(hoggets));
    EXPECT_TRUE(hoggets->HasTransfersFrom(ewes->Enterprise()));
    EXPECT_FALSE(hoggets->DependsOn(ewes)) << "ageing links only";
    EXPECT_TRUE(hoggets->DependsOn1(ewes));

    Plan().ClearTempFlags();
    EXPECT_FALSE(twos->DependsOn2(ewes)) << "no link at all";
    LongTerm();
    twos->SetOpenStateAsString(QStringLiteral("Hoggets"));
    Plan().ClearTempFlags();
    EXPECT_TRUE(twos->DependsOn2(ewes)) << "ageing from a mob that receives from Ewes";
    EXPECT_TRUE(twos->DependsOn1(ewes));
    EXPECT_FALSE(twos->DependsOn(ewes));
}

// Four transfers run from Ewes to Hoggets, and two of them can feed numbers on: those that move
// "All" and fall after 1 August. The July one is too early and the December one already has a
// fixed number. With the last argument true, the feeding ones are converted and the answer turns
// false, because no link remains.
TEST_F(MobLinks, AffectsNumbersOfConvertsEachFeedingTransferWithAFix)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* hoggets = Young(QStringLiteral("Hoggets"), 15);
    TTransferOut* first = Transfer(*ewes, QStringLiteral("Hoggets"), Day(2012, 9, 1));
    TTransferOut* second = Transfer(*ewes, QStringLiteral("Hoggets"), Day(2012, 11, 1));
    TTransferOut* early = Transfer(*ewes, QStringLiteral("Hoggets"), Day(2012, 7, 10));
    TTransferOut* fixed = Transfer(*ewes, QStringLiteral("Hoggets"), Day(2012, 12, 1));
    fixed->Sell().SetVerb(svNumber);
    fixed->Sell().SetNumber(5);
    // No run is made in this test, so the modelled numbers are put in by hand. They are what the
    // conversion must copy: 40 and 25 become the fixed numbers.
    first->Sold(saMain).SetModelNum(40);
    second->Sold(saMain).SetModelNum(25);
    const int after = DayNumber(Day(2012, 8, 1));
    EXPECT_FALSE(ewes->AffectsNumbersOf(hoggets, after, false)) << "only in a long-term farm";

    LongTerm();
    EXPECT_TRUE(ewes->AffectsNumbersOf(hoggets, after, false));
    EXPECT_EQ(first->Sell().Verb(), svAll) << "nothing changes without AFix";
    EXPECT_TRUE(ewes->AffectsNumbersOf(ewes, after, false)) << "a mob affects itself";
    EXPECT_FALSE(hoggets->AffectsNumbersOf(ewes, 0, false));

    // Emptied so that the two messages counted below come from the conversion alone.
    Ui.Entries.clear();
    EXPECT_FALSE(ewes->AffectsNumbersOf(hoggets, after, true));
    ASSERT_EQ(Ui.Messages().size(), 2u) << "one message for each transfer converted";
    EXPECT_EQ(Ui.Entries[0].Kind, mkInformation);
    EXPECT_EQ(Ui.Messages()[0],
              QStringLiteral("The ") + first->DateAsString() +
                  QStringLiteral(" transfer from Ewes has been converted from \"All\" to a "
                                 "fixed number.  This is done to protect calf numbers from a "
                                 "feedback loop."));
    EXPECT_EQ(first->Sell().Verb(), svNumber);
    EXPECT_EQ(first->Sell().Number(), 40);
    EXPECT_EQ(second->Sell().Verb(), svNumber);
    EXPECT_EQ(second->Sell().Number(), 25);
    EXPECT_EQ(early->Sell().Verb(), svAll) << "on or before the day: left";
    EXPECT_EQ(fixed->Sell().Number(), 5);
    EXPECT_FALSE(ewes->AffectsNumbersOf(hoggets, after, false)) << "no feeding transfer is left";

    // The mobs ageing from a mob carry its numbers on.
    TMob* twos = Young(QStringLiteral("Twos"), 27);
    twos->SetOpenStateAsString(QStringLiteral("Hoggets"));
    // Moving the July transfer to 1 October puts it after the limit of 1 August, and it still
    // moves "All". It therefore feeds Hoggets again, and through them Twos.
    early->SetEventDate(Day(2012, 10, 1));
    EXPECT_TRUE(ewes->AffectsNumbersOf(twos, after, false));
}

// The farm first runs for 12 months from July 2012 and is then lengthened to 24. Extending must
// fill the second year from the template's first, moved on by twelve months, for gains, events
// and, where the mobs share a name, later names.
TEST_F(MobLinks, ExtendTakesTheTemplatesGainsAndKeepsItsOwnNames)
{
    Farm.OwnCalendar()->Run().SetCount(12);
    TMob* hoggets = Young(QStringLiteral("Hoggets"), 15);
    TMob* lambs = Young(QStringLiteral("Lambs"), 3);
    TMob* twin = Young(QStringLiteral("Hoggets"), 15);
    TMob* alone = Young(QStringLiteral("Alone"), 3);
    hoggets->Names().SetByCode(201301, QStringLiteral("Two-tooths"));
    // Each month gets a different gain, from 0.1 in July 2012 to 1.2 in June 2013, so a copy
    // shifted by the wrong number of months would show.
    for (int i = 0, code = 201207; i < 12; ++i, code = NextMonthCode(code))
        hoggets->SetBwg(code, 0.1f * static_cast<float>(i + 1));
    auto* sale = hoggets->Events().AddEvent<TSale>();
    sale->SetEventDate(Day(2012, 9, 20));
    hoggets->Events().RefreshSets();
    alone->SetBwg(201307, 0.7f);
    lambs->SetExtendTemplate(hoggets);
    twin->SetExtendTemplate(hoggets);
    // Counts the runs of Lambs through their hook. Extending adds one at most, and the forced run
    // afterwards must bring the count to two, which shows that the hook survives.
    int runs = 0;
    lambs->MobPeriods().SetOnRunModel([&runs](TPeriodList*) { ++runs; });

    Farm.OwnCalendar()->Run().SetCount(24);
    for (TMob* mob : {lambs, twin, alone})
        mob->Extend(12);

    for (int i = 0, code = 201307; i < 12; ++i, code = NextMonthCode(code)) {
        EXPECT_FLOAT_EQ(lambs->Bwg(code), 0.1f * static_cast<float>(i + 1)) << code;
        EXPECT_FLOAT_EQ(twin->Bwg(code), 0.1f * static_cast<float>(i + 1)) << code;
    }
    EXPECT_EQ(lambs->Names().MostRecent(201406), QStringLiteral("Lambs")) << "another name: its own kept";
    EXPECT_EQ(twin->Names().MostRecent(201312), QStringLiteral("Hoggets"));
    EXPECT_EQ(twin->Names().MostRecent(201401), QStringLiteral("Two-tooths"))
        << "the same name: renamed alike";
    ASSERT_EQ(lambs->Events().Count(), 1);
    EXPECT_EQ(lambs->Events().Events(0)->EventDate(), Day(2013, 9, 20));

    EXPECT_FLOAT_EQ(alone->Bwg(201307), 0.7f) << "no template: left alone";
    EXPECT_EQ(alone->Events().Count(), 0);
    EXPECT_EQ(runs, 1) << "run once before, none while extending";
    lambs->MobPeriods().ForceRun(true);
    EXPECT_EQ(runs, 2) << "the run hook is put back";
}

// A template is looked for by age gap when the mob has one age and by name when it is mixed-age.
// Searching a single enterprise accepts wider gaps than searching the whole plan.
TEST_F(MobLinks, DefaultTemplatesByNameOrByAYearOfAge)
{
    TPlan& source = *Farm.Plans().AddItem();
    TEnterprise* hill = source.Enterprises().FindOrCreateEnterprise1(QStringLiteral("Hill"), spSheep);
    TEnterprise* same = source.Enterprises().FindOrCreateEnterprise1(QStringLiteral("Sheep"), spSheep);
    TMob* mob = Young(QStringLiteral("Lambs"), 3);

    struct TCase
    {
        int Gap;
        bool ByPlan;
        bool ByEnterprise;
    };
    // The gaps are in months about a full year. Of those tried, the plan takes 11 and 13 and
    // refuses 10 and 14, whereas the enterprise search takes all four and both refuse 9 and 15.
    for (const TCase c : {TCase{9, false, false}, TCase{10, false, true}, TCase{11, true, true},
                          TCase{13, true, true}, TCase{14, false, true}, TCase{15, false, false}}) {
        TMob* older = hill->Mobs().AddSpeciesItem(spSheep);
        older->SetMixedAge(false);
        older->SetStartAge(3 + c.Gap);
        mob->SetDefaultExtendMob(&source);
        EXPECT_EQ(mob->ExtendTemplate() == older, c.ByPlan) << c.Gap;
        mob->SetDefaultExtendMobFromEnterprise(hill);
        EXPECT_EQ(mob->ExtendTemplate() == older, c.ByEnterprise) << c.Gap;
        // Removed so that the next gap is judged with one candidate in the enterprise.
        hill->Mobs().DeleteItem(0);
    }

    // The enterprise of the same name comes first, with its wider gaps; a
    // mixed-age mob goes by its name.
    TMob* fourteen = same->Mobs().AddSpeciesItem(spSheep);
    fourteen->SetMixedAge(false);
    // The gap is 17 - 3 = 14, which the plan search refused above for the enterprise called Hill.
    fourteen->SetStartAge(17);
    mob->SetDefaultExtendMob(&source);
    EXPECT_EQ(mob->ExtendTemplate(), fourteen);

    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* otherEwes = hill->Mobs().AddSpeciesItem(spSheep);
    otherEwes->Names().SetByCode(201207, QStringLiteral("Ewes"));
    ewes->SetDefaultExtendMob(&source);
    EXPECT_EQ(ewes->ExtendTemplate(), otherEwes);
    // After the rename no mob matches, and the search must clear the template found before, not
    // leave it standing.
    otherEwes->Names().SetByCode(201207, QStringLiteral("Old ewes"));
    ewes->SetDefaultExtendMob(&source);
    EXPECT_EQ(ewes->ExtendTemplate(), nullptr);
}

// Shifts everything dated by a year, then back, then cuts at June 2013. Gains, names, sales, the
// opening event and the mating must all move together, or the mob's data would no longer agree.
TEST_F(MobLinks, MoveYearAndDropAfterShiftAndCutTheDatedData)
{
    TMob* mob = AddMob(spSheep, QStringLiteral("Ewes"));
    mob->SetBwg(201208, 0.2f);
    mob->SetBwg(201309, 0.3f);
    auto* early = mob->Events().AddEvent<TSale>();
    early->SetEventDate(Day(2012, 10, 5));
    auto* late = mob->Events().AddEvent<TSale>();
    late->SetEventDate(Day(2013, 10, 5));
    mob->Events().RefreshSets();
    TMating* mating = mob->Matings().AddMating();
    mating->SetMateDate(Day(2013, 4, 1));

    mob->MoveYear(1);
    EXPECT_FLOAT_EQ(mob->Bwg(201308), 0.2f);
    EXPECT_EQ(mob->Names().MostRecent(201307), QStringLiteral("Ewes"));
    EXPECT_EQ(early->EventDate(), Day(2013, 10, 5));
    EXPECT_EQ(mob->Events().Initial().EventDate(), Day(2013, 7, 1));
    EXPECT_EQ(mating->MateDate(), Day(2014, 4, 1));

    mob->MoveYear(-1);
    // The cut comes after the move back, so the dates are the first ones again: the gain of
    // September 2013 and the sale of October 2013 go, while those of 2012 stay.
    mob->DropAfter2(201306);
    EXPECT_FLOAT_EQ(mob->Bwg(201208), 0.2f);
    EXPECT_FLOAT_EQ(mob->Bwg(201309), 0);
    ASSERT_EQ(mob->Events().Count(), 1);
    EXPECT_EQ(mob->Events().Events(0), early);
}

// Sets limits on the default gains and not exact values, for each of 24 months. The flag that
// marks the work in progress must be down again when it ends.
TEST_F(MobLinks, DefaultGainsAreWhatTheMobCanEat)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    ewes->Events().Initial().SetBaseNumber(100);
    ewes->Events().Initial().Adult().SetLiveWt(50);
    ewes->InitialiseLwgs();
    EXPECT_FALSE(ewes->EstablishingDefaultLwg());
    for (int i = 0, code = 201207; i < 24; ++i, code = NextMonthCode(code)) {
        EXPECT_LT(ewes->Bwg(code), ewes->UnitsPerBin()) << code << ": a kg a day is more than a ewe can eat";
        EXPECT_GT(ewes->Bwg(code), -1) << code;
    }
}

// Ewes age from Hoggets, and the female young of the Ewes are weaned into Hoggets, so each mob's
// numbers feed the other's. The breaker is a sale on the last day of the run that keeps a fixed
// number.
TEST_F(MobLinks, ALoopOfWeaningAndAgeingGetsOneSaleToBreakIt)
{
    LongTerm();
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* hoggets = Young(QStringLiteral("Hoggets"), 15);
    ewes->SetOtherMob(hoggets);
    ewes->SetOpenState(osAged);
    TMating* mating = ewes->Matings().AddMating();
    mating->SetMateDate(Day(2013, 4, 1));
    mating->Wean().SetMobFemale(hoggets);
    TEventList& events = hoggets->Events();
    TPurchase& opening = hoggets->Events().Initial();
    opening.SetBaseNumber(120);
    opening.Adult().SetLiveWt(40);
    // The run has to come first, because the number kept by the sale is the mob's final number,
    // rounded to a whole head.
    hoggets->MobPeriods().ForceRun(true);
    ASSERT_GT(hoggets->FinalNumber(), 0);
    UserMessages.Clear();
    events.UpdateLoopBreaker();
    ASSERT_EQ(events.All().CountByType(etSale), 1);
    auto* sale = static_cast<TSale*>(events.All().FindByType(etSale));
    EXPECT_EQ(sale->EventDate(), Farm.Cal()->Run().EndDate());
    EXPECT_EQ(sale->Sell().Verb(), svAll);
    EXPECT_TRUE(sale->Keep().Active());
    EXPECT_EQ(sale->Keep().Verb(), svNumber);
    EXPECT_EQ(sale->Keep().Number(), static_cast<std::int32_t>(std::nearbyint(hoggets->FinalNumber())));
    EXPECT_EQ(sale->RuleType(), rtAboveWt);
    ASSERT_EQ(UserMessages.Count(), 1);
    EXPECT_EQ(UserMessages.Messages(0).Content(),
              QStringLiteral("A new \"All-Except\" sale has been added to the Hoggets mob\r\r"
                             "(to preserve Ewe mating numbers)."));

    events.UpdateLoopBreaker();
    EXPECT_EQ(events.All().CountByType(etSale), 1) << "one is enough";
    events.DeleteByType(etSale);
    Farm.SetSilent(true);
    events.UpdateLoopBreaker();
    EXPECT_EQ(events.All().CountByType(etSale), 1);
    // The messages were not cleared since the first sale, so a count still at one means that the
    // second sale was added without a word.
    EXPECT_EQ(UserMessages.Count(), 1) << "a silent farm tells nobody";
    UserMessages.Clear();

    // Weaning into a mob the dams do not depend on loops nothing, nor does
    // a year that does not repeat.
    events.DeleteByType(etSale);
    // The other mob stays set here. Changing the state alone is enough to open the loop, and
    // setting the state back closes it for the next check.
    ewes->SetOpenState(osNone);
    events.UpdateLoopBreaker();
    EXPECT_EQ(events.All().CountByType(etSale), 0);
    ewes->SetOpenState(osAged);
    Farm.General().SetLongTerm(false);
    events.UpdateLoopBreaker();
    EXPECT_EQ(events.All().CountByType(etSale), 0);
}

} // namespace
