// An edit of a list the farm holds outside its plans (pasture types, feeds,
// utilisation schedules, local prices, tax values, dressing out, expenses,
// price schedules and their sale charges, target covers, general settings)
// reaches every result it changes: what the farm reads after it equals, to
// the bit, what the farm it saved reads when opened afresh.

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Target.h"
#include "core/prices/LocalPrices.h"
#include "events/mating/MatingPeriodList.h"
#include "finance/DressingOut.h"
#include "finance/Expenses.h"
#include "finance/Price.h"
#include "finance/ScheduleIncrement.h"
#include "finance/StockPriceClass.h"
#include "finance/StockPriceGroup.h"
#include "finance/StockPrices.h"
#include "finance/TaxYears.h"
#include "finance/records/PlanFinancialData.h"
#include "finance/reports/OpexFarm.h"
#include "finance/reports/ProfitabilityFarm.h"
#include "lite/standard/tests/ResultLines.h"
#include "lite/standard/tests/SampleWithEverything.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/StockClassScheme.h"
#include "livestock/StockClassSchemeList.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Block.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/MonthPeriodList.h"

#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

QString BitsLine(const QString& Label, std::initializer_list<float> Values)
{
    QString line = Label;
    for (const float value : Values)
        line += QLatin1Char(' ') + Bits(value);
    return line;
}

// The money of each month, its expense record line by line among it.
void AppendMoney(QStringList& Lines, TPlan& Plan)
{
    TPlanFinancialPeriodList& money = Plan.FinancialPeriods();
    for (int i = 0; i < money.Count(); ++i) {
        const TPlanFinancialData& data = money.Periods(i)->Data();
        const TStockFinancialData& stock = data.Stock();
        const QString date = QString::number(money.Periods(i)->StartDateInt());
        Lines.append(
            BitsLine(QStringLiteral("money ") + date,
                     {data.Revenue().Dollars(), data.Costs().Dollars(), data.Margin().Dollars(),
                      data.Profitability().Dollars(), stock.CapValStart().Dollars(),
                      stock.CapValEnd().Dollars(), stock.Store().Dollars(), stock.Works().Dollars()}));
        QString expenses = QStringLiteral("expenses ") + date;
        for (int line = 0; line < elCount; ++line)
            expenses += QLatin1Char(' ') + Bits(data.Expenses().Line(static_cast<TExpLine>(line)).Dollars());
        Lines.append(expenses);
    }
}

using TStatementRows = std::vector<std::pair<QString, float>>;

// The rows of the statements of operating expenses and of profitability
// (compact, then cash) as their views fill them, each named by its
// statement and captions.
TStatementRows StatementRows(TFarm& Farm, TPlan& Plan)
{
    TStatementRows rows;
    const auto add = [&rows](const QString& Name, const TReportFarm& Statement) {
        for (int i = 0; i < Statement.Count(); ++i) {
            const TReportRow& row = *Statement.Rows(i);
            rows.emplace_back(
                QStringLiteral("%1 %2/%3/%4").arg(Name, row.Caption(1), row.Caption(2), row.Caption(3)),
                row.Value());
        }
    };
    TOpexFarm opex;
    opex.SetCal(Farm.Cal());
    opex.Fill(Plan);
    add(QStringLiteral("opex"), opex);
    for (const bool compact : {true, false}) {
        TProfitabilityFarm profitability;
        profitability.SetCal(Farm.Cal());
        profitability.SetCompact(compact);
        profitability.Fill(Plan, false);
        add(compact ? QStringLiteral("profit") : QStringLiteral("cash"), profitability);
    }
    return rows;
}

// The value of the row of that name; a row the statements lack fails the
// test.
float RowValue(const TStatementRows& Rows, const QString& Name)
{
    for (const auto& [name, value] : Rows)
        if (name == Name)
            return value;
    ADD_FAILURE() << "no statement row " << Name.toStdString();
    return 0;
}

