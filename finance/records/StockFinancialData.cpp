/*
 * Holds stock amounts that carry head counts and kilograms beside their dollars, and derives
 * sales, revenue, costs and margin from them. Stored amounts are cleared, added and exchanged with
 * the flat TStockMoneyCells through one table of member pointers. The derived getters call one
 * another and refresh their result fields at each read, so they follow the stored amounts without
 * being reset.
 */
#include "finance/records/StockFinancialData.h"

#include <algorithm>

// Unlike a plain amount, a negative dollar value does not count by itself; a head count or weight
// above 0 does, even with no dollars.
bool TStockFinancialParameter::Any() const
{
    return Dollars() > 0 || FTotNumber > 0 || FMaxNumber > 0 || FTotKg > 0;
}

// The cast picks out amounts that also carry counts and weight. A plain amount adds its dollars
// only and leaves the counts and kilograms here as they were.
void TStockFinancialParameter::AddFrom(const TFinancialParameter& X, bool Adjacent)
{
    if (const auto* stock = dynamic_cast<const TStockFinancialParameter*>(&X))
        AddStock(*stock, Adjacent);
    else
        TFinancialParameter::AddFrom(X, Adjacent);
}

void TStockFinancialParameter::Clear()
{
    TFinancialParameter::Clear();
    FMaxNumber = 0;
    FTotNumber = 0;
    FTotKg = 0;
}

void TStockFinancialParameter::AddValue2(float AKg, float ADollars)
{
    AddValue(ADollars);
    FTotKg += AKg;
}

void TStockFinancialParameter::SetValue2(float AKg, float ADollars)
{
    SetValue(ADollars);
    FTotKg = AKg;
}

// The total number goes first and the maximum is the fallback. A value of 600 gives 20 with a
// total of 30, 12 with no total and a maximum of 50, and 0 when neither is positive.
float TStockFinancialParameter::PerHead(float Value) const
{
    if (FTotNumber > 0)
        return Value / FTotNumber;
    return FMaxNumber > 0 ? Value / FMaxNumber : 0;
}

// The position in this table is also the index into the Amounts of the money cells, so reordering
// it changes what stored cells mean. A new stored amount needs an entry and a larger size; an
// entry too few would still compile and leave a null member pointer.
const std::array<TStockFinancialParameter TStockFinancialData::*, 15> TStockFinancialData::Parameters{
    &TStockFinancialData::FCapValStart,
    &TStockFinancialData::FCapValEnd,
    &TStockFinancialData::FStore,
    &TStockFinancialData::FWorks,
    &TStockFinancialData::FPurchases,
    &TStockFinancialData::FGrazingOn,
    &TStockFinancialData::FGrazingOff,
    &TStockFinancialData::FVelvet,
    &TStockFinancialData::FWool,
    &TStockFinancialData::FHealth,
    &TStockFinancialData::FInterest,
    &TStockFinancialData::FShearing,
    &TStockFinancialData::FVelveting,
    &TStockFinancialData::FInternalSales,
    &TStockFinancialData::FInternalPurchases};

void TStockFinancialData::Clear()
{
    FIntact = false;
    FDMEaten = 0;
    for (const auto member : Parameters)
        (this->*member).Clear();
}

void TStockFinancialData::AddFrom(const TStockFinancialData& X, bool Adjacent)
{
    FDMEaten += X.FDMEaten;
    for (const auto member : Parameters)
        (this->*member).AddStock(X.*member, Adjacent);
}

void TStockFinancialData::AddFrom(const TStockMoneyCells& X, bool Adjacent)
{
    FDMEaten += X.DMEaten;
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        const TStockMoneyCells::TAmount& amount = X.Amounts[i];
        (this->*Parameters[i])
            .AddCells(amount.Dollars, amount.TotKg, amount.TotNumber, amount.MaxNumber, Adjacent);
    }
}

void TStockFinancialData::CopyTo(TStockMoneyCells& Cells) const
{
    Cells.DMEaten = FDMEaten;
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        const TStockFinancialParameter& amount = this->*Parameters[i];
        // The values must stand in the order TAmount takes them: dollars, kilograms, total number,
        // maximum number.
        Cells.Amounts[i] = {amount.Dollars(), amount.TotKg(), amount.TotNumber(), amount.MaxNumber()};
    }
}

const TFinancialParameter& TStockFinancialData::CapValChange() const
{
    FCapValChange.SetValue(FCapValEnd.Dollars() - FCapValStart.Dollars());
    return FCapValChange;
}

const TFinancialParameter& TStockFinancialData::NetSales() const
{
    FNetSales.SetValue(FStore.Dollars() + FWorks.Dollars() - FPurchases.Dollars());
    return FNetSales;
}

const TFinancialParameter& TStockFinancialData::NetInternalSales() const
{
    FNetInternalSales.SetValue(FInternalSales.Dollars() - FInternalPurchases.Dollars());
    return FNetInternalSales;
}

const TFinancialParameter& TStockFinancialData::Revenue() const
{
    // Purchases already lower net sales, so they are not among the costs. Store 300, works 500 and
    // purchases 200 bring 600 into revenue.
    FRevenue.SetValue(NetInternalSales().Dollars() + NetSales().Dollars() + FGrazingOn.Dollars() +
                      CapValChange().Dollars() + FVelvet.Dollars() + FWool.Dollars());
    return FRevenue;
}

const TFinancialParameter& TStockFinancialData::CostsExclInterest() const
{
    FCostsExclInterest.SetValue(FHealth.Dollars() + FShearing.Dollars() + FVelveting.Dollars() +
                                FGrazingOff.Dollars());
    return FCostsExclInterest;
}

const TFinancialParameter& TStockFinancialData::Costs() const
{
    FCosts.SetValue(CostsExclInterest().Dollars() + FInterest.Dollars());
    return FCosts;
}

const TFinancialParameter& TStockFinancialData::Margin() const
{
    FMargin.SetValue(Revenue().Dollars() - Costs().Dollars());
    return FMargin;
}
