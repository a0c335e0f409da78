/*
 * Tests what a mob's mating list answers about its dams on a date, and how it treats its matings
 * as a whole: counting movements by phase, correcting tail dates, moving by a year, converting
 * between dated and long-term runs, extending a run and undoing. The fixture's AddMating sets the
 * tail date from the birth date, so many expectations are given relative to those dates. The run
 * starts in July 2012. The extension tests use a second fixture with a template mob, where Extend
 * has to come before ExtendWeanMobs.
 */
#include "events/mating/MatingList.h"

#include "events/tests/MatingTesting.h"

#include <functional>

namespace {

class MatingList : public MatingFarm
{
protected:
    TMatingList& List() { return Mob->Matings(); }
    // A mating of the mob mated on the date, tailed Tail days after birth.
    TMating* AddMating(TMatingMob* AMob, TDateTime Mated, int Tail = 20)
    {
        TMating* mating = AMob->Matings().AddMating();
        mating->SetMateDate(Mated);
        mating->Birth().SetTailDate(mating->BirthDate() + Tail);
        return mating;
    }
    TMating* AddMating(TDateTime Mated, int Tail = 20) { return AddMating(Mob, Mated, Tail); }
    // A mob of a single age that ages from the other.
    TMatingMob* AddAgedMob(TMatingMob* From)
    {
        TMatingMob* mob = AddMob();
        mob->IsMixedAge = false;
        // With a single age and this open state, the other mob becomes the predecessor in a
        // long-term run; in a dated run the link adds no matings.
        mob->MobOpenState = osAged;
        mob->SetOtherMob(From);
        return mob;
    }
    // Every own mating's mate date, in list order.
    std::vector<TDateTime> MateDates()
    {
        std::vector<TDateTime> dates;
        for (int i = 0; i < List().Count(); ++i)
            dates.push_back(List().Matings(i)->MateDate());
        return dates;
    }
};

TEST_F(MatingList, ShortTermTheApparentMatingsAreTheOwnInDateOrder)
{
    TMating* later = AddMating(Day(2013, 3, 1));
    TMating* earlier = AddMating(Day(2012, 3, 1));
    TMatingMob* other = AddMob();
    AddMating(other, Day(2013, 1, 1));
    Mob->IsMixedAge = false;
    Mob->MobOpenState = osAged;
    Mob->SetOtherMob(other);

    TMatingYearList& apparent = List().Apparent();
    ASSERT_EQ(apparent.Count(), 2) << "no predecessor in a dated run";
    EXPECT_EQ(apparent.Items(0)->Mating(), earlier);
    EXPECT_EQ(apparent.Items(1)->Mating(), later);
    for (const auto& entry : apparent)
        EXPECT_EQ(entry->YearsBack(), 0);
    EXPECT_EQ(apparent.Items(0)->Code(), 'r');
    EXPECT_EQ(apparent.Items(0)->Name(), "Mating");
    EXPECT_EQ(List().Matings(0), later) << "the own matings keep their order";
}

TEST_F(MatingList, LongTermTheMobsItAgesFromAddTheirMatingsYearsBack)
{
    SetLongTerm(true);
    TMatingMob* c = Mob;
    c->IsMixedAge = false;
    // Mob b goes on from a, and a from c, so seen from b the mating of a lies one year back and
    // that of c two.
    TMatingMob* a = AddAgedMob(c);
    TMatingMob* b = AddAgedMob(a);
    TMating* ofC = AddMating(c, Day(2013, 4, 1));
    TMating* ofA = AddMating(a, Day(2013, 4, 1));
    TMating* ofB = AddMating(b, Day(2013, 4, 1));
    EXPECT_EQ(b->Predecessor1(), a);
    EXPECT_EQ(b->Predecessor2(), c);
    EXPECT_EQ(c->Predecessor1(), nullptr);
    EXPECT_EQ(a->Predecessor2(), nullptr);

    TMatingYearList& apparent = b->Matings().Apparent();
    ASSERT_EQ(apparent.Count(), 3);
    // Each mob was given a mating on 1 April 2013. MateDate takes off the years back, so c's
    // mating reads as 1 April 2011 here and the three come out in date order.
    const std::vector<std::tuple<TMating*, int, TDateTime>> expected = {
        {ofC, 2, Day(2011, 4, 1)}, {ofA, 1, Day(2012, 4, 1)}, {ofB, 0, Day(2013, 4, 1)}};
    for (int i = 0; i < 3; ++i) {
        const auto& [mating, years, date] = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(apparent.Items(i)->Mating(), mating) << i;
        EXPECT_EQ(apparent.Items(i)->YearsBack(), years) << i;
        EXPECT_EQ(apparent.Items(i)->Mating()->MateDate(), date) << i;
    }
    EXPECT_TRUE(b->Matings().IsPregnant(Day(2012, 4, 2))) << "the ewes were pregnant as mob A";
    EXPECT_EQ(a->Matings().Apparent().Count(), 2);
    // The years back are held by the mating and shared by the lists that show it: asking a's list
    // just before changed c's mating from 2 to 1. A date read from a predecessor's mating is
    // therefore good just for the list asked last.
    EXPECT_EQ(ofC->YearsBack(), 1) << "as the last list read it";

    // Asked again with nothing changed, the same entries answer.
    std::vector<const TMatingYear*> before;
    for (const auto& entry : b->Matings().Apparent())
        before.push_back(entry.get());
    std::vector<const TMatingYear*> after;
    for (const auto& entry : b->Matings().Apparent())
        after.push_back(entry.get());
    EXPECT_EQ(before, after);

    // Cutting the link from a to c has to put b's kept entries out of date, although b itself is
    // unchanged. What remains is b's own mating and that of a.
    a->MobOpenState = osNone;
    EXPECT_EQ(b->Matings().Apparent().Count(), 2) << "a mob that ages from none adds nothing";
}

TEST_F(MatingList, TheDamsStateOnADate)
{
    TMating* mating = AddMating(Day(2012, 3, 1));
    const TDateTime mated = mating->MateDate();
    const TDateTime born = mating->BirthDate();
    const TDateTime tailed = mating->Birth().TailDate();
    const TDateTime weaned = mating->WeanDate();
    ASSERT_EQ(tailed, born + 20);
    // Out of compatibility mode the Retro questions pass this mating over; switching the mode on
    // below makes the same dates answer.
    mating->SetCompatibilityMode(false);

    // These questions take the first day in and leave the last day out: the mate date is pregnant
    // and the birth date is not, the birth date is lactating and the wean date is not.
    // IsLactating1 differs in that it still counts the wean date.
    EXPECT_TRUE(List().IsPregnant(mated));
    EXPECT_FALSE(List().IsPregnant(born));
    EXPECT_TRUE(List().IsLactating(born));
    EXPECT_FALSE(List().IsLactating(weaned));
    EXPECT_TRUE(List().IsLactating1(weaned));
    EXPECT_TRUE(List().CouldBeLactating(born + 59));
    EXPECT_FALSE(List().IsPregnantRetro(mated));
    EXPECT_EQ(List().LactPctOn1(born), -1) << "no mating in compatibility mode";
    mating->SetCompatibilityMode(true);
    EXPECT_TRUE(List().IsPregnantRetro(mated));
    EXPECT_TRUE(List().IsLactatingRetro(born));
    EXPECT_FALSE(List().IsLactatingRetro(weaned));
    EXPECT_EQ(List().LactPctOn1(born), mating->LactPct());

    EXPECT_EQ(List().PregPctOn(mated), mating->Mate().PregPct());
    EXPECT_EQ(List().PregPctOn1(born), 0);
    EXPECT_EQ(List().LactPctOn(born), mating->Birth().TailPct());
    EXPECT_EQ(List().LactPctOn(weaned), 0);
    // The questions ending in On that return a mating go by the day before, so their spans are
    // shifted by one: lactating from born + 1 to weaned, before tailing from born + 1 to tailed,
    // before weaning from tailed + 1 to weaned. The last two therefore meet without overlapping.
    EXPECT_EQ(List().LactatingOn(born), nullptr) << "the day before birth";
    EXPECT_EQ(List().LactatingOn(born + 1), mating);
    EXPECT_EQ(List().LactatingOn(weaned), mating);
    EXPECT_EQ(List().LactatingOn(weaned + 1), nullptr);
    EXPECT_EQ(List().PreTailOn(born), nullptr);
    EXPECT_EQ(List().PreTailOn(born + 1), mating);
    EXPECT_EQ(List().PreTailOn(tailed), mating);
    EXPECT_EQ(List().PreTailOn(tailed + 1), nullptr);
    EXPECT_EQ(List().PreWeanOn(tailed), nullptr);
    EXPECT_EQ(List().PreWeanOn(tailed + 1), mating);
    EXPECT_EQ(List().PreWeanOn(weaned), mating);
    EXPECT_EQ(List().PreWeanOn(weaned + 1), nullptr);
    EXPECT_EQ(List().LactationDay(born + 10), 10);
    EXPECT_EQ(List().LactationDay(weaned), 0);
    EXPECT_EQ(List().PregnancyDay(mated + 5), 5);
    EXPECT_EQ(List().PregnancyDay(born), 0);
    EXPECT_EQ(List().LambLwtMaleOn(static_cast<int>(born) + 5),
              mating->LambLwtMaleOn(static_cast<int>(born) + 5));
    EXPECT_EQ(List().LambLwtFemaleOn(static_cast<int>(weaned)), 0);
    EXPECT_EQ(List().MaleLambLwg(born), mating->LactLWGMale());
    EXPECT_EQ(List().FemaleLambLwg(born - 1), 0);
    EXPECT_EQ(List().ConceptusWt(mated), 0) << "not pregnant the day before";

    // A later mating lactating at the same time answers the last-mating
    // questions; the first answers the first.
    TMating* second = AddMating(Day(2012, 3, 10));
    // Mated nine days later, the second is also born nine days later, so day 15 of the first is
    // day 6 of the second. Both are still before tailing then, yet PreTailOn answers with the
    // first.
    EXPECT_EQ(List().LactatingOn(born + 15), second);
    EXPECT_EQ(List().PreTailOn(born + 15), mating);
    EXPECT_EQ(List().LactationDay(born + 15), 15 - 9);
}

TEST_F(MatingList, AMixedAgeMobOfALongTermFarmAnswersForEveryYear)
{
    SetLongTerm(true);
    TMating* mating = AddMating(Day(2012, 3, 1));
    const TDateTime born = mating->BirthDate();
    // In a mixed-age mob the mating of 2012 stands for other years too: dates 12 and 24 months on
    // are matched to it, and the lactation day is counted from the birth date of the year asked
    // about.
    EXPECT_TRUE(List().IsLactating(IncMonth(born, 24) + 1));
    EXPECT_EQ(List().PreTailOn(IncMonth(born, 12) + 1), mating);
    EXPECT_EQ(List().LactationDay(IncMonth(born, 12) + 10), 10);
    Mob->IsMixedAge = false;
    EXPECT_FALSE(List().IsLactating(IncMonth(born, 24) + 1));
    EXPECT_EQ(List().PreTailOn(IncMonth(born, 12) + 1), nullptr);
}

// The pass's counts of a phase, all five movements.
std::int32_t Moved(const TMatingPhase& Phase)
{
    return Phase.WetSales().TempCount() + Phase.DrySales().TempCount() + Phase.WetPurchases().TempCount() +
           Phase.DryPurchases().TempCount() + Phase.Deaths().TempCount();
}

TEST_F(MatingList, MovementsCountInThePhasesThatCoverTheirDate)
{
    // Mated 1 March 2012, born in August after mid-winter, tailed 20 days
    // after birth.
    using TRecord = std::function<void(TMatingList&, TDateTime)>;
    const TRecord death = [](TMatingList& L, TDateTime D) { L.RecordDeathsOn(1, D); };
    // The flag of RecordSaleOn and RecordPurchaseOn is true for dry dams: further down, true lands
    // in DrySales and false in WetPurchases.
    const TRecord sale = [](TMatingList& L, TDateTime D) { L.RecordSaleOn(1, false, D); };
    const TRecord purchase = [](TMatingList& L, TDateTime D) { L.RecordPurchaseOn(1, true, D); };
    // The order must match that of the dates array below, which is indexed by these values.
    enum TStage
    {
        Mated,
        BeforeWinter,
        AfterWinter,
        Tailed,
        Weaned,
        AfterWeaning
    };
    struct Case
    {
        const char* What;
        TRecord Record;
        TStage At;
        std::int32_t Preg, LatePreg, Lact;
    };
    // A death counts with the phase that ends on its day, a sale or purchase with the one that
    // begins. On the mate date a death is outside pregnancy and a sale inside; on the tail date,
    // where the pregnancy phase ends, a death is still pregnancy's and a sale already lactation's.
    // On the wean date both count in lactation. Late pregnancy is part of pregnancy, so a movement
    // after mid-winter counts in both.
    const std::vector<Case> cases = {
        {"a death on the mate date", death, Mated, 0, 0, 0},
        {"a sale on the mate date", sale, Mated, 1, 0, 0},
        {"a purchase on the mate date", purchase, Mated, 1, 0, 0},
        {"a death before mid-winter", death, BeforeWinter, 1, 0, 0},
        {"a death after mid-winter", death, AfterWinter, 1, 1, 0},
        {"a sale after mid-winter", sale, AfterWinter, 1, 1, 0},
        {"a death on the tail date", death, Tailed, 1, 1, 0},
        {"a sale on the tail date", sale, Tailed, 0, 0, 1},
        {"a purchase on the tail date", purchase, Tailed, 0, 0, 1},
        {"a death on the wean date", death, Weaned, 0, 0, 1},
        {"a sale on the wean date", sale, Weaned, 0, 0, 1},
        {"a death after weaning", death, AfterWeaning, 0, 0, 0},
    };
    for (const Case& c : cases) {
        List().DeleteAll();
        TMating* mating = AddMating(Day(2012, 3, 1));
        const TDateTime winter = mating->Mate().MidWinterDate();
        ASSERT_EQ(winter, Day(2012, 7, 1));
        const std::array<TDateTime, 6> dates = {mating->MateDate(), winter - 1,
                                                winter + 1,         mating->Birth().TailDate(),
                                                mating->WeanDate(), mating->WeanDate() + 1};
        c.Record(List(), dates.at(c.At));
        EXPECT_EQ(Moved(mating->Numbers().Preg()), c.Preg) << c.What;
        EXPECT_EQ(Moved(mating->Numbers().LatePreg()), c.LatePreg) << c.What;
        EXPECT_EQ(Moved(mating->Numbers().Lact()), c.Lact) << c.What;
    }

    // This is the mating of the last case, whose death fell outside the phases, so its counts are
    // still zero.
    TMating* mating = List().Matings(0);
    List().RecordSaleOn(2, true, mating->MateDate());
    List().RecordPurchaseOn(3, false, mating->MateDate());
    EXPECT_EQ(mating->Numbers().Preg().DrySales().TempCount(), 2);
    EXPECT_EQ(mating->Numbers().Preg().WetPurchases().TempCount(), 3);

    // A mixed-age mob of a long-term farm counts a date of any year.
    SetLongTerm(true);
    const TDateTime tailed = mating->Birth().TailDate();
    List().RecordDeathsOn(4, IncMonth(tailed, 12));
    EXPECT_EQ(mating->Numbers().Preg().Deaths().TempCount(), 4);
    EXPECT_EQ(mating->Numbers().Lact().Deaths().TempCount(), 0) << "the tail date is pregnancy's";
}

TEST_F(MatingList, LongTermRunsPoolTheMovementsOfTheMatingsOutOfCompatibilityMode)
{
    TMating* first = AddMating(Day(2012, 3, 1));
    TMating* second = AddMating(Day(2013, 3, 1));
    TMating* compat = AddMating(Day(2011, 3, 1));
    first->SetCompatibilityMode(false);
    second->SetCompatibilityMode(false);
    first->Numbers().Preg().Deaths().SetTempCount(3);
    second->Numbers().Preg().Deaths().SetTempCount(4);
    compat->Numbers().Preg().Deaths().SetTempCount(5);
    first->Numbers().Lact().WetSales().SetTempCount(2);
    second->Numbers().LatePreg().DryPurchases().SetTempCount(1);
    // The pool is taken movement by movement: 3 and 4 pregnancy deaths become 7 in both matings,
    // and a figure set in one of them, such as the 2 wet sales, is given to the other as well. The
    // mating left in compatibility mode keeps its 5.
    List().CombineCounts();
    for (TMating* pooled : {first, second}) {
        EXPECT_EQ(pooled->Numbers().Preg().Deaths().TempCount(), 7);
        EXPECT_EQ(pooled->Numbers().Lact().WetSales().TempCount(), 2);
        EXPECT_EQ(pooled->Numbers().LatePreg().DryPurchases().TempCount(), 1);
        EXPECT_EQ(pooled->Numbers().Preg().WetSales().TempCount(), 0);
    }
    EXPECT_EQ(compat->Numbers().Preg().Deaths().TempCount(), 5);

    // UpdateCounts carries the pass's TempCount over to ModelCount; ResetCounts then clears
    // TempCount.
    List().UpdateCounts();
    EXPECT_EQ(first->Numbers().Preg().Deaths().ModelCount(), 7) << "over the apparent matings";
    first->Numbers().Preg().Deaths().SetTempCount(1);
    List().ResetCounts();
    EXPECT_EQ(first->Numbers().Preg().Deaths().TempCount(), 0);
}

TEST_F(MatingList, PastMatingsTakeTheMatedCountOfTheLastObservedMating)
{
    SetLongTerm(true);
    TMating* observed = AddMating(Day(2012, 3, 1));
    TMating* past = AddMating(Day(2011, 3, 1));
    TMating* known = AddMating(Day(2010, 3, 1));
    observed->Numbers().Mate().SetModelCount(100);
    observed->Numbers().Mate().SetCountKnown(true);
    // Two observed counts tell a choice by list order from a choice by date: the 80 belongs to the
    // earliest mating but stands last in the list.
    known->Numbers().Mate().SetModelCount(80);
    known->Numbers().Mate().SetCountKnown(true);
    past->SetNewPastMating(true);
    known->SetNewPastMating(true);

    Mob->IsMixedAge = false;
    List().UpdatePastMatings();
    EXPECT_TRUE(past->NewPastMating()) << "only for a mixed-age mob";

    Mob->IsMixedAge = true;
    // A past mating without an observed count gets the 80 as its user count; -1 means that no user
    // count is set. The flag is cleared whether or not a count was given, so that the mating is
    // not treated as new again.
    List().UpdatePastMatings();
    EXPECT_EQ(past->Numbers().Mate().UserCount(), 80) << "the last observed in list order";
    EXPECT_EQ(past->Numbers().Mate().MatedCount(), 80);
    EXPECT_FALSE(past->NewPastMating());
    EXPECT_EQ(known->Numbers().Mate().UserCount(), -1) << "its own count is observed";
    EXPECT_EQ(known->Numbers().Mate().MatedCount(), 80);
    EXPECT_FALSE(known->NewPastMating());
}

TEST_F(MatingList, TailingIsBroughtBetweenMatingAndWeaning)
{
    struct Case
    {
        const char* What;
        int TailMonths;   // from birth
        int TailDays;     // and days
        int ExpectMonths; // the tail date read back, from birth
        int ExpectDays;
    };
    const std::vector<Case> cases = {
        {"a tail date within 120 days of birth stays", 0, 30, 0, 30},
        {"a tail date before mating moves a year on", -12, 30, 0, 30},
        {"a tail date after weaning moves a year back", 12, 30, 0, 30},
        {"a tail date on the birth date is a month after it", 0, 0, 1, 0},
        {"a tail date too far after birth is a month after it", 0, 130, 1, 0},
    };
    for (const Case& c : cases) {
        List().DeleteAll();
        TMating* mating = AddMating(Day(2012, 3, 1));
        // With 200 lactation days, weaning stays beyond a tail date 130 days after birth, so that
        // case meets the limit on the distance from birth and not the correction for tailing after
        // weaning.
        mating->SetLactDays(c.TailDays > 60 ? 200 : 90);
        const TDateTime born = mating->BirthDate();
        mating->Birth().SetTailDate(IncMonth(born, c.TailMonths) + c.TailDays);
        List().FixTailingDates();
        EXPECT_EQ(mating->Birth().TailDate(), IncMonth(born, c.ExpectMonths) + c.ExpectDays) << c.What;
    }
}

TEST_F(MatingList, AWrapMovesEveryMatingAYearBackAndCopiesTheLatest)
{
    TMating* mating = AddMating(Day(2013, 3, 1), 25);
    mating->Numbers().Mate().SetUserCount(120);
    const TDateTime scanned = mating->Scan().ScanDate();
    // The mating object itself goes back to 2012. The copy, appended after it, takes over the old
    // mate date with its scan and tail dates and the user count, but gets a UniqueID of its own.
    List().Wrap();
    ASSERT_EQ(List().Count(), 2);
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2012, 3, 1), Day(2013, 3, 1)}));
    TMating* copy = List().Matings(1);
    EXPECT_EQ(copy->Numbers().Mate().UserCount(), 120);
    EXPECT_EQ(copy->Scan().ScanDate(), scanned) << "the stages move with the mating";
    EXPECT_EQ(copy->Birth().TailDate(), copy->BirthDate() + 25);
    EXPECT_NE(copy->UniqueID(), mating->UniqueID());

    // Moved to more than two years before the run, a mating goes.
    List().DeleteAll();
    AddMating(Day(2011, 6, 2));
    // Two years before the run is 1 July 2010: a mating of 2 June 2011 moves to 2 June 2010 and is
    // dropped, one of 2 July 2011 moves to 2 July 2010 and stays. The copy at the old date is made
    // in both cases.
    List().Wrap();
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2011, 6, 2)}));
    List().DeleteAll();
    AddMating(Day(2011, 7, 2));
    List().Wrap();
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2010, 7, 2), Day(2011, 7, 2)}));

    List().DeleteAll();
    List().Wrap();
    EXPECT_EQ(List().Count(), 0);
}

