#pragma once

#include "finance/records/FinancialData.h"

#include <algorithm>
#include <array>

// A stock amount with the head counts and kilograms behind it.
class TStockFinancialParameter : public TFinancialParameter
{
public:
    using TFinancialParameter::TFinancialParameter;

    // Any of dollars and the three counts above 0: a negative amount alone
    // is nothing.
    bool Any() const override;
    // Dollars, kilograms and numbers transacted add up; the head count
    // present keeps the larger of consecutive periods and sums parallel
    // records.
    void AddFrom(const TFinancialParameter& X, bool Adjacent) override;
    void Clear() override;
    // AddFrom of another stock amount, without the virtual call and the type
    // test: the money runs add thousands of records of fifteen amounts.
    void AddStock(const TStockFinancialParameter& X, bool Adjacent)
    {
        AddCells(X.Dollars(), X.FTotKg, X.FTotNumber, X.FMaxNumber, Adjacent);
    }
    void AddCells(float ADollars, float AKg, float ANumber, float AMaxNumber, bool Adjacent)
    {
        AddValue(ADollars);
        FTotKg += AKg;
        FTotNumber += ANumber;
        FMaxNumber = Adjacent ? std::max(FMaxNumber, AMaxNumber) : FMaxNumber + AMaxNumber;
    }

    void AddValue2(float AKg, float ADollars);
    void SetValue2(float AKg, float ADollars);

    // The most head present in the period (grazing on and off).
    float MaxNumber() const { return FMaxNumber; }
    void SetMaxNumber(float Value) { FMaxNumber = Value; }
    // Head sold, bought, shorn or velveted.
    float TotNumber() const { return FTotNumber; }
    void SetTotNumber(float Value) { FTotNumber = Value; }
    // Live or carcass weight, fleece or velvet.
    float TotKg() const { return FTotKg; }
    void SetTotKg(float Value) { FTotKg = Value; }

    float BestNumber() const { return FTotNumber > 0 ? FTotNumber : FMaxNumber; }
    // Per head transacted, else per head present, else 0.
    float KgPerHead() const { return PerHead(FTotKg); }
    float DollarsPerHead() const { return PerHead(Dollars()); }
    // Only exactly 0 kg gives 0.
    float DollarsPerKg() const { return FTotKg != 0 ? Dollars() / FTotKg : 0; }

private:
    float PerHead(float Value) const;

    float FMaxNumber = 0;
    float FTotNumber = 0;
    float FTotKg = 0;
};

// The cells of a stock money record as plain floats side by side, copied
// bit for bit: what a gathering that adds the same records again and again
// keeps of them.
struct TStockMoneyCells
{
    struct TAmount
    {
        float Dollars = 0;
        float TotKg = 0;
        float TotNumber = 0;
        float MaxNumber = 0;
    };
    float DMEaten = 0;
    std::array<TAmount, 15> Amounts{};
};

// The stock money of a period: capital values, trade, grazing, produce and
// costs, with the dry matter eaten. The derived amounts are worked out at
// every read into holders the record owns.
class TStockFinancialData : public TFinancialData
{
public:
    TStockFinancialData() = default;

    float DM() const override { return FDMEaten; }

    // Not intact, no dry matter and every stock amount 0.
    void Clear();
    // X's dry matter and each of its fifteen amounts, capital values
    // included.
    void AddFrom(const TStockFinancialData& X, bool Adjacent);
    // The same arithmetic from a copy of a record's cells.
    void AddFrom(const TStockMoneyCells& X, bool Adjacent);
    void CopyTo(TStockMoneyCells& Cells) const;

