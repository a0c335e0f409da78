// The plan's money keeps what it read of each enterprise and reads again
// only the enterprises whose money ran since: every edit that reaches an
// enterprise's money reaches the plan's, and what the plan adds up reads,
// to the bit, as a recompute.

#include "core/farm/FarmData.h"
#include "events/EventSet.h"
#include "events/dispose/Sale.h"
#include "finance/records/PlanFinancialData.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "lite/standard/tests/ResultLines.h"
#include "lite/standard/tests/StandardTesting.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

QString CellLine(int Start, const TStockFinancialData& Record)
{
    TStockMoneyCells cells;
    Record.CopyTo(cells);
    QString line = QStringLiteral("%1 %2").arg(Start).arg(Bits(cells.DMEaten));
    for (const TStockMoneyCells::TAmount& amount : cells.Amounts)
        line += QStringLiteral(" %1 %2 %3 %4")
                    .arg(Bits(amount.Dollars), Bits(amount.TotKg), Bits(amount.TotNumber),
                         Bits(amount.MaxNumber));
    return line;
}

constexpr TSpecies AllSpecies[] = {spSheep, spBeef, spDeer, spDairy};

// Every cell of the plan's stock records of every month, all stock and each
// species.
QStringList MoneyLines(TPlan& Plan)
{
    QStringList lines;
    TPlanFinancialPeriodList& money = Plan.FinancialPeriods();
    for (int i = 0; i < money.Count(); ++i) {
        TPlanFinancialData& data = money.Periods(i)->Data();
        const int start = money.Periods(i)->StartDateInt();
        lines.append(CellLine(start, data.Stock()));
        for (const TSpecies species : AllSpecies)
            lines.append(CellLine(start, data.SpeciesRecord(species)));
    }
    return lines;
}

// The same, worked out from the enterprises' money as it stands: each
// month's records added up enterprise after enterprise.
QStringList EnterpriseSums(TPlan& Plan)
{
    QStringList lines;
    TPlanFinancialPeriodList& money = Plan.FinancialPeriods();
    TEnterpriseList& enterprises = Plan.Enterprises();
    for (int i = 0; i < money.Count(); ++i) {
        const int code = money.Periods(i)->MonthCode();
        TStockFinancialData stock;
        std::array<TStockFinancialData, 4> bySpecies;
        for (int e = 0; e < enterprises.Count(); ++e) {
            TEnterprise& enterprise = *enterprises.Enterprises(e);
            const TStockFinancialData& month = enterprise.FinancialPeriods().GetMonthByCode(code, 0)->Data();
            stock.AddFrom(month, false);
            for (std::size_t s = 0; s < bySpecies.size(); ++s)
                if (AllSpecies[s] == enterprise.Species())
                    bySpecies[s].AddFrom(month, false);
        }
        const int start = money.Periods(i)->StartDateInt();
        lines.append(CellLine(start, stock));
        for (const TStockFinancialData& record : bySpecies)
            lines.append(CellLine(start, record));
    }
    return lines;
}

class PlanMoney : public StandardFarm
{
protected:
    PlanMoney()
    {
        Sample = Data.OpenFarm(SampleFile());
        Plan = Sample->Plans().ActualOrPlan();
    }

    // Everything out of date, as a farm just opened, and the money worked
    // out again, as the plan adds it and from the enterprises.
    QStringList ColdMoney()
    {
        ForEachMob(*Plan, [](TMob& Mob) { Mob.MobPeriods().Touch(); });
        Data.TouchAll();
        const QStringList lines = MoneyLines(*Plan);
        EXPECT_EQ(Differences(lines, EnterpriseSums(*Plan)), 0);
        return lines;
    }

    // The first sale with adults of a mob of an enterprise after the first.
    std::pair<TMob*, TSale*> LaterSale()
    {
        for (int e = 1; e < Plan->Enterprises().Count(); ++e) {
            const TMobList& mobs = Plan->Enterprises().Enterprises(e)->Mobs();
            for (int m = 0; m < mobs.Count(); ++m)
                for (TMobEvent* event : StoredEvents(*mobs.Mobs(m)))
                    if (auto* sale = dynamic_cast<TSale*>(event); sale && sale->Adult().Number() > 0)
                        return {mobs.Mobs(m), sale};
        }
        return {nullptr, nullptr};
    }

    TFarmData Data{std::make_unique<TIdleTimer>()};
    TFarm* Sample = nullptr;
    TPlan* Plan = nullptr;
};

TEST_F(PlanMoney, AnEditReadsAgainOnlyTheEnterprisesItReached)
{
    const QStringList before = MoneyLines(*Plan);
    EXPECT_EQ(Plan->EnterpriseMoney().LastRead(), Plan->Enterprises().Count());
    auto [mob, sale] = LaterSale();
    ASSERT_NE(sale, nullptr);
    sale->Adult().SetActualPricePerHead(sale->Adult().PricePerHead() + 25);
    const QStringList after = MoneyLines(*Plan);
    EXPECT_GE(Plan->EnterpriseMoney().LastRead(), 1);
    EXPECT_LT(Plan->EnterpriseMoney().LastRead(), Plan->Enterprises().Count());
    EXPECT_GT(Differences(before, after, 0), 0);
    EXPECT_EQ(Differences(after, EnterpriseSums(*Plan)), 0);
    EXPECT_EQ(Differences(after, ColdMoney()), 0);
}

// Each kind of change that reaches an enterprise's money after the first
// (or every enterprise's) reaches the plan's, and the plan reads as a
// recompute.
TEST_F(PlanMoney, EveryChangeThatReachesAnEnterprisesMoneyReachesThePlans)
{
    // Plain variables, not a structured binding: the changes below capture
    // them.
    const std::pair<TMob*, TSale*> later = LaterSale();
    TMob* const mob = later.first;
    TSale* const sale = later.second;
    ASSERT_NE(sale, nullptr);
    TEnterpriseList& enterprises = Plan->Enterprises();
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"a sale's price", [&] { sale->Adult().SetActualPricePerHead(sale->Adult().PricePerHead() * 1.5f); }},
        {"a sale's weight", [&] { sale->Adult().SetActualWt(sale->Adult().Weight() * 1.1f); }},
        {"a mob's category",
         [&] { mob->SetCategory(mob->Category() == mcBreeding ? mcFinishing : mcBreeding); }},
        {"the plan's way of valuing stock",
         [&] { Plan->SetCapValMethod(Plan->CapValMethod() == cmTax ? cmStore : cmTax); }},
        {"the farm's money touched", [&] { Sample->TouchFinancial(); }},
        {"an enterprise moved to the end", [&] { enterprises.Reposition(0, enterprises.Count()); }},
        {"two enterprises swapped", [&] { enterprises.SwapItems(1, 3); }},
        {"the last enterprise deleted", [&] { enterprises.DeleteItem(enterprises.Count() - 1); }},
    };
    MoneyLines(*Plan);
    for (const auto& [name, change] : changes) {
        change();
        const QStringList incremental = MoneyLines(*Plan);
        EXPECT_EQ(Differences(incremental, EnterpriseSums(*Plan)), 0) << name;
        EXPECT_EQ(Differences(incremental, ColdMoney()), 0) << name;
    }
}

} // namespace
