#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/remote/RemoteMob.h"
#include "core/tests/TempSettings.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingCount.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingNumbers.h"
#include "finance/dump/ModelSummary.h"
#include "finance/dump/StockRecRow.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/StockClassScheme.h"
#include "livestock/StockClassSchemeList.h"
#include "livestock/mob/MobList.h"
#include "livestock/tests/LinkedFarms.h"
#include "pasture/periods/FarmPeriodList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The full edition's sample, whose beef reconciliation shows more transfers
// in than out, whose model summary counts more cattle on 1 July than the
// reconciliation opens with, and whose cows calve from more dams mated than
// the mob ever holds: each figure is what it is made of.
TEST(SampleReconciliation, TheBeefFiguresThatDifferAreMadeOfTheirOwnMovements)
{
    TTempSettings edition{rvxPro};
    TFarmData root{std::make_unique<TIdleChangeTimer>()};
    TFarm& farm = *root.AddFarm();
    farm.LoadFromFile(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx"));
    TPlan& plan = *farm.Plans().Plans(0);
    TStockRecRowList beef;
    beef.Fill(*farm.Cal(), plan.Periods(), spBeef, true, false);
    ASSERT_GT(beef.Count(), 0);
    const TStockRecRow& total = *beef.GetRow(beef.Count() - 1);
    ASSERT_TRUE(total.IsTotal());

    // Transfers between the farm's mobs balance; the rest come from or go
    // off the farm (grazing mobs), and those need not.
    int fromOffFarm = 0;
    int offFarm = 0;
    int firstDay = 0;
    TMob* cows = nullptr;
    for (int e = 0; e < plan.Enterprises().Count(); ++e) {
        TEnterprise& enterprise = *plan.Enterprises().Enterprises(e);
        if (enterprise.Species() != spBeef)
            continue;
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& mob = *enterprise.Mobs().Mobs(m);
            if (!cows && mob.Name() == QStringLiteral("Cows") && mob.Matings().Count() > 0)
                cows = &mob;
            const TMobPeriodSet& july =
                *mob.MobPeriods().GetMonthByCode(farm.Cal()->Display().Start1Code(), 0);
            if (july.Count() > 0)
                firstDay += july.Periods(0)->Number() - mob.Events().Initial().Adult().Number();
            for (int i = 0; i < mob.Events().Count(); ++i) {
                TMobEvent* event = mob.Events().Events(i);
                if (event->IsNull())
                    continue;
                if (auto* in = dynamic_cast<TTransferIn*>(event); in && in->Source().OffFarm())
                    fromOffFarm += in->Adult().Number();
                if (auto* out = dynamic_cast<TTransferOut*>(event); out && out->Dest().OffFarm())
                    offFarm += out->Adult().Number();
            }
        }
    }
    EXPECT_EQ(total.TrIn(), 332);
    EXPECT_EQ(total.TrOut(), 331);
    EXPECT_EQ(total.TrIn() - total.TrOut(), fromOffFarm - offFarm);
    // No head appears on the way: every row, the total's too, closes on
    // what its movements make of its opening. The dairy grazers' heifer
    // calves come in 100 from their owner, one dies and 99 go back.
    for (int i = 0; i < beef.Count(); ++i) {
        const TStockRecRow& row = *beef.GetRow(i);
        EXPECT_EQ(row.Open() - row.AgeOut() + row.AgeIn() + row.Wean() - row.Die() + row.Buy() - row.Sell() +
                      row.TrIn() - row.TrOut() + row.Adjust(),
                  row.Close())
            << row.Caption().toStdString();
    }

    // The summary counts each mob's head of its first period of July, after
    // what the first day brings; the reconciliation opens before it.
    QStringList lines;
    TModelSummary(plan).GetCSV1(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("1 July Count Beef,1178")));
    EXPECT_EQ(total.Open(), 1176);
    EXPECT_EQ(firstDay, 2) << "a bull bought by each of two mobs on 1 July";

    // The cows' mating has 101 dams at calving in a mob that never holds
    // more than 100: its mated count follows the in-calf dams, 99 mated, 28
    // in-calf heifers joining and 26 in-calf cows leaving before calving,
    // and keeps the two that die.
    ASSERT_NE(cows, nullptr);
    const TMatingNumbers& numbers = cows->Matings().Matings(0)->Numbers();
    EXPECT_EQ(numbers.Mate().MatedCount(), 99);
    EXPECT_EQ(numbers.Preg().WetPurchases().Count(), 28);
    EXPECT_EQ(numbers.Preg().WetSales().Count(), 26);
    EXPECT_EQ(numbers.Preg().Deaths().Count(), 2);
    EXPECT_EQ(numbers.Tail().MatedCount(), 101);
    EXPECT_EQ(numbers.Tail().Count(), 99) << "present at calving";
    EXPECT_FLOAT_EQ(cows->MobPeriods().All()->MaxNumber(), 100);
}

