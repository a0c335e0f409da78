// The farm's year operations as they reach its mobs and enterprises.
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/tests/TestDates.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Sale.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Exclusions.h"
#include "livestock/tests/FakeRun.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Sheep mobs of the stand-in run; the run is the 24 months from July 2012
// unless a test makes it one year.
class FarmYears : public PeriodFarm
{
protected:
    TCalendar& Cal() { return *Farm.OwnCalendar(); }
    void OneYear() { Cal().Run().SetCount(12); }
    // StartAge is in months. The default of -1 leaves the mob's age settings as AddMob made them,
    // while 0 or more makes it a mob of a single age.
    TMob* Mob(const QString& Name, std::int32_t Opening, int StartAge = -1, float LiveWt = 30)
    {
        TMob* mob = AddMob(spSheep, Name);
        if (StartAge >= 0) {
            mob->SetMixedAge(false);
            mob->SetStartAge(StartAge);
        }
        mob->Events().Initial().SetBaseNumber(Opening);
        mob->Events().Initial().Adult().SetLiveWt(LiveWt);
        InstallFakeRun(*mob);
        return mob;
    }
    template<class T> T* Add(TMob& Mob, TDateTime Date)
    {
        T* event = Mob.Events().AddEvent<T>();
        event->SetEventDate(Date);
        Mob.Events().RefreshSets();
        return event;
    }
    // Finds a mob by the name it bears at the month Code, not by a name set later. The first match
    // wins, and null means that no mob has the name.
    TMob* Named(const QString& Name, int Code)
    {
        for (int i = 0; i < Enterprises().MobCount(); ++i)
            if (Enterprises().Mob(i)->Names().MostRecent(Code) == Name)
                return Enterprises().Mob(i);
        return nullptr;
    }
    // Dates count in days, so 1.0 / 86400 is one second: this goes back to the state a second
    // before the clock's present time. A test calls Snapshot before the change it wants undone.
    void Undo() { Farm.Undo(Clock.Value() - 1.0 / 86400); }
    // The events but those a run makes for itself.
    static std::vector<TMobEvent*> OwnEvents(TMob& Mob)
    {
        std::vector<TMobEvent*> own;
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (!Mob.Events().Events(i)->Temporary())
                own.push_back(Mob.Events().Events(i));
        return own;
    }
};

TEST_F(FarmYears, ExtendAddsNextYearsMobsFromTheTemplates)
{
    OneYear();
    TMob* ewes = Mob(QStringLiteral("Ewes"), 100);
    ewes->SetBwg(201208, 0.3f);
    TMob* lambs = Mob(QStringLiteral("Ewe Lambs"), 0, 3);
    // The lambs open with no animals and get them from this event. It is what the extension can
    // repeat a year later, so the new mob has animals too.
    Add<TWeanIn>(*lambs, Day(2012, 10, 15))->SetBaseNumber(80);
    TMob* hoggets = Mob(QStringLiteral("Hoggets"), 40, 15);
    TMob* nothing = Mob(QStringLiteral("Nothing"), 0, 3);
    // The plan serves as its own template, so next year's mobs are modelled on the mobs already in
    // it.
    Plan().SetExtendTemplate(&Plan());
    Snapshot();

    Farm.Extend(12);
    // The added year goes on the end of the run: the start stays, the count goes from 12 to 24,
    // and the display range keeps its 12 months.
    EXPECT_EQ(Cal().Run().Start1Code(), 201207);
    EXPECT_EQ(Cal().Run().Count(), 24);
    EXPECT_EQ(Cal().Display().Start1Code(), 201207);
    EXPECT_EQ(Cal().Display().Count(), 12);

    EXPECT_EQ(ewes->ExtendTemplate(), ewes) << "a mixed-age mob continues itself";
    EXPECT_FLOAT_EQ(ewes->Bwg(201308), 0.3f);

    TMob* young = Named(QStringLiteral("Ewe Lambs 13"), 201207);
    ASSERT_NE(young, nullptr) << "born in April 2013, named after its year";
    // The template's 3 months less 12 is -9: the animals are born nine months after the run opens
    // in July 2012.
    EXPECT_EQ(young->StartAge(), -9);
    EXPECT_FALSE(young->MixedAge());
    EXPECT_EQ(young->ExtendTemplate(), lambs);
    EXPECT_EQ(young->Enterprise(), lambs->Enterprise());
    const std::vector<TMobEvent*> own = OwnEvents(*young);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->EventDate(), Day(2013, 10, 15)) << "the template's wean-in a year on";

    // The hoggets have only an opening number and no event to repeat, so a mob modelled on them
    // would stay empty. The hoggets themselves remain, at index 2.
    EXPECT_EQ(Named(QStringLiteral("Hoggets 2"), 201207), nullptr) << "a young mob that gets no animals goes";
    EXPECT_EQ(Enterprises().MobIndexOf(nothing), -1) << "an empty mob goes";
    EXPECT_EQ(Enterprises().MobIndexOf(hoggets), 2);

    Undo();
    EXPECT_EQ(Cal().Run().Count(), 12);
    // The undo works both ways: the empty mob that was removed is back and the added one is gone.
    EXPECT_EQ(Enterprises().MobCount(), 4);
    EXPECT_EQ(Named(QStringLiteral("Ewe Lambs 13"), 201207), nullptr);
}

