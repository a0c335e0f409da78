#include "core/app/QuantityKind.h"
#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthRange.h"
#include "core/calendar/RunYears.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/acquire/Acquire.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/DisposeEvent.h"
#include "events/husbandry/MgteEvent.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/DressingOut.h"
#include "finance/dump/DataDump.h"
#include "lite/standard/StandardSample.h"
#include "lite/standard/tests/SampleWithEverything.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/land/Paddock.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The run's months, first to last.
std::vector<int> RunCodes(TFarm& Farm)
{
    std::vector<int> codes;
    const TMonthList& months = Farm.Cal()->Run().Months();
    for (int i = 0; i < months.Count(); ++i)
        codes.push_back(months.Months(i)->Code());
    return codes;
}

// Do for every plan of the farm.
template<class F> void ForEachPlan(TFarm& Farm, F&& Do)
{
    for (int p = 0; p < Farm.Plans().Count(); ++p)
        Do(*Farm.Plans().Plans(p));
}

template<class F> void ForEachFeed(TFarm& Farm, F&& Do)
{
    for (int i = 0; i < Farm.Feeds().Count(); ++i)
        Do(*Farm.Feeds().Feeds(i));
}

template<class F> void ForEachBlock(TFarm& Farm, F&& Do)
{
    ForEachPlan(Farm, [&](TPlan& Plan) {
        for (int b = 0; b < Plan.Blocks().Count(); ++b)
            Do(*Plan.Blocks().Blocks(b));
    });
}

template<class F> void ForEachMobOf(TFarm& Farm, F&& Do)
{
    ForEachPlan(Farm, [&](TPlan& Plan) { ForEachMob(Plan, Do); });
}

// Each mob's stored events of a class.
template<class T, class F> void ForEachEvent(TFarm& Farm, F&& Do)
{
    ForEachMobOf(Farm, [&](TMob& Mob) {
        for (TMobEvent* event : StoredEvents(Mob))
            if (auto* typed = dynamic_cast<T*>(event))
                Do(*typed);
    });
}

template<class F> void ForEachMating(TFarm& Farm, F&& Do)
{
    ForEachMobOf(Farm, [&](TMob& Mob) {
        for (int i = 0; i < Mob.Matings().Count(); ++i)
            Do(*Mob.Matings().Matings(i));
    });
}

template<class F> void ForEachSheepMating(TFarm& Farm, F&& Do)
{
    ForEachMobOf(Farm, [&](TMob& Mob) {
        if (Mob.Species() == spSheep)
            for (int i = 0; i < Mob.Matings().Count(); ++i)
                Do(*Mob.Matings().Matings(i));
    });
}

// A kind of quantity and the model's setters of the fields of that kind
// the sample farm has, and where one field reads what was set (none where
// the model moves what it is given: a walk order is renumbered, a total
// written scales what it totals).
//
// Kinds without a row: no field of a farm stores them. A change of head
// count and of live weight are the differences a view shows beside what
// the model makes; every total weight is a sum a view shows; a scaling
// percentage is applied once to the numbers it scales, each held to its
// own kind; a size on screen or paper is a setting of the program.
struct TKindFields
{
    TKindFields(TQuantityKind AKind, std::function<void(TFarm&, double)> ASet,
                std::function<double(TFarm&)> ARead = {})
        : Kind(AKind), Set(std::move(ASet)), Read(std::move(ARead))
    {}

    TQuantityKind Kind;
    std::function<void(TFarm&, double)> Set;
    std::function<double(TFarm&)> Read;
};

// The first of each mob's management events, one added where a mob has
// none.
template<class F> void ForEachMgteEvent(TFarm& Farm, F&& Do)
{
    ForEachMobOf(Farm, [&](TMob& Mob) {
        TMgteEvent* found = nullptr;
        for (TMobEvent* event : StoredEvents(Mob))
            if (!found)
                found = dynamic_cast<TMgteEvent*>(event);
        if (!found) {
            found = Mob.Events().AddEvent<TMgteEvent>();
            found->SetEventDate(IncMonth(Farm.Cal()->Run().StartDate(), 3));
        }
        Do(*found);
    });
}

