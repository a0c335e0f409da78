#include "finance/dump/NetGrowthTable.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"

#include <algorithm>
#include <array>

namespace {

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
std::array<double, GrowthCols> GrowthValues(const TFeedData& Feed, bool Daily)
{
    const auto rate = [Daily](const TSimpleField& Field) -> double {
        return Daily ? Field.DailyPerGrazeHa() : Field.PerGrazeHa();
    };
    const double growth = rate(Feed.RateOfGrowth());
    const double boost = rate(Feed.NBoost());
    const double gross = rate(Feed.GrossGrowth());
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

TNetGrowthTable::TNetGrowthTable(TPlan& APlan)
    : TNetGrowthTable(APlan.Model().Periods(), APlan.Periods(), APlan.Cal())
{}

TNetGrowthTable::TNetGrowthTable(TModelPeriodList& AModel, TFarmPeriodList& AFarm, const TCalendar* ACalendar)
    : FModel(AModel), FFarm(AFarm), FCalendar(ACalendar)
{}

void TNetGrowthTable::Refresh()
{
    FModel.ForceRun(false);
    SetColCount(GrowthCols);
    SetRowCount(tbColHeader, 3);
    SetRowCount(tbData, FCalendar ? FCalendar->Display().Months().Count() : 0);
    SetRowCount(tbTotal, 1);
}

TNetGrowthSeries TNetGrowthTable::PlotSeries()
{
    TNetGrowthSeries series;
    TFarmPeriodSet& farm = *FFarm.Display();
    for (int i = 0; i < farm.Count(); ++i)
        series.YMax = std::max(series.YMax, farm.Periods(i)->Data().Land().PGRWithN() * 1.1f);
    TModelPeriodSet& model = *FModel.Display();
    float x = 0;
    for (int i = 0; i < model.Count(); ++i) {
        const TModelPeriod& period = *model.Periods(i);
        const TFeedData& feed = period.Data().Feed();
        const float x1 = x + static_cast<float>(period.Days());
        series.Bars.push_back({x, x1, feed.RateOfGrowth().DailyPerGrazeHa() + feed.NBoost().DailyPerGrazeHa(),
                               feed.NetGrowth().DailyPerGrazeHa()});
        x = x1;
    }
    return series;
}

void TNetGrowthTable::GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell)
{
    if (Band == tbColHeader) {
        Cell.SetText(QString::fromLatin1(NetGrowthHeader[Row][Col]));
        return;
    }
    Cell.SetBlankZero(true);
    if (Band == tbTotal) {
        if (Col == 0)
            Cell.SetText(QStringLiteral("Total/ha"));
        else
            Cell.SetAsFloat(
                GrowthValues(FModel.Display()->Data().Feed(), false).at(static_cast<std::size_t>(Col)));
        return;
    }
    const TMonth& month = *FCalendar->Display().Months().Months(Row);
    if (Col == 0) {
        Cell.SetText(month.ShortCaption());
        return;
    }
    Cell.SetDecimals(Col <= 8 ? 1 : 0);
    const TFeedData& feed = FModel.MonthsByCode(month.Code(), 0)->Data().Feed();
    Cell.SetAsFloat(GrowthValues(feed, true).at(static_cast<std::size_t>(Col)));
}
