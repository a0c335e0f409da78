/*
 * Holds a mob's events, both the user's own and the temporary ones derived from the run's months
 * and the matings, and keeps sets of them by month and by display range. Adding or deleting an
 * event marks the sets stale; RefreshSets rebuilds them. UpdateSystemEvents marks the temporary
 * events, claims again those still needed and deletes the rest. Reading a file drops unusable
 * records, converts older ones and folds the dates into the run, while writing leaves the
 * temporary events out. The opening purchase, FInitial, stands outside the list and is handled
 * separately.
 */
#include "events/EventList.h"

#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/acquire/Found.h"
#include "events/acquire/MonthInitial.h"
#include "events/acquire/OldPurchase.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/OldSale.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Adjust.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Birth3.h"
#include "events/mating/Birth4.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingRound.h"
#include "events/mating/MatingTallies.h"
#include "events/mating/MatingYear.h"
#include "events/mating/OldScan.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace {

// The fewest bytes an event takes after its count: the type byte, the
// name's length, the older day and month, the system flag and the four
// reserved bytes; an old-layout record takes 20 and more.
constexpr qint64 MinEventBytes = 12;
// Four bytes of size, an empty body and the sixteen bytes that SkipOldEventRecord passes over
// after it.
constexpr qint64 MinOldEventBytes = 20;

// The date moved by whole years one year at a time: 29 February, once
// moved, stays on the 28th.
TDateTime StepYears(TDateTime Date, int Years)
{
    if (Years == 0)
        return Date;
    const QDate day = DateOf(Date);
    // One jump of 48 months takes 29 February 2020 to 29 February 2024, where yearly steps would
    // have settled on the 28th in 2021. The day taken off makes both ways agree.
    TDateTime moved = IncMonth(Date, 12 * Years);
    if (day.month() == 2 && day.day() == 29 && DateOf(moved).day() == 29)
        moved -= 1;
    return moved;
}

TCalendar& CalendarOf(TEventList& List)
{
    // For work that cannot go on without a run range. RefreshSets calls Cal() itself and accepts a
    // null calendar.
    TCalendar* cal = List.Cal();
    if (!cal)
        throw std::logic_error("an event list outside every farm has no calendar");
    return *cal;
}

} // namespace

TEventList::TEventList(TUndoObject* AParent)
    : TFarmList(AParent, nullptr), FInitial(std::make_unique<TPurchase>(this))
{
    TSuppressScope quiet(*this);
    // FInitial has this list as its parent but is not one of its items: Count(), the searches and
    // the sets do not cover it, so MoveYear, Scale, LargestCount and the streaming name it
    // explicitly.
    FInitial->SetSource1(psInitial);
    FInitial->SetCanDelete1(false);
}

TEventList::~TEventList() = default;

TMob* TEventList::Mob() const
{
    // Null when the parent is not a mob; callers test for it.
    return dynamic_cast<TMob*>(Parent());
}

TMobEvent* TEventList::AddEvent(TUndoClass AClass)
{
    // The new object stays in the unique_ptr until its class is checked, so a wrong class is freed
    // and the list is left unchanged.
    std::unique_ptr<TUndoObject> made = AClass(this);
    if (!dynamic_cast<TMobEvent*>(made.get()))
        throw std::logic_error("an event list holds mob events only");
    auto* event = static_cast<TMobEvent*>(Add(std::move(made)));
    // This marks the sets stale without rebuilding them. The new event appears in them after the
    // next RefreshSets.
    NotifyChange();
    return event;
}

TMobEvent* TEventList::AddByType(int Code)
{
    // The top bit is ignored, so 128 + etSale makes a sale as well. Null means that the code has
    // no case here: ReadStream then reports a damaged file and Extend passes over the event.
    // TMonthInitial, TMonthFinal, TMate, TScan and TTail3 have no case either; UpdateSystemEvents
    // adds them by class.
    switch (Code & 127) {
    case etSale:
        return AddEvent<TSale>();
    case etPurchase:
        return AddEvent<TPurchase>();
    case etDeath:
        return AddEvent<TDeath>();
    case etWeanIn:
        return AddEvent<TWeanIn>();
    case etTransferIn:
        return AddEvent<TTransferIn>();
    case etWeight:
        return AddEvent<TWeight>();
    case etVelvet:
        return AddEvent<TVelvet>();
    case etMgte:
        return AddEvent<TMgteEvent>();
    case etAdjust:
        return AddEvent<TAdjust>();
    case etLost:
        return AddEvent<TLost>();
    case etFound:
        return AddEvent<TFound>();
    case etShear:
        return AddEvent<TShear>();
    case etOldScan:
        return AddEvent<TOldScan>();
    case etTransferOut:
        return AddEvent<TTransferOut>();
    case etBirth3:
        return AddEvent<TBirth3>();
    case etBirth4:
        return AddEvent<TBirth4>();
    default:
        return nullptr;
    }
}

TUndoObject* TEventList::AddItem()
{
    // The generic call names no kind, so there is no class to create. InsertItem ends here too.
    throw std::logic_error("an event list makes its events by kind");
}

TUndoObject* TEventList::InsertItem(int)
{
    return AddItem();
}

void TEventList::DeleteEvent(TMobEvent* Event)
{
    // The index is looked up at the moment of deletion; an event that is not found is left alone.
    const int index = IndexOf(Event);
    if (index >= 0)
        DeleteItem(index);
}

TMobEvent* TEventList::CurrentEvent() const
{
    // The selected event may have been deleted, and freed by a later undo.
    return IndexOf(FCurrentEvent) >= 0 ? FCurrentEvent : nullptr;
}

int TEventList::BuyEventCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->EventType() == etPurchase && !Events(i)->IsNull())
            ++count;
    return count;
}

TMobEvent* TEventList::FindByUID(std::int32_t UID) const
{
    // Dating an event can change its UID, so a UID stored earlier may no longer find it.
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->UID() == UID)
            return Events(i);
    return nullptr;
}

TMobEvent* TEventList::FindByUniqueID(std::int32_t ID) const
{
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->UniqueID() == ID)
            return Events(i);
    return nullptr;
}

TMobEvent* TEventList::FindByQORID(const QString& ID, TMobEventType Type, int QORCode) const
{
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        if (event->QORID() == ID && event->EventType() == Type && event->QORCode() == QORCode)
            return event;
    }
    return nullptr;
}

TMobEvent* TEventList::FindByCRSID(const QString& ID, TMobEventType Type) const
{
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        if (event->CRS().ID() == ID && event->EventType() == Type)
            return event;
    }
    return nullptr;
}

