#pragma once

#include "core/calendar/Calendar.h"
#include "events/EventList.h"
#include "events/acquire/Acquire.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/DisposeEvent.h"
#include "livestock/MobPeriodList.h"
#include "livestock/tests/PeriodFarm.h"

// A stand-in for the mob run where a test needs run periods and not what
// the run works out: one period a run month holding the opening adults plus
// what the month's acquisitions bring and less what its disposals take (a
// fixed number, or all). The adults open at the opening's entered live
// weight and put on 1 kg a month, with a standard deviation of a tenth of
// it, and half a kg of fleece a month.
inline void InstallFakeRun(TMob& Mob)
{
    Mob.MobPeriods().SetOnRunModel([&Mob](TPeriodList* Sender) {
        Sender->Clear();
        const TCalendar* cal = Mob.Cal();
        if (!cal) {
            Sender->RefreshSets();
            return;
        }
        TEventList& events = Mob.Events();
        if (events.SetsStale())
            events.RefreshSets();
        std::int32_t number = events.Initial().Adult().Number();
        const float weight = events.Initial().Adult().EnteredLiveWt();
        const TMonthList& months = cal->Run().Months();
        for (int i = 0; i < months.Count(); ++i) {
            const TMonth& month = *months.Months(i);
            auto& period =
                static_cast<TMobPeriod&>(*Sender->AddPeriod(MakeSpeciesPeriod(Sender, Mob.Species())));
            period.SetStartDate(month.StartDate());
            period.SetEndDate(month.EndDate());
            const float live = weight + static_cast<float>(i);
            period.SetInitialNumber(number);
            period.SetInitialLiveWt(live);
            period.SetStartLiveWt(live);
            period.SetInitialStDev(live / 10);
            period.SetInitialFleeceWt(0.5f * static_cast<float>(i));
            for (TMobEvent* event : events.MonthsByCode(month.Code())) {
                if (event->IsNull())
                    continue;
                if (auto* acquired = dynamic_cast<TAcquire*>(event))
                    number += acquired->Adult().Number();
                else if (auto* disposal = dynamic_cast<TDisposeEvent*>(event))
                    number -= disposal->Sell().Verb() == svAll ? number
                                                               : std::min(number, disposal->Sell().Number());
            }
            period.SetNumber(number);
        }
        Sender->RefreshSets();
    });
    Mob.MobPeriods().Touch();
}
