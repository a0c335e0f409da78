/*
 * Pins down how a mating derives its dates, states, weights and losses, and how its stages follow
 * it. The tests run on the MatingFarm fixture, whose run is July 2012 to June 2013, and MakeMating
 * gives a fresh mating of the fixture's first mob unless another owner is passed. The mating date
 * is the root: mean conception, scanning, birth, tailing and weaning are worked out from it. Most
 * expected values are therefore offsets from dates read at the start of a test, before anything is
 * changed. Later tests cover the caches, scaling, the copy to an earlier year and undo.
 */
#include "events/mating/Mating.h"

#include "events/tests/MatingTesting.h"

namespace {

using Mating = MatingFarm;

// The default sheep mating of the run from July 2012: mated 16 April 2013,
// 17 days to the mean conception and 147 of gestation.
constexpr int SheepBirthDays = 17 + 147;

// The run starts in July, after the sheep's mating month, so the test mating falls in April of the
// following year. From 16 April 2013 the chain is: mean conception 3 May, birth 27 September,
// weaning 26 December.
TEST_F(Mating, ASheepMatingIsMadeInTheRunsYear)
{
    auto mating = MakeMating();
    EXPECT_EQ(mating->Code(), 'R');
    EXPECT_EQ(mating->MateDate(), Day(2013, 4, 16));
    EXPECT_EQ(mating->MeanMateDate(), Day(2013, 4, 16) + 17);
    EXPECT_EQ(mating->BirthDate(), Day(2013, 4, 16) + SheepBirthDays);
    EXPECT_EQ(mating->WeanDate(), mating->BirthDate() + 90);
    EXPECT_EQ(mating->WeanDateInt(), static_cast<int>(mating->WeanDate()));
    EXPECT_EQ(mating->LactDays1(), 90);
    EXPECT_EQ(mating->Scan().ScanDate(), Day(2013, 4, 16) + 90);
    // Tailing is a calendar month after birth, not a fixed number of days: 27 September gives 27
    // October.
    EXPECT_EQ(mating->Birth().TailDate(), IncMonth(mating->BirthDate(), 1));
    EXPECT_TRUE(mating->OldMated());
    EXPECT_EQ(mating->YearsBack(), 0);
    EXPECT_EQ(mating->DatedCaption(), "16 Apr 13 Mated");
    EXPECT_EQ(mating->WeanDamWt(), 50) << "the usual weight of a ewe";
}

// Each call makes a new mating, so the first takes the default setting and the second is made
// after the setting is stored.
TEST_F(Mating, NewMatingsAreInCompatibilityModeUnlessTheModesAreShown)
{
    EXPECT_TRUE(MakeMating()->CompatibilityMode());
    RuveloPersist().SetAsBool(QStringLiteral("ShowMatingModes"), true);
    EXPECT_FALSE(MakeMating()->CompatibilityMode());
}

TEST_F(Mating, TheActualScenarioScansItsMatings)
{
    EXPECT_FALSE(MakeMating()->Scan().Scanned()) << "a mating of the Plan";
    // The list's parent is the Actual, so a mating in one of its mobs belongs to the Actual, while
    // the fixture's own mob belongs to the Plan.
    TMatingMobList actualMobs(Farm.Plans().Actual(), ClassOf<TMatingMob>());
    TMatingMob* actualMob = actualMobs.AddItem();
    EXPECT_TRUE(MakeMating(spSheep, actualMob)->Scan().Scanned());
    // The farm is declared before the mob so that it is destroyed after it; the mob's parent is a
    // plan inside this farm.
    TFarm single;
    single.Plans().Normalise(false);
    TTestMob mob(single.Plans().Plan());
    EXPECT_FALSE(TTestMating(&mob).Scan().Scanned()) << "a farm without an Actual";
}

// YearsBack is a shift between the dates a mating shows and the dates it stores. Getters take 12
// months off for each year back and setters add them again, so a caller works throughout in the
// shifted year.
TEST_F(Mating, YearsBackMovesEveryDateAYearEarlier)
{
    auto mating = MakeMating();
    const TDateTime mated = mating->MateDate();
    const TDateTime scanned = mating->Scan().ScanDate();
    const TDateTime tailed = mating->Birth().TailDate();
    const TDateTime born = mating->BirthDate();
    const TDateTime weaned = mating->WeanDate();
    mating->SetYearsBack(1);
    EXPECT_EQ(mating->MateDate(), IncMonth(mated, -12));
    EXPECT_EQ(mating->Scan().ScanDate(), IncMonth(scanned, -12));
    EXPECT_EQ(mating->Birth().TailDate(), IncMonth(tailed, -12));
    EXPECT_EQ(mating->BirthDate(), IncMonth(born, -12));
    EXPECT_EQ(mating->WeanDate(), IncMonth(weaned, -12));
    EXPECT_TRUE(mating->IsLactating(IncMonth(born, -12) + 1));
    // With one year back the lactation runs from 27 September to 26 December 2012, so the day
    // after the unshifted birth, 28 September 2013, lies outside it.
    EXPECT_FALSE(mating->IsLactating(born + 1));

    // A date set while the shift is on is read as a shifted date: 1 March 2012 is stored as 1
    // March 2013.
    mating->SetMateDate(Day(2012, 3, 1));
    EXPECT_EQ(mating->StoredMateDate(), Day(2013, 3, 1));
    mating->Birth().SetTailDate(Day(2012, 8, 30));
    EXPECT_EQ(mating->Birth().StoredTailDate(), Day(2013, 8, 30));
    mating->Scan().SetScanDate(Day(2012, 5, 1));
    // Taking the shift away shows the stored scan date, which is a year later than the one just
    // set.
    mating->SetYearsBack(0);
    EXPECT_EQ(mating->Scan().ScanDate(), Day(2013, 5, 1));
}

// A new mating date restarts what was derived from or recorded for the old one. The scan date set
// by hand, 50 days after mating, is replaced by the usual 90 days, here 30 May 2013, and the
// mating weight goes back to zero and unknown.
TEST_F(Mating, SettingTheMatingDateMovesTheStagesWithIt)
{
    auto mating = MakeMating();
    mating->Scan().SetScanDate(mating->MateDate() + 50);
    mating->Numbers().MateWt().SetModelWeight(60);
    mating->Numbers().MateWt().SetWeightKnown(true);
    mating->SetMateDate(Day(2013, 3, 1));
    EXPECT_EQ(mating->Scan().ScanDate(), Day(2013, 3, 1) + 90) << "the scan date starts again";
    const TDateTime birth = mating->BirthDate();
    // The birth moves to 12 August 2013. The tail date must stay between the birth and four months
    // after it, so the test checks this range and no exact day.
    EXPECT_GE(mating->Birth().TailDate(), birth);
    EXPECT_LE(mating->Birth().TailDate(), IncMonth(birth, 4));
    EXPECT_EQ(mating->Numbers().MateWt().ModelWeight(), 0) << "the run's weight is forgotten";
    EXPECT_FALSE(mating->Numbers().MateWt().WeightKnown());

    // Setting the date it already has must not count as a move, or a repeated call would lose the
    // weight.
    mating->Numbers().MateWt().SetModelWeight(60);
    mating->SetMateDate(Day(2013, 3, 1));
    EXPECT_EQ(mating->Numbers().MateWt().ModelWeight(), 60) << "the same date changes nothing";
}

// BirthDate is not a plain getter: when the tail date is zero, reading the birth date fills it in.
TEST_F(Mating, ReadingTheBirthDateDatesAMissingTailingAMonthLater)
{
    auto mating = MakeMating();
    mating->Birth().SetTailDate(0);
    // The birth date has to be read before the tail date here, because that read supplies the
    // missing value.
    const TDateTime birth = mating->BirthDate();
    EXPECT_EQ(mating->Birth().TailDate(), IncMonth(birth, 1));
}

TEST_F(Mating, AWeanDateOutsideTheYearAfterBirthIsIgnored)
{
    auto mating = MakeMating();
    const TDateTime birth = mating->BirthDate();
    struct Case
    {
        int Days, LactDays;
    };
    // The cases share one mating, so their order matters. 100 days is accepted; 365 and -1 are
    // ignored and leave the 100 standing; 364 and 0 are the two ends of the accepted range.
    for (const Case& c : {Case{100, 100}, Case{365, 100}, Case{-1, 100}, Case{364, 364}, Case{0, 0}}) {
        mating->SetWeanDate(birth + c.Days);
        EXPECT_EQ(mating->LactDays(), c.LactDays) << c.Days;
    }
}

// The states are half-open spans that meet without a gap. Pregnancy runs from the mating date
// itself, not the mean conception, up to the day before birth. Lactation starts on the birth date
// and stops before the wean date; its first part ends the day before tailing and its second begins
// on the tail date.
TEST_F(Mating, TheDamsStateOnADate)
{
    auto mating = MakeMating();
    const TDateTime mated = mating->MateDate();
    const TDateTime born = mating->BirthDate();
    const TDateTime tailed = mating->Birth().TailDate();
    const TDateTime weaned = mating->WeanDate();
    EXPECT_FALSE(mating->IsPregnant(mated - 1));
    EXPECT_TRUE(mating->IsPregnant(mated));
    EXPECT_TRUE(mating->IsPregnantB(born - 1));
    EXPECT_FALSE(mating->IsPregnant(born));
    EXPECT_TRUE(mating->IsLactating(born));
    EXPECT_TRUE(mating->IsLactating(weaned - 1));
    EXPECT_FALSE(mating->IsLactating(weaned)) << "the wean date is not lactation";
    EXPECT_TRUE(mating->IsLactating1(weaned)) << "but it is the last day of it";
    EXPECT_FALSE(mating->IsLactating1(weaned + 1));
    EXPECT_TRUE(mating->IsLactating1B(tailed - 1));
    EXPECT_FALSE(mating->IsLactating1B(tailed));
    EXPECT_TRUE(mating->IsLactating2B(tailed));
    EXPECT_FALSE(mating->IsLactating2B(weaned));
    // The later limit for a dam that could be lactating is 60 days after birth, although weaning
    // is at 90.
    EXPECT_TRUE(mating->CouldBeLactating(born + 59));
    EXPECT_FALSE(mating->CouldBeLactating(born + 60));
    // Tailing is 30 days after birth, so day 60 after it is also the wean date, 26 December.
    EXPECT_TRUE(mating->CouldBeLactating2(tailed + 59));
    EXPECT_FALSE(mating->CouldBeLactating2(tailed + 60));
    // A short lactation brings the limit forward: weaning at day 20 plus 30 days is day 50, the
    // first day that no longer counts.
    mating->SetLactDays(20);
    EXPECT_FALSE(mating->CouldBeLactating(born + 50)) << "30 days after weaning at most";
    mating->SetLactDays(90);

    // The days are counted from the mean conception, 17 days after the mating date, and do not go
    // below zero: day 40 gives 23 and day 10 gives 0.
    EXPECT_EQ(mating->DaysSinceMating(mated + 40), 40 - 17);
    EXPECT_EQ(mating->DaysSinceMating(mated + 10), 0) << "before the mean conception";
    EXPECT_EQ(mating->DaysSinceBirth(born + 33), 33);
    // After weaning the count since birth falls back to zero and does not go on growing.
    EXPECT_EQ(mating->DaysSinceBirth(weaned + 1), 0);
}

// In a long-term farm the dates of a mixed-age mob stand for a yearly pattern, so a day any of the
// tested number of years away, earlier or later, is answered as in the mating's own year. Without
// the long-term setting the mating has its one lactation.
TEST_F(Mating, AMixedAgeMobInALongTermFarmLactatesEveryYear)
{
    auto mating = MakeMating();
    const TDateTime day = mating->BirthDate() + 10;
    for (int years : {-2, -1, 1, 3}) {
        SetLongTerm(true);
        EXPECT_TRUE(mating->IsLactating(IncMonth(day, 12 * years))) << years;
        EXPECT_FALSE(mating->IsLactating(IncMonth(mating->WeanDate(), 12 * years))) << years;
        EXPECT_TRUE(mating->IsPregnant(IncMonth(mating->MateDate(), 12 * years))) << years;
        SetLongTerm(false);
        EXPECT_FALSE(mating->IsLactating(IncMonth(day, 12 * years))) << years;
    }
    // The loop leaves the setting off. It is turned on again so that the mob's age is the one
    // thing that can make the answer false.
    SetLongTerm(true);
    MakeYoung(*Mob, 6);
    EXPECT_FALSE(mating->IsLactating(IncMonth(day, 12))) << "a mob of one age lactates once";
}

TEST_F(Mating, PositionAgainstTheRun)
{
    // The run is July 2012 to June 2013.
    struct Case
    {
        TDateTime Mated;
        bool Prior, Post, InRun, MatedThisYear, BornThisYear, BornOrBefore, WeanedThisYear, WeanedOrBefore;
    };
    // Birth is 164 days after mating and weaning 90 days later. Mated 1 August 2012, the lambs are
    // born 12 January and weaned 12 April 2013, all within the run. Mated 1 January 2012, they are
    // born 13 June, before the run, but weaned 11 September, so the mating still counts as in
    // range. Mated 1 September 2011, weaning on 12 May 2012 is over before the run starts, which
    // makes it prior.
    for (const Case& c : {Case{Day(2013, 4, 16), false, false, true, true, false, false, false, false},
                          Case{Day(2012, 8, 1), false, false, true, true, true, true, true, true},
                          Case{Day(2012, 1, 1), false, false, true, false, false, true, true, true},
                          Case{Day(2011, 9, 1), true, false, false, false, false, true, false, true},
                          Case{Day(2013, 6, 30), false, true, true, true, false, false, false, false}}) {
        auto mating = MakeMating();
        mating->SetMateDate(c.Mated);
        const auto text = DateOf(c.Mated).toString().toStdString();
        EXPECT_EQ(mating->Prior(), c.Prior) << text;
        EXPECT_EQ(mating->Post(), c.Post) << text;
        EXPECT_EQ(mating->InRunRange(), c.InRun) << text;
        EXPECT_EQ(mating->InDisplayRange(), c.InRun) << text;
        EXPECT_EQ(mating->MatedThisYear(), c.MatedThisYear) << text;
        EXPECT_EQ(mating->BornThisYear(), c.BornThisYear) << text;
        EXPECT_EQ(mating->BornThisYearOrBefore(), c.BornOrBefore) << text;
        EXPECT_EQ(mating->WeanedThisYear(), c.WeanedThisYear) << text;
        EXPECT_EQ(mating->WeanedThisYearOrBefore(), c.WeanedOrBefore) << text;
    }
    // The default birth, 27 September 2013, is after the run, but repeated yearly it also falls on
    // 27 September 2012, inside it.
    SetLongTerm(true);
    auto mating = MakeMating();
    EXPECT_TRUE(mating->BornThisYear()) << "every year for a mixed-age mob";
    EXPECT_TRUE(mating->BornThisYearOrBefore());
}

// Moving by years shifts the dates together by whole years, unlike SetMateDate, which would start
// the scan date again at 90 days. The scan set 30 days after mating is still 30 days after it at
// the end.
TEST_F(Mating, AMatingMovesByWholeYearsIntoTheRun)
{
    auto mating = MakeMating();
    mating->SetMateDate(Day(2011, 3, 1));
    mating->Scan().SetScanDate(Day(2011, 3, 31));
    const TDateTime tailed = mating->Birth().TailDate();
    // March 2011 lies before the run, and the March within it is that of 2013, so the dates move
    // 24 months. After MoveYear the same call brings them back 12 months.
    mating->EnsureMatedInCurrentYear();
    EXPECT_EQ(mating->MateDate(), Day(2013, 3, 1));
    EXPECT_EQ(mating->Scan().ScanDate(), Day(2013, 3, 31));
    EXPECT_EQ(mating->Birth().TailDate(), IncMonth(tailed, 24));
    mating->MoveYear(1);
    EXPECT_EQ(mating->MateDate(), Day(2014, 3, 1));
    mating->EnsureMatedInCurrentYear();
    EXPECT_EQ(mating->MateDate(), Day(2013, 3, 1));
    EXPECT_EQ(mating->Scan().ScanDate(), Day(2013, 3, 31));
}

TEST_F(Mating, TheMatingDateIsNoEarlierThanTheMobMayBeMated)
{
    // The default date, 16 April 2013, is before the mob's earliest date of 1 May, so the check
    // has to raise it.
    MakeYoung(*Mob, 1, Day(2013, 5, 1));
    auto mating = MakeMating();
    mating->Mate().EnsureValidMateDate();
    EXPECT_EQ(mating->MateDate(), Day(2013, 5, 1));
    // The earliest date is shifted along with the mating: one year back the limit reads 1 May
    // 2012, while 1 May 2013 is stored.
    mating->SetYearsBack(1);
    mating->SetMateDate(Day(2012, 1, 1));
    mating->Mate().EnsureValidMateDate();
    EXPECT_EQ(mating->MateDate(), Day(2012, 5, 1)) << "seen a year back, the mob also was a year younger";
    EXPECT_EQ(mating->StoredMateDate(), Day(2013, 5, 1));
    // The mob still holds its earliest date, but for a mixed-age mob the limit is not applied.
    Mob->IsMixedAge = true;
    mating->SetMateDate(Day(2010, 1, 1));
    mating->Mate().EnsureValidMateDate();
    EXPECT_EQ(mating->MateDate(), Day(2010, 1, 1)) << "a mixed-age mob may be mated any time";
}

// Growth is a straight line from birth weight 5 to wean weight 30 over 90 days. The male factor
// 1.068 gives 32.04 at weaning; the female gets 2 minus that factor, 0.932, and so 27.96.
TEST_F(Mating, OffspringGrowFromBirthToWeaning)
{
    auto mating = MakeMating();
    mating->SetCompatibilityMode(false);
    EXPECT_FLOAT_EQ(mating->LactLWG(), 25.0f / 90);
    EXPECT_FLOAT_EQ(mating->LactLWGMale(), (1.068f * 30 - 5) / 90);
    EXPECT_FLOAT_EQ(mating->LactLWGFemale(), (0.932f * 30 - 5) / 90);
    EXPECT_FLOAT_EQ(mating->NinetyDayWt(), 30);
    EXPECT_FLOAT_EQ(mating->WeanStdWt(), 30);
    EXPECT_FLOAT_EQ(mating->OneOneFiveDayWt(), 5 + 25.0f / 90 * 115);
    EXPECT_FLOAT_EQ(mating->TwoHundredDayWt(), 5 + 25.0f / 90 * 200);
    const TDateTime born = mating->BirthDate();
    // Halfway through lactation half the gain of 25 is added: 5 + 12.5 = 17.5. On the wean date
    // itself the weight is 0, as the offspring have then left the dam.
    EXPECT_FLOAT_EQ(mating->OffspringWt(born + 45), 17.5f);
    EXPECT_EQ(mating->OffspringWt(mating->WeanDate()), 0);
    EXPECT_FLOAT_EQ(mating->LambLwtMaleOn(mating->WeanDateInt()), 1.068f * 30);
    // Before weaning the weight is counted back from the wean weight at the female's own daily
    // gain.
    EXPECT_FLOAT_EQ(mating->LambLwtFemaleOn(mating->WeanDateInt() - 9),
                    0.932f * 30 - 9 * mating->LactLWGFemale());
    mating->ResetLWGs();
    EXPECT_FLOAT_EQ(mating->LWG1(), 25.0f / 90);
    EXPECT_FLOAT_EQ(mating->LWG2(), 25.0f / 90);
    // With no days of lactation there is nothing to divide by, and the gains are 0.
    mating->SetLactDays(0);
    EXPECT_EQ(mating->LactLWG(), 0);
    EXPECT_EQ(mating->LactLWGMale(), 0);

    // The age for the standard weight depends on the species: 90 days for sheep, 115 for deer and
    // 200 for beef.
    auto deer = MakeMating(spDeer);
    EXPECT_FLOAT_EQ(deer->WeanStdWt(), deer->OneOneFiveDayWt());
    auto beef = MakeMating(spBeef);
    EXPECT_FLOAT_EQ(beef->WeanStdWt(), beef->TwoHundredDayWt());
}

TEST_F(Mating, LossesOverTheWholeMating)
{
    auto mating = MakeMating();
    mating->Numbers().Mate().SetUserCount(100);
    // The ewe count must be worked out from the user's 100 before the losses are read; the mating
    // without it, at the end of this test, falls back on the stages' own losses.
    mating->Numbers().CalculateMatedCounts();
    mating->Mate().SetPregPctUser(150);
    mating->Birth().SetTailPctUser(120);
    mating->Wean().SetWeanPctUser(96);
    // The lactation percentage is the mean of tailing and weaning: (120 + 96) / 2 = 108. Each
    // stage's loss is measured against the stage before it: 30 of 150 and 24 of 120 are both 20%.
    EXPECT_FLOAT_EQ(mating->LactPct(), 108);
    EXPECT_FLOAT_EQ(mating->OverallLoss(), (150 - 96) * 100.0f / 150);
    EXPECT_FLOAT_EQ(mating->SurvivalScanToWean(), 64);
    EXPECT_NEAR(mating->TailLoss1(), 20, 1e-4);
    EXPECT_NEAR(mating->WeanLoss1(), 20, 1e-4);

    mating->Mate().SetPregPctUser(0);
    EXPECT_EQ(mating->OverallLoss(), 0) << "no pregnancies";
    EXPECT_EQ(mating->SurvivalScanToWean(), 0);
    EXPECT_EQ(mating->TailLoss1(), mating->Birth().TailLoss()) << "the stage's loss without pregnancies";

    auto none = MakeMating();
    EXPECT_EQ(none->TailLoss1(), none->Birth().TailLoss()) << "no ewes counted";
    EXPECT_EQ(none->WeanLoss1(), none->Wean().WeanLoss());
}

TEST_F(Mating, TheWordsOfEachSpecies)
{
    struct Case
    {
        TSpecies Species;
        const char* Words[12];
    };
    const Case cases[] = {{spSheep,
                           {"Lambing", "Ewe", "Ewe", "Ram", "Wether", "Lambs", "Lamb", "Scanned", "Scanning",
                            "Scan", "Tailed", "Tailing"}},
                          {spBeef,
                           {"Calving", "Cow", "Heifer", "Bull", "Steer", "Calves", "Calf", "Detected",
                            "Preg.Testing", "Preg.Test", "Marked", "Marking"}},
                          {spDairy,
                           {"Calving", "Cow", "Heifer", "Bull", "Steer", "Calves", "Calf", "Detected",
                            "Preg.Testing", "Preg.Test", "Marked", "Marking"}},
                          {spDeer,
                           {"Calving", "Hind", "Hind", "Stag", "Steer", "Fawns", "Fawn", "Detected",
                            "Preg.Testing", "Preg.Test", "Marked", "Marking"}}};
    for (const Case& c : cases) {
        auto m = MakeMating(c.Species);
        // The order here must match the order of Words in the table, since the two are compared by
        // position.
        const QString words[] = {m->BirthLabel(),      m->DamLabel(),     m->FemalePrefix(),
                                 m->MalePrefix(),      m->NeuterPrefix(), m->OffspringLabel(),
                                 m->OffspringLabel1(), m->ScannedLabel(), m->ScanningLabel(),
                                 m->ScanLabel(),       m->TailedLabel(),  m->TailingLabel()};
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(words[i], c.Words[i]) << SpeciesAsString(c.Species).toStdString() << " " << i;
    }
}

TEST_F(Mating, AChangeEmptiesTheCachedWeights)
{
    auto mating = MakeMating();
    // Both caches are filled by hand, so that there is something for the change to empty.
    for (TCacheSingle* cache : {&mating->BirthWtCache(), &mating->WeanWtCache()}) {
        cache->SetValue(4.5f);
        cache->SetIntact(true);
    }
    // A change in one stage reaches the caches of the whole mating, and clears the value as well
    // as the intact flag.
    mating->Mate().SetUserAmount(3);
    EXPECT_FALSE(mating->BirthWtCache().Intact());
    EXPECT_FALSE(mating->WeanWtCache().Intact());
    EXPECT_EQ(mating->WeanWtCache().Value(), 0);
    mating->BirthWtCache().SetIntact(true);
    {
        TSuppressScope quiet(*mating);
        mating->SetLactDays(70);
    }
    EXPECT_FALSE(mating->BirthWtCache().Intact()) << "also while the change is not passed on";
}

TEST_F(Mating, ScalingScalesTheUserNumbers)
{
    auto mating = MakeMating();
    mating->Numbers().Mate().SetUserCount(100);
    mating->Mate().SetPregNumUser(150);
    mating->Birth().SetTailNumUser(140);
    mating->Wean().SetWeanNumUser(130);
    // Halving acts on the ewe count and on the numbers entered for each stage alike: 150
    // pregnancies become 75.
    mating->Scale(0.5);
    EXPECT_EQ(mating->Numbers().Mate().UserCount(), 50);
    EXPECT_EQ(mating->Mate().UserAmount(), 75);
    EXPECT_EQ(mating->Birth().UserAmount(), 70);
    EXPECT_EQ(mating->Wean().UserAmount(), 65);
}

// The stages hold their figures in different forms, a percentage, a number and a loss, so the copy
// must carry the form as well as the amount. The values differ from a new mating's where the test
// sets them, such as 100 days of lactation against 90.
TEST_F(Mating, OneYearBackTakesTheUsersFigures)
{
    auto mating = MakeMating();
    mating->Mate().SetPregPctUser(140);
    mating->Birth().SetTailNumUser(90);
    mating->Wean().SetWeanLossUser(4);
    mating->Wean().SetWtFemaleUser(27);
    mating->Wean().SetWtMaleUser(33);
    mating->Wean().SetPctFemale(45);
    mating->SetLactDays(100);
    auto earlier = MakeMating();
    mating->CopyOneYearBackTo(*earlier);
    EXPECT_EQ(earlier->MateDate(), Day(2012, 4, 16));
    EXPECT_EQ(earlier->WeanDate(), IncMonth(mating->WeanDate(), -12));
    EXPECT_EQ(earlier->LactDays(), 100);
    EXPECT_EQ(earlier->Mate().PregPctUser(), 140);
    EXPECT_EQ(earlier->Birth().TailNumUser(), 90);
    EXPECT_EQ(earlier->Wean().WeanLossUser(), 4);
    EXPECT_EQ(earlier->Wean().WtFemaleUser(), 27);
    EXPECT_EQ(earlier->Wean().WtMaleUser(), 33);
    EXPECT_EQ(earlier->Wean().PctFemale(), 45);
}

// Undo is checked through the written record: the bytes after it must equal those from before the
// changes. A value that is not written is not covered here.
TEST_F(Mating, EveryStoredValueIsUndone)
{
    auto mating = MakeMating();
    TStream before = Written(*mating);
    // The clock moves before the moment is taken and again after the snapshot, so the moment lies
    // strictly between the set-up and the changes.
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    mating->SaveSnapshot();
    Clock.AdvanceSeconds(1);

    mating->Mate().SireBreed().SetBreed(brTexel);
    mating->Mate().SetPregNumUser(80);
    mating->Mate().SetPregPctActual(140);
    mating->Scan().SetScanned(true);
    mating->Scan().SetNumber2(33);
    mating->Birth().SetTailNumUser(70);
    mating->Birth().SetTailNumActual(71);
    mating->Wean().SetWeanPctUser(99);
    mating->Wean().SetPctFemale(40);
    mating->Wean().SetWtMeanActual(31);
    mating->Wean().SetVariationMale(0.3f);
    mating->Wean().SetHasEvents(true);
    mating->Numbers().Tail().SetUserCount(12);
    mating->Numbers().WeanWt().SetUserWeight(66);
    mating->SetLactDays(120);
    mating->SetMateDate(Day(2013, 2, 2));
    mating->SetCompatibilityMode(false);
    // Without this check the test could pass with changes that never reached the record.
    ASSERT_NE(Written(*mating).Data(), before.Data());

    mating->Undo(moment);
    EXPECT_EQ(Written(*mating).Data(), before.Data());
}

} // namespace
