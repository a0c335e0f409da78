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
#include "livestock/mob/MobList.h"
#include "livestock/tests/LinkedFarms.h"
#include "pasture/periods/FarmPeriodList.h"

#include <gtest/gtest.h>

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