TEST_F(MatingList, BackToDatedRunsTheFirstMatingIsCopiedIntoEarlierYears)
{
    struct Case
    {
        TSpecies Species;
        std::vector<TDateTime> Dates;
    };
    const std::vector<Case> cases = {
        {spSheep, {Day(2013, 3, 1), Day(2012, 3, 1)}},
        {spDeer, {Day(2013, 3, 1), Day(2012, 3, 1)}},
        {spBeef, {Day(2013, 3, 1), Day(2012, 3, 1), Day(2011, 3, 1)}},
    };
    for (const Case& c : cases) {
        List().DeleteAll();
        // The class decides what AddMating makes, so it is set after the previous species' matings
        // are gone and before the new one is added.
        List().SetMatingClass(TestMatingClass(c.Species));
        TMating* mating = AddMating(Day(2013, 3, 1));
        mating->Birth().SetTailDate(mating->MateDate() - 5);
        // Sheep and deer get one earlier year and beef two. The copies follow the original, so the
        // dates run backwards in the list.
        List().ConvertToShortTerm();
        EXPECT_EQ(MateDates(), c.Dates) << c.Species;
        for (int i = 0; i < List().Count(); ++i) {
            TMating* m = List().Matings(i);
            EXPECT_GT(m->Birth().TailDate(), m->MateDate()) << "tailing made right";
        }
    }
    List().DeleteAll();
    List().ConvertToShortTerm();
    EXPECT_EQ(List().Count(), 0);
}

