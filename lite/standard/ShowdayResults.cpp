#include "lite/standard/ShowdayResults.h"

#include "core/farm/Plan.h"
#include "finance/records/PlanFinancialData.h"

float PlanGrossMargin(TPlan& Plan)
{
    return Plan.FinancialPeriods().All()->Data().Margin().Dollars();
}

// The enterprises' farm periods are not part of the model yet: until they
// are, an enterprise reads no demand.
float EnterpriseDailyDemand(TEnterprise& /*Enterprise*/, int /*MonthCode*/)
{
    return 0;
}
