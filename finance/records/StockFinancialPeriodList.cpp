#include "finance/records/StockFinancialPeriodList.h"

const TStockFinancialData& TStockFinancialPeriodSet::Data() const
{
    if (FData.Intact())
        return FData;
    FData.Clear();
    if (Any()) {
        for (int i = 0; i < Count(); ++i)
            FData.AddFrom(Periods(i)->Data(), true);
        // The head counts and kilograms of the capital values stay summed.
        FData.CapValStart().SetValue1(Periods(0)->Data().CapValStart());
        FData.CapValEnd().SetValue1(Periods(Count() - 1)->Data().CapValEnd());
    }
    FData.SetIntact(true);
    return FData;
}

void TStockFinancialPeriodSet::Clear()
{
    TPeriodSet::Clear();
    FData.Clear();
}
