/*
 * Gives the event tests a farm with one mob whose answers the test sets itself, so events can be
 * checked without a livestock model behind them. The fixture sets the calendar's run and display
 * to the same months and adds dated events to the mob's list. The test mob answers from public
 * fields, and the test event does the same for its kind and sort order. Adding an event does not
 * refresh the list's sets, so a test that reads them must see to that.
 */
#pragma once

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestDates.h"
#include "core/tests/TestStreams.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "livestock/mob/Deer.h"

#include <gtest/gtest.h>

// A mob as its events see it: the answers are set by the test.
class TTestMob : public TDeer
{
public:
    using TDeer::TDeer;

    TSpecies Species() const override { return MobSpecies; }
    bool MixedAge() const override { return IsMixedAge; }
    // Age counts just when IsMixedAge is false. That flag starts as true, so a test that sets Age
    // has to clear it or it gets 99.
    float AgeByDate(TDateTime) override { return IsMixedAge ? 99 : Age; }
    TSexType Sex() const override { return MobSex; }
    QString Name() const override { return MobName; }
    std::int32_t StartAge() const override { return MobStartAge; }
    // A mixed-age mob answers 0 whatever EarliestMate holds.
    TDateTime EarliestMateDate() override { return IsMixedAge ? 0 : EarliestMate; }
    TOpenState OpenState() override { return MobOpenState; }
    // Does nothing, so the test's own values are not recalculated.
    void TouchMatureLwts() override {}

    bool IsMixedAge = true;
    float Age = 0;
    TSexType MobSex = sxStag;
    QString MobName = QStringLiteral("Stags");
    std::int32_t MobStartAge = 0;
    TDateTime EarliestMate = 0;
    TOpenState MobOpenState = osNone;
    TSpecies MobSpecies = spDeer;
};

// An event of any kind and place in the day, for the list's own rules.
class TTestEvent : public TMobEvent
{
public:
    using TMobEvent::TMobEvent;

    bool Any() const override { return DoesAnything; }
    QString Caption() override { return QStringLiteral("Test"); }
    QString Description() const override { return QStringLiteral("Test"); }
    TMobEventType EventType() const override { return Type; }
    int SortOrder() const override { return Order; }

    TMobEventType Type = etSale;
    int Order = 35;
    bool DoesAnything = true;
};

// A farm whose run and display are the twelve months from July 2012, with
// one mob; texts in the New Zealand locale.
class EventFarm : public ::testing::Test
{
protected:
    EventFarm() { SetRun(201207); }

    void SetRun(int Start1Code, int Count = 12)
    {
        // Start codes are the year times 100 plus the month, so 201207 is July 2012. Run and
        // display move together to keep them on the same months.
        TCalendar& cal = *Farm.OwnCalendar();
        cal.Run().SetStart1Code(Start1Code);
        cal.Run().SetCount(Count);
        cal.Display().SetStart1Code(Start1Code);
        cal.Display().SetCount(Count);
    }
    TCalendar& Cal() { return *Farm.OwnCalendar(); }
    TEventList& Events() { return Mob.Events(); }

    template<class T> T* Add(TDateTime Date)
    {
        T* event = Events().AddEvent<T>();
        // The event is already in the list when it gets its date, so the list must cope with the
        // change.
        event->SetEventDate(Date);
        return event;
    }
    TTestEvent* AddTest(TDateTime Date, TMobEventType Type, int Order)
    {
        // Type and Order are set after the event is in the list and dated; an order worked out
        // earlier would have used the defaults.
        TTestEvent* event = Add<TTestEvent>(Date);
        event->Type = Type;
        event->Order = Order;
        return event;
    }

    // Members are built in this order and destroyed in reverse. The mob takes a pointer to the
    // farm, so it must stay declared after it and go first.
    TLocaleScope Locale{QLocale(QLocale::English, QLocale::NewZealand)};
    TManualClock Clock;
    TFarm Farm;
    TTestMob Mob{&Farm};
};
