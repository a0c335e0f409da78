/*
 * Gathers the stock money of a plan's enterprises into the plan's monthly records. AddInto first
 * compares the run's month codes with those of the last run, then brings each enterprise's kept
 * copy up to date, and adds from the copies alone. FCodes and FKept carry over between calls, so
 * both must describe the same months.
 */
#include "finance/EnterpriseMoney.h"

#include "finance/records/PlanFinancialData.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"

void TEnterpriseMoney::AddInto(TPlanFinancialPeriodList& List, TEnterpriseList& Enterprises)
{
    const int months = List.ItemCount();
    std::vector<int> codes(static_cast<std::size_t>(months));
    for (int i = 0; i < months; ++i)
        codes[static_cast<std::size_t>(i)] = List.FPeriods(i)->MonthCode();
    // Other months: nothing kept holds.
    if (codes != FCodes) {
        // The code below reads FCodes, since codes may be empty after the move.
        FCodes = std::move(codes);
        FKept.clear();
    }
    const int count = Enterprises.Count();
    FKept.resize(static_cast<std::size_t>(count));
    FLastRead = 0;
    for (int e = 0; e < count; ++e) {
        TEnterprise& enterprise = *Enterprises.Enterprises(e);
        TStockFinancialPeriodList& money = enterprise.FinancialPeriods();
        // The run comes before the stamps are compared, or money about to be recalculated could
        // pass as current.
        money.RunIfNeeded();
        TKept& kept = FKept[static_cast<std::size_t>(e)];
        // A new entry has stamp 0 and no months; the size test gets it read even if the list's
        // stamp is also 0.
        if (kept.Stamp != money.Stamp() || kept.Months.size() != FCodes.size()) {
            kept.Months.resize(FCodes.size());
            for (std::size_t i = 0; i < FCodes.size(); ++i)
                money.GetMonthByCode(FCodes[i], 0)->Data().CopyTo(kept.Months[i]);
            kept.Stamp = money.Stamp();
            ++FLastRead;
        }
        // The enterprises of a month lie side by side: their head counts add.
        for (int i = 0; i < months; ++i) {
            TPlanFinancialData& data = static_cast<TPlanFinancialPeriod&>(*List.FPeriods(i)).Data();
            const TStockMoneyCells& cells = kept.Months[static_cast<std::size_t>(i)];
            data.Stock().AddFrom(cells, false);
            data.SpeciesRecord(enterprise.Species()).AddFrom(cells, false);
        }
    }
}
