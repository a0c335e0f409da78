/*
 * Presents the pasture model's growth figures as a table with a row per displayed month and one
 * total row. Refresh runs the model's periods and sizes the bands; GetCell then fills one cell at
 * a time, taking its number from Values. Refresh has to come first, since GetCell neither runs the
 * model nor checks its indexes against the bands.
 */
#include "finance/dump/NetGrowthTable.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"

#include <array>

namespace {

// Shared by the header, Values and Refresh, so a new column has to be added in all of them.
constexpr int GrowthCols = 11;

// The header's three rows; the words of a column read down as one caption.
const char* const NetGrowthHeader[3][GrowthCols] = {
    {"Month", "kgDM/ha/d", "", "", "", "", "", "", "", "kgDM/ha", ""},
    {"kgDM/ha/d", "Rate of", " + Nitrogen", "Base + N", " - Loss of", "Gross", " - Decay", "Net",
     "Standardised", "Net", "Standardised"},
    {"", "Growth", "Boost", "", "Potential", "Growth", "", "Growth", "Net Growth", "Growth", "Net Growth"},
};

// Columns 1 to 10 of a row: the first eight from the daily figures, the
// last two from the figures over the period.
std::array<double, GrowthCols> Values(const TFeedData& Feed, bool Daily)
{
    // Daily switches only the columns read through this helper; the last two call PerGrazeHa
    // directly and stay period figures in every row.
    const auto rate = [Daily](const TSimpleField& Field) -> double {
        return Daily ? Field.DailyPerGrazeHa() : Field.PerGrazeHa();
    };
    const double growth = rate(Feed.RateOfGrowth());
    const double boost = rate(Feed.NBoost());
    const double gross = rate(Feed.GrossGrowth());
    // Index 0 is a placeholder for the caption column, so that Col indexes the array directly. The
    // loss is derived: growth 40, boost 5 and gross 38 give 45 - 38 = 7.
    return {0,
            growth,
            boost,
            growth + boost,
            growth + boost - gross,
            gross,
            rate(Feed.Decay()),
            rate(Feed.NetGrowth()),
            rate(Feed.NetGrowthStdDM()),
            Feed.NetGrowth().PerGrazeHa(),
            Feed.NetGrowthStdDM().PerGrazeHa()};
}

} // namespace

// Data rows match the displayed months one to one, which lets GetCell use Row as the month index.
// Without a calendar there are no data rows.
void TNetGrowthTable::Refresh()
{
    FPlan.Model().Periods().ForceRun(false);
    SetColCount(GrowthCols);
    SetRowCount(tbColHeader, 3);
    SetRowCount(tbData, FPlan.Cal() ? FPlan.Cal()->Display().Months().Count() : 0);
    SetRowCount(tbTotal, 1);
}

void TNetGrowthTable::GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell)
{
    if (Band == tbColHeader) {
        Cell.SetText(QString::fromLatin1(NetGrowthHeader[Row][Col]));
        return;
    }
    TModelPeriodList& periods = FPlan.Model().Periods();
    // Set before any SetAsFloat, which reads the flag while it builds the text.
    Cell.SetBlankZero(true);
    if (Band == tbTotal) {
        if (Col == 0)
            Cell.SetText(QStringLiteral("Total/ha"));
        else
            Cell.SetAsFloat(
                Values(periods.Display()->Data().Feed(), false).at(static_cast<std::size_t>(Col)));
        return;
    }
    const TMonth& month = *FPlan.Cal()->Display().Months().Months(Row);
    if (Col == 0) {
        Cell.SetText(month.ShortCaption());
        return;
    }
    // Daily rates get one decimal and the two period columns none. The total row skips this and
    // keeps the default of 0 decimals.
    Cell.SetDecimals(Col <= 8 ? 1 : 0);
    const TFeedData& feed = periods.MonthsByCode(month.Code(), 0)->Data().Feed();
    Cell.SetAsFloat(Values(feed, true).at(static_cast<std::size_t>(Col)));
}