TEST_F(MatingList, ToALongTermFarmAMixedAgeMobKeepsTheMatingsShown)
{
    TMatingMob* lambs = AddMob();
    TMating* before = AddMating(Day(2012, 3, 1));
    TMating* shown = AddMating(Day(2012, 8, 1));
    TMating* last = AddMating(Day(2013, 3, 1));
    // The test names a wean mob for this mating alone. The last mating takes it over in the
    // conversion, on the female side only, since no male mob was named.
    shown->Wean().SetMobFemale(lambs);
    shown->Mate().SetPregNumUser(90);
    shown->Birth().SetTailNumUser(80);
    shown->Wean().SetWeanNumUser(75);
    // User figures given as numbers are turned back into rates: the fields become breeding
    // efficiency, tail loss and wean loss, and the mating's amount is set to -1, so the 90 does
    // not live on as a percentage.
    List().ConvertToLongTerm();
    EXPECT_EQ(List().IndexOf(before), -1) << "mated before the display range";
    ASSERT_EQ(List().Count(), 2);
    EXPECT_EQ(last->Wean().MobFemale(), lambs) << "the remembered wean mob";
    EXPECT_EQ(last->Wean().MobMale(), nullptr);
    EXPECT_EQ(shown->Mate().UserField(), ufBreedEffic);
    EXPECT_EQ(shown->Mate().UserAmount(), -1);
    EXPECT_EQ(shown->Birth().UserField(), ufTailLoss);
    EXPECT_EQ(shown->Wean().UserField(), ufWeanLoss);

    // A mob of a single age that ages from none keeps them all.
    TMatingMob* young = AddMob();
    young->IsMixedAge = false;
    AddMating(young, Day(2011, 3, 1));
    young->Matings().ConvertToLongTerm();
    EXPECT_EQ(young->Matings().Count(), 1);
}

