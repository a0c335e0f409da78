/*
 * Checks the figures drawn from a mob's run: feed eaten, stock moved, grazing fees, health,
 * interest, sales and capital values, then their sums over an enterprise and a plan. The first
 * fixture lays down run periods by hand, so feed and head are known exactly. The second opens mobs
 * with a set number and weight and lets the model run them. Expected money is worked out from
 * prices and days, or read back from the events and run periods the figures come from. Events and
 * contracts are put in place before the month's figures are asked for.
 */
#include "core/prices/ContractLists.h"
#include "core/prices/LocalPrices.h"
#include "events/EventSet.h"
#include "events/dispose/Sale.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/Deer.h"
#include "livestock/mob/Sheep.h"
#include "livestock/tests/LinkedFarms.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/MonthPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

#include <memory>

namespace {

// A run period whose animals eat a set DM a head a day.
class TFixedMobPeriod : public TMobPeriod
{
public:
    using TMobPeriod::TMobPeriod;

    TSpecies Species() const override { return spSheep; }
    float DMPerHead = 1.2f;

protected:
    // The factor drops out again when energy is turned back into feed: 80 head at 1.2 kg give a
    // daily demand of 96 kg. The other energy needs are nil, so maintenance decides the whole
    // demand.
    float GetMEMain(TPeriodPos) const override { return DMPerHead * 10.8f; }
    float GetMEGain(TPeriodPos) const override { return 0; }
    float GetMEPreg(TPeriodPos) const override { return 0; }
    float GetMELact(TPeriodPos) const override { return 0; }
    float GetMetabolicAge(TPeriodPos) const override { return 1; }
};

// Ewes on one farm whose run periods the test lays down: September 2012 in
// two halves, 100 head then 80, eating 1.2 kg DM a head a day.
class MobStockPeriods : public LinkedFarms
{
protected:
    MobStockPeriods()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
    }
    // Stands in for a run of the model. The two periods meet without a gap, the 15th being
    // followed by the 16th, and together cover September. Marking the list intact makes it count
    // as a finished run, and touching the stock periods last makes them rebuild from it.
    void LayDownRun(TMob& Mob)
    {
        TMobPeriodList& list = Mob.MobPeriods();
        list.Clear();
        for (const auto& [start, end, head] : {std::tuple{Day(2012, 9, 1), Day(2012, 9, 15), 100},
                                               std::tuple{Day(2012, 9, 16), Day(2012, 9, 30), 80}}) {
            // The period is built with its list as parent and then handed over, so the list owns
            // it from AddPeriod on.
            auto period = std::make_unique<TFixedMobPeriod>(&list);
            period->SetStartDate(start);
            period->SetEndDate(end);
            period->SetNumber(head);
            period->SetStartLiveWt(40);
            list.AddPeriod(std::move(period));
        }
        list.SetIntact(true);
        list.RefreshSets();
        Mob.Periods().Touch();
    }

    TFarm* Home = nullptr;
    TMob* Ewes = nullptr;
};

