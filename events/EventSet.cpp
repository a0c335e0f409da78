/*
 * Holds the events of one span of days, usually a month, and answers questions about them: which
 * event matches, how many animals were bought, sold, born or lost, and at what weight and price.
 * Readers walk FList, mostly passing over null events, and sum in 64 bits or floating point before
 * narrowing to a count. Setters work the other way: they change the events' numbers until the
 * total asked is met, and add an event when there is none to change. Events are added and deleted
 * through the parent list, whose RefreshSets must follow before FList is read again. Numbers on
 * hand come from the mob's run, so setters that depend on them change, run and read again.
 * TEventSets keeps one such set for each month code.
 */
#include "events/EventSet.h"

#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "events/acquire/MonthInitial.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Adjust.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Birth3.h"
#include "events/mating/Birth4.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"
#include "livestock/MobCluster.h"
#include "livestock/MobPeriodList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

// Compares the stored type exactly, where the dynamic_cast tests used elsewhere also accept
// derived classes.
bool IsType(const TMobEvent& Event, std::initializer_list<TMobEventType> Types)
{
    return std::find(Types.begin(), Types.end(), Event.EventType()) != Types.end();
}

// The adults (offspring) of an acquisition or of a month's edge.
std::int32_t AcquiredNumber(const TMobEvent& Event, TStockAge Part)
{
    // Month events carry their numbers in their own way, so they are tried first. Whatever is left
    // is cast unchecked to an acquisition, so callers must filter by type before they call.
    if (const auto* month = dynamic_cast<const TMonthEvent*>(&Event))
        return month->NumberOf(Part);
    return static_cast<const TAcquire&>(Event).ByAge(Part).Number();
}

// Gives the source that stands for the whole of an age part. The sale and transfer setters use it
// too, not just the deaths.
TSaleSource DeathSource(TStockAge Part)
{
    return Part == saMain ? dpsAll : dpsOffspringAll;
}

// Takes 64 bits so that callers can add and subtract counts before the floor is applied: 5 + 3 -
// 15 is -7 and gives 0.
std::int32_t NotBelowZero(std::int64_t Value)
{
    return ClampCount(std::max<std::int64_t>(0, Value));
}

} // namespace

// TEventSet

TEventSet::TEventSet(TEventList* AParent, int Code) : FCal(Code), FParent(AParent) {}

int TEventSet::Days() const
{
    // Both end days count, hence the 1: the first to the 31st is 30 + 1 = 31 days. Rounding keeps
    // a tiny fraction in the dates from losing a day.
    return static_cast<int>(std::lround(FEndDate - FStartDate + 1));
}

TDateTime TEventSet::MidDate() const
{
    // Dropping the fraction gives a whole day: day numbers 100 and 129 average 114.5 and give 114.
    return std::trunc((FStartDate + FEndDate) / 2);
}

int TEventSet::IndexOf(const TMobEvent* Event) const
{
    const auto found = std::find(FList.begin(), FList.end(), Event);
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

// Gives the event a date before the refresh, so that the sets are rebuilt with the event already
// on its day. A caller that moves it to another date afterwards has to refresh again.
TMobEvent* TEventSet::AddEvent(TUndoClass AClass)
{
    TMobEvent* event = FParent->AddEvent(AClass);
    event->SetEventDate(MidDate());
    FParent->RefreshSets();
    return event;
}

// Callers gather the events in a vector of their own first, because the deletion and the refresh
// may change FList while it is being walked. One refresh serves the whole batch.
void TEventSet::Delete(const std::vector<TMobEvent*>& Events)
{
    for (TMobEvent* event : Events)
        FParent->DeleteEvent(event);
    FParent->RefreshSets();
}

// Merges offspring transfers that differ in nothing but their number into the first of them. Three
// of 30, 20 and 10 head on one day to one destination become one of 60, and the other two are
// deleted.
void TEventSet::ConsolidateWeanings()
{
    std::vector<TMobEvent*> merged;
    // Events already merged stay in FList until the end, so both loops have to pass over them or
    // their head would be counted twice.
    const auto isMerged = [&merged](const TMobEvent* Event) {
        return std::find(merged.begin(), merged.end(), Event) != merged.end();
    };
    for (std::size_t i = 0; i < FList.size(); ++i) {
        auto* first = dynamic_cast<TTransferOut*>(FList[i]);
        if (!first || !first->IsOffspring() || isMerged(first))
            continue;
        for (std::size_t j = i + 1; j < FList.size(); ++j) {
            auto* later = dynamic_cast<TTransferOut*>(FList[j]);
            // The later transfer needs no offspring test of its own, since its source must equal
            // the first one's. Both must ask for a plain number: other verbs have no numbers that
            // can be added.
            if (!later || isMerged(later) || later->DateInt() != first->DateInt() ||
                later->Source() != first->Source() || later->RuleType() != first->RuleType() ||
                later->Dest().Name() != first->Dest().Name() || first->Sell().Verb() != svNumber ||
                later->Sell().Verb() != svNumber)
                continue;
            // Added in 64 bits and capped, since two large 32-bit numbers could overflow.
            const qint64 sum = qint64{first->Sell().Number()} + later->Sell().Number();
            first->Sell().SetNumber(static_cast<std::int32_t>(std::min<qint64>(sum, INT32_MAX)));
            merged.push_back(later);
        }
    }
    // Deleted after the loops, so that the indexes i and j stay valid throughout.
    Delete(merged);
}

void TEventSet::DeleteAll()
{
    Delete(std::vector<TMobEvent*>(FList.begin(), FList.end()));
}

void TEventSet::DeleteAllByType(TMobEventType Type)
{
    std::vector<TMobEvent*> events;
    for (TMobEvent* event : FList)
        if (event->EventType() == Type)
            events.push_back(event);
    Delete(events);
}

// Events of the month Code itself stay; those with a greater month code go.
void TEventSet::DropAfter(int Code)
{
    std::vector<TMobEvent*> events;
    for (TMobEvent* event : FList)
        if (event->MonthCode() > Code)
            events.push_back(event);
    Delete(events);
}

TMobEvent* TEventSet::FindByType(TMobEventType Type) const
{
    for (TMobEvent* event : FList)
        if (event->EventType() == Type)
            return event;
    return nullptr;
}

// The dates must be exactly equal, including any time of day, unlike the whole-day comparison by
// DateInt used when sorting.
TMobEvent* TEventSet::FindByDateAndType(TMobEventType Type, TDateTime Date) const
{
    for (TMobEvent* event : FList)
        if (event->EventType() == Type && event->EventDate() == Date)
            return event;
    return nullptr;
}

// Sorts by date, then by the kind's order, then by UID, and after that applies the user's shifts
// within each day. Methods that depend on the order of events, such as RecordedBirthsTo, need this
// to have run.
void TEventSet::SortByDate()
{
    // Each event's keys are taken once: a kind's sort order may be worked
    // out from its fields.
    struct TKey
    {
        TDateTime Date;
        int Order;
        std::int32_t UID;
        TMobEvent* Event;
    };
    // A set of one event (most months' sets) is in order already.
    if (FList.size() <= 1)
        return;
    std::vector<TKey, TPoolAllocator<TKey>> keys;
    keys.reserve(FList.size());
    for (TMobEvent* event : FList)
        keys.push_back(TKey{event->EventDate(), event->SortOrder1(), event->UID(), event});
    // std::sort does not keep the order of equal elements, so the UID decides between events of
    // one kind on one day and the result is the same at each sort.
    std::sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
        return std::tie(a.Date, a.Order, a.UID) < std::tie(b.Date, b.Order, b.UID);
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        FList[i] = keys[i].Event;

    // The user's shifts within a day. An event moving later never takes the
    // set's last place, where a month's close stands.
    for (TMobEvent* event : FList)
        event->SetSortTemp(event->SortIndex());
    const int count = Count();
    for (int p = 0; p < count; ++p) {
        TMobEvent* moving = FList[static_cast<std::size_t>(p)];
        // Each step uses up one unit of the shift, whether or not the neighbour is on the same
        // day, so a shift cannot carry an event into another day. With A shifted by 1 before B, C
        // and the close, the order becomes B, A, C, close, and A's used-up shift keeps it from
        // moving again when p reaches it. Stopping at count - 2 keeps the last place out of reach.
        for (int q = p; moving->SortTemp() > 0 && q < count - 2; ++q) {
            if (FList[static_cast<std::size_t>(q + 1)]->DateInt() == moving->DateInt())
                std::swap(FList[static_cast<std::size_t>(q)], FList[static_cast<std::size_t>(q + 1)]);
            moving->SetSortTemp(moving->SortTemp() - 1);
        }
        // Read again, because the loop above may have put another event at this place.
        moving = FList[static_cast<std::size_t>(p)];
        for (int q = p; moving->SortTemp() < 0 && q > 0; --q) {
            if (FList[static_cast<std::size_t>(q - 1)]->DateInt() == moving->DateInt())
                std::swap(FList[static_cast<std::size_t>(q)], FList[static_cast<std::size_t>(q - 1)]);
            moving->SetSortTemp(moving->SortTemp() + 1);
        }
    }
}

// TEventSets

TEventSet& TEventSets::Items(int Code)
{
    // Makes the month's set on first use, with the month's first and last day as its dates. Use
    // Find to look without creating.
    auto found = FList.find(Code);
    if (found == FList.end()) {
        auto set = std::make_unique<TEventSet>(FParent, Code);
        set->SetStartDate(MonthStartDate(Code));
        set->SetEndDate(MonthEndDate(Code));
        found = FList.emplace(Code, std::move(set)).first;
    }
    // Set at each call, so that a set made earlier also has the current parent.
    found->second->SetParent(FParent);
    return *found->second;
}

// Returns null for a month that has no set yet, and creates nothing.
TEventSet* TEventSets::Find(int Code) const
{
    const auto found = FList.find(Code);
    return found == FList.end() ? nullptr : found->second.get();
}

// Empties the sets but keeps them, so pointers and references to a set stay valid.
void TEventSets::ClearContents()
{
    for (auto& [code, set] : FList)
        set->Clear();
}

void TEventSets::SortByDate()
{
    for (auto& [code, set] : FList)
        set->SortByDate();
}

// Transfers between mobs

TTransferIn* TEventSet::FindMatchingTransferIn(TTransferOut& Out)
{
    // Looks for the arrival that answers a transfer out: same date, same source, and naming the
    // sending mob. When several match, SameDayIndex, counted from 0, picks one: index 1 returns
    // the second match. Null when there are not that many.
    const TPlan* plan = GetPlanOf(&Out);
    const TFarm* farm = Out.Farm();
    const TPlan* actualOrPlan = farm ? farm->Plans().ActualOrPlan() : nullptr;
    // In a plan other than the farm's actual one the arrival may name a different mob object than
    // the sender. A doubtful arrival is then accepted when its adults equal the number the
    // transfer out last sent. Without a farm, any plan counts as another scenario.
    const bool otherScenario = plan != actualOrPlan;
    const TMob* sender = Out.Mob();
    const int wanted = Out.SameDayIndex();
    int matches = 0;
    for (TMobEvent* event : FList) {
        if (event->IsNull() || !IsType(*event, {etTransferIn, etWeanIn}) ||
            event->EventDate() != Out.EventDate())
            continue;
        auto* arriving = static_cast<TTransferIn*>(event);
        if (arriving->SaleSource() != Out.Source())
            continue;
        const bool match = arriving->Source().Mob().Target() == sender ||
                           (otherScenario && arriving->CouldBeDodgy() &&
                            arriving->Adult().Number() == Out.CacheMain().Number());
        if (!match)
            continue;
        if (matches == wanted)
            return arriving;
        ++matches;
    }
    return nullptr;
}

// Returns the first transfer out of the same date that goes to the arriving mob. Neither the
// numbers nor the source are compared, unlike in the search the other way.
TTransferOut* TEventSet::FindMatchingTransferOut(TTransferIn& Arriving)
{
    const TMob* receiver = Arriving.Mob();
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventType() == etTransferOut &&
            event->EventDate() == Arriving.EventDate()) {
            auto* out = static_cast<TTransferOut*>(event);
            if (out->Dest().Mob().Target() == receiver)
                return out;
        }
    return nullptr;
}

