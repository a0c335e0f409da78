/*
 * Reaches through the model's period lists for single figures, so that callers need none of those
 * types.
 */
#include "lite/standard/ShowdayResults.h"

#include "core/farm/Plan.h"
#include "finance/records/PlanFinancialData.h"
#include "livestock/Enterprise.h"
#include "pasture/periods/FarmPeriodList.h"

float PlanGrossMargin(TPlan& Plan)
{
    return Plan.FinancialPeriods().All()->Data().Margin().Dollars();
}

float EnterpriseDailyDemand(TEnterprise& Enterprise, int MonthCode)
{
    TFarmPeriodSet* month = Enterprise.Periods().MonthsByCode(MonthCode, 0);
    // A month without a period set reads as no demand.
    return month ? month->Data().StockOnFarm().DM().Demand().Daily() : 0;
}