TMobEvent* TEventList::FindEventOn(TMobEventType Type, TDateTime Date) const
{
    // Dates are compared exactly, including any time of day, unlike the searches that compare day
    // numbers.
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        if (!event->IsNull() && event->EventType() == Type && event->EventDate() == Date)
            return event;
    }
    return nullptr;
}

namespace {

TTransferOut* WeaningOn(const TEventList& List, TDateTime Date, TSaleSource Sex)
{
    // Compares day numbers, and accepts temporary and user transfers alike.
    const int day = DayNumber(Date);
    for (int i = 0; i < List.Count(); ++i) {
        auto* transfer = dynamic_cast<TTransferOut*>(List.Events(i));
        if (transfer && transfer->DateInt() == day && transfer->Source() == Sex)
            return transfer;
    }
    return nullptr;
}

} // namespace

TTransferOut* TEventList::FindWeanFemale(TDateTime Date) const
{
    return WeaningOn(*this, Date, dpsOffspringFemale);
}

TTransferOut* TEventList::FindWeanMale(TDateTime Date) const
{
    return WeaningOn(*this, Date, dpsOffspringMale);
}

TDeath* TEventList::FindWeanDeath(TDateTime Date) const
{
    // Looks for the flags that ClaimLosses sets for the weaning stage: Repro on, ReproTailing off.
    // A death for losses to tailing on the same day is passed over.
    const int day = DayNumber(Date);
    for (int i = 0; i < Count(); ++i) {
        auto* death = dynamic_cast<TDeath*>(Events(i));
        if (death && !death->IsNull() && death->DateInt() == day && death->Repro() && !death->ReproTailing())
            return death;
    }
    return nullptr;
}

TTransferOut* TEventList::AutoDraftIfExists(TDateTime Date) const
{
    for (int i = 0; i < Count(); ++i) {
        auto* transfer = dynamic_cast<TTransferOut*>(Events(i));
        if (transfer && transfer->EventDate() == Date && transfer->RuleType() == rtEarly)
            return transfer;
    }
    return nullptr;
}

bool TEventList::JustWeaned(TDateTime Date) const
{
    for (int i = 0; i < Count(); ++i) {
        const TMobEvent* event = Events(i);
        if (event->EventType() == etWeanIn && !event->IsNull()) {
            // A weaning on 10 March counts on the 10th, 11th and 12th and no longer on the 13th.
            // One after Date gives a negative difference and does not count.
            const TDateTime since = Date - event->EventDate();
            if (since >= 0 && since < 3)
                return true;
        }
    }
    return false;
}

bool TEventList::WithholdOn(TDateTime Date) const
{
    for (int i = 0; i < Count(); ++i) {
        const auto* treatment = dynamic_cast<const TMgteEvent*>(Events(i));
        // The day of treatment is outside the period and its last day inside: ten days from 1 May
        // cover 2 to 11 May.
        if (treatment && !treatment->IsNull() && treatment->EventDate() < Date &&
            Date <= treatment->EventDate() + treatment->WithholdingDays())
            return true;
    }
    return false;
}

bool TEventList::HasLoopBreakerSince(TDateTime Date) const
{
    for (int i = 0; i < Count(); ++i) {
        // A sale dated exactly on Date does not count; it must be later and sell with the verb
        // svAll.
        const auto* sale = dynamic_cast<const TSale*>(Events(i));
        if (sale && !sale->IsNull() && sale->EventDate() > Date && sale->Sell().Verb() == svAll)
            return true;
    }
    return false;
}

template<class Pred> void TEventList::DeleteWhere(Pred Test)
{
    // Runs from the end so that a removal does not shift the events still to be tested. The sets
    // are left stale, and a caller that needs them at once refreshes them itself.
    for (int i = Count() - 1; i >= 0; --i)
        if (Test(*Events(i)))
            DeleteItem(i);
}

void TEventList::DeleteByUniqueID(std::int32_t ID)
{
    DeleteEvent(FindByUniqueID(ID));
    RefreshSets();
}

void TEventList::DeleteByQORID(const QString& ID)
{
    // Removes the first match and stops, since the deletion has shifted the indexes.
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->QORID() == ID) {
            DeleteItem(i);
            RefreshSets();
            return;
        }
}

void TEventList::DeleteByType(TMobEventType Type)
{
    DeleteWhere([Type](const TMobEvent& Event) { return Event.EventType() == Type; });
    RefreshSets();
}

void TEventList::DeleteNullEvents()
{
    DeleteWhere([](const TMobEvent& Event) { return Event.IsNull(); });
}

void TEventList::DeleteEmptyEventsOn(TDateTime Date)
{
    DeleteWhere([Date](TMobEvent& Event) {
        if (Event.EventDate() != Date)
            return false;
        // A sale is judged by its adults alone, so one that takes only offspring is deleted as
        // well. Kinds other than sales and purchases stay, however empty.
        if (auto* sale = dynamic_cast<TSale*>(&Event))
            return sale->Adult().None();
        const auto* purchase = dynamic_cast<const TPurchase*>(&Event);
        return purchase && !purchase->Any();
    });
}

void TEventList::DeleteRedundantWeanings()
{
    // Keeps the weanings that came from off the farm; those from a mob of the farm go.
    DeleteWhere([](TMobEvent& Event) {
        auto* weaning = dynamic_cast<TWeanIn*>(&Event);
        return weaning && !weaning->Source().OffFarm();
    });
}

void TEventList::DeleteWeaningsOn(TDateTime Day)
{
    const int day = DayNumber(Day);
    // Temporary weanings are left to UpdateSystemEvents, and a weaning of all offspring
    // (dpsOffspringAll) stays, as neither sex matches it.
    DeleteWhere([day](const TMobEvent& Event) {
        const auto* transfer = dynamic_cast<const TTransferOut*>(&Event);
        return transfer && !transfer->Temporary() && transfer->DateInt() == day &&
               (transfer->Source() == dpsOffspringFemale || transfer->Source() == dpsOffspringMale);
    });
}

void TEventList::RemoveStaticWeaning()
{
    // Removes the first weaning in list order, not the earliest by date.
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->EventType() == etWeanIn) {
            DeleteItem(i);
            return;
        }
}

void TEventList::UnmarkAll()
{
    for (int i = 0; i < Count(); ++i)
        Events(i)->SetMarked(false);
}

