#include "livestock/Mob.h"
#include "livestock/MobPeriod.h"
#include "livestock/tests/LinkedFarms.h"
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
    void LayDownRun(TMob& Mob)
    {
        TMobPeriodList& list = Mob.MobPeriods();
        list.Clear();
        for (const auto& [start, end, head] : {std::tuple{Day(2012, 9, 1), Day(2012, 9, 15), 100},
                                               std::tuple{Day(2012, 9, 16), Day(2012, 9, 30), 80}}) {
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

TEST_F(MobStockPeriods, StockPeriodsHaveTheRunPeriodsSpansAndTheTransfersIn)
{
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
    EXPECT_EQ(months.ByCode(201210)->TotalDMEaten(), 0);
    EXPECT_FLOAT_EQ(months.All()->TotalDMEaten(), 1.2f * (15 * 100 + 15 * 80));
}

} // namespace