void TEventSet::DeleteMatchingTransferIn(TTransferOut& Out)
{
    const TMob* sender = Out.Mob();
    for (TMobEvent* event : FList)
        if (!event->IsNull() && IsType(*event, {etTransferIn, etWeanIn}) &&
            event->EventDate() == Out.EventDate() &&
            static_cast<TTransferIn*>(event)->Source().Mob().Target() == sender) {
            // The loop must end here, since deleting refreshes the sets and FList can no longer be
            // walked.
            Delete({event});
            return;
        }
}

bool TEventSet::HasTransfersInto(const TMob* Mob)
{
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventType() == etTransferOut &&
            static_cast<TTransferOut*>(event)->Dest().Mob().Target() == Mob)
            return true;
    return false;
}

// Births recorded since the last weaning, up to and including Day. A weaning sets the sum back to
// 0, so births of 10 and 5, a weaning and a birth of 7 give 7. This holds just when the list is in
// date order.
std::int32_t TEventSet::RecordedBirthsTo(TDateTime Day) const
{
    std::int64_t sum = 0;
    for (const TMobEvent* event : FList) {
        if (event->IsNull() || event->EventDate() > Day)
            continue;
        if (event->EventType() == etWeanIn)
            sum = 0;
        else if (event->EventType() == etBirth4)
            sum += static_cast<const TBirth4*>(event)->Number();
    }
    return ClampCount(sum);
}

// Both ends are left out: a sale or transfer of offspring on First or on Last itself does not
// count.
bool TEventSet::AnyWeaningsBetween(TDateTime First, TDateTime Last) const
{
    for (const TMobEvent* event : FList)
        if (!event->IsNull() && IsType(*event, {etSale, etTransferOut}) && event->EventDate() > First &&
            event->EventDate() < Last && static_cast<const TDisposeEvent*>(event)->IsOffspring())
            return true;
    return false;
}

// Any part other than saMinor selects the deaths that are not of offspring. Null deaths are not
// passed over, so they are deleted too.
void TEventSet::DeleteDeaths(TStockAge Part)
{
    std::vector<TMobEvent*> deaths;
    for (TMobEvent* event : FList)
        if (event->EventType() == etDeath && static_cast<TDeath*>(event)->IsOffspring() == (Part == saMinor))
            deaths.push_back(event);
    Delete(deaths);
}

QString TEventSet::WeaningDatesAfter(TDateTime Day)
{
    return FParent->WeaningDatesOf(FList, Day);
}

// Counts

int TEventSet::CountByType(TMobEventType Type) const
{
    // Null events do not count, so the result can be less than the number of events of this type
    // in the list.
    return static_cast<int>(std::count_if(FList.begin(), FList.end(), [Type](const TMobEvent* Event) {
        return !Event->IsNull() && Event->EventType() == Type;
    }));
}

int TEventSet::TransactionCount() const
{
    return static_cast<int>(std::count_if(FList.begin(), FList.end(), [](const TMobEvent* Event) {
        return !Event->IsNull() &&
               IsType(*Event, {etSale, etPurchase, etDeath, etWeanIn, etTransferOut, etTransferIn});
    }));
}

int TEventSet::DeathCount() const
{
    return static_cast<int>(std::count_if(FList.begin(), FList.end(), [](const TMobEvent* Event) {
        return !Event->IsNull() && dynamic_cast<const TDeath*>(Event);
    }));
}

// Month openings and closings count as well as arrivals, so offspring that were on hand at a
// month's edge are found without any having been bought.
bool TEventSet::AnyOffspring() const
{
    return std::any_of(FList.begin(), FList.end(), [](const TMobEvent* Event) {
        return !Event->IsNull() &&
               IsType(*Event, {etPurchase, etTransferIn, etMonthInitial, etMonthFinal, etFound}) &&
               AcquiredNumber(*Event, saMinor) > 0;
    });
}

bool TEventSet::AnyIncompleteSales() const
{
    return std::any_of(FList.begin(), FList.end(), [](const TMobEvent* Event) {
        if (Event->IsNull() || Event->EventType() != etSale)
            return false;
        const auto* sale = static_cast<const TSale*>(Event);
        const TDisposeAge& adults = sale->Adult();
        // Either an actual weight or an actual price makes a sale complete. A sale without adults
        // is never reported.
        return adults.Any() && !(sale->ActualSoldWt() > 0 || adults.ActualPricePerHead() > 0);
    });
}

