// What the pasture leaves unmet of the stock's demand is the stock's figure
// from the pasture model's run on: the data dump's Pasture Eaten is the net
// demand less it with no view ever shown, every list of the stock (the
// plan's, each enterprise's and each mob's periods) holds it whatever is
// read first, and an edit reads as a recompute of everything.

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/AggregatePlan.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "finance/dump/DataDump.h"
#include "lite/standard/tests/ResultLines.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

// The total and the figure per hectare of the dump's line Label.
std::pair<double, double> DumpFigures(TPlan& Plan, const QString& Label)
{
    TDataDump dump;
    dump.FillCSV(Plan);
    for (const QString& line : dump.Lines()) {
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() == 3 && cells[0] == Label)
            return {cells[1].toDouble(), cells[2].toDouble()};
    }
    ADD_FAILURE() << "no line " << Label.toStdString();
    return {};
}

// The data dump's lines.
QStringList DumpLines(TPlan& Plan)
{
    TDataDump dump;
    dump.FillCSV(Plan);
    return dump.Lines();
}

// Each period's unmet demand at its start, its finish and over it, to the
// bit, on the stock on the farm and with the stock grazed off it.
void AddUnmet(QStringList& Lines, const QString& Name, int Start, const TStockData& OnFarm,
              const TStockData& InclOffFarm)
{
    QStringList line{Name, QString::number(Start)};
    for (const TStockData* stock : {&OnFarm, &InclOffFarm}) {
        const TCompoundField& unmet = stock->DM().Deficit();
        line << Bits(unmet.Start().Total()) << Bits(unmet.Finish().Total()) << Bits(unmet.Total());
    }
    Lines << line.join(QLatin1Char(' '));
}

// What every list of the plan's stock holds unmet, period by period, as a
// reader of it finds it: Before read first (lists of the stock, which then
// run before the pasture model), the model run when out of date, then the
// plan's, each enterprise's and each mob's periods.
QStringList UnmetOfEveryList(TPlan& Plan, const std::function<void()>& Before = {})
{
    if (Before)
        Before();
    Plan.Model().Periods().ForceRun(false);
    QStringList lines;
    const auto farm = [&](const QString& Name, TFarmPeriodList& List) {
        for (int i = 0; i < List.Count(); ++i) {
            const TDemandData& data = List.Periods(i)->Data();
            AddUnmet(lines, Name, List.Periods(i)->StartDateInt(), data.StockOnFarm(),
                     data.StockInclOffFarm());
        }
    };
    farm(QStringLiteral("plan"), Plan.Periods());
    for (int e = 0; e < Plan.Enterprises().Count(); ++e)
        farm(Plan.Enterprises().Enterprises(e)->Name(), Plan.Enterprises().Enterprises(e)->Periods());
    ForEachMob(Plan, [&](TMob& Mob) {
        TStockPeriodList& periods = Mob.Periods();
        for (int i = 0; i < periods.Count(); ++i) {
            const TStockData& stock = periods.Periods(i)->Data();
            AddUnmet(lines, Mob.LongName(), periods.Periods(i)->StartDateInt(), stock, stock);
        }
    });
    return lines;
}

// The sample with its first ewes ten times as many: more than its pasture
// feeds in September and October.
class UnmetDemand : public StandardFarm
{
protected:
    UnmetDemand()
    {
        Sample = Data.OpenFarm(SampleFile());
        Plan = Sample->Plans().ActualOrPlan();
        FirstEwes().Events().Initial().Adult().SetNumber(10000);
    }

    TMob& FirstEwes() const { return *Plan->Enterprises().Enterprises(0)->Mobs().Mobs(0); }
    // Everything out of date, as a farm just opened.
    void TouchEverything()
    {
        ForEachMob(*Plan, [](TMob& Mob) { Mob.MobPeriods().Touch(); });
        Data.TouchAll();
    }

    TFarmData Data{std::make_unique<TIdleTimer>()};
    TFarm* Sample = nullptr;
    TPlan* Plan = nullptr;
};