// The stock periods take their dates from the run periods, and each transfer in is booked to the
// period that holds its date. The event of 20 September therefore belongs to the second half, and
// the first half must show none.
TEST_F(MobStockPeriods, StockPeriodsHaveTheRunPeriodsSpansAndTheTransfersIn)
{
    // Ten head at 40 kg and 2 kg of wool give the totals checked below, 400 and 20.
    TTransferIn* arriving = AddTransferIn(*Ewes, Day(2012, 9, 20), QString(), 10);
    arriving->Adult().SetLiveWt(40);
    arriving->Adult().SetWoolWt(2);
    AddTransferIn(*Ewes, Day(2012, 9, 21), QString(), 5)->SetIsNull(true);
    AddTransferIn(*Ewes, Day(2012, 12, 1), QString(), 7);
    LayDownRun(*Ewes);

    TStockPeriodList& stock = Ewes->Periods();
    ASSERT_EQ(stock.Count(), 2);
    EXPECT_EQ(stock.Periods(0)->StartDate(), Day(2012, 9, 1));
    EXPECT_EQ(stock.Periods(0)->EndDate(), Day(2012, 9, 15));
    EXPECT_EQ(stock.Periods(1)->StartDate(), Day(2012, 9, 16));
    EXPECT_EQ(stock.Periods(1)->EndDate(), Day(2012, 9, 30));
    EXPECT_FLOAT_EQ(stock.Periods(0)->Data().Number().Daily(), 100);
    EXPECT_FLOAT_EQ(stock.Periods(1)->Data().DM().Demand().Daily(), 96);

    EXPECT_EQ(stock.Periods(0)->Data().TransferIn().Count(), 0);
    const TTransactionField& in = stock.Periods(1)->Data().TransferIn();
    EXPECT_EQ(in.Count(), 10) << "a null one adds nothing, nor one outside every period";
    EXPECT_FLOAT_EQ(in.TotLiveWt(), 400);
    EXPECT_FLOAT_EQ(in.TotWoolWt(), 20);
    EXPECT_FLOAT_EQ(in.TotCarcassWt(), arriving->TotCarcWt());
    EXPECT_EQ(stock.MonthsByCode(201209)->Count(), 2);

    Ewes->Touch();
    EXPECT_FALSE(stock.Intact()) << "a change of the mob marks them out of date";
}

// Two mobs with the same run are added up, one of them grazed away. Home feed must come from the
// other alone: 15 days x 100 head + 15 x 80 = 2700 head days, at 1.2 kg giving 3240 kg. Counting
// both would double it.
TEST_F(MobStockPeriods, AMonthsDMEatenOnTheFarmLeavesOutStockGrazedOff)
{
    TMob* away = AddMob(*Home, QStringLiteral("Away"));
    away->SetOwnership(osGrazedOff);
    LayDownRun(*Ewes);
    LayDownRun(*away);

    TMonthPeriodList months(nullptr);
    months.Build({Ewes, away}, Home->Cal()->Run());
    months.SetIntact(true);
    const TMonthPeriod& september = *months.ByCode(201209);
    EXPECT_FLOAT_EQ(september.TotalDMEaten(), 1.2f * (15 * 100 + 15 * 80));
    // October has an entry although no run period reaches it, and its feed is nil.
    EXPECT_EQ(months.ByCode(201210)->TotalDMEaten(), 0);
    EXPECT_FLOAT_EQ(months.All()->TotalDMEaten(), 1.2f * (15 * 100 + 15 * 80));
}

// The money of 100 mixed-age ewes of 60 kg over a run from July 2012, as
// their run leaves it.
class MobMoney : public LinkedFarms
{
protected:
    MobMoney()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
        Open(*Ewes, 100, 60, 0);
    }
    // Gives the finished figures of one month. The tests ask again after changing a mob's
    // ownership or its health setting, and do not rely on a reference taken before.
    static const TStockFinancialData& Month(TMob& Mob, int Code)
    {
        return Mob.FinancialPeriods().GetMonthByCode(Code, 0)->Data();
    }
    // The result is dereferenced unchecked, so the code must be a month inside the mob's run.
    static TMobPeriodSet& Run(TMob& Mob, int Code) { return *Mob.MobPeriods().GetMonthByCode(Code, 0); }
    template<class T> T* AddTo(TMob& Mob, TDateTime Date)
    {
        T* event = Mob.Events().template AddEvent<T>();
        event->SetEventDate(Date);
        return event;
    }
    // Sells a fixed head count from Ewes, so the expected numbers are known beforehand. The number
    // actually sold and the price are left for the run to fill in.
    TSale* AddSale(TDateTime Date, TSaleDest Dest, std::int32_t Number)
    {
        auto* sale = AddTo<TSale>(*Ewes, Date);
        sale->SetDest(Dest);
        sale->Sell().SetVerb(svNumber);
        sale->Sell().SetNumber(Number);
        return sale;
    }

    TFarm* Home = nullptr;
    TMob* Ewes = nullptr;
};