bool TEventSet::HasAnyCompleteShearings()
{
    return std::any_of(FList.begin(), FList.end(), [](const TMobEvent* Event) {
        const auto* shear = dynamic_cast<const TShear*>(Event);
        // A shearing is complete once its best number reaches the number the model expects to be
        // shorn.
        return shear && !shear->IsNull() && shear->BestNumberShorn() >= shear->ModelNumberShorn();
    });
}

// Numbers of one age part

template<class T, class TValue, class Fn> TValue TEventSet::SumOver(Fn Value) const
{
    // Adds up one value over the events that are a T or derived from it, skipping null ones.
    // TValue is the type of the running sum: the counts use 64 bits so that many large numbers add
    // up before they are narrowed, money and weights use float. Events are handed on as non-const
    // because some getters the callers use are not const.
    TValue sum{};
    for (TMobEvent* event : FList)
        if (!event->IsNull())
            if (auto* typed = dynamic_cast<T*>(event))
                sum += Value(*typed);
    return sum;
}

// The types listed must be month events or acquisitions, as AcquiredNumber casts anything else
// unchecked.
std::int32_t TEventSet::AcquiredNumberOfTypes(std::initializer_list<TMobEventType> Types,
                                              TStockAge Part) const
{
    std::int64_t sum = 0;
    for (const TMobEvent* event : FList)
        if (!event->IsNull() && IsType(*event, Types))
            sum += AcquiredNumber(*event, Part);
    return ClampCount(sum);
}

// Counts what each event sold in the last run, not what its rule asks for, so after a rule changes
// the mob has to run again before this number follows.
template<class T> std::int32_t TEventSet::DisposedNumberOfClass(TStockAge Part) const
{
    return ClampCount(SumOver<T, std::int64_t>(
        [Part](const T& Event) -> std::int64_t { return Event.Sold(Part).Number(); }));
}

std::int32_t TEventSet::PurchaseNumber(TStockAge Part) const
{
    return AcquiredNumberOfTypes({etPurchase}, Part);
}

std::int32_t TEventSet::TransferInNumber1(TStockAge Part) const
{
    return AcquiredNumberOfTypes({etTransferIn}, Part);
}

std::int32_t TEventSet::FoundNumber(TStockAge Part) const
{
    return AcquiredNumberOfTypes({etFound}, Part);
}

std::int32_t TEventSet::SaleNumber(TStockAge Part) const
{
    return DisposedNumberOfClass<TSale>(Part);
}

std::int32_t TEventSet::TransferOutNumber1(TStockAge Part) const
{
    return DisposedNumberOfClass<TTransferOut>(Part);
}

std::int32_t TEventSet::LostNumber(TStockAge Part) const
{
    return DisposedNumberOfClass<TLost>(Part);
}

// Adds the numbers the rules ask for, on deaths whose source is the whole of the age part. As it
// reads the rule, a change by ApplyDeathRate shows here at once, without a run.
std::int32_t TEventSet::DeathNumber1(TStockAge Part) const
{
    const TSaleSource source = DeathSource(Part);
    return ClampCount(SumOver<TDeath, std::int64_t>([source](const TDeath& Death) -> std::int64_t {
        return Death.Source() == source ? Death.Sell().Number() : 0;
    }));
}

// Adds the deaths the run took, from deaths of whatever source. For offspring, those counted in
// ReproFound are taken off.
std::int32_t TEventSet::DeathNumber2(TStockAge Part) const
{
    return ClampCount(SumOver<TDeath, std::int64_t>([Part](const TDeath& Death) -> std::int64_t {
        return std::int64_t{Death.Died(Part)} - (Part == saMinor ? Death.ReproFound() : 0);
    }));
}

std::int32_t TEventSet::DeathsBySource(TSaleSource Source) const
{
    return ClampCount(SumOver<TDeath, std::int64_t>([Source](const TDeath& Death) -> std::int64_t {
        return Death.Source() == Source ? Death.Sell().Number() : 0;
    }));
}

// The fractions are added before the one conversion to a count, so two adjustments of 0.4 enter as
// 0.8 rather than being converted one by one.
std::int32_t TEventSet::AdjustNumber(TStockAge Part) const
{
    return RoundCount(SumOver<TAdjust, double>([Part](TAdjust& Adjust) -> double {
        return Adjust.ApplyTo() == Part ? Adjust.Number().Delta() : 0;
    }));
}

TMob* TEventSet::Mob() const
{
    return FParent ? FParent->Mob() : nullptr;
}

// Null without a mob, and callers also test for a date that has no period.
TMobPeriod* TEventSet::RunPeriod(TDateTime Date)
{
    TMob* mob = Mob();
    return mob ? mob->MobPeriods().GetByDate(Date) : nullptr;
}

// The number on the set's last day. The closing setters read it after each change to see what the
// run made of it.
std::int32_t TEventSet::CloseNumber(TStockAge)
{
    return NumberOn(FEndDate);
}

std::int32_t TEventSet::NumberOn(TDateTime Date)
{
    const TMobPeriod* period = RunPeriod(Date);
    return period ? period->Number() : 0;
}

// Numbers and weights of one kind

std::int32_t TEventSet::BirthNumber() const
{
    // Births outside the set's own dates are left out, so the list may hold events beyond them
    // without changing the result.
    return ClampCount(SumOver<TBirth3, std::int64_t>([this](const TBirth3& Birth) -> std::int64_t {
        return Birth.EventDate() >= FStartDate && Birth.EventDate() <= FEndDate ? Birth.NumBorn() : 0;
    }));
}

std::int32_t TEventSet::TailNumber() const
{
    return ClampCount(SumOver<TTail3, std::int64_t>([this](const TTail3& Tail) -> std::int64_t {
        return Tail.EventDate() >= FStartDate && Tail.EventDate() <= FEndDate ? Tail.TailNum() : 0;
    }));
}

std::int32_t TEventSet::WeanNumber() const
{
    return ClampCount(SumOver<TWeanIn, std::int64_t>(
        [](const TWeanIn& Wean) -> std::int64_t { return Wean.Adult().Number(); }));
}

float TEventSet::WeanWtTotal() const
{
    float sum = 0;
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventType() == etWeanIn)
            sum += static_cast<TAcquire*>(event)->Adult().TotLiveWt();
    return sum;
}

float TEventSet::PurchaseCost() const
{
    return SumOver<TPurchase, float>([](TPurchase& Purchase) { return Purchase.PriceTotal(); });
}

float TEventSet::PurchaseWtTotal() const
{
    return SumOver<TPurchase, float>([](TPurchase& Purchase) { return Purchase.Adult().TotLiveWt(); });
}

namespace {

// Without head the answer is 0 rather than a division by zero.
float PerHead(float Total, std::int32_t Number)
{
    return Number > 0 ? Total / static_cast<float>(Number) : 0;
}

float PerKg(float Total, float Weight)
{
    return Weight > 0 ? Total / Weight : 0;
}

} // namespace

float TEventSet::PurchaseCostPerHead() const
{
    return PerHead(PurchaseCost(), PurchaseNumber(saMain));
}

float TEventSet::PurchaseWtPerHead() const
{
    return PerHead(PurchaseWtTotal(), PurchaseNumber(saMain));
}

float TEventSet::PurchaseCostPerKgLwt() const
{
    return PerKg(PurchaseCostPerHead(), PurchaseWtPerHead());
}

float TEventSet::SaleIncome() const
{
    return SumOver<TSale, float>([](TSale& Sale) { return Sale.PriceTotal(); });
}

float TEventSet::SaleLwtTotal() const
{
    return SumOver<TSale, float>([](const TSale& Sale) { return Sale.Adult().TotalLiveWt(); });
}

float TEventSet::SaleLwtPerHead() const
{
    return PerHead(SaleLwtTotal(), SaleNumber(saMain));
}