// The statements, and the divisors of their per-hectare and per-stock-unit
// columns.
void AppendStatements(QStringList& Lines, TFarm& Farm, TPlan& Plan)
{
    for (const auto& [name, value] : StatementRows(Farm, Plan))
        Lines.append(BitsLine(name, {value}));
    Lines.append(BitsLine(QStringLiteral("divisors"), {Plan.DenomArea(), Plan.DenomSU()}));
}

// The target cover lines the whole-farm periods carry, which the cover views
// draw.
void AppendTargetLines(QStringList& Lines, TPlan& Plan)
{
    TFarmPeriodList& periods = Plan.Periods();
    for (int i = 0; i < periods.Count(); ++i) {
        const TLandData& land = periods.Periods(i)->Data().Land();
        QString line = QStringLiteral("target %1").arg(periods.Periods(i)->StartDateInt());
        for (const TCoverField* cover : {&land.TargetCover(), &land.TargetCoverMin(), &land.TargetCoverMax()})
            line += QLatin1Char(' ') + Bits(cover->Start().Total()) + QLatin1Char(' ') +
                    Bits(cover->Finish().Total());
        Lines.append(line);
    }
}

// Each supplement's account by month.
void AppendSupplements(QStringList& Lines, TPlan& Plan)
{
    TSupplementList& supps = Plan.Supps();
    for (int s = 0; s < supps.Count(); ++s) {
        TSuppPeriodList& periods = supps.Supps(s)->Periods();
        for (int i = 0; i < periods.Count(); ++i) {
            const TSuppPeriod& p = *periods.Periods(i);
            Lines.append(
                BitsLine(QStringLiteral("supplement %1 %2").arg(s).arg(p.StartDateInt()),
                         {p.Open(), p.Consumed(), p.Produced(), p.Bought(), p.Deficit(), p.Sold(), p.Close(),
                          p.BoughtInclAuto(), p.BuyCost(), p.ProdCost(), p.RegrassingCost(), p.SellIncome(),
                          p.OpenCapValue(), p.CloseCapValue(), p.DMConsumed()}));
        }
    }
}

// Each species' sales and purchases by month, and its matings by wean
// month.
void AppendSpecies(QStringList& Lines, TPlan& Plan)
{
    const std::pair<const char*, TMonthPeriodList*> months[] = {{"sheep", &Plan.MonthPeriodsSheep()},
                                                                {"beef", &Plan.MonthPeriodsBeef()},
                                                                {"deer", &Plan.MonthPeriodsDeer()},
                                                                {"dairy", &Plan.MonthPeriodsDairy()}};
    for (const auto& [species, list] : months)
        for (int i = 0; i < list->Count(); ++i) {
            const TMonthPeriod& p = *list->Periods(i);
            Lines.append(BitsLine(QStringLiteral("months %1 %2 %3 %4")
                                      .arg(QLatin1String(species))
                                      .arg(p.StartDateInt())
                                      .arg(p.SaleNum(saMain))
                                      .arg(p.PurchaseNum()),
                                  {p.SaleTotalLwt(), p.SaleTotalCwt(), p.SaleTotalValue(),
                                   p.PurchaseTotalLwt(), p.PurchaseTotalCwt(), p.PurchaseTotalCost(),
                                   p.AvgNumber(), p.TotalLiveWtGain(), p.TotalDMEaten()}));
        }
    const std::pair<const char*, TMatingPeriodGroup*> matings[] = {{"sheep", &Plan.MatingPeriodsSheep()},
                                                                   {"beef", &Plan.MatingPeriodsBeef()},
                                                                   {"deer", &Plan.MatingPeriodsDeer()}};
    for (const auto& [species, group] : matings)
        for (TMatingPeriodList* list : {&group->All(), &group->Hogget(), &group->Adult()})
            for (int i = 0; i < list->Count(); ++i) {
                const TMatingPeriod& p = *list->Periods(i);
                Lines.append(BitsLine(QStringLiteral("matings %1 %2 %3 %4 %5 %6 %7 %8 %9")
                                          .arg(QLatin1String(species))
                                          .arg(list->Kind())
                                          .arg(p.StartDateInt())
                                          .arg(p.MateNum())
                                          .arg(p.PregNum())
                                          .arg(p.TailNum())
                                          .arg(p.WeanNum())
                                          .arg(p.WinterNum())
                                          .arg(QString::number(p.BirthDate(), 'g', 17)),
                                      {p.MateWt(), p.WeanStdWt(), p.WeanGrowth(), p.WeanDamWt()}));
            }
}

