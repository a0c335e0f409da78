/*
 * Narrows the filtered list to the events of the month shown or, when the month code is 0, thins
 * out the month openings and closes over the whole display. The parent's filter is asked first, so
 * these rules can only remove events.
 */
#include "views/stock/FrameAllEventsDisplay.h"

#include "core/calendar/Calendar.h"
#include "core/undo/StoreObject.h"
#include "events/MobEvent.h"
#include "views/stock/EventEditors.h"

TFrameAllEventsDisplay::TFrameAllEventsDisplay(QWidget* Parent) : TFrameAllEvents(Parent) {}

bool TFrameAllEventsDisplay::AcceptEvent(TMobEvent* Event)
{
    if (!TFrameAllEvents::AcceptEvent(Event))
        return false;
    const int code = EventTypeCode(Event->EventType());
    if (MonthCode() == 0) {
        // With a display from 1 July, the opening of 1 July stays and that of 1 August goes.
        // Without a calendar none are dropped.
        const TCalendar* calendar = Cal();
        if (calendar && code == etMonthInitial && Event->DateInt() != calendar->Display().StartDateInt())
            return false;
        if (calendar && code == etMonthFinal && Event->DateInt() != calendar->Display().EndDateInt())
            return false;
    } else if (Event->MonthCode() != MonthCode()) {
        return false;
    }
    return !(FVantoro && code == etBirth3);
}

void TFrameAllEventsDisplay::Refresh()
{
    TFrameAllEvents::Refresh();
    if (TStoreObject* object = StoreObject(); FVantoro && object)
        SetCaption(QStringLiteral("Events for ") + object->Caption());
}