namespace {

// Over the sales (type 0) of one destination that are not null.
template<class Fn> void ForSalesTo(const TEventPointers& Events, TSaleDest Dest, Fn Visit)
{
    // Calls Visit for each matching sale in list order. Visit takes a non-const sale because some
    // price getters are not const.
    for (TMobEvent* event : Events)
        if (!event->IsNull() && event->EventType() == etSale) {
            auto* sale = static_cast<TSale*>(event);
            if (sale->Dest() == Dest)
                Visit(*sale);
        }
}

// A works sale keeps its actual carcass weight, a store sale its live weight.
bool HasActualWeight(const TSale& Sale)
{
    return Sale.ActualSoldWt() > 0;
}

bool HasActualPrice(const TSale& Sale)
{
    return Sale.Adult().ActualPricePerHead() > 0;
}

} // namespace

float TEventSet::StoreSaleIncome() const
{
    float sum = 0;
    ForSalesTo(FList, sdStore, [&sum](TSale& Sale) { sum += Sale.PriceTotal(); });
    return sum;
}

float TEventSet::WorksSaleIncome() const
{
    float sum = 0;
    ForSalesTo(FList, sdWorks, [&sum](TSale& Sale) { sum += Sale.PriceTotal(); });
    return sum;
}

float TEventSet::StoreSaleWtTotal() const
{
    float sum = 0;
    ForSalesTo(FList, sdStore, [&sum](const TSale& Sale) { sum += Sale.Adult().TotalLiveWt(); });
    return sum;
}

float TEventSet::WorksSaleWtTotal() const
{
    float sum = 0;
    ForSalesTo(FList, sdWorks, [&sum](const TSale& Sale) { sum += Sale.Adult().TotalLiveWt(); });
    return sum;
}

float TEventSet::StoreSaleWtPerHead() const
{
    // The heads come from the same sales as the weight: mode 0 counts the sales of this
    // destination whether or not they have actual figures.
    return PerHead(StoreSaleWtTotal(), SaleNumber1(sdStore, 0));
}

float TEventSet::WorksSaleWtPerHead() const
{
    return PerHead(WorksSaleWtTotal(), SaleNumber1(sdWorks, 0));
}

float TEventSet::WorksCarcassWtTotal() const
{
    float sum = 0;
    // Adds TotalWeight, where WorksSaleWtTotal adds TotalLiveWt over the same sales.
    for (TMobEvent* event : FList)
        if (auto* sale = dynamic_cast<TSale*>(event); sale && !sale->IsNull() && sale->Dest() == sdWorks)
            sum += sale->Adult().TotalWeight();
    return sum;
}

float TEventSet::WorksCarcassWtPerHead() const
{
    return PerHead(WorksCarcassWtTotal(), SaleNumber1(sdWorks, 0));
}

// Mode 0 counts every non-null sale of the destination; any other mode counts those that have an
// actual weight or an actual price.
std::int32_t TEventSet::SaleNumber1(TSaleDest Dest, int Mode) const
{
    std::int64_t sum = 0;
    ForSalesTo(FList, Dest, [&sum, Mode](const TSale& Sale) {
        if (Mode == 0 || HasActualWeight(Sale) || HasActualPrice(Sale))
            sum += Sale.Adult().Number();
    });
    return ClampCount(sum);
}

// Average over heads, not over sales: 10 head at 40 and 30 at 60 give 2200 / 40 = 55. Mode 0 takes
// the model's weight and mode 1 the weight in force, over the destination's sales. Mode 2 takes
// the model's weight and higher modes the actual one, both limited to sales with an actual weight,
// so that the two compare the same animals.
float TEventSet::AvgSaleWt(TSaleDest Dest, int Mode) const
{
    double total = 0;
    std::int64_t number = 0;
    ForSalesTo(FList, Dest, [&](const TSale& Sale) {
        if (Mode >= 2 && !HasActualWeight(Sale))
            return;
        const TDisposeAge& adults = Sale.Adult();
        const float weight = Mode == 0 || Mode == 2 ? adults.ModelWt()
                             : Mode == 1            ? adults.Weight()
                                                    : adults.ActualWt();
        total += static_cast<double>(adults.Number()) * weight;
        number += adults.Number();
    });
    return number > 0 ? static_cast<float>(total / static_cast<double>(number)) : 0;
}

// Works as AvgSaleWt does with the same modes, but here modes from 2 up are limited to sales that
// have an actual price.
float TEventSet::AvgSalePrice(TSaleDest Dest, int Mode) const
{
    double total = 0;
    std::int64_t number = 0;
    ForSalesTo(FList, Dest, [&](TSale& Sale) {
        if (Mode >= 2 && !HasActualPrice(Sale))
            return;
        TDisposeAge& adults = Sale.Adult();
        const float price = Mode == 0 || Mode == 2 ? adults.ModelPricePerHead()
                            : Mode == 1            ? adults.PricePerHead()
                                                   : adults.ActualPricePerHead();
        total += static_cast<double>(adults.Number()) * price;
        number += adults.Number();
    });
    return number > 0 ? static_cast<float>(total / static_cast<double>(number)) : 0;
}

// If several month openings carry the code, the last in the list counts; if none does, the result
// is 0.
float TEventSet::WeightByCode(int Code) const
{
    float weight = 0;
    for (TMobEvent* event : FList)
        if (event->EventType() == etMonthInitial && event->MonthCode() == Code)
            weight = static_cast<TMonthInitial*>(event)->Adult().LiveWt();
    return weight;
}

// Numbers on one date

std::int32_t TEventSet::PurchasesOn(TDateTime Date) const
{
    // Adults that arrived on the day, bought or transferred in. SetPurchasesOn changes the same
    // two kinds, and the two must stay in step or its differences would not close.
    std::int64_t sum = 0;
    for (const TMobEvent* event : FList)
        if (!event->IsNull() && event->EventDate() == Date && IsType(*event, {etPurchase, etTransferIn}))
            sum += AcquiredNumber(*event, saMain);
    return ClampCount(sum);
}

// Adults that left on the day, by sale or transfer, as the last run had them. SetSalesOn changes
// the same two kinds.
std::int32_t TEventSet::SalesOn(TDateTime Date) const
{
    std::int64_t sum = 0;
    for (const TMobEvent* event : FList)
        if (!event->IsNull() && event->EventDate() == Date && IsType(*event, {etSale, etTransferOut}))
            sum += static_cast<const TDisposeEvent*>(event)->Adult().Number();
    return ClampCount(sum);
}

// Weighted by heads, so a purchase of 100 counts ten times as much as one of 10. Transfers in are
// not included, unlike in PurchasesOn.
float TEventSet::PurchaseWtOn(TDateTime Date) const
{
    double total = 0;
    std::int64_t number = 0;
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventDate() == Date && event->EventType() == etPurchase) {
            TAcquireAge& adults = static_cast<TAcquire*>(event)->Adult();
            total += static_cast<double>(adults.Number()) * adults.LiveWt();
            number += adults.Number();
        }
    return number > 0 ? static_cast<float>(total / static_cast<double>(number)) : 0;
}

void TEventSet::SetPurchaseWtOn(TDateTime Date, float Value)
{
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventDate() == Date && event->EventType() == etPurchase)
            static_cast<TAcquire*>(event)->Adult().SetLiveWt(Value);
}

// rtRandom has three meanings here: the day has no sales, its sales have different rules, or they
// are all random.
TSaleRuleType TEventSet::SaleTypeOn(TDateTime Date) const
{
    bool any = false;
    TSaleRuleType common = rtRandom;
    for (const TMobEvent* event : FList)
        if (!event->IsNull() && event->EventDate() == Date && event->EventType() == etSale) {
            const TSaleRuleType type = static_cast<const TSale*>(event)->RuleType();
            if (any && type != common)
                return rtRandom;
            common = type;
            any = true;
        }
    return any ? common : rtRandom;
}

void TEventSet::SetSaleTypeOn(TDateTime Date, TSaleRuleType Value)
{
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventDate() == Date && event->EventType() == etSale)
            static_cast<TSale*>(event)->SetRuleType(Value);
}

// A day without sales also gives true, since there is nothing to prove otherwise.
bool TEventSet::SoldAllOn(TDateTime Date)
{
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventDate() == Date && event->EventType() == etSale &&
            event->Main().HistPost().Count() > 0)
            return false;
    return true;
}

// The number setters