void TEventList::RefreshSets()
{
    // The sets are emptied before the events are sorted in again, as they hold bare pointers and
    // an event deleted since the last rebuild must not remain in them.
    FMonthsByCode.ClearContents();
    FAll.Clear();
    FDisplay.Clear();
    FDisplaySoFar.Clear();
    TCalendar* cal = Cal();
    // Without a calendar the sets get no date range, and the display set receives mating events
    // alone.
    if (cal) {
        FAll.SetStartDate(cal->Run().StartDate());
        FAll.SetEndDate(cal->Run().EndDate());
        for (TEventSet* set : {&FDisplay, &FDisplaySoFar}) {
            set->SetStartDate(cal->Display().StartDate());
            set->SetEndDate(cal->Display().EndDate());
        }
    }
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        const int code = event->MonthCode();
        FAll.AddPointer(event);
        FMonthsByCode.Items(code).AddPointer(event);
        // Mating events are shown whatever their month; other events need a month code within the
        // display range.
        const bool shown = (cal && cal->Display().MonthCodeInRange(code)) || event->EventType() == etMate2 ||
                           dynamic_cast<const TMatingEvent*>(event);
        if (shown)
            FDisplay.AddPointer(event);
        // Ends with the calendar's current month: a mating event in a later month is in FDisplay
        // but not here.
        if (shown && cal && code <= cal->Current1Code())
            FDisplaySoFar.AddPointer(event);
    }
    FAll.SortByDate();
    FDisplay.SortByDate();
    FMonthsByCode.SortByDate();
    FSetsStale = false;
    // Remembers the calendar values the sets were built from. SetsStale compares them, because a
    // calendar can move without this list being told.
    if (cal) {
        FSetsRunStart = cal->Run().StartDate();
        FSetsRunEnd = cal->Run().EndDate();
        FSetsDisplayStart = cal->Display().StartDate();
        FSetsDisplayEnd = cal->Display().EndDate();
        FSetsCurrentCode = cal->Current1Code();
    }
}

void TEventList::NotifyChange()
{
    // Marked before the change is passed on, so that a listener asking SetsStale during the
    // notification already gets true.
    MarkSetsStale();
    TFarmList::NotifyChange();
}

bool TEventList::SetsStale()
{
    // Stale after a change to the list, or when the run, the display range or the current month
    // differs from the values RefreshSets noted. Without a calendar the flag alone decides.
    if (FSetsStale)
        return true;
    TCalendar* cal = Cal();
    return cal && (FSetsRunStart != cal->Run().StartDate() || FSetsRunEnd != cal->Run().EndDate() ||
                   FSetsDisplayStart != cal->Display().StartDate() ||
                   FSetsDisplayEnd != cal->Display().EndDate() || FSetsCurrentCode != cal->Current1Code());
}

void TEventList::DeleteItem(int Index)
{
    // The pointer is held across AboutToBeDeleted and the index looked up again after it. The old
    // index could by then name another event, or the event could already be gone.
    TMobEvent* event = Events(Index);
    event->AboutToBeDeleted();
    // Letting go may have changed this list too.
    const int index = IndexOf(event);
    if (index >= 0)
        TFarmList::DeleteItem(index);
    MarkSetsStale();
}

// System events

namespace {

// The events of a list by run-time UID, kept up to date while the upkeep
// adds events and re-dates them.
class TSystemEventFinder
{
public:
    // Building the finder has a side effect on the list: it marks each temporary event and unmarks
    // the others. Claim unmarks what is still needed, and UpdateSystemEvents deletes what remains
    // marked.
    explicit TSystemEventFinder(TEventList& List) : FList(List)
    {
        FByUID.reserve(static_cast<std::size_t>(List.Count()) * 2);
        for (int i = 0; i < List.Count(); ++i) {
            TMobEvent* event = List.Events(i);
            event->SetMarked(event->Temporary());
            // emplace does not replace an entry, so the first event keeps a UID that two events
            // share.
            FByUID.emplace(event->UID(), event);
        }
    }

    // The event of the class that UID names, else a new one; temporary and
    // claimed (unmarked) either way.
    template<class T> T* Claim(std::int32_t UID)
    {
        // A UID that belongs to an event of another class counts as not found.
        const auto found = FByUID.find(UID);
        T* event = found == FByUID.end() ? nullptr : dynamic_cast<T*>(found->second);
        // An event that is not temporary is not taken over: a new one is added, and the user's
        // event keeps its data.
        if (!event || !event->Temporary()) {
            event = FList.AddEvent<T>();
            FByUID.emplace(event->UID(), event);
        }
        event->SetTemporary(true);
        event->SetMarked(false);
        return event;
    }

