/*
 * Combines the stock, feed and expense records of a plan into whole-plan results, and builds one
 * such record for a set of months. Revenue, interest, costs and margin come from the all-stock and
 * feed records; the species records are not added in again, and the expenses enter only the
 * operating profit. The period set works out its record at the first read, marks it intact and
 * returns it unchanged until it is cleared, so a set must be cleared after its months change.
 */
#include "finance/records/PlanFinancialData.h"

#include <array>

float TPlanFinancialData::DM() const
{
    return FStock.DMEaten() + FFeed.DMSold();
}

void TPlanFinancialData::Clear()
{
    for (TStockFinancialData* stock : {&FStock, &FSheep, &FBeef, &FDeer, &FDairy})
        stock->Clear();
    FFeed.Clear();
    FExpenses.Clear();
    FIntact = false;
}

void TPlanFinancialData::AddFrom(const TPlanFinancialData& X, bool Adjacent)
{
    FFeed.AddFrom(X.FFeed, Adjacent);
    FStock.AddFrom(X.FStock, Adjacent);
    FSheep.AddFrom(X.FSheep, Adjacent);
    FBeef.AddFrom(X.FBeef, Adjacent);
    FDeer.AddFrom(X.FDeer, Adjacent);
    FDairy.AddFrom(X.FDairy, Adjacent);
    FExpenses.AddFrom(X.FExpenses, Adjacent);
}

TStockFinancialData& TPlanFinancialData::SpeciesRecord(TSpecies Species)
{
    // A value outside the listed cases also ends at the dairy record.
    switch (Species) {
    case spSheep:
        return FSheep;
    case spBeef:
        return FBeef;
    case spDeer:
        return FDeer;
    case spDairy:
        break;
    }
    return FDairy;
}

const TFinancialParameter& TPlanFinancialData::Revenue() const
{
    FRevenue.SetValue(FStock.Revenue().Dollars() + FFeed.Revenue().Dollars());
    return FRevenue;
}

const TFinancialParameter& TPlanFinancialData::Interest() const
{
    FInterest.SetValue(FFeed.Interest().Dollars() + FStock.Interest().Dollars());
    return FInterest;
}

const TFinancialParameter& TPlanFinancialData::Costs() const
{
    FCosts.SetValue(FStock.Costs().Dollars() + FFeed.Costs().Dollars());
    return FCosts;
}

const TFinancialParameter& TPlanFinancialData::Margin() const
{
    FMargin.SetValue(Revenue().Dollars() - Costs().Dollars());
    return FMargin;
}

const TFinancialParameter& TPlanFinancialData::Profitability() const
{
    // Rests on other amounts than Margin(): grazing, internal sales, the value change of feed on
    // hand and interest are not read here. Capital change 10, net sales 100, wool 20, cash crops
    // 30, surplus feed 5 and expenses 90 give 75.
    FProfitability.SetValue(FStock.CapValChange().Dollars() + FStock.NetSales().Dollars() +
                            FStock.Wool().Dollars() + FStock.Velvet().Dollars() +
                            FFeed.CashCrop().Income().Dollars() + FFeed.NonCashCrop().Income().Dollars() -
                            FExpenses.Total().Dollars());
    return FProfitability;
}