template<class T> void TEventSet::SetAcquiredNumber(TMobEventType Type, TStockAge Part, std::int32_t Value)
{
    // Changes events from the last in the list backwards, each by the whole difference still open,
    // until the total fits. With adult purchases of 10 and 5 and 3 asked, the last gets 5 + 3 -
    // 15, floored to 0; the count is then 10, and the first gets 10 + 3 - 10 = 3.
    std::int32_t count = AcquiredNumberOfTypes({Type}, Part);
    if (count == Value)
        return;
    // The mark gives each event one turn, which also makes the loop end when the number cannot be
    // reached.
    for (TMobEvent* event : FList)
        event->SetProcessed(false);
    TAcquire* found = nullptr;
    do {
        found = nullptr;
        for (auto it = FList.rbegin(); it != FList.rend(); ++it)
            if (!(*it)->IsNull() && (*it)->EventType() == Type && !(*it)->Processed()) {
                found = static_cast<TAcquire*>(*it);
                break;
            }
        if (found) {
            found->SetBaseNumber(NotBelowZero(std::int64_t{found->BaseNumber()} + Value - count));
            found->SetProcessed(true);
            count = AcquiredNumberOfTypes({Type}, Part);
        }
    } while (found && count != Value);
    // The events kept more than was asked, and adding another would not lower the total.
    if (Value < count)
        return;
    // No event is left to change and the total is still short, so a new event on the first day
    // brings the rest. It takes its live and wool weights from the start of that day's period, to
    // match the animals already there.
    if (!found) {
        auto* added = static_cast<TAcquire*>(FParent->AddEvent(ClassOf<T>()));
        added->SetEventDate(FStartDate);
        added->SetBaseNumber(Value - count);
        if (const TMobPeriod* period = RunPeriod(FStartDate)) {
            added->Adult().SetLiveWt(period->StartLiveWt());
            added->Adult().SetWoolWt(period->StartFleeceWt());
        }
    }
    FParent->RefreshSets();
}

namespace {

// A number typed changes, adds or deletes sales and purchases, never a
// transfer nor what it names: the root's index of the transfers holds.
TTransferIndex* TransferIndexOf(const TEventSet& Set)
{
    // Null when the set has no parent list or the list is not within a farm's data.
    TEventList* events = Set.Parent();
    TFarmData* root = events ? events->Ancestor<TFarmData>() : nullptr;
    return root ? &root->Transfers() : nullptr;
}

} // namespace

void TEventSet::SetPurchaseNumber(TStockAge Part, std::int32_t Value)
{
    const TTransferIndex::TKeepScope keep(TransferIndexOf(*this));
    SetAcquiredNumber<TPurchase>(etPurchase, Part, Value);
}

// Opens no keep scope, unlike SetPurchaseNumber, because the events changed here are transfers
// themselves.
void TEventSet::SetTransferInNumber1(TStockAge Part, std::int32_t Value)
{
    SetAcquiredNumber<TTransferIn>(etTransferIn, Part, Value);
}

namespace {

// Passes of the disposal setter, each of which runs the mob again.
constexpr int MaxDisposalPasses = 21;
// Passes of the closing number's settling, each of which runs the mob
// again: more than halving a head count's range takes.
constexpr int MaxClosePasses = 40;

void RunAgain(TMob* Mob)
{
    if (Mob)
        Mob->MobPeriods().ForceRun(true);
}

} // namespace

// Gives each disposal in turn the whole difference still open, runs the mob and counts again,
// since an event may sell fewer than it is asked. With sales of 10 and 5 and 12 asked, the first
// gets 10 + 12 - 15 = 7. The total includes disposals that may not be changed, so the difference
// falls on those that may.
template<class T> void TEventSet::SetDisposedNumber(TStockAge Part, std::int32_t Value)
{
    std::int32_t count = DisposedNumberOfClass<T>(Part);
    if (count == Value)
        return;
    const TSaleSource source = DeathSource(Part);
    for (TMobEvent* event : FList)
        event->SetProcessed(false);
    T* found = nullptr;
    for (int pass = 0; pass < MaxDisposalPasses; ++pass) {
        found = nullptr;
        for (TMobEvent* event : FList) {
            auto* typed = dynamic_cast<T*>(event);
            // Temporary events and those of another source keep their numbers, though they still
            // count in the total.
            if (typed && !typed->IsNull() && !typed->Temporary() && !typed->Processed() &&
                typed->Source() == source) {
                found = typed;
                break;
            }
        }
        if (!found)
            break;
        found->Simplify();
        // Starts from what the event sold in the last run, since the difference was measured
        // against that and not against the rule.
        found->Sell().SetNumber(NotBelowZero(std::int64_t{found->Sold(Part).Number()} + Value - count));
        RunAgain(Mob());
        found->SetProcessed(true);
        count = DisposedNumberOfClass<T>(Part);
        if (count == Value)
            break;
    }
    if (Value < count)
        return;
    // A new disposal is added once no event is left to try. When the passes run out first, found
    // is still set and nothing is added.
    if (!found && Value != count) {
        auto* added = static_cast<T*>(FParent->AddEvent(ClassOf<T>()));
        added->SetEventDate(FEndDate);
        added->SetSource(source);
        added->Sell().SetVerb(svNumber);
        added->Sell().SetNumber(Value - count);
    }
    FParent->RefreshSets();
}

void TEventSet::SetSaleNumber(TStockAge Part, std::int32_t Value)
{
    const TTransferIndex::TKeepScope keep(TransferIndexOf(*this));
    SetDisposedNumber<TSale>(Part, Value);
}

void TEventSet::SetTransferOutNumber1(TStockAge Part, std::int32_t Value)
{
    SetDisposedNumber<TTransferOut>(Part, Value);
}

// What the month sells or buys can change what reaches it: in a long-term
// run the dams sold breed the replacements that join them again a year on.
// A sale of the number there were too many then takes more than it was
// asked, and the run settles at fewer (at none when the replacements lost
// outnumber the dams kept); a purchase brings more than it was asked. Each
// step whose closing passes the number asked settles between the amounts
// before and after it.
TEventSet::TCloseReached TEventSet::SetCloseNumber(TStockAge Part, std::int32_t Value)
{
    const TTransferIndex::TKeepScope keep(TransferIndexOf(*this));
    // Taken before anything changes, so that events emptied by this call can be told from those
    // that already stood at 0.
    const TNumberAmounts before = NumberAmounts();
    const TCloseReached reached = CloseAt(Part, Value);
    // A number typed back takes away the sale or purchase an earlier number
    // made, rather than leave it selling or buying none: the month is as it
    // was. A closing number sells on the month's last day and buys on its
    // first.
    DeleteEmptied(before, {Part, FEndDate, FStartDate, TDisposeEvent::DefaultRuleType(Mob())});
    return reached;
}

// For a number set on one day: its sales and purchases share that date, and the sale rule is the
// one AddSaleOn gives. Before must come from NumberAmounts, called ahead of the change.
void TEventSet::DeleteEmptiedOn(TDateTime Date, const TNumberAmounts& Before)
{
    DeleteEmptied(Before, {saMain, Date, Date, NumberSaleRule()});
}

// Records what each sale and purchase is asked for, not what the run made of it: a sale that found
// no animals to sell still has its amount and is not taken for an emptied one.
TEventSet::TNumberAmounts TEventSet::NumberAmounts() const
{
    TNumberAmounts amounts;
    for (TMobEvent* event : FList) {
        if (event->IsNull())
            continue;
        if (event->EventType() == etSale)
            amounts.emplace_back(event, static_cast<const TSale*>(event)->Sell().Number());
        else if (event->EventType() == etPurchase)
            amounts.emplace_back(event, static_cast<const TAcquire*>(event)->BaseNumber());
    }
    return amounts;
}

void TEventSet::DeleteEmptied(const TNumberAmounts& Before, const TNumberMade& Made)
{
    std::vector<TMobEvent*> emptied;
    // A plain variable, not a structured binding: the lambda below captures
    // it, which some compilers still refuse for a binding.
    for (const auto& entry : NumberAmounts()) {
        TMobEvent* const event = entry.first;
        const std::int32_t amount = entry.second;
        // Events are matched by address alone. The pointers in Before are compared and not
        // followed, so an entry whose event has since been deleted does no harm by itself.
        const auto was = std::find_if(Before.begin(), Before.end(),
                                      [event](const auto& Earlier) { return Earlier.first == event; });
        // An event that stood at 0 before the change is kept; one that is new at 0, or has fallen
        // to 0, can go.
        if (amount == 0 && (was == Before.end() || was->second > 0) && MadeByANumber(*event, Made))
            emptied.push_back(event);
    }
    if (!emptied.empty())
        Delete(emptied);
}

