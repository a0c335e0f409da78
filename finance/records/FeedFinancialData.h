#pragma once

#include "finance/records/FinancialData.h"

#include <array>

// The feed money of one kind of feed over a period.
class TFeedClassFinancialData : public TFinancialData
{
public:
    TFeedClassFinancialData() = default;

    float DM() const override { return FDMSold; }

    void Clear();
    // All eight amounts and the dry matter sold.
    void AddFrom(const TFeedClassFinancialData& X, bool Adjacent);

    // Value of the feed on hand at the start and at the end.
    TFinancialParameter& CapValStart() { return FCapValStart; }
    const TFinancialParameter& CapValStart() const { return FCapValStart; }
    TFinancialParameter& CapValEnd() { return FCapValEnd; }
    const TFinancialParameter& CapValEnd() const { return FCapValEnd; }
    TFinancialParameter& ProdCost1() { return FProdCost1; }
    const TFinancialParameter& ProdCost1() const { return FProdCost1; }
    TFinancialParameter& RegrassingCost() { return FRegrassingCost; }
    const TFinancialParameter& RegrassingCost() const { return FRegrassingCost; }
    TFinancialParameter& BuyCost() { return FBuyCost; }
    const TFinancialParameter& BuyCost() const { return FBuyCost; }
    // Purchase + production + regrassing.
    TFinancialParameter& Cost() { return FCost; }
    const TFinancialParameter& Cost() const { return FCost; }
    TFinancialParameter& Income() { return FIncome; }
    const TFinancialParameter& Income() const { return FIncome; }
    TFinancialParameter& Interest() { return FInterest; }
    const TFinancialParameter& Interest() const { return FInterest; }
    // kg of standard DM.
    float DMSold() const { return FDMSold; }
    void SetDMSold(float Value) { FDMSold = Value; }

    const TFinancialParameter& CapValChange() const;
    const TFinancialParameter& CapValMean() const;
    // Capital change + income.
    const TFinancialParameter& Revenue() const;
    // Revenue - (cost + interest).
    const TFinancialParameter& Margin() const;

private:
    static const std::array<TFinancialParameter TFeedClassFinancialData::*, 8> Parameters;

    TFinancialParameter FCapValStart{this};
    TFinancialParameter FCapValEnd{this};
    TFinancialParameter FProdCost1{this};
    TFinancialParameter FRegrassingCost{this};
    TFinancialParameter FBuyCost{this};
    TFinancialParameter FCost{this};
    TFinancialParameter FIncome{this};
    TFinancialParameter FInterest{this};
    float FDMSold = 0;
    mutable TFinancialParameter FCapValChange{this};
    mutable TFinancialParameter FCapValMean{this};
    mutable TFinancialParameter FRevenue{this};
    mutable TFinancialParameter FMargin{this};
};

// The feed and nitrogen money of a period. The four kinds of feed (cash
// crop, feed crop, conservation, bought feed) make its sums; the non-cash-crop
// record is a second view of the same feeds, for the surplus feed sold.
class TFeedFinancialData : public TFinancialData
{
public:
    TFeedFinancialData() = default;

    float DM() const override { return DMSold(); }

    void Clear();
    // The five kinds and the nitrogen cost.
    void AddFrom(const TFeedFinancialData& X, bool Adjacent);

    TFeedClassFinancialData& CashCrop() { return FCashCrop; }
    const TFeedClassFinancialData& CashCrop() const { return FCashCrop; }
    // Feed and forage crops.
    TFeedClassFinancialData& FeedCrop() { return FFeedCrop; }
    const TFeedClassFinancialData& FeedCrop() const { return FFeedCrop; }
    TFeedClassFinancialData& Conservation() { return FConservation; }
    const TFeedClassFinancialData& Conservation() const { return FConservation; }
    // Buy-only and calf feeds.
    TFeedClassFinancialData& BoughtFeed() { return FBoughtFeed; }
    const TFeedClassFinancialData& BoughtFeed() const { return FBoughtFeed; }
    // Every feed but cash crops.
    TFeedClassFinancialData& NonCashCrop() { return FNonCashCrop; }
    const TFeedClassFinancialData& NonCashCrop() const { return FNonCashCrop; }
    TFinancialParameter& NitrogenCost() { return FNitrogenCost; }
    const TFinancialParameter& NitrogenCost() const { return FNitrogenCost; }
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value) { FIntact = Value; }

    // Sums over the four kinds.
    const TFinancialParameter& CapValStartAll() const;
    const TFinancialParameter& CapValEndAll() const;
    const TFinancialParameter& CapValChangeAll() const;
    // Capital change + income.
    const TFinancialParameter& Revenue() const;
    // The four kinds' costs + nitrogen.
    const TFinancialParameter& CostsExclInterest() const;
    const TFinancialParameter& Interest() const;
    const TFinancialParameter& Costs() const;
    const TFinancialParameter& Margin() const;
    float DMSold() const;
    // Income of some kind, or a change in the value of feed on hand.
    bool AnyActivity() const;

private:
    // The four kinds that make the sums.
    std::array<const TFeedClassFinancialData*, 4> Kinds() const
    {
        return {&FCashCrop, &FFeedCrop, &FConservation, &FBoughtFeed};
    }
    template<class TRead> float SumOfKinds(TRead Read) const;

    TFeedClassFinancialData FCashCrop;
    TFeedClassFinancialData FFeedCrop;
    TFeedClassFinancialData FConservation;
    TFeedClassFinancialData FBoughtFeed;
    TFeedClassFinancialData FNonCashCrop;
    TFinancialParameter FNitrogenCost{this};
    bool FIntact = false;
    mutable TFinancialParameter FCapValStartAll{this};
    mutable TFinancialParameter FCapValEndAll{this};
    mutable TFinancialParameter FCapValChangeAll{this};
    mutable TFinancialParameter FRevenue{this};
    mutable TFinancialParameter FCostsExclInterest{this};
    mutable TFinancialParameter FInterest{this};
    mutable TFinancialParameter FCosts{this};
    mutable TFinancialParameter FMargin{this};
};
