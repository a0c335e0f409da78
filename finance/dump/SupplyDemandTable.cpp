#include "finance/dump/SupplyDemandTable.h"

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

using TSDTable = TSupplyDemandTable;

const char* const SupplyDenomTexts[] = {"Daily kgDM/ha (grazing area)", "Daily kgDM/ha (total area)",
                                        "Daily kgDM"};

const char* const SupplyDemandHeader[3][TSDTable::SupplyDemandCols] = {
    {"Date", "", "", "", "", "", "", ""},
    {"", "Supply", "", "", "Demand", "", "", "Difference"},
    {"", "Pasture", "Supplements", "Total", "Pasture", "Supplements", "Total", ""},
};

// Columns 1 to 7: pasture supply, supplements, their sum, demand on pasture,
// supplements, total demand, and the pasture's surplus, daily by Denom.
std::array<double, TSDTable::SupplyDemandCols> SupplyDemandValues(const TModelData& Model,
                                                                  const TDemandData& Demand, TAreaDenom Denom)
{
    const double p = Model.Feed().NetGrowthStdDM().DailyPerHa(Denom);
    const TDMField& dm = Demand.StockOnFarm().DM();
    const double s = dm.Supp().DailyPerHa(Denom);
    const double n = dm.Net().DailyPerHa(Denom);
    const double d = dm.Demand().DailyPerHa(Denom);
    return {0, p, s, p + s, n, s, d, p - n};
}

} // namespace

TSupplyDemandTable::TSupplyDemandTable(TPlan& APlan, TAreaDenom ADenom)
    : TSupplyDemandTable(APlan.Model().Periods(), APlan.Periods(), APlan.Cal(), ADenom)
{}

TSupplyDemandTable::TSupplyDemandTable(TModelPeriodList& AModel, TFarmPeriodList& AFarm,
                                       const TCalendar* ACalendar, TAreaDenom ADenom)
    : FModel(AModel), FFarm(AFarm), FCalendar(ACalendar), FDenom(ADenom)
{}

void TSupplyDemandTable::Refresh()
{
    FDenomInForce = FDenom;
    if (FFarm.Display()->Data().Land().TotalArea().Daily() == 0)
        FDenomInForce = adNone;
    SetColCount(SupplyDemandCols);
    SetRowCount(tbColHeader, 3);
    SetRowCount(tbData, FCalendar ? FCalendar->Display().Months().Count() : 0);
    SetRowCount(tbTotal, 2);
}

TSupplyDemandSeries TSupplyDemandTable::PlotSeries()
{
    TSupplyDemandSeries series;
    float top = 10;
    float x = 0;
    const int monthCount = FCalendar ? FCalendar->Display().Months().Count() : 0;
    for (int i = 0; i < monthCount; ++i) {
        const int code = FCalendar->Display().Months().Months(i)->Code();
        TFarmPeriodSet& farm = *FFarm.MonthsByCode(code, 0);
        const auto values =
            SupplyDemandValues(FModel.MonthsByCode(code, 0)->Data(), farm.Data(), FDenomInForce);
        const auto supply = static_cast<float>(values[sdSupplyTotal]);
        const float x1 = x + static_cast<float>(farm.Days());
        series.Supply.push_back({x, x1, supply, supply});
        top = std::max(top, supply);
        x = x1;
    }
    TFarmPeriodSet& display = *FFarm.Display();
    x = 0;
    for (int i = 0; i < display.Count(); ++i) {
        const TFarmPeriod& period = *display.Periods(i);
        const TCompoundField& demand = period.Data().StockOnFarm().DM().Demand();
        const float y0 = demand.Start().DailyPerHa(FDenomInForce);
        const float y1 = demand.Finish().DailyPerHa(FDenomInForce);
        const float x1 = x + static_cast<float>(period.Days());
        series.Demand.push_back({x, x1, y0, y1});
        top = std::max({top, y0, y1});
        x = x1;
    }
    series.YMax = top * 1.1f;
    return series;
}

void TSupplyDemandTable::GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell)
{
    if (Band == tbColHeader) {
        if (Row == 0 && Col == 1)
            Cell.SetText(QStringLiteral("Standardised ") +
                         QString::fromLatin1(SupplyDenomTexts[FDenomInForce]));
        else
            Cell.SetText(QString::fromLatin1(SupplyDemandHeader[Row][Col]));
        return;
    }
    Cell.SetDecimals(1);
    if (Band == tbTotal) {
        if (Col == 0) {
            Cell.SetText(Row == 0                  ? QStringLiteral("Average")
                         : FDenomInForce == adNone ? QStringLiteral("Total")
                                                   : QStringLiteral("Total/ha"));
            return;
        }
        TDemandData& demand = FFarm.Display()->Data();
        double value = SupplyDemandValues(FModel.Display()->Data(), demand, FDenomInForce)
                           .at(static_cast<std::size_t>(Col));
        if (Row == 1) {
            value *= demand.Days();
            Cell.SetDecimals(0);
        }
        Cell.SetAsFloat(value);
        return;
    }
    const TMonth& month = *FCalendar->Display().Months().Months(Row);
    if (Col == 0) {
        Cell.SetText(month.ShortCaption());
        return;
    }
    Cell.SetBlankZero(true);
    const int code = month.Code();
    Cell.SetAsFloat(SupplyDemandValues(FModel.MonthsByCode(code, 0)->Data(),
                                       FFarm.MonthsByCode(code, 0)->Data(), FDenomInForce)
                        .at(static_cast<std::size_t>(Col)));
}
