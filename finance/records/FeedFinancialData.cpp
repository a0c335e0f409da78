/*
 * Keeps the money of single feed kinds and works out the totals across them. The stored amounts of
 * a kind are cleared and added through one table of member pointers, while changes, revenue, costs
 * and margins are recalculated from them at each read. A derived getter writes its result into a
 * mutable field and returns a reference to that field, so a reference kept by a caller shows any
 * later recalculation.
 */
#include "finance/records/FeedFinancialData.h"

// Clear and AddFrom both walk this table, so a new stored amount must be listed here and the size
// raised, or it would be neither reset nor summed. The derived amounts stay out because their
// getters overwrite them.
const std::array<TFinancialParameter TFeedClassFinancialData::*, 8> TFeedClassFinancialData::Parameters{
    &TFeedClassFinancialData::FCapValStart, &TFeedClassFinancialData::FCapValEnd,
    &TFeedClassFinancialData::FProdCost1,   &TFeedClassFinancialData::FRegrassingCost,
    &TFeedClassFinancialData::FBuyCost,     &TFeedClassFinancialData::FCost,
    &TFeedClassFinancialData::FIncome,      &TFeedClassFinancialData::FInterest};

void TFeedClassFinancialData::Clear()
{
    for (const auto member : Parameters)
        (this->*member).Clear();
    FDMSold = 0;
}

void TFeedClassFinancialData::AddFrom(const TFeedClassFinancialData& X, bool Adjacent)
{
    // The opening and closing values are added too, so after consecutive periods they are sums,
    // not balances, until the caller sets them again.
    for (const auto member : Parameters)
        (this->*member).AddFrom(X.*member, Adjacent);
    FDMSold += X.FDMSold;
}

const TFinancialParameter& TFeedClassFinancialData::CapValChange() const
{
    FCapValChange.SetValue(FCapValEnd.Dollars() - FCapValStart.Dollars());
    return FCapValChange;
}

const TFinancialParameter& TFeedClassFinancialData::CapValMean() const
{
    FCapValMean.SetValue((FCapValStart.Dollars() + FCapValEnd.Dollars()) / 2);
    return FCapValMean;
}

const TFinancialParameter& TFeedClassFinancialData::Revenue() const
{
    FRevenue.SetValue(CapValChange().Dollars() + FIncome.Dollars());
    return FRevenue;
}

const TFinancialParameter& TFeedClassFinancialData::Margin() const
{
    // With a start of 100, an end of 130, income 50, cost 40 and interest 5, revenue is 80 and the
    // margin 35.
    FMargin.SetValue(Revenue().Dollars() - (FCost.Dollars() + FInterest.Dollars()));
    return FMargin;
}

void TFeedFinancialData::Clear()
{
    for (TFeedClassFinancialData* kind :
         {&FCashCrop, &FFeedCrop, &FConservation, &FBoughtFeed, &FNonCashCrop})
        kind->Clear();
    FNitrogenCost.Clear();
    FIntact = false;
}

void TFeedFinancialData::AddFrom(const TFeedFinancialData& X, bool Adjacent)
{
    FCashCrop.AddFrom(X.FCashCrop, Adjacent);
    FFeedCrop.AddFrom(X.FFeedCrop, Adjacent);
    FConservation.AddFrom(X.FConservation, Adjacent);
    FBoughtFeed.AddFrom(X.FBoughtFeed, Adjacent);
    FNonCashCrop.AddFrom(X.FNonCashCrop, Adjacent);
    FNitrogenCost.AddFrom(X.FNitrogenCost, Adjacent);
}

// Leaves out the non-cash-crop record, which would count the same feeds twice. The template can be
// defined here because its callers are all in this source.
template<class TRead> float TFeedFinancialData::SumOfKinds(TRead Read) const
{
    float sum = 0;
    for (const TFeedClassFinancialData* kind : Kinds())
        sum += Read(*kind);
    return sum;
}

const TFinancialParameter& TFeedFinancialData::CapValStartAll() const
{
    FCapValStartAll.SetValue(SumOfKinds([](const auto& K) { return K.CapValStart().Dollars(); }));
    return FCapValStartAll;
}

const TFinancialParameter& TFeedFinancialData::CapValEndAll() const
{
    FCapValEndAll.SetValue(SumOfKinds([](const auto& K) { return K.CapValEnd().Dollars(); }));
    return FCapValEndAll;
}

const TFinancialParameter& TFeedFinancialData::CapValChangeAll() const
{
    FCapValChangeAll.SetValue(CapValEndAll().Dollars() - CapValStartAll().Dollars());
    return FCapValChangeAll;
}

const TFinancialParameter& TFeedFinancialData::Revenue() const
{
    FRevenue.SetValue(CapValChangeAll().Dollars() +
                      SumOfKinds([](const auto& K) { return K.Income().Dollars(); }));
    return FRevenue;
}

const TFinancialParameter& TFeedFinancialData::CostsExclInterest() const
{
    // Nitrogen belongs to no kind, so it is added once beside the sum.
    FCostsExclInterest.SetValue(SumOfKinds([](const auto& K) { return K.Cost().Dollars(); }) +
                                FNitrogenCost.Dollars());
    return FCostsExclInterest;
}

const TFinancialParameter& TFeedFinancialData::Interest() const
{
    FInterest.SetValue(SumOfKinds([](const auto& K) { return K.Interest().Dollars(); }));
    return FInterest;
}

const TFinancialParameter& TFeedFinancialData::Costs() const
{
    FCosts.SetValue(CostsExclInterest().Dollars() + Interest().Dollars());
    return FCosts;
}

const TFinancialParameter& TFeedFinancialData::Margin() const
{
    FMargin.SetValue(Revenue().Dollars() - Costs().Dollars());
    return FMargin;
}

float TFeedFinancialData::DMSold() const
{
    return SumOfKinds([](const auto& K) { return K.DMSold(); });
}

// Incomes are tested one by one, so 50 in one kind and -50 in another still count as activity.
// Costs alone do not.
bool TFeedFinancialData::AnyActivity() const
{
    for (const TFeedClassFinancialData* kind : Kinds())
        if (kind->Income().Dollars() != 0)
            return true;
    return CapValChangeAll().Dollars() != 0;
}