// Every figure a recompute gives, and every figure the views show of the
// plan beside them: the money and expense record of each month, the
// statements, the target lines, the supplements' accounts, and each
// species' sales, purchases and matings by month.
QStringList FarmWideResults(TFarm& Farm)
{
    QStringList lines = Results(Farm);
    TPlan& plan = *Farm.Plans().ActualOrPlan();
    AppendMoney(lines, plan);
    AppendStatements(lines, Farm, plan);
    AppendTargetLines(lines, plan);
    AppendSupplements(lines, plan);
    AppendSpecies(lines, plan);
    return lines;
}

// The price groups of the plan's schedule.
std::vector<TStockPriceGroup*> PriceGroups(TPlan& Plan)
{
    TStockPrices& prices = Plan.Schedule()->StockPrices();
    return {&prices.Bull(), &prices.Dairy(), &prices.Deer(), &prices.Prime(), &prices.Sheep()};
}

// Calls Action with every priced class of the plan's schedule but the
// indicator classes: an indicator class has relativity 1, which reading a
// farm restores whatever was set.
template<class F> void ForEachPriceClass(TPlan& Plan, F Action)
{
    for (TStockPriceGroup* group : PriceGroups(Plan))
        for (int i = 1; i < group->Count(); ++i)
            Action(group->ClassByIndex(i));
}

struct TFarmWideEdit
{
    const char* Name;
    std::function<void(TFarm&, TPlan&)> Edit;
    // False where the edit provably changes no result; the reason is
    // given beside it.
    bool ChangesResults;
};

class FarmWideEdits : public StandardFarm
{
protected:
    // The sample with a crop, nitrogen and a supplement bought and fed, so
    // that a feed is in use and its price paid, opened from its file.
    TFarm* OpenSampleWithEverything(TFarmData& Data)
    {
        std::unique_ptr<TFarm> farm = MakeSampleWithEverything();
        TSupplement& supp = *farm->Plans().ActualOrPlan()->Supps().Supps(0);
        // The month it is fed in.
        const int fed = AddMonthsToCode(farm->Cal()->Run().Start1Code(), 2);
        supp.SetBought(fed, supp.FedOut(fed, false));
        const QString file = FFolder.filePath(QStringLiteral("everything.rvx"));
        farm->SaveToFile(file);
        return Data.OpenFarm(file);
    }

    QTemporaryDir FFolder;
};

