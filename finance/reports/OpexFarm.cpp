/*
 * Builds operating expenses statements from one table of lines, each with a category, a caption
 * and a function that picks its amount. TOpexFarm::Fill walks the display months and adds each
 * line's dollars to its row. TOpexCompare fills one statement for each plan or farm, then Finish
 * drops the empty rows and adds the difference when there are two. A statement needs its calendar
 * before it is filled, and its plan must have one too.
 */
#include "finance/reports/OpexFarm.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "finance/records/PlanFinancialData.h"
#include "finance/reports/ProfitabilityFarm.h"

namespace {

// One line of the statement. A new expense line needs an entry here, placed where its row is to
// appear.
struct TOpexLine
{
    // Lines of a group share a number with the total that closes it. "Grazing" and "Depreciation"
    // stand alone in groups 4 and 8, without a total.
    int Category;
    const char* Caption;
    // A plain function pointer, so the lambdas in the table can capture nothing. They must spell
    // out the reference return type, because a deduced one would be a value and would not convert.
    // The reference is good only as long as the expenses it was taken from.
    const TFinancialParameter& (*Value)(const TExpFinancialData&);
    // Totals are read from the expense data like any other line, not added up from the rows, so a
    // line added to the table does not change them.
    bool IsTotal;
};

// In the order the rows are made.
const TOpexLine OpexLines[] = {
    {1, "Wages", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Wages(); }, false},
    {1, "Management Wage",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.MgtWage(); }, false},
    {1, "Total Wages", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.TotWages(); },
     true},
    {2, "Animal Health", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Health(); },
     false},
    {2, "Shearing", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Shearing(); },
     false},
    {2, "Velveting", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Velveting(); },
     false},
    {2, "Total Stock", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.TotStock(); },
     true},
    {3, "Conservation",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Conservation(); }, false},
    {3, "Cash Crops", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.CashCrop(); },
     false},
    {3, "Forage Crops",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.ForageCrop(); }, false},
    {3, "Purchased Feeds",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.BoughtFeed(); }, false},
    {3, "Regrassing", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Regrassing(); },
     false},
    {3, "Change in Feed Inventory",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Inventory(); }, false},
    {3, "Total Feeds", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.TotFeed(); },
     true},
    {4, "Grazing", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.GrazingOff(); },
     false},
    {5, "Fertiliser (Excl. N)",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Fertiliser(); }, false},
    {5, "Nitrogen", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Nitrogen(); },
     false},
    {5, "Total Fertiliser",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.TotFertiliser(); }, true},
    {6, "Irrigation", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Irrigation(); },
     false},
    {6, "Weed & Pest", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.WeedPest(); },
     false},
    {6, "Vehicles", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Vehicles(); },
     false},
    {6, "Fuel", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Fuel(); }, false},
    {6, "R&M Land & Buildings",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.RMLand(); }, false},
    {6, "R&M Plant & Equipment",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.RMPlant(); }, false},
    {6, "Freight", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Freight(); },
     false},
    {6, "Electricity",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Electricity(); }, false},
    {6, "Total Working",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.TotWorking(); }, true},
    {7, "Administration", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Admin(); },
     false},
    {7, "Insurance", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Insurance(); },
     false},
    {7, "ACC", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.ACC(); }, false},
    {7, "Rates", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Rates(); }, false},
    {7, "Total Overheads",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.TotOverheads(); }, true},
    {8, "Depreciation",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Depreciation(); }, false},
    {9, "Lease", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Lease(); }, false},
    {9, "Interest", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Interest(); },
     false},
    {9, "Principal", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Principal(); },
     false},
    {9, "Drawings", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Drawings(); },
     false},
    {9, "Taxation", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Taxation(); },
     false},
    {9, "Total Other", [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.TotOther(); },
     true},
    {10, "Total Operating Expenses",
     [](const TExpFinancialData& E) -> const TFinancialParameter& { return E.Total(); }, true}};

} // namespace

void TOpexFarm::Fill(TPlan& Plan)
{
    TFarm* farm = Plan.Farm();
    // A plan that belongs to no farm lends its own name.
    SetName(farm ? farm->CompareName() : Plan.Name());
    Clear();
    // Set before the early return below, so HasBudget is right even when a calendar is missing.
    FHasBudget = Plan.Expenses() != nullptr;
    // Two calendars take part: the statement's gives the months to show, the plan's tells which of
    // them it ran.
    const TCalendar* run = Plan.Cal();
    if (!Cal() || !run)
        return;
    const TMonthRange& display = Cal()->Display();
    TPlanFinancialPeriodList& money = Plan.FinancialPeriods();
    for (int i = 0, code = display.Start1Code(); i < display.Count(); ++i, code = NextMonthCode(code)) {
        // Skipped before its money is asked for: if the display starts in July and the run in
        // September, July and August add nothing.
        if (!run->Run().MonthByCode(code))
            continue;
        const TExpFinancialData& expenses = money.MonthsByCode(code, 0)->Data().Expenses();
        for (const TOpexLine& line : OpexLines) {
            // The first month makes the rows in table order and later months add to them, so $100
            // and then $50 give a row of $150.
            TReportRow* row = IncOrCreateRow(line.Category, QString::fromUtf8(line.Caption),
                                             line.Value(expenses).Dollars());
            if (line.IsTotal)
                row->SetIsTotal(true);
        }
    }
    // The last row, the grand total, is not marked, so it is not among the rows that may be
    // dropped when empty.
    if (Count() >= 2)
        for (int r = 0; r + 1 < Count(); ++r)
            Rows(r)->SetCanDelete(true);
}

TOpexFarm* TOpexCompare::Add()
{
    // Each statement is made here as a TOpexFarm, the difference included, which is what the
    // unchecked cast here and in Farms relies on.
    return static_cast<TOpexFarm*>(TReportCompare::Add(std::make_unique<TOpexFarm>()));
}

void TOpexCompare::FillPlans(TFarm& Farm)
{
    Clear();
    for (int i = 0; i < Farm.Plans().Count(); ++i) {
        TPlan* plan = Farm.Plans().Plans(i);
        TOpexFarm* statement = Add();
        // Must come before Fill, which leaves the statement without rows when there is no
        // calendar.
        statement->SetCal(Farm.Cal());
        statement->Fill(*plan);
        // Fill has just named the statement after the farm, which is the same for all these plans,
        // so the plan's name replaces it.
        statement->SetName(plan->Name());
    }
    Finish();
}

void TOpexCompare::FillFarms(const std::vector<TFarm*>& Farms, TCalendar* Cal)
{
    Clear();
    // A farm without any plan gets no statement, so a statement's index can differ from its farm's
    // index in Farms.
    for (TFarm* farm : Farms)
        if (TPlan* plan = ComparedPlanOf(*farm)) {
            TOpexFarm* statement = Add();
            statement->SetCal(Cal);
            statement->Fill(*plan);
        }
    Finish();
}

QStringList TOpexCompare::WithoutBudget() const
{
    QStringList names;
    // Stops before the difference column: no plan was read into it, so its budget flag is still
    // false and it would be listed.
    for (int i = 0; i < FPlanStatements && i < Count(); ++i)
        if (!Farms(i)->HasBudget())
            names << Farms(i)->Name();
    return names;
}

void TOpexCompare::Finish()
{
    RemoveEmptyRows();
    // Counted before the difference is added, so that it covers the plans' statements alone.
    FPlanStatements = Count();
    if (Count() == 2)
        FillDifference(*Add());
}
