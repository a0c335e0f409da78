/*
 * Declares an expense record whose entered amounts sit in one array indexed by an enum, with a
 * named accessor for each. Writing through an accessor changes the line itself, and the subtotals
 * pick the change up at their next read. Records can be cleared, filled from a budget month and
 * added together; these work on the entered lines and leave the subtotals to follow.
 */
#pragma once

#include "finance/records/FinancialData.h"

#include <array>

class TExpenses;

// The entered lines of an expense record, in their declared order.
enum TExpLine
{
    // The values are positions in the line array, so they must start at 0 and run without gaps.
    elWages,
    elMgtWage,
    elHealth,
    elShearing,
    elVelveting,
    elConservation,
    elCashCrop,
    elForageCrop,
    elBoughtFeed,
    elRegrassing,
    // The one line that FillFromBudget leaves alone. It counts in TotFeed and Total, but not in
    // TotFeedCash or CashTotal.
    elInventory,
    // Stands outside the feed subtotal and enters Total on its own.
    elGrazingOff,
    elFertiliser,
    elNitrogen,
    elIrrigation,
    elWeedPest,
    elVehicles,
    elFuel,
    elRMLand,
    elRMPlant,
    elFreight,
    elElectricity,
    elAdmin,
    elInsurance,
    elACC,
    elRates,
    // Enters Total on its own and is taken off again for CashTotal.
    elDepreciation,
    elLease,
    elInterest,
    elPrincipal,
    elDrawings,
    elTaxation,
    // Not a line but their number, 32, which sizes the array. Keep it last, and give any new line
    // a place in a subtotal or in Total, and in the budget table if the budget has it.
    elCount
};

// The operating expenses of a period: one amount per expense line, and
// subtotals worked out at every read. Its per-kg figures are dollars per
// 10 000 kg.
class TExpFinancialData : public TFinancialData
{
public:
    // Gives every line this record as its parent, as the subtotal members below get it too.
    TExpFinancialData();

    // A constant that doesn't depend on the entered lines.
    float DM() const override { return 10000; }

    // Zeroes the inventory line as well, which a fill from the budget would leave standing.
    void Clear();
    // The entered lines; subtotals follow them.
    void AddFrom(const TExpFinancialData& X, bool Adjacent);
    // Each entered line from the budget's line of the same meaning in the
    // month; the change in feed inventory has no budget line and stays.
    void FillFromBudget(const TExpenses& Budget, int MonthCode);

    // Throws std::out_of_range for elCount or any value beyond the lines.
    TFinancialParameter& Line(TExpLine Which) { return FLines.at(Which); }
    const TFinancialParameter& Line(TExpLine Which) const { return FLines.at(Which); }