TMgteEvent* FirstMgteEvent(TFarm& Farm)
{
    TMgteEvent* first = nullptr;
    ForEachMgteEvent(Farm, [&first](TMgteEvent& Event) {
        if (!first)
            first = &Event;
    });
    return first;
}

TBlock& FirstBlock(TFarm& Farm)
{
    return *Farm.Plans().ActualOrPlan()->Blocks().Blocks(0);
}

const std::vector<TKindFields>& KindFields()
{
    static const std::vector<TKindFields> rows{
        {qkHeadCount,
         [](TFarm& Farm, double Value) {
             const auto n = static_cast<std::int32_t>(Value);
             ForEachMobOf(Farm, [n](TMob& Mob) { Mob.Events().Initial().Adult().SetNumber(n); });
             ForEachEvent<TAcquire>(Farm, [n](TAcquire& Event) { Event.Adult().SetNumber(n); });
             ForEachEvent<TDisposeEvent>(Farm, [Value](TDisposeEvent& Event) {
                 if (Event.Sell().Verb() == svNumber)
                     Event.Sell().SetAmount(static_cast<float>(Value));
             });
             ForEachMating(Farm, [n](TMating& Mating) { Mating.Numbers().Mate().SetUserCount(n); });
         }},
        {qkLiveWeight,
         [](TFarm& Farm, double Value) {
             const auto w = static_cast<float>(Value);
             ForEachMobOf(Farm, [w](TMob& Mob) { Mob.Events().Initial().Adult().SetLiveWt(w); });
             ForEachEvent<TAcquire>(Farm, [w](TAcquire& Event) { Event.Adult().SetLiveWt(w); });
         }},
        {qkDailyGain,
         [](TFarm& Farm, double Value) {
             const std::vector<int> codes = RunCodes(Farm);
             ForEachMobOf(Farm, [&](TMob& Mob) {
                 for (const int code : codes)
                     Mob.SetBwg(code, static_cast<float>(Value));
             });
         }},
        {qkProductWeight,
         [](TFarm& Farm, double Value) {
             ForEachMobOf(Farm, [Value](TMob& Mob) {
                 Mob.Events().Initial().Adult().SetWoolWt(static_cast<float>(Value));
             });
         }},
        {qkCover,
         [](TFarm& Farm, double Value) {
             const std::vector<int> codes = RunCodes(Farm);
             const auto c = static_cast<float>(Value);
             ForEachPlan(Farm, [&](TPlan& Plan) {
                 Plan.Blocks().SetInitialCover(std::min(c, TPaddock::LargestInitialCover));
                 for (const int code : codes)
                     Plan.Cover().Events().SetCoverByEndMonth(code, 0, c);
             });
             for (const int code : codes)
                 Farm.Target().SetTargetCover(code, c);
             ForEachFeed(Farm, [c](TFeed& Feed) { Feed.SetResidual(c); });
         }},
        {qkGrowthRate,
         [](TFarm& Farm, double Value) {
             const std::vector<int> codes = RunCodes(Farm);
             ForEachBlock(Farm, [&](TBlock& Block) {
                 for (const int code : codes)
                     Block.SetPGRBase(code, 0, static_cast<float>(Value));
             });
         }},
        {qkArea,
         [](TFarm& Farm, double Value) {
             ForEachBlock(Farm, [Value](TBlock& Block) {
                 Block.Paddocks().SetArea(static_cast<float>(Value));
                 for (int i = 0; i < Block.Crops().Count(); ++i)
                     Block.Crops().Crops(i)->SetArea(static_cast<float>(Value));
                 for (int i = 0; i < Block.Nitrogen().Count(); ++i)
                     Block.Nitrogen().Nitrogen(i)->SetArea(static_cast<float>(Value));
             });
         }},
        {qkFeedAmount,
         [](TFarm& Farm, double Value) {
             const std::vector<int> codes = RunCodes(Farm);
             const auto a = static_cast<float>(Value);
             ForEachPlan(Farm, [&](TPlan& Plan) {
                 for (int i = 0; i < Plan.Supps().Count(); ++i) {
                     TSupplement& supp = *Plan.Supps().Supps(i);
                     supp.SetOpenOnHand(a);
                     for (const int code : codes) {
                         supp.SetFedOut(code, false, a);
                         supp.SetBought(code, a);
                     }
                 }
             });
         }},
        {qkUnitSize,
         [](TFarm& Farm, double Value) {
             ForEachFeed(Farm, [Value](TFeed& Feed) { Feed.SetUnitSize(static_cast<float>(Value)); });
         }},
        {qkYield,
         [](TFarm& Farm, double Value) {
             ForEachFeed(Farm, [Value](TFeed& Feed) { Feed.SetDefYield(static_cast<float>(Value)); });
         }},
        {qkPercent,
         [](TFarm& Farm, double Value) {
             const auto p = static_cast<float>(Value);
             ForEachFeed(Farm, [p](TFeed& Feed) {
                 Feed.SetDM(p);
                 Feed.SetUtilisation(p);
                 Feed.SetDigestibility(p);
             });
             for (int i = 0; i < Farm.Utilisations().Count(); ++i)
                 for (int month = 1; month <= 12; ++month)
                     Farm.Utilisations().Utilisation(i)->SetByMonth(month, p);
             for (const int code : {0, 1, 2})
                 for (int range = 1; range <= 6; ++range)
                     Farm.DressingOut().Items(code).SetPct(range, p);
             ForEachMating(Farm, [p](TMating& Mating) {
                 Mating.Birth().SetTailLossUser(p);
                 Mating.Wean().SetWeanLossUser(p);
             });
         }},
        {qkYoungPercent,
         [](TFarm& Farm, double Value) {
             const auto p = static_cast<float>(Value);
             ForEachMating(Farm, [p](TMating& Mating) {
                 Mating.Mate().SetPregPctUser(p);
                 Mating.Birth().SetTailPctUser(p);
                 Mating.Wean().SetWeanPctUser(p);
             });
         }},
        {qkPrice,
         [](TFarm& Farm, double Value) {
             const auto p = static_cast<float>(Value);
             ForEachFeed(Farm, [p](TFeed& Feed) {
                 Feed.SetCashPrice(p);
                 Feed.SetCostHa(p);
                 Feed.SetCostUnit(p);
             });
         }},
        {qkEnergy,
         [](TFarm& Farm, double Value) {
             const auto e = static_cast<float>(Value);
             ForEachFeed(Farm, [e](TFeed& Feed) { Feed.SetMD(e); });
             for (int i = 0; i < Farm.Pastures().Count(); ++i)
                 for (int month = 1; month <= 12; ++month) {
                     TPasture& pasture = *Farm.Pastures().Pasture(i);
                     pasture.SetQualGreen(month, e);
                     pasture.SetQualStem(month, e);
                     pasture.SetQualDead(month, e);
                 }
         }},
        {qkNitrogenRate,
         [](TFarm& Farm, double Value) {
             ForEachBlock(Farm, [Value](TBlock& Block) {
                 for (int i = 0; i < Block.Nitrogen().Count(); ++i)
                     Block.Nitrogen().Nitrogen(i)->SetRate(static_cast<float>(Value));
             });
         }},
        {qkNitrogenResponse,
         [](TFarm& Farm, double Value) {
             ForEachBlock(Farm, [Value](TBlock& Block) {
                 for (int i = 0; i < Block.Nitrogen().Count(); ++i)
                     Block.Nitrogen().Nitrogen(i)->SetResponse(static_cast<float>(Value));
             });
         }},
        {qkDays,
         [](TFarm& Farm, double Value) {
             const auto d = static_cast<std::int32_t>(Value);
             ForEachFeed(Farm, [d](TFeed& Feed) { Feed.SetFeedDelay(d); });
             ForEachBlock(Farm, [d](TBlock& Block) {
                 for (int i = 0; i < Block.Nitrogen().Count(); ++i)
                     Block.Nitrogen().Nitrogen(i)->SetDays(d);
             });
         }},
        {qkFactorPercent,
         [](TFarm& Farm, double Value) {
             ForEachMobOf(Farm, [Value](TMob& Mob) {
                 Mob.SetAdjustMatureWt(static_cast<float>(Value / 100));
                 if (auto* sheep = dynamic_cast<TSheep*>(&Mob))
                     sheep->SetAdjustWool(static_cast<float>(Value / 100));
             });
         },
         [](TFarm& Farm) -> double {
             double read = -1;
             ForEachMobOf(Farm, [&read](TMob& Mob) {
                 if (read < 0)
                     read = Mob.AdjustMatureWt() * 100;
             });
             return read;
         }},
        {qkAgeMonths,
         [](TFarm& Farm, double Value) {
             ForEachMobOf(Farm, [Value](TMob& Mob) {
                 if (!Mob.MixedAge())
                     Mob.SetStartAge(static_cast<int>(Value));
             });
         }},
        {qkGrowthTotal,
         [](TFarm& Farm, double Value) {
             // As the growth table writes it: no further than its months'
             // rates can go.
             ForEachBlock(Farm, [Value](TBlock& Block) {
                 Block.SetAnnualPastureBase(
                     static_cast<float>(std::min<double>(Value, Block.LargestAnnualPastureBase())));
             });
         }},
        {qkScanIndex,
         // Sheep only: a farm read again drops a scanning index of cattle
         // or deer.
         [](TFarm& Farm, double Value) {
             ForEachSheepMating(Farm, [Value](TMating& Mating) {
                 Mating.Mate().SetBreedEfficUser(static_cast<float>(Value));
             });
         },
         [](TFarm& Farm) -> double {
             double read = -1;
             ForEachSheepMating(Farm, [&read](TMating& Mating) {
                 if (read < 0)
                     read = Mating.Mate().BreedEfficUser();
             });
             return read;
         }},
        {qkMoney,
         [](TFarm& Farm, double Value) {
             const auto m = static_cast<float>(Value);
             ForEachBlock(Farm, [m](TBlock& Block) {
                 for (int i = 0; i < Block.Crops().Count(); ++i) {
                     Block.Crops().Crops(i)->ProductionCostActual().SetValue(m);
                     Block.Crops().Crops(i)->RegrassingCostActual().SetValue(m);
                 }
                 for (int i = 0; i < Block.Nitrogen().Count(); ++i)
                     Block.Nitrogen().Nitrogen(i)->ActualCost().SetValue(m);
             });
         },
         [](TFarm& Farm) -> double { return FirstBlock(Farm).Nitrogen().Nitrogen(0)->ActualCost().Value(); }},
        {qkDoseRate,
         [](TFarm& Farm, double Value) {
             ForEachMgteEvent(Farm, [Value](TMgteEvent& Event) { Event.SetRate(static_cast<float>(Value)); });
         },
         [](TFarm& Farm) -> double { return FirstMgteEvent(Farm)->Rate(); }},
        {qkOrder,
         [](TFarm& Farm, double Value) {
             ForEachPlan(Farm, [Value](TPlan& Plan) {
                 TMasterPaddockList& paddocks = Plan.Cover().Paddocks();
                 while (paddocks.Count() < 2)
                     paddocks.AddItem()->SetArea(10);
                 paddocks.Paddocks(0)->SetWalkOrder(static_cast<int>(Value));
             });
         }},
        {qkYear,
         [](TFarm& Farm, double Value) {
             // As far as the run can go: its last month stays within the
             // year's limit.
             TCalendar& calendar = *Farm.Cal();
             const int was = calendar.Run().Start1Year();
             const int years = calendar.Run().LastCode() / 100 - was;
             const int year = Value < was ? static_cast<int>(Value) : static_cast<int>(Value) - years;
             calendar.Run().SetStart1Year(year);
             calendar.Display().SetStart1Year(year);
             Farm.MoveYear(year - was);
         }},
    };
    return rows;
}