// Tells whether an event still looks just as the number setters make it. A comment, an identifier,
// a shift within the day or an actual figure means it holds something that deleting would lose.
// When the setters give new events other defaults, these tests must change with them, or emptied
// events will stay behind.
bool TEventSet::MadeByANumber(TMobEvent& Event, const TNumberMade& Made) const
{
    if (Event.IsNull() || Event.Temporary() || Event.System() || Event.Permanent() ||
        !Event.Comment().isEmpty() || !Event.QORID().isEmpty() || Event.CRS().Any() || Event.SortIndex() != 0)
        return false;
    if (auto* sale = dynamic_cast<TSale*>(&Event)) {
        const auto bare = [](const TDisposeAge& Age) {
            return !Age.HasActualNum() && !Age.HasActualPrice() && Age.ActualLiveWt() <= 0 &&
                   Age.ActualCarcWt() <= 0;
        };
        return sale->EventDate() == Made.SaleDate && sale->Source() == DeathSource(Made.Part) &&
               sale->Sell().Verb() == svNumber && !sale->Keep().Active() && !sale->SellDry1() &&
               sale->RuleType() == Made.SaleRule && sale->Dest() == sale->DefaultDest() &&
               bare(sale->Adult()) && bare(sale->Offspring());
    }
    if (auto* purchase = dynamic_cast<TPurchase*>(&Event))
        return purchase->EventDate() == Made.PurchaseDate && purchase->Source1() == psStore &&
               !purchase->BuyDry() && !purchase->Preg().Exists() && !purchase->Lact().Exists() &&
               !purchase->Adult().HasActualPrice() && !purchase->Offspring().HasActualPrice();
    return false;
}

// Too few animals: sell less first, then buy more. Too many: buy less first, then sell more.
// Closing at 90 with 4 sold and 100 asked, sales go to 0; if that closes at 94, 6 more are bought.
// A step that passes the number goes to SettleCloseNumber. Two equal numbers in the result mean
// that no second closing was found on the other side.
TEventSet::TCloseReached TEventSet::CloseAt(TStockAge Part, std::int32_t Value)
{
    std::int32_t n = CloseNumber(Part);
    if (n == Value)
        return {n, n};
    const auto sell = [this, Part](std::int32_t Number) { SetSaleNumber(Part, Number); };
    const auto buy = [this, Part](std::int32_t Number) { SetPurchaseNumber(Part, Number); };
    if (n < Value) {
        // Kept as one end of the interval in case the step goes too far. SettleCloseNumber wants
        // the smaller amount first, so the order of the two ends differs between steps that lower
        // an amount and steps that raise it.
        const TCloseStep before{SaleNumber(Part), n};
        SetSaleNumber(Part, NotBelowZero(std::int64_t{n} + before.Amount - Value));
        n = CloseNumber(Part);
        if (n > Value)
            return SettleCloseNumber(Part, Value, sell, {SaleNumber(Part), n}, before);
    }
    if (n < Value) {
        const TCloseStep before{PurchaseNumber(Part), n};
        SetPurchaseNumber(Part, ClampCount(std::int64_t{before.Amount} + Value - n));
        n = CloseNumber(Part);
        if (n > Value)
            return SettleCloseNumber(Part, Value, buy, before, {PurchaseNumber(Part), n});
    }
    if (n > Value) {
        const TCloseStep before{PurchaseNumber(Part), n};
        SetPurchaseNumber(Part, NotBelowZero(std::int64_t{before.Amount} - (n - Value)));
        n = CloseNumber(Part);
        if (n < Value)
            return SettleCloseNumber(Part, Value, buy, {PurchaseNumber(Part), n}, before);
    }
    if (n > Value) {
        const TCloseStep before{SaleNumber(Part), n};
        SetSaleNumber(Part, ClampCount(std::int64_t{before.Amount} + n - Value));
        n = CloseNumber(Part);
        if (n < Value)
            return SettleCloseNumber(Part, Value, sell, before, {SaleNumber(Part), n});
    }
    return {n, n};
}

// Expects Low to have the smaller amount and the two closings to lie strictly on opposite sides of
// Value. Each pass keeps that true, so the division below never has a zero divisor. Returns the
// closing reached and, when no amount fits exactly, the closing at the other end.
TEventSet::TCloseReached TEventSet::SettleCloseNumber(TStockAge Part, std::int32_t Value,
                                                      const std::function<void(std::int32_t)>& SetAmount,
                                                      TCloseStep Low, TCloseStep High)
{
    // Between two amounts whose closings lie either side of the number, by
    // the straight line through them, or halfway when one end has stood
    // twice: a whole amount closes at every number the line passes, since
    // the replacements come back fewer than the dams that breed them.
    const bool lowAbove = Low.Close > Value;
    // Counts how often the same end was replaced in a row: negative for Low, positive for High.
    int stood = 0;
    for (int pass = 0; pass < MaxClosePasses && High.Amount - Low.Amount > 1; ++pass) {
        // With 10 sold closing at 120, 30 sold closing at 90 and 100 asked, the share is -20 /
        // -30, about 0.67, and the amount tried is 10 + 13 = 23.
        const double share = double(Value - Low.Close) / double(High.Close - Low.Close);
        std::int32_t amount =
            Low.Amount + static_cast<std::int32_t>(std::lround(share * (High.Amount - Low.Amount)));
        // One end that stays put makes the straight line creep towards the number, so after two
        // such passes the interval is halved instead.
        if (std::abs(stood) >= 2)
            amount = Low.Amount + (High.Amount - Low.Amount) / 2;
        // Strictly between the ends, so each pass narrows the interval. The loop's condition
        // guarantees that there is such an amount.
        amount = std::clamp(amount, Low.Amount + 1, High.Amount - 1);
        SetAmount(amount);
        const std::int32_t n = CloseNumber(Part);
        if (n == Value)
            return {n, n};
        // The new point replaces the end on its own side of the number, whichever way the closing
        // moves with the amount.
        if ((n > Value) == lowAbove) {
            Low = {amount, n};
            stood = stood < 0 ? stood - 1 : -1;
        } else {
            High = {amount, n};
            stood = stood > 0 ? stood + 1 : 1;
        }
    }
    // No whole amount closes at the number: the nearer of the two.
    const bool low = std::abs(Low.Close - Value) <= std::abs(High.Close - Value);
    // Set again because the last amount tried may be the farther end. When both are equally near,
    // the smaller amount is taken.
    SetAmount(low ? Low.Amount : High.Amount);
    return {CloseNumber(Part), low ? High.Close : Low.Close};
}

void TEventSet::SetNumberOn(TDateTime Date, std::int32_t Value)
{
    std::int32_t n = NumberOn(Date);
    // The quick way comes first. When it declines or fails, the day is as it was and the steps
    // below do the work, with a fresh reading after each change.
    if (n == Value || SetNumberOnInOneRun(Date, n, Value))
        return;
    n = NumberOn(Date);
    const std::int64_t d = std::int64_t{Value} - n;
    if (d == 0)
        return;
    if (d < 0) {
        // Arrivals are cut before sales are raised. At 100 with 15 bought and 80 asked, purchases
        // fall to 0, the number reads 85 and 5 more are sold. The other branch mirrors this: it
        // sells less before it buys more.
        SetPurchasesOn(Date, NotBelowZero(PurchasesOn(Date) + d));
        n = NumberOn(Date);
        if (n != Value)
            SetSalesOn(Date, NotBelowZero(std::int64_t{SalesOn(Date)} + n - Value));
    } else {
        SetSalesOn(Date, NotBelowZero(SalesOn(Date) - d));
        n = NumberOn(Date);
        if (n != Value)
            SetPurchasesOn(Date, NotBelowZero(std::int64_t{PurchasesOn(Date)} + Value - n));
    }
}

namespace {

// The adults an event brings or takes as the last run had it; 0 for events
// of other kinds.
std::int32_t AdultsMoved(const TMobEvent& Event)
{
    if (const auto* disposal = dynamic_cast<const TDisposeEvent*>(&Event))
        return disposal->Adult().Number();
    if (const auto* acquisition = dynamic_cast<const TAcquire*>(&Event))
        return acquisition->Adult().Number();
    return 0;
}

} // namespace