    // The event's date, kept findable under the UID the date may give it.
    void Date(TMobEvent& Event, TDateTime Date)
    {
        // The entry under the old UID remains, so the event can be found under both. Dating
        // through SetEventDate alone would leave the map without the new UID.
        const std::int32_t before = Event.UID();
        Event.SetEventDate(Date);
        if (Event.UID() != before)
            FByUID.emplace(Event.UID(), &Event);
    }

private:
    TEventList& FList;
    std::unordered_map<std::int32_t, TMobEvent*> FByUID;
};

// The offspring a mating loses up to a stage, tailing or weaning.
struct TStageLosses
{
    // Chooses the comment text and the ReproTailing flag, by which FindWeanDeath tells the two
    // stages apart.
    bool Tailing;
    float Loss;
    // A reference into the mating's tallies, so this struct must not outlive the mating.
    const TMatingTallyPeriod& Tally;
    std::int32_t Target;
    // When false, ClaimLosses replaces Target with -1 unless the mating is in compatibility mode.
    bool TargetIsActual;
};

// The death that takes a stage's losses on its day; the death's UID, which
// the mating keeps (after dating: a new date may give a new UID).
std::int32_t ClaimLosses(TSystemEventFinder& Finder, std::int32_t UID, TDateTime Date, TMating& Mating,
                         const TStageLosses& Losses)
{
    // Reuses the death from the previous upkeep when UID still names a temporary one, so repeated
    // upkeep does not pile up deaths.
    auto* death = Finder.Claim<TDeath>(UID);
    Finder.Date(*death, Date);
    death->SetCanDelete1(false);
    death->SetCanEdit(true);
    death->SetComment(Losses.Tailing ? QStringLiteral("Losses to tailing.")
                                     : QStringLiteral("Losses to weaning."));
    death->SetRepro(true);
    death->SetReproLoss(Losses.Loss);
    death->SetReproDied(Losses.Tally.Died().Offspring());
    death->SetReproWeaned(Losses.Tally.Weaned().Offspring());
    death->SetReproTarget(Losses.Target);
    death->SetReproTailing(Losses.Tailing);
    death->SetMating(&Mating);
    // Outside compatibility mode the death meets no target but an actual
    // one.
    if (!Mating.CompatibilityMode() && !Losses.TargetIsActual)
        death->SetReproTarget(-1);
    return death->UID();
}

// Whether the user's own events wean offspring of a sex on the day: a
// weaning of every offspring weans both sexes.
bool UserWeansOn(const TEventList& List, int Day, TSaleSource Sex)
{
    for (int i = 0; i < List.Count(); ++i) {
        const TMobEvent* event = List.Events(i);
        // Temporary events are skipped because the upkeep's own weaning from an earlier pass would
        // otherwise pass for the user's and suppress itself.
        if (event->Temporary() || event->IsNull() || event->DateInt() != Day)
            continue;
        const auto* disposal = dynamic_cast<const TDisposeEvent*>(event);
        // A death may take offspring without weaning them, so it does not count.
        if (disposal && disposal->EventType() != etDeath &&
            (disposal->Source() == Sex || disposal->Source() == dpsOffspringAll))
            return true;
    }
    return false;
}

// A weaning of one sex: every offspring of the sex, none kept.
void SetUpWeaning(TTransferOut& Out, TSaleSource Sex)
{
    // Shared by the upkeep and WeanOffFarmFor, so that both kinds of weaning take the same
    // animals.
    Out.SetSource(Sex);
    Out.Sell().SetVerb(svAll);
    Out.Keep().SetActive(false);
}

// A mating's weaning: the losses between tailing and weaning, then each
// sex's offspring moved to the mob the mating weans them into. Offspring
// without a destination stay at foot, and a sex the user already weans that
// day is left to the user's event. Offspring named into a mob that holds
// their dams at weaning (this list's own mob among them, as older files
// have it) reach no mob: they are weaned off the farm, as the young of a
// deleted destination are, and the mating says so.
void MakeWeaning(TEventList& List, TSystemEventFinder& Finder, TMating& Mating, TDateTime Date)
{
    TMateWean& wean = Mating.Wean();
    const int day = DayNumber(Date);
    // Has three states: not weaned (the offspring stay at foot), weaned with no mob (they leave
    // the farm), and weaned into Mob.
    struct TWeanedTo
    {
        TMob* Mob = nullptr;
        bool Weaned = false;
    };
    const auto destination = [&](TMob* Mob, TSaleSource Sex) -> TWeanedTo {
        if (!Mob || UserWeansOn(List, day, Sex))
            return {};
        if (Mob == List.Mob() || Mating.HoldsDamsAtWeaning(Mob))
            return {nullptr, true};
        return {Mob, true};
    };
    const TWeanedTo female = destination(wean.MobFemale(), dpsOffspringFemale);
    const TWeanedTo male = destination(wean.MobMale(), dpsOffspringMale);
    // Nothing is claimed here, so a death or transfer left from an earlier upkeep keeps its mark
    // and is deleted at the end of UpdateSystemEvents.
    if (!female.Weaned && !male.Weaned)
        return;

    // One death for both sexes; the male's identifier stays unused.
    const TStageLosses losses{false, wean.WeanLoss(), Mating.Tallies().PreWean(), wean.WeanNum(),
                              wean.WeanNumActual() >= 0};
    Mating.SetWeanDeathFemaleUID(ClaimLosses(Finder, Mating.WeanDeathFemaleUID(), Date, Mating, losses));

    const auto transfer = [&](const TWeanedTo& To, TSaleSource Sex, std::int32_t UID) -> std::int32_t {
        // Hands the stored UID back unchanged; the transfer it may name stays marked for deletion.
        if (!To.Weaned)
            return UID;
        auto* out = Finder.Claim<TTransferOut>(UID);
        Finder.Date(*out, Date);
        SetUpWeaning(*out, Sex);
        if (TMob* dest = To.Mob) {
            const TEnterprise* own = List.Mob() ? List.Mob()->Enterprise() : nullptr;
            const TEnterprise* destEnterprise = dest->Enterprise();
            // The enterprise is named when it differs from this mob's own; an empty name is set
            // when it is the same or there is none.
            out->Dest().Enterprise().SetName(destEnterprise && destEnterprise != own ? destEnterprise->Name()
                                                                                     : QString());
            // Uses the name the mob bears in the transfer's month, so the transfer must already be
            // dated.
            out->Dest().Mob().SetName(dest->Names().MostRecent(out->MonthCode()));
        } else if (!out->Dest().OffFarm()) {
            // What it brought into the mob it named before goes with the name.
            out->AboutToBeDeleted();
            out->Dest().Clear();
        }
        out->SetCanDelete1(false);
        out->SetCanEdit(true);
        out->SetMating(&Mating);
        return out->UID();
    };
    // The UIDs go back into the mating so that the next upkeep claims the same transfers.
    Mating.SetWeanOutEventFemaleUID(transfer(female, dpsOffspringFemale, Mating.WeanOutEventFemaleUID()));
    Mating.SetWeanOutEventMaleUID(transfer(male, dpsOffspringMale, Mating.WeanOutEventMaleUID()));
}

} // namespace

