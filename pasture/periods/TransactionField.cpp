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

void TTransactionField::Scale(float Factor)
{
    FCount *= Factor;
    FTotLiveWt *= Factor;
    FTotCarcassWt *= Factor;
    FTotWoolWt *= Factor;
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

void TTransactionField::CopyFrom(const TPeriodField& X)
{
    const auto& x = static_cast<const TTransactionField&>(X);
    FCount = x.FCount;
    FTotLiveWt = x.FTotLiveWt;
    FTotCarcassWt = x.FTotCarcassWt;
    FTotWoolWt = x.FTotWoolWt;
}

void TTransactionField::KeepFirst(float ADays)
{
    if (FIsInitial)
        return;
    const float days = Days();
    Scale(days > 0 ? ADays / days : 0);
}

void TTransactionField::KeepLast(float ADays)
{
    if (FIsFinal)
        return;
    const float days = Days();
    Scale(days > 0 ? ADays / days : 0);
}

void TTransactionField::Clear()
{
    FCount = 0;
    FTotLiveWt = 0;
    FTotCarcassWt = 0;
    FTotWoolWt = 0;
}
