/*
 * Builds a plan's profit statement in a compact or an extended form and sets such statements side
 * by side. Each form is a vector of row definitions that FillRows turns into rows, adding up the
 * display months through each row's function. The rows without a function are then worked out from
 * other rows by fixed index, so the vectors and the index constants must change together.
 * TProfitabilityCompare makes one statement for each plan or farm, while FillCombined adds the
 * compact statements of several plans into one.
 */
#include "finance/reports/ProfitabilityFarm.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "finance/records/PlanFinancialData.h"

#include <functional>

// The definition of one row. Its position in the vector is also the row's index in the statement
// while the statement is being filled.
struct TProfitabilityFarm::TRowDef
{
    int Category;
    // The captions go from the widest heading to the narrowest, with an empty string for a level
    // that is not used.
    const char* Caption1;
    const char* Caption2;
    const char* Caption3;
    // Nothing for the rows worked out from other rows.
    std::function<float(const TPlanFinancialData&)> Value;
    // False for rows that are to stay even when empty, such as "Change in Livestock Value" and the
    // closing totals. The group totals of the extended statement may go.
    bool CanDelete;
    bool IsTotal;
};

namespace {

// The change in livestock value is left out, as it brings in no cash. The sum is taken from each
// month's data, not from the rows above it as the compact revenue total is.
float CashRevenue(const TPlanFinancialData& D)
{
    return D.Stock().NetSales().Dollars() + D.Stock().Wool().Dollars() + D.Stock().Velvet().Dollars() +
           D.Feed().CashCrop().Income().Dollars() + D.Feed().NonCashCrop().Income().Dollars();
}

// The compact statement's rows by index.
enum
{
    crRevenueFirst = 0,
    // Both the index of the total and the end of the rows it sums: rows 0 to 7 are added and
    // written to row 8.
    crRevenueTotal = 8,
    crOperatingProfit = 19,
    // This row is there only when Fill is asked to compare.
    crProfitPerHa = 20
};

// The extended statement's rows by index.
enum
{
    xrCashRevenue = 7,
    // Rows 8 to 44 are the expense lines and their subtotals, so a line added among them moves
    // this index and the two after it.
    xrCashExpenses = 45,
    xrCashSurplus = 46,
    xrSurplusPerHa = 47
};

} // namespace

float PerDivisor(float Value, float Divisor)
{
    // $50000 over 250 ha gives 200. Without an area the result is 0, so the row still holds a
    // number.
    return Divisor > 0 ? Value / Divisor : 0;
}

void TProfitabilityFarm::Fill(TPlan& Plan, bool Compare)
{
    // In either form, Compare only adds a last row per hectare.
    if (FCompact)
        FillCompact(Plan, Compare);
    else
        FillExtended(Plan, Compare);
}

void TProfitabilityFarm::FillRows(TPlan& Plan, const std::vector<TRowDef>& Rows, bool MarkTotalsWhenFilled)
{
    TFarm* farm = Plan.Farm();
    SetName(farm ? farm->CompareName() : Plan.Name());
    Clear();
    // The rows are made at 0 before the calendar is looked at, because the callers read them by
    // index even when there is none.
    for (const TRowDef& def : Rows) {
        TReportRow* row = AddRow2(def.Category, QString::fromUtf8(def.Caption1),
                                  QString::fromUtf8(def.Caption2), QString::fromUtf8(def.Caption3), 0);
        row->SetCanDelete(def.CanDelete);
        // When the marks are to wait, no row starts as a total, and a statement without a filled
        // month gets only those its caller sets.
        row->SetIsTotal(def.IsTotal && !MarkTotalsWhenFilled);
    }
    if (!Cal())
        return;
    const TMonthRange& display = Cal()->Display();
    TPlanFinancialPeriodList& money = Plan.FinancialPeriods();
    bool filled = false;
    for (int i = 0, code = display.Start1Code(); i < display.Count(); ++i, code = NextMonthCode(code)) {
        const TPlanFinancialPeriodSet& month = *money.MonthsByCode(code, 0);
        // A month with nothing in it is passed over and does not count as filled.
        if (!month.Any())
            continue;
        const TPlanFinancialData& data = month.Data();
        for (std::size_t r = 0; r < Rows.size(); ++r)
            if (Rows.at(r).Value)
                this->Rows(static_cast<int>(r))->Inc(Rows.at(r).Value(data));
        filled = true;
    }
    if (MarkTotalsWhenFilled && filled)
        for (std::size_t r = 0; r < Rows.size(); ++r)
            if (Rows.at(r).IsTotal)
                this->Rows(static_cast<int>(r))->SetIsTotal(true);
}

