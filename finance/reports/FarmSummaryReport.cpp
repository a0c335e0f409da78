/*
 * Builds the farm summary. Fill clears the earlier results, then reads each scenario's monthly
 * figures by month code and its whole-range totals through FiguresOf. The ratios are not stored:
 * the TSummaryFigures methods divide the stored totals when asked. A scenario that does not exist
 * keeps blank months and zero figures, so HasScenario is what tells a true zero from a missing
 * one.
 */
#include "finance/reports/FarmSummaryReport.h"

#include "finance/records/PlanFinancialData.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"

#include <cmath>

namespace {

// A divisor of 0 or less gives a missing value, so no ratio can come out as an infinity.
TReportValue Over(float Value, float Divisor)
{
    return Divisor > 0 ? TReportValue(Value / Divisor) : std::nullopt;
}

TSummaryFigures FiguresOf(const TReportScenario& Source)
{
    // Reading one list may run the model again and refill another's sets:
    // each list is read to the end before the next is asked.
    TSummaryFigures figures;
    const TPlanFinancialData& money = Source.Financial->Display()->Data();
    figures.GrossIncome = money.Revenue().Dollars();
    figures.GrossMargin = money.Margin().Dollars();
    // Kept as a plain number, because it is used only after the farm list below has been read.
    const float net = Source.Model->Display()->Data().Feed().NetGrowth().DailyPerGrazeHa();
    const TDemandData& farm = Source.Periods->Display()->Data();
    const TStockData& stock = farm.StockOnFarm();
    figures.Product =
        stock.CarcassWtChange() + stock.WoolWtChange() + stock.WoolShorn().Total() + stock.Velvet().Total();
    const TLandData& land = farm.Land();
    figures.Area = land.TotalArea().Daily() - land.CashCropArea().Daily();
    const float growth = land.PGRWithN();
    // Growth of 50 with net growth of 40 gives (50 - 40) * 100 / 50 = 20 per cent.
    figures.PastureLoss = growth > 0 ? (growth - net) * 100 / growth : 0;
    figures.DMEaten = stock.DM().Demand().Total();
    figures.PotentialDM = land.PGRAdjusted().Total();
    return figures;
}

} // namespace

TReportValue TSummaryFigures::PastureLossShown() const
{
    // Net growth at or above the potential gives a loss of 0 or less, which counts as missing.
    return PastureLoss > 0 ? TReportValue(PastureLoss) : std::nullopt;
}

TReportValue TSummaryFigures::ProductPerHa() const
{
    return Over(Product, Area);
}

TReportValue TSummaryFigures::MarginPerHa() const
{
    return Over(GrossMargin, Area);
}

TReportValue TSummaryFigures::MarginPerKgDM() const
{
    // The 100 turns dollars into cents: $500 over 10000 kg is 5 cents a kg.
    return Over(GrossMargin * 100, DMEaten);
}

TReportValue TSummaryFigures::MarginPerKgPotentialDM() const
{
    return Over(GrossMargin * 100, PotentialDM);
}

TReportValue TSummaryFigures::ConversionEfficiency() const
{
    return Over(DMEaten, Product);
}

TReportValue TSummaryFigures::IncomePerKgProduct() const
{
    return Over(GrossIncome, Product);
}

QString DollarText(float Value)
{
    // Whole dollars, halves to the even neighbour as every rounding here.
    const double dollars = std::nearbyint(static_cast<double>(Value));
    // The sign is taken from the rounded figure, so -0.4 reads "$0" and -12.6 reads "-$13".
    const QString digits = QString::number(std::fabs(dollars), 'f', 0);
    return (dollars < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

void TFarmSummaryReport::Fill(const TWholeFarmSources& Sources)
{
    const std::size_t months = Sources.Months().size();
    for (auto& scenario : FValues)
        for (auto& figure : scenario)
            figure.assign(months, std::nullopt);
    FFigures = {};
    FHas = {};
    for (const int scenario : {1, 0}) {
        const TReportScenario& source = Sources.Scenario(scenario == 0);
        if (!source.Exists())
            continue;
        FHas.at(static_cast<std::size_t>(scenario)) = true;
        auto& values = FValues.at(static_cast<std::size_t>(scenario));
        for (std::size_t m = 0; m < months; ++m) {
            const int code = Sources.Months()[m].Code;
            // Taken as a number before the farm periods are asked, since that may refill the
            // model's sets.
            const float modelCover = source.Model->MonthsByCode(code, 0)->Data().Pasture().FinishCover();
            const TDemandData& data = source.Periods->MonthsByCode(code, 0)->Data();
            values[smCover][m] = scenario == 0 ? modelCover : data.Land().TargetCover().Finish().PerGrazeHa();
            values[smGrowth][m] = data.Land().PGRWithN();
            values[smDemand][m] = data.StockOnFarm().DM().Demand().DailyPerGrazeHa();
        }
        FFigures.at(static_cast<std::size_t>(scenario)) = FiguresOf(source);
    }
    FPlots.Fill(Sources);
}
