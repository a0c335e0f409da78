/*
 * Turns a mob's events into rows of trades and works out the sums and means over them. Rebuild
 * drives it: the collect methods go from plan to enterprise to mob, CollectMob filters events
 * through KindOf and copies their figures into rows with FillFrom, and a summary group follows.
 * The rows hold copies of number, price and weight but only a pointer to the event, so a later
 * change to an event needs another Rebuild. Summary rows carry a type and no figures; their values
 * come from Totals and MeanDate.
 */
#include "views/stock/SaleData.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "events/acquire/Acquire.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/DisposeEvent.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/StockPeriodList.h"

#include <cmath>
#include <stdexcept>

namespace {

// The built-in reports an overflow instead of wrapping, so a wrapped count never reaches the
// totals.
std::int32_t Sum(std::int32_t A, std::int32_t B)
{
    std::int32_t sum = 0;
    if (__builtin_add_overflow(A, B, &sum))
        throw std::overflow_error("A number of animals traded is beyond 32 bits");
    return sum;
}

// The kind of a transfer by where its far end lies; nullopt-like -1 for
// one that is not valued.
int TransferKind(TRemoteMob& Remote)
{
    // An external transfer counts as a store trade, so it shares a group with the mob's store
    // sales or purchases.
    switch (Remote.SaleStatus()) {
    case rssInternal:
        return stInternal;
    case rssExternal:
        return stStore;
    default:
        return -1;
    }
}

// The kind of trade an event is in the list, -1 when it is not listed.
int KindOf(TMobEvent& Event, bool Purchases)
{
    // The two directions never mix in one list. An acquisition that is neither a purchase nor a
    // transfer in gives -1, as does a sale whose destination is neither store nor works.
    if (Purchases) {
        if (!dynamic_cast<TAcquire*>(&Event))
            return -1;
        if (Event.EventType() == etPurchase)
            return stStore;
        if (auto* transfer = dynamic_cast<TTransferIn*>(&Event))
            return TransferKind(transfer->Source());
        return -1;
    }
    if (auto* sale = dynamic_cast<TSale*>(&Event)) {
        if (sale->EventType() != etSale)
            return -1;
        return sale->Dest() == sdStore ? stStore : sale->Dest() == sdWorks ? stWorks : -1;
    }
    if (auto* transfer = dynamic_cast<TTransferOut*>(&Event))
        return TransferKind(transfer->Dest());
    return -1;
}

void FillFrom(TSaleSubRow& Part, TDisposeAge& Age, bool Works)
{
    Part.SetNumber(Age.Number());
    Part.SetIncome(Age.PriceTotal());
    // Works sales are the only ones weighed by carcass; the same choice must hold for both age
    // parts of a row, or their kg would not compare.
    Part.SetWeight(Works ? Age.CarcWt() : Age.LiveWt());
}

void FillFrom(TSaleSubRow& Part, TAcquireAge& Age)
{
    Part.SetNumber(Age.Number());
    Part.SetIncome(Age.PriceTotal());
    Part.SetWeight(Age.LiveWt());
}

} // namespace

TMobEvent* TSaleSubRow::Event() const
{
    return FParent->Event();
}

TSaleType TSaleRow::GroupType() const
{
    return FParent->GroupType();
}

bool TSaleRow::First() const
{
    // The position is searched for on each call, so a row needs no index of its own to keep up to
    // date. The only row of a group is both first and last.
    return FParent->IndexOf(this) == 0;
}

bool TSaleRow::Last() const
{
    return FParent->IndexOf(this) == FParent->RowCount() - 1;
}

TMob* TSaleRow::Mob() const
{
    return FEvent ? FEvent->Mob() : nullptr;
}

TMonthEra TSaleRow::Era() const
{
    return FEvent ? FEvent->Era() : meNone;
}

QString TSaleRow::Destination() const
{
    // A transfer names its far end even though its row type is stStore or stInternal, so the event
    // is asked before the type. Summary rows have no event and fall through to the type; internal
    // and all-kinds rows give an empty string.
    if (FEvent) {
        if (auto* out = dynamic_cast<TTransferOut*>(FEvent))
            return out->Dest().Name();
        if (auto* in = dynamic_cast<TTransferIn*>(FEvent))
            return in->Source().Name();
    }
    switch (FRowType) {
    case stStore:
        return QStringLiteral("Store");
    case stWorks:
        return QStringLiteral("Works");
    default:
        return QString();
    }
}

TSaleRow* TSaleGroup::AddRow()
{
    // Rows are held by pointer, so the returned address, and the parent pointers inside the row,
    // stay good when the vector grows.
    FRows.push_back(std::make_unique<TSaleRow>(this));
    return FRows.back().get();
}