void TEventList::UpdateSystemEvents()
{
    TCalendar& cal = CalendarOf(*this);
    const TMonthRange& run = cal.Run();
    const TDateTime runEnd = run.EndDate();
    // Must come before the first claim, since building it sets the marks that the final deletion
    // goes by.
    TSystemEventFinder finder(*this);
    TMob* mob = Mob();
    const TFarm* farm = Farm();
    const bool longTerm = farm && farm->LongTerm();
    // A long-term mixed-age mob's year repeats: its matings' dates are
    // folded into the run's first year.
    const bool wrap = longTerm && mob && mob->MixedAge();
    // With wrap off, dates pass through unchanged and the stages below test them against the run;
    // with wrap on, those tests are skipped and each date is folded in.
    const auto dateOf = [&](TDateTime Date) { return wrap ? run.MakeInRange(Date) : Date; };

    const TMonthList& months = run.Months();
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth* month = months.Months(i);
        const int code = month->Code();
        // The UID is kept by month code, so the event follows its month even when the run gains or
        // loses months in front of it.
        auto* opening = finder.Claim<TMonthInitial>(FMonthInitialUID.ByCode(code));
        FMonthInitialUID.SetByCode(code, opening->UID());
        finder.Date(*opening, month->StartDate());
        opening->SetCanDelete1(false);
        // The first month's opening can be edited; later ones cannot.
        opening->SetCanEdit(i == 0);
    }
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth* month = months.Months(i);
        const int code = month->Code();
        auto* closing = finder.Claim<TMonthFinal>(FMonthFinalUID.ByCode(code));
        FMonthFinalUID.SetByCode(code, closing->UID());
        finder.Date(*closing, month->EndDate());
        closing->SetCanDelete1(false);
        closing->SetCanEdit(false);
    }

    if (mob) {
        TMatingYearList& apparent = mob->Matings().Apparent();
        // Each entry's mating is read through the entry: that stamps the
        // entry's years back on it.
        for (const auto& entry : apparent) {
            TMating* mating = entry->Mating();
            // Tests the end of the run alone: a mating from before the run still gets its event,
            // as its birth or weaning may fall inside.
            if (!wrap && mating->MateDate() > runEnd)
                continue;
            auto* mate = finder.Claim<TMate>(mating->MateEventUID());
            mating->SetMateEventUID(mate->UID());
            // Dated as the mating reads, not moving the mating.
            mate->SetCanEditDate(false);
            finder.Date(*mate, dateOf(mating->MateDate()));
            mate->SetCanEditDate(true);
            mate->SetMating(mating);
            mate->SetCanDelete1(true);
            mate->SetCanEdit(true);
        }
        for (const auto& entry : apparent) {
            TMating* mating = entry->Mating();
            // A scan gets an event once it has been done, on a farm that is not long-term, and not
            // beyond the end of the run.
            if (!mating->Scan().Scanned() || longTerm || mating->Scan().ScanDate() > runEnd)
                continue;
            auto* scan = finder.Claim<TScan>(mating->ScanEventUID());
            mating->SetScanEventUID(scan->UID());
            scan->SetCanEditDate(false);
            finder.Date(*scan, mating->Scan().ScanDate());
            scan->SetCanEditDate(true);
            scan->SetMating(mating);
            scan->SetCanDelete1(false);
            scan->SetCanEdit(true);
        }
        for (const auto& entry : apparent) {
            TMating* mating = entry->Mating();
            // Unlike the mating, the birth must itself fall within the run.
            if (!wrap && !run.DateInRange(mating->BirthDate()))
                continue;
            auto* birth = finder.Claim<TBirth3>(mating->Birth3EventUID());
            mating->SetBirth3EventUID(birth->UID());
            finder.Date(*birth, dateOf(mating->BirthDate()));
            birth->SetBirthWt(mating->BirthWt());
            birth->SetWeanPctFemale(mating->Wean().PctFemale());
            birth->SetCanDelete1(false);
            birth->SetCanEdit(true);
            birth->SetTargetNum(mating->Birth().TailNum());
            birth->SetMating(mating);
        }
        for (const auto& entry : apparent) {
            TMating* mating = entry->Mating();
            TMateBirth& stage = mating->Birth();
            // Tailing is tested by its own date, so a birth just before the run can still have its
            // tailing and losses in it.
            if (!wrap && !run.DateInRange(stage.TailDate()))
                continue;
            const TDateTime date = dateOf(stage.TailDate());
            auto* tailing = finder.Claim<TTail3>(mating->Tail3EventUID());
            mating->SetTail3EventUID(tailing->UID());
            finder.Date(*tailing, date);
            tailing->SetMating(mating);
            tailing->SetCanDelete1(false);
            tailing->SetCanEdit(true);

            // A recorded tailing number of 0 or more counts as an actual target; a negative one
            // means none is recorded.
            const TStageLosses losses{true, stage.TailLoss(), mating->Tallies().PreTail(), stage.TailNum(),
                                      stage.TailNumActual() >= 0};
            mating->SetTailDeathUID(ClaimLosses(finder, mating->TailDeathUID(), date, *mating, losses));
        }
        for (const auto& entry : apparent) {
            TMating* mating = entry->Mating();
            // MakeWeaning looks at the user's own events on this same date, so it must get the
            // folded date, not the mating's.
            if (wrap || run.DateInRange(mating->WeanDate()))
                MakeWeaning(*this, finder, *mating, dateOf(mating->WeanDate()));
        }
    }

    // What is still marked was not claimed above, such as the birth of a mating that has been
    // removed or moved out of the run. This has to follow the last claim.
    DeleteWhere([](const TMobEvent& Event) { return Event.Marked(); });
    // The rebuild is skipped when neither the list nor the calendar has changed.
    if (SetsStale())
        RefreshSets();
}

void TEventList::WeanOffFarmFor(const TMob& Gone)
{
    TMob* mob = Mob();
    // The mob that goes needs no replacement events in its own list.
    if (!mob || mob == &Gone)
        return;
    const TCalendar& cal = CalendarOf(*this);
    const TMonthRange& run = cal.Run();
    const TFarm* farm = Farm();
    // Dated as the upkeep dates the weaning.
    const bool wrap = farm && farm->LongTerm() && mob->MixedAge();
    // The weanings are gathered first and added afterwards, so that the walk over the matings sees
    // the list as it was.
    std::vector<std::pair<TDateTime, TSaleSource>> weanings;
    for (const auto& entry : mob->Matings().Apparent()) {
        TMating* mating = entry->Mating();
        // The matings must still name Gone when this runs, as the destinations are compared with
        // it below. Each sex is checked separately, so one mating can yield two weanings.
        if (!wrap && !run.DateInRange(mating->WeanDate()))
            continue;
        const TDateTime date = wrap ? run.MakeInRange(mating->WeanDate()) : mating->WeanDate();
        const TMateWean& wean = mating->Wean();
        for (const auto& [dest, sex] :
             {std::pair{wean.MobFemale(), dpsOffspringFemale}, std::pair{wean.MobMale(), dpsOffspringMale}})
            if (dest == &Gone && !UserWeansOn(*this, DayNumber(date), sex))
                weanings.emplace_back(date, sex);
    }
    for (const auto& [date, sex] : weanings) {
        auto* out = AddEvent<TTransferOut>();
        out->SetEventDate(date);
        SetUpWeaning(*out, sex);
        out->Dest().Clear();
        // Marked as a system event, not as a temporary one, because the upkeep claims and deletes
        // temporary events.
        out->SetSystem(true);
    }
}