// No run month lies past December 2100, the last a farm keeps monthly
// values for: an extension that would pass it is refused and changes
// nothing.
TEST_F(FarmYears, NoExtensionTakesTheRunPastDecember2100)
{
    OneYear();
    Mob(QStringLiteral("Ewes"), 100);
    // A run of 12 months from January 2099 ends in December 2099, so 12 more just reach the limit
    // and a thirteenth would be January 2101.
    for (TMonthRange* range : {&Cal().Run(), &Cal().Display()})
        range->SetStart1Code(209901);
    EXPECT_TRUE(Farm.CanExtend(12)) << "to December 2100";
    EXPECT_FALSE(Farm.CanExtend(13));
    // From July 2099 the run ends in June 2100, which leaves room for six months and no more.
    for (TMonthRange* range : {&Cal().Run(), &Cal().Display()})
        range->SetStart1Code(209907);
    EXPECT_TRUE(Farm.CanExtend(6));
    EXPECT_FALSE(Farm.CanExtend(7));
    EXPECT_FALSE(Farm.CanExtend(12));
    Snapshot();
    // The exception is caught by hand because its message is checked as well as its type.
    try {
        Farm.Extend(12);
        ADD_FAILURE() << "the run would end in June 2101";
    } catch (const std::range_error& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), TFarm::RunEndsTooLateMessage());
        EXPECT_TRUE(TFarm::RunEndsTooLateMessage().contains(QLatin1String("1900 to 2100")));
    }
    EXPECT_EQ(Cal().Run().Count(), 12);
    EXPECT_EQ(Cal().Run().LastCode(), 210006);
}

TEST_F(FarmYears, ANewYoungMobOfAnAgeAlreadyTakenIsNumbered)
{
    OneYear();
    TMob* hoggets = Mob(QStringLiteral("Hoggets"), 40, 15);
    // This wean-in gives the next year's mob animals. With the opening number alone the new mob
    // would be removed as empty.
    Add<TWeanIn>(*hoggets, Day(2012, 8, 1))->SetBaseNumber(10);
    Plan().SetExtendTemplate(&Plan());
    Farm.Extend(12);
    TMob* next = Named(QStringLiteral("Hoggets 2"), 201207);
    ASSERT_NE(next, nullptr);
    // 15 months less 12: the new animals are 3 months old at the start of the run, a year behind
    // their template.
    EXPECT_EQ(next->StartAge(), 3);
    EXPECT_EQ(next->ExtendTemplate(), hoggets);
}

TEST_F(FarmYears, DropLastYearCutsTheSecondYear)
{
    TMob* ewes = Mob(QStringLiteral("Ewes"), 100);
    ewes->SetBwg(201209, 0.2f);
    ewes->SetBwg(201309, 0.4f);
    TSale* kept = Add<TSale>(*ewes, Day(2012, 11, 1));
    Add<TSale>(*ewes, Day(2013, 11, 1));
    TMob* late = Mob(QStringLiteral("Late"), 0);
    // The only animals of this mob arrive in the second year, so cutting that year leaves it with
    // none.
    Add<TPurchase>(*late, Day(2013, 9, 1))->SetBaseNumber(10);

    Farm.DropLastYear(12);
    EXPECT_EQ(Cal().Run().Start1Code(), 201207);
    EXPECT_EQ(Cal().Run().LastCode(), 201306);
    EXPECT_EQ(Cal().Display().Start1Code(), 201207);
    EXPECT_EQ(Cal().Display().Count(), 12);
    EXPECT_FLOAT_EQ(ewes->Bwg(201209), 0.2f);
    EXPECT_FLOAT_EQ(ewes->Bwg(201309), 0);
    // The opening is not counted among the events, so one event means that the 2012 sale alone is
    // left.
    ASSERT_EQ(ewes->Events().Count(), 1);
    EXPECT_EQ(ewes->Events().Events(0), kept);
    EXPECT_EQ(Enterprises().MobIndexOf(late), -1) << "its purchase went with the year";

    // Zero months change nothing, and dropping 12 from a run of 12 is refused.
    Farm.DropLastYear(0);
    Farm.DropLastYear(12);
    EXPECT_EQ(Cal().Run().Count(), 12) << "a run is never dropped whole";
}

