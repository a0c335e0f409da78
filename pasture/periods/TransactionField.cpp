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

void TTransactionField::AddAdjacent(const TPeriodField& X, bool IsFirst, bool IsLast)
{
    if ((FIsInitial && !IsFirst) || (FIsFinal && !IsLast))
        return;
    AddScaled(static_cast<const TTransactionField&>(X), 1);
}

void TTransactionField::Clear()
{
    FCount = 0;
    FTotLiveWt = 0;
    FTotCarcassWt = 0;
    FTotWoolWt = 0;
}
