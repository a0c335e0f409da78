// The result lists of an enterprise and of its plan's species: trade by
// month and matings by wean month, which need no run of the mobs, and the
// farm periods and money, gathered from stand-in runs.
#include "core/calendar/MonthCode.h"
#include "core/remote/RemoteMob.h"
#include "core/tests/TestDates.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingPeriodList.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/tests/FakeRun.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/MonthPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

namespace {

int MonthCodeOf(TDateTime Date)
{
    return DateToMonthCode(Date);
}

class EnterpriseResults : public StockFarm
{
protected:
    // Refreshes the sets straight after dating the event, so that the month lists can find it.
    // Whatever a test changes on the returned event comes after that refresh.
    template<class T> T* Add(TMob& Mob, TDateTime Date)
    {
        T* event = Mob.Events().AddEvent<T>();
        event->SetEventDate(Date);
        Mob.Events().RefreshSets();
        return event;
    }
    // A transfer of 10 that its arriving event, when it has one, knows of.
    TTransferOut* Transfer(TMob& From, const QString& To, TDateTime Date)
    {
        auto* transfer = Add<TTransferOut>(From, Date);
        transfer->Dest().SetName(To);
        transfer->CacheMain().SetNumber(10);
        transfer->CacheMain().SetWeight(40);
        transfer->SetCacheInitialised(true);
        // Comes last because the arriving event is made from the destination's name and the cached
        // head and weight set above.
        transfer->UpdateDestEvent();
        return transfer;
    }
    // A mating whose young are weaned in the month of the date.
    static TMating* MatingWeanedIn(TMob& Mob, TDateTime MateDate)
    {
        // Only the mate date is given, and the wean month follows from it. Tests therefore ask the
        // mating for its wean month or wean date instead of working it out from the date they
        // passed in.
        TMating* mating = Mob.Matings().AddMating();
        mating->SetMateDate(MateDate);
        return mating;
    }
};

TEST_F(EnterpriseResults, TradeByMonthCountsTransfersOnlyToOtherEnterprisesOrFarms)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    TEnterprise* hill = Enterprises().FindOrCreateEnterprise1(QStringLiteral("Hill"), spSheep);
    TMob* wethers = hill->Mobs().AddSpeciesItem(spSheep);
    wethers->Names().SetByCode(201207, QStringLiteral("Wethers"));
    TEnterprise& sheep = *ewes->Enterprise();

    TSale* sale = Add<TSale>(*ewes, Day(2012, 9, 5));
    // The sale becomes null only after its sets were refreshed, and the month list must still pass
    // over it.
    Add<TSale>(*ewes, Day(2012, 9, 6))->SetIsNull(true);
    auto* bought = Add<TPurchase>(*hoggets, Day(2012, 10, 5));
    TTransferOut* within = Transfer(*ewes, QStringLiteral("Hoggets"), Day(2012, 11, 1));
    TTransferOut* across = Transfer(*ewes, QStringLiteral("Hill: Wethers"), Day(2012, 11, 2));
    TTransferOut* away = Transfer(*ewes, QStringLiteral("[Downs] Sheep: Ewes"), Day(2012, 12, 1));
    // The run covers the 24 months from July 2012 to June 2014, so this sale belongs to no month
    // and must not turn up in the last one.
    Add<TSale>(*ewes, Day(2015, 1, 1));
    // These three states decide what counts as trade: a move between mobs of one enterprise is
    // none, one to another enterprise is internal, and one to another farm is external.
    ASSERT_EQ(within->Dest().SaleStatus(), rssNone);
    ASSERT_EQ(across->Dest().SaleStatus(), rssInternal);
    ASSERT_EQ(away->Dest().SaleStatus(), rssExternal);
    TTransferIn* arriving = dynamic_cast<TTransferIn*>(across->Dest().Event().Target());
    ASSERT_NE(arriving, nullptr);

    TMonthPeriodList& months = sheep.MonthPeriods();
    // There is a period for every month of the run, with trade in it or not, so ByCode finds a
    // month even where nothing was bought or sold.
    ASSERT_EQ(months.Count(), 24);
    EXPECT_EQ(months.MobCount(), 2);
    TMonthPeriod* september = months.ByCode(201209);
    ASSERT_EQ(september->SaleCount(), 1) << "the null sale is left out";
    EXPECT_EQ(september->Sales1(0), sale);
    EXPECT_EQ(months.ByCode(201210)->Purchases1(0), bought);
    TMonthPeriod* november = months.ByCode(201211);
    ASSERT_EQ(november->SaleCount(), 1) << "a transfer within the enterprise is no sale";
    EXPECT_EQ(november->Sales1(0), across);
    EXPECT_EQ(months.ByCode(201212)->SaleCount(), 1);