void TSaleGroup::Clear()
{
    while (!FRows.empty())
        FRows.pop_back();
}

int TSaleGroup::IndexOf(const TSaleRow* Row) const
{
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].get() == Row)
            return static_cast<int>(i);
    return -1;
}

TSaleGroup* TSaleData::Add(TSaleType AType)
{
    FList.push_back(std::make_unique<TSaleGroup>(AType));
    return FList.back().get();
}

TSaleGroup* TSaleData::FindOrCreate(const QString& AMob, TSaleType AType, TEnterprise* AEnterprise)
{
    // The enterprise is compared by address, so two enterprises that each have a mob "Ewes" get
    // separate groups.
    for (const auto& group : FList)
        if (group->GroupType() == AType && group->Mob() == AMob && group->Enterprise() == AEnterprise)
            return group.get();
    TSaleGroup* group = Add(AType);
    group->SetMob(AMob);
    group->SetEnterprise(AEnterprise);
    return group;
}

bool TSaleData::AnyGroupOf(std::initializer_list<TSaleType> Types) const
{
    for (const auto& group : FList)
        for (const TSaleType type : Types)
            if (group->GroupType() == type && group->RowCount() > 0)
                return true;
    return false;
}

void TSaleData::AddSummary()
{
    // Store and works rows give three lines: store, works and the total. Works rows alone give one
    // line, as a total would only repeat it. With no trades the summary group is still added, but
    // empty.
    const bool store = GetRowCountByType(stStore) > 0;
    const bool works = GetRowCountByType(stWorks) > 0;
    const bool internal = GetRowCountByType(stInternal) > 0;
    TSaleGroup* summary = Add(stTotal);
    if (store)
        summary->AddRow()->SetRowType(stStore);
    if (works)
        summary->AddRow()->SetRowType(stWorks);
    if (internal)
        summary->AddRow()->SetRowType(stInternal);
    if (summary->RowCount() > 1)
        summary->AddRow()->SetRowType(stTotal);
}

void TSaleData::Sort()
{
    // Writing i + 1 < size keeps an empty list from wrapping the unsigned size below zero. The
    // summary group stays last, since stTotal is the highest kind and only a lower kind moves
    // forward.
    for (std::size_t i = 0; i + 1 < FList.size(); ++i)
        if (FList[i]->SameMob(*FList[i + 1]) && FList[i + 1]->GroupType() < FList[i]->GroupType())
            std::swap(FList[i], FList[i + 1]);
}

int TSaleData::RowCount() const
{
    int count = 0;
    for (const auto& group : FList)
        count += group->RowCount();
    return count;
}

TSaleRow* TSaleData::Rows(int Index) const
{
    if (Index < 0)
        return nullptr;
    // Each group passed takes its row count off Index. With groups of 3 and 2 rows, index 4
    // becomes 1 in the second group, its second row.
    for (const auto& group : FList) {
        if (Index < group->RowCount())
            return group->Rows(Index);
        Index -= group->RowCount();
    }
    return nullptr;
}

int TSaleData::GetRowCountByType(TSaleType AType) const
{
    int count = 0;
    // Goes by the group's type, not the row's, so a summary row marked stStore is not counted as a
    // store trade.
    for (const auto& group : FList)
        if (group->GroupType() == AType)
            count += group->RowCount();
    return count;
}

bool TSaleData::AnyCwt() const
{
    for (const auto& group : FList)
        if (group->GroupType() == stWorks)
            return true;
    return false;
}

bool TSaleData::AnyLwt() const
{
    for (const auto& group : FList)
        if (group->GroupType() == stStore || group->GroupType() == stInternal)
            return true;
    return false;
}

bool TSaleData::AnyLambs() const
{
    for (const auto& group : FList)
        for (int r = 0; r < group->RowCount(); ++r)
            if (group->Rows(r)->Lambs().Number() > 0)
                return true;
    return false;
}

TSaleTotals TSaleData::Totals(TSaleType AType, TSaleAge Age) const
{
    TSaleTotals totals;
    for (const auto& group : FList) {
        if (group->GroupType() == stTotal)
            continue;
        for (int r = 0; r < group->RowCount(); ++r) {
            const TSaleRow& row = *group->Rows(r);
            if (AType != stTotal && row.RowType() != AType)
                continue;
            const TSaleSubRow& part = row.SubRows(Age);
            totals.Number = Sum(totals.Number, part.Number());
            totals.NumberWithWt = Sum(totals.NumberWithWt, part.NumberWithWt());
            totals.TotWt += part.TotWt();
            totals.Income += part.Income();
        }
    }
    // The mean weight is over weighed animals only, while the price per kg assumes that mean for
    // all. Take 10 head at 50 kg and 10 without a weight, sold for 2000 in total: Weight is 500 /
    // 10 = 50, IncomePerHead 2000 / 20 = 100 and IncomePerKg 2000 / (20 * 50) = 2.
    totals.Weight = totals.NumberWithWt < 1 ? 0 : totals.TotWt / static_cast<float>(totals.NumberWithWt);
    totals.IncomePerHead = totals.Number < 1 ? 0 : totals.Income / static_cast<float>(totals.Number);
    const float weighed = static_cast<float>(totals.Number) * totals.Weight;
    totals.IncomePerKg = weighed > 0 ? totals.Income / weighed : 0;
    return totals;
}