// The same mob and contract are booked as income when the stock is grazed on and as a cost when it
// is grazed off. The month's real length counts: October has 31 days and gives 31 / 7 x 800, about
// 3542.86.
TEST_F(MobMoney, GrazingOnByAgeIsTheWeeksTimesTheHeadTimesTheFee)
{
    auto* contract = static_cast<TGrazingAgeContract*>(Home->Contracts().ByAge().AddItem());
    // Each age band gets the same fee, so the result does not hang on the age of the ewes.
    for (int band = 0; band < TAgewiseContract::BandCount; ++band)
        contract->SetGrazingFee(band, 8);
    Ewes->SetOwnership(osGrazedOn);
    Ewes->SetContract(contract);
    const TStockFinancialData& september = Month(*Ewes, 201209);
    EXPECT_NEAR(september.GrazingOn().Dollars(), 3428.57f, 0.01f) << "30 / 7 x 100 x 8";
    EXPECT_EQ(september.GrazingOn().MaxNumber(), 100);
    EXPECT_EQ(september.GrazingOff().Dollars(), 0);
    EXPECT_NEAR(Month(*Ewes, 201210).GrazingOn().Dollars(), 31.0f / 7 * 800, 0.01f);

    Ewes->SetOwnership(osGrazedOff);
    Ewes->SetContract(contract);
    EXPECT_EQ(Month(*Ewes, 201209).GrazingOn().Dollars(), 0);
    EXPECT_NEAR(Month(*Ewes, 201209).GrazingOff().Dollars(), 3428.57f, 0.01f) << "a cost of grazing away";
    EXPECT_EQ(Month(*Ewes, 201209).GrazingOff().MaxNumber(), 100);
}

// Opens the mob again at 50 kg with a gain of 0.05 kg a day. The charge follows the rise in total
// live weight over the month, not the gain that was set.
TEST_F(MobMoney, AWeightGainContractChargesTheLiveWeightPutOn)
{
    Open(*Ewes, 100, 50, 0.05f);
    auto* contract = static_cast<TWeightGainContract*>(Home->Contracts().ByWeightGain().AddItem());
    contract->SetValue(0.8f);
    Ewes->SetOwnership(osGrazedOn);
    Ewes->SetContract(contract);
    const TStockData& stock = Ewes->Periods().MonthsByCode(201209)->Data();
    const float gained = stock.Final().TotLiveWt() - stock.Initial().TotLiveWt();
    // The mob's total is compared with the weight per head from the run, times 100. The half
    // kilogram of leeway is spread over the whole mob.
    EXPECT_NEAR(gained, 100 * (Run(*Ewes, 201209).EndLiveWt() - Run(*Ewes, 201209).StartLiveWt()), 0.5f);
    // The body alone puts on 100 x 30 x 0.05 = 150 kg in September, so anything above 149 passes.
    EXPECT_GT(gained, 100 * 30 * 0.05f - 1) << "at least the body's gain";
    EXPECT_NEAR(Month(*Ewes, 201209).GrazingOn().Dollars(), 0.8f * gained, 0.01f);
}

