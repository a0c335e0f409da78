// An edit of a list the farm holds outside its plans (pasture types, feeds,
// utilisation schedules, local prices, tax values, dressing out, expenses,
// price schedules and their sale charges, general settings) reaches every
// result it changes: what the farm reads after it equals, to the bit, what
// the farm it saved reads when opened afresh.

#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/prices/LocalPrices.h"
#include "finance/DressingOut.h"
#include "finance/Expenses.h"
#include "finance/Price.h"
#include "finance/ScheduleIncrement.h"
#include "finance/StockPriceClass.h"
#include "finance/StockPriceGroup.h"
#include "finance/StockPrices.h"
#include "finance/TaxYears.h"
#include "finance/records/PlanFinancialData.h"
#include "lite/standard/tests/ResultLines.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/StockClassScheme.h"
#include "livestock/StockClassSchemeList.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Block.h"

#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

// Every figure a recompute gives, then the money of each month.
QStringList FarmWideResults(TFarm& Farm)
{
    QStringList lines = Results(Farm);
    TPlan& plan = *Farm.Plans().ActualOrPlan();
    TPlanFinancialPeriodList& money = plan.FinancialPeriods();
    for (int i = 0; i < money.Count(); ++i) {
        const TPlanFinancialData& data = money.Periods(i)->Data();
        const TStockFinancialData& stock = data.Stock();
        lines.append(QStringLiteral("money %1 %2 %3 %4 %5 %6 %7 %8")
                         .arg(money.Periods(i)->StartDateInt())
                         .arg(Bits(data.Revenue().Dollars()), Bits(data.Costs().Dollars()),
                              Bits(data.Margin().Dollars()), Bits(stock.CapValStart().Dollars()),
                              Bits(stock.CapValEnd().Dollars()), Bits(stock.Store().Dollars()),
                              Bits(stock.Works().Dollars())));
    }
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
    QTemporaryDir FFolder;
};

TEST_F(FarmWideEdits, EachEditReadsAsTheFarmItSavedOpenedAfresh)
{
    TFarmData data(std::make_unique<TIdleTimer>());
    TFarm* farm = data.OpenFarm(SampleFile());
    TPlan& plan = *farm->Plans().ActualOrPlan();
    ASSERT_GT(plan.Blocks().Count(), 0);
    TBlock& block = *plan.Blocks().Blocks(0);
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
        // The sample feeds no supplement and grows no crop: no feed is in
        // use, and only a feed in use reaches a result.
        {"a feed's energy",
         [](TFarm& F, TPlan&) {
             TFeed& feed = *F.Feeds().Items(0);
             feed.SetMD(feed.MD() + 1);
         },
         false},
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
        // The plan's money run fills no expenses: the budgets are read by
        // the views of expenses alone.
        {"an expense budget's line",
         [](TFarm& F, TPlan&) {
             if (F.Expenses().Count() == 0)
                 F.Expenses().AddBlankExpenses();
             TExpenseField& line = *F.Expenses().Expenses(0)->Fields(0);
             line.SetValue(line.Value() + 1000);
         },
         false},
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
        // The range lines are drawn in the cover views; nothing is
        // computed from them.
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
