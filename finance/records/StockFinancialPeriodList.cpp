/*
 * Sums a set's months of stock money into one record at the first read, and has clearing the set
 * mark that record out of date.
 */
#include "finance/records/StockFinancialPeriodList.h"

const TStockFinancialData& TStockFinancialPeriodSet::Data() const
{
    if (!FData)
        FData = std::make_unique<TStockFinancialData>();
    TStockFinancialData& data = *FData;
    if (data.Intact())
        return data;
    data.Clear();
    if (Any()) {
        // Adjacent is true, so 100, 120 and 110 head give a MaxNumber of 120, not 330.
        for (int i = 0; i < Count(); ++i)
            data.AddFrom(Periods(i)->Data(), true);
        // The head counts and kilograms of the capital values stay summed.
        data.CapValStart().SetValue1(Periods(0)->Data().CapValStart());
        data.CapValEnd().SetValue1(Periods(Count() - 1)->Data().CapValEnd());
    }
    data.SetIntact(true);
    return data;
}

void TStockFinancialPeriodSet::Clear()
{
    TPeriodSet::Clear();
    if (FData)
        FData->Clear();
}