    EXPECT_EQ(months.ByCode(201211)->PurchaseCount(), 0) << "nor is its arriving event a purchase";
    // The transfer to Hill shows up once on each side: as a sale in the sheep's November and as a
    // purchase, by its arriving event, in Hill's.
    EXPECT_EQ(hill->MonthPeriods().ByCode(201211)->PurchaseCount(), 1);
    EXPECT_EQ(hill->MonthPeriods().ByCode(201211)->Purchases1(0), arriving);

    // The plan's sheep hold the mobs of both enterprises.
    TMonthPeriodList& plans = Plan().MonthPeriodsSheep();
    // Both ends of the transfer between the enterprises are the plan's own mobs, so November has
    // one sale and one purchase. The move within the sheep enterprise is still neither.
    EXPECT_EQ(plans.ByCode(201211)->SaleCount(), 1);
    EXPECT_EQ(plans.ByCode(201211)->PurchaseCount(), 1);
    EXPECT_EQ(plans.MobCount(), 3);
    // A species without mobs has its full set of months too, only empty.
    ASSERT_EQ(Plan().MonthPeriodsBeef().Count(), 24);
    EXPECT_EQ(Plan().MonthPeriodsBeef().MobCount(), 0);

    // A change makes them again.
    Add<TSale>(*hoggets, Day(2012, 9, 20));
    // The lists fetched earlier are asked again and answer with new figures, so a list may be held
    // across a change. The month itself is looked up afresh: September now has the first sale and
    // this one.
    EXPECT_EQ(months.ByCode(201209)->SaleCount(), 2);
    EXPECT_EQ(plans.ByCode(201209)->SaleCount(), 2);
}

TEST_F(EnterpriseResults, MatingsByWeanMonthIntoAllHoggetAndAdult)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    // Three months old in July 2012 makes the mob 12 months old at mating in April 2013, which
    // counts as a hogget mating.
    hoggets->SetMixedAge(false);
    hoggets->SetStartAge(3);
    TMating* adult = MatingWeanedIn(*ewes, Day(2013, 4, 1));
    TMating* hogget = MatingWeanedIn(*hoggets, Day(2013, 4, 1));
    ASSERT_FALSE(adult->IsHoggetMating());
    ASSERT_TRUE(hogget->IsHoggetMating());
    // Both mobs are mated on the same day, so their matings must share a wean month. The counts
    // below depend on that, as they look for both in one period.
    const int weaned = adult->Wean().MonthCode();
    ASSERT_EQ(hogget->Wean().MonthCode(), weaned);

    TMatingPeriodGroup& group = ewes->Enterprise()->MatingPeriods();
    ASSERT_EQ(group.All().Count(), 24);
    EXPECT_EQ(group.All().ByCode(weaned)->MatingCount(), 2);
    ASSERT_EQ(group.Hogget().ByCode(weaned)->MatingCount(), 1);
    EXPECT_EQ(group.Hogget().ByCode(weaned)->Matings(0), hogget);
    ASSERT_EQ(group.Adult().ByCode(weaned)->MatingCount(), 1);
    EXPECT_EQ(group.Adult().ByCode(weaned)->Matings(0), adult);

    // The plan leaves out a mob excluded from reproduction figures; the
    // enterprise does not.
    hoggets->SetExcludeRepro(true);
    ASSERT_TRUE(hoggets->ExcludeRepro());
    // The one mating left is the adult one, and it leaves the plan's hogget list empty for the
    // month.
    EXPECT_EQ(Plan().MatingPeriodsSheep().All().ByCode(weaned)->MatingCount(), 1);
    EXPECT_EQ(Plan().MatingPeriodsSheep().Hogget().ByCode(weaned)->MatingCount(), 0);
    EXPECT_EQ(group.All().ByCode(weaned)->MatingCount(), 2);

    MatingWeanedIn(*ewes, Day(2015, 4, 1));
    EXPECT_EQ(group.All().ByCode(weaned)->MatingCount(), 2) << "weaned after the run: in no month";
}