void TEventList::UpdateLoopBreaker()
{
    TFarm* farm = Farm();
    TMob* mob = Mob();
    // Works on long-term farms, and needs the list that holds this mob in order to visit the other
    // mobs.
    auto* mobs = mob ? dynamic_cast<TUndoList*>(mob->Parent()) : nullptr;
    if (!farm || !farm->LongTerm() || !mobs)
        return;
    TSuspendScope suspend(*farm);
    const TMonthRange& run = CalendarOf(*this).Run();
    // The dams' mobs first: asking another list for its apparent matings
    // rebuilds them, and a dependency search may ask.
    std::vector<TMob*> dams;
    for (int i = 0; i < mobs->Count(); ++i) {
        auto* other = dynamic_cast<TMob*>(mobs->Items(i));
        if (!other || other == mob)
            continue;
        // A mixed-age mob's matings repeat with the year, whenever they wean.
        const bool repeats = other->MixedAge();
        // Collects each mob whose matings wean females into this one. A mob with two such matings
        // appears twice.
        for (const auto& entry : other->Matings().Apparent()) {
            TMating* mating = entry->Mating();
            if ((repeats || run.DateInRange(mating->WeanDate())) && mating->Wean().MobFemale() == mob)
                dams.push_back(other);
        }
    }
    TPlan* plan = GetPlanOf(this);
    for (TMob* other : dams) {
        // Cleared for each mob, so that one dependency search does not start from the flags of
        // another.
        if (plan)
            plan->ClearTempFlags();
        // One sale of everything is enough: if the list already has one dated after day 0, none is
        // added.
        if (!other->DependsOn2(mob) || HasLoopBreakerSince(0))
            continue;
        auto* sale = AddEvent<TSale>();
        if (!farm->Silent())
            UserMessages.Add(QStringLiteral("A new \"All-Except\" sale has been added to the ") +
                             mob->Name() + QStringLiteral(" mob\r\r(to preserve ") + other->SingleName() +
                             QStringLiteral(" mating numbers)."));
        sale->SetEventDate(run.EndDate());
        // Sells all but a fixed number on the last day of the run, which pins the mob's closing
        // count to the final number read here.
        sale->Keep().SetActive(true);
        sale->Keep().SetVerb(svNumber);
        sale->Keep().SetAmount(mob->FinalNumber());
        sale->Sell().SetVerb(svAll);
        sale->SetRuleType(rtAboveWt);
    }
    RefreshSets();
}

void TEventList::SkipOldEventRecord(TStream& Stream)
{
    // The size covers the body alone; sixteen more bytes follow it. A negative size would send the
    // skip backwards, so it is reported as damage.
    const std::int32_t size = Stream.ReadInt32();
    if (size < 0)
        TStream::Damaged(QStringLiteral("an old event's record has a negative length"));
    Stream.Skip(size);
    Stream.Skip(2 + 4 + 4 + 2 + 4);
}

void TEventList::DeleteInvalidEvents()
{
    // AddByType still creates old scans so that their bytes are read from the file; they are
    // removed here afterwards.
    DeleteWhere([](const TMobEvent& Event) { return Event.EventType() == etOldScan || Event.IsNull(); });
}

void TEventList::DeleteUnusedEvents()
{
    DeleteWhere([](const TMobEvent& Event) { return !Event.Any(); });
}

void TEventList::WrapDatesIntoRun()
{
    const TMonthRange& run = CalendarOf(*this).Run();
    const TDateTime start = run.StartDate();
    const TDateTime end = run.EndDate();
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        // Worked out from the years between, not stepped year by year: a
        // damaged date may lie thousands of years away.
        const TDateTime date = event->EventDate();
        int years = 0;
        if (date < start) {
            // Starts one year short of the difference, so the loop takes a few steps at most. For
            // a run from 1 July 2020, 15 August 2010 starts at 9 years, which gives 2019, and one
            // step more reaches 15 August 2020.
            years = std::max(0, DateOf(start).year() - DateOf(date).year() - 1);
            while (StepYears(date, years) < start)
                ++years;
        }
        TDateTime moved = StepYears(date, years);
        years = 0;
        if (moved > end) {
            // The same estimate backwards: for a run ending 30 June 2021, 10 September 2025 starts
            // at -3 and stops at -5, on 10 September 2020.
            years = -std::max(0, DateOf(moved).year() - DateOf(end).year() - 1);
            while (StepYears(moved, years) > end)
                --years;
        }
        event->SetEventDate(StepYears(moved, years));
    }
}

void TEventList::ReadStream(TStream& Stream)
{
    const int version = ReadingFileVersion;
    Clear();
    // The minimum size lets a count be judged against the data; records up to version 5558 have a
    // larger one.
    const std::int32_t count = Stream.ReadCount(version > 5558 ? MinEventBytes : MinOldEventBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        // These records are passed over, not converted, but each must be skipped in full to reach
        // the data after them.
        if (version <= 5558) {
            SkipOldEventRecord(Stream);
            continue;
        }
        const std::uint8_t code = Stream.ReadByte();
        TMobEvent* event = AddByType(code);
        // The length of an unknown event cannot be told, so reading cannot go on past it.
        if (!event)
            TStream::Damaged(QStringLiteral("it holds a mob event of the unknown kind %1").arg(code));
        event->ReadStream(Stream);
    }
    if (version > 5560) {
        FInitial->ReadStream(Stream);
        // Overrides the date just read, so that the opening purchase falls on the first day of the
        // run.
        if (version > 6117)
            FInitial->SetEventDate(CalendarOf(*this).Run().StartDate());
    }
    // Set again because reading may have replaced the source given in the constructor.
    FInitial->SetSource1(psInitial);
    DeleteInvalidEvents();
    DeleteUnusedEvents();
    // Files before 6128 kept transfers as sales and purchases.
    if (version < 6128)
        ConvertEvents(false);
    // Follows the conversion so that the transfers it made are folded in as well, and precedes the
    // rebuild, which sorts by date.
    WrapDatesIntoRun();
    RefreshSets();
}

bool TEventList::IsWritten(TMobEvent& Event)
{
    // Mating events are the run's own, remade from the matings.
    if (Event.Temporary() || Event.IsNull() || Event.Prior() || dynamic_cast<const TMatingEvent*>(&Event))
        return false;
    const TMobEventType type = Event.EventType();
    // AddByType has no case for this kind, so a file holding one would be refused as damaged.
    if (type == etBirth2)
        return false;
    // What a mating's weaning brings is remade with the weaning, as the
    // transfer out that brings it is.
    if (type == etWeanIn || type == etTransferIn)
        if (TTransferOut* source = static_cast<TTransferIn&>(Event).SourceEvent();
            source && source->Temporary())
            return false;
    // The tests above hold for both formats, those below for the older one alone. The range test
    // on the kinds relies on their numeric order.
    if (!SaveAs6371)
        return true;
    // The 6.3.71 program has none of the later kinds, and remakes a weaning
    // from a mob of the farm from the dams' matings.
    if (type >= etAdjust && type <= etBirth4)
        return false;
    return !(type == etWeanIn && !static_cast<TWeanIn&>(Event).Source().OffFarm());
}