TEST_F(FarmYears, DropFirstYearCarriesEachMobsStateIntoItsOpening)
{
    TMob* ewes = Mob(QStringLiteral("Ewes"), 100);
    TSale* sale = Add<TSale>(*ewes, Day(2012, 10, 1));
    sale->Sell().SetVerb(svNumber);
    sale->Sell().SetNumber(30);
    ewes->SetBwg(201208, 0.2f);
    ewes->SetBwg(201308, 0.4f);
    // The name is given in a month that the drop removes, so it has to be carried forward to July
    // 2013, the new first month.
    ewes->Names().SetByCode(201302, QStringLiteral("Old ewes"));
    TMob* lambs = Mob(QStringLiteral("Lambs"), 50, 3);
    TEntExclusions& exclusions = ewes->Enterprise()->Exclusions();
    // The run covers 2013 and 2014, so this flag sits in the second year's place. The drop must
    // move it to the first, where it still reads as 2014.
    exclusions.SetExclusion(TExclusionType::etFinancial, 2014, true);
    Snapshot();

    Farm.DropFirstYear(12);
    EXPECT_EQ(Cal().Run().Start1Code(), 201307);
    EXPECT_EQ(Cal().Run().Count(), 12);
    EXPECT_EQ(Cal().Display().Start1Code(), 201307);
    const TPurchase& opening = ewes->Events().Initial();
    EXPECT_EQ(opening.EventDate(), Day(2013, 7, 1));
    // 100 at the opening less the 30 sold in October 2012.
    EXPECT_EQ(opening.BaseNumber(), 70);
    EXPECT_FLOAT_EQ(ewes->Events().Initial().Adult().LiveWt(), 42) << "12 months of 1 kg on 30";
    EXPECT_FLOAT_EQ(opening.Adult().LiveCV(), 0.1f);
    EXPECT_FLOAT_EQ(opening.Adult().WoolWt(), 6);
    EXPECT_EQ(ewes->Names().ByCode(201307), QStringLiteral("Old ewes"));
    EXPECT_FLOAT_EQ(ewes->Bwg(201208), 0);
    EXPECT_FLOAT_EQ(ewes->Bwg(201308), 0.4f);
    EXPECT_TRUE(sale->Prior()) << "the sale lay in the year dropped: it is not stored again";
    // A single-age mob opens a year later, so its start age rises by the 12 months dropped, from 3
    // to 15.
    EXPECT_EQ(lambs->StartAge(), 15);
    EXPECT_EQ(lambs->Events().Initial().BaseNumber(), 50);
    EXPECT_TRUE(exclusions.Exclusion(TExclusionType::etFinancial, 2014))
        << "the second year's is the first's";
    // The mark that a drop is in progress must be lowered by the time the call returns.
    EXPECT_FALSE(ewes->DroppingFirstYear());
    EXPECT_TRUE(Ui.Entries.empty()) << "no question about mating numbers";

    Undo();
    EXPECT_EQ(Cal().Run().Start1Code(), 201207);
    EXPECT_EQ(Cal().Run().Count(), 24);
    EXPECT_EQ(Cal().Display().Start1Code(), 201207);
    EXPECT_EQ(ewes->Events().Initial().EventDate(), Day(2012, 7, 1));
    EXPECT_EQ(ewes->Events().Initial().BaseNumber(), 100);
    EXPECT_FLOAT_EQ(ewes->Events().Initial().Adult().LiveWt(), 30);
    EXPECT_FLOAT_EQ(ewes->Bwg(201208), 0.2f);
    EXPECT_EQ(ewes->Events().Count(), 1);
    // The drop had written the carried name at July 2013 itself, so that entry has to go again.
    EXPECT_EQ(ewes->Names().ByCode(201307), QString());
    EXPECT_EQ(lambs->StartAge(), 3);
    // The flag is back in the second place. Had the undo restored the run but not the bytes, 2013
    // would read as excluded here.
    EXPECT_FALSE(exclusions.Exclusion(TExclusionType::etFinancial, 2013));
    EXPECT_TRUE(exclusions.Exclusion(TExclusionType::etFinancial, 2014));
}