TEST_F(EnterpriseResults, BreedingInAMonthWhilePregnantOrLactating)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    // The run needs head to work with, as being pregnant or lactating is a state of stock that are
    // there.
    ewes->Events().Initial().SetBaseNumber(100);
    InstallFakeRun(*ewes);
    TEnterprise& sheep = *ewes->Enterprise();
    EXPECT_FALSE(sheep.IsBreeding());
    TMating* mating = MatingWeanedIn(*ewes, Day(2013, 4, 1));
    EXPECT_TRUE(sheep.IsBreeding());
    EXPECT_FALSE(sheep.IsBreedingByMonth(201302));
    EXPECT_TRUE(sheep.IsBreedingByMonth(201305)) << "pregnant";
    EXPECT_TRUE(sheep.IsBreedingByMonth(MonthCodeOf(mating->BirthDate() + 20))) << "lactating";
    // Forty days is longer than any month, so this date is sure to fall in a later month than
    // weaning itself.
    EXPECT_FALSE(sheep.IsBreedingByMonth(MonthCodeOf(mating->WeanDate() + 40)));
}

TEST_F(EnterpriseResults, ANewEnterpriseHasAFarmPeriodForEachRunMonth)
{
    // The enterprise has no mobs at all, so its periods come from the run's months alone and its
    // product is 0.
    TEnterprise& sheep = *Enterprises().FindOrCreateEnterprise(spSheep);
    TFarmPeriodList& periods = sheep.Periods();
    ASSERT_EQ(periods.Count(), 24);
    EXPECT_EQ(periods.Periods(0)->StartDate(), Day(2012, 7, 1));
    EXPECT_EQ(periods.Periods(23)->EndDate(), Day(2014, 6, 30));
    EXPECT_EQ(sheep.TotalProduct(201207), 0);
    // The 24 months of the run in three parts each make 72.
    EXPECT_EQ(Plan().Periods().Count(), 72) << "the plan's thirds of months are kept";
}

// Ewes run by the stand-in run: one period a month, the opening's head
// throughout.
class EnterpriseFarmPeriods : public EnterpriseResults
{
protected:
    // StartAge is the age in months in July 2012 and may be negative for stock not yet born: -2
    // reaches 0 in September 2012. The mob is given one age and one sex so that each month puts
    // all its head in a single stock class.
    TMob* Ewes(const QString& Name, int StartAge, std::int32_t Head)
    {
        TMob* mob = AddMob(spSheep, Name);
        mob->MobClass().Sex()->SetSex(sxEwe);
        mob->SetMixedAge(false);
        mob->SetStartAge(StartAge);
        mob->Events().Initial().SetBaseNumber(Head);
        mob->Events().Initial().Adult().SetLiveWt(30);
        InstallFakeRun(*mob);
        return mob;
    }
    // Code must be a month of the run, since the result is dereferenced at once.
    TFarmPeriodSet& Month(TEnterprise& Enterprise, int Code)
    {
        return *Enterprise.Periods().MonthsByCode(Code, 0);
    }
    // The class's stock on the farm; nullptr when the set has none of it.
    static const TStockData* ClassOnFarm(TFarmPeriodSet& Set, const QString& Name)
    {
        // No record for the class and a record with a count of 0 are different answers, and the
        // tests below tell them apart.
        const TStockClassData* data = Set.Data().StockClasses1().FindByName(Name);
        return data ? &data->StockOnFarm() : nullptr;
    }
};

TEST_F(EnterpriseFarmPeriods, ALambTurningHoggetAtJulyOpensInTheLambClassAndAgesOver)
{
    // The lambs are only 10 months old in July 2013, since -2 and 12 make 10, yet their class
    // changes that month. The two assertions pin the change to July before its figures are
    // checked.
    TMob* lambs = Ewes(QStringLiteral("Lambs"), -2, 100);
    ASSERT_EQ(lambs->NewStockClass(201306), QStringLiteral("Ewe Lamb"));
    ASSERT_EQ(lambs->NewStockClass(201307), QStringLiteral("Ewe Hogget"));
    TEnterprise& sheep = *lambs->Enterprise();

    // The month opens with all 100 in the old class, which ages them out while the new class ages
    // them in. The new class opens at 0, so the opening counts of the classes still add up to the
    // farm's 100.
    TFarmPeriodSet& july = Month(sheep, 201307);
    const TStockData* lamb = ClassOnFarm(july, QStringLiteral("Ewe Lamb"));
    const TStockData* hogget = ClassOnFarm(july, QStringLiteral("Ewe Hogget"));
    ASSERT_TRUE(lamb && hogget);
    EXPECT_FLOAT_EQ(lamb->Initial().Count(), 100);
    EXPECT_FLOAT_EQ(lamb->AgeOut().Count(), 100);
    EXPECT_FLOAT_EQ(hogget->AgeIn().Count(), 100);
    EXPECT_FLOAT_EQ(hogget->Initial().Count(), 0);
    EXPECT_FLOAT_EQ(july.Data().StockOnFarm().Initial().Count(), 100) << "the total is not moved";

    TFarmPeriodSet& june = Month(sheep, 201306);
    const TStockData* juneLamb = ClassOnFarm(june, QStringLiteral("Ewe Lamb"));
    ASSERT_NE(juneLamb, nullptr);
    EXPECT_FLOAT_EQ(juneLamb->Initial().Count(), 100);
    EXPECT_FLOAT_EQ(juneLamb->AgeOut().Count(), 0) << "no change of class in June";
    // A class gets a record only in a month when it has stock or takes some in, so June knows
    // nothing of the hoggets.
    EXPECT_EQ(ClassOnFarm(june, QStringLiteral("Ewe Hogget")), nullptr);
}