// What a figure of the data dump may be: within its kind's limits, at
// least nothing where no kind bounds it above (a total of the whole farm,
// whose parts each keep to their kinds), of either sign where it is a
// difference or a balance, or a text.
struct TFigureRange
{
    double Min;
    double Max;
    bool Text = false;
};

TFigureRange Of(TQuantityKind Kind)
{
    const TNumberLimits limits = KindLimits(Kind);
    return {limits.Min, limits.Max};
}

constexpr double Endless = std::numeric_limits<double>::infinity();
constexpr TFigureRange AtLeastNothing{0, Endless};
constexpr TFigureRange EitherSign{-Endless, Endless};
constexpr TFigureRange Text{0, 0, true};

// A row of the dump's section by its first field, with the range of its
// figures column by column from the first (the last range serves the
// columns after it). A row of months ("Jul 12") is named "month"; rows
// with nothing in the first field are headings.
struct TDumpRow
{
    const char* Section;
    const char* Label;
    std::vector<TFigureRange> Columns;
};

const std::vector<TDumpRow>& DumpRows()
{
    static const std::vector<TDumpRow> rows{
        {"", "", {Text}},
        {"", "Version", {Text}},
        {"", "Farm Name", {Text}},
        {"", "Start Month", {{1, 12}}},
        {"", "Start Year", {Of(qkYear)}},
        {"", "Month Count", {{1, 12 * (LastRunYear - FirstRunYear + 1)}}},
        {"", "CapVal Pricing Month", {Text}},
        {"", "Farm Class", {Text}},
        {"", "Pasture Eaten (kgDM)", {AtLeastNothing}},
        {"", "Supplements Eaten (kgDM)", {AtLeastNothing}},
        {"", "Effective SU", {AtLeastNothing}},
        {"", "SU Beef", {AtLeastNothing}},
        {"", "SU Sheep", {AtLeastNothing}},
        {"", "SU Deer", {AtLeastNothing}},
        {"", "% Beef as Males", {Of(qkPercent)}},
        // What is shorn, sold and kept less what was bought and opened
        // with: a mob that loses weight or fleece produces less than nothing.
        {"", "Wool Produced", {EitherSign}},
        {"", "Velvet Produced", {AtLeastNothing}},
        {"", "Meat Produced Sheep", {EitherSign}},
        {"", "Meat Produced Beef", {EitherSign}},
        {"", "Meat Produced Deer", {EitherSign}},
        {"", "Block Count", {AtLeastNothing}},
        {"", "Enterprise Count", {AtLeastNothing}},
        {"", "Mob Count", {AtLeastNothing}},
        {"", "Species", {Text}},
        {"", "Block Areas", {Of(qkArea)}},
        {"", "Supplements Bought In", {AtLeastNothing}},
        {"", "Supplements Sold", {AtLeastNothing}},
        {"", "1 July Count Sheep", {AtLeastNothing}},
        {"", "1 July Count Beef", {AtLeastNothing}},
        {"", "1 July Count Deer", {AtLeastNothing}},
        {"", "1 Dec Count Total", {AtLeastNothing}},
        {"", "Urea N Applied", {AtLeastNothing}},

        {"PASTURE COVER", "Month (end)", {Text}},
        {"PASTURE COVER", "Start", {Of(qkCover)}},
        {"PASTURE COVER", "month", {Of(qkCover)}},

        {"PASTURE GROWTH RATES", "Month", {Text}},
        {"PASTURE GROWTH RATES", "month", {Of(qkGrowthRate)}},
        {"PASTURE GROWTH RATES", "Total", {Of(qkGrowthTotal)}},

        // Growth, the nitrogen's boost, both, the loss of potential, gross
        // growth and decay; then net growth and its standardised figure, a
        // day and over the month, which decay may take below nothing. All
        // are per hectare grazed, which a crop's area handed back part way
        // through a month makes more than any block grows a hectare.
        {"NET GROWTH", "", {Text}},
        {"NET GROWTH", "Month", {Text}},
        {"NET GROWTH", "kgDM/ha/d", {Text}},
        {"NET GROWTH",
         "month",
         {AtLeastNothing, AtLeastNothing, AtLeastNothing, AtLeastNothing, AtLeastNothing, AtLeastNothing,
          EitherSign}},
        {"NET GROWTH",
         "Total/ha",
         {AtLeastNothing, AtLeastNothing, AtLeastNothing, AtLeastNothing, AtLeastNothing, AtLeastNothing,
          EitherSign}},

        // The units, the total of the applications, then each application.
        {"NITROGEN", "", {Text}},
        {"NITROGEN", "Date", {Text}},
        {"NITROGEN", "Rate", {Text, Of(qkNitrogenRate)}},
        {"NITROGEN", "Response", {Text, Of(qkNitrogenResponse)}},
        {"NITROGEN", "Duration", {Text, Of(qkDays)}},
        {"NITROGEN", "Area", {Text, AtLeastNothing, Of(qkArea)}},
        {"NITROGEN", "Amount", {Text, AtLeastNothing}},
        {"NITROGEN", "Cost", {Text, AtLeastNothing}},

        {"SUPPLEMENTS", "Supplement", {Text}},
        {"SUPPLEMENTS", "%DM", {Of(qkPercent)}},
        {"SUPPLEMENTS", "ME", {Of(qkEnergy)}},
        {"SUPPLEMENTS", "Open", {Of(qkFeedAmount)}},
        {"SUPPLEMENTS", "Buy", {AtLeastNothing}},
        {"SUPPLEMENTS", "Prod.", {AtLeastNothing}},
        {"SUPPLEMENTS", "Sell", {AtLeastNothing}},
        {"SUPPLEMENTS", "Feed", {AtLeastNothing}},
        // More fed than there was shows as a shortfall below nothing.
        {"SUPPLEMENTS", "Close", {EitherSign}},

        // Supply: standardised net growth, supplements, both; demand:
        // pasture, supplements, both; the difference.
        {"SUPPLY DEMAND", "", {Text}},
        {"SUPPLY DEMAND", "Date", {Text}},
        {"SUPPLY DEMAND",
         "month",
         {EitherSign, AtLeastNothing, EitherSign, AtLeastNothing, AtLeastNothing, AtLeastNothing,
          EitherSign}},
        {"SUPPLY DEMAND",
         "Average",
         {EitherSign, AtLeastNothing, EitherSign, AtLeastNothing, AtLeastNothing, AtLeastNothing,
          EitherSign}},
        {"SUPPLY DEMAND",
         "Total",
         {EitherSign, AtLeastNothing, EitherSign, AtLeastNothing, AtLeastNothing, AtLeastNothing,
          EitherSign}},
        {"SUPPLY DEMAND",
         "Total/ha",
         {EitherSign, AtLeastNothing, EitherSign, AtLeastNothing, AtLeastNothing, AtLeastNothing,
          EitherSign}},

        {"STOCK RECONCILIATION", "Month (end)", {Text}},
        {"STOCK RECONCILIATION", "month", {AtLeastNothing}},
    };
    return rows;
}

