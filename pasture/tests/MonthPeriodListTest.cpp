/*
 * Checks how the trade and the running of several mobs are gathered into one period a month, and
 * into sets of those months. A test first puts its events or opening numbers on the fixture's
 * three mobs, then calls Build, then reads single months by ByCode and sets by MonthsByCode or
 * All. Sales and transfers have their model numbers written by hand, so the trade expected can be
 * worked out on paper. The herd tests instead take their expected figures from the mobs' own
 * periods.
 */
#include "pasture/periods/MonthPeriodList.h"

#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/tests/PlanTesting.h"
#include "livestock/MobPeriodList.h"

namespace {

// Ewes' trade over the run, the model numbers written as a run would.
class MonthPeriods : public PlanFarm
{
protected:
    // Two sheep mobs and a beef one, so that a transfer from the ewes can stay within their
    // enterprise (to the hoggets) or leave it (to the steers).
    MonthPeriods()
    {
        Ewes = AddMob(spSheep, QStringLiteral("Ewes"));
        Hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
        Steers = AddMob(spBeef, QStringLiteral("Steers"));
    }

    TSale* Sale(TDateTime Date, std::int32_t Adults, std::int32_t Offspring, float Weight)
    {
        auto* sale = AddTo<TSale>(*Ewes, Date);
        sale->Adult().SetModelNum(Adults);
        sale->Adult().SetModelLiveWt(Weight);
        sale->Offspring().SetModelNum(Offspring);
        // The offspring have a weight of their own so that a total which wrongly took them in
        // would show: 8 adults of 40 kg and 12 offspring make 560 kg, not the 320 expected.
        sale->Offspring().SetModelLiveWt(20);
        sale->Adult().SetActualPricePerHead(100);
        sale->Offspring().SetActualPricePerHead(50);
        return sale;
    }
    TTransferOut* Transfer(TDateTime Date, const QString& To, std::int32_t Adults)
    {
        auto* transfer = AddTo<TTransferOut>(*Ewes, Date);
        transfer->Dest().SetName(To);
        transfer->Adult().SetModelNum(Adults);
        transfer->CacheMain().SetNumber(Adults);
        transfer->SetCacheInitialised(true);
        // Comes last, when the destination, the number and the cache it may draw on are all in
        // place.
        transfer->UpdateDestEvent();
        return transfer;
    }
    // Needed before any month is read, as the list starts out with no mobs.
    void Build() { List.Build({Ewes, Hoggets, Steers}, Farm.OwnCalendar()->Run()); }

