/*
 * Gathers the trade and stock figures of a group of mobs by calendar month.
 * TMonthPeriodList::Build makes one period per month of the run and files the mobs' sales,
 * purchases and trade transfers under the month of each event. A TMonthPeriod sums its events on
 * each read, and takes head, gain and intake from the mobs of its parent list, so outside such a
 * list those read 0. TMonthPeriodSet joins months, adding totals and weighing daily figures by
 * days. Build must run first, and again when mobs or events are replaced, since only plain
 * pointers to them are kept.
 */
#include "pasture/periods/MonthPeriodList.h"

#include "core/calendar/Month.h"
#include "core/calendar/MonthRange.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

namespace {

// Lets the per-head and per-kg figures read 0 for months without trade instead of dividing by
// zero; a negative divisor also gives 0.
float PerUnit(float Total, float Divisor)
{
    return Divisor > 0 ? Total / Divisor : 0;
}

// A transfer counts as trade only to or from another enterprise or farm.
bool IsTrade(TRemoteMob& Remote)
{
    const TResolveSaleStatus status = Remote.SaleStatus();
    return status == rssInternal || status == rssExternal;
}

} // namespace

// TMonthPeriod

std::int32_t TMonthPeriod::PurchaseNum() const
{
    // Heads are added in 64 bits and narrowed once at the end, so the running sum has room to
    // spare, but the total itself must fit in 32 bits.
    std::int64_t sum = 0;
    for (const TAcquire* purchase : FPurchases)
        sum += purchase->Adult().Number();
    return static_cast<std::int32_t>(sum);
}

float TMonthPeriod::PurchaseTotalLwt() const
{
    float sum = 0;
    for (TAcquire* purchase : FPurchases)
        sum += purchase->Adult().TotLiveWt();
    return sum;
}

float TMonthPeriod::PurchaseTotalCwt() const
{
    float sum = 0;
    for (TAcquire* purchase : FPurchases)
        sum += purchase->TotCarcWt();
    return sum;
}

float TMonthPeriod::PurchaseTotalCost() const
{
    float sum = 0;
    for (TAcquire* purchase : FPurchases)
        sum += purchase->PriceTotal();
    return sum;
}

std::int32_t TMonthPeriod::SaleNum(TStockAge Age) const
{
    std::int64_t sum = 0;
    for (const TDisposeEvent* sale : FSales)
        sum += sale->Sold(Age).Number();
    return static_cast<std::int32_t>(sum);
}

// The class is looked up for this period's month, so a mob that changes class during the run
// counts under the class it has in the month of the sale. A sale without a mob belongs to no class
// and is left out, which means the class figures can add up to less than the plain totals.
template<class Fn> float TMonthPeriod::SumOfClass(int Class, Fn Value) const
{
    float sum = 0;
    const int code = MonthCode();
    for (TDisposeEvent* sale : FSales) {
        TMob* mob = sale->Mob();
        if (mob && mob->StockClass1(code) == Class)
            sum += Value(*sale);
    }
    return sum;
}

// The head count travels as a float because SumOfClass sums floats; whole numbers stay exact that
// way up to 16,777,216.
std::int32_t TMonthPeriod::SaleNumByClass(int Class) const
{
    return static_cast<std::int32_t>(
        SumOfClass(Class, [](TDisposeEvent& Sale) { return static_cast<float>(Sale.Adult().Number()); }));
}

float TMonthPeriod::SaleTotalLwt() const
{
    float sum = 0;
    for (const TDisposeEvent* sale : FSales)
        sum += sale->Adult().TotalLiveWt();
    return sum;
}

float TMonthPeriod::SaleTotalCwt() const
{
    float sum = 0;
    for (const TDisposeEvent* sale : FSales)
        sum += sale->Adult().TotalCarcWt();
    return sum;
}

float TMonthPeriod::SaleTotalLwtByClass(int Class) const
{
    return SumOfClass(Class, [](TDisposeEvent& Sale) { return Sale.Adult().TotalLiveWt(); });
}

float TMonthPeriod::SaleTotalCwtByClass(int Class) const
{
    return SumOfClass(Class, [](TDisposeEvent& Sale) { return Sale.Adult().TotalCarcWt(); });
}

