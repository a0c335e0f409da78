/*
 * Checks how matings are gathered into monthly periods by the month they are weaned in, and how
 * periods and sets of periods add up and average their figures. The fixture's lists are filled
 * through a callback when they are read while out of date, so tests add matings first and read
 * afterwards. Sums are plain totals, while each average is weighted by the animals it concerns.
 * Sets built by hand cover births on both sides of the new year and the case of no matings.
 */
#include "events/mating/MatingPeriodList.h"

#include "events/tests/MatingTesting.h"

namespace {

// Gives the lists for all, hogget and adult matings a callback that fills them from the farm's
// mobs. Runs counts the fills of the three lists together, so a test compares it before and after
// a step instead of with a fixed number.
class MatingPeriods : public MatingFarm
{
protected:
    MatingPeriods()
    {
        for (TMatingPeriodList* list : {&Group.All(), &Group.Hogget(), &Group.Adult()})
            list->SetOnRunModel([this, list](TPeriodList*) {
                ++Runs;
                list->Fill(*Mobs);
            });
    }
    // A mating of the mob with the figures of its stages: dams mated and
    // their weight, pregnancies, offspring tailed and weaned.
    TMating* AddMating(TMatingMob* AMob, TDateTime Mated, std::int32_t Dams, float Weight, float PregPct,
                       std::int32_t Tailed, std::int32_t Weaned)
    {
        TMating* mating = AMob->Matings().AddMating();
        mating->SetMateDate(Mated);
        TMatingNumbers& numbers = mating->Numbers();
        numbers.Mate().SetUserCount(Dams);
        numbers.MateWt().SetUserWeight(Weight);
        numbers.WeanWt().SetUserWeight(Weight + 5);
        // Carries the dams entered at mating on to tailing and weaning. Without this the mated
        // counts of those stages, which the periods sum, would not match Dams.
        numbers.CalculateMatedCounts();
        mating->Mate().SetPregPctActual(PregPct);
        mating->Birth().SetTailNumActual(Tailed);
        mating->Wean().SetWeanNumActual(Weaned);
        return mating;
    }
    static std::int32_t MatingsIn(TMatingPeriodList& List)
    {
        // Asking for the count fills an outdated list, so the periods are read after that.
        std::int32_t count = 0;
        for (int i = 0; i < List.Count(); ++i)
            count += List.Periods(i)->MatingCount();
        return count;
    }

