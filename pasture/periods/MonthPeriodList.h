#pragma once

#include "core/calendar/PeriodList.h"
#include "events/StockAge.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TAcquire;
class TDisposeEvent;
class TMob;
class TMonthRange;

// One calendar month of the run of an enterprise (or of a species of a
// plan): the sales and purchases of its mobs that fall in it. It holds
// references only; every figure is worked out when read.
class TMonthPeriod : public TPeriod
{
public:
    using TPeriod::TPeriod;

    // A sale or transfer out; a purchase or transfer in.
    void AddSale1(TDisposeEvent* Sale) { FSales.push_back(Sale); }
    void AddPurchase1(TAcquire* Purchase) { FPurchases.push_back(Purchase); }
    TDisposeEvent* Sales1(int Index) const { return FSales.at(static_cast<std::size_t>(Index)); }
    TAcquire* Purchases1(int Index) const { return FPurchases.at(static_cast<std::size_t>(Index)); }
    int SaleCount() const { return static_cast<int>(FSales.size()); }
    int PurchaseCount() const { return static_cast<int>(FPurchases.size()); }

    // Adults bought, their live and carcass weights and the cost of all.
    std::int32_t PurchaseNum() const;
    float PurchaseTotalLwt() const;
    float PurchaseTotalCwt() const;
    float PurchaseTotalCost() const;
    // The group sold (adults or offspring); the weights and the classes are
    // the adults', the value is of both.
    std::int32_t SaleNum(TStockAge Age) const;
    std::int32_t SaleNumByClass(int Class) const;
    float SaleTotalLwt() const;
    float SaleTotalCwt() const;
    float SaleTotalLwtByClass(int Class) const;
    float SaleTotalCwtByClass(int Class) const;
    float SaleTotalValue() const;
    float SaleTotalValueByClass(int Class) const;
    // The product of the owner's stock on the farm in the month; 0 for an
    // owner that reads none (a plan's species).
    float TotalProduct() const;
    // Of the list's mobs, from their run periods of the month: the head a
    // day, and the kg a day they put on (head x live-weight gain).
    float AvgNumber() const;
    float TotalLiveWtGain() const;
    // The same of the mobs of a stock class in the month.
    float AvgNumberByClass(int Class) const;
    float TotalLiveWtGainByClass(int Class) const;
    // The DM the covered mobs eat on the farm over the period, kg: each
    // mob's mean daily demand in the month times the period's days. Stock
    // grazed off eats elsewhere.
    float TotalDMEaten() const;

private:
    // Sums a figure of each listed mob's month set that has periods (of the
    // mobs of Class in the month, when given).
    template<class Fn> float SumOfMobs(Fn Value, std::optional<int> Class = std::nullopt) const;
    // The adults of the sales whose mob is of the class in this month.
    template<class Fn> float SumOfClass(int Class, Fn Value) const;

    std::vector<TDisposeEvent*> FSales;
    std::vector<TAcquire*> FPurchases;
};

// Some month periods: a month, the displayed months or all. The sums run
// over the periods; the day-weighted figures divide by the set's days and
// read 0 for a set without periods.
class TMonthPeriodSet : public TPeriodSet
{
public:
    TMonthPeriod* Periods(int Index) const { return static_cast<TMonthPeriod*>(FPeriods(Index)); }

    std::int32_t PurchaseNum() const;
    float PurchaseTotalLwt() const;
    float PurchaseTotalCwt() const;
    float PurchaseTotalCost() const;
    // The adults sold.
    std::int32_t SaleNum() const;
    std::int32_t SaleNumByClass(int Class) const;
    float SaleTotalLwt() const;
    float SaleTotalCwt() const;
    float SaleTotalValue() const;
    float SaleTotalLwtByClass(int Class) const;
    float SaleTotalCwtByClass(int Class) const;
    float SaleTotalValueByClass(int Class) const;
    float TotalProduct() const;
    // Day-weighted over the set's periods; the gain per head is the gain
    // over the head, 0 without animals.
    float AvgNumber() const;
    float TotalLiveWtGain() const;
    float AvgLiveWtGain() const;
    // The same of the mobs of a stock class in each month; the class had
    // animals in the set.
    float AvgNumberByClass(int Class) const;
    float TotalLiveWtGainByClass(int Class) const;
    bool AnyByClass(int Class) const;
    float TotalDMEaten() const;

    float SaleLwtPerHead() const;
    float SaleCwtPerHead() const;
    float SaleValuePerHead() const;
    float SaleValuePerkgLwt() const;
    float SaleValuePerkgCwt() const;
    float PurchaseLwtPerHead() const;
    float PurchaseCostPerHead() const;
    float PurchaseCostPerKgLwt() const;

    // Sum of period days x Value(period) over the set's days.
    float DayWeighted(const std::function<float(const TMonthPeriod&)>& Value) const;

private:
    template<class T, class Fn> T Sum(Fn Value) const;
};

// The month periods of an enterprise's (or a plan species') run, rebuilt
// by the owner's model hook with Build; the mobs whose figures they gather.
class TMonthPeriodList : public TTypedPeriodList<TMonthPeriod, TMonthPeriodSet>
{
public:
    // Reads the product of the owner's stock in a month code.
    using TProductReader = std::function<float(int Code)>;

    explicit TMonthPeriodList(TUndoObject* AParent) : TTypedPeriodList(AParent) {}

    void AddMob(TMob* Mob) { FMobs.push_back(Mob); }
    void ClearMobsAndBlocks() { FMobs.clear(); }
    TMob* Mobs(int Index) const { return FMobs.at(static_cast<std::size_t>(Index)); }
    int MobCount() const { return static_cast<int>(FMobs.size()); }
    // The first period of the month code, the list run first when out of
    // date; nullptr when none.
    TMonthPeriod* ByCode(int Code);

    // The owner's rebuild: the mobs, a period per month of the run, and in
    // each the month's sales and purchases that are not null; transfers only
    // when they go to (come from) another enterprise or farm.
    void Build(const std::vector<TMob*>& AMobs, const TMonthRange& Run);

    // An enterprise reads its on-farm product through this; without one the
    // product is 0.
    const TProductReader& ProductReader() const { return FProductReader; }
    void SetProductReader(TProductReader Reader) { FProductReader = std::move(Reader); }

private:
    std::vector<TMob*> FMobs;
    TProductReader FProductReader;
};
