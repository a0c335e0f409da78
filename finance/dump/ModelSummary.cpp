/*
 * Writes a plan's summary as lines of comma-separated text, in a fixed sequence from farm details
 * to nitrogen per hectare. GetCSV1 has the pasture model's periods run before it reads the stock's
 * feed figures, then walks enterprises, mobs, blocks and supplements, building totals as it goes.
 * MeanHead supplies the average head behind the beef share, and TFarmProductionData supplies the
 * wool, velvet and meat. The same displayed months drive the averages and the July and December
 * counts.
 */
#include "finance/dump/ModelSummary.h"

#include "core/app/NumberText.h"
#include "core/app/ProgramVersion.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "finance/dump/CSVText.h"
#include "finance/dump/FarmProductionData.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"

#include <stdexcept>

namespace {

// A stock unit eats 550 kg DM a year.
constexpr float SUDM = 550;

QString Number(const char* Format, double Value)
{
    return FormatFloat(QString::fromLatin1(Format), Value);
}

// A label and a total and per-hectare value.
QString TotalLine(const char* Label, double Total, double PerHa)
{
    return CSVLine({QString::fromLatin1(Label), Number("0", Total), Number("0.00", PerHa)});
}

} // namespace

// Weights each month's average number by its days, so long months count for more: 100 head over 30
// days and 200 over 31 give 9200 / 61, about 150.8. It uses the plan's calendar unchecked and
// relies on GetCSV1 having ruled out a null one.
float TModelSummary::MeanHead(TMob& Mob)
{
    const TMonthList& months = FPlan.Cal()->Display().Months();
    double headDays = 0;
    double days = 0;
    for (int m = 0; m < months.Count(); ++m) {
        const TMonth& month = *months.Months(m);
        const double monthDays = month.Days();
        headDays += static_cast<double>(Mob.MonthFigures(month.Code()).AvgNumber) * monthDays;
        days += monthDays;
    }
    // Without displayed months there are no days to divide by, and the mean is 0.
    return days > 0 ? static_cast<float>(headDays / days) : 0;
}