    TMatingPeriodGroup Group{Farm.Plans().Plan()};
    int Runs = 0;
};

TEST_F(MatingPeriods, EachMatingIsInThePeriodOfItsWeanMonth)
{
    TMating* adult = AddMating(Mob, Day(2012, 3, 1), 100, 60, 150, 120, 110);
    TMatingMob* hoggets = AddMob();
    MakeYoung(*hoggets, 5);
    TMating* hogget = AddMating(hoggets, Day(2012, 4, 1), 50, 40, 100, 40, 35);
    // This mating is weaned after the run's last month, so its 80 dams appear in no period and the
    // total mated below stays 100 + 50 = 150.
    AddMating(Mob, Day(2013, 6, 1), 80, 60, 150, 100, 90);
    ASSERT_TRUE(hogget->IsHoggetMating());
    ASSERT_FALSE(adult->IsHoggetMating());

    TMatingPeriodList& all = Group.All();
    ASSERT_EQ(all.Count(), 12);
    EXPECT_EQ(all.MobCount(), 2);
    EXPECT_EQ(all.Mobs(1), hoggets);
    EXPECT_EQ(MatingsIn(all), 2) << "the mating weaned after the run is in none";
    const int adultCode = adult->Wean().MonthCode();
    ASSERT_NE(all.ByCode(adultCode), nullptr);
    EXPECT_EQ(all.ByCode(adultCode)->Matings(0), adult);
    // A month outside the twelve periods gives null, so callers have to check before using the
    // result.
    EXPECT_EQ(all.ByCode(201401), nullptr);
    EXPECT_EQ(all.Periods(0)->StartDate(), Day(2012, 7, 1));
    EXPECT_EQ(all.Periods(0)->EndDate(), Day(2012, 7, 31));
    EXPECT_EQ(MatingsIn(Group.Adult()), 1);
    EXPECT_EQ(Group.Adult().ByCode(adultCode)->MatingCount(), 1);
    EXPECT_EQ(MatingsIn(Group.Hogget()), 1);
    EXPECT_EQ(Group.Hogget().ByCode(hogget->Wean().MonthCode())->Matings(0), hogget);
    EXPECT_EQ(all.All()->MateNum(), 150);

    // Filled again only when out of date.
    const int runs = Runs;
    all.Count();
    EXPECT_EQ(Runs, runs);
    // Touch marks the lists as out of date without filling them at once. A mating added after it
    // is therefore still picked up by the next read.
    Group.Touch();
    AddMating(Mob, Day(2012, 4, 1), 10, 60, 100, 10, 10);
    EXPECT_EQ(MatingsIn(all), 3);
    // Refreshing must not append the periods a second time, so the set still holds twelve.
    Group.RefreshSets();
    EXPECT_EQ(all.All()->Count(), 12);
}

TEST_F(MatingPeriods, PeriodsAndSetsSumAndWeighTheirMatings)
{
    TMating* a = AddMating(Mob, Day(2012, 3, 1), 100, 60, 150, 120, 110);
    TMating* b = AddMating(Mob, Day(2012, 3, 2), 50, 50, 120, 50, 45);
    // Only the first mating gets a mid-winter count. The other adds 0 to the winter total.
    a->Numbers().MidWinter().SetModelCount(98);
    TMatingPeriod* period = Group.All().ByCode(a->Wean().MonthCode());
    ASSERT_EQ(period, Group.All().ByCode(b->Wean().MonthCode()));
    EXPECT_EQ(period->MateNum(), 150);
    EXPECT_EQ(period->PregNum(), 150 + 60);
    EXPECT_EQ(period->TailMatedNum(), 150);
    EXPECT_EQ(period->TailNum(), 170);
    EXPECT_EQ(period->WeanMatedNum(), 150);
    EXPECT_EQ(period->WeanNum(), 155);
    EXPECT_EQ(period->WinterNum(), 98 + 0);
    // Dam weights are weighted by the dams: 8500 / 150, about 56.7 kg. Birth dates below are
    // weighted by offspring tailed, and weaning weights and growth by offspring weaned.
    EXPECT_FLOAT_EQ(period->MateWt(), (100 * 60 + 50 * 50) / 150.0f);
    EXPECT_FLOAT_EQ(period->WeanDamWt(), (100 * 65 + 50 * 55) / 150.0f);
    EXPECT_NEAR(period->BirthDate(), (120 * a->BirthDate() + 50 * b->BirthDate()) / 170, 1e-6);
    EXPECT_FLOAT_EQ(period->WeanStdWt(), (110 * a->WeanStdWt() + 45 * b->WeanStdWt()) / 155);
    EXPECT_FLOAT_EQ(period->WeanGrowth(), (110 * a->LactLWG() + 45 * b->LactLWG()) / 155);

    const TMatingPeriodSet& set = *Group.All().All();
    EXPECT_EQ(set.MateNum(), 150);
    EXPECT_EQ(set.WeanWinteredNum(), period->WeanWinteredNum());
    EXPECT_FLOAT_EQ(set.MateWt(), period->MateWt());
    // Percentages come from the summed numbers and are not averaged over matings: 210 pregnancies
    // from 150 dams give 140, where the mean of 150 and 120 would be 135.
    EXPECT_FLOAT_EQ(set.PregPct(), 140);
    EXPECT_FLOAT_EQ(set.TailPct(), 170 * 100.0f / 150);
    EXPECT_FLOAT_EQ(set.WeanPct(), 155 * 100.0f / 150);
    EXPECT_FLOAT_EQ(set.ScanningIndex(), 140 / set.MateWt());
    EXPECT_FLOAT_EQ(set.Survival(), set.WeanPct() * 100 / 140);
    EXPECT_FLOAT_EQ(set.LossesPregToTail(), (140 - set.TailPct()) * 100 / 140);
    EXPECT_FLOAT_EQ(set.LossesPregToWean(), (140 - set.WeanPct()) * 100 / 140);
    EXPECT_FLOAT_EQ(set.LossesTailToWean(), (set.TailPct() - set.WeanPct()) * 100 / set.TailPct());
    EXPECT_FLOAT_EQ(set.EweEfficiency(), 155 * set.WeanStdWt() * 100 / (150 * set.MateWt()));
    EXPECT_FLOAT_EQ(set.DamEfficiency(), 155 * set.WeanStdWt() * 100 / (150 * set.WeanDamWt()));
    EXPECT_TRUE(set.Any());

    // A set has actual figures for a stage when each of its matings has them, so one mating alone
    // leaves the answer false. The tailed and weaned numbers AddMating stored as actual do not
    // count here; the ones set as the user's do.
    EXPECT_FALSE(set.HasActualScan());
    a->Scan().SetScanned(true);
    b->Scan().SetScanned(true);
    EXPECT_TRUE(set.HasActualScan());
    a->Birth().SetTailNumUser(120);
    EXPECT_FALSE(set.HasActualTail());
    b->Birth().SetTailNumUser(50);
    EXPECT_TRUE(set.HasActualTail());
    b->Wean().SetWeanNumUser(45);
    EXPECT_FALSE(set.HasActualWean());
}

TEST_F(MatingPeriods, BirthsAroundTheNewYearAverageNearIt)
{
    // A long-term year's births of late December and early January,
    // three to one.
    TMatingPeriod december(nullptr);
    TMatingPeriod january(nullptr);
    // The mating is dated 164 days before the wanted birth, and the assertions below confirm that
    // offset. The 3 and 1 tailed are the weights of the average.
    TMating* late = AddMating(Mob, Day(2012, 12, 25) - 164, 100, 50, 100, 3, 3);
    TMating* early = AddMating(Mob, Day(2012, 1, 5) - 164, 100, 50, 100, 1, 1);
    ASSERT_EQ(late->BirthDate(), Day(2012, 12, 25));
    ASSERT_EQ(early->BirthDate(), Day(2012, 1, 5));
    december.AddMating(late);
    january.AddMating(early);
    TMatingPeriodSet set;
    set.AddPointer(&december);
    set.AddPointer(&january);
    // The January birth is moved on by 365 days, which in the leap year 2012 lands on 4 January
    // 2013. That is 10 days after 25 December, so the average lies 10 / 4 = 2.5 days after it.
    // Averaging the dates as they stand would give late September.
    EXPECT_NEAR(set.BirthDate(), (3 * Day(2012, 12, 25) + Day(2013, 1, 4)) / 4, 1e-6);
    EXPECT_EQ(set.BirthDateAsString(), "27 Dec");
    EXPECT_EQ(set.BirthDateYearAsString(), "27 Dec 12");
}

TEST_F(MatingPeriods, AnEmptySetReadsNothing)
{
    TMatingPeriodSet set;
    TMatingPeriod period(nullptr);
    set.AddPointer(&period);
    // Both a set holding one empty period and the set of a list without matings are tried. Ratios
    // must give 0 rather than divide by zero, and the questions about actual figures are true
    // because no mating lacks them.
    for (const TMatingPeriodSet* s : {&set, Group.Hogget().All()}) {
        for (float value :
             {s->MateWt(), s->WeanDamWt(), s->WeanGrowth(), s->WeanStdWt(), s->PregPct(), s->TailPct(),
              s->WeanPct(), s->ScanningIndex(), s->Survival(), s->LossesPregToTail(), s->LossesPregToWean(),
              s->LossesTailToWean(), s->EweEfficiency(), s->DamEfficiency()})
            EXPECT_EQ(value, 0);
        EXPECT_EQ(s->BirthDate(), 0);
        EXPECT_EQ(s->BirthDateAsString(), "");
        EXPECT_EQ(s->BirthDateYearAsString(), "");
        EXPECT_FALSE(s->Any());
        EXPECT_TRUE(s->HasActualScan());
        EXPECT_TRUE(s->HasActualTail());
        EXPECT_TRUE(s->HasActualWean());
    }
    EXPECT_EQ(period.MateWt(), 0);
    EXPECT_EQ(period.BirthDate(), 0);
}

} // namespace
