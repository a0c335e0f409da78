/*
 * Adds plain dollar amounts and divides one by its parent record's dry matter, giving 0 unless
 * that is positive.
 */
#include "finance/records/FinancialData.h"

void TFinancialParameter::AddFrom(const TFinancialParameter& X, bool /*Adjacent*/)
{
    FDollars += X.Dollars();
}

float TFinancialParameter::DollarsPerKgDM() const
{
    const float dm = DM();
    return dm > 0 ? FDollars / dm : 0;
}
