/*
 * Supplies the date and map rules that land events share. They reach dates, days and strips only
 * through virtual accessors, so one set of list operations serves kinds that store different
 * fields. Overlays compares two events, and OffsetIfNecessary repeats it over the list while
 * shifting one of them. DropAfter and PurgeOutOfRange measure against the calendar's run, which
 * must already have its new range when they are called.
 */
#include "pasture/land/LandEvent.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "pasture/land/Block.h"

#include <algorithm>
#include <cmath>

int FirstYearCode(const TCalendar* Calendar, int Month)
{
    if (!Calendar)
        return 0;
    const TMonthList& months = Calendar->Run().Months();
    for (int i = 0; i < std::min(12, months.Count()); ++i)
        if (months.Months(i)->Month() == Month)
            return months.Months(i)->Code();
    return 0;
}

int RoundToDays(double Days)
{
    // Far more days than any date span holds: a damaged count stays a count
    // the callers can refuse rather than overflow.
    constexpr double Limit = 1e9;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(std::clamp(Days, -Limit, Limit)));
}

// TLandEvent

TBlock* TLandEvent::Block()
{
    return Ancestor<TBlock>();
}

int TLandEvent::MonthCode1() const
{
    return DateToMonthCode(Date1());
}

int TLandEvent::MonthCode2() const
{
    return DateToMonthCode(Date2());
}

bool TLandEvent::Visible()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return false;
    // Both ends count: an event whose last day is the range's first day is visible.
    return calendar->Display().StartDate() <= Date2() && calendar->Display().EndDate() >= Date1();
}

bool TLandEvent::Overlays(const TLandEvent& Other) const
{
    if (Date1() == Other.Date1() && Date2() == Other.Date2() && Other.MapPos1() < MapPos2() &&
        Other.MapPos2() > MapPos1())
        return true;
    if (MapPos1() == Other.MapPos1() && MapPos2() == Other.MapPos2())
        return Other.Date1() < Date2() && Other.Date2() > Date1();
    return false;
}

// TLandEventList

TLandEventList::TLandEventList(TUndoObject* AParent, TUndoClass AClass) : TTypedList(AParent, AClass) {}

TBlock* TLandEventList::Block()
{
    return Ancestor<TBlock>();
}

void TLandEventList::OffsetIfNecessary(TLandEvent* Event)
{
    if (!Event)
        return;
    const TBlock* block = Block();
    // A 70 ha block gives steps of 2 ha; outside a block the step is 0 and only the date moves.
    const float across = (block ? block->Area() : 0) / 35;
    bool moved = true;
    while (moved) {
        moved = false;
        for (int i = 0; i < Count(); ++i) {
            const TLandEvent* other = Events(i);
            if (other == Event || !Event->Overlays(*other))
                continue;
            // A kind may change its days or area when its start moves, so both are kept and put
            // back. The area goes last to be fitted to the new position: on a 70 ha block a 20 ha
            // nitrogen strip moved from 49 to 51 is pulled back to 50.
            const std::int32_t days = Event->Days();
            const float area = Event->Area();
            const TDateTime date1 = Event->Date1();
            const float mapPos1 = Event->MapPos1();
            Event->SetDate1(date1 + 10);
            Event->SetDays(days);
            Event->SetMapPos1(mapPos1 + across);
            Event->SetArea(area);
            // Each move takes the start strictly later (or across), so the
            // passes end; a kind that refuses both leaves it where it was.
            if (Event->Date1() != date1 || Event->MapPos1() != mapPos1)
                moved = true;
        }
    }
}

void TLandEventList::DropAfter(int Code)
{
    // Backwards, so that a deletion does not shift the indexes still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (Events(i)->MonthCode1() > Code)
            DeleteItem(i);
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TDateTime end = calendar->Run().EndDate();
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->Date2() > end)
            Events(i)->SetDate2(end);
}

void TLandEventList::PurgeOutOfRange()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TDateTime start = calendar->Run().StartDate();
    const TDateTime end = calendar->Run().EndDate();
    for (int i = Count() - 1; i >= 0; --i)
        if (Events(i)->Date2() < start || Events(i)->Date1() > end)
            DeleteItem(i);
}
