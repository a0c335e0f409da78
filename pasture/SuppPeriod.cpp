/*
 * Prices and weighs a month's stock account through the supplement's feed, looked up on each call
 * from the period's list and its supplement, so no result is kept here. The set's totals go
 * through one loop that takes the getter to add up.
 */
#include "pasture/SuppPeriod.h"

#include "pasture/Feed.h"
#include "pasture/Supplement.h"

TFeed* TSuppPeriod::Feed() const
{
    // The static cast holds only while a period with a parent sits in a TSuppPeriodList.
    const auto* list = static_cast<const TSuppPeriodList*>(Parent());
    const TSupplement* supplement = list ? list->Supplement() : nullptr;
    return supplement ? supplement->Feed() : nullptr;
}

float TSuppPeriod::BoughtInclAuto() const
{
    const TFeed* feed = Feed();
    // With 10 bought and 4 missing, an automatically bought feed answers 14 and another 10.
    return feed && feed->AutoBuy() ? Bought() + Deficit() : Bought();
}

float TSuppPeriod::BuyCost() const
{
    const TFeed* feed = Feed();
    return feed ? feed->CashPrice() * BoughtInclAuto() : 0;
}

float TSuppPeriod::SellIncome() const
{
    const TFeed* feed = Feed();
    return feed ? feed->CashPrice() * Sold() : 0;
}

float TSuppPeriod::OpenCapValue() const
{
    const TFeed* feed = Feed();
    return feed && feed->FeedClass() != fcForage ? feed->CashPrice() * Open() : 0;
}

float TSuppPeriod::CloseCapValue() const
{
    const TFeed* feed = Feed();
    return feed && feed->FeedClass() != fcForage ? feed->CashPrice() * Close() : 0;
}

float TSuppPeriod::DMBoughtInclAuto() const
{
    const TFeed* feed = Feed();
    return feed ? feed->UnitsToDM1(false, BoughtInclAuto()) : 0;
}

float TSuppPeriod::DMConsumed() const
{
    const TFeed* feed = Feed();
    return feed ? feed->UnitsToDM1(false, Consumed()) : 0;
}

float TSuppPeriod::DMClose() const
{
    const TFeed* feed = Feed();
    return feed ? feed->UnitsToDM1(false, Close()) : 0;
}

float TSuppPeriod::DMSold() const
{
    const TFeed* feed = Feed();
    // Passes true for standard DM, where the other conversions here pass false for plain DM.
    return feed ? feed->UnitsToDM1(true, Sold()) : 0;
}

float TSuppPeriodSet::Sum(float (TSuppPeriod::*Value)() const) const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += (Periods(i)->*Value)();
    return sum;
}

float TSuppPeriodSet::SoldRatio() const
{
    const float produced = Produced();
    // Selling 30 of 120 produced gives 0.25.
    return produced > 0 ? Sold() / produced : 0;
}

TSupplement* TSuppPeriodList::Supplement() const
{
    return dynamic_cast<TSupplement*>(Parent());
}
