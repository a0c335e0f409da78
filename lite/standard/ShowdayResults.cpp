#include "lite/standard/ShowdayResults.h"

// The plan's financial run and the enterprises' farm periods are not part
// of the model yet: until they are, a plan reads no margin and an enterprise
// no demand.

float PlanGrossMargin(TPlan& /*Plan*/)
{
    return 0;
}

float EnterpriseDailyDemand(TEnterprise& /*Enterprise*/, int /*MonthCode*/)
{
    return 0;
}