// Callers depend on these numbers, so a new amount goes after the last one, with LastIndex raised
// to match. The dairy record has no number of its own. Default comes back by reference, so it must
// outlive the use of the result.
const TFinancialParameter& TPlanFinancialData::ByIndex(int Index, const TFinancialParameter& Default) const
{
    switch (Index) {
    case 0:
        return FSheep.NetSales();
    case 1:
        return FSheep.GrazingOn();
    case 2:
        return FSheep.Wool();
    case 3:
        return FSheep.CapValChange();
    case 4:
        return FSheep.Revenue();
    case 5:
        return FBeef.NetSales();
    case 6:
        return FBeef.GrazingOn();
    case 7:
        return FBeef.CapValChange();
    case 8:
        return FBeef.Revenue();
    case 9:
        return FDeer.NetSales();
    case 10:
        return FDeer.GrazingOn();
    case 11:
        return FDeer.Velvet();
    case 12:
        return FDeer.CapValChange();
    case 13:
        return FDeer.Revenue();
    case 14:
        return FFeed.NonCashCrop().Income();
    case 15:
        return FFeed.CashCrop().Income();
    case 16:
        return FFeed.CapValChangeAll();
    case 17:
        return FFeed.Revenue();
    case 18:
        return Revenue();
    case 19:
        return FFeed.Conservation().Cost();
    case 20:
        return FFeed.CashCrop().Cost();
    case 21:
        return FFeed.FeedCrop().Cost();
    case 22:
        return FFeed.BoughtFeed().Cost();
    case 23:
        return FFeed.NitrogenCost();
    case 24:
        return FFeed.CostsExclInterest();
    case 25:
        return FStock.GrazingOff();
    case 26:
        return FStock.Health();
    case 27:
        return FStock.Velveting();
    case 28:
        return FStock.Shearing();
    case 29:
        return FStock.CostsExclInterest();
    case 30:
        return Interest();
    case 31:
        return Costs();
    case 32:
        return Margin();
    default:
        return Default;
    }
}

const TPlanFinancialData& TPlanFinancialPeriodSet::Data() const
{
    if (!FData)
        FData = std::make_unique<TPlanFinancialData>();
    TPlanFinancialData& data = *FData;
    if (data.Intact())
        return data;
    data.Clear();
    // The first and last month are read below, which needs at least one period.
    if (Any()) {
        for (int i = 0; i < Count(); ++i)
            data.AddFrom(Periods(i)->Data(), true);
        const TPlanFinancialData& first = Periods(0)->Data();
        const TPlanFinancialData& last = Periods(Count() - 1)->Data();
        // The target, first and last records are listed in one order, so an index means the same
        // record in each. The auto& parameter accepts both the writable and the const ones.
        const auto stock = [](auto& Data) {
            return std::array{&Data.Stock(), &Data.Sheep(), &Data.Beef(), &Data.Deer(), &Data.Dairy()};
        };
        const auto feed = [](auto& Data) {
            return std::array{&Data.Feed().CashCrop(), &Data.Feed().FeedCrop(), &Data.Feed().Conservation(),
                              &Data.Feed().BoughtFeed()};
        };
        const auto into = stock(data);
        const auto fromFirst = stock(first);
        const auto fromLast = stock(last);
        // Adding the months also summed their balances. With month one going from 100 to 120 and
        // month two from 120 to 150, the sums are 220 and 270; this puts back 100 and 150.
        for (std::size_t i = 0; i < into.size(); ++i) {
            into.at(i)->CapValStart().SetValue1(fromFirst.at(i)->CapValStart());
            into.at(i)->CapValEnd().SetValue1(fromLast.at(i)->CapValEnd());
        }
        const auto feedInto = feed(data);
        const auto feedFirst = feed(first);
        const auto feedLast = feed(last);
        for (std::size_t i = 0; i < feedInto.size(); ++i) {
            feedInto.at(i)->CapValStart().SetValue1(feedFirst.at(i)->CapValStart());
            feedInto.at(i)->CapValEnd().SetValue1(feedLast.at(i)->CapValEnd());
        }
    }
    // Set last, so a failure while adding leaves the record unmarked and the next read starts
    // over. An empty set is marked too and keeps its zeros.
    data.SetIntact(true);
    return data;
}

void TPlanFinancialPeriodSet::Clear()
{
    TPeriodSet::Clear();
    // The record is emptied in place, not freed, so references from Data() stay valid. This also
    // drops the intact mark, which makes the next read work it out again.
    if (FData)
        FData->Clear();
}