TEST_F(MobMoney, HealthTakesAFebruaryAsTwentyEightDays)
{
    // The health price is held by stock class, so the class is read from the run and not assumed.
    // The second farm reuses it for ewes opened in the same way.
    const int stockClass = Run(*Ewes, 201210).Periods(0)->StockClass();
    Home->Prices().SetAnHealth(stockClass, 14);
    EXPECT_NEAR(Month(*Ewes, 201210).Health().Dollars(), 118.90f, 0.005f) << "14 x 100 x 31 / 365";
    // 14 x 100 x 28 / 365 = 107.40.
    EXPECT_NEAR(Month(*Ewes, 201302).Health().Dollars(), 107.40f, 0.005f);

    // Starts in July 2015 so that its run holds February 2016. Counting 29 days would give about
    // 111.23, far outside the leeway.
    TFarm* leap = AddFarm(QStringLiteral("Leap"), 201507);
    TMob* ewes = AddMob(*leap, QStringLiteral("Ewes"));
    Open(*ewes, 100, 60, 0);
    leap->Prices().SetAnHealth(stockClass, 14);
    EXPECT_NEAR(Month(*ewes, 201602).Health().Dollars(), 107.40f, 0.005f) << "a leap February as any";

    Ewes->SetExcludeHealth(true);
    for (const int code : {201210, 201302})
        EXPECT_EQ(Month(*Ewes, code).Health().Dollars(), 0);
}

// Interest is a yearly rate spread by days. With a mean value of 10000, 8 per cent is 800 a year,
// and February bears 800 x 28 / 365 = 61.37.
TEST_F(MobMoney, InterestIsOnTheMeanCapitalValueAndCapitalValuesOpenAndClose)
{
    Home->Prices().SetInterestRate(8);
    const TMobPeriodSet& february = Run(*Ewes, 201302);
    const float mean = february.CapitalValue(ppMean);
    ASSERT_GT(mean, 0);
    const float yearly = 8.0f / 100 * mean;
    EXPECT_NEAR(Month(*Ewes, 201302).Interest().Dollars(), yearly * 28 / 365, 0.01f);
    EXPECT_EQ(Month(*Ewes, 201302).CapValStart().Dollars(), february.CapitalValue(ppStart));
    EXPECT_EQ(Month(*Ewes, 201302).CapValEnd().Dollars(), february.CapitalValue(ppFinish));
    EXPECT_FLOAT_EQ(Month(*Ewes, 201302).DMEaten(), february.TotalDM());
    // Capital values are not added up over the year: it opens with the value at the start of July
    // 2012 and closes with that at the end of June 2013.
    const TStockFinancialData& year = Ewes->FinancialPeriods().All()->Data();
    EXPECT_EQ(year.CapValStart().Dollars(), Run(*Ewes, 201207).CapitalValue(ppStart));
    EXPECT_EQ(year.CapValEnd().Dollars(), Run(*Ewes, 201306).CapitalValue(ppFinish));
}