TEST_F(FarmWideEdits, EachEditReadsAsTheFarmItSavedOpenedAfresh)
{
    TFarmData data(std::make_unique<TIdleTimer>());
    TFarm* farm = OpenSampleWithEverything(data);
    TPlan& plan = *farm->Plans().ActualOrPlan();
    ASSERT_GT(plan.Blocks().Count(), 0);
    TBlock& block = *plan.Blocks().Blocks(0);
    ASSERT_EQ(plan.Supps().Count(), 1);
    TFeed* const fed = plan.Supps().Supps(0)->Feed();
    ASSERT_NE(fed, nullptr);
    // A month in the middle of the run, and the one before the run where the
    // target lines start.
    const int month = AddMonthsToCode(farm->Cal()->Run().Start1Code(), 5);
    const int lineStart = PrevMonthCode(farm->Cal()->Run().Start1Code());
    const std::vector<TFarmWideEdit> edits{
        {"a pasture type's controlled green in October",
         [](TFarm&, TPlan& P) {
             TPastureTarget& target = P.Blocks().Blocks(0)->Pasture().Controlled();
             target.SetGreen(10, target.Green(10) - 10);
         },
         true},
        {"a pasture type's controlled stem in August",
         [](TFarm&, TPlan& P) {
             TPastureTarget& target = P.Blocks().Blocks(0)->Pasture().Controlled();
             target.SetStem(8, target.Stem(8) + 10);
         },
         true},
        {"a pasture type's green energy in September",
         [](TFarm&, TPlan& P) {
             TPasture& pasture = P.Blocks().Blocks(0)->Pasture();
             pasture.SetQualGreen(9, pasture.QualGreen(9) + 0.5f);
         },
         true},
        // Only the blocks' mean utilisation reads the schedules, and no
        // result is computed from it.
        {"a utilisation schedule's November",
         [&](TFarm&, TPlan&) { block.Utilisation()->SetByMonth(11, block.Utilisation()->ByMonth(11) - 10); },
         false},
        {"the fed feed's energy", [fed](TFarm&, TPlan&) { fed->SetMD(fed->MD() + 1); }, true},
        {"the fed feed's price", [fed](TFarm&, TPlan&) { fed->SetCashPrice(fed->CashPrice() + 20); }, true},
        {"the interest rate",
         [](TFarm& F, TPlan&) { F.Prices().SetInterestRate(F.Prices().InterestRate() + 2); }, true},
        {"an animal health cost",
         [](TFarm& F, TPlan&) { F.Prices().SetAnHealth(0, F.Prices().AnHealth(0) + 3); }, true},
        {"a wool price",
         [](TFarm& F, TPlan&) { F.Prices().SetWoolPrice(1, 1, F.Prices().WoolPrice(1, 1) + 1); }, true},
        {"a dressing-out percentage",
         [](TFarm& F, TPlan&) {
             TDressingOutItem& lamb = F.DressingOut().Lamb();
             for (int range = 1; range <= TDressingOutItem::RangeCount; ++range)
                 lamb.SetPct(range, lamb.Pct(range) + 2);
         },
         true},
        {"a tax value",
         [](TFarm& F, TPlan&) {
             for (int i = 0; i < F.TaxYears().Count(); ++i) {
                 TTaxValueGroup& sheep = F.TaxYears().Years(i)->Sheep();
                 sheep.SetByIndex(0, sheep.ByIndex(0) + 5);
             }
         },
         true},
        {"a schedule's store commission",
         [](TFarm&, TPlan& P) {
             for (TStockPriceGroup* group : PriceGroups(P))
                 group->Charges().Commission().SetStore(group->Charges().Commission().Store() + 2);
         },
         true},
        // The sample's schedule prices every group from the long-term
        // tables: those are what its sales and capital values read.
        {"every class's long-term relativity",
         [](TFarm&, TPlan& P) {
             ForEachPriceClass(P, [](TStockPriceClass& Class) {
                 for (int month = 1; month <= 12; ++month)
                     Class.SetLTRelativity(month, Class.LTRelativity(month) + 0.1f);
             });
         },
         true},
        {"every class's long-term price override",
         [](TFarm&, TPlan& P) {
             ForEachPriceClass(P, [](TStockPriceClass& Class) {
                 for (int month = 1; month <= 12; ++month)
                     Class.SetLTPriceOverride(month, Class.LTPricePerKg(month) + 0.25f);
             });
         },
         true},
        // While a group prices from the long-term tables, a class's price
        // per kg is read from them alone, and every group of the sample's
        // schedule does.
        {"every class's monthly relativity and price override, priced long-term",
         [](TFarm& F, TPlan& P) {
             ForEachPriceClass(P, [&F](TStockPriceClass& Class) {
                 ForEachMonthCode(F.Cal()->Run(), [&Class](int Code) {
                     Class.SetRelativity(Code, 1.5f);
                     Class.SetPriceOverride(Code, 9);
                 });
             });
         },
         false},
        {"every group priced by month",
         [](TFarm&, TPlan& P) {
             for (TStockPriceGroup* group : PriceGroups(P))
                 group->SetLongTermOnly(false);
         },
         true},
        {"every class's monthly relativity",
         [](TFarm& F, TPlan& P) {
             ForEachPriceClass(P, [&F](TStockPriceClass& Class) {
                 ForEachMonthCode(F.Cal()->Run(), [&Class](int Code) {
                     Class.SetPriceOverride(Code, -1);
                     Class.SetRelativity(Code, 1.25f);
                 });
             });
         },
         true},
        {"every group's indicator price",
         [](TFarm& F, TPlan& P) {
             for (TStockPriceGroup* group : PriceGroups(P))
                 group->SetRawIndicators(F.Cal()->Run().Start1Code(), 2.5f);
         },
         true},
        {"every class's monthly price override",
         [](TFarm& F, TPlan& P) {
             ForEachPriceClass(P, [&F](TStockPriceClass& Class) {
                 ForEachMonthCode(F.Cal()->Run(), [&Class](int Code) { Class.SetPriceOverride(Code, 6.5f); });
             });
         },
         true},
        {"every works class's carcass-weight increments",
         [](TFarm&, TPlan& P) {
             ForEachPriceClass(P, [](TStockPriceClass& Class) {
                 if (TScheduleIncrementList* bands = Class.Increments())
                     for (int i = 0; i < bands->Count(); ++i)
                         bands->Increments(i)->SetIncrement(bands->Increments(i)->Increment() + 0.5f);
             });
         },
         true},
        {"a month's target cover",
         [month](TFarm& F, TPlan&) { F.Target().SetTargetCover(month, F.Target().TargetCover(month) + 200); },
         true},
        {"a month's target range above",
         [month](TFarm& F, TPlan&) { F.Target().SetRangeAbove(month, F.Target().RangeAbove(month) + 50); },
         true},
        {"a month's target range below",
         [month](TFarm& F, TPlan&) { F.Target().SetRangeBelow(month, F.Target().RangeBelow(month) + 50); },
         true},
        {"the target cover where the lines start",
         [lineStart](TFarm& F, TPlan&) {
             F.Target().SetTargetCover(lineStart, F.Target().TargetCover(lineStart) - 150);
         },
         true},
        // These ranges are read only to make the target of a file from
        // before 6123; the target lines read the farm's target.
        {"the general settings' cover range",
         [](TFarm& F, TPlan&) { F.General().SetNewRangeAbove(1, F.General().NewRangeAbove(1) + 100); },
         false},
        // Each plan prices by the schedule it chose, else by the first; the
        // index is read only to keep pointing at its schedule when one
        // before it is deleted.
        {"the general settings' schedule index",
         [](TFarm& F, TPlan&) { F.General().SetPriceIndex(F.General().PriceIndex() + 1); }, false},
        // Nothing reads the switch, and reading a farm turns it on again.
        {"the general settings' automatic calculation",
         [](TFarm& F, TPlan&) { F.General().SetAutoRun(!F.General().AutoRun()); }, false},
        // The other settings reach no result: the identifier, the stored
        // name and description, the remembered file and the switches of the
        // views are never computed from, and the half-month target covers
        // are read only to convert files before 6112. Last, as it changes
        // the mode every row above was run in.
        {"the general settings' long-term run",
         [](TFarm& F, TPlan&) { F.General().SetLongTerm(!F.General().LongTerm()); }, true},
        // Back again: the blocks start from the state the other mode reached.
        {"the general settings' long-term run, switched back",
         [](TFarm& F, TPlan&) { F.General().SetLongTerm(!F.General().LongTerm()); }, true},
    };
    QStringList before = FarmWideResults(*farm);
    for (const TFarmWideEdit& edit : edits) {
        SCOPED_TRACE(edit.Name);
        edit.Edit(*farm, plan);
        const QStringList edited = FarmWideResults(*farm);
        const QString saved = FFolder.filePath(QStringLiteral("edited.rvx"));
        farm->SaveToFile(saved);
        TFarmData fresh(std::make_unique<TIdleTimer>());
        TFarm* opened = fresh.OpenFarm(saved);
        EXPECT_EQ(Differences(edited, FarmWideResults(*opened)), 0);
        EXPECT_EQ(edited != before, edit.ChangesResults);
        before = edited;
    }
}

