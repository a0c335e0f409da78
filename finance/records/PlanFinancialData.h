#pragma once

#include "core/calendar/PeriodList.h"
#include "finance/records/ExpFinancialData.h"
#include "finance/records/FeedFinancialData.h"
#include "finance/records/StockFinancialData.h"
#include "livestock/Species.h"

#include <memory>

// The whole money result of a plan period: its stock, all and by species,
// its feed and nitrogen, and its operating expenses.
class TPlanFinancialData : public TFinancialData
{
public:
    // The last number ByIndex answers.
    static constexpr int LastIndex = 32;

    TPlanFinancialData() = default;

    // The stock's dry matter eaten + the feed's dry matter sold.
    float DM() const override;

    void Clear();
    // The feed, the five stock records, then the expenses.
    void AddFrom(const TPlanFinancialData& X, bool Adjacent);

    TStockFinancialData& Stock() { return FStock; }
    const TStockFinancialData& Stock() const { return FStock; }
    TStockFinancialData& Sheep() { return FSheep; }
    const TStockFinancialData& Sheep() const { return FSheep; }
    TStockFinancialData& Beef() { return FBeef; }
    const TStockFinancialData& Beef() const { return FBeef; }
    TStockFinancialData& Deer() { return FDeer; }
    const TStockFinancialData& Deer() const { return FDeer; }
    TStockFinancialData& Dairy() { return FDairy; }
    const TStockFinancialData& Dairy() const { return FDairy; }
    // The record of a species' enterprises.
    TStockFinancialData& SpeciesRecord(TSpecies Species);
    TFeedFinancialData& Feed() { return FFeed; }
    const TFeedFinancialData& Feed() const { return FFeed; }
    TExpFinancialData& Expenses() { return FExpenses; }
    const TExpFinancialData& Expenses() const { return FExpenses; }
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value) { FIntact = Value; }

    // Stock revenue + feed revenue.
    const TFinancialParameter& Revenue() const;
    const TFinancialParameter& Interest() const;
    const TFinancialParameter& Costs() const;
    const TFinancialParameter& Margin() const;
    // The operating profit: stock capital change, net sales, wool, velvet,
    // cash crop income and surplus feed income, less the operating expenses.
    const TFinancialParameter& Profitability() const;

    // One amount by number (0 to LastIndex, as the reports number them);
    // Default for any other number.
    const TFinancialParameter& ByIndex(int Index, const TFinancialParameter& Default) const;

private:
    TStockFinancialData FStock;
    TStockFinancialData FSheep;
    TStockFinancialData FBeef;
    TStockFinancialData FDeer;
    TStockFinancialData FDairy;
    TFeedFinancialData FFeed;
    TExpFinancialData FExpenses;
    bool FIntact = false;
    mutable TFinancialParameter FRevenue{this};
    mutable TFinancialParameter FInterest{this};
    mutable TFinancialParameter FCosts{this};
    mutable TFinancialParameter FMargin{this};
    mutable TFinancialParameter FProfitability{this};
};

class TPlanFinancialPeriodList;

// One month of a plan's money.
class TPlanFinancialPeriod : public TPeriod
{
public:
    explicit TPlanFinancialPeriod(TPeriodList* AParent = nullptr) : TPeriod(AParent) {}

    TPlanFinancialData& Data() { return FData; }
    const TPlanFinancialData& Data() const { return FData; }

private:
    TPlanFinancialData FData;
};

// The money of one month, the display range or the whole run: the months'
// flows summed, the capital values the first month opens with and the last
// month closes with. Worked out at the first read and kept until the set is
// cleared; a set without periods reads 0 throughout. The record is made at
// the first read: a list has a set for every month and third of its run,
// and most are never read.
class TPlanFinancialPeriodSet : public TPeriodSet
{
public:
    TPlanFinancialPeriod* Periods(int Index) const
    {
        return static_cast<TPlanFinancialPeriod*>(FPeriods(Index));
    }

    const TPlanFinancialData& Data() const;
    void Clear() override;

private:
    mutable std::unique_ptr<TPlanFinancialData> FData;
};

// A plan's (or an all-farms total's) money by month, rebuilt by its owner's
// run when read out of date.
class TPlanFinancialPeriodList : public TTypedPeriodList<TPlanFinancialPeriod, TPlanFinancialPeriodSet>
{
public:
    using TTypedPeriodList::TTypedPeriodList;
};