float TMonthPeriod::SaleTotalValue() const
{
    float sum = 0;
    for (TDisposeEvent* sale : FSales)
        sum += sale->PriceTotal();
    return sum;
}

float TMonthPeriod::SaleTotalValueByClass(int Class) const
{
    return SumOfClass(Class, [](TDisposeEvent& Sale) { return Sale.PriceTotal(); });
}

float TMonthPeriod::TotalProduct() const
{
    // The product comes from the owner through the list's reader, so both the parent list and a
    // reader must be there; an empty std::function would throw if called.
    const auto* list = dynamic_cast<const TMonthPeriodList*>(Parent());
    return list && list->ProductReader() ? list->ProductReader()(MonthCode()) : 0;
}

// Shared by the head and gain figures, with or without a class. The class test comes first, so a
// mob of another class is passed over before its month set is fetched. A mob with no set for the
// month, or an empty one, adds nothing.
template<class Fn> float TMonthPeriod::SumOfMobs(Fn Value, std::optional<int> Class) const
{
    const auto* list = dynamic_cast<const TMonthPeriodList*>(Parent());
    if (!list)
        return 0;
    float sum = 0;
    for (int i = 0; i < list->MobCount(); ++i) {
        TMob* mob = list->Mobs(i);
        if (Class && mob->StockClass1(MonthCode()) != *Class)
            continue;
        TMobPeriodSet* set = mob->MobPeriods().GetMonthByCode(MonthCode(), 0);
        if (set && set->Count() > 0)
            sum += Value(*set);
    }
    return sum;
}

float TMonthPeriod::AvgNumber() const
{
    return SumOfMobs([](const TMobPeriodSet& Set) { return Set.AvgNumber(); });
}

// Head times gain is summed mob by mob, so large mobs count for more: 100 head at 0.8 kg and 50
// head at 0.4 kg give 80 + 20 = 100 kg a day.
float TMonthPeriod::TotalLiveWtGain() const
{
    return SumOfMobs([](const TMobPeriodSet& Set) { return Set.AvgNumber() * Set.AvgLiveWtGain(); });
}

float TMonthPeriod::AvgNumberByClass(int Class) const
{
    return SumOfMobs([](const TMobPeriodSet& Set) { return Set.AvgNumber(); }, Class);
}

float TMonthPeriod::TotalLiveWtGainByClass(int Class) const
{
    return SumOfMobs([](const TMobPeriodSet& Set) { return Set.AvgNumber() * Set.AvgLiveWtGain(); }, Class);
}

// Works from the stock periods of each mob, not from the mob periods that SumOfMobs reads, and
// gives a total for the period where those figures are daily. Two mobs with a demand of 600 and
// 400 kg a day over a 30-day month give 18,000 + 12,000 = 30,000 kg.
float TMonthPeriod::TotalDMEaten() const
{
    const auto* list = dynamic_cast<const TMonthPeriodList*>(Parent());
    if (!list)
        return 0;
    float total = 0;
    for (int i = 0; i < list->MobCount(); ++i) {
        TMob* mob = list->Mobs(i);
        if (mob->Ownership() != osGrazedOff)
            total += mob->Periods().MonthsByCode(MonthCode())->Data().DM().Demand().Daily() *
                     static_cast<float>(Days());
    }
    return total;
}

// TMonthPeriodSet

template<class T, class Fn> T TMonthPeriodSet::Sum(Fn Value) const
{
    // Value-initialised, so a set without periods sums to 0 for head counts and floats alike.
    T sum{};
    for (int i = 0; i < Count(); ++i)
        sum += Value(*Periods(i));
    return sum;
}

std::int32_t TMonthPeriodSet::PurchaseNum() const
{
    return Sum<std::int32_t>([](const TMonthPeriod& P) { return P.PurchaseNum(); });
}

float TMonthPeriodSet::PurchaseTotalLwt() const
{
    return Sum<float>([](const TMonthPeriod& P) { return P.PurchaseTotalLwt(); });
}