// Lays out three kinds of receiver: a mob on another farm, one in another enterprise of the same
// farm and one in the same enterprise. The first is booked as a store sale, the second as an
// internal sale and the third not at all. The receiving side mirrors this with purchases and
// internal purchases.
TEST_F(MobMoney, SalesAndTransfersAreBookedByWhereTheyGo)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* wethers = AddMob(*hill, QStringLiteral("Wethers"));
    Open(*wethers, 50, 40, 0);
    TEnterprise* second =
        Home->Plans().Plan()->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Sheep 2"), spSheep);
    TMob* rams = second->Mobs().AddSpeciesItem(spSheep);
    rams->Names().SetByCode(201207, QStringLiteral("Rams"));
    Open(*rams, 20, 80, 0);
    TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets"));

    TSale* works = AddSale(Day(2012, 10, 5), sdWorks, 10);
    TSale* store = AddSale(Day(2012, 10, 6), sdStore, 11);
    TSale* byTransfer = AddSale(Day(2012, 10, 7), sdTransfer, 12);
    // The form of the name tells how far the transfer goes. "[Hill] Sheep: Wethers" names farm,
    // enterprise and mob, "Sheep 2: Rams" leaves out the farm, and a bare "Hoggets" stays within
    // the enterprise.
    TTransferOut* external = AddTransfer(*Ewes, Day(2012, 10, 8), QStringLiteral("[Hill] Sheep: Wethers"), 5);
    TTransferOut* internal = AddTransfer(*Ewes, Day(2012, 10, 9), QStringLiteral("Sheep 2: Rams"), 6);
    AddTransfer(*Ewes, Day(2012, 10, 10), QStringLiteral("Hoggets"), 7);
    AddTransfer(*wethers, Day(2012, 11, 1), QStringLiteral("[Home] Sheep: Ewes"), 8);
    AddTransfer(*rams, Day(2012, 11, 2), QStringLiteral("Sheep: Ewes"), 3);
    AddTransfer(*rams, Day(2012, 11, 3), QStringLiteral("Sheep: Ewes"), 2)->SetIsNull(true);
    // Its arriving event follows it when the ends are linked again.
    Root.ResolveAllTransfers();
    // One arrival comes from Wethers and two from Rams, the last of them null. The transfer in
    // without a sender is added after this count.
    ASSERT_EQ(ArrivingEvents(*Ewes).size(), 3U);
    ASSERT_TRUE(ArrivingEvents(*Ewes)[2]->IsNull());
    AddTransferIn(*Ewes, Day(2012, 11, 4), QString(), 4);
    ASSERT_EQ(external->Dest().SaleStatus(), rssExternal);
    ASSERT_EQ(internal->Dest().SaleStatus(), rssInternal);

    // The October events are spread over six days of one month, so a single set of figures must
    // keep them apart by destination.
    const TStockFinancialData& october = Month(*Ewes, 201210);
    EXPECT_EQ(october.Works().TotNumber(), 10);
    EXPECT_FLOAT_EQ(october.Works().TotKg(), works->Adult().TotalCarcWt()) << "carcass weight";
    EXPECT_FLOAT_EQ(october.Works().Dollars(), works->PriceTotal());
    EXPECT_EQ(october.Store().TotNumber(), 11 + 12 + 5) << "store, by transfer and to another farm";
    // Store stock is weighed alive, unlike stock sent to the works, and the three events that make
    // up the head count must make up the weight and the money too.
    EXPECT_FLOAT_EQ(october.Store().TotKg(), store->Adult().TotalLiveWt() +
                                                 byTransfer->Adult().TotalLiveWt() +
                                                 external->Adult().TotalLiveWt());
    EXPECT_FLOAT_EQ(october.Store().Dollars(),
                    store->PriceTotal() + byTransfer->PriceTotal() + external->PriceTotal());
    EXPECT_EQ(october.InternalSales().TotNumber(), 6) << "to the mob of the same enterprise, nothing";
    EXPECT_FLOAT_EQ(october.InternalSales().Dollars(), internal->PriceTotal());

    const TStockFinancialData& november = Month(*Ewes, 201211);
    // Only the 8 from the farm Hill count. The 4 that arrive without a sender are left out of
    // purchases and of internal purchases alike.
    EXPECT_EQ(november.Purchases().TotNumber(), 8) << "from another farm; off the farm, nothing";
    EXPECT_EQ(november.InternalPurchases().TotNumber(), 3) << "a null transfer in adds nothing";
    EXPECT_GT(november.Purchases().TotKg(), 0);
    // Hoggets did receive 7 head in October, but from a mob of their own enterprise, so neither
    // kind of purchase is booked.
    EXPECT_EQ(Month(*hoggets, 201210).Purchases().TotNumber(), 0);
    EXPECT_EQ(Month(*hoggets, 201210).InternalPurchases().TotNumber(), 0);
}

