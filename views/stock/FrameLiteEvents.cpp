/*
 * Narrows the inherited event list to one fixed set of event kinds, then drops single events by
 * date and by offspring, so a row is listed only when the base class and the tests here both
 * accept it.
 */
#include "views/stock/FrameLiteEvents.h"

#include "core/calendar/Calendar.h"
#include "events/dispose/DisposeEvent.h"
#include "livestock/Mob.h"
#include "views/stock/EventEditors.h"

#include <QLabel>

TFrameLiteEvents::TFrameLiteEvents(QWidget* Parent) : TFrameAllEvents(Parent)
{
    SetFilter(LiteFilter);
}

bool TFrameLiteEvents::AcceptEvent(TMobEvent* Event)
{
    if (!TFrameAllEvents::AcceptEvent(Event))
        return false;
    const int code = EventTypeCode(Event->EventType());
    // Without a calendar the date tests are skipped, and opening and close events pass whatever
    // their date.
    if (const TCalendar* calendar = Cal()) {
        if (code == etMonthInitial && Event->DateInt() != calendar->Display().StartDateInt())
            return false;
        if (code == etMonthFinal && Event->DateInt() != calendar->Display().EndDateInt())
            return false;
    }
    if (code == etDeath || code == etSale) {
        const auto* dispose = dynamic_cast<const TDisposeEvent*>(Event);
        if (dispose && dispose->IsOffspring())
            return false;
    }
    return true;
}

void TFrameLiteEvents::Refresh()
{
    TFrameAllEvents::Refresh();
    if (TMob* mob = Mob())
        SetCaption(QStringLiteral("Events for ") + mob->Caption());
    Header()->hide();
}