void TProfitabilityFarm::FillCompact(TPlan& Plan, bool Compare)
{
    // Turns a picker of one expense amount into a row function. The pointer is copied into the
    // result, so nothing refers back to this call once it has ended.
    const auto expense = [](float (*Line)(const TExpFinancialData&)) {
        return [Line](const TPlanFinancialData& D) { return Line(D.Expenses()); };
    };
    // This form counts the change in livestock value, depreciation and the full feed total. The
    // extended one leaves out the first two and takes the cash feed total, so profit here and cash
    // surplus there can differ for the same plan.
    std::vector<TRowDef> rows{
        {0, "Revenue", "Net Sheep Sales", "", [](const auto& D) { return D.Sheep().NetSales().Dollars(); },
         true, false},
        {0, "Revenue", "Net Beef Sales", "", [](const auto& D) { return D.Beef().NetSales().Dollars(); },
         true, false},
        {0, "Revenue", "Net Deer Sales", "", [](const auto& D) { return D.Deer().NetSales().Dollars(); },
         true, false},
        {0, "Revenue", "Wool Sales", "", [](const auto& D) { return D.Stock().Wool().Dollars(); }, true,
         false},
        {0, "Revenue", "Velvet Sales", "", [](const auto& D) { return D.Stock().Velvet().Dollars(); }, true,
         false},
        {0, "Revenue", "Change in Livestock Value", "",
         [](const auto& D) { return D.Stock().CapValChange().Dollars(); }, false, false},
        {0, "Revenue", "Cash Crop Sales", "",
         [](const auto& D) { return D.Feed().CashCrop().Income().Dollars(); }, true, false},
        {0, "Revenue", "Surplus Feed", "",
         [](const auto& D) { return D.Feed().NonCashCrop().Income().Dollars(); }, true, false},
        {0, "Revenue", "Total", "", nullptr, false, true},
        {1, "Expenditure", "Wages", "", expense([](const auto& E) { return E.TotWages().Dollars(); }), true,
         false},
        {1, "Expenditure", "Stock Expenses", "",
         expense([](const auto& E) { return E.TotStock().Dollars(); }), true, false},
        {1, "Expenditure", "Supplementary Feed", "",
         expense([](const auto& E) { return E.TotFeed().Dollars(); }), true, false},
        {1, "Expenditure", "Grazing", "", expense([](const auto& E) { return E.GrazingOff().Dollars(); }),
         true, false},
        {1, "Expenditure", "Fertiliser", "",
         expense([](const auto& E) { return E.TotFertiliser().Dollars(); }), true, false},
        {1, "Expenditure", "Other Farm Working Expenses", "",
         expense([](const auto& E) { return E.TotWorking().Dollars(); }), true, false},
        {1, "Expenditure", "Overheads", "", expense([](const auto& E) { return E.TotOverheads().Dollars(); }),
         true, false},
        {1, "Expenditure", "Depreciation", "",
         expense([](const auto& E) { return E.Depreciation().Dollars(); }), true, false},
        {1, "Expenditure", "Other Expenses", "",
         expense([](const auto& E) { return E.TotOther().Dollars(); }), true, false},
        {1, "Expenditure", "Total Operating Expenses", "",
         expense([](const auto& E) { return E.Total().Dollars(); }), false, true},
        {2, "Operating Profit", "", "", [](const auto& D) { return D.Profitability().Dollars(); }, false,
         true}};
    // Added at the end, so it lands on index 20 and the other indexes are the same with or without
    // it.
    if (Compare)
        rows.push_back({3, "Operating Profit / ha", "", "", nullptr, false, true});
    FillRows(Plan, rows, false);

    // Summed once all months are in: 100 from sheep, 50 from wool and -20 in livestock value give
    // 130.
    float revenue = 0;
    for (int r = crRevenueFirst; r < crRevenueTotal; ++r)
        revenue += Rows(r)->Value();
    Rows(crRevenueTotal)->SetValue(revenue);
    // Worked out from the profit of the whole range, because monthly figures per hectare could not
    // take its place. The condition must match the one that added the row.
    if (Compare)
        Rows(crProfitPerHa)->SetValue(PerDivisor(Rows(crOperatingProfit)->Value(), Plan.TotalArea()));
}