TEST_F(MatingList, DroppingMonthsFreezesTheCountsOfStagesBeforeThem)
{
    TMating* tailedBefore = AddMating(Day(2012, 3, 1));
    TMating* matedBefore = AddMating(Day(2012, 8, 1));
    for (TMating* m : {tailedBefore, matedBefore}) {
        TMatingNumbers& n = m->Numbers();
        n.Mate().SetModelCount(100);
        n.Mate().SetCountKnown(true);
        n.Preg().WetSales().SetModelCount(3);
        n.MateWt().SetModelWeight(60);
        n.MateWt().SetWeightKnown(true);
        n.Tail().SetModelCount(95);
        n.Tail().SetCountKnown(true);
        n.Lact().Deaths().SetModelCount(2);
    }
    // The two tail dates must lie on either side of 1 January 2013, passed as 201301 below, or the
    // tailing checks would not tell the two matings apart.
    ASSERT_LT(tailedBefore->Birth().TailDate(), Day(2013, 1, 1));
    ASSERT_GE(matedBefore->Birth().TailDate(), Day(2013, 1, 1));

    SetLongTerm(true);
    List().DropBefore1(201301);
    EXPECT_EQ(matedBefore->Numbers().Mate().UserCount(), -1) << "nothing in a long-term farm";
    SetLongTerm(false);
    // Freezing turns the model's figure into a user figure and clears the known flag: 100 mated, 3
    // wet sales, a weight of 60. The tailing and lactation figures follow just where tailing came
    // before January 2013.
    List().DropBefore1(201301);
    for (TMating* m : {tailedBefore, matedBefore}) {
        const TMatingNumbers& n = m->Numbers();
        EXPECT_EQ(n.Mate().UserCount(), 100);
        EXPECT_FALSE(n.Mate().CountKnown());
        EXPECT_EQ(n.Preg().WetSales().UserCount(), 3);
        EXPECT_EQ(n.Preg().Deaths().UserCount(), 0);
        EXPECT_EQ(n.MateWt().UserWeight(), 60);
        EXPECT_FALSE(n.MateWt().WeightKnown());
    }
    EXPECT_EQ(tailedBefore->Numbers().Tail().UserCount(), 95);
    EXPECT_FALSE(tailedBefore->Numbers().Tail().CountKnown());
    EXPECT_EQ(tailedBefore->Numbers().Lact().Deaths().UserCount(), 2);
    EXPECT_EQ(matedBefore->Numbers().Tail().UserCount(), -1) << "tailed after the new start";
    EXPECT_TRUE(matedBefore->Numbers().Tail().CountKnown());
}