void TEventList::WriteStream(TStream& Stream)
{
    // The count stands in front of the events, so the events to write are chosen before anything
    // is written.
    std::vector<TMobEvent*> written;
    for (int i = 0; i < Count(); ++i)
        if (IsWritten(*Events(i)))
            written.push_back(Events(i));
    Stream.WriteInt32(static_cast<std::int32_t>(written.size()));
    for (TMobEvent* event : written) {
        // ReadStream passes this byte to AddByType, so it must come before the event's own data.
        Stream.WriteByte(event->EventType());
        event->WriteStream(Stream);
    }
    // Written last, where ReadStream expects it.
    FInitial->WriteStream(Stream);
}

void TEventList::Undo(TDateTime BackTo)
{
    TFarmList::Undo(BackTo);
    // Rebuilt at once, since the undo may have removed events that the sets still point to.
    RefreshSets();
}

// Upkeep of the run range

namespace {

// Kinds the extension does not copy: the user records them afresh.
bool CopiedByExtension(TMobEvent& Event)
{
    const TMobEventType type = Event.EventType();
    if (Event.Temporary() || type == etWeight || type == etMgte)
        return false;
    // An arrival from a mob of the farm belongs to that mob's transfer out, so it is not copied on
    // its own.
    if (type == etWeanIn || type == etTransferIn)
        return static_cast<TTransferIn&>(Event).Source().OffFarm();
    return true;
}

void ClearActuals(TMobEvent& Event)
{
    if (auto* disposal = dynamic_cast<TDisposeEvent*>(&Event)) {
        // Deaths and other disposals are left as they are.
        if (dynamic_cast<TSale*>(disposal) || dynamic_cast<TTransferOut*>(disposal)) {
            disposal->Adult().ClearActuals();
            disposal->Offspring().ClearActuals();
        }
    } else if (auto* acquisition = dynamic_cast<TAcquire*>(&Event)) {
        if (dynamic_cast<TPurchase*>(acquisition) || dynamic_cast<TTransferIn*>(acquisition)) {
            acquisition->Adult().ClearActuals();
            acquisition->Offspring().ClearActuals();
        }
    }
}

QString DayText(TDateTime Date)
{
    return FormatDateTime(QStringLiteral("dd mmm yy"), Date);
}

} // namespace

void TEventList::Extend(int Months)
{
    TMob* mob = Mob();
    TMob* from = mob ? mob->ExtendTemplate() : nullptr;
    if (!from)
        return;
    const TMonthRange& run = CalendarOf(*this).Run();
    TEventList& template_ = from->Events();
    // The months are read from the template's sets, which may not yet show its latest events.
    if (template_.SetsStale())
        template_.RefreshSets();
    const TFarm* farm = Farm();
    const TPlan* plan = GetPlanOf(this);
    const bool clearActuals = farm && farm->IsRuvelo() && plan && plan->IsActual();
    const TMonthList& months = run.Months();
    // Covers the last Months months of the run; the lower limit of 0 handles a run shorter than
    // that.
    for (int i = std::max(0, months.Count() - Months); i < months.Count(); ++i) {
        const int code2 = months.Months(i)->Code();
        // Takes the second last month of that name because the last may be the newly added one.
        // When June 2025 is the last June of the template's run, June 2024 is the source. With no
        // earlier month there is nothing to copy.
        const TMonth* source = CalendarOf(template_).Run().SecondLastByCalMonth(MonthOfCode(code2));
        if (!source)
            continue;
        const int code1 = source->Code();
        // A copy of the set: adding events refreshes nothing, but the
        // template may be this list.
        const std::vector<TMobEvent*> events(template_.MonthsByCode(code1).begin(),
                                             template_.MonthsByCode(code1).end());
        for (TMobEvent* original : events) {
            if (!CopiedByExtension(*original))
                continue;
            TMobEvent* copy = AddByType(original->EventType());
            if (!copy)
                continue;
            // The copy is an event of its own to the file's references.
            const std::int32_t id = copy->UniqueID();
            // Assign brings over the original's identifier, so the copy's own is saved before and
            // restored after.
            copy->Assign(*original);
            copy->SetUniqueID(id);
            copy->SetComment(QString());
            if (auto* transfer = dynamic_cast<TTransferOut*>(copy)) {
                TResolveObject& dest = transfer->Dest().Mob();
                if (!dest.Name().isEmpty())
                    dest.SetName(QStringLiteral("??") + dest.Name());
            }
            if (clearActuals)
                ClearActuals(*copy);
            // Moves the date by the months between source and target, 12 for June to the next
            // June.
            copy->SetEventDate(IncMonth(original->EventDate(), MonthCodeDiff(code1, code2)));
        }
    }
    // One rebuild after the copying serves all the months.
    RefreshSets();
}

void TEventList::MoveYear(int Years)
{
    FInitial->SetEventDate(IncMonth(FInitial->EventDate(), 12 * Years));
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        // Temporary events are not moved; UpdateSystemEvents dates them from the calendar and the
        // matings.
        if (!event->Temporary())
            event->SetEventDate(IncMonth(event->EventDate(), 12 * Years));
    }
}

void TEventList::Scale(double Factor)
{
    FInitial->Scale(Factor);
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        if (event->IsNull())
            continue;
        // The mask matches the one in AddByType, so both read a code in the same way.
        switch (event->EventType() & 127) {
        case etSale:
        case etDeath:
        case etTransferOut: {
            auto* disposal = static_cast<TDisposeEvent*>(event);
            // Rescales fixed numbers alone: with a factor of 1.5, a rule to sell 10 becomes 15,
            // while a rule to sell all needs no change.
            for (TSaleRule* rule : {&disposal->Sell(), &disposal->Keep()})
                if (rule->Verb() == svNumber)
                    rule->SetNumber(RoundCount(rule->Number() * Factor));
            break;
        }
        case etPurchase:
        case etWeanIn:
        case etTransferIn:
            static_cast<TAcquire*>(event)->Scale(Factor);
            break;
        default:
            break;
        }
    }
}

