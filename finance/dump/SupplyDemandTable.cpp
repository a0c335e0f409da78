/*
 * Fills the rows of a table that sets daily pasture and supplement supply against the stock's
 * demand, month by month, with an average and a total below. Refresh settles the denominator and
 * the row counts, and GetCell then answers one cell at a time from them, so Refresh has to run
 * before cells are read. For a figure, Values works out the whole row from one model period and
 * one farm period, and GetCell picks the column.
 */
#include "finance/dump/SupplyDemandTable.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"

#include <array>

namespace {

constexpr int TableCols = 8;

const char* const DenomTexts[] = {"Daily kgDM/ha (grazing area)", "Daily kgDM/ha (total area)", "Daily kgDM"};

const char* const SupplyDemandHeader[3][TableCols] = {
    {"Date", "", "", "", "", "", "", ""},
    {"", "Supply", "", "", "Demand", "", "", "Difference"},
    {"", "Pasture", "Supplements", "Total", "Pasture", "Supplements", "Total", ""},
};

// Columns 1 to 7: pasture supply, supplements, their sum, demand on pasture,
// supplements, total demand, and the pasture's surplus, daily by Denom.
std::array<double, TableCols> Values(const TModelData& Model, const TDemandData& Demand, TAreaDenom Denom)
{
    // The same s stands on both sides, so the difference p - n compares pasture alone. With p 20,
    // s 5 and n 18, supply totals 25 and the difference is 2. The leading 0 only fills the date
    // column's place.
    const double p = Model.Feed().NetGrowthStdDM().DailyPerHa(Denom);
    const TDMField& dm = Demand.StockOnFarm().DM();
    const double s = dm.Supp().DailyPerHa(Denom);
    const double n = dm.Net().DailyPerHa(Denom);
    const double d = dm.Demand().DailyPerHa(Denom);
    return {0, p, s, p + s, n, s, d, p - n};
}

} // namespace

void TSupplyDemandTable::Refresh()
{
    FDenomInForce = FDenom;
    // Without land there is nothing to divide by. FDenom keeps what was asked, so a later Refresh
    // can return to it once the farm has area.
    if (FPlan.Periods().Display()->Data().Land().TotalArea().Daily() == 0)
        FDenomInForce = adNone;
    SetColCount(TableCols);
    SetRowCount(tbColHeader, 3);
    SetRowCount(tbData, FPlan.Cal() ? FPlan.Cal()->Display().Months().Count() : 0);
    SetRowCount(tbTotal, 2);
}

void TSupplyDemandTable::GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell)
{
    if (Band == tbColHeader) {
        if (Row == 0 && Col == 1)
            Cell.SetText(QStringLiteral("Standardised ") + QString::fromLatin1(DenomTexts[FDenomInForce]));
        else
            Cell.SetText(QString::fromLatin1(SupplyDemandHeader[Row][Col]));
        return;
    }
    TModelPeriodList& model = FPlan.Model().Periods();
    TFarmPeriodList& farm = FPlan.Periods();
    Cell.SetDecimals(1);
    if (Band == tbTotal) {
        if (Col == 0) {
            Cell.SetText(Row == 0                  ? QStringLiteral("Average")
                         : FDenomInForce == adNone ? QStringLiteral("Total")
                                                   : QStringLiteral("Total/ha"));
            return;
        }
        TDemandData& demand = farm.Display()->Data();
        double value =
            Values(model.Display()->Data(), demand, FDenomInForce).at(static_cast<std::size_t>(Col));
        // The total is the daily mean times the days of the display period: 20 a day over 365 days
        // gives 7300.
        if (Row == 1) {
            value *= demand.Days();
            Cell.SetDecimals(0);
        }
        Cell.SetAsFloat(value);
        return;
    }
    const TMonth& month = *FPlan.Cal()->Display().Months().Months(Row);
    if (Col == 0) {
        Cell.SetText(month.ShortCaption());
        return;
    }
    // Set only for month cells, as the total band has returned by now: a zero month is left empty,
    // a zero average is written 0.0.
    Cell.SetBlankZero(true);
    const int code = month.Code();
    Cell.SetAsFloat(
        Values(model.MonthsByCode(code, 0)->Data(), farm.MonthsByCode(code, 0)->Data(), FDenomInForce)
            .at(static_cast<std::size_t>(Col)));
}