    TMob* Ewes = nullptr;
    TMob* Hoggets = nullptr;
    TMob* Steers = nullptr;
    TMonthPeriodList List{nullptr};
};

TEST_F(MonthPeriods, EachMonthHoldsItsTrade)
{
    Sale(Day(2012, 9, 10), 8, 12, 40);
    auto* purchase = AddTo<TPurchase>(*Ewes, Day(2012, 10, 1));
    purchase->SetBaseNumber(10);
    purchase->Adult().SetLiveWt(35);
    purchase->Adult().SetActualPriceTotal(900);
    // A bare name finds a mob of the ewes' own enterprise. These 5 head are neither sold nor
    // bought in the figures below.
    Transfer(Day(2012, 11, 1), QStringLiteral("Hoggets"), 5);
    // A mob of another enterprise is named with that enterprise in front. These 6 head count as a
    // sale by the ewes and as a purchase by the steers.
    Transfer(Day(2012, 11, 2), Steers->Enterprise()->Name() + QStringLiteral(": Steers"), 6);
    // No mob has this name, so the transfer has no sale status and its 7 head count nowhere.
    auto* nowhere = Transfer(Day(2012, 11, 3), QStringLiteral("Nobody"), 7);
    ASSERT_EQ(nowhere->Dest().SaleStatus(), rssNone);
    auto* null = Sale(Day(2012, 12, 1), 3, 0, 40);
    null->SetIsNull(true);
    Build();

    ASSERT_EQ(List.Count(), 12);
    EXPECT_EQ(List.MobCount(), 3);
    TMonthPeriod* september = List.ByCode(201209);
    ASSERT_NE(september, nullptr);
    EXPECT_EQ(september->SaleCount(), 1);
    EXPECT_EQ(september->SaleNum(saMain), 8);
    EXPECT_EQ(september->SaleNum(saMinor), 12) << "offspring count in their group";
    EXPECT_FLOAT_EQ(september->SaleTotalLwt(), 320) << "the adults' weight only";
    EXPECT_FLOAT_EQ(september->SaleTotalValue(), 8 * 100 + 12 * 50) << "the value of both";
    const int ewesClass = Ewes->StockClass1(201209);
    EXPECT_EQ(september->SaleNumByClass(ewesClass), 8) << "the adults of the class";
    EXPECT_FLOAT_EQ(september->SaleTotalLwtByClass(ewesClass), 320);
    EXPECT_EQ(september->SaleNumByClass(ewesClass + 1), 0);

    TMonthPeriodSet* october = List.MonthsByCode(201210, 0);
    // 10 head of 35 kg for 900 in all: 350 kg, and 90 a head.
    EXPECT_EQ(october->PurchaseNum(), 10);
    EXPECT_FLOAT_EQ(october->PurchaseTotalLwt(), 350);
    EXPECT_FLOAT_EQ(october->PurchaseCostPerHead(), 90);
    EXPECT_FLOAT_EQ(october->PurchaseCostPerKgLwt(), 900.0f / 350);

    TMonthPeriod* november = List.ByCode(201211);
    EXPECT_EQ(november->SaleCount(), 1) << "only the transfer to another enterprise";
    EXPECT_EQ(november->SaleNum(saMain), 6);
    EXPECT_EQ(List.ByCode(201212)->SaleCount(), 0) << "a null sale counts nowhere";

    TMonthPeriodSet& all = *List.All();
    // Without a group only adults count: 8 sold in September and 6 transferred in November, not
    // the 12 offspring.
    EXPECT_EQ(all.SaleNum(), 14);
    EXPECT_EQ(all.PurchaseNum(), 16) << "and the steers took in 6 from another enterprise";
    EXPECT_FLOAT_EQ(all.SaleLwtPerHead(), all.SaleTotalLwt() / 14);
    // The months without a sale weigh in with their days too: 420 head-days over the 365 days of
    // the run, about 1.15.
    EXPECT_FLOAT_EQ(
        all.DayWeighted([](const TMonthPeriod& P) { return static_cast<float>(P.SaleNum(saMain)); }),
        (30.0f * 8 + 30 * 6) / 365);
}

TEST_F(MonthPeriods, AMonthWithoutTradeAndAnEmptySetReadZero)
{
    Build();
    TMonthPeriodSet* march = List.MonthsByCode(201303, 0);
    EXPECT_EQ(march->SaleNum(), 0);
    EXPECT_EQ(march->PurchaseNum(), 0);
    // Each quotient has no head or weight to divide by and must still give a plain zero; a NaN
    // would fail the comparison.
    for (const float figure :
         {march->SaleTotalValue(), march->SaleLwtPerHead(), march->SaleCwtPerHead(),
          march->SaleValuePerHead(), march->SaleValuePerkgLwt(), march->SaleValuePerkgCwt(),
          march->PurchaseLwtPerHead(), march->PurchaseCostPerHead(), march->PurchaseCostPerKgLwt(),
          march->TotalProduct()})
        EXPECT_EQ(figure, 0);

    // For a month outside the run the set is there but empty, whereas ByCode gives null.
    TMonthPeriodSet* outside = List.MonthsByCode(201401, 0);
    EXPECT_FALSE(outside->Any());
    EXPECT_EQ(outside->DayWeighted([](const TMonthPeriod&) { return 1.0f; }), 0) << "no days to weigh by";
    EXPECT_EQ(outside->TotalProduct(), 0);
    EXPECT_EQ(List.ByCode(201401), nullptr);
}

TEST_F(MonthPeriods, TheProductIsReadFromTheOwnerWhenItHasOne)
{
    Build();
    EXPECT_EQ(List.All()->TotalProduct(), 0) << "a plan's species reads none";
    // The reader is set after Build and still takes effect, so the product is not fixed when the
    // list is built. It is asked by month code, and only September adds to the sum.
    List.SetProductReader([](int Code) { return Code == 201209 ? 12.5f : 0.0f; });
    EXPECT_FLOAT_EQ(List.All()->TotalProduct(), 12.5f);
}

TEST_F(MonthPeriods, HerdFiguresGatherTheMobsRuns)
{
    for (auto [mob, number] : {std::pair{Ewes, 100}, std::pair{Hoggets, 50}}) {
        mob->Events().Initial().SetBaseNumber(number);
        mob->Events().Initial().Adult().SetLiveWt(40);
        mob->SetBwg(201210, 0.05f);
    }
    Build();
    TMonthPeriod* october = List.ByCode(201210);
    ASSERT_NE(october, nullptr);
    TMobPeriodSet& ewes = *Ewes->MobPeriods().GetMonthByCode(201210, 0);
    TMobPeriodSet& hoggets = *Hoggets->MobPeriods().GetMonthByCode(201210, 0);
    EXPECT_NEAR(october->AvgNumber(), 150, 1e-3) << "the steers have none";
    // The herd's gain is each mob's head times its gain a head, summed; the set's average further
    // down divides it by the 150 head again.
    const float gain =
        ewes.AvgNumber() * ewes.AvgLiveWtGain() + hoggets.AvgNumber() * hoggets.AvgLiveWtGain();
    // Keeps the comparisons below from passing on zero against zero.
    EXPECT_GT(gain, 0);
    EXPECT_NEAR(october->TotalLiveWtGain(), gain, 1e-3);
    TMonthPeriodSet& set = *List.MonthsByCode(201210, 0);
    EXPECT_NEAR(set.AvgNumber(), 150, 1e-3);
    EXPECT_NEAR(set.AvgLiveWtGain(), gain / 150, 1e-5);
    EXPECT_EQ(List.MonthsByCode(201401, 0)->AvgLiveWtGain(), 0) << "a set without periods";
}

TEST_F(MonthPeriods, HerdFiguresByClassTakeOnlyTheMobsOfTheClass)
{
    for (auto [mob, number] : {std::pair{Ewes, 100}, std::pair{Steers, 20}}) {
        mob->Events().Initial().SetBaseNumber(number);
        mob->Events().Initial().Adult().SetLiveWt(40);
        mob->SetBwg(201210, 0.05f);
    }
    Build();
    const int ewesClass = Ewes->StockClass1(201210);
    const int steersClass = Steers->StockClass1(201210);
    // If both mobs shared a class, each figure by class would hold the two together and the
    // comparisons with a single mob would mean nothing.
    ASSERT_NE(ewesClass, steersClass);
    TMobPeriodSet& ewes = *Ewes->MobPeriods().GetMonthByCode(201210, 0);
    TMobPeriodSet& steers = *Steers->MobPeriods().GetMonthByCode(201210, 0);
    const TMonthPeriod& october = *List.ByCode(201210);
    TMonthPeriodSet& set = *List.MonthsByCode(201210, 0);
    struct Case
    {
        int Class;
        TMobPeriodSet* Mob;
    };
    for (const Case& c : {Case{ewesClass, &ewes}, Case{steersClass, &steers}}) {
        EXPECT_NEAR(october.AvgNumberByClass(c.Class), c.Mob->AvgNumber(), 1e-3) << c.Class;
        EXPECT_NEAR(october.TotalLiveWtGainByClass(c.Class), c.Mob->AvgNumber() * c.Mob->AvgLiveWtGain(),
                    1e-3)
            << c.Class;
        EXPECT_NEAR(set.AvgNumberByClass(c.Class), c.Mob->AvgNumber(), 1e-3) << c.Class;
        EXPECT_NEAR(set.TotalLiveWtGainByClass(c.Class), c.Mob->AvgNumber() * c.Mob->AvgLiveWtGain(), 1e-3)
            << c.Class;
        EXPECT_TRUE(set.AnyByClass(c.Class)) << c.Class;
    }
    // The hoggets were given no number, so these two classes make up the whole herd.
    EXPECT_NEAR(october.AvgNumberByClass(ewesClass) + october.AvgNumberByClass(steersClass),
                october.AvgNumber(), 1e-3);
    EXPECT_FALSE(set.AnyByClass(-7)) << "a class no mob is of";
    EXPECT_FALSE(List.MonthsByCode(201401, 0)->AnyByClass(ewesClass)) << "a set without periods";
}

} // namespace
