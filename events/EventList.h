#pragma once

#include "core/undo/FarmObject.h"
#include "events/EventSet.h"
#include "events/MobEvent.h"
#include "events/MonthUIDs.h"

#include <memory>
#include <span>

class TDeath;
class TMob;
class TOldPurchase;
class TOldSale;
class TPurchase;
class TTransferOut;

// A mob's events, its numbers at the start of the run (Initial, a purchase
// that is no item of the list) and the sets that show the events grouped and
// in date order: the whole run, the displayed months and each month.
//
// The sets hold references and are rebuilt by RefreshSets, which every change
// of several events ends with; between a change and the next refresh they
// may be stale.
class TEventList : public TFarmList
{
public:
    explicit TEventList(TUndoObject* AParent = nullptr);
    ~TEventList() override;

    TMob* Mob() const;

    TMobEvent* Events(int Index) const { return static_cast<TMobEvent*>(Items(Index)); }
    // An event of the class, appended undoably; the sets are not refreshed.
    TMobEvent* AddEvent(TUndoClass AClass);
    template<class T> T* AddEvent() { return static_cast<T*>(AddEvent(ClassOf<T>())); }
    // The factory of the stored kinds, by type code (the top bit ignored);
    // nullptr for a code that names no kind made here.
    TMobEvent* AddByType(int Code);
    // Events are made by kind: std::logic_error.
    TUndoObject* AddItem() override;
    TUndoObject* InsertItem(int Index) override;
    // Hides the event, undoably, when it is in the list.
    void DeleteEvent(TMobEvent* Event);
    // Tells the event first (a transfer out deletes its arriving event).
    void DeleteItem(int Index) override;

    TPurchase& Initial() const { return *FInitial; }
    // The event selected in the editing views; nullptr when none, or when
    // that event is no longer in the list.
    TMobEvent* CurrentEvent() const;
    void SetCurrentEvent(TMobEvent* Value) { FCurrentEvent = Value; }

    TEventSet& All() { return FAll; }
    const TEventSet& All() const { return FAll; }
    TEventSet& Display() { return FDisplay; }
    TEventSet& DisplaySoFar() { return FDisplaySoFar; }
    // The set of a month, made empty when the month has none yet.
    TEventSet& MonthsByCode(int Code) { return FMonthsByCode.Items(Code); }
    TEventSets& MonthSets() { return FMonthsByCode; }

    // Purchases that are not null.
    int BuyEventCount() const;
    // The first match in list order; nullptr when none.
    TMobEvent* FindByUID(std::int32_t UID) const;
    TMobEvent* FindByUniqueID(std::int32_t ID) const;
    TMobEvent* FindByQORID(const QString& ID, TMobEventType Type, int QORCode) const;
    TMobEvent* FindByCRSID(const QString& ID, TMobEventType Type) const;
    // Not null, of the type and dated exactly on Date.
    TMobEvent* FindEventOn(TMobEventType Type, TDateTime Date) const;

    // The transfer out on Date's day that weans the female (male)
    // offspring: its source takes the offspring of that sex (one that takes
    // all offspring is neither's).
    TTransferOut* FindWeanFemale(TDateTime Date) const;
    TTransferOut* FindWeanMale(TDateTime Date) const;
    // The death (not null) on Date's day that takes a mating's losses to
    // weaning.
    TDeath* FindWeanDeath(TDateTime Date) const;
    // The transfer out dated exactly on Date that drafts the earliest
    // animals.
    TTransferOut* AutoDraftIfExists(TDateTime Date) const;

    // Some weaning in (not null) lies 0 to under 3 days before Date.
    bool JustWeaned(TDateTime Date) const;
    // Date falls after a treatment (not null) and within its withholding
    // days.
    bool WithholdOn(TDateTime Date) const;
    // Some sale (not null) after Date sells all the mob but what it keeps.
    bool HasLoopBreakerSince(TDateTime Date) const;

    // Each deletion is undoable. Those of one event by ID and of a kind
    // refresh the sets after them; the others leave that to the caller.
    void DeleteByUniqueID(std::int32_t ID);
    void DeleteByQORID(const QString& ID);
    void DeleteByType(TMobEventType Type);
    void DeleteNullEvents();
    // Sales on Date that sell no adults and purchases on Date that buy none.
    void DeleteEmptyEventsOn(TDateTime Date);
    // Weanings in from a mob: those the mob's matings remake.
    void DeleteRedundantWeanings();
    // The user's transfers out of female or male offspring on Day's day.
    void DeleteWeaningsOn(TDateTime Day);
    // The first weaning in: the one an older file kept in place of the
    // weaning of the dams' mating.
    void RemoveStaticWeaning();
    void UnmarkAll();

    // Rebuilds every set from the events, null and temporary ones included,
    // and sorts them.
    void RefreshSets();
    // Events were added, deleted, changed or moved, or the calendar's ranges
    // moved, since the last RefreshSets.
    bool SetsStale();

