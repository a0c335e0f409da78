#include "lite/WizardGains.h"

#include "core/calendar/MonthCode.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "lite/tests/MobWizardTesting.h"
#include "livestock/mob/MobList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WizardGains : public TMobWizardTest
{
protected:
    // A mob of the template's kind in the sample's sheep or beef enterprise,
    // opening with Number head.
    TMob& MobLike(const TMobTemplate& Template, int Number)
    {
        TEnterprise& enterprise = *Plan->Enterprises().Enterprises(Template.Species == spBeef ? 1 : 0);
        TMob& mob = *enterprise.Mobs().AddSpeciesItem(Template.Species);
        mob.Names().SetByCode(Run().Start1Code(), Template.Name);
        mob.MobClass().Sex()->SetSex(Template.Sex);
        mob.SetMixedAge(Template.MixedAge);
        mob.SetStartAge(Template.StartAge);
        mob.SetFinishing(Template.Finishing);
        mob.Events().Initial().Adult().SetNumber(Number);
        mob.Events().Initial().Adult().SetLiveWt(Template.StartLwt);
        return mob;
    }
    const TMonthRange& Run() { return Plan->Cal()->Run(); }
    std::vector<float> Gains(const TMob& Mob)
    {
        std::vector<float> gains;
        int code = Run().Start1Code();
        for (int i = 0; i < Run().Count(); ++i, code = NextMonthCode(code))
            gains.push_back(Mob.Bwg(code));
        return gains;
    }
    // The model's own gains of a mob like the template's.
    std::vector<float> ModelGains(const TMobTemplate& Template, int Number = 10)
    {
        TMob& twin = MobLike(Template, Number);
        twin.InitialiseLwgs();
        return Gains(twin);
    }
};

} // namespace

// Young replacement ewes take the table from three months of age; before it
// they keep the model's gains.
TEST_F(WizardGains, ReplacementEweLambsFollowTheTableFromThreeMonths)
{
    TMobTemplate t;
    Choose(t, EweLambClass);
    const std::vector<float> model = ModelGains(t);
    TMob& mob = MobLike(t, 0);
    SetWizardGains(mob, t, Run(), gtMainMob);
    const std::vector<float> gains = Gains(mob);
    ASSERT_EQ(gains.size(), 12U);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(gains[i], model[i]) << "age " << static_cast<int>(i) - 2;
    const float table[] = {0.2f, 0.15f, 0.12f, 0.08f, 0.05f, 0.05f, 0.03f};
    for (std::size_t i = 5; i < 12; ++i)
        EXPECT_FLOAT_EQ(gains[i], table[i - 5]) << "age " << static_cast<int>(i) - 2;
}

// Gains a run works out for an empty mob are those of ten head; the mob
// still opens empty.
TEST_F(WizardGains, AnEmptyMobGetsTheGainsOfTenHeadAndStaysEmpty)
{
    TMobTemplate t;
    Choose(t, RamClass);
    const std::vector<float> model = ModelGains(t);
    ASSERT_EQ(model.size(), 12U);
    TMob& mob = MobLike(t, 0);
    SetWizardGains(mob, t, Run(), gtMainMob);
    EXPECT_EQ(Gains(mob), model);
    EXPECT_EQ(mob.Events().Initial().Adult().Number(), 0);
}

// Mixed-age ewes mated before the year and again in it: every month is
// counted from the latest mating begun, so the mated-ewe table covers them.
TEST_F(WizardGains, MixedAgeEwesWithBothMatingsTakeOnlyMatedEweGains)
{
    TMobTemplate t;
    BreedingEwes(t);
    t.Mated2 = true;
    TMob& mob = MobLike(t, 200);
    SetWizardGains(mob, t, Run(), gtMainMob);
    // July 2014 is 108 days after 15 March 2014 (3 months) ... 1 March 2015
    // 351 (11); April 2015 is 17 days after the second mating (0).
    const std::vector<float> expected = {-0.045f, -0.04f, -0.005f, 0.01f,  0.035f, 0.055f,
                                         0.025f,  0.005f, 0.005f,  0.015f, 0.01f,  -0.015f};
    const std::vector<float> gains = Gains(mob);
    ASSERT_EQ(gains.size(), expected.size());
    for (std::size_t i = 0; i < gains.size(); ++i)
        EXPECT_FLOAT_EQ(gains[i], expected[i]) << i;
}