    // The named accessors are shorthands for Line. The non-const one of each pair is for entering
    // an amount, the const one for reading from a const record, as the subtotals do.
    TFinancialParameter& Wages() { return Line(elWages); }
    const TFinancialParameter& Wages() const { return Line(elWages); }
    TFinancialParameter& MgtWage() { return Line(elMgtWage); }
    const TFinancialParameter& MgtWage() const { return Line(elMgtWage); }
    TFinancialParameter& Health() { return Line(elHealth); }
    const TFinancialParameter& Health() const { return Line(elHealth); }
    TFinancialParameter& Shearing() { return Line(elShearing); }
    const TFinancialParameter& Shearing() const { return Line(elShearing); }
    TFinancialParameter& Velveting() { return Line(elVelveting); }
    const TFinancialParameter& Velveting() const { return Line(elVelveting); }
    TFinancialParameter& Conservation() { return Line(elConservation); }
    const TFinancialParameter& Conservation() const { return Line(elConservation); }
    TFinancialParameter& CashCrop() { return Line(elCashCrop); }
    const TFinancialParameter& CashCrop() const { return Line(elCashCrop); }
    TFinancialParameter& ForageCrop() { return Line(elForageCrop); }
    const TFinancialParameter& ForageCrop() const { return Line(elForageCrop); }
    TFinancialParameter& BoughtFeed() { return Line(elBoughtFeed); }
    const TFinancialParameter& BoughtFeed() const { return Line(elBoughtFeed); }
    TFinancialParameter& Regrassing() { return Line(elRegrassing); }
    const TFinancialParameter& Regrassing() const { return Line(elRegrassing); }
    // Set this separately from the budget fill. When a record is reused for another month, the
    // earlier amount stays until it is set or cleared.
    TFinancialParameter& Inventory() { return Line(elInventory); }
    const TFinancialParameter& Inventory() const { return Line(elInventory); }
    TFinancialParameter& GrazingOff() { return Line(elGrazingOff); }
    const TFinancialParameter& GrazingOff() const { return Line(elGrazingOff); }
    TFinancialParameter& Fertiliser() { return Line(elFertiliser); }
    const TFinancialParameter& Fertiliser() const { return Line(elFertiliser); }
    TFinancialParameter& Nitrogen() { return Line(elNitrogen); }
    const TFinancialParameter& Nitrogen() const { return Line(elNitrogen); }
    TFinancialParameter& Irrigation() { return Line(elIrrigation); }
    const TFinancialParameter& Irrigation() const { return Line(elIrrigation); }
    TFinancialParameter& WeedPest() { return Line(elWeedPest); }
    const TFinancialParameter& WeedPest() const { return Line(elWeedPest); }
    TFinancialParameter& Vehicles() { return Line(elVehicles); }
    const TFinancialParameter& Vehicles() const { return Line(elVehicles); }
    TFinancialParameter& Fuel() { return Line(elFuel); }
    const TFinancialParameter& Fuel() const { return Line(elFuel); }
    // Land and plant repairs both count among the working lines.
    TFinancialParameter& RMLand() { return Line(elRMLand); }
    const TFinancialParameter& RMLand() const { return Line(elRMLand); }
    TFinancialParameter& RMPlant() { return Line(elRMPlant); }
    const TFinancialParameter& RMPlant() const { return Line(elRMPlant); }
    TFinancialParameter& Freight() { return Line(elFreight); }
    const TFinancialParameter& Freight() const { return Line(elFreight); }
    TFinancialParameter& Electricity() { return Line(elElectricity); }
    const TFinancialParameter& Electricity() const { return Line(elElectricity); }
    TFinancialParameter& Admin() { return Line(elAdmin); }
    const TFinancialParameter& Admin() const { return Line(elAdmin); }
    TFinancialParameter& Insurance() { return Line(elInsurance); }
    const TFinancialParameter& Insurance() const { return Line(elInsurance); }
    TFinancialParameter& ACC() { return Line(elACC); }
    const TFinancialParameter& ACC() const { return Line(elACC); }
    TFinancialParameter& Rates() { return Line(elRates); }
    const TFinancialParameter& Rates() const { return Line(elRates); }
    TFinancialParameter& Depreciation() { return Line(elDepreciation); }
    const TFinancialParameter& Depreciation() const { return Line(elDepreciation); }
    TFinancialParameter& Lease() { return Line(elLease); }
    const TFinancialParameter& Lease() const { return Line(elLease); }
    TFinancialParameter& Interest() { return Line(elInterest); }
    const TFinancialParameter& Interest() const { return Line(elInterest); }
    // Repayments of principal, like drawings and taxation, count in TotOther and so in both Total
    // and CashTotal. These totals therefore cover more than operating costs.
    TFinancialParameter& Principal() { return Line(elPrincipal); }
    const TFinancialParameter& Principal() const { return Line(elPrincipal); }
    TFinancialParameter& Drawings() { return Line(elDrawings); }
    const TFinancialParameter& Drawings() const { return Line(elDrawings); }
    TFinancialParameter& Taxation() { return Line(elTaxation); }
    const TFinancialParameter& Taxation() const { return Line(elTaxation); }

    // Wages + management wage.
    const TFinancialParameter& TotWages() const;
    // Health + shearing + velveting.
    const TFinancialParameter& TotStock() const;
    // The feed lines, inventory and regrassing included.
    const TFinancialParameter& TotFeed() const;
    // TotFeed - inventory.
    const TFinancialParameter& TotFeedCash() const;
    // Fertiliser + nitrogen.
    const TFinancialParameter& TotFertiliser() const;
    // The eight other working lines.
    const TFinancialParameter& TotWorking() const;
    // Administration, insurance, ACC, rates.
    const TFinancialParameter& TotOverheads() const;
    // Lease, interest, principal, drawings, taxation.
    const TFinancialParameter& TotOther() const;
    // Every subtotal, grazing off and depreciation.
    const TFinancialParameter& Total() const;
    // Total - depreciation - inventory.
    const TFinancialParameter& CashTotal() const;
    // Never set: no expense is a sale of dry matter.
    float DMSold() const { return FDMSold; }

private:
    // Adds the dollar amounts of the given lines. A line named twice would count twice.
    float Sum(std::initializer_list<TExpLine> Lines) const;

    // Holds only entered lines, never subtotals, so adding two records cannot count an amount
    // twice.
    std::array<TFinancialParameter, elCount> FLines;
    // Mutable because the const subtotal methods store their result here. Even a read writes, so
    // threads sharing a record need a lock. To compare a subtotal before and after a change, copy
    // its amount and not the reference.
    mutable TFinancialParameter FTotWages{this};
    mutable TFinancialParameter FTotStock{this};
    mutable TFinancialParameter FTotFeed{this};
    mutable TFinancialParameter FTotFeedCash{this};
    mutable TFinancialParameter FTotFertiliser{this};
    mutable TFinancialParameter FTotWorking{this};
    mutable TFinancialParameter FTotOverheads{this};
    mutable TFinancialParameter FTotOther{this};
    // Reading it also refreshes the subtotals it adds up, but not FTotFeedCash or FCashTotal.
    mutable TFinancialParameter FTotal{this};
    mutable TFinancialParameter FCashTotal{this};
    float FDMSold = 0;
};
