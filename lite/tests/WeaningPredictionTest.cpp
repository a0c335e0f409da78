#include "lite/WeaningPrediction.h"

#include "core/calendar/PeriodList.h"
#include "lite/tests/MobWizardTesting.h"
#include "livestock/MobPeriodList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class WeaningPrediction : public TMobWizardTest
{
protected:
    WeaningPrediction()
    {
        Dated(T, *Plan);
        T.Enterprise = Sheep;
        BreedingEwes(T);
    }

    TMobTemplate T;
};

} // namespace

// 200 ewes weaning 125 % within the run: 250 young, half of each sex, in a
// group of each side weaned off the farm, the ewe lambs kept as
// replacements and the ram lambs finished.
TEST_F(WeaningPrediction, BreedingEwesWeanTheirPercentageInTwoGroups)
{
    UpdateOffspringTargets(T, *Plan, false, true);
    EXPECT_EQ(T.TargetWeanNumber, 250);
    EXPECT_GT(T.TargetFemaleWeight, 15);
    EXPECT_GT(T.TargetMaleWeight, T.TargetFemaleWeight) << "males wean heavier";
    EXPECT_GT(T.BirthDate1, T.MateDate1 + 140);
    EXPECT_LT(T.BirthDate1, T.WeanDate1);
    EXPECT_EQ(T.FemaleMobs().TargetNum(), 125);
    EXPECT_EQ(T.MaleMobs().TargetNum(), 125);
    ASSERT_EQ(T.FemaleMobs().Count(), 1);
    ASSERT_EQ(T.MaleMobs().Count(), 1);
    const TOffspring& ewes = *T.FemaleMobs().Offspring(0);
    const TOffspring& rams = *T.MaleMobs().Offspring(0);
    EXPECT_EQ(ewes.Name(), "Ewe Lambs");
    EXPECT_EQ(ewes.Number(), 125);
    EXPECT_FALSE(ewes.Finishing());
    EXPECT_TRUE(ewes.IsNone());
    EXPECT_FLOAT_EQ(ewes.Weight(), T.TargetFemaleWeight);
    EXPECT_EQ(rams.Name(), "Ram Lambs");
    EXPECT_EQ(rams.Number(), 125);
    EXPECT_TRUE(rams.Finishing());
    EXPECT_FLOAT_EQ(rams.Weight(), T.TargetMaleWeight);
    for (const TOffspring* group : {&ewes, &rams}) {
        EXPECT_EQ(group->WeanDate(), T.WeanDate1);
        EXPECT_EQ(group->BirthDate(), T.BirthDate1);
        EXPECT_EQ(group->StartDate(), T.StartDate);
    }
    EXPECT_EQ(T.SelOffspring(), &ewes);
}

// An odd young goes to the males: a target of 1 makes no female group.
TEST_F(WeaningPrediction, ASingleYoungIsMale)
{
    T.StartNum = 1;
    T.WeanPct1 = 100;
    UpdateOffspringTargets(T, *Plan, false, true);
    EXPECT_EQ(T.TargetWeanNumber, 1);
    EXPECT_EQ(T.FemaleMobs().Count(), 0);
    ASSERT_EQ(T.MaleMobs().Count(), 1);
    EXPECT_EQ(T.MaleMobs().Offspring(0)->Number(), 1);
}

TEST_F(WeaningPrediction, HalvesRoundToTheEvenNumber)
{
    T.StartNum = 2;
    T.WeanPct1 = 125; // 2.5 young
    PredictWeaning(T, *Plan, false);
    EXPECT_EQ(T.TargetWeanNumber, 2);
    T.StartNum = 6; // 7.5
    PredictWeaning(T, *Plan, false);
    EXPECT_EQ(T.TargetWeanNumber, 8);
}

// With both matings weaning within the run the second's young are the
// ones placed; the first's birth date is kept all the same.
TEST_F(WeaningPrediction, TheSecondMatingWeaningInTheRunWins)
{
    T.MateDate1 = EncodeDate(2013, 10, 1);
    T.WeanDate1 = EncodeDate(2014, 7, 15);
    T.WeanPct1 = 100;
    T.Mated2 = true;
    T.MateDate2 = EncodeDate(2014, 8, 1);
    T.WeanDate2 = EncodeDate(2015, 5, 1);
    T.WeanPct2 = 150;
    PredictWeaning(T, *Plan, false);
    EXPECT_EQ(T.TargetWeanNumber, 300);
    EXPECT_GT(T.BirthDate1, T.MateDate1);
    EXPECT_LT(T.BirthDate1, EncodeDate(2014, 7, 1));
    EXPECT_GT(T.BirthDate2, T.MateDate2);

    TMobTemplate first;
    Dated(first, *Plan);
    BreedingEwes(first);
    first.MateDate1 = T.MateDate1;
    first.WeanDate1 = T.WeanDate1;
    first.WeanPct1 = 100;
    PredictWeaning(first, *Plan, false);
    EXPECT_EQ(first.TargetWeanNumber, 200);
    EXPECT_EQ(first.BirthDate1, T.BirthDate1);
}

