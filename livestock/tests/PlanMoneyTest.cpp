// The plan's financial run over its enterprises' stock money: the mobs'
// money by month stands in for their runs, so that what the enterprises and
// the plan gather can be told exactly.
#include "core/calendar/MonthCode.h"
#include "finance/records/PlanFinancialData.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/tests/StockFarm.h"

#include <map>
#include <string>

namespace {

// A mob's money in a month: the head present (grazing on) and the health
// cost.
struct TMoney
{
    float Head = 0;
    float Health = 0;
};

// What the plan is told, or what changes below it, after its yearly costs
// were read.
enum TAction
{
    acTouchAll,
    acTouchFinancial,
    acFarmTouchFinancial,
    acMobChange
};

class PlanMoney : public StockFarm
{
protected:
    // A mob in the enterprise of the name and species whose money by month
    // is Money's entries; months without an entry take Default's.
    TMob* MobWithMoney(const QString& Enterprise, TSpecies Species, std::map<int, TMoney> Money,
                       TMoney Default = {})
    {
        TMob* mob =
            Enterprises().FindOrCreateEnterprise1(Enterprise, Species)->Mobs().AddSpeciesItem(Species);
        FMoney[mob] = {std::move(Money), Default};
        mob->FinancialPeriods().SetOnRunModel([this, mob](TPeriodList* /*Sender*/) {
            TStockFinancialPeriodList& list = mob->FinancialPeriods();
            list.Clear();
            const TMonthList& months = mob->Cal()->Run().Months();
            const auto& [byMonth, fallback] = FMoney.at(mob);
            for (int i = 0; i < months.Count(); ++i) {
                const TMonth& month = *months.Months(i);
                TStockFinancialPeriod* period = list.Add();
                period->SetStartDate(month.StartDate());
                period->SetEndDate(month.EndDate());
                const auto found = byMonth.find(month.Code());
                const TMoney money = found != byMonth.end() ? found->second : fallback;
                period->Data().GrazingOn().SetMaxNumber(money.Head);
                period->Data().Health().SetValue(money.Health);
            }
            list.RefreshSets();
        });
        mob->FinancialPeriods().Touch();
        return mob;
    }
    const TPlanFinancialData& Month(int Code)
    {
        return Plan().FinancialPeriods().MonthsByCode(Code, 0)->Data();
    }
    void Act(TAction Action, TMob& Mob)
    {
        switch (Action) {
        case acTouchAll:
            Plan().TouchAll();
            break;
        case acTouchFinancial:
            Plan().TouchFinancial();
            break;
        case acFarmTouchFinancial:
            Farm.TouchFinancial();
            break;
        case acMobChange:
            Mob.NotifyChange();
            break;
        }
    }

    std::map<TMob*, std::pair<std::map<int, TMoney>, TMoney>> FMoney;
};

TEST_F(PlanMoney, EnterprisesOfOneSpeciesAddTheirHeadCountsASetKeepsTheLargestMonth)
{
    MobWithMoney(QStringLiteral("Sheep"), spSheep, {}, {100, 0});
    MobWithMoney(QStringLiteral("Lambs"), spSheep, {{201207, {120, 0}}, {201208, {50, 0}}});
    MobWithMoney(QStringLiteral("Beef"), spBeef, {}, {30, 0});

    EXPECT_FLOAT_EQ(Month(201207).Sheep().GrazingOn().MaxNumber(), 220);
    EXPECT_FLOAT_EQ(Month(201207).Beef().GrazingOn().MaxNumber(), 30);
    EXPECT_FLOAT_EQ(Month(201207).Stock().GrazingOn().MaxNumber(), 250);
    EXPECT_FLOAT_EQ(Month(201208).Sheep().GrazingOn().MaxNumber(), 150);
    EXPECT_FLOAT_EQ(Month(201207).Deer().GrazingOn().MaxNumber(), 0);

    const TPlanFinancialData& shown = Plan().FinancialPeriods().Display()->Data();
    EXPECT_FLOAT_EQ(shown.Sheep().GrazingOn().MaxNumber(), 220) << "the largest month, not a sum";
    EXPECT_FLOAT_EQ(shown.Stock().GrazingOn().MaxNumber(), 250);
}

TEST_F(PlanMoney, AnEnterpriseAddsItsMobsMonthByMonth)
{
    TMob* ewes = MobWithMoney(QStringLiteral("Sheep"), spSheep, {{201209, {80, 5}}}, {100, 2});
    MobWithMoney(QStringLiteral("Sheep"), spSheep, {}, {20, 1});
    TStockFinancialPeriodList& money = ewes->Enterprise()->FinancialPeriods();
    ASSERT_EQ(money.Count(), 24);
    EXPECT_FLOAT_EQ(money.GetMonthByCode(201209, 0)->Data().GrazingOn().MaxNumber(), 100);
    EXPECT_FLOAT_EQ(money.GetMonthByCode(201209, 0)->Data().Health().Dollars(), 6);
    EXPECT_FLOAT_EQ(money.GetMonthByCode(201210, 0)->Data().GrazingOn().MaxNumber(), 120);
}

TEST_F(PlanMoney, TheYearlyModelCostScalesTheDisplayRange)
{
    Farm.OwnCalendar()->Display().SetCount(6);
    MobWithMoney(QStringLiteral("Sheep"), spSheep, {}, {100, 10});
    MobWithMoney(QStringLiteral("Beef"), spBeef, {}, {10, 5});
    const float shown = Plan().FinancialPeriods().Display()->Data().Stock().Health().Dollars();
    EXPECT_FLOAT_EQ(shown, 90);
    EXPECT_FLOAT_EQ(Plan().GetModelHealth(0), 2 * shown);
    EXPECT_FLOAT_EQ(Plan().GetModelHealth(201208), 15);
}

// The yearly cost is kept until the plan's financial results or something
// below the plan change; the rebuilding of every result list keeps it.
TEST_F(PlanMoney, TheYearlyModelCostsAreKeptUntilAChangeOrTouchFinancial)
{
    struct TCase
    {
        const char* Name;
        TAction Action;
        bool Refreshed;
    };
    const TCase cases[] = {
        {"TouchAll", acTouchAll, false},
        {"TouchFinancial", acTouchFinancial, true},
        {"the farm's TouchFinancial", acFarmTouchFinancial, true},
        {"a change of a mob", acMobChange, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FMoney.clear();
        while (Enterprises().Count() > 0)
            Enterprises().DeleteItem(0);
        TMob* mob = MobWithMoney(QStringLiteral("Sheep"), spSheep, {}, {100, 10});
        EXPECT_FLOAT_EQ(Plan().GetModelHealth(0), 120);
        FMoney.at(mob).second.Health = 20;
        Act(c.Action, *mob);
        EXPECT_FLOAT_EQ(Plan().GetModelHealth(0), c.Refreshed ? 240 : 120);
        EXPECT_FLOAT_EQ(Plan().GetModelHealth(201207), 20) << "a month's cost is always read afresh";
    }
}

} // namespace
