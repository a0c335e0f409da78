#pragma once

#include "core/calendar/PeriodList.h"
#include "finance/records/StockFinancialData.h"

#include <memory>

// One month of a mob's or an enterprise's stock money.
class TStockFinancialPeriod : public TPeriod
{
public:
    explicit TStockFinancialPeriod(TPeriodList* AParent = nullptr) : TPeriod(AParent) {}

    TStockFinancialData& Data() { return FData; }
    const TStockFinancialData& Data() const { return FData; }

private:
    TStockFinancialData FData;
};

// The stock money of some months: the flows summed as consecutive months
// (the head present is the largest month's), the capital value the first
// month opens with and the last month closes with. Worked out at the first
// read and kept until the set is cleared; a set without periods reads 0
// throughout. The record is made at the first read: a list has a set for
// every month and third of its run, and most are never read.
class TStockFinancialPeriodSet : public TPeriodSet
{
public:
    TStockFinancialPeriod* Periods(int Index) const
    {
        return static_cast<TStockFinancialPeriod*>(FPeriods(Index));
    }

    const TStockFinancialData& Data() const;
    void Clear() override;

private:
    mutable std::unique_ptr<TStockFinancialData> FData;
};

// A mob's or an enterprise's stock money by month, rebuilt by its owner's
// run when read out of date.
class TStockFinancialPeriodList : public TTypedPeriodList<TStockFinancialPeriod, TStockFinancialPeriodSet>
{
public:
    using TTypedPeriodList::TTypedPeriodList;

    // The month (SubCode 0) or a third of it.
    TStockFinancialPeriodSet* GetMonthByCode(int Code, int SubCode) { return MonthsByCode(Code, SubCode); }
    // The month holding the date; nullptr when none.
    TStockFinancialPeriod* GetByDate(TDateTime Date) { return ByDate(Date); }
};
