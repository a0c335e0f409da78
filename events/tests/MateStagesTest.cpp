/*
 * Checks how the stages of a mating turn model, user and recorded values into percentages,
 * numbers, losses, weights and dates. The stages form a chain: ewes mated give a pregnancy
 * percentage, that gives the lambs tailed, and those give the lambs weaned, so the tests fix the
 * earlier stage to get round figures in the later one. A recorded actual overrides the user's
 * amount, which overrides the model, and -1 stands for a value not entered. The last tests cover
 * the mobs that receive the weaned young and the copying of stages to an earlier year.
 */
#include "events/mating/Mating.h"
#include "events/tests/MatingTesting.h"
#include "finance/DressingOut.h"

namespace {

class MateStages : public MatingFarm
{
protected:
    // A sheep mating of a mixed-age mob with 100 ewes mated, of no weight.
    std::unique_ptr<TTestMating> Mated(TSpecies Species = spSheep)
    {
        auto mating = MakeMating(Species);
        // With compatibility mode on, the model percentages become whole numbers, such as 123.7 to
        // 124, so it is off here to let the tests see the fractions.
        mating->SetCompatibilityMode(false);
        mating->Numbers().Mate().SetUserCount(100);
        // Entering the count and working out the mated counts go together; the tailing test
        // repeats both calls to bring the ewes mated down to none.
        mating->Numbers().CalculateMatedCounts();
        return mating;
    }
};

// A sheep's efficiency depends on its age at mating, which is the mob's start age plus the time
// from run start to mating. A start age of 2 gives 2 + 9.5 = 11.5 months and the flat hogget rate,
// while 3 gives 12.5 months and the breed's rate.
TEST_F(MateStages, HoggetsBreedAtTwoPointTwoAndOlderEwesByFecundity)
{
    // The default sheep mating of a run from July 2012 is on 16 April 2013,
    // 289 days (9.5 months) after the run starts.
    struct Case
    {
        bool MixedAge;
        int StartAge;
        TBreedType Dam;
        float Effic;
        const char* What;
    };
    // The Perendale case changes the dam alone, so the factor is the mean of the two lines: (0.96
    // + 0.92) / 2 = 0.94, and 0.94 * 2.8 = 2.632.
    for (const Case& c : {Case{false, 2, brRomney, 2.2f, "mated at 11.5 months"},
                          Case{false, 2, brMerino, 2.2f, "whatever the breed"},
                          Case{false, 3, brRomney, 0.92f * 2.8f, "mated at 12.5 months"},
                          Case{true, 0, brRomney, 0.92f * 2.8f, "mixed-age"},
                          Case{true, 0, brPerendale, (0.96f + 0.92f) / 2 * 2.8f, "half Perendale"}}) {
        Mob->IsMixedAge = c.MixedAge;
        Mob->MobStartAge = c.StartAge;
        Mob->MobClass().DamBreed()->SetBreed(c.Dam);
        auto mating = MakeMating();
        EXPECT_FLOAT_EQ(mating->Mate().BreedEfficModel(), c.Effic) << c.What;
    }
    MakeYoung(*Mob, 12);
    Mob->MobClass().DamBreed()->SetBreed(brRomney);
    auto mating = MakeMating();
    // Mating on the day the run starts adds nothing to the start age, which puts the ewes at
    // exactly 12 months, the upper edge of the hogget rate.
    mating->SetMateDate(Day(2012, 7, 1));
    EXPECT_FLOAT_EQ(mating->Mate().AgeMonthsAtMating(), 12);
    EXPECT_FLOAT_EQ(mating->Mate().BreedEfficModel(), 2.2f) << "12 months is still a hogget";
    mating->SetYearsBack(1);
    EXPECT_FLOAT_EQ(mating->Mate().AgeMonthsAtMating(), 12) << "seen a year back, the run starts a year back";
    EXPECT_TRUE(mating->IsHoggetMating());

    // A mixed-age mob has no single age, so 999 places it far above the hogget limit. The mating
    // was made before this change, which shows that the age is read from the mob at each call.
    Mob->IsMixedAge = true;
    EXPECT_EQ(mating->Mate().AgeMonthsAtMating(), 999);
    auto beef = MakeMating(spBeef);
    MakeYoung(*Mob, 2);
    EXPECT_FLOAT_EQ(beef->Mate().BreedEfficModel(), 0.92f * 2.8f) << "no hogget rate for cattle";
}

// For sheep the percentage is efficiency times ewe weight: 0.92 * 2.8 * 50 = 128.8, and 154.56 at
// 60 kg. The other species get a flat 90 whatever they weigh.
TEST_F(MateStages, PregnancyIsNinetyPercentForCattleAndDeerAndByWeightForSheep)
{
    for (TSpecies species : {spBeef, spDeer, spDairy})
        EXPECT_EQ(Mated(species)->Mate().PregPctModel(), 90) << SpeciesAsString(species).toStdString();
    auto sheep = Mated();
    EXPECT_EQ(sheep->Mate().MateWt(), 50) << "ewes of no weight weigh 50 kg";
    EXPECT_FLOAT_EQ(sheep->Mate().PregPctModel(), 0.92f * 2.8f * 50);
    sheep->Numbers().MateWt().SetUserWeight(60);
    EXPECT_FLOAT_EQ(sheep->Mate().PregPctModel(), 0.92f * 2.8f * 60);
}

// The user's entry is one amount plus a field telling which form it is in, and the other forms are
// worked out from it. With 100 ewes of 50 kg, 130 lambs are 130 percent, and 130 / 50 gives an
// efficiency of 2.6.
TEST_F(MateStages, TheUsersAmountReadsInEveryForm)
{
    // 100 ewes of 50 kg mated.
    struct Case
    {
        int Field;
        float Amount, Effic, Pct;
        int Num;
    };
    // An amount of -1 has to stay -1 in every form and not be converted as if it were a quantity.
    // A field value outside the three forms reads as 0.
    for (const Case& c :
         {Case{ufBreedEffic, 2, 2, 100, 100}, Case{ufPregPct, 120, 2.4f, 120, 120},
          Case{ufPregNum, 130, 2.6f, 130, 130}, Case{ufBreedEffic, -1, -1, -1, -1},
          Case{ufPregPct, -1, -1, -1, -1}, Case{ufPregNum, -1, -1, -1, -1}, Case{7, 120, 0, 0, 0}}) {
        auto mating = Mated();
        TMateMate& mate = mating->Mate();
        // Amount and field are set separately here, whereas a setter such as SetPregPctUser()
        // stores both at once.
        mate.SetUserAmount(c.Amount);
        mate.SetUserField(static_cast<TPregUserField>(c.Field));
        EXPECT_FLOAT_EQ(mate.BreedEfficUser(), c.Effic) << c.Field << " " << c.Amount;
        EXPECT_FLOAT_EQ(mate.PregPctUser(), c.Pct) << c.Field << " " << c.Amount;
        EXPECT_EQ(mate.PregNumUser(), c.Num) << c.Field << " " << c.Amount;
    }
}

TEST_F(MateStages, TheActualWinsOverTheUsersWhichWinsOverTheModel)
{
    auto mating = Mated();
    TMateMate& mate = mating->Mate();
    const float model = 0.92f * 2.8f * 50;
    EXPECT_FLOAT_EQ(mate.PregPct(), model);
    // 128.8 percent of 100 ewes is 128.8 lambs, and numbers are rounded to whole animals.
    EXPECT_EQ(mate.PregNum(), 129);
    EXPECT_FLOAT_EQ(mate.BreedEffic(), 0.92f * 2.8f);
    mate.SetPregPctUser(140);
    EXPECT_EQ(mate.UserField(), ufPregPct);
    EXPECT_EQ(mate.PregPct(), 140);
    EXPECT_EQ(mate.PregNum(), 140);
    EXPECT_FLOAT_EQ(mate.BreedEffic(), 2.8f);
    // The actual is kept beside the user's amount, not in its place. 150 percent at 50 kg reads
    // back as an efficiency of 150 / 50 = 3.
    mate.SetPregPctActual(150);
    EXPECT_EQ(mate.PregPct(), 150);
    EXPECT_EQ(mate.PregNumActual(), 150);
    EXPECT_FLOAT_EQ(mate.BreedEfficActual(), 3);
    EXPECT_FLOAT_EQ(mate.BreedEffic(), 3);
    mate.SetBreedEfficUser(2);
    // Clearing the actual uncovers the user's efficiency entered while the actual was still in
    // force: 2 * 50 = 100 percent.
    mate.SetPregPctActual(-1);
    EXPECT_EQ(mate.UserField(), ufBreedEffic);
    EXPECT_EQ(mate.PregPct(), 100);
    mate.SetPregNumUser(111);
    EXPECT_EQ(mate.PregNum(), 111);

    // 111 * 1.5 = 166.5, a tie that goes to the even 166 and not up to 167.
    mate.Scale(1.5);
    EXPECT_EQ(mate.UserAmount(), 166) << "halves to the even neighbour";
    mate.SetPregPctUser(120);
    mate.Scale(2);
    EXPECT_EQ(mate.UserAmount(), 120) << "only a number is scaled";
}

// The model turns 150 percent in lamb into 123.7 percent tailed, a loss of about 17.53 percent.
// Percentage and number tailed follow from that loss, so whatever raises the loss lowers both.
TEST_F(MateStages, TailLossFollowsThePregnancyPercentage)
{
    auto mating = Mated();
    mating->Mate().SetPregPctUser(150);
    TMateBirth& birth = mating->Birth();
    EXPECT_NEAR(birth.TailLossModel(), (150 - 123.7) * 100 / 150, 1e-4);
    EXPECT_FLOAT_EQ(birth.TailPctModel(), 123.7f);
    EXPECT_EQ(birth.TailNumModel(), 124);
    mating->SetCompatibilityMode(true);
    EXPECT_EQ(birth.TailPctModel(), 124);
    mating->SetCompatibilityMode(false);

    // Ten ewes dying in pregnancy take their lambs with them.
    const double loss = birth.TailLossModel();
    // Nine ewes in ten survive, so the surviving share of lambs shrinks from about 82.47 to 74.22
    // percent and the loss grows to about 25.78. The two causes multiply; they are not added.
    mating->Numbers().Preg().Deaths().SetUserCount(10);
    EXPECT_NEAR(birth.TailLossModel(), 100 - (100 - loss) * 0.9, 1e-4);
    mating->Numbers().Preg().Deaths().SetUserCount(-1);

    // A start age of 2 makes the ewes 11.5 months old at mating, where a flat loss of 25 percent
    // replaces the curve: 150 * 0.75 = 112.5 tailed.
    MakeYoung(*Mob, 2);
    EXPECT_EQ(birth.TailLossModel(), 25) << "ewes mated younger than 12 months";
    mating->SetCompatibilityMode(true);
    EXPECT_EQ(birth.TailPctModel(), 112) << "112.5 to the even neighbour";

    // The loss is a share of the pregnancies, so zero pregnancies must give 0 and not a division
    // by zero. Mixed age takes the mob off the flat 25 percent first.
    mating->Mate().SetPregPctUser(0);
    Mob->IsMixedAge = true;
    EXPECT_EQ(birth.TailLossModel(), 0) << "no pregnancies, no loss";
}

TEST_F(MateStages, TheTailingFormsConvertIntoEachOther)
{
    // 100 ewes mated, 150 lambs per 100 ewes in lamb.
    struct Case
    {
        TBirthUserField Field;
        float Amount, Loss, Pct;
        int Num;
    };
    // Each row starts from 150 lambs. A loss of 10 percent leaves 150 * 0.9 = 135, and 105 tailed
    // means 45 lost, or 30 percent.
    for (const Case& c : {Case{ufTailLoss, 10, 10, 135, 135}, Case{ufTailPct, 120, 20, 120, 120},
                          Case{ufTailNum, 105, 30, 105, 105}, Case{ufTailNum, -1, -1, -1, -1}}) {
        auto mating = Mated();
        mating->Mate().SetPregPctUser(150);
        TMateBirth& birth = mating->Birth();
        birth.SetUserAmount(c.Amount);
        birth.SetUserField(c.Field);
        EXPECT_NEAR(birth.TailLossUser(), c.Loss, 1e-4) << c.Field;
        EXPECT_NEAR(birth.TailPctUser(), c.Pct, 1e-4) << c.Field;
        EXPECT_EQ(birth.TailNumUser(), c.Num) << c.Field;
    }

    auto mating = Mated();
    mating->Mate().SetPregPctUser(150);
    TMateBirth& birth = mating->Birth();
    birth.SetTailPctUser(130);
    EXPECT_EQ(birth.TailPct(), 130);
    // 120 tailed out of 150 is a loss of 20 percent. The actual takes over the best value, while
    // the predicted percentage goes on showing the user's 130.
    birth.SetTailNumActual(120);
    EXPECT_NEAR(birth.TailLossActual(), 20, 1e-4);
    EXPECT_EQ(birth.TailPct(), 120);
    EXPECT_EQ(birth.TailNum(), 120);
    EXPECT_EQ(birth.TailPctPredicted(), 130);

    birth.SetTailNumUser(99);
    birth.Scale(2);
    EXPECT_EQ(birth.UserAmount(), 198);
    // The recorded 120 lambs are still there, but with no ewes to divide by, both derived forms
    // answer -1, the mark for no value.
    mating->Numbers().Mate().SetUserCount(0);
    mating->Numbers().CalculateMatedCounts();
    EXPECT_EQ(birth.TailPctActual(), -1) << "no ewes, no percentage";
    EXPECT_EQ(birth.TailLossActual(), -1);
}

// Weaning works on the lambs tailed, here 120 per 100 ewes: 120 * 0.97 = 116.4 weaned.
TEST_F(MateStages, WeaningLossesAndTheirForms)
{
    auto mating = Mated();
    mating->Birth().SetTailPctUser(120);
    TMateWean& wean = mating->Wean();
    EXPECT_FLOAT_EQ(wean.WeanLossModel(), 3) << "97% of sheep survive to weaning";
    EXPECT_FLOAT_EQ(wean.WeanPctModel(), 116.4f);
    mating->SetCompatibilityMode(true);
    EXPECT_EQ(wean.WeanPctModel(), 116);
    mating->SetCompatibilityMode(false);
    // Five of 100 ewes dying in lactation cut survival from 97 to 97 * 0.95 = 92.15 percent, a
    // loss of 7.85.
    mating->Numbers().Lact().Deaths().SetUserCount(5);
    EXPECT_NEAR(wean.WeanLossModel(), 100 - 97 * 0.95, 1e-4);
    mating->Numbers().Lact().Deaths().SetUserCount(-1);

    struct Case
    {
        TWeanUserField Field;
        float Amount, Loss, Pct;
        int Num;
    };
    // The base is 120 lambs tailed: a 10 percent loss leaves 108, 96 weaned is a loss of 24 or 20
    // percent, and 84 weaned is a loss of 36 or 30 percent.
    for (const Case& c : {Case{ufWeanLoss, 10, 10, 108, 108}, Case{ufWeanPct, 96, 20, 96, 96},
                          Case{ufWeanNum, 84, 30, 84, 84}}) {
        wean.SetUserAmount(c.Amount);
        wean.SetUserField(c.Field);
        EXPECT_NEAR(wean.WeanLossUser(), c.Loss, 1e-4) << c.Field;
        EXPECT_NEAR(wean.WeanPctUser(), c.Pct, 1e-4) << c.Field;
        EXPECT_EQ(wean.WeanNumUser(), c.Num) << c.Field;
        EXPECT_EQ(wean.WeanNum(), c.Num);
    }
    wean.SetWeanNumActual(90);
    EXPECT_NEAR(wean.WeanLossActual(), 25, 1e-4);
    EXPECT_EQ(wean.WeanPctBest(), 90);
    // Survival from scan to wean skips tailing and measures against the pregnancies, here the
    // model's 129: 90 * 100 / 129 is about 69.8.
    EXPECT_NEAR(mating->SurvivalScanToWean(), 90.0 * 100 / mating->Mate().PregNum(), 1e-4);

    mating->Birth().SetTailPctUser(0);
    wean.SetWeanPctUser(50);
    EXPECT_EQ(wean.WeanLossUser(), 0) << "nothing tailed";
}

TEST_F(MateStages, WeanWeightsSplitBetweenTheSexes)
{
    auto mating = Mated();
    TMateWean& wean = mating->Wean();
    // The factors 1.068 and 0.932 average to 1, so splitting a 30 kg mean into 32.04 and 27.96
    // leaves the mean where it was.
    EXPECT_FLOAT_EQ(wean.WtMaleModel(), 1.068f * 30);
    EXPECT_FLOAT_EQ(wean.WtFemaleModel(), 0.932f * 30);
    EXPECT_FLOAT_EQ(wean.WtMean(), 30);
    EXPECT_EQ(wean.WtMeanUser(), -1);
    EXPECT_EQ(wean.WtMeanActual(), -1);
    wean.SetWtMeanUser(40);
    EXPECT_FLOAT_EQ(wean.WtMaleUser(), 1.068f * 40);
    EXPECT_FLOAT_EQ(wean.WtFemaleUser(), 0.932f * 40);
    EXPECT_FLOAT_EQ(wean.WtMeanPredicted(), 40);
    wean.SetWtMeanUser(50);
    EXPECT_FLOAT_EQ(wean.WtMaleUser(), 1.068f * 50) << "the split kept";

    // A weight of 0 counts as not entered. Normalising fills a gap when one sex has a weight,
    // since a mean needs both.
    wean.SetWtMaleUser(0);
    wean.SetWtFemaleUser(35);
    wean.NormaliseOverrides();
    EXPECT_FLOAT_EQ(wean.WtMaleUser(), 1.068f * 30) << "the model's weight for the other sex";
    // The gap in the actual weights is filled from the user's 35 kg and not from the model's
    // 27.96, giving a mean of (45 + 35) / 2 = 40.
    wean.SetWtMaleActual(45);
    wean.NormaliseOverrides();
    EXPECT_FLOAT_EQ(wean.WtFemaleActual(), 35);
    EXPECT_FLOAT_EQ(wean.WtMeanActual(), 40);
    // Raising the mean from 40 to 60 scales both sexes by 1.5, to 67.5 and 52.5, which keeps their
    // ratio.
    wean.SetWtMeanActual(60);
    EXPECT_FLOAT_EQ(wean.WtMaleActual() + wean.WtFemaleActual(), 120);
    EXPECT_FLOAT_EQ(wean.WtMaleActual() / wean.WtFemaleActual(), 45.0f / 35);
}

TEST_F(MateStages, TheFemaleShareAndTheFinalNumbers)
{
    auto mating = Mated();
    TMateWean& wean = mating->Wean();
    wean.SetPctFemale(120);
    EXPECT_EQ(wean.PctFemale(), 100);
    wean.SetPctFemale(-5);
    EXPECT_EQ(wean.PctFemale(), 0);
    wean.SetPctFemale(50);

    auto none = MakeMating();
    none->Wean().SetNumFemale(10);
    EXPECT_EQ(none->Wean().WeanNum(), 0);
    EXPECT_EQ(none->Wean().PctFemale(), 50) << "nothing weaned, nothing changed";

    // The sexes are stored as one female percentage of the number weaned, so setting either count
    // moves the other: 45 males of 100 leave 55 females.
    wean.SetWeanNumActual(100);
    wean.SetNumFemale(40);
    EXPECT_EQ(wean.PctFemale(), 40);
    EXPECT_EQ(wean.NumMale(), 60);
    wean.SetNumMale(45);
    EXPECT_EQ(wean.NumFemale(), 55);

    TMatingTallies& tallies = mating->Tallies();
    tallies.PreTail().Weaned().IncFemale(3);
    tallies.PreTail().Weaned().IncMale(2);
    tallies.PreWean().Weaned().IncFemale(1);
    // The final numbers exclude young already tallied as weaned earlier, while the actual total
    // includes them: 40 + 3 + 1 = 44 females and 45 + 2 = 47 males make 91. Reading the final
    // numbers takes the tallies off again.
    wean.SetFinalWeanNums(40, 45);
    EXPECT_EQ(wean.WeanNumActual(), 91);
    EXPECT_FLOAT_EQ(wean.PctFemale(), 44 * 100.0f / 91);
    EXPECT_EQ(wean.WeanNumFinalFemale(), 40);
    EXPECT_EQ(wean.WeanNumFinalMale(), 45);
    wean.SetFinalWeanNums(-4, 0);
    EXPECT_EQ(wean.WeanNumActual(), 6) << "negatives count as none";

    wean.SetWeanNumActual(-1);
    wean.SetPctFemale(50);
    EXPECT_EQ(wean.WeanNumFinalFemale(), -1) << "an even split nobody recorded";
    EXPECT_EQ(wean.WeanNumFinalMale(), -1);
    wean.SetWeanNumUser(-1);
    wean.SetPctFemale(30);
    wean.SetWeanNumUser(-1);
    EXPECT_EQ(wean.PctFemale(), 50) << "no user number weaned: an even split";
}

TEST_F(MateStages, CarcassWeightIsTakenAtWeaning)
{
    auto sheep = Mated();
    sheep->Wean().SetWeanNumActual(100);
    EXPECT_FLOAT_EQ(sheep->Wean().ReportCarcassWt(), 30 * 0.46f) << "lambs at the weaning percentage";
    EXPECT_EQ(sheep->Wean().ReportFleeceWt(), 0);
    // The dressing percentage is read from the farm when the report is asked for, so the same
    // mating now gives 30 * 0.5 = 15.
    Farm.DressingOut().Lamb().SetWeaning(50);
    EXPECT_FLOAT_EQ(sheep->Wean().ReportCarcassWt(), 15);

    auto beef = Mated(spBeef);
    beef->WeanWeight = 300;
    beef->Wean().SetWeanNumActual(10);
    // 30 percent of 10 calves is 3 heifers and 7 bulls. Their 837 + 2247 = 3084 kg at 0.47 gives
    // 1449.48 kg, about 144.9 a head.
    beef->Wean().SetPctFemale(30);
    // 279 kg heifers in the heifer table's second range, 321 kg bulls in the
    // bull table's second; both at 47 percent.
    EXPECT_FLOAT_EQ(beef->Wean().ReportCarcassWt(), (3 * 0.93f * 300 + 7 * 1.07f * 300) * 0.47f / 10);

    auto none = MakeMating();
    EXPECT_EQ(none->Wean().WeanNum(), 0);
    EXPECT_EQ(none->Wean().ReportCarcassWt(), 0) << "none weaned";
}

TEST_F(MateStages, TheScanCountsAndTheScanDate)
{
    auto mating = Mated();
    TMateScan& scan = mating->Scan();
    scan.SetNumber0(10);
    scan.SetNumber1(50);
    scan.SetNumber2(30);
    scan.SetNumber3(0);
    EXPECT_EQ(scan.NumberScanned(), 90);
    // Offspring weigh each count by its litter size: 10 * 0 + 50 * 1 + 30 * 2 = 110 from 90 ewes
    // scanned, about 122 percent.
    EXPECT_EQ(scan.NumberOffspring(), 110);
    EXPECT_FLOAT_EQ(scan.CalculatedScanPct(), 110 * 100.0f / 90);
    EXPECT_TRUE(scan.Any());
    // A count that is negative or above 100000 is stored as 0, not clamped to the nearest limit;
    // 100000 itself is still accepted.
    for (int stored : {100001, -5}) {
        scan.SetNumber2(stored);
        EXPECT_EQ(scan.Number2(), 0) << stored;
    }
    scan.SetNumber2(100000);
    EXPECT_EQ(scan.Number2(), 100000);
    auto empty = MakeMating();
    EXPECT_EQ(empty->Scan().CalculatedScanPct(), 0);
    EXPECT_FALSE(empty->Scan().Any());

    struct Case
    {
        TSpecies Species;
        int Days;
    };
    // Until a valid date is set, the scan falls a fixed number of days after mating, depending on
    // the species. A date past birth brings that default back.
    for (const Case& c : {Case{spSheep, 90}, Case{spBeef, 115}, Case{spDeer, 110}, Case{spDairy, 115}}) {
        auto other = MakeMating(c.Species);
        EXPECT_EQ(other->Scan().ScanDate(), other->MateDate() + c.Days)
            << SpeciesAsString(c.Species).toStdString();
        other->Scan().SetScanDate(other->MateDate() + 3);
        EXPECT_EQ(other->Scan().ScanDate(), other->MateDate() + 3);
        other->Scan().SetScanDate(other->BirthDate() + 1);
        EXPECT_EQ(other->Scan().ScanDate(), other->MateDate() + c.Days) << "after birth: made valid";
    }

    scan.SetScanDate(mating->MateDate() + 3);
    // The date stays the same here, so the scanned flag alone moves the timing between never and
    // present.
    scan.SetScanned(false);
    EXPECT_EQ(scan.Timing(), etNever);
    EXPECT_FALSE(scan.ScannedThisYear());
    scan.SetScanned(true);
    EXPECT_EQ(scan.Timing(), etPresent);
    EXPECT_TRUE(scan.ScannedThisYear());
}

TEST_F(MateStages, TheTailDateComesBackWithinFourMonthsOfBirth)
{
    auto mating = Mated();
    const TDateTime birth = mating->BirthDate();
    ASSERT_EQ(birth, Day(2013, 9, 27));
    struct Case
    {
        TDateTime Entered, Valid;
    };
    // The year is brought back to the birth first, then the date is held to four months after it.
    // October 2014 becomes October 2013, while 27 March is six months after birth and stops at 27
    // January.
    for (const Case& c :
         {Case{Day(2014, 10, 27), Day(2013, 10, 27)}, Case{Day(2014, 3, 27), Day(2014, 1, 27)},
          Case{Day(2011, 12, 1), Day(2013, 12, 1)}, Case{birth, birth}}) {
        mating->Birth().SetTailDate(c.Entered);
        mating->Birth().EnsureValidTailDate();
        EXPECT_EQ(mating->Birth().TailDate(), c.Valid) << DateOf(c.Entered).toString().toStdString();
    }
}

TEST_F(MateStages, AWeanMobTakesTheMatingsBreeds)
{
    Mob->MobClass().DamBreed()->SetBreed(brPerendale);
    TMatingMob* females = AddMob();
    TMatingMob* males = AddMob();
    auto mating = MakeMating();
    mating->Mate().SireBreed().SetBreed(brTexel);
    TMateWean& wean = mating->Wean();
    wean.SetMobFemale(females);
    wean.SetMobMale(males);
    EXPECT_EQ(wean.MobFemale(), females);
    EXPECT_EQ(females->MobClass().DamBreed()->Breed(), brPerendale) << "the dams' own dam line";
    EXPECT_EQ(females->MobClass().SireBreed()->Breed(), brTexel);

    const int touches = females->Touches;
    wean.SetMobFemale(males);
    EXPECT_GT(females->Touches, touches) << "the mob that no longer receives them must rerun";
    wean.SetMobFemale(females);

    TStream image = Written(*mating);
    // The stream holds the positions of the wean mobs in the farm's list, not pointers, so
    // ResolveWeanMobs() has to run after reading before either mob can be used.
    auto read = MakeMating();
    ReadAs(*read, image, CurrentFileVersion);
    EXPECT_EQ(read->Wean().IndexFemale(), 1);
    EXPECT_EQ(read->Wean().IndexMale(), 2);
    EXPECT_EQ(read->Wean().MobFemale(), nullptr) << "not resolved until the mobs are read";
    read->ResolveWeanMobs();
    EXPECT_EQ(read->Wean().MobFemale(), females);
    EXPECT_EQ(read->Wean().MobMale(), males);

    const int maleTouches = males->Touches;
    read->Wean().SetUserAmount(5);
    EXPECT_GT(males->Touches, maleTouches) << "a change of the mating touches its wean mobs";

    read->Wean().ResetWeanMobs();
    EXPECT_EQ(read->Wean().MobFemale(), nullptr);
    // The ID, the numbers, the mate, scan and birth stages, the unused count.
    constexpr qsizetype mobsAt = 4 + 60 + 10 + 25 + 21 + 4;
    // Eight bytes of 0xff are the two mob positions, each written as a four-byte -1 for no mob.
    EXPECT_EQ(Written(*read).Data().mid(mobsAt, 8), QByteArray(8, '\xff'));
    read->Wean().CopyMobsFrom(mating->Wean());
    EXPECT_EQ(read->Wean().IndexMale(), 2);
}

TEST_F(MateStages, StagesCopyFromAnotherMatingYearsEarlier)
{
    auto source = Mated();
    source->Mate().SireBreed().SetBreed(brSuffolk);
    source->Mate().SetPregPctUser(140);
    source->Mate().SetPregPctActual(145);
    source->Scan().SetNumber1(40);
    source->Scan().SetScanned(true);
    source->Birth().SetTailNumActual(77);
    source->Birth().SetTailLossUser(12);
    source->Wean().SetWtFemaleUser(28);
    source->Wean().SetPctFemale(45);
    source->Wean().SetWeanNumActual(70);
    // A lactation length set by hand makes the copied weaning date prove that the length came
    // across too.
    source->SetLactDays(100);

    auto copy = MakeMating();
    // The mate stage is copied first, which moves the mating itself back 12 months; the later
    // stages then bring dates shifted by the same amount. Counts, percentages and weights are
    // copied unshifted, with user and actual values kept apart.
    copy->Mate().CopyFrom(source->Mate(), 1);
    copy->Scan().CopyFrom(source->Scan(), 1);
    copy->Birth().CopyFrom(source->Birth(), 1);
    copy->Wean().CopyFrom(source->Wean(), 1);
    EXPECT_EQ(copy->MateDate(), IncMonth(source->MateDate(), -12));
    EXPECT_EQ(copy->Mate().SireBreed().Breed(), brSuffolk);
    EXPECT_EQ(copy->Mate().PregPctUser(), 140);
    EXPECT_EQ(copy->Mate().PregPctActual(), 145);
    EXPECT_EQ(copy->Scan().Number1(), 40);
    EXPECT_EQ(copy->Scan().ScanDate(), IncMonth(source->Scan().ScanDate(), -12));
    EXPECT_EQ(copy->Birth().TailDate(), IncMonth(source->Birth().TailDate(), -12));
    EXPECT_EQ(copy->Birth().TailNumActual(), 77);
    EXPECT_EQ(copy->Birth().TailLossUser(), 12);
    EXPECT_EQ(copy->WeanDate(), IncMonth(source->WeanDate(), -12));
    EXPECT_EQ(copy->Wean().WtFemaleUser(), 28);
    EXPECT_EQ(copy->Wean().PctFemale(), 45);
    EXPECT_EQ(copy->Wean().WeanNumActual(), 70);
}

} // namespace