// SetNumberOn's steps with what each run between them would show foretold:
// the day's purchases add to the number, its one sale sells what it is asked
// and the day's other events move the adults they moved. A drag sets the
// number at every move, and those runs were most of its time. One run then
// checks the forecast. Each step moves the number the same way, so a day
// whose other events came out as before at the end did so after each step:
// the edits are the ones the step-by-step setter makes. When the forecast
// failed, the day is put back as it was for that setter.
bool TEventSet::SetNumberOnInOneRun(TDateTime Date, std::int32_t Number, std::int32_t Value)
{
    // Remembers the day's events, null ones included, so that any added below can be found and
    // removed if the forecast fails. Until the end of this loop nothing has been changed, and
    // returning false needs no repair.
    std::vector<TMobEvent*> before;
    std::vector<std::pair<TAcquire*, std::int32_t>> bought;
    std::vector<std::pair<const TMobEvent*, std::int32_t>> others;
    TSale* sale = nullptr;
    for (TMobEvent* event : FList) {
        if (event->EventDate() != Date)
            continue;
        before.push_back(event);
        if (event->IsNull())
            continue;
        switch (event->EventType()) {
        case etPurchase: {
            auto* purchase = static_cast<TAcquire*>(event);
            // A purchase with OnChangeNumber set is left to the step-by-step setter.
            if (purchase->OnChangeNumber())
                return false;
            bought.emplace_back(purchase, purchase->BaseNumber());
            break;
        }
        case etSale:
            // The forecast puts the whole change on one sale that follows its rule, so a second
            // sale or an actual number rules it out.
            if (sale || static_cast<TSale*>(event)->Adult().HasActualNum())
                return false;
            sale = static_cast<TSale*>(event);
            break;
        // Numbers another mob's run decides, or that set the number outright.
        case etTransferIn:
        case etTransferOut:
        case etWeanIn:
        case etMonthInitial:
        case etMonthFinal:
            return false;
        default:
            others.emplace_back(event, AdultsMoved(*event));
        }
    }
    // Kept for putting the sale back; the verb matters as well, since selling by number overwrites
    // it.
    const TSaleVerb verb = sale ? sale->Sell().Verb() : svNumber;
    const std::int32_t asked = sale ? sale->Sell().Number() : 0;

    const std::int32_t purchases = PurchasesOn(Date);
    std::int32_t sold = SalesOn(Date);
    std::int64_t expected = Number;
    // Records what the sale should do without running the mob: each animal more that is sold takes
    // one off the expected number.
    const auto sell = [&](std::int32_t Target) {
        if (Target == sold)
            return;
        if (sale) {
            sale->Sell().SetVerb(svNumber);
            sale->Sell().SetNumber(Target);
        } else {
            AddSaleOn(Date, Target - sold);
        }
        expected -= std::int64_t{Target} - sold;
        sold = Target;
    };
    const auto buy = [&](std::int32_t Target) {
        SetPurchasesOn(Date, Target);
        // Purchases show their new number without a run, so the change is read back rather than
        // assumed. Measuring from the first count is right because this is called at most once.
        expected += std::int64_t{PurchasesOn(Date)} - purchases;
    };
    // The same order as in SetNumberOn. At 100 with 15 bought, 2 sold and 80 asked, buying none
    // makes 85 expected, and selling 2 + 85 - 80 = 7 makes it 80.
    if (Value < Number) {
        buy(NotBelowZero(std::int64_t{purchases} + Value - Number));
        if (expected != Value)
            sell(NotBelowZero(sold + expected - Value));
    } else {
        sell(NotBelowZero(std::int64_t{sold} - (std::int64_t{Value} - Number)));
        if (expected != Value)
            buy(NotBelowZero(std::int64_t{purchases} + Value - expected));
    }

    // Reading the number is where the run comes in. The number, the sales and every other event's
    // adults must all come out as foretold: a death that took one head more would spoil the
    // result, even if the total happened to agree.
    bool held = NumberOn(Date) == expected && SalesOn(Date) == sold;
    for (const auto& [event, adults] : others)
        held = held && AdultsMoved(*event) == adults;
    if (held)
        return true;
    // Puts back base numbers, the sale's verb and number, and then deletes what was added, so that
    // the slower setter starts from the same day.
    for (const auto& [purchase, number] : bought)
        purchase->SetBaseNumber(number);
    if (sale) {
        sale->Sell().SetVerb(verb);
        sale->Sell().SetNumber(asked);
    }
    std::vector<TMobEvent*> added;
    for (TMobEvent* event : FList)
        if (event->EventDate() == Date && std::find(before.begin(), before.end(), event) == before.end())
            added.push_back(event);
    Delete(added);
    return false;
}

// Shares the difference out over the day's arrivals in list order. With 10 and 5 bought and 3
// asked, the first gets 10 - 12, floored to 0, and the second 5 - 2 = 3. What is still short goes
// into one new purchase; a surplus that could not be removed stays.
void TEventSet::SetPurchasesOn(TDateTime Date, std::int32_t Value)
{
    std::int64_t d = std::int64_t{Value} - PurchasesOn(Date);
    if (d == 0)
        return;
    // A copy, so that the walk does not depend on FList staying unchanged while numbers are set.
    const std::vector<TMobEvent*> events(FList.begin(), FList.end());
    for (TMobEvent* event : events) {
        if (event->IsNull() || event->EventDate() != Date || !IsType(*event, {etPurchase, etTransferIn}))
            continue;
        auto* acquisition = static_cast<TAcquire*>(event);
        acquisition->SetBaseNumber(NotBelowZero(acquisition->Adult().Number() + d));
        d = std::int64_t{Value} - PurchasesOn(Date);
        if (d == 0)
            break;
    }
    if (d >= 1) {
        auto* added = FParent->AddEvent<TPurchase>();
        added->SetEventDate(Date);
        added->SetBaseNumber(ClampCount(d));
        FParent->RefreshSets();
    }
}

// The counterpart of SetPurchasesOn, but it has to run the mob after each event, because SalesOn
// reads what was really sold.
void TEventSet::SetSalesOn(TDateTime Date, std::int32_t Value)
{
    std::int64_t d = std::int64_t{Value} - SalesOn(Date);
    if (d == 0)
        return;
    const std::vector<TMobEvent*> events(FList.begin(), FList.end());
    for (TMobEvent* event : events) {
        if (event->IsNull() || event->EventDate() != Date || !IsType(*event, {etSale, etTransferOut}))
            continue;
        auto* disposal = static_cast<TDisposeEvent*>(event);
        // The event may have asked for something other than a number, which would give the number
        // set next another meaning.
        disposal->Sell().SetVerb(svNumber);
        disposal->Sell().SetNumber(NotBelowZero(disposal->Adult().Number() + d));
        // The sold number follows the rule once the mob runs again.
        RunAgain(Mob());
        d = std::int64_t{Value} - SalesOn(Date);
        if (d == 0)
            break;
    }
    if (d >= 1)
        AddSaleOn(Date, ClampCount(d));
}

// Ends with the refresh, so the new sale is in FList when the caller reads it. The mob is not run
// here.
void TEventSet::AddSaleOn(TDateTime Date, std::int32_t Number)
{
    auto* added = FParent->AddEvent<TSale>();
    added->SetEventDate(Date);
    added->Sell().SetVerb(svNumber);
    added->Sell().SetNumber(Number);
    added->SetRuleType(NumberSaleRule());
    FParent->RefreshSets();
}

// Mixed ages sell at random, finishing mobs above the weight, others and a set without a mob below
// it. DeleteEmptiedOn uses the same answer to recognise sales that AddSaleOn made.
TSaleRuleType TEventSet::NumberSaleRule() const
{
    const TMob* mob = Mob();
    return !mob ? rtBelowWt : mob->MixedAge() ? rtRandom : mob->Finishing() ? rtAboveWt : rtBelowWt;
}

