#pragma once

#include "core/calendar/MonthArray.h"
#include "core/undo/FarmObject.h"
#include "events/EventSet.h"
#include "events/MobEvent.h"

#include <memory>

class TMob;
class TPurchase;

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
    // The UIDs of each run month's opening and closing events.
    TMonthIntegerArray& MonthInitialUID() { return FMonthInitialUID; }
    TMonthIntegerArray& MonthFinalUID() { return FMonthFinalUID; }

    // Purchases that are not null.
    int BuyEventCount() const;
    // The first match in list order; nullptr when none.
    TMobEvent* FindByUID(std::int32_t UID) const;
    TMobEvent* FindByUniqueID(std::int32_t ID) const;
    TMobEvent* FindByQORID(const QString& ID, TMobEventType Type, int QORCode) const;
    TMobEvent* FindByCRSID(const QString& ID, TMobEventType Type) const;
    // Not null, of the type and dated exactly on Date.
    TMobEvent* FindEventOn(TMobEventType Type, TDateTime Date) const;

    // Some weaning in (not null) lies 0 to under 3 days before Date.
    bool JustWeaned(TDateTime Date) const;
    // Date falls after a treatment (not null) and within its withholding
    // days.
    bool WithholdOn(TDateTime Date) const;

    // Each deletion is undoable. Those of one event by ID and of a kind
    // refresh the sets after them; DeleteNullEvents leaves that to the
    // caller.
    void DeleteByUniqueID(std::int32_t ID);
    void DeleteByQORID(const QString& ID);
    void DeleteByType(TMobEventType Type);
    void DeleteNullEvents();
    void UnmarkAll();

    // Rebuilds every set from the events, null and temporary ones included,
    // and sorts them.
    void RefreshSets();

    // Reading upkeep: skips one event record of files up to 5558; drops
    // older scans and null events; drops events that do nothing; moves each
    // date by whole years into the run.
    static void SkipOldEventRecord(TStream& Stream);
    void DeleteInvalidEvents();
    void DeleteUnusedEvents();
    void WrapDatesIntoRun();

    // The events that are kept (not temporary, prior, null, or of a kind the
    // 6.3.71 program lacks), each after its type byte; then the initial
    // numbers. Reading refuses a kind outside the factory as damaged, and a
    // kind or older layout it cannot read yet with a message naming it.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    // The sets are rebuilt after the events come back.
    void Undo(TDateTime BackTo) override;

private:
    bool IsWritten(TMobEvent& Event);
    // The kind of a factory code that this version cannot read yet, in the
    // plural; empty for a code it reads or that names no kind.
    static QString UnreadKind(int Code);
    template<class Pred> void DeleteWhere(Pred Test);

    TMobEvent* FCurrentEvent = nullptr;
    std::unique_ptr<TPurchase> FInitial;
    TEventSets FMonthsByCode{this};
    TEventSet FAll{this};
    TEventSet FDisplay{this};
    TEventSet FDisplaySoFar{this};
    // Run-time links, no data of the farm: without a parent.
    TMonthIntegerArray FMonthInitialUID;
    TMonthIntegerArray FMonthFinalUID;
};