    // The system's own events, remade before every run of the mob: an
    // opening and a closing for every run month, and for every apparent
    // mating its mating, scanning, birth, tailing and losses to tailing on
    // the stage's date. They are temporary (never written) and reused from
    // one update to the next by the run-time UIDs kept in the months and
    // matings, so that an event a view shows stays the same object; those
    // no longer claimed are deleted. A mating's events outside the run are
    // left out, but for a mixed-age mob of a long-term farm, whose year
    // repeats: its dates are moved into the run's first year. The sets are
    // rebuilt only when some event was made, deleted or moved.
    void UpdateSystemEvents();
    // The mob Gone, which some apparent mating of this mob weans its female
    // or male offspring into, is about to go: each such weaning within the
    // run becomes the mob's own, sending that sex off the farm on the day
    // and at the place in the day the mating weaned it, so that nothing of
    // the dams or their other offspring changes.
    void WeanOffFarmFor(const TMob& Gone);
    // In a long-term farm: when another mob of the list weans its female
    // offspring into this mob and depends on it, the year's loop would feed
    // the dams' numbers back into themselves; a sale of all but this mob's
    // final number at the run's end breaks it (once), and the user is told
    // unless the farm is silent.
    void UpdateLoopBreaker();

    // The run grew by Months months: the events of the extend template's
    // mob in the same calendar months a year earlier are copied into them,
    // but for temporary events, weighings, treatments and transfers in from
    // mobs; a transfer out to a mob then names it with "??" until the user
    // names the mob again.
    void Extend(int Months);
    // The opening numbers and every event that is not temporary moved by
    // whole years; the sets are not refreshed.
    void MoveYear(int Years);
    // The numbers of the opening, of the acquisitions and of disposal rules
    // that take a number, times Factor, halves to the even number.
    void Scale(double Factor);
    // The largest of the numbers Scale scales.
    std::int32_t LargestCount() const;
    // Sales and transfers out up to the calendar's current month keep the
    // numbers they took.
    void SimplifyPastEvents();
    // The dates of the offspring sold or transferred after the day: "01 Mar
    // 13", or "01 Mar 13-15 Mar 13" from the earliest to the latest; empty
    // when none. The mob runs first when out of date.
    QString WeaningDatesAfter(TDateTime Day);
    // The same over some of the list's events, in their order.
    QString WeaningDatesOf(std::span<TMobEvent* const> Events, TDateTime Day);

    // Reading upkeep: skips one event record of files up to 5558; drops
    // older scans and null events; drops events that do nothing; moves each
    // date by whole years into the run.
    static void SkipOldEventRecord(TStream& Stream);
    void DeleteInvalidEvents();
    void DeleteUnusedEvents();
    void WrapDatesIntoRun();
    // Conversions of older records. A half-month Hm (1 to 24) is day 1 (odd)
    // or 16 (even) of calendar month (Hm + 1) / 2, in the run's first
    // twelve months.
    // Each rule of the fixed sale in use becomes a sale of its kind.
    void ConvertFixedSale(int Hm, TOldSale& Sale);
    // A fixed purchase that holds animals becomes a purchase.
    void ConvertFixedPurchase(int Hm, TOldPurchase& Purchase);
    // The opening numbers of a mob weaned in the run's year become a
    // wean-in on the half-month (0: at the opening's date); the opening is
    // left empty, at the run's start.
    void ConvertInitialWeaning(int Hm);
    // Sales to a transfer become transfers out and purchases by transfer
    // transfers in; with All, every sale and purchase.
    void ConvertEvents(bool All);

    // The events that are kept (not temporary, prior, null, brought by a
    // mating's weaning, or of a kind the 6.3.71 program lacks or remakes),
    // each after its type byte; then the initial numbers. Reading refuses a
    // kind outside the factory as damaged, and a kind or older layout it
    // cannot read yet with a message naming it.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    // The sets are rebuilt after the events come back.
    void Undo(TDateTime BackTo) override;

private:
    bool IsWritten(TMobEvent& Event);
    template<class Pred> void DeleteWhere(Pred Test);
    // Dated on a half-month in the run's first twelve months.
    static void DateOnHalfMonth(TMobEvent& Event, int Hm);
    void MarkSetsStale() { FSetsStale = true; }
    // A change of an event climbs through the list: the sets may be stale.
    void NotifyChange() override;

    TMobEvent* FCurrentEvent = nullptr;
    std::unique_ptr<TPurchase> FInitial;
    TEventSets FMonthsByCode{this};
    TEventSet FAll{this};
    TEventSet FDisplay{this};
    TEventSet FDisplaySoFar{this};
    // The UIDs of each run month's opening and closing events.
    TMonthUIDs FMonthInitialUID;
    TMonthUIDs FMonthFinalUID;
    // What the sets were last built from.
    bool FSetsStale = true;
    TDateTime FSetsRunStart = 0;
    TDateTime FSetsRunEnd = 0;
    TDateTime FSetsDisplayStart = 0;
    TDateTime FSetsDisplayEnd = 0;
    int FSetsCurrentCode = 0;
};