// "Jul 12" or " Sept 12": a month's row.
bool IsMonthLabel(const QString& Label)
{
    static const QRegularExpression month(QStringLiteral("^[A-Z][a-z]{2,3} \\d\\d$"));
    return month.match(Label).hasMatch();
}

const TDumpRow* FindDumpRow(const QString& Section, const QString& Label)
{
    const QString name = IsMonthLabel(Label) ? QStringLiteral("month") : Label;
    for (const TDumpRow& row : DumpRows())
        if (Section == QLatin1String(row.Section) && name == QLatin1String(row.Label))
            return &row;
    return nullptr;
}

// The figures of the plans' data dumps, plan after plan.
QStringList DumpLines(TFarm& Farm)
{
    QStringList lines;
    ForEachPlan(Farm, [&](TPlan& Plan) {
        TDataDump dump;
        dump.FillCSV(Plan);
        lines << dump.Lines();
    });
    return lines;
}

class FarmAtLimits : public StandardFarm
{
protected:
    // Every figure of the dump is a number within its range as printed
    // (within half a unit of its last place of the limits), and every text
    // where a text belongs: a run that could not follow its covers shows
    // growth beyond any block's or blanks, one that lost more than its
    // animals weigh shows weights below nothing.
    static void ExpectFiguresWithin(const QStringList& Lines, const QString& Where)
    {
        static const QRegularExpression caption(QStringLiteral("^\\*\\*\\* (.*) \\*\\*\\*$"));
        QString section;
        int bad = 0;
        auto fail = [&](const QString& Line, const QString& Why) {
            if (++bad <= 3)
                ADD_FAILURE() << Where.toStdString() << ": " << section.toStdString() << " \""
                              << Line.toStdString() << "\": " << Why.toStdString();
        };
        for (const QString& line : Lines) {
            if (line.trimmed().isEmpty())
                continue;
            if (const QRegularExpressionMatch match = caption.match(line); match.hasMatch()) {
                section = match.captured(1);
                continue;
            }
            const QStringList fields = line.split(QLatin1Char(','));
            const TDumpRow* row = FindDumpRow(section, fields.front().trimmed());
            if (!row) {
                fail(line, QStringLiteral("a row of no known range"));
                continue;
            }
            for (qsizetype f = 1; f < fields.size(); ++f) {
                const QString field = fields[f].trimmed();
                const TFigureRange& range =
                    row->Columns[std::min<std::size_t>(f - 1, row->Columns.size() - 1)];
                if (range.Text || field.isEmpty())
                    continue;
                bool ok = false;
                const double value = field.toDouble(&ok);
                const qsizetype point = field.indexOf(QLatin1Char('.'));
                const double half = 0.5 * std::pow(10.0, point < 0 ? 0 : -(field.size() - point - 1));
                if (!ok || !std::isfinite(value))
                    fail(line, QStringLiteral("\"%1\" is no figure").arg(field));
                else if (value < range.Min - half || value > range.Max + half)
                    fail(
                        line,
                        QStringLiteral("%1 is not within %2 to %3").arg(field).arg(range.Min).arg(range.Max));
            }
        }
    }

