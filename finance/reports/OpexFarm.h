#pragma once

#include "finance/reports/ReportRow.h"

#include <QStringList>

#include <vector>

class TFarm;
class TPlan;

// The operating expenses statement of a plan: its expense lines summed over
// the display months of its calendar that lie in the plan's run, with
// subtotals and the grand total.
class TOpexFarm : public TReportFarm
{
public:
    // The caller sets Cal first.
    void Fill(TPlan& Plan);

    // Whether the plan had an expense budget to read its lines from: without
    // one every line is nothing, which a reader must be told.
    bool HasBudget() const { return FHasBudget; }

private:
    bool FHasBudget = false;
};

// Operating expenses statements side by side.
class TOpexCompare : public TReportCompare
{
public:
    TOpexFarm* Add();
    TOpexFarm* Farms(int Index) const { return static_cast<TOpexFarm*>(ReportFarms(Index)); }

    // As the profitability comparisons: the plans of a farm named after the
    // plans, or farms by their Actual, else their Plan, over one calendar;
    // rows empty in all dropped; the "Difference" when there are two.
    void FillPlans(TFarm& Farm);
    void FillFarms(const std::vector<TFarm*>& Farms, TCalendar* Cal);

    // The names of the statements whose plan has no expense budget, in
    // order; the difference column is not one of them.
    QStringList WithoutBudget() const;

private:
    // The statements of plans; the difference, when there is one, follows.
    int FPlanStatements = 0;

    void Finish();
};
