#pragma once

#include "core/calendar/PeriodList.h"

class TFeed;
class TSupplement;

// One month of a supplement's stock account, in the feed's units, filled by
// the supplement's run. The money and dry matter it answers come from the
// supplement's feed, found through the owning list; without a feed they are 0.
class TSuppPeriod : public TPeriod
{
public:
    using TPeriod::TPeriod;

    // On hand at the start of the month; negative when an earlier shortfall
    // was carried.
    float Open() const { return FOpen; }
    void SetOpen(float Value) { FOpen = Value; }
    // Fed out in the month, before utilisation.
    float Consumed() const { return FConsumed; }
    void SetConsumed(float Value) { FConsumed = Value; }
    // Harvested from the plan's crops of the feed and available in the month.
    float Produced() const { return FProduced; }
    void SetProduced(float Value) { FProduced = Value; }
    // $ of the crops booked in the month.
    float ProdCost() const { return FProdCost; }
    void SetProdCost(float Value) { FProdCost = Value; }
    float RegrassingCost() const { return FRegrassingCost; }
    void SetRegrassingCost(float Value) { FRegrassingCost = Value; }
    // Bought as planned.
    float Bought() const { return FBought; }
    void SetBought(float Value) { FBought = Value; }
    // Missing once the month's sales were cut to nothing.
    float Deficit() const { return FDeficit; }
    void SetDeficit(float Value) { FDeficit = Value; }
    // The planned sales, cut when the stock ran short.
    float Sold() const { return FSold; }
    void SetSold(float Value) { FSold = Value; }
    // On hand at the end of the month.
    float Close() const { return FClose; }
    void SetClose(float Value) { FClose = Value; }

    // The feed of the owning supplement; nullptr without one.
    TFeed* Feed() const;

    // The deficit counts as bought when the feed is bought automatically.
    float BoughtInclAuto() const;
    float BuyCost() const;
    float SellIncome() const;
    // Stock of forage crops has no capital value.
    float OpenCapValue() const;
    float CloseCapValue() const;
    float TotCost() const { return BuyCost() + ProdCost() + RegrassingCost(); }
    // kg DM.
    float DMBoughtInclAuto() const;
    float DMConsumed() const;
    float DMClose() const;
    // kg of standard DM (10.8 MJ ME per kg).
    float DMSold() const;

private:
    float FOpen = 0;
    float FConsumed = 0;
    float FProduced = 0;
    float FProdCost = 0;
    float FRegrassingCost = 0;
    float FBought = 0;
    float FDeficit = 0;
    float FSold = 0;
    float FClose = 0;
};

// Supplement periods of one month, the display range or the whole run, with
// the account summed over them. The opening values come from the first
// period and the closing values from the last; an empty set (a month outside
// the run) reads 0 throughout.
class TSuppPeriodSet : public TPeriodSet
{
public:
    TSuppPeriod* Periods(int Index) const { return static_cast<TSuppPeriod*>(FPeriods(Index)); }
    // nullptr for an empty set.
    TSuppPeriod* First() const { return Any() ? Periods(0) : nullptr; }
    TSuppPeriod* Last() const { return Any() ? Periods(Count() - 1) : nullptr; }

    float Bought() const { return Sum(&TSuppPeriod::Bought); }
    float BoughtInclAuto() const { return Sum(&TSuppPeriod::BoughtInclAuto); }
    float BuyCost() const { return Sum(&TSuppPeriod::BuyCost); }
    float Deficit() const { return Sum(&TSuppPeriod::Deficit); }
    float ProdCost() const { return Sum(&TSuppPeriod::ProdCost); }
    float RegrassingCost() const { return Sum(&TSuppPeriod::RegrassingCost); }
    float TotCost() const { return Sum(&TSuppPeriod::TotCost); }
    float SellIncome() const { return Sum(&TSuppPeriod::SellIncome); }
    float Sold() const { return Sum(&TSuppPeriod::Sold); }
    float Produced() const { return Sum(&TSuppPeriod::Produced); }
    float Consumed() const { return Sum(&TSuppPeriod::Consumed); }
    float DMBoughtInclAuto() const { return Sum(&TSuppPeriod::DMBoughtInclAuto); }
    float DMConsumed() const { return Sum(&TSuppPeriod::DMConsumed); }
    float DMSold() const { return Sum(&TSuppPeriod::DMSold); }
    // The same amount as TotCost, summed by kind.
    float Cost() const { return BuyCost() + ProdCost() + RegrassingCost(); }

    float Open() const { return First() ? First()->Open() : 0; }
    float OpenCapValue() const { return First() ? First()->OpenCapValue() : 0; }
    float Close() const { return Last() ? Last()->Close() : 0; }
    float CloseCapValue() const { return Last() ? Last()->CloseCapValue() : 0; }
    float DMClose() const { return Last() ? Last()->DMClose() : 0; }

    // Sold / Produced; 0 when nothing was produced.
    float SoldRatio() const;
    float Turnover() const { return Open() + Produced() + Bought() + Deficit(); }

private:
    float Sum(float (TSuppPeriod::*Value)() const) const;
};

// A supplement's monthly account, one period per run month, rebuilt by the
// supplement's run whenever it is read out of date.
class TSuppPeriodList : public TTypedPeriodList<TSuppPeriod, TSuppPeriodSet>
{
public:
    using TTypedPeriodList::TTypedPeriodList;

    // The owning supplement; nullptr outside one.
    TSupplement* Supplement() const;
};