// The farm record keeps one stock record for stock on the farm and
// including stock off it while every mob grazes on the farm.
TEST_F(EnterpriseFarmPeriods, GrazedOffStockCountsOnlyWithOffFarmAnimals)
{
    Ewes(QStringLiteral("Home"), 30, 100);
    TMob* away = Ewes(QStringLiteral("Away"), 30, 40);
    // Looks the month up at every call, so that the figures read after the change of ownership
    // come from the periods made since then.
    const auto september = [&]() -> TFarmPeriodSet& { return Month(*away->Enterprise(), 201209); };
    EXPECT_FLOAT_EQ(september().Data().StockInclOffFarm().Initial().Count(), 140);
    EXPECT_FALSE(september().Data().KeepsOffFarmApart());
    EXPECT_FALSE(september().First()->Data().KeepsOffFarmApart());

    away->SetOwnership(osGrazedOff);
    TFarmPeriodSet& month = september();
    // Grazing the 40 away takes them out of the figures for the farm only. The figures including
    // stock off the farm keep all 140, and from here on the two need separate records.
    EXPECT_FLOAT_EQ(month.Data().StockOnFarm().Initial().Count(), 100);
    EXPECT_FLOAT_EQ(month.Data().StockInclOffFarm().Initial().Count(), 140);
    EXPECT_TRUE(month.First()->Data().KeepsOffFarmApart());
}

// A class counts grazed-off stock, their ageing too, only in its figures
// including stock off the farm; a class of stock all on the farm holds the
// same figures in both, and keeps only one record for them.
TEST_F(EnterpriseFarmPeriods, AClassCountsGrazedOffStockOnlyWithOffFarmAnimals)
{
    TMob* home = Ewes(QStringLiteral("Home"), 30, 100);
    TMob* lambs = Ewes(QStringLiteral("Lambs"), -2, 40);
    lambs->SetOwnership(osGrazedOff);
    const QString adult = home->NewStockClass(201307);
    ASSERT_EQ(lambs->NewStockClass(201306), QStringLiteral("Ewe Lamb"));
    ASSERT_EQ(lambs->NewStockClass(201307), QStringLiteral("Ewe Hogget"));
    // The home ewes must be in a class of their own. Were they hoggets too, their head would be in
    // the on-farm figures that are expected to be 0 below.
    ASSERT_NE(adult, QStringLiteral("Ewe Hogget"));

    TFarmPeriodSet& july = Month(*home->Enterprise(), 201307);
    const TStockClassDataList& classes = july.Data().StockClasses1();
    const TStockClassData* lamb = classes.FindByName(QStringLiteral("Ewe Lamb"));
    const TStockClassData* hogget = classes.FindByName(QStringLiteral("Ewe Hogget"));
    const TStockClassData* ewe = classes.FindByName(adult);
    ASSERT_TRUE(lamb && hogget && ewe);
    EXPECT_FLOAT_EQ(lamb->StockInclOffFarm().Initial().Count(), 40);
    EXPECT_FLOAT_EQ(lamb->StockInclOffFarm().AgeOut().Count(), 40);
    EXPECT_FLOAT_EQ(hogget->StockInclOffFarm().AgeIn().Count(), 40);
    // The class record exists because of the stock grazed away, so its on-farm side is there to be
    // read and must be 0 for the opening and the ageing alike.
    EXPECT_FLOAT_EQ(lamb->StockOnFarm().Initial().Count(), 0);
    EXPECT_FLOAT_EQ(lamb->StockOnFarm().AgeOut().Count(), 0);
    EXPECT_FLOAT_EQ(hogget->StockOnFarm().AgeIn().Count(), 0);
    EXPECT_TRUE(lamb->KeepsOffFarmApart());

    EXPECT_FLOAT_EQ(ewe->StockOnFarm().Initial().Count(), 100);
    EXPECT_FLOAT_EQ(ewe->StockInclOffFarm().Initial().Count(), 100);
    // Besides the opening count, the total number has to agree too, because both questions are
    // answered from the one record.
    EXPECT_EQ(ewe->StockInclOffFarm().Number().Total(), ewe->StockOnFarm().Number().Total());
    EXPECT_FALSE(ewe->KeepsOffFarmApart());
}