// The money run copies the plan's expense budget into every month's expense
// record, which the statements of operating expenses and profitability
// read. The farm file keeps no budget (only the older layout of "Save As
// 6.3.71..." writes them), so the farm saved after the edit reads as it did
// before the budget.
TEST_F(FarmWideEdits, ABudgetReachesEveryMonthsExpensesAndTheStatementsButNoFile)
{
    TFarmData data(std::make_unique<TIdleTimer>());
    TFarm* farm = data.OpenFarm(SampleFile());
    TPlan& plan = *farm->Plans().ActualOrPlan();
    ASSERT_EQ(farm->Expenses().Count(), 0);
    const QStringList before = FarmWideResults(*farm);
    const TStatementRows rowsBefore = StatementRows(*farm, plan);

    // Wages of 1200 a year, in every month.
    farm->Expenses().AddBlankExpenses()->Fields(0)->SetValue(1200);
    TPlanFinancialPeriodList& money = plan.FinancialPeriods();
    ASSERT_EQ(money.Count(), 12);
    for (int i = 0; i < money.Count(); ++i) {
        const TExpFinancialData& expenses = money.Periods(i)->Data().Expenses();
        EXPECT_FLOAT_EQ(expenses.Wages().Dollars(), 100) << i;
        EXPECT_FLOAT_EQ(expenses.Total().Dollars(), 100) << i;
    }
    const TStatementRows rows = StatementRows(*farm, plan);
    const struct
    {
        const char* Row;
        float Change;
    } changes[] = {{"opex Wages//", 1200},
                   {"opex Total Wages//", 1200},
                   {"opex Total Operating Expenses//", 1200},
                   {"profit Expenditure/Wages/", 1200},
                   {"profit Expenditure/Total Operating Expenses/", 1200},
                   {"profit Operating Profit//", -1200},
                   {"cash Expenditure/Wages/Wages", 1200},
                   {"cash Expenditure/Wages/Total", 1200}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.Row);
        const QString row = QString::fromUtf8(c.Row);
        EXPECT_NEAR(RowValue(rows, row) - RowValue(rowsBefore, row), c.Change, 0.01);
    }

    const QString saved = FFolder.filePath(QStringLiteral("budget.rvx"));
    farm->SaveToFile(saved);
    TFarmData fresh(std::make_unique<TIdleTimer>());
    TFarm* opened = fresh.OpenFarm(saved);
    EXPECT_EQ(opened->Expenses().Count(), 0);
    EXPECT_EQ(Differences(before, FarmWideResults(*opened)), 0);
}

