/*
 * Keeps an undoable list of dairy matings and copies them between histories, shifts them in time,
 * finds or makes one for a date and rescales their numbers. New matings come from AddMating, which
 * also tells of the change; AddCopyOf and the search by date build on it.
 */
#include "events/mating/MatingHistory.h"

#include "core/calendar/Calendar.h"
#include "core/stream/Stream.h"
#include "events/acquire/Acquire.h"
#include "events/mating/DairyMating.h"
#include "events/mating/MatingRound.h"

#include <cmath>

namespace {

// Dairy matings dated this many days or more before a date are no
// candidates for it.
constexpr double NearestDays = 140;

// The fewest bytes of a dairy mating's record: the event's own and the 21
// of the oldest layout.
constexpr qint64 MinDairyMatingBytes = 32;

} // namespace

TMatingHistory::TMatingHistory(TUndoObject* AParent)
    : TFarmList(AParent, ClassOf<TDairyMating>()), FOnceADay(this)
{}

qint64 TMatingHistory::MinItemBytes() const
{
    return MinDairyMatingBytes;
}

TDairyMating* TMatingHistory::Matings(int Index) const
{
    return static_cast<TDairyMating*>(Items(Index));
}

TDairyMating* TMatingHistory::AddMating()
{
    auto* mating = static_cast<TDairyMating*>(AddItem());
    NotifyChange();
    return mating;
}

void TMatingHistory::DeleteMating(TDairyMating* Mating)
{
    if (const int index = IndexOf(Mating); index >= 0)
        DeleteItem(index);
}

std::int32_t TMatingHistory::Number() const
{
    if (const auto* owner = dynamic_cast<const TAcquire*>(Parent()))
        return owner->Adult().Number();
    return FNumber;
}

void TMatingHistory::Clear()
{
    TFarmList::Clear();
    SetOnceADay(false);
    FNumber = 0;
}

TDairyMating* TMatingHistory::AddCopyOf(TDairyMating& Source)
{
    TDairyMating* copy = AddMating();
    // Taken before Assign and put back after it, so that the copy does not go by the identifier of
    // Source.
    const std::int32_t id = copy->UniqueID();
    copy->Assign(Source);
    copy->SetUniqueID(id);
    return copy;
}

void TMatingHistory::AssignWithWrap(TMatingHistory& Source, int Years)
{
    // With itself as source, Clear would empty the list before it was read, or the loop would run
    // on over its own copies.
    if (&Source == this)
        return;
    if (Years == 1)
        Clear();
    const TCalendar* cal = Cal();
    // The limit applies to the source's dates before they are shifted: with a run from 1 July
    // 2020, matings before 1 July 2019 are left out.
    const TDateTime from = cal ? IncMonth(cal->Run().StartDate(), -12) : 0;
    for (int i = 0; i < Source.Count(); ++i) {
        TDairyMating& mating = *Source.Matings(i);
        if (mating.EventDate() < from)
            continue;
        AddCopyOf(mating)->SetEventDate(IncMonth(mating.EventDate(), -12 * Years));
    }
    SetOnceADay(Source.OnceADay());
    // Number() asks the source's owner first, so the number of its purchase is kept even where
    // this history has no such owner.
    FNumber = Source.Number();
}

void TMatingHistory::ExtendBy(int Months)
{
    for (int i = 0; i < Count(); ++i)
        Matings(i)->SetEventDate(IncMonth(Matings(i)->EventDate(), Months));
}

TDairyMating* TMatingHistory::FindOrCreateByNearestDate(TDateTime Date)
{
    TDairyMating* nearest = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TDairyMating* mating = Matings(i);
        const double before = Date - mating->EventDate();
        // With matings 30 and 100 days before Date the first wins; one dated a day after it gives
        // -1 and is passed over.
        if (before >= 0 && before < NearestDays && (!nearest || before < Date - nearest->EventDate()))
            nearest = mating;
    }
    if (nearest)
        return nearest;
    TDairyMating* made = AddMating();
    made->SetEventDate(Date);
    made->Spread().SetAutoValidate(false);
    made->Spread().Clear();
    return made;
}

void TMatingHistory::SortByDate()
{
    Sort([](TUndoObject* A, TUndoObject* B) {
        const TDateTime a = static_cast<TDairyMating*>(A)->EventDate();
        const TDateTime b = static_cast<TDairyMating*>(B)->EventDate();
        return a < b ? -1 : a > b ? 1 : 0;
    });
}

void TMatingHistory::ConvertToPercentages()
{
    for (int i = 0; i < Count(); ++i) {
        TDairyMating* mating = Matings(i);
        const auto total = static_cast<float>(mating->NumMated());
        mating->Spread().ConvertToPercentages(total);
        mating->Submission().ConvertToPercentages(total);
    }
}

void TMatingHistory::Scale(double Old, double New)
{
    if (Old == 0)
        return;
    // From 200 to 250 cows, 80 mated become 100. Rounding is done per mating, so the sum can
    // differ slightly from the scaled total.
    for (int i = 0; i < Count(); ++i)
        Matings(i)->SetNumMated(RoundCount(New / Old * Matings(i)->NumMated()));
}

void TMatingHistory::ReadStream(TStream& Stream)
{
    TFarmList::ReadStream(Stream);
    FOnceADay.ReadStream(Stream);
    // These are the two int32 that WriteStream puts last; left unread, they would put the next
    // reader out of step.
    Stream.Skip(8);
}

void TMatingHistory::WriteStream(TStream& Stream)
{
    TFarmList::WriteStream(Stream);
    FOnceADay.WriteStream(Stream);
    Stream.WriteInt32(0);
    Stream.WriteInt32(0);
}