void TEventSet::SetDeathsBySource(TSaleSource Source, std::int32_t Value)
{
    // The difference goes round the deaths one head at a time, each death
    // in turn: worked out whole, so that a difference of millions takes one
    // change of each death, not millions.
    std::vector<TSaleRule*> rules;
    std::vector<std::int64_t> numbers;
    for (TMobEvent* event : FList) {
        auto* death = dynamic_cast<TDeath*>(event);
        if (!death || death->IsNull() || death->Source() != Source)
            continue;
        rules.push_back(&death->Sell());
        numbers.push_back(death->Sell().Number());
    }
    const std::int64_t d = std::int64_t{Value} - DeathsBySource(Source);
    // Without a death of this source nothing is changed, and none is added.
    if (rules.empty() || d == 0)
        return;
    const auto n = static_cast<std::int64_t>(rules.size());
    // Deaths of 4, 4 and 4 raised by 5 gain 1 each and the first two 1 more: 6, 6 and 5.
    if (d > 0) {
        // Every death gains d / n; the first d mod n one more.
        for (std::int64_t i = 0; i < n; ++i)
            numbers[static_cast<std::size_t>(i)] += d / n + (i < d % n ? 1 : 0);
    } else {
        // Each pass takes one head from every death that has one: after k
        // whole passes a death holds what it had less k, not below 0. The
        // most passes the difference pays for in whole, then one head more
        // from each of the first deaths that still have one.
        const auto taken = [&numbers](std::int64_t Passes) {
            std::int64_t sum = 0;
            for (const std::int64_t number : numbers)
                sum += std::min(number, Passes);
            return sum;
        };
        // Halves the range to find the greatest number of whole passes that takes no more than the
        // difference. For deaths of 5, 1 and 3 lowered by 6, two passes take 2 + 1 + 2 = 5 and
        // three would take 7, so low ends at 2.
        std::int64_t low = 0;
        std::int64_t high = *std::max_element(numbers.begin(), numbers.end());
        while (low < high) {
            // Rounded up, so that low = mid always moves on; rounded down, a range of two values
            // would never end.
            const std::int64_t mid = low + (high - low + 1) / 2;
            if (taken(mid) <= -d)
                low = mid;
            else
                high = mid - 1;
        }
        // What the whole passes leave over, less than one further pass. In the example 1 is left:
        // 5, 1 and 3 become 3, 0 and 1, and the first gives one more, for 2, 0 and 1.
        std::int64_t left = -d - taken(low);
        for (std::int64_t& number : numbers) {
            number = std::max<std::int64_t>(0, number - low);
            if (left > 0 && number > 0) {
                --number;
                --left;
            }
        }
    }
    for (std::size_t i = 0; i < rules.size(); ++i)
        rules[i]->SetNumber(ClampCount(numbers[i]));
}

// Sets each death to the rate times the animals there, which SpreadDeaths must have stored in Temp
// beforehand. The rounding error is carried on so that the total follows the rate: at 0.02, 120
// animals give 2.4, so 2 with 0.4 carried; the next 118 give 2.36 + 0.4 = 2.76, so 3.
void TEventSet::ApplyDeathRate(TStockAge Part, double Rate)
{
    const TSaleSource source = DeathSource(Part);
    double carry = 0;
    for (TMobEvent* event : FList) {
        auto* death = dynamic_cast<TDeath*>(event);
        if (!death || death->IsNull() || death->Source() != source)
            continue;
        const double v = Rate * death->Temp() + carry;
        const std::int32_t number = RoundCount(v);
        death->Sell().SetNumber(number);
        carry = v - number;
    }
}

void TEventSet::SetDeathNumber1(TStockAge Part, std::int32_t Value)
{
    if (DeathNumber1(Part) != Value)
        SpreadDeaths(Part, Value);
    // Deaths that ask for no animals are removed even if the total was right from the start, and
    // for both age parts, as the part is not tested.
    std::vector<TMobEvent*> unused;
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventType() == etDeath &&
            static_cast<TDeath*>(event)->Sell().Number() == 0)
            unused.push_back(event);
    Delete(unused);
}

// Replaces the part's deaths with one on the 16th of each month and looks for a single death rate
// whose rounded numbers add up to Value. The search reads the rules' numbers, so trying a rate
// needs no run of the mob.
void TEventSet::SpreadDeaths(TStockAge Part, std::int32_t Value)
{
    const TSaleSource source = DeathSource(Part);
    DeleteDeaths(Part);
    const QDate start = DateOf(FStartDate);
    for (TDateTime day = EncodeDate(start.year(), start.month(), 16); day < FEndDate;
         day = IncMonth(day, 1)) {
        auto* death = static_cast<TDeath*>(FParent->AddEvent(ClassOf<TDeath>()));
        death->SetEventDate(day);
        death->SetSource(source);
        death->Sell().SetVerb(svNumber);
        // Zero for now, so that the periods read below show the animals there before any of these
        // deaths are taken off.
        death->Sell().SetNumber(0);
    }
    FParent->RefreshSets();

    const TMobPeriod* first = RunPeriod(FStartDate);
    const std::int32_t opening = first ? first->InitialNumber() : 0;
    // Fills in the numbers ApplyDeathRate multiplies by. They are read once and stay fixed during
    // the search.
    for (TMobEvent* event : FList)
        if (!event->IsNull() && event->EventType() == etDeath) {
            const TMobPeriod* period = RunPeriod(event->EventDate());
            static_cast<TDeath*>(event)->SetTemp(
                period ? (Part == saMain ? period->InitialNumber() : period->InitialOffspring()) : 0);
        }

    // The monthly rate that loses Value out of the opening number in twelve months: 114 of 1000
    // gives 1 - 0.886 to the power 1/12, about 0.010. When Value reaches the opening number the
    // root has no useful value, so the search starts from 0.02.
    double rate = opening < 1 || Value >= opening
                      ? 0.02
                      : 1 - std::pow(1 - static_cast<double>(Value) / opening, 1.0 / 12);
    double step = rate / 2;
    ApplyDeathRate(Part, rate);
    if (DeathNumber1(Part) == Value)
        return;
    // Steps up while there are too few deaths and down while there are too many, halving the step
    // at each turn. The conditions on rate keep it between 0 and 1.
    while (step > 0.00001) {
        while (DeathNumber1(Part) < Value && rate + step <= 1) {
            rate += step;
            ApplyDeathRate(Part, rate);
            if (DeathNumber1(Part) == Value)
                return;
        }
        step /= 2;
        while (DeathNumber1(Part) > Value && rate >= step) {
            rate -= step;
            ApplyDeathRate(Part, rate);
            if (DeathNumber1(Part) == Value)
                return;
        }
        step /= 2;
    }
    // Rounding can make the total jump past Value at every rate tried, so the last few head are
    // settled here, one for each death in turn. With 3 too many, the first three deaths that have
    // any give up one each.
    for (TMobEvent* event : FList) {
        auto* death = dynamic_cast<TDeath*>(event);
        if (!death || death->IsNull() || death->Source() != source)
            continue;
        // No death is raised past the animals there when it comes: the run
        // would take no more, and the number kept would not be the number
        // shown.
        const std::int32_t total = DeathNumber1(Part);
        // The total is counted afresh for each death, so the changes stop as soon as it equals
        // Value.
        if (total > Value && death->Sell().Number() > 0)
            death->Sell().SetNumber(death->Sell().Number() - 1);
        else if (total < Value && death->Sell().Number() < death->Temp())
            death->Sell().SetNumber(death->Sell().Number() + 1);
    }
}

void TEventSet::SetAdjustNumber(TStockAge Part, std::int32_t Value)
{
    if (AdjustNumber(Part) == Value)
        return;
    bool first = true;
    for (TMobEvent* event : FList) {
        auto* adjust = dynamic_cast<TAdjust*>(event);
        if (!adjust || adjust->IsNull() || adjust->ApplyTo() != Part)
            continue;
        // The first adjustment of the part takes the whole value and the others go to 0, so that
        // their sum is Value however many there are.
        adjust->Number().SetDelta(first ? static_cast<float>(Value) : 0);
        first = false;
    }
    // Still true when the part had no adjustment to change; a new one then goes on the set's first
    // day.
    if (first && Value > 0) {
        auto* added = FParent->AddEvent<TAdjust>();
        added->SetEventDate(FStartDate);
        added->SetApplyTo(Part);
        added->Number().SetDelta(static_cast<float>(Value));
        FParent->RefreshSets();
    }
}