// A null farm or calendar throws before the first line is appended, so Lines is then unchanged.
void TModelSummary::GetCSV1(QStringList& Lines)
{
    TFarm* farm = FPlan.Farm();
    TCalendar* calendar = FPlan.Cal();
    if (!farm || !calendar)
        throw std::logic_error("The model summary needs a plan of a farm");
    const TMonthList& months = calendar->Display().Months();
    // An empty display range has no first month to take the code from, so the calendar's own start
    // code supplies the start month and year.
    const int firstCode = months.Count() > 0 ? months.Months(0)->Code() : calendar->Display().Start1Code();

    Lines << CSVLine({QStringLiteral("Version"), ProgramVersionText()});
    Lines << CSVLine({QStringLiteral("Farm Name"), farm->Name()});
    Lines << CSVLine({QStringLiteral("Start Month"), QString::number(MonthOfCode(firstCode))});
    Lines << CSVLine({QStringLiteral("Start Year"), QString::number(YearOfCode(firstCode))});
    Lines << CSVLine({QStringLiteral("Month Count"), QString::number(months.Count())});
    Lines << CSVLine({QStringLiteral("CapVal Pricing Month"), MonthCodeToStr(FPlan.CapValMonthCode())});
    Lines << CSVLine({QStringLiteral("Farm Class"), farm->FarmClassAsString()});
    Lines << QString();
    // Three fields with an empty first one, so the captions stand over the total and per-hectare
    // values that TotalLine writes after each label.
    Lines << QStringLiteral(",Total,Per Ha");

    // Pasture Eaten is the net demand less what the pasture model left
    // unmet, which the stock's periods hold once the model has run.
    FPlan.Model().Periods().ForceRun(false);
    // Must stay after the forced run above, or the deficit read here might not yet be the model's.
    const TStockData& stock = FPlan.Periods().Display()->Data().StockOnFarm();
    const TDMField& dm = stock.DM();
    // Casting the net demand makes the subtraction run in double. With a net demand of 500000 and
    // a deficit of 20000 the total is 480000.
    Lines << TotalLine("Pasture Eaten (kgDM)", static_cast<double>(dm.Net().Total()) - dm.Deficit().Total(),
                       static_cast<double>(dm.Net().PerTotalHa()) - dm.Deficit().PerTotalHa());
    Lines << TotalLine("Supplements Eaten (kgDM)", dm.Supp().Total(), dm.Supp().PerTotalHa());
    // Demand divided by the feed of one stock unit: 1100000 kg DM gives 2000 units. The species
    // lines below divide their own demand in the same way.
    Lines << TotalLine("Effective SU", dm.Demand().Total() / SUDM, dm.Demand().PerTotalHa() / SUDM);
    Lines << TotalLine("SU Beef", stock.DMBeef().Total() / SUDM, stock.DMBeef().PerTotalHa() / SUDM);
    Lines << TotalLine("SU Sheep", stock.DMSheep().Total() / SUDM, stock.DMSheep().PerTotalHa() / SUDM);
    Lines << TotalLine("SU Deer", stock.DMDeer().Total() / SUDM, stock.DMDeer().PerTotalHa() / SUDM);

    // Sums the mean head of the beef mobs, leaving out those grazed off. Mobs of sex sxHeifer go
    // into one sum and those of any other sex into the second, which is the share reported.
    TEnterpriseList& enterprises = FPlan.Enterprises();
    double heifers = 0;
    double others = 0;
    for (int e = 0; e < enterprises.Count(); ++e) {
        TEnterprise& enterprise = *enterprises.Enterprises(e);
        if (enterprise.Species() != spBeef)
            continue;
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& mob = *enterprise.Mobs().Mobs(m);
            if (mob.Ownership() == osGrazedOff)
                continue;
            (mob.Sex() == sxHeifer ? heifers : others) += MeanHead(mob);
        }
    }
    // 30 heifers and 90 others give 100 * 90 / 120 = 75. Without beef head the share is 0 rather
    // than a division by zero.
    const double males = heifers + others > 0 ? 100 * others / (heifers + others) : 0;
    Lines << CSVLine({QStringLiteral("% Beef as Males"), Number("0.00", males)});

    TFarmProductionData production;
    // The totals read below are filled by Build, so it has to come first.
    production.Build(FPlan);
    Lines << CSVLine({QStringLiteral("Wool Produced"), Number("0", production.TotWool())});
    Lines << CSVLine({QStringLiteral("Velvet Produced"), Number("0", production.TotVelvet())});
    Lines << CSVLine({QStringLiteral("Meat Produced Sheep"), Number("0", production.TotSheepMeat())});
    Lines << CSVLine({QStringLiteral("Meat Produced Beef"), Number("0", production.TotBeefMeat())});
    Lines << CSVLine({QStringLiteral("Meat Produced Deer"), Number("0", production.TotDeerMeat())});

    TBlockList& blocks = FPlan.Blocks();
    Lines << CSVLine({QStringLiteral("Block Count"), QString::number(blocks.Count())});
    Lines << CSVLine({QStringLiteral("Enterprise Count"), QString::number(enterprises.Count())});
    Lines << CSVLine({QStringLiteral("Mob Count"), QString::number(enterprises.MobCount())});
    Lines << CSVLine({QStringLiteral("Species"), FPlan.SpeciesList()});

    // One line with a field per block after the label, so its length varies with the block count.
    QStringList areas{QStringLiteral("Block Areas")};
    for (int b = 0; b < blocks.Count(); ++b)
        areas << Number("0.0", blocks.Blocks(b)->Area());
    Lines << CSVLine(areas);

    TSupplementList& supps = FPlan.Supps();
    // Three lists filled in step, one entry per supplement, so a column holds the same supplement
    // in all three lines. Only bought and sold start with a label; names gets its empty first
    // field when the line is written.
    QStringList names;
    QStringList bought{QStringLiteral("Supplements Bought In")};
    QStringList sold{QStringLiteral("Supplements Sold")};
    for (int s = 0; s < supps.Count(); ++s) {
        TSupplement& supp = *supps.Supps(s);
        const TFeed* feed = supp.Feed();
        // A supplement without a feed has no unit to show, so its own name follows the space
        // alone.
        names << (feed ? feed->UnitName() + QLatin1Char(' ') + feed->Name() : QLatin1Char(' ') + supp.Name());
        const TSuppPeriodSet& display = *supp.Periods().Display();
        // This feed is reported as 0 bought whatever its periods hold. The test is an exact match
        // on the feed's name, so renaming the feed would end the exception.
        bought << (feed && feed->Name() == QLatin1String("Colostrum/Milk")
                       ? QStringLiteral("0")
                       : Number("0.0", display.BoughtInclAuto()));
        sold << Number("0.0", display.Sold());
    }
    // Without supplements the line is empty.
    Lines << (names.isEmpty() ? QString() : QLatin1Char(',') + CSVLine(names));
    Lines << CSVLine(bought);
    Lines << CSVLine(sold);

    // July is kept per species, indexed by the species value, while December is one sum over all
    // species. Dairy head enters only the December sum.
    qint64 july[SpeciesCount] = {};
    qint64 december = 0;
    for (int e = 0; e < enterprises.Count(); ++e) {
        TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob& mob = *mobs.Mobs(m);
            for (int i = 0; i < months.Count(); ++i) {
                const int code = months.Months(i)->Code();
                const int calendarMonth = MonthOfCode(code);
                if (calendarMonth != 7 && calendarMonth != 12)
                    continue;
                // The head on the 1st is taken from the month's first period, not from a monthly
                // average. A mob without periods in that month adds 0.
                TMobPeriodSet& set = *mob.MobPeriods().GetMonthByCode(code, 0);
                const qint64 head = set.Count() > 0 ? set.Periods(0)->Number() : 0;
                if (calendarMonth == 12)
                    december += head;
                else if (mob.Species() != spDairy)
                    july[mob.Species()] += head;
            }
        }
    }
    Lines << CSVLine({QStringLiteral("1 July Count Sheep"), QString::number(july[spSheep])});
    Lines << CSVLine({QStringLiteral("1 July Count Beef"), QString::number(july[spBeef])});
    Lines << CSVLine({QStringLiteral("1 July Count Deer"), QString::number(july[spDeer])});
    Lines << CSVLine({QStringLiteral("1 Dec Count Total"), QString::number(december)});

    // Adds up the amounts of all blocks before dividing by the plan's total area: 9000 over 120 ha
    // gives 75.00. An area of 0 writes a plain 0 instead of dividing.
    double nitrogen = 0;
    for (int b = 0; b < blocks.Count(); ++b) {
        const TNitrogenList& list = blocks.Blocks(b)->Nitrogen();
        for (int i = 0; i < list.Count(); ++i)
            nitrogen += list.Nitrogen(i)->Amount();
    }
    const float area = FPlan.TotalArea();
    Lines << CSVLine(
        {QStringLiteral("Urea N Applied"), area > 0 ? Number("0.00", nitrogen / area) : QStringLiteral("0")});
}