    TStockFinancialParameter& CapValStart() { return FCapValStart; }
    const TStockFinancialParameter& CapValStart() const { return FCapValStart; }
    TStockFinancialParameter& CapValEnd() { return FCapValEnd; }
    const TStockFinancialParameter& CapValEnd() const { return FCapValEnd; }
    TStockFinancialParameter& Store() { return FStore; }
    const TStockFinancialParameter& Store() const { return FStore; }
    TStockFinancialParameter& Works() { return FWorks; }
    const TStockFinancialParameter& Works() const { return FWorks; }
    TStockFinancialParameter& Purchases() { return FPurchases; }
    const TStockFinancialParameter& Purchases() const { return FPurchases; }
    TStockFinancialParameter& GrazingOn() { return FGrazingOn; }
    const TStockFinancialParameter& GrazingOn() const { return FGrazingOn; }
    TStockFinancialParameter& GrazingOff() { return FGrazingOff; }
    const TStockFinancialParameter& GrazingOff() const { return FGrazingOff; }
    TStockFinancialParameter& Velvet() { return FVelvet; }
    const TStockFinancialParameter& Velvet() const { return FVelvet; }
    TStockFinancialParameter& Wool() { return FWool; }
    const TStockFinancialParameter& Wool() const { return FWool; }
    TStockFinancialParameter& Health() { return FHealth; }
    const TStockFinancialParameter& Health() const { return FHealth; }
    TStockFinancialParameter& Interest() { return FInterest; }
    const TStockFinancialParameter& Interest() const { return FInterest; }
    TStockFinancialParameter& Shearing() { return FShearing; }
    const TStockFinancialParameter& Shearing() const { return FShearing; }
    TStockFinancialParameter& Velveting() { return FVelveting; }
    const TStockFinancialParameter& Velveting() const { return FVelveting; }
    TStockFinancialParameter& InternalSales() { return FInternalSales; }
    const TStockFinancialParameter& InternalSales() const { return FInternalSales; }
    TStockFinancialParameter& InternalPurchases() { return FInternalPurchases; }
    const TStockFinancialParameter& InternalPurchases() const { return FInternalPurchases; }

    float DMEaten() const { return FDMEaten; }
    void SetDMEaten(float Value) { FDMEaten = Value; }
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value) { FIntact = Value; }

    // End - start value.
    const TFinancialParameter& CapValChange() const;
    // Store + works - purchases.
    const TFinancialParameter& NetSales() const;
    const TFinancialParameter& NetInternalSales() const;
    // Net internal and net sales, grazing on, capital change, velvet, wool.
    const TFinancialParameter& Revenue() const;
    // Health, shearing, velveting, grazing off.
    const TFinancialParameter& CostsExclInterest() const;
    const TFinancialParameter& Costs() const;
    const TFinancialParameter& Margin() const;

private:
    // The fifteen stock amounts in their declared order.
    static const std::array<TStockFinancialParameter TStockFinancialData::*, 15> Parameters;

    TStockFinancialParameter FCapValStart{this};
    TStockFinancialParameter FCapValEnd{this};
    float FDMEaten = 0;
    TStockFinancialParameter FStore{this};
    TStockFinancialParameter FWorks{this};
    TStockFinancialParameter FPurchases{this};
    TStockFinancialParameter FGrazingOn{this};
    TStockFinancialParameter FGrazingOff{this};
    TStockFinancialParameter FVelvet{this};
    TStockFinancialParameter FWool{this};
    TStockFinancialParameter FHealth{this};
    TStockFinancialParameter FInterest{this};
    bool FIntact = false;
    TStockFinancialParameter FShearing{this};
    TStockFinancialParameter FVelveting{this};
    TStockFinancialParameter FInternalSales{this};
    TStockFinancialParameter FInternalPurchases{this};
    mutable TFinancialParameter FCosts{this};
    mutable TFinancialParameter FRevenue{this};
    mutable TFinancialParameter FNetSales{this};
    mutable TFinancialParameter FCapValChange{this};
    mutable TFinancialParameter FCostsExclInterest{this};
    mutable TFinancialParameter FNetInternalSales{this};
    mutable TFinancialParameter FMargin{this};
};