TEST_F(FarmYears, DropFirstYearTakesTheOpeningFromTheMobsRun)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    ewes->Events().Initial().SetBaseNumber(100);
    ewes->Events().Initial().Adult().SetLiveWt(50);
    TSale* sale = Add<TSale>(*ewes, Day(2012, 10, 1));
    sale->Sell().SetVerb(svNumber);
    sale->Sell().SetNumber(30);
    const TMobPeriodSet& july = *ewes->MobPeriods().GetMonthByCode(201307, 0);
    ASSERT_GT(july.Count(), 0);
    // Number and weight are copied out before the drop, because july refers to a set of the run
    // that the drop makes out of date.
    const std::int32_t number = july.Periods(0)->InitialNumber();
    const float weight = july.Periods(0)->InitialLiveWt();
    ASSERT_EQ(number, 70);

    Farm.DropFirstYear(12);
    EXPECT_EQ(ewes->Events().Initial().EventDate(), Day(2013, 7, 1));
    EXPECT_EQ(ewes->Events().Initial().BaseNumber(), 70);
    EXPECT_NEAR(ewes->Events().Initial().Adult().LiveWt(), weight, 0.01);
    EXPECT_EQ(ewes->MobPeriods().GetMonthByCode(201307, 0)->Periods(0)->InitialNumber(), 70)
        << "the run opens with it";
}

TEST_F(FarmYears, ChangingTheStartMonthKeepsEachOpeningOnTheNewFirstDay)
{
    OneYear();
    TMob* ewes = Mob(QStringLiteral("Ewes"), 100);
    ewes->SetBwg(201208, 0.2f);
    ewes->SetBwg(201210, 0.5f);
    TMob* lambs = Mob(QStringLiteral("Lambs"), 50, 3);
    // Each pass adds months at the end and drops as many at the start, so the run keeps 12 months
    // while its start goes from July to October and then to December 2012.
    for (const int months : {3, 2}) {
        const int start = Cal().Run().Start1Code();
        Farm.SetExtensionSourcesFromSelf();
        // Extending comes first because the new months copy those a year before: August 2013 needs
        // the value of August 2012, which the drop then takes away.
        Farm.Extend(months);
        Farm.DropFirstYear(months);
        const int moved = AddMonthsToCode(start, months);
        EXPECT_EQ(Cal().Run().Start1Code(), moved);
        EXPECT_EQ(Cal().Run().Count(), 12);
        for (TMob* mob : {ewes, lambs})
            EXPECT_EQ(mob->Events().Initial().EventDate(), MonthStartDate(moved)) << months;
    }
    // 3 months at the first start, plus 3 and 2 for the two moves.
    EXPECT_EQ(lambs->StartAge(), 8);
    EXPECT_FLOAT_EQ(ewes->Bwg(201308), 0.2f) << "August a year on continues the August before";
    EXPECT_FLOAT_EQ(ewes->Bwg(201310), 0.5f);
    EXPECT_FLOAT_EQ(ewes->Bwg(201210), 0) << "before the run";
}

TEST_F(FarmYears, MoveYearShiftsEveryDatedValue)
{
    TMob* ewes = Mob(QStringLiteral("Ewes"), 100);
    TSale* sale = Add<TSale>(*ewes, Day(2012, 10, 1));
    ewes->SetBwg(201208, 0.2f);
    // The calendar moves with the data: the opening, the sale, the monthly value and the name are
    // all found a year later.
    Farm.MoveYear(1);
    EXPECT_EQ(sale->EventDate(), Day(2013, 10, 1));
    EXPECT_EQ(ewes->Events().Initial().EventDate(), Day(2013, 7, 1));
    EXPECT_FLOAT_EQ(ewes->Bwg(201308), 0.2f);
    EXPECT_EQ(ewes->Names().MostRecent(201307), QStringLiteral("Ewes"));
}

TEST_F(FarmYears, SwitchingToLongTermAndBackConvertsEveryMobsMatings)
{
    TMob* ewes = Mob(QStringLiteral("Ewes"), 100);
    TMob* other = Mob(QStringLiteral("Other ewes"), 100);
    for (TMob* mob : {ewes, other})
        mob->Matings().AddMating()->SetMateDate(Day(2013, 4, 1));
    Snapshot();
    Farm.General().SetLongTerm(true);
    Farm.General().SetLongTerm(false);
    for (TMob* mob : {ewes, other}) {
        TMatingList& matings = mob->Matings();
        ASSERT_EQ(matings.Count(), 2) << "short-term: a copy a year earlier";
        // The earlier date is picked with min, so the check does not depend on the order of the
        // two matings.
        EXPECT_EQ(std::min(matings.Matings(0)->MateDate(), matings.Matings(1)->MateDate()), Day(2012, 4, 1));
    }
    // The snapshot was taken before the first switch, so a single undo reverses both and removes
    // the copied matings.
    Undo();
    EXPECT_FALSE(Farm.LongTerm());
    EXPECT_EQ(ewes->Matings().Count(), 1);
    EXPECT_EQ(other->Matings().Count(), 1);
}

} // namespace
