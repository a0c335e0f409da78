#include "core/calendar/DateTime.h"
#include "core/prices/LocalPrices.h"
#include "core/tests/TestDates.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Sale.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/StockClassList.h"
#include "livestock/mob/MobList.h"
#include "livestock/tests/FakeRun.h"

#include <cmath>

namespace {

// Sheep mobs run by the stand-in run over 24 months from July 2012, the
// first twelve displayed.
class MobFigures : public PeriodFarm
{
protected:
    TMob* Mob(const QString& Name, std::int32_t Opening)
    {
        TMob* mob = AddMob(spSheep, Name);
        mob->Events().Initial().SetBaseNumber(Opening);
        InstallFakeRun(*mob);
        return mob;
    }
    template<class T> T* Add(TMob& Mob, TDateTime Date)
    {
        T* event = Mob.Events().AddEvent<T>();
        event->SetEventDate(Date);
        // The event joins the list before it has its date, so the sets are refreshed once the date
        // is in place.
        Mob.Events().RefreshSets();
        return event;
    }
    TSale* SellAll(TMob& Mob, TDateTime Date)
    {
        auto* sale = Add<TSale>(Mob, Date);
        sale->Sell().SetVerb(svAll);
        // The number sold is entered by hand as the opening number, so a mob opened with 40 ends
        // with 0. Animals that arrive through later events are not counted, so this suits mobs
        // stocked by their opening alone.
        sale->Sold(saMain).SetModelNum(Mob.Events().Initial().BaseNumber());
        return sale;
    }
};

TEST_F(MobFigures, ANewMobIsEmptyDeletableAndShown)
{
    TMob* mob = AddMob(spSheep, QStringLiteral("New"));
    EXPECT_TRUE(mob->Empty());
    EXPECT_FALSE(mob->Any());
    EXPECT_TRUE(mob->CanBeDeleted());
    EXPECT_TRUE(mob->Visible());
    EXPECT_FALSE(mob->AnyInFinalYear());
}

TEST_F(MobFigures, WhatComesInAndWhatGoesOut)
{
    TMob* opened = Mob(QStringLiteral("Opened"), 50);
    EXPECT_FALSE(opened->Empty());
    EXPECT_TRUE(opened->Any());
    EXPECT_FALSE(opened->CanBeDeleted());
    EXPECT_TRUE(opened->AnyInFinalYear());
    EXPECT_TRUE(opened->AnyInPrevFinalYear());

    TMob* weaned = Mob(QStringLiteral("Weaned"), 0);
    auto* weanIn = Add<TWeanIn>(*weaned, Day(2013, 1, 10));
    EXPECT_TRUE(weaned->Empty()) << "a wean-in of nobody";
    EXPECT_FALSE(weaned->CanBeDeleted()) << "but the weaning comes here";
    weanIn->SetBaseNumber(30);
    EXPECT_FALSE(weaned->Empty());

    // The run goes from July 2012 to June 2014, so its final year starts in July 2013. This
    // purchase stocks the second year only, and the mob sold out in December 2012 below holds
    // animals in the first only.
    TMob* bought = Mob(QStringLiteral("Bought"), 0);
    Add<TPurchase>(*bought, Day(2013, 9, 1))->SetBaseNumber(20);
    EXPECT_FALSE(bought->Empty());
    EXPECT_TRUE(bought->AnyInFinalYear());
    EXPECT_FALSE(bought->AnyInPrevFinalYear()) << "bought in the second year";

    TMob* sold = Mob(QStringLiteral("Sold"), 40);
    SellAll(*sold, Day(2012, 12, 5));
    EXPECT_TRUE(sold->AnyInPrevFinalYear());
    EXPECT_FALSE(sold->AnyInFinalYear());
}

TEST_F(MobFigures, ShownWhileStockedInTheDisplayOrTradingInIt)
{
    TMob* mob = Mob(QStringLiteral("Ewes"), 40);
    SellAll(*mob, Day(2012, 12, 5));
    TCalendar& cal = *Farm.OwnCalendar();
    // The code is the year and month run together: the display now starts in July 2013, seven
    // months after the 40 were sold.
    cal.Display().SetStart1Code(201307);
    mob->MobPeriods().All();
    EXPECT_FALSE(mob->Visible()) << "sold out before the display, nothing done in it";
    // No number is set on this sale. An event dated inside the display is enough to show the mob,
    // even with no animals left.
    Add<TSale>(*mob, Day(2013, 10, 1));
    mob->MobPeriods().All();
    EXPECT_TRUE(mob->Visible()) << "a sale in the display";

    TMob* late = Mob(QStringLiteral("Late"), 0);
    Add<TPurchase>(*late, Day(2013, 9, 1))->SetBaseNumber(5);
    late->MobPeriods().All();
    EXPECT_TRUE(late->Visible());
    // Fresh means stocked in this month but not in the one before. The purchase on 1 September
    // 2013 makes 201309 true, while August has no animals yet and October follows a stocked month.
    EXPECT_TRUE(late->FreshStock(201309));
    EXPECT_FALSE(late->FreshStock(201310)) << "stocked the month before";
    EXPECT_FALSE(late->FreshStock(201308));
    EXPECT_TRUE(mob->FreshStock(201211) == false);

    cal.Display().SetStart1Code(201207);
    cal.Display().SetCount(24);
    EXPECT_TRUE(mob->Visible()) << "the display is the whole run";
    // No displayed month comes before the first, so the opening 10 count as fresh in it.
    EXPECT_TRUE(Mob(QStringLiteral("Other"), 10)->FreshStock(201207)) << "the first displayed month";
}

TEST_F(MobFigures, AListCountsAndFindsOnlyTheMobsItShows)
{
    TMob* sold = Mob(QStringLiteral("Sold"), 40);
    SellAll(*sold, Day(2012, 12, 5));
    TMob* kept = Mob(QStringLiteral("Kept"), 30);
    TMob* empty = Mob(QStringLiteral("Empty"), 0);
    TMobList& mobs = sold->Enterprise()->Mobs();
    TEnterpriseList& list = Enterprises();
    Farm.OwnCalendar()->Display().SetStart1Code(201307);
    EXPECT_EQ(mobs.VisibleCount(), 3) << "every mob is shown until it has run";
    EXPECT_EQ(list.FindMobByName(QStringLiteral("Sold")), sold);

    // A mob is hidden only once its periods are made, so the same count is 3 before this loop and
    // 2 after it.
    for (TMob* mob : {sold, kept, empty})
        mob->MobPeriods().All();
    EXPECT_EQ(mobs.VisibleCount(), 2);
    // Indexes count the shown mobs only: with Sold hidden, Kept moves from 1 to 0. An index
    // outside the range gives a null pointer.
    EXPECT_EQ(mobs.GetVisibleMob(0), kept);
    EXPECT_EQ(mobs.GetVisibleMob(1), empty) << "never stocked";
    EXPECT_EQ(mobs.GetVisibleMob(2), nullptr);
    EXPECT_EQ(mobs.GetVisibleMob(-1), nullptr);
    EXPECT_EQ(mobs.VisibleMobs(), (std::vector<TMob*>{kept, empty}));
    EXPECT_EQ(list.FindMobByName(QStringLiteral("Sold")), nullptr);
    EXPECT_EQ(list.FindMobByName(QStringLiteral("Sheep: Sold")), nullptr);
    EXPECT_EQ(list.FindMobByName(QStringLiteral("Sheep: Kept")), kept);

    // Moving the display back to July 2012 is enough to bring Sold back, at its old index 0 and to
    // the search by name, since it held stock until December.
    Farm.OwnCalendar()->Display().SetStart1Code(201207);
    EXPECT_EQ(mobs.VisibleCount(), 3);
    EXPECT_EQ(mobs.GetVisibleMob(0), sold);
    EXPECT_EQ(list.FindMobByName(QStringLiteral("Sold")), sold);
}

TEST_F(MobFigures, AnimalHealthCostIsAYearlyCostForTheDaysShown)
{
    TMob* mob = Mob(QStringLiteral("Ewes"), 100);
    Farm.OwnCalendar()->Display().SetStart1Code(201301);
    TLocalPrices& prices = Farm.Prices();
    const int stockClass = mob->StockClass1(201301);
    // The class is used as an index into the prices, so a negative one ends the test here.
    ASSERT_GE(stockClass, 0);
    prices.SetAnHealth(stockClass, 10);
    const float cost = mob->AnimalHealthCost();
    // January 2013 to December 2013: 365 days over a year of 365 days.
    EXPECT_NEAR(cost, 100 * 10 * 365.0 / 365, 0.05);
    const TMobPeriodSet& january = *mob->MobPeriods().GetMonthByCode(201301, 0);
    ASSERT_EQ(january.Count(), 1);
    EXPECT_EQ(january.Periods(0)->Days(), 31);

    Farm.OwnCalendar()->Display().SetCount(1);
    Farm.RefreshSets();
    // With a single month shown, the year is taken as twelve of that month: 31 x 12 = 372 days. So
    // 1000 x 31 / 372 = 83.33, a twelfth of the yearly cost.
    EXPECT_NEAR(mob->AnimalHealthCost(), 100 * 10 * 31 / (31 * 12.0), 0.01) << "a month of a 372-day year";
    mob->SetExcludeHealth(true);
    EXPECT_EQ(mob->AnimalHealthCost(), 0);
}

TEST_F(MobFigures, TheMonthInADisplayOfAYearOf365Days)
{
    TMob* mob = Mob(QStringLiteral("Ewes"), 100);
    Farm.Prices().SetAnHealth(mob->StockClass1(201207), 10);
    // Only July holds animals: sold out on its last day.
    auto* sale = SellAll(*mob, Day(2012, 8, 1));
    ASSERT_NE(sale, nullptr);
    // The display is July 2012 to June 2013, which has no 29 February, so the divisor is 365
    // although animals are there for 31 days: 1000 x 31 / 365 = 84.93.
    EXPECT_NEAR(mob->AnimalHealthCost(), 100 * 10 * 31 / 365.0, 0.01);
}

TEST_F(MobFigures, SmallFigures)
{
    TMob* sheep = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* beef = AddMob(spBeef, QStringLiteral("Cows"));
    // The tolerance is one unit in the last decimal shown: 0.1 for one decimal, 1 for none.
    EXPECT_FLOAT_EQ(sheep->LwtTolerance(), std::pow(10.0f, static_cast<float>(-sheep->DisplayLwtDecimals())));
    EXPECT_FLOAT_EQ(beef->LwtTolerance(), std::pow(10.0f, static_cast<float>(-beef->DisplayLwtDecimals())));

    EXPECT_EQ(sheep->GetFirstBodyWt(), 0);
    auto* bought = Add<TPurchase>(*sheep, Day(2012, 9, 1));
    bought->SetBaseNumber(10);
    bought->Adult().SetLiveWt(45);
    EXPECT_FLOAT_EQ(sheep->GetFirstBodyWt(), bought->Adult().BodyWt());
    // While its number was 0 the opening was passed over and the September purchase gave the
    // weight. With 5 animals it comes first, so the figure now follows from 60 and not 45.
    sheep->Events().Initial().SetBaseNumber(5);
    sheep->Events().Initial().Adult().SetLiveWt(60);
    EXPECT_FLOAT_EQ(sheep->GetFirstBodyWt(), sheep->Events().Initial().Adult().BodyWt());
    EXPECT_EQ(sheep->BirthDateAsString(), QString()) << "no mating";
}

} // namespace