TDateTime TSaleData::MeanDate(TSaleType AType) const
{
    double days = 0;
    for (const auto& group : FList) {
        if (group->GroupType() == stTotal)
            continue;
        for (int r = 0; r < group->RowCount(); ++r) {
            const TSaleRow& row = *group->Rows(r);
            if ((AType == stTotal || row.RowType() == AType) && row.Event())
                days += static_cast<double>(row.Event()->DateInt()) * row.Ewes().Number();
        }
    }
    const std::int32_t number = Number(AType, atEwe);
    // With 10 adults on day 100 and 20 on day 104 the mean is 3080 / 30 = 102.67, cut to day 102.
    // The zero test also guards the division.
    return number == 0 ? 0 : std::trunc(days / number);
}

QString TSaleData::MeanDateAsString(TSaleType AType) const
{
    const TDateTime mean = MeanDate(AType);
    if (mean == 0)
        return QString();
    return QLatin1Char('[') + FormatDateTime(QStringLiteral("dd mmm yy"), mean) + QLatin1Char(']');
}

void TSaleData::CollectMob(TMob& Mob, const TCalendar& Calendar, bool Purchases)
{
    // Must stay ahead of the loop: the rows copy their figures, so anything a run changed
    // afterwards would not show in them.
    Mob.Periods().ForceRun(false);
    const TMonthRange& range = Calendar.Display();
    for (TMobEvent* event : Mob.Events().Display()) {
        if (event->IsNull() || !range.DateInRange(event->EventDate()))
            continue;
        const int kind = KindOf(*event, Purchases);
        // Tested before the cast to TSaleType, which has no value for -1.
        if (kind < 0)
            continue;
        auto* dispose = dynamic_cast<TDisposeEvent*>(event);
        auto* acquire = dynamic_cast<TAcquire*>(event);
        // An event with animals in either age part is kept. Skipping empty ones before
        // FindOrCreate also avoids groups without rows, which AnyCwt and AnyLwt would count.
        if (dispose && dispose->Adult().None() && dispose->Offspring().None())
            continue;
        if (acquire && acquire->Adult().None() && acquire->Offspring().None())
            continue;
        const auto type = static_cast<TSaleType>(kind);
        // The name is looked up for the event's month, so a mob named differently over the range
        // gets a group for each name.
        TSaleRow* row =
            FindOrCreate(Mob.Names().MostRecent(event->MonthCode()), type, Mob.Enterprise())->AddRow();
        row->SetRowType(type);
        row->SetEvent(event);
        if (dispose) {
            FillFrom(row->Ewes(), dispose->Adult(), type == stWorks);
            FillFrom(row->Lambs(), dispose->Offspring(), type == stWorks);
        } else if (acquire) {
            FillFrom(row->Ewes(), acquire->Adult());
            FillFrom(row->Lambs(), acquire->Offspring());
        }
    }
}

void TSaleData::CollectEnterprise(TEnterprise& Enterprise, const TCalendar& Calendar, bool Purchases)
{
    TMobList& mobs = Enterprise.Mobs();
    for (int m = 0; m < mobs.Count(); ++m)
        CollectMob(*mobs.Mobs(m), Calendar, Purchases);
}

void TSaleData::CollectPlan(TPlan& Plan, const TCalendar& Calendar, bool Purchases)
{
    TEnterpriseList& enterprises = Plan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e)
        CollectEnterprise(*enterprises.Enterprises(e), Calendar, Purchases);
}

void TSaleData::Rebuild(TMob* Mob, TEnterprise* Enterprise, TPlan* Plan, const TCalendar& Calendar,
                        bool Purchases)
{
    // The collect methods only append, so the old groups go first, and with them every row pointer
    // handed out earlier. The narrowest object given wins: a mob before its enterprise, an
    // enterprise before a plan. AddSummary has to follow the collecting because it counts the
    // rows.
    Clear();
    if (Mob)
        CollectMob(*Mob, Calendar, Purchases);
    else if (Enterprise)
        CollectEnterprise(*Enterprise, Calendar, Purchases);
    else if (Plan)
        CollectPlan(*Plan, Calendar, Purchases);
    AddSummary();
    Sort();
}