// Twenty days before a mating counts as month 0; forty days before and the
// months before a mating still to come take no mating value.
TEST_F(WizardGains, OnlyAMatingBegunOrJustAheadCounts)
{
    TMobTemplate t;
    BreedingEwes(t);
    t.MateDate1 = EncodeDate(2014, 8, 21);
    const std::vector<float> model = ModelGains(t, 200);
    TMob& mob = MobLike(t, 200);
    SetWizardGains(mob, t, Run(), gtMainMob);
    std::vector<float> gains = Gains(mob);
    EXPECT_FLOAT_EQ(gains[0], model[0]) << "1 July is 51 days before";
    EXPECT_FLOAT_EQ(gains[1], 0.015f) << "1 August is 20 days before";
    EXPECT_FLOAT_EQ(gains[2], 0.015f) << "1 September is 11 days after";
    EXPECT_FLOAT_EQ(gains[3], 0.01f) << "1 October is 41 days after";

    TMobTemplate later;
    BreedingEwes(later);
    later.Mated1 = false;
    later.Mated2 = true;
    later.MateDate2 = EncodeDate(2014, 9, 10);
    TMob& second = MobLike(later, 200);
    SetWizardGains(second, later, Run(), gtMainMob);
    gains = Gains(second);
    EXPECT_FLOAT_EQ(gains[1], model[1]) << "1 August is 40 days before";
    EXPECT_FLOAT_EQ(gains[3], 0.015f) << "1 October is 21 days after";
    EXPECT_FLOAT_EQ(gains[4], 0.01f) << "1 November is 52 days after";
}

// Only the kinds with a table change: stags and mixed-age hinds keep the
// model's gains; replacement cattle and hinds take their tables; finishing
// lambs theirs, but not in the prediction's copy.
TEST_F(WizardGains, EachKindTakesItsOwnTable)
{
    TMobTemplate stags;
    stags.Species = spDeer;
    stags.Sex = sxStag;
    stags.StartAge = 18;
    TMobTemplate hinds;
    hinds.Species = spDeer;
    hinds.Sex = sxHind;
    hinds.MixedAge = true;
    TEnterprise& deer = *EmptyPlan->Enterprises().AddItem();
    deer.SetSpecies(spDeer);
    for (const TMobTemplate* t : {&stags, &hinds}) {
        TMob& mob = *deer.Mobs().AddSpeciesItem(spDeer);
        mob.MobClass().Sex()->SetSex(t->Sex);
        mob.SetMixedAge(t->MixedAge);
        mob.SetStartAge(t->StartAge);
        mob.Events().Initial().Adult().SetNumber(10);
        mob.Events().Initial().Adult().SetLiveWt(90);
        TMob& twin = *deer.Mobs().AddSpeciesItem(spDeer);
        twin.MobClass().Sex()->SetSex(t->Sex);
        twin.SetMixedAge(t->MixedAge);
        twin.SetStartAge(t->StartAge);
        twin.Events().Initial().Adult().SetNumber(10);
        twin.Events().Initial().Adult().SetLiveWt(90);
        twin.InitialiseLwgs();
        SetWizardGains(mob, *t, Run(), gtMainMob);
        EXPECT_EQ(Gains(mob), Gains(twin)) << (t == &stags ? "stags" : "hinds");
    }

    TMobTemplate heifers;
    heifers.Species = spBeef;
    Choose(heifers, 9); // Heifer Calves, -2 months: the table from birth
    TMob& calves = MobLike(heifers, 0);
    SetWizardGains(calves, heifers, Run(), gtMainMob);
    EXPECT_FLOAT_EQ(calves.Bwg(201409), 0.4f) << "age 0";
    EXPECT_FLOAT_EQ(calves.Bwg(201506), 0.2f) << "age 9";

    TMobTemplate lambs;
    Choose(lambs, 3); // Ram Lambs, finishing
    TMob& ramLambs = MobLike(lambs, 0);
    SetWizardGains(ramLambs, lambs, Run(), gtMainMob);
    EXPECT_FLOAT_EQ(ramLambs.Bwg(201412), 0.22f) << "age 3";
    EXPECT_FLOAT_EQ(ramLambs.Bwg(201506), 0.12f) << "age 9";
    const std::vector<float> model = ModelGains(lambs);
    TMob& copy = MobLike(lambs, 0);
    SetWizardGains(copy, lambs, Run(), gtPrediction);
    EXPECT_EQ(Gains(copy), model) << "the prediction leaves finishing lambs at the model's";
}

// A mob made for weaned young takes no mated-ewe gains from the dams'
// template.
TEST_F(WizardGains, AnOffspringMobIgnoresTheDamsMatings)
{
    TMobTemplate dams;
    BreedingEwes(dams);
    TMobTemplate young;
    young.Sex = sxEwe;
    young.MixedAge = true;
    young.StartLwt = 30;
    const std::vector<float> model = ModelGains(young);
    TMob& mob = MobLike(young, 0);
    SetWizardGains(mob, dams, Run(), gtOffspringMob);
    EXPECT_EQ(Gains(mob), model);
}