// Prepares a run of 24 months in which Ewes goes on as Model, whose mating of August 2012 is
// weaned into Lambs. The work is done in the constructor, so it relies on the base classes having
// made Mob and Farm in their constructors and not in SetUp, which runs later.
class MatingListExtend : public MatingList
{
protected:
    MatingListExtend()
    {
        Model = Mob;
        Lambs = AddMob();
        Lambs->IsMixedAge = false;
        Lambs->Names().SetByCode(201207, QStringLiteral("Lambs"));
        ModelMating = AddMating(Model, Day(2012, 8, 1), 30);
        ModelMating->Scan().SetScanDate(ModelMating->MateDate() + 70);
        ModelMating->Wean().SetMobFemale(Lambs);
        ModelMating->Wean().SetMobMale(Lambs);
        AddMating(Model, Day(2013, 8, 1)); // in the second year: not copied
        // The run gets its second year here; the 12 that the tests pass to Extend is the number of
        // months before the new ones.
        Cal().Run().SetCount(24);
        Ewes = AddMob();
        Ewes->SetExtendTemplate(Model);
    }
    TCalendar& Cal() { return *Farm.OwnCalendar(); }

    TMatingMob* Model = nullptr;
    TMatingMob* Lambs = nullptr;
    TMatingMob* Ewes = nullptr;
    TMating* ModelMating = nullptr;
};

