/*
 * Covers the question asked when a mob's initial number changes while its mating numbers are
 * fixed. The first test reads the wording straight from TMateNumWarning. The others change the
 * number on a real mob, with the reply queued in Ui.Answers beforehand and the questions asked
 * read from Ui.Entries, then check both the opening number and whether the mating numbers are
 * still fixed.
 */
#include "livestock/MateNumWarning.h"

#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingNumbers.h"
#include "livestock/tests/StockFarm.h"

namespace {

TEST(MateNumWarning, TheDamWordReplacesEweInTheQuestionAndTheHelp)
{
    TMateNumWarning warning;
    EXPECT_EQ(
        warning.Question(),
        QStringLiteral("Do you want the number of ewes mated to reflect this change in initial number? "));
    warning.SetDamLabel(QStringLiteral("cow"));
    EXPECT_EQ(
        warning.Question(),
        QStringLiteral("Do you want the number of cows mated to reflect this change in initial number? "));
    const QStringList help = warning.HelpLines();
    // An assertion rather than an expectation, because the indexing below needs all 11 lines to
    // exist.
    ASSERT_EQ(help.size(), 11);
    EXPECT_EQ(help[1],
              QStringLiteral("This means that the number of cows mated will not change, even if you"));
    EXPECT_EQ(help[3], QString());
    EXPECT_EQ(help[10], QStringLiteral("If you want allow mating numbers to change, select \"Yes\"."));
    EXPECT_EQ(TMateNumWarning::Caption(), QStringLiteral("Edit Initial Number"));
    EXPECT_EQ(TMateNumWarning::KeepCaption(), QStringLiteral("No, keep mating numbers fixed"));
    EXPECT_EQ(TMateNumWarning::ResetCaption(), QStringLiteral("Yes, allow mating numbers to change"));
    EXPECT_TRUE(warning.Cancel()) << "closed without a choice";
}

// A mob whose first mating has a fixed number of dams mated.
class MateNumQuestion : public StockFarm
{
protected:
    TMob* FixedMob(TSpecies Species)
    {
        TMob* mob = AddMob(Species, QStringLiteral("Dams"));
        mob->Events().Initial().SetBaseNumber(100);
        TMating* mating = mob->Matings().AddMating();
        mating->Numbers().Mate().SetUserCount(90);
        // Drops whatever the setup recorded, so a later count of entries covers only the change
        // under test. The base number of 100 is set before the mating exists, when there are no
        // mated numbers to ask about.
        Ui.Entries.clear();
        return mob;
    }
    static bool Fixed(TMob& Mob) { return Mob.Matings().AnyOverrides(); }
};

TEST_F(MateNumQuestion, KeepResetOrCancel)
{
    struct TCase
    {
        TMessageButton Answer;
        std::int32_t Opening;
        bool StillFixed;
    };
    // No accepts 120 and keeps the 90 mated fixed, Yes accepts 120 and releases them, and Cancel
    // puts neither into effect: the opening number stays 100 and the 90 stay fixed.
    for (const TCase c : {TCase{mbNo, 120, true}, TCase{mbYes, 120, false}, TCase{mbCancel, 100, true}}) {
        TMob* mob = FixedMob(spBeef);
        // The reply has to be queued first, since the question is asked and answered inside
        // SetBaseNumber.
        Ui.Answers.push_back(c.Answer);
        mob->Events().Initial().SetBaseNumber(120);
        ASSERT_EQ(Ui.Entries.size(), 1u);
        EXPECT_EQ(Ui.Entries[0].Text, QStringLiteral("Do you want the number of cows mated to reflect this "
                                                     "change in initial number? "));
        EXPECT_EQ(mob->Events().Initial().BaseNumber(), c.Opening) << c.Answer;
        EXPECT_EQ(Fixed(*mob), c.StillFixed) << c.Answer;
    }

    TMob* deer = FixedMob(spDeer);
    Ui.Answers.push_back(mbNo);
    deer->Events().Initial().SetBaseNumber(80);
    ASSERT_EQ(Ui.Entries.size(), 1u);
    EXPECT_TRUE(Ui.Entries[0].Text.contains(QStringLiteral("number of hinds mated")));
}

TEST_F(MateNumQuestion, NoQuestionWithoutFixedNumbersLongTermOrWhileDroppingTheFirstYear)
{
    TMob* free = AddMob(spSheep, QStringLiteral("Free"));
    Ui.Entries.clear();
    free->Events().Initial().SetBaseNumber(50);
    EXPECT_EQ(free->Events().Initial().BaseNumber(), 50);

    TMob* dropping = FixedMob(spSheep);
    ASSERT_TRUE(Fixed(*dropping));
    dropping->DropBefore1(201307);
    // Changed between DropBefore1 and DropBefore3, while the first year is being dropped. The new
    // number is taken without a question although the mating numbers are fixed, as the assertion
    // above confirms.
    dropping->Events().Initial().SetBaseNumber(70);
    dropping->DropBefore3();
    EXPECT_EQ(dropping->Events().Initial().BaseNumber(), 70);
    EXPECT_TRUE(Ui.Entries.empty());

    // Set only after the dropping case, so that the silence there cannot come from the long-term
    // setting.
    Farm.General().SetLongTerm(true);
    TMob* longTerm = FixedMob(spSheep);
    ASSERT_TRUE(Fixed(*longTerm));
    longTerm->Events().Initial().SetBaseNumber(60);
    EXPECT_EQ(longTerm->Events().Initial().BaseNumber(), 60);
    EXPECT_TRUE(Ui.Entries.empty());
}

} // namespace