// The dump, the first thing read of the farm, gives as pasture eaten the
// net demand on pasture less what the pasture model left unmet, over the
// display range and per hectare: the months the stock went short count
// only what it ate.
TEST_F(UnmetDemand, PastureEatenIsTheNetDemandLessWhatWentUnmet)
{
    ASSERT_EQ(FirstEwes().Name(), QStringLiteral("Ewes"));
    const auto [eaten, eatenPerHa] = DumpFigures(*Plan, QStringLiteral("Pasture Eaten (kgDM)"));

    double net = 0;
    double unmet = 0;
    std::set<int> shortMonths;
    const TModelPeriodSet& model = *Plan->Model().Periods().Display();
    for (int i = 0; i < model.Count(); ++i) {
        const TFeedData& feed = model.Periods(i)->Data().Feed();
        net += feed.DMNet().Total();
        unmet += feed.Deficit().Total();
        if (feed.Deficit().Total() > 0)
            shortMonths.insert(MonthOfCode(model.Periods(i)->MonthCode()));
    }
    ASSERT_EQ(shortMonths, (std::set<int>{9, 10})) << "September and October short";
    ASSERT_GT(unmet, 100000);
    EXPECT_NEAR(eaten, net - unmet, 1e-5 * net) << "net " << net << ", unmet " << unmet;
    const double area = Plan->TotalArea();
    ASSERT_GT(area, 0);
    EXPECT_NEAR(eatenPerHa, (net - unmet) / area, 1e-5 * net / area);

    // The stock's own figures say the same, and those of all open farms.
    const TDMField& dm = Plan->Periods().Display()->Data().StockOnFarm().DM();
    EXPECT_NEAR(dm.Deficit().Total(), unmet, 1e-5 * net);
    // All open farms' run range, which the root's change timer (idle here)
    // would set.
    Data.UpdateRunRange();
    Data.Actual().ModelPeriods().ForceRun(false);
    const TDMField& all = Data.Actual().Periods().Display()->Data().StockOnFarm().DM();
    EXPECT_NEAR(all.Net().Total() - all.Deficit().Total(), eaten, 1e-5 * net) << "all farms";
}

// Feed in a short month makes up some of what went short, and the stock
// eat no less of the pasture they can reach for it: September's cover is as
// it was, and the dump's Pasture Eaten falls by far less than the feed's dry
// matter (counted as eaten, the unmet demand would take all of it off).
TEST_F(UnmetDemand, FeedInAShortMonthLeavesThePastureEatenAsTheCoverSays)
{
    constexpr int September = 201209;
    constexpr float Fed = 20000;
    const auto finishCover = [this] {
        return Plan->Model().Periods().MonthsByCode(September, 0)->Last()->Data().Pasture().FinishCover();
    };
    const double eaten = DumpFigures(*Plan, QStringLiteral("Pasture Eaten (kgDM)")).first;
    const float cover = finishCover();
    TFeed* nuts = Sample->Feeds().AddFeed(QStringLiteral("Nuts"), fcBuyOnly, QStringLiteral("kg"), 1, 100,
                                          10.8f, 100, 0, 2, 0, 0, 0, 0);
    Plan->Supps().FindOrCreateByFeed(nuts)->SetFedOut(September, false, Fed);
    const double fedEaten = DumpFigures(*Plan, QStringLiteral("Pasture Eaten (kgDM)")).first;
    EXPECT_LT(Plan->Model().Periods().MonthsByCode(September, 0)->Data().Feed().DemandMetMean(), 1)
        << "still short";
    EXPECT_NEAR(finishCover(), cover, 0.01 * cover);
    EXPECT_LT(std::abs(fedEaten - eaten), 0.25 * Fed) << eaten << " before, " << fedEaten << " fed";
}

// Every mob and every enterprise on the farm with stock in the short months
// holds some of what went unmet there, and none in the other months, with
// no view shown. Whatever ran first (the pasture model, the mobs, the
// plan's periods), and a list run again alone after the model, every list
// holds the same, to the bit.
TEST_F(UnmetDemand, EveryListOfTheStockHoldsWhatWentUnmetWhateverRanFirst)
{
    const QStringList modelFirst = UnmetOfEveryList(*Plan);
    TouchEverything();
    EXPECT_EQ(
        Differences(
            modelFirst,
            UnmetOfEveryList(*Plan, [this] { ForEachMob(*Plan, [](TMob& Mob) { Mob.Periods().Count(); }); })),
        0)
        << "the mobs first";
    TouchEverything();
    EXPECT_EQ(Differences(modelFirst, UnmetOfEveryList(*Plan, [this] { Plan->Periods().Count(); })), 0)
        << "the plan first";
    TouchEverything();
    DumpFigures(*Plan, QStringLiteral("Pasture Eaten (kgDM)"));
    EXPECT_EQ(Differences(modelFirst, UnmetOfEveryList(*Plan)), 0) << "the dump first";
    // Each list run again on its own, the model left as it ran.
    Plan->Periods().Touch();
    Plan->Enterprises().Enterprises(0)->Periods().Touch();
    FirstEwes().Periods().Touch();
    ASSERT_TRUE(Plan->Model().Periods().Intact());
    EXPECT_EQ(Differences(modelFirst, UnmetOfEveryList(*Plan)), 0) << "lists run again after the model";

    const TCalendar& cal = *Sample->Cal();
    const TMonthList& months = cal.Display().Months();
    const auto check = [](const QString& Name, int Month, const TStockData& Stock, bool OnFarm) {
        const float unmet = Stock.DM().Deficit().Total();
        if (Month != 9 && Month != 10) {
            EXPECT_EQ(unmet, 0) << Name.toStdString() << " in month " << Month;
        } else if (OnFarm && Stock.DM().Net().Total() > 0) {
            EXPECT_GT(unmet, 0) << Name.toStdString() << " in month " << Month;
        }
    };
    int mobMonthsShort = 0;
    ForEachMob(*Plan, [&](TMob& Mob) {
        for (int m = 0; m < months.Count(); ++m) {
            const TStockData& stock = Mob.Periods().MonthsByCode(months.Months(m)->Code())->Data();
            check(Mob.LongName(), months.Months(m)->Month(), stock, Mob.Ownership() != osGrazedOff);
            mobMonthsShort += stock.DM().Deficit().Total() > 0 ? 1 : 0;
        }
    });
    EXPECT_GT(mobMonthsShort, 2);
    for (int e = 0; e < Plan->Enterprises().Count(); ++e) {
        TEnterprise& enterprise = *Plan->Enterprises().Enterprises(e);
        for (int m = 0; m < months.Count(); ++m) {
            const TDemandData& month = enterprise.Periods().MonthsByCode(months.Months(m)->Code(), 0)->Data();
            check(enterprise.Name(), months.Months(m)->Month(), month.StockOnFarm(), true);
            // An enterprise's figures per hectare divide by the plan's areas.
            const float area =
                Plan->Model().Periods().MonthsByCode(months.Months(m)->Code(), 0)->Data().GrazeArea(ppMean);
            ASSERT_GT(area, 0);
            EXPECT_NEAR(month.GrazeArea(ppMean), area, 1e-4 * area) << enterprise.Name().toStdString();
        }
    }
}