void TProfitabilityFarm::FillExtended(TPlan& Plan, bool Compare)
{
    // Picks a single expense line by its number, which is copied into the row function.
    const auto line = [](TExpLine Which) {
        return [Which](const TPlanFinancialData& D) { return D.Expenses().Line(Which).Dollars(); };
    };
    // Takes a pointer to one of the subtotal methods and calls it on each month's expenses, so a
    // subtotal comes from the data and not from the rows above it.
    const auto sub = [](const TFinancialParameter& (TExpFinancialData::*Subtotal)() const) {
        return [Subtotal](const TPlanFinancialData& D) { return (D.Expenses().*Subtotal)().Dollars(); };
    };
    // "Other" heads two groups, the working expenses in category 6 and the lease to taxation lines
    // in category 7, which "Overheads" also uses. Neither the caption nor the category alone tells
    // the groups apart. "Grazing Off" is a single line that serves as its own total.
    std::vector<TRowDef> rows{
        {0, "Revenue", "Net Sheep Sales", "", [](const auto& D) { return D.Sheep().NetSales().Dollars(); },
         true, false},
        {0, "Revenue", "Net Beef Sales", "", [](const auto& D) { return D.Beef().NetSales().Dollars(); },
         true, false},
        {0, "Revenue", "Net Deer Sales", "", [](const auto& D) { return D.Deer().NetSales().Dollars(); },
         true, false},
        {0, "Revenue", "Wool Sales", "", [](const auto& D) { return D.Stock().Wool().Dollars(); }, true,
         false},
        {0, "Revenue", "Velvet Sales", "", [](const auto& D) { return D.Stock().Velvet().Dollars(); }, true,
         false},
        {0, "Revenue", "Cash Crop Sales", "",
         [](const auto& D) { return D.Feed().CashCrop().Income().Dollars(); }, true, false},
        {0, "Revenue", "Surplus Feed", "",
         [](const auto& D) { return D.Feed().NonCashCrop().Income().Dollars(); }, true, false},
        {0, "Revenue", "Total Cash Revenue", "", CashRevenue, false, true},
        {1, "Expenditure", "Wages", "Wages", line(elWages), true, false},
        {1, "Expenditure", "Wages", "Mgt. Wage", line(elMgtWage), true, false},
        {1, "Expenditure", "Wages", "Total", sub(&TExpFinancialData::TotWages), true, true},
        {2, "Expenditure", "Stock", "Health", line(elHealth), true, false},
        {2, "Expenditure", "Stock", "Shearing", line(elShearing), true, false},
        {2, "Expenditure", "Stock", "Velveting", line(elVelveting), true, false},
        {2, "Expenditure", "Stock", "Total", sub(&TExpFinancialData::TotStock), true, true},
        {3, "Expenditure", "Feed", "Conservation", line(elConservation), true, false},
        {3, "Expenditure", "Feed", "Cash Crop", line(elCashCrop), true, false},
        {3, "Expenditure", "Feed", "Forage Crop", line(elForageCrop), true, false},
        {3, "Expenditure", "Feed", "Bought Feed", line(elBoughtFeed), true, false},
        {3, "Expenditure", "Feed", "Regrassing", line(elRegrassing), true, false},
        {3, "Expenditure", "Feed", "Total", sub(&TExpFinancialData::TotFeedCash), true, true},
        {4, "Expenditure", "Grazing", "Grazing Off", line(elGrazingOff), true, true},
        {5, "Expenditure", "Fertiliser", "Fertiliser", line(elFertiliser), true, false},
        {5, "Expenditure", "Fertiliser", "Nitrogen", line(elNitrogen), true, false},
        {5, "Expenditure", "Fertiliser", "Total", sub(&TExpFinancialData::TotFertiliser), true, true},
        {6, "Expenditure", "Other", "Irrigation", line(elIrrigation), true, false},
        {6, "Expenditure", "Other", "Weed & Pest", line(elWeedPest), true, false},
        {6, "Expenditure", "Other", "Vehicles", line(elVehicles), true, false},
        {6, "Expenditure", "Other", "Fuel", line(elFuel), true, false},
        {6, "Expenditure", "Other", "R/M Land", line(elRMLand), true, false},
        {6, "Expenditure", "Other", "R/M Plant", line(elRMPlant), true, false},
        {6, "Expenditure", "Other", "Freight", line(elFreight), true, false},
        {6, "Expenditure", "Other", "Electricity", line(elElectricity), true, false},
        {6, "Expenditure", "Other", "Total", sub(&TExpFinancialData::TotWorking), true, true},
        {7, "Expenditure", "Overheads", "Admin", line(elAdmin), true, false},
        {7, "Expenditure", "Overheads", "Insurance", line(elInsurance), true, false},
        {7, "Expenditure", "Overheads", "ACC", line(elACC), true, false},
        {7, "Expenditure", "Overheads", "Rates", line(elRates), true, false},
        {7, "Expenditure", "Overheads", "Total", sub(&TExpFinancialData::TotOverheads), true, true},
        {7, "Expenditure", "Other", "Lease", line(elLease), true, false},
        {7, "Expenditure", "Other", "Interest", line(elInterest), true, false},
        {7, "Expenditure", "Other", "Principal", line(elPrincipal), true, false},
        {7, "Expenditure", "Other", "Drawings", line(elDrawings), true, false},
        {7, "Expenditure", "Other", "Taxation", line(elTaxation), true, false},
        {7, "Expenditure", "Other", "Total", sub(&TExpFinancialData::TotOther), true, true},
        {8, "Expenditure", "Total Cash Operating Expenses", "", sub(&TExpFinancialData::CashTotal), false,
         true},
        {9, "Cash Surplus/Deficit", "", "", nullptr, false, true}};
    // Lands on index 47, after the 47 rows above.
    if (Compare)
        rows.push_back({10, "Cash Surplus/Deficit / ha", "", "", nullptr, false, true});
    FillRows(Plan, rows, true);
    // The closing rows are totals whether or not a month was filled.
    for (const int r : {xrCashExpenses, xrCashSurplus})
        Rows(r)->SetIsTotal(true);
    if (Compare)
        Rows(xrSurplusPerHa)->SetIsTotal(true);
    // The tags are set before a comparison drops empty rows, so a row that is left still carries
    // its index in the full statement.
    for (int r = 0; r < Count(); ++r)
        Rows(r)->SetTag(r);
    // Revenue of 120000 less expenses of 90000 gives 30000, and over 300 ha that is 100 a hectare.
    Rows(xrCashSurplus)->SetValue(Rows(xrCashRevenue)->Value() - Rows(xrCashExpenses)->Value());
    if (Compare)
        Rows(xrSurplusPerHa)->SetValue(PerDivisor(Rows(xrCashSurplus)->Value(), Plan.TotalArea()));
}

