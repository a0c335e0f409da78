#include "events/EventList.h"

#include "core/calendar/Calendar.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/acquire/Found.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Adjust.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "events/mating/MatingEvent.h"
#include "livestock/Mob.h"

#include <stdexcept>

namespace {

// The kinds that the factory knows but this version cannot read yet, as a
// refusal names them.
struct TUnreadKind
{
    TMobEventType Type;
    const char* Plural;
};

constexpr TUnreadKind UnreadKinds[] = {
    {etShear, "shearings"}, {etOldScan, "scans"},        {etTransferOut, "transfers out"},
    {etBirth3, "births"},   {etBirth4, "birth records"},
};

QString CannotReadYet(const QString& What)
{
    return QStringLiteral("This file holds %1, which this version of Ruvelo cannot read yet.").arg(What);
}

// The fewest bytes an event takes after its count: the type byte, the
// name's length, the older day and month, the system flag and the four
// reserved bytes; an old-layout record takes 20 and more.
constexpr qint64 MinEventBytes = 12;
constexpr qint64 MinOldEventBytes = 20;

// The date moved by whole years one year at a time: 29 February, once
// moved, stays on the 28th.
TDateTime StepYears(TDateTime Date, int Years)
{
    if (Years == 0)
        return Date;
    const QDate day = DateOf(Date);
    TDateTime moved = IncMonth(Date, 12 * Years);
    if (day.month() == 2 && day.day() == 29 && DateOf(moved).day() == 29)
        moved -= 1;
    return moved;
}

TCalendar& CalendarOf(TEventList& List)
{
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
    FInitial->SetSource1(psInitial);
    FInitial->SetCanDelete1(false);
}

TEventList::~TEventList() = default;

TMob* TEventList::Mob() const
{
    return dynamic_cast<TMob*>(Parent());
}

TMobEvent* TEventList::AddEvent(TUndoClass AClass)
{
    std::unique_ptr<TUndoObject> made = AClass(this);
    if (!dynamic_cast<TMobEvent*>(made.get()))
        throw std::logic_error("an event list holds mob events only");
    auto* event = static_cast<TMobEvent*>(Add(std::move(made)));
    NotifyChange();
    return event;
}

TMobEvent* TEventList::AddByType(int Code)
{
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
    default:
        return nullptr;
    }
}

TUndoObject* TEventList::AddItem()
{
    throw std::logic_error("an event list makes its events by kind");
}

TUndoObject* TEventList::InsertItem(int)
{
    return AddItem();
}

void TEventList::DeleteEvent(TMobEvent* Event)
{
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
    for (int i = 0; i < Count(); ++i) {
        TMobEvent* event = Events(i);
        if (!event->IsNull() && event->EventType() == Type && event->EventDate() == Date)
            return event;
    }
    return nullptr;
}

bool TEventList::JustWeaned(TDateTime Date) const
{
    for (int i = 0; i < Count(); ++i) {
        const TMobEvent* event = Events(i);
        if (event->EventType() == etWeanIn && !event->IsNull()) {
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
        if (treatment && !treatment->IsNull() && treatment->EventDate() < Date &&
            Date <= treatment->EventDate() + treatment->WithholdingDays())
            return true;
    }
    return false;
}

template<class Pred> void TEventList::DeleteWhere(Pred Test)
{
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

void TEventList::UnmarkAll()
{
    for (int i = 0; i < Count(); ++i)
        Events(i)->SetMarked(false);
}

void TEventList::RefreshSets()
{
    FMonthsByCode.ClearContents();
    FAll.Clear();
    FDisplay.Clear();
    FDisplaySoFar.Clear();
    TCalendar* cal = Cal();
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
        const bool shown = (cal && cal->Display().MonthCodeInRange(code)) || event->EventType() == etMate2 ||
                           dynamic_cast<const TMatingEvent*>(event);
        if (shown)
            FDisplay.AddPointer(event);
        if (shown && cal && code <= cal->Current1Code())
            FDisplaySoFar.AddPointer(event);
    }
    FAll.SortByDate();
    FDisplay.SortByDate();
    FMonthsByCode.SortByDate();
}

void TEventList::SkipOldEventRecord(TStream& Stream)
{
    const std::int32_t size = Stream.ReadInt32();
    if (size < 0)
        TStream::Damaged(QStringLiteral("an old event's record has a negative length"));
    Stream.Skip(size);
    Stream.Skip(2 + 4 + 4 + 2 + 4);
}

void TEventList::DeleteInvalidEvents()
{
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
            years = std::max(0, DateOf(start).year() - DateOf(date).year() - 1);
            while (StepYears(date, years) < start)
                ++years;
        }
        TDateTime moved = StepYears(date, years);
        years = 0;
        if (moved > end) {
            years = -std::max(0, DateOf(moved).year() - DateOf(end).year() - 1);
            while (StepYears(moved, years) > end)
                --years;
        }
        event->SetEventDate(StepYears(moved, years));
    }
}

QString TEventList::UnreadKind(int Code)
{
    for (const TUnreadKind& kind : UnreadKinds)
        if (kind.Type == Code)
            return QString::fromLatin1(kind.Plural);
    return {};
}

void TEventList::ReadStream(TStream& Stream)
{
    const int version = ReadingFileVersion;
    Clear();
    const std::int32_t count = Stream.ReadCount(version > 5558 ? MinEventBytes : MinOldEventBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        if (version <= 5558) {
            SkipOldEventRecord(Stream);
            continue;
        }
        const std::uint8_t code = Stream.ReadByte();
        TMobEvent* event = AddByType(code);
        if (!event) {
            const QString kind = UnreadKind(code & 127);
            if (!kind.isEmpty())
                throw EFileFormatError(CannotReadYet(kind));
            TStream::Damaged(QStringLiteral("it holds a mob event of the unknown kind %1").arg(code));
        }
        event->ReadStream(Stream);
    }
    if (version > 5560) {
        FInitial->ReadStream(Stream);
        if (version > 6117)
            FInitial->SetEventDate(CalendarOf(*this).Run().StartDate());
    }
    FInitial->SetSource1(psInitial);
    DeleteInvalidEvents();
    DeleteUnusedEvents();
    // Files before 6128 kept transfers as sales and purchases; what such a
    // list still holds needs converting first.
    if (version < 6128 && Count() > 0)
        throw EFileFormatError(CannotReadYet(QStringLiteral("mob events of files before version 6128")));
    WrapDatesIntoRun();
    RefreshSets();
}

bool TEventList::IsWritten(TMobEvent& Event)
{
    // Mating events are the run's own, remade from the matings.
    if (Event.Temporary() || Event.IsNull() || Event.Prior() || dynamic_cast<const TMatingEvent*>(&Event))
        return false;
    const TMobEventType type = Event.EventType();
    if (type == etBirth2)
        return false;
    return !(SaveAs6371 && type >= etAdjust && type <= etBirth4);
}

void TEventList::WriteStream(TStream& Stream)
{
    std::vector<TMobEvent*> written;
    for (int i = 0; i < Count(); ++i)
        if (IsWritten(*Events(i)))
            written.push_back(Events(i));
    Stream.WriteInt32(static_cast<std::int32_t>(written.size()));
    for (TMobEvent* event : written) {
        Stream.WriteByte(event->EventType());
        event->WriteStream(Stream);
    }
    FInitial->WriteStream(Stream);
}

void TEventList::Undo(TDateTime BackTo)
{
    TFarmList::Undo(BackTo);
    RefreshSets();
}