// Checks each sum of the mob list against the figures of its own mobs. Sheep and deer lie in
// separate enterprises, so each list can also be asked for something its species does not yield,
// and must answer zero.
TEST_F(MobMoney, AnEnterprisesMobListAddsUpItsMobsOverTheDisplay)
{
    TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
    Open(*hoggets, 50, 35);
    AddTo<TPurchase>(*hoggets, Day(2012, 9, 1))->SetBaseNumber(5);
    TSale* works = AddSale(Day(2012, 10, 5), sdWorks, 10);
    TSale* store = AddSale(Day(2012, 10, 6), sdStore, 11);
    TMob* stags = AddMob(*Home, QStringLiteral("Stags"), spDeer);
    Open(*stags, 20, 120);
    TMobList& sheep = Ewes->Enterprise()->Mobs();
    TMobList& deer = stags->Enterprise()->Mobs();
    // The run periods are asked for before the event sets are refreshed, so the display set is
    // read after both are up to date.
    const auto shown = [](TMob& Mob) -> const TEventSet& {
        Mob.MobPeriods().All();
        Mob.Events().RefreshSets();
        return Mob.Events().Display();
    };
    // Applies one figure to both sheep mobs and adds the results, which is what the list should
    // have done.
    const auto both = [&](auto Figure) { return Figure(*Ewes) + Figure(*hoggets); };
    // The cast is unchecked and holds because the mobs passed to it were added as sheep.
    const auto sheepOf = [](TMob& Mob) -> TSheep& { return static_cast<TSheep&>(Mob); };
    auto& deerStags = static_cast<TDeer&>(*stags);

    // The sums run the mobs, which price the sales.
    const float worksIncome = sheep.WorksIncome();
    EXPECT_GT(worksIncome, 0);
    EXPECT_FLOAT_EQ(worksIncome, works->PriceTotal());
    EXPECT_FLOAT_EQ(sheep.StoreIncome(), store->PriceTotal());
    EXPECT_EQ(sheep.WorksNumber(), 10);
    EXPECT_FLOAT_EQ(sheep.WorksMeanCwt(), works->Adult().TotalWeight() / 10);
    EXPECT_EQ(deer.WorksNumber(), 0);
    // With no head sold the mean must be zero and not a division by zero.
    EXPECT_EQ(deer.WorksMeanCwt(), 0) << "none sold to works";
    EXPECT_FLOAT_EQ(sheep.PurchaseCost(), both([&](TMob& M) { return shown(M).PurchaseCost(); }));
    EXPECT_FLOAT_EQ(sheep.ShearCost(), both([&](TMob& M) { return sheepOf(M).ShearCost(); }));
    EXPECT_FLOAT_EQ(sheep.WoolIncome(), both([&](TMob& M) { return sheepOf(M).WoolIncome(); }));
    EXPECT_FLOAT_EQ(sheep.TotalWool(), both([](TMob& M) { return M.TotalWool(); }));
    EXPECT_EQ(sheep.VelvetIncome(), 0) << "no deer";
    EXPECT_EQ(deer.ShearCost(), 0) << "no sheep";
    EXPECT_FLOAT_EQ(deer.VelvetIncome(), deerStags.VelvetIncome());
    EXPECT_FLOAT_EQ(deer.VelvetingCost(), deerStags.VelvetingCost());
    EXPECT_FLOAT_EQ(deer.TotalVelvet(), stags->TotalVelvet());
    // Capital value is compared at the start and at the finish, since the list must pass the asked
    // position on to each mob.
    for (const TPeriodPos when : {ppStart, ppFinish}) {
        EXPECT_FLOAT_EQ(sheep.CapitalValue(when),
                        both([when](TMob& M) { return M.MobPeriods().Display()->CapitalValue(when); }));
        EXPECT_GT(sheep.CapitalValue(when), 0);
    }
    TEnterpriseList& enterprises = Home->Plans().Plan()->Enterprises();
    // The plan's enterprises add up their lists, so wool comes from the sheep list and velvet from
    // the deer list without either being counted twice.
    EXPECT_FLOAT_EQ(enterprises.TotalWool(), sheep.TotalWool() + deer.TotalWool());
    EXPECT_FLOAT_EQ(enterprises.TotalVelvet(), sheep.TotalVelvet() + deer.TotalVelvet());
}