    // Every weight of a mob's periods that hold animals, and of their young,
    // lies within the live-weight kind, or up to the mob's own mature
    // weight where a mob set at twice its class's is heavier.
    static void ExpectWeightsWithin(TFarm& Farm, const QString& Where)
    {
        int bad = 0;
        ForEachMobOf(Farm, [&](TMob& Mob) {
            const double most = std::max(KindLimits(qkLiveWeight).Max, static_cast<double>(Mob.MatureLwt()));
            TMobPeriodList& periods = Mob.MobPeriods();
            for (int i = 0; i < periods.Count(); ++i) {
                const TMobPeriod& period = *periods.Periods(i);
                std::vector<float> weights;
                if (period.Any())
                    weights = {period.StartLiveWt(), period.EndLiveWt()};
                for (const TMobPeriodAge* young : {&period.OffspringMale(), &period.OffspringFemale()})
                    if (young->Number() > 0)
                        weights.insert(weights.end(), {young->StartLwt(), young->EndLwt()});
                for (const float weight : weights)
                    if (!(weight >= 0 && weight <= most) && ++bad <= 3)
                        ADD_FAILURE() << Where.toStdString() << ": " << Mob.Name().toStdString() << " weighs "
                                      << weight << " kg in the period from " << period.StartDateInt();
            }
        });
    }

