/*
 * Divides a transaction's total weights by its count for per-head figures, and subtracts another
 * transaction by adding it scaled with its prorated share negated, flags untouched.
 */
#include "pasture/periods/TransactionField.h"

namespace {

float PerHead(float Total, float Count)
{
    return Count > 0 ? Total / Count : 0;
}

} // namespace

float TTransactionField::LiveWt() const
{
    return PerHead(FTotLiveWt, FCount);
}

float TTransactionField::CarcassWt() const
{
    return PerHead(FTotCarcassWt, FCount);
}

float TTransactionField::WoolWt() const
{
    return PerHead(FTotWoolWt, FCount);
}

void TTransactionField::SubtractFrom(const TTransactionField& X)
{
    AddScaled(X, -Prorate(TSpanShare(Data()->Span(), X.Data()->Span())));
}