// A copy of the built-in scheme, current while it lives.
class TCurrentSchemeCopy
{
public:
    TCurrentSchemeCopy() : FScheme(StockClassSchemes.Duplicate(*StockClassSchemes.Classic()))
    {
        FScheme->SetIsCurrent(true);
    }
    ~TCurrentSchemeCopy() { StockClassSchemes.DeleteScheme(FScheme); }
    TCurrentSchemeCopy(const TCurrentSchemeCopy&) = delete;
    TCurrentSchemeCopy& operator=(const TCurrentSchemeCopy&) = delete;
    TStockClassScheme& Scheme() const { return *FScheme; }

private:
    TStockClassScheme* FScheme;
};

// The stock-class schemes are the program's, not the farm's: no farm file
// holds them, and the window that edits them touches every open farm once
// it closes with a change. Touched, the farm reads as a farm opened afresh
// under the edited scheme.
TEST_F(FarmWideEdits, ASchemeEditReadsAsTheFarmOpenedAfreshOnceTouched)
{
    TFarmData data(std::make_unique<TIdleTimer>());
    TFarm* farm = data.OpenFarm(SampleFile());
    const QStringList before = FarmWideResults(*farm);
    TCurrentSchemeCopy copy;
    // Every class after a line's first now changes in April.
    for (int i = 0; i < copy.Scheme().Count(); ++i) {
        TStockClassLine& line = *copy.Scheme().Lines(i);
        for (int r = 1; r < line.Count(); ++r)
            line.Rules(r)->SetMonth(4);
    }
    data.TouchAll();
    const QStringList edited = FarmWideResults(*farm);
    TFarmData fresh(std::make_unique<TIdleTimer>());
    EXPECT_EQ(Differences(edited, FarmWideResults(*fresh.OpenFarm(SampleFile()))), 0);
    EXPECT_TRUE(edited != before);
}

} // namespace
