#include "core/app/QuantityKind.h"

#include "core/calendar/RunYears.h"
#include "core/stream/Errors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TKindRow
{
    TQuantityKind Kind;
    const char* Name;
    double Min;
    double Max;
};

// One row a kind, in the unit the model keeps; why each limit, beside it.
constexpr std::array<TKindRow, QuantityKindCount> KindTable{{
    // The largest stations run some tens of thousands of head in a mob; a
    // million leaves room, and what a run makes of it (young, several a
    // dam, and the tallies of dams and young over a year) stays far within
    // 32 bits.
    {qkHeadCount, "head count", 0, 1e6},
    // An adjustment moves a mob's number by no more than a mob holds.
    {qkHeadChange, "change of head count", -1e6, 1e6},
    // The heaviest bulls weigh some 1,200 kg a head.
    {qkLiveWeight, "live weight", 0, 2000},
    // A weighing or adjustment moves a live weight by no more than one.
    {qkWeightChange, "change of live weight", -2000, 2000},
    // The mob run holds a month's gain within these, kg a head a day:
    // cattle gain at most some 2 kg a day.
    {qkDailyGain, "daily gain", -5, 2.5},
    // A fleece weighs some 5 kg and velvet a few kg a head.
    {qkProductWeight, "wool or velvet weight", 0, 100},
    // The kilograms of a whole mob or event: a million head of the most a
    // head weighs.
    {qkWeightTotal, "total weight", 0, 2e9},
    // Pasture seldom passes 6,000 kg DM/ha. A paddock keeps its initial
    // cover below 10,000, and the pasture model follows covers up to there
    // (far above, the growth it must find to reach them passes any
    // block's rate).
    {qkCover, "pasture cover", 0, 9999.9},
    // A block keeps its growth rates below 1,000 kg DM/ha a day; pasture
    // grows at most some 150.
    {qkGrowthRate, "growth rate", 0, 999.9},
    // kg DM/ha grown over the months shown: the most rate over the longest
    // run a calendar holds.
    {qkGrowthTotal, "pasture grown", 0, 1e8},
    // The largest stations hold a few million hectares.
    {qkArea, "area", 0, 1e7},
    // A supplement's units a month (bales, tonnes): ten million, ten
    // thousand tonnes even when counted in kilograms, where a large farm
    // feeds out some hundreds. The model keeps an amount in single
    // precision, which holds every whole unit only to some sixteen million:
    // past that, what is kept is not what was typed.
    {qkFeedAmount, "amount of feed", 0, 1e7},
    // The kilograms a unit of feed holds: a big bale is some 300, a
    // truckload some 30,000.
    {qkUnitSize, "size of a unit of feed", 0, 1e6},
    // A crop's yield in its feed's units a hectare: a thousand tonnes a
    // hectare even when counted in kilograms, where crops give some 20.
    {qkYield, "yield", 0, 1e6},
    // A share of a whole: dry matter, utilisation, digestibility, losses.
    {qkPercent, "percentage", 0, 100},
    // Young to a hundred dams: a dam bears at most some four young, and the
    // mating's own figures keep within ten.
    {qkYoungPercent, "percentage of young", 0, 1000},
    // Young to a hundred dams for each kilogram of a dam's weight, which a
    // mating keeps within 20.
    {qkScanIndex, "scanning index", 0, 20},
    // A mob's own figure as a share of its class's (its mature or fleece
    // weight): twice at most, as the mob keeps it.
    {qkFactorPercent, "percentage of the class's figure", 0, 200},
    // A scaling by ten thousand times is beyond any farm already; what it
    // scales is held to its own kind besides.
    {qkScalePercent, "scaling percentage", 0, 1e6},
    // A price or cost a unit (a kilogram, a head, a hectare, a tonne).
    {qkPrice, "price or cost", 0, 1e9},
    // A sum of money: a thousand times the most a unit costs, times a
    // thousand again.
    {qkMoney, "amount of money", 0, 1e15},
    // Feeds hold 8 to 14 MJ ME a kilogram of dry matter; fat, the richest,
    // some 37.
    {qkEnergy, "energy", 0, 50},
    // An application keeps its rate below 100 kg N/ha; a dressing is some
    // 30 to 60.
    {qkNitrogenRate, "nitrogen rate", 0, 99.9},
    // An application keeps its response below 100 kg DM a kg of nitrogen;
    // pasture answers with 5 to 25.
    {qkNitrogenResponse, "nitrogen response", 0, 99.9},
    // A treatment's dose, ml or g a head: a drench is some 10, a bolus a
    // few hundred.
    {qkDoseRate, "dose", 0, 1e4},
    // Days of a withholding, a lactation, a crop or an application: ten
    // years leave room.
    {qkDays, "number of days", 0, 3650},
    // A mob's age, which is below 0 for one born after the run starts: a
    // hundred years either way.
    {qkAgeMonths, "age in months", -1200, 1200},
    // The years a run lies within, for which its monthly values are kept.
    {qkYear, "year", FirstRunYear, LastRunYear},
    // A place in an order, as of paddocks on a farm walk.
    {qkOrder, "place in order", 0, 1e6},
    // Text sizes and row heights in points, and a graph's height in rows.
    {qkDisplaySize, "size on screen or paper", 1, 1000},
}};

constexpr bool KindTableInOrder()
{
    for (std::size_t i = 0; i < KindTable.size(); ++i)
        if (static_cast<std::size_t>(KindTable[i].Kind) != i)
            return false;
    return true;
}
static_assert(KindTableInOrder(), "a kind's row is found by its value");

const TKindRow& Row(TQuantityKind Kind)
{
    return KindTable.at(static_cast<std::size_t>(Kind));
}

} // namespace

TNumberLimits KindLimits(TQuantityKind Kind)
{
    const TKindRow& row = Row(Kind);
    return {row.Min, row.Max};
}

QString KindName(TQuantityKind Kind)
{
    return QString::fromLatin1(Row(Kind).Name);
}

TNumberLimits KindLimits(TQuantityKind Kind, double Factor)
{
    const TKindRow& row = Row(Kind);
    const double a = row.Min * Factor;
    const double b = row.Max * Factor;
    return {std::min(a, b), std::max(a, b)};
}

double HeldToKind(TQuantityKind Kind, double Value)
{
    const TKindRow& row = Row(Kind);
    if (!(Value >= row.Min))
        return row.Min;
    return std::min(Value, row.Max);
}

TNumberLimits Within(const TNumberLimits& Outer, const TNumberLimits& Inner)
{
    return {std::max(Outer.Min, Inner.Min), std::min(Outer.Max, Inner.Max)};
}

bool WithinKind(TQuantityKind Kind, double Value)
{
    // The model keeps floats: a limit held in a float (99.9 as a float is a
    // little more) is within.
    const TKindRow& row = Row(Kind);
    return Value >= static_cast<float>(row.Min) && Value <= static_cast<float>(row.Max);
}

double LargestScaled(TQuantityKind Kind, double Whole, double LargestPart)
{
    const double most = Row(Kind).Max;
    if (!(LargestPart > 0) || !(Whole > 0))
        return most;
    // A part that floats take a hair past the most is held to it where it is
    // set.
    return most * Whole / LargestPart;
}

void CheckConverted(TQuantityKind Kind, const QString& Text, double Typed, double Converted)
{
    if (WithinKind(Kind, Converted))
        return;
    // The unit typed is the model's times Typed / Converted.
    const double factor = Converted != 0 && std::isfinite(Converted) ? Typed / Converted : 0;
    throw EConvertError(OutOfRangeMessage(Text, Typed, KindLimits(Kind, factor > 0 ? factor : 1)));
}
