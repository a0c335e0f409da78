#pragma once

#include "finance/reports/ReportRow.h"

#include <vector>

class TFarm;
class TPlan;
class TPlanFinancialData;

// The profitability statement of a plan over the display months of its
// calendar: revenue, expenditure and operating profit (compact, with the
// change in livestock value), or the cash statement (extended).
class TProfitabilityFarm : public TReportFarm
{
public:
    bool Compact() const { return FCompact; }
    void SetCompact(bool Value) { FCompact = Value; }

    // The caller sets Cal first. A comparison adds the per-hectare row.
    void Fill(TPlan& Plan, bool Compare);
    void FillCompact(TPlan& Plan, bool Compare);
    void FillExtended(TPlan& Plan, bool Compare);

    // The compact statements of several plans added together, each over its
    // own farm's calendar; the divisors sum the plans' areas and stock units.
    // Empty rows stay.
    void FillCombined(const std::vector<TPlan*>& Plans);
    float DenomArea() const { return FDenomArea; }
    float DenomSU() const { return FDenomSU; }

private:
    struct TRowDef;
    // Makes the rows, then adds every display month of the plan's money.
    void FillRows(TPlan& Plan, const std::vector<TRowDef>& Rows, bool MarkTotalsWhenFilled);

    bool FCompact = true;
    float FDenomArea = 0;
    float FDenomSU = 0;
};

// Profitability statements side by side.
class TProfitabilityCompare : public TReportCompare
{
public:
    // A new compact statement, added.
    TProfitabilityFarm* Add();
    TProfitabilityFarm* Farms(int Index) const
    {
        return static_cast<TProfitabilityFarm*>(ReportFarms(Index));
    }

    // The plans of a farm over its display months, each named after its
    // plan; rows empty in all dropped; the "Difference" added when there are
    // exactly two.
    void FillPlans(TFarm& Farm);
    // Farms over one calendar's display months, each by its Actual, else
    // its Plan, with the per-hectare row; as FillPlans after.
    void FillFarms(const std::vector<TFarm*>& Farms, TCalendar* Cal);

private:
    void Finish();
};

// The plan a farm is compared by: its Actual, else its Plan, else its only
// scenario; nullptr without one.
TPlan* ComparedPlanOf(TFarm& Farm);

// A value over a divisor, 0 when the divisor is not above 0.
float PerDivisor(float Value, float Divisor);