// Under a scheme whose lines cannot all count their animals (lines without
// rules, as a new scheme's start, a rule without a name, a class name of
// another species), each species' total holds every animal of it month by
// month, as under the built-in scheme: the lines left out take the
// built-in's classes.
TEST(SampleReconciliation, EverySchemeCountsEveryAnimalWithItsSpecies)
{
    TTempSettings edition{rvxPro};
    TFarmData root{std::make_unique<TIdleChangeTimer>()};
    TFarm& farm = *root.AddFarm();
    farm.LoadFromFile(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx"));
    root.ResolveAllTransfers();
    TPlan& plan = *farm.Plans().Plans(0);
    const TMonthList& months = farm.Cal()->Display().Months();
    // Each species' total of each month, and the rows' captions.
    const auto totals = [&] {
        std::vector<std::vector<int>> byMonth;
        for (const TSpecies species : {spSheep, spBeef, spDeer, spDairy}) {
            TStockRecRowList rows;
            rows.Fill(*farm.Cal(), plan.Periods(), species, true, false);
            std::vector<int> closing;
            if (rows.Count() > 0) {
                const TStockRecRow& total = *rows.GetRow(rows.Count() - 1);
                for (int m = 0; m < months.Count(); ++m)
                    closing.push_back(total.GetByMonth(months.Months(m)->Code()));
            }
            byMonth.push_back(closing);
        }
        return byMonth;
    };
    const std::vector<std::vector<int>> builtIn = totals();
    ASSERT_EQ(builtIn[spSheep].front(), 3477) << "July";
    ASSERT_EQ(builtIn[spBeef].front(), 1078);
    ASSERT_TRUE(builtIn[spDairy].empty());

    const struct
    {
        const char* What;
        std::function<void(TStockClassScheme&)> Make;
    } schemes[] = {
        {"new, with its ewes' and wethers' lines typed",
         [](TStockClassScheme& S) {
             for (const char* name : {"Lamb", "Hogget", "Ewe"})
                 S.Lines(0)->Add1(QLatin1String(name), 7);
             S.Lines(2)->Add1(QStringLiteral("Wether Lamb"), 7);
         }},
        {"a class without a name in each line",
         [](TStockClassScheme& S) {
             S.AssignBuiltIn();
             for (int line = 0; line < S.Count(); ++line)
                 S.Lines(line)->Add1(QString(), 2);
         }},
        {"the cattle named as the sheep",
         [](TStockClassScheme& S) {
             S.AssignBuiltIn();
             for (const int line : {4, 5, 6})
                 S.Lines(line)->Rules(S.Lines(line)->Count() - 1)->SetNewStockClass(QStringLiteral("Ewe"));
         }},
    };
    for (const auto& made : schemes) {
        SCOPED_TRACE(made.What);
        TStockClassScheme* scheme = StockClassSchemes.AddNamed(QStringLiteral("Partial"));
        made.Make(*scheme);
        StockClassSchemes.SetCurrentByName(scheme->Name());
        ASSERT_FALSE(StockClassSchemes.LeftOutMessage().isEmpty());
        root.TouchAll();
        EXPECT_EQ(totals(), builtIn);
        StockClassSchemes.DeleteScheme(scheme);
        root.TouchAll();
    }
}