    // The farm saved and opened again runs to the same figures.
    static void ExpectReopens(TFarm& Farm, const QString& Where)
    {
        const QStringList before = DumpLines(Farm);
        TStream stream;
        Farm.WriteStream(stream);
        TFarm read;
        try {
            TStream again(stream.Data());
            read.ReadStream(again);
        } catch (const std::exception& error) {
            ADD_FAILURE() << Where.toStdString() << ": the saved farm cannot be opened: " << error.what();
            return;
        }
        const QStringList after = DumpLines(read);
        EXPECT_EQ(after.size(), before.size()) << Where.toStdString();
        for (qsizetype i = 0; i < std::min(after.size(), before.size()); ++i)
            if (after[i] != before[i]) {
                ADD_FAILURE() << Where.toStdString() << ": reopened, \"" << before[i].toStdString()
                              << "\" reads \"" << after[i].toStdString() << "\"";
                break;
            }
    }

    // Every plan's data dump is made without an error, every figure of it
    // finite and within its range, every weight of a mob within its kind,
    // and no run told of a count or figure it could not hold.
    void ExpectRuns(TFarm& Farm, const QString& Where)
    {
        UserMessages.Clear();
        ForEachPlan(Farm, [&](TPlan& Plan) {
            TDataDump dump;
            try {
                dump.FillCSV(Plan);
            } catch (const std::exception& error) {
                ADD_FAILURE() << Where.toStdString() << ": the run failed: " << error.what();
                return;
            }
            ExpectFiguresWithin(dump.Lines(), Where);
            int bad = 0;
            for (const QString& line : dump.Lines())
                for (const QString& field : line.split(QLatin1Char(','))) {
                    const QString text = field.trimmed().toLower();
                    if (text.contains(QLatin1String("nan")) || text.contains(QLatin1String("inf")))
                        if (++bad == 1)
                            ADD_FAILURE() << Where.toStdString() << ": \"" << line.toStdString() << "\"";
                }
        });
        ExpectWeightsWithin(Farm, Where);
        for (int i = 0; i < UserMessages.Count(); ++i) {
            const QString& message = UserMessages.Messages(i).Content();
            EXPECT_FALSE(message.contains(QLatin1String("beyond")) ||
                         message.contains(QLatin1String("overflow"), Qt::CaseInsensitive))
                << Where.toStdString() << ": " << message.toStdString();
        }
    }
};

} // namespace