// After edits of the ewes, and back, what every list holds unmet is what a
// recompute of everything gives, to the bit, whichever list the edit read
// first; and the farm set back reads as it did.
TEST_F(UnmetDemand, AnEditReadsAsARecompute)
{
    const QStringList first = Results(*Sample);
    const QStringList firstUnmet = UnmetOfEveryList(*Plan);
    for (const int number : {12000, 6000, 10000}) {
        SCOPED_TRACE(number);
        FirstEwes().Events().Initial().Adult().SetNumber(number);
        const QStringList dumpFirst =
            UnmetOfEveryList(*Plan, [this] { DumpFigures(*Plan, QStringLiteral("Pasture Eaten (kgDM)")); });
        FirstEwes().Events().Initial().Adult().SetNumber(number + 1);
        FirstEwes().Events().Initial().Adult().SetNumber(number);
        const QStringList mobFirst = UnmetOfEveryList(*Plan, [this] { FirstEwes().Periods().Count(); });
        TouchEverything();
        const QStringList cold = UnmetOfEveryList(*Plan);
        EXPECT_EQ(Differences(dumpFirst, cold), 0);
        EXPECT_EQ(Differences(mobFirst, cold), 0);
    }
    EXPECT_EQ(Differences(first, Results(*Sample)), 0);
    EXPECT_EQ(Differences(firstUnmet, UnmetOfEveryList(*Plan)), 0);
}

// Edits that move what went unmet while the other mobs keep their runs (the
// pasture's growth, the short months made good and short again, a mob of
// another enterprise): every list of the stock holds, to the bit, what a
// recompute of everything gives, and the dump reads the same.
TEST_F(UnmetDemand, WhatARunMovesReadsAsARecompute)
{
    TBlock& block = *Plan->Blocks().Blocks(0);
    const auto growth = [&block](int Code, float Times) {
        block.SetPGRBase(Code, 0, block.GetPGRBase(Code, 0) * Times);
    };
    TEnterprise& last = *Plan->Enterprises().Enterprises(Plan->Enterprises().Count() - 1);
    TMob& other = *last.Mobs().Mobs(0);
    const auto shortMonths = [this] {
        std::set<int> months;
        const TModelPeriodSet& model = *Plan->Model().Periods().All();
        for (int i = 0; i < model.Count(); ++i)
            if (model.Periods(i)->Data().Feed().Deficit().Total() > 0)
                months.insert(model.Periods(i)->MonthCode());
        return months;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"September grows more", [&] { growth(201209, 1.5f); }},
        {"March grows less", [&] { growth(201303, 0.2f); }},
        {"a tenth of the ewes", [this] { FirstEwes().Events().Initial().Adult().SetNumber(1000); }},
        {"ten times the ewes again", [this] { FirstEwes().Events().Initial().Adult().SetNumber(10000); }},
        {"another enterprise's mob",
         [&] { other.Events().Initial().Adult().SetNumber(other.Events().Initial().Adult().Number() * 2); }},
    };
    std::set<std::set<int>> seen{shortMonths()};
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit();
        const QStringList dump = DumpLines(*Plan);
        const QStringList unmet = UnmetOfEveryList(*Plan);
        seen.insert(shortMonths());
        TouchEverything();
        EXPECT_EQ(Differences(unmet, UnmetOfEveryList(*Plan)), 0);
        EXPECT_EQ(Differences(dump, DumpLines(*Plan)), 0);
    }
    EXPECT_GE(seen.size(), 3U) << "the short months moved";
    EXPECT_EQ(seen.count({}), 1U) << "none short";
}

} // namespace
