#include "pasture/periods/PeriodField.h"

#include "pasture/periods/PeriodData.h"

float TPeriodField::Days() const
{
    return FData->Days();
}

TDateTime TPeriodField::StartDate() const
{
    return FData->StartDate();
}

TDateTime TPeriodField::EndDate() const
{
    return FData->EndDate();
}