// A number typed for a group stays: young taken off it make a new group,
// which merging on the mating page joins back while they still go to one
// mob.
TEST_F(WeaningPrediction, YoungTakenOffAGroupMakeANewOneUntilMerged)
{
    UpdateOffspringTargets(T, *Plan, false, true);
    TOffspring& ewes = *T.FemaleMobs().Offspring(0);
    ewes.SetNumber(100);
    ewes.SetNumberTyped(true);
    UpdateOffspringTargets(T, *Plan, false, false);
    ASSERT_EQ(T.FemaleMobs().Count(), 2);
    EXPECT_EQ(T.FemaleMobs().Offspring(1)->Name(), "Ewe Lambs");
    EXPECT_EQ(T.FemaleMobs().Offspring(1)->Number(), 25);
    EXPECT_EQ(T.FemaleMobs().Offspring(1)->AvailableNum(), 25);
    EXPECT_EQ(T.MaxIndex(), 2);

    UpdateOffspringTargets(T, *Plan, false, true);
    ASSERT_EQ(T.FemaleMobs().Count(), 1);
    EXPECT_EQ(T.FemaleMobs().Offspring(0)->Number(), 125);

    // More young typed than the side weans: no group is added, and the
    // group gives up those beyond what is weaned, so that no young are
    // weaned that were not born.
    T.MaleMobs().Offspring(0)->SetNumber(140);
    T.MaleMobs().Offspring(0)->SetNumberTyped(true);
    UpdateOffspringTargets(T, *Plan, false, true);
    EXPECT_EQ(T.MaleMobs().Count(), 1);
    EXPECT_EQ(T.MaleMobs().Offspring(0)->Number(), 125);
    EXPECT_EQ(T.MaleMobs().Remainder(), 0);
}

// Unticking every mating predicts nothing new: targets and groups stay.
TEST_F(WeaningPrediction, WithoutAMatingTheTargetsAndGroupsStay)
{
    UpdateOffspringTargets(T, *Plan, false, true);
    const float female = T.TargetFemaleWeight;
    T.Mated1 = false;
    UpdateOffspringTargets(T, *Plan, false, true);
    EXPECT_EQ(T.TargetWeanNumber, 250);
    EXPECT_FLOAT_EQ(T.TargetFemaleWeight, female);
    EXPECT_EQ(T.FemaleMobs().TotNumber(), 125);
    EXPECT_EQ(T.MaleMobs().TotNumber(), 125);
    EXPECT_EQ(T.FemaleMobs().Count() + T.MaleMobs().Count(), 2);

    TMobTemplate late;
    Dated(late, *Plan);
    BreedingEwes(late);
    late.MateDate1 = EncodeDate(2015, 3, 15);
    late.WeanDate1 = EncodeDate(2015, 12, 15);
    PredictWeaning(late, *Plan, false);
    EXPECT_EQ(late.TargetWeanNumber, 0) << "weaned after the run";
    EXPECT_GT(late.BirthDate1, 0) << "a birth date all the same";
}

// The prediction works on a farm of its own: the open farms, the undo log,
// the farm's saved state and its results stay as they were, and no change
// reaches the program's root (which would ratify the step under way).
TEST_F(WeaningPrediction, TheRealFarmIsLeftAlone)
{
    const int farms = FarmData().Farms().Count();
    Ewes->MobPeriods().ForceRun(true);
    ASSERT_TRUE(Ewes->MobPeriods().Intact());
    Farm->SetSaved(true);
    UndoLog.Add(QStringLiteral("Add a Mob"));
    const int steps = UndoLog.Count();
    const int ratified = UndoLog.RatifiedCount();
    const int mobs = Sheep->Mobs().Count();

    UpdateOffspringTargets(T, *Plan, false, true);
    T.Mated2 = true;
    UpdateOffspringTargets(T, *Plan, false, true);

    EXPECT_EQ(FarmData().Farms().Count(), farms);
    EXPECT_EQ(UndoLog.Count(), steps);
    EXPECT_TRUE(Farm->Saved());
    EXPECT_TRUE(Ewes->MobPeriods().Intact());
    EXPECT_EQ(Sheep->Mobs().Count(), mobs);
    EXPECT_EQ(UndoLog.RatifiedCount(), ratified);
}

// A prediction that fails (a copy its farm refuses) changes neither the
// template's targets nor the real farm, and its own farm is freed.
TEST_F(WeaningPrediction, AFailedPredictionLeavesEverythingAsItWas)
{
    UpdateOffspringTargets(T, *Plan, false, true);
    const int farms = FarmData().Farms().Count();
    UndoLog.Add(QStringLiteral("Add a Mob"));
    const int ratified = UndoLog.RatifiedCount();
    T.Species = spDairy;
    T.StartNum = 400;
    EXPECT_THROW(UpdateOffspringTargets(T, *Plan, false, true), std::invalid_argument);
    EXPECT_EQ(T.TargetWeanNumber, 250);
    EXPECT_EQ(T.FemaleMobs().TotNumber(), 125);
    EXPECT_EQ(FarmData().Farms().Count(), farms);
    EXPECT_EQ(UndoLog.RatifiedCount(), ratified);
}