// The product is what grows on the farm: a mob grazed off adds none.
TEST_F(EnterpriseFarmPeriods, TheProductIsOfTheStockOnTheFarm)
{
    TMob* home = Ewes(QStringLiteral("Home"), 30, 100);
    TEnterprise& sheep = *home->Enterprise();
    // Taken before the second mob is added, to be compared with afterwards. It must not be 0, or
    // the comparison would also hold for a product that is never worked out.
    const float product = sheep.TotalProduct(201209);
    EXPECT_NE(product, 0) << "the home ewes' weights change";
    TMob* away = Ewes(QStringLiteral("Away"), 30, 40);
    away->SetOwnership(osGrazedOff);
    EXPECT_FLOAT_EQ(sheep.TotalProduct(201209), product);
    // The month period gives the product as well and has to leave out the grazed-off mob in the
    // same way.
    EXPECT_FLOAT_EQ(sheep.MonthPeriods().ByCode(201209)->TotalProduct(), product);
}

TEST_F(EnterpriseFarmPeriods, FarmPeriodsSplitAtTheStockPeriodsBounds)
{
    TMob* ewes = Ewes(QStringLiteral("Ewes"), 30, 100);
    // A run of its own for September: two halves, 100 head then 80.
    ewes->MobPeriods().SetOnRunModel([](TPeriodList* Sender) {
        Sender->Clear();
        // The two parts meet without a gap or an overlap: the first ends on the 15th and the
        // second starts on the 16th.
        for (const auto& [start, end, head] : {std::tuple{Day(2012, 9, 1), Day(2012, 9, 15), 100},
                                               std::tuple{Day(2012, 9, 16), Day(2012, 9, 30), 80}}) {
            // The cast is not checked, so MakeSpeciesPeriod has to give a TMobPeriod for sheep.
            auto& period = static_cast<TMobPeriod&>(*Sender->AddPeriod(MakeSpeciesPeriod(Sender, spSheep)));
            period.SetStartDate(start);
            period.SetEndDate(end);
            period.SetNumber(head);
            period.SetInitialNumber(head);
            period.SetStartLiveWt(40);
        }
        Sender->RefreshSets();
    });
    // Marks the mob's periods as out of date, so the new run is used when the farm periods next
    // ask for them.
    ewes->MobPeriods().Touch();
    TFarmPeriodList& periods = ewes->Enterprise()->Periods();
    // September is split in two and the other 23 months stay whole, which makes 25. Code that
    // steps through farm periods therefore can't take an index for a month.
    ASSERT_EQ(periods.Count(), 25);
    const TFarmPeriodSet& september = *periods.MonthsByCode(201209, 0);
    ASSERT_EQ(september.Count(), 2);
    EXPECT_EQ(september.Periods(0)->EndDate(), Day(2012, 9, 15));
    EXPECT_EQ(september.Periods(1)->StartDate(), Day(2012, 9, 16));
    EXPECT_FLOAT_EQ(september.Periods(1)->Data().StockOnFarm().Initial().Count(), 80);
}

TEST_F(EnterpriseFarmPeriods, AChangeOfAMobRebuildsTheFarmPeriods)
{
    TMob* ewes = Ewes(QStringLiteral("Ewes"), 30, 100);
    TFarmPeriodSet& before = Month(*ewes->Enterprise(), 201210);
    EXPECT_FLOAT_EQ(before.Data().StockOnFarm().Initial().Count(), 100);
    ewes->Events().Initial().SetBaseNumber(60);
    // The new opening number goes in first and Touch then has the run done again with it. The
    // month is fetched once more afterwards, and the earlier reference is not read again.
    ewes->MobPeriods().Touch();
    TFarmPeriodSet& after = Month(*ewes->Enterprise(), 201210);
    EXPECT_FLOAT_EQ(after.Data().StockOnFarm().Initial().Count(), 60);
}

} // namespace