float TMonthPeriodSet::PurchaseTotalCwt() const
{
    return Sum<float>([](const TMonthPeriod& P) { return P.PurchaseTotalCwt(); });
}

float TMonthPeriodSet::PurchaseTotalCost() const
{
    return Sum<float>([](const TMonthPeriod& P) { return P.PurchaseTotalCost(); });
}

std::int32_t TMonthPeriodSet::SaleNum() const
{
    return Sum<std::int32_t>([](const TMonthPeriod& P) { return P.SaleNum(saMain); });
}

std::int32_t TMonthPeriodSet::SaleNumByClass(int Class) const
{
    return Sum<std::int32_t>([Class](const TMonthPeriod& P) { return P.SaleNumByClass(Class); });
}

float TMonthPeriodSet::SaleTotalLwt() const
{
    return Sum<float>([](const TMonthPeriod& P) { return P.SaleTotalLwt(); });
}

float TMonthPeriodSet::SaleTotalCwt() const
{
    return Sum<float>([](const TMonthPeriod& P) { return P.SaleTotalCwt(); });
}

float TMonthPeriodSet::SaleTotalValue() const
{
    return Sum<float>([](const TMonthPeriod& P) { return P.SaleTotalValue(); });
}

float TMonthPeriodSet::SaleTotalLwtByClass(int Class) const
{
    return Sum<float>([Class](const TMonthPeriod& P) { return P.SaleTotalLwtByClass(Class); });
}

float TMonthPeriodSet::SaleTotalCwtByClass(int Class) const
{
    return Sum<float>([Class](const TMonthPeriod& P) { return P.SaleTotalCwtByClass(Class); });
}

float TMonthPeriodSet::SaleTotalValueByClass(int Class) const
{
    return Sum<float>([Class](const TMonthPeriod& P) { return P.SaleTotalValueByClass(Class); });
}

float TMonthPeriodSet::TotalProduct() const
{
    return Sum<float>([](const TMonthPeriod& P) { return P.TotalProduct(); });
}

float TMonthPeriodSet::TotalDMEaten() const
{
    return Sum<float>([](const TMonthPeriod& P) { return P.TotalDMEaten(); });
}

float TMonthPeriodSet::SaleLwtPerHead() const
{
    return PerUnit(SaleTotalLwt(), static_cast<float>(SaleNum()));
}

float TMonthPeriodSet::SaleCwtPerHead() const
{
    return PerUnit(SaleTotalCwt(), static_cast<float>(SaleNum()));
}

// The divisor is SaleNum, which counts the saMain group alone, whatever else the sale price
// covers.
float TMonthPeriodSet::SaleValuePerHead() const
{
    return PerUnit(SaleTotalValue(), static_cast<float>(SaleNum()));
}

float TMonthPeriodSet::SaleValuePerkgLwt() const
{
    return PerUnit(SaleTotalValue(), SaleTotalLwt());
}

float TMonthPeriodSet::SaleValuePerkgCwt() const
{
    return PerUnit(SaleTotalValue(), SaleTotalCwt());
}

float TMonthPeriodSet::PurchaseLwtPerHead() const
{
    return PerUnit(PurchaseTotalLwt(), static_cast<float>(PurchaseNum()));
}

float TMonthPeriodSet::PurchaseCostPerHead() const
{
    return PerUnit(PurchaseTotalCost(), static_cast<float>(PurchaseNum()));
}

float TMonthPeriodSet::PurchaseCostPerKgLwt() const
{
    return PerUnit(PurchaseTotalCost(), PurchaseTotalLwt());
}

float TMonthPeriodSet::AvgNumber() const
{
    return DayWeighted([](const TMonthPeriod& P) { return P.AvgNumber(); });
}

float TMonthPeriodSet::TotalLiveWtGain() const
{
    return DayWeighted([](const TMonthPeriod& P) { return P.TotalLiveWtGain(); });
}

float TMonthPeriodSet::AvgNumberByClass(int Class) const
{
    return DayWeighted([Class](const TMonthPeriod& P) { return P.AvgNumberByClass(Class); });
}

float TMonthPeriodSet::TotalLiveWtGainByClass(int Class) const
{
    return DayWeighted([Class](const TMonthPeriod& P) { return P.TotalLiveWtGainByClass(Class); });
}