std::int32_t TEventList::LargestCount() const
{
    // Looks at the same kinds and rules as Scale, so it reports the largest of the figures that
    // Scale would multiply. It starts from the opening purchase, so an empty list still gives an
    // answer.
    std::int32_t largest = FInitial->LargestCount();
    for (int i = 0; i < Count(); ++i) {
        const TMobEvent* event = Events(i);
        if (event->IsNull())
            continue;
        switch (event->EventType() & 127) {
        case etSale:
        case etDeath:
        case etTransferOut: {
            const auto* disposal = static_cast<const TDisposeEvent*>(event);
            for (const TSaleRule* rule : {&disposal->Sell(), &disposal->Keep()})
                if (rule->Verb() == svNumber)
                    largest = std::max(largest, rule->Number());
            break;
        }
        case etPurchase:
        case etWeanIn:
        case etTransferIn:
            largest = std::max(largest, static_cast<const TAcquire*>(event)->LargestCount());
            break;
        default:
            break;
        }
    }
    return largest;
}

void TEventList::SimplifyPastEvents()
{
    const int current = CalendarOf(*this).Current1Code();
    // A code of 0 means there is no current month, hence no past to simplify.
    if (current == 0)
        return;
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        const TMobEventType type = event->EventType();
        // The current month counts as past.
        if (!event->IsNull() && (type == etSale || type == etTransferOut) && event->MonthCode() <= current)
            static_cast<TDisposeEvent*>(event)->Simplify();
    }
}

QString TEventList::WeaningDatesAfter(TDateTime Day)
{
    std::vector<TMobEvent*> events;
    events.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        events.push_back(Events(i));
    return WeaningDatesOf(events, Day);
}

QString TEventList::WeaningDatesOf(std::span<TMobEvent* const> Events, TDateTime Day)
{
    // The run fills the offspring the disposals take.
    if (TMob* mob = Mob())
        mob->MobPeriods().ForceRun(true);
    TDateTime first = 0;
    TDateTime last = 0;
    // Kept apart from the dates, so that their starting value of 0 is not taken for a date found.
    bool found = false;
    for (TMobEvent* event : Events) {
        const TMobEventType type = event->EventType();
        // An event on Day itself is left out, as are kinds other than sales and transfers out.
        if (event->IsNull() || event->EventDate() <= Day || (type != etSale && type != etTransferOut))
            continue;
        if (!static_cast<TDisposeEvent*>(event)->Offspring().Any())
            continue;
        // The earliest, whatever the order of the events.
        first = found ? std::min(first, event->EventDate()) : event->EventDate();
        last = found ? std::max(last, event->EventDate()) : event->EventDate();
        found = true;
    }
    if (!found)
        return {};
    // One date gives "05 Mar 24", several give the first and last, as in "05 Mar 24-12 Apr 24".
    if (first == last)
        return DayText(first);
    return DayText(first) + QLatin1Char('-') + DayText(last);
}

// Conversions of older records

void TEventList::DateOnHalfMonth(TMobEvent& Event, int Hm)
{
    // Half-months count from 1: 1 is 1 January, 2 is 16 January, 3 is 1 February and 24 is 16
    // December.
    Event.SetDayAndMonth(Hm % 2 == 1 ? 1 : 16, (Hm + 1) / 2);
}

void TEventList::ConvertFixedSale(int Hm, TOldSale& Sale)
{
    struct TRuleOf
    {
        TOldSaleRule& Rule;
        TOldSaleDest Dest;
        TSaleRuleType Type;
    };
    // Each rule in use becomes a sale of its own, so one old record can give up to three on the
    // same date.
    const TRuleOf rules[] = {{Sale.AboveRule(), Sale.AboveDest(), rtAboveWt},
                             {Sale.BelowRule(), Sale.BelowDest(), rtBelowWt},
                             {Sale.RandomRule(), Sale.RandomDest(), rtRandom}};
    for (const TRuleOf& old : rules) {
        if (!old.Rule.Any())
            continue;
        auto* sale = AddEvent<TSale>();
        sale->Sell().SetVerb(static_cast<TSaleVerb>(old.Rule.Verb()));
        sale->Sell().SetAmount(old.Rule.Amount());
        sale->SetRuleType(old.Type);
        sale->SetDest(static_cast<TSaleDest>(old.Dest));
        DateOnHalfMonth(*sale, Hm);
    }
    RefreshSets();
}

void TEventList::ConvertFixedPurchase(int Hm, TOldPurchase& Purchase)
{
    // An empty old record adds no event.
    if (!Purchase.Any())
        return;
    auto* purchase = AddEvent<TPurchase>();
    purchase->SetBaseNumber(Purchase.Number());
    purchase->Adult().SetLiveWt(Purchase.MeanLwt());
    DateOnHalfMonth(*purchase, Hm);
    RefreshSets();
}

void TEventList::ConvertInitialWeaning(int Hm)
{
    if (FInitial->Adult().Any()) {
        auto* weaning = AddEvent<TWeanIn>();
        {
            // The copy is made as for the current file version even while an older file is being
            // read; the old version returns at the end of the block.
            TReadingVersionScope version(CurrentFileVersion);
            weaning->CopyFromPurchase(*FInitial);
        }
        // With Hm at 0 the weaning keeps the date it has.
        if (Hm > 0)
            DateOnHalfMonth(*weaning, Hm);
    }
    // The animals now arrive through the weaning, so leaving them in the opening purchase would
    // count them twice. Clearing comes before dating, so that the date set here stands.
    FInitial->Clear();
    FInitial->SetEventDate(CalendarOf(*this).Run().StartDate());
}

void TEventList::ConvertEvents(bool All)
{
    // The events are collected first because the conversion adds to and deletes from the list
    // being walked.
    std::vector<TSale*> sales;
    std::vector<TPurchase*> purchases;
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        // Without All, sales to sdTransfer and purchases from psTransfer are taken; with All,
        // every sale and purchase is.
        if (auto* sale = dynamic_cast<TSale*>(event); sale && (All || sale->Dest() == sdTransfer))
            sales.push_back(sale);
        else if (auto* purchase = dynamic_cast<TPurchase*>(event);
                 purchase && (All || purchase->Source1() == psTransfer))
            purchases.push_back(purchase);
    }
    for (TSale* sale : sales) {
        // The copy is complete before its original is deleted. The new transfers stand at the end
        // of the list, not in the places of the old events.
        AddEvent<TTransferOut>()->CopyFromSale(*sale);
        DeleteEvent(sale);
    }
    for (TPurchase* purchase : purchases) {
        AddEvent<TTransferIn>()->CopyFromPurchase(*purchase);
        DeleteEvent(purchase);
    }
    RefreshSets();
}
