#pragma once

#include "pasture/Feed.h"

#include <array>

// The feed money of a plan's month, as the plan's financial results book it:
// one record per kind of feed, and one of every feed but cash crops.

// The record a supplement's money goes to, by its feed's class.
enum TFeedRecord
{
    frConservation, // conserved feed
    frCashCrop,
    frFeedCrop,   // feed and forage crops
    frBoughtFeed, // buy-only and calf feed
    frNone
};

inline constexpr int FeedRecordCount = frNone;

TFeedRecord FeedRecordOf(TFeedClass FeedClass);

// Dollars, and kg of standard DM sold.
struct TFeedClassMoney
{
    float CapValStart = 0;
    float CapValEnd = 0;
    float Income = 0;
    float Cost = 0;
    float DMSold = 0;
    float ProdCost1 = 0;
    float RegrassingCost = 0;
    float BuyCost = 0;
    float Interest = 0;
};

struct TFeedMoney
{
    std::array<TFeedClassMoney, FeedRecordCount> Records{};
    // Every feed but cash crops: the capital values, income and DM sold of
    // all its supplements; the costs of conservation, feed crops and bought
    // feed. It earns no interest of its own.
    TFeedClassMoney NonCashCrop{};

    TFeedClassMoney& Record(TFeedRecord Which) { return Records.at(Which); }
    const TFeedClassMoney& Record(TFeedRecord Which) const { return Records.at(Which); }
};

// The interest on the mean capital in feed over a month of Days days, at
// InterestRate per cent a year. A month of 29 days earns as one of 28, so
// that a leap February earns what every other February does.
float FeedInterest(float CapValStart, float CapValEnd, float InterestRate, int Days);
