/*
 * Fills, adds up and totals the expense lines of a period. Amounts enter line by line or from a
 * month of a budget, and each subtotal is summed afresh from the lines when it is read, then
 * stored in its own member so that a reference can be returned. The grand total builds on the
 * subtotals, and the cash total on the grand total.
 */
#include "finance/records/ExpFinancialData.h"

#include "finance/Expenses.h"

#include <utility>

namespace {

// Builds the whole array in one expression, giving every element the same parent. The index pack
// only sets how many elements there are.
template<std::size_t... I>
std::array<TFinancialParameter, sizeof...(I)> LinesOf(const TFinancialData* Parent, std::index_sequence<I...>)
{
    // The comma expression drops the index and keeps the new parameter, once for each I.
    return {{((void)I, TFinancialParameter(Parent))...}};
}

// The budget's line of each entered line; subtotal lines feed none.
constexpr std::pair<int, TExpLine> BudgetLines[] = {
    {0, elWages},         {1, elMgtWage},     {3, elHealth},     {4, elShearing},    {5, elVelveting},
    {7, elConservation},  {8, elCashCrop},    {9, elForageCrop}, {10, elBoughtFeed}, {11, elRegrassing},
    {13, elGrazingOff},   {15, elFertiliser}, {16, elNitrogen},  {18, elIrrigation}, {19, elWeedPest},
    {20, elVehicles},     {21, elFuel},       {22, elRMLand},    {23, elRMPlant},    {24, elFreight},
    {25, elElectricity},  {27, elAdmin},      {28, elInsurance}, {29, elACC},        {30, elRates},
    {32, elDepreciation}, {34, elLease},      {35, elInterest},  {36, elPrincipal},  {37, elDrawings},
    {38, elTaxation}};

} // namespace

TExpFinancialData::TExpFinancialData() : FLines(LinesOf(this, std::make_index_sequence<elCount>())) {}

void TExpFinancialData::Clear()
{
    for (TFinancialParameter& line : FLines)
        line.Clear();
    // Subtotals need no clearing: their next read sums the cleared lines.
    FDMSold = 0;
}

void TExpFinancialData::AddFrom(const TExpFinancialData& X, bool Adjacent)
{
    // Lines pair up by position, which is the same TExpLine in both records.
    for (std::size_t i = 0; i < FLines.size(); ++i)
        FLines.at(i).AddFrom(X.FLines.at(i), Adjacent);
}

void TExpFinancialData::FillFromBudget(const TExpenses& Budget, int MonthCode)
{
    // SetValue replaces the amount, so filling again for another month doesn't accumulate. Budget
    // field 3, for instance, sets elHealth.
    for (const auto& [field, line] : BudgetLines)
        Line(line).SetValue(Budget.Fields(field)->TotalByMonth(MonthCode));
}

float TExpFinancialData::Sum(std::initializer_list<TExpLine> Lines) const
{
    // An empty list gives 0.
    float sum = 0;
    for (const TExpLine line : Lines)
        sum += Line(line).Dollars();
    return sum;
}

const TFinancialParameter& TExpFinancialData::TotWages() const
{
    // Overwrites the shared member on each call, so a reference kept from an earlier read shows
    // the new amount too. The other subtotals work alike.
    FTotWages.SetValue(Sum({elWages, elMgtWage}));
    return FTotWages;
}

const TFinancialParameter& TExpFinancialData::TotStock() const
{
    FTotStock.SetValue(Sum({elHealth, elShearing, elVelveting}));
    return FTotStock;
}

const TFinancialParameter& TExpFinancialData::TotFeed() const
{
    FTotFeed.SetValue(
        Sum({elConservation, elCashCrop, elForageCrop, elBoughtFeed, elInventory, elRegrassing}));
    return FTotFeed;
}

const TFinancialParameter& TExpFinancialData::TotFeedCash() const
{
    // Reading TotFeed first brings the feed sum up to date.
    FTotFeedCash.SetValue(TotFeed().Dollars() - Inventory().Dollars());
    return FTotFeedCash;
}

const TFinancialParameter& TExpFinancialData::TotFertiliser() const
{
    FTotFertiliser.SetValue(Sum({elFertiliser, elNitrogen}));
    return FTotFertiliser;
}

const TFinancialParameter& TExpFinancialData::TotWorking() const
{
    FTotWorking.SetValue(
        Sum({elIrrigation, elWeedPest, elVehicles, elFuel, elRMLand, elRMPlant, elFreight, elElectricity}));
    return FTotWorking;
}

const TFinancialParameter& TExpFinancialData::TotOverheads() const
{
    FTotOverheads.SetValue(Sum({elAdmin, elInsurance, elACC, elRates}));
    return FTotOverheads;
}

const TFinancialParameter& TExpFinancialData::TotOther() const
{
    FTotOther.SetValue(Sum({elLease, elInterest, elPrincipal, elDrawings, elTaxation}));
    return FTotOther;
}

const TFinancialParameter& TExpFinancialData::Total() const
{
    // Grazing off and depreciation are in no subtotal, so they are added directly. That way each
    // of the 32 entered lines counts exactly once.
    FTotal.SetValue(TotWages().Dollars() + TotStock().Dollars() + TotFeed().Dollars() +
                    GrazingOff().Dollars() + TotFertiliser().Dollars() + TotWorking().Dollars() +
                    TotOverheads().Dollars() + Depreciation().Dollars() + TotOther().Dollars());
    return FTotal;
}

const TFinancialParameter& TExpFinancialData::CashTotal() const
{
    // Leaves out the two amounts that are not cash. A total of 1000 with depreciation of 150 and
    // inventory of 50 gives 800; an inventory of -50 gives 900.
    FCashTotal.SetValue(Total().Dollars() - Depreciation().Dollars() - Inventory().Dollars());
    return FCashTotal;
}