void TProfitabilityFarm::FillCombined(const std::vector<TPlan*>& Plans)
{
    Clear();
    // Both divisors are summed over the same plans as the dollars, so a figure per unit is
    // weighted by size: $300 on 100 ha and $100 on 300 ha give 400 / 400 = 1 a hectare, not the
    // mean of the two farms' rates.
    FDenomArea = 0;
    FDenomSU = 0;
    for (TPlan* plan : Plans) {
        TProfitabilityFarm one;
        // Each plan is read over its own calendar, so the ranges added together need not be the
        // same months.
        one.SetCal(plan->Cal());
        // Called directly, so the sum is compact whatever form this statement is set to. The row
        // per hectare is left out because ratios cannot be added.
        one.FillCompact(*plan, false);
        AddFrom(one);
        FDenomArea += plan->DenomArea();
        FDenomSU += plan->DenomSU();
    }
}

TProfitabilityFarm* TProfitabilityCompare::Add()
{
    // The difference is made here too, so each statement added this way has the type the cast
    // expects.
    return static_cast<TProfitabilityFarm*>(TReportCompare::Add(std::make_unique<TProfitabilityFarm>()));
}

void TProfitabilityCompare::FillPlans(TFarm& Farm)
{
    Clear();
    for (int i = 0; i < Farm.Plans().Count(); ++i) {
        TPlan* plan = Farm.Plans().Plans(i);
        TProfitabilityFarm* statement = Add();
        // Without a calendar FillRows would leave all the rows at 0.
        statement->SetCal(Farm.Cal());
        statement->Fill(*plan, false);
        // Replaces the farm's name set by the fill, which would be the same on each of these
        // statements.
        statement->SetName(plan->Name());
    }
    Finish();
}

void TProfitabilityCompare::FillFarms(const std::vector<TFarm*>& Farms, TCalendar* Cal)
{
    Clear();
    // A farm without any plan is passed over, so the statements can be fewer than the farms.
    for (TFarm* farm : Farms)
        if (TPlan* plan = ComparedPlanOf(*farm)) {
            TProfitabilityFarm* statement = Add();
            statement->SetCal(Cal);
            // Farms can differ in size, so these statements carry the row per hectare that the
            // plans of one farm go without.
            statement->Fill(*plan, true);
        }
    Finish();
}

void TProfitabilityCompare::Finish()
{
    // Done before the difference is added, so that it is made from the rows that stay. One
    // statement, or three and more, get no difference.
    RemoveEmptyRows();
    if (Count() == 2)
        FillDifference(*Add());
}

TPlan* ComparedPlanOf(TFarm& Farm)
{
    TPlanList& plans = Farm.Plans();
    // The first plan of the list is the last resort, so the result is null only for a farm with no
    // plans, and callers must test for it. The expenses comparison chooses its plans here too,
    // which keeps both reports on the same plan for a farm.
    if (TPlan* plan = plans.ActualOrPlan())
        return plan;
    return plans.Any() ? plans.Plans(0) : nullptr;
}