TEST(EnterpriseColour, OneOfEightByItsPlaceInTheList)
{
    TEnterpriseList list;
    // Nine items for eight colours: the one at index 8 must wrap round to the colour of index 0.
    for (int i = 0; i < 9; ++i)
        list.AddItem();
    const TRgbColor expected[] = {{0xC0, 0xC0, 0xA0}, {0xA0, 0xB0, 0xC0}, {0xB0, 0xC0, 0xC0},
                                  {0xC0, 0xA0, 0xA0}, {0xA0, 0xA0, 0xC0}, {0xA0, 0xC0, 0xA0},
                                  {0xB0, 0xB0, 0xB0}, {0xB0, 0xB0, 0xA0}, {0xC0, 0xC0, 0xA0}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(list.Enterprises(i)->VantoroColor(), expected[i]) << i;
    EXPECT_EQ(TEnterprise().VantoroColor(), expected[0]) << "in no list";
}

// Runs the whole plan first, then compares its figures with those of the one mob in it. Whatever
// concerns a species or a product that is not there must come out as zero or false.
TEST_F(MobMoney, ThePlansFiguresOfTheDisplay)
{
    Ewes->MobClass().Sex()->SetSex(sxEwe);
    Ewes->SetMixedAge(true);
    TSale* sale = AddSale(Day(2012, 10, 5), sdStore, 10);
    TPlan& plan = *Home->Plans().Plan();
    plan.RunAllMobs(false);
    EXPECT_TRUE(Ewes->MobPeriods().Intact());
    EXPECT_EQ(sale->Sold(saMain).ModelNum(), 10);

    EXPECT_TRUE(plan.AnySheep());
    for (const bool any : {plan.AnyBeef(), plan.AnyDeer(), plan.AnyDairy()})
        EXPECT_FALSE(any);
    Ewes->Events().RefreshSets();
    const TEventSet& shown = Ewes->Events().Display();
    // Replacement counts all that left the mob: deaths, the 10 sold and any transferred out.
    // Against 100 head at the opening, 2 deaths and no transfers would give 12 per cent.
    const float gone = static_cast<float>(shown.DeathNumber1(saMain) + 10 + shown.TransferOutNumber1(saMain));
    EXPECT_FLOAT_EQ(plan.ReplacementPct(spSheep), gone * 100 / 100);
    EXPECT_EQ(plan.ReplacementPct(spDeer), 0) << "no deer";
    // The figure follows the mob's current setting, so it falls to zero while the mob has one age.
    // The setting is put back for the checks that follow.
    Ewes->SetMixedAge(false);
    EXPECT_EQ(plan.ReplacementPct(spSheep), 0) << "mixed-age mobs only";
    Ewes->SetMixedAge(true);

    // Feed demand is taken for stock on the farm over the display period, and the revised stock
    // units are this total times a constant.
    const float eaten = plan.PeriodsSheep().Display()->Data().StockOnFarm().DM().Demand().Total();
    EXPECT_GT(eaten, 0);
    EXPECT_FLOAT_EQ(plan.RevisedStockUnits(), eaten * 0.0018f);
    EXPECT_EQ(plan.OverseerAnimalTypeFedTo(), 2) << "sheep alone";
    EXPECT_FLOAT_EQ(plan.DisplayTotalWool(), Ewes->TotalWool());
    EXPECT_EQ(plan.DisplayTotalVelvet(), 0);
    EXPECT_EQ(plan.BirthPct(spSheep), 0) << "no matings";
    EXPECT_EQ(plan.WeanDate(spSheep), 0);
    EXPECT_EQ(plan.DisplayTotalMilkVol(), 0);
    EXPECT_EQ(plan.DisplayOADMilk(), 1);

    // Clears what the run worked out. The sale itself stays, but its modelled number goes from 10
    // back to zero.
    plan.ClearSoldNumbers();
    EXPECT_EQ(sale->Sold(saMain).ModelNum(), 0);
}

} // namespace