TEST_F(MatingListExtend, TheTemplatesMatingsOfTheNewMonthsAreCopiedAYearLater)
{
    ModelMating->Numbers().Mate().SetUserCount(110);
    // The template's mating of August 2012 is copied twelve months on with its stages: scanned
    // after 70 days, tailed 30 days after birth. The wean mobs stay empty, because Lambs belongs
    // to the first year's young; ExtendWeanMobs fills them in as a separate step.
    Ewes->Matings().Extend(12);
    ASSERT_EQ(Ewes->Matings().Count(), 1);
    TMating* copy = Ewes->Matings().Matings(0);
    EXPECT_EQ(copy->MateDate(), Day(2013, 8, 1));
    EXPECT_EQ(copy->Scan().ScanDate(), Day(2013, 8, 1) + 70);
    EXPECT_EQ(copy->Birth().TailDate(), copy->BirthDate() + 30);
    EXPECT_EQ(copy->LactDays(), ModelMating->LactDays());
    EXPECT_EQ(copy->Numbers().Mate().UserCount(), 110);
    EXPECT_EQ(copy->Wean().MobFemale(), nullptr) << "weaned in the new months";
    EXPECT_EQ(copy->Wean().MobMale(), nullptr);
    EXPECT_EQ(ModelMating->Wean().MobFemale(), Lambs);

    TMatingMob* single = AddMob();
    single->Matings().Extend(12);
    EXPECT_EQ(single->Matings().Count(), 0) << "no template";
    SetLongTerm(true);
    TMatingMob* longTerm = AddMob();
    longTerm->SetExtendTemplate(Model);
    longTerm->Matings().Extend(12);
    EXPECT_EQ(longTerm->Matings().Count(), 0) << "nothing in a long-term farm";
}