// Each kind at its most and its least, one kind at a time: the farm still
// runs.
TEST_F(FarmAtLimits, EachKindAtItsLimitsStillRuns)
{
    for (const TKindFields& row : KindFields()) {
        const TNumberLimits limits = KindLimits(row.Kind);
        for (const double value : {limits.Max, limits.Min}) {
            const std::unique_ptr<TFarm> farm = MakeSampleWithEverything();
            row.Set(*farm, value);
            const QString where = KindName(row.Kind) + QStringLiteral(" at ") + QString::number(value);
            if (row.Read) {
                EXPECT_FLOAT_EQ(static_cast<float>(row.Read(*farm)), static_cast<float>(value))
                    << where.toStdString();
            }
            ExpectRuns(*farm, where);
            // The farm at either end of any kind saves and reopens alike.
            ExpectReopens(*farm, where);
        }
    }
}

// Every kind at its most at once, and every kind at its least.
TEST_F(FarmAtLimits, EveryKindAtItsLimitsAtOnceStillRuns)
{
    for (const bool most : {true, false}) {
        const std::unique_ptr<TFarm> farm = MakeSampleWithEverything();
        for (const TKindFields& row : KindFields()) {
            const TNumberLimits limits = KindLimits(row.Kind);
            row.Set(*farm, most ? limits.Max : limits.Min);
        }
        const QString where =
            most ? QStringLiteral("every kind at its most") : QStringLiteral("every kind at its least");
        ExpectRuns(*farm, where);
        ExpectReopens(*farm, where);
    }
}
