#pragma once

#include "finance/records/StockFinancialData.h"

#include <cstdint>
#include <vector>

class TEnterpriseList;
class TPlanFinancialPeriodList;

// What a plan's money run adds of its enterprises: each enterprise's stock
// money of every month of the run, into the month's stock record and its
// species' record, enterprise after enterprise as the run always did.
//
// A plan of many enterprises re-adds them all after any edit, and reading
// every enterprise's month sets, scattered over the heap, cost more than
// the adding. So each enterprise's months are kept as plain copies of their
// cells, side by side, with the stamp of the list they came from
// (TPeriodList::Stamp): only an enterprise whose money ran since is read
// again. The sums are made afresh each time from the copies, in the same
// order and with the same arithmetic, so they hold the bits of a recompute.
class TEnterpriseMoney
{
public:
    // Adds the money of every enterprise, each run first when out of date,
    // into the periods of List (one a month of the run, as the plan's money
    // run makes them).
    void AddInto(TPlanFinancialPeriodList& List, TEnterpriseList& Enterprises);
    // How many enterprises' months were read afresh by the last AddInto.
    int LastRead() const { return FLastRead; }

private:
    struct TKept
    {
        std::uint64_t Stamp = 0;
        std::vector<TStockMoneyCells> Months;
    };

    std::vector<int> FCodes;
    std::vector<TKept> FKept;
    int FLastRead = 0;
};