TEST_F(MatingListExtend, TheActualForgetsTheRecordedFiguresOfTheCopies)
{
    ModelMating->Mate().SetPregPctActual(130);
    ModelMating->Birth().SetTailNumActual(90);
    ModelMating->Wean().SetWeanNumActual(85);
    ModelMating->Wean().SetWtFemaleActual(30);
    ModelMating->Wean().SetWtMaleActual(32);
    TMatingMobList actualMobs(Farm.Plans().Actual(), ClassOf<TMatingMob>());
    TMatingMob* actual = actualMobs.AddItem();
    actual->SetExtendTemplate(Model);
    actual->Matings().Extend(12);
    Ewes->Matings().Extend(12);
    TMating* recorded = actual->Matings().Matings(0);
    EXPECT_EQ(recorded->Mate().PregPctActual(), -1);
    EXPECT_EQ(recorded->Birth().TailNumActual(), -1);
    EXPECT_EQ(recorded->Wean().WeanNumActual(), -1);
    EXPECT_EQ(recorded->Wean().WtFemaleActual(), 0);
    EXPECT_EQ(recorded->Wean().WtMaleActual(), 0);
    EXPECT_EQ(Ewes->Matings().Matings(0)->Wean().WeanNumActual(), 85) << "the Plan keeps them";
}

TEST_F(MatingListExtend, NewWeaningsGoToTheYoungMobsMadeForThem)
{
    TMatingMob* oldLambs = AddMob();
    oldLambs->IsMixedAge = false;
    TMatingMob* young = AddMob();
    young->IsMixedAge = false;
    young->MobStartAge = -12;
    // To be chosen, a mob must have the old wean mob as its template and be under 12 months old in
    // the month of weaning. Of the other mobs made here, tooOld fails on its age, and other, set
    // to the same start age as young, on its template.
    young->SetExtendTemplate(Lambs);
    TMatingMob* tooOld = AddMob();
    tooOld->IsMixedAge = false;
    tooOld->SetExtendTemplate(Lambs);
    TMatingMob* other = AddMob();
    other->IsMixedAge = false;
    other->MobStartAge = -12;
    other->SetExtendTemplate(Model);

    Ewes->Matings().Extend(12);
    TMating* copy = Ewes->Matings().Matings(0);
    const int code = copy->Wean().MonthCode();
    ASSERT_TRUE(Cal().InExtendedPart(12, copy->WeanDate()));
    ASSERT_LT(young->Age1(code), 12);
    ASSERT_GE(tooOld->Age1(code), 12);
    Ewes->Matings().ExtendWeanMobs(12);
    EXPECT_EQ(copy->Wean().MobFemale(), young);
    EXPECT_EQ(copy->Wean().MobMale(), young);

    copy->Wean().SetMobFemale(oldLambs);
    Ewes->Matings().ExtendWeanMobs(12);
    EXPECT_EQ(copy->Wean().MobFemale(), young) << "a wean mob of a year or more is replaced";
}