// Goes by the day-weighted head, so a single month with animals of the class is enough to make it
// true.
bool TMonthPeriodSet::AnyByClass(int Class) const
{
    return AvgNumberByClass(Class) > 0;
}

// Divides the averaged gain by the averaged head instead of averaging the monthly gains per head,
// so months with more animals weigh more. Two 30-day months, one with 100 head gaining 100 kg a
// day and one with 50 head gaining 25 kg, average 75 head and 62.5 kg, or 0.83 kg a head, where
// the mean of 1.0 and 0.5 would be 0.75.
float TMonthPeriodSet::AvgLiveWtGain() const
{
    const float number = AvgNumber();
    return number > 0 ? TotalLiveWtGain() / number : 0;
}

float TMonthPeriodSet::DayWeighted(const std::function<float(const TMonthPeriod&)>& Value) const
{
    // A set without periods has no days to weigh by.
    if (!Any() || Days() < 1)
        return 0;
    // Summed in double to keep rounding small over many periods. With 31 days at 100 head and 28
    // days at 80 in a set of 59 days, the result is (3100 + 2240) / 59, about 90.5.
    double sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += static_cast<double>(Periods(i)->Days()) * Value(*Periods(i));
    return static_cast<float>(sum / Days());
}

// TMonthPeriodList

TMonthPeriod* TMonthPeriodList::ByCode(int Code)
{
    // A stale list runs first, as every reader does; inside the run itself
    // this does nothing.
    RunIfNeeded();
    // A plain search in list order, so the first period wins if two carry the same code. Build
    // relies on it before the periods are sorted.
    for (int i = 0; i < ItemCount(); ++i) {
        auto* period = static_cast<TMonthPeriod*>(FPeriods(i));
        if (period->MonthCode() == Code)
            return period;
    }
    return nullptr;
}

// Meant to be called from within the owner's run, because ByCode asks for a run of its own when
// the list is out of date. The order matters: mobs and periods are both in place before the events
// are filed, and the sets are refreshed last.
void TMonthPeriodList::Build(const std::vector<TMob*>& AMobs, const TMonthRange& Run)
{
    // Old periods go together with the old mobs, so no sale or purchase is counted twice after a
    // rebuild.
    Clear();
    ClearMobsAndBlocks();
    for (TMob* mob : AMobs)
        AddMob(mob);
    const TMonthList& months = Run.Months();
    for (int i = 0; i < months.Count(); ++i) {
        auto* period = static_cast<TMonthPeriod*>(AddPeriod(std::make_unique<TMonthPeriod>(this)));
        period->SetStartDate(months.Months(i)->StartDate());
        period->SetEndDate(months.Months(i)->EndDate());
    }
    // Walks the list's own mobs, the same ones SumOfMobs reads later, so trade and stock figures
    // cover the same animals.
    for (TMob* mob : FMobs) {
        TEventList& events = mob->Events();
        for (int i = 0; i < events.Count(); ++i) {
            TMobEvent* event = events.Events(i);
            if (event->IsNull())
                continue;
            // An event dated outside the months of the run finds no period and is dropped.
            TMonthPeriod* period = ByCode(event->MonthCode());
            if (!period)
                continue;
            // Each event is filed at most once, by the first type that matches. Sales and
            // purchases always count, while a transfer must also pass IsTrade; one that fails it
            // matches no later branch and is left out, so moves that are not trade do not inflate
            // the totals.
            if (auto* sale = dynamic_cast<TSale*>(event))
                period->AddSale1(sale);
            else if (auto* purchase = dynamic_cast<TPurchase*>(event))
                period->AddPurchase1(purchase);
            else if (auto* out = dynamic_cast<TTransferOut*>(event); out && IsTrade(out->Dest()))
                period->AddSale1(out);
            else if (auto* in = dynamic_cast<TTransferIn*>(event); in && IsTrade(in->Source()))
                period->AddPurchase1(in);
        }
    }
    // Sorting comes before the refresh so that the sets are made from periods already in date
    // order.
    SortByDate();
    RefreshSets();
}