// Heifers that go on as an older mob that weaned nothing wean their first
// young where their own young of the first year went, into the young mob
// of the new year.
TEST_F(MatingListExtend, AMobGoingOnAsOneThatWeanedNothingWeansWhereItsOwnYoungWent)
{
    TMatingMob* heifers = AddMob();
    heifers->IsMixedAge = false;
    TMating* weanedFirst = AddMating(heifers, Day(2012, 8, 1));
    weanedFirst->Wean().SetMobFemale(Lambs);
    weanedFirst->Wean().SetMobMale(Lambs);
    TMating* weanedNext = AddMating(heifers, Day(2013, 2, 1));
    ASSERT_TRUE(Cal().InFirstYear(weanedFirst->WeanDate()));
    ASSERT_TRUE(Cal().InExtendedPart(12, weanedNext->WeanDate()));
    TMatingMob* older = AddMob();
    older->IsMixedAge = false;
    // The older mob has no matings, so Extend copies none and there is no template weaning to
    // follow. The way taken instead leads from weanedFirst to Lambs, and from there to the mob
    // whose template is Lambs, which is young.
    heifers->SetExtendTemplate(older);
    TMatingMob* young = AddMob();
    young->IsMixedAge = false;
    young->MobStartAge = -12;
    young->SetExtendTemplate(Lambs);

    heifers->Matings().Extend(12);
    heifers->Matings().ExtendWeanMobs(12);
    EXPECT_EQ(weanedNext->Wean().MobFemale(), young);
    EXPECT_EQ(weanedNext->Wean().MobMale(), young);
    EXPECT_EQ(weanedFirst->Wean().MobFemale(), Lambs) << "the first year's weaning stays";
}

TEST_F(MatingList, ChangesAreUndone)
{
    TMating* mating = AddMating(Day(2013, 3, 1));
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Mob->SaveSnapshot();
    // Without this step the changes below would carry the same time as the snapshot, and the
    // moment passed to Undo would not tell them apart.
    Clock.AdvanceSeconds(1);
    List().Wrap();
    AddMating(Day(2012, 1, 1));
    ASSERT_EQ(List().Count(), 3);
    Mob->Undo(moment);
    ASSERT_EQ(List().Count(), 1);
    // The original object comes back, not an equal copy, so the pointer held since before the
    // changes still refers to the list's mating.
    EXPECT_EQ(List().Matings(0), mating);
    EXPECT_EQ(mating->MateDate(), Day(2013, 3, 1));
    EXPECT_EQ(List().Apparent().Count(), 1);
}

TEST_F(MatingList, DairyMobsHaveNoMatingClass)
{
    List().SetMatingClass(nullptr);
    // Without a class there is nothing to create, so both calls return null and the list stays
    // empty; a caller of AddMating has to allow for that.
    EXPECT_EQ(List().AddMating(), nullptr);
    EXPECT_EQ(List().AddItem(), nullptr);
    EXPECT_EQ(List().Count(), 0);
}

TEST_F(MatingList, TheOwnMatingsAllChangeTogether)
{
    TMating* inRun = AddMating(Day(2012, 9, 1));
    TMating* post = AddMating(Day(2013, 7, 1));
    TMating* inactive = AddMating(Day(2012, 10, 1));
    inactive->SetOldMated(false);
    inRun->Numbers().Mate().SetUserCount(100);
    List().Scale(1.5);
    EXPECT_EQ(inRun->Numbers().Mate().UserCount(), 150);
    List().MarkThatWeanEventsHaveBeenCreated();
    EXPECT_TRUE(post->Wean().HasEvents());
    List().MoveYear(-1);
    EXPECT_EQ(inRun->MateDate(), Day(2011, 9, 1));
    // The dates are put back before the deletions because post is told by its date: 1 July 2013 is
    // the first day after a run of 12 months from July 2012.
    List().MoveYear(1);
    List().DeleteInactiveMatings();
    List().DeletePostMatings();
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2012, 9, 1)}));
    EXPECT_EQ(List().VisibleCount(), 1);
    EXPECT_EQ(List().VisibleMatings(0), inRun);
    EXPECT_EQ(List().VisibleMatings(1), nullptr);
    EXPECT_TRUE(List().AnyOverrides());
    List().ResetAllNumbers();
    EXPECT_FALSE(List().AnyOverrides());
    inRun->SetConverted(true);
    List().ClearConvertedFlags();
    EXPECT_FALSE(inRun->Converted());
}

} // namespace
